// Props, enemies, pick-ups and trigger spots files in both directions; see
// EntityPlacementFile.h.
#include "level/EntityPlacementFile.h"

#include <cstdio>
#include <map>

#include "level/EventEngine.h"
#include "level/LevelData.h"
#include "platform/Numbers.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/XMLReader.h"

namespace {

// Converts between placement elements in XML and spawn records in LevelData. Parse appends one
// record per usable element, and Write turns chosen records back into elements with the same
// attribute names. A record holds no events itself: ParseEventChain stores the chain in the event
// engine and hands back its first id, -1 meaning none, and Write gives that id to SaveEvents.
// Chains are read after the checks that can reject an element, so a skipped element leaves no
// chain behind in the engine.
void Report(const std::string& text)
{
    std::fprintf(stderr, "Entity placement: %s\n", text.c_str());
}

// An optional value: missing keeps the default quietly, present but unreadable keeps it
// and says so.
template <typename T>
void ReadOptional(const XMLReader& reader, const char* name, T& target)
{
    if (!reader.HasAttribute(name)) return;
    if (!reader.ReadAttribute(name, target))
        Report(reader.GetElementName() + " has " + name + "=\"" + reader.GetString(name) +
               "\", which is not a value of its kind; the default is kept");
}

// The chain of the element's first Event child, or -1 without one (the reader ends on the
// element either way).
int ReadDeathChain(XMLReader& reader, EventEngine* events, const std::string& key)
{
    // The Event child is a wrapper: ParseEventChain steps down from it to the elements of the
    // chain. Its trigger is not looked at, so the first Event child counts for props, enemies and
    // pick-ups alike.
    if (!events || !reader.GoToChild("Event")) return -1;
    const int chain = events->ParseEventChain(reader, key);
    reader.GoToParent();
    return chain;
}

// Every Event child of a trigger spot whose trigger starts with 'E' or 'L' gives the enter
// or leave chain; a later one of a role replaces the earlier id.
void ReadSpotChains(XMLReader& reader, EventEngine* events, EntityData& record, const std::string& key)
{
    if (!events || !reader.GoToChild("Event")) return;
    // Each role has its own counter, so the order of the roles in the file does not enter the key:
    // a LEAVE before an ENTER still gives "leave 0" and "enter 0", and so does the ENTER-first
    // order Write uses.
    int enter = 0;
    int leave = 0;
    do {
        const std::string trigger = reader.GetString("trigger");
        if (!trigger.empty() && trigger[0] == 'E') {
            record.enterEvent = events->ParseEventChain(reader, key + " enter " + std::to_string(enter++));
        } else if (!trigger.empty() && trigger[0] == 'L') {
            record.leaveEvent = events->ParseEventChain(reader, key + " leave " + std::to_string(leave++));
        } else if (!reader.HasAttribute("trigger")) {
            Report("a TriggerSpot's Event child has no trigger and is not read");
        }
    } while (reader.GoToNextSibling("Event"));
    reader.GoToParent();
}

// Puts back the wrapper that ParseEventChain steps down from, with the chain's elements below it.
// A chain of -1 writes no Event at all.
void WriteChain(XMLReader& writer, EventEngine* events, int chain, const char* trigger)
{
    if (chain == -1 || !events) return;
    writer.AddChild("Event");
    writer.SetAttribute("trigger", trigger);
    events->SaveEvents(writer, chain);
    writer.GoToParent();
}

}  // namespace

// The empty text is also the test for an unknown kind: Parse and Write stop on it before doing
// anything.
const char* EntityPlacementFile::ElementName(int kind)
{
    switch (kind) {
        case ENTITY_KIND_PROP:
            return "Prop";
        case ENTITY_KIND_ENEMY:
            return "Enemy";
        case ENTITY_KIND_PICK_UP:
            return "PickUp";
        case ENTITY_KIND_TRIGGER_SPOT:
            return "TriggerSpot";
        default:
            return "";
    }
}

const char* EntityPlacementFile::RootName(int kind)
{
    switch (kind) {
        case ENTITY_KIND_PROP:
            return "Props";
        case ENTITY_KIND_ENEMY:
            return "Enemies";
        case ENTITY_KIND_PICK_UP:
            return "PickUps";
        case ENTITY_KIND_TRIGGER_SPOT:
            return "TriggerSpots";
        default:
            return "";
    }
}

std::string EntityPlacementFile::FormatTransform(const Matrix44& matrix)
{
    return Numbers::FormatFixedList(matrix.m, 16, 4);
}

std::string EntityPlacementFile::NameOf(int id)
{
    NameRegistry& names = NameRegistry::Get();
    return id != -1 ? names.NameOf(id) : std::string();
}

