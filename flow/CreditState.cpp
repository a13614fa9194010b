// The credit screen (see CreditState.h).
#include "flow/CreditState.h"

#include <algorithm>

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

void CreditState::Init()
{
    const float w = static_cast<float>(ScreenServices::width);
    const float h = static_cast<float>(ScreenServices::height);
    picturePosition = Vector2(w / 2, h / 2);
    textPosition = Vector2(w / 2 - 200.0f, h / 2);
}

bool CreditState::Update()
{
    timer += std::min(GetFrameTime(), kLongestStep);
    const bool escape = ScreenServices::KeyReleased(KEY_ESCAPE);
    if (escape || timer > kDuration) {
        Subscriber::Send(Message(MSG_QUIT));
        return false;
    }
    return true;
}

void CreditState::Render() {}
