// A small game's level data in a scratch folder: the fixture files of
// fixtures/savedgame with "@DIR@" replaced by the folder, so that the files name each
// other by full paths, and a save writes its set and the load-data file there and never
// into the repository. Also a sound library with the fixture's two tracks and helpers to
// compare spawn records and chains.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "level/EventEngine.h"
#include "level/LevelData.h"
#include "level/LevelTestSupport.h"
#include "shell/MusicDesc.h"
#include "shell/NameId.h"
#include "shell/SoundLibrary.h"

class SavedGameFiles {
public:
    explicit SavedGameFiles(const std::string& stem) : scratch(stem)
    {
        const std::filesystem::path source =
            std::filesystem::path(STARWAKE_TEST_DIR) / "fixtures" / "savedgame";
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string content = text.str();
            for (size_t at = content.find("@DIR@"); at != std::string::npos; at = content.find("@DIR@", at))
                content.replace(at, 5, scratch.Prefix());
            scratch.Write(entry.path().filename().string(), content);
        }
        for (const char* name : {"Calm", "Fight"}) {
            MusicDesc desc;
            desc.id = NameToId(name);
            desc.path = std::string(name) + ".ogg";
            music.music[desc.id] = desc;
        }
    }

    std::string Dir() const { return scratch.Prefix(); }
    std::string SavedFolder() const { return scratch.Prefix() + "Saved Level/"; }
    std::string Read(const std::string& name) const { return scratch.Read(name); }
    void Write(const std::string& name, const std::string& text) const { scratch.Write(name, text); }

    ScratchFolder scratch;
    SoundLibrary music;
};

// The (type, target, time) of each element of a chain, in chain order.
inline std::vector<std::tuple<int, int, float>> ChainOf(const EventEngine& events, int chain)
{
    std::vector<std::tuple<int, int, float>> out;
    for (int id = chain; id != -1 && out.size() < 100;) {
        const EventData* record = events.FindEvent(id);
        if (!record) break;
        out.emplace_back(record->type, record->target, record->time);
        id = record->next;
    }
    return out;
}

// Two spawn records agree in everything a save keeps (the orientation to four decimals).
inline void ExpectSameRecord(const EntityData& a, const EntityData& b, const EventEngine& events)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.nameId, b.nameId);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.active, b.active);
    EXPECT_EQ(a.health, b.health);
    EXPECT_EQ(a.constant, b.constant);
    EXPECT_EQ(a.isMovable, b.isMovable);
    EXPECT_EQ(a.collidesWithProps, b.collidesWithProps);
    EXPECT_EQ(a.saved, b.saved);
    if (a.kind == ENTITY_KIND_TRIGGER_SPOT) {
        EXPECT_EQ(a.radius, b.radius);
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.orientation.m[i], b.orientation.m[i], 0.00005f) << "element " << i;
    EXPECT_EQ(a.eventId == -1, b.eventId == -1);
    EXPECT_EQ(a.enterEvent == -1, b.enterEvent == -1);
    EXPECT_EQ(a.leaveEvent == -1, b.leaveEvent == -1);
    EXPECT_EQ(ChainOf(events, a.eventId), ChainOf(events, b.eventId));
    EXPECT_EQ(ChainOf(events, a.enterEvent), ChainOf(events, b.enterEvent));
    EXPECT_EQ(ChainOf(events, a.leaveEvent), ChainOf(events, b.leaveEvent));
}
