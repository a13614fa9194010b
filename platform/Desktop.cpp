// Desktop size through SDL's video subsystem (started and stopped around the query; SDL
// counts the starts, so an open window is not affected).
#include "platform/Desktop.h"

#include <SDL.h>

#include <cstdio>

namespace Desktop {

bool GetSize(int& width, int& height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "desktop size: %s\n", SDL_GetError());
        return false;
    }
    SDL_DisplayMode mode;
    bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
    if (ok) {
        width = mode.w;
        height = mode.h;
    } else {
        std::fprintf(stderr, "desktop size: %s\n", SDL_GetError());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

}  // namespace Desktop
