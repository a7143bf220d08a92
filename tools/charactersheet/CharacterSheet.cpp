// Draws contact sheets of the number characters with the engine itself (SkeletonNode and
// ParticleSystem through the SDL renderer, off screen), so that a person can look at every
// character in every animation:
//
//   character_sheet --assets DIR --out DIR
//
// writes characters_<animation>.png (one row per number, one column per moment of the animation)
// and particles.png (one row per effect, one column per moment). Exits with 1 when a cell stays
// empty (a character or effect that draws nothing), naming the cell.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageCodec.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkeletonNode.h"

namespace {

using namespace engine;

constexpr int kCellWidth = 260, kCellHeight = 190;
constexpr float kFrameSeconds = 1 / 60.0f;
constexpr float kCharacterScale = 0.5f;
constexpr Color4B kBackground{236, 246, 255, 255};
const float kMoments[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f};  // fractions of the animation

struct Cell {
  std::string what;
  int column, row;
};

// The character of numeral playing animation (with its partner 1 for the 10), posed at time.
RefPtr<Node> character(int numeral, const std::string& suffix, float time) {
  const std::string number = std::to_string(numeral);
  RefPtr<SkeletonNode> node =
      SkeletonNode::createWithFiles(number + "_ani.json", number + "_ani.atlas");
  if (!node) return nullptr;
  const std::string name = suffix == "rotate_lens" ? "3_rotate_lens" : number + "_" + suffix;
  node->setAnimation(0, name, true);
  node->update(time);
  if (numeral == 10) {
    RefPtr<SkeletonNode> one = SkeletonNode::createWithFiles("1_ani.json", "1_ani.atlas");
    if (!one) return nullptr;
    one->setAnimation(0, "1_" + suffix, true);
    one->update(time);
    one->setPosition(-244, -4);
    node->addChild(one);
  }
  return node;
}

bool cellIsEmpty(const Image& image, const Cell& cell) {
  int inked = 0;
  for (int y = cell.row * kCellHeight; y < (cell.row + 1) * kCellHeight; ++y) {
    for (int x = cell.column * kCellWidth; x < (cell.column + 1) * kCellWidth; ++x) {
      const uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      inked += pixel[0] != kBackground.r || pixel[1] != kBackground.g || pixel[2] != kBackground.b;
    }
  }
  return inked < 200;
}

// Draws the scene, writes it as PNG and checks that no cell is empty.
bool writeSheet(WindowRenderer& renderer, Scene& scene, int columns, int rows,
                const std::vector<Cell>& cells, const std::filesystem::path& file) {
  renderer.beginFrame(kBackground);
  scene.visit(renderer, AffineTransform::identity());
  renderer.endFrame();
  std::optional<Image> pixels = renderer.readPixels(nullptr);
  if (!pixels) return false;
  // The window may be larger than the sheet; keep the sheet's top-left part.
  Image sheet{columns * kCellWidth, rows * kCellHeight, {}};
  for (int y = 0; y < sheet.height; ++y) {
    const uint8_t* row = &pixels->rgba[static_cast<size_t>(y) * pixels->width * 4];
    sheet.rgba.insert(sheet.rgba.end(), row, row + sheet.width * 4);
  }
  std::vector<uint8_t> png;
  if (!encodePng(sheet, png) || !FileUtils::writeFileAtomically(file.string(), png)) return false;
  bool ok = true;
  for (const Cell& cell : cells) {
    if (cellIsEmpty(sheet, cell)) {
      std::fprintf(stderr, "character_sheet: %s draws nothing (%s)\n", cell.what.c_str(),
                   file.filename().c_str());
      ok = false;
    }
  }
  std::printf("character_sheet: %s (%d x %d)\n", file.c_str(), sheet.width, sheet.height);
  return ok;
}

// Top-left of a cell in scene space (y up) for a window of the given height.
Vec2 cellOrigin(int column, int row, int windowHeight) {
  return {static_cast<float>(column * kCellWidth),
          static_cast<float>(windowHeight - (row + 1) * kCellHeight)};
}

bool characterSheets(SdlWindow& window, const std::filesystem::path& out) {
  const int height = static_cast<int>(window.drawableSize().height);
  bool ok = true;
  const char* suffixes[] = {"close_eye",   "rotate", "flip",       "shock",
                            "laugh_jump2", "oh",     "rotate_lens"};
  for (const char* suffix : suffixes) {
    const bool lens = std::strcmp(suffix, "rotate_lens") == 0;
    RefPtr<Scene> scene = Scene::create();
    std::vector<Cell> cells;
    int row = 0;
    for (int numeral = lens ? 3 : 1; numeral <= (lens ? 3 : 10); ++numeral, ++row) {
      for (int column = 0; column < static_cast<int>(std::size(kMoments)); ++column) {
        RefPtr<Node> probe = character(numeral, suffix, 0);
        if (!probe) return false;
        const auto* skeleton = static_cast<SkeletonNode*>(probe.get());
        const SkeletonAnimation* animation = skeleton->getAsset().data().findAnimation(
            lens ? "3_rotate_lens" : std::to_string(numeral) + "_" + suffix);
        const float time = animation ? animation->duration * kMoments[column] : 0;
        RefPtr<Node> node = character(numeral, suffix, time);
        const Vec2 origin = cellOrigin(column, row, height);
        // Feet 30 px above the cell's bottom; the 10 leaves room for its 1 on the left.
        node->setPosition(origin.x + (numeral == 10 ? 170 : 130), origin.y + 30);
        node->setScale(kCharacterScale);
        scene->addChild(node);
        cells.push_back(
            {std::to_string(numeral) + " " + suffix + " at " + std::to_string(time) + " s", column,
             row});
      }
    }
    ok &= writeSheet(window.renderer(), *scene, static_cast<int>(std::size(kMoments)), row, cells,
                     out / (std::string("characters_") + suffix + ".png"));
  }
  return ok;
}

bool particleSheet(SdlWindow& window, const std::filesystem::path& out) {
  const int height = static_cast<int>(window.drawableSize().height);
  const char* effects[] = {"starSuccess.plist", "comp_star.plist", "success.plist",
                           "Tool_Completed_Particles.plist", "particlesForRVmaze.plist"};
  const float times[] = {0.05f, 0.15f, 0.3f, 0.5f, 0.8f};
  RefPtr<Scene> scene = Scene::create();
  std::vector<Cell> cells;
  for (int row = 0; row < static_cast<int>(std::size(effects)); ++row) {
    for (int column = 0; column < static_cast<int>(std::size(times)); ++column) {
      RefPtr<ParticleSystem> effect = ParticleSystem::create(effects[row], 7);
      if (!effect) return false;
      for (float shown = 0; shown < times[column]; shown += kFrameSeconds)
        effect->update(kFrameSeconds);
      const Vec2 origin = cellOrigin(column, row, height);
      effect->setPosition(origin.x + kCellWidth / 2.0f, origin.y + kCellHeight / 2.0f);
      effect->setScale(0.5f);
      scene->addChild(effect);
      if (effect->getParticleCount() > 0) {
        cells.push_back({std::string(effects[row]) + " at " + std::to_string(times[column]) + " s",
                         column, row});
      }
    }
  }
  return writeSheet(window.renderer(), *scene, static_cast<int>(std::size(times)),
                    static_cast<int>(std::size(effects)), cells, out / "particles.png");
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--assets") == 0) assets = argv[i + 1];
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  }
  if (assets.empty() || out.empty()) {
    std::fprintf(stderr, "usage: %s --assets DIR --out DIR\n", argv[0]);
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(out, error);
  auto window = SdlWindow::create(
      {.title = "sheet", .width = 5 * kCellWidth, .height = 10 * kCellHeight, .headless = true});
  if (!window) return 1;
  Director& director = *Director::getInstance();
  director.getFileUtils().setSearchPaths({assets});
  director.setRenderer(&window->renderer());
  window->renderer().setKeepFrames(true);  // every sheet is read back from the screen
  const bool ok = characterSheets(*window, out) && particleSheet(*window, out);
  director.setRenderer(nullptr);
  Director::destroyInstance();
  return ok ? 0 : 1;
}
