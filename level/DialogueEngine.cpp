// The dialogue engine: reading the dialogues file, requests, the per-frame step and the
// checkpoint record.
#include "level/DialogueEngine.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "shell/Engine.h"
#include "shell/Input.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"
#include "shell/XMLReader.h"

// Turns start requests into one running dialogue at a time. Notify makes a requested id current or
// queues it, and Update steps the current dialogue and takes the next id when it ends.
// LoadDialogue fills the map that both look ids up in, so a request for a dialogue not yet loaded
// is dropped. The snapshot methods copy the running id, the queue and each dialogue's progress,
// but not the lines, so the dialogues must be loaded before a restore.
DialogueEngine::DialogueEngine()
{
    DialogueQueue.Init(8);
    if (Engine* engine = Engine::GetInstance()) {
        input = &engine->GetInput();
        sounds = &engine->soundEngine;
    }
}

DialogueEngine::~DialogueEngine()
{
    Reset();
}

void DialogueEngine::Notify(Message message)
{
    if (message.type != MSG_START_DIALOGUE) return;
    const int id = message.value;
    if (dialogues.count(id) == 0) return;
    if (current_dialogue == -1) {
        current_dialogue = id;
    } else if (DialogueQueue.count == 0) {
        DialogueQueue.Add(id);
    } else {
        // With 1 running, requests for 2, 3 and 4 leave the queue as 4, 3, 2, and Update takes 2
        // from the back. Nothing filters repeats, so an id requested twice plays twice.
        DialogueQueue.InsertFirst(id);
    }
}

void DialogueEngine::Update(float dt)
{
    if (current_dialogue == -1) return;
    const auto found = dialogues.find(current_dialogue);
    bool running = false;
    if (found != dialogues.end()) {
        const bool space = input && input->IsKeyPressed(kSpaceKey);
        running = found->second.Update(dt, space);
    }
    // Reached with running false when the dialogue has ended or its id is no longer in the map, so
    // an unknown id cannot block the queue. The next dialogue takes its first step in the
    // following update.
    if (running) return;
    if (DialogueQueue.count > 0) {
        current_dialogue = DialogueQueue[DialogueQueue.count - 1];
        --DialogueQueue.count;
    } else {
        current_dialogue = -1;
    }
}

namespace {

void Report(const std::string& text)
{
    std::fprintf(stderr, "Dialogues: %s\n", text.c_str());
}

}  // namespace

void DialogueEngine::LoadDialogue(XMLReader& reader)
{
    const std::string name = reader.GetString("id");
    Dialogue dialogue;
    dialogue.gui = gui;

    Vector4 color(-1.0f, 255.0f, 255.0f, 255.0f);
    if (reader.HasAttribute("color")) color = reader.GetVector4("color");
    float size = 20.0f;
    // Cut to a whole number in float: a size past the int range stays a size, not undefined.
    if (reader.HasAttribute("size")) size = std::trunc(reader.GetFloat("size"));
    int font = reader.HasAttribute("font") ? NameToId(reader.GetString("font")) : -1;

    if (reader.GoToChild("Line")) {
        do {
            if (!reader.HasAttribute("type") || !reader.HasAttribute("text")) {
                Report("a line of \"" + name + "\" without type or text is left out");
                // Left out before the font is used up, so the font goes to the first line that is
                // kept.
                continue;
            }
            DialogueLine line;
            line.text = reader.GetString("text");
            line.event = reader.HasAttribute("event") ? NameToId(reader.GetString("event")) : -1;
            line.image = reader.HasAttribute("image") ? NameToId(reader.GetString("image")) : -1;
            if (reader.GetString("type") == "Time") {
                float time = 0.0f;
                if (reader.ReadAttribute("time", time)) {
                    // Without a readable time the line keeps its default of -1, which
                    // Dialogue::Update treats as waiting for the space bar.
                    line.time = time;
                } else {
                    Report("a timed line of \"" + name + "\" without a time waits for the space bar");
                }
            }
            line.color = color;
            line.size = size;
            line.font = font;
            font = -1;  // the box keeps the font the first line gave it
            if (sounds && reader.HasAttribute("sound")) {
                const int soundId = NameToId(reader.GetString("sound"));
                line.sound = sounds->CreateSoundEffect(soundId);
            }
            dialogue.AddLine(line);
        } while (reader.GoToNextSibling());
        // Only undone when a child was entered; otherwise the cursor would climb above the
        // Dialogue element.
        reader.GoToParent();
    }

    if (name.empty()) {
        Report("a dialogue without id is left out");
        // The lines may already hold sound instances, and a Dialogue does not release them when it
        // is destroyed, so each path that drops it must do so.
        dialogue.ReleaseSounds();
        return;
    }
    const int id = NameToId(name);
    if (dialogues.count(id) != 0) {
        // Only the first dialogue of an id is kept; the copy's voices go back to the pool.
        dialogue.ReleaseSounds();
        return;
    }
    dialogues.emplace(id, std::move(dialogue));
}

void DialogueEngine::Reset()
{
    current_dialogue = -1;
    DialogueQueue.count = 0;
    // Must come before the clear, which would lose the only pointers to the instances. The
    // snapshot is left alone.
    for (auto& [id, dialogue] : dialogues) dialogue.ReleaseSounds();
    dialogues.clear();
}

void DialogueEngine::TakeSnapshot()
{
    snapshot.current_dialogue = current_dialogue;
    snapshot.DialogueQueue.count = 0;
    // Copied front to back, so the restored queue hands out its ids in the same order.
    for (int id : DialogueQueue) snapshot.DialogueQueue.Add(id);
    snapshot.Dialogues.clear();
    for (const auto& [id, dialogue] : dialogues) {
        snapshot.Dialogues[id] = DialogueProgress{dialogue.current_line, dialogue.time_since_last_line};
    }
}

void DialogueEngine::RestoreSnapshot(const DialogueSnapshot& from)
{
    // Copied first: the source may be the engine's own snapshot, which TakeSnapshot rewrites.
    const DialogueSnapshot source = from.current_dialogue == -1 ? snapshot : from;
    DialogueQueue.count = 0;
    current_dialogue = source.current_dialogue;
    for (int id : source.DialogueQueue) DialogueQueue.Add(id);
    // Walks the loaded dialogues, not the record: progress for an id that is not loaded is
    // ignored, and a dialogue the record lacks starts over. A line number past the end needs no
    // cut, because Dialogue::Update takes it as finished.
    for (auto& [id, dialogue] : dialogues) {
        const auto found = source.Dialogues.find(id);
        if (found != source.Dialogues.end()) {
            // A saved game may hold any number; a line before the first would be read
            // outside the lines.
            dialogue.current_line = found->second.current_line < 0 ? 0 : found->second.current_line;
            dialogue.time_since_last_line = found->second.time_since_last_line;
        } else {
            dialogue.current_line = 0;
            dialogue.time_since_last_line = 0.0f;
        }
    }
    // Makes the engine's own snapshot match the restored state, so a later restore from an unset
    // record returns here.
    TakeSnapshot();
}
