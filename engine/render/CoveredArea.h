#pragma once
// How many pixels triangles cover inside a rectangle: the fill they ask of a rasteriser.
#include <span>

#include "engine/base/Rect.h"
#include "engine/render/Vertex.h"

namespace engine {

// The area of the triangles (three indices each into vertices) inside bounds, each triangle
// counted on its own (overlaps count twice, as they are filled twice).
double coveredArea(std::span<const Vertex> vertices, std::span<const int> indices,
                   const Rect& bounds);

}  // namespace engine
