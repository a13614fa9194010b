// The start-up settings: every key, the root of any name, the bool forms, and the
// fallback resolution when a file gives no usable one.
#include "shell/Setup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Fixture(const std::string& name)
{
    return std::string(STARWAKE_TEST_DIR) + "/fixtures/setup/" + name;
}

}  // namespace

TEST(Setup, EveryKeyIsReadWhateverTheRootIsCalled)
{
    ::Setup setup;
    setup.Load(Fixture("Full.xml"));
    EXPECT_EQ(setup.sessionName, "Test Session");
    EXPECT_TRUE(setup.windowed);
    EXPECT_EQ(setup.width, 1024);
    EXPECT_EQ(setup.height, 768);
    EXPECT_EQ(setup.colourDepth, 32);
    EXPECT_EQ(setup.stencilDepth, 8);
    EXPECT_EQ(setup.zBufferDepth, 24);
}

TEST(Setup, MissingKeysReadAsTheReadersMissingValues)
{
    ::Setup setup;
    setup.Load(Fixture("Fullscreen.xml"));
    EXPECT_EQ(setup.sessionName, "Full");
    EXPECT_FALSE(setup.windowed);
    EXPECT_EQ(setup.width, 800);
    EXPECT_EQ(setup.height, 600);
    EXPECT_EQ(setup.colourDepth, 0);
    EXPECT_EQ(setup.stencilDepth, 0);
    EXPECT_EQ(setup.zBufferDepth, 0);
}

TEST(Setup, NoUsableResolutionFallsBackToTheDefaultWindow)
{
    for (const char* name : {"NoResolution.xml", "Broken.xml", "Absent.xml"}) {
        ::Setup setup;
        setup.Load(Fixture(name));
        EXPECT_EQ(setup.width, ::Setup::kFallbackWidth) << name;
        EXPECT_EQ(setup.height, ::Setup::kFallbackHeight) << name;
    }
    // A broken or missing file still gives the window the game's name.
    for (const char* name : {"Broken.xml", "Absent.xml"}) {
        ::Setup setup;
        setup.Load(Fixture(name));
        EXPECT_EQ(setup.sessionName, "Starwake") << name;
    }
    ::Setup setup;
    setup.Load(Fixture("NoResolution.xml"));
    EXPECT_EQ(setup.sessionName, "Sizeless");
    EXPECT_TRUE(setup.windowed);
}

TEST(Setup, TheShippedFileOpensA1280By720Window)
{
    // Tests run in the game's folder, where the build copies Assets.
    ::Setup setup;
    setup.Load();
    EXPECT_EQ(setup.sessionName, "Starwake");
    EXPECT_TRUE(setup.windowed);
    EXPECT_EQ(setup.width, 1280);
    EXPECT_EQ(setup.height, 720);
}
