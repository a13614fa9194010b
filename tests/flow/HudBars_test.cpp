// The HUD bars, the damaged overlay and the reaction to damage: fills, numbers, pulses,
// thresholds, the over-shield, the screen-hit overlay and the shutdown sound.
#include <gtest/gtest.h>

#include <cmath>

#include "InstrumentTestSupport.h"
#include "flow/DamageReaction.h"
#include "flow/DamagedOverlay.h"
#include "flow/HealthBar.h"
#include "flow/HudPulse.h"
#include "flow/ResourceBar.h"
#include "flow/ShieldBar.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"

// The expected alphas fit a change of 4 * timer * step on a 1 s pulse, with the timer advanced
// first: 4 * 0.125 * 0.125 = 0.0625 gives 0.9375, then 0.125 and 0.1875 follow. At 0.5 s the
// direction has already turned, so 0.25 is added to 0.625, and the next step is clamped at 1.
TEST(HudPulse, DipsToHalfAndClimbsBackWithStepsThatGrowWithTheTime)
{
    // Steps of 1/8 s on a 1 s pulse; the exact binary fractions keep the sums exact.
    HudPulse pulse;
    pulse.Start(1.0f);
    float alpha = 1.0f;
    const float expected[] = {0.9375f, 0.8125f, 0.625f, 0.875f, 1.0f, 1.0f, 1.0f, 1.0f};
    // The eighth step brings the timer to exactly 1 s. It still returns true although it ends the
    // pulse, so a caller sees the last change before IsRunning turns false.
    for (float e : expected) {
        EXPECT_TRUE(pulse.Step(0.125f, alpha));
        EXPECT_FLOAT_EQ(alpha, e) << "after " << pulse.timer << " s";
    }
    EXPECT_FALSE(pulse.IsRunning());
    // An alpha that no pulse would leave behind shows that a finished pulse does not write to it
    // at all.
    alpha = 0.7f;
    EXPECT_FALSE(pulse.Step(0.125f, alpha)) << "a finished pulse no longer steps";
    EXPECT_FLOAT_EQ(alpha, 0.7f);
}

TEST(HudPulse, NeverLeavesTheHalfToFullRange)
{
    HudPulse pulse;
    // The step of 0.07 does not divide 0.3, so the pulse passes its middle and its end between
    // steps. Ten steps make 0.7 s, which also covers stepping well after the end.
    pulse.Start(0.3f);
    float alpha = 1.0f;
    for (int i = 0; i < 10; ++i) {
        pulse.Step(0.07f, alpha);
        EXPECT_GE(alpha, 0.5f);
        EXPECT_LE(alpha, 1.0f);
    }
    HudPulse idle;
    alpha = 0.8f;
    EXPECT_FALSE(idle.Step(0.1f, alpha)) << "no pulse runs after construction";
}

// Owns one of each bar plus the overlay. GoogleTest builds a new fixture for each test, so
// thresholds, pulses and hold timers do not carry over from one test to another.
class HudBars : public InstrumentTest {
protected:
    // All four loaders share one reader, and each looks for its element from the root, so a loader
    // that stayed inside its own element would break the next. A failed ASSERT here leaves only
    // this function, not the calling test, which is why tests can still check IsLoaded themselves.
    void LoadAll(const PlayerGauges& player)
    {
        XMLReader reader;
        OpenElements(reader);
        ASSERT_TRUE(reader.HasCurrentElement());
        resource.Load(reader, player);
        health.Load(reader, player);
        shield.Load(reader, player);
        damaged.Load(reader);
        EXPECT_EQ(reader.GetElementName(), "HudElements") << "every loader returns to the root";
    }

    ResourceBar resource;
    HealthBar health;
    ShieldBar shield;
    DamagedOverlay damaged;
};

