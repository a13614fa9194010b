// Open modes, quoted-string reads and raw writes of the file wrapper, and the debug log.
#include "shell/File.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/DebugLog.h"

namespace fs = std::filesystem;

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir =
            fs::temp_directory_path() /
            ("starwake_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        DebugLog::Destroy();
        fs::remove_all(dir);
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

TEST_F(FileTest, ReadsQuotedStringsInTurn)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> strings;  // read in turn; the next read fails
    } cases[] = {
        {"pairs", "A\"bc\"\"d\"", {"bc", "d"}},
        {"unterminated", "x \"one\" \"two", {"one"}},
        {"empty string", "\"\"tail", {""}},
        {"no quotes", "plain text", {}},
        {"empty file", "", {}},
        {"byte 0xFF is data",
         std::string("\"a\xff") + "b\" \"\xff\"",
         {"a\xff"
          "b",
          "\xff"}},
        {"0xFF before the quote", std::string("\xff\xff\"name\""), {"name"}},
        {"lines", "tex \"Assets\\Graphics\\a.dds\"\n\"b c\"\r\n", {"Assets\\Graphics\\a.dds", "b c"}},
    };
    for (const Case& c : cases) {
        File file;
        file.path = Write("read.txt", c.bytes);
        ASSERT_TRUE(file.Open(File::Read)) << c.name;
        for (const std::string& expected : c.strings) {
            std::string out = "unchanged";
            EXPECT_TRUE(file.ReadString(out)) << c.name;
            EXPECT_EQ(out, expected) << c.name;
        }
        std::string out = "unchanged";
        EXPECT_FALSE(file.ReadString(out)) << c.name;
        EXPECT_EQ(out, "unchanged") << c.name;
        EXPECT_FALSE(file.ReadString(out)) << c.name;
    }
}

TEST_F(FileTest, OpenModes)
{
    const std::string path = Write("modes.txt", "old");
    struct Case {
        int flags;
        bool opens;
        const char* after;  // contents after writing "new" (or trying to)
    } cases[] = {
        {File::Read, true, "old"},
        {File::Write, true, "new"},
        {File::Read | File::Write, true, "new"},
        {File::Append | File::Read, true, "oldnew"},
        {File::Append | File::Write, true, "oldnew"},
        {File::Write | File::Binary, true, "new"},
        {File::Read | File::Binary, true, "old"},
        {0, false, "old"},
        {File::Binary, false, "old"},
    };
    for (const Case& c : cases) {
        Write("modes.txt", "old");
        File file;
        file.path = path;
        EXPECT_EQ(file.Open(c.flags), c.opens) << c.flags;
        EXPECT_EQ(file.openFlags, c.flags);
        const bool wrote = file.WriteString("new");
        EXPECT_EQ(wrote, std::string(c.after) != "old") << c.flags;
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(file.handle, nullptr);
        EXPECT_EQ(Contents(path), c.after) << c.flags;
    }
}

TEST_F(FileTest, WriteStringWritesRawText)
{
    File file;
    file.path = (dir / "new.xml").string();
    ASSERT_TRUE(file.Open(File::Read | File::Write));
    EXPECT_TRUE(file.WriteString("<Root>\n </Root>"));
    EXPECT_TRUE(file.WriteString(std::string("a\0b", 3)));
    EXPECT_TRUE(file.WriteString(""));
    file.Close();
    EXPECT_EQ(Contents(file.path), std::string("<Root>\n </Root>a\0b", 18));
}

TEST_F(FileTest, ClosedAndMissingFiles)
{
    File closed;
    std::string out = "x";
    EXPECT_FALSE(closed.ReadString(out));
    EXPECT_FALSE(closed.WriteString("text"));
    EXPECT_TRUE(closed.Close());
    EXPECT_EQ(out, "x");

    File missing;
    missing.path = (dir / "nowhere" / "file.txt").string();
    EXPECT_FALSE(missing.Open(File::Read));
    EXPECT_FALSE(missing.Open(File::Write));
    EXPECT_EQ(missing.handle, nullptr);

    // Reopening closes the handle from before; the destructor closes the last one.
    File reopened;
    reopened.path = Write("twice.txt", "\"a\"");
    ASSERT_TRUE(reopened.Open(File::Read));
    ASSERT_TRUE(reopened.Open(File::Read));
    EXPECT_TRUE(reopened.ReadString(out));
    EXPECT_EQ(out, "a");
}

TEST_F(FileTest, GamePathsWithBackslashesAndOtherCase)
{
    fs::create_directories(dir / "Assets" / "Graphics");
    std::ofstream(dir / "Assets" / "Graphics" / "Side.txt") << "\"Tex.DDS\"";
    File file;
    file.path = dir.string() + "\\assets\\Graphics\\side.txt";
    ASSERT_TRUE(file.Open(File::Read));
    std::string out;
    EXPECT_TRUE(file.ReadString(out));
    EXPECT_EQ(out, "Tex.DDS");
}

TEST_F(FileTest, DebugLogIsCreatedEmpty)
{
    const std::string path = Write("DebugLogger.txt", "left over from the last run");
    ASSERT_TRUE(DebugLog::Create(path, DebugLog::DefaultFilter));
    ASSERT_NE(DebugLog::Instance(), nullptr);
    EXPECT_EQ(DebugLog::Instance()->filter, 13);
    EXPECT_TRUE(DebugLog::Instance()->lines.empty());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);

    // A second creation keeps the one log and opens the file again.
    DebugLog* log = DebugLog::Instance();
    EXPECT_TRUE(DebugLog::Create(path, 13));
    EXPECT_EQ(DebugLog::Instance(), log);

    DebugLog::Destroy();
    EXPECT_EQ(DebugLog::Instance(), nullptr);
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(FileTest, DebugLogThatCannotOpenLeavesNoLog)
{
    EXPECT_FALSE(DebugLog::Create((dir / "missing" / "DebugLogger.txt").string(), 13));
    EXPECT_EQ(DebugLog::Instance(), nullptr);
}

TEST_F(FileTest, DebugLogInTheGameFolder)
{
    // Tests run in the game's folder, where the game creates its log at start-up.
    ASSERT_TRUE(fs::is_directory("Assets"));
    std::ofstream("Assets/DebugLogger.txt") << "stale";
    ASSERT_TRUE(DebugLog::Create(DebugLog::DefaultPath, DebugLog::DefaultFilter));
    EXPECT_EQ(fs::file_size("Assets/DebugLogger.txt"), 0u);
}
