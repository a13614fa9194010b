// The real input device fed with SDL events built by hand (no display needed): key and
// button state by the game's codes, summed motion, the wheel, and the foreground rule.
#include "platform/SdlInputDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/KeyCodes.h"

namespace {

// Feeds hand-built SDL events to SdlInputDevice::HandleEvent and checks what ReadKeyboard and
// ReadMouse then report. Small builders fill just the event fields the tests depend on, and the
// fixture acquires both devices before each test. Reading changes the device: it takes the summed
// motion and wheel and moves on through pending presses and releases, so the number and order of
// reads matter in these tests. Losing the focus makes reads fail until the devices are acquired
// again in the foreground.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

// Sets the relative motion alone. The pointer position stays 0, so a test that needs one fills in
// motion.x and motion.y itself.
SDL_Event Motion(int dx, int dy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// The event's state field stays zero even for a press, so the device has to tell press from
// release by the type.
SDL_Event Button(Uint32 type, Uint8 button)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    return e;
}

// A positive y is a turn away from the user, unless direction says the values are flipped.
SDL_Event Wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

class SdlInputDeviceTest : public ::testing::Test {
protected:
    // No SetFocused call is needed first: a new device counts as being in the foreground, so
    // acquiring succeeds.
    void SetUp() override
    {
        device.AcquireKeyboard();
        device.AcquireMouse();
    }
    SdlInputDevice device;
    // One byte per game key code, 0x80 while the key is held and 0 otherwise.
    uint8_t keys[256] = {};
    MouseState mouse;
};

}  // namespace

TEST_F(SdlInputDeviceTest, KeysAreHeldByTheirGameCodes)
{
    EXPECT_TRUE(device.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)));
    EXPECT_TRUE(device.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_UP)));
    ASSERT_TRUE(device.ReadKeyboard(keys));
    EXPECT_EQ(keys[KeyCode::Space], 0x80);
    EXPECT_EQ(keys[KeyCode::Up], 0x80);
    EXPECT_EQ(keys[KeyCode::Escape], 0);

    device.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1));  // auto-repeat changes nothing
    device.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    device.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F24));  // no game code: ignored
    // Up was already reported as held by the first read, so its release shows in this one.
    ASSERT_TRUE(device.ReadKeyboard(keys));
    EXPECT_EQ(keys[KeyCode::Space], 0x80);
    EXPECT_EQ(keys[KeyCode::Up], 0);
    // A scancode without a game code must be dropped, not stored under index 0.
    EXPECT_EQ(keys[0], 0);
}

TEST_F(SdlInputDeviceTest, MotionAndWheelAreSummedBetweenReads)
{
    device.HandleEvent(Motion(3, -2));
    device.HandleEvent(Motion(4, 10));
    device.HandleEvent(Wheel(1));
    // Flipped events count with the opposite sign: 1 - 2 = -1 notch, and at 120 per notch the read
    // gives -120.
    device.HandleEvent(Wheel(2, SDL_MOUSEWHEEL_FLIPPED));
    ASSERT_TRUE(device.ReadMouse(mouse));
    EXPECT_EQ(mouse.x, 7);
    EXPECT_EQ(mouse.y, 8);
    EXPECT_EQ(mouse.wheel, -120);
    // The first read took the sums, so a second one with no events between must find zeros.
    ASSERT_TRUE(device.ReadMouse(mouse));
    EXPECT_EQ(mouse.x, 0);
    EXPECT_EQ(mouse.y, 0);
    EXPECT_EQ(mouse.wheel, 0);
}

TEST_F(SdlInputDeviceTest, ButtonsAreLeftRightMiddleSide)
{
    struct Case {
        Uint8 sdlButton;
        int index;
    };
    for (Case c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2},
                   Case{SDL_BUTTON_X1, 3}}) {
        device.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, c.sdlButton));
        ASSERT_TRUE(device.ReadMouse(mouse));
        // Looks at all four slots, so a button that also sets a neighbour's slot fails. Each
        // button is released before the next is pressed.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(mouse.buttons[i] != 0, i == c.index) << int(c.sdlButton);
        device.HandleEvent(Button(SDL_MOUSEBUTTONUP, c.sdlButton));
        ASSERT_TRUE(device.ReadMouse(mouse));
        EXPECT_EQ(mouse.buttons[c.index], 0);
    }
    // The second side button has no slot and must not spill into one of the four.
    device.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2));
    ASSERT_TRUE(device.ReadMouse(mouse));
    for (uint8_t b : mouse.buttons) EXPECT_EQ(b, 0);
}

TEST_F(SdlInputDeviceTest, WindowEventsAreNotInputEvents)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // False means the device did not take the event, in contrast to the true returned for key
    // events.
    EXPECT_FALSE(device.HandleEvent(e));
    e.type = SDL_QUIT;
    EXPECT_FALSE(device.HandleEvent(e));
}

