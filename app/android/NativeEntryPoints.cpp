/*
 * Connects Java's native methods to the game's entry points through small forwarding functions
 * that drop the JNI arguments. Two tables pair Java names with these functions, and registerOn()
 * binds one table to one class. A missing class or declaration lowers the returned count but does
 * not stop the rest.
 */
#include "app/android/NativeEntryPoints.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "game/shell/HostEntryPoints.h"

namespace app {

namespace {

// Static and instance natives both arrive as (JNIEnv*, jobject): a jclass is a jobject.
void JNICALL initGameViaNative(JNIEnv*, jobject) { game::HostEntryPoints::initGameViaNative(); }
void JNICALL availAd(JNIEnv*, jobject) { game::HostEntryPoints::AvailAd(); }
void JNICALL notAvailAd(JNIEnv*, jobject) { game::HostEntryPoints::NotAvailAd(); }
void JNICALL showBannerAd(JNIEnv*, jobject) { game::HostEntryPoints::ShowBannerAd(); }
void JNICALL hideBannerAd(JNIEnv*, jobject) { game::HostEntryPoints::HideBannerAd(); }
void JNICALL myInternetMessage(JNIEnv*, jobject) { game::HostEntryPoints::myInternetMessage(); }
void JNICALL endGame(JNIEnv*, jobject) { game::HostEntryPoints::endGame(); }

// One function type fits every entry because these natives take no Java arguments and return
// nothing, which is also why "()V" is fixed below.
struct Entry {
  const char* name;
  void (*function)(JNIEnv*, jobject);
};

// The names must match the Java declarations exactly, including case.
constexpr Entry kActivityEntries[] = {
    {"initGameViaNative", initGameViaNative},
    {"AvailAd", availAd},
    {"NotAvailAd", notAvailAd},
    {"ShowBannerAd", showBannerAd},
    {"HideBannerAd", hideBannerAd},
    {"myInternetMessage", myInternetMessage},
};
constexpr Entry kFeedbackEntries[] = {{"endGame", endGame}};

// N is taken from the table, so a new row is bound without a count to update.
template <size_t N>
int registerOn(JNIEnv* env, std::string_view className, const Entry (&entries)[N]) {
  std::string path(className);
  std::replace(path.begin(), path.end(), '.', '/');
  jclass type = env->FindClass(path.c_str());
  if (!type) {
    env->ExceptionClear();
    engine::Log::warning("native entry points: class %s not found, none bound", path.c_str());
    return 0;
  }
  int bound = 0;
  for (const Entry& entry : entries) {
    // The casts are for the JDK's jni.h, whose fields are plain char*.
    JNINativeMethod method{const_cast<char*>(entry.name), const_cast<char*>("()V"),
                           reinterpret_cast<void*>(entry.function)};
    if (env->RegisterNatives(type, &method, 1) == JNI_OK) {
      ++bound;
    } else {
      // A failed binding leaves NoSuchMethodError pending, which must go before the next entry is
      // tried.
      env->ExceptionClear();
      engine::Log::warning("native entry points: %s.%s()V is not declared, not bound", path.c_str(),
                           entry.name);
    }
  }
  env->DeleteLocalRef(type);
  return bound;
}

}  // namespace

int NativeEntryPoints::registerAll(JNIEnv* env, std::string_view activityClass,
                                   std::string_view feedbackClass) {
  return registerOn(env, activityClass, kActivityEntries) +
         registerOn(env, feedbackClass, kFeedbackEntries);
}

}  // namespace app
