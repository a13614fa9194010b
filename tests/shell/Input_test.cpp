// Input over a scripted device: frames with keys held, the "seen last frame" rule for
// edges, double taps inside and outside 0.3 s, mouse buttons, the cursor clamp and lost
// devices.
#include "shell/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyCodes.h"
#include "platform/ScriptedInputDevice.h"

namespace {

// Input works from the addresses of the device, width and height given to Initialize, so a test
// resizes the client area by assigning the members. The input member is declared last and
// therefore destroyed first, while the device it was given still exists.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { input.Initialize(&device, &width, &height); }

    // One frame: the device state, the poll, then the caller's queries.
    void Frame(bool held, float dt = 1.0f / 60.0f, int key = KeyCode::Space)
    {
        device.SetKey(key, held);
        input.Update(dt);
    }

    int width = 800;
    int height = 600;
    ScriptedInputDevice device;
    Input input;
};

// Each row is one frame: whether the key is held and what each query answers.
struct Row {
    bool held;
    // Where this is false the row just advances one frame, and its last three values are not
    // looked at.
    bool ask;  // queries run this frame
    bool down;
    bool pressed;
    bool released;
};

// The key state is set before the poll because the queries answer from what Update read. All three
// queries run in the same frame, so the rows also show that asking one of them does not change the
// answer of the next.
void RunScript(ScriptedInputDevice& device, Input& input, const std::vector<Row>& rows)
{
    int frame = 0;
    for (const Row& r : rows) {
        device.SetKey(KeyCode::Space, r.held);
        input.Update(1.0f / 60.0f);
        if (r.ask) {
            EXPECT_EQ(input.IsKeyDown(KeyCode::Space), r.down) << "frame " << frame;
            EXPECT_EQ(input.IsKeyPressed(KeyCode::Space), r.pressed) << "frame " << frame;
            EXPECT_EQ(input.IsKeyReleased(KeyCode::Space), r.released) << "frame " << frame;
        }
        ++frame;
    }
}

}  // namespace

// A press is a key held now that no query saw held in the frame before; a release is a key up now
// that a query did see held then. Here the key goes down in frame 1 and up in frame 4, and each
// edge shows in that frame alone.
TEST_F(InputTest, HeldKeyAskedEveryFrameIsPressedOnceAndReleasedOnce)
{
    RunScript(device, input,
              {
                  {false, true, false, false, false},
                  {true, true, true, true, false},
                  {true, true, true, false, false},
                  {true, true, true, false, false},
                  {false, true, false, false, true},
                  {false, true, false, false, false},
              });
}

// Nobody asks in frames 1 and 3, so in frames 2 and 4 the key was not seen held in the frame
// before and counts as newly pressed, although it never came up.
TEST_F(InputTest, HeldKeyAskedEverySecondFrameIsPressedAgainAfterEachGap)
{
    RunScript(device, input,
              {
                  {true, true, true, true, false},
                  {true, false, false, false, false},
                  {true, true, true, true, false},
                  {true, false, false, false, false},
                  {true, true, true, true, false},
              });
}

TEST_F(InputTest, ReleaseIsOnlySeenForAKeyThatAQuerySawHeld)
{
    // Held for two frames nobody asked about, then up: no release.
    RunScript(device, input,
              {
                  {true, false, false, false, false},
                  {true, false, false, false, false},
                  {false, true, false, false, false},
              });
}

// What a query sees counts only from the next frame on. If it took effect at once, the second
// IsKeyPressed would find the key already seen and answer false.
TEST_F(InputTest, RepeatedQueriesInOneFrameGiveTheSameAnswer)
{
    Frame(true);
    EXPECT_TRUE(input.IsKeyPressed(KeyCode::Space));
    EXPECT_TRUE(input.IsKeyPressed(KeyCode::Space));
    EXPECT_TRUE(input.IsKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.IsKeyPressed(KeyCode::Space));
    Frame(false);
    EXPECT_TRUE(input.IsKeyReleased(KeyCode::Space));
    EXPECT_TRUE(input.IsKeyReleased(KeyCode::Space));
}

