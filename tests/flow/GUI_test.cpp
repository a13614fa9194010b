// The HUD as the game state drives it, on the game's own HUD settings: loading and the
// message lists, the reactions to each message, the frame's drawing, the layout after a
// resize, and the reset, checkpoint record and restore of a level start.
#include "flow/GUI.h"

#include <algorithm>
#include <cmath>

#include "HudTestSupport.h"
#include "level/DialogueLine.h"
#include "level/Level.h"
#include "level/LevelWorldSupport.h"
#include "level/Mission.h"
#include "objects/Player.h"
#include "objects/ShipStat.h"
#include "render/Camera.h"
#include "render/Model.h"
#include "shell/NameId.h"

namespace {

// Kept in one place because the tests find the checkpoint sign among the drawn sprites by its
// texture.
constexpr const char* kCheckpoint = "Assets\\Graphics\\Sprites\\GUI\\checkpoint_sprite.dds";

// Builds a HUD on the game's own settings with a player at full health and a half-full shield.
// Tests feed it either directly through Notify or through Subscriber::Send, which also proves the
// subscription. State changes in Frame and drawing happens in Render, so a check on drawn sprites
// needs a Render after the message or frame it is about.
class GuiTest : public hud_test::HudTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the player's services point into the overlay
        // it provides.
        HudTest::SetUp();
        PlayerServices services;
        services.input = &overlay->input;
        services.sound = &overlay->sound;
        services.clientSize = &clientSize;
        player = std::make_unique<Player>(&model, services);
        player->SetMaxHealth(100.0f);
        player->SetHealth(100.0f);
        auto* shield = new ShipStat();
        shield->max = 100.0f;
        shield->current = 50.0f;
        player->SetShield(shield);
        gui = std::make_unique<GUI>();
        gui->Init(player.get(), &camera);
    }
    void TearDown() override
    {
        // The HUD holds a pointer to the player and leaves the hub's lists when destroyed, so it
        // goes first, while both still exist.
        gui.reset();
        player.reset();
        HudTest::TearDown();
    }
    // Runs one update with no keys given, so a key from an earlier step is not still down.
    void Frame(float dt = 0.016f)
    {
        Keys();
        gui->Update(dt);
    }
    // Clears the previous frame's sprites and texts first, so that Drawn and Texts report this
    // drawing alone.
    void Render()
    {
        ClearFrame();
        gui->Render();
    }
    // Compares texture pointers, so it tells that some sprite with this texture was drawn, not
    // which one or where.
    bool Drawn(Texture* texture) const
    {
        for (int i = 0; i < overlay->batch.instances.count; ++i)
            if (overlay->batch.instances[i].texture == texture) return true;
        return false;
    }
    // Writes the shield value directly, without sending a damage message. The HUD's bars take it
    // up in the next Frame, which lets a test set what was shown and what is true now separately.
    float Shield(float value)
    {
        player->GetShield()->current = value;
        return value;
    }

    // Members are destroyed in reverse order, so the model and camera outlive the player and HUD
    // that are given pointers to them.
    Model model;
    Camera camera;
    std::unique_ptr<Player> player;
    std::unique_ptr<GUI> gui;
};

TEST_F(GuiTest, InitLoadsTheGameSettingsAndJoinsItsFourteenMessageLists)
{
    EXPECT_EQ(gui->GetPlayer(), player.get());
    EXPECT_EQ(gui->GetCamera(), &camera);
    EXPECT_NE(gui->GetMissionsPanel().sprite.texture, nullptr);
    EXPECT_NE(gui->GetDialogueBox().sprite.texture, nullptr);
    EXPECT_NE(gui->GetUpgradesPanel().sprite.texture, nullptr);
    EXPECT_NE(gui->GetDialogueBox().FindPortrait(NameToId("Commander")), nullptr);
    EXPECT_EQ(gui->GetDialogueBox().defaultPortraitId, NameToId("Commander"));
    EXPECT_NE(gui->GetCrossHair(), nullptr);
    EXPECT_NE(gui->GetHitMarker(), nullptr);
    EXPECT_NE(gui->GetDamagedOverlay(), nullptr);
    EXPECT_TRUE(gui->GetResourceBar().IsLoaded());

    ASSERT_NE(gui->GetLeftFrame(), nullptr);
    EXPECT_NE(gui->GetLeftFrame()->texture, nullptr);
    // The frame is placed by its centre: half of its 548 by 288 size gives x = 274 and y = 720 -
    // 144 = 576. The right frame mirrors it at 1280 - 274 = 1006.
    EXPECT_EQ(gui->GetLeftFrame()->GetPixelPosition(), Vector2(274.0f, 576.0f));  // flush left
    EXPECT_EQ(gui->GetRightFrame()->GetPixelPosition(), Vector2(1006.0f, 576.0f));
    EXPECT_EQ(gui->GetRightFrame()->pixelSize, Vector2(548.0f, 288.0f));
    EXPECT_EQ(gui->GetCheckpointSprite().sprite.texture, TextureOf(kCheckpoint));
    EXPECT_FALSE(gui->GetCheckpointSprite().IsShown());

    // The offsets the layout re-places from: the dialogue box and upgrades panel files'.
    const float* offsets = gui->GetLayoutOffsets();
    // The first four entries belong to the dialogue box and the next four to the upgrades panel.
    // The vertical ones are subtracted from the window height, so at 720 the box rests hidden at
    // 720 + 110 = 830 and shown at 720 - 130 = 590.
    EXPECT_EQ(offsets[1], -110.0f);
    EXPECT_EQ(offsets[3], 130.0f);
    EXPECT_EQ(offsets[4], 200.0f);
    EXPECT_EQ(offsets[7], 340.0f);
    EXPECT_EQ(offsets[8], gui->GetResourceBar().GetLayoutOffset().x);
    EXPECT_EQ(offsets[26], gui->GetDistanceReadout().maximumPosition.x);

    const int subscribed[] = {14, 15, 23, 25, 32, 35, 36, 37, 38, 40, 42, 43, 47, 49};
    // Going through all types, not just the listed ones, makes an extra subscription fail as well
    // as a missing one.
    for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type) {
        const bool expected =
            std::find(std::begin(subscribed), std::end(subscribed), type) != std::end(subscribed);
        EXPECT_EQ(gui->IsSubscribed(type), expected) << "message type " << type;
    }
}

