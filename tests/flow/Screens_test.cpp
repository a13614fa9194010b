// The options, help and credit screens from scripted input, with what they draw.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "flow/CreditState.h"
#include "flow/GameState.h"
#include "flow/HelpState.h"
#include "flow/OptionsState.h"

namespace {

using Types = std::vector<int>;

// Each test starts from a fresh options screen in a 1000 x 800 window with the sensitivity at 50.
// A test aims the scripted cursor at a button, runs Frame, and then reads the result in three
// places: the engine's group volumes, the screen's own texts, and the messages a local
// SentMessages has recorded.
class OptionsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the hub, the timers and the overlay services that the
        // screen works with.
        ScreenTest::SetUp();
        // The sensitivity is static, so a value left by one test would carry over into the next.
        // It is set before Init because Init writes it into its text.
        OptionsState::mouseSensitivity = 50.0f;
        options.Init();
    }
    // Replaces whatever was aimed at and held before. Frame clears only the released and clicked
    // edges, so the hold lasts over any number of frames until the script is changed.
    void HoldOn(int button)
    {
        script().cursor = options.buttons[button].position;
        script().held = {0};
    }

    // Group 0 is the music and any other number the effects. The value comes from the engine, not
    // from the screen's text, so a test can compare the two.
    float Volume(int group)
    {
        return sound().GetGroupVolume(group == 0 ? sound().musicGroup : sound().effectsGroup);
    }
    void SetVolume(int group, float v)
    {
        sound().SetGroupVolume(group == 0 ? sound().musicGroup : sound().effectsGroup, v);
    }

    // Built with the fixture before SetUp and destroyed after TearDown, so its constructor and
    // destructor run while there are no overlay services.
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
    EXPECT_EQ(options.buttons[OptionsState::MUSIC_UP].sprites[0]->texture,
              TextureOf(OptionsState::kRightArrow));
    EXPECT_EQ(options.buttons[OptionsState::MUSIC_DOWN].sprites[0]->texture,
              TextureOf(OptionsState::kLeftArrow));
}

