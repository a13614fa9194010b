// The game's timers: a master timer on the high-resolution counter and the game timer
// (slot 1) whose delta is the frame time every update reads. One global manager.
#pragma once

#include <vector>

class Clock;
class MasterTimer;
class Timer;

class TimerManager {
public:
    static constexpr int SlotCount = 19;
    static constexpr int GameTimer = 1;

    int current = 0;                // the timer whose delta is the frame time
    std::vector<Timer*> timers;     // owned; slot 0 stays empty (index 0 names the master)
    MasterTimer* master = nullptr;  // owned

    explicit TimerManager(Clock& clock);
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Index 0: a new calibrated master timer. 1 to 18: a new child timer in that slot.
    // Either replaces (and frees) the timer there; a replaced child timer is also
    // replaced among the master's children. Other indexes are ignored.
    void CreateTimer(int index);

    // The current timer's delta in seconds; 0 while there is no such timer.
    float GetFrameTime() const;

private:
    Clock* clock_;
};

// Builds a new manager with its master timer and game timer and makes it the global one,
// freeing the one before. Without a clock the game's real counter (SDL) is used.
TimerManager* CreateTimers(Clock* clock = nullptr);

// The global manager; null before CreateTimers.
TimerManager* GetTimerManager();

// The game timer's frame time in seconds, as every update reads it; 0 before CreateTimers.
float GetFrameTime();

// Frees the global manager (at exit, and between tests).
void DestroyTimers();
