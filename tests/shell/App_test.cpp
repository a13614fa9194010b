// App without a window: the splash and loading images with their label, the start-up over
// a recording sound layer and a recording GPU device, the whole way from the main menu
// through Options to Exit on scripted input, the frame's render rules and resizing before
// the game exists.
#include "shell/App.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../flow/ScreenFixture.h"
#include "flow/GameState.h"
#include "flow/MainMenu.h"
#include "flow/OptionsState.h"
#include "platform/ManualClock.h"
#include "render/Camera.h"
#include "render/Sprite.h"
#include "render/TextItem.h"

namespace {

class Recorder : public Subscriber {
public:
    explicit Recorder(int type) { Subscribe(type); }
    void Notify(Message message) override { sent.push_back(message); }
    std::vector<Message> sent;
};

// Records its updates and renders into a shared journal; can send a message while updating.
class JournalState : public State {
public:
    JournalState(std::string name, std::vector<std::string>& journal)
        : name(std::move(name)), journal(journal)
    {
    }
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

// What one loading-screen frame queued when it was drawn, and the clock's time then.
struct DrawnFrame {
    double at = 0.0;
    int sprites = 0;
    Texture* texture = nullptr;
    int texts = 0;
    bool label = false;  // "Loading", size 35, at (50, client height - 100)
};

const char* const kImageFiles[App::kImageCount] = {
    "Assets\\Graphics\\Sprites\\GUI\\splash_fmodUpright.DDS",
    "Assets\\Graphics\\Sprites\\GUI\\ZEV_logo.DDS",
    "Assets\\Graphics\\Sprites\\GUI\\splash_brackwyn.DDS",
    "Assets\\Graphics\\Sprites\\GUI\\MirelockLogo.dds",
    "Assets\\Graphics\\Sprites\\GUI\\synthload1.dds",
    "Assets\\Graphics\\Sprites\\GUI\\synthload2.dds",
    "Assets\\Graphics\\Sprites\\GUI\\synthload3.dds",
    "Assets\\Graphics\\Sprites\\GUI\\synthload4.dds",
    "Assets\\Graphics\\Sprites\\GUI\\synthload5.dds",
    "Assets\\Graphics\\Sprites\\GUI\\synthload6.dds",
};

}  // namespace

TEST(AppTest, SplashAndLoadingImagesAreCentredWithTheLoadingLabel)
{
    MessageHub::Create();
    OverlayServicesFixture overlay(1280, 720);
    App app(nullptr);
    app.CreateSplashScreens();
    ASSERT_EQ(app.sprites.count, App::kImageCount);
    const struct {
        const char* file;
        float w, h;
    } expect[] = {
        {"Assets\\Graphics\\Sprites\\GUI\\splash_fmodUpright.DDS", 512, 512},
        {"Assets\\Graphics\\Sprites\\GUI\\ZEV_logo.DDS", 512, 80},
        {"Assets\\Graphics\\Sprites\\GUI\\splash_brackwyn.DDS", 512, 512},
        {"Assets\\Graphics\\Sprites\\GUI\\MirelockLogo.dds", 512, 512},
        {"Assets\\Graphics\\Sprites\\GUI\\synthload1.dds", 428, 128},
        {"Assets\\Graphics\\Sprites\\GUI\\synthload6.dds", 428, 128},
    };
    const int index[] = {0, 1, 2, 3, 4, 9};
    for (int i = 0; i < 6; ++i) {
        const Sprite* sprite = app.sprites[index[i]];
        EXPECT_NE(sprite->texture, nullptr) << expect[i].file;
        EXPECT_EQ(sprite->texture, overlay.textures->Get(expect[i].file, true));
        EXPECT_FLOAT_EQ(sprite->pixelSize.x, expect[i].w);
        EXPECT_FLOAT_EQ(sprite->pixelSize.y, expect[i].h);
        EXPECT_NEAR(sprite->GetPosition().x, 0.0f, 1e-6);
        EXPECT_NEAR(sprite->GetPosition().y, 0.0f, 1e-6);
    }
    ASSERT_NE(app.loadingText, nullptr);
    EXPECT_NE(app.loadingText->font, nullptr);
    EXPECT_EQ(app.loadingText->text, "Loading");
    EXPECT_EQ(app.loadingText->colour, 0xFFFF7FFFu);
    EXPECT_FLOAT_EQ(app.loadingText->size, 35.0f);
    EXPECT_FLOAT_EQ(app.loadingText->x, 50.0f);
    EXPECT_FLOAT_EQ(app.loadingText->y, 620.0f);

    // Progress moves one image per message and stops at the last; done shows the last.
    app.splashIndex = 3;
    app.Subscribe(MSG_LOADING_PROGRESS);
    for (int i = 0; i < 3; ++i) MessageHub::Get()->Send(Message(MSG_LOADING_PROGRESS));
    EXPECT_EQ(app.splashIndex, 6);
    app.Notify(Message(MSG_LOADING_DONE));
    EXPECT_EQ(app.splashIndex, 9);
    app.Notify(Message(MSG_LOADING_PROGRESS));
    EXPECT_EQ(app.splashIndex, 9);
    app.FreeSplashScreens();
    EXPECT_EQ(app.sprites.count, 0);
    EXPECT_EQ(app.loadingText, nullptr);
    // After the start-up the loading messages still draw a frame, with nothing in it.
    std::vector<std::pair<int, int>> drawn;  // sprites and texts of each frame
    app.drawWithoutEngine = [&] {
        drawn.emplace_back(overlay.batch.instances.count, overlay.texts.entries.count);
    };
    app.Notify(Message(MSG_REDRAW_LOADING));
    app.Notify(Message(MSG_LOADING_DONE));
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
    EXPECT_EQ(overlay.batch.instances.count, 0);
    EXPECT_EQ(overlay.texts.entries.count, 0);
}

TEST(AppTest, StartsShowsTheLoadingScreenAndReachesTheMainMenu)
{
    OverlayServicesFixture overlay(1280, 720);
    SoundEngine sound;
    Overlay().sounds = &sound.library;
    App app(nullptr, &sound);
    // Every loading-screen frame is recorded as drawn and takes 1/64 s on the clock (a
    // length a float adds up exactly, so half a second is 32 frames). The timers the start-up
    // makes on it go before it does.
    ManualClock clock;
    struct TimersGo {
        ~TimersGo() { DestroyTimers(); }
    } timersGo;
    app.timerClock = &clock;
    const double frameLength = 1.0 / 64;
    std::vector<DrawnFrame> frames;
    app.drawWithoutEngine = [&] {
        DrawnFrame f;
        f.at = static_cast<double>(clock.Now()) / static_cast<double>(clock.Frequency());
        f.sprites = overlay.batch.instances.count;
        if (f.sprites > 0) f.texture = overlay.batch.instances[0].texture;
        for (const TextEntry& text : overlay.texts.entries)
            if (text.text == "Loading" && text.size == 35.0f && text.x == 50.0f && text.y == 620.0f)
                f.label = true;
        f.texts = overlay.texts.entries.count;
        frames.push_back(f);
        clock.AdvanceSeconds(frameLength);
    };
    ASSERT_TRUE(app.Init(std::make_unique<RecordingSoundDevice>(64)));
    ASSERT_NE(app.game.Top(), nullptr);
    EXPECT_EQ(app.game.Top(), app.game.states[Game::MAIN_MENU]);
    EXPECT_EQ(app.splashIndex, App::kImageCount - 1);
    EXPECT_EQ(app.sprites.count, 0);

    // Each frame shows one image and the label; the images come in runs, in the order of
    // the table: the three logos, the first loading image, later loading images, the last.
    std::vector<Texture*> images;
    for (const char* file : kImageFiles) images.push_back(overlay.textures->Get(file, true));
    ASSERT_EQ(std::set<Texture*>(images.begin(), images.end()).size(), images.size());
    struct Run {
        int image;
        double from;
    };
    std::vector<Run> runs;
    for (const DrawnFrame& f : frames) {
        ASSERT_EQ(f.sprites, 1);
        ASSERT_EQ(f.texts, 1);
        EXPECT_TRUE(f.label);
        const int image =
            static_cast<int>(std::find(images.begin(), images.end(), f.texture) - images.begin());
        ASSERT_LT(image, App::kImageCount);
        if (runs.empty() || runs.back().image != image) runs.push_back({image, f.at});
    }
    ASSERT_GE(runs.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(runs[i].image, i);
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_GT(runs[i].image, runs[i - 1].image);
    EXPECT_EQ(runs.back().image, App::kImageCount - 1);
    // Each logo stays until 0.5 s of frame time have passed, and no longer than it takes to
    // see that: the frame time is read before the frame's timer update, one frame late.
    for (int logo = 0; logo < 3; ++logo) {
        const double shown = runs[logo + 1].from - runs[logo].from;
        EXPECT_GE(shown, 0.5) << "logo " << logo;
        EXPECT_LE(shown, 0.5 + frameLength) << "logo " << logo;
    }
    EXPECT_NE(app.loadingMusic, nullptr);
    EXPECT_FLOAT_EQ(sound.GetGroupVolume(sound.musicGroup), 0.8f);
    EXPECT_NE(app.game.gameState->camera, nullptr);
    EXPECT_EQ(app.input, &overlay.input);

    // Options, hold on the music increase arrow, back, Exit.
    ScreenScript& script = overlay.script;
    auto frame = [&](std::set<int> released) {
        clock.AdvanceSeconds(1.0 / 60);
        script.released = std::move(released);
        overlay.PrepareInput();
        const bool result = app.Update();
        script.released.clear();
        return result;
    };
    EXPECT_TRUE(frame({KEY_RIGHT}));
    overlay.batch.Clear();
    EXPECT_TRUE(frame({KEY_RIGHT}));
    // The main menu's frame queued its seven sprites.
    EXPECT_EQ(overlay.batch.instances.count, 7);
    EXPECT_TRUE(frame({KEY_ENTER}));
    ASSERT_EQ(app.game.Top(), app.game.states[Game::OPTIONS_STATE]);
    auto* options = static_cast<OptionsState*>(app.game.states[Game::OPTIONS_STATE]);
    script.cursor = options->buttons[OptionsState::MUSIC_UP].position;
    script.held = {0};
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(frame({}));
    script.held.clear();
    EXPECT_GT(sound.GetGroupVolume(sound.musicGroup), 0.8f);
    EXPECT_FLOAT_EQ(sound.GetGroupVolume(sound.effectsGroup), 0.8f);
    script.cursor = Vector2(1.0f, 1.0f);
    EXPECT_TRUE(frame({KEY_ESCAPE}));
    ASSERT_EQ(app.game.Top(), app.game.states[Game::MAIN_MENU]);
    EXPECT_TRUE(frame({KEY_RIGHT}));
    EXPECT_FALSE(frame({KEY_ENTER}));
    EXPECT_TRUE(app.game.quit);
    app.game.UnsubscribeAll();
}

// What the screen below queues is the lower layer of the frame; the top screen's sprites and
// texts come after it.
TEST(AppTest, TheScreenBelowQueuesTheLowerLayer)
{
    MessageHub::Create();
    OverlayServicesFixture overlay(1280, 720);
    App app(nullptr);
    std::vector<std::string> journal;
    struct Queuing : JournalState {
        using JournalState::JournalState;
        void Render() override
        {
            JournalState::Render();
            for (int i = 0; i < sprites; ++i) Overlay().sprites->Add(&sprite);
        }
        Sprite sprite;
        int sprites = 0;
    } below("below", journal), top("top", journal);
    below.sprites = 3;
    top.sprites = 2;
    app.game.stack.Add(&below);
    app.game.stack.Add(&top);
    top.renderBelow = true;
    EXPECT_TRUE(app.Update());
    EXPECT_EQ(overlay.batch.instances.count, 5);
    EXPECT_EQ(overlay.batch.upperLayerStart, 3);
    EXPECT_EQ(overlay.texts.upperLayerStart, 0);
    overlay.batch.Clear();
    // A screen drawn alone is one layer.
    top.renderBelow = false;
    EXPECT_TRUE(app.Update());
    EXPECT_EQ(overlay.batch.instances.count, 2);
    EXPECT_EQ(overlay.batch.upperLayerStart, 0);
    overlay.batch.Clear();
    app.game.stack.count = 0;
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
}