TEST_F(HudBars, LoadFromTheGameFilePlacesEachBarFromItsEdges)
{
    // The arguments are health, its maximum, shield, its maximum, whether there is a shield, and
    // the resources. They differ here so that a mixed-up value shows in the checks below.
    LoadAll(Gauges(80, 100, 50, 100, true, 30));
    ASSERT_TRUE(resource.IsLoaded() && health.IsLoaded() && shield.IsLoaded());
    // Resource bar from the right and bottom, the others from the left and bottom.
    EXPECT_FLOAT_EQ(resource.GetPosition().x, 1280 - 170);
    // Positions run down from the top of a 720-pixel screen, so an offset of 70 from the bottom
    // becomes 650.
    EXPECT_FLOAT_EQ(resource.GetPosition().y, 720 - 70);
    EXPECT_FLOAT_EQ(health.GetPosition().x, 170);
    EXPECT_FLOAT_EQ(health.GetPosition().y, 720 - 70);
    EXPECT_FLOAT_EQ(shield.GetPosition().x, 170);
    EXPECT_FLOAT_EQ(shield.GetPosition().y, 720 - 170);
    EXPECT_FLOAT_EQ(shield.GetOverShieldFill().GetPixelPosition().y, 720 - 170);
    EXPECT_FLOAT_EQ(resource.GetLayoutOffset().x, 170) << "the offset is kept as read";

    // The number is placed relative to the bar's final position (1110, 650), not to the screen
    // edge or the offset as read.
    EXPECT_FLOAT_EQ(resource.GetNumber().x, 1110 - 13);
    EXPECT_FLOAT_EQ(resource.GetNumber().y, 650 - 70);
    EXPECT_EQ(resource.GetNumber().colour, 0xFF963C0Au);
    EXPECT_EQ(health.GetNumber().colour, 0xFF329632u);
    EXPECT_EQ(shield.GetNumber().colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(health.GetNumber().size, 16.0f);
    EXPECT_EQ(health.GetNumber().flags, 1u);

    // All four fills need the bar flag and the soft edge of 12 pixels; the frames are plain
    // sprites, as the health frame shows below.
    for (const Sprite* fill :
         {&resource.GetFill(), &health.GetFill(), &shield.GetFill(), &shield.GetOverShieldFill()}) {
        EXPECT_TRUE(fill->isBar);
        EXPECT_NE(fill->texture, nullptr);
        EXPECT_FLOAT_EQ(fill->alphaBoundariesInPixels.x, 12.0f);
    }
    EXPECT_FALSE(health.GetFrame().isBar);
    EXPECT_FLOAT_EQ(health.GetFrame().pixelSize.x, 264.0f);
    EXPECT_FLOAT_EQ(health.GetFill().pixelSize.x, 240.0f);
    EXPECT_FLOAT_EQ(shield.GetScreenHit().pixelSize.x, 1280.0f);
    EXPECT_FLOAT_EQ(shield.GetScreenHit().GetPosition().x, 0.0f);
    // The overlay is loaded fully transparent, so nothing shows before the first Flash.
    EXPECT_FLOAT_EQ(damaged.sprite.alpha, 0.0f);
    EXPECT_FLOAT_EQ(damaged.sprite.pixelSize.y, 720.0f);

    EXPECT_EQ(resource.maximum, 100);
    EXPECT_EQ(resource.minimum, 0);
    EXPECT_EQ(resource.current, 30);
    // The player's maximum is 100 here, yet loading gives 80. The first Update replaces it with
    // the real maximum.
    EXPECT_EQ(health.maximum, 80) << "both health values start at the player's health";
    EXPECT_EQ(health.current, 80);
    EXPECT_EQ(shield.maximum, 100);
    EXPECT_EQ(shield.current, 50);
    EXPECT_NE(shield.GetShutdownSound().Get(), nullptr);
}

TEST_F(HudBars, AMissingBarElementLeavesThatBarUnloaded)
{
    XMLReader reader;
    reader.OpenFromText(
        "<HudElements><HealthBar frame_sprite=\"x.dds\" health_sprite=\"y.dds\"/></HudElements>");
    // The two bars without an element load first, so the health bar also proves that a failed
    // search leaves the reader where the next loader can use it.
    resource.Load(reader, Gauges(10, 10));
    shield.Load(reader, Gauges(10, 10));
    health.Load(reader, Gauges(10, 10));
    EXPECT_FALSE(resource.IsLoaded());
    EXPECT_FALSE(shield.IsLoaded());
    EXPECT_TRUE(health.IsLoaded());
    EXPECT_FLOAT_EQ(health.GetPosition().y, 720.0f) << "a missing position reads (0, 0)";
    EXPECT_EQ(reader.GetElementName(), "HudElements");
    // Unloaded bars still update and draw nothing.
    resource.Update(0.016f, Gauges(10, 10));
    resource.Render();
    EXPECT_EQ(SpriteCount(), 0);
}

// Number and fill are measured from the lower threshold, not from zero. Each later cost turns the
// old upper threshold into the lower one and becomes the upper one itself.
TEST_F(HudBars, ResourceBarCountsFromTheLastThreshold)
{
    LoadAll(Gauges(100, 100));
    // The first cost, announced as the upgrades load, only sets the upper threshold: a new
    // game counts its resources from 0.
    resource.OnNextUpgradeCost(100);
    EXPECT_EQ(resource.minimum, 0);
    EXPECT_EQ(resource.maximum, 100);
    resource.Update(0.016f, Gauges(100, 100, 0, 100, true, 0));
    EXPECT_EQ(resource.GetNumber().text, "0");
    EXPECT_FLOAT_EQ(resource.GetFill().percentageFilled, 0.0f);
    resource.Update(0.016f, Gauges(100, 100, 0, 100, true, 60));
    EXPECT_EQ(resource.GetNumber().text, "60");
    EXPECT_FLOAT_EQ(resource.GetFill().percentageFilled, 0.6f);
    // Every later cost moves the thresholds on.
    resource.OnNextUpgradeCost(250);
    EXPECT_EQ(resource.minimum, 100);
    EXPECT_EQ(resource.maximum, 250);
    // The resources are cut to a whole number before anything is worked out: 180.7 becomes 180,
    // then 180 - 100 = 80, and the fill is 80 / 150 rather than 80.7 / 150.
    resource.Update(0.016f, Gauges(100, 100, 0, 100, true, 180.7f));
    EXPECT_EQ(resource.GetNumber().text, "80");
    EXPECT_FLOAT_EQ(resource.GetFill().percentageFilled, 80.0f / 150.0f);

    // Here the larger threshold is passed first. Taken literally as a start of 250 and an end of
    // 100, 100 resources would give the number -150 and a fill of -150 / -150 = 1, a full bar. It
    // has to read 0 and stay empty.
    resource.SetThresholds(250, 100);
    resource.Update(0.016f, Gauges(100, 100, 0, 100, true, 100));
    EXPECT_EQ(resource.GetNumber().text, "0");
    EXPECT_FLOAT_EQ(resource.GetFill().percentageFilled, 0.0f);

    // Equal thresholds have no range: full once reached, empty before, never NaN.
    resource.SetThresholds(300, 300);
    // A plain division would be -1 / 0 here and 0 / 0 at 300, so a zero range needs its own case.
    resource.Update(0.016f, Gauges(100, 100, 0, 100, true, 299));
    EXPECT_FLOAT_EQ(resource.GetFill().percentageFilled, 0.0f);
    resource.Update(0.016f, Gauges(100, 100, 0, 100, true, 300));
    EXPECT_FLOAT_EQ(resource.GetFill().percentageFilled, 1.0f);

    // Loaded again, the bar waits for a first cost again.
    LoadAll(Gauges(100, 100));
    // If loading kept the memory of earlier costs, this one would raise the lower threshold
    // instead of leaving it at 0.
    resource.OnNextUpgradeCost(100);
    EXPECT_EQ(resource.minimum, 0);
    EXPECT_EQ(resource.maximum, 100);
}

TEST_F(HudBars, APickUpRestartsARunningPulse)
{
    LoadAll(Gauges(100, 100));
    resource.RestartPulse(1.0f);
    for (int i = 0; i < 3; ++i) resource.Update(0.1f, Gauges(100, 100));
    // Three additions of 0.1 do not sum exactly to 0.3 in floating point, hence the tolerance.
    EXPECT_NEAR(resource.GetPulse().timer, 0.3f, 1e-6f);
    resource.RestartPulse(1.0f);
    EXPECT_FLOAT_EQ(resource.GetPulse().timer, 0.0f);
    EXPECT_FLOAT_EQ(resource.GetPulse().length, 1.0f);
    // A restart resets the timer but not the alpha: the fill goes on from where the first pulse
    // had dimmed it and does not jump back to full.
    EXPECT_LT(resource.GetFill().alpha, 1.0f);
}

// pulseRunning is the guard for damage pulses only: StartDamagePulse does nothing while it is set,
// whereas RestartPulse neither reads nor changes it.
TEST_F(HudBars, HealthPulseFromDamageIsNotRestartedByASecondHitButIsByAPickUp)
{
    LoadAll(Gauges(100, 100));
    health.StartDamagePulse(0.5f);
    EXPECT_TRUE(health.pulseRunning);
    health.Update(0.2f, Gauges(90, 100));
    health.StartDamagePulse(0.5f);
    EXPECT_FLOAT_EQ(health.GetPulse().timer, 0.2f) << "the running flash goes on";
    health.Update(0.2f, Gauges(90, 100));
    EXPECT_TRUE(health.pulseRunning);
    // The third update takes the timer from 0.4 to 0.6 s, past the length of 0.5. Only after that
    // is a new damage pulse accepted, as the changed length below shows.
    health.Update(0.2f, Gauges(90, 100));
    EXPECT_FALSE(health.pulseRunning) << "cleared in the update that ends the pulse";
    health.StartDamagePulse(0.3f);
    EXPECT_FLOAT_EQ(health.GetPulse().length, 0.3f);

    health.RestartPulse(1.0f);
    EXPECT_FLOAT_EQ(health.GetPulse().timer, 0.0f);
    EXPECT_TRUE(health.pulseRunning) << "a pick-up leaves the flag as it is";
}

TEST_F(HudBars, HealthBarShowsTheHullAgainstItsMaximum)
{
    LoadAll(Gauges(100, 100));
    // Both values are truncated before the division, so the fill is 62 / 120 and agrees with the
    // number on screen.
    health.Update(0.016f, Gauges(62.9f, 120.5f));
    EXPECT_EQ(health.GetNumber().text, "62");
    EXPECT_EQ(health.current, 62);
    EXPECT_EQ(health.maximum, 120);
    EXPECT_FLOAT_EQ(health.GetFill().percentageFilled, 62.0f / 120.0f);
    health.Update(0.016f, Gauges(0, 0));
    EXPECT_FLOAT_EQ(health.GetFill().percentageFilled, 0.0f) << "no maximum: empty, not NaN";
}

// The over-shield amount is the shield minus a fixed 100, while both fills use the player's
// maximum: shield / maximum, and that minus 1. Neither fill is clamped. With 101 of 200 the amount
// is 1, so the over-shield is drawn although its fraction is -0.495; the amount decides, not the
// fraction.
TEST_F(HudBars, ShieldBarNumbersFillsAndOverShield)
{
    LoadAll(Gauges(100, 100, 100, 100));
    struct Case {
        float shield, maximum;
        int amount;
        float fill, over;
        bool overDrawn;
    };
    const Case cases[] = {
        {50, 100, -50, 0.5f, -0.5f, false},
        {100, 100, 0, 1.0f, 0.0f, false},
        {150, 100, 50, 1.5f, 0.5f, true},
        {101, 200, 1, 101.0f / 200.0f, 101.0f / 200.0f - 1.0f,
         true},  // visible from 101 whatever the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shield);
        shield.Update(0.016f, Gauges(100, 100, c.shield, c.maximum));
        EXPECT_EQ(shield.overShieldAmount, c.amount);
        EXPECT_FLOAT_EQ(shield.GetFill().percentageFilled, c.fill);
        EXPECT_FLOAT_EQ(shield.GetOverShieldFill().percentageFilled, c.over);
        // Drops the sprites of the previous case, which the count below would otherwise include.
        ClearFrame();
        shield.Render();
        const std::vector<Texture*> drawn = Drawn();
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), TextureOf("over_shield_fill.dds")),
                  c.overDrawn ? 1 : 0);
    }
    // Rounding down would give -4, so a negative value tells the two conversions apart.
    shield.SetShieldText(-3.9f);
    EXPECT_EQ(shield.GetNumber().text, "-3") << "truncated toward zero";
}

