// "UseScreenResolution" takes the desktop's size, asked of the display (SDL's offscreen
// driver here).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Desktop.h"
#include "shell/Setup.h"

TEST(SetupLive, ScreenResolutionReplacesTheResolutionKeys)
{
    // The process id in the folder name keeps test runs going on at the same time from sharing a
    // folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("setup_live_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string path = (folder / "Setup.xml").string();
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(
        "<Setup><SessionName>S</SessionName><ResolutionWidth>640</ResolutionWidth>"
        "<ResolutionHeight>480</ResolutionHeight><UseScreenResolution>1</UseScreenResolution></Setup>",
        file);
    // Closing flushes the buffered text to disk; Load opens the file by path and could otherwise
    // find it empty.
    std::fclose(file);

    int desktopWidth = 0, desktopHeight = 0;
    ASSERT_TRUE(Desktop::GetSize(desktopWidth, desktopHeight));
    ::Setup setup;
    setup.Load(path);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(setup.width, desktopWidth);
    EXPECT_EQ(setup.height, desktopHeight);
    // On a desktop 640 wide, the width check above would pass even if the key were ignored.
    EXPECT_NE(desktopWidth, 640);
}
