// Keeps the current level's dialogues by id, starts them on MSG_START_DIALOGUE, runs one
// at a time in the HUD's dialogue box and lets later requests wait, first in first out.
// A member of the message hub, alive for the whole run; every level build replaces its
// dialogues.
#pragma once

#include <map>

#include "level/Dialogue.h"
#include "level/DialogueSnapshot.h"
#include "shell/GrowingArray.h"
#include "shell/Subscriber.h"

class DialogueDisplay;
class Input;
class SoundEngine;
class XMLReader;

class DialogueEngine : public Subscriber {
public:
    static constexpr int kSpaceKey = 57;

    int current_dialogue = -1;
    std::map<int, Dialogue> dialogues;
    // Waiting ids: new ones at the front, the next one taken from the back.
    GrowingArray<int> DialogueQueue;
    // The HUD's dialogue box (not owned); set by the level before its dialogues are read.
    DialogueDisplay* gui = nullptr;
    DialogueSnapshot snapshot;
    // The keyboard asked for the space bar and the sound engine that makes the lines'
    // voices (not owned): the engine's when it exists; tests set their own.
    Input* input = nullptr;
    SoundEngine* sounds = nullptr;

    DialogueEngine();
    ~DialogueEngine() override;
    DialogueEngine(const DialogueEngine&) = delete;
    DialogueEngine& operator=(const DialogueEngine&) = delete;

    // MSG_START_DIALOGUE: starts the dialogue of that id at the next update, or queues it.
    void Notify(Message message) override;
    void Update(float dt);
    // The reader stands on a Dialogue element; reads it with its lines and adds it. The
    // cursor ends on that element.
    void LoadDialogue(XMLReader& reader);
    // Forgets every dialogue and request and hands back the lines' sounds.
    void Reset();
    void TakeSnapshot();
    // An unset snapshot (current_dialogue -1) restores the engine's own.
    void RestoreSnapshot(const DialogueSnapshot& from);
};
