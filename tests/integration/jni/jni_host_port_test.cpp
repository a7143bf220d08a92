/*
 * Drives the advert and link operations of AdmobHelper through the installed HostPort into Java
 * and compares what RecordingHost received. The first tests use the fixture's working host and
 * check arguments, answers and text conversion. ReplacedPort then puts a missing, a partial and a
 * throwing host class in its place, where operations must do nothing harmful, answer false and log
 * the reason. The remaining tests cover the JNI side: local references and the attachment of
 * native threads.
 */
#include <functional>
#include <string>
#include <thread>

#include "app/android/JniHostPort.h"
#include "engine/services/Installed.h"
#include "game/config/BuildConfig.h"
#include "game/shell/AdmobHelper.h"
#include "tests/integration/jni/JniTest.h"

namespace app::testing {
namespace {

using engine::LogLevel;
using game::AdmobHelper;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// JNI form of a method that takes six Strings and returns void: each Ljava/lang/String; is one
// argument and the final V is the result. The log is searched for it after loadApp was not found.
const std::string kLoadAppSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;)V";

struct OperationCase {
  const char* label;
  std::function<void()> call;
  HostCall expected;
};

// The row with a NUL calls the HostPort directly with a string_view of length 3, because a plain C
// string would end after "a". The rows take in the empty text and characters of one to four UTF-8
// bytes, since these are where a conversion to Java strings can go wrong.
std::vector<OperationCase> operationCases() {
  return {
      {"hideAd", AdmobHelper::hideAd, {"hideAd", {}}},
      {"showAd", AdmobHelper::showAd, {"showAd", {}}},
      {"loadAdmob", AdmobHelper::loadAdmob, {"loadAdmob", {}}},
      {"isAvailAd", AdmobHelper::isAvailAd, {"isAvailAd", {}}},
      {"setValueForCheckScreen",
       [] { AdmobHelper::setValueForCheckScreen("closeApp"); },
       {"setValueForCheckScreen", {"closeApp"}}},
      {"showMoreApps store link",
       [] { AdmobHelper::showMoreApps(game::config::kStorePageLink); },
       {"showMoreApps", {game::config::kStorePageLink}}},
      {"showMoreApps web link with query",
       [] { AdmobHelper::showMoreApps("https://example.com/a?b=1&c=%20d#e"); },
       {"showMoreApps", {"https://example.com/a?b=1&c=%20d#e"}}},
      {"showMoreApps non-ASCII and beyond the BMP",
       [] {
         // The last character, F0 9F 8E 88, is U+1F388. Java holds it as two UTF-16 units, and
         // JNI's own string format writes these as six bytes, so the text has to be converted on
         // the way in and still come back as these four bytes.
         AdmobHelper::showMoreApps(
             "https://example.com/Z\xC3\xA4hlen/\xE6\x95\xB0/\xF0\x9F\x8E\x88");
       },
       {"showMoreApps", {"https://example.com/Z\xC3\xA4hlen/\xE6\x95\xB0/\xF0\x9F\x8E\x88"}}},
      {"showMoreApps empty", [] { AdmobHelper::showMoreApps(""); }, {"showMoreApps", {""}}},
      {"showMoreApps with a NUL inside",
       [] { engine::HostPort::current()->showMoreApps(std::string_view("a\0b", 3)); },
       {"showMoreApps", {std::string("a\0b", 3)}}},
      {"loadApp",
       [] { AdmobHelper::loadApp("app-id", "unit-1", "unit-2", "unit-3", "cb-id", "cb-sig"); },
       {"loadApp", {"app-id", "unit-1", "unit-2", "unit-3", "cb-id", "cb-sig"}}},
      {"isInternetConnected", [] { AdmobHelper::isInternetConnected(); }, {"isConnected", {}}},
  };
}

TEST_F(JniTest, EveryOperationReachesItsHostMethodWithExactArguments) {
  for (const OperationCase& c : operationCases()) {
    c.call();
    // Taking the calls also empties the record, so a row sees its own call alone and a second,
    // unwanted call fails the match.
    EXPECT_THAT(RecordingHost::takeCalls(), ElementsAre(c.expected)) << c.label;
  }
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
}

TEST_F(JniTest, IsInternetConnectedIsTheHostsAnswer) {
  // The answer changes both ways, so neither a constant nor a remembered first answer would pass.
  for (bool connected : {true, false, true}) {
    RecordingHost::setConnected(connected);
    EXPECT_EQ(AdmobHelper::isInternetConnected(), connected);
  }
}

TEST_F(JniTest, NullOrBrokenTextsArriveAsEmptyText) {
  const struct {
    const char* label;
    const char* text;
  } cases[] = {
      {"null", nullptr},
      {"stray continuation byte", "\x80"},
      {"invalid lead bytes", "\xFF\xFE"},
      {"truncated sequence", "abc\xC3"},
      {"overlong slash", "\xC0\xAF"},
      {"encoded surrogate", "\xED\xA0\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80"},
  };
  // A broken text is dropped whole: "abc" followed by a cut-off sequence arrives as "", not as
  // "abc". The host method is still called.
  for (const auto& c : cases) {
    AdmobHelper::showMoreApps(c.text);
    AdmobHelper::setValueForCheckScreen(c.text);
    EXPECT_THAT(RecordingHost::takeCalls(), ElementsAre(HostCall{"showMoreApps", {""}},
                                                        HostCall{"setValueForCheckScreen", {""}}))
        << c.label;
  }
  // Six of the seven rows are broken and each goes through two operations: 6 x 2 = 12 lines.
  EXPECT_EQ(logs.count(LogLevel::Warning, "android", "text is not UTF-8"), 12u)
      << "one line per broken text, not for null\n"
      << logs.text();
}

// Every operation once on a port, and the answer of isInternetConnected.
bool callEveryOperation() {
  // Eight operations in all. The tests below count log lines by that number, so a new operation
  // here changes their 8 and 7 too.
  AdmobHelper::hideAd();
  AdmobHelper::showAd();
  AdmobHelper::loadAdmob();
  AdmobHelper::isAvailAd();
  AdmobHelper::setValueForCheckScreen("closeApp");
  AdmobHelper::showMoreApps("market://details?id=org.numbers.game");
  AdmobHelper::loadApp("a", "b", "c", "d", "e", "f");
  return AdmobHelper::isInternetConnected();
}

// A port on another host class in place of the library's own, for the rest of the test.
class ReplacedPort {
 public:
  explicit ReplacedPort(const char* className)
      : port_(TestJvm::instance().vm(), className), installed_(port_) {}

