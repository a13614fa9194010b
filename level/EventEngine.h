// The scripted side of a level: event chains read from the level's events file and from the
// entity files, run one element per frame when MSG_TRIGGER_EVENT asks for them. Chains
// activate and deactivate entities and spawn points, start dialogues, switch solar flares,
// move and turn props, switch prop emitters, play sounds and count toward STATE records.
// One engine lives for the whole run in the message hub; its records of every level read
// stay in it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "level/EventData.h"
#include "level/EventEngineSnapshot.h"
#include "level/LerpingEntity.h"
#include "level/RotatingEntity.h"
#include "shell/GrowingArray.h"
#include "shell/Subscriber.h"

class Entity;
class EventLevel;
class SoundEffectInstance;
class SoundEngine;
class XMLReader;

class EventEngine : public Subscriber {
public:
    // Sounds of PlaySound elements come from this engine; null plays none.
    explicit EventEngine(SoundEngine* sounds = nullptr);
    ~EventEngine() override = default;
    EventEngine(const EventEngine&) = delete;
    EventEngine& operator=(const EventEngine&) = delete;

    // A request to run the element whose id is the value (a chain's first element or any
    // other). It runs at the next update when nothing runs, else it waits its turn.
    void Notify(Message message) override;

    // Automatic ids (for chain elements without an id) are made from the level number, the
    // chain's key and the element's place in its chain, never from what was read before:
    // a saved automatic id names the same element in any later run, whatever levels and
    // retries came first. They are negative (below -1), so no name id can take them.
    // Called before a level's files are read.
    void BeginLevelFiles(int levelNumber);
    // Reads a level's events file: its STATE records and its chains. A missing file adds
    // nothing. Reading the same file again adds nothing new.
    void LoadEventsFile(const std::string& path);
    // The reader stands on the element that holds a chain; reads its "loop" flag and its
    // Event children as one chain and returns the chain's id (-1 when nothing was added).
    // The reader is left on that element. `chainKey` names the chain within the level
    // (its file and its place there, or its entity); without one the chain is numbered in
    // reading order since the last BeginLevelFiles. A chain read again under the same key
    // keeps its ids and links.
    int ParseEventChain(XMLReader& reader, const std::string& chainKey = std::string());
    // Appends one Event child per element of the chain to the reader's current element; the
    // reader stays on it. An unknown chain id writes nothing.
    void SaveEvents(XMLReader& reader, int chainId);
    bool IsIdFree(int id) const;

    // Once per frame: timers, STATE records, rotations, moves, then at most one element.
    void Update(float dt);
    // Performs the element named by the current event, whose type is given.
    void Execute(int type);
    void UpdateTimers(float dt);
    void UpdateStateEvents();
    void UpdateRotations(float dt);
    void UpdateLerps(float dt);

    // Fills the engine's own snapshot from the running state.
    void TakeSnapshot();
    // Sets the running state from the snapshot, or from the engine's own one when the given
    // one was never filled (current_id -1).
    void RestoreState(const EventEngineSnapshot& given);
    const EventEngineSnapshot& GetSnapshot() const { return snapshot; }

    // Before a level is built: nothing runs and no chain or timer waits.
    void ClearRunningChains();

    // The level whose entities the prop and emitter events look up; null for none.
    void SetLevel(EventLevel* newLevel) { level = newLevel; }
    EventLevel* GetLevel() const { return level; }

    // The state as it is, for the level, the save writers and tests.
    int GetCurrentEvent() const { return current_event; }
    int GetCurrentId() const { return current_id; }
    const std::map<int, EventData>& GetEvents() const { return events; }
    // The record of an id, or null.
    const EventData* FindEvent(int id) const;
    const GrowingArray<int>& GetEventQueue() const { return EventQueue; }
    const GrowingArray<int>& GetActiveTimerEvents() const { return ActiveTimerEvents; }
    const GrowingArray<int>& GetStateEvents() const { return StateEvents; }
    const GrowingArray<LerpingEntity>& GetLerpingEntities() const { return LerpingEntities; }
    const GrowingArray<RotatingEntity>& GetRotatingEntities() const { return RotatingEntities; }
    // The sound instance of a sound name id, or null.
    SoundEffectInstance* GetSound(int soundId) const;

private:
    // Waiting ids go in at the front and come out at the back: first in, first out.
    void Queue(int id);
    // The longest-waiting id, or -1 when nothing waits.
    int TakeFromQueue();
    // The automatic id of element `index` of the chain `chainKey`; `known` tells whether
    // that element was read before.
    int AutomaticId(const std::string& chainKey, int index, bool& known);
    Entity* FindLevelEntity(int spawnId) const;
    bool IsPlaying(const SoundEffectInstance* instance) const;

    SoundEngine* soundEngine = nullptr;

    int current_event = -1;
    int current_id = -1;
    std::map<int, EventData> events;
    std::map<int, SoundEffectInstance*> Sounds;
    GrowingArray<int> EventQueue;
    GrowingArray<int> ActiveTimerEvents;
    GrowingArray<int> StateEvents;
    GrowingArray<LerpingEntity> LerpingEntities;
    GrowingArray<RotatingEntity> RotatingEntities;
    EventLevel* level = nullptr;
    EventEngineSnapshot snapshot;
    int automaticLevel = -1;
    int automaticSequence = 0;
    std::map<int, std::string> automaticKeys;  // automatic id to the element it names
};
