// The game finds "Assets" beside its executable wherever it was started from.
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Process, ChangesToTheExecutablesFolderFromAnywhere)
{
    namespace fs = std::filesystem;
    const fs::path before = fs::current_path();
    for (const fs::path& start : {fs::temp_directory_path(), fs::path("/")}) {
        fs::current_path(start);
        EXPECT_TRUE(Process::ChangeToExecutableFolder());
        // Test programs are built into the game's folder, beside the game and its Assets.
        EXPECT_TRUE(fs::equivalent(fs::current_path(), STARWAKE_BIN_DIR)) << "from " << start;
        EXPECT_TRUE(fs::is_regular_file("Assets/Setup.xml"));
    }
    fs::current_path(before);
}
