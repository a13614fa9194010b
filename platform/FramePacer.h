// Keeps the frame rate at the display's refresh rate when the swap does not wait for
// vertical sync (every headless path, and drivers that ignore the swap interval): after
// each swap it sleeps to the next fixed deadline, so the loop never spins.
#pragma once

#include "platform/LoopClock.h"

class FramePacer {
public:
    // When the swap interval was accepted, this many frames in a row that are shorter than
    // half a period show that the swap does not wait after all (a swap that waits lets at
    // most a queued frame or two through early).
    static constexpr int kShortFramesToPace = 4;

    explicit FramePacer(LoopClock& clock);

    // refreshHz: the display's rate, 0 or less when unknown (60 is used then).
    // swapIntervalAccepted: the driver accepted a swap interval of 1. Pacing starts at
    // once when it did not; otherwise the frames' lengths show whether the swap waits.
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
    double lastFrame = 0.0;
    int shortFrames = 0;
};
