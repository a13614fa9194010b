// Backslash paths and the case-insensitive fallback.
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

// Gives each test its own small folder tree with mixed-case names, made before the test and
// removed after it.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder's name, so tests of this fixture do not share a
        // tree.
        root = fs::temp_directory_path() /
               ("starwake_fs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left; a path that does not exist is no
        // error here.
        fs::remove_all(root);
        fs::create_directories(root / "Assets" / "Graphics" / "Cube Maps");
        // The temporary stream closes at the end of the statement, so the one-byte file is on disk
        // before the test body runs.
        std::ofstream(root / "Assets" / "Graphics" / "Cube Maps" / "Sky.DDS") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// Names found on disk take the spelling they have there. From the first name that is not found the
// rest stays as given: "/assets/nothere/a.xml" becomes "/Assets/nothere/a.xml".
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
    // With no match on disk only the separators change.
    EXPECT_EQ(FileSystem::ResolvePath("No\\Such\\File.xml"), "No/Such/File.xml");
}

TEST_F(FileSystemTest, AnAtomicWriteLeavesTheOldFileOrTheWholeNewOne)
{
    const std::string target = (root / "Assets" / "Save.xml").string();
    ASSERT_TRUE(FileSystem::WriteFileAtomically(target, "old"));
    // Opens the file anew on each call, so it returns what is on disk at that moment.
    const auto read = [&target] {
        std::ifstream in(target);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(), "old");
    EXPECT_FALSE(fs::exists(FileSystem::TemporaryPathFor(target)));

    // Each step that fails leaves the old file whole and no temporary file behind.
    using Step = FileSystem::WriteStep;
    // SyncFolder is left out because it comes after the rename, when the old file is already
    // replaced; it is tried separately below.
    for (const Step failing : {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        // A hook that returns false makes that step fail.
        FileSystem::SetWriteStepHook([failing](Step step, const std::string&) { return step != failing; });
        EXPECT_FALSE(FileSystem::WriteFileAtomically(target, "a new and longer text"))
            << static_cast<int>(failing);
        EXPECT_EQ(read(), "old") << static_cast<int>(failing);
        EXPECT_FALSE(fs::exists(FileSystem::TemporaryPathFor(target))) << static_cast<int>(failing);
    }
    // Once the rename is done the new file stands, whatever the folder's sync does.
    FileSystem::SetWriteStepHook([](Step step, const std::string&) { return step != Step::SyncFolder; });
    EXPECT_TRUE(FileSystem::WriteFileAtomically(target, "new"));
    EXPECT_EQ(read(), "new");
    // The hook is set through a static function and outlives this test, so it must be cleared or
    // later writes would still go through it.
    FileSystem::SetWriteStepHook({});

    // A game path with '\' and another case names the same file; an empty text is a file.
    const std::string game = root.string() + "\\assets\\save.xml";
    EXPECT_TRUE(FileSystem::WriteFileAtomically(game, ""));
    // Read through the original spelling, so the write has replaced Save.xml and not made a second
    // file beside it.
    EXPECT_EQ(read(), "");
    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(FileSystem::WriteFileAtomically((root / "Missing" / "Save.xml").string(), "x"));
    // Writing does not create the folders of its path.
    EXPECT_FALSE(fs::exists(root / "Missing"));
}

TEST_F(FileSystemTest, RemovingAndMakingFolders)
{
    const std::string file = (root / "Assets" / "Gone.txt").string();
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileSystem::RemoveFile(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(FileSystem::RemoveFile(file)) << "a file that is not there is gone";
    EXPECT_TRUE(FileSystem::MakeFolders((root / "A" / "B").string()));
    EXPECT_TRUE(fs::is_directory(root / "A" / "B"));
    // A folder path may end in a slash.
    EXPECT_TRUE(FileSystem::SyncFolder((root / "A").string() + "/"));
    EXPECT_FALSE(FileSystem::SyncFolder((root / "Nowhere").string()));
}
