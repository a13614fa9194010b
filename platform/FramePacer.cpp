// Frame pacing to fixed deadlines.
#include "platform/FramePacer.h"

FramePacer::FramePacer(LoopClock& clock) : clock(clock) {}

void FramePacer::Start(double refreshHz, bool swapIntervalAccepted)
{
    period = 1.0 / (refreshHz > 0.0 ? refreshHz : 60.0);
    pacing = !swapIntervalAccepted;
    shortFrames = 0;
    lastFrame = clock.Now();
    deadline = lastFrame;
}

void FramePacer::FrameDone()
{
    double now = clock.Now();
    if (!pacing) {
        // A swap that waits for the display keeps frames a period apart; slow frames need no
        // pacing either. Only a run of short ones shows a swap that does not wait.
        double length = now - lastFrame;
        lastFrame = now;
        shortFrames = length < 0.5 * period ? shortFrames + 1 : 0;
        if (shortFrames < kShortFramesToPace) return;
        pacing = true;
        deadline = now;
    }
    deadline += period;
    // Far behind (a pause, a long load, a slow frame): start afresh from now rather than
    // running a burst of unpaced frames to catch up.
    if (deadline < now - period) deadline = now;
    if (now < deadline) clock.SleepUntil(deadline);
}
