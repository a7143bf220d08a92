/*
 * Checks how property list XML becomes values and how those values become a ParticleDefinition.
 * PropertyList::parse gives nothing for a malformed document, while a well-formed one with a
 * wrongly typed value still parses and the lookup returns the caller's default with a warning.
 * ParticleDefinition::parse builds on this, so an odd effect file still yields a usable effect
 * unless its root is no dict. A LogCapture collects the messages logged while it is alive, so
 * where it is declared decides which calls are counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ParticleDefinition.h"
#include "engine/assets/PropertyList.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

// Wraps body in the XML header and the plist element; an empty body gives a plist without a value.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// One document holds every element type, and the log must stay empty. Integers are read through
// number like reals, the empty dict counts as the third list entry, and a data element leaves no
// entry for its key.
TEST(PropertyList, ReadsEveryValueType) {
  LogCapture logs;
  const auto value = PropertyList::parse(plist(R"(<dict>
      <key>name</key><string>star</string>
      <key>real</key><real>2.5</real>
      <key>count</key><integer>-7</integer>
      <key>on</key><true/>
      <key>off</key><false/>
      <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
      <key>blob</key><data>AAAA</data>
      <key>inner</key><dict><key>x</key><real>1e3</real></dict>
    </dict>)"),
                                         "types.plist");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->string("name", ""), "star");
  EXPECT_DOUBLE_EQ(value->number("real", 0), 2.5);
  EXPECT_DOUBLE_EQ(value->number("count", 0), -7);
  EXPECT_TRUE(value->boolean("on", false));
  EXPECT_FALSE(value->boolean("off", true));
  ASSERT_NE(value->find("list"), nullptr);
  ASSERT_NE(value->find("list")->array(), nullptr);
  EXPECT_EQ(value->find("list")->array()->size(), 3u);
  EXPECT_EQ(value->find("blob"), nullptr) << "data is skipped";
  EXPECT_DOUBLE_EQ(value->find("inner")->number("x", 0), 1000);
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
}

TEST(PropertyList, BrokenDocumentsGiveNothingAndOneLogLine) {
  // 80 nested arrays, properly closed, so that only the depth limit can refuse them.
  std::string deep;
  for (int i = 0; i < 80; ++i) deep += "<array>";
  for (int i = 0; i < 80; ++i) deep += "</array>";
  // Each case pairs a document with part of the warning it must cause. The truncated one is cut at
  // 60 characters, which is just after the opening plist tag, so that element is never closed.
  // 1e999 is too large for a double and 1e30 for a 64-bit integer.
  const struct {
    const char* what;
    std::string xml;
    const char* logged;
  } cases[] = {
      {"truncated XML", plist("<dict><key>a</key><real>1</real>").substr(0, 60), "broken XML"},
      {"not XML", "just text", "broken XML"},
      {"another root", "<dict/>", "no <plist>"},
      {"empty plist", plist(""), "no <plist>"},
      {"unknown element", plist("<dict><key>a</key><float>1</float></dict>"), "unknown element"},
      {"key without value", plist("<dict><key>a</key><key>b</key><real>1</real></dict>"),
       "key without value"},
      {"trailing key", plist("<dict><key>a</key></dict>"), "key without value"},
      {"value without key", plist("<dict><real>1</real></dict>"), "value without key"},
      {"real that is text", plist("<dict><key>a</key><real>fast</real></dict>"), "not a number"},
      {"real with trailing junk", plist("<dict><key>a</key><real>1.5x</real></dict>"),
       "not a number"},
      {"infinite real", plist("<dict><key>a</key><real>1e999</real></dict>"), "not a number"},
      {"huge integer", plist("<dict><key>a</key><integer>1e30</integer></dict>"), "out of range"},
      {"nested too deeply", plist(deep), "nested too deeply"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so the counts start at zero.
    LogCapture logs;
    EXPECT_FALSE(PropertyList::parse(c.xml, "bad.plist")) << c.what;
    EXPECT_TRUE(logs.has(LogLevel::Warning, "assets", c.logged)) << c.what << ": " << logs.text();
    // Exactly one problem: the first error ends the parse and causes no further messages. The line
    // must also name the file, or nobody could tell which asset is broken.
    EXPECT_EQ(logs.problemCount(), 1u) << c.what << ": " << logs.text();
    EXPECT_NE(logs.text().find("bad.plist"), std::string::npos) << c.what;
  }
}

TEST(PropertyList, WrongTypeFallsBackWithOneLogLine) {
  const auto value =
      PropertyList::parse(plist("<dict><key>n</key><string>x</string><key>s</key><real>1</real>"
                                "<key>b</key><integer>1</integer></dict>"),
                          "t.plist");
  ASSERT_TRUE(value);
  // Created after the parse, so it counts only the warnings of the lookups below.
  LogCapture logs;
  EXPECT_DOUBLE_EQ(value->number("n", 4), 4);
  EXPECT_EQ(value->string("s", "fallback"), "fallback");
  // An integer 1 is not taken as a boolean. The result is true either way, because the default is
  // true, so it is the count of three warnings below that shows the fallback was used.
  EXPECT_TRUE(value->boolean("b", true));
  EXPECT_EQ(value->number("absent", 9), 9) << "an absent key is silent";
  EXPECT_EQ(logs.count(LogLevel::Warning, "assets", "using the default"), 3u) << logs.text();
  EXPECT_TRUE(logs.has(LogLevel::Warning, "assets", "key n holds a string, expected a number"));
}

// A complete gravity effect. It mixes real and integer elements for numbers, as with the blue
// channel, and leaves out several keys, which must be filled from defaults without a warning.
const char* kStarBurst = R"(<dict>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>0.2</real>
  <key>emissionRate</key><real>200</real>
  <key>emitterType</key><integer>0</integer>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>771</integer>
  <key>textureFileName</key><string>star_particle.png</string>
  <key>particleLifespan</key><real>0.8</real>
  <key>particleLifespanVariance</key><real>0.2</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>180</real>
  <key>speed</key><real>250</real>
  <key>gravityy</key><real>-300</real>
  <key>startParticleSize</key><real>40</real>
  <key>finishParticleSize</key><real>8</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.85</real>
  <key>startColorBlue</key><integer>0</integer>
  <key>startColorAlpha</key><real>1</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>autoRemoveOnFinish</key><true/>
</dict>)";

TEST(ParticleDefinition, ReadsTheEmitterKeys) {
  LogCapture logs;
  const auto d = ParticleDefinition::parse(plist(kStarBurst), "starSuccess.plist");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->maxParticles, 40);
  EXPECT_FLOAT_EQ(d->duration, 0.2f);
  // A rate that is given wins: maximum over life would be 40 / 0.8 = 50.
  EXPECT_FLOAT_EQ(d->rate(), 200);
  EXPECT_EQ(d->mode, ParticleDefinition::Mode::Gravity);
  // Source 770 with destination 771 reads as Normal; in the next test destination 1 reads as
  // Additive.
  EXPECT_EQ(d->blend, ParticleDefinition::Blend::Normal);
  EXPECT_EQ(d->textureFileName, "star_particle.png");
  EXPECT_FLOAT_EQ(d->life, 0.8f);
  EXPECT_FLOAT_EQ(d->angleVariance, 180);
  EXPECT_FLOAT_EQ(d->gravityY, -300);
  EXPECT_FLOAT_EQ(d->endSize, 8);
  EXPECT_FLOAT_EQ(d->startColor.g, 0.85f);
  EXPECT_FLOAT_EQ(d->startColor.b, 0);
  EXPECT_FLOAT_EQ(d->endColor.a, 0);
  EXPECT_TRUE(d->autoRemoveOnFinish);
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
}

// Two kinds of bad value are mixed here. A wrong type falls back to the default with a warning,
// while a number out of range is moved to the nearest limit: 5000000 particles become 10000, and a
// rate of -5 becomes 0.
TEST(ParticleDefinition, WrongTypesAndRangesKeepADrawableEffect) {
  LogCapture logs;
  const auto d = ParticleDefinition::parse(plist(R"(<dict>
      <key>maxParticles</key><integer>5000000</integer>
      <key>particleLifespan</key><string>long</string>
      <key>emitterType</key><integer>1</integer>
      <key>blendFuncDestination</key><integer>1</integer>
      <key>textureFileName</key><integer>3</integer>
      <key>emissionRate</key><real>-5</real>
      <key>autoRemoveOnFinish</key><string>yes</string>
    </dict>)"),
                                           "wrong.plist");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->maxParticles, 10000) << "clamped";
  EXPECT_FLOAT_EQ(d->life, 1) << "default life";
  EXPECT_EQ(d->mode, ParticleDefinition::Mode::Radius);
  EXPECT_EQ(d->blend, ParticleDefinition::Blend::Additive);
  EXPECT_EQ(d->textureFileName, "");
  EXPECT_FLOAT_EQ(d->emissionRate, 0);
  // With the rate at 0 it is derived as 10000 / 1, enough to keep the effect full.
  EXPECT_FLOAT_EQ(d->rate(), 10000) << "max / life when no rate is given";
  EXPECT_FALSE(d->autoRemoveOnFinish);
  // The three are the lifespan, the texture name and the auto-remove flag, which hold the wrong
  // type; the clamped numbers are not among them.
  EXPECT_EQ(logs.count(LogLevel::Warning, "assets", "using the default"), 3u) << logs.text();
}

// An array is a valid property list, so this refusal comes from ParticleDefinition, not from the
// XML parser.
TEST(ParticleDefinition, ADocumentThatIsNoDictIsRefused) {
  LogCapture logs;
  EXPECT_FALSE(ParticleDefinition::parse(plist("<array/>"), "list.plist"));
  EXPECT_NE(logs.text().find("holds an array, not a dict"), std::string::npos) << logs.text();
}

}  // namespace
}  // namespace engine
