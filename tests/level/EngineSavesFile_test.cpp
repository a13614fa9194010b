// "EngineSaves.xml": the written tree and its number forms, empty lists, and the three
// parts read back where the game needs them.
#include "level/EngineSavesFile.h"

#include <gtest/gtest.h>

#include <string>

#include "level/DialogueSnapshot.h"
#include "level/EventEngineSnapshot.h"
#include "level/LevelTestSupport.h"
#include "support/CommaLocale.h"

namespace {

class EngineSavesTest : public ::testing::Test {
protected:
    // The file name is joined on directly, so the prefix has to bring its own separator.
    std::string Path() const { return folder.Prefix() + "EngineSaves.xml"; }
    ScratchFolder folder{"engine_saves_test"};
};

TEST_F(EngineSavesTest, EmptyStatesWriteEveryContainerAndReadBackEmpty)
{
    EventEngineSnapshot events;
    DialogueSnapshot dialogues;
    // The last argument is the current upgrade; -1 stands for none and is written like any other
    // number.
    ASSERT_TRUE(EngineSavesFile::Write(Path(), events, dialogues, -1));
    const std::string text = folder.Read("EngineSaves.xml");
    // An empty list still writes its element, and ids that are not set are written as -1 instead
    // of being left out. The readers can then tell an empty state from a part that is absent.
    for (const char* element : {"<EventQueue/>", "<ActiveTimerEvents/>", "<StateEvents/>",
                                "<LerpingEntities/>", "<RotatingEntities/>", "<Sounds/>", "<DialogueQueue/>",
                                "<Dialogues/>", R"(<Data current_event="-1" current_id="-1"/>)",
                                R"(<Data current_dialogue="-1"/>)", R"(<Data current_upgrade="-1"/>)"})
        EXPECT_NE(text.find(element), std::string::npos) << element << "\n" << text;
    // The order of the three parts in the file is fixed: events, dialogues, upgrades.
    EXPECT_LT(text.find("<EventEngine>"), text.find("<DialogueEngine>"));
    EXPECT_LT(text.find("<DialogueEngine>"), text.find("<UpgradesManager>"));

    // Reading replaces what the targets held.
    EventEngineSnapshot readEvents;
    // Each target is filled with something first, so a reader that added to the old content, or
    // skipped empty lists, would leave traces.
    readEvents.current_id = 9;
    readEvents.EventQueue.Add(4);
    readEvents.Sounds[3] = true;
    ASSERT_TRUE(EngineSavesFile::ReadEventState(Path(), readEvents));
    EXPECT_EQ(readEvents.current_id, -1);
    EXPECT_EQ(readEvents.EventQueue.count, 0);
    EXPECT_TRUE(readEvents.Sounds.empty());
    DialogueSnapshot readDialogues;
    readDialogues.DialogueQueue.Add(1);
    ASSERT_TRUE(EngineSavesFile::ReadDialogueState(Path(), readDialogues));
    EXPECT_EQ(readDialogues.DialogueQueue.count, 0);
    int upgrade = 5;
    ASSERT_TRUE(EngineSavesFile::ReadUpgradeState(Path(), upgrade));
    // The call succeeds and overwrites the 5, because the part is there and says -1. That differs
    // from a missing part, where the target keeps its value.
    EXPECT_EQ(upgrade, -1) << "nothing saved reads back as nothing saved";
}

TEST_F(EngineSavesTest, NumberFormsAndOrder)
{
    // With a decimal comma 2.5 would become "2,5", and the commas between the numbers of a vector
    // could no longer be told from those inside them.
    CommaLocale comma;  // when the machine has one: the forms must not follow the locale
    EventEngineSnapshot events;
    // Neither rising nor falling, so sorting the queue on the way out or in would be noticed.
    events.EventQueue.Add(30);
    events.EventQueue.Add(10);
    events.EventQueue.Add(20);
    events.StateEvents.Add({77, 2.5f});
    LerpingEntity move;
    // Vectors are written with four decimals: 1.23456 is rounded up to 1.2346, and -0.00004
    // becomes -0.0000, keeping its sign.
    move.target_position = Vector3(1.23456f, -0.00004f, 1000.0f);
    move.start_position = Vector3(0.0f, 0.5f, -2.25f);
    // Single numbers take another form, with six significant digits and no trailing zeros: two
    // thirds become 0.666667, while 0.125 stays as it is.
    move.total_time = 2.0f / 3.0f;
    move.current_time = 0.125f;
    move.entity_id = 12;
    events.LerpingEntities.Add(move);
    RotatingEntity turn;
    // Large enough for the same form to switch to an exponent, 1e+08, which the reader has to
    // understand as well.
    turn.total_time = 100000000.0f;
    turn.current_time = 1.0f;
    turn.rotation_values = Vector3(0.1f, 0.2f, 0.3f);
    turn.entity_id = 13;
    events.RotatingEntities.Add(turn);
    // The larger key comes first here and in the dialogues below, so that the ascending order in
    // the file is not just the order of adding.
    events.Sounds = {{50, false}, {7, true}};
    DialogueSnapshot dialogues;
    dialogues.current_dialogue = 8;
    dialogues.DialogueQueue.Add(2);
    dialogues.DialogueQueue.Add(1);
    dialogues.Dialogues[9] = {3, 1.0f / 3.0f};
    dialogues.Dialogues[4] = {1, 0.5f};
    ASSERT_TRUE(EngineSavesFile::Write(Path(), events, dialogues, 2));

    const std::string text = folder.Read("EngineSaves.xml");
    EXPECT_NE(
        text.find(
            R"(<LerpingEntity target_position="1.2346, -0.0000, 1000.0000" start_position="0.0000, 0.5000, -2.2500" )"
            R"(total_time="0.666667" current_time="0.125" entity_id="12"/>)"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            R"(<RotatingEntity total_time="1e+08" current_time="1" rotation_values="0.1000, 0.2000, 0.3000" entity_id="13"/>)"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(R"(<Event id="77" states="2.5"/>)"), std::string::npos);
    EXPECT_LT(text.find(R"(<Sound id="7" playing="1"/>)"), text.find(R"(<Sound id="50" playing="0"/>)"))
        << "ascending keys";
    EXPECT_LT(text.find(R"(current_line="1" time_since_last_line="0.5" id="4")"),
              text.find(R"(current_line="3" time_since_last_line="0.333333" id="9")"));

    EventEngineSnapshot back;
    ASSERT_TRUE(EngineSavesFile::ReadEventState(Path(), back));
    ASSERT_EQ(back.EventQueue.count, 3);
    EXPECT_EQ(back.EventQueue[0], 30) << "index 0 is written and read first";
    EXPECT_EQ(back.EventQueue[2], 20);
    EXPECT_EQ(back.StateEvents[0].states, 2.5f);
    // What comes back is the rounded value from the file, not the 1.23456 that was set.
    EXPECT_EQ(back.LerpingEntities[0].target_position.x, 1.2346f);
    EXPECT_EQ(back.LerpingEntities[0].total_time, 0.666667f);
    // The file holds the entity's id but no pointer, so the pointer is null after reading and has
    // to be looked up by whoever uses the record.
    EXPECT_EQ(back.LerpingEntities[0].entity, nullptr);
    EXPECT_EQ(back.RotatingEntities[0].total_time, 100000000.0f);
    // The entry with false is kept too: a sound that is not playing is not the same as one that
    // was never listed.
    EXPECT_EQ(back.Sounds, events.Sounds);
    DialogueSnapshot dialogueBack;
    ASSERT_TRUE(EngineSavesFile::ReadDialogueState(Path(), dialogueBack));
    EXPECT_EQ(dialogueBack.current_dialogue, 8);
    EXPECT_EQ(dialogueBack.DialogueQueue[0], 2);
    EXPECT_EQ(dialogueBack.Dialogues[9].current_line, 3);
    EXPECT_EQ(dialogueBack.Dialogues[9].time_since_last_line, 0.333333f)
        << "the fraction of a second survives";
}

TEST_F(EngineSavesTest, AFileWithoutThePartLeavesTheTargetAsItWas)
{
    // The events element is there but has none of its lists, and the other two parts are missing
    // altogether.
    folder.Write("EngineSaves.xml", "<EngineSaves><EventEngine/></EngineSaves>");
    EventEngineSnapshot events;
    events.current_id = 4;
    // An element without its content is refused as a whole; the target is not half filled, and
    // current_id stays 4.
    EXPECT_FALSE(EngineSavesFile::ReadEventState(Path(), events));
    EXPECT_EQ(events.current_id, 4);
    DialogueSnapshot dialogues;
    dialogues.current_dialogue = 3;
    EXPECT_FALSE(EngineSavesFile::ReadDialogueState(Path(), dialogues));
    EXPECT_EQ(dialogues.current_dialogue, 3);
    int upgrade = 6;
    // A file that does not exist is answered the same way as a missing part: false, with the
    // target untouched.
    EXPECT_FALSE(EngineSavesFile::ReadUpgradeState(folder.Prefix() + "missing.xml", upgrade));
    EXPECT_EQ(upgrade, 6);
}

}  // namespace
