// The props, enemies, pick-ups and trigger spots files: the records each element gives,
// the chains read with them, and the saved form the writers give back.
#include "level/EntityPlacementFile.h"

#include <gtest/gtest.h>

#include <string>

#include "level/EventEngine.h"
#include "level/LevelData.h"
#include "level/LevelTestSupport.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

namespace {

class EntityPlacementTest : public ::testing::Test {
protected:
    // Reads a document held in memory as the level reader does: only when the root has
    // an element of the kind.
    void Parse(const std::string& text, int kind)
    {
        // Records are added behind those already in data, so a test that reads twice either sets
        // the count back to 0 or picks its records by kind.
        XMLReader reader;
        reader.OpenFromText(text);
        // Moves to the first element of the kind, which is where the parser has to start. It goes
        // through the siblings itself, so one call reads them all.
        if (reader.GoToChild(EntityPlacementFile::ElementName(kind)))
            EntityPlacementFile::Parse(reader, data, kind, &events);
    }

    // Searches every record in the engine, not just those an entity leads to. This finds chains
    // that were read but then replaced, and shows when one was never read at all.
    bool HasEventTargeting(const std::string& name) const
    {
        for (const auto& [id, record] : events.GetEvents())
            if (record.target == NameToId(name)) return true;
        return false;
    }

    // Writes the records of one kind and returns the text. Each call uses the same file name, so
    // out.xml holds the latest kind written.
    std::string WriteAll(int kind)
    {
        // The writer is given places in data.entities instead of the records, so entities of
        // several kinds can share the list and the caller chooses which go into the file.
        GrowingArray<int> indices;
        for (int i = 0; i < data.entities.count; ++i)
            if (data.entities[i].kind == kind) indices.Add(i);
        // An ASSERT cannot stand here, since it returns without a value and this method returns a
        // string.
        EXPECT_TRUE(EntityPlacementFile::Write(folder.Prefix() + "out.xml", indices, data, kind, &events));
        return folder.Read("out.xml");
    }

    LevelData data;
    // Holds the chains that are read; an entity keeps just the id of its first event, so writing a
    // chain needs this engine again.
    EventEngine events;
    ScratchFolder folder{"placement_test"};
};

TEST_F(EntityPlacementTest, EachElementStartsFromTheDefaults)
{
    Parse(R"(<P>
        <Prop name="Crate" isMovable="0" collidesWithProps="0" health="5" active="false" id="a"/>
        <Prop name="Rock"/>
        <Prop name="Tree" isMovable="true" collidesWithProps="2" active="1"/>
        <Prop name="Odd" isMovable="yes" health="lots"/>
    </P>)",
          ENTITY_KIND_PROP);
    ASSERT_EQ(data.entities.count, 4);
    const EntityData& crate = data.entities[0];
    EXPECT_EQ(crate.kind, ENTITY_KIND_PROP);
    EXPECT_EQ(crate.nameId, NameToId("Crate"));
    // "0" and "false" both count as false; active below uses the word form.
    EXPECT_FALSE(crate.isMovable);
    EXPECT_FALSE(crate.collidesWithProps);
    EXPECT_FALSE(crate.active);
    EXPECT_EQ(crate.health, 5.0f);
    EXPECT_EQ(crate.id, NameToId("a"));
    const EntityData& rock = data.entities[1];
    // Rock follows an element that turned these flags off. They must be back at true, so nothing
    // is carried over from one element to the next.
    EXPECT_TRUE(rock.isMovable);
    EXPECT_TRUE(rock.collidesWithProps);
    EXPECT_TRUE(rock.active);
    EXPECT_EQ(rock.health, -1.0f);
    EXPECT_EQ(rock.id, -1);
    EXPECT_EQ(rock.eventId, -1);
    EXPECT_TRUE(rock.saved);
    EXPECT_TRUE(data.entities[2].collidesWithProps) << "any integer but 0 is true";
    // Values that are no value of their kind keep the defaults.
    EXPECT_TRUE(data.entities[3].isMovable);
    EXPECT_EQ(data.entities[3].health, -1.0f);
}

