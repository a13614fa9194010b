// Test helpers shared by the game-object and level tests: a log of bus messages and the
// game timer's frame time held at a chosen value.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/ManualClock.h"
#include "shell/MessageHub.h"
#include "shell/Subscriber.h"
#include "shell/Timer.h"
#include "shell/TimerManager.h"

// Records every message of the types it is given, as (type, value, data).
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

// Makes the game timer's frame time the given value while it lives.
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
