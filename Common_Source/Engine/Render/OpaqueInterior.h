#pragma once
// Where a picture is opaque, or clear, for certain: the largest rectangle of opaque texels in a
// part of a decoded picture, the bands of clear texels along its edges, and the texture
// coordinates inside such a rectangle at which a filtered sample reads only its texels. The
// renderer leaves out what an opaque part covers, and the clear parts themselves.

#include "Engine/Core/Geometry.h"
#include "Engine/Image/TextureImage.h"

#include <vector>

namespace Engine
{
// The largest rectangle of texels with alpha 255 in the part of the picture at (x, y), width by
// height, in texels (x0, y0 inclusive, x1, y1 exclusive); empty (x0 == x1) when none. An RGB
// picture is opaque throughout.
Rect OpaqueTexels(const TextureImage& image, int x, int y, int width, int height);
// The bands of texels with alpha 0 along the four edges of the part of the picture, each as wide
// as every row (every column) of it is clear; empty ones left out.
std::vector<Rect> ClearMargins(const TextureImage& image, int x, int y, int width, int height);
// The texture coordinates of the picture's allocated area at which a linear sample reads only
// texels of the rectangle, a texel and a half inside its edges, whatever the rounding of the
// coordinate; empty when none or when the picture has mipmaps, whose smaller levels mix in
// other texels.
Rect SamplesWithin(const TextureImage& image, const Rect& texels);
} // namespace Engine