TEST_F(InputTest, KeysAreIndependentAndBadCodesAreNeverHeld)
{
    device.SetKey(KeyCode::W, true);
    input.Update(0.016f);
    EXPECT_TRUE(input.IsKeyPressed(KeyCode::W));
    EXPECT_FALSE(input.IsKeyDown(KeyCode::S));
    // Key codes run from 0 to 255, so these are one below the range, one just past it and one far
    // outside.
    for (int bad : {-1, 256, 1000}) {
        EXPECT_FALSE(input.IsKeyDown(bad));
        EXPECT_FALSE(input.IsKeyPressed(bad));
        EXPECT_FALSE(input.IsKeyReleased(bad));
        EXPECT_FALSE(input.IsKeyDoubleTapped(bad));
    }
}

// The window is measured from press to press, by adding up the frame times after the frame of the
// first press. 0.1 + 0.1 + 0.09 = 0.29 s makes a pair, while 0.1 + 0.1 + 0.11 = 0.31 s does not. A
// press that comes too late becomes a first press itself: in the fourth script the one at 0.35 s
// pairs with the next, 0.1 s later.
TEST_F(InputTest, DoubleTapWithinTheWindow)
{
    // Frames as (held, frame time); the double tap is asked every frame.
    struct Step {
        bool held;
        float dt;
        bool tapped;
    };
    struct Script {
        std::string name;
        std::vector<Step> steps;
    };
    // Holding the first press does not stretch the window: in the fifth script the second press
    // comes 0.45 s after the first and starts over. A finished pair is used up, so in the last
    // script the third press does not pair with the second, only 0.04 s earlier, but the fourth
    // pairs with the third.
    const std::vector<Script> scripts = {
        {"quick tap tap",
         {{true, 0.05f, false}, {false, 0.05f, false}, {true, 0.05f, true}, {true, 0.05f, false}}},
        {"second press at 0.29 s counts",
         {{true, 0.1f, false}, {false, 0.1f, false}, {false, 0.1f, false}, {true, 0.09f, true}}},
        {"second press at 0.31 s does not",
         {{true, 0.1f, false}, {false, 0.1f, false}, {false, 0.1f, false}, {true, 0.11f, false}}},
        {"second press after 0.3 s is a new first press",
         {{true, 0.1f, false},
          {false, 0.1f, false},
          {false, 0.1f, false},
          {true, 0.15f, false},
          {false, 0.05f, false},
          {true, 0.05f, true}}},
        {"first press held past the window",
         {{true, 0.1f, false},
          {true, 0.15f, false},
          {true, 0.2f, false},
          {false, 0.05f, false},
          {true, 0.05f, false},
          {false, 0.05f, false},
          {true, 0.05f, true}}},
        {"third press right after starts a new sequence",
         {{true, 0.02f, false},
          {false, 0.02f, false},
          {true, 0.02f, true},
          {false, 0.02f, false},
          {true, 0.02f, false},
          {false, 0.02f, false},
          {true, 0.02f, true}}},
    };
    for (const Script& script : scripts) {
        // Each script gets its own device and Input, so no press or elapsed time carries over from
        // the one before.
        ScriptedInputDevice dev;
        Input in;
        in.Initialize(&dev, &width, &height);
        in.Update(0.0f);
        int frame = 0;
        for (const Step& s : script.steps) {
            dev.SetKey(KeyCode::LeftShift, s.held);
            in.Update(s.dt);
            EXPECT_EQ(in.IsKeyDoubleTapped(KeyCode::LeftShift), s.tapped)
                << script.name << ", frame " << frame;
            ++frame;
        }
    }
}

TEST_F(InputTest, MouseButtonsFollowTheSameRule)
{
    device.SetButton(0, true);
    device.SetButton(1, true);
    input.Update(0.016f);
    EXPECT_TRUE(input.IsLeftButtonClicked());
    EXPECT_TRUE(input.IsButtonDown(1));
    EXPECT_FALSE(input.IsButtonDown(2));
    input.Update(0.016f);
    EXPECT_FALSE(input.IsLeftButtonClicked());
    EXPECT_TRUE(input.IsButtonDown(0));
    device.SetButton(0, false);
    device.SetButton(1, false);
    input.Update(0.016f);
    EXPECT_TRUE(input.IsButtonReleased(0));
    EXPECT_FALSE(input.IsButtonReleased(1));  // not asked about in the frame before
    // Button numbers from 4 up must answer false, not read past the button states.
    for (uint8_t bad : {uint8_t(4), uint8_t(7), uint8_t(255)}) {
        EXPECT_FALSE(input.IsButtonDown(bad));
        EXPECT_FALSE(input.IsButtonReleased(bad));
    }
}

