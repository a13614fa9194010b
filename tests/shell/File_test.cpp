// Open modes, quoted-string reads and raw writes of the file wrapper, its fixed binary
// records, and the debug log with its stack walker.
#include "shell/File.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/DebugLog.h"
#include "shell/DebugLogStackWalker.h"

namespace fs = std::filesystem;

// Gives each test a scratch folder named after the test and the process, so tests run in parallel
// do not share files. The debug log is one per process, which is why the fixture also takes it
// down.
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
        // The log goes first, since its file may lie in the folder about to be removed.
        DebugLog::Destroy();
        fs::remove_all(dir);
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is handed out. An older file of that name is replaced.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    // Binary mode keeps zero bytes and line ends as they are. A missing file reads as empty.
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

TEST_F(FileTest, ReadsQuotedStringsInTurn)
{
    // The quotes pair up in order: in A"bc""d" the A is skipped, bc is read, and the next quote
    // opens d. Text without a closing quote is no string. The 0xFF cases catch a reader that
    // mistakes that byte for end of file. Their literals are split because a hex escape would
    // swallow the b that follows.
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
            // A marker value: a successful read must replace it, not append to it, and a failed
            // one must leave it alone.
            std::string out = "unchanged";
            EXPECT_TRUE(file.ReadString(out)) << c.name;
            EXPECT_EQ(out, expected) << c.name;
        }
        std::string out = "unchanged";
        EXPECT_FALSE(file.ReadString(out)) << c.name;
        EXPECT_EQ(out, "unchanged") << c.name;
        // Asked again at the end, the file must go on failing.
        EXPECT_FALSE(file.ReadString(out)) << c.name;
    }
}

TEST_F(FileTest, OpenModes)
{
    const std::string path = Write("modes.txt", "old");
    // Write empties the file even together with Read, while Append keeps "old" and adds after it.
    // Binary names no direction, so alone it opens nothing, just like 0. The binary write pads
    // "new" with 21 zero bytes to a 24-byte record.
    struct Case {
        int flags;
        bool opens;
        std::string after;  // contents after writing "new" (or trying to)
    } cases[] = {
        {File::Read, true, "old"},
        {File::Write, true, "new"},
        {File::Read | File::Write, true, "new"},
        {File::Append | File::Read, true, "oldnew"},
        {File::Append | File::Write, true, "oldnew"},
        {File::Write | File::Binary, true, std::string("new") + std::string(21, '\0')},  // one record
        {File::Read | File::Binary, true, "old"},
        {0, false, "old"},
        {File::Binary, false, "old"},
    };
    for (const Case& c : cases) {
        // Restored for every case, because the one before may have changed the file.
        Write("modes.txt", "old");
        File file;
        file.path = path;
        EXPECT_EQ(file.Open(c.flags), c.opens) << c.flags;
        // The flags are recorded even when the open fails.
        EXPECT_EQ(file.openFlags, c.flags);
        // Tried on files that are read-only or not open too, where it must report failure and
        // change nothing.
        const bool wrote = file.WriteString("new");
        // The expected contents double as the expected result: the write succeeds exactly where
        // the file ends up different from "old".
        EXPECT_EQ(wrote, c.after != "old") << c.flags;
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(file.handle, nullptr);
        // Read only after Close, since written text may sit in a buffer until then.
        EXPECT_EQ(Contents(path), c.after) << c.flags;
    }
}

TEST_F(FileTest, WriteStringWritesRawText)
{
    File file;
    file.path = (dir / "new.xml").string();
    // Read and Write together create a file that does not exist yet.
    ASSERT_TRUE(file.Open(File::Read | File::Write));
    EXPECT_TRUE(file.WriteString("<Root>\n </Root>"));
    // The explicit length keeps the zero byte in the string, so this shows that text is written by
    // its size and not up to the first zero.
    EXPECT_TRUE(file.WriteString(std::string("a\0b", 3)));
    EXPECT_TRUE(file.WriteString(""));
    file.Close();
    // The 18 bytes are 15 of markup and 3 from the second write; the empty write adds none.
    EXPECT_EQ(Contents(file.path), std::string("<Root>\n </Root>a\0b", 18));
}

