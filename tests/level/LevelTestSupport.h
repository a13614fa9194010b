// Helpers shared by the level tests: a log of bus messages, the game timer's frame time
// held at a chosen value, and a scratch folder removed after the test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/BusAndClock.h"

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& stem)
    {
        path = std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }

    // The folder as a game path prefix, with its closing separator.
    std::string Prefix() const { return path.string() + "/"; }

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string file = Prefix() + name;
        std::ofstream(file) << text;
        return file;
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(Prefix() + name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path path;
};
