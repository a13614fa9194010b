// Makes a locale with a decimal comma the process locale for one test, so that code which
// leans on sscanf, strtod or printf would misread "0.5" and show it. The machine ships only
// C and POSIX, so the locale is built with localedef into a temp dir; Active() is false
// when that cannot be done, and the destructor restores the locale before.
#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

class CommaLocale {
public:
    CommaLocale()
    {
        dir_ =
            std::filesystem::temp_directory_path() / ("starwake_comma_locale_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.utf8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        ::setenv("LOCPATH", dir_.c_str(), 1);
        previous_ = std::setlocale(LC_ALL, nullptr);
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale()
    {
        if (active_) std::setlocale(LC_ALL, previous_.c_str());
        ::unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::filesystem::path dir_;
    std::string previous_;
    bool active_ = false;
};
