// Keeps the frame rate at the display's refresh rate when the swap does not wait for
// vertical sync (every headless path, and drivers that ignore the swap interval): after
// each swap it sleeps to the next fixed deadline, so the loop never spins.
#pragma once

#include "platform/LoopClock.h"

class FramePacer {
public:
    // Frames watched, when the swap interval was accepted, before deciding whether the
    // swap really waits for the display.
    static constexpr int kWatchedFrames = 8;

    explicit FramePacer(LoopClock& clock);

    // refreshHz: the display's rate, 0 or less when unknown (60 is used then).
    // swapIntervalAccepted: the driver accepted a swap interval of 1. Pacing starts at
    // once when it did not; otherwise the first frames show whether the swap blocks.
    void Start(double refreshHz, bool swapIntervalAccepted);

    // Called right after each swap.
    void FrameDone();

    bool IsPacing() const { return pacing; }
    double Period() const { return period; }

private:
    LoopClock& clock;
    double period = 1.0 / 60.0;
    double deadline = 0.0;
    bool pacing = true;
    int watched = 0;
    double watchStart = 0.0;
};
