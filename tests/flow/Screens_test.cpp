// The options, help and credit screens from scripted input, with what they draw.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "flow/CreditState.h"
#include "flow/GameState.h"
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
        script().cursor = options.buttons[button].position;
        script().held = {0};
    }

    float Volume(int group)
    {
        return sound().GetGroupVolume(group == 0 ? sound().musicGroup : sound().effectsGroup);
    }
    void SetVolume(int group, float v)
    {
        sound().SetGroupVolume(group == 0 ? sound().musicGroup : sound().effectsGroup, v);
    }

    OptionsState options;
};

}  // namespace

TEST_F(OptionsTest, StartsWithTheEngineVolumesAndTheSensitivity)
{
    EXPECT_EQ(options.texts[OptionsState::TEXT_MUSIC].text, "80");
    EXPECT_EQ(options.texts[OptionsState::TEXT_EFFECTS].text, "80");
    EXPECT_EQ(options.texts[OptionsState::TEXT_SENSITIVITY].text, "50");
    EXPECT_EQ(options.texts[OptionsState::TEXT_INVERTED].text, "false");
    EXPECT_EQ(options.texts[6].text, "Inverted Controls:");
    EXPECT_FLOAT_EQ(options.texts[6].y, 0.6f * 800);
    EXPECT_FLOAT_EQ(options.texts[OptionsState::TEXT_MUSIC].size, 35.0f);
    EXPECT_FLOAT_EQ(options.buttons[OptionsState::MUSIC_UP].position.x, 700.0f);
    EXPECT_FLOAT_EQ(options.buttons[OptionsState::MUSIC_UP].position.y, 320.0f);
    EXPECT_FLOAT_EQ(options.buttons[OptionsState::MUSIC_UP].size.x, 98.0f);
    EXPECT_EQ(options.buttons[OptionsState::MUSIC_UP].sprites[0]->texture,
              TextureOf(OptionsState::kRightArrow));
    EXPECT_EQ(options.buttons[OptionsState::MUSIC_DOWN].sprites[0]->texture,
              TextureOf(OptionsState::kLeftArrow));
    // The background is 1920 x 1080 whatever the window, the arrows 128 x 88.
    EXPECT_FLOAT_EQ(options.background.pixelSize.x, 1920.0f);
    EXPECT_FLOAT_EQ(options.buttons[OptionsState::MUSIC_UP].sprites[0]->pixelSize.y, 88.0f);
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
        {OptionsState::MUSIC_UP, 0.5f, 1.0f, 0.6f},
        {OptionsState::MUSIC_DOWN, 0.05f, 1.0f, 0.0f},
        {OptionsState::EFFECTS_UP, 1.0f, 1.0f, 1.0f},
        {OptionsState::EFFECTS_DOWN, 0.8f, 2.0f, 0.6f},
    };
    for (const Case& c : cases) {
        const int group = c.button <= OptionsState::MUSIC_UP ? 0 : 1;
        SetVolume(group, c.start);
        HoldOn(c.button);
        for (int i = 0; i < static_cast<int>(c.seconds * 10 + 0.5f); ++i) Frame(options, 0.1f);
        EXPECT_NEAR(Volume(group), c.expect, 1e-4) << c.button;
        EXPECT_EQ(options.texts[group == 0 ? OptionsState::TEXT_MUSIC : OptionsState::TEXT_EFFECTS].text,
                  std::to_string(static_cast<int>(Volume(group) * 100.0f)));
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
    EXPECT_EQ(options.texts[OptionsState::TEXT_SENSITIVITY].text, "10");
}

TEST_F(OptionsTest, MovingOffTheArrowsStopsTheChange)
{
    HoldOn(OptionsState::MUSIC_UP);
    Frame(options, 0.5f);
    HoldOn(OptionsState::MUSIC_DOWN);
    Frame(options, 1.0f);
    script().cursor = Vector2(5, 5);
    Frame(options, 1.0f);
    EXPECT_NEAR(Volume(0), 0.75f, 1e-4);
    EXPECT_EQ(options.selected, OptionsState::NONE);
}

TEST_F(OptionsTest, AClickOnAnInvertArrowTogglesOnceWhileHoldingDoesNot)
{
    SentMessages messages;
    script().cursor = options.buttons[OptionsState::INVERT_RIGHT].position;
    script().held = {0};
    script().clicked = true;
    Frame(options);
    Frame(options);
    Frame(options);
    EXPECT_TRUE(options.inverted);
    EXPECT_EQ(options.texts[OptionsState::TEXT_INVERTED].text, "true");
    script().cursor = options.buttons[OptionsState::INVERT_LEFT].position;
    script().clicked = true;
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
    script().released = {KEY_ESCAPE};
    EXPECT_FALSE(Frame(options, 1.0f));
    EXPECT_FLOAT_EQ(Volume(0), 0.8f);
    EXPECT_EQ(messages.Types(), Types{MSG_POP_STATE});
}