// The sound belongs to the change from a shown value above 0 to a shown 0. A shield of 0.4 already
// counts as down because the bar works with the truncated value, and going from 0 to 0 is silent.
TEST_F(HudBars, ShieldShutdownSoundsOnceWhenTheShieldGoesDown)
{
    LoadAll(Gauges(100, 100, 30, 100));
    shield.Update(0.016f, Gauges(100, 100, 30, 100));
    EXPECT_TRUE(Started().empty());
    shield.Update(0.016f, Gauges(100, 100, 0.4f, 100));  // shows 0
    EXPECT_EQ(Started(), std::vector<std::string>{"ShieldShutdown"});
    shield.Update(0.016f, Gauges(100, 100, 0, 100));
    EXPECT_TRUE(Started().empty());
}

TEST_F(HudBars, PlayerWithoutAShieldShowsAnEmptyBar)
{
    // The gauges give a maximum of 0 along with no shield. The bar must not take it over: 0 / 100
    // is an empty bar, 0 / 0 would be NaN.
    LoadAll(Gauges(100, 100, 0, 0, false));
    shield.Update(0.016f, Gauges(100, 100, 0, 0, false));
    EXPECT_EQ(shield.GetNumber().text, "0");
    EXPECT_EQ(shield.current, 0);
    EXPECT_EQ(shield.maximum, 100) << "the last maximum is kept";
    EXPECT_FLOAT_EQ(shield.GetFill().percentageFilled, 0.0f);
}

