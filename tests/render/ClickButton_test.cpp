// Buttons driven by scripted input, with the sounds they queue on the recording sound
// backend: entry, press, hold repeats, release, pressing from outside, and resizes that
// take no new sound instances.
#include "render/ClickButton.h"

#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "platform/ScriptedInputDevice.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "render/Sprite.h"
#include "render/TextItem.h"
#include "shell/Input.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"

// Wires a button to scripted input and a recording sound backend, then steps them frame by frame.
// States come back as 0 for normal, 1 for pressed and 2 for hovered.
class ClickButtonTest : public OverlayFixture {
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        // The engine takes ownership of the recorder, so the raw pointer is kept first; it is what
        // creates the sounds below.
        auto recorder = std::make_unique<RecordingSoundDevice>(voices);
        layer = recorder.get();
        engine.Initialize(std::move(recorder));
        engine.CreateChannelGroups();
        for (const char* name : {"ButtonHover", "ButtonChoose"}) {
            SoundEffectDesc desc;
            desc.id = NameToId(name);
            desc.path = std::string(name) + ".wav";
            desc.is3D = false;
            desc.sound = layer->CreateSound(desc.path, false, false);
            engine.library.effects[desc.id] = desc;
        }
        input.Initialize(&pointer, &clientSize.width, &clientSize.height);
        // The overlay gets its input and sound library before the button is placed; a button
        // placed while the library is null ends up with no hover sound.
        Overlay().input = &input;
        Overlay().sounds = &engine.library;
        button.AddSprites("none.dds", "none.dds", "none.dds", Vector2(256, 256), 1.0f);
        button.Place(Vector2(640, 360), Vector2(200, 50), 0);
    }

    // One frame at (x, y), the button held or not; returns the state and counts sounds.
    int Frame(float x, float y, bool held, float dt = 1.0f / 60.0f)
    {
        // The order matters: the pointer is scripted first, input reads it, and the button then
        // reads input. The queued counts are added up before the engine's update ends the frame,
        // and they must be back at zero by the next frame for the sums to count sounds.
        MoveTo(x, y);
        pointer.SetButton(0, held);
        input.Update(dt);
        const int state = button.Update(dt);
        hovers += button.hoverSound ? button.hoverSound->queued : 0;
        chooses += button.chooseSound ? button.chooseSound->queued : 0;
        engine.Update(dt);
        return state;
    }

    // The cursor follows relative motion, as the mouse reports it.
    void MoveTo(float x, float y)
    {
        const Vector2 c = input.GetCursorPosition();
        // The casts drop fractions of a pixel, so only whole-pixel moves land exactly on the
        // target.
        pointer.Move(static_cast<int>(x - c.x), static_cast<int>(y - c.y));
    }

    // Members are destroyed in reverse order, so the button goes before the input and the engine,
    // and this counter outlasts the device built from it.
    int voices = 0;
    SoundEngine engine;
    RecordingSoundDevice* layer = nullptr;
    ScriptedInputDevice pointer;
    Input input;
    ClickButton button;
    int hovers = 0;
    int chooses = 0;
};

