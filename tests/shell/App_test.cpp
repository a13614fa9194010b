// App without a window: the start-up over a recording sound layer, the whole way from the
// main menu through Options to Exit on scripted input, the frame's render rules and
// resizing before the game exists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flow/GameState.h"
#include "flow/MainMenu.h"
#include "flow/OptionsState.h"
#include "flow/ScreenServices.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "shell/App.h"
#include "shell/ClientSize.h"
#include "shell/MessageHub.h"
#include "shell/SoundEngine.h"
#include "shell/TimerManager.h"

namespace {

class ScriptedKeys : public ScreenInput {
public:
    bool IsKeyReleased(int key) override { return released.count(key) != 0; }
    bool IsLeftButtonClicked() override { return false; }
    bool IsMouseButtonDown(int button) override { return button == 0 && held; }
    Vector2 GetCursorPosition() override { return cursor; }

    std::set<int> released;
    bool held = false;
    Vector2 cursor{1.0f, 1.0f};
};

class Recorder : public Subscriber {
public:
    explicit Recorder(int type) { Subscribe(type); }
    void Notify(Message message) override { sent.push_back(message); }
    std::vector<Message> sent;
};

// Records its updates and renders into a shared journal; can send a message while updating.
class JournalState : public State {
public:
    JournalState(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void Init() override {}
    void OnEnter() override {}
    bool Update() override
    {
        journal.push_back(name + ":update");
        if (sendOnUpdate >= 0) Send(Message(sendOnUpdate));
        return result;
    }
    void Render() override { journal.push_back(name + ":render"); }

    std::string name;
    std::vector<std::string>& journal;
    int sendOnUpdate = -1;
    bool result = true;
};

}  // namespace

TEST(AppTest, StartsShowsTheLoadingScreenAndReachesTheMainMenu)
{
    clientSize.width = 1280;
    clientSize.height = 720;
    App app(nullptr);
    ASSERT_TRUE(app.Init(std::make_unique<RecordingSoundDevice>(64)));
    ASSERT_NE(app.game.Top(), nullptr);
    EXPECT_EQ(app.game.Top(), app.game.states[Game::MAIN_MENU]);
    EXPECT_EQ(app.splashIndex, App::kImageCount - 1);
    // Three logos of at least 0.5 s each take more than three frames each.
    EXPECT_GT(app.loadingFrames, 3 * 3);
    EXPECT_NE(app.loadingMusic, nullptr);
    EXPECT_FLOAT_EQ(app.sound.GetGroupVolume(app.sound.musicGroup), 0.8f);
    EXPECT_NE(app.game.gameState->camera, nullptr);

    // Options, hold on the music increase arrow, back, Exit.
    ScriptedKeys keys;
    ScreenServices::input = &keys;
    auto frame = [&](std::set<int> released) {
        keys.released = std::move(released);
        return app.Update();
    };
    EXPECT_TRUE(frame({KEY_RIGHT}));
    EXPECT_TRUE(frame({KEY_RIGHT}));
    EXPECT_TRUE(frame({KEY_ENTER}));
    ASSERT_EQ(app.game.Top(), app.game.states[Game::OPTIONS_STATE]);
    auto* options = static_cast<OptionsState*>(app.game.states[Game::OPTIONS_STATE]);
    keys.cursor = options->buttons[OptionsState::MUSIC_UP].centre;
    keys.held = true;
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(frame({}));
    keys.held = false;
    EXPECT_GT(app.sound.GetGroupVolume(app.sound.musicGroup), 0.8f);
    EXPECT_FLOAT_EQ(app.sound.GetGroupVolume(app.sound.effectsGroup), 0.8f);
    keys.cursor = Vector2(1.0f, 1.0f);
    EXPECT_TRUE(frame({KEY_ESCAPE}));
    ASSERT_EQ(app.game.Top(), app.game.states[Game::MAIN_MENU]);
    EXPECT_TRUE(frame({KEY_RIGHT}));
    EXPECT_FALSE(frame({KEY_ENTER}));
    EXPECT_TRUE(app.game.quit);
    ScreenServices::input = nullptr;
    app.game.UnsubscribeAll();
}

TEST(AppTest, RendersOnlyInFramesThatLeftTheStackAsItWas)
{
    MessageHub::Create();
    App app(nullptr);
    EXPECT_TRUE(app.Update());  // an empty stack: nothing to update
    std::vector<std::string> journal;
    JournalState below("below", journal), top("top", journal);
    app.game.stack.Add(&below);
    app.game.stack.Add(&top);

    top.renderBelow = true;
    EXPECT_TRUE(app.Update());
    EXPECT_EQ(journal, (std::vector<std::string>{"top:update", "below:render", "top:render"}));

    // A false result without the quit flag goes on.
    journal.clear();
    top.renderBelow = false;
    top.result = false;
    EXPECT_TRUE(app.Update());
    EXPECT_EQ(journal, (std::vector<std::string>{"top:update", "top:render"}));

    // A lone state asking for the one below is rendered alone.
    journal.clear();
    app.game.stack.count = 1;
    below.renderBelow = true;
    app.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"below:update", "below:render"}));

    // An update that changes the top renders nothing that frame.
    journal.clear();
    app.game.stack.Add(&top);
    top.result = true;
    top.sendOnUpdate = MSG_PUSH_OPTIONS;  // Game is not subscribed here: the pusher below changes the stack
    struct Pusher : Subscriber {
        Game* game;
        State* state;
        void Notify(Message) override { game->stack.Add(state); }
    } pusher;
    pusher.game = &app.game;
    pusher.state = &below;
    pusher.Subscribe(MSG_PUSH_OPTIONS);
    app.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"top:update"}));

    // Quit: a false update with the flag set ends the program.
    journal.clear();
    app.game.stack.count = 1;
    below.result = false;
    app.game.quit = true;
    EXPECT_FALSE(app.Update());
}

TEST(AppTest, ResizeBeforeTheGameExistsStillReportsTheNewSize)
{
    MessageHub::Create();
    clientSize.width = 640;
    clientSize.height = 480;
    App app(nullptr);
    Recorder resized(MSG_WINDOW_RESIZED);
    app.OnResize();
    ASSERT_EQ(resized.sent.size(), 1u);
    EXPECT_EQ(resized.sent[0].value, 640);
    EXPECT_EQ(resized.sent[0].data, 480);
    EXPECT_EQ(ScreenServices::width, 640);
}
