// The real program started over a broken copy of its data: a missing or broken "Root.xml",
// a root naming no load-data file, a broken load-data file. Each must end at once with a
// non-zero status after one clear message (the message box, on stderr here), without
// opening its window or reaching a menu that can start nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/XvfbServer.h"

namespace fs = std::filesystem;
using testsupport::Spawn;

namespace {

// A file that cannot be opened gives an empty string, not an error, so a run that left no stderr
// file fails on the missing message below.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // The path may be a link into the built Assets. Opening it for writing would follow the link
    // and truncate the built file, so the link is removed first and a real file takes its place.
    fs::remove(path);
    std::ofstream(path) << text;
}

// A copy of the game whose Assets link to the built ones, but for the folders the case
// breaks (given as real folders of links, so that one file in them can be replaced).
fs::path MakeGameCopy(const fs::path& dir, const std::vector<std::string>& realFolders)
{
    const fs::path built = fs::path(STARWAKE_BIN_DIR);
    // Clears what the case before left. The removal deletes links without following them, so the
    // built Assets survive it.
    fs::remove_all(dir);
    fs::create_directories(dir / "Assets");
    fs::copy_file(built / "Starwake", dir / "Starwake");
    fs::permissions(dir / "Starwake", fs::perms::owner_all);
    for (const fs::directory_entry& e : fs::directory_iterator(built / "Assets")) {
        const std::string name = e.path().filename().string();
        // With "LevelData" listed, the folder is real and its entries are links, so replacing
        // LoadData.xml stays inside the copy. Were the folder itself a link, the same write would
        // reach the built data.
        if (std::find(realFolders.begin(), realFolders.end(), name) != realFolders.end()) {
            fs::create_directories(dir / "Assets" / name);
            for (const fs::directory_entry& inner : fs::directory_iterator(e.path()))
                fs::create_symlink(inner.path(), dir / "Assets" / name / inner.path().filename());
        } else {
            fs::create_symlink(e.path(), dir / "Assets" / name);
        }
    }
    return dir / "Starwake";
}

}  // namespace

TEST(BrokenDataLive, ABrokenRootOrLoadDataFileIsSaidOnceAndTheGameEnds)
{
    struct Case {
        const char* name;
        std::vector<std::string> realFolders;
        std::function<void(const fs::path& assets)> breakIt;
        const char* mentions;
    };
    const Case cases[] = {
        {"missing Root.xml", {}, [](const fs::path& a) { fs::remove(a / "Root.xml"); }, "Root.xml"},
        {"truncated Root.xml",
         {},
         [](const fs::path& a) {
             // The text stops inside an opening tag, so the file exists and can be read but is not
             // well-formed XML.
             WriteFile(a / "Root.xml", "<?xml version=\"1.0\"?>\n<Root>\n<SoundsDirect");
         },
         "Root.xml"},
        {"Root.xml without LoadData",
         {},
         [](const fs::path& a) {
             std::string text = ReadFile(fs::path(STARWAKE_BIN_DIR) / "Assets" / "Root.xml");
             const size_t at = text.find("<LoadData>");
             // The 11 is the length of "</LoadData>", so the cut runs from the opening tag through
             // the closing one and the rest stays well-formed. The built file must hold the
             // element: erasing at npos throws.
             text.erase(at, text.find("</LoadData>") + 11 - at);
             WriteFile(a / "Root.xml", text);
         },
         "LoadData"},
        {"broken load-data file",
         {"LevelData"},
         [](const fs::path& a) {
             WriteFile(a / "LevelData" / "LoadData.xml", "<LoadData><NewGame level=\"1\"");
         },
         "LoadData.xml"},
    };
    const fs::path dir = fs::temp_directory_path() / ("starwake_broken_data_" + std::to_string(::getpid()));
    ::setenv("STARWAKE_MESSAGEBOX", "stderr", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    for (const Case& c : cases) {
        // Every case starts from a fresh copy, so the damage done for one never reaches the next.
        const fs::path program = MakeGameCopy(dir, c.realFolders);
        c.breakIt(dir / "Assets");
        const std::string errPath = (dir / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Opens the file as descriptor 2 in the child only; the test's own stderr is untouched.
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = Spawn({program.string()}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        // Stops the test here because waitpid and kill give zero and negative ids a wider meaning
        // than one child.
        ASSERT_GT(pid, 0) << c.name;

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        bool ended = false;
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            // WNOHANG returns 0 while the child runs and its id once it has ended; only then is
            // the status filled in.
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            // Reaps the killed child. The flag stays false, so the checks below still report the
            // hang.
            waitpid(pid, &status, 0);
        }
        const std::string said = ReadFile(errPath);
        EXPECT_TRUE(ended) << c.name << ": the game ran on";
        // A crash also ends the process, but by a signal, so WIFEXITED keeps it from passing as a
        // refusal.
        EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) != 0) << c.name;
        const std::string box = "[Starwake] The game's data cannot be read:";
        const size_t at = said.find(box);
        EXPECT_NE(at, std::string::npos) << c.name << ": " << said;
        // If the message was never found, npos + 1 wraps to 0 and this search fails too, so only
        // the check above reports it.
        EXPECT_EQ(said.find(box, at + 1), std::string::npos) << c.name << ": said more than once: " << said;
        EXPECT_NE(said.find(c.mentions), std::string::npos) << c.name << ": " << said;
    }
    fs::remove_all(dir);
}
