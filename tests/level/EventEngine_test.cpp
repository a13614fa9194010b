// The event engine: chains read from events files and entity containers (with the malformed
// elements left out), the saved form read back, one element per frame along a chain with
// the first-in first-out queue, timers, STATE counts, prop moves and turns, every action's
// bus message, sounds, and the checkpoint snapshot taken and restored.
#include "level/EventEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "level/EventLevel.h"
#include "objects/CatalogueTestSupport.h"
#include "objects/EntityTestSupport.h"
#include "objects/Prop.h"
#include "objects/PropCatalogue.h"
#include "render/ParticleEmitter.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

namespace {

// The level as the engine sees it: active entities by spawn id.
class FakeLevel : public EventLevel {
public:
    // An index other than 0 finds nothing, so a spawn id stands for at most one entity here. An id
    // that is not in the map gives null, which is how the tests present a target that is not
    // active.
    Entity* FindEntity(int spawnId, int index) override
    {
        const auto found = active.find(spawnId);
        return found == active.end() || index != 0 ? nullptr : found->second;
    }
    // The map does not own its entities. Tests put in pointers to their own locals, so an entry
    // has to go before its entity dies if the engine is to be updated again.
    std::map<int, Entity*> active;
};

// Reads one chain from a container element given as text.
int ParseText(EventEngine& engine, const std::string& text)
{
    // The check on the element name is an EXPECT because the ASSERT macros return without a value,
    // which a function returning int cannot do. The id given back is that of the chain's first
    // element, or -1 when nothing usable was read.
    XMLReader reader;
    reader.OpenFromText(text);
    const int id = engine.ParseEventChain(reader);
    EXPECT_EQ(reader.GetElementName(), "Chain") << "the reader is back on the container";
    return id;
}

// The ids along a chain from its first element, at most limit of them.
std::vector<int> Walk(const EventEngine& engine, int id, int limit = 10)
{
    // The walk ends at -1, at an id without a record, or at the limit. The limit is what ends it
    // on a looping chain: three looping elements walked with the default of 10 give ten ids, with
    // the first one four times among them.
    std::vector<int> ids;
    while (id != -1 && static_cast<int>(ids.size()) < limit) {
        const EventData* record = engine.FindEvent(id);
        if (!record) break;
        ids.push_back(id);
        id = record->next;
    }
    return ids;
}

std::vector<int> Types(const EventEngine& engine, int id)
{
    std::vector<int> types;
    // FindEvent is used without a null check because Walk lists an id only after finding its
    // record. Walk's default limit applies, so a chain longer than ten elements would be cut.
    for (int each : Walk(engine, id)) types.push_back(engine.FindEvent(each)->type);
    return types;
}

std::vector<int> Ids(const GrowingArray<int>& array)
{
    // The copy into a vector lets EXPECT_EQ compare a growing array with a literal list, order
    // included.
    return std::vector<int>(array.begin(), array.end());
}

// Common setup for the tests. The engine is declared after the services because its constructor
// takes the address of their sound system; members are destroyed in reverse order, so the engine
// also goes first. MSG_TRIGGER_EVENT is not among the types given to the log, so requests do not
// disturb the message counts that the tests check.
class EventEngineTest : public ::testing::Test {
protected:
    EventEngineTest()
        : log({MSG_ACTIVATE, MSG_INACTIVATE, MSG_ACTIVATE_SPAWN_POINT, MSG_START_DIALOGUE,
               MSG_MAKE_DESTRUCTIBLE, MSG_MAKE_INDESTRUCTIBLE, MSG_SHIELD_FROM_FLARE, MSG_UNSHIELD_FROM_FLARE,
               MSG_ACTIVATE_SOLAR_FLARE, MSG_INACTIVATE_SOLAR_FLARE}),
          engine(&services.sound)
    {
        engine.SetLevel(&level);
    }

    // Runs n frames of dt seconds.
    void Frames(int n, float dt = 0.02f)
    {
        for (int i = 0; i < n; ++i) engine.Update(dt);
    }

    // The values of the MSG_ACTIVATE messages logged so far, then forgets the log.
    std::vector<int> Activated()
    {
        std::vector<int> values;
        for (const Message& m : log.messages)
            if (m.type == MSG_ACTIVATE) values.push_back(m.value);
        // Messages of the other types are dropped here too, so a test that wants them has to read
        // the log before calling this. A second call without a frame in between gives an empty
        // list.
        log.messages.clear();
        return values;
    }

    // The request goes straight into Notify and not over the bus, so it works without a
    // subscription. Tests in which something else sends the request have to subscribe the engine
    // first.
    void Request(int id) { engine.Notify(Message(MSG_TRIGGER_EVENT, id)); }

    TestServices services;
    ScratchFolder folder;
    MessageLog log;
    FakeLevel level;
    EventEngine engine;
};

// Chain reading -----------------------------------------------------------------------

TEST_F(EventEngineTest, LoopFlagLinksTheLastElementBackToTheFirst)
{
    // Two spellings, "true" and "1", switch looping on. Other text, "yes" included, and a
    // container without the attribute leave the chain open.
    struct Case {
        const char* loop;
        bool loops;
    };
    const Case cases[] = {{"loop=\"true\"", true},   {"loop=\"1\"", true},    {"", false},
                          {"loop=\"false\"", false}, {"loop=\"yes\"", false}, {"loop=\"0\"", false}};
    for (const Case& c : cases) {
        const std::string text = std::string("<Chain ") + c.loop +
                                 "><Event type=\"Activate\" target_id=\"A\"/><Event type=\"Activate\" "
                                 "target_id=\"B\"/><Event type=\"Activate\" target_id=\"C\"/></Chain>";
        const int chain = ParseText(engine, text);
        // The limit of 3 stops the walk after one round; with the default of 10 a looping chain
        // would come back with repeats and fail the size check below.
        const std::vector<int> ids = Walk(engine, chain, 3);
        ASSERT_EQ(ids.size(), 3u) << c.loop;
        const EventData* last = engine.FindEvent(ids[2]);
        // A looping chain has no end mark: the last element's next is the id of the first, which
        // is also the chain id. The flag is stored in the elements, not just in the last one, as
        // the check on ids[0] shows.
        EXPECT_EQ(last->next, c.loops ? chain : -1) << c.loop;
        EXPECT_EQ(last->loop, c.loops) << c.loop;
        EXPECT_EQ(engine.FindEvent(ids[0])->loop, c.loops) << c.loop;
    }
}

TEST_F(EventEngineTest, NamedAndAutomaticIdsShareTheMap)
{
    // A given id is the hash of its name, and a chain is known by its first element's id. So a
    // chain that starts with a named element can be requested by that name.
    const int taken = NameToId("Gate");
    const int before =
        ParseText(engine, "<Chain><Event id=\"Gate\" type=\"Activate\" target_id=\"A\"/></Chain>");
    EXPECT_EQ(before, taken);

    const int chain = ParseText(engine,
                                "<Chain><Event type=\"Timer\" time=\"1\"/>"
                                "<Event id=\"Open\" type=\"Activate\" target_id=\"B\"/>"
                                "<Event type=\"Activate\" target_id=\"C\"/></Chain>");
    const std::vector<int> ids = Walk(engine, chain);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[1], NameToId("Open"));
    // Automatic ids lie below -1 (the end-of-chain mark), where no name id falls.
    EXPECT_LT(ids[0], -1);
    EXPECT_LT(ids[2], -1);
    EXPECT_NE(ids[0], ids[2]);
    // An engine that has handed out none stands at -1. The two unnamed elements here raise the
    // counter to -1 + 2 = 1, while "Gate" and "Open" bring their own ids and do not move it.
    EXPECT_EQ(engine.GetCurrentId(), 1) << "the counter counts the automatic ids handed out";
}

