// The game's timers and the global timer manager.
#include "shell/TimerManager.h"

#include <algorithm>

#include "platform/SdlClock.h"
#include "shell/MasterTimer.h"
#include "shell/Timer.h"

namespace {
// Owns the timers behind the frame time. CreateTimers builds a manager, hangs the game timer below
// the master and installs the manager as the global one; GetFrameTime then reads the delta of its
// current slot. The tree links raw pointers, so a replaced timer's links must be changed before it
// is freed.
TimerManager* g_timerManager = nullptr;
}

TimerManager::TimerManager(Clock& clock) : timers(SlotCount, nullptr), clock_(&clock) {}

TimerManager::~TimerManager()
{
    for (Timer* timer : timers) delete timer;
    delete master;
}

void TimerManager::CreateTimer(int index)
{
    if (index == 0) {
        auto* fresh = new MasterTimer(*clock_);
        // Taken over before the old master goes, so the child timers, which the slots own, stay in
        // the tree.
        if (master) fresh->children = master->children;
        delete master;
        master = fresh;
        master->Calibrate();
        return;
    }
    if (index < 0 || index >= SlotCount) return;
    Timer* old = timers[index];
    auto* fresh = new Timer(index);
    timers[index] = fresh;
    if (old) {
        // Swaps the pointer at its old place in each list; otherwise Update would reach a freed
        // timer.
        if (master) std::replace(master->children.begin(), master->children.end(), old, fresh);
        for (Timer* timer : timers)
            if (timer) std::replace(timer->children.begin(), timer->children.end(), old, fresh);
        delete old;
    }
}

float TimerManager::GetFrameTime() const
{
    // A manager starts with current 0, whose slot is empty, so it reports 0 until CreateTimers
    // selects the game timer.
    if (current < 0 || current >= SlotCount || !timers[current]) return 0.0f;
    return static_cast<float>(timers[current]->delta);
}

TimerManager* CreateTimers(Clock* clock)
{
    auto* manager = new TimerManager(clock ? *clock : SdlClock::Instance());
    manager->CreateTimer(0);
    manager->CreateTimer(TimerManager::GameTimer);
    manager->master->children.push_back(manager->timers[TimerManager::GameTimer]);
    manager->current = TimerManager::GameTimer;
    // The start-up builds the timers twice; nothing reads the earlier manager again.
    delete g_timerManager;
    g_timerManager = manager;
    return manager;
}

TimerManager* GetTimerManager()
{
    return g_timerManager;
}

float GetFrameTime()
{
    return g_timerManager ? g_timerManager->GetFrameTime() : 0.0f;
}

void DestroyTimers()
{
    delete g_timerManager;
    g_timerManager = nullptr;
}
