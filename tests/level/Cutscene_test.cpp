// Cutscene playback: layer motion and placement in the viewport, each event kind on its
// timeline, the overlay with and without bars, and the music and sounds on the recording
// sound layer.
#include <gtest/gtest.h>

#include <cmath>

#include "level/CutsceneTestSupport.h"
#include "shell/MusicInstance.h"

namespace {

// Plays small cutscenes written as XML and checks layers, events, drawing and sound as time
// passes. Play sets the window, loads the text and resets the cutscene, Run then advances it in
// fixed steps, and Shown looks up the state of a layer on screen. The layer from the file and its
// shown state are separate: position, scale and shake offset are read from the shown one, alpha
// from the layer's sprite. Events are addressed by their index in file order, so adding one in
// front shifts the casts that follow.
class CutsceneTest : public ScreenTest {
protected:
    // Loads the cutscene into a 1920 x 1080 design for a window of w x h, and resets it.
    Cutscene& Play(const std::string& body, int w = 1280, int h = 1024)
    {
        // The window comes before LoadList, which lays out the viewport for the size it finds.
        clientSize.width = w;
        clientSize.height = h;
        library.LoadList(files.List(files.Write("c.xml", "<C>" + body + "</C>")));
        Cutscene* cutscene = library.FindCutscene(1);
        EXPECT_NE(cutscene, nullptr);
        // Shows the layers that are active in the file, so tests can look at them before any
        // update.
        cutscene->Reset();
        return *cutscene;
    }
    // Null while the layer is not shown. Looked up again on each call, so no pointer is held while
    // layers are removed and added.
    static ShownCutsceneLayer* Shown(Cutscene& c, const char* id) { return c.FindShownLayer(NameToId(id)); }
    static void Run(Cutscene& c, float seconds, float dt = 0.01f)
    {
        // Rounded, not truncated: 0.48 / 0.01 in floats may fall just under 48, and the lost step
        // would shift every time checked afterwards.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) c.Update(dt);
    }