// The three strengths fit 1.5 - shield / maximum, not below 0: 100 gives 0.5, 50 gives 1 and 200
// gives 0. The weaker the shield, the stronger the flash.
TEST_F(HudBars, ScreenHitFlashesByTheShieldLeftAndFadesAfterItsHold)
{
    LoadAll(Gauges(100, 100, 100, 100));
    const float dt = 0.1f;
    struct Case {
        float shield;
        float flash;  // the strength set in the update after the flash
    };
    // The cases share one bar, so each flash must overwrite the faded alpha of the case before.
    // The last one has to bring it from 0.81 down to 0.
    for (const Case& c : {Case{100, 0.5f}, Case{50, 1.0f}, Case{200, 0.0f}}) {
        SCOPED_TRACE(c.shield);
        shield.FlashScreenHit();
        EXPECT_FLOAT_EQ(shield.overlayHoldTimer, 2.0f) << "the hold timer starts at the hold length";
        shield.Update(dt, Gauges(100, 100, c.shield, 100));
        EXPECT_FALSE(shield.overlayHold) << "so the hold ends in the first update";
        // The strength is set, then the same update starts the fade.
        EXPECT_NEAR(shield.GetScreenHit().alpha, c.flash - c.flash * dt, 1e-6f);
        shield.Update(dt, Gauges(100, 100, c.shield, 100));
        // Each update takes away alpha * dt, so the fade slows as it goes: 0.5 becomes 0.45, then
        // 0.405.
        EXPECT_NEAR(shield.GetScreenHit().alpha, (c.flash - c.flash * dt) * (1 - dt), 1e-6f);
    }
}

