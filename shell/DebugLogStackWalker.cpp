// The debug log's stack walker over glibc's backtrace (see DebugLogStackWalker.h).
#include "shell/DebugLogStackWalker.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

BaseStackWalker::BaseStackWalker() : processId_(::getpid()) {}

bool BaseStackWalker::ShowCallstack()
{
    void* frames[MaxFrames];
    const int count = ::backtrace(frames, MaxFrames);
    if (count <= 0) return false;
    // One block holding every line; without it (no memory) the bare addresses still go out.
    char** lines = ::backtrace_symbols(frames, count);
    for (int i = 0; i < count; ++i) {
        if (lines) {
            OnOutput(lines[i]);
        } else {
            char address[32];
            std::snprintf(address, sizeof address, "%p", frames[i]);
            OnOutput(address);
        }
    }
    std::free(lines);
    return true;
}

void BaseStackWalker::OnOutput(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}
