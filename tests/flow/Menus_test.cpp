// The main menu, pause menu and death screen from scripted input: highlight, confirmation
// and the messages they send.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "flow/DeathState.h"
#include "flow/Game.h"
#include "flow/GameState.h"
#include "flow/MainMenu.h"
#include "flow/PauseMenu.h"
#include "shell/NameId.h"

namespace {

using Types = std::vector<int>;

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
            input.released = {key};
            EXPECT_TRUE(Frame(menu));
        }
        EXPECT_EQ(menu.selected, c.expectSelected);
        EXPECT_FLOAT_EQ(menu.arrowPosition.x, MainMenu::ButtonCentre(c.expectSelected).x);
        EXPECT_FLOAT_EQ(menu.arrowPosition.y, 0.8f * 800 - 116);
        EXPECT_TRUE(messages.sent.empty());
        input.released = {c.confirmKey};
        EXPECT_EQ(Frame(menu), c.expectResult);
        EXPECT_EQ(messages.Types(), Types{c.expectMessage});
    }
}

TEST_F(MenusTest, MainMenuMouseTakesTheHighlightOnlyWhenEnteringAnotherButton)
{
    MainMenu menu;
    menu.Init();
    SentMessages messages;
    input.cursor = MainMenu::ButtonCentre(MainMenu::EXIT);
    Frame(menu);
    EXPECT_EQ(menu.selected, MainMenu::EXIT);
    EXPECT_EQ(menu.lastEntered, MainMenu::EXIT);

    // Resting on Exit, Left moves the highlight and the hover does not take it back.
    input.released = {KEY_LEFT};
    Frame(menu);
    Frame(menu);
    EXPECT_EQ(menu.selected, MainMenu::OPTIONS);
    input.clicked = true;
    EXPECT_TRUE(Frame(menu));
    EXPECT_EQ(messages.Types(), Types{MSG_PUSH_OPTIONS});
    EXPECT_FLOAT_EQ(menu.cursorPosition.x, input.cursor.x);
}

TEST_F(MenusTest, MainMenuEntersWithItsMusicAndRestartsItWhenItStops)
{
    MainMenu menu;
    menu.Init();
    menu.OnEnter();
    EXPECT_EQ(sound.journal, (std::vector<std::string>{"music " + std::to_string(NameToId("Loading")), "stop all"}));
    sound.playing = -1;
    Frame(menu);
    EXPECT_EQ(sound.playing, NameToId("Loading"));
}

TEST_F(MenusTest, MainMenuButtonsPlayTheirHoverAndChooseSounds)
{
    MainMenu menu;
    menu.Init();
    input.cursor = MainMenu::ButtonCentre(MainMenu::CONTINUE);
    Frame(menu);
    Frame(menu);
    EXPECT_EQ(sound.effects, std::vector<int>{NameToId("ButtonHover")});
    input.held = {0};
    for (int i = 0; i < 7; ++i) Frame(menu, 0.1f);  // pressed at once, again after 0.5 s held
    EXPECT_EQ(sound.effects, (std::vector<int>{NameToId("ButtonHover"), NameToId("ButtonChoose"), NameToId("ButtonChoose")}));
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
        input.released = c.keys;
        EXPECT_TRUE(Frame(menu));
        EXPECT_EQ(messages.Types(), c.expect);
    }
}

TEST_F(MenusTest, PauseMenuClickConfirmsOnlyTheButtonUnderTheCursor)
{
    PauseMenu menu;
    menu.Init();
    SentMessages messages;
    input.clicked = true;  // on no button
    EXPECT_TRUE(Frame(menu));
    EXPECT_TRUE(messages.sent.empty());
    EXPECT_EQ(menu.selected, PauseMenu::NONE);
    EXPECT_FALSE(menu.active);

    input.cursor = PauseMenu::ButtonCentre(PauseMenu::HELP);
    Frame(menu);
    EXPECT_TRUE(menu.active);
    EXPECT_FLOAT_EQ(menu.arrowPosition.x, 500 - 150);
    input.clicked = true;
    EXPECT_TRUE(Frame(menu));
    input.cursor = PauseMenu::ButtonCentre(PauseMenu::OPTIONS);
    input.clicked = true;
    EXPECT_FALSE(Frame(menu));
    EXPECT_EQ(messages.Types(), (Types{MSG_PUSH_HELP, MSG_PUSH_OPTIONS}));
}

