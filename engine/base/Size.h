#pragma once
// A width and height in pixels (content sizes, the visible size of the view).
namespace engine {

struct Size {
  float width = 0, height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size&) const = default;
};

}  // namespace engine
