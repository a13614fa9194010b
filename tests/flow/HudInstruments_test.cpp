// The weapons panel, the distance readout and the HUD's warnings and signals: icons and
// their placement, the distance text, the flare countdown, strike and overlay fades, the
// out-of-bounds sign, the missile warning's blink, the hit marker and the checkpoint sign.
#include <gtest/gtest.h>

#include "InstrumentTestSupport.h"
#include "flow/CheckpointSprite.h"
#include "flow/CrossHair.h"
#include "flow/DistanceReadout.h"
#include "flow/HitMarker.h"
#include "flow/MissileWarning.h"
#include "flow/OutOfBoundsWarning.h"
#include "flow/SolarFlareWarning.h"
#include "flow/WeaponsPanel.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"

// Drives the HUD instruments through loading, messages, time steps and rendering, and compares
// their state, queued sprites, texts and started sounds with numbers worked out from a 1280 by 720
// window. An instrument usually reads its settings from the shared HUD elements, is fed events and
// Update calls, and is then rendered into a frame that the test inspects. Resize changes only the
// shared window size, so Layout or OnResize has to follow before new positions are checked. Queued
// sprites and started sounds pile up until ClearFrame and Started empty them, which is why both
// are called between steps.
class HudInstruments : public InstrumentTest {
protected:
    void Resize(int width, int height)
    {
        clientSize.width = width;
        clientSize.height = height;
    }
};

TEST_F(HudInstruments, WeaponIconsArePlacedFromOppositeEdges)
{
    WeaponsPanel panel;
    XMLReader reader;
    OpenElements(reader);
    panel.Load(reader);
    // Load has to leave the reader on the parent element, because several instruments read their
    // settings one after another through the same reader.
    EXPECT_EQ(reader.GetElementName(), "HudElements");
    EXPECT_TRUE(panel.secondaryShown);
    EXPECT_FLOAT_EQ(panel.primaryIcon.GetPixelPosition().x, 350.0f);
    // Pixel y counts downwards from the top, so 64 above the bottom edge is 656 here and 756 once
    // the window is 820 tall.
    EXPECT_FLOAT_EQ(panel.primaryIcon.GetPixelPosition().y, 720.0f - 64.0f);
    EXPECT_FLOAT_EQ(panel.secondaryIcon.GetPixelPosition().x, 1280.0f - 350.0f);
    EXPECT_FLOAT_EQ(panel.primaryIcon.pixelSize.x, 64.0f);
    EXPECT_FLOAT_EQ(panel.GetSecondaryScreenPosition().x, panel.secondaryIcon.GetPosition().x);
    EXPECT_EQ(panel.primaryIcon.texture, TextureOf("prim_weapon_symbol_1.dds"));

    // A window 200 wider and 100 taller: the secondary icon and the texts follow the right
    // edge, both icons the bottom edge.
    Resize(1480, 820);
    // The new window size reaches the icons and texts through this call, without loading the
    // settings a second time.
    panel.Layout();
    EXPECT_FLOAT_EQ(panel.primaryIcon.GetPixelPosition().x, 350.0f);
    EXPECT_FLOAT_EQ(panel.primaryIcon.GetPixelPosition().y, 820.0f - 64.0f);
    EXPECT_FLOAT_EQ(panel.secondaryIcon.GetPixelPosition().x, 1480.0f - 350.0f);
    EXPECT_FLOAT_EQ(panel.GetPrimaryScreenPosition().x, panel.primaryIcon.GetPosition().x);
    // The text keeps 120 from the right edge, 1480 - 120 = 1360, while the y of 50 below counts
    // from the top and ignores the added height.
    EXPECT_FLOAT_EQ(panel.primaryText.x, 1360.0f);
    EXPECT_FLOAT_EQ(panel.secondaryText.y, 50.0f);
}