TEST_F(EventEngineTest, AutomaticIdsDependOnlyOnTheLevelTheChainAndThePlaceInIt)
{
    const std::string chain =
        "<Chain><Event type=\"Timer\" time=\"1\"/><Event type=\"Activate\" target_id=\"C\"/>"
        "</Chain>";
    // BeginLevelFiles has to come before the parse, since the ids depend on the level it sets. The
    // key tells chains of one level apart. The result is the full list of ids, so comparing two
    // reads compares the unnamed elements as well.
    const auto read = [&chain](EventEngine& into, int level, const std::string& key) {
        XMLReader reader;
        reader.OpenFromText(chain);
        into.BeginLevelFiles(level);
        return Walk(into, into.ParseEventChain(reader, key));
    };
    const std::vector<int> fresh = read(engine, 3, "events Level3.xml 4");
    ASSERT_EQ(fresh.size(), 2u);

    // An engine that read other levels and chains first, and whose counter was moved by a
    // restore, hands out the same ids for the same chain.
    EventEngine busy;
    read(busy, 1, "events Level1.xml 4");
    read(busy, 2, "events Level2.xml 0");
    ParseText(busy, chain);
    EventEngineSnapshot lower;
    // With this value the record differs from a default one, for which RestoreState falls back on
    // the engine's own last snapshot. The counter is moved on purpose: were the ids taken from it,
    // the read below could not match the list from the fresh engine.
    lower.current_id = 0;
    busy.RestoreState(lower);
    EXPECT_EQ(read(busy, 3, "events Level3.xml 4"), fresh);

    // Another level, another chain or the same chain read again.
    EXPECT_NE(read(busy, 4, "events Level3.xml 4"), fresh);
    EXPECT_NE(read(busy, 3, "events Level3.xml 5"), fresh);
    // The count is taken before the second read to show that the same ids mean the same records. A
    // chain that got its ids back but was stored twice would raise it.
    const size_t count = engine.GetEvents().size();
    EXPECT_EQ(read(engine, 3, "events Level3.xml 4"), fresh) << "read again, the chain keeps its ids";
    EXPECT_EQ(engine.GetEvents().size(), count);
}

TEST_F(EventEngineTest, MalformedElementsAreLeftOut)
{
    // A case with kept false expects the element to leave no record, and its type is then not
    // looked at. An unknown type is a kept case: it becomes an EVENT_NONE element in the chain,
    // whereas a missing type drops the element.
    struct Case {
        const char* name;
        const char* element;  // placed between two good Activate elements
        bool kept;
        int type;
    };
    const Case cases[] = {
        {"no type", "<Event target_id=\"X\"/>", false, 0},
        {"Activate without target_id", "<Event type=\"Activate\"/>", false, 0},
        {"StartDialogue without target_id", "<Event type=\"StartDialogue\"/>", false, 0},
        {"Timer without time", "<Event type=\"Timer\"/>", false, 0},
        {"Timer with unreadable time", "<Event type=\"Timer\" time=\"soon\"/>", false, 0},
        {"MoveProp without time", "<Event type=\"MoveProp\" target_id=\"P\"/>", false, 0},
        {"RotateProp without target_id", "<Event type=\"RotateProp\" time=\"1\"/>", false, 0},
        {"StartSound without sound", "<Event type=\"StartSound\"/>", false, 0},
        {"StopSound without sound", "<Event type=\"StopSound\"/>", false, 0},
        {"unknown type", "<Event type=\"Explode\" target_id=\"X\"/>", true, EVENT_NONE},
        {"flare types need nothing", "<Event type=\"ActivateSolarFlare\"/>", true,
         EVENT_ACTIVATE_SOLAR_FLARE},
        {"Timer with time 0", "<Event type=\"Timer\" time=\"0\"/>", true, EVENT_TIMER},
        {"other element names are not read", "<Note type=\"Activate\" target_id=\"X\"/>", false, 0},
        {"empty id takes an automatic one", "<Event id=\"\" type=\"Inactivate\" target_id=\"X\"/>", true,
         EVENT_INACTIVATE},
    };
    for (const Case& c : cases) {
        // Each case needs an engine of its own, because the size check at the end counts every
        // record held. The records of an earlier case would add to it.
        EventEngine fresh;
        const std::string text = std::string("<Chain><Event type=\"Activate\" target_id=\"A\"/>") +
                                 c.element + "<Event type=\"Activate\" target_id=\"B\"/></Chain>";
        XMLReader reader;
        reader.OpenFromText(text);
        const int chain = fresh.ParseEventChain(reader);
        // The two good elements must end up linked to each other when the middle one is dropped.
        // For a Timer without time the walk gives Activate, Activate and two records; for a Timer
        // with time 0 it gives Activate, Timer, Activate and three.
        std::vector<int> expected = {EVENT_ACTIVATE};
        if (c.kept) expected.push_back(c.type);
        expected.push_back(EVENT_ACTIVATE);
        EXPECT_EQ(Types(fresh, chain), expected) << c.name;
        EXPECT_EQ(static_cast<int>(fresh.GetEvents().size()), static_cast<int>(expected.size())) << c.name;
    }
}

TEST_F(EventEngineTest, ContainersWithoutUsableEventsGiveNoChain)
{
    // An empty container, one whose children have another name and one whose events all fail to
    // read give the same answer, -1. That is also the end-of-chain mark, so callers can treat "no
    // chain" and "end of chain" alike.
    EXPECT_EQ(ParseText(engine, "<Chain/>"), -1);
    EXPECT_EQ(ParseText(engine, "<Chain><Other/></Chain>"), -1);
    EXPECT_EQ(ParseText(engine, "<Chain><Event/><Event target_id=\"A\"/></Chain>"), -1);
    EXPECT_TRUE(engine.GetEvents().empty());
    EXPECT_EQ(engine.GetCurrentId(), -1) << "elements that cannot be read take no automatic id";
}

// The record that was read first wins, so its target stays "Old". The second chain then begins at
// its next usable element, which is unnamed, and its id is an automatic one. Whoever asks for
// "Door" gets the old chain.
TEST_F(EventEngineTest, DuplicateIdKeepsTheFirstRecord)
{
    ParseText(engine, "<Chain><Event id=\"Door\" type=\"Activate\" target_id=\"Old\"/></Chain>");
    const int chain = ParseText(engine,
                                "<Chain><Event id=\"Door\" type=\"Activate\" target_id=\"New\"/>"
                                "<Event type=\"Inactivate\" target_id=\"B\"/></Chain>");
    EXPECT_EQ(engine.FindEvent(NameToId("Door"))->target, NameToId("Old"));
    EXPECT_NE(chain, NameToId("Door")) << "the skipped element is not the first";
    EXPECT_EQ(Types(engine, chain), std::vector<int>{EVENT_INACTIVATE});
}

// One chain holds an element of each kind to be checked, and the indexes below follow the order in
// the text. The last one names a sound that was not added and is still kept, which makes nine.
TEST_F(EventEngineTest, FieldsOfEachTypeAreRead)
{
    const int chain =
        ParseText(engine,
                  "<Chain><Event type=\"Timer\" time=\"2.5\"/>"
                  "<Event type=\"MoveProp\" target_id=\"Crate\" time=\"4\" "
                  "target_position=\"1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, -20, 30.5, 1\"/>"
                  "<Event type=\"MoveProp\" target_id=\"Crate\" time=\"4\"/>"
                  "<Event type=\"RotateProp\" target_id=\"Crate\" time=\"2\" rotation=\"0, 90,45\"/>"
                  "<Event type=\"AddToTriggerState\" target_id=\"Gates\"/>"
                  "<Event type=\"PlaySound\" sound=\"Alarm\"/><Event type=\"StartSound\" sound=\"Alarm\"/>"
                  "<Event type=\"StopSound\" sound=\"Alarm\"/><Event type=\"PlaySound\" "
                  "sound=\"NoSuchSound\"/></Chain>");
    const std::vector<int> ids = Walk(engine, chain);
    ASSERT_EQ(ids.size(), 9u);
    EXPECT_FLOAT_EQ(engine.FindEvent(ids[0])->time, 2.5f);
    const EventData* move = engine.FindEvent(ids[1]);
    EXPECT_EQ(move->target, NameToId("Crate"));
    // The position is taken from the last row of the sixteen numbers, that is from the 13th to the
    // 15th: 10, -20 and 30.5. The rest of the matrix is the identity here. Numbers may be parted
    // by commas or, as in the moving tests, by blanks alone.
    EXPECT_EQ(move->vector.x, 10.0f);
    EXPECT_EQ(move->vector.y, -20.0f);
    EXPECT_EQ(move->vector.z, 30.5f);
    // A MoveProp without a position is kept and aims at the origin, whereas one without a time is
    // left out.
    const EventData* origin = engine.FindEvent(ids[2]);
    EXPECT_EQ(origin->vector.x + origin->vector.y + origin->vector.z, 0.0f) << "missing position: the origin";
    const EventData* turn = engine.FindEvent(ids[3]);
    EXPECT_EQ(turn->vector.y, 90.0f);
    EXPECT_EQ(turn->vector.z, 45.0f);
    EXPECT_EQ(engine.FindEvent(ids[4])->target, NameToId("Gates"));
    // PlaySound and StartSound are two spellings of one type. The sound's name is hashed into
    // target, the same field that holds the entity for other types.
    EXPECT_EQ(engine.FindEvent(ids[5])->type, EVENT_PLAY_SOUND);
    EXPECT_EQ(engine.FindEvent(ids[6])->type, EVENT_PLAY_SOUND);
    EXPECT_EQ(engine.FindEvent(ids[7])->target, NameToId("Alarm"));
    // No sound list entry for "Alarm" was made before reading: no instance.
    EXPECT_EQ(engine.GetSound(NameToId("Alarm")), nullptr);
}

