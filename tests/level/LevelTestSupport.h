// Helpers shared by the level tests: a log of bus messages, the game timer's frame time
// held at a chosen value, and a scratch folder removed after the test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/ManualClock.h"
#include "shell/MessageHub.h"
#include "shell/Subscriber.h"
#include "shell/Timer.h"
#include "shell/TimerManager.h"

class MessageLog : public Subscriber {
public:
    explicit MessageLog(std::initializer_list<int> types)
    {
        MessageHub::Create();
        for (int type : types) Subscribe(type);
    }
    void Notify(Message message) override { messages.push_back(message); }

    std::vector<std::pair<int, int>> TypesAndValues() const
    {
        std::vector<std::pair<int, int>> out;
        for (const Message& m : messages) out.push_back({m.type, m.value});
        return out;
    }
    // Returns what was logged since the last call and empties the log.
    std::vector<std::pair<int, int>> Take()
    {
        auto out = TypesAndValues();
        messages.clear();
        return out;
    }

    std::vector<Message> messages;
};

class FrameTime {
public:
    explicit FrameTime(float seconds)
    {
        CreateTimers(&clock_);
        Set(seconds);
    }
    ~FrameTime() { DestroyTimers(); }
    void Set(float seconds) { GetTimerManager()->timers[TimerManager::GameTimer]->delta = seconds; }

private:
    ManualClock clock_;
};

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
