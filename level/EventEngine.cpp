// Reading, running, saving and checkpointing the event chains.
#include "level/EventEngine.h"

#include <cstdio>
#include <set>
#include <vector>

#include "level/EventLevel.h"
#include "objects/Entity.h"
#include "objects/Prop.h"
#include "platform/Numbers.h"
#include "shell/Matrix33.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"
#include "shell/Vector4.h"
#include "shell/XMLReader.h"

namespace {

// Reads chains of scripted events from XML into records linked by their next ids and runs them,
// one element per Update. current_event is the element due and EventQueue holds the ids waiting;
// Notify, expired timers and filled STATE records feed them. Timers, moves and turns run beside
// the chain in lists of their own, stepped at the start of Update. A snapshot refers to event
// records by id and does not hold them, so the level's events must be read, and its entities be
// there, before RestoreState. Automatic ids come from a text key, so elements read again meet
// their earlier records.
constexpr float kDegreesToRadians = 0.017453292f;

struct TypeName {
    const char* text;
    int type;
};

// The type texts of the events files; "PlaySound" and "StartSound" are the same event.
constexpr TypeName kTypeNames[] = {
    {"Timer", EVENT_TIMER},
    {"AddToTriggerState", EVENT_ADD_TO_TRIGGER_STATE},
    {"ActivateSpawnPoint", EVENT_ACTIVATE_SPAWN_POINT},
    {"Activate", EVENT_ACTIVATE},
    {"Inactivate", EVENT_INACTIVATE},
    {"MoveProp", EVENT_MOVE_PROP},
    {"RotateProp", EVENT_ROTATE_PROP},
    {"StartDialogue", EVENT_START_DIALOGUE},
    {"MakeDestructible", EVENT_MAKE_DESTRUCTIBLE},
    {"MakeIndestructible", EVENT_MAKE_INDESTRUCTIBLE},
    {"ActivateEmitter", EVENT_ACTIVATE_EMITTER},
    {"InactivateEmitter", EVENT_INACTIVATE_EMITTER},
    {"ShieldPlayerFromSolarFlare", EVENT_SHIELD_FROM_FLARE},
    {"UnshieldPlayerFromSolarFlare", EVENT_UNSHIELD_FROM_FLARE},
    {"ActivateSolarFlare", EVENT_ACTIVATE_SOLAR_FLARE},
    {"InactivateSolarFlare", EVENT_INACTIVATE_SOLAR_FLARE},
    {"PlaySound", EVENT_PLAY_SOUND},
    {"StartSound", EVENT_PLAY_SOUND},
    {"StopSound", EVENT_STOP_SOUND},
};

// The match is exact, capitals included. ParseEventChain keeps an element of unknown type as
// EVENT_NONE: it does nothing when its turn comes, but the chain goes on past it.
int TypeFromText(const std::string& text)
{
    for (const TypeName& entry : kTypeNames)
        if (text == entry.text) return entry.type;
    return EVENT_NONE;
}

// The text a saved chain writes for a type; null for the types saved without attributes.
const char* TextOfType(int type)
{
    if (type == EVENT_PLAY_SOUND) return "StartSound";
    if (type == EVENT_STATE || type == EVENT_NONE) return nullptr;
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type) return entry.text;
    return nullptr;
}

// Tests ranges of EventType numbers, 1 to 6 and 8 to 12, so renumbering the enum changes the
// answer. The sound events are left out although they fill `target`, because theirs comes from the
// `sound` attribute.
bool TakesTarget(int type)
{
    return (type >= EVENT_ADD_TO_TRIGGER_STATE && type <= EVENT_ROTATE_PROP) ||
           (type >= EVENT_START_DIALOGUE && type <= EVENT_INACTIVATE_EMITTER);
}

bool TakesTime(int type)
{
    return type == EVENT_TIMER || type == EVENT_MOVE_PROP || type == EVENT_ROTATE_PROP;
}

bool TakesSound(int type)
{
    return type == EVENT_PLAY_SOUND || type == EVENT_STOP_SOUND;
}

// The name an id was made from; an id without a name gives the empty text.
std::string NameOf(int id)
{
    return NameRegistry::Get().NameOf(id);
}

// Removes entry i by moving the last entry into its place.
template <typename T>
void RemoveAt(GrowingArray<T>& array, int i)
{
    // Order is not kept: removing index 0 from A, B, C leaves C, B. A loop must look at index i
    // again instead of moving on, or the entry moved in would miss its turn.
    if (i != array.count - 1) array.items[i] = array.items[array.count - 1];
    --array.count;
}

}  // namespace

