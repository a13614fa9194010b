// The upgrades panel: three lines at most, the linear slides, the display time and its
// refresh, the lines following the panel, reset and layout.
#include "flow/UpgradesPanel.h"

#include "HudTestSupport.h"

namespace {

using hud_test::Fixture;

class UpgradesPanelTest : public hud_test::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        panel = std::make_unique<UpgradesPanel>();
        panel->Load(Fixture("UpgradesPanel.xml"), 1280, 720, offsets);
    }
    void TearDown() override
    {
        panel.reset();
        HudTest::TearDown();
    }
    // Frames of 1/16 s, which add up without rounding.
    void Run(float seconds, float dt = 0.0625f)
    {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) panel->Update(dt);
    }

    float offsets[4] = {};
    std::unique_ptr<UpgradesPanel> panel;
};

TEST_F(UpgradesPanelTest, LoadsPositionsFromTheBottomRightAndRestsTuckedAway)
{
    EXPECT_EQ(panel->minPosition, Vector2(1080.0f, 770.0f));
    EXPECT_EQ(panel->maxPosition, Vector2(1080.0f, 470.0f));
    EXPECT_EQ(panel->position, panel->minPosition);
    EXPECT_EQ(offsets[1], -50.0f);
    EXPECT_EQ(offsets[3], 250.0f);
    EXPECT_EQ(panel->lineCount, 0);
    EXPECT_EQ(panel->lines[2].colour, 0xFF64C8FFu);
    EXPECT_FLOAT_EQ(panel->sprite.scale, 0.8f);
    ClearFrame();
    panel->Draw();
    EXPECT_EQ(SpriteCount(), 0);
}

TEST_F(UpgradesPanelTest, TextsSlideThePanelInLinearlyAndLinesFollowIt)
{
    panel->AddText("Shield +10");
    EXPECT_TRUE(panel->opening && panel->sliding);
    panel->AddText("Health +20");
    Run(0.5f);
    EXPECT_NEAR(panel->position.y, 620.0f, 0.01f);
    EXPECT_FLOAT_EQ(panel->lines[0].y, panel->position.y - 40.0f);
    EXPECT_FLOAT_EQ(panel->lines[1].y, panel->position.y - 15.0f);
    EXPECT_FLOAT_EQ(panel->lines[1].x, 940.0f);
    Run(0.5f);
    EXPECT_FALSE(panel->sliding);
    EXPECT_NEAR(panel->position.y, 470.0f, 0.01f);

    ClearFrame();
    panel->Draw();
    EXPECT_EQ(SpriteCount(), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Shield +10", "Health +20"}));
}

TEST_F(UpgradesPanelTest, AFourthTextIsDroppedAndTheDisplayTimeClosesAndEmptiesThePanel)
{
    for (const char* text : {"a", "b", "c", "d"}) panel->AddText(text);
    EXPECT_EQ(panel->lineCount, 3);
    EXPECT_EQ(panel->lines[2].text, "c");

    Run(3.9375f);
    EXPECT_FALSE(panel->sliding);
    Run(0.0625f);
    EXPECT_TRUE(panel->sliding);
    EXPECT_FALSE(panel->opening);
    EXPECT_EQ(panel->lineCount, 3);
    Run(1.0f);
    EXPECT_FALSE(panel->sliding);
    EXPECT_EQ(panel->lineCount, 0);
    EXPECT_NEAR(panel->position.y, 770.0f, 0.01f);
}

TEST_F(UpgradesPanelTest, ATextLateInTheDisplayTimeGivesTheLinesAFreshOne)
{
    panel->AddText("a");
    Run(1.0f);
    panel->AddText("b");  // 1 s of 4: no change
    EXPECT_NEAR(panel->displayTimer, 1.0f, 1e-4f);
    Run(1.5f);
    panel->AddText("c");  // 2.5 s, past half: a fresh display time
    EXPECT_FLOAT_EQ(panel->displayTimer, 0.0f);
    Run(3.5f);
    EXPECT_FALSE(panel->sliding);
    EXPECT_EQ(panel->lineCount, 3);
}

TEST_F(UpgradesPanelTest, ATextAfterTheClosingBeganOpensThePanelAgain)
{
    panel->AddText("a");
    Run(4.0f);
    ASSERT_TRUE(panel->sliding && !panel->opening);
    Run(0.25f);
    ASSERT_NEAR(panel->position.y, 545.0f, 0.01f);
    // A quarter of the way down the panel turns back from where it is, and both lines
    // get the whole display time.
    panel->AddText("b");
    EXPECT_TRUE(panel->sliding && panel->opening);
    EXPECT_FLOAT_EQ(panel->displayTimer, 0.0f);
    EXPECT_EQ(panel->lineCount, 2);
    Run(0.0625f);
    EXPECT_NEAR(panel->position.y, 545.0f - 300.0f * 0.0625f, 0.01f) << "no jump";
    Run(0.1875f);
    EXPECT_FALSE(panel->sliding);
    EXPECT_NEAR(panel->position.y, 470.0f, 0.01f);
    Run(3.5f);
    EXPECT_FALSE(panel->sliding);
    EXPECT_EQ(panel->lineCount, 2);
    ClearFrame();
    panel->Draw();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));

    // A display timer at its end (a restored record) starts an opening slide.
    panel->displayTimer = 4.0f;
    panel->AddText("c");
    EXPECT_TRUE(panel->sliding && panel->opening);
    EXPECT_FLOAT_EQ(panel->slideTimer, 0.0f);
    EXPECT_FLOAT_EQ(panel->displayTimer, 0.0f);
}

TEST_F(UpgradesPanelTest, ResetEmptiesAndTucksAwayButKeepsTheTexts)
{
    panel->AddText("a");
    Run(0.5f);
    panel->Reset();
    EXPECT_EQ(panel->lineCount, 0);
    EXPECT_EQ(panel->position, panel->minPosition);
    EXPECT_FALSE(panel->sliding || panel->opening);
    EXPECT_FLOAT_EQ(panel->displayTimer, 0.0f);
    EXPECT_EQ(panel->lines[0].text, "a");
}

TEST_F(UpgradesPanelTest, LayoutKeepsAShownPanelShownAndATuckedOneTucked)
{
    panel->AddText("a");
    Run(1.0f);
    ASSERT_NEAR(panel->position.y, 470.0f, 0.01f);
    panel->position = panel->maxPosition;
    Resize(1480, 820);
    panel->Layout(1480, 820, offsets);
    EXPECT_EQ(panel->position, Vector2(1280.0f, 570.0f));
    EXPECT_EQ(panel->sprite.pixelSize, Vector2(300.0f, 100.0f));
    // The lines go with it at once: under the pause menu no update follows to move them.
    EXPECT_FLOAT_EQ(panel->lines[0].x, 1280.0f + panel->textOffset.x);
    EXPECT_FLOAT_EQ(panel->lines[0].y, 570.0f + panel->textOffset.y);

    panel->Reset();
    Resize(1280, 720);
    panel->Layout(1280, 720, offsets);
    EXPECT_EQ(panel->position, Vector2(1080.0f, 770.0f));
}

}  // namespace