// A record takes 24 bytes but holds at most 15 characters of text, so sixteen are refused although
// they would fit in the bytes. A zero byte inside is refused too, since reading stops at the first
// zero and would lose what follows.
TEST_F(FileTest, BinaryRecordsHoldFifteenCharactersAndAZeroByte)
{
    struct Case {
        const char* name;
        std::string text;
        bool fits;
    } cases[] = {
        {"empty", "", true},
        {"one character", "a", true},
        {"fifteen characters", "PlayerBlaster15", true},
        {"0xFF is data", "\xff\xfe", true},
        {"sixteen characters", "PlayerBlaster_16", false},
        {"a whole record", std::string(24, 'x'), false},
        {"longer than a record", std::string(40, 'y'), false},
        {"a zero byte inside", std::string("ab\0cd", 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File file;
        file.path = (dir / "records.bin").string();
        // Opening for Write empties the file, so the cases can share one name.
        ASSERT_TRUE(file.Open(File::Write | File::Binary));
        // Each text stands between two records that fit, so a spill would show in either.
        EXPECT_TRUE(file.WriteString("before"));
        EXPECT_EQ(file.WriteString(c.text), c.fits);
        EXPECT_TRUE(file.WriteString("after"));
        file.Close();

        const std::string bytes = Contents(file.path);
        // A refused text must add nothing at all, not even a blank record: 48 bytes stay instead
        // of 72.
        const size_t records = c.fits ? 3 : 2;
        ASSERT_EQ(bytes.size(), records * 24);
        std::string second(24, '\0');
        // Overwrites as many zeros as the text is long, so the record keeps its 24 bytes.
        if (c.fits) second.replace(0, c.text.size(), c.text);
        EXPECT_EQ(bytes.substr(0, 24), std::string("before") + std::string(18, '\0'));
        if (c.fits) {
            EXPECT_EQ(bytes.substr(24, 24), second);
        }
        // Counted from the end, so the check holds for two records as well as three.
        EXPECT_EQ(bytes.substr(bytes.size() - 24), std::string("after") + std::string(19, '\0'));

        ASSERT_TRUE(file.Open(File::Read | File::Binary));
        std::vector<std::string> read;
        // The loop below stops at five strings, more than any case holds, so a reader that never
        // reports the end cannot hang the test.
        std::string out;
        while (read.size() < 5 && file.ReadString(out)) read.push_back(out);
        const std::vector<std::string> expected = c.fits ? std::vector<std::string>{"before", c.text, "after"}
                                                         : std::vector<std::string>{"before", "after"};
        EXPECT_EQ(read, expected);
    }
}

TEST_F(FileTest, BinaryRecordsCutShortOrWithoutAZeroByte)
{
    // Only whole records count: 34 bytes give one and the ten left over are dropped, and 23 bytes
    // give none. A record without a zero byte comes back with all 24 characters, more than
    // WriteString accepts. A record of zeros is an empty string and still a successful read,
    // unlike the end of the file.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> records;  // read in turn; the next read fails
    } cases[] = {
        {"a record and ten bytes", std::string("name") + std::string(20, '\0') + "tenbytes!!", {"name"}},
        {"twenty-three bytes", std::string("abc") + std::string(20, '\0'), {}},
        {"empty file", "", {}},
        {"no zero byte: the whole record", std::string(24, 'z'), {std::string(24, 'z')}},
        {"bytes after the zero are ignored", std::string("ab\0junk", 7) + std::string(17, 'q'), {"ab"}},
        {"a record of zeros", std::string(24, '\0'), {""}},
        {"quotes are data", std::string("\"q\"") + std::string(21, '\0'), {"\"q\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File file;
        file.path = Write("records.bin", c.bytes);
        ASSERT_TRUE(file.Open(File::Read | File::Binary));
        for (const std::string& expected : c.records) {
            std::string out = "unchanged";
            EXPECT_TRUE(file.ReadString(out));
            EXPECT_EQ(out, expected);
        }
        std::string out = "unchanged";
        // The bytes of a record cut short must not leak into the output.
        EXPECT_FALSE(file.ReadString(out));
        EXPECT_EQ(out, "unchanged");
    }
}

TEST_F(FileTest, TextModeIgnoresTheRecordLimit)
{
    // Without the binary bit a text is written as it is, however long, and a file of
    // records holds no quoted strings.
    File file;
    file.path = (dir / "text.txt").string();
    ASSERT_TRUE(file.Open(File::Write));
    // Forty characters would be refused as a record. The second string is the byte 0xFF alone,
    // which must survive the text path as well.
    const std::string longText = "\"" + std::string(40, 'w') + "\" \"\xff\"";
    EXPECT_TRUE(file.WriteString(longText));
    file.Close();
    EXPECT_EQ(Contents(file.path), longText);
    ASSERT_TRUE(file.Open(File::Read));
    std::string out;
    EXPECT_TRUE(file.ReadString(out));
    EXPECT_EQ(out, std::string(40, 'w'));
    EXPECT_TRUE(file.ReadString(out));
    EXPECT_EQ(out, "\xff");
    EXPECT_FALSE(file.ReadString(out));

    file.path = Write("records.bin", std::string("rec") + std::string(21, '\0'));
    // The object still has text.txt open here; opening again drops that handle and follows the new
    // path.
    ASSERT_TRUE(file.Open(File::Read));
    out = "unchanged";
    // The record holds no quote, so a text read finds no string in it.
    EXPECT_FALSE(file.ReadString(out));
    EXPECT_EQ(out, "unchanged");
}

TEST_F(FileTest, ClosedAndMissingFiles)
{
    File closed;
    std::string out = "x";
    EXPECT_FALSE(closed.ReadString(out));
    EXPECT_FALSE(closed.WriteString("text"));
    // Closing a file that was never opened counts as success.
    EXPECT_TRUE(closed.Close());
    EXPECT_EQ(out, "x");

    File missing;
    // The parent folder is missing, so even Write, which would create a file, must fail.
    missing.path = (dir / "nowhere" / "file.txt").string();
    EXPECT_FALSE(missing.Open(File::Read));
    EXPECT_FALSE(missing.Open(File::Write));
    EXPECT_EQ(missing.handle, nullptr);

    // Reopening closes the handle from before; the destructor closes the last one.
    File reopened;
    reopened.path = Write("twice.txt", "\"a\"");
    ASSERT_TRUE(reopened.Open(File::Read));
    ASSERT_TRUE(reopened.Open(File::Read));
    // Reading "a" shows that the second open starts again from the beginning.
    EXPECT_TRUE(reopened.ReadString(out));
    EXPECT_EQ(out, "a");
}

TEST_F(FileTest, GamePathsWithBackslashesAndOtherCase)
{
    fs::create_directories(dir / "Assets" / "Graphics");
    std::ofstream(dir / "Assets" / "Graphics" / "Side.txt") << "\"Tex.DDS\"";
    File file;
    // The path differs from the disk in three ways: backslashes, "assets" for "Assets" and
    // "side.txt" for "Side.txt". On a case-sensitive file system it opens only if the wrapper
    // resolves them.
    file.path = dir.string() + "\\assets\\Graphics\\side.txt";
    ASSERT_TRUE(file.Open(File::Read));
    std::string out;
    EXPECT_TRUE(file.ReadString(out));
    // Only the path is matched without regard to case; the contents keep theirs.
    EXPECT_EQ(out, "Tex.DDS");
}

TEST_F(FileTest, DebugLogIsCreatedEmpty)
{
    // The old text makes the size of 0 below mean something: Create has to empty an existing file.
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
    // The pointer is the same, so references to the log taken earlier stay valid.
    EXPECT_EQ(DebugLog::Instance(), log);

    DebugLog::Destroy();
    EXPECT_EQ(DebugLog::Instance(), nullptr);
    // Destroying the log writes nothing either.
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(FileTest, DebugLogKeepsASilentStackWalkerForTheProcess)
{
    // The kit's walker reports every frame of the calling thread on stderr.
    struct Collecting : BaseStackWalker {
        std::vector<std::string> lines;
        // The walker reports each frame through this virtual method, so overriding it collects the
        // lines and keeps them off stderr.
        void OnOutput(const char* text) override { lines.emplace_back(text); }
    } collecting;
    EXPECT_TRUE(collecting.ShowCallstack());
    // Symbol names depend on the build, so only the number of frames is checked, along with each
    // line having some text.
    EXPECT_GE(collecting.lines.size(), 2u);
    EXPECT_LE(collecting.lines.size(), static_cast<size_t>(BaseStackWalker::MaxFrames));
    for (const std::string& line : collecting.lines) EXPECT_FALSE(line.empty());

    BaseStackWalker plain;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(plain.ShowCallstack());
    // Fetching the text also ends the capture, which has to happen before the next one starts.
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());

    // The log's walker is built for this process with the log, and a walk of it says nothing.
    const std::string path = Write("DebugLogger.txt", "old");
    ASSERT_TRUE(DebugLog::Create(path, DebugLog::DefaultFilter));
    DebugLog* log = DebugLog::Instance();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->walker.ProcessId(), ::getpid());
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(log->walker.ShowCallstack());
    // The walk succeeds and yet is silent everywhere: nothing on stderr, in the log's file or
    // among its lines.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_TRUE(log->lines.empty());

    // Destroyed with the log (the sanitizer build sees a walker that outlived it), and a
    // new log has a walker of its own.
    DebugLog::Destroy();
    EXPECT_EQ(DebugLog::Instance(), nullptr);
    ASSERT_TRUE(DebugLog::Create(path, DebugLog::DefaultFilter));
    EXPECT_EQ(DebugLog::Instance()->walker.ProcessId(), ::getpid());
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(FileTest, DebugLogThatCannotOpenLeavesNoLog)
{
    EXPECT_FALSE(DebugLog::Create((dir / "missing" / "DebugLogger.txt").string(), 13));
    // A failed creation must not leave a half-made log for later callers to find.
    EXPECT_EQ(DebugLog::Instance(), nullptr);
}

TEST_F(FileTest, DebugLogInTheGameFolder)
{
    // Tests run in the game's folder, where the game creates its log at start-up.
    ASSERT_TRUE(fs::is_directory("Assets"));
    // The path is relative, so the test depends on its working directory. The fixture removes only
    // its scratch folder, so this file stays behind, empty.
    std::ofstream("Assets/DebugLogger.txt") << "stale";
    ASSERT_TRUE(DebugLog::Create(DebugLog::DefaultPath, DebugLog::DefaultFilter));
    // The default path must lead to this very file, or the stale text would still be there.
    EXPECT_EQ(fs::file_size("Assets/DebugLogger.txt"), 0u);
}