TEST_F(HudInstruments, TheLevelsIconsReplaceTheLoadedOnesAndAnEmptySecondarySlotHidesItsIcon)
{
    WeaponsPanel panel;
    XMLReader reader;
    OpenElements(reader);
    panel.Load(reader);
    Sprite primary, secondary;
    primary.texture = TextureOf("prim_weapon_symbol_3.dds");
    secondary.texture = TextureOf("sec_weapon_symbol_2.dds");

    panel.SetIcons(&primary, &secondary);
    panel.Render();
    // The order matters in this comparison: the primary icon is queued before the secondary one.
    EXPECT_EQ(Drawn(), (std::vector<Texture*>{primary.texture, secondary.texture}));

    ClearFrame();
    // A null secondary is a valid argument and means an empty slot; the primary icon must still be
    // drawn.
    panel.SetIcons(&primary, nullptr);
    EXPECT_FALSE(panel.secondaryShown);
    panel.Render();
    EXPECT_EQ(Drawn(), std::vector<Texture*>{primary.texture});
}

TEST_F(HudInstruments, DistanceReadoutShowsTheBaseFirstAndThenLagsAFrame)
{
    DistanceReadout readout;
    XMLReader reader;
    OpenElements(reader);
    readout.Load(reader);
    EXPECT_EQ(reader.GetElementName(), "HudElements");
    EXPECT_EQ(readout.text.text, "Distance to earth: 326478339");
    // Load places the text 100 left of and 50 above the anchor. Slide and Layout place it 130 left
    // and 20 above, so the expected offsets differ between the tests.
    EXPECT_FLOAT_EQ(readout.text.x, 300.0f - 100.0f);
    EXPECT_FLOAT_EQ(readout.text.y, 90.0f - 50.0f);
    EXPECT_FLOAT_EQ(readout.anchor.GetPixelPosition().x, 300.0f);

    const Vector3 player(100.0f, -20.0f, 5.0f);
    // The reset point lies (6731, 5731, 3731) away from the player, a length of about 9595.4. The
    // player is off the origin so that the difference between the two points counts, not the
    // position itself.
    readout.ResetDistance(player - Vector3(6731.0f, 5731.0f, 3731.0f));
    // Update writes the text from the distance of the call before and only then measures the new
    // one. This first call therefore still shows the bare base.
    readout.Update(player);
    EXPECT_EQ(readout.text.text, "Distance to earth: \n473026457341358051306");
    readout.Update(player);
    // The final digits went from 358051306 to 358060901, a rise of 9595: the length without its
    // fraction, added to the base.
    EXPECT_EQ(readout.text.text, "Distance to earth: \n473026457341358060901");
    readout.Update(player + Vector3(1000.0f, 0.0f, 0.0f));
    EXPECT_EQ(readout.text.text, "Distance to earth: \n473026457341358060901")
        << "the new place shows next frame";

    // Far enough out the sum would overflow an int: it stops at the top instead.
    readout.Update(Vector3(3e9f, 0.0f, 0.0f));
    // 3e9 is over the int maximum even before the base is added, so the limit must apply before
    // the conversion; converting a float that does not fit into an int is undefined in C++.
    EXPECT_EQ(readout.distance, 2147483647);

    ClearFrame();
    readout.Render();
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(HudInstruments, DistanceReadoutSlidesWithTheMissionsPanel)
{
    DistanceReadout readout;
    XMLReader reader;
    OpenElements(reader);
    readout.Load(reader);
    // A quarter of the panel's time covers a quarter of the way left.
    readout.Slide(true, 0.15f, 0.6f);
    // 0.15 of 0.6 is a quarter, so the anchor moves 65 of the 260 between its ends and stands at
    // 365, with the text at 235.
    EXPECT_FLOAT_EQ(readout.currentPosition.x, 300.0f + 260.0f * 0.25f);
    EXPECT_FLOAT_EQ(readout.text.x, readout.currentPosition.x - 130.0f);
    EXPECT_FLOAT_EQ(readout.text.y, 90.0f - 20.0f);
    EXPECT_FLOAT_EQ(readout.anchor.GetPixelPosition().x, readout.currentPosition.x);
    // Further full-length steps must not carry the readout past its end at 560.
    for (int i = 0; i < 40; ++i) readout.Slide(true, 0.6f, 0.6f);
    EXPECT_FLOAT_EQ(readout.currentPosition.x, 560.0f);
    readout.Slide(false, 0.6f, 0.6f);
    EXPECT_FLOAT_EQ(readout.currentPosition.x, 300.0f);
    // With a length of zero the share of the way cannot be found by dividing the step by the
    // length, so this case has to jump straight to the end.
    readout.Slide(true, 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(readout.currentPosition.x, 560.0f) << "a slide without a length ends at once";
}

TEST_F(HudInstruments, DistanceReadoutKeepsTheEndItRestsAtThroughAResize)
{
    DistanceReadout readout;
    XMLReader reader;
    OpenElements(reader);
    readout.Load(reader);
    Resize(1480, 820);
    readout.Layout();
    EXPECT_FLOAT_EQ(readout.currentPosition.x, 300.0f) << "at rest tucked away it stays there";
    EXPECT_FLOAT_EQ(readout.text.x, 170.0f);
    // MoveTo puts the readout exactly on its maximum, and Layout must then recognise it as resting
    // there and keep it at that end.
    readout.MoveTo(readout.maximumPosition);
    readout.Layout();
    EXPECT_FLOAT_EQ(readout.currentPosition.x, 560.0f);

    // A maximum to the left of the minimum rests at its ends the same way.
    readout.minimumPosition = Vector2(560.0f, 90.0f);
    readout.maximumPosition = Vector2(300.0f, 90.0f);
    readout.MoveTo(readout.minimumPosition);
    readout.Layout();
    EXPECT_FLOAT_EQ(readout.currentPosition.x, 560.0f);

    // Caught in the middle of the missions panel's slide: its two ends count from the left
    // and top like the panel's, so it stays where it is.
    readout.minimumPosition = Vector2(300.0f, 90.0f);
    readout.maximumPosition = Vector2(560.0f, 90.0f);
    readout.MoveTo(Vector2(400.0f, 90.0f));
    Resize(1280, 720);
    readout.Layout();
    EXPECT_FLOAT_EQ(readout.currentPosition.x, 400.0f);
    EXPECT_FLOAT_EQ(readout.currentPosition.y, 90.0f);
    EXPECT_FLOAT_EQ(readout.anchor.GetPixelPosition().x, 400.0f);
    EXPECT_FLOAT_EQ(readout.text.x, 270.0f);
    EXPECT_FLOAT_EQ(readout.text.y, 70.0f);
}

// Gives each flare test a freshly loaded warning with no sounds pending, and a way to ask whether
// the overlay is drawn.
class SolarFlare : public HudInstruments {
protected:
    void SetUp() override
    {
        HudInstruments::SetUp();
        XMLReader reader;
        OpenElements(reader);
        flare.Load(reader);
        EXPECT_EQ(reader.GetElementName(), "HudElements");
        // The result is dropped on purpose: reading the started sounds empties the list, so later
        // checks see only what the test itself set off.
        Started();
    }
    // Renders into an emptied frame and asks for exactly one overlay sprite, so a second copy
    // counts as a failure too. What was queued before is lost, and the texts left afterwards come
    // from this render.
    bool OverlayDrawn()
    {
        ClearFrame();
        flare.Render();
        const std::vector<Texture*> drawn = Drawn();
        return std::count(drawn.begin(), drawn.end(), TextureOf("playerShieldsFailingSolar01.dds")) == 1;
    }

    SolarFlareWarning flare;
};

TEST_F(SolarFlare, LoadsItsShakesTextAndOverlay)
{
    EXPECT_FLOAT_EQ(flare.shakeWithoutShield, 1.6f);
    EXPECT_FLOAT_EQ(flare.shakeWithShield, 0.6f);
    EXPECT_FLOAT_EQ(flare.shakeShielded, 0.3f);
    EXPECT_FLOAT_EQ(flare.countdownText.x, 640.0f - 370.0f);
    EXPECT_FLOAT_EQ(flare.countdownText.y, 250.0f);
    EXPECT_FLOAT_EQ(flare.countdownText.size, 40.0f);
    EXPECT_EQ(flare.countdownText.colour, 0xFF0A00FFu);
    EXPECT_FLOAT_EQ(flare.textPulseTimer, 0.5f);
    EXPECT_FLOAT_EQ(flare.overlay.pixelSize.x, 1280.0f);
    EXPECT_FALSE(OverlayDrawn());

    SolarFlareWarning bare;
    XMLReader reader;
    // An element without settings must still load; all three shake strengths then fall back to the
    // same default.
    reader.OpenFromText("<HudElements/>");
    bare.Load(reader);
    EXPECT_FLOAT_EQ(bare.shakeWithoutShield, 1.231853f);
    EXPECT_FLOAT_EQ(bare.shakeWithShield, 1.231853f);
    EXPECT_FLOAT_EQ(bare.shakeShielded, 1.231853f);
}

TEST_F(SolarFlare, AFiveSecondWarningCountsDownThroughZeroAndThenStrikes)
{
    flare.OnWarning(5);
    EXPECT_EQ(Started(), std::vector<std::string>{"SolarFlareWarning"});
    std::vector<std::string> shown;
    while (flare.warningRunning) {
        flare.Update(0.25f);
        shown.push_back(flare.countdownText.text);
        // Stops the loop after 40 steps, or 10 seconds, should the warning never end.
        ASSERT_LT(shown.size(), 40u);
    }
    EXPECT_EQ(shown.front(), "WARNING! SOLAR FLARES INCOMING IN 5!");
    EXPECT_EQ(shown.back(), "WARNING! SOLAR FLARES INCOMING IN 0!");
    // Steps of 0.25 are exact in binary: 20 of them take 5 down to exactly 0, which still counts
    // as running, and the 21st goes below it.
    EXPECT_EQ(shown.size(), 21u) << "the warning ends when the countdown goes below 0";
    EXPECT_TRUE(flare.flareStriking);
    EXPECT_EQ(Started(), std::vector<std::string>{"SolarFlare"});
    EXPECT_FLOAT_EQ(flare.overlayFade, 1.0f) << "unsheltered, the overlay fades in";
    flare.Update(0.25f);
    // overlayFade runs from 1 down to 0 in a second. Fading in, alpha is 1 minus it, so 0.25 s
    // gives 0.25; fading out, alpha is the value itself and the same step gives 0.75.
    EXPECT_FLOAT_EQ(flare.overlay.alpha, 0.25f);
    EXPECT_TRUE(OverlayDrawn());
    EXPECT_TRUE(Texts().empty()) << "no countdown once it strikes";
}

TEST_F(SolarFlare, TheCountdownTextPulsesBetween36And37)
{
    flare.OnWarning(3);
    flare.Update(0.1f);
    // The pulse timer stands at 0.5 after loading, so this step brings it to 0.6. Past the half
    // the size follows 38 - 2t, here 36.8.
    EXPECT_FLOAT_EQ(flare.countdownText.size, 38.0f - 2.0f * 0.6f);
    flare.Update(0.4f);  // t = 1.0: the period ends
    EXPECT_FLOAT_EQ(flare.countdownText.size, 36.0f);
    EXPECT_FLOAT_EQ(flare.textPulseTimer, 0.0f);
    flare.Update(0.25f);
    // In the first half of the period the size climbs as 36 + 2t, so t = 0.25 gives 36.5 and the
    // top of 37 comes at 0.5.
    EXPECT_FLOAT_EQ(flare.countdownText.size, 36.5f);
}

TEST_F(SolarFlare, ShelterChangesFadeTheOverlay)
{
    // Sheltering during the countdown flashes the overlay and fades it out.
    flare.OnWarning(10);
    flare.OnShelter(true);
    flare.Update(0.25f);
    EXPECT_FLOAT_EQ(flare.overlay.alpha, 0.75f);
    EXPECT_TRUE(OverlayDrawn());
    for (int i = 0; i < 4; ++i) flare.Update(0.25f);
    EXPECT_FALSE(OverlayDrawn()) << "faded out after a second";

    // Losing the shelter while the flare strikes fades it in; gaining it fades it out.
    flare.warningRunning = false;
    flare.flareStriking = true;
    flare.OnShelter(false);
    flare.Update(0.5f);
    EXPECT_FLOAT_EQ(flare.overlay.alpha, 0.5f);
    flare.Update(0.5f);
    EXPECT_FLOAT_EQ(flare.overlay.alpha, 1.0f);
    flare.OnShelter(true);
    flare.Update(0.25f);
    EXPECT_FLOAT_EQ(flare.overlay.alpha, 0.75f);

    // No warning and no strike: shelter changes nothing.
    flare.flareStriking = false;
    flare.overlayFade = 0.0f;
    flare.OnShelter(false);
    EXPECT_FLOAT_EQ(flare.overlayFade, 0.0f);
}

TEST_F(SolarFlare, TheFlareEndingFadesTheOverlayOutOnlyForAnUnshelteredPlayer)
{
    // A countdown of 0 strikes on the first Update, since any positive step takes it below zero.
    flare.OnWarning(0);
    flare.Update(0.016f);
    ASSERT_TRUE(flare.flareStriking);
    Started();
    flare.OnInactivate();
    EXPECT_FALSE(flare.flareStriking);
    EXPECT_FALSE(flare.warningRunning);
    EXPECT_FLOAT_EQ(flare.textPulseTimer, 0.0f);
    EXPECT_FLOAT_EQ(flare.overlayFade, 1.0f);
    flare.Update(0.5f);
    EXPECT_FLOAT_EQ(flare.overlay.alpha, 0.5f);

    // Clears the running fade first, so that the zero expected after OnInactivate shows that a
    // sheltered player gets no new fade.
    flare.overlayFade = 0.0f;
    flare.OnShelter(true);
    flare.OnInactivate();
    EXPECT_FLOAT_EQ(flare.overlayFade, 0.0f);
    flare.Update(0.1f);
    EXPECT_FALSE(OverlayDrawn());

    flare.Reset();
    EXPECT_FALSE(flare.sheltered);
    EXPECT_FLOAT_EQ(flare.countdown, 0.0f);
}

TEST_F(HudInstruments, OutOfBoundsLastsOnlyWhileTheMessageKeepsComing)
{
    OutOfBoundsWarning warning;
    warning.Load();
    EXPECT_FLOAT_EQ(warning.sprite.GetPixelPosition().x, 640.0f);
    EXPECT_FLOAT_EQ(warning.sprite.GetPixelPosition().y, 250.0f);
    EXPECT_FLOAT_EQ(warning.sprite.pixelSize.x, 508.0f);
    // A negative timer means the sign is hidden, so it starts below zero.
    EXPECT_FLOAT_EQ(warning.timer, -0.1f);
    Started();

    // The message has to arrive before every Update that should keep the sign up. The 4 passed
    // here does not hold it for four seconds.
    warning.OnOutOfBounds(4.0f);
    warning.Update(0.016f);
    warning.Render();
    EXPECT_EQ(Drawn(), std::vector<Texture*>{TextureOf("out_of_bounds.dds")});
    EXPECT_EQ(Started(), std::vector<std::string>{"SolarFlareWarning"});
    EXPECT_TRUE(warning.sound.IsPlaying());

    // The next frame without the message: the sign is gone and the sound stops.
    ClearFrame();
    warning.Update(0.016f);
    warning.Render();
    EXPECT_EQ(SpriteCount(), 0);
    Started();
    EXPECT_FALSE(warning.sound.IsPlaying());

    Resize(1480, 820);
    warning.Layout();
    EXPECT_FLOAT_EQ(warning.sprite.GetPixelPosition().x, 740.0f);
    EXPECT_FLOAT_EQ(warning.sprite.GetPixelPosition().y, 250.0f);
}

TEST_F(HudInstruments, MissileWarningBlinksAfterAnAcceptedWarning)
{
    MissileWarning warning;
    XMLReader reader;
    OpenElements(reader);
    // The caller steps into the element here, whereas the weapons panel and the readout are loaded
    // from the parent and find their own.
    ASSERT_TRUE(reader.GoToChild("MissileWarning"));
    warning.Load(reader);
    EXPECT_FLOAT_EQ(warning.GetPixelPosition().x, 1280.0f - 120.0f);
    EXPECT_FLOAT_EQ(warning.GetPixelPosition().y, 240.0f);
    EXPECT_FLOAT_EQ(warning.blinkTime, 0.3f);
    EXPECT_FLOAT_EQ(warning.showTime, 0.5f);
    EXPECT_FALSE(warning.IsLit()) << "nothing lit after loading";
    Started();

    warning.Alert();
    EXPECT_EQ(Started(), std::vector<std::string>{"MissileWarning"});
    // Dark for the blink time, lit for the show time, dark again.
    struct Step {
        float dt;
        bool lit;
    };
    // The elapsed times are 0.25, 0.35, 0.75 and 0.85. The lit span runs from 0.3 to 0.3 + 0.5 =
    // 0.8, so only the middle two fall inside it.
    for (const Step& s : {Step{0.25f, false}, Step{0.1f, true}, Step{0.4f, true}, Step{0.1f, false}}) {
        warning.Update(s.dt);
        EXPECT_EQ(warning.IsLit(), s.lit) << "at " << warning.elapsed;
    }

    warning.Reset();
    warning.Alert();
    warning.Update(0.2f);
    warning.Alert();
    EXPECT_FLOAT_EQ(warning.elapsed, 0.2f) << "within the blink time a warning is ignored";
    EXPECT_TRUE(Started().size() == 1);
    // Brings the elapsed time to 0.4, inside the lit span, where a new warning is accepted again.
    warning.Update(0.2f);
    ASSERT_TRUE(warning.IsLit());
    warning.Alert();
    EXPECT_FLOAT_EQ(warning.elapsed, 0.0f) << "while lit it restarts the cycle";
    EXPECT_FALSE(warning.IsLit());
    EXPECT_EQ(Started(), std::vector<std::string>{"MissileWarning"});

    // A step just past the blink time of 0.3 lights the sign again after the restart.
    warning.Update(0.31f);
    ClearFrame();
    warning.DrawIfLit();
    EXPECT_EQ(Drawn(), std::vector<Texture*>{TextureOf("missile_warning.dds")});

    Resize(1480, 820);
    warning.OnResize();
    EXPECT_FLOAT_EQ(warning.GetPixelPosition().x, 1480.0f - 120.0f);
}

TEST_F(HudInstruments, CrosshairHitMarkerAndCheckpointSign)
{
    XMLReader reader;
    OpenElements(reader);
    CrossHair crosshair;
    HitMarker hit;
    crosshair.Load(reader);
    hit.Load(reader);
    EXPECT_EQ(reader.GetElementName(), "HudElements");
    EXPECT_FLOAT_EQ(crosshair.sprite.scale, 0.25f);
    EXPECT_FLOAT_EQ(crosshair.sprite.pixelSize.x, 256.0f);
    EXPECT_FLOAT_EQ(crosshair.sprite.GetPosition().x, 0.0f) << "at the window centre";
    EXPECT_FLOAT_EQ(hit.hitTime, 0.2f);
    EXPECT_FLOAT_EQ(hit.hitTimer, -1.0f);

    crosshair.Render();
    hit.Render();
    EXPECT_EQ(Drawn(), std::vector<Texture*>{TextureOf("crosshair.dds")}) << "the hit marker starts hidden";
    hit.OnHit();
    hit.Update(0.15f);
    EXPECT_TRUE(hit.IsShown());
    hit.OnHit();
    // Without the restart 0.3 s would have passed, more than the hit time of 0.2. With it 0.05 is
    // left, which the step of 0.06 below uses up.
    hit.Update(0.15f);
    EXPECT_TRUE(hit.IsShown()) << "each hit restarts the full time";
    hit.Update(0.06f);
    EXPECT_FALSE(hit.IsShown());

    CheckpointSprite checkpoint;
    checkpoint.Load();
    EXPECT_FLOAT_EQ(checkpoint.sprite.GetPixelPosition().x, 1280.0f - 70.0f);
    EXPECT_FLOAT_EQ(checkpoint.sprite.GetPixelPosition().y, 70.0f);
    EXPECT_FALSE(checkpoint.IsShown());
    checkpoint.OnCheckpoint();
    // 29 steps make 2.9 s, and the 0.11 after them goes clearly past 3, so rounding in the summed
    // steps cannot decide the result.
    for (int i = 0; i < 29; ++i) checkpoint.Update(0.1f);
    EXPECT_TRUE(checkpoint.IsShown());
    checkpoint.Update(0.11f);
    EXPECT_FALSE(checkpoint.IsShown()) << "three seconds";
    checkpoint.OnCheckpoint();
    // Reset must hide a sign that was only just shown, without waiting for its time to run out.
    checkpoint.Reset();
    EXPECT_FALSE(checkpoint.IsShown());
    Resize(1480, 820);
    checkpoint.Layout();
    EXPECT_FLOAT_EQ(checkpoint.sprite.GetPixelPosition().x, 1410.0f);
    EXPECT_FLOAT_EQ(checkpoint.sprite.GetPixelPosition().y, 70.0f);
}