TEST_F(EntityPlacementTest, ChainsOfPropsEnemiesAndPickUps)
{
    Parse(R"(<E>
        <Enemy name="Drone" health="40"><Event trigger="DEATH"><Event type="Activate" target_id="door"/></Event></Enemy>
        <Enemy name="Drone"/>
        <Enemy name="Drone"><Event trigger="DEATH"/></Enemy>
        <Enemy name="Drone" isMovable="0" constant="1" radius="3"/>
    </E>)",
          ENTITY_KIND_ENEMY);
    ASSERT_EQ(data.entities.count, 4);
    // A container with an event inside gives the entity the id of the first event of the chain.
    EXPECT_NE(data.entities[0].eventId, -1);
    EXPECT_EQ(data.entities[0].health, 40.0f);
    EXPECT_EQ(data.entities[1].eventId, -1) << "no chain after one with a chain";
    EXPECT_EQ(data.entities[2].eventId, -1) << "a container without events is no chain";
    // Attributes that belong to other kinds are not read.
    EXPECT_TRUE(data.entities[3].isMovable);
    EXPECT_FALSE(data.entities[3].constant);

    // Empties the list so that the next record is entities[0] again. The event engine keeps its
    // chains, which is why the targets below have names of their own.
    data.entities.count = 0;
    Parse(R"(<P><Prop name="Crate">
        <Event trigger="DEATH"><Event type="Activate" target_id="first"/></Event>
        <Event trigger="DEATH"><Event type="Activate" target_id="second"/></Event>
    </Prop></P>)",
          ENTITY_KIND_PROP);
    ASSERT_EQ(data.entities.count, 1);
    EXPECT_EQ(events.FindEvent(data.entities[0].eventId)->target, NameToId("first"));
    EXPECT_FALSE(HasEventTargeting("second")) << "only the first Event child is read";

    data.entities.count = 0;
    Parse(
        R"(<U><PickUp name="Ore" health="9" id="ore"><Event trigger="PICK_UP"><Event type="Activate" target_id="x"/></Event></PickUp></U>)",
        ENTITY_KIND_PICK_UP);
    ASSERT_EQ(data.entities.count, 1);
    EXPECT_EQ(data.entities[0].kind, ENTITY_KIND_PICK_UP);
    // The document says 9, so -1 shows that the attribute was passed over; the chain and the kind
    // are still taken.
    EXPECT_EQ(data.entities[0].health, -1.0f) << "a pick-up's health is not read";
    EXPECT_NE(data.entities[0].eventId, -1);
}

// A spot has two roles, each with its own event id. ENTER and "Entering" both fill the enter role,
// LEAVE the other, and chains with another trigger are skipped.
TEST_F(EntityPlacementTest, TriggerSpotChainsByTheirTrigger)
{
    Parse(R"(<T>
        <TriggerSpot radius="5"><Event trigger="LEAVE"><Event type="Activate" target_id="bye"/></Event></TriggerSpot>
        <TriggerSpot radius="6" constant="true">
            <Event trigger="DEATH"><Event type="Activate" target_id="ignored"/></Event>
            <Event trigger="ENTER"><Event type="Activate" target_id="first"/></Event>
            <Event trigger="Entering"><Event type="Activate" target_id="later"/></Event>
        </TriggerSpot>
        <TriggerSpot id="noRadius"/>
        <TriggerSpot radius="7" name="Ignored"/>
    </T>)",
          ENTITY_KIND_TRIGGER_SPOT);
    // Four elements, three records: the spot without a radius is dropped, so entities[2] is the
    // one with radius 7.
    ASSERT_EQ(data.entities.count, 3);
    const EntityData& leave = data.entities[0];
    EXPECT_EQ(leave.kind, ENTITY_KIND_TRIGGER_SPOT);
    EXPECT_EQ(leave.radius, 5.0f);
    EXPECT_EQ(leave.enterEvent, -1);
    EXPECT_NE(leave.leaveEvent, -1);
    // The general event id stays unset for trigger spots, whose chains are reached through the two
    // role ids.
    EXPECT_EQ(leave.eventId, -1);
    EXPECT_FALSE(leave.constant);
    EXPECT_FALSE(HasEventTargeting("ignored")) << "a DEATH chain under a trigger spot is not read";
    // A later chain of a role replaces the earlier id; both stay in the engine.
    EXPECT_EQ(events.FindEvent(data.entities[1].enterEvent)->target, NameToId("later"));
    // The chain that lost its place is still stored, though no entity leads to it any more.
    EXPECT_TRUE(HasEventTargeting("first"));
    EXPECT_TRUE(data.entities[1].constant);
    // The element does have a name attribute, and it is passed over.
    EXPECT_EQ(data.entities[2].nameId, -1) << "a trigger spot has no catalogue name";
}

