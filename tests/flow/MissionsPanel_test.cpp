// The missions panel: Tab slides and their reversal, the announce sequence (slide out,
// two pulses, the wait, the slide back) and the mission texts.
#include "flow/MissionsPanel.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "HudTestSupport.h"
#include "level/Mission.h"

namespace {

using hud_test::Fixture;

// Drives a MissionsPanel loaded from a fixture file over the overlay of HudTest, with no game or
// level behind it. Tests call Toggle or Announce to start a slide, then feed frame times through
// Step, because the panel moves, pulses and counts down only in Update. Its public fields are read
// back between steps, while sounds and texts are read from the recording services. The slide
// callback's arguments are kept in follows, so a test can also check what the panel reports while
// it moves.
class MissionsPanelTest : public hud_test::HudTest {
protected:
    void SetUp() override
    {
        // The overlay must exist before Load, which takes the panel's texture and sound from its
        // services.
        HudTest::SetUp();
        panel = std::make_unique<MissionsPanel>();
        panel->Load(Fixture("MissionsPanel.xml"));
    }
    void TearDown() override
    {
        // The panel goes first, while the services it loaded from still exist.
        panel.reset();
        HudTest::TearDown();
    }
    void Step(float dt)
    {
        panel->Update(dt, [this](bool opening, float slideTime, float slideTimer) {
            follows.push_back({opening ? 1.0f : 0.0f, slideTime, slideTimer});
        });
    }
    // Frames of dt until the condition holds (at most `limit` seconds); the time taken.
    template <class Until>
    float RunUntil(Until&& until, float dt = 0.05f, float limit = 20.0f)
    {
        // The condition is tested before each step, so one that already holds returns 0 without
        // moving the panel. Running into the limit is not reported as a failure; callers check the
        // panel's state or the time afterwards.
        float t = 0.0f;
        while (!until() && t < limit) {
            Step(dt);
            t += dt;
        }
        return t;
    }

