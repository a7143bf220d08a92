#pragma once
// The lettering of the grown-ups' pages (the gate, the corner, its chart): one rounded font in
// plum ink, and the plum wash that dims the screen under a card.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

namespace game::grownups {

inline constexpr const char* kFont = "Arial_Rounded_MT_Bold.ttf";
inline constexpr engine::Color4B kPlum{61, 44, 94, 255};
inline constexpr engine::Color4B kDim{61, 44, 94, 150};

// A label in the grown-ups' font; null when the font is missing.
engine::RefPtr<engine::Label> label(
    const std::string& text, float size, engine::Color4B colour = kPlum,
    engine::TextAlignment alignment = engine::TextAlignment::Center);
// White letters outlined in plum: titles and keys.
engine::RefPtr<engine::Label> outlinedLabel(const std::string& text, float size);

}  // namespace game::grownups
