#include "game/grownups/LinkGate.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "game/grownups/ParentalGate.h"
#include "game/shell/GrownUpSettings.h"

namespace game::grownups {

void leaveGame(std::function<void()> go) {
  if (!isLinkGate()) {
    go();
    return;
  }
  if (ParentalGate::current()) return;  // one gate at a time; a second tap under it is no tap
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) {
    engine::Log::error("parental gate: no running scene; the link stays shut");
    return;
  }
  ParentalGate::raise(*scene, std::move(go));
}

}  // namespace game::grownups