// The screen is drawn for 1920 x 1080: it is laid out in the largest 16:9 frame the window
// holds, centred, its arrows, click areas and texts shrunk below 1080 so that the rows
// (0.1 of the frame apart) never overlap, and every row text stands centred on its row.
TEST_F(OptionsTest, LaysOutInTheLargestFrameOfItsAspectAndShrinksBelowItsSize)
{
    struct Case {
        int width, height;
        float frameX, frameY, frameW, frameH;
        float scale;
    };
    // The frame takes the full width or the full height, whichever limits it. For 1000 x 800 the
    // width does: 1000 * 9 / 16 = 562.5 high, leaving (800 - 562.5) / 2 = 118.75 above and below.
    // The scale follows the frame's height, not the window's, and stops at 1, so at 3840 x 2160
    // the frame grows while the arrows and texts do not.
    const Case cases[] = {
        {1920, 1080, 0, 0, 1920, 1080, 1.0f},
        {1280, 720, 0, 0, 1280, 720, 720.0f / 1080.0f},
        {1000, 800, 0, 118.75f, 1000, 562.5f, 562.5f / 1080.0f},  // taller: bands above and below
        {2560, 1080, 320, 0, 1920, 1080, 1.0f},                   // wider: bands at the sides
        {3840, 2160, 0, 0, 3840, 2160, 1.0f},                     // larger: the Part's sizes
    };
    for (const Case& c : cases) {
        clientSize.width = c.width;
        clientSize.height = c.height;
        options.OnResize();
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        const ClickButton& musicUp = options.buttons[OptionsState::MUSIC_UP];
        EXPECT_FLOAT_EQ(musicUp.position.x, c.frameX + 0.7f * c.frameW) << at;
        EXPECT_FLOAT_EQ(musicUp.position.y, c.frameY + 0.4f * c.frameH) << at;
        EXPECT_FLOAT_EQ(musicUp.size.x, 98.0f * c.scale) << at;
        EXPECT_FLOAT_EQ(musicUp.size.y, 88.0f * c.scale) << at;
        EXPECT_FLOAT_EQ(musicUp.sprites[0]->pixelSize.x, 128.0f * c.scale) << at;
        EXPECT_FLOAT_EQ(options.background.pixelSize.x, c.frameW) << at;
        EXPECT_FLOAT_EQ(options.background.pixelSize.y, c.frameH) << at;
        EXPECT_FLOAT_EQ(options.texts[OptionsState::TEXT_EXIT].x, c.frameX + 0.25f * c.frameW) << at;
        EXPECT_FLOAT_EQ(options.texts[OptionsState::TEXT_EXIT].y, c.frameY + 0.1f * c.frameH) << at;
        // Rows: the arrows of neighbouring rows (and their click areas) do not overlap.
        const float rowGap = options.buttons[OptionsState::EFFECTS_UP].position.y - musicUp.position.y;
        EXPECT_GE(rowGap, musicUp.size.y) << at;
        EXPECT_GE(rowGap, musicUp.sprites[0]->pixelSize.y) << at;
        struct RowText {
            int text, button;
        };
        // Texts 1 to 4 are measured against the right arrow of their row and 5 to 8 against the
        // left one. Text 0 is the exit line, which has no arrows and is checked by its position
        // above.
        for (RowText r : {RowText{1, OptionsState::SENSITIVITY_UP}, RowText{2, OptionsState::INVERT_RIGHT},
                          RowText{3, OptionsState::MUSIC_UP}, RowText{4, OptionsState::EFFECTS_UP},
                          RowText{5, OptionsState::SENSITIVITY_DOWN}, RowText{6, OptionsState::INVERT_LEFT},
                          RowText{7, OptionsState::MUSIC_DOWN}, RowText{8, OptionsState::EFFECTS_DOWN}}) {
            const TextItem& t = options.texts[r.text];
            EXPECT_FLOAT_EQ(t.size, 35.0f * c.scale) << at << " text " << r.text;
            // A text's y is above its row's centre by 0.6 of its size: 21 pixels at size 35.
            EXPECT_FLOAT_EQ(t.y + 0.6f * t.size, options.buttons[r.button].position.y)
                << at << " text " << r.text;
        }
        // The longest label ends before the decrease arrow of its row (a monospaced glyph
        // is 0.6 of the size wide).
        const TextItem& inverted = options.texts[6];
        const ClickButton& invertLeft = options.buttons[OptionsState::INVERT_LEFT];
        // The label has 18 characters, so at full scale it is 0.6 * 35 * 18 = 378 pixels wide. A
        // longer label or a larger font has to stay clear of the arrow's left edge.
        EXPECT_LT(inverted.x + 0.6f * inverted.size * inverted.text.size(),
                  invertLeft.position.x - invertLeft.sprites[0]->pixelSize.x / 2)
            << at;
    }
}

TEST_F(OptionsTest, HoldingAnArrowChangesItsValueWithinItsRange)
{
    struct Case {
        int button;
        float start;
        float seconds;
        float expect;
    };
    // A held arrow moves a volume by 0.1 a second. The second and third cases run into the ends of
    // the range: 0.05 would fall to -0.05 but stops at 0, and 1 stays at 1.
    const Case cases[] = {
        {OptionsState::MUSIC_UP, 0.5f, 1.0f, 0.6f},
        {OptionsState::MUSIC_DOWN, 0.05f, 1.0f, 0.0f},
        {OptionsState::EFFECTS_UP, 1.0f, 1.0f, 1.0f},
        {OptionsState::EFFECTS_DOWN, 0.8f, 2.0f, 0.6f},
    };
    for (const Case& c : cases) {
        // Relies on the order of the button enum: both music arrows come no later than MUSIC_UP,
        // and the effects arrows after it.
        const int group = c.button <= OptionsState::MUSIC_UP ? 0 : 1;
        SetVolume(group, c.start);
        HoldOn(c.button);
        // Steps of a tenth of a second, so one second is ten frames. The added half keeps the cast
        // from losing a frame to rounding.
        for (int i = 0; i < static_cast<int>(c.seconds * 10 + 0.5f); ++i) Frame(options, 0.1f);
        EXPECT_NEAR(Volume(group), c.expect, 1e-4) << c.button;
        // The expected text is cut from the volume actually reached, not from c.expect: after many
        // small float steps 0.6 may sit just below itself and read "59".
        EXPECT_EQ(options.texts[group == 0 ? OptionsState::TEXT_MUSIC : OptionsState::TEXT_EFFECTS].text,
                  std::to_string(static_cast<int>(Volume(group) * 100.0f)));
    }
}

