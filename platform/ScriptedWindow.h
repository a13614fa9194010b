// A window for tests: no display, events queued by the test and handed out in order, a
// settable client size and refresh rate.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/Window.h"

class ScriptedWindow : public Window {
public:
    void Push(WindowEvent event) { pending.push_back(event); }
    void Push(WindowEvent::Type type, int width = 0, int height = 0)
    {
        Push(WindowEvent{type, width, height});
    }
    std::size_t PendingCount() const { return pending.size(); }

    bool PollEvent(WindowEvent& event) override;
    void GetClientSize(int& width, int& height) const override;
    double GetRefreshRate() const override { return refreshRate; }

    int clientWidth = 1280;
    int clientHeight = 720;
    double refreshRate = 0.0;

private:
    std::deque<WindowEvent> pending;
};