TEST_F(MenusTest, PauseMenuLaysItselfOutOnResizeMessages)
{
    PauseMenu menu;
    menu.Init();
    ScreenServices::width = 2000;
    MessageHub::Get()->Send(Message(MSG_WINDOW_RESIZED, 2000, 800));
    EXPECT_FLOAT_EQ(menu.buttons[0].centre.x, 1000.0f);
}

// Escape and Enter released together over the running game leave the level on the stack.
TEST_F(MenusTest, PauseMenuWithEscapeAndEnterInOneFrameOverTheRealGameKeepsTheLevel)
{
    Game game;
    game.Init();
    MessageHub::Get()->Send(Message(MSG_PUSH_GAME_STATE));
    MessageHub::Get()->Send(Message(MSG_PAUSE));
    ASSERT_EQ(game.stack.count, 3);
    input.released = {KEY_ESCAPE, KEY_ENTER};
    Frame(*game.Top());
    ASSERT_EQ(game.stack.count, 2);
    EXPECT_EQ(game.Top(), game.gameState);
    EXPECT_EQ(sound.journal.back(), "resume all");

    // Enter in a later frame leaves for the main menu, which stays.
    MessageHub::Get()->Send(Message(MSG_PAUSE));
    input.released = {KEY_ENTER};
    Frame(*game.Top());
    ASSERT_EQ(game.stack.count, 1);
    EXPECT_EQ(game.Top(), game.states[Game::MAIN_MENU]);
    MessageHub::Get()->Send(Message(MSG_POP_TWICE));
    EXPECT_EQ(game.stack.count, 1);
}

TEST_F(MenusTest, DeathScreenHoverKeepsTheHighlightAndExitPopsTwice)
{
    DeathState death;
    death.Init();
    SentMessages messages;
    input.cursor = death.buttons[DeathState::TRY_AGAIN].centre;
    input.released = {KEY_RIGHT};
    Frame(death);
    EXPECT_EQ(death.selected, DeathState::TRY_AGAIN);

    input.cursor = Vector2(-100, -100);
    input.released = {KEY_RIGHT};
    Frame(death);
    EXPECT_EQ(death.selected, DeathState::EXIT);
    input.released = {KEY_ENTER};
    EXPECT_FALSE(Frame(death));
    EXPECT_EQ(messages.Types(), (Types{MSG_POP_STATE, MSG_POP_STATE}));

    messages.sent.clear();
    input.released = {KEY_LEFT};
    Frame(death);
    input.released = {KEY_SPACE};
    EXPECT_FALSE(Frame(death));
    EXPECT_EQ(messages.Types(), Types{MSG_POP_STATE});
}

TEST_F(MenusTest, DeathScreenKeepsItsStartUpLayoutAfterAResize)
{
    DeathState death;
    death.Init();
    ScreenServices::width = 3000;
    death.OnResize();
    EXPECT_FLOAT_EQ(death.buttons[DeathState::EXIT].centre.x, 500 + 225);
}

TEST_F(MenusTest, ScreensWithoutInputOrSoundDoNothing)
{
    ScreenServices::input = nullptr;
    ScreenServices::sound = nullptr;
    MainMenu menu;
    menu.Init();
    menu.OnEnter();
    SentMessages messages;
    EXPECT_TRUE(Frame(menu));
    EXPECT_TRUE(messages.sent.empty());
}
