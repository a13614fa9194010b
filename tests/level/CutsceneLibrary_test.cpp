// The cutscene library: the letterbox viewport and its bars, and reading the list and the
// cutscene files, well-formed and malformed.
#include <gtest/gtest.h>

#include "level/CutsceneTestSupport.h"

namespace {

// Loads cutscene lists and cutscene files written to a scratch folder and checks what the library
// makes of them. The shared fixture holds that folder and one library, while the tests that go
// through a table of cases build a fresh library for each row. Files must be written before
// LoadList reads them, and clientSize must be set before a load or an UpdateViewport, because the
// viewport and its bars are worked out from it. The cutscenes stay owned by the library, so the
// pointers tests get from it are good only while it lives.
class CutsceneLibraryTest : public ScreenTest {
protected:
    // Writes the cutscene, wraps it in a list for level 1 and loads that, so a single string of
    // XML is enough for a test. The result is null when the library kept no cutscene. Another call
    // overwrites both one.xml and list.xml.
    Cutscene* LoadOne(const std::string& cutsceneXml, const std::string& resolution = "1920 1080")
    {
        library.LoadList(files.List(files.Write("one.xml", cutsceneXml), resolution));
        return library.FindCutscene(1);
    }

    CutsceneFiles files;
    // Goes before the sound engine that its music and sounds come from.
    std::unique_ptr<CutsceneLibrary> ownedLibrary = std::make_unique<CutsceneLibrary>();
    // Bound to what ownedLibrary points at, so it must be declared after it, and it dangles once
    // TearDown has reset the pointer.
    CutsceneLibrary& library = *ownedLibrary;
    void TearDown() override
    {
        // Must come before the base class's TearDown. Left to the member's destructor, the library
        // would only go after that had run.
        ownedLibrary.reset();
        ScreenTest::TearDown();
    }
};

TEST_F(CutsceneLibraryTest, ViewportKeepsTheDesignAspectWithBarsOutsideIt)
{
    struct Case {
        Vector2 design;
        int w, h;
        Vector2 size, offset, bar0, bar1, barSize;
    };
    const Vector2 none(-1, -1);
    // The smaller of the two window-to-design ratios sets the scale. For 1920 x 1080 in 1280 x
    // 1024 that is 1280 / 1920, giving a picture of 1280 x 720. The 304 rows left over make two
    // bars of 152, centred at 76 and at 152 + 720 + 76 = 948. In the pillarbox the height decides,
    // 1080 / 768, and the bars stand left and right.
    const Case cases[] = {
        {{1920, 1080}, 1280, 1024, {1280, 720}, {0, 152}, {640, 76}, {640, 948}, {1280, 152}},    // letterbox
        {{1024, 768}, 1920, 1080, {1440, 1080}, {240, 0}, {120, 540}, {1800, 540}, {240, 1080}},  // pillarbox
        {{1920, 1080}, 1280, 720, {1280, 720}, {0, 0}, none, none, {32, 32}},  // same aspect
    };
    for (const Case& c : cases) {
        // A new library for each row, so that no bar size or remembered window carries over. The
        // last row depends on this: it has no bars and expects the cover still at 32 x 32.
        CutsceneLibrary fresh;
        // Set by hand because no list is loaded here to supply it.
        fresh.designResolution = c.design;
        clientSize.width = c.w;
        clientSize.height = c.h;
        fresh.UpdateViewport();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FLOAT_EQ(fresh.viewportSize.x, c.size.x);
        EXPECT_FLOAT_EQ(fresh.viewportSize.y, c.size.y);
        EXPECT_FLOAT_EQ(fresh.viewportOffset.x, c.offset.x);
        EXPECT_FLOAT_EQ(fresh.viewportOffset.y, c.offset.y);
        EXPECT_FLOAT_EQ(fresh.cover.pixelSize.x, c.barSize.x);
        EXPECT_FLOAT_EQ(fresh.cover.pixelSize.y, c.barSize.y);
        // The window size is remembered, which lets a later UpdateViewport with the same window
        // leave the layout alone.
        EXPECT_EQ(fresh.lastWidth, c.w);
        EXPECT_EQ(fresh.lastHeight, c.h);
    }
    // The bars reach the cutscenes.
    clientSize.width = 1280;
    // The window is set before loading, as the cutscene gets its viewport and bar positions during
    // the load.
    clientSize.height = 1024;
    Cutscene* cutscene = LoadOne("<C>" + LayerXml("a", "") + "</C>");
    ASSERT_NE(cutscene, nullptr);
    EXPECT_FLOAT_EQ(cutscene->barPositions[0].y, 76.0f);
    EXPECT_FLOAT_EQ(cutscene->barPositions[1].y, 948.0f);
    EXPECT_FLOAT_EQ(cutscene->viewportOffset.y, 152.0f);
}

TEST_F(CutsceneLibraryTest, AResizeRelaysEveryCutsceneAndAnUnchangedSizeNothing)
{
    const std::string a = files.Write("a.xml", "<C>" + LayerXml("x", "size=\"1920 1080\"") + "</C>");
    // A cutscene without layers still has a viewport and bars to be laid out anew.
    const std::string b = files.Write("b.xml", "<C/>");
    // The levels are 1 and 4, so cutscenes are found by their level and not by their place in the
    // list.
    library.LoadList(files.Write("list.xml", std::string("<L><Settings resolution=\"1920 1080\" cover=\"") +
                                                 kCoverTexture + "\"/><Cutscene level=\"1\" path=\"" + a +
                                                 "\"/><Cutscene level=\"4\" path=\"" + b + "\"/></L>"));
    ASSERT_EQ(library.GetCutscenes().size(), 2u);
    Cutscene& first = *library.FindCutscene(1);
    Cutscene& second = *library.FindCutscene(4);
    // A value no layout would give. It survives only if the next call does not touch the cutscene.
    first.viewportSize = Vector2(7, 7);
    library.UpdateViewport();  // same window: left alone
    EXPECT_FLOAT_EQ(first.viewportSize.x, 7.0f);

    clientSize.width = 1280;
    clientSize.height = 1024;
    library.UpdateViewport();
    // The marker of 7 is gone: both cutscenes now have the 1280 x 720 picture, whichever of them
    // is played next.
    EXPECT_FLOAT_EQ(first.viewportSize.y, 720.0f);
    EXPECT_FLOAT_EQ(second.viewportSize.y, 720.0f);
    EXPECT_FLOAT_EQ(second.barPositions[0].y, 76.0f);
    // The layer sprite was rebuilt for the new window's aspect.
    EXPECT_FLOAT_EQ(first.layers.begin()->second.sprite.aspectRatio, 1024.0f / 1280.0f);
}

TEST_F(CutsceneLibraryTest, ReadsLayersEventsEndAndMusic)
{
    // The elements are mixed on purpose: an event names layer b before b is declared, and End and
    // Music stand ahead of the layers. Loading must not depend on their order.
    Cutscene* c = LoadOne(
        "<C><Event type=\"AddLayer\" time=\"1\" id=\"b\"/><End time=\"12\"/><Music id=\"Loading\"/>" +
        LayerXml("a", "size=\"960 540\" velocity=\"30 40\" startPos=\"480 270\" endPos=\"1920 1080\"") +
        LayerXml("b", "active=\"false\"") +
        "<Event type=\"FadeAlpha\" time=\"2\" id=\"a\" startAlpha=\"0\" endAlpha=\"1\" alphaDelta=\"0.5\"/>"
        "<Event type=\"Shake\" time=\"3\" id=\"a\" length=\"0.5\" speed=\"10\" strength=\"100\"/></C>");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->endTime, 12.0f);
    EXPECT_NE(c->music, nullptr);
    // The cutscene points at the library's own cover sprite rather than having one itself, so it
    // must not outlive the library.
    EXPECT_EQ(c->cover, &library.cover);
    ASSERT_EQ(c->layers.size(), 2u);
    const CutsceneLayer& a = *c->FindLayer(NameToId("a"));
    EXPECT_EQ(a.index, 0);
    // Positions are stored as fractions of the design resolution: 480 / 1920 and 270 / 1080 are
    // both 0.25.
    EXPECT_FLOAT_EQ(a.startPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(a.startPosition.y, 0.25f);
    EXPECT_FLOAT_EQ(a.endPosition.x, 1.0f);
    // Velocity is divided axis by axis in the same way, whereas size, checked next, stays in
    // design pixels.
    EXPECT_FLOAT_EQ(a.velocity.x, 30.0f / 1920.0f);
    EXPECT_FLOAT_EQ(a.size.x, 960.0f);
    EXPECT_NE(a.sprite.texture, nullptr);
    // The direction is normalised after that division. It comes to about 0.39 in x, not the 0.6
    // that 30 and 40 would give in pixels.
    const float len = std::hypot(30.0f / 1920.0f, 40.0f / 1080.0f);
    EXPECT_FLOAT_EQ(a.direction.x, 30.0f / 1920.0f / len);
    EXPECT_TRUE(a.active);
    EXPECT_EQ(c->FindLayer(NameToId("b"))->index, 1);
    EXPECT_FALSE(c->FindLayer(NameToId("b"))->active);
    ASSERT_EQ(c->events.count, 3);  // in file order, the first before the layers in the file
    EXPECT_NE(dynamic_cast<CutsceneEvent::AddLayerEvent*>(c->events[0]), nullptr);
    auto* shake = dynamic_cast<CutsceneEvent::ShakeEvent*>(c->events[2]);
    ASSERT_NE(shake, nullptr);
    // A speed of 10 is kept as swings of 0.1 s, and a strength of 100 as 0.1.
    EXPECT_FLOAT_EQ(shake->swingTime, 0.1f);
    EXPECT_FLOAT_EQ(shake->strength, 0.1f);
    EXPECT_EQ(shake->id, NameToId("a"));
}

TEST_F(CutsceneLibraryTest, LayerFlagsDuplicatesAndStillLayers)
{
    struct Case {
        const char* active;
        bool expected;
    };
    // Only "false" and "0" switch a layer off here. Another number or an unknown word counts as
    // true.
    for (const Case& c : {Case{"false", false}, Case{"0", false}, Case{"true", true}, Case{"1", true},
                          Case{"7", true}, Case{"yes", true}}) {
        CutsceneLibrary fresh;
        CutsceneFiles scratch;
        fresh.LoadList(scratch.List(scratch.Write(
            "c.xml", "<C>" + LayerXml("a", std::string("active=\"") + c.active + "\"") + "</C>")));
        ASSERT_NE(fresh.FindCutscene(1), nullptr);
        EXPECT_EQ(fresh.FindCutscene(1)->layers.begin()->second.active, c.expected) << c.active;
    }
    // The second layer a replaces the first, so two remain. Its index is 2, its place in the file,
    // and not the 0 of the layer it replaced.
    Cutscene* c = LoadOne("<C>" + LayerXml("a", "size=\"10 10\"") + LayerXml("b", "") +
                          LayerXml("a", "size=\"20 20\"") + "</C>");
    ASSERT_EQ(c->layers.size(), 2u);
    const CutsceneLayer& a = *c->FindLayer(NameToId("a"));
    EXPECT_FLOAT_EQ(a.size.x, 20.0f);
    EXPECT_EQ(a.index, 2);
    // Without a velocity there is no length to divide by. The direction has to be zero, since 0 /
    // 0 would put NaN into the layer.
    EXPECT_FLOAT_EQ(a.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(a.direction.y, 0.0f);
}

TEST_F(CutsceneLibraryTest, MalformedFilesLoadWhatIsSoundAndDropTheRest)
{
    struct Case {
        const char* name;
        std::string list;      // empty: a list naming `cutscene` for level 1
        std::string cutscene;  // written as the cutscene file; empty: no file
        bool hasCutscene;
        size_t layers;
        int events;
        float endTime;
    };
    const std::string cover = std::string("cover=\"") + kCoverTexture + "\"";
    const std::string good = LayerXml("a", "");
    // Faults in the list, or a cutscene file that cannot be parsed, leave no cutscene at all.
    // Inside a parsed file only the faulty element is dropped. Two kinds are kept although their
    // asset is missing: a layer without its texture and a PlaySound event without its sound. An
    // endTime of -1 means that no usable End was read.
    const Case cases[] = {
        {"no list file", "missing", "", false, 0, 0, -1},
        {"list without Settings", "<L><Cutscene level=\"1\" path=\"x\"/></L>", "", false, 0, 0, -1},
        {"no resolution", "<L><Settings " + cover + "/><Cutscene level=\"1\" path=\"x\"/></L>", "", false, 0,
         0, -1},
        {"zero resolution",
         "<L><Settings resolution=\"0 1080\" " + cover + "/><Cutscene level=\"1\" path=\"x\"/></L>", "",
         false, 0, 0, -1},
        {"entry without level",
         "<L><Settings resolution=\"1920 1080\" " + cover + "/><Cutscene path=\"x\"/></L>", "", false, 0, 0,
         -1},
        {"cutscene file missing", "", "", false, 0, 0, -1},
        {"cutscene not XML", "", "not xml at all", false, 0, 0, -1},
        {"empty root", "", "<C/>", true, 0, 0, -1},
        {"End without time", "", "<C><End/></C>", true, 0, 0, -1},
        {"only the first End counts", "", "<C><End time=\"3\"/><End time=\"9\"/></C>", true, 0, 0, 3},
        {"layer without id", "", "<C><Layer path=\"x\"/>" + good + "</C>", true, 1, 0, -1},
        {"layer with a missing texture", "", "<C><Layer id=\"a\" path=\"nope.dds\"/></C>", true, 1, 0, -1},
        {"unknown event type", "", "<C><Event type=\"Explode\" time=\"1\" id=\"a\"/></C>", true, 0, 0, -1},
        {"event type in the wrong case", "", "<C><Event type=\"addlayer\" time=\"1\" id=\"a\"/></C>", true, 0,
         0, -1},
        {"event without time", "", "<C><Event type=\"AddLayer\" id=\"a\"/></C>", true, 0, 0, -1},
        {"event without id", "", "<C><Event type=\"RemoveLayer\" time=\"1\"/></C>", true, 0, 0, -1},
        {"fade without its delta", "",
         "<C><Event type=\"FadeAlpha\" time=\"1\" id=\"a\" startAlpha=\"0\" endAlpha=\"1\"/></C>", true, 0, 0,
         -1},
        {"shake without strength", "",
         "<C><Event type=\"Shake\" time=\"1\" id=\"a\" length=\"1\" speed=\"2\"/></C>", true, 0, 0, -1},
        {"sound the list lacks", "", "<C><Event type=\"PlaySound\" time=\"1\" id=\"NoSuchSound\"/></C>", true,
         0, 1, -1},
        {"music the list lacks", "", "<C><Music id=\"NoSuchTrack\"/></C>", true, 0, 0, -1},
    };
    for (const Case& c : cases) {
        CutsceneFiles scratch;
        CutsceneLibrary fresh;
        // Nothing is written at this path, so a row without cutscene text names a file that does
        // not exist.
        std::string cutscenePath = (scratch.dir / "absent.xml").string();
        if (!c.cutscene.empty()) cutscenePath = scratch.Write("c.xml", c.cutscene);
        std::string listPath;
        if (c.list.empty())
            listPath = scratch.List(cutscenePath);
        else if (c.list == "missing")
            listPath = (scratch.dir / "nolist.xml").string();
        else
            listPath = scratch.Write("list.xml", c.list);
        fresh.LoadList(listPath);
        SCOPED_TRACE(c.name);
        // Fatal, because the lines below dereference the cutscene whenever the row expects one.
        ASSERT_EQ(fresh.HasCutscene(1), c.hasCutscene);
        if (!c.hasCutscene) {
            EXPECT_EQ(fresh.GetCutscene(1), nullptr);
            continue;
        }
        Cutscene& cutscene = *fresh.FindCutscene(1);
        EXPECT_EQ(cutscene.layers.size(), c.layers);
        EXPECT_EQ(cutscene.events.count, c.events);
        EXPECT_FLOAT_EQ(cutscene.endTime, c.endTime);
        // This holds for every row, including the one whose Music names an unknown track.
        EXPECT_EQ(cutscene.music, nullptr);
        // A loaded cutscene plays without crashing whatever it lacks.
        cutscene.Reset();
        // Two seconds take the timeline past time 1, so the PlaySound event whose sound was not
        // found really fires.
        cutscene.Update(2.0f);
        cutscene.RenderOverlay();
        // The frame ends: the batch lets go of this library's sprites before it goes.
        overlay->batch.Clear();
        overlay->batch.renderer = nullptr;
    }
}

TEST_F(CutsceneLibraryTest, ALaterEntryOfTheSameLevelReplacesTheEarlierOne)
{
    // The two files differ only in their end time, which shows afterwards which of them was kept.
    const std::string a = files.Write("a.xml", "<C><End time=\"1\"/></C>");
    const std::string b = files.Write("b.xml", "<C><End time=\"2\"/></C>");
    library.LoadList(files.Write("list.xml", std::string("<L><Settings resolution=\"1920 1080\" cover=\"") +
                                                 kCoverTexture + "\"/><Cutscene level=\"3\" path=\"" + a +
                                                 "\"/><Cutscene level=\"3\" path=\"" + b + "\"/></L>"));
    ASSERT_EQ(library.GetCutscenes().size(), 1u);
    EXPECT_FLOAT_EQ(library.FindCutscene(3)->endTime, 2.0f);
}

TEST_F(CutsceneLibraryTest, TheGameDataHoldsTheIntroOfLevelOne)
{
    library.Load();
    ASSERT_TRUE(library.HasCutscene(1));
    Cutscene& intro = *library.FindCutscene(1);
    // Lower bounds rather than exact values, so the intro can be retimed or given more layers
    // without changing this test.
    EXPECT_GT(intro.endTime, 5.0f);
    EXPECT_GE(intro.layers.size(), 3u);
    for (const auto& [id, layer] : intro.layers) EXPECT_NE(layer.sprite.texture, nullptr) << layer.index;
    EXPECT_NE(library.cover.texture, nullptr);
    EXPECT_NE(intro.music, nullptr);
    for (int i = 0; i < intro.events.count; ++i) {
        // The id of a PlaySound event names a sound, while that of the other events names a layer,
        // so each is looked up where it belongs. A mistyped id in the game data fails here with
        // the event's index.
        if (auto* sound = dynamic_cast<CutsceneEvent::PlaySoundEvent*>(intro.events[i])) {
            EXPECT_NE(sound->sound, nullptr) << i;
        } else {
            EXPECT_NE(intro.FindLayer(intro.events[i]->id), nullptr) << i;
        }
    }
}

}  // namespace