EventEngine::EventEngine(SoundEngine* sounds) : soundEngine(sounds)
{
    EventQueue.Init(16);
    ActiveTimerEvents.Init(2);
    StateEvents.Init(2);
    LerpingEntities.Init(2);
    RotatingEntities.Init(2);
}

void EventEngine::Notify(Message message)
{
    if (current_event == -1)
        current_event = message.value;
    else
        Queue(message.value);
}

// New ids enter at the front and TakeFromQueue takes from the back, which makes it first come,
// first served: queuing 5 then 8 gives 8, 5, and 5 is taken first.
void EventEngine::Queue(int id)
{
    if (EventQueue.count == 0)
        EventQueue.Add(id);
    else
        EventQueue.InsertFirst(id);
}

int EventEngine::TakeFromQueue()
{
    if (EventQueue.count == 0) return -1;
    return EventQueue.items[--EventQueue.count];
}

// Has to come before a level's files are read: the number is part of every automatic key, and the
// restarted sequence gives chains without a key of their own the same "chain 0", "chain 1" when
// the files are read again in the same order.
void EventEngine::BeginLevelFiles(int levelNumber)
{
    automaticLevel = levelNumber;
    automaticSequence = 0;
}

// Maps an element's place to an id that, collisions aside, is the same in each run, so that
// checkpoints can refer to elements the level never named. On level 3 the first element of a
// prop's chain has a key such as "3|Prop name Crate 0|0". `known` comes back true when that
// element's record is already stored.
int EventEngine::AutomaticId(const std::string& chainKey, int index, bool& known)
{
    const std::string key = std::to_string(automaticLevel) + "|" + chainKey + "|" + std::to_string(index);
    // FNV-1a over the key, folded into the ids below -1.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    int id = -2 - static_cast<int>(hash % 0x3FFFFFFFull);
    // Two keys on one id (rare) are told apart by probing downwards.
    while (true) {
        const auto taken = automaticKeys.find(id);
        if (taken == automaticKeys.end()) break;
        if (taken->second == key) {
            known = events.count(id) != 0;
            return id;
        }
        id = id == -2 - 0x3FFFFFFF ? -2 : id - 1;
    }
    automaticKeys[id] = key;
    known = false;
    // The counter still counts the automatic ids handed out: a snapshot with current_id -1
    // is one that was never filled.
    ++current_id;
    return id;
}

bool EventEngine::IsIdFree(int id) const
{
    return events.count(id) == 0;
}

const EventData* EventEngine::FindEvent(int id) const
{
    const auto found = events.find(id);
    return found == events.end() ? nullptr : &found->second;
}

SoundEffectInstance* EventEngine::GetSound(int soundId) const
{
    const auto found = Sounds.find(soundId);
    return found == Sounds.end() ? nullptr : found->second;
}

void EventEngine::LoadEventsFile(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) return;
    if (!reader.GoToChild("Event")) return;
    int ordinal = -1;
    do {
        ++ordinal;
        const std::string chainKey = "events " + path + " " + std::to_string(ordinal);
        const std::string trigger = reader.GetString("trigger");
        if (trigger != "STATE") {
            // Runs when something sends the id of its first element.
            ParseEventChain(reader, chainKey);
            continue;
        }
        const std::string name = reader.GetString("id");
        const int stateId = NameToId(name);
        int count = 0;
        // A STATE record needs its id and its count; without them the element is left out.
        if (stateId == -1 || !reader.ReadAttribute("count", count)) continue;
        // Reading the file again ends here for a STATE record already held. A second entry in
        // StateEvents would make Execute add two counts for each AddToTriggerState.
        if (!IsIdFree(stateId)) continue;
        const int chain = ParseEventChain(reader, chainKey);
        // A chain element that took the STATE id itself keeps it: the first record read stays.
        if (!IsIdFree(stateId)) continue;
        EventData state;
        state.type = EVENT_STATE;
        state.id = stateId;
        state.next = chain;
        state.time = static_cast<float>(count);
        events[stateId] = state;
        StateEvents.Add(stateId);
    } while (reader.GoToNextSibling("Event"));
}

