// Shared by the cutscene tests: a scratch folder for cutscene files and a library loaded
// from a list written there, over the screens' recording overlay and sound.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "flow/ScreenFixture.h"
#include "level/Cutscene.h"
#include "level/CutsceneLibrary.h"
#include "shell/NameId.h"

// Generated art the tests use as layer textures.
inline const char* const kSpaceTexture = "Assets\\Graphics\\Sprites\\Cutscenes\\Level1Space.dds";
inline const char* const kCoverTexture = "Assets\\Graphics\\Sprites\\Cutscenes\\Cover.dds";

class CutsceneFiles {
public:
    CutsceneFiles()
        : dir(std::filesystem::temp_directory_path() /
              ("cutscene_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
    {
        std::filesystem::create_directories(dir);
    }
    ~CutsceneFiles() { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    // A list of one design resolution naming the given cutscene file for level 1.
    std::string List(const std::string& cutscenePath, const std::string& resolution = "1920 1080") const
    {
        return Write("list.xml", "<L><Settings resolution=\"" + resolution + "\" cover=\"" + kCoverTexture +
                                     "\"/><Cutscene level=\"1\" path=\"" + cutscenePath + "\"/></L>");
    }

    std::filesystem::path dir;
    static inline int counter = 0;
};

// A layer element with the generated space texture.
inline std::string LayerXml(const std::string& id, const std::string& rest)
{
    return "<Layer id=\"" + id + "\" path=\"" + kSpaceTexture + "\" " + rest + "/>";
}
