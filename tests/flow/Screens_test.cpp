// The options, help and credit screens from scripted input.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "flow/CreditState.h"
#include "flow/HelpState.h"
#include "flow/OptionsState.h"

namespace {

using Types = std::vector<int>;

class OptionsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        OptionsState::mouseSensitivity = 50.0f;
        options.Init();
    }
    void HoldOn(int button)
    {
        input.cursor = options.buttons[button].centre;
        input.held = {0};
    }

    OptionsState options;
};

}  // namespace

TEST_F(OptionsTest, StartsWithTheEngineVolumesAndTheSensitivity)
{
    EXPECT_EQ(options.texts[OptionsState::TEXT_MUSIC], "80");
    EXPECT_EQ(options.texts[OptionsState::TEXT_EFFECTS], "80");
    EXPECT_EQ(options.texts[OptionsState::TEXT_SENSITIVITY], "50");
    EXPECT_EQ(options.texts[OptionsState::TEXT_INVERTED], "false");
    EXPECT_FLOAT_EQ(options.buttons[OptionsState::MUSIC_UP].centre.x, 700.0f);
    EXPECT_FLOAT_EQ(options.buttons[OptionsState::MUSIC_UP].centre.y, 320.0f);
}

TEST_F(OptionsTest, HoldingAnArrowChangesItsValueWithinItsRange)
{
    struct Case {
        int button;
        float start;
        float seconds;
        float expect;
    };
    const Case cases[] = {
        {OptionsState::MUSIC_UP, 0.5f, 1.0f, 0.6f},     {OptionsState::MUSIC_DOWN, 0.05f, 1.0f, 0.0f},
        {OptionsState::EFFECTS_UP, 1.0f, 1.0f, 1.0f},   {OptionsState::EFFECTS_DOWN, 0.8f, 2.0f, 0.6f},
    };
    for (const Case& c : cases) {
        const int group = c.button <= OptionsState::MUSIC_UP ? 0 : 1;
        sound.volumes[group] = c.start;
        HoldOn(c.button);
        for (int i = 0; i < static_cast<int>(c.seconds * 10 + 0.5f); ++i) Frame(options, 0.1f);
        EXPECT_NEAR(sound.volumes[group], c.expect, 1e-4) << c.button;
        EXPECT_EQ(options.texts[group == 0 ? OptionsState::TEXT_MUSIC : OptionsState::TEXT_EFFECTS],
                  std::to_string(static_cast<int>(sound.volumes[group] * 100.0f)));
    }
}

TEST_F(OptionsTest, SensitivityAtZeroStaysAndStillSendsEveryFrame)
{
    OptionsState::mouseSensitivity = 0.5f;
    SentMessages messages;
    HoldOn(OptionsState::SENSITIVITY_DOWN);
    Frame(options, 0.1f);
    Frame(options, 0.1f);
    EXPECT_FLOAT_EQ(OptionsState::mouseSensitivity, 0.0f);
    ASSERT_EQ(messages.Types(), (Types{MSG_SET_SENSITIVITY, MSG_SET_SENSITIVITY}));
    EXPECT_FLOAT_EQ(messages.sent[1].GetFloatData(), 0.0f);

    HoldOn(OptionsState::SENSITIVITY_UP);
    Frame(options, 1.0f);
    EXPECT_FLOAT_EQ(OptionsState::mouseSensitivity, 10.0f);
    EXPECT_FLOAT_EQ(messages.sent.back().GetFloatData(), 0.2f);
    EXPECT_EQ(options.texts[OptionsState::TEXT_SENSITIVITY], "10");
}

TEST_F(OptionsTest, MovingOffTheArrowsStopsTheChange)
{
    HoldOn(OptionsState::MUSIC_UP);
    Frame(options, 0.5f);
    HoldOn(OptionsState::MUSIC_DOWN);
    Frame(options, 1.0f);
    input.cursor = Vector2(5, 5);
    Frame(options, 1.0f);
    EXPECT_NEAR(sound.volumes[0], 0.75f, 1e-4);
    EXPECT_EQ(options.selected, OptionsState::NONE);
}

TEST_F(OptionsTest, AClickOnAnInvertArrowTogglesOnceWhileHoldingDoesNot)
{
    SentMessages messages;
    input.cursor = options.buttons[OptionsState::INVERT_RIGHT].centre;
    input.held = {0};
    input.clicked = true;
    Frame(options);
    Frame(options);
    Frame(options);
    EXPECT_TRUE(options.inverted);
    EXPECT_EQ(options.texts[OptionsState::TEXT_INVERTED], "true");
    input.cursor = options.buttons[OptionsState::INVERT_LEFT].centre;
    input.clicked = true;
    Frame(options);
    EXPECT_FALSE(options.inverted);
    ASSERT_EQ(messages.Types(), (Types{MSG_SET_INVERT_Y, MSG_SET_INVERT_Y}));
    EXPECT_EQ(messages.sent[0].value, 1);
    EXPECT_EQ(messages.sent[1].value, 0);
}

TEST_F(OptionsTest, EscapeLeavesAtOnceWithoutThatFramesChange)
{
    SentMessages messages;
    HoldOn(OptionsState::MUSIC_UP);
    input.released = {KEY_ESCAPE};
    EXPECT_FALSE(Frame(options, 1.0f));
    EXPECT_FLOAT_EQ(sound.volumes[0], 0.8f);
    EXPECT_EQ(messages.Types(), Types{MSG_POP_STATE});
}

TEST_F(OptionsTest, ResizeRewritesTheVolumesFromTheGroups)
{
    sound.volumes[1] = 0.33f;
    ScreenServices::width = 2000;
    MessageHub::Get()->Send(Message(MSG_WINDOW_RESIZED, 2000, 800));  // not subscribed: no change
    EXPECT_EQ(options.texts[OptionsState::TEXT_EFFECTS], "80");
    options.Notify(Message(MSG_WINDOW_RESIZED, 2000, 800));
    EXPECT_EQ(options.texts[OptionsState::TEXT_EFFECTS], "33");
    EXPECT_FLOAT_EQ(options.textPositions[OptionsState::TEXT_EXIT].x, 500.0f);
    EXPECT_FLOAT_EQ(options.buttons[OptionsState::SENSITIVITY_UP].centre.x, 1400.0f);
}

TEST_F(ScreenTest, HelpEscapePopsAndStaysTrue)
{
    HelpState help;
    help.Init();
    SentMessages messages;
    EXPECT_TRUE(Frame(help));
    input.released = {KEY_ESCAPE};
    EXPECT_TRUE(Frame(help));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_POP_STATE});
    ScreenServices::width = 400;
    help.OnResize();
    EXPECT_FLOAT_EQ(help.picturePosition.x, 200.0f);
}

TEST_F(ScreenTest, CreditsQuitAfterFiveSecondsCountingLongFramesAsATenth)
{
    CreditState credits;
    credits.Init();
    SentMessages messages;
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(Frame(credits, 0.25f)) << i;  // 50 x 0.1 = 5.0, not past
    EXPECT_NEAR(credits.timer, 5.0f, 1e-4);
    EXPECT_TRUE(messages.sent.empty());
    EXPECT_FALSE(Frame(credits, 0.05f));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_QUIT});
}

TEST_F(ScreenTest, CreditsQuitOnEscape)
{
    CreditState credits;
    credits.Init();
    SentMessages messages;
    input.released = {KEY_ESCAPE};
    EXPECT_FALSE(Frame(credits));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_QUIT});
}