TEST_F(OptionsTest, ResizeRewritesTheVolumesFromTheGroups)
{
    SetVolume(1, 0.33f);
    clientSize.width = 2000;
    MessageHub::Get()->Send(Message(MSG_WINDOW_RESIZED, 2000, 800));  // not subscribed: no change
    EXPECT_EQ(options.texts[OptionsState::TEXT_EFFECTS].text, "80");
    options.Notify(Message(MSG_WINDOW_RESIZED, 2000, 800));
    EXPECT_EQ(options.texts[OptionsState::TEXT_EFFECTS].text, "33");
    EXPECT_FLOAT_EQ(options.texts[OptionsState::TEXT_EXIT].x, 500.0f);
    EXPECT_FLOAT_EQ(options.buttons[OptionsState::SENSITIVITY_UP].position.x, 1400.0f);
    // The arrows take the new aspect before they are placed: the pixel centre lands where
    // the overlay puts that pixel (x 1400 of 2000 on an 800-high client).
    EXPECT_NEAR(options.buttons[OptionsState::SENSITIVITY_UP].sprites[0]->GetPosition().x, 400.0f / 400.0f,
                1e-5);
    EXPECT_FLOAT_EQ(options.background.pixelSize.x, 1920.0f);
}

TEST_F(OptionsTest, DrawsBackgroundArrowsAndCursorThenTheNineTexts)
{
    Frame(options);
    std::vector<Texture*> expect = {TextureOf(OptionsState::kBackground)};
    for (int i = 0; i < OptionsState::BUTTON_COUNT; ++i)
        expect.push_back(TextureOf(i % 2 == 0 ? OptionsState::kLeftArrow : OptionsState::kRightArrow));
    expect.push_back(TextureOf(OptionsState::kCursor));
    EXPECT_EQ(Drawn(), expect);
    // Every text has the hub's "Consolas" font, so all nine are queued, in index order.
    ASSERT_EQ(overlay->texts.entries.count, OptionsState::TEXT_COUNT);
    EXPECT_EQ(overlay->texts.entries[0].text, "To exit press Esc");
    EXPECT_EQ(overlay->texts.entries[8].text, "Effect Volume:");
}

TEST_F(ScreenTest, HelpEscapePopsAndStaysTrue)
{
    HelpState help;
    help.Init();
    SentMessages messages;
    EXPECT_TRUE(Frame(help));
    EXPECT_EQ(Drawn(), std::vector<Texture*>{TextureOf(HelpState::kPicture)});
    EXPECT_FLOAT_EQ(help.picture.pixelSize.y, 812.0f);
    script().released = {KEY_ESCAPE};
    EXPECT_TRUE(Frame(help));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_POP_STATE});
    clientSize.width = 400;
    help.OnResize();
    EXPECT_FLOAT_EQ(help.picture.GetPixelPosition().x, 200.0f);
    EXPECT_NEAR(help.picture.GetPosition().x, 0.0f, 1e-5);
}

TEST_F(ScreenTest, CreditsQuitAfterFiveSecondsCountingLongFramesAsATenth)
{
    CreditState credits;
    credits.Init();
    SentMessages messages;
    ASSERT_TRUE(Frame(credits, 0.0f));
    EXPECT_EQ(Drawn(), std::vector<Texture*>{TextureOf(CreditState::kPicture)});
    ASSERT_EQ(overlay->texts.entries.count, 1);
    EXPECT_EQ(overlay->texts.entries[0].text, "Credit Screen\nPress ESC to exit");
    EXPECT_FLOAT_EQ(overlay->texts.entries[0].x, 500.0f - 200.0f);
    EXPECT_EQ(overlay->texts.entries[0].colour, 0xFFFFFFFFu);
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
    script().released = {KEY_ESCAPE};
    EXPECT_FALSE(Frame(credits));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_QUIT});
}

TEST_F(ScreenTest, PlayPausesWhenEscapeIsReleased)
{
    GameState play;
    play.Init();
    SentMessages messages;
    EXPECT_TRUE(Frame(play));
    EXPECT_TRUE(messages.Types().empty());
    script().released = {KEY_ESCAPE};
    EXPECT_TRUE(Frame(play));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_PAUSE});
}