TEST_F(OptionsTest, SensitivityAtZeroStaysAndStillSendsEveryFrame)
{
    // At 10 units a second the first frame would take off 1.0, more than the 0.5 left, so it
    // already reaches zero. The second frame changes nothing and must still send.
    OptionsState::mouseSensitivity = 0.5f;
    // Subscribes on construction, so it needs the hub from SetUp and records only what is sent
    // from here on.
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
    // The message carries a scaled value, not the number on the screen: 0.2 for a sensitivity of
    // 10.
    EXPECT_FLOAT_EQ(messages.sent.back().GetFloatData(), 0.2f);
    EXPECT_EQ(options.texts[OptionsState::TEXT_SENSITIVITY].text, "10");
}

TEST_F(OptionsTest, MovingOffTheArrowsStopsTheChange)
{
    HoldOn(OptionsState::MUSIC_UP);
    Frame(options, 0.5f);
    HoldOn(OptionsState::MUSIC_DOWN);
    Frame(options, 1.0f);
    // The button is still held here, so only the cursor's place can stop the change. The volume
    // went 0.8 + 0.05 - 0.1 = 0.75, and a further second on either arrow would move it by 0.1.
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
    // Frame clears the click after the first of the three frames but leaves the hold, so the next
    // two would toggle again if holding counted.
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
    // The one-second frame would have raised the volume to 0.9 had the arrow been handled before
    // the key.
    EXPECT_FLOAT_EQ(Volume(0), 0.8f);
    EXPECT_EQ(messages.Types(), Types{MSG_POP_STATE});
}

TEST_F(OptionsTest, ResizeRewritesTheVolumesFromTheGroups)
{
    // Set behind the screen's back, so its text stays at "80" until a resize makes it read the
    // groups again.
    SetVolume(1, 0.33f);
    // The layout reads the shared client size, so this has to change before the screen is
    // notified.
    clientSize.width = 2000;
    MessageHub::Get()->Send(Message(MSG_WINDOW_RESIZED, 2000, 800));  // not subscribed: no change
    EXPECT_EQ(options.texts[OptionsState::TEXT_EFFECTS].text, "80");
    options.Notify(Message(MSG_WINDOW_RESIZED, 2000, 800));
    EXPECT_EQ(options.texts[OptionsState::TEXT_EFFECTS].text, "33");
    // A 2000 x 800 window holds a frame 1422 wide, 289 from the left.
    const float frameW = 800.0f * 16.0f / 9.0f, frameX = (2000.0f - frameW) / 2;
    EXPECT_FLOAT_EQ(options.texts[OptionsState::TEXT_EXIT].x, frameX + 0.25f * frameW);
    const float arrowX = frameX + 0.7f * frameW;
    EXPECT_FLOAT_EQ(options.buttons[OptionsState::SENSITIVITY_UP].position.x, arrowX);
    // The arrows take the new aspect before they are placed: the pixel centre lands where
    // the overlay puts that pixel (half the height is one unit from the window's centre).
    EXPECT_NEAR(options.buttons[OptionsState::SENSITIVITY_UP].sprites[0]->GetPosition().x,
                (arrowX - 1000.0f) / 400.0f, 1e-5);
    EXPECT_FLOAT_EQ(options.background.pixelSize.x, frameW);
}

