// A child timer in the timer tree: it accumulates the master timer's steps while it is not
// paused and passes them on to its own children.
#pragma once

#include <vector>

class Timer {
public:
    bool paused = false;
    std::vector<Timer*> children;  // not owned: the timer manager owns every timer
    int index = 0;
    double total = 0.0;
    double delta = 0.0;

    explicit Timer(int index_) : index(index_) {}

    // Adds the step to this timer and its subtree. A paused timer and everything below it
    // keep their last values; the result is then false.
    bool Update(double step);
};
