// A mission's objectives completing on what the mission hears on the bus.
#include "level/Mission.h"

#include "level/MissionLevel.h"

// Separates hearing from acting: Notify only queues, and Update later matches the queued messages
// against the objectives. Start must run first, as it opens the queue and subscribes to the
// message types the objectives need. Every completion goes through CompleteObjective, whose count
// decides when the mission is done. MissionHandler drives all this and also completes objectives
// itself when their targets are gone.
Mission::Mission()
{
    objectives.Init(2);
    inbox.Init(4);
}

Mission::~Mission()
{
    UnsubscribeAll();
}

void Mission::Start(MissionLevel* level)
{
    listening = true;
    bool flyTo = false, pickUp = false, destroy = false, action = false;
    for (int i = 0; i < objectives.count; ++i) {
        const Objective& objective = objectives[i];
        switch (objective.type) {
            case OBJECTIVE_FLY_TO:
                flyTo = true;
                Send(Message(MSG_ACTIVATE, objective.targetId));
                break;
            case OBJECTIVE_PICK_UP:
                pickUp = true;
                // Collected before this mission began (or never in the level): nothing to wait for.
                if (!level || (!level->FindEntity(objective.targetId, 0) &&
                               !level->FindInactiveEntity(objective.targetId)))
                    CompleteObjective(i);
                break;
            case OBJECTIVE_DESTROY:
            case OBJECTIVE_DESTROY_ALL:
                destroy = true;
                break;
            case OBJECTIVE_ACTION:
                action = true;
                break;
            default:
                break;
        }
    }
    // The flags gather the types first, so each message is subscribed to once, however many
    // objectives wait for it.
    if (flyTo) Subscribe(MSG_TRIGGER_SPOT_ENTERED);
    if (pickUp) Subscribe(MSG_PICKED_UP);
    if (destroy) Subscribe(MSG_ENTITY_DIED);
    if (action) Subscribe(MSG_PLAYER_ACTION);
}

// The subscriptions stay in place; Notify drops messages while listening is false.
void Mission::Stop()
{
    listening = false;
    inbox.count = 0;
}

void Mission::Notify(Message message)
{
    if (listening) inbox.Add(message);
}

void Mission::Update()
{
    // Completing an objective sends messages whose receivers may answer with messages this
    // mission hears; those are appended behind and worked through in this same pass.
    for (int m = 0; m < inbox.count; ++m) {
        // A copy, because the sends below may append to the inbox while this message is still in
        // use.
        const Message message = inbox[m];
        for (int i = 0; i < objectives.count; ++i) {
            Objective& objective = objectives[i];
            switch (message.type) {
                case MSG_TRIGGER_SPOT_ENTERED:
                    if (objective.type == OBJECTIVE_FLY_TO && objective.targetId == message.value)
                        CompleteObjective(i);
                    break;
                case MSG_PICKED_UP:
                    if (objective.type == OBJECTIVE_PICK_UP && objective.targetId == message.value)
                        CompleteObjective(i);
                    break;
                case MSG_ENTITY_DIED:
                    if (objective.targetId != message.value) break;
                    if (objective.type == OBJECTIVE_DESTROY) {
                        CompleteObjective(i);
                    } else if (objective.type == OBJECTIVE_DESTROY_ALL) {
                        ++objective.kills;
                        // MissionHandler::CheckTargets sets needed to the highest live count it
                        // has seen. With three targets seen alive, the third death completes the
                        // objective.
                        if (objective.kills == objective.needed) CompleteObjective(i);
                    }
                    break;
                case MSG_PLAYER_ACTION:
                    if (objective.type == OBJECTIVE_ACTION && objective.action == message.value)
                        CompleteObjective(i);
                    break;
                default:
                    break;
            }
        }
    }
    inbox.count = 0;

    // A mission without a chain never sets finished, so AllObjectivesDone is the test for
    // completion. A mission with no objectives passes that test at once, with 0 of 0 done.
    if (eventId != -1 && !finished && AllObjectivesDone()) {
        finished = true;
        Send(Message(MSG_TRIGGER_EVENT, eventId));
    }
}

void Mission::CompleteObjective(int index)
{
    if (index < 0 || index >= objectives.count) return;
    Objective& objective = objectives[index];
    // A repeated completion stops here, which keeps completedCount equal to the number of
    // objectives marked done.
    if (objective.done) return;
    if (objective.eventId != -1) Send(Message(MSG_TRIGGER_EVENT, objective.eventId));
    Send(Message(MSG_OBJECTIVE_DONE, objective.eventId));
    // The sends may have grown this mission's inbox, never its objectives: the reference
    // still holds.
    objective.done = true;
    ++completedCount;
}