TEST_F(SdlInputDeviceTest, LosingTheFocusLosesTheDevicesUntilAcquiredInTheForeground)
{
    // Neither press is read before the focus goes, so both the held state and the unread press
    // have to be discarded.
    device.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    device.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    device.SetFocused(false);
    EXPECT_FALSE(device.ReadKeyboard(keys));
    EXPECT_FALSE(device.ReadMouse(mouse));
    // Acquiring without the focus must have no lasting effect either, as the failed read after the
    // focus returns shows.
    device.AcquireKeyboard();  // in the background: still lost
    device.AcquireMouse();
    EXPECT_FALSE(device.ReadKeyboard(keys));
    EXPECT_FALSE(device.ReadMouse(mouse));

    device.SetFocused(true);
    EXPECT_FALSE(device.ReadKeyboard(keys));  // lost until acquired again
    device.AcquireKeyboard();
    device.AcquireMouse();
    ASSERT_TRUE(device.ReadKeyboard(keys));
    ASSERT_TRUE(device.ReadMouse(mouse));
    // What was held at the switch is not held any more: its release went elsewhere.
    EXPECT_EQ(keys[KeyCode::W], 0);
    EXPECT_EQ(mouse.buttons[0], 0);
}

TEST_F(SdlInputDeviceTest, EdgesBetweenTwoReadsAreEachSeenByOneRead)
{
    // Events before each read, and what that read reports (key and left button alike).
    enum Ev { Down, Up };
    // The two lists run in step: heldAtRead[i] is what the read after eventsBeforeRead[i] must
    // report, so they need equal lengths.
    struct Case {
        const char* name;
        std::vector<std::vector<Ev>> eventsBeforeRead;
        std::vector<bool> heldAtRead;
    };
    // The results follow one rule: if the state changed from what the last read reported, even
    // briefly, this read reports the change; otherwise it reports the current state. For {Down},
    // {Up, Down}, {}, {Up} the second read gives the release, the third gives the new press
    // without any new event, and the fourth the final release. Repeated clicks between two reads
    // merge into one.
    const std::vector<Case> cases = {
        {"click within one frame", {{Down, Up}, {}, {}}, {true, false, false}},
        {"press, then release", {{Down}, {Up}}, {true, false}},
        {"release and press again of a held key", {{Down}, {Up, Down}, {}, {Up}}, {true, false, true, false}},
        {"double click within one frame", {{Down, Up, Down, Up}, {}}, {true, false}},
        {"press, release, press within one frame", {{Down, Up, Down}, {}, {Up}}, {true, true, false}},
        {"nothing", {{}, {}}, {false, false}},
    };
    for (const Case& c : cases) {
        // A new device for each case, so no held key or unread press carries over from the one
        // before.
        SdlInputDevice fresh;
        fresh.AcquireKeyboard();
        fresh.AcquireMouse();
        for (size_t read = 0; read < c.eventsBeforeRead.size(); ++read) {
            for (Ev ev : c.eventsBeforeRead[read]) {
                // Key and button get the same sequence, so one list of expected results checks
                // both.
                fresh.HandleEvent(Key(ev == Down ? SDL_KEYDOWN : SDL_KEYUP, SDL_SCANCODE_SPACE));
                fresh.HandleEvent(
                    Button(ev == Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
            }
            ASSERT_TRUE(fresh.ReadKeyboard(keys));
            ASSERT_TRUE(fresh.ReadMouse(mouse));
            EXPECT_EQ(keys[KeyCode::Space] != 0, c.heldAtRead[read]) << c.name << ", read " << read;
            EXPECT_EQ(mouse.buttons[0] != 0, c.heldAtRead[read]) << c.name << ", read " << read;
        }
    }
}

TEST_F(SdlInputDeviceTest, MotionOutsideRelativeModeCarriesThePointerPosition)
{
    ASSERT_FALSE(device.IsRelativeMouse());  // no window: relative mode is never taken
    SDL_Event e = Motion(5, -1);
    e.motion.x = 300;
    e.motion.y = 41;
    device.HandleEvent(e);
    e = Motion(2, 2);
    e.motion.x = 302;
    e.motion.y = 43;
    device.HandleEvent(e);
    // The position is the latest one, 302 and 43, while the motion is still summed: 5 + 2 = 7 and
    // -1 + 2 = 1.
    ASSERT_TRUE(device.ReadMouse(mouse));
    EXPECT_TRUE(mouse.hasPosition);
    EXPECT_EQ(mouse.positionX, 302);
    EXPECT_EQ(mouse.positionY, 43);
    EXPECT_EQ(mouse.x, 7);
    EXPECT_EQ(mouse.y, 1);
    ASSERT_TRUE(device.ReadMouse(mouse));  // no motion since: no new position
    EXPECT_FALSE(mouse.hasPosition);
}