TEST_F(EventEngineTest, OneSoundInstancePerSoundName)
{
    // The sound has to be added before the chain is read, because the instance is made while
    // reading. Three elements over two chains then name "Alarm" and still share one instance, so a
    // StopSound can reach what an earlier PlaySound started.
    const int alarm = services.AddSound("Alarm");
    ParseText(engine,
              "<Chain><Event type=\"PlaySound\" sound=\"Alarm\"/><Event type=\"StartSound\" "
              "sound=\"Alarm\"/><Event type=\"StopSound\" sound=\"Hum\"/></Chain>");
    EXPECT_NE(engine.GetSound(alarm), nullptr);
    EXPECT_EQ(services.LiveSounds(), 1);
    ParseText(engine, "<Chain><Event type=\"PlaySound\" sound=\"Alarm\"/></Chain>");
    EXPECT_EQ(services.LiveSounds(), 1);
    EXPECT_EQ(engine.GetSound(NameToId("Hum")), nullptr) << "a StopSound makes no instance";
}

// Events files ---------------------------------------------------------------------------

TEST_F(EventEngineTest, EventsFileGivesChainsAndStateRecords)
{
    const std::string path =
        folder.Write("Events.xml",
                     "<Events>"
                     " <Event trigger=\"Start\"><Event id=\"Intro\" type=\"StartDialogue\" "
                     "target_id=\"Hello\"/><Event type=\"Activate\" target_id=\"A\"/></Event>"
                     " <Other trigger=\"STATE\" id=\"Ignored\" count=\"1\"/>"
                     " <Event trigger=\"STATE\" id=\"AllGates\" count=\"3\" loop=\"true\">"
                     "  <Event type=\"Activate\" target_id=\"Exit\"/></Event>"
                     " <Event trigger=\"STATE\" id=\"AllGates\" count=\"1\">"
                     "  <Event id=\"Never\" type=\"Activate\" target_id=\"X\"/></Event>"
                     " <Event trigger=\"STATE\" id=\"NoCount\"><Event id=\"NoCountChain\" "
                     "type=\"Activate\" target_id=\"X\"/></Event>"
                     "</Events>");
    engine.LoadEventsFile(path);
    const int state = NameToId("AllGates");
    const EventData* record = engine.FindEvent(state);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, EVENT_STATE);
    // A STATE record keeps its required count in time, here 3, and counts up in elapsed. These are
    // the fields in which a Timer keeps its seconds.
    EXPECT_EQ(record->time, 3.0f);
    EXPECT_FALSE(record->loop);
    EXPECT_EQ(Ids(engine.GetStateEvents()), std::vector<int>{state});
    // The STATE chain loops on itself (its container's flag), not through the record.
    const int chain = record->next;
    // The chain has a single element, so looping makes it its own successor. The record stays
    // outside the loop, and going round does not pass through it again.
    EXPECT_EQ(engine.FindEvent(chain)->next, chain);
    EXPECT_EQ(engine.FindEvent(NameToId("Intro"))->type, EVENT_START_DIALOGUE);
    EXPECT_TRUE(engine.IsIdFree(NameToId("Never"))) << "a duplicate STATE is skipped with its chain";
    EXPECT_TRUE(engine.IsIdFree(NameToId("Ignored")));
    EXPECT_TRUE(engine.IsIdFree(NameToId("NoCount")));
    EXPECT_TRUE(engine.IsIdFree(NameToId("NoCountChain")));
}

TEST_F(EventEngineTest, LoadingAFileAgainAddsNothing)
{
    const std::string path =
        folder.Write("Events.xml",
                     "<Events><Event trigger=\"STATE\" id=\"S\" count=\"1\">"
                     "<Event type=\"Activate\" target_id=\"A\"/></Event>"
                     "<Event trigger=\"x\"><Event id=\"Named\" type=\"Activate\" target_id=\"B\"/>"
                     "<Event type=\"Activate\" target_id=\"C\"/></Event></Events>");
    engine.LoadEventsFile(path);
    const size_t first = engine.GetEvents().size();
    // Four records: the STATE record "S", its Activate, the element "Named" and the unnamed one
    // after it. The second load must recognise the two unnamed elements as well, or the size would
    // grow to six.
    EXPECT_EQ(first, 4u);
    const std::vector<int> walked = Walk(engine, NameToId("Named"));
    engine.LoadEventsFile(path);
    EXPECT_EQ(engine.GetEvents().size(), first) << "the unnamed elements are the same ones again";
    EXPECT_EQ(engine.GetStateEvents().count, 1);
    EXPECT_EQ(Walk(engine, NameToId("Named")), walked);

    // A file that is not there leaves the records as they were, so a level without an events file
    // needs no special case in the caller.
    engine.LoadEventsFile(folder.path.string() + "/Missing.xml");
    EXPECT_EQ(engine.GetEvents().size(), first);
}

// Saved form ---------------------------------------------------------------------------

class SavedChain {
public:
    // Saves the chain into a container element and reads it back into the other engine.
    SavedChain(EventEngine& from, int chainId, EventEngine& into, const std::string& path)
    {
        XMLReader writer;
        writer.Create(path, "Props");
        writer.AddChild("Event");
        writer.SetAttribute("trigger", "OnDeath");
        // SaveEvents writes into the element the writer stands on and has to leave the writer
        // there, as the check below confirms. The file must be saved before the reader opens it.
        from.SaveEvents(writer, chainId);
        EXPECT_EQ(writer.GetElementName(), "Event");
        writer.Save();

        XMLReader reader;
        reader.Open(path);
        reader.GoToChild("Event");
        written = 0;
        // The reader goes back up only if it went down. With no children it is still on the
        // container, which is where ParseEventChain expects it in both cases.
        if (reader.GoToChild("Event")) {
            do ++written;
            while (reader.GoToNextSameName());
            reader.GoToParent();
        }
        id = into.ParseEventChain(reader);
    }
    int written = 0;
    int id = -1;
};

TEST_F(EventEngineTest, SavedChainsReadBackTheSame)
{
    const int chain = ParseText(
        engine,
        "<Chain loop=\"true\"><Event id=\"First\" type=\"MoveProp\" target_id=\"Crate\" time=\"1.5\" "
        "target_position=\"1 0 0 0 0 1 0 0 0 0 1 0 12.25 -3.5 700 1\"/>"
        "<Event type=\"RotateProp\" target_id=\"Crate\" time=\"2\" rotation=\"10.5, -90, 0.25\"/>"
        "<Event type=\"Timer\" time=\"0.75\"/><Event type=\"PlaySound\" sound=\"Alarm\"/>"
        "<Event type=\"StopSound\" sound=\"Alarm\"/><Event type=\"AddToTriggerState\" target_id=\"Gates\"/>"
        "<Event type=\"ShieldPlayerFromSolarFlare\"/><Event type=\"Whatever\"/>"
        "<Event type=\"InactivateEmitter\" target_id=\"Vent\" emitter_type=\"constant\"/></Chain>");
    // A second engine is needed: the first already holds these elements, and reading into it could
    // not show which fields came from the file.
    EventEngine back;
    SavedChain saved(engine, chain, back, folder.path.string() + "/Saved.xml");
    EXPECT_EQ(saved.written, 9) << "a looping chain is written once";
    // The type 19 element is written bare and adds nothing when read back.
    const std::vector<int> ids = Walk(back, saved.id);
    // Nine elements were written, but the "Whatever" element has no type in the file and is left
    // out like any element without one. The elements after it move up by one, so the
    // InactivateEmitter, ninth in the text, is ids[7].
    ASSERT_EQ(ids.size(), 8u);
    // The loop flag belongs to the container, and here the container was given nothing but its
    // trigger. A caller that wants the loop kept has to write that attribute itself.
    EXPECT_EQ(back.FindEvent(ids.back())->next, -1) << "read back, it does not loop";
    EXPECT_EQ(
        Types(back, saved.id),
        (std::vector<int>{EVENT_MOVE_PROP, EVENT_ROTATE_PROP, EVENT_TIMER, EVENT_PLAY_SOUND, EVENT_STOP_SOUND,
                          EVENT_ADD_TO_TRIGGER_STATE, EVENT_SHIELD_FROM_FLARE, EVENT_INACTIVATE_EMITTER}));
    const EventData* move = back.FindEvent(ids[0]);
    EXPECT_EQ(move->target, NameToId("Crate"));
    EXPECT_FLOAT_EQ(move->time, 1.5f);
    EXPECT_FLOAT_EQ(move->vector.x, 12.25f);
    EXPECT_FLOAT_EQ(move->vector.y, -3.5f);
    EXPECT_FLOAT_EQ(move->vector.z, 700.0f);
    const EventData* turn = back.FindEvent(ids[1]);
    EXPECT_FLOAT_EQ(turn->vector.x, 10.5f);
    EXPECT_FLOAT_EQ(turn->vector.y, -90.0f);
    EXPECT_FLOAT_EQ(turn->vector.z, 0.25f);
    EXPECT_FLOAT_EQ(back.FindEvent(ids[2])->time, 0.75f);
    EXPECT_EQ(back.FindEvent(ids[3])->target, NameToId("Alarm"));
    EXPECT_EQ(back.FindEvent(ids[5])->target, NameToId("Gates"));
    EXPECT_EQ(back.FindEvent(ids[7])->target, NameToId("Vent"));
    EXPECT_TRUE(back.IsIdFree(NameToId("First"))) << "no id is written";
}

