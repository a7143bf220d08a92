/*
 * Keeps one process-wide pointer to the installed font service; replacing it deletes nothing.
 */
#include "engine/render/FontService.h"

namespace engine {

namespace {
FontService* currentService = nullptr;
}  // namespace

FontService* FontService::current() { return currentService; }

void FontService::setCurrent(FontService* service) { currentService = service; }

}  // namespace engine
