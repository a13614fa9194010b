// Decoding of the BC1, BC2 and BC3 block formats (4 x 4 texel blocks) into RGBA8 texels.
// A software rasteriser decodes a compressed texel at every fetch; the GL backend stores
// such textures decoded there instead, so each fetch reads plain bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gpu/Format.h"

namespace gpu {

// BC1, BC2 and BC3 in either colour space (and their typeless forms).
bool CanDecodeBlocks(Format format);
// Both are the same one of those three, whatever the colour space: the formats a view of
// the other may take.
bool SameBlockFormat(Format a, Format b);

// The width x height surface of the given format as width * height * 4 bytes of RGBA,
// rows top to bottom; data holds SurfaceSize(format, width, height) bytes. Empty for a
// format CanDecodeBlocks refuses.
std::vector<uint8_t> DecodeBlocks(Format format, int width, int height, const uint8_t* data);

}  // namespace gpu
