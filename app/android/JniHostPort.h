#pragma once
// The host port on Android: every call is a static method of the host activity class, looked up
// by name and JNI signature each time, with texts turned into Java strings. Works on any thread
// (a native thread is attached for the call and detached after it) and leaves nothing behind: every
// local reference it makes is deleted before it returns, and no exception stays pending.
//
// A class or method that cannot be found makes the call do nothing (isConnected: false) and is
// logged once per method; an exception thrown by a host method is logged and cleared each time.
#include <jni.h>

#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "engine/services/HostPort.h"

namespace app {

class JniHostPort : public engine::HostPort {
 public:
  // className in JNI slash notation ("org/numbers/game/AppActivity"); dots are taken as slashes.
  JniHostPort(JavaVM* vm, std::string_view className);

  void hideAd() override;
  void showAd() override;
  void loadAdmob() override;
  void isAvailAd() override;
  void setValueForCheckScreen(std::string_view value) override;
  void showMoreApps(std::string_view link) override;
  void loadApp(std::string_view admobAppId, std::string_view admobAdUnit1,
               std::string_view admobAdUnit2, std::string_view admobAdUnit3,
               std::string_view chartboostAppId, std::string_view chartboostAppSignature) override;
  bool isConnected() override;

  const std::string& className() const { return className_; }

 private:
  struct Method {
    const char* name;
    const char* signature;
    bool returnsBoolean;
  };

  // Calls the static method with the texts as its String arguments; the boolean answer, or false.
  bool call(const Method& method, std::initializer_list<std::string_view> texts);
  void logLookupFailureOnce(const Method& method, const char* what);

  JavaVM* vm_;
  std::string className_;
  std::mutex loggedMutex_;
  std::set<std::string> loggedMethods_;
};

}  // namespace app
