// The main menu, pause menu and death screen from scripted input: highlight, confirmation,
// the messages they send, their sounds and the sprites they queue.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "flow/DeathState.h"
#include "flow/Game.h"
#include "flow/GameState.h"
#include "flow/MainMenu.h"
#include "flow/PauseMenu.h"
#include "render/Scene.h"
#include "render/Sprite.h"
#include "shell/NameId.h"

namespace {

using Types = std::vector<int>;
using Names = std::vector<std::string>;

class MenusTest : public ScreenTest {};

}  // namespace

TEST_F(MenusTest, MainMenuKeysWrapTheHighlightAndConfirmSendsTheButtonsMessage)
{
    struct Case {
        int start;
        std::vector<int> keys;  // one key released per frame
        int confirmKey;
        int expectSelected;
        int expectMessage;
        bool expectResult;
    };
    const Case cases[] = {
        {0, {KEY_LEFT}, KEY_ENTER, 3, MSG_QUIT, false},
        {3, {KEY_RIGHT}, KEY_SPACE, 0, MSG_NEW_GAME, true},
        {0, {KEY_RIGHT}, KEY_ENTER, 1, MSG_CONTINUE_GAME, false},
        {0, {KEY_RIGHT, KEY_RIGHT}, KEY_ENTER, 2, MSG_PUSH_OPTIONS, true},
        {2, {KEY_LEFT, KEY_LEFT, KEY_LEFT}, KEY_SPACE, 3, MSG_QUIT, false},
    };
    for (const Case& c : cases) {
        MainMenu menu;
        menu.Init();
        menu.selected = c.start;
        SentMessages messages;
        for (int key : c.keys) {
            script().released = {key};
            EXPECT_TRUE(Frame(menu));
        }
        EXPECT_EQ(menu.selected, c.expectSelected);
        // The arrow stands 116 pixels above the highlighted button.
        const Vector2 arrow = menu.arrow.GetPixelPosition();
        EXPECT_FLOAT_EQ(arrow.x, MainMenu::ButtonCentre(c.expectSelected).x);
        EXPECT_FLOAT_EQ(arrow.y, 0.8f * 800 - 116);
        EXPECT_TRUE(messages.sent.empty());
        script().released = {c.confirmKey};
        EXPECT_EQ(Frame(menu), c.expectResult);
        EXPECT_EQ(messages.Types(), Types{c.expectMessage});
    }
}

TEST_F(MenusTest, MainMenuMouseTakesTheHighlightOnlyWhenEnteringAnotherButton)
{
    MainMenu menu;
    menu.Init();
    SentMessages messages;
    script().cursor = MainMenu::ButtonCentre(MainMenu::EXIT);
    Frame(menu);
    EXPECT_EQ(menu.selected, MainMenu::EXIT);
    EXPECT_EQ(menu.lastEntered, MainMenu::EXIT);

    // Resting on Exit, Left moves the highlight and the hover does not take it back.
    script().released = {KEY_LEFT};
    Frame(menu);
    Frame(menu);
    EXPECT_EQ(menu.selected, MainMenu::OPTIONS);
    script().clicked = true;
    EXPECT_TRUE(Frame(menu));
    EXPECT_EQ(messages.Types(), Types{MSG_PUSH_OPTIONS});
    EXPECT_FLOAT_EQ(menu.cursor.GetPixelPosition().x, script().cursor.x);
}

TEST_F(MenusTest, MainMenuDrawsBackgroundButtonsArrowAndCursorInOrder)
{
    MainMenu menu;
    menu.Init();
    Frame(menu);
    const std::vector<Texture*> expect = {TextureOf(MainMenu::kBackground),
                                          TextureOf(MainMenu::kButtonTextures[0]),
                                          TextureOf(MainMenu::kButtonTextures[1]),
                                          TextureOf(MainMenu::kButtonTextures[2]),
                                          TextureOf(MainMenu::kButtonTextures[3]),
                                          TextureOf(MainMenu::kArrow),
                                          TextureOf(MainMenu::kCursor)};
    for (Texture* texture : expect) ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Drawn(), expect);
    // The background covers the window from its centre; the cursor follows the mouse.
    EXPECT_FLOAT_EQ(menu.background.pixelSize.x, 1000.0f);
    EXPECT_FLOAT_EQ(menu.background.GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(menu.cursor.GetPixelPosition().x, script().cursor.x);
}