TEST_F(GuiTest, DestroyingTheHudLeavesEveryMessageList)
{
    GUI* raw = gui.get();
    const auto& list = MessageHub::Get()->GetSubscribers(MSG_CHECKPOINT);
    // The HUD must be found in a list before it is destroyed. Otherwise the loop below would also
    // pass for a HUD that never joined.
    EXPECT_NE(std::find(list.items, list.items + list.count, raw), list.items + list.count);
    gui.reset();
    for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type) {
        const auto& l = MessageHub::Get()->GetSubscribers(type);
        EXPECT_EQ(std::find(l.items, l.items + l.count, static_cast<Subscriber*>(raw)), l.items + l.count);
    }
}

TEST_F(GuiTest, CheckpointSignShowsForThreeSecondsAfterEveryCheckpoint)
{
    Subscriber::Send(Message(MSG_CHECKPOINT, 0));
    EXPECT_TRUE(gui->GetCheckpointSprite().IsShown());
    // The two frames add up to exactly three seconds: the sign is still drawn at 2.9 and gone once
    // the full time is reached.
    Frame(2.9f);
    Render();
    EXPECT_TRUE(Drawn(TextureOf(kCheckpoint)));
    Frame(0.1f);
    Render();
    EXPECT_FALSE(Drawn(TextureOf(kCheckpoint)));
    // A different checkpoint number shows the sign again, so neither the number nor an earlier
    // showing holds it back.
    Subscriber::Send(Message(MSG_CHECKPOINT, 3));
    Render();
    EXPECT_TRUE(Drawn(TextureOf(kCheckpoint)));
}

TEST_F(GuiTest, PickUpsRestartTheirBarsPulseAndAmmunitionChangesNothing)
{
    Frame();
    // Kind 1 is ammunition, which has no bar to pulse. The table below covers kinds 0, 2 and 3.
    gui->Notify(Message(MSG_PICK_UP_COLLECTED, 1));
    EXPECT_FALSE(gui->GetHealthBar().GetPulse().IsRunning());
    EXPECT_FALSE(gui->GetResourceBar().GetPulse().IsRunning());
    EXPECT_FALSE(gui->GetShieldBar().GetPulse().IsRunning());

    struct Case {
        int kind;
        const HudBar* bar;
    } cases[] = {{0, &gui->GetHealthBar()}, {2, &gui->GetResourceBar()}, {3, &gui->GetShieldBar()}};
    for (const Case& c : cases) {
        gui->Notify(Message(MSG_PICK_UP_COLLECTED, c.kind));
        // Moves 0.3 seconds into the one-second pulse, so a timer of 0 after the second message
        // can only come from a restart.
        Frame(0.3f);
        // A second pick-up in the middle of the pulse starts it over.
        gui->Notify(Message(MSG_PICK_UP_COLLECTED, c.kind));
        EXPECT_FLOAT_EQ(c.bar->GetPulse().length, 1.0f) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(c.bar->GetPulse().timer, 0.0f) << "kind " << c.kind;
    }
    // A pick-up pulse and the damage pulse are separate: this flag is the one set by damage to the
    // hull, and collecting health must leave it off.
    EXPECT_FALSE(gui->GetHealthBar().pulseRunning);
}

