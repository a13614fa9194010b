// Reading the missions file and stepping through the level's missions.
#include "level/MissionHandler.h"

#include <cstdio>

#include "level/LevelHud.h"
#include "level/MissionLevel.h"
#include "objects/EntityData.h"
#include "objects/EntityFactory.h"
#include "objects/TriggerSpot.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

// Builds the mission list from a file and runs one mission at a time. Load reads the missions but
// starts none; SetMission starts one, and Update then moves through the rest in file order until
// it asks for the next level. Checkpoints, spawn transforms and waits are kept in maps keyed by
// mission index. The handler owns the missions, so a pointer from GetCurrentMission is good only
// until the next Load.
MissionHandler::MissionHandler()
{
    missions.Init(12);
}

MissionHandler::~MissionHandler()
{
    DeleteMissions();
}

// Each Mission's destructor takes it off the message lists. currentMission is left alone here;
// Load resets it.
void MissionHandler::DeleteMissions()
{
    for (int i = missions.count - 1; i >= 0; --i) delete missions[i];
    missions.count = 0;
}

Mission* MissionHandler::GetCurrentMission() const
{
    if (currentMission < 0 || currentMission >= missions.count) return nullptr;
    return missions[currentMission];
}

// The pointer leads into the map and stays valid until Load clears it. Null means the file gives
// no spawn for that mission.
const Matrix44* MissionHandler::GetSpawnTransform(int missionIndex) const
{
    const auto found = spawnTransforms.find(missionIndex);
    return found == spawnTransforms.end() ? nullptr : &found->second;
}

void MissionHandler::Load(const std::string& path, MissionLevel* newLevel)
{
    // Set before any parsing, because ParseFlyTo puts its spheres into this level.
    level = newLevel;
    currentMission = -1;
    waitCountdown = -1.0f;
    if (missions.count > 0) {
        // The HUD must not keep showing a mission about to be deleted.
        if (gui) gui->ShowMission(nullptr);
        DeleteMissions();
    }
    checkpoints.clear();
    spawnTransforms.clear();
    waits.clear();

    XMLReader reader;
    reader.Open(path);
    if (!reader.GoToFirstChild()) {
        std::fprintf(stderr, "missions file \"%s\" holds no missions\n", path.c_str());
        return;
    }
    int read = 0;
    do {
        const std::string element = reader.GetElementName();
        // Only the first letter decides: M is a mission, W a wait, and anything else counts as a
        // checkpoint.
        const char kind = element.empty() ? '\0' : element[0];
        if (kind == 'M') {
            ParseMission(reader);
            ++read;
        } else if (kind == 'W') {
            float seconds = reader.GetFloat("seconds");
            // A negative wait would never start counting (-1 means "no wait running"): a
            // wait cannot be shorter than none.
            if (!(seconds >= 0.0f)) seconds = 0.0f;
            // A wait belongs to the mission read just before it. After two missions read is 2, so
            // the wait gets index 1, while a checkpoint at the same place gets 2, the mission that
            // follows. A wait ahead of all missions gets -1, which no mission has.
            waits[read - 1] = seconds;
        } else {
            checkpoints.insert(read);
            if (reader.HasAttribute("spawn")) spawnTransforms[read] = reader.GetMatrix("spawn");
        }
    } while (reader.GoToNextSibling());
}

void MissionHandler::ParseMission(XMLReader& reader)
{
    Mission* mission = new Mission();
    mission->name = reader.GetString("name");
    mission->eventId = NameToId(reader.GetString("event_id"));
    if (reader.GoToChild("Objective")) {
        do {
            ParseObjective(reader, *mission);
        } while (reader.GoToNextSameName());
        // Back to the mission element, so that Load's GoToNextSibling moves on from there.
        reader.GoToParent();
    }
    missions.Add(mission);
}

void MissionHandler::ParseObjective(XMLReader& reader, Mission& mission)
{
    Objective objective;
    objective.name = reader.GetString("name");
    reader.ReadAttribute("markerRadius", objective.markerRadius);
    objective.eventId = NameToId(reader.GetString("event_id"));

    const std::string type = reader.GetString("type");
    if (type == "Fly to") {
        if (!ParseFlyTo(reader, objective)) return;
    } else if (type == "Pick up") {
        ParsePickUp(reader, objective);
    } else if (type == "Destroy") {
        ParseDestroy(reader, objective);
    } else if (type == "Destroy all") {
        ParseDestroyAll(reader, objective);
    } else if (type == "Action") {
        ParseAction(reader, objective);
    } else {
        // An unknown type is left out of the list and so does not count towards completing the
        // mission.
        return;
    }
    mission.objectives.Add(objective);
}