// A size of 200 by 50 around (640, 360) spans x 540 to 740 and y 335 to 385. Points exactly on an
// edge are outside, while (739.5, 384.5) is still inside.
TEST_F(ClickButtonTest, BoundsAreStrictlyInsideTheClickArea)
{
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {
        {640, 360, true},  {541, 336, true},  {540, 360, false},      {740, 360, false},
        {640, 335, false}, {640, 385, false}, {739.5f, 384.5f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(button.Contains(Vector2(c.x, c.y)), c.inside) << c.x << "," << c.y;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(button.sprites.items[i]->GetPosition().x, 0.0f);
}

// Moving within the button keeps state 2 without queuing again; only leaving and coming back
// raises the count to 2.
TEST_F(ClickButtonTest, HoverSoundOncePerEntry)
{
    EXPECT_EQ(Frame(100, 100, false), 0);
    EXPECT_EQ(Frame(640, 360, false), 2);
    EXPECT_EQ(Frame(650, 360, false), 2);
    EXPECT_EQ(Frame(660, 360, false), 2);
    EXPECT_EQ(hovers, 1);
    EXPECT_EQ(Frame(100, 100, false), 0);
    EXPECT_EQ(Frame(640, 360, false), 2);
    EXPECT_EQ(hovers, 2);
    EXPECT_EQ(chooses, 0);
}

// 72 frames of 1/60 s make 1.2 s. The four sounds include the one at the press itself, so three
// are repeats.
TEST_F(ClickButtonTest, HoldingForOnePointTwoSecondsChoosesFourTimes)
{
    Frame(640, 360, false);
    for (int i = 0; i < 72; ++i) EXPECT_EQ(Frame(640, 360, true), 1);
    EXPECT_EQ(chooses, 4);
    EXPECT_EQ(hovers, 1);
    // Release over the button: hover again, no sound; release outside: normal.
    EXPECT_EQ(Frame(640, 360, false), 2);
    EXPECT_EQ(hovers, 1);
    EXPECT_EQ(button.heldTime, 0.0f);
    EXPECT_EQ(button.chooseCount, 0);
    Frame(640, 360, true);
    EXPECT_EQ(chooses, 5);  // a new press counts from zero
    EXPECT_EQ(Frame(100, 100, false), 0);
}

// The first frame inside is already pressed, so hover is skipped along with its sound, while the
// choose sound still plays.
TEST_F(ClickButtonTest, PressingOutsideAndMovingInGoesStraightToPressed)
{
    EXPECT_EQ(Frame(100, 100, true), 0);
    EXPECT_EQ(Frame(640, 360, true), 1);
    EXPECT_EQ(chooses, 1);
    EXPECT_EQ(hovers, 0);
}

// The returned state doubles as the index into the sprites. The held values false, true, false
// give states 2, 1 and 2.
TEST_F(ClickButtonTest, TheStateReturnedIsTheSpriteDrawn)
{
    for (bool held : {false, true, false}) {
        const int state = Frame(640, 360, held);
        batch.Clear();
        button.Draw();
        ASSERT_EQ(batch.instances.count, 1);
        EXPECT_EQ(batch.renderer, button.sprites.items[state]);
    }
}

TEST_F(ClickButtonTest, PlacingAgainAfterResizesTakesNoNewSoundInstances)
{
    SoundEffectInstance* hover = button.hoverSound;
    SoundEffectInstance* choose = button.chooseSound;
    ASSERT_NE(hover, nullptr);
    ASSERT_NE(choose, nullptr);
    const int live = engine.library.effectPool.live.count;
    // The width cycles through 1280 to 1286, so the button is placed again for a changed client
    // size on nearly every pass.
    for (int i = 0; i < 3000; ++i) {
        clientSize.width = 1280 + i % 7;
        button.OnResize();
        button.Place(Vector2(0.5f * clientSize.width, 360), Vector2(200, 50), 0);
    }
    EXPECT_EQ(engine.library.effectPool.live.count, live);
    EXPECT_EQ(button.hoverSound, hover);
    EXPECT_EQ(button.chooseSound, choose);
    // Back at the first width, one hover shows that the kept instances still work after all the
    // placing.
    clientSize.width = 1280;
    button.Place(Vector2(640, 360), Vector2(200, 50), 0);
    Frame(640, 360, false);
    EXPECT_EQ(hovers, 1);
}

TEST_F(ClickButtonTest, AButtonWithoutItsSoundsStaysSilent)
{
    // A second button is needed because the fixture's own was placed in SetUp with its sounds.
    // Frame drives only that one, so input is stepped by hand here.
    ClickButton quiet;
    Overlay().sounds = nullptr;
    quiet.Place(Vector2(640, 360), Vector2(200, 50), 0);
    EXPECT_EQ(quiet.hoverSound, nullptr);
    MoveTo(640, 360);
    input.Update(0.016f);
    EXPECT_EQ(quiet.Update(0.016f), 2);
    pointer.SetButton(0, true);
    input.Update(0.0f);
    EXPECT_EQ(quiet.Update(0.016f), 1);
}

TEST_F(ClickButtonTest, APlainWidgetIsPlacedInClipCoordinatesAndNeverChangesState)
{
    Widget widget;
    widget.AddSprites("none.dds", "none.dds", "none.dds", Vector2(64, 64), 2.0f);
    ASSERT_EQ(widget.sprites.count, 3);
    EXPECT_FLOAT_EQ(widget.sprites.items[1]->scale, 2.0f);
    widget.Place(Vector2(0.5f, -0.25f), Vector2(0.1f, 0.2f), 1);
    for (int i = 0; i < 3; ++i) {
        // Only x is divided by the height to width ratio, 720 / 1280 = 0.5625, giving about 0.889;
        // y is stored as passed.
        EXPECT_NEAR(widget.sprites.items[i]->GetPosition().x, 0.5f / 0.5625f, 1e-5f);
        EXPECT_FLOAT_EQ(widget.sprites.items[i]->GetPosition().y, -0.25f);
    }
    // Bounds reach the whole size out from the centre on each side.
    EXPECT_TRUE(widget.Contains(Vector2(0.59f, -0.44f)));
    EXPECT_FALSE(widget.Contains(Vector2(0.61f, -0.25f)));
    EXPECT_FALSE(widget.Contains(Vector2(0.5f, -0.45f)));
    EXPECT_EQ(widget.mouseButton, 1);
    EXPECT_EQ(widget.Update(0.016f), 0);
    widget.Draw();
    ASSERT_EQ(batch.instances.count, 1);
    EXPECT_EQ(batch.renderer, widget.sprites.items[0]);
}

// Red sits in the lowest byte and alpha in the highest, so (1, 2, 3, 4) packs to 0x04030201.
// Fractions are cut off, not rounded: 127.9 becomes 0x7F.
TEST(TextItem, ColourPacksAsAlphaBlueGreenRed)
{
    struct Case {
        Vector4 colour;
        uint32_t packed;
    } cases[] = {
        {{255, 127, 255, 255}, 0xFFFF7FFFu},
        {{127.9f, 0, 0, 255}, 0xFF00007Fu},
        {{0, 0, 0, 0}, 0u},
        {{1, 2, 3, 4}, 0x04030201u},
    };
    for (const Case& c : cases) {
        TextItem item;
        item.SetColour(c.colour);
        EXPECT_EQ(item.colour, c.packed);
    }
}
