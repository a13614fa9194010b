// Frame pacing to fixed deadlines.
#include "platform/FramePacer.h"

FramePacer::FramePacer(LoopClock& clock) : clock(clock) {}

void FramePacer::Start(double refreshHz, bool swapIntervalAccepted)
{
    period = 1.0 / (refreshHz > 0.0 ? refreshHz : 60.0);
    pacing = !swapIntervalAccepted;
    watched = 0;
    watchStart = clock.Now();
    deadline = watchStart;
}

void FramePacer::FrameDone()
{
    double now = clock.Now();
    if (!pacing) {
        // A swap that waits for the display makes frames at least a period long; a driver
        // that accepts the interval and does not wait is found by the mean frame length.
        if (watched < 0) return;
        if (++watched < kWatchedFrames) return;
        double mean = (now - watchStart) / watched;
        if (mean >= 0.75 * period) {
            watched = -1;
            return;
        }
        pacing = true;
        deadline = now;
    }
    deadline += period;
    // Far behind (a pause, a long load, a slow frame): start afresh from now rather than
    // running a burst of unpaced frames to catch up.
    if (deadline < now - period) deadline = now;
    if (now < deadline) clock.SleepUntil(deadline);
}