TEST_F(GuiTest, HitMarkerShowsForItsTimeAfterEachHit)
{
    Texture* hit = gui->GetHitMarker()->sprite.texture;
    Render();
    EXPECT_FALSE(Drawn(hit));
    gui->Notify(Message(MSG_PLAYER_HIT_TARGET));
    Render();
    EXPECT_TRUE(Drawn(hit));
    // One step of exactly the hit time is enough to hide the marker, so the end of the period
    // counts as over.
    Frame(gui->GetHitMarker()->hitTime);
    Render();
    EXPECT_FALSE(Drawn(hit));
}

// Each case first runs a frame to fix what the bars show, then changes the player, then sends the
// message. The HUD's reaction depends on the difference between the two.
TEST_F(GuiTest, DamageShakesThePlayerByWhatTheShieldAndHullTook)
{
    // The shake depends on whether any shield is left when the message arrives. The shield pulse
    // depends on whether the bar still showed some: 50 shown and 0 now pulses, 0 shown and 0 now
    // does not. The hull's pulse and overlay need health below what was shown, so the third case,
    // 100 and 100, has neither despite the stronger shake.
    struct Case {
        const char* name;
        float shieldShown, healthShown;  // what the bars showed in the last frame
        float shieldNow, healthNow;      // the player when the message arrives
        float shake;
        bool healthPulse, damagedOverlay, shieldPulse;
    } cases[] = {
        {"shield holds", 50, 100, 40, 100, 0.8318530f, false, false, true},
        {"shield just dropped, hull reached", 50, 100, 0, 80, 1.6831853f, true, true, true},
        {"shield just dropped, hull untouched", 50, 100, 0, 100, 1.6831853f, false, false, true},
        {"no shield left", 0, 100, 0, 90, 1.6831853f, true, true, false},
    };
    for (const Case& c : cases) {
        // Rebuilds the player and HUD for each case, since running pulses and a shown overlay
        // would otherwise carry over into the next one.
        TearDown();
        SetUp();
        Shield(c.shieldShown);
        player->SetHealth(c.healthShown);
        // This frame makes the bars take up the shown values. There must be no further frame
        // before the message, or the loss would already be shown and could not be noticed.
        Frame();
        Shield(c.shieldNow);
        player->SetHealth(c.healthNow);
        gui->Notify(Message(MSG_PLAYER_DAMAGED));
        EXPECT_FLOAT_EQ(player->GetShakeAmplitude(), c.shake) << c.name;
        EXPECT_EQ(player->GetShakeSwings(), 8) << c.name;
        EXPECT_EQ(gui->GetHealthBar().pulseRunning, c.healthPulse) << c.name;
        EXPECT_EQ(gui->GetDamagedOverlay()->shown, c.damagedOverlay) << c.name;
        EXPECT_EQ(gui->GetShieldBar().pulseRunning, c.shieldPulse) << c.name;
        if (c.shieldPulse) {
            // A damage pulse on the shield lasts 0.5 seconds, half as long as the pulse of a
            // pick-up.
            EXPECT_FLOAT_EQ(gui->GetShieldBar().GetPulse().length, 0.5f) << c.name;
        }
    }
}

TEST_F(GuiTest, FlareDamageShakesByTheSolarFlareSettings)
{
    // Lets the bar show the initial 50, so that the 40 set next counts as a loss the shield
    // absorbed.
    Frame();
    Shield(40.0f);
    gui->Notify(Message(MSG_PLAYER_FLARE_DAMAGE));
    EXPECT_FLOAT_EQ(player->GetShakeAmplitude(), gui->GetSolarFlare().shakeWithShield);
    // Flare damage uses a shorter pulse than the 0.5 seconds of ordinary damage.
    EXPECT_FLOAT_EQ(gui->GetShieldBar().GetPulse().length, 0.3f);
    EXPECT_TRUE(gui->GetShieldBar().overlayHold);

    TearDown();
    SetUp();
    // The shield is emptied before the frame here, so the bar already shows 0 and the damage falls
    // on the hull, from 100 to 70.
    Shield(0.0f);
    Frame();
    player->SetHealth(70.0f);
    gui->Notify(Message(MSG_PLAYER_FLARE_DAMAGE));
    EXPECT_FLOAT_EQ(player->GetShakeAmplitude(), gui->GetSolarFlare().shakeWithoutShield);
    EXPECT_TRUE(gui->GetDamagedOverlay()->shown);
    EXPECT_TRUE(gui->GetHealthBar().pulseRunning);
}

