// A child timer in the timer tree.
#include "shell/Timer.h"

bool Timer::Update(double step)
{
    if (paused) return false;
    total += step;
    delta = step;
    for (Timer* child : children) child->Update(step);
    return true;
}
