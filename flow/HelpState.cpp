// The help screen (see HelpState.h).
#include "flow/HelpState.h"

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"

void HelpState::Init() { OnResize(); }

bool HelpState::Update()
{
    if (ScreenServices::KeyReleased(KEY_ESCAPE)) Subscriber::Send(Message(MSG_POP_STATE));
    return true;
}

void HelpState::Render() {}

void HelpState::OnResize()
{
    picturePosition = Vector2(static_cast<float>(ScreenServices::width) / 2, static_cast<float>(ScreenServices::height) / 2);
}
