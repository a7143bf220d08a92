#pragma once
// The depth a screen adds a pop-up at when one of its buttons or the back key raises it: over the
// screen's content, its control bar and its hints.
namespace game {

inline constexpr int kPopupDepth = 101;

}  // namespace game