TEST_F(MenusTest, MainMenuEntersWithItsMusicAndRestartsItWhenItStops)
{
    MainMenu menu;
    menu.Init();
    ASSERT_NE(menu.music, nullptr);
    menu.OnEnter();
    // Its own empty scene is the one the frame renderer draws now.
    ASSERT_NE(menu.scene, nullptr);
    EXPECT_EQ(ScreenServices::GetCurrentScene(), menu.scene);
    EXPECT_EQ(menu.scene->camera, nullptr);
    Frame(menu);
    EXPECT_TRUE(sound().IsMusicPlaying(menu.music));
    overlay->recorder->FinishAll();
    EXPECT_FALSE(sound().IsMusicPlaying(menu.music));
    // The frame's sound update frees the ended track's slot; the next frame starts it again.
    Frame(menu);
    Frame(menu);
    EXPECT_TRUE(sound().IsMusicPlaying(menu.music));
}

TEST_F(MenusTest, MainMenuButtonsPlayTheirHoverAndChooseSounds)
{
    MainMenu menu;
    menu.Init();
    script().cursor = MainMenu::ButtonCentre(MainMenu::CONTINUE);
    Frame(menu);
    Frame(menu);
    EXPECT_EQ(played, Names{"ButtonHover"});
    played.clear();
    // Pressed: the choose sound at the first two updates, then once more after 0.5 s held.
    script().held = {0};
    for (int i = 0; i < 7; ++i) Frame(menu, 0.1f);
    EXPECT_EQ(played, (Names{"ButtonChoose", "ButtonChoose", "ButtonChoose"}));
}

TEST_F(MenusTest, PauseMenuEscapeResumesAndEnterLeavesOnePopPerFrame)
{
    struct Case {
        std::set<int> keys;
        Types expect;
    };
    const Case cases[] = {
        {{KEY_ESCAPE}, {MSG_POP_STATE}},
        {{KEY_ENTER}, {MSG_POP_TWICE}},
        {{KEY_ESCAPE, KEY_ENTER}, {MSG_POP_STATE}},
        {{KEY_DOWN}, {}},
    };
    for (const Case& c : cases) {
        PauseMenu menu;
        menu.Init();
        SentMessages messages;
        script().released = c.keys;
        EXPECT_TRUE(Frame(menu));
        EXPECT_EQ(messages.Types(), c.expect);
    }
}

TEST_F(MenusTest, PauseMenuClickConfirmsOnlyTheButtonUnderTheCursorAndDrawsTheArrowOnlyThen)
{
    PauseMenu menu;
    menu.Init();
    SentMessages messages;
    script().clicked = true;  // on no button
    EXPECT_TRUE(Frame(menu));
    EXPECT_TRUE(messages.sent.empty());
    EXPECT_EQ(menu.selected, PauseMenu::NONE);
    EXPECT_FALSE(menu.active);
    EXPECT_EQ(Drawn().size(), 6u);  // background, four buttons, cursor

    script().cursor = PauseMenu::ButtonCentre(PauseMenu::HELP);
    Frame(menu);
    EXPECT_TRUE(menu.active);
    EXPECT_FLOAT_EQ(menu.arrow.GetPixelPosition().x, 500 - 150);
    EXPECT_EQ(Drawn().size(), 7u);
    EXPECT_EQ(Drawn()[5], TextureOf(PauseMenu::kArrow));
    script().clicked = true;
    EXPECT_TRUE(Frame(menu));
    script().cursor = PauseMenu::ButtonCentre(PauseMenu::OPTIONS);
    script().clicked = true;
    EXPECT_FALSE(Frame(menu));
    EXPECT_EQ(messages.Types(), (Types{MSG_PUSH_HELP, MSG_PUSH_OPTIONS}));
}

TEST_F(MenusTest, PauseMenuLaysItselfOutOnResizeMessages)
{
    PauseMenu menu;
    menu.Init();
    clientSize.width = 2000;
    MessageHub::Get()->Send(Message(MSG_WINDOW_RESIZED, 2000, 800));
    EXPECT_FLOAT_EQ(menu.buttons[0].position.x, 1000.0f);
    EXPECT_FLOAT_EQ(menu.background.pixelSize.x, 2000.0f);
    EXPECT_FLOAT_EQ(menu.background.aspectRatio, 0.4f);
    // The button's centre lands at the new window centre in overlay units.
    EXPECT_NEAR(menu.buttons[0].sprites[0]->GetPosition().x, 0.0f, 1e-5);
}