// The reader stands on the wrapper element, whose Event children are the chain, and ends there
// again. The ids are collected first and linked afterwards, because an element's successor is not
// known until the unusable ones have been left out. Returns the first element's id, or -1 when no
// element could be used.
int EventEngine::ParseEventChain(XMLReader& reader, const std::string& chainKey)
{
    bool loop = false;
    reader.ReadAttribute("loop", loop);
    if (!reader.GoToChild("Event")) return -1;
    const std::string key = chainKey.empty() ? "chain " + std::to_string(automaticSequence++) : chainKey;

    std::vector<int> added;
    // Elements read before (the same file read again) keep their records and their links.
    std::vector<bool> known;
    int index = -1;
    do {
        EventData record;
        // An empty id text names nothing; such an element takes an automatic id like one
        // without an id, since -1 is the end-of-chain mark.
        const int named = reader.HasAttribute("id") ? NameToId(reader.GetString("id")) : -1;
        if (!reader.HasAttribute("type")) continue;

        record.type = TypeFromText(reader.GetString("type"));
        record.loop = loop;
        // An element without the attributes its type needs is left out like one without a
        // type: it would otherwise act on id -1 or wait for ever.
        if (TakesTarget(record.type)) {
            if (!reader.HasAttribute("target_id")) continue;
            record.target = NameToId(reader.GetString("target_id"));
        }
        if (TakesTime(record.type) && !reader.ReadAttribute("time", record.time)) continue;
        if (TakesSound(record.type)) {
            if (!reader.HasAttribute("sound")) continue;
            record.target = NameToId(reader.GetString("sound"));
        }
        if (record.type == EVENT_MOVE_PROP) {
            // The file gives a full 4x4 transform; the position is its last row, and the rest is
            // not used.
            const Matrix44 where = reader.GetMatrix("target_position");
            record.vector = Vector3(where(3, 0), where(3, 1), where(3, 2));
        } else if (record.type == EVENT_ROTATE_PROP) {
            record.vector = reader.GetVector3("rotation");
        } else if (record.type == EVENT_PLAY_SOUND && Sounds.count(record.target) == 0) {
            Sounds[record.target] = soundEngine ? soundEngine->CreateSoundEffect(record.target) : nullptr;
        }
        // Counted over the elements that can be read, so that a saved chain (which holds
        // only those) numbers its elements as the level's file did.
        ++index;
        if (named != -1) {
            if (!IsIdFree(named)) continue;
            record.id = named;
        } else {
            bool seen = false;
            record.id = AutomaticId(key, index, seen);
            if (seen) {
                // The id still joins `added`, so that the chain can be linked to it and its first
                // id returned; the stored record, with its waited time, is left as it is.
                added.push_back(record.id);
                known.push_back(true);
                continue;
            }
        }
        events[record.id] = record;
        added.push_back(record.id);
        known.push_back(false);
    } while (reader.GoToNextSibling("Event"));
    reader.GoToParent();

    if (added.empty()) return -1;
    const int chainId = added.front();
    // For new ids -7, 4, -12 this links -7 to 4 and 4 to -12. The last one then gets -1, or -7 in
    // a loop. Known elements were linked when they were first read.
    for (size_t i = 0; i + 1 < added.size(); ++i)
        if (!known[i]) events[added[i]].next = added[i + 1];
    if (!known.back()) events[added.back()].next = loop ? chainId : -1;
    return chainId;
}

// Despite its name `reader` is written to: the chain's elements go below the element it stands on,
// such as the wrapper WriteChain adds. Ids are not written; an element read back gets an automatic
// one from its key and index.
void EventEngine::SaveEvents(XMLReader& reader, int chainId)
{
    if (IsIdFree(chainId)) return;
    // Every record is written once: a chain saved from the middle of a loop never comes back
    // to the id it started from and would otherwise be walked for ever.
    std::set<int> written;
    int id = chainId;
    while (true) {
        const auto found = events.find(id);
        if (found == events.end() || !written.insert(id).second) break;
        const EventData& record = found->second;
        reader.AddChild("Event");
        if (const char* text = TextOfType(record.type)) {
            reader.SetAttribute("type", text);
            switch (record.type) {
                case EVENT_TIMER:
                    reader.SetAttributeFloat("time", record.time);
                    break;
                case EVENT_MOVE_PROP: {
                    reader.SetAttribute("target_id", NameOf(record.target));
                    std::string where =
                        "1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, "
                        "0.0000, 0.0000, 1.0000, 0.0000, ";
                    where += Numbers::FormatFixedList(
                        {record.vector.x, record.vector.y, record.vector.z, 1.0f}, 4);
                    reader.SetAttribute("target_position", where);
                    reader.SetAttributeFloat("time", record.time);
                    break;
                }
                case EVENT_ROTATE_PROP:
                    reader.SetAttribute("target_id", NameOf(record.target));
                    reader.SetAttribute(
                        "rotation",
                        Numbers::FormatFixedList({record.vector.x, record.vector.y, record.vector.z}, 4));
                    reader.SetAttributeFloat("time", record.time);
                    break;
                case EVENT_PLAY_SOUND:
                case EVENT_STOP_SOUND:
                    reader.SetAttribute("sound", NameOf(record.target));
                    break;
                default:
                    if (TakesTarget(record.type)) reader.SetAttribute("target_id", NameOf(record.target));
                    break;
            }
        }
        reader.GoToParent();
        if (record.next == -1 || (record.loop && record.next == chainId)) break;
        id = record.next;
    }
}

