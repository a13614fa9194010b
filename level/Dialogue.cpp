// Running one dialogue line by line.
#include "level/Dialogue.h"

#include "level/DialogueDisplay.h"
#include "shell/Message.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"
#include "shell/Subscriber.h"

// Plays the lines in order, one step per Update. A line is offered to the box every frame until it
// is taken, and its sound starts at that moment. Leaving the last line still returns true; the
// following call rewinds the dialogue, hides the box and returns false.
bool Dialogue::Update(float dt, bool spacePressed)
{
    if (current_line < lines.count) {
        DialogueLine& line = lines[current_line];
        time_since_last_line += dt;
        if (!line.shown && gui && gui->SetDialogueLine(&line)) {
            if (line.sound) line.sound->Play();
            line.shown = true;
        }
        // A space-bar line may be skipped before the box took it; a timed line must have
        // been on screen.
        const bool leave =
            line.time == -1.0f ? spacePressed : (line.shown && time_since_last_line >= line.time);
        if (leave) {
            // The event is sent last, when the dialogue already stands on its next line, and
            // nothing of this object is touched afterwards.
            const int event = line.event;
            ++current_line;
            time_since_last_line = 0.0f;
            if (event != -1) Subscriber::Send(Message(MSG_TRIGGER_EVENT, event, 0));
        }
        return true;
    }
    current_line = 0;
    time_since_last_line = 0.0f;
    for (DialogueLine& line : lines) line.shown = false;
    if (gui) gui->SetDialogueLine(nullptr);
    return false;
}

void Dialogue::AddLine(const DialogueLine& line)
{
    lines.Add(line);
    lines[lines.count - 1].shown = false;
}

void Dialogue::ReleaseSounds()
{
    for (DialogueLine& line : lines) {
        if (line.sound && line.sound->owner) line.sound->owner->ReleaseSound(line.sound);
        // Cleared so that a second call does not release the same instance again.
        line.sound = nullptr;
    }
}
