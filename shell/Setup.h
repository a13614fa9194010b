// The start-up settings of "Assets\Setup.xml": each key is the text of a child element of
// the root, whatever the root is called. "UseScreenResolution" replaces the resolution by
// the desktop's size. The three depths are read and change nothing (the back buffer's
// formats are fixed).
#pragma once

#include <string>

class Setup {
public:
    // Used when the file gives no resolution of at least one pixel each way (missing file
    // or keys): a window needs a client area.
    static constexpr int kFallbackWidth = 1280;
    static constexpr int kFallbackHeight = 720;
    // The window's title and class when the file names none (missing or broken file).
    static constexpr const char* kFallbackSessionName = "Starwake";

    void Load();
    void Load(const std::string& path);

    std::string sessionName;
    bool windowed = false;
    int width = 0;
    int height = 0;
    int colourDepth = 0;
    int stencilDepth = 0;
    int zBufferDepth = 0;
};