// Escape and Enter released together over the running game leave the level on the stack.
TEST_F(MenusTest, PauseMenuWithEscapeAndEnterInOneFrameOverTheRealGameKeepsTheLevel)
{
    Game game;
    game.Init();
    MessageHub::Get()->Send(Message(MSG_PUSH_GAME_STATE));
    MessageHub::Get()->Send(Message(MSG_PAUSE));
    ASSERT_EQ(game.stack.count, 3);
    script().released = {KEY_ESCAPE, KEY_ENTER};
    Frame(*game.Top());
    ASSERT_EQ(game.stack.count, 2);
    EXPECT_EQ(game.Top(), game.gameState);

    // Enter in a later frame leaves for the main menu, which stays.
    MessageHub::Get()->Send(Message(MSG_PAUSE));
    script().released = {KEY_ENTER};
    Frame(*game.Top());
    ASSERT_EQ(game.stack.count, 1);
    EXPECT_EQ(game.Top(), game.states[Game::MAIN_MENU]);
    MessageHub::Get()->Send(Message(MSG_POP_TWICE));
    EXPECT_EQ(game.stack.count, 1);
    game.UnsubscribeAll();
}

TEST_F(MenusTest, PauseMenuPausesTheEffectsAndTheLevelResumesThem)
{
    PauseMenu menu;
    menu.Init();
    SoundEffectInstance* effect = sound().CreateSoundEffect(NameToId("ButtonChoose"));
    ASSERT_NE(effect, nullptr);
    effect->Play();
    sound().Update(0.016f);
    ASSERT_GE(effect->slot, 0);
    menu.OnEnter();
    const auto& voices = overlay->recorder->Voices();
    auto paused = [&] {
        for (const auto& voice : voices)
            if (voice.active && voice.paused) return true;
        return false;
    };
    EXPECT_TRUE(paused());
    GameState level;
    level.OnEnter();
    EXPECT_FALSE(paused());
}

TEST_F(MenusTest, DeathScreenHoverKeepsTheHighlightAndExitPopsTwice)
{
    DeathState death;
    death.Init();
    SentMessages messages;
    script().cursor = death.buttons[DeathState::TRY_AGAIN].position;
    script().released = {KEY_RIGHT};
    Frame(death);
    EXPECT_EQ(death.selected, DeathState::TRY_AGAIN);
    EXPECT_EQ(Drawn().size(), 4u);  // background, two buttons, arrow: no cursor

    script().cursor = Vector2(5, 5);
    script().released = {KEY_RIGHT};
    Frame(death);
    EXPECT_EQ(death.selected, DeathState::EXIT);
    // The fixture's 800-high window shrinks the 1024-pixel screen to 800/1024.
    EXPECT_FLOAT_EQ(death.arrow.GetPixelPosition().x, 500 + 225 * 800.0f / 1024.0f);
    script().released = {KEY_ENTER};
    EXPECT_FALSE(Frame(death));
    EXPECT_EQ(messages.Types(), (Types{MSG_POP_STATE, MSG_POP_STATE}));

    messages.sent.clear();
    script().released = {KEY_LEFT};
    Frame(death);
    script().released = {KEY_SPACE};
    EXPECT_FALSE(Frame(death));
    EXPECT_EQ(messages.Types(), Types{MSG_POP_STATE});
}

