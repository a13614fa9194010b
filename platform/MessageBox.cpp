// Message boxes over SDL, with a stderr fallback for headless runs.
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Show() tries an installed sink first, then SDL's box, then stderr. SetSink() swaps the sink both
// functions share through this reference.
MessageBox::Sink& CurrentSink()
{
    static MessageBox::Sink sink;
    return sink;
}

bool DisplayCanShowBoxes()
{
    const char* mode = std::getenv("STARWAKE_MESSAGEBOX");
    if (mode && std::strcmp(mode, "stderr") == 0) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These SDL drivers draw nothing visible, so a box could not be dismissed.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    // Being set is enough, for X11 or Wayland; the value is not examined.
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

namespace MessageBox {

void Show(const std::string& text, const std::string& caption)
{
    if (CurrentSink()) {
        CurrentSink()(text, caption);
        return;
    }
    // A box SDL fails to show falls through to stderr.
    if (DisplayCanShowBoxes() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) == 0)
        return;
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
}

Sink SetSink(Sink sink)
{
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace MessageBox