TEST_F(EntityPlacementTest, WrittenFormsAndWhatIsLeftOut)
{
    Parse(R"(<P>
        <Prop name="Crate" orientation="1 0 0 0 0 1 0 0 0 0 1 0 1.23456 -2 3000000 1" health="250.123456" isMovable="0" active="0" id="crateA">
            <Event trigger="DEATH"><Event type="Activate" target_id="reward"/></Event>
        </Prop>
        <Prop name="Rock"/>
    </P>)",
          ENTITY_KIND_PROP);
    const std::string props = WriteAll(ENTITY_KIND_PROP);
    // The matrix is read with spaces and written with commas and four decimals, so 1.23456 becomes
    // 1.2346 and 3000000 gets no exponent. Health has six significant digits instead: 250.123456
    // becomes 250.123.
    EXPECT_NE(
        props.find(
            R"(<Prop name="Crate" orientation="1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, )"
            R"(0.0000, 0.0000, 1.0000, 0.0000, 1.2346, -2.0000, 3000000.0000, 1.0000" health="250.123" )"
            R"(isMovable="0" collidesWithProps="1" active="0" id="crateA">)"),
        std::string::npos)
        << props;
    // The chain goes back inside a container with its trigger, the form the parser expects.
    EXPECT_NE(props.find(R"(<Event trigger="DEATH">)"), std::string::npos);
    EXPECT_NE(props.find(R"(target_id="reward")"), std::string::npos);
    // Active true, id -1 and no chain write nothing.
    EXPECT_NE(props.find(R"(health="-1" isMovable="1" collidesWithProps="1"/>)"), std::string::npos) << props;

    Parse(R"(<E><Enemy name="Drone" health="40" id="guard"/></E>)", ENTITY_KIND_ENEMY);
    // The two props are still in data; the filter by kind keeps them out of this file.
    const std::string enemies = WriteAll(ENTITY_KIND_ENEMY);
    EXPECT_NE(enemies.find("<Enemies>"), std::string::npos);
    // The id follows health directly: enemies have no isMovable or collidesWithProps in the file,
    // as these are not read for them either.
    EXPECT_NE(enemies.find(R"(0.0000, 0.0000, 0.0000, 1.0000" health="40" id="guard"/>)"), std::string::npos)
        << enemies;

    // The leave chain comes first in this document, so the order checked below is the writer's
    // own.
    Parse(
        R"(<T><TriggerSpot radius="75.5" constant="1"><Event trigger="LEAVE"><Event type="Activate" target_id="b"/></Event>)"
        R"(<Event trigger="ENTER"><Event type="Activate" target_id="a"/></Event></TriggerSpot>)"
        R"(<TriggerSpot radius="2"/></T>)",
        ENTITY_KIND_TRIGGER_SPOT);
    const std::string spots = WriteAll(ENTITY_KIND_TRIGGER_SPOT);
    EXPECT_NE(spots.find(R"(<TriggerSpot radius="75.5" orientation="1.0000, )"), std::string::npos) << spots;
    EXPECT_LT(spots.find(R"(trigger="ENTER")"), spots.find(R"(trigger="LEAVE")")) << "enter before leave";
    // A true constant follows the matrix as "1", whatever word it was read from.
    EXPECT_NE(spots.find(R"(1.0000" constant="1">)"), std::string::npos) << spots;
    EXPECT_NE(
        spots.find(
            R"(<TriggerSpot radius="2" orientation="1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, )"
            R"(0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 1.0000"/>)"),
        std::string::npos)
        << "constant false is left out: " << spots;

    // No records: an empty root.
    GrowingArray<int> none;
    // With no index to write the file is still made, and its root is named after the kind.
    ASSERT_TRUE(
        EntityPlacementFile::Write(folder.Prefix() + "empty.xml", none, data, ENTITY_KIND_PICK_UP, &events));
    XMLReader empty;
    empty.Open(folder.Prefix() + "empty.xml");
    EXPECT_EQ(empty.GetElementName(), "PickUps");
    EXPECT_FALSE(empty.HasChildElement());
}

TEST_F(EntityPlacementTest, WrittenRecordsReadBackEqual)
{
    // No isMovable is given, so the default of true has to survive being written and read back.
    Parse(
        R"(<P><Prop name="Crate" orientation="0.5 0 0 0 0 1 0 0 0 0 1 0 1.23456 2 3 1" health="12.5" collidesWithProps="0" active="0" id="c">)"
        R"(<Event trigger="DEATH"><Event type="Timer" time="1.5"/><Event type="Activate" target_id="reward"/></Event></Prop></P>)",
        ENTITY_KIND_PROP);
    // The file is what matters here; the returned text is not needed.
    WriteAll(ENTITY_KIND_PROP);
    // A fresh list for the records, but the same event engine, so the chain is read into an engine
    // that already holds it.
    LevelData back;
    XMLReader reader;
    reader.Open(folder.Prefix() + "out.xml");
    ASSERT_TRUE(reader.GoToChild("Prop"));
    EntityPlacementFile::Parse(reader, back, ENTITY_KIND_PROP, &events);
    ASSERT_EQ(back.entities.count, 1);
    const EntityData &a = data.entities[0], &b = back.entities[0];
    EXPECT_EQ(b.nameId, a.nameId);
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.health, 12.5f);
    EXPECT_FALSE(b.active);
    EXPECT_TRUE(b.isMovable);
    EXPECT_FALSE(b.collidesWithProps);
    EXPECT_EQ(b.orientation.m[0], 0.5f);
    // 0.5 fits into four decimals and comes back exactly, while the position comes back rounded. A
    // second round would change nothing more.
    EXPECT_EQ(b.orientation.m[12], 1.2346f);
    // The chain comes back under the same automatic ids: they follow the entity, not the
    // order of reading, so the saved file names the elements the level's file made.
    EXPECT_EQ(b.eventId, a.eventId);
    const EventData* first = events.FindEvent(b.eventId);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type, EVENT_TIMER);
    EXPECT_EQ(first->time, 1.5f);
    // The two events inside one container form a chain: the timer leads to the activation through
    // next, and -1 marks the end.
    const EventData* second = events.FindEvent(first->next);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->target, NameToId("reward"));
    EXPECT_EQ(second->next, -1);
}

}  // namespace
