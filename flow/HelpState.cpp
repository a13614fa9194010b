// The help screen (see HelpState.h).
#include "flow/HelpState.h"

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"

namespace {

const Vector2 kPictureSize(1024.0f, 812.0f);

// Shrunk with its aspect kept where the window is smaller than the picture (812 pixels
// do not fit in 720), so that its title and last line stay in view.
Vector2 PictureSize()
{
    return kPictureSize * ScreenServices::FitScale(kPictureSize.x, kPictureSize.y);
}

}  // namespace

void HelpState::Init()
{
    CreateScene();
    ScreenServices::MakeSprite(picture, kPicture, PictureSize());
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
    picture.SetSize(PictureSize());
    picture.SetPixelPosition(Vector2(ScreenServices::Width() / 2, ScreenServices::Height() / 2));
}
