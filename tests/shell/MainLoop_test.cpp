// The main loop driven by scripted window events and a fake clock: pause and resume,
// the single resize after a burst, the zero size, closing, and the 100 ms sleeps.
#include "shell/MainLoop.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/FakeLoopClock.h"
#include "platform/ScriptedWindow.h"

namespace {

using Type = WindowEvent::Type;

// Scripted window events and a fake clock drive a MainLoop one turn at a time, and a client that
// counts frames and logs resizes shows what each turn did. A test queues events, takes a turn,
// then looks at the frame count, the pause flag, the size record and the sleeps asked of the
// clock. The loop, the client and the fixture share one size record, which lets a test tell when a
// resize takes effect.
class RecordingClient : public MainLoop::Client {
public:
    explicit RecordingClient(ClientSize& size) : size(size) {}
    bool RunFrame() override
    {
        ++frames;
        // False asks the loop to quit. With quitAtFrame at 4 the fourth call returns false; with
        // -1 no count matches, so frames go on.
        return frames != quitAtFrame;
    }
    // Reads the shared record at the moment of the call, so an entry shows that the loop stored
    // the new size before telling the client.
    void OnResize() override { resizes.emplace_back(size.width, size.height); }

    ClientSize& size;
    int frames = 0;
    int quitAtFrame = -1;
    std::vector<std::pair<int, int>> resizes;
};

class MainLoopTest : public ::testing::Test {
protected:
    // Runs one turn; true when it ran a frame.
    bool TurnRanFrame()
    {
        // Turn's own result is ignored here, so false covers a paused turn, one waiting for a size
        // to settle and one after the end alike.
        int before = client.frames;
        loop.Turn();
        return client.frames == before + 1;
    }

    ClientSize size{1280, 720};
    bool paused = false;
    ScriptedWindow window;
    FakeLoopClock clock;
    RecordingClient client{size};
    // The loop is built from the members above it, so it stays last: constructed after them and
    // destroyed before them.
    MainLoop loop{window, clock, client, size, paused};
};

}  // namespace

