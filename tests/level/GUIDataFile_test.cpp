// "GUIData.xml": the HUD's save record written and read back, with the forms the reader
// also accepts.
#include "level/GUIDataFile.h"

#include <gtest/gtest.h>

#include "flow/GUISaveData.h"
#include "level/LevelTestSupport.h"

namespace {

// Fills a record, checks the exact text written for each element, then reads the file into a
// second record. The text checks pin attribute names, order and number formatting; the read-back
// shows that the reader accepts what the writer produces.
TEST(GUIDataFile, WrittenFormsReadBackAsTheRecord)
{
    ScratchFolder folder("gui_data_test");
    const std::string path = folder.Prefix() + "GUIData.xml";
    GUISaveData record;
    // More digits than the file keeps: 1.23456 is written with four decimals as 1.2346, and the
    // timer 0.1234567 with six significant digits as 0.123457.
    record.dialogueBoxPosition = {1.23456f, -100.0f};
    record.dialogueBoxSlideTimer = 0.1234567f;
    record.dialogueBoxSliding = true;
    record.portraitId = 31;
    record.boxText = "";
    record.upgradesPanelPosition = {5.0f, 6.0f};
    record.upgradesPanelSliding = true;
    record.upgradesLineCount = 2;
    record.flareStriking = true;
    record.flareCountdown = 7.0f;
    record.resourceUpperThreshold = 250;
    record.resourceLowerThreshold = 100;
    ASSERT_TRUE(GUIDataFile::Write(path, record));
    const std::string text = folder.Read("GUIData.xml");
    // The find needs one unbroken run of text, so a changed attribute order or spacing fails here
    // even if the reader would still cope.
    EXPECT_NE(
        text.find(
            R"(<Dialogue current_position="1.2346, -100.0000" current_time="0.123457" is_scrolling="1" )"
            R"(is_going_up="0" current_image_sprite="31" current_dialogue_text=""/>)"),
        std::string::npos)
        << text;
    // is_going_up comes before is_scrolling here, the reverse of the Dialogue element. Only the
    // sliding flag is set, so swapping the two would show.
    EXPECT_NE(
        text.find(
            R"(<Upgrades current_position="5.0000, 6.0000" current_time="0" is_going_up="0" is_scrolling="1" )"
            R"(number_of_active_fonts="2" current_display_time="0"/>)"),
        std::string::npos)
        << text;
    // A whole float outside a position is written without decimals: 7.0 becomes "7".
    EXPECT_NE(
        text.find(
            R"(<SolarFlares start_up="0" is_active="1" current_count_down="7" current_pulse_time="0"/>)"),
        std::string::npos);
    // The upper threshold goes to current_max_value and the lower to last_max_value; their
    // different values expose a mix-up.
    EXPECT_NE(text.find(R"(<Resources current_max_value="250" last_max_value="100"/>)"), std::string::npos);

    GUISaveData back;
    // Starts non-empty so that the empty attribute has to overwrite it; a reader that skipped
    // empty text would leave "old".
    back.boxText = "old";
    ASSERT_TRUE(GUIDataFile::Read(path, back));
    // Compared with the rounded 1.2346, not the 1.23456 put in: a save loses the digits past the
    // fourth decimal.
    EXPECT_EQ(back.dialogueBoxPosition.x, 1.2346f);
    EXPECT_EQ(back.dialogueBoxPosition.y, -100.0f);
    EXPECT_EQ(back.dialogueBoxSlideTimer, 0.123457f);
    EXPECT_TRUE(back.dialogueBoxSliding);
    EXPECT_FALSE(back.dialogueBoxOpening);
    EXPECT_EQ(back.portraitId, 31);
    EXPECT_EQ(back.boxText, "") << "an empty text reads back empty";
    EXPECT_TRUE(back.upgradesPanelSliding);
    EXPECT_EQ(back.upgradesLineCount, 2);
    EXPECT_TRUE(back.flareStriking);
    EXPECT_EQ(back.flareCountdown, 7.0f);
    EXPECT_EQ(back.resourceUpperThreshold, 250);
    EXPECT_EQ(back.resourceLowerThreshold, 100);
}

TEST(GUIDataFile, AnUnsetRecordStaysUnset)
{
    ScratchFolder folder("gui_data_test");
    const std::string path = folder.Prefix() + "GUIData.xml";
    GUISaveData record;
    record.Reset();
    ASSERT_TRUE(GUIDataFile::Write(path, record));
    GUISaveData back;
    ASSERT_TRUE(GUIDataFile::Read(path, back));
    EXPECT_TRUE(back.IsUnset());
    EXPECT_EQ(back.upgradesPanelPosition.x, -100.0f);
}

TEST(GUIDataFile, ReadsTheOtherFormsOfItsValues)
{
    ScratchFolder folder("gui_data_test");
    folder.Write("GUIData.xml", R"(<GUIData>
        <Dialogue current_position="" current_time="2" is_scrolling="true" is_going_up="3" current_image_sprite="4" current_dialogue_text="Go &amp; see"/>
        <Upgrades current_position="7 8" current_time="0" is_going_up="false" is_scrolling="0" number_of_active_fonts="2" current_display_time="1"/>
        <SolarFlares start_up="1" is_active="0" current_count_down="3" current_pulse_time="0.5"/>
        <Resources current_max_value="250.9" last_max_value="3.5"/>
    </GUIData>)");
    GUISaveData back;
    ASSERT_TRUE(GUIDataFile::Read(folder.Prefix() + "GUIData.xml", back));
    EXPECT_EQ(back.dialogueBoxPosition.x, 0.0f) << "an empty position is (0, 0)";
    EXPECT_EQ(back.dialogueBoxPosition.y, 0.0f);
    EXPECT_TRUE(back.dialogueBoxSliding);
    EXPECT_TRUE(back.dialogueBoxOpening) << "a non-zero integer is true";
    EXPECT_EQ(back.boxText, "Go & see");
    // "7 8" has no comma, unlike the writer's "x, y" form; a space alone also separates the two
    // numbers.
    EXPECT_EQ(back.upgradesPanelPosition.x, 7.0f);
    EXPECT_EQ(back.upgradesPanelPosition.y, 8.0f);
    EXPECT_FALSE(back.upgradesPanelOpening);
    EXPECT_TRUE(back.flareWarningRunning);
    EXPECT_EQ(back.resourceUpperThreshold, 250) << "numbers are cut to integers";
    // 3.5 gives 3, so the fraction is dropped rather than rounded to the nearest.
    EXPECT_EQ(back.resourceLowerThreshold, 3);

    // A file that cannot be read leaves the record alone.
    back.portraitId = 99;
    // The 99 set just before differs from the 4 in the file read above, so a failed read that
    // touched the field would be noticed.
    EXPECT_FALSE(GUIDataFile::Read(folder.Prefix() + "missing.xml", back));
    EXPECT_EQ(back.portraitId, 99);
}

}  // namespace
