// Backslash paths and the case-insensitive fallback.
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() /
               ("starwake_fs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Assets" / "Graphics" / "Cube Maps");
        std::ofstream(root / "Assets" / "Graphics" / "Cube Maps" / "Sky.DDS") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(FileSystemTest, ResolvesBackslashesAndCase)
{
    const std::string base = root.string();
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {base + "\\Assets\\Graphics\\Cube Maps\\Sky.DDS", base + "/Assets/Graphics/Cube Maps/Sky.DDS"},
        {base + "\\assets\\graphics\\cube maps\\sky.dds", base + "/Assets/Graphics/Cube Maps/Sky.DDS"},
        {base + "/ASSETS/Graphics/Cube Maps/Missing.dds", base + "/Assets/Graphics/Cube Maps/Missing.dds"},
        {base + "/assets/nothere/a.xml", base + "/Assets/nothere/a.xml"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileSystem::ResolvePath(c.in), c.out) << c.in;
}

TEST_F(FileSystemTest, OpensThroughTheFallback)
{
    FILE* f = FileSystem::OpenFile(root.string() + "\\assets\\GRAPHICS\\cube maps\\sky.dds", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), 'x');
    std::fclose(f);
    EXPECT_TRUE(FileSystem::Exists(root.string() + "\\Assets\\graphics"));
    EXPECT_FALSE(FileSystem::Exists(root.string() + "\\Assets\\Nope"));
}

TEST(FileSystem, RelativeAndEmptyPaths)
{
    EXPECT_EQ(FileSystem::ResolvePath(""), "");
    EXPECT_EQ(FileSystem::ResolvePath("No\\Such\\File.xml"), "No/Such/File.xml");
}