Entity* EventEngine::FindLevelEntity(int spawnId) const
{
    return level ? level->FindEntity(spawnId, 0) : nullptr;
}

// The lists are stepped before the chain, so what an expired timer queues can be picked up in the
// same call when the engine is idle. Picking up an id costs that call, and the element runs at the
// next one. A move started by the chain takes its first step at the next call.
void EventEngine::Update(float dt)
{
    UpdateTimers(dt);
    UpdateStateEvents();
    UpdateRotations(dt);
    UpdateLerps(dt);

    if (current_event == -1) {
        current_event = TakeFromQueue();
        return;
    }
    const auto found = events.find(current_event);
    if (found == events.end()) {
        current_event = -1;
        return;
    }
    // A copy: what Execute sends may lead a receiver to read more chains into the map.
    const EventData record = found->second;
    if (record.type == EVENT_TIMER) {
        // A Timer ends the chain's run for now and lets the next queued one in. UpdateTimers
        // queues the element after it once the time is up.
        ActiveTimerEvents.Add(record.id);
        current_event = TakeFromQueue();
        return;
    }
    // Has to run before current_event moves on, because Execute looks its record up through it.
    Execute(record.type);
    // A running chain goes ahead of the queue, so a looped chain lets waiting ones in at its Timer
    // elements alone.
    current_event = record.next != -1 ? record.next : TakeFromQueue();
}

void EventEngine::Execute(int type)
{
    const auto found = events.find(current_event);
    if (found == events.end()) return;
    const EventData record = found->second;
    const int target = record.target;
    switch (type) {
        case EVENT_ADD_TO_TRIGGER_STATE:
            // The search in StateEvents limits counts to records still waiting; one that has fired
            // is no longer listed and ignores them. Asked for 3, a record goes 1, 2, 3 and fires
            // in the next Update.
            for (int i = 0; i < StateEvents.count; ++i) {
                if (StateEvents[i] != target) continue;
                const auto state = events.find(target);
                if (state != events.end()) state->second.elapsed += 1.0f;
            }
            break;
        case EVENT_ACTIVATE_SPAWN_POINT:
            Send(Message(MSG_ACTIVATE_SPAWN_POINT, target));
            break;
        case EVENT_ACTIVATE:
            Send(Message(MSG_ACTIVATE, target));
            break;
        case EVENT_INACTIVATE:
            Send(Message(MSG_INACTIVATE, target));
            break;
        case EVENT_MOVE_PROP:
            if (Entity* entity = FindLevelEntity(target)) {
                // The start is where the entity is now, so a looped chain sets out from wherever
                // the last run left it. The chain does not wait for the move; that takes a Timer
                // after it.
                const Vector4 at = entity->GetPosition();
                LerpingEntity move;
                move.entity = entity;
                move.target_position = record.vector;
                move.start_position = Vector3(at.x, at.y, at.z);
                move.total_time = record.time;
                move.entity_id = target;
                LerpingEntities.Add(move);
            }
            break;
        case EVENT_ROTATE_PROP:
            if (Entity* entity = FindLevelEntity(target)) {
                RotatingEntity turn;
                turn.entity = entity;
                // The speed below is the whole angle spread over the time: 90 degrees in 2 seconds
                // is 45 degrees, or about 0.785 radians, per second.
                turn.total_time = record.time;
                // A turn over no time never steps (it is dropped at the next update); its speed
                // is kept finite all the same.
                if (record.time != 0.0f)
                    turn.rotation_values = record.vector * kDegreesToRadians / record.time;
                turn.entity_id = target;
                RotatingEntities.Add(turn);
            }
            break;
        case EVENT_START_DIALOGUE:
            Send(Message(MSG_START_DIALOGUE, target));
            break;
        case EVENT_MAKE_DESTRUCTIBLE:
            Send(Message(MSG_MAKE_DESTRUCTIBLE, target));
            break;
        case EVENT_MAKE_INDESTRUCTIBLE:
            Send(Message(MSG_MAKE_INDESTRUCTIBLE, target));
            break;
        case EVENT_ACTIVATE_EMITTER:
        case EVENT_INACTIVATE_EMITTER:
            if (Prop* prop = dynamic_cast<Prop*>(FindLevelEntity(target)))
                prop->SetEmittersActive(type == EVENT_ACTIVATE_EMITTER);
            break;
        case EVENT_SHIELD_FROM_FLARE:
            Send(Message(MSG_SHIELD_FROM_FLARE));
            break;
        case EVENT_UNSHIELD_FROM_FLARE:
            Send(Message(MSG_UNSHIELD_FROM_FLARE));
            break;
        case EVENT_ACTIVATE_SOLAR_FLARE:
            Send(Message(MSG_ACTIVATE_SOLAR_FLARE));
            break;
        case EVENT_INACTIVATE_SOLAR_FLARE:
            Send(Message(MSG_INACTIVATE_SOLAR_FLARE));
            break;
        case EVENT_PLAY_SOUND:
            if (SoundEffectInstance* sound = GetSound(target)) sound->Play();
            break;
        case EVENT_STOP_SOUND:
            if (SoundEffectInstance* sound = GetSound(target))
                if (sound->owner) sound->owner->StopSound(sound);
            break;
        default:
            break;
    }
}