TEST_F(GuiTest, WarningsFollowTheirMessages)
{
    gui->Notify(Message(MSG_SOLAR_FLARE_WARNING, 5));
    EXPECT_TRUE(gui->GetSolarFlare().warningRunning);
    // The number in the message is the length of the countdown in the same units as the timer, and
    // it starts there unchanged.
    EXPECT_FLOAT_EQ(gui->GetSolarFlare().countdown, 5.0f);
    gui->Notify(Message(MSG_SHIELD_FROM_FLARE));
    EXPECT_TRUE(gui->GetSolarFlare().sheltered);
    gui->Notify(Message(MSG_UNSHIELD_FROM_FLARE));
    EXPECT_FALSE(gui->GetSolarFlare().sheltered);
    gui->Notify(Message(MSG_INACTIVATE_SOLAR_FLARE));
    EXPECT_FALSE(gui->GetSolarFlare().warningRunning);

    // The remaining time travels as the message's float, not as its integer.
    gui->Notify(Message::WithFloat(MSG_OUT_OF_BOUNDS, 0, 4.0f));
    EXPECT_TRUE(gui->GetOutOfBounds().shown);
    EXPECT_FLOAT_EQ(gui->GetOutOfBounds().timer, 4.0f);
    Render();
    EXPECT_TRUE(Drawn(gui->GetOutOfBounds().sprite.texture));
    // The warning lasts for one drawing only: with no new message in between, the second Render
    // leaves it out. Whoever keeps the player warned has to send the message again for each frame.
    Render();
    EXPECT_FALSE(Drawn(gui->GetOutOfBounds().sprite.texture));

    gui->Notify(Message(MSG_MISSILE_WARNING));
    // Zero means the warning has just begun. The idle state is the other end of the range, where
    // the show and blink times have both passed.
    EXPECT_FLOAT_EQ(gui->GetMissileWarning().elapsed, 0.0f);

    // The first cost (the upgrades announce it as they load) sets the upper threshold only;
    // the next moves both on.
    gui->Notify(Message(MSG_NEXT_UPGRADE_COST, 100));
    EXPECT_EQ(gui->GetResourceBar().minimum, 0);
    EXPECT_EQ(gui->GetResourceBar().maximum, 100);
    gui->Notify(Message(MSG_NEXT_UPGRADE_COST, 250));
    // The old upper threshold becomes the lower one, so the bar now spans 100 to 250, the stretch
    // towards the next upgrade.
    EXPECT_EQ(gui->GetResourceBar().minimum, 100);
    EXPECT_EQ(gui->GetResourceBar().maximum, 250);
}

TEST_F(GuiTest, WithoutAMissionThePanelDrawsItsSpriteButNoText)
{
    Frame();
    Render();
    EXPECT_TRUE(Drawn(gui->GetMissionsPanel().sprite.texture));
    for (const std::string& text : Texts()) EXPECT_EQ(text.find("Patrol"), std::string::npos);
    // With no mission there are no objectives to look up, so the update must leave the marker
    // lists empty.
    EXPECT_TRUE(gui->GetMarkerDriving().missionFrames.count == 0);
}

TEST_F(GuiTest, AShownMissionOpensThePanelAndAnObjectiveDoneDoesSoAgain)
{
    Mission mission;
    mission.name = "Patrol";
    Objective o;
    o.name = "Fly to the beacon";
    mission.objectives.Add(o);
    // Starts from the tucked-away panel, so the slide seen below is caused by ShowMission.
    gui->Reset();
    // Discards the sounds played so far, so the next call returns only what ShowMission played.
    Played();
    gui->ShowMission(&mission);
    EXPECT_EQ(gui->GetMission(), &mission);
    EXPECT_EQ(Played(), std::vector<std::string>{"MissionUpdate"});
    MissionsPanel& panel = gui->GetMissionsPanel();
    EXPECT_TRUE(panel.opening && panel.sliding);
    // Sixty frames of 0.016 are 0.96 seconds, long enough for the slide to finish.
    for (int i = 0; i < 60; ++i) Frame(0.016f);
    EXPECT_FALSE(panel.sliding);
    EXPECT_NEAR(panel.position.x, panel.maxPosition.x, 1.0f);
    // The distance readout slid with the panel to its own maximum.
    EXPECT_NEAR(gui->GetDistanceReadout().currentPosition.x, gui->GetDistanceReadout().maximumPosition.x,
                1.0f);

    Render();
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Patrol"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Fly to the beacon"), texts.end());

    // The panel is already fully open here, yet a finished objective sets both flags again. The
    // mission itself stays the same.
    Subscriber::Send(Message(MSG_OBJECTIVE_DONE, -1));
    EXPECT_TRUE(panel.opening && panel.sliding);
    EXPECT_EQ(panel.pulseCount, 2);
    EXPECT_EQ(gui->GetMission(), &mission);

    // A new level forgets the mission before the old missions are deleted.
    gui->Reset();
    EXPECT_EQ(gui->GetMission(), nullptr);
}