// Laid out again at every resize (its click areas stay where it draws), in its fixed
// pixels where 1024 fit and shrunk alike where they do not.
TEST_F(MenusTest, DeathScreenFollowsEveryResizeAndFitsTheWindow)
{
    DeathState death;
    death.Init();
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 1.0f}, {1280, 720, 720.0f / 1024}, {3000, 800, 800.0f / 1024}, {1024, 1024, 1.0f}};
    for (const Case& c : cases) {
        clientSize.width = c.width;
        clientSize.height = c.height;
        death.OnResize();
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        const float cx = c.width / 2.0f, cy = c.height / 2.0f;
        EXPECT_FLOAT_EQ(death.background.pixelSize.x, 1024.0f * c.scale) << at;
        EXPECT_FLOAT_EQ(death.background.GetPixelPosition().y, cy) << at;
        EXPECT_FLOAT_EQ(death.buttons[DeathState::EXIT].position.x, cx + 225 * c.scale) << at;
        EXPECT_FLOAT_EQ(death.buttons[DeathState::TRY_AGAIN].position.x, cx - 225 * c.scale) << at;
        EXPECT_FLOAT_EQ(death.buttons[DeathState::EXIT].position.y, cy + 256 * c.scale) << at;
        EXPECT_FLOAT_EQ(death.buttons[DeathState::EXIT].size.x, 256 * c.scale) << at;
        EXPECT_FLOAT_EQ(death.buttons[DeathState::EXIT].sprites[0]->pixelSize.y, 256 * c.scale) << at;
        EXPECT_FLOAT_EQ(death.arrow.pixelSize.x, 128 * c.scale) << at;
        // The picture and the buttons lie inside the window.
        EXPECT_LE(death.background.pixelSize.y, float(c.height)) << at;
        EXPECT_LE(death.buttons[DeathState::EXIT].position.y + 128 * c.scale, float(c.height)) << at;
        // A click at the drawn button's centre chooses it.
        SentMessages messages;
        script().cursor = death.buttons[DeathState::EXIT].position;
        script().clicked = true;
        EXPECT_FALSE(Frame(death));
        EXPECT_EQ(messages.Types(), (Types{MSG_POP_STATE, MSG_POP_STATE})) << at;
    }
}

// Every point of a drawn pause-menu button (its panel spans 228 x 120 pixels of its tile,
// from 50 above its centre to 70 below) selects that button and no other: the click areas
// are cut to the rows where the rows stand closer than 256 pixels.
TEST_F(MenusTest, PauseMenuEachPointOfADrawnButtonSelectsThatButton)
{
    PauseMenu menu;
    menu.Init();
    const int kMessagesByButton[PauseMenu::BUTTON_COUNT] = {MSG_POP_STATE, MSG_POP_TWICE, MSG_PUSH_OPTIONS,
                                                            MSG_PUSH_HELP};
    struct Point {
        const char* where;
        float dx, dy;
    };
    const Point points[] = {{"top edge", 0, -49},    {"centre", 0, 0},          {"bottom edge", 0, 69},
                            {"top left", -113, -49}, {"bottom right", 113, 69}, {"left middle", -113, 0}};
    for (Vector2 window : {Vector2(1280, 720), Vector2(1920, 1080)}) {
        clientSize.width = static_cast<int>(window.x);
        clientSize.height = static_cast<int>(window.y);
        MessageHub::Get()->Send(Message(MSG_WINDOW_RESIZED, clientSize.width, clientSize.height));
        for (int button = 0; button < PauseMenu::BUTTON_COUNT; ++button) {
            for (const Point& p : points) {
                const Vector2 centre = PauseMenu::ButtonCentre(button);
                SentMessages messages;
                script().cursor = Vector2(centre.x + p.dx, centre.y + p.dy);
                Frame(menu);  // the pointer arrives
                EXPECT_EQ(menu.selected, button) << window.x << " wide, button " << button << ", " << p.where;
                script().clicked = true;
                Frame(menu);
                EXPECT_EQ(messages.Types(), Types{kMessagesByButton[button]})
                    << window.x << " wide, button " << button << ", " << p.where;
            }
        }
    }
    // Where the rows stand 256 pixels or more apart the click areas are the full 228 x 256.
    clientSize.width = 1280;
    clientSize.height = 1400;
    menu.OnResize();
    EXPECT_FLOAT_EQ(menu.buttons[0].size.x, 228.0f);
    EXPECT_FLOAT_EQ(menu.buttons[0].size.y, 256.0f);
}

TEST_F(MenusTest, ScreensWithoutInputOrSoundDoNothing)
{
    Overlay().input = nullptr;
    ScreenServices::sound = nullptr;
    MainMenu menu;
    menu.Init();
    menu.OnEnter();
    SentMessages messages;
    EXPECT_TRUE(Frame(menu));
    EXPECT_TRUE(messages.sent.empty());
    EXPECT_EQ(menu.music, nullptr);
}