 private:
  // Must stay declared before installed_: members are built in this order and destroyed in
  // reverse, so the port exists for as long as it is installed.
  JniHostPort port_;
  engine::Installed<engine::HostPort> installed_;
};

TEST_F(JniTest, WrongClassPathDoesNothingAndLogsEachMethodOnce) {
  ReplacedPort port("org/numbers/missing/AppActivity");
  // With the host set to answer true, a false can only come from the port failing to reach it.
  RecordingHost::setConnected(true);
  for (int round = 0; round < 3; ++round) {
    EXPECT_FALSE(callEveryOperation());
    EXPECT_FALSE(jvm.env()->ExceptionCheck());
  }
  EXPECT_THAT(RecordingHost::takeCalls(), IsEmpty());
  // Three rounds of eight operations would give 24 lines if each failure were logged; 8 means one
  // for each method.
  EXPECT_EQ(logs.count(LogLevel::Warning, "android",
                       "on org/numbers/missing/AppActivity: host class not found"),
            8u)
      << logs.text();
}

TEST_F(JniTest, MissingMethodsOrWrongSignaturesDoNothing) {
  // PartialHost has hideAd only; isConnected and showMoreApps exist with other signatures.
  ReplacedPort port("org.numbers.test.PartialHost");
  for (int round = 0; round < 3; ++round) {
    EXPECT_FALSE(callEveryOperation());
    EXPECT_FALSE(jvm.env()->ExceptionCheck());
  }
  // hideAd arrives in all three rounds, so the methods that are missing do not disable the one
  // that exists. It also shows that a class name written with dots is found.
  EXPECT_THAT(RecordingHost::takeCalls(),
              ElementsAre(HostCall{"PartialHost.hideAd", {}}, HostCall{"PartialHost.hideAd", {}},
                          HostCall{"PartialHost.hideAd", {}}));
  // Eight operations less the working hideAd leave 7, again logged in the first round alone.
  EXPECT_EQ(logs.count(LogLevel::Warning, "android", "host method not found"), 7u) << logs.text();
  EXPECT_NE(logs.text().find("isConnected()Z"), std::string::npos) << logs.text();
  EXPECT_NE(logs.text().find("loadApp" + kLoadAppSignature), std::string::npos) << logs.text();
}

TEST_F(JniTest, ExceptionOfAHostMethodIsClearedAndLogged) {
  ReplacedPort port("org/numbers/test/ThrowingHost");
  EXPECT_FALSE(callEveryOperation());
  EXPECT_FALSE(jvm.env()->ExceptionCheck());
  // The host records a call before it throws, so 8 entries show that an earlier exception did not
  // stop the later operations.
  EXPECT_EQ(RecordingHost::takeCalls().size(), 8u);
  EXPECT_EQ(logs.count(LogLevel::Warning, "android", "; cleared"), 8u) << logs.text();
  EXPECT_NE(logs.text().find("host failed in isConnected"), std::string::npos) << logs.text();
}

TEST_F(JniTest, HundredThousandShowMoreAppsCallsLeaveNoLocalReferences) {
  // The test thread has no Java frame that would free them, so every leaked reference stays
  // and the JNI checker reports the table growing past its capacity.
  constexpr int kCalls = 100000;
  for (int i = 0; i < kCalls; ++i) AdmobHelper::showMoreApps(game::config::kDeveloperPageLink);
  // Confirms that the calls really reached the host; a port that had given up early would leak
  // nothing either.
  EXPECT_EQ(RecordingHost::callCount(), kCalls);
}

TEST_F(JniTest, TheCheckerSeesLeakedLocalReferences) {
  // The control for the test above: references kept past the frame's capacity are reported.
  JNIEnv* env = jvm.env();
  // The frame promises room for 16 references and the loop makes 64 without deleting one. Popping
  // the frame frees them all, so nothing is left over for other tests.
  ASSERT_EQ(env->PushLocalFrame(16), 0);
  for (int i = 0; i < 64; ++i) env->NewStringUTF("leak");
  env->PopLocalFrame(nullptr);
  EXPECT_THAT(TestJvm::warningLines(jvm.takeOutput()), ::testing::Not(IsEmpty()));
}

TEST_F(JniTest, NativeThreadIsAttachedForTheCallAndDetachedAfter) {
  RecordingHost::setConnected(true);
  bool answer = false;
  // Starts at the opposite of the expected value, as answer does, so the checks cannot pass on
  // untouched variables.
  jint envAfter = JNI_OK;
  std::thread native([&] {
    answer = AdmobHelper::isInternetConnected();
    void* env = nullptr;
    // GetEnv reports on the calling thread, so it has to run in here, after the operation, and not
    // on the test thread.
    envAfter = jvm.vm()->GetEnv(&env, JNI_VERSION_1_6);
  });
  native.join();
  EXPECT_TRUE(answer);
  EXPECT_EQ(envAfter, JNI_EDETACHED);
  EXPECT_THAT(RecordingHost::takeCalls(), ElementsAre(HostCall{"isConnected", {}}));
}

}  // namespace
}  // namespace app::testing