// Follows an objective from its target id to the entity in the level and on to a marker. Update
// sorts the targets into frames and arrows, and Render draws the lists, so a mission shown after
// the last Frame has no markers yet.
TEST_F(GuiTest, TheShownMissionsOpenTargetsInTheLevelGetFramesAndArrows)
{
    // The markers depend on projecting the targets through the camera, so it needs a perspective
    // before the first frame with a mission.
    camera.SetPerspective(1.5f, 1280, 720);
    auto level = std::make_unique<Level>(Level::Engines{});
    // Init also makes the level known to the HUD, and that is how the HUD reaches the entities
    // behind the target ids.
    level->Init(&camera, gui.get(), nullptr, 1000.0f);
    EXPECT_EQ(gui->GetLevel(), level.get());
    auto* ahead = new level_world::ScriptedEntity(ENTITY_KIND_PROP, 7, nullptr, "ahead");
    ahead->MoveTo(0.0f, 0.0f, 50.0f);
    auto* aside = new level_world::ScriptedEntity(ENTITY_KIND_PROP, 8, nullptr, "aside");
    // At a depth of 50, 500 to the side is ten times as far across as it is ahead, well outside
    // the view. It therefore gets an arrow and not a frame.
    aside->MoveTo(500.0f, 0.0f, 50.0f);
    level->AddEntity(ahead, true);
    level->AddEntity(aside, true);

    // No mission shown: no mission markers.
    Frame();
    EXPECT_EQ(gui->GetMarkerDriving().missionFrames.count, 0);

    Mission mission;
    Objective destroyAhead, destroyAside, done;
    destroyAhead.type = destroyAside.type = done.type = OBJECTIVE_DESTROY;
    // The finished objective shares target 7 with an open one. If it were not skipped, the entity
    // ahead would be marked twice.
    destroyAhead.targetId = done.targetId = 7;
    destroyAside.targetId = 8;
    done.done = true;
    mission.objectives.Add(destroyAhead);
    mission.objectives.Add(destroyAside);
    mission.objectives.Add(done);
    gui->ShowMission(&mission);
    Frame();
    // The target ahead is framed at the centre; the one far aside gets an arrow pointing
    // right; the done objective marks nothing.
    const MarkerDriving& markers = gui->GetMarkerDriving();
    ASSERT_EQ(markers.missionFrames.count, 1);
    EXPECT_NEAR(markers.missionFrames[0].x, 0.0f, 1e-4f);
    ASSERT_EQ(markers.missionArrows.count, 1);
    EXPECT_GT(markers.missionArrows[0].x, 0.0f);
    // Both open targets are counted here, whether they ended up with a frame or an arrow.
    EXPECT_EQ(markers.missionTargets.size(), 2u);

    Render();
    EXPECT_TRUE(Drawn(gui->GetMissionArrow().texture));
    EXPECT_TRUE(Drawn(gui->GetMissionFrame().texture));

    // The level takes itself out of the HUD when destroyed. The last frame then runs with the
    // mission still shown but no level to search, and must get through without following a stale
    // pointer.
    level.reset();
    EXPECT_EQ(gui->GetLevel(), nullptr);
    Frame();
}

TEST_F(GuiTest, PanelsWhoseSettingsFileIsMissingStayHarmless)
{
    // Captures the error output so that each missing file can be looked for by name in the report.
    testing::internal::CaptureStderr();
    MissionsPanel missions;
    missions.Load("Assets\\GUI\\NoSuchPanel.xml");
    DialogueBox box;
    // Split as in the HUD's own offsets: four entries for the dialogue box, then four for the
    // upgrades panel.
    float offsets[8] = {};
    box.Load("Assets\\GUI\\NoSuchBox.xml", 1280, 720, offsets);
    UpgradesPanel upgrades;
    upgrades.Load("Assets\\GUI\\NoSuchUpgrades.xml", 1280, 720, offsets + 4);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("NoSuchPanel.xml"), std::string::npos);
    EXPECT_NE(reported.find("NoSuchBox.xml"), std::string::npos);
    EXPECT_NE(reported.find("NoSuchUpgrades.xml"), std::string::npos);

    // Everything still runs: slides of no length end at once, an upgrade line of no
    // display time goes in the next frame, and sprites without a texture are not drawn.
    DialogueLine line;
    line.text = "x";
    box.SetLine(&line);
    upgrades.AddText("y");
    missions.Announce();
    // Two frames are needed because the upgrade line is removed in the frame after it was taken
    // in.
    for (int frame = 0; frame < 2; ++frame) {
        missions.Update(0.016f, [](bool, float, float) {});
        box.Update(0.016f);
        upgrades.Update(0.016f);
    }
    EXPECT_FALSE(missions.sliding || box.sliding || upgrades.sliding);
    EXPECT_EQ(upgrades.lineCount, 0);
    ClearFrame();
    box.Draw();
    upgrades.Draw();
    missions.DrawSprite();
    EXPECT_EQ(SpriteCount(), 0);
}

