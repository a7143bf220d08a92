#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/FrameDamage.h"

namespace engine {

void PrintTo(const Rect& r, std::ostream* out) {
  *out << "{" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height
       << "}";
}

namespace {

// A frame of quads, each its own command unless joined to the one before.
struct Frame {
  std::optional<Color4B> clear = Color4B{0, 0, 0, 255};
  Size screen{100, 100};
  std::vector<DrawCommand> commands;
  std::vector<uint64_t> versions;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<Rect> clips;

  // A quad over box; with join it goes into the last command.
  Frame& quad(Rect box, bool join = false, Color4B color = {255, 255, 255, 255},
              const Texture* texture = nullptr, int clip = -1) {
    if (!join) {
      commands.push_back({0, texture, BlendMode::Normal, clip, uint32_t(vertices.size()), 0,
                          uint32_t(indices.size()), 0, true});
      versions.push_back(1);
    }
    const float l = box.getMinX(), r = box.getMaxX(), b = box.getMinY(), t = box.getMaxY();
    for (const Vec2 corner : {Vec2{l, b}, Vec2{r, b}, Vec2{r, t}, Vec2{l, t}}) {
      vertices.push_back({corner, color, {0, 0}});
    }
    commands.back().vertexCount += 4;
    commands.back().indexCount += 6;
    return *this;
  }

  QueuedFrame queued() const {
    return {clear, screen, commands, versions, vertices, indices, clips};
  }
};

Frame scene() {
  Frame frame;
  frame.quad({0, 0, 100, 100}).quad({10, 10, 10, 10}).quad({60, 60, 10, 10}, true);
  return frame;
}

std::vector<Rect> boxes(const FrameDamage& damage) {
  return {damage.boxes().begin(), damage.boxes().end()};
}

const Texture* fakeTexture(int n) { return reinterpret_cast<const Texture*>(uintptr_t(n * 16)); }

struct Case {
  std::string what;
  std::function<void(Frame&)> change;
  std::vector<Rect> expected;                        // in the order FrameDamage keeps them
  std::function<void(Frame&)> both = [](Frame&) {};  // made to both frames first
};

TEST(FrameDamage, IsWherePixelsCanDifferAndNowhereElse) {
  const Rect all{0, 0, 100, 100};
  const std::vector<Case> cases = {
      {"nothing", [](Frame&) {}, {}},
      {"one quad of a command moved: its old and new places",
       [](Frame& f) {
         for (int i = 8; i < 12; ++i) f.vertices[i].position.x += 5;
       },
       {{60, 60, 15, 10}}},
      {"a quad tinted", [](Frame& f) { f.vertices[4].color.a = 100; }, {{10, 10, 10, 10}}},
      {"fractions reach every pixel they touch",
       [](Frame& f) {
         for (int i = 4; i < 8; ++i) f.vertices[i].position += Vec2{0.25f, 0.5f};
       },
       {{10, 10, 11, 11}}},
      {"a texture's pixels replaced: all of its command",
       [](Frame& f) { f.versions[1] = 2; },
       {{10, 10, 60, 60}}},
      {"another texture",
       [](Frame& f) { f.commands[1].texture = fakeTexture(1); },
       {{10, 10, 60, 60}}},
      {"clipped: within the clip only",
       [](Frame& f) {
         for (int i = 4; i < 12; ++i) f.vertices[i].position.y += 1;
       },
       {{10, 10, 5, 11}},
       [](Frame& f) {
         f.clips = {{0, 0, 15, 100}};
         f.commands[1].clip = 0;
       }},
      {"another clip: the command within either clip",
       [](Frame& f) { f.clips[0].size.width = 50; },
       {{10, 10, 40, 60}},
       [](Frame& f) {
         f.clips = {{0, 0, 15, 100}};
         f.commands[1].clip = 0;
       }},
      {"off the screen: clamped to it",
       [](Frame& f) {
         for (int i = 8; i < 12; ++i) f.vertices[i].position += Vec2{35, 0};
       },
       {{95, 60, 5, 10}, {60, 60, 10, 10}}},
      {"a command more: everywhere",
       [](Frame& f) {
         f.quad({1, 1, 1, 1});
       },
       {all}},
      {"another clear colour: everywhere",
       [](Frame& f) {
         f.clear = Color4B{1, 2, 3, 255};
       },
       {all}},
      {"another screen size: everywhere",
       [](Frame& f) {
         f.screen = {100, 50};
       },
       {{0, 0, 100, 50}}},
  };
  for (const Case& c : cases) {
    Frame before = scene();
    c.both(before);
    Frame now = before;
    c.change(now);
    const FrameDamage damage = FrameDamage::between(now.queued(), before.queued());
    EXPECT_EQ(boxes(damage), c.expected) << c.what;
    EXPECT_EQ(damage.empty(), c.expected.empty()) << c.what;
  }
}

TEST(FrameDamage, KeepsApartWhatMovesApartAndJoinsWhatMeets) {
  Frame before;
  for (int i = 0; i < 12; ++i) before.quad({float(i * 8), float(i * 8), 2, 2});
  const auto moved = [&](std::initializer_list<int> which) {
    Frame now = before;
    for (const int i : which) {
      for (int v = i * 4; v < i * 4 + 4; ++v) now.vertices[size_t(v)].position.x += 1;
    }
    return FrameDamage::between(now.queued(), before.queued());
  };

  const FrameDamage apart = moved({0, 6});
  EXPECT_EQ(boxes(apart), (std::vector<Rect>{{0, 0, 3, 2}, {48, 48, 3, 2}}));
  EXPECT_NEAR(apart.share(), 12.0 / 10000, 1e-9);

  // More than the boxes kept: the nearest are joined, and every change is still inside one.
  const FrameDamage many = moved({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  ASSERT_LE(many.boxes().size(), FrameDamage::kMaxBoxes);
  for (int i = 0; i < 12; ++i) {
    const Rect place{float(i * 8), float(i * 8), 3, 2};
    bool inside = false;
    for (const Rect& box : many.boxes()) inside = inside || box.intersection(place) == place;
    EXPECT_TRUE(inside) << "quad " << i;
  }
  for (const Rect& a : many.boxes()) {
    for (const Rect& b : many.boxes()) {
      if (&a != &b) EXPECT_EQ(a.intersection(b).size.width, 0) << "boxes overlap";
    }
  }

  // Boxes that touch become one.
  Frame side = before;
  side.quad({2, 0, 2, 2});
  Frame sideNow = side;
  for (int v = 0; v < 4; ++v) sideNow.vertices[size_t(v)].color.r = 0;
  for (int v = 48; v < 52; ++v) sideNow.vertices[size_t(v)].color.r = 0;
  EXPECT_EQ(boxes(FrameDamage::between(sideNow.queued(), side.queued())),
            (std::vector<Rect>{{0, 0, 4, 2}}));
}

TEST(FrameDamage, AScreenOfUnknownSizeIsDamagedWholeOrNotAtAll) {
  Frame before = scene();
  before.screen = {};
  Frame now = before;
  EXPECT_TRUE(FrameDamage::between(now.queued(), before.queued()).empty());
  now.vertices[0].color.g = 1;
  EXPECT_FALSE(FrameDamage::between(now.queued(), before.queued()).empty());
  const FrameDamage whole = FrameDamage::whole({});
  EXPECT_FALSE(whole.empty());
  EXPECT_EQ(whole.share(), 1);
}

}  // namespace
}  // namespace engine
