// Reading the start-up settings.
#include "shell/Setup.h"

#include <cstdio>

#include "platform/Desktop.h"
#include "shell/XMLReader.h"

// Fills the settings in one pass over the XML file, lets the desktop's size override the
// resolution on request, then replaces an empty name or an unusable resolution with the fallbacks.
void Setup::Load()
{
    Load("Assets\\Setup.xml");
}

void Setup::Load(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    sessionName = reader.ReadChildText("SessionName");
    windowed = reader.ReadChildBool("Windowed");
    width = reader.ReadChildInt("ResolutionWidth");
    height = reader.ReadChildInt("ResolutionHeight");
    // Comes before the resolution check below, so a size taken from the desktop is checked as
    // well.
    if (reader.ReadChildBool("UseScreenResolution")) Desktop::GetSize(width, height);
    colourDepth = reader.ReadChildInt("ColourDepth");
    stencilDepth = reader.ReadChildInt("StencilDepth");
    zBufferDepth = reader.ReadChildInt("ZBufferDepth");

    if (sessionName.empty()) {
        std::fprintf(stderr, "%s: no \"SessionName\"; the window is called \"%s\"\n", path.c_str(),
                     kFallbackSessionName);
        sessionName = kFallbackSessionName;
    }
    // One bad dimension replaces both: 1920 x 0 becomes 1280 x 720, not 1920 x 720.
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "%s: no usable resolution (%d x %d); using %d x %d\n", path.c_str(), width,
                     height, kFallbackWidth, kFallbackHeight);
        width = kFallbackWidth;
        height = kFallbackHeight;
    }
}