TEST_F(GuiTest, TabTogglesTheMissionsPanel)
{
    MissionsPanel& panel = gui->GetMissionsPanel();
    Keys({KeyCode::Tab});
    gui->Update(0.016f);
    // The panel counts as open after Init, so the first press closes it.
    EXPECT_TRUE(panel.sliding);
    EXPECT_FALSE(panel.opening);
    // Held, it is not pressed again.
    Keys({KeyCode::Tab});
    gui->Update(0.016f);
    // A second press would turn the panel round and set this flag, so its staying false shows that
    // a held key is ignored.
    EXPECT_FALSE(panel.opening);
}

TEST_F(GuiTest, DialogueLinesShowInTheBoxWithTheirPortrait)
{
    DialogueLine line;
    line.text = "Stay sharp.";
    line.image = NameToId("Pilot");
    EXPECT_TRUE(gui->SetDialogueLine(&line));
    EXPECT_EQ(gui->GetCurrentLine(), &line);
    // Forty frames of 0.016 are 0.64 seconds, so the box has had time to slide into view before it
    // is drawn.
    for (int i = 0; i < 40; ++i) Frame(0.016f);
    Render();
    EXPECT_TRUE(Drawn(gui->GetDialogueBox().sprite.texture));
    EXPECT_TRUE(Drawn(gui->GetDialogueBox().FindPortrait(NameToId("Pilot"))->texture));
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Stay sharp."), texts.end());

    gui->AddUpgradeText("Hull +25");
    EXPECT_EQ(gui->GetUpgradesPanel().lineCount, 1);
}

// The window grows by 200 across and 100 down. What hangs on the right edge moves by 200, what is
// centred by 100 and what is on the left by 0. What hangs on the bottom moves by 100 and what is
// at the top by 0.
TEST_F(GuiTest, AWiderAndTallerWindowMovesWhatIsPlacedFromTheRightAndBottom)
{
    Frame();
    // The values are filled in by position in the lambda below, so a new field must be added at
    // the same place in both.
    struct Placed {
        Vector2 upgrades, dialogue, rightFrame, leftFrame, missions, checkpoint, outOfBounds, resource,
            health, distance, shieldBar, primary, secondary, flareText;
    };
    // Returns copies, so the positions taken before the resize do not change with the HUD.
    const auto now = [&] {
        return Placed{gui->GetUpgradesPanel().position,
                      gui->GetDialogueBox().position,
                      gui->GetRightFrame()->GetPixelPosition(),
                      gui->GetLeftFrame()->GetPixelPosition(),
                      gui->GetMissionsPanel().position,
                      gui->GetCheckpointSprite().sprite.GetPixelPosition(),
                      gui->GetOutOfBounds().sprite.GetPixelPosition(),
                      gui->GetResourceBar().GetPosition(),
                      gui->GetHealthBar().GetPosition(),
                      gui->GetDistanceReadout().currentPosition,
                      gui->GetShieldBar().GetPosition(),
                      gui->GetWeaponsPanel().primaryIcon.GetPixelPosition(),
                      gui->GetWeaponsPanel().secondaryIcon.GetPixelPosition(),
                      Vector2(gui->GetSolarFlare().countdownText.x, gui->GetSolarFlare().countdownText.y)};
    };
    const Placed before = now();
    Resize(1480, 820);
    // The message goes through the hub after the size itself was changed, so the HUD's own
    // subscription starts the layout.
    Subscriber::Send(Message(MSG_WINDOW_RESIZED, 1480, 820));
    const Placed after = now();

    EXPECT_EQ(after.upgrades, before.upgrades + Vector2(200.0f, 100.0f));
    EXPECT_EQ(after.dialogue, before.dialogue + Vector2(100.0f, 100.0f));
    EXPECT_EQ(after.rightFrame, before.rightFrame + Vector2(200.0f, 100.0f));
    EXPECT_EQ(after.leftFrame, before.leftFrame + Vector2(0.0f, 100.0f));
    EXPECT_EQ(after.resource, before.resource + Vector2(200.0f, 100.0f));
    EXPECT_EQ(after.health, before.health + Vector2(0.0f, 100.0f));
    EXPECT_EQ(after.checkpoint, before.checkpoint + Vector2(200.0f, 0.0f));
    EXPECT_EQ(after.outOfBounds, before.outOfBounds + Vector2(100.0f, 0.0f));
    EXPECT_EQ(after.missions, before.missions);
    EXPECT_EQ(after.distance, before.distance);
    EXPECT_EQ(after.shieldBar, before.shieldBar + Vector2(0.0f, 100.0f));
    EXPECT_EQ(after.primary, before.primary + Vector2(0.0f, 100.0f));
    EXPECT_EQ(after.secondary, before.secondary + Vector2(200.0f, 100.0f));
    EXPECT_EQ(after.flareText, before.flareText + Vector2(100.0f, 0.0f));
    // The numbers stand over their bars again; the full-window overlays cover the new size.
    EXPECT_FLOAT_EQ(gui->GetResourceBar().GetNumber().x, after.resource.x - 13.0f);
    // The numbers keep a fixed distance from their bar, 13 to the left and 70 above for the
    // resource bar, so they must be placed again after the bar has moved.
    EXPECT_FLOAT_EQ(gui->GetResourceBar().GetNumber().y, after.resource.y - 70.0f);
    EXPECT_FLOAT_EQ(gui->GetShieldBar().GetNumber().y, after.shieldBar.y - 70.0f);
    // These three cover the whole window, so their size has to follow it, not only their position.
    // The loop variable hides the fixture's member of the same name.
    for (const Sprite* overlay : std::initializer_list<const Sprite*>{&gui->GetShieldBar().GetScreenHit(),
                                                                      &gui->GetSolarFlare().overlay,
                                                                      &gui->GetDamagedOverlay()->sprite}) {
        EXPECT_EQ(overlay->pixelSize, Vector2(1480.0f, 820.0f));
        // The ratio is height over width, so it falls from 0.5625 at 1280 by 720 to about 0.554
        // here. Sprites that keep their size need the new value too, as the frame and marker
        // checks below show.
        EXPECT_FLOAT_EQ(overlay->aspectRatio, 820.0f / 1480.0f);
    }
    EXPECT_EQ(Vector2(gui->GetWeaponsPanel().primaryText.x, gui->GetWeaponsPanel().primaryText.y),
              Vector2(1480.0f - 120.0f, 30.0f));
    EXPECT_EQ(Vector2(gui->GetWeaponsPanel().secondaryText.x, gui->GetWeaponsPanel().secondaryText.y),
              Vector2(1480.0f - 120.0f, 50.0f));
    EXPECT_FLOAT_EQ(gui->GetRightFrame()->aspectRatio, 820.0f / 1480.0f);
    EXPECT_FLOAT_EQ(gui->GetEnemyMarker().aspectRatio, 820.0f / 1480.0f);
    EXPECT_FLOAT_EQ(gui->GetEnemyMissileFrame().aspectRatio, 820.0f / 1480.0f);
    // The dialogue text stays at the box position plus the text offset.
    EXPECT_FLOAT_EQ(gui->GetDialogueBox().text.x, after.dialogue.x + gui->GetDialogueBox().textOffset.x);
}