    std::unique_ptr<MissionsPanel> panel;
    // One entry per callback: 1 for opening or 0 for closing, the slide's full time, and its
    // timer.
    std::vector<std::array<float, 3>> follows;
};

TEST_F(MissionsPanelTest, LoadsAtRestAtItsMaximumWithTheFileSettings)
{
    EXPECT_EQ(panel->minPosition, Vector2(-100.0f, 100.0f));
    EXPECT_EQ(panel->maxPosition, Vector2(200.0f, 100.0f));
    EXPECT_EQ(panel->position, panel->maxPosition);
    EXPECT_EQ(panel->sprite.GetPixelPosition(), panel->maxPosition);
    EXPECT_FLOAT_EQ(panel->sprite.scale, 0.9f);
    EXPECT_EQ(panel->sprite.texture, TextureOf("Assets\\Graphics\\Sprites\\GUI\\missions_panel.dds"));
    EXPECT_NE(panel->sprite.texture, nullptr);
    EXPECT_EQ(panel->sprite.pixelSize, Vector2(400.0f, 200.0f));
    EXPECT_FLOAT_EQ(panel->missionText.x, 210.0f);
    EXPECT_FLOAT_EQ(panel->missionText.y, 120.0f);
    EXPECT_FALSE(panel->sliding);
    EXPECT_FLOAT_EQ(panel->hideDelay, MissionsPanel::kHideIdle);
    EXPECT_NE(panel->sound.Get(), nullptr);
}

TEST_F(MissionsPanelTest, TabAtTheMaximumClosesAndTabMidwayReversesByTheDistanceCovered)
{
    panel->Toggle();
    EXPECT_TRUE(panel->sliding);
    EXPECT_FALSE(panel->opening);

    // Each step covers timer / T of what is left: 200 -> 125 -> 12.5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(panel->position.x, 125.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(panel->position.x, 12.5f);
    // Two steps give two calls, so the callback runs once per update of a slide. The second
    // reports closing, a full time of 1 s and a timer of 0.5.
    ASSERT_EQ(follows.size(), 2u);
    EXPECT_EQ(follows[1][0], 0.0f);
    EXPECT_FLOAT_EQ(follows[1][1], 1.0f);
    EXPECT_FLOAT_EQ(follows[1][2], 0.5f);

    panel->Toggle();
    EXPECT_TRUE(panel->opening);
    EXPECT_TRUE(panel->sliding);
    // The reversed timer is the share of the 300-pixel travel already behind the new direction:
    // 112.5 / 300 = 0.375, not the 0.5 the closing slide had reached.
    EXPECT_FLOAT_EQ(panel->slideTimer, 1.0f / 300.0f * (12.5f + 100.0f));

    // And back the other way: an opening slide reversed counts from the maximum.
    panel->Toggle();
    EXPECT_FALSE(panel->opening);
    EXPECT_FLOAT_EQ(panel->slideTimer, 1.0f / 300.0f * (200.0f - 12.5f));

    RunUntil([&] { return !panel->sliding; });
    EXPECT_NEAR(panel->position.x, -100.0f, 1.0f);
    EXPECT_FLOAT_EQ(panel->slideTimer, 0.0f);
    // A Tab slide never starts the hide delay.
    EXPECT_FLOAT_EQ(panel->hideDelay, MissionsPanel::kHideIdle);
}

TEST_F(MissionsPanelTest, AnnounceOpensPulsesTwiceWaitsFourSecondsAndCloses)
{
    // Load leaves the panel at its maximum; Reset puts it at the minimum, so the announcement has
    // the full travel to slide.
    panel->Reset();
    EXPECT_EQ(panel->position, panel->minPosition);
    // Drops the names of sounds started so far, so the next call returns just the announcement's.
    Played();
    panel->Announce();
    EXPECT_EQ(Played(), std::vector<std::string>{"ButtonChoose"});
    EXPECT_TRUE(panel->opening && panel->sliding);
    EXPECT_EQ(panel->pulseCount, 2);
    // hideDelay also serves as a state: idle means no close is pending, and this value holds the
    // close back until the slide ends, when the countdown from kShowTime begins.
    EXPECT_FLOAT_EQ(panel->hideDelay, MissionsPanel::kHideAfterSlide);

    float lowest = 1.0f;
    float t = 0.0f;
    while (panel->sliding && t < 5.0f) {
        Step(0.05f);
        t += 0.05f;
        // The pulses overlap the slide and outlast it, so the minimum is gathered across both
        // loops.
        lowest = std::min(lowest, panel->sprite.alpha);
    }
    const float slideEnded = t;
    EXPECT_NEAR(slideEnded, 1.0f, 0.051f);
    EXPECT_NEAR(panel->position.x, 200.0f, 1.0f);
    // The wait starts in the frame the slide ends and counts that frame.
    EXPECT_NEAR(panel->hideDelay, MissionsPanel::kShowTime - 0.05f, 1e-4f);

    // Both pulses are over by 1.5 s: each dipped to 0.5 and climbed back to 1.0.
    while (t < 1.6f) {
        Step(0.05f);
        t += 0.05f;
        lowest = std::min(lowest, panel->sprite.alpha);
    }
    EXPECT_FLOAT_EQ(lowest, 0.5f);
    EXPECT_FLOAT_EQ(panel->sprite.alpha, 1.0f);
    EXPECT_EQ(panel->pulseCount, 0);

    const float waited = RunUntil([&] { return panel->sliding; });
    // The pulse loop used up part of the wait, so its time is added: about 0.6 + 3.35 = 3.95 s.
    // The tolerance is one step plus rounding.
    EXPECT_NEAR(t - slideEnded + waited, 4.0f - 0.05f, 0.051f);
    EXPECT_FALSE(panel->opening);
    EXPECT_FLOAT_EQ(panel->hideDelay, MissionsPanel::kHideIdle);
    RunUntil([&] { return !panel->sliding; });
    EXPECT_NEAR(panel->position.x, -100.0f, 1.0f);
}

TEST_F(MissionsPanelTest, AnObjectiveDoneDuringTheWaitStartsTheSequenceAgain)
{
    panel->Reset();
    panel->Announce();
    RunUntil([&] { return !panel->sliding; });
    // A condition that never holds just lets about 2 s pass, taking the delay from 3.95 to about
    // 1.95.
    RunUntil([&] { return false; }, 0.05f, 2.0f);
    EXPECT_LT(panel->hideDelay, 2.1f);

    panel->Announce();
    // The panel already stands at its maximum, yet the opening slide runs again and the wait
    // restarts only after it.
    EXPECT_TRUE(panel->sliding && panel->opening);
    EXPECT_EQ(panel->pulseCount, 2);
    EXPECT_FLOAT_EQ(panel->pulseTimer, 0.0f);
    RunUntil([&] { return !panel->sliding; });
    EXPECT_NEAR(panel->hideDelay, MissionsPanel::kShowTime - 0.05f, 1e-4f);
    EXPECT_NEAR(panel->position.x, 200.0f, 1.0f);
}

TEST_F(MissionsPanelTest, AnnouncingDuringAClosingSlideTurnsItAroundWithoutResettingItsTimer)
{
    panel->Toggle();
    Step(0.3f);
    panel->Announce();
    EXPECT_TRUE(panel->opening);
    // Tab would have set the timer from the position here: 110 pixels, so 210 / 300 = 0.7.
    // Announce keeps the 0.3.
    EXPECT_FLOAT_EQ(panel->slideTimer, 0.3f);
}

TEST_F(MissionsPanelTest, TextsShowTheNameAndEachObjectiveInItsColour)
{
    Mission mission;
    mission.name = "Break the blockade";
    Objective reach;
    reach.name = "Reach the gate";
    reach.done = true;
    Objective group;
    group.name = "Raiders: ";
    group.type = OBJECTIVE_DESTROY_ALL;
    group.needed = 5;
    group.kills = 2;
    mission.objectives.Add(reach);
    mission.objectives.Add(group);

    // Without a mission nothing is queued, not even an empty line.
    panel->DrawTexts(nullptr);
    EXPECT_TRUE(Texts().empty());

    panel->DrawTexts(&mission);
    // A destroy-all objective appends what remains, 5 needed - 2 kills = 3, while the other shows
    // its name alone. The assertion stops the test before TextAt could index missing entries.
    ASSERT_EQ(Texts(), (std::vector<std::string>{"Break the blockade", "Reach the gate", "Raiders: 3 left"}));
    EXPECT_FLOAT_EQ(TextAt(0).x, 210.0f);
    EXPECT_FLOAT_EQ(TextAt(0).y, 120.0f);
    // Colours are packed as alpha, blue, green, red from the highest byte down, so this is red 10,
    // green 20, blue 30.
    EXPECT_EQ(TextAt(0).colour, 0xFF1E140Au);
    EXPECT_FLOAT_EQ(TextAt(1).x, 210.0f);
    EXPECT_FLOAT_EQ(TextAt(1).y, 140.0f);
    EXPECT_FLOAT_EQ(TextAt(2).y, 165.0f);
    // Done: red 20, green 127, blue 22; open: the file's objective colour.
    EXPECT_EQ(TextAt(1).colour, 0xFF167F14u);
    EXPECT_EQ(TextAt(2).colour, 0xFFDCD2C8u);
    EXPECT_FLOAT_EQ(TextAt(2).size, 16.0f);
}

TEST_F(MissionsPanelTest, AMissingSoundLeavesThePanelSilent)
{
    MissionsPanel quiet;
    // The settings name no sound, so Load leaves the handle empty and Announce has to cope with
    // that.
    const std::string text = "<P scrolling_time=\"1\" sprite_dimensions=\"10 10\"/>";
    const std::string temp = testing::TempDir() + "hud_missions_no_sound.xml";
    std::FILE* out = std::fopen(temp.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text.c_str(), out);
    // Closing flushes the buffered text to disk, which Load needs when it opens the file by name.
    std::fclose(out);
    quiet.Load(temp);
    EXPECT_EQ(quiet.sound.Get(), nullptr);
    Played();
    quiet.Announce();
    EXPECT_TRUE(Played().empty());
    std::remove(temp.c_str());
}

}  // namespace