TEST_F(MainLoopTest, StartsUnpausedAndRunsAFramePerTurnWithoutSleeping)
{
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(TurnRanFrame());
    EXPECT_FALSE(paused);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(MainLoopTest, PauseAndResumeByWindowEvents)
{
    struct Case {
        Type pause;
        Type resume;
    };
    for (Case c : {Case{Type::Minimized, Type::Restored}, Case{Type::FocusLost, Type::FocusGained},
                   Case{Type::Minimized, Type::Maximized}, Case{Type::FocusLost, Type::Restored}}) {
        clock.sleeps.clear();
        window.Push(c.pause);
        EXPECT_FALSE(TurnRanFrame());
        EXPECT_FALSE(TurnRanFrame());
        EXPECT_TRUE(paused);
        // Paused turns sleep 100 ms each and run nothing (so the timers are not advanced).
        EXPECT_EQ(clock.sleeps, (std::vector<double>{0.1, 0.1}));
        window.Push(c.resume);
        EXPECT_TRUE(TurnRanFrame());
        EXPECT_FALSE(paused);
    }
}

TEST_F(MainLoopTest, AllPendingEventsAreHandledBeforeTheFrame)
{
    // The last event decides: this turn ends up paused, while Minimized then Restored within one
    // turn leaves the loop running.
    window.Push(Type::FocusLost);
    window.Push(Type::FocusGained);
    window.Push(Type::Minimized);
    EXPECT_FALSE(TurnRanFrame());
    EXPECT_EQ(window.PendingCount(), 0u);
    window.Push(Type::Minimized);
    window.Push(Type::Restored);
    EXPECT_TRUE(TurnRanFrame());
}

TEST_F(MainLoopTest, RestoreRebuildsAtTheRestoredSizeAtOnce)
{
    window.Push(Type::Minimized);
    loop.Turn();
    window.Push(Type::Restored);
    // No SizeChanged was queued, yet the restore passes on 1280 by 720 in the same turn, with no
    // settling turn first.
    EXPECT_TRUE(TurnRanFrame());
    EXPECT_EQ(client.resizes, (std::vector<std::pair<int, int>>{{1280, 720}}));
}

TEST_F(MainLoopTest, BurstOfResizesBecomesOneResizeOnceTheySettle)
{
    // A turn that receives a new size sleeps and puts the resize off; the first turn without one,
    // here the fourth, applies the last size, 1024 by 768.
    window.Push(Type::SizeChanged, 1000, 700);
    window.Push(Type::SizeChanged, 1010, 705);
    EXPECT_FALSE(TurnRanFrame());
    window.Push(Type::SizeChanged, 1100, 760);
    EXPECT_FALSE(TurnRanFrame());
    window.Push(Type::SizeChanged, 1024, 768);
    window.Push(Type::SizeChanged, 1024, 768);
    EXPECT_FALSE(TurnRanFrame());
    EXPECT_TRUE(client.resizes.empty());
    EXPECT_EQ(size.width, 1280);  // the size record changes only with the resize

    EXPECT_TRUE(TurnRanFrame());
    EXPECT_EQ(client.resizes, (std::vector<std::pair<int, int>>{{1024, 768}}));
    EXPECT_EQ(size.width, 1024);
    EXPECT_EQ(size.height, 768);
    EXPECT_EQ(clock.sleeps, (std::vector<double>{0.1, 0.1, 0.1}));
    EXPECT_TRUE(TurnRanFrame());
    EXPECT_EQ(client.resizes.size(), 1u);
}

TEST_F(MainLoopTest, SizeReportedUnchangedDoesNotRebuild)
{
    window.Push(Type::SizeChanged, 1280, 720);
    loop.Turn();
    EXPECT_TRUE(TurnRanFrame());
    EXPECT_TRUE(client.resizes.empty());
}

TEST_F(MainLoopTest, ZeroSizeIsNeverPassedOnAndStandsStillUntilAUsableSize)
{
    struct Case {
        int width, height;
    };
    for (Case zero : {Case{0, 720}, Case{1280, 0}, Case{0, 0}, Case{-5, 300}}) {
        client.resizes.clear();
        window.Push(Type::SizeChanged, zero.width, zero.height);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(TurnRanFrame());
        EXPECT_FALSE(loop.HasUsableSize());
        EXPECT_TRUE(client.resizes.empty());
        EXPECT_GT(size.width, 0);
        EXPECT_GT(size.height, 0);
        // Focus coming back is not enough while the client area has no pixels.
        window.Push(Type::FocusGained);
        EXPECT_FALSE(TurnRanFrame());

        // The widths come out as 640, 1920, 640 and 635, each different from the size then in
        // force, because an unchanged size would cause no resize.
        window.Push(Type::SizeChanged, 640 + zero.width, 480);
        EXPECT_FALSE(TurnRanFrame());
        EXPECT_TRUE(TurnRanFrame());
        ASSERT_EQ(client.resizes.size(), 1u);
        EXPECT_EQ(client.resizes[0], std::make_pair(640 + zero.width, 480));
    }
}

TEST_F(MainLoopTest, ZeroSizeInsideABurstDropsTheSizesBeforeIt)
{
    window.Push(Type::SizeChanged, 900, 600);
    window.Push(Type::SizeChanged, 900, 0);
    EXPECT_FALSE(TurnRanFrame());
    // No event is left for this turn, so a remembered 900 by 600 would be applied here.
    EXPECT_FALSE(TurnRanFrame());
    EXPECT_TRUE(client.resizes.empty());
    window.Push(Type::SizeChanged, 800, 600);
    loop.Turn();
    EXPECT_TRUE(TurnRanFrame());
    EXPECT_EQ(client.resizes, (std::vector<std::pair<int, int>>{{800, 600}}));
}

TEST_F(MainLoopTest, ClosingEndsTheLoopBeforeAnotherFrame)
{
    EXPECT_TRUE(TurnRanFrame());
    window.Push(Type::FocusLost);
    window.Push(Type::Closed);
    window.Push(Type::FocusGained);
    EXPECT_FALSE(loop.Turn());
    EXPECT_TRUE(loop.HasEnded());
    EXPECT_EQ(client.frames, 1);
    // Later turns do nothing at all.
    EXPECT_FALSE(loop.Turn());
    EXPECT_EQ(client.frames, 1);
    // Closed stops the event handling at once, so the FocusGained behind it is still queued.
    EXPECT_EQ(window.PendingCount(), 1u);
}

TEST_F(MainLoopTest, ClosingWhilePausedEndsTheLoopToo)
{
    window.Push(Type::Minimized);
    loop.Turn();
    window.Push(Type::Closed);
    loop.Run();
    EXPECT_TRUE(loop.HasEnded());
    EXPECT_EQ(client.frames, 0);
}

TEST_F(MainLoopTest, AFrameThatAsksToQuitEndsTheLoop)
{
    client.quitAtFrame = 4;
    loop.Run();
    // The frame that asks to quit is itself counted.
    EXPECT_EQ(client.frames, 4);
    EXPECT_TRUE(loop.HasEnded());
}
