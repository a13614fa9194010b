// The help screen (see HelpState.h).
#include "flow/HelpState.h"

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"

void HelpState::Init()
{
    CreateScene();
    ScreenServices::MakeSprite(picture, kPicture, Vector2(1024.0f, 812.0f));
    picture.SetPixelPosition(Vector2(ScreenServices::Width() / 2, ScreenServices::Height() / 2));
}

bool HelpState::Update()
{
    if (ScreenServices::KeyReleased(KEY_ESCAPE)) Subscriber::Send(Message(MSG_POP_STATE));
    return true;
}

void HelpState::Render()
{
    ScreenServices::Draw(picture);
}

void HelpState::OnResize()
{
    picture.OnResize();
    picture.SetPixelPosition(Vector2(ScreenServices::Width() / 2, ScreenServices::Height() / 2));
}
