// The credit screen (see CreditState.h).
#include "flow/CreditState.h"

#include <algorithm>

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

void CreditState::Init()
{
    CreateScene();
    const float w = ScreenServices::Width();
    const float h = ScreenServices::Height();
    ScreenServices::MakeSprite(picture, kPicture, Vector2(1024.0f, 1024.0f));
    picture.SetPixelPosition(Vector2(w / 2, h / 2));
    ScreenServices::MakeText(text, "Consolas", "Credit Screen\nPress ESC to exit", 25.0f);
    text.SetPosition(Vector2(w / 2 - 200.0f, h / 2));
}

bool CreditState::Update()
{
    // Capping the step keeps one slow frame from using up much of the screen's time.
    timer += std::min(GetFrameTime(), kLongestStep);
    const bool escape = ScreenServices::KeyReleased(KEY_ESCAPE);
    // Escape and the timeout leave the same way. The timer isn't reset here, so once it has run
    // out, each further call would send MSG_QUIT again.
    if (escape || timer > kDuration) {
        Subscriber::Send(Message(MSG_QUIT));
        return false;
    }
    return true;
}

void CreditState::Render()
{
    ScreenServices::Draw(picture);
    // Drawn after the picture so that the text lands on top.
    ScreenServices::Draw(text);
}
