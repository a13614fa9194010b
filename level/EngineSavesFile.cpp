// Writing and reading "EngineSaves.xml"; see EngineSavesFile.h.
#include "level/EngineSavesFile.h"

#include <cmath>
#include <cstdio>

#include "level/DialogueSnapshot.h"
#include "level/EventEngineSnapshot.h"
#include "platform/Numbers.h"
#include "shell/XMLReader.h"

namespace {

// Turns the snapshots of the event and dialogue engines and an upgrade index into one XML tree,
// and reads each of its three parts back on its own. Write walks down with AddChild and up with
// GoToParent, so an unpaired step would hang later elements under the wrong parent. The readers
// reach their part through OpenPart and fill locals; the two snapshot readers add up missing or
// unusable values in `bad` and assign the caller's record when that count is zero. Element and
// attribute names are the contract between both directions and must change together.
void Report(const std::string& text)
{
    std::fprintf(stderr, "Engine saves: %s\n", text.c_str());
}

std::string FormatPoint(const Vector3& v)
{
    return Numbers::FormatFixedList({v.x, v.y, v.z}, 4);
}

// Array order becomes document order, and ReadIds appends in that order, so a queue keeps its
// sequence across a save. An empty array still writes its container, because ReadIds counts a
// missing container as a fault.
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
// ends where it started. A missing container or id counts in `bad`.
void ReadIds(XMLReader& reader, const char* container, const char* element, GrowingArray<int>& ids, int& bad)
{
    ids.count = 0;
    if (!reader.GoToChild(container)) {
        Report(std::string("no ") + container);
        ++bad;
        return;
    }
    // A container without children is a valid empty list; the missing container above is the
    // fault. The climb back belongs inside this branch, since it undoes a step taken here.
    if (reader.GoToChild(element)) {
        do {
            int id = -1;
            bad += !reader.ReadAttribute("id", id);
            ids.Add(id);
        } while (reader.GoToNextSibling(element));
        reader.GoToParent();
    }
    reader.GoToParent();
}

// A saved time or count: present, finite and not negative.
void ReadTime(const XMLReader& reader, const char* name, float& target, int& bad)
{
    // The finite test is needed beside the sign test, since NaN compares false with 0 and would
    // pass as not negative. Zero is accepted. However many conditions fail, one call adds one to
    // `bad`.
    if (!reader.ReadAttribute(name, target) || !std::isfinite(target) || target < 0.0f) ++bad;
}

// A saved point: present and finite in every component.
void ReadPoint(const XMLReader& reader, const char* name, Vector3& target, int& bad)
{
    if (!reader.HasAttribute(name)) ++bad;
    target = reader.GetVector3(name);
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) ++bad;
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
    writer.CreateInMemory(path, "EngineSaves");
    writer.DeleteChildren();

    writer.AddChild("EventEngine");
    writer.AddChild("Data");
    writer.SetAttributeInt("current_event", events.current_event);
    writer.SetAttributeInt("current_id", events.current_id);
    writer.GoToParent();
    WriteIds(writer, "EventQueue", "Event", events.EventQueue);
    WriteIds(writer, "ActiveTimerEvents", "Event", events.ActiveTimerEvents);
    writer.AddChild("StateEvents");
    // `states` is the count reached so far, not the count asked for: a STATE record waiting for 3
    // with 2 received is saved as 2. The 3 comes from the level's events file again.
    for (const StateEventCount& state : events.StateEvents) {
        writer.AddChild("Event");
        writer.SetAttributeInt("id", state.id);
        writer.SetAttributeFloat("states", state.states);
        writer.GoToParent();
    }
    writer.GoToParent();
    writer.AddChild("LerpingEntities");
    // The entity pointer of a move is not written, as an address means nothing in a later run.
    // entity_id stands in for it, and EventEngine::RestoreState looks the entity up again.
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
        // Radians per second about each axis, as EventEngine::Execute works them out, not the
        // degrees of the events file.
        writer.SetAttribute("rotation_values", FormatPoint(turn.rotation_values));
        writer.SetAttributeInt("entity_id", turn.entity_id);
        writer.GoToParent();
    }
    writer.GoToParent();
    writer.AddChild("Sounds");
    for (const auto& [id, playing] : events.Sounds) {
        writer.AddChild("Sound");
        writer.SetAttributeInt("id", id);
        // One flag per sound: how far it had played is not kept, so restoring it means starting it
        // with Play.
        writer.SetAttributeBool("playing", playing);
        writer.GoToParent();
    }
    writer.GoToParent();
    // The climb above leaves Sounds, this one leaves EventEngine. Without it DialogueEngine would
    // become a child of EventEngine, and OpenPart would not find it under the root.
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

