// Writing and reading "EngineSaves.xml"; see EngineSavesFile.h.
#include "level/EngineSavesFile.h"

#include <cstdio>

#include "level/DialogueSnapshot.h"
#include "level/EventEngineSnapshot.h"
#include "platform/Numbers.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& text)
{
    std::fprintf(stderr, "Engine saves: %s\n", text.c_str());
}

std::string FormatPoint(const Vector3& v)
{
    return Numbers::FormatFixedList({v.x, v.y, v.z}, 4);
}

void WriteIds(XMLReader& writer, const char* container, const char* element, const GrowingArray<int>& ids)
{
    writer.AddChild(container);
    for (int id : ids) {
        writer.AddChild(element);
        writer.SetAttributeInt("id", id);
        writer.GoToParent();
    }
    writer.GoToParent();
}

// Empties `ids` and fills it from the container's children, in document order. The reader
// ends where it started.
void ReadIds(XMLReader& reader, const char* container, const char* element, GrowingArray<int>& ids)
{
    ids.count = 0;
    if (!reader.GoToChild(container)) {
        Report(std::string("no ") + container + "; the list is left empty");
        return;
    }
    if (reader.GoToChild(element)) {
        do {
            int id = -1;
            reader.ReadAttribute("id", id);
            ids.Add(id);
        } while (reader.GoToNextSibling(element));
        reader.GoToParent();
    }
    reader.GoToParent();
}

// Opens the file and moves to the root's child `part`; false (reported) without one.
bool OpenPart(XMLReader& reader, const std::string& path, const char* part)
{
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        Report("cannot read \"" + path + "\"");
        return false;
    }
    if (!reader.GoToChild(part)) {
        Report("\"" + path + "\" has no " + part);
        return false;
    }
    return true;
}

}  // namespace

bool EngineSavesFile::Write(const std::string& path, const EventEngineSnapshot& events,
                            const DialogueSnapshot& dialogues, int currentUpgrade)
{
    XMLReader writer;
    writer.Create(path, "EngineSaves");
    writer.DeleteChildren();

    writer.AddChild("EventEngine");
    writer.AddChild("Data");
    writer.SetAttributeInt("current_event", events.current_event);
    writer.SetAttributeInt("current_id", events.current_id);
    writer.GoToParent();
    WriteIds(writer, "EventQueue", "Event", events.EventQueue);
    WriteIds(writer, "ActiveTimerEvents", "Event", events.ActiveTimerEvents);
    writer.AddChild("StateEvents");
    for (const StateEventCount& state : events.StateEvents) {
        writer.AddChild("Event");
        writer.SetAttributeInt("id", state.id);
        writer.SetAttributeFloat("states", state.states);
        writer.GoToParent();
    }
    writer.GoToParent();
    writer.AddChild("LerpingEntities");
    for (const LerpingEntity& move : events.LerpingEntities) {
        writer.AddChild("LerpingEntity");
        writer.SetAttribute("target_position", FormatPoint(move.target_position));
        writer.SetAttribute("start_position", FormatPoint(move.start_position));
        writer.SetAttributeFloat("total_time", move.total_time);
        writer.SetAttributeFloat("current_time", move.current_time);
        writer.SetAttributeInt("entity_id", move.entity_id);
        writer.GoToParent();
    }
    writer.GoToParent();
    writer.AddChild("RotatingEntities");
    for (const RotatingEntity& turn : events.RotatingEntities) {
        writer.AddChild("RotatingEntity");
        writer.SetAttributeFloat("total_time", turn.total_time);
        writer.SetAttributeFloat("current_time", turn.current_time);
        writer.SetAttribute("rotation_values", FormatPoint(turn.rotation_values));
        writer.SetAttributeInt("entity_id", turn.entity_id);
        writer.GoToParent();
    }
    writer.GoToParent();
    writer.AddChild("Sounds");
    for (const auto& [id, playing] : events.Sounds) {
        writer.AddChild("Sound");
        writer.SetAttributeInt("id", id);
        writer.SetAttributeBool("playing", playing);
        writer.GoToParent();
    }
    writer.GoToParent();
    writer.GoToParent();

    writer.AddChild("DialogueEngine");
    writer.AddChild("Data");
    writer.SetAttributeInt("current_dialogue", dialogues.current_dialogue);
    writer.GoToParent();
    WriteIds(writer, "DialogueQueue", "Dialogue", dialogues.DialogueQueue);
    writer.AddChild("Dialogues");
    for (const auto& [id, progress] : dialogues.Dialogues) {
        writer.AddChild("DialogueData");
        writer.SetAttributeInt("current_line", progress.current_line);
        writer.SetAttributeFloat("time_since_last_line", progress.time_since_last_line);
        writer.SetAttributeInt("id", id);
        writer.GoToParent();
    }
    writer.GoToParent();
    writer.GoToParent();

    writer.AddChild("UpgradesManager");
    writer.AddChild("Data");
    writer.SetAttributeInt("current_upgrade", currentUpgrade);

    if (!writer.Save()) {
        Report("cannot write \"" + path + "\"");
        return false;
    }
    return true;
}

