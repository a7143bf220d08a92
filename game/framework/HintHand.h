#pragma once
// The pointing hand: a cartoon hand that presses again and again, two pictures 0.2 s apart. Count
// and pair shows it on its first object; the guide shows it as a hint that moves from the right
// piece to its place (or presses on the right spot) once, and goes.
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"
#include "game/framework/HintMove.h"

namespace game::hint_hand {

inline constexpr const char* kPicture = "Indication_Hand_Anim_1.png";
inline constexpr const char* kPressedPicture = "Indication_Hand_Anim_2.png";
inline constexpr float kFrameSeconds = 0.2f;
// Where the fingertip is in the pictures (pixels from the bottom left).
inline constexpr engine::Vec2 kFingertip{60, 123};
// The hint's timeline: fade in, hold, move, press, fade out.
inline constexpr double kFadeSeconds = 0.25;
inline constexpr double kHoldSeconds = 0.3;
inline constexpr double kMoveSeconds = 1.2;
inline constexpr double kPressSeconds = 1.2;

// The pressing hand, anchored at its centre; null when a picture is missing.
engine::RefPtr<engine::Sprite> create();

// The whole hint, about 3.2 s: the pressing hand's fingertip appears on the move's from (and
// drifts with it), moves to its to, stays there a moment and fades away, then the hand removes
// itself. Points are in parent's space.
void showMove(engine::Node& parent, const HintMove& move, float scale, int depth);

}  // namespace game::hint_hand
