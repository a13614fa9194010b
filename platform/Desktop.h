// The desktop as the set-up sees it before any window exists.
#pragma once

namespace Desktop {

// The size of the primary screen in pixels; false (sizes untouched) when no display
// can be reached.
bool GetSize(int& width, int& height);

}  // namespace Desktop
