// The cutscene screen (see CutSceneState.h).
#include "flow/CutSceneState.h"

#include "flow/ScreenServices.h"
#include "level/Cutscene.h"
#include "level/CutsceneLibrary.h"
#include "shell/Input.h"
#include "shell/Message.h"
#include "shell/TimerManager.h"
#include "shell/Vector4.h"

namespace {

// With no Input service this answers false for each key, so a cutscene can then end only by its
// own end time.
bool Pressed(int key)
{
    Input* input = ScreenServices::GetInput();
    return input && input->IsKeyPressed(key);
}

}  // namespace

void CutSceneState::Init()
{
    ScreenServices::MakeText(text, "Consolas", "", 25.0f);
    text.SetColour(Vector4(255.0f, 255.0f, 255.0f, 255.0f));
    text.SetPosition(Vector2(5.0f, 5.0f));
}

void CutSceneState::OnEnter()
{
    // The current scene is the cutscene, set by Game::StartLevel; entering keeps it.
    finished = false;
    ScreenServices::StopSounds();
}

bool CutSceneState::Update()
{
    const float dt = GetFrameTime();
    // Tests the flag from an earlier Update. The frame that sets finished still gets its Render,
    // which draws "Loading...", and the pop is sent one Update later.
    if (finished) Subscriber::Send(Message(MSG_POP_STATE));
    promptTimer -= dt;
    if (!library) {
        finished = true;
        return true;
    }
    library->UpdateViewport();
    Cutscene* cutscene = library->current != -1 ? library->FindCutscene(library->current) : nullptr;
    if (cutscene) cutscene->Update(dt);
    if (!cutscene || cutscene->HasEnded()) {
        // An id of -1 means no cutscene, so from here GetScene returns null.
        library->current = -1;
        finished = true;
    }
    // Every key is asked each frame so that its edges show.
    const bool space = Pressed(KEY_SPACE);
    const bool escape = Pressed(KEY_ESCAPE);
    const bool enter = Pressed(KEY_ENTER);
    Input* input = ScreenServices::GetInput();
    const bool clicked = input && input->IsLeftButtonClicked();
    if (space || escape || clicked) promptTimer = kPromptTime;
    if (enter) {
        // The first Enter only opens the prompt for 5 seconds, and a second one within that time
        // skips. Space, Escape or a click in the same frame has already set the timer above, so
        // Enter then skips at once.
        if (promptTimer > 0.0f) {
            library->current = -1;
            finished = true;
        } else {
            promptTimer = kPromptTime;
        }
    }
    return true;
}

void CutSceneState::Render()
{
    // The finished flag wins over a prompt that still has time left, so the two texts never share
    // a frame.
    if (finished) {
        text.SetText(kLoadingText);
        ScreenServices::Draw(text);
    } else if (promptTimer > 0.0f) {
        text.SetText(kPromptText);
        ScreenServices::Draw(text);
    }
}

Scene* CutSceneState::GetScene()
{
    if (!library || library->current == -1) return nullptr;
    return library->GetCutscene(library->current);
}
