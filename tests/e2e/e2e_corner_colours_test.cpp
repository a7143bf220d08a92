// The progress chart as a parent who sees colours differently sees it: the real program draws
// the corner after mixed play, and the states' colours in the drawn legend stay far apart under
// simulated protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes' matrices at
// full severity, in linear RGB; distance in CIE L*a*b*).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "game/grownups/GrownUpsCorner.h"
#include "game/grownups/ProgressChart.h"
#include "tests/engine/assets_TempFolder.h"
#include "tools/childprocess/ChildProcess.h"

namespace {

using engine::testing::TempFolder;
using game::grownups::GrownUpsCorner;
using game::grownups::ProgressChart;
using game::grownups::Security;

using Matrix = std::array<std::array<double, 3>, 3>;
using Rgb = std::array<double, 3>;  // 0..255

struct Vision {
  const char* name;
  Matrix matrix;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};
// Two colours this far apart in L*a*b* are told apart at a glance.
constexpr double kDistinct = 20;

// Mixed play: secure, learning, growing numbers and one never met.
constexpr const char* kSettings = R"({
  "progress1": "9,8,37,8", "progress2": "7,6,5,6", "progress3": "6,3,9,5",
  "progress4": "5,1,3,4", "progress5": "4,4,1,4", "progress6": "3,0,40,0",
  "progress7": "6,2,17,6", "progress9": "5,4,12,5", "progress10": "2,1,1,2"
})";

double linear(double c) {
  c /= 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::array<double, 3> lab(const Rgb& linearRgb) {
  const auto [r, g, b] = linearRgb;
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The colour as seen with vision, in L*a*b*.
std::array<double, 3> seen(const Rgb& rgb, const Matrix& m) {
  const Rgb l = {linear(rgb[0]), linear(rgb[1]), linear(rgb[2])};
  Rgb out{};
  for (size_t i = 0; i < 3; ++i)
    out[i] = std::clamp(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2], 0.0, 1.0);
  return lab(out);
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

std::string run(const TempFolder& folder, const std::string& size, const std::string& script) {
  folder.write("script.txt", script);
  std::unique_ptr<childprocess::ChildProcess> program = childprocess::ChildProcess::start(
      {.arguments = {NUMBERS_PROGRAM, "--headless", "--size", size, "--seed", "3", "--offline",
                     "--assets", NUMBERS_ASSETS_DIR, "--data", folder.file("data"), "--script",
                     folder.file("script.txt")},
       .stdoutFile = folder.file("stdout"),
       .stderrFile = folder.file("stderr")});
  EXPECT_TRUE(program);
  if (program) EXPECT_EQ(program->wait(), 0);
  return folder.read("stdout");
}

// The design point at the centre of the first tree node whose line matches pattern.
std::string centreOf(const std::string& tree, const std::string& pattern) {
  std::smatch m;
  const std::regex line(pattern + R"([^\n]*"box":\[([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+)\])");
  if (!std::regex_search(tree, m, line)) return "";
  const double x = std::stod(m[1]) + std::stod(m[3]) / 2;
  const double y = std::stod(m[2]) + std::stod(m[4]) / 2;
  return std::to_string(x) + " " + std::to_string(y);
}

// From the title through the gate (its code read off the first run's tree) to the corner, whose
// progress page shows first.
std::string cornerScript(const TempFolder& folder, const std::string& size) {
  const std::string toGate = "wait 12\ntap 52 30\nwait 1\n";
  const std::string tree = run(folder, size, toGate + "tree\n");
  std::smatch said;
  EXPECT_TRUE(std::regex_search(tree, said, std::regex(R"("text":"Tap ([a-z, ]+)(\\n| )then)")));
  static const std::vector<std::string> kWords = {"zero", "one", "two",   "three", "four",
                                                  "five", "six", "seven", "eight", "nine"};
  std::string script = toGate;
  const std::string code = said[1];
  const std::regex word("[a-z]+");
  for (std::sregex_iterator w(code.begin(), code.end(), word), end; w != end; ++w) {
    const auto digit = std::find(kWords.begin(), kWords.end(), w->str()) - kWords.begin();
    script += "tap " +
              centreOf(tree, R"("class":"Label"[^\n]*"text":")" + std::to_string(digit) + "\"") +
              "\n";
  }
  script += "tap " + centreOf(tree, R"("picture":"gate_ok.png")") + "\nwait 1.5\n";
  return script;
}

TEST(CornerColours, TheStatesStayApartUnderEveryColourBlindness) {
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(size);
    TempFolder folder;
    folder.write("data/settings.json", kSettings);
    const std::string script = cornerScript(folder, size) + "screenshot " + folder.file("shot.png") + "\n";
    folder.write("data/settings.json", kSettings);  // the first run's own play time goes
    run(folder, size, script);
    const std::string bytes = folder.read("shot.png");
    const std::optional<engine::Image> shot = engine::decodeImage(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "shot.png");
    ASSERT_TRUE(shot);

    // The legend's sample of each state, on screen (y down): the card is centred at the
    // uniform scale.
    const double u = std::min(width / 1024.0, height / 768.0);
    std::array<Rgb, 4> drawn{};
    const std::array<Security, 4> states = {Security::NotMet, Security::Learning, Security::Growing,
                                            Security::Secure};
    for (size_t i = 0; i < states.size(); ++i) {
      const engine::Vec2 card =
          GrownUpsCorner::kChartPosition + ProgressChart::legendSwatch(states[i]);
      const int x =
          static_cast<int>(width / 2.0 + (card.x - GrownUpsCorner::kCardSize.width / 2) * u);
      const int y =
          static_cast<int>(height / 2.0 - (card.y - GrownUpsCorner::kCardSize.height / 2) * u);
      const size_t at = (static_cast<size_t>(y) * width + x) * 4;
      drawn[i] = {double(shot->rgba[at]), double(shot->rgba[at + 1]), double(shot->rgba[at + 2])};
      const engine::Color4B wanted = ProgressChart::colourOf(states[i]);
      EXPECT_NEAR(drawn[i][0], wanted.r, 3) << i;  // the sample is the state's colour
      EXPECT_NEAR(drawn[i][1], wanted.g, 3) << i;
      EXPECT_NEAR(drawn[i][2], wanted.b, 3) << i;
    }
    for (const Vision& vision : kVisions) {
      for (size_t a = 0; a < states.size(); ++a) {
        for (size_t b = a + 1; b < states.size(); ++b) {
          const double d = distance(seen(drawn[a], vision.matrix), seen(drawn[b], vision.matrix));
          std::printf("%s %s: states %zu and %zu %.1f apart\n", size.c_str(), vision.name, a, b, d);
          EXPECT_GE(d, kDistinct) << vision.name << ": states " << a << " and " << b;
        }
      }
    }
  }
}

}  // namespace
