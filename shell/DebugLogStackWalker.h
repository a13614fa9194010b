// The stack walker the debug log keeps. BaseStackWalker walks the calling thread's stack
// with glibc's backtrace and hands each frame's line to its output operation, which writes
// to stderr; the log's own walker, VX_Debug::StackWalker, replaces that output with one
// that does nothing. The game builds the walker with the log and destroys it with the log,
// and never asks it to walk.
#pragma once

#include <sys/types.h>

class BaseStackWalker {
public:
    // The most frames one walk reports.
    static constexpr int MaxFrames = 62;

    // A walker for the current process.
    BaseStackWalker();
    virtual ~BaseStackWalker() = default;
    BaseStackWalker(const BaseStackWalker&) = delete;
    BaseStackWalker& operator=(const BaseStackWalker&) = delete;

    // Walks the calling thread's stack, innermost frame first, and passes one line per
    // frame to OnOutput. False when no frame could be read.
    bool ShowCallstack();

    // The process whose stacks the walker reads.
    pid_t ProcessId() const { return processId_; }

protected:
    virtual void OnOutput(const char* text);

private:
    pid_t processId_;
};

namespace VX_Debug {

class StackWalker : public BaseStackWalker {
protected:
    void OnOutput(const char*) override {}
};

}  // namespace VX_Debug