TEST_F(EventEngineTest, SavingStopsAtTheEndOrWhereAWalkWouldRepeat)
{
    // An id without a record writes no element and is no error. The container in the file is then
    // empty and reads back as -1.
    EventEngine back;
    SavedChain unknown(engine, 4242, back, folder.path.string() + "/Unknown.xml");
    EXPECT_EQ(unknown.written, 0);
    EXPECT_EQ(unknown.id, -1);

    // Saved from its second element, a looping chain never comes back to that id.
    const int chain = ParseText(engine,
                                "<Chain loop=\"1\"><Event type=\"Activate\" target_id=\"A\"/><Event "
                                "type=\"Activate\" target_id=\"B\"/><Event type=\"Activate\" "
                                "target_id=\"C\"/></Chain>");
    // Followed from B the links give B, C, A, and the next step would be B again. Three elements
    // are expected, so the walk has to end by comparing with the id it started from and not with
    // the first element of the chain.
    const int second = engine.FindEvent(chain)->next;
    SavedChain middle(engine, second, back, folder.path.string() + "/Middle.xml");
    EXPECT_EQ(middle.written, 3);

    // A target id made from no name is written as empty text.
    EventEngine other;
    const std::string path =
        folder.Write("Numbers.xml", "<Chain><Event type=\"Activate\" target_id=\"Z\"/></Chain>");
    XMLReader reader;
    reader.Open(path);
    const int one = other.ParseEventChain(reader);
    SavedChain plain(other, one, back, folder.path.string() + "/Plain.xml");
    EXPECT_EQ(back.FindEvent(plain.id)->target, NameToId("Z"));
}

// Running chains -----------------------------------------------------------------------

// Three Activate elements with targets 1, 2, 3 under the given loop flag; gives the chain id.
int ActivateChain(EventEngine& engine, const std::string& a, const std::string& b, const std::string& c,
                  const char* loop = "")
{
    XMLReader reader;
    reader.OpenFromText(std::string("<Chain ") + loop + "><Event type=\"Activate\" target_id=\"" + a +
                        "\"/><Event type=\"Activate\" target_id=\"" + b +
                        "\"/><Event type=\"Activate\" target_id=\"" + c + "\"/></Chain>");
    return engine.ParseEventChain(reader);
}

// A request that finds the engine idle becomes the current chain and does not enter the queue.
// Later ones go in at the front and are taken from the back, so the queue reads third, second and
// yet second runs first.
TEST_F(EventEngineTest, OneElementPerFrameAndWaitingChainsInRequestOrder)
{
    const int first = ActivateChain(engine, "a1", "a2", "a3");
    const int second = ActivateChain(engine, "b1", "b2", "b3");
    const int third = ActivateChain(engine, "c1", "c2", "c3");
    Request(first);
    EXPECT_TRUE(Activated().empty()) << "nothing runs in the frame of the request";
    Request(second);
    Request(third);
    EXPECT_EQ(Ids(engine.GetEventQueue()), (std::vector<int>{third, second})) << "new ids go in at the front";

    std::vector<int> order;
    for (int frame = 0; frame < 9; ++frame) {
        engine.Update(0.02f);
        const std::vector<int> now = Activated();
        // Exactly one message per frame, also where one chain gives way to the next: the update
        // that runs a3 takes in the second chain as well, so that b1 follows without an empty
        // frame.
        ASSERT_EQ(now.size(), 1u) << "frame " << frame;
        order.push_back(now[0]);
    }
    const std::vector<int> expected = {NameToId("a1"), NameToId("a2"), NameToId("a3"),
                                       NameToId("b1"), NameToId("b2"), NameToId("b3"),
                                       NameToId("c1"), NameToId("c2"), NameToId("c3")};
    EXPECT_EQ(order, expected);
    Frames(1);
    EXPECT_TRUE(Activated().empty());
    EXPECT_EQ(engine.GetCurrentEvent(), -1);
}

