// Every asset the game names exists in the generated folder and loads the way the game loads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "AssetInventory.h"
#include "Mp3Probe.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Mp3Length.h"
#include "engine/backend/ttf/TtfFontService.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an exception, so callers must notice the lack of content themselves.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> readBytes(const fs::path& path) {
  const std::string text = readText(path);
  return {text.begin(), text.end()};
}

// Keeps the inventory's order, because the expansion test compares whole lists and so checks the
// order as well as the names.
std::vector<std::string> names(const Inventory& inventory) {
  std::vector<std::string> out;
  for (const auto& entry : inventory.entries) out.push_back(entry.name);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Reading the inventory

struct ExpansionCase {
  std::string text;
  std::vector<std::string> names;
};

TEST(AssetInventory, ExpandsEveryPlaceholderOverItsRange) {
  // The leftmost placeholder changes slowest: "1-2 1,3" gives 1_1, 1_3, 2_1, 2_3. A dash spans
  // values, a comma lists them, and a lone number is a range of one. Digits already in a name, as
  // in line_4_%d, stay untouched, and spaces or quotes do not end a name.
  const ExpansionCase cases[] = {
      {"vocal_%d.mp3 1-3", {"vocal_1.mp3", "vocal_2.mp3", "vocal_3.mp3"}},
      {"difference_bg%d_%d.png 1-2 1,3 96x96",
       {"difference_bg1_1.png", "difference_bg1_3.png", "difference_bg2_1.png",
        "difference_bg2_3.png"}},
      {"dot_shape_line_4_%d.png 0-1 1024x768",
       {"dot_shape_line_4_0.png", "dot_shape_line_4_1.png"}},
      {"BT_select5_%d.png 1", {"BT_select5_1.png"}},
      {"%d_ani.json 9-10", {"9_ani.json", "10_ani.json"}},
      {"how ameing.mp3", {"how ameing.mp3"}},
      {"Magnolia Script.otf", {"Magnolia Script.otf"}},
      {"it's wrong.mp3\n\n# a comment\nplay.png 266x170", {"it's wrong.mp3", "play.png"}},
  };
  for (const auto& c : cases) {
    const Inventory inventory = parseInventory(c.text);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(inventory.errors.empty()) << c.text << ": " << inventory.errors.front();
    EXPECT_EQ(names(inventory), c.names) << c.text;
  }
}

TEST(AssetInventory, KeepsSizeRuntimeFlagAndBlock) {
  const Inventory inventory = parseInventory(
      "# --- pictures-ui: title screen -----\nplay.png 266x170\n"
      "# --- runtime files ---\nwebPoster%d.png 1-2 runtime\n");
  // One entry from the first block and two from webPoster%d over 1-2. The check is fatal because
  // the lines below index up to entry 2.
  ASSERT_EQ(inventory.entries.size(), 3u);
  const auto& play = inventory.entries[0];
  EXPECT_EQ(std::make_pair(play.width, play.height), std::make_pair(266, 170));
  EXPECT_FALSE(play.runtime);
  // The dashes around a heading are dropped, while the hyphen inside "pictures-ui" stays. The
  // sound test looks blocks up by this exact text.
  EXPECT_EQ(play.block, "pictures-ui: title screen");
  EXPECT_TRUE(inventory.entries[2].runtime);
  EXPECT_EQ(inventory.entries[2].width, 0);
  EXPECT_EQ(inventory.entries[2].block, "runtime files");
}

TEST(AssetInventory, ReportsLinesThatBreakTheFormat) {
  // Each text must give exactly one error, and the second string is only a part of its message. In
  // the last case the clash shows up only after expansion: a%d.png over 1-2 already yields a2.png.
  const std::pair<std::string, std::string> cases[] = {
      {"vocal_%d.mp3", "1 %d but 0 ranges"},
      {"play.png 1-2", "0 %d but 1 ranges"},
      {"vocal_%d.mp3 3-1", "bad range \"3-1\""},
      {"vocal_%d.mp3 1-x", "bad range"},
      {"vocal_%d.mp3 1,,2", "bad range"},
      {"play.png 266x", "bad size"},
      {"readme.txt", "no known extension"},
      {"play.png\nplay.png", "play.png is named twice"},
      {"a%d.png 1-2\na2.png", "a2.png is named twice"},
  };
  for (const auto& [text, reason] : cases) {
    const Inventory inventory = parseInventory(text);
    ASSERT_EQ(inventory.errors.size(), 1u) << text;
    EXPECT_NE(inventory.errors[0].find(reason), std::string::npos)
        << text << ": " << inventory.errors[0];
  }
}

TEST(AssetInventory, TheGamesInventoryIsWellFormed) {
  const Inventory inventory =
      parseInventory(readText(fs::path(NUMBERS_SOURCE_DIR) / "tools/assetgen/inventory.txt"));
  for (const auto& error : inventory.errors) ADD_FAILURE() << error;
  // A missing inventory file reads as empty text and may raise no format error, so this floor is
  // what makes the test fail then.
  EXPECT_GT(inventory.entries.size(), 300u);
}

// ---------------------------------------------------------------------------------------------
// The generated files

class AssetManifest : public testing::Test {
 protected:
  // GoogleTest calls this once before the fixture's first test, so the tests share one parsed
  // inventory and must not change it. Format errors are not looked at here; the well-formedness
  // test above reports them.
  static void SetUpTestSuite() {
    inventory_ = new Inventory(
        parseInventory(readText(fs::path(NUMBERS_SOURCE_DIR) / "tools/assetgen/inventory.txt")));
  }
  static void TearDownTestSuite() {
    delete inventory_;
    inventory_ = nullptr;
  }

  // Shipped entries whose names end with one of the extensions.
  static std::vector<InventoryEntry> shipped(std::initializer_list<std::string_view> extensions) {
    std::vector<InventoryEntry> out;
    for (const auto& entry : inventory_->entries) {
      if (entry.runtime) continue;
      for (auto ext : extensions) {
        // An entry is added once per matching extension, so the extensions passed in must not be
        // endings of one another, or it would appear twice.
        if (entry.name.ends_with(ext)) out.push_back(entry);
      }
    }
    return out;
  }

  static fs::path file(const InventoryEntry& entry) {
    return fs::path(NUMBERS_ASSETS_DIR) / entry.name;
  }

  // Set only between SetUpTestSuite and TearDownTestSuite; shipped() dereferences it without a
  // check.
  static inline Inventory* inventory_ = nullptr;
};

TEST_F(AssetManifest, EveryPictureDecodesAtItsStatedSize) {
  const auto pictures = shipped({".png"});
  // Without a floor, a filter that matched nothing would let the loop below pass without checking
  // a single picture.
  ASSERT_GT(pictures.size(), 200u);
  for (const auto& entry : pictures) {
    // Missing and undecodable files are recorded and skipped, so one run lists all the broken
    // pictures instead of stopping at the first.
    if (!fs::exists(file(entry))) {
      ADD_FAILURE() << entry.name << " is missing";
      continue;
    }
    const auto image = engine::decodeImage(readBytes(file(entry)), entry.name);
    if (!image) {
      ADD_FAILURE() << entry.name << " does not decode";
      continue;
    }
    // A picture cut down to its visible part shows at the size of the picture it was cut from.
    const engine::ImageTrim& trim = image->trim;
    // For a picture stated as 266x170 whose file holds only a smaller visible part, the trim's
    // full size has to be 266x170; the decoded width and height would be too small.
    const auto shown = trim.isTrimmed() ? std::make_pair(trim.fullWidth, trim.fullHeight)
                                        : std::make_pair(image->width, image->height);
    // A width of 0 means the line states no size, so such a picture only has to decode.
    if (entry.width) {
      EXPECT_EQ(shown, std::make_pair(entry.width, entry.height)) << entry.name;
    }
  }
}

// Length limits by the inventory block a clip stands in; the background loop has its own.
struct LengthLimits {
  // Seconds, with both ends allowed.
  double low, high;
};
const std::map<std::string, LengthLimits> kLengthByBlock = {
    {"audio: voices", {0.25, 5.0}}, {"audio: effects", {0.03, 1.0}}, {"audio: music", {1.0, 90.0}}};
// An entry here replaces the limits of the clip's block, so this clip must last 30 to 60 seconds
// whatever its block allows.
const std::map<std::string, LengthLimits> kLengthByName = {{"bgm_tallytune.mp3", {30.0, 60.0}}};
// Decibels below full scale, so nearer to 0 is louder: -30 is about 3% of full amplitude and -40
// is 1%. A ClipMeasure left at its default of -200 fails both.
constexpr double kMinPeakDb = -30, kMinRmsDb = -40;

TEST_F(AssetManifest, EverySoundDecodesToANonSilentClipOfPlausibleLength) {
  const auto sounds = shipped({".mp3"});
  ASSERT_GT(sounds.size(), 40u);
  // mkdtemp writes the folder's final name over the Xs, so this has to be a writable array and not
  // a pointer to a literal.
  char folder[] = "/tmp/assets-manifest-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // The clips are all decoded to this one path, so they have to be probed one after another.
  const fs::path scratch = fs::path(folder) / "clip.wav";
  for (const auto& entry : sounds) {
    if (!fs::exists(file(entry))) {
      ADD_FAILURE() << entry.name << " is missing";
      continue;
    }
    const auto clip = probeMp3(file(entry), scratch);
    if (!clip) {
      ADD_FAILURE() << entry.name << " does not decode";
      continue;
    }
    const auto byName = kLengthByName.find(entry.name);
    const auto byBlock = kLengthByBlock.find(entry.block);
    // A clip with no limits is a failure, not a pass: a new audio block in the inventory needs a
    // line in kLengthByBlock, spelled exactly like its heading.
    if (byName == kLengthByName.end() && byBlock == kLengthByBlock.end()) {
      ADD_FAILURE() << entry.name << " stands in block \"" << entry.block
                    << "\", which has no length limits";
      continue;
    }
    // At least one lookup has succeeded by now, so byBlock is dereferenced only when it points at
    // an entry.
    const LengthLimits limits = byName != kLengthByName.end() ? byName->second : byBlock->second;
    EXPECT_GE(clip->seconds, limits.low) << entry.name;
    EXPECT_LE(clip->seconds, limits.high) << entry.name;
    EXPECT_GE(clip->peakDb, kMinPeakDb) << entry.name;
    EXPECT_GE(clip->rmsDb, kMinRmsDb) << entry.name;
    // The headless device reckons each effect's length from its frames; the guide waits on it.
    EXPECT_NEAR(engine::mp3Seconds(readBytes(file(entry))).value_or(0), clip->seconds, 0.06)
        << entry.name;
  }
  // The checks inside the loop are non-fatal, so a bad clip does not keep the scratch folder from
  // being removed.
  fs::remove_all(folder);
}

// Counts the pixels that are not fully transparent, whatever their colour. Pixels take four bytes
// with alpha last, so the loop reads bytes 3, 7, 11 and so on.
int inkedPixels(const engine::Image& image) {
  int inked = 0;
  for (size_t i = 3; i < image.rgba.size(); i += 4) inked += image.rgba[i] > 0;
  return inked;
}

TEST_F(AssetManifest, FontsLoadAndDrawTheNumerals) {
  const auto fonts = shipped({".ttf", ".otf"});
  // An exact count: shipping another font means changing this number.
  ASSERT_EQ(fonts.size(), 2u);
  // No fallback fonts: whatever is drawn comes from the font itself.
  engine::TtfFontService service{std::vector<std::string>{}};
  for (const auto& entry : fonts) {
    const engine::FontFace face{file(entry).string(), 40};
    ASSERT_TRUE(service.hasFont(face)) << entry.name;
    // "10" is the only numeral of two glyphs, so it also covers drawing more than one character in
    // a line.
    for (const std::string numeral : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) {
      // A line drawn with nothing visible counts 0 inked pixels, so a font lacking a numeral's
      // shape falls below the threshold.
      EXPECT_GT(inkedPixels(service.renderLine(face, numeral)), 40) << entry.name << " " << numeral;
    }
  }
}

TEST_F(AssetManifest, EveryOtherShippedFileIsThereAndNotEmpty) {
  const auto others = shipped({".json", ".atlas", ".plist"});
  ASSERT_GT(others.size(), 20u);
  for (const auto& entry : others) {
    std::error_code error;
    EXPECT_GT(fs::file_size(file(entry), error), 0u) << entry.name << (error ? " is missing" : "");
  }
}

}  // namespace
}  // namespace assets