TEST_F(InputTest, CursorStartsAtTheSystemCursorAndIsClampedFromTheFirstPoll)
{
    ScriptedInputDevice dev;
    dev.cursorX = -40;
    dev.cursorY = 900;
    Input in;
    in.Initialize(&dev, &width, &height);
    // Initialize takes the system cursor as it is, even outside the client area. The first Update
    // clamps it, -40 to 0 and 900 to 600, without any motion.
    EXPECT_EQ(in.GetCursorPosition().x, -40.0f);
    EXPECT_EQ(in.GetCursorPosition().y, 900.0f);
    in.Update(0.016f);
    EXPECT_EQ(in.GetCursorPosition().x, 0.0f);
    EXPECT_EQ(in.GetCursorPosition().y, 600.0f);
}

TEST_F(InputTest, CursorMovesByTheMotionWithinInclusiveBounds)
{
    struct Case {
        int dx, dy;
        float x, y;
    };
    device.cursorX = 100;
    device.cursorY = 100;
    // The starting position is read from the device during Initialize, so it has to run again
    // after the cursor has been set.
    input.Initialize(&device, &width, &height);
    const Case cases[] = {
        {10, -20, 110, 80}, {5000, 0, 800, 80}, {-1, 0, 799, 80}, {0, -5000, 799, 0}, {-9000, 9000, 0, 600},
    };
    // The cases build on each other from 100,100. The cursor is clamped but the motion is reported
    // in full, 5000 in the second case. What goes past the edge is dropped: from 800 a step of -1
    // gives 799 at once.
    for (const Case& c : cases) {
        device.Move(c.dx, c.dy);
        input.Update(0.016f);
        EXPECT_EQ(input.motionX, float(c.dx));
        EXPECT_EQ(input.motionY, float(c.dy));
        EXPECT_EQ(input.GetCursorPosition().x, c.x);
        EXPECT_EQ(input.GetCursorPosition().y, c.y);
    }
    // The motion is that of one read only.
    input.Update(0.016f);
    EXPECT_EQ(input.motionX, 0.0f);
    EXPECT_EQ(input.motionY, 0.0f);
}

TEST_F(InputTest, ClampFollowsANewClientSize)
{
    device.Move(5000, 5000);
    input.Update(0.016f);
    EXPECT_EQ(input.GetCursorPosition().x, 800.0f);
    width = 1024;
    height = 768;
    device.Move(5000, 5000);
    input.Update(0.016f);
    EXPECT_EQ(input.GetCursorPosition().x, 1024.0f);
    EXPECT_EQ(input.GetCursorPosition().y, 768.0f);
    width = 320;
    height = 200;
    // Nothing moved here, yet the cursor is pulled in from 1024,768 to 320,200, so the clamp must
    // run on every poll and not only after motion.
    input.Update(0.016f);
    EXPECT_EQ(input.GetCursorPosition().x, 320.0f);
    EXPECT_EQ(input.GetCursorPosition().y, 200.0f);
}

TEST_F(InputTest, LostDevicesAreAcquiredAgainAndTheirMotionIsNotReapplied)
{
    device.SetKey(KeyCode::A, true);
    device.Move(7, 3);
    input.Update(0.016f);
    EXPECT_TRUE(input.IsKeyDown(KeyCode::A));
    EXPECT_EQ(input.motionX, 7.0f);
    int keyboardAcquires = device.keyboardAcquires;
    int mouseAcquires = device.mouseAcquires;

    device.LoseDevices();
    device.Move(50, 50);  // motion while lost is not read in this poll
    // The poll that finds the devices lost acquires each of them once and reads no state, but it
    // still reports success.
    EXPECT_TRUE(input.Update(0.016f));
    EXPECT_EQ(device.keyboardAcquires, keyboardAcquires + 1);
    EXPECT_EQ(device.mouseAcquires, mouseAcquires + 1);
    EXPECT_EQ(input.motionX, 0.0f);
    EXPECT_EQ(input.motionY, 0.0f);
    EXPECT_FALSE(input.IsKeyDown(KeyCode::A));  // its release went elsewhere

    device.SetKey(KeyCode::A, false);
    input.Update(0.016f);  // acquired again: read normally
    EXPECT_FALSE(input.IsKeyDown(KeyCode::A));
    // The motion made during the loss stayed in the device and arrives with the first normal read.
    // The 7 from before the loss is not added again.
    EXPECT_EQ(input.motionX, 50.0f);
}