TEST_F(HudBars, ScreenHitIsNotDrawnOnceTheShieldIsDown)
{
    LoadAll(Gauges(100, 100, 100, 100));
    // No FlashScreenHit call comes before this update; the overlay is already active after
    // loading.
    shield.Update(0.016f, Gauges(100, 100, 50, 100));
    ASSERT_GT(shield.GetScreenHit().alpha, 0.0f) << "full strength when the first level starts";
    shield.Render();
    // The full-screen overlay is first in the list, so the bar's own sprites are drawn after it.
    EXPECT_EQ(Drawn().front(), TextureOf("screen_hit.dds"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"50"});
    // Shield, number, frame, fill: the frame comes before the fill on this bar.
    EXPECT_EQ(Drawn()[1], TextureOf("shield_bar_frame.dds"));
    EXPECT_EQ(Drawn()[2], TextureOf("shield_bar_fill.dds"));

    shield.Update(0.016f, Gauges(100, 100, 0, 100));
    ClearFrame();
    shield.Render();
    // The overlay still has alpha left, so it is the empty shield that keeps it from being drawn,
    // not a finished fade.
    EXPECT_GT(shield.GetScreenHit().alpha, 0.0f);
    const std::vector<Texture*> drawn = Drawn();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), TextureOf("screen_hit.dds")), 0);
}