// Puts the panels and timed instruments into a busy state first, so that an idle value after Reset
// cannot simply be left from construction.
TEST_F(GuiTest, ResetPutsPanelsAndTimedInstrumentsBackToIdle)
{
    DialogueLine line;
    line.text = "x";
    gui->SetDialogueLine(&line);
    gui->AddUpgradeText("a");
    gui->Notify(Message(MSG_CHECKPOINT));
    gui->Notify(Message(MSG_SOLAR_FLARE_WARNING, 5));
    gui->Notify(Message(MSG_SHIELD_FROM_FLARE));
    gui->Notify(Message(MSG_MISSILE_WARNING));
    gui->Notify(Message(MSG_NEXT_UPGRADE_COST, 300));
    Frame(0.1f);

    gui->Reset();
    EXPECT_EQ(gui->GetCurrentLine(), nullptr);
    // The box jumps straight to its hidden end and does not slide there, so no frame is needed
    // before the check.
    EXPECT_EQ(gui->GetDialogueBox().position, gui->GetDialogueBox().minPosition);
    EXPECT_EQ(gui->GetDialogueBox().text.text, "");
    EXPECT_EQ(gui->GetMissionsPanel().position, gui->GetMissionsPanel().minPosition);
    EXPECT_EQ(gui->GetUpgradesPanel().lineCount, 0);
    EXPECT_FALSE(gui->GetUpgradesPanel().sliding);
    EXPECT_FALSE(gui->GetCheckpointSprite().IsShown());
    EXPECT_FALSE(gui->GetSolarFlare().warningRunning);
    EXPECT_FALSE(gui->GetSolarFlare().sheltered);
    // The missile warning is idle when its elapsed time has reached the end of both phases. A
    // reset to 0 would start it instead.
    EXPECT_FLOAT_EQ(gui->GetMissileWarning().elapsed,
                    gui->GetMissileWarning().showTime + gui->GetMissileWarning().blinkTime);
    EXPECT_FLOAT_EQ(gui->GetDamagedOverlay()->sprite.alpha, 0.0f);
    // The bars are left alone.
    EXPECT_EQ(gui->GetResourceBar().maximum, 300);
}

