#pragma once
// One real JVM per test process (a process can create only one), started with -Xcheck:jni and
// the compiled host contract and test hosts on its class path. Everything the JVM prints goes
// through a hook into a buffer, so that tests can fail on any warning line of the JNI checker.
#include <jni.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace app::testing {

class TestJvm {
 public:
  // Starts the JVM on first use; later calls return the same one.
  static TestJvm& instance();

  JavaVM* vm() const { return vm_; }
  // The environment of the calling thread, which must be attached (the test's main thread is).
  JNIEnv* env() const;

  // Everything the JVM printed since the last call, and forgets it.
  std::string takeOutput();
  // The lines of a text that contain "warning" in any case.
  static std::vector<std::string> warningLines(const std::string& output);

  // Static methods of the test classes (class in slash notation). A Java exception fails the
  // test and is cleared.
  void callVoid(const char* className, const char* method, const char* signature,
                std::initializer_list<jvalue> args = {});
  int callInt(const char* className, const char* method, const char* signature,
              std::initializer_list<jvalue> args = {});
  // For methods returning byte[]: the bytes as a string.
  std::string callBytes(const char* className, const char* method, const char* signature,
                        std::initializer_list<jvalue> args = {});
  // A new local Java string; the caller deletes it.
  jstring newString(const char* text);

 private:
  TestJvm();
  // Runs the call with the class and method looked up; deletes the class reference after.
  template <class Call>
  auto withMethod(const char* className, const char* method, const char* signature, Call call);
  void failOnException(const char* what);

  JavaVM* vm_ = nullptr;
};

}  // namespace app::testing
