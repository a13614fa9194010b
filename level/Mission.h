// One mission of a level: a name, its objectives and the chain triggered when all of them are
// done. Once started it listens on the bus for what completes its objectives (trigger
// spheres entered, pick-ups, deaths, player actions) and works through what it heard once a
// frame, when the mission handler updates it.
#pragma once

#include <string>

#include "level/Objective.h"
#include "shell/GrowingArray.h"
#include "shell/Message.h"
#include "shell/Subscriber.h"

class MissionLevel;

class Mission : public Subscriber {
public:
    int completedCount = 0;
    GrowingArray<Objective> objectives;  // in file order
    GrowingArray<Message> inbox;         // heard since the last Update
    std::string name;
    int eventId = -1;       // chain triggered when every objective is done; -1 none
    bool finished = false;  // the mission's chain has been triggered

    Mission();
    // Leaves the message lists it joined.
    ~Mission() override;
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    // Activates the "Fly to" spheres, completes the "Pick up" objectives whose pick-up the
    // level no longer holds, and subscribes to the messages its objectives wait for.
    void Start(MissionLevel* level);
    // Stops queueing: a mission that is no longer current drops what it hears, since
    // nothing reads its inbox any more. Start listens again.
    void Stop();
    // Works through the inbox in arrival order, then triggers the mission's chain once when
    // every objective is done.
    void Update();
    // Marks objective i done (once), triggering its chain and telling the HUD.
    void CompleteObjective(int index);
    // Queues the message for the next Update.
    void Notify(Message message) override;

    bool AllObjectivesDone() const { return completedCount >= objectives.count; }
    bool IsListening() const { return listening; }

private:
    bool listening = false;
};
