// The root of the timer tree, on the high-resolution counter.
#include "shell/MasterTimer.h"

#include "platform/Clock.h"
#include "shell/Timer.h"

// Calibrate sets the baseline and frequency that Update measures with, so it runs first; Update
// then derives the total from the start count and hands the change to the children.
void MasterTimer::Calibrate()
{
    total = 0.0;
    delta = 0.0;
    int64_t accumulated = 0;
    for (int i = 0; i < 1000; ++i) {
        const int64_t first = clock_->Counter();
        const int64_t second = clock_->Counter();
        accumulated += second - first;
    }
    overhead = accumulated / 1000;
    frequency = clock_->Frequency();
    // Update divides by this value, so it must not be zero.
    if (frequency <= 0) frequency = 1;
    startCount = clock_->Counter();
    lastCount = startCount;
}

bool MasterTimer::Update()
{
    const int64_t now = clock_->Counter();
    startCount += overhead;
    const int64_t elapsed = now - startCount;
    const double previous = total;
    // At a frequency of 1000, 2500 elapsed counts give 2.5; after a previous 2.0 the delta is 0.5.
    total = static_cast<double>(elapsed) / static_cast<double>(frequency);
    delta = total - previous;
    for (Timer* child : children) child->Update(delta);
    lastCount = clock_->Counter();
    return true;
}