// Sprites and texts are collected in separate lists in call order, so the resource bar's entries
// come before the health bar's in both.
TEST_F(HudBars, ResourceAndHealthDrawNumberFillThenFrame)
{
    LoadAll(Gauges(100, 100));
    resource.Update(0.016f, Gauges(100, 100, 0, 100, true, 42));
    health.Update(0.016f, Gauges(77, 100));
    resource.Render();
    health.Render();
    const std::vector<Texture*> expected = {
        TextureOf("resource_bar_fill.dds"), TextureOf("resource_bar_frame.dds"),
        TextureOf("health_bar_fill.dds"), TextureOf("health_bar_frame.dds")};
    EXPECT_EQ(Drawn(), expected);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"42", "77"}));
}

TEST_F(HudBars, DamagedOverlayHoldsForASecondThenFades)
{
    LoadAll(Gauges(100, 100));
    damaged.Render();
    EXPECT_EQ(SpriteCount(), 0) << "hidden after loading";
    damaged.Flash();
    // The strength is the missing part of the hull: 1 - 25 / 100 = 0.75. The hold timer stands at
    // 0.5 s and reaches 0.9 s in the next update, still under the limit of 1 s.
    damaged.Update(0.5f, 25, 100);
    EXPECT_FLOAT_EQ(damaged.sprite.alpha, 0.75f);
    damaged.Update(0.4f, 50, 100);
    EXPECT_FLOAT_EQ(damaged.sprite.alpha, 0.5f) << "the strength follows the hull while held";
    damaged.Update(0.2f, 50, 100);  // 1.1 s: the hold ends, the fade starts at once
    // shown covers the hold only. While fading, the overlay is drawn with shown already false, so
    // IsDrawn is the one to ask about visibility.
    EXPECT_FALSE(damaged.shown);
    EXPECT_FLOAT_EQ(damaged.sprite.alpha, 0.5f - 0.5f * 0.2f);
    damaged.Render();
    EXPECT_EQ(Drawn(), std::vector<Texture*>{TextureOf("damaged_overlay.dds")}) << "drawn while it fades";
    // About 0.4 alpha is left at this point; Reset must hide the overlay at once without waiting
    // for the fade.
    damaged.Reset();
    EXPECT_FALSE(damaged.IsDrawn());
}

// The reactions compare the player's new values with those the bars last showed. They therefore
// have to run before the bars update for the new frame, or the loss would no longer be visible to
// them.
class DamageReactions : public HudBars {
protected:
    void SetUp() override
    {
        // The base set-up must come first, since loading the bars relies on it.
        HudBars::SetUp();
        LoadAll(Gauges(100, 100, 100, 100));
    }
    // The bars as the last frame showed them.
    void Shown(float healthShown, float shieldShown)
    {
        // A time step of 0 sets the shown values without moving any pulse or fade forward.
        health.Update(0.0f, Gauges(healthShown, 100));
        shield.Update(0.0f, Gauges(100, 100, shieldShown, 100));
        // The hold is active after loading, so it is cleared here; a true value later can only
        // come from the reaction under test.
        shield.overlayHold = false;
    }
};

TEST_F(DamageReactions, AHitOnTheShieldShakesLightlyAndFlashesOnlyTheShield)
{
    Shown(100, 60);
    const float shake = DamageReaction::OnPlayerDamaged(Gauges(100, 100, 40, 100), health, shield, damaged);
    EXPECT_FLOAT_EQ(shake, 0.8318530f);
    EXPECT_TRUE(shield.pulseRunning);
    EXPECT_FLOAT_EQ(shield.GetPulse().length, 0.5f);
    EXPECT_TRUE(shield.overlayHold);
    EXPECT_FALSE(health.pulseRunning);
    EXPECT_FALSE(damaged.shown);
}