// The objective and its trigger sphere share a newly allocated id. The sphere waits in the level's
// inactive map until Mission::Start sends MSG_ACTIVATE with that id, and entering it later reports
// the same id back.
bool MissionHandler::ParseFlyTo(XMLReader& reader, Objective& objective)
{
    if (!entityFactory || !level) {
        std::fprintf(stderr, "\"Fly to\" objective \"%s\" left out: no level to put its sphere in\n",
                     objective.name.c_str());
        return false;
    }
    objective.type = OBJECTIVE_FLY_TO;
    objective.targetId = entityFactory->AllocateId();

    EntityData record;
    record.kind = ENTITY_KIND_TRIGGER_SPOT;
    record.nameId = -1;
    record.id = objective.targetId;
    record.eventId = -1;
    record.active = true;
    record.health = -1.0f;
    record.orientation = reader.GetMatrix("orientation");
    record.enterEvent = -1;
    record.leaveEvent = -1;
    record.constant = false;
    record.radius = reader.GetFloat("radius");
    record.isMovable = true;
    record.collidesWithProps = true;
    record.saved = false;

    TriggerSpot* sphere = entityFactory->CreateTriggerSpot(record);
    sphere->SetActive(false);
    level->AddToInactiveMap(sphere);
    return true;
}

void MissionHandler::ParsePickUp(XMLReader& reader, Objective& objective)
{
    objective.type = OBJECTIVE_PICK_UP;
    objective.targetId = NameToId(reader.GetString("id"));
}

void MissionHandler::ParseDestroy(XMLReader& reader, Objective& objective)
{
    objective.type = OBJECTIVE_DESTROY;
    objective.targetId = NameToId(reader.GetString("id"));
}

void MissionHandler::ParseDestroyAll(XMLReader& reader, Objective& objective)
{
    objective.type = OBJECTIVE_DESTROY_ALL;
    objective.targetId = NameToId(reader.GetString("id"));
    objective.kills = 0;
    // Below any real count, so the first CheckTargets always replaces it, even with 0.
    objective.needed = -1;
}

void MissionHandler::ParseAction(XMLReader& reader, Objective& objective)
{
    objective.type = OBJECTIVE_ACTION;
    PlayerAction action;
    // A name that PlayerActionFromName does not know is stored as -1.
    objective.action = PlayerActionFromName(reader.GetString("id"), action) ? static_cast<int>(action) : -1;
}

void MissionHandler::SetMission(int index)
{
    if (index < 0 || index >= missions.count) {
        std::fprintf(stderr, "mission %d does not exist (the level has %d); no mission runs\n", index,
                     missions.count);
        currentMission = -1;
        if (gui) gui->ShowMission(nullptr);
        return;
    }
    // The order matters to receivers: the start message goes out while the old index is still set,
    // and the checkpoint message goes last, when the new mission is current, started and shown.
    Send(Message(MSG_MISSION_STARTED, index));
    currentMission = index;
    missions[index]->Start(level);
    if (gui) gui->ShowMission(missions[index]);
    if (index == 0 || checkpoints.count(index) != 0) Send(Message(MSG_CHECKPOINT, index));
}

bool MissionHandler::Update(float dt)
{
    Mission* mission = GetCurrentMission();
    if (!mission) return true;
    mission->Update();

    if (mission->AllObjectivesDone()) {
        const auto wait = waits.find(currentMission);
        if (wait != waits.end()) {
            // -1 marks that no wait is running, so the first frame only loads the time. With 2 s
            // and frames of 0.5 s, the next four frames count 1.5, 1.0, 0.5 and 0, and the fourth
            // moves on. A wait of 0 still takes one extra frame.
            if (waitCountdown == -1.0f) {
                waitCountdown = wait->second;
                return true;
            }
            waitCountdown -= dt;
            if (waitCountdown > 0.0f) return true;
            waitCountdown = -1.0f;
        }
        mission->Stop();
        ++currentMission;
        if (currentMission >= missions.count) {
            // Inside this send the next level may be built: missions and level replaced.
            Send(Message(MSG_GO_TO_LEVEL, (level ? level->GetLevelNumber() : 0) + 1));
            // Returns without touching a member, since missions may already hold another level's
            // list.
            return false;
        }
        SetMission(currentMission);
        // The local pointer still names the finished mission, so it is read again before the
        // target check.
        mission = GetCurrentMission();
        if (!mission) return true;
    }
    CheckTargets(*mission);
    return true;
}

// Looks at the level itself, so an objective can complete without a death message being heard.
// Completion here is noticed by the next Update, which first lets the mission trigger its chain.
void MissionHandler::CheckTargets(Mission& mission)
{
    if (!level) return;
    for (int i = 0; i < mission.objectives.count; ++i) {
        Objective& objective = mission.objectives[i];
        if (objective.done) continue;
        if (objective.type == OBJECTIVE_DESTROY_ALL) {
            const int alive = level->CountLiveEntities(objective.targetId);
            // The needed count only rises. If no target is alive at the first check it goes from
            // -1 to 0, equals the 0 kills, and the objective completes at once.
            if (alive > objective.needed) objective.needed = alive;
            if (objective.kills == objective.needed) mission.CompleteObjective(i);
        } else if (objective.type == OBJECTIVE_DESTROY) {
            if (!level->FindEntity(objective.targetId, 0)) mission.CompleteObjective(i);
        }
    }
}
