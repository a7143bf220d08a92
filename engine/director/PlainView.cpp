/*
 * Builds the view on the heap and gives the caller ownership.
 */
#include "engine/director/PlainView.h"

namespace engine {

std::unique_ptr<View> PlainView::make(const ViewDesc& desc) {
  return std::make_unique<PlainView>(desc);
}

}  // namespace engine