// There are two records: the one passed in and the one the HUD keeps. A record marked unset makes
// the HUD restore its own, while one that is set is applied directly. The steps below go through
// both ways in the order of a first start, a checkpoint and a retry.
TEST_F(GuiTest, TheCheckpointRecordKeepsAndRestoresTheHudState)
{
    // At the first level start the HUD's own record is as constructed.
    const GUISaveData fresh;
    GUISaveData unset;
    // Reset marks the record as unset. A newly constructed one is not, which is why the two are
    // kept apart here.
    unset.Reset();
    gui->Reset();
    gui->RestoreFromRecord(unset);
    // The box was at its hidden end after Reset. The zero position comes from the HUD's own
    // record, which still holds its constructed values.
    EXPECT_EQ(gui->GetDialogueBox().position, Vector2(0.0f, 0.0f));
    EXPECT_EQ(gui->GetUpgradesPanel().position, Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(gui->GetSaveRecord().dialogueBoxSlideTimer, 0.0f);
    EXPECT_FALSE(gui->GetSaveRecord().IsUnset());

    // A checkpoint during a flare countdown of 7 with moved thresholds.
    gui->Notify(Message(MSG_SOLAR_FLARE_WARNING, 7));
    gui->Notify(Message(MSG_NEXT_UPGRADE_COST, 100));
    gui->Notify(Message(MSG_NEXT_UPGRADE_COST, 250));
    DialogueLine line;
    line.text = "Hold on";
    line.image = NameToId("Raider");
    gui->SetDialogueLine(&line);
    gui->AddUpgradeText("Shield +5");
    // Stops the box in the middle of its opening slide, so the record has to keep a position
    // between the ends along with the slide flags.
    Frame(0.2f);
    gui->FillSaveRecord();
    // Takes a copy, so the values compared later do not depend on the HUD's own record.
    const GUISaveData checkpoint = gui->GetSaveRecord();
    EXPECT_TRUE(checkpoint.flareWarningRunning);
    EXPECT_EQ(checkpoint.boxText, "Hold on");
    EXPECT_EQ(checkpoint.portraitId, NameToId("Raider"));
    EXPECT_TRUE(checkpoint.dialogueBoxOpening && checkpoint.dialogueBoxSliding);
    EXPECT_EQ(checkpoint.upgradesLineCount, 1);
    EXPECT_EQ(checkpoint.resourceUpperThreshold, 250);
    EXPECT_EQ(checkpoint.resourceLowerThreshold, 100);

    // A retry: reset, then the checkpoint's record.
    gui->Reset();
    gui->RestoreFromRecord(checkpoint);
    EXPECT_TRUE(gui->GetSolarFlare().warningRunning);
    // Compared with the record and not with 7, because a frame has passed since the warning
    // arrived.
    EXPECT_FLOAT_EQ(gui->GetSolarFlare().countdown, checkpoint.flareCountdown);
    EXPECT_EQ(gui->GetDialogueBox().position, checkpoint.dialogueBoxPosition);
    // The sprite has to be moved along with the stored position, or the box would be drawn at the
    // place Reset left it.
    EXPECT_EQ(gui->GetDialogueBox().sprite.GetPixelPosition(), checkpoint.dialogueBoxPosition);
    EXPECT_EQ(gui->GetDialogueBox().text.text, "Hold on");
    EXPECT_EQ(gui->GetUpgradesPanel().lineCount, 1);
    EXPECT_EQ(gui->GetResourceBar().maximum, 250);
    EXPECT_EQ(gui->GetResourceBar().minimum, 100);

    // An unset record restores the HUD's own, which stays as it was.
    gui->Reset();
    gui->RestoreFromRecord(unset);
    EXPECT_EQ(gui->GetDialogueBox().position, checkpoint.dialogueBoxPosition);
    EXPECT_TRUE(gui->GetSolarFlare().warningRunning);
    EXPECT_FALSE(gui->GetSaveRecord().IsUnset());

    // A record with slide timer 0 is applied as it is, off-screen positions included.
    GUISaveData offScreen = fresh;
    offScreen.dialogueBoxPosition = Vector2(-100.0f, -100.0f);
    offScreen.upgradesPanelPosition = Vector2(-100.0f, -100.0f);
    gui->RestoreFromRecord(offScreen);
    EXPECT_EQ(gui->GetDialogueBox().position, Vector2(-100.0f, -100.0f));
    EXPECT_EQ(gui->GetUpgradesPanel().position, Vector2(-100.0f, -100.0f));
    // The constructed record has no flare warning, so applying it stops the one that was restored
    // just before.
    EXPECT_FALSE(gui->GetSolarFlare().warningRunning);
}

// The panel has room for three lines, and a count read from a file may be any integer. Restoring
// limits it to the range 0 to 3: 9 becomes 3 and -4 becomes 0.
TEST_F(GuiTest, ARecordFromDiskCannotOverfillTheUpgradesPanel)
{
    GUISaveData record;
    record.upgradesLineCount = 9;
    gui->RestoreFromRecord(record);
    EXPECT_EQ(gui->GetUpgradesPanel().lineCount, 3);
    // Updates and draws with the limited count, so the code that goes through the lines runs on it
    // as well.
    Frame();
    Render();
    record.upgradesLineCount = -4;
    gui->RestoreFromRecord(record);
    EXPECT_EQ(gui->GetUpgradesPanel().lineCount, 0);
}

}  // namespace
