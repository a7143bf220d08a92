/*
 * Each public method here is a thin wrapper that names a static Java method, its JNI signature and
 * its texts, and hands them to call(). That one function gets an environment for the thread, looks
 * up class and method, builds the Java strings, makes the call and clears up. Failures end there:
 * callers get no error, only false from the boolean query. The set of names already logged is the
 * only state that changes after construction, and a mutex guards it.
 */
#include "app/android/JniHostPort.h"

#include <algorithm>
#include <array>

#include "app/android/JniEnvScope.h"
#include "app/android/ModifiedUtf8.h"
#include "engine/base/Log.h"

namespace app {

namespace {

// Equals the six texts of loadApp, the longest call; a host method with more texts needs this
// raised, or call() skips it.
constexpr size_t kMaxTexts = 6;

// The exception's toString(), for the log; never leaves an exception pending.
std::string describe(JNIEnv* env, jthrowable thrown) {
  // Stays as the answer when toString() is missing, throws or returns null. The caller must have
  // cleared the exception first, because the lookups below may not run while one is pending.
  std::string text = "an exception";
  jclass type = env->GetObjectClass(thrown);
  jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
  if (toString) {
    auto message = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (!env->ExceptionCheck() && message) {
      if (const char* chars = env->GetStringUTFChars(message, nullptr)) {
        text = chars;
        env->ReleaseStringUTFChars(message, chars);
      }
    }
    if (message) env->DeleteLocalRef(message);
  }
  env->ExceptionClear();
  env->DeleteLocalRef(type);
  return text;
}

// A new Java string, or null (with nothing pending) when the JVM is out of memory. Text that is
// not UTF-8 becomes the empty string rather than bytes the JVM would misread.
jstring newJavaString(JNIEnv* env, std::string_view utf8, const char* method) {
  std::optional<std::string> converted = toModifiedUtf8(utf8);
  if (!converted) {
    engine::Log::warning("host call %s: text is not UTF-8, passing an empty text", method);
    converted.emplace();
  }
  // c_str() cuts nothing off: a NUL inside the text has already become the bytes C0 80.
  jstring string = env->NewStringUTF(converted->c_str());
  if (!string) {
    env->ExceptionClear();
    engine::Log::error("host call %s: no memory for a text, call dropped", method);
  }
  return string;
}

}  // namespace

// FindClass wants slashes, so "org.numbers.game.AppActivity" is stored as
// "org/numbers/game/AppActivity".
JniHostPort::JniHostPort(JavaVM* vm, std::string_view className) : vm_(vm), className_(className) {
  std::replace(className_.begin(), className_.end(), '.', '/');
}

void JniHostPort::hideAd() { call({"hideAd", "()V", false}, {}); }

void JniHostPort::showAd() { call({"showAd", "()V", false}, {}); }

void JniHostPort::loadAdmob() { call({"loadAdmob", "()V", false}, {}); }

void JniHostPort::isAvailAd() { call({"isAvailAd", "()V", false}, {}); }

void JniHostPort::setValueForCheckScreen(std::string_view value) {
  call({"setValueForCheckScreen", "(Ljava/lang/String;)V", false}, {value});
}

void JniHostPort::showMoreApps(std::string_view link) {
  call({"showMoreApps", "(Ljava/lang/String;)V", false}, {link});
}

void JniHostPort::loadApp(std::string_view admobAppId, std::string_view admobAdUnit1,
                          std::string_view admobAdUnit2, std::string_view admobAdUnit3,
                          std::string_view chartboostAppId,
                          std::string_view chartboostAppSignature) {
  // The signature's six String parameters and the list below must agree in number and order; the
  // compiler checks neither.
  call({"loadApp",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
        "Ljava/lang/String;Ljava/lang/String;)V",
        false},
       {admobAppId, admobAdUnit1, admobAdUnit2, admobAdUnit3, chartboostAppId,
        chartboostAppSignature});
}

bool JniHostPort::isConnected() { return call({"isConnected", "()Z", true}, {}); }

bool JniHostPort::call(const Method& method, std::initializer_list<std::string_view> texts) {
  JniEnvScope scope(vm_);
  JNIEnv* env = scope.env();
  if (!env) {
    logLookupFailureOnce(method, "no JNI environment on this thread");
    return false;
  }
  // A failed lookup leaves NoClassDefFoundError or NoSuchMethodError pending; the next JNI call
  // with it pending would abort the app, so it is cleared here.
  jclass type = env->FindClass(className_.c_str());
  if (!type) {
    env->ExceptionClear();
    logLookupFailureOnce(method, "host class not found");
    return false;
  }
  jmethodID id = env->GetStaticMethodID(type, method.name, method.signature);
  if (!id) {
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    logLookupFailureOnce(method, "host method not found");
    return false;
  }

  // The first made entries hold local references owned by this function; made is both the next
  // free slot and the number to delete at the end.
  std::array<jvalue, kMaxTexts> args{};
  size_t made = 0;
  for (std::string_view text : texts) {
    if (made == kMaxTexts) break;
    jstring string = newJavaString(env, text, method.name);
    if (!string) break;
    args[made++].l = string;
  }

  bool answer = false;
  // False when a string could not be made or there were too many texts, so Java is never called
  // with missing arguments.
  if (made == texts.size()) {
    if (method.returnsBoolean) {
      answer = env->CallStaticBooleanMethodA(type, id, args.data()) == JNI_TRUE;
    } else {
      env->CallStaticVoidMethodA(type, id, args.data());
    }
    if (jthrowable thrown = env->ExceptionOccurred()) {
      // Cleared before describe(), which makes JNI calls of its own; the result of a call that
      // threw means nothing, hence the reset to false.
      env->ExceptionClear();
      answer = false;
      const std::string what = describe(env, thrown);
      env->DeleteLocalRef(thrown);
      engine::Log::warning("host call %s threw %s; cleared", method.name, what.c_str());
    }
  }
  for (size_t i = 0; i < made; ++i) env->DeleteLocalRef(args[i].l);
  env->DeleteLocalRef(type);
  return answer;
}

void JniHostPort::logLookupFailureOnce(const Method& method, const char* what) {
  {
    // The lock covers only the set and is released before the log is written. The key is the name
    // alone, so a method first logged for a missing class stays silent if its lookup later fails
    // for another reason.
    std::lock_guard lock(loggedMutex_);
    if (!loggedMethods_.insert(method.name).second) return;
  }
  engine::Log::warning("host call %s%s on %s: %s; the call does nothing", method.name,
                       method.signature, className_.c_str(), what);
}

}  // namespace app