// The shield goes from a shown 20 to 0 in both cases. The heavy shake and the shield effects
// follow from that alone; the health pulse and damaged overlay also need health below the shown
// 100.
TEST_F(DamageReactions, TheHitThatBringsTheShieldDownShowsTheHullOnlyWhenItReachedIt)
{
    struct Case {
        float healthNow;
        bool hullReached;
    };
    for (const Case& c : {Case{90, true}, Case{100, false}}) {
        SCOPED_TRACE(c.healthNow);
        // A flag left set by the first case would block the next damage pulse and would also look
        // like a reaction in the second.
        health.pulseRunning = shield.pulseRunning = false;
        damaged.shown = false;
        Shown(100, 20);
        const float shake =
            DamageReaction::OnPlayerDamaged(Gauges(c.healthNow, 100, 0, 100), health, shield, damaged);
        EXPECT_FLOAT_EQ(shake, 1.6831853f);
        EXPECT_TRUE(shield.overlayHold);
        EXPECT_TRUE(shield.pulseRunning);
        EXPECT_EQ(health.pulseRunning, c.hullReached);
        EXPECT_EQ(damaged.shown, c.hullReached);
    }
}

// With a shown shield of 0 there was nothing left to absorb the hit, so the shield's pulse and
// screen hit stay off.
TEST_F(DamageReactions, AHitOnTheBareHullFlashesHealthAndTheDamagedOverlay)
{
    Shown(80, 0);
    const float shake = DamageReaction::OnPlayerDamaged(Gauges(70, 100, 0, 100), health, shield, damaged);
    EXPECT_FLOAT_EQ(shake, 1.6831853f);
    EXPECT_TRUE(health.pulseRunning);
    EXPECT_TRUE(damaged.shown);
    EXPECT_FALSE(shield.overlayHold);
    EXPECT_FALSE(shield.pulseRunning);

    // A second hit during the flash: the pulse goes on, the overlay flashes again.
    health.Update(0.2f, Gauges(70, 100));
    damaged.Update(0.5f, 70, 100);
    DamageReaction::OnPlayerDamaged(Gauges(60, 100, 0, 100), health, shield, damaged);
    // The two effects treat a repeated hit differently: the pulse keeps its 0.2 s, while the
    // overlay's hold goes from 0.5 s back to 0 and lasts its full time again.
    EXPECT_FLOAT_EQ(health.GetPulse().timer, 0.2f);
    EXPECT_FLOAT_EQ(damaged.holdTimer, 0.0f);
}

// The current shield picks the shake: the first setting while any is left, the second at 0. The
// shown shield decides the shield pulse, so the last row has none, yet it still flashes the screen
// hit, unlike an ordinary hit on the bare hull.
TEST_F(DamageReactions, FlareDamageAlwaysFlashesTheScreenHitAndShakesByTheFlareSettings)
{
    struct Case {
        float healthShown, shieldShown, healthNow, shieldNow, shake;
        bool healthPulse, shieldPulse, damagedShown;
    };
    const Case cases[] = {
        {100, 50, 100, 45, 0.6f, false, true, false},  // shield up
        {100, 10, 95, 0, 1.6f, true, true, true},      // the shield has just gone, the hull hit
        {100, 10, 100, 0, 1.6f, false, true, false},   // the shield has just gone, the hull spared
        {100, 0, 95, 0, 1.6f, true, false, true},      // no shield
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shieldShown);
        health.pulseRunning = shield.pulseRunning = false;
        damaged.shown = false;
        Shown(c.healthShown, c.shieldShown);
        const float shake = DamageReaction::OnFlareDamage(Gauges(c.healthNow, 100, c.shieldNow, 100), health,
                                                          shield, damaged, 0.6f, 1.6f);
        EXPECT_FLOAT_EQ(shake, c.shake);
        EXPECT_TRUE(shield.overlayHold);
        EXPECT_EQ(health.pulseRunning, c.healthPulse);
        EXPECT_EQ(shield.pulseRunning, c.shieldPulse);
        EXPECT_EQ(damaged.shown, c.damagedShown);
        // Flare pulses last 0.3 s, shorter than the 0.5 s of an ordinary hit. Without a new pulse
        // the length would still be that of an earlier case, so it is checked only when one
        // started.
        if (c.shieldPulse) {
            EXPECT_EQ(shield.GetPulse().length, 0.3f);
        }
    }
}