bool EngineSavesFile::ReadEventState(const std::string& path, EventEngineSnapshot& target)
{
    XMLReader reader;
    if (!OpenPart(reader, path, "EventEngine")) return false;
    // Read into a copy: a broken part must not leave the record half replaced.
    EventEngineSnapshot read;
    if (reader.GoToChild("Data")) {
        reader.ReadAttribute("current_event", read.current_event);
        reader.ReadAttribute("current_id", read.current_id);
        reader.GoToParent();
    } else {
        Report("EventEngine has no Data; the event state is not restored");
        return false;
    }
    ReadIds(reader, "EventQueue", "Event", read.EventQueue);
    ReadIds(reader, "ActiveTimerEvents", "Event", read.ActiveTimerEvents);

    if (reader.GoToChild("StateEvents")) {
        if (reader.GoToChild("Event")) {
            do {
                StateEventCount state;
                reader.ReadAttribute("id", state.id);
                reader.ReadAttribute("states", state.states);
                read.StateEvents.Add(state);
            } while (reader.GoToNextSibling("Event"));
            reader.GoToParent();
        }
        reader.GoToParent();
    }
    if (reader.GoToChild("LerpingEntities")) {
        if (reader.GoToChild("LerpingEntity")) {
            do {
                LerpingEntity move;
                reader.ReadAttribute("current_time", move.current_time);
                reader.ReadAttribute("entity_id", move.entity_id);
                move.start_position = reader.GetVector3("start_position");
                move.target_position = reader.GetVector3("target_position");
                reader.ReadAttribute("total_time", move.total_time);
                read.LerpingEntities.Add(move);
            } while (reader.GoToNextSibling("LerpingEntity"));
            reader.GoToParent();
        }
        reader.GoToParent();
    }
    if (reader.GoToChild("RotatingEntities")) {
        if (reader.GoToChild("RotatingEntity")) {
            do {
                RotatingEntity turn;
                reader.ReadAttribute("current_time", turn.current_time);
                reader.ReadAttribute("entity_id", turn.entity_id);
                turn.rotation_values = reader.GetVector3("rotation_values");
                reader.ReadAttribute("total_time", turn.total_time);
                read.RotatingEntities.Add(turn);
            } while (reader.GoToNextSibling("RotatingEntity"));
            reader.GoToParent();
        }
        reader.GoToParent();
    }
    if (reader.GoToChild("Sounds")) {
        if (reader.GoToChild("Sound")) {
            do {
                int id = -1;
                bool playing = false;
                reader.ReadAttribute("id", id);
                reader.ReadAttribute("playing", playing);
                read.Sounds[id] = playing;
            } while (reader.GoToNextSibling("Sound"));
            reader.GoToParent();
        }
        reader.GoToParent();
    }
    target = read;
    return true;
}

bool EngineSavesFile::ReadDialogueState(const std::string& path, DialogueSnapshot& target)
{
    XMLReader reader;
    if (!OpenPart(reader, path, "DialogueEngine")) return false;
    DialogueSnapshot read;
    if (!reader.GoToChild("Data")) {
        Report("DialogueEngine has no Data; the dialogue state is not restored");
        return false;
    }
    reader.ReadAttribute("current_dialogue", read.current_dialogue);
    reader.GoToParent();
    ReadIds(reader, "DialogueQueue", "Dialogue", read.DialogueQueue);
    if (reader.GoToChild("Dialogues")) {
        if (reader.GoToChild("DialogueData")) {
            do {
                int id = -1;
                DialogueProgress progress;
                reader.ReadAttribute("id", id);
                reader.ReadAttribute("current_line", progress.current_line);
                reader.ReadAttribute("time_since_last_line", progress.time_since_last_line);
                read.Dialogues[id] = progress;
            } while (reader.GoToNextSibling("DialogueData"));
            reader.GoToParent();
        }
        reader.GoToParent();
    }
    target = read;
    return true;
}

bool EngineSavesFile::ReadUpgradeState(const std::string& path, int& currentUpgrade)
{
    XMLReader reader;
    if (!OpenPart(reader, path, "UpgradesManager")) return false;
    if (!reader.GoToChild("Data") || !reader.ReadAttribute("current_upgrade", currentUpgrade)) {
        Report("UpgradesManager has no current_upgrade; the upgrades keep their own");
        return false;
    }
    return true;
}
