#pragma once
// The native library's life inside the JVM. JNI_OnLoad (the JVM calls it when the app loads the
// library) caches the JavaVM, binds the native entry points on the configured classes and installs
// the JNI host port as the current engine::HostPort; JNI_OnUnload takes the port down again.
#include <jni.h>

namespace app {

class JniLibrary {
 public:
  // What JNI_OnLoad does; returns the JNI version the library needs, or JNI_ERR without a JVM.
  static jint onLoad(JavaVM* vm);
  static void onUnload();
  // The cached JVM, or nullptr before onLoad.
  static JavaVM* vm();
};

}  // namespace app
