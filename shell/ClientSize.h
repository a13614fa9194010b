// The window's client size in pixels: the one record of it. The main loop writes it when
// a resize is applied, the engine sizes its buffers from it, the input clamps the cursor
// to it, and every screen layout reads it.
#pragma once

struct ClientSize {
    int width = 0;
    int height = 0;
};

extern ClientSize clientSize;