TEST_F(OptionsTest, DrawsBackgroundArrowsAndCursorThenTheNineTexts)
{
    Frame(options);
    // The queue order is compared exactly. Buttons are numbered in left and right pairs, so even
    // ones show the left arrow, and the cursor comes after all of them.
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
    script().released = {KEY_ESCAPE};
    // Unlike the options screen, help returns true on Escape and leaves only through the message.
    EXPECT_TRUE(Frame(help));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_POP_STATE});
    clientSize.width = 400;
    help.OnResize();
    EXPECT_FLOAT_EQ(help.picture.GetPixelPosition().x, 200.0f);
    // The window is now 400 x 800. The pixel centre moves to 200, which is still the origin in
    // overlay units.
    EXPECT_NEAR(help.picture.GetPosition().x, 0.0f, 1e-5);
}

// The 1024 x 812 picture keeps its size where it fits and shrinks, aspect kept, where it
// does not (812 is taller than 720), always whole inside the window.
TEST_F(ScreenTest, HelpPictureFitsEveryWindowKeepingItsAspect)
{
    HelpState help;
    help.Init();
    struct Case {
        int width, height;
        float pictureW, pictureH;
    };
    // The smaller of the two ratios decides. At 1000 x 800 the width does (1000 / 1024 is less
    // than 800 / 812), giving a height of about 793; at 640 x 480 the height does, giving a width
    // of about 605.
    const Case cases[] = {
        {1920, 1080, 1024, 812},
        {1280, 720, 1024.0f * 720 / 812, 720},
        {1000, 800, 1000, 812.0f * 1000 / 1024},
        {1024, 812, 1024, 812},
        {640, 480, 1024.0f * 480 / 812, 480},
    };
    for (const Case& c : cases) {
        clientSize.width = c.width;
        clientSize.height = c.height;
        help.OnResize();
        EXPECT_FLOAT_EQ(help.picture.pixelSize.x, c.pictureW) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(help.picture.pixelSize.y, c.pictureH) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(help.picture.GetPixelPosition().y, c.height / 2.0f);
    }
}

TEST_F(ScreenTest, CreditsQuitAfterFiveSecondsCountingLongFramesAsATenth)
{
    CreditState credits;
    credits.Init();
    SentMessages messages;
    // A frame of no length draws the screen without moving its timer.
    ASSERT_TRUE(Frame(credits, 0.0f));
    EXPECT_EQ(Drawn(), std::vector<Texture*>{TextureOf(CreditState::kPicture)});
    ASSERT_EQ(overlay->texts.entries.count, 1);
    EXPECT_EQ(overlay->texts.entries[0].text, "Credit Screen\nPress ESC to exit");
    EXPECT_FLOAT_EQ(overlay->texts.entries[0].x, 500.0f - 200.0f);
    EXPECT_EQ(overlay->texts.entries[0].colour, 0xFFFFFFFFu);
    // The clock runs 12.5 seconds here but the timer gains only 0.1 a frame. Counted in full, the
    // frames would pass five seconds on the 21st.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(Frame(credits, 0.25f)) << i;  // 50 x 0.1 = 5.0, not past
    EXPECT_NEAR(credits.timer, 5.0f, 1e-4);
    EXPECT_TRUE(messages.sent.empty());
    // A frame shorter than a tenth counts as it is, taking the timer to 5.05 and past the limit.
    EXPECT_FALSE(Frame(credits, 0.05f));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_QUIT});
}

TEST_F(ScreenTest, CreditsQuitOnEscape)
{
    CreditState credits;
    credits.Init();
    SentMessages messages;
    script().released = {KEY_ESCAPE};
    // Only one short frame has run, so the quit comes from the key and not from the timer.
    EXPECT_FALSE(Frame(credits));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_QUIT});
}

TEST_F(ScreenTest, PlayPausesWhenEscapeIsReleased)
{
    GameState play;
    play.Init();
    SentMessages messages;
    // A frame without the key sends nothing, which ties the later message to the release. Update
    // stays true in both frames: pausing is asked for by message and does not end the state.
    EXPECT_TRUE(Frame(play));
    EXPECT_TRUE(messages.Types().empty());
    script().released = {KEY_ESCAPE};
    EXPECT_TRUE(Frame(play));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_PAUSE});
}
