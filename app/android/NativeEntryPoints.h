#pragma once
// The native methods that the host's Java classes declare, bound with RegisterNatives rather than
// by exported symbol names, so the class paths stay a build setting.
#include <jni.h>

#include <string_view>

namespace app {

class NativeEntryPoints {
 public:
  // Binds the host activity's six native methods and Feedback.endGame. Each method is bound on its
  // own, so one missing declaration only loses that one (logged). Returns how many were bound.
  static int registerAll(JNIEnv* env, std::string_view activityClass,
                         std::string_view feedbackClass);
};

}  // namespace app