void EventEngine::UpdateTimers(float dt)
{
    int i = 0;
    while (i < ActiveTimerEvents.count) {
        const auto found = events.find(ActiveTimerEvents[i]);
        // A restored checkpoint may name an element this run never read: nothing can wait on it.
        if (found == events.end()) {
            RemoveAt(ActiveTimerEvents, i);
            continue;
        }
        EventData& timer = found->second;
        timer.elapsed += dt;
        // The wait has to be exceeded, not just met: with time 1 and steps of 0.25 the timer fires
        // at 1.25, in the fifth step. The chain continues through the queue, behind ids that were
        // there before.
        if (timer.elapsed > timer.time) {
            if (timer.next != -1) Queue(timer.next);
            // Needed for looped chains: the record is used again, and a leftover would cut the
            // next wait short.
            timer.elapsed = 0.0f;
            RemoveAt(ActiveTimerEvents, i);
            continue;
        }
        ++i;
    }
}

void EventEngine::UpdateStateEvents()
{
    int i = 0;
    while (i < StateEvents.count) {
        const auto found = events.find(StateEvents[i]);
        if (found == events.end()) {
            RemoveAt(StateEvents, i);
            continue;
        }
        EventData& state = found->second;
        if (state.elapsed >= state.time) {
            if (state.next != -1) Queue(state.next);
            state.elapsed = 0.0f;
            RemoveAt(StateEvents, i);
            continue;
        }
        ++i;
    }
}

void EventEngine::UpdateRotations(float dt)
{
    int i = 0;
    while (i < RotatingEntities.count) {
        RotatingEntity& turn = RotatingEntities[i];
        // The end test comes before the step. A turn over 1 second with steps of 0.25 makes four
        // steps and is dropped at the fifth update, and one over 0 seconds is dropped without a
        // step.
        if (!turn.entity || turn.current_time >= turn.total_time) {
            turn.current_time = 0.0f;
            RemoveAt(RotatingEntities, i);
            continue;
        }
        turn.current_time += dt;
        const Matrix44& world = turn.entity->GetMatrix();
        Matrix33 rotation;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) rotation(r, c) = world(r, c);
        // Turned about X, then Y, then Z, each on the left of what the previous turn left.
        rotation = Matrix33::CreateRotateAroundX(turn.rotation_values.x * dt) * rotation;
        rotation = Matrix33::CreateRotateAroundY(turn.rotation_values.y * dt) * rotation;
        rotation = Matrix33::CreateRotateAroundZ(turn.rotation_values.z * dt) * rotation;
        turn.entity->SetRotation(rotation);
        ++i;
    }
}

