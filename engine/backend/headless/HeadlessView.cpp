/*
 * Builds views that only repeat the description they were given.
 */
#include "engine/backend/headless/HeadlessView.h"

namespace engine {

std::unique_ptr<View> HeadlessView::make(const ViewDesc& desc) {
  return std::make_unique<HeadlessView>(desc);
}

}  // namespace engine
