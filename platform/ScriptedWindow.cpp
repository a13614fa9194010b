// The test window. A size event also becomes the window's client size, as it would on a
// real window.
#include "platform/ScriptedWindow.h"

bool ScriptedWindow::PollEvent(WindowEvent& event)
{
    if (pending.empty()) return false;
    event = pending.front();
    pending.pop_front();
    if (event.type == WindowEvent::Type::SizeChanged) {
        clientWidth = event.width;
        clientHeight = event.height;
    }
    return true;
}

void ScriptedWindow::GetClientSize(int& width, int& height) const
{
    width = clientWidth;
    height = clientHeight;
}