    CutsceneFiles files;
    // Goes before the sound engine that its music and sounds come from.
    std::unique_ptr<CutsceneLibrary> ownedLibrary = std::make_unique<CutsceneLibrary>();
    // Needs ownedLibrary to be constructed first, so the two declarations must keep this order.
    CutsceneLibrary& library = *ownedLibrary;
    void TearDown() override
    {
        // The library is released while the base fixture is still up, hence before its TearDown.
        ownedLibrary.reset();
        ScreenTest::TearDown();
    }
};

TEST_F(CutsceneTest, ALayerGlidesToItsEndAndStopsThere)
{
    // The first layer moves towards its end, the second away from it, and the third has an end but
    // no velocity.
    Cutscene& c = Play(LayerXml("a", "velocity=\"100 0\" startPos=\"0 540\" endPos=\"960 540\"") +
                       LayerXml("away", "velocity=\"-100 0\" startPos=\"0 540\" endPos=\"960 540\"") +
                       LayerXml("still", "startPos=\"100 100\" endPos=\"960 540\""));
    // At 100 pixels a second the layer has covered 950 of its 960 pixels. It arrives at 9.6 s,
    // within the next run.
    Run(c, 9.5f);
    EXPECT_TRUE(Shown(c, "a")->moving);
    EXPECT_NEAR(Shown(c, "a")->position.x, 950.0f / 1920.0f, 1e-4f);
    Run(c, 0.2f);
    EXPECT_FALSE(Shown(c, "a")->moving);
    // Exactly the end, 960 / 1920, although the last step would have carried it past.
    EXPECT_FLOAT_EQ(Shown(c, "a")->position.x, 0.5f);
    EXPECT_FLOAT_EQ(Shown(c, "a")->position.y, 0.5f);
    Run(c, 30.0f, 0.1f);
    EXPECT_TRUE(Shown(c, "away")->moving);
    // Moving away, it never meets its end and is not stopped: after 39.7 s it is near -3970 /
    // 1920, about -2.07.
    EXPECT_LT(Shown(c, "away")->position.x, -1.0f);
    EXPECT_FALSE(Shown(c, "still")->moving);
    EXPECT_FLOAT_EQ(Shown(c, "still")->position.x, 100.0f / 1920.0f);
}

TEST_F(CutsceneTest, ALayerIsPlacedAndScaledInsideTheLetterbox)
{
    Cutscene& c = Play(LayerXml("a", "size=\"1920 1080\" startPos=\"960 540\"") +
                       LayerXml("corner", "size=\"100 100\" startPos=\"0 0\""));
    const Sprite& sprite = c.FindLayer(NameToId("a"))->sprite;
    // The middle of the design lands in the middle of the picture: 0.5 x 1280 = 640 across, and
    // 0.5 x 720 plus the upper bar of 152 = 512 down.
    EXPECT_FLOAT_EQ(sprite.GetPixelPosition().x, 640.0f);
    EXPECT_FLOAT_EQ(sprite.GetPixelPosition().y, 512.0f);
    EXPECT_FLOAT_EQ(sprite.scale, 1280.0f / 1920.0f);
    // Drawn at 1920 x 1080 design pixels times the scale: the whole viewport.
    EXPECT_FLOAT_EQ(sprite.pixelSize.x * sprite.scale, 1280.0f);
    EXPECT_FLOAT_EQ(sprite.pixelSize.y * sprite.scale, 720.0f);
    // In the sprite's own coordinates the centre of the window is 0.
    EXPECT_FLOAT_EQ(sprite.GetPosition().x, 0.0f);
    const Sprite& corner = c.FindLayer(NameToId("corner"))->sprite;
    EXPECT_FLOAT_EQ(corner.GetPixelPosition().x, 0.0f);
    // The design's origin is the corner of the picture, below the bar, not the corner of the
    // window.
    EXPECT_FLOAT_EQ(corner.GetPixelPosition().y, 152.0f);
}

TEST_F(CutsceneTest, TheOverlayDrawsLayersInFileOrderThenTheBars)
{
    Cutscene& boxed = Play(LayerXml("b", "") + LayerXml("a", "") + LayerXml("hidden", "active=\"false\""));
    boxed.RenderOverlay();
    // The inactive layer adds nothing to the batch.
    ASSERT_EQ(overlay->batch.instances.count, 4);  // two layers, two bars
    EXPECT_EQ(overlay->batch.instances[2].texture, library.cover.texture);
    EXPECT_EQ(overlay->batch.instances[3].texture, library.cover.texture);
    EXPECT_NE(overlay->batch.instances[0].texture, library.cover.texture);
    // The bars sit at their two centres.
    Sprite probe;
    // The probe turns the pixel position into a world position for the same window, so the test
    // need not repeat that conversion. The aspect is set first, for SetPixelPosition to work with.
    probe.aspectRatio = 1024.0f / 1280.0f;
    probe.SetPixelPosition(Vector2(640, 948));
    EXPECT_FLOAT_EQ(overlay->batch.instances[3].world(3, 1), probe.world(3, 1));

    // Emptied so that the count below belongs to the second library alone.
    overlay->batch.Clear();
    CutsceneLibrary wide;
    CutsceneFiles other;
    clientSize.width = 1280;
    clientSize.height = 720;
    wide.LoadList(other.List(other.Write("c.xml", "<C>" + LayerXml("a", "") + "</C>")));
    wide.FindCutscene(1)->Reset();
    wide.FindCutscene(1)->RenderOverlay();
    EXPECT_EQ(overlay->batch.instances.count, 1);  // the design's aspect: no bars
}

TEST_F(CutsceneTest, EventsFireOnceWhenTheirTimeIsReachedAndAgainAfterAReset)
{
    Cutscene& c = Play(LayerXml("a", "active=\"false\"") + LayerXml("b", "") +
                       "<Event type=\"AddLayer\" time=\"0\" id=\"a\"/>"
                       "<Event type=\"RemoveLayer\" time=\"0.5\" id=\"b\"/>");
    EXPECT_EQ(Shown(c, "a"), nullptr);
    c.Update(0.016f);  // time 0 fires in the first update
    EXPECT_NE(Shown(c, "a"), nullptr);
    ASSERT_NE(Shown(c, "b"), nullptr);
    // Elapsed time is now 0.016 + 0.48 = 0.496, just short of the event at 0.5. The next run takes
    // it to 0.526.
    Run(c, 0.48f);
    EXPECT_NE(Shown(c, "b"), nullptr);
    Run(c, 0.03f);
    EXPECT_EQ(Shown(c, "b"), nullptr);
    // The flag stays set after firing, which keeps the event from firing again in later updates.
    EXPECT_TRUE(c.events[1]->triggered);
    c.Reset();
    // The reset goes back to the file's active flags: a, added by an event, is gone and b, removed
    // by one, is back.
    EXPECT_EQ(Shown(c, "a"), nullptr);
    EXPECT_NE(Shown(c, "b"), nullptr);
    EXPECT_FALSE(c.events[0]->triggered);
    EXPECT_FLOAT_EQ(c.elapsed, 0.0f);
}

TEST_F(CutsceneTest, AddingAShownLayerRestartsItAndRemovingAnUnshownOneDoesNothing)
{
    // With a delta of 0 the fades never reach their end and keep writing their start values, 2 and
    // 0.3. That gives the restart something to undo.
    Cutscene& c = Play(
        LayerXml("a", "velocity=\"192 0\" startPos=\"0 540\" endPos=\"1920 540\"") +
        "<Event type=\"FadeSize\" time=\"0\" id=\"a\" startSize=\"2\" endSize=\"3\" sizeDelta=\"0\"/>"
        "<Event type=\"FadeAlpha\" time=\"0\" id=\"a\" startAlpha=\"0.3\" endAlpha=\"0\" alphaDelta=\"0\"/>"
        "<Event type=\"AddLayer\" time=\"1\" id=\"a\"/>"
        "<Event type=\"RemoveLayer\" time=\"0.2\" id=\"nothing\"/>");
    Run(c, 0.95f, 0.05f);
    // 192 / 1920 is 0.1 of the width a second, so 0.95 s gives 0.095. AddLayer, due at 1 s, has
    // not fired yet.
    EXPECT_NEAR(Shown(c, "a")->position.x, 0.095f, 1e-4f);
    EXPECT_FLOAT_EQ(Shown(c, "a")->scale, 2.0f);
    // The removal of an unknown layer at 0.2 s has fired by now and left the shown layers as they
    // were.
    EXPECT_EQ(c.shownLayers.size(), 1u);
    // The fades write again in the frame after the restart: watch the restart itself.
    c.events[0]->Update(0.0f);
    CutsceneEvent::AddLayerEvent& add = *dynamic_cast<CutsceneEvent::AddLayerEvent*>(c.events[2]);
    // Trigger is called directly here, outside the cutscene's update, so the event is given its
    // cutscene by hand.
    add.cutscene = &c;
    add.Trigger();
    EXPECT_FLOAT_EQ(Shown(c, "a")->position.x, 0.0f);
    EXPECT_FLOAT_EQ(Shown(c, "a")->scale, 1.0f);
    // Alpha belongs to the layer's sprite and not to the shown state, yet the restart has to put
    // it back from 0.3 to 1 as well.
    EXPECT_FLOAT_EQ(c.FindLayer(NameToId("a"))->sprite.alpha, 1.0f);
}

TEST_F(CutsceneTest, FadesRampTowardsTheirEndThenStop)
{
    Cutscene& c = Play(
        LayerXml("a", "") + LayerXml("b", "") + LayerXml("hidden", "active=\"false\"") +
        "<Event type=\"FadeAlpha\" time=\"0\" id=\"a\" startAlpha=\"0\" endAlpha=\"1\" alphaDelta=\"0.5\"/>"
        "<Event type=\"FadeAlpha\" time=\"0\" id=\"b\" startAlpha=\"0.5\" endAlpha=\"2\" alphaDelta=\"1\"/>"
        "<Event type=\"FadeSize\" time=\"0\" id=\"hidden\" startSize=\"1\" endSize=\"0.2\" "
        "sizeDelta=\"-1\"/>");
    const Sprite& a = c.FindLayer(NameToId("a"))->sprite;
    const Sprite& b = c.FindLayer(NameToId("b"))->sprite;
    c.Update(0.1f);
    // The fades start and advance in the same update: 0 + 0.5 x 0.1 = 0.05, and for b 0.5 + 1 x
    // 0.1 = 0.6.
    EXPECT_FLOAT_EQ(a.alpha, 0.05f);
    EXPECT_FLOAT_EQ(b.alpha, 0.6f);
    Run(c, 1.9f);
    EXPECT_NEAR(a.alpha, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(b.alpha, 1.0f);  // past 1 it is written as 1
    auto& fadeA = *dynamic_cast<CutsceneEvent::FadeEvent*>(c.events[0]);
    // Float steps may leave the fade just under 1 after 2 s. The extra time takes it over the end,
    // where the value is set to exactly 1.
    Run(c, 0.1f);
    EXPECT_TRUE(fadeA.done);
    EXPECT_FLOAT_EQ(fadeA.value, 1.0f);
    auto& size = *dynamic_cast<CutsceneEvent::FadeEvent*>(c.events[2]);
    // A negative delta ends on the way down, after 0.8 s. The fade runs to its end even though its
    // layer is not on screen.
    EXPECT_TRUE(size.done);
    EXPECT_FLOAT_EQ(size.value, 0.2f);
    // The layer that was not shown was never scaled, not even once it is shown.
    CutsceneLayer& hidden = *c.FindLayer(NameToId("hidden"));
    c.ShowLayer(hidden);
    Run(c, 0.5f);
    EXPECT_FLOAT_EQ(Shown(c, "hidden")->scale, 1.0f);
    // After the fade is done a new value is written nowhere.
    const_cast<Sprite&>(a).alpha = 0.25f;
    Run(c, 0.5f);
    EXPECT_FLOAT_EQ(a.alpha, 0.25f);
}

TEST_F(CutsceneTest, AShakeJittersTheLayerInShortSwingsAndComesToRest)
{
    Cutscene& c =
        Play(LayerXml("a", "startPos=\"960 540\"") +
             "<Event type=\"Shake\" time=\"0.2\" id=\"a\" length=\"0.5\" speed=\"10\" strength=\"100\"/>");
    auto& shake = *dynamic_cast<CutsceneEvent::ShakeEvent*>(c.events[0]);
    // One step before the shake is due.
    Run(c, 0.19f);
    EXPECT_FLOAT_EQ(Shown(c, "a")->shakeOffset.x, 0.0f);
    float largest = 0.0f, fastest = 0.0f;
    bool moved = false;
    for (int i = 0; i < 50; ++i) {  // 0.5 s after firing
        c.Update(0.01f);
        const Vector2 o = Shown(c, "a")->shakeOffset;
        largest = std::max({largest, std::fabs(o.x), std::fabs(o.y)});
        fastest = std::max({fastest, std::fabs(shake.swingVelocity.x), std::fabs(shake.swingVelocity.y)});
        moved = moved || o.x != 0.0f || o.y != 0.0f;
    }
    EXPECT_TRUE(moved);
    // The strength of 100 is stored as 0.1 and limits the speed on each axis.
    EXPECT_LE(fastest, 0.1f);
    // At a speed of 0.1, an outward half of 0.05 s plus one step of 0.01 s gives at most 0.006.
    EXPECT_LE(largest, 0.1f * 0.06f + 1e-5f);  // out for about half a 0.1 s swing
    // Takes the time to 0.71, past the shake's end at 0.2 + 0.5. The offset must then be exactly
    // zero, or the layer would stay displaced.
    c.Update(0.02f);
    EXPECT_TRUE(shake.finished);
    EXPECT_FLOAT_EQ(Shown(c, "a")->shakeOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(Shown(c, "a")->shakeOffset.y, 0.0f);
    // The layer itself never left its place.
    EXPECT_FLOAT_EQ(Shown(c, "a")->position.x, 0.5f);
}

TEST_F(CutsceneTest, AShakeThatRanToItsEndShakesAgainInTheNextPlay)
{
    Cutscene& c =
        Play(LayerXml("a", "startPos=\"960 540\"") +
             "<Event type=\"Shake\" time=\"0.1\" id=\"a\" length=\"0.3\" speed=\"10\" strength=\"100\"/>");
    auto& shake = *dynamic_cast<CutsceneEvent::ShakeEvent*>(c.events[0]);
    // The first play alone would pass even if finished outlived a reset. The later ones would then
    // stand still.
    for (int play = 0; play < 3; ++play) {
        SCOPED_TRACE(play);
        c.Reset();
        EXPECT_FALSE(shake.finished);
        bool moved = false;
        // These steps reach 0.3 s, inside the shake that lasts from 0.1 to 0.4. The run after them
        // goes well beyond its end.
        for (int i = 0; i < 30; ++i) {
            c.Update(0.01f);
            const Vector2 o = Shown(c, "a")->shakeOffset;
            moved = moved || o.x != 0.0f || o.y != 0.0f;
        }
        EXPECT_TRUE(moved) << "the shake plays in every play of the cutscene";
        Run(c, 0.5f);
        EXPECT_TRUE(shake.finished);
        EXPECT_FLOAT_EQ(Shown(c, "a")->shakeOffset.x, 0.0f);
    }
}

TEST_F(CutsceneTest, MusicStartsOnTheFirstUpdateAndSoundsAtTheirTime)
{
    Cutscene& c = Play(
        "<Music id=\"Loading\"/><Event type=\"PlaySound\" time=\"0.05\" id=\"LaserShot\"/>"
        "<Event type=\"PlaySound\" time=\"0.5\" id=\"NoSuchSound\"/>");
    ASSERT_NE(c.music, nullptr);
    // Loading and resetting do not start the music.
    EXPECT_FALSE(sound().IsMusicPlaying(c.music));
    c.Update(0.02f);
    // Advances the recording sound layer and returns the names of the sounds started, so it has to
    // follow the cutscene's update.
    overlay->UpdateSound(0.02f);
    EXPECT_TRUE(sound().IsMusicPlaying(c.music));
    EXPECT_TRUE(overlay->UpdateSound(0.0f).empty());
    // At 0.04 s the shot is not due yet. The next step, to 0.06, passes its time of 0.05.
    c.Update(0.02f);
    EXPECT_TRUE(overlay->UpdateSound(0.02f).empty());
    c.Update(0.02f);
    EXPECT_EQ(overlay->UpdateSound(0.02f), (std::vector<std::string>{"LaserShot"}));
    Run(c, 1.0f);  // the sound the list lacks stays silent
    EXPECT_TRUE(overlay->UpdateSound(0.02f).empty());
}

}  // namespace