// Each container is entered from the EventEngine element and left back to it, so the lookups below
// do not depend on one another's position. One fault anywhere rejects the whole part. A current_id
// of -1 is accepted here, but EventEngine::RestoreState takes it as a record that was never filled
// and uses its own snapshot instead.
bool EngineSavesFile::ReadEventState(const std::string& path, EventEngineSnapshot& target)
{
    XMLReader reader;
    if (!OpenPart(reader, path, "EventEngine")) return false;
    // Read into a copy: a broken part must not leave the record half replaced. Every
    // container and value is required, and times and positions must be finite numbers.
    EventEngineSnapshot read;
    int bad = 0;
    if (reader.GoToChild("Data")) {
        bad += !reader.ReadAttribute("current_event", read.current_event);
        bad += !reader.ReadAttribute("current_id", read.current_id);
        reader.GoToParent();
    } else {
        ++bad;
    }
    ReadIds(reader, "EventQueue", "Event", read.EventQueue, bad);
    ReadIds(reader, "ActiveTimerEvents", "Event", read.ActiveTimerEvents, bad);

    // The parameter `read` is the callback and hides the record of the same name inside this
    // lambda; the callbacks themselves capture the record. A callback must leave the reader on its
    // element, or GoToNextSibling would search from the wrong place. A missing container counts
    // one fault, an empty one none.
    const auto each = [&reader, &bad](const char* container, const char* element, auto read) {
        if (!reader.GoToChild(container)) {
            ++bad;
            return;
        }
        if (reader.GoToChild(element)) {
            do {
                read();
            } while (reader.GoToNextSibling(element));
            reader.GoToParent();
        }
        reader.GoToParent();
    };
    each("StateEvents", "Event", [&] {
        StateEventCount state;
        bad += !reader.ReadAttribute("id", state.id);
        ReadTime(reader, "states", state.states, bad);
        read.StateEvents.Add(state);
    });
    each("LerpingEntities", "LerpingEntity", [&] {
        LerpingEntity move;
        ReadTime(reader, "current_time", move.current_time, bad);
        bad += !reader.ReadAttribute("entity_id", move.entity_id);
        ReadPoint(reader, "start_position", move.start_position, bad);
        ReadPoint(reader, "target_position", move.target_position, bad);
        // A total_time of 0 passes: EventEngine::UpdateLerps drops such a move before it divides
        // by the time, since a current_time of 0 has already reached it.
        ReadTime(reader, "total_time", move.total_time, bad);
        read.LerpingEntities.Add(move);
    });
    each("RotatingEntities", "RotatingEntity", [&] {
        RotatingEntity turn;
        ReadTime(reader, "current_time", turn.current_time, bad);
        bad += !reader.ReadAttribute("entity_id", turn.entity_id);
        ReadPoint(reader, "rotation_values", turn.rotation_values, bad);
        ReadTime(reader, "total_time", turn.total_time, bad);
        read.RotatingEntities.Add(turn);
    });
    each("Sounds", "Sound", [&] {
        int id = -1;
        bool playing = false;
        bad += !reader.ReadAttribute("id", id);
        bad += !reader.ReadAttribute("playing", playing);
        read.Sounds[id] = playing;
    });
    if (bad > 0) {
        Report("\"" + path + "\": the event engine's state lacks values or holds bad ones");
        return false;
    }
    target = read;
    return true;
}

bool EngineSavesFile::ReadDialogueState(const std::string& path, DialogueSnapshot& target)
{
    XMLReader reader;
    if (!OpenPart(reader, path, "DialogueEngine")) return false;
    DialogueSnapshot read;
    int bad = 0;
    if (reader.GoToChild("Data")) {
        bad += !reader.ReadAttribute("current_dialogue", read.current_dialogue);
        reader.GoToParent();
    } else {
        ++bad;
    }
    ReadIds(reader, "DialogueQueue", "Dialogue", read.DialogueQueue, bad);
    if (reader.GoToChild("Dialogues")) {
        if (reader.GoToChild("DialogueData")) {
            do {
                int id = -1;
                DialogueProgress progress;
                bad += !reader.ReadAttribute("id", id);
                if (!reader.ReadAttribute("current_line", progress.current_line) || progress.current_line < 0)
                    ++bad;
                ReadTime(reader, "time_since_last_line", progress.time_since_last_line, bad);
                read.Dialogues[id] = progress;
            } while (reader.GoToNextSibling("DialogueData"));
            reader.GoToParent();
        }
        reader.GoToParent();
    } else {
        ++bad;
    }
    if (bad > 0) {
        Report("\"" + path + "\": the dialogue state lacks values or holds bad ones");
        return false;
    }
    target = read;
    return true;
}

bool EngineSavesFile::ReadUpgradeState(const std::string& path, int& currentUpgrade)
{
    XMLReader reader;
    if (!OpenPart(reader, path, "UpgradesManager")) return false;
    int read = -1;
    // -1 is the record without a saved index; anything below it is no index.
    if (!reader.GoToChild("Data") || !reader.ReadAttribute("current_upgrade", read) || read < -1) {
        Report("\"" + path + "\": UpgradesManager has no current_upgrade of -1 or above");
        return false;
    }
    currentUpgrade = read;
    return true;
}
