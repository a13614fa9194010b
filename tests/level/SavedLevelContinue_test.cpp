// Each shipped level saved mid-level by a game that had played other levels and retried
// first, then continued by a fresh game (its own event engine, nothing read before): the
// waiting chains and timers of the save name the same elements, the entities carry the
// same chains, and the mission and the upgrade index come back. Level 3's flare cycle is
// among the waiting timers, so its flares strike again after the continue.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "level/EventEngine.h"
#include "level/LevelTestSupport.h"
#include "level/SaveHandler.h"
#include "level/SavedGameFixture.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

namespace {

// A game process over the shipped levels, saving into a scratch folder.
struct Game {
    explicit Game(const ScratchFolder& scratch) : handler(scratch.Prefix() + "Saved Level/")
    {
        handler.fileReader.SetEventEngine(&events);
        handler.InitFrom(scratch.Prefix() + "Root.xml");
    }
    EventEngine events;
    SaveHandler handler;
};

// The elements of the chains the level's record and events file start, from each start.
std::vector<int> ChainStarts(const LevelData& record)
{
    std::vector<int> starts;
    for (const EntityData& e : record.entities)
        for (int chain : {e.eventId, e.enterEvent, e.leaveEvent})
            if (chain != -1) starts.push_back(chain);
    XMLReader file;
    file.Open(record.eventsPath);
    if (file.GoToChild("Event")) {
        do {
            // A STATE record is named on its element, any other chain by its first element.
            if (file.HasAttribute("id")) {
                starts.push_back(NameToId(file.GetString("id")));
            } else if (file.GoToChild("Event")) {
                if (file.HasAttribute("id")) starts.push_back(NameToId(file.GetString("id")));
                file.GoToParent();
            }
        } while (file.GoToNextSibling("Event"));
    }
    return starts;
}

std::vector<int> Reachable(const EventEngine& events, const std::vector<int>& starts)
{
    std::vector<int> ids;
    std::set<int> seen;
    for (int start : starts)
        for (int id = start; id != -1 && seen.insert(id).second;) {
            const EventData* record = events.FindEvent(id);
            if (!record) break;
            ids.push_back(id);
            id = record->next;
        }
    return ids;
}

TEST(SavedLevelContinue, EveryShippedLevelContinuesItsWaitingChainsInAFreshGame)
{
    ScratchFolder scratch("saved_level_continue");
    scratch.Write("Root.xml",
                  "<Root><LoadData>" + scratch.Prefix() +
                      "LoadData.xml</LoadData><LevelDirectory>Assets\\LevelData\\LevelDirectory.xml"
                      "</LevelDirectory></Root>");
    scratch.Write("LoadData.xml", R"(<LoadData><NewGame level="1" mission="0"/></LoadData>)");
    scratch.Write("LoadData.shipped.xml", R"(<LoadData><NewGame level="1" mission="0"/></LoadData>)");

    Game probe(scratch);
    const std::map<int, std::string> levels = probe.handler.fileReader.GetLevelDirectory();
    ASSERT_GE(levels.size(), 3u);
    bool sawFlareTimer = false;
    for (const auto& [number, path] : levels) {
        SCOPED_TRACE(path);
        // The saving game: a new game, the other levels read, the level read and rebuilt
        // (its events file read again at every build) as after deaths.
        Game saving(scratch);
        LevelData& record = saving.handler.record;
        ASSERT_TRUE(saving.handler.Load("NewGame"));
        for (const auto& [other, otherPath] : levels) {
            if (other == number) continue;
            saving.handler.ResetLevelData();
            record.level = other;
            record.mission = 0;
            ASSERT_TRUE(saving.handler.LoadLevelByNumber());
        }
        saving.handler.ResetLevelData();
        record.level = number;
        record.mission = 0;
        ASSERT_TRUE(saving.handler.LoadLevelByNumber());
        for (int retry = 0; retry < 3; ++retry) saving.events.LoadEventsFile(record.eventsPath);

        // A checkpoint in the middle of the level: every Timer of its chains waits, every
        // chain it starts is queued, and one element of its own runs next.
        const std::vector<int> ids = Reachable(saving.events, ChainStarts(record));
        ASSERT_FALSE(ids.empty());
        EventEngineSnapshot& state = record.eventState;
        state.ActiveTimerEvents.count = 0;
        state.EventQueue.count = 0;
        for (int id : ids)
            if (saving.events.FindEvent(id)->type == EVENT_TIMER) state.ActiveTimerEvents.Add(id);
        for (int start : ChainStarts(record)) state.EventQueue.Add(start);
        state.current_event = ids.back();
        record.mission = 1;
        record.currentUpgrade = 2;
        saving.handler.Save();

        // A fresh game continues it.
        Game continuing(scratch);
        ASSERT_TRUE(continuing.handler.Load("Load"));
        const LevelData& back = continuing.handler.record;
        EXPECT_EQ(back.level, number);
        EXPECT_EQ(back.mission, 1);
        EXPECT_EQ(back.currentUpgrade, 2);
        const auto same = [&](int id, const char* what) {
            EXPECT_NE(continuing.events.FindEvent(id), nullptr) << what << " " << id;
            EXPECT_EQ(ChainOf(continuing.events, id), ChainOf(saving.events, id)) << what << " " << id;
        };
        ASSERT_EQ(back.eventState.ActiveTimerEvents.count, state.ActiveTimerEvents.count);
        for (int id : back.eventState.ActiveTimerEvents) {
            same(id, "a waiting timer");
            for (const auto& [type, target, time] : ChainOf(continuing.events, id))
                sawFlareTimer = sawFlareTimer || (type == EVENT_ACTIVATE_SOLAR_FLARE && id < -1);
        }
        for (int id : back.eventState.EventQueue) same(id, "a queued chain");
        same(back.eventState.current_event, "the running element");
        // The saved entities carry the chains under the ids the saving game gave them.
        std::multiset<int> before, after;
        for (const EntityData& e : record.entities)
            if (e.saved && e.kind != ENTITY_KIND_PLAYER)
                for (int chain : {e.eventId, e.enterEvent, e.leaveEvent}) before.insert(chain);
        for (const EntityData& e : back.entities)
            if (e.kind != ENTITY_KIND_PLAYER)
                for (int chain : {e.eventId, e.enterEvent, e.leaveEvent}) after.insert(chain);
        EXPECT_EQ(after, before);
    }
    EXPECT_TRUE(sawFlareTimer) << "the storm's flare cycle waits in a timer of an automatic id";
}

}  // namespace
