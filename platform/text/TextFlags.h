// The draw flags of the text layer, with the values the game's data and code pass: the
// horizontal and vertical alignment of a string against its (x, y) anchor, and the few
// switches the game's text calls may carry.
#pragma once

#include <cstdint>

namespace text {

enum TextFlags : uint32_t {
    kAlignLeft = 0x0,       // x is the left edge of every line
    kAlignCenter = 0x1,     // every line is centred on x
    kAlignRight = 0x2,      // x is the right edge of every line
    kAlignTop = 0x0,        // y is the top of the text box
    kAlignVCenter = 0x4,    // the text box is centred on y
    kAlignBottom = 0x8,     // y is the bottom of the text box
    kNoWordWrap = 0x10,     // the box has no width, so lines never wrap anyway
    kAliased = 0x20,        // hard-edged glyphs: coverage is thresholded, not blended
    kClipRect = 0x40,       // no clip rectangle is given with a point anchor: no effect
    kRestoreState = 0x800,  // the renderer's pipeline state is put back after the draw
};

}  // namespace text
