/*
 * Builds the labels: outlinedLabel goes through label with white in place of the default plum,
 * then adds an outline of 4, and both hand a failed creation on as null.
 */
#include "game/grownups/GrownUpsLook.h"

namespace game::grownups {

engine::RefPtr<engine::Label> label(const std::string& text, float size, engine::Color4B colour,
                                    engine::TextAlignment alignment) {
  auto made = engine::Label::createWithTTF(text, kFont, size, alignment);
  if (made) made->setTextColor(colour);
  return made;
}

engine::RefPtr<engine::Label> outlinedLabel(const std::string& text, float size) {
  auto made = label(text, size, engine::Color4B::WHITE);
  if (made) made->enableOutline(kPlum, 4);
  return made;
}

}  // namespace game::grownups