// The first request becomes current, which leaves 40 ids to wait. They run from 1000 to 1039 with
// the newest in front, so index 0 holds 1039 and index 39 holds 1000. None of them has a record:
// an id is looked up when its turn comes and not when it is queued.
TEST_F(EventEngineTest, QueueGrowsWithoutLosingARequest)
{
    const int chain = ActivateChain(engine, "x", "y", "z");
    Request(chain);
    for (int i = 0; i < 40; ++i) Request(1000 + i);
    ASSERT_EQ(engine.GetEventQueue().count, 40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(engine.GetEventQueue()[i], 1039 - i);
}

TEST_F(EventEngineTest, RequestsThroughTheBusReachTheEngine)
{
    engine.Subscribe(MSG_TRIGGER_EVENT);
    const int chain = ActivateChain(engine, "x", "y", "z");
    Subscriber::Send(Message(MSG_TRIGGER_EVENT, chain));
    EXPECT_EQ(engine.GetCurrentEvent(), chain);
    engine.Unsubscribe(MSG_TRIGGER_EVENT);
}

TEST_F(EventEngineTest, ChainsStartFromAnyElementAndStateIdsRunAtOnce)
{
    const int chain = ActivateChain(engine, "m1", "m2", "m3");
    // Any element's id will do as a start. Two frames are enough here, since m1 is passed over and
    // the chain has two elements left.
    Request(engine.FindEvent(chain)->next);
    Frames(2);
    EXPECT_EQ(Activated(), (std::vector<int>{NameToId("m2"), NameToId("m3")}));

    const std::string path = folder.Write("Events.xml",
                                          "<Events><Event trigger=\"STATE\" id=\"Far\" count=\"99\">"
                                          "<Event type=\"Activate\" target_id=\"s1\"/></Event></Events>");
    engine.LoadEventsFile(path);
    // Asking for a STATE record by its id skips the counting. The count is 99 and nothing was
    // added to it, yet s1 is activated within two frames.
    Request(NameToId("Far"));
    Frames(2);
    EXPECT_EQ(Activated(), std::vector<int>{NameToId("s1")}) << "whatever its count";
}

// A chain that ends normally hands over in the same update, but an unknown id leaves the engine
// idle until the next one, with the queue still full. A request in that gap finds no current chain
// and overtakes the waiting one: the four updates give l1, l2, l3 and then w1.
TEST_F(EventEngineTest, AnUnknownIdIsDroppedAndTheQueueWaitsOneUpdate)
{
    const int waiting = ActivateChain(engine, "w1", "w2", "w3");
    const int late = ActivateChain(engine, "l1", "l2", "l3");
    Request(777777);
    Request(waiting);
    Frames(1);
    EXPECT_EQ(engine.GetCurrentEvent(), -1) << "the unknown id is dropped";
    // A request in the gap becomes current at once, ahead of the waiting chain.
    Request(late);
    EXPECT_EQ(engine.GetCurrentEvent(), late);
    Frames(4);
    EXPECT_EQ(Activated(),
              (std::vector<int>{NameToId("l1"), NameToId("l2"), NameToId("l3"), NameToId("w1")}));
}

TEST_F(EventEngineTest, ALoopingChainHoldsTheEngineUnlessItWaitsInATimer)
{
    const int loop = ActivateChain(engine, "r1", "r2", "r3", "loop=\"true\"");
    const int waiting = ActivateChain(engine, "q1", "q2", "q3");
    Request(loop);
    Request(waiting);
    // Thirty updates are ten rounds of three elements. The chain has no end at which the queue
    // would be asked, so q1 does not get its turn.
    Frames(30);
    std::vector<int> seen = Activated();
    EXPECT_EQ(seen.size(), 30u);
    for (int value : seen) EXPECT_NE(value, NameToId("q1"));

    // The second engine is driven through Notify, as Request speaks to the fixture's engine. Its
    // messages still reach the same log because they travel over the bus.
    EventEngine timed;
    timed.SetLevel(&level);
    XMLReader reader;
    reader.OpenFromText(
        "<Chain loop=\"true\"><Event type=\"Activate\" target_id=\"t1\"/>"
        "<Event type=\"Timer\" time=\"1\"/></Chain>");
    const int ticking = timed.ParseEventChain(reader);
    const int other = ActivateChain(timed, "o1", "o2", "o3");
    timed.Notify(Message(MSG_TRIGGER_EVENT, ticking));
    timed.Notify(Message(MSG_TRIGGER_EVENT, other));
    // In steps of 0.1 s: t1 runs in the first update, the Timer is listed in the second and frees
    // the engine, and o1 to o3 follow. The sixth is spare, and the timer is still far from its 1
    // s.
    for (int i = 0; i < 6; ++i) timed.Update(0.1f);
    EXPECT_EQ(Activated(),
              (std::vector<int>{NameToId("t1"), NameToId("o1"), NameToId("o2"), NameToId("o3")}));
    // These ten updates bring the timer past 1 s and the chain back to t1, but do not leave time
    // for a second full wait. That is why exactly one activation is expected.
    for (int i = 0; i < 10; ++i) timed.Update(0.1f);
    EXPECT_EQ(Activated(), std::vector<int>{NameToId("t1")}) << "the loop goes on after its timer";
}

// A step of 0.25 s is exact in binary, so the sums meet the limit without rounding. The waiting
// time goes 0 when listed, then 0.25, 0.5 and 0.75. Since 0.5 is not greater than 0.5, the timer
// comes due at the third step after listing.
TEST_F(EventEngineTest, TimersWaitStrictlyLongerThanTheirTime)
{
    XMLReader reader;
    reader.OpenFromText(
        "<Chain><Event type=\"Timer\" time=\"0.5\"/><Event type=\"Activate\" "
        "target_id=\"after\"/></Chain>");
    const int chain = engine.ParseEventChain(reader);
    Request(chain);
    Frames(1, 0.25f);  // the Timer is reached and listed
    EXPECT_EQ(Ids(engine.GetActiveTimerEvents()), std::vector<int>{chain});
    EXPECT_EQ(engine.GetCurrentEvent(), -1) << "the timer hands the engine over";
    Frames(2, 0.25f);  // 0.5 s waited: not yet due
    EXPECT_EQ(engine.GetActiveTimerEvents().count, 1);
    Frames(1, 0.25f);  // due: the rest is queued and taken in
    EXPECT_EQ(engine.GetActiveTimerEvents().count, 0);
    // The elapsed time is in the record, which outlives the wait. It goes back to 0 when the timer
    // fires so that a loop or a later request waits the full time again.
    EXPECT_EQ(engine.FindEvent(chain)->elapsed, 0.0f);
    EXPECT_TRUE(Activated().empty());
    Frames(1, 0.25f);
    EXPECT_EQ(Activated(), std::vector<int>{NameToId("after")});

    // A Timer of time 0 comes due at the first step with a frame time above 0.
    XMLReader zero;
    zero.OpenFromText(
        "<Chain><Event type=\"Timer\" time=\"0\"/><Event type=\"Activate\" target_id=\"z\"/></Chain>");
    const int instant = engine.ParseEventChain(zero);
    Request(instant);
    // Five updates without frame time leave the timer at 0, and 0 is not greater than 0, so it
    // stays listed. The 0.01 s step after them is enough.
    Frames(2, 0.0f);
    Frames(3, 0.0f);
    EXPECT_EQ(engine.GetActiveTimerEvents().count, 1);
    Frames(1, 0.01f);
    EXPECT_EQ(engine.GetActiveTimerEvents().count, 0);
}

// The list holds ids and the waiting time is in the record, so two entries of one timer look at
// the same number. They are still separate entries, and each of them has to release the rest of
// the chain once.
TEST_F(EventEngineTest, ATimerReachedTwiceIsListedTwiceAndSharesItsElapsedTime)
{
    XMLReader reader;
    reader.OpenFromText(
        "<Chain><Event type=\"Timer\" time=\"1\"/><Event type=\"Activate\" "
        "target_id=\"done\"/></Chain>");
    const int chain = engine.ParseEventChain(reader);
    Request(chain);
    Frames(2, 0.1f);  // listed once
    Request(chain);
    Frames(2, 0.1f);  // listed twice
    ASSERT_EQ(engine.GetActiveTimerEvents().count, 2);
    int fired = 0;
    // Forty steps of 0.1 s make 4 s, more than two waits of 1 s even if they came one after the
    // other. Activated empties the log in every pass, so no activation is counted twice.
    for (int i = 0; i < 40; ++i) {
        engine.Update(0.1f);
        fired += static_cast<int>(Activated().size());
    }
    EXPECT_EQ(fired, 2) << "each entry queues the rest of the chain";
    EXPECT_EQ(engine.GetActiveTimerEvents().count, 0);
}

TEST_F(EventEngineTest, StateRecordsFireOnceTheirCountIsReached)
{
    const std::string path =
        folder.Write("Events.xml",
                     "<Events><Event trigger=\"STATE\" id=\"Zero\" count=\"0\"><Event type=\"Activate\" "
                     "target_id=\"z\"/></Event><Event trigger=\"STATE\" id=\"Three\" count=\"3\"><Event "
                     "type=\"Activate\" target_id=\"three\"/></Event><Event trigger=\"x\"><Event "
                     "id=\"Count\" type=\"AddToTriggerState\" target_id=\"Three\"/></Event></Events>");
    engine.LoadEventsFile(path);
    // A count of 0 is met from the start, as 0 has already reached 0. The record fires at the
    // first update and leaves the list; its element runs in the update after that.
    Frames(1);  // Zero fires: its chain is queued and taken in
    EXPECT_EQ(Ids(engine.GetStateEvents()), std::vector<int>{NameToId("Three")});
    Frames(1);
    EXPECT_EQ(Activated(), std::vector<int>{NameToId("z")});

    const int count = NameToId("Count");
    for (int i = 0; i < 3; ++i) {
        Request(count);
        Frames(1);
        // One request of "Count" adds one, giving 1, 2 and 3. In the third pass the count is
        // complete but the record is still listed, because the records are checked before the
        // element runs within an update.
        EXPECT_EQ(engine.FindEvent(NameToId("Three"))->elapsed, static_cast<float>(i + 1));
    }
    EXPECT_EQ(engine.GetStateEvents().count, 1) << "fires at the update after the third count";
    Frames(1);
    EXPECT_EQ(engine.GetStateEvents().count, 0);
    EXPECT_TRUE(Activated().empty());
    Frames(1);
    EXPECT_EQ(Activated(), std::vector<int>{NameToId("three")});
    Request(count);
    Frames(3);
    // Firing set elapsed back to 0 and took the record off the list. The element still runs, but
    // adding works on listed records alone, so the chain cannot fire a second time.
    EXPECT_EQ(engine.FindEvent(NameToId("Three"))->elapsed, 0.0f) << "a fired record counts nothing";
    EXPECT_TRUE(Activated().empty());
}

TEST_F(EventEngineTest, RequestsSentWhileAnElementRunsWaitTheirTurn)
{
    const int inner = ActivateChain(engine, "i1", "i2", "i3");
    const int outer = ActivateChain(engine, "o1", "o2", "o3");
    // A receiver of the first activation asks for another chain, as a dying prop would.
    class Relay : public Subscriber {
    public:
        int chain = -1;
        bool sent = false;
        void Notify(Message) override
        {
            if (sent) return;
            sent = true;
            Send(Message(MSG_TRIGGER_EVENT, chain));
        }
    } relay;
    relay.chain = inner;
    relay.Subscribe(MSG_ACTIVATE);
    // The relay sends over the bus, so the engine has to listen there. The request finds the outer
    // chain current and is queued, which is why o2 and o3 come before i1.
    engine.Subscribe(MSG_TRIGGER_EVENT);
    Request(outer);
    Frames(6);
    engine.Unsubscribe(MSG_TRIGGER_EVENT);
    EXPECT_EQ(Activated(), (std::vector<int>{NameToId("o1"), NameToId("o2"), NameToId("o3"), NameToId("i1"),
                                             NameToId("i2"), NameToId("i3")}));
}

// Actions --------------------------------------------------------------------------------

TEST_F(EventEngineTest, EveryActionSendsItsMessage)
{
    struct Case {
        const char* element;
        int message;
        int value;
    };
    const Case cases[] = {
        {"<Event type=\"ActivateSpawnPoint\" target_id=\"Wave\"/>", MSG_ACTIVATE_SPAWN_POINT,
         NameToId("Wave")},
        {"<Event type=\"Activate\" target_id=\"Gate\"/>", MSG_ACTIVATE, NameToId("Gate")},
        {"<Event type=\"Inactivate\" target_id=\"Gate\"/>", MSG_INACTIVATE, NameToId("Gate")},
        {"<Event type=\"StartDialogue\" target_id=\"Talk\"/>", MSG_START_DIALOGUE, NameToId("Talk")},
        {"<Event type=\"MakeDestructible\" target_id=\"Wall\"/>", MSG_MAKE_DESTRUCTIBLE, NameToId("Wall")},
        {"<Event type=\"MakeIndestructible\" target_id=\"Wall\"/>", MSG_MAKE_INDESTRUCTIBLE,
         NameToId("Wall")},
        {"<Event type=\"ShieldPlayerFromSolarFlare\"/>", MSG_SHIELD_FROM_FLARE, 0},
        {"<Event type=\"UnshieldPlayerFromSolarFlare\"/>", MSG_UNSHIELD_FROM_FLARE, 0},
        {"<Event type=\"ActivateSolarFlare\"/>", MSG_ACTIVATE_SOLAR_FLARE, 0},
        {"<Event type=\"InactivateSolarFlare\"/>", MSG_INACTIVATE_SOLAR_FLARE, 0},
        {"<Event type=\"Activate\" target_id=\"NobodyHere\"/>", MSG_ACTIVATE, NameToId("NobodyHere")},
    };
    for (const Case& c : cases) {
        const int chain = ParseText(engine, std::string("<Chain>") + c.element + "</Chain>");
        Request(chain);
        // The first frame runs the single element. The second is there to show that nothing more
        // is sent, which the count of exactly one message then confirms.
        Frames(2);
        ASSERT_EQ(log.messages.size(), 1u) << c.element;
        EXPECT_EQ(log.messages[0].type, c.message) << c.element;
        EXPECT_EQ(log.messages[0].value, c.value) << c.element;
        EXPECT_EQ(log.messages[0].data, 0) << c.element;
        log.messages.clear();
    }
    // The silent types send nothing.
    const int quiet = ParseText(engine,
                                "<Chain><Event type=\"Nothing\"/><Event type=\"MoveProp\" target_id=\"None\" "
                                "time=\"1\"/><Event type=\"ActivateEmitter\" target_id=\"None\"/>"
                                "<Event type=\"AddToTriggerState\" target_id=\"None\"/></Chain>");
    Request(quiet);
    Frames(5);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(engine.GetLerpingEntities().count, 0) << "no active entity of that id";
}

TEST_F(EventEngineTest, SoundEventsPlayAndStopTheSharedInstance)
{
    const int alarm = services.AddSound("Alarm");
    const int chain = ParseText(engine,
                                "<Chain><Event type=\"PlaySound\" sound=\"Alarm\"/>"
                                "<Event type=\"Timer\" time=\"0.05\"/><Event type=\"StopSound\" "
                                "sound=\"Alarm\"/><Event type=\"PlaySound\" sound=\"Unknown\"/></Chain>");
    SoundEffectInstance* sound = engine.GetSound(alarm);
    ASSERT_NE(sound, nullptr);
    Request(chain);
    Frames(2);
    // The sound system needs an update of its own before slot tells whether an instance plays; a
    // slot of -1 means that it does not.
    services.sound.Update(0.02f);
    EXPECT_NE(sound->slot, -1) << "playing";
    // The Timer was listed in the second frame. At 0.02 s a frame it passes 0.05 s at the third
    // further step (0.06), the StopSound runs in the fourth and the unknown sound in the fifth,
    // where there is no instance to play. Six frames cover that.
    Frames(6);
    services.sound.Update(0.02f);
    EXPECT_EQ(sound->slot, -1) << "stopped";
}

// Moves and rotations ----------------------------------------------------------------------

TEST_F(EventEngineTest, MovesRunInAStraightLineAndOvershootByTheLastStep)
{
    TestEntity crate(ENTITY_KIND_PROP, 3, 1.0f, Vector3(0, 0, 0));
    level.active[NameToId("Crate")] = &crate;
    const int chain = ParseText(engine,
                                "<Chain><Event type=\"MoveProp\" target_id=\"Crate\" time=\"1\" "
                                "target_position=\"1 0 0 0 0 1 0 0 0 0 1 0 10 20 -40 1\"/></Chain>");
    Request(chain);
    Frames(1, 0.25f);  // listed; it makes its first step in the next frame
    ASSERT_EQ(engine.GetLerpingEntities().count, 1);
    EXPECT_EQ(engine.GetLerpingEntities()[0].entity_id, NameToId("Crate"));
    EXPECT_EQ(crate.GetPosition().x, 0.0f);
    Frames(2, 0.25f);
    // Two steps of 0.25 s make half of the one-second move: x is half of 10 and z half of -40. The
    // frame that listed the move does not count towards it.
    EXPECT_FLOAT_EQ(crate.GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(crate.GetPosition().z, -20.0f);
    EXPECT_EQ(crate.GetPosition().w, 1.0f);
    Frames(1, 0.4f);  // passes the end: made in full
    EXPECT_FLOAT_EQ(crate.GetPosition().x, 9.0f);
    // The move stands at 0.9 s, still below 1, so the whole step of 0.4 s is made. At 1.3 s y is
    // 1.3 * 20 = 26, past the target of 20. The entry is removed at the next update and the crate
    // stays where it is.
    Frames(1, 0.4f);
    EXPECT_FLOAT_EQ(crate.GetPosition().y, 26.0f);
    EXPECT_EQ(engine.GetLerpingEntities().count, 1);
    Frames(1, 0.4f);
    EXPECT_EQ(engine.GetLerpingEntities().count, 0) << "removed without a final placement";
    EXPECT_FLOAT_EQ(crate.GetPosition().y, 26.0f);
}

TEST_F(EventEngineTest, MovesAndTurnsOfNoTimeChangeNothingAndTheLaterMoveDecides)
{
    TestEntity crate(ENTITY_KIND_PROP, 3, 1.0f, Vector3(1, 2, 3));
    level.active[NameToId("Crate")] = &crate;
    // With time 0 the entries come off their lists without a step. Had the quarter turn about X
    // been made, element (1, 1) would be 0; it is still 1, and the crate has not gone to 50.
    const int still =
        ParseText(engine,
                  "<Chain><Event type=\"MoveProp\" target_id=\"Crate\" time=\"0\" "
                  "target_position=\"1 0 0 0 0 1 0 0 0 0 1 0 50 50 50 1\"/><Event "
                  "type=\"RotateProp\" target_id=\"Crate\" time=\"0\" rotation=\"90 0 0\"/></Chain>");
    Request(still);
    Frames(5);
    EXPECT_EQ(crate.GetPosition().x, 1.0f);
    EXPECT_EQ(crate.GetMatrix()(1, 1), 1.0f);
    EXPECT_EQ(engine.GetLerpingEntities().count + engine.GetRotatingEntities().count, 0);

    const int up = ParseText(engine,
                             "<Chain><Event type=\"MoveProp\" target_id=\"Crate\" time=\"10\" "
                             "target_position=\"1 0 0 0 0 1 0 0 0 0 1 0 1 100 3 1\"/></Chain>");
    const int down = ParseText(engine,
                               "<Chain><Event type=\"MoveProp\" target_id=\"Crate\" time=\"10\" "
                               "target_position=\"1 0 0 0 0 1 0 0 0 0 1 0 1 -100 3 1\"/></Chain>");
    Request(up);
    Request(down);
    // Both moves are on the list for the same crate, one rising towards 100 and one falling
    // towards -100 from y = 2. The entry added later writes the position last in an update, so the
    // crate ends below its start.
    Frames(4, 1.0f);
    ASSERT_EQ(engine.GetLerpingEntities().count, 2);
    EXPECT_LT(crate.GetPosition().y, 2.0f) << "the later move sets the position last";
}

TEST_F(EventEngineTest, RotationsTurnInStepsOfTheFrameTime)
{
    struct Case {
        float dt;
        int steps;
        float degrees;
    };
    // The turn is 45 degrees a second for 2 s. Steps of 0.0625 s fit exactly: 32 of them make 2 s
    // and 90 degrees. With 0.09375 s, 21 steps reach 1.96875 s, so a 22nd is made in full: 2.0625
    // * 45 = 92.8125. Both step lengths are exact in binary, so the count does not hang on
    // rounding.
    const Case cases[] = {{0.0625f, 32, 90.0f}, {0.09375f, 22, 92.8125f}};
    for (const Case& c : cases) {
        EventEngine turning;
        FakeLevel here;
        TestEntity door(ENTITY_KIND_PROP, 3, 1.0f, Vector3(4, 5, 6));
        here.active[NameToId("Door")] = &door;
        turning.SetLevel(&here);
        XMLReader reader;
        reader.OpenFromText(
            "<Chain><Event type=\"RotateProp\" target_id=\"Door\" time=\"2\" rotation=\"0 90 0\"/></Chain>");
        turning.Notify(Message(MSG_TRIGGER_EVENT, turning.ParseEventChain(reader)));
        turning.Update(c.dt);  // the turn is listed; it steps from the next update on
        ASSERT_EQ(turning.GetRotatingEntities().count, 1);
        int steps = 0;
        // A step is counted when the entry is still listed and its time has grown, so the update
        // that merely removes the entry is left out. The bound of 100 keeps a turn that never
        // finishes from hanging the test.
        while (turning.GetRotatingEntities().count > 0 && steps < 100) {
            const float before = turning.GetRotatingEntities()[0].current_time;
            turning.Update(c.dt);
            if (turning.GetRotatingEntities().count > 0 &&
                turning.GetRotatingEntities()[0].current_time > before)
                ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.dt;
        // About Y by a: row 0 = (cos a, 0, -sin a).
        const float angle = std::atan2(-door.GetMatrix()(0, 2), door.GetMatrix()(0, 0)) * 57.29578f;
        EXPECT_NEAR(angle, c.degrees, 0.01f) << c.dt;
        EXPECT_NEAR(door.GetMatrix()(1, 1), 1.0f, 1e-5f);
        EXPECT_EQ(door.GetPosition().x, 4.0f) << "the position row stays";
        EXPECT_EQ(door.GetMatrix()(0, 3), 0.0f) << "the fourth column stays";
    }
}

TEST_F(EventEngineTest, RotationsTurnAboutXThenYThenZ)
{
    // Quarter turns, each R on the left of the orientation, written out by hand: rows of the
    // upper-left 3x3 after one step of the whole rotation.
    struct Case {
        const char* rotation;
        // Example for "90 90 0", Y times X: row 0 of Y is (0, 0, -1), which takes row 2 of X, (0,
        // -1, 0), with the sign changed and gives (0, 1, 0). Multiplying by Z on the left then
        // makes row 1 of that product, (0, 0, 1), the first row of the "90 90 90" case.
        float rows[3][3];
    } cases[] = {
        // About X: (1,0,0), (0,c,s), (0,-s,c).
        {"90 0 0", {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
        // About Y: (c,0,-s), (0,1,0), (s,0,c).
        {"0 90 0", {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        // About Z: (c,s,0), (-s,c,0), (0,0,1).
        {"0 0 90", {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
        // Y times X: turned the other way round (X times Y) row 0 would be (0, 0, -1).
        {"90 90 0", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        // Z times Y times X.
        {"90 90 90", {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}},
        // A half turn about X flips up and forward.
        {"180 0 0", {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        TestEntity door(ENTITY_KIND_PROP, 3, 1.0f);
        level.active[NameToId("Door")] = &door;
        const int chain =
            ParseText(engine, std::string("<Chain><Event type=\"RotateProp\" target_id=\"Door\" "
                                          "time=\"1\" rotation=\"") +
                                  c.rotation + "\"/></Chain>");
        Request(chain);
        // The whole rotation must come in one step for the written-out rows to hold. Turns about
        // different axes do not commute, so many small X, Y and Z turns in alternation end in
        // another orientation than one large turn about each.
        Frames(2, 1.0f);  // listed, then one step of the whole rotation
        Frames(1, 1.0f);  // removed without turning further
        ASSERT_EQ(engine.GetRotatingEntities().count, 0);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(door.GetMatrix()(r, k), c.rows[r][k], 1e-5f) << r << k;
        // The door dies at the end of this pass, so its pointer is taken out of the level before
        // the next one.
        level.active.erase(NameToId("Door"));
    }
}

TEST_F(EventEngineTest, EmitterEventsSwitchTheConstantEmittersOfAProp)
{
    services.AddModel("crate.sdkmesh");
    PropCatalogue catalogue(services.Get());
    PropData type;
    type.name = "Vent";
    type.model = NameToId("crate.sdkmesh");
    type.effects[PROP_EFFECT_CONSTANT] = services.AddEmitter("Steam");
    Prop* prop = catalogue.CreateProp(type);
    EntityData record;
    record.kind = ENTITY_KIND_PROP;
    record.id = NameToId("Vent1");
    prop->InitFromSpawnRecord(record);
    // The prop is made inactive so that its constant emitter starts switched off, as checked
    // below. Otherwise the ActivateEmitter event would have nothing to change.
    prop->SetActive(false);
    TestEntity plain(ENTITY_KIND_ENEMY, 1, 1.0f);
    level.active[NameToId("Vent1")] = prop;
    level.active[NameToId("Plain")] = &plain;

    const int on = ParseText(engine,
                             "<Chain><Event type=\"ActivateEmitter\" target_id=\"Plain\"/>"
                             "<Event type=\"ActivateEmitter\" target_id=\"Vent1\"/></Chain>");
    const int off =
        ParseText(engine, "<Chain><Event type=\"InactivateEmitter\" target_id=\"Vent1\"/></Chain>");
    ParticleEmitter* steam = prop->GetEmitter(PROP_EFFECT_CONSTANT);
    ASSERT_NE(steam, nullptr);
    EXPECT_FALSE(steam->active);
    Request(on);
    Frames(3);
    EXPECT_TRUE(steam->active);
    Request(off);
    Frames(2);
    EXPECT_FALSE(steam->active);
    // The test owns the prop that CreateProp returned: it calls Release first and then deletes it.
    prop->Release();
    delete prop;
}

// Checkpoint snapshot --------------------------------------------------------------------

TEST_F(EventEngineTest, SnapshotHoldsTheRunningState)
{
    TestEntity crate(ENTITY_KIND_PROP, 3, 1.0f);
    level.active[NameToId("Crate")] = &crate;
    const std::string path = folder.Write(
        "Events.xml",
        "<Events><Event trigger=\"STATE\" id=\"Gates\" count=\"3\"><Event type=\"Activate\" "
        "target_id=\"exit\"/></Event><Event trigger=\"x\"><Event id=\"Count\" type=\"AddToTriggerState\" "
        "target_id=\"Gates\"/></Event><Event trigger=\"x\"><Event id=\"Wait\" type=\"Timer\" time=\"10\"/>"
        "<Event type=\"Activate\" target_id=\"late\"/></Event><Event trigger=\"x\"><Event id=\"Move\" "
        "type=\"MoveProp\" target_id=\"Crate\" time=\"10\" target_position=\"1 0 0 0 0 1 0 0 0 0 1 0 "
        "100 0 0 1\"/><Event type=\"RotateProp\" target_id=\"Crate\" time=\"10\" rotation=\"0 0 10\"/>"
        "</Event></Events>");
    engine.LoadEventsFile(path);
    Request(NameToId("Count"));
    Frames(1);
    Request(NameToId("Count"));
    Frames(1);
    Request(NameToId("Wait"));
    Request(NameToId("Move"));
    Request(4242);
    // The four frames list the timer, list the move, list the rotation and drop the unknown id
    // 4242. At 1 s each they stay well within the 10 s of all three, so everything is still under
    // way when the snapshot is taken.
    Frames(4, 1.0f);
    ASSERT_EQ(engine.GetLerpingEntities().count, 1);
    ASSERT_EQ(engine.GetRotatingEntities().count, 1);
    engine.TakeSnapshot();
    const EventEngineSnapshot& s = engine.GetSnapshot();
    EXPECT_EQ(s.current_event, engine.GetCurrentEvent());
    EXPECT_EQ(s.current_id, engine.GetCurrentId());
    EXPECT_EQ(Ids(s.ActiveTimerEvents), std::vector<int>{NameToId("Wait")});
    EXPECT_EQ(Ids(s.EventQueue), Ids(engine.GetEventQueue()));
    ASSERT_EQ(s.StateEvents.count, 1);
    // For a STATE record the snapshot holds its id and the count reached so far, 2 of 3. The
    // required count stays in the engine's record.
    EXPECT_EQ(s.StateEvents[0].id, NameToId("Gates"));
    EXPECT_EQ(s.StateEvents[0].states, 2.0f);
    ASSERT_EQ(s.LerpingEntities.count, 1);
    EXPECT_EQ(s.LerpingEntities[0].entity_id, NameToId("Crate"));
    EXPECT_EQ(s.RotatingEntities.count, 1);
}

TEST_F(EventEngineTest, RestoringGoesBackToTheCheckpoint)
{
    TestEntity crate(ENTITY_KIND_PROP, 3, 1.0f);
    level.active[NameToId("Crate")] = &crate;
    const std::string path = folder.Write(
        "Events.xml",
        "<Events><Event trigger=\"STATE\" id=\"Gates\" count=\"3\"><Event type=\"Activate\" "
        "target_id=\"exit\"/></Event><Event trigger=\"x\"><Event id=\"Count\" type=\"AddToTriggerState\" "
        "target_id=\"Gates\"/></Event><Event trigger=\"x\"><Event id=\"Wait\" type=\"Timer\" time=\"10\"/>"
        "<Event type=\"Activate\" target_id=\"late\"/></Event><Event trigger=\"x\"><Event id=\"Move\" "
        "type=\"MoveProp\" target_id=\"Crate\" time=\"10\" target_position=\"1 0 0 0 0 1 0 0 0 0 1 0 "
        "100 0 0 1\"/></Event></Events>");
    engine.LoadEventsFile(path);
    for (int i = 0; i < 2; ++i) {
        Request(NameToId("Count"));
        Frames(1);
    }
    Request(NameToId("Wait"));
    Request(NameToId("Move"));
    // The first frame lists the timer and hands over, the second lists the move and the third
    // steps it, so movedAt is 1 s.
    Frames(3, 1.0f);  // the timer waits; the move has made one step
    ASSERT_EQ(engine.GetLerpingEntities().count, 1);
    const float movedAt = engine.GetLerpingEntities()[0].current_time;
    engine.TakeSnapshot();
    EventEngineSnapshot checkpoint = engine.GetSnapshot();

    // After the checkpoint: the count completes and fires, the timer comes due, the move goes on.
    Request(NameToId("Count"));
    // Twelve seconds are enough for everything to finish: the third count completes "Gates", the
    // timer passes its 10 s and the move ends. The restore below therefore has to bring all three
    // back.
    Frames(12, 1.0f);
    EXPECT_EQ(engine.GetStateEvents().count, 0);
    EXPECT_EQ(engine.GetActiveTimerEvents().count, 0);

    // Retry: a rebuilt level holds the crate under the same id at a new place.
    TestEntity rebuilt(ENTITY_KIND_PROP, 3, 1.0f);
    level.active[NameToId("Crate")] = &rebuilt;
    engine.RestoreState(checkpoint);
    EXPECT_EQ(Ids(engine.GetStateEvents()), std::vector<int>{NameToId("Gates")});
    EXPECT_EQ(engine.FindEvent(NameToId("Gates"))->elapsed, 2.0f) << "back at 2 and unfired";
    EXPECT_EQ(Ids(engine.GetActiveTimerEvents()), std::vector<int>{NameToId("Wait")});
    // The snapshot lists waiting timers by id alone, without their time. This one fired after the
    // checkpoint and was reset, so it starts its 10 s anew.
    EXPECT_EQ(engine.FindEvent(NameToId("Wait"))->elapsed, 0.0f)
        << "the timer goes on from its record's value";
    ASSERT_EQ(engine.GetLerpingEntities().count, 1);
    // The entity pointer is looked up again in the level by entity_id. The one held at the
    // checkpoint belongs to the old crate, and using it would move the wrong entity.
    EXPECT_EQ(engine.GetLerpingEntities()[0].entity, &rebuilt);
    EXPECT_EQ(engine.GetLerpingEntities()[0].current_time, movedAt);
    Frames(1, 1.0f);
    // The place follows from the time since the move began, 10 units a second: at 1 + 1 = 2 s the
    // crate is at 20. The rebuilt crate gets there in one update although it made no earlier step
    // itself.
    EXPECT_NEAR(rebuilt.GetPosition().x, (movedAt + 1.0f) * 10.0f, 1e-4f);

    // Without an active entity of that id the move is dropped.
    level.active.clear();
    engine.RestoreState(checkpoint);
    EXPECT_EQ(engine.GetLerpingEntities().count, 0);

    // A record that was never filled restores the engine's own last snapshot.
    Frames(30, 1.0f);
    // The default record does not reset the engine to empty. Count, timer and id counter come back
    // from the snapshot that TakeSnapshot stored above, which the restores in between have not
    // replaced.
    engine.RestoreState(EventEngineSnapshot());
    EXPECT_EQ(engine.FindEvent(NameToId("Gates"))->elapsed, 2.0f);
    EXPECT_EQ(engine.GetActiveTimerEvents().count, 1);
    EXPECT_EQ(engine.GetCurrentId(), checkpoint.current_id);
}

TEST_F(EventEngineTest, RestoringSetsTheEventSoundsAsTheyWere)
{
    const int alarm = services.AddSound("Alarm");
    const int hum = services.AddSound("Hum");
    const int late = services.AddSound("Late");
    ParseText(engine,
              "<Chain><Event type=\"PlaySound\" sound=\"Alarm\"/><Event type=\"PlaySound\" sound=\"Hum\"/>"
              "<Event type=\"PlaySound\" sound=\"Missing\"/></Chain>");
    SoundEffectInstance* alarmSound = engine.GetSound(alarm);
    SoundEffectInstance* humSound = engine.GetSound(hum);
    alarmSound->Play();
    services.sound.Update(0.02f);
    ASSERT_NE(alarmSound->slot, -1);
    engine.TakeSnapshot();
    // The map gives for each sound id whether it was playing. As at() throws for a key that is not
    // there, these lines also show that a silent sound and one without an instance have entries.
    EXPECT_TRUE(engine.GetSnapshot().Sounds.at(alarm));
    EXPECT_FALSE(engine.GetSnapshot().Sounds.at(hum));
    EXPECT_FALSE(engine.GetSnapshot().Sounds.at(NameToId("Missing"))) << "no instance: not playing";
    const EventEngineSnapshot checkpoint = engine.GetSnapshot();

    // The state is turned round before the restore: Alarm is stopped, Hum plays, and Late is read
    // and played with no entry in the checkpoint. The restore has to act on each of the three in
    // its own way.
    services.sound.StopSound(alarmSound);
    humSound->Play();
    ParseText(engine, "<Chain><Event type=\"PlaySound\" sound=\"Late\"/></Chain>");
    engine.GetSound(late)->Play();
    services.sound.Update(0.02f);
    ASSERT_NE(humSound->slot, -1);

    engine.RestoreState(checkpoint);
    services.sound.Update(0.02f);
    EXPECT_NE(alarmSound->slot, -1) << "played at the checkpoint: started again";
    EXPECT_EQ(humSound->slot, -1) << "silent at the checkpoint: stopped";
    EXPECT_EQ(engine.GetSound(late)->slot, -1) << "read after the checkpoint: stopped";
}

TEST_F(EventEngineTest, RunningStateCarriesIntoTheNextLevelsSnapshot)
{
    const int chain = ActivateChain(engine, "p1", "p2", "p3");
    // The same chain is asked for twice: the first request makes it current and the second waits
    // in the queue, as equal ids are not merged. Loading the next file leaves both in place, so
    // the snapshot holds them beside the new STATE record.
    Request(chain);
    Request(chain);
    const std::string path = folder.Write("Next.xml",
                                          "<Events><Event trigger=\"STATE\" id=\"NextState\" count=\"2\">"
                                          "<Event type=\"Activate\" target_id=\"n\"/></Event></Events>");
    engine.LoadEventsFile(path);
    engine.TakeSnapshot();
    EXPECT_EQ(engine.GetSnapshot().current_event, chain);
    EXPECT_EQ(Ids(engine.GetSnapshot().EventQueue), std::vector<int>{chain});
    ASSERT_EQ(engine.GetSnapshot().StateEvents.count, 1);
    EXPECT_EQ(engine.GetSnapshot().StateEvents[0].states, 0.0f);

    // Before building, the builder empties what runs and waits; the restore puts it back.
    engine.ClearRunningChains();
    EXPECT_EQ(engine.GetCurrentEvent(), -1);
    EXPECT_EQ(engine.GetEventQueue().count, 0);
    engine.RestoreState(engine.GetSnapshot());
    EXPECT_EQ(engine.GetCurrentEvent(), chain);

    // A snapshot naming elements this run never read does no harm.
    EventEngineSnapshot stale;
    stale.current_id = 5;
    stale.current_event = 99999;
    stale.ActiveTimerEvents.Add(88888);
    stale.StateEvents.Add({77777, 1.0f});
    // The restored list replaces the engine's own: 77777 has no record and is left out, and
    // "NextState" goes too because the snapshot does not name it. The unknown timer and the
    // unknown current event are gone after a few updates.
    engine.RestoreState(stale);
    EXPECT_EQ(engine.GetStateEvents().count, 0);
    Frames(3);
    EXPECT_EQ(engine.GetActiveTimerEvents().count, 0);
    EXPECT_EQ(engine.GetCurrentEvent(), -1);
}

}  // namespace