void EntityPlacementFile::Parse(XMLReader& reader, LevelData& data, int kind, EventEngine* events)
{
    const std::string element = ElementName(kind);
    if (element.empty() || !reader.HasCurrentElement()) return;
    const bool spot = kind == ENTITY_KIND_TRIGGER_SPOT;
    // The automatic ids of an entity's chains follow the entity (its id, or its name), so
    // that a saved placement file, which holds only the entities still there, gives the
    // same elements the same ids as the level's own file.
    std::map<std::string, int> seen;
    do {
        // `continue` jumps to the loop's condition, so a skipped element still moves the reader to
        // the next sibling.
        if (reader.GetElementName() != element) continue;
        std::string chainKey =
            element + " " +
            (reader.HasAttribute("id") ? "id " + reader.GetString("id") : "name " + reader.GetString("name"));
        // The number tells apart entities that share an id or name. Three props named Crate
        // without ids get "Prop name Crate 0", "Prop name Crate 1" and "Prop name Crate 2". The
        // right side is worked out first, so the count is kept under the key without its number.
        chainKey += " " + std::to_string(seen[chainKey]++);
        EntityData record;
        record.kind = kind;

        // Without its type (or a spot without its size) the record would make an entity
        // nobody placed on purpose.
        if (spot) {
            if (!reader.ReadAttribute("radius", record.radius)) {
                Report("a TriggerSpot without a readable radius is skipped");
                continue;
            }
        } else {
            const std::string name = reader.GetString("name");
            if (name.empty()) {
                Report("a " + element + " without name is skipped");
                continue;
            }
            record.nameId = NameToId(name);
        }
        record.orientation = reader.GetMatrix("orientation");

        // Both calls move the reader down to Event children and bring it back; the attributes
        // below are read from the entity's own element and depend on that.
        if (spot)
            ReadSpotChains(reader, events, record, chainKey);
        else
            record.eventId = ReadDeathChain(reader, events, chainKey);

        ReadOptional(reader, "active", record.active);
        if (reader.HasAttribute("id")) record.id = NameToId(reader.GetString("id"));
        if (kind == ENTITY_KIND_PROP || kind == ENTITY_KIND_ENEMY)
            ReadOptional(reader, "health", record.health);
        if (kind == ENTITY_KIND_PROP) {
            ReadOptional(reader, "isMovable", record.isMovable);
            ReadOptional(reader, "collidesWithProps", record.collidesWithProps);
        }
        if (spot) ReadOptional(reader, "constant", record.constant);
        data.entities.Add(record);
    } while (reader.GoToNextSibling(element));
}

// `indices` decides which records are written and in what order. An index outside data.entities is
// passed over without a message and does not fail the save; an unknown kind returns false before a
// writer is set up.
bool EntityPlacementFile::Write(const std::string& path, const GrowingArray<int>& indices,
                                const LevelData& data, int kind, EventEngine* events)
{
    const std::string element = ElementName(kind);
    if (element.empty()) return false;
    XMLReader writer;
    writer.CreateInMemory(path, RootName(kind));
    writer.DeleteChildren();
    for (int index : indices) {
        if (index < 0 || index >= data.entities.count) continue;
        const EntityData& record = data.entities[index];
        writer.AddChild(element);
        if (kind == ENTITY_KIND_TRIGGER_SPOT) {
            writer.SetAttributeFloat("radius", record.radius);
            writer.SetAttribute("orientation", FormatTransform(record.orientation));
            // Parse tells the two chains apart by the E and the L that start these words.
            WriteChain(writer, events, record.enterEvent, "ENTER");
            WriteChain(writer, events, record.leaveEvent, "LEAVE");
        } else {
            writer.SetAttribute("name", NameOf(record.nameId));
            writer.SetAttribute("orientation", FormatTransform(record.orientation));
            if (kind != ENTITY_KIND_PICK_UP) writer.SetAttributeFloat("health", record.health);
            if (kind == ENTITY_KIND_PROP) {
                writer.SetAttributeBool("isMovable", record.isMovable);
                writer.SetAttributeBool("collidesWithProps", record.collidesWithProps);
            }
            WriteChain(writer, events, record.eventId, kind == ENTITY_KIND_PICK_UP ? "PICK_UP" : "DEATH");
        }
        // Written as a departure from the default: without the attribute, ReadOptional leaves the
        // new record's own value in place. `constant` below works the same way.
        if (!record.active) writer.SetAttribute("active", "0");
        if (record.id != -1) writer.SetAttribute("id", NameOf(record.id));
        if (kind == ENTITY_KIND_TRIGGER_SPOT && record.constant) writer.SetAttribute("constant", "1");
        writer.GoToParent();
    }
    if (!writer.Save()) {
        Report("cannot write \"" + path + "\"");
        return false;
    }
    return true;
}