void EventEngine::UpdateLerps(float dt)
{
    int i = 0;
    while (i < LerpingEntities.count) {
        LerpingEntity& move = LerpingEntities[i];
        // Also guards the division below: a total_time of 0 is caught here, since current_time
        // starts at 0.
        if (!move.entity || move.current_time >= move.total_time) {
            move.current_time = 0.0f;
            RemoveAt(LerpingEntities, i);
            continue;
        }
        move.current_time += dt;
        // Worked out from the start each time instead of added to the last position, so rounding
        // does not build up and other changes of position are overwritten. From x 2 to 10 in 4
        // seconds, after 1 second: 2 + 8 / 4 * 1 = 4.
        const Vector3 at = move.start_position +
                           (move.target_position - move.start_position) / move.total_time * move.current_time;
        move.entity->SetPosition(Vector4(at.x, at.y, at.z, 1.0f));
        ++i;
    }
}

bool EventEngine::IsPlaying(const SoundEffectInstance* instance) const
{
    return instance && instance->slot != -1;
}

void EventEngine::TakeSnapshot()
{
    snapshot.current_event = current_event;
    snapshot.current_id = current_id;
    snapshot.ActiveTimerEvents.count = 0;
    for (int id : ActiveTimerEvents) snapshot.ActiveTimerEvents.Add(id);
    snapshot.EventQueue.count = 0;
    for (int id : EventQueue) snapshot.EventQueue.Add(id);
    snapshot.StateEvents.count = 0;
    for (int id : StateEvents) {
        const EventData* state = FindEvent(id);
        snapshot.StateEvents.Add({id, state ? state->elapsed : 0.0f});
    }
    snapshot.RotatingEntities.count = 0;
    for (const RotatingEntity& turn : RotatingEntities)
        if (turn.entity) snapshot.RotatingEntities.Add(turn);
    snapshot.LerpingEntities.count = 0;
    for (const LerpingEntity& move : LerpingEntities)
        if (move.entity) snapshot.LerpingEntities.Add(move);
    snapshot.Sounds.clear();
    for (const auto& [id, instance] : Sounds) snapshot.Sounds[id] = IsPlaying(instance);
}

// Puts the running state back over the event records already read. A given record with current_id
// -1 was never filled, and the engine's own snapshot is used in its place. Needs the level set,
// since the entities of moves and turns are looked up by id.
void EventEngine::RestoreState(const EventEngineSnapshot& given)
{
    // A copy: the given record may be the engine's own.
    const EventEngineSnapshot from = given.current_id == -1 ? snapshot : given;
    current_event = from.current_event;
    current_id = from.current_id;
    ActiveTimerEvents.count = 0;
    for (int id : from.ActiveTimerEvents) ActiveTimerEvents.Add(id);
    EventQueue.count = 0;
    for (int id : from.EventQueue) EventQueue.Add(id);
    StateEvents.count = 0;
    // A STATE record that had fired before the checkpoint is not in the saved list and so is not
    // watched again.
    for (const StateEventCount& pair : from.StateEvents) {
        const auto found = events.find(pair.id);
        if (found == events.end()) continue;
        found->second.elapsed = pair.states;
        StateEvents.Add(pair.id);
    }
    RotatingEntities.count = 0;
    for (RotatingEntity turn : from.RotatingEntities) {
        // The saved pointer may belong to an entity of an earlier run, so it is replaced in any
        // case; a turn without its entity is dropped, and so is a move below.
        turn.entity = FindLevelEntity(turn.entity_id);
        if (turn.entity) RotatingEntities.Add(turn);
    }
    LerpingEntities.count = 0;
    for (LerpingEntity move : from.LerpingEntities) {
        move.entity = FindLevelEntity(move.entity_id);
        if (move.entity) LerpingEntities.Add(move);
    }
    for (const auto& [id, instance] : Sounds) {
        if (!instance || !instance->owner) continue;
        const auto saved = from.Sounds.find(id);
        if (saved == from.Sounds.end()) {
            instance->owner->StopSound(instance);
        } else if (IsPlaying(instance) != saved->second) {
            if (saved->second)
                instance->Play();
            else
                instance->owner->StopSound(instance);
        }
    }
}

// Stops chains and waiting timers. Moves, turns, STATE counts and sounds go on, and the event
// records stay, so the same chains can be sent again.
void EventEngine::ClearRunningChains()
{
    current_event = -1;
    EventQueue.count = 0;
    ActiveTimerEvents.count = 0;
}
