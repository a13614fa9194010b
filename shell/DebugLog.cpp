// The debug log singleton.
#include "shell/DebugLog.h"

namespace {
DebugLog* g_debugLog = nullptr;
}

bool DebugLog::Create(const std::string& path, int filter)
{
    if (!g_debugLog) g_debugLog = new DebugLog(filter);
    if (g_debugLog->Open(path, filter)) return true;
    Destroy();
    return false;
}

void DebugLog::Destroy()
{
    delete g_debugLog;  // the members go in reverse order: texts, walker, file
    g_debugLog = nullptr;
}

DebugLog* DebugLog::Instance()
{
    return g_debugLog;
}

bool DebugLog::Open(const std::string& newPath, int newFilter)
{
    file.path = newPath;
    if (!file.Open(File::Write)) return false;
    filter = newFilter;
    return true;
}