TEST_F(InputTest, WhatWasHeldBeforeTheFocusWentReportsNoReleaseWhenItReturns)
{
    // Held and asked about every frame, then the devices are lost with key and button
    // held; the focus comes back with both up. No frame may report a release.
    device.SetKey(KeyCode::Space, true);
    device.SetButton(0, true);
    for (int frame = 0; frame < 3; ++frame) {
        input.Update(0.016f);
        EXPECT_TRUE(input.IsKeyDown(KeyCode::Space));
        EXPECT_TRUE(input.IsButtonDown(0));
    }
    device.LoseDevices();
    device.SetKey(KeyCode::Space, false);
    device.SetButton(0, false);
    // Frame 0 is the poll that finds the devices lost; frames 1 and 2 read them normally. What the
    // queries saw held earlier has to be forgotten with the loss, or frame 0 would find key and
    // button up after being seen held and report a release for both.
    for (int frame = 0; frame < 3; ++frame) {
        input.Update(0.016f);
        EXPECT_FALSE(input.IsKeyDown(KeyCode::Space)) << frame;
        EXPECT_FALSE(input.IsKeyReleased(KeyCode::Space)) << frame;
        EXPECT_FALSE(input.IsButtonDown(0)) << frame;
        EXPECT_FALSE(input.IsButtonReleased(0)) << frame;
    }
    // Pressed again after the return: a fresh press.
    device.SetKey(KeyCode::Space, true);
    input.Update(0.016f);
    EXPECT_TRUE(input.IsKeyPressed(KeyCode::Space));
}

TEST_F(InputTest, AnAbsolutePointerPositionPlacesTheCursorAndMotionStillSteers)
{
    struct Step {
        bool point;  // an absolute position this read, else motion only
        int x, y;    // the position, or the motion
        float cursorX, cursorY;
    };
    device.cursorX = 100;
    device.cursorY = 100;
    input.Initialize(&device, &width, &height);
    // Positions replace the cursor and are clamped like motion, 900,-5 to 800,0. Motion continues
    // from wherever the last position left it: 640,20 plus 10,10 gives 650,30.
    const Step steps[] = {
        {true, 640, 20, 640, 20}, {false, 10, 10, 650, 30},   {true, 3, 590, 3, 590},
        {true, 900, -5, 800, 0},  {true, 800, 600, 800, 600}, {false, -100, 0, 700, 600},
    };
    for (const Step& s : steps) {
        if (s.point) {
            device.PointAt(s.x, s.y);
            // Motion that arrives together with a position must not be added to the cursor, which
            // stays at 640,20 in the first step and does not go to 647,13. It is still reported in
            // motionX.
            device.Move(7, -7);
        } else {
            device.Move(s.x, s.y);
        }
        input.Update(0.016f);
        EXPECT_EQ(input.GetCursorPosition().x, s.cursorX) << s.x << "," << s.y;
        EXPECT_EQ(input.GetCursorPosition().y, s.cursorY) << s.x << "," << s.y;
        EXPECT_EQ(input.motionX, s.point ? 7.0f : float(s.x));
    }
}

TEST_F(InputTest, ShutdownReleasesTheMouseFirstAndForgetsHeldKeys)
{
    device.SetKey(KeyCode::Up, true);
    input.Update(0.016f);
    input.Shutdown();
    // The device logs its releases in one string, so this comparison checks their order and that
    // neither device is released twice.
    EXPECT_EQ(device.releases, "mouse;keyboard;");
    EXPECT_FALSE(input.IsKeyDown(KeyCode::Up));
    input.Update(0.016f);  // no device: nothing read, nothing held
    EXPECT_FALSE(input.IsKeyDown(KeyCode::Up));
}
