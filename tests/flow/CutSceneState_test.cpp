// The cutscene screen: it plays the library's current cutscene, ends it at its end time or
// on a skip (Enter while the prompt shows), shows the prompt and the loading text, and
// pops itself in the frame after the end.
#include "flow/CutSceneState.h"

#include <gtest/gtest.h>

#include "level/CutsceneTestSupport.h"

namespace {

class CutSceneStateTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        messages = std::make_unique<SentMessages>();
        state.library = &library;
        state.Init();
    }
    void Start(const std::string& body)
    {
        library.LoadList(files.List(files.Write("c.xml", "<C>" + LayerXml("a", "") + body + "</C>")));
        library.ResetCutscene(1);
        library.current = 1;
        state.OnEnter();
    }
    bool Popped() const
    {
        for (const Message& m : messages->sent)
            if (m.type == MSG_POP_STATE) return true;
        return false;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < overlay->texts.entries.count; ++i)
            texts.push_back(overlay->texts.entries[i].text);
        return texts;
    }
    // One frame as the game runs it: one input poll, so that a key held over several
    // frames shows no new press.
    void Step(float dt = 0.016f)
    {
        clock.AdvanceSeconds(dt);
        GetTimerManager()->master->Update();
        overlay->input.Update(dt);
        overlay->batch.Clear();
        overlay->texts.Clear();
        state.Update();
        state.Render();
    }
    // One frame with the key going down in it (and up again after it).
    void FrameWithKey(int key)
    {
        overlay->keys.SetKey(key, true);
        Step();
        overlay->keys.SetKey(key, false);
        Step();
    }

    CutsceneFiles files;
    // Goes before the sound engine that its music and sounds come from.
    std::unique_ptr<CutsceneLibrary> ownedLibrary = std::make_unique<CutsceneLibrary>();
    CutsceneLibrary& library = *ownedLibrary;
    void TearDown() override
    {
        ownedLibrary.reset();
        ScreenTest::TearDown();
    }
    CutSceneState state;
    std::unique_ptr<SentMessages> messages;
};

TEST_F(CutSceneStateTest, EndsInTheFrameThatReachesTheEndTimeAndPopsInTheNext)
{
    Start("<End time=\"0.5\"/>");
    Cutscene& cutscene = *library.FindCutscene(1);
    for (int i = 0; i < 4; ++i) Step(0.1f);
    EXPECT_FALSE(state.finished);
    EXPECT_EQ(state.GetScene(), &cutscene);
    Step(0.1f);
    EXPECT_TRUE(state.finished);
    EXPECT_EQ(library.current, -1);
    EXPECT_EQ(state.GetScene(), nullptr);
    EXPECT_FALSE(Popped());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Loading..."}));
    const float elapsed = cutscene.elapsed;
    Step(0.1f);
    EXPECT_TRUE(Popped());
    EXPECT_FLOAT_EQ(cutscene.elapsed, elapsed);  // no longer played
}

TEST_F(CutSceneStateTest, EnterFirstShowsThePromptAndSkipsWhileItShows)
{
    Start("");  // no end of its own
    for (int i = 0; i < 100; ++i) Step(0.1f);
    EXPECT_FALSE(state.finished);
    EXPECT_TRUE(Texts().empty());

    FrameWithKey(KEY_ENTER);
    EXPECT_FALSE(state.finished);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Press Enter to skip "}));
    for (int i = 0; i < 30; ++i) Step(0.1f);  // 3 s: the prompt still shows
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Press Enter to skip "}));
    FrameWithKey(KEY_ENTER);
    EXPECT_TRUE(state.finished);
    EXPECT_EQ(library.current, -1);
    Step();
    EXPECT_TRUE(Popped());
}

TEST_F(CutSceneStateTest, TheOtherKeysAndAClickOnlyShowThePromptWhichRunsOut)
{
    struct Case {
        const char* name;
        int key;  // 0: a click
    };
    for (const Case& c : {Case{"space", KEY_SPACE}, Case{"escape", KEY_ESCAPE}, Case{"click", 0}}) {
        SCOPED_TRACE(c.name);
        Start("");
        state.promptTimer = 0.0f;
        if (c.key) {
            FrameWithKey(c.key);
        } else {
            overlay->keys.SetButton(0, true);
            Step();
            overlay->keys.SetButton(0, false);
        }
        EXPECT_FALSE(state.finished);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"Press Enter to skip "}));
        for (int i = 0; i < 51; ++i) Step(0.1f);  // past 5 s
        EXPECT_TRUE(Texts().empty());
        FrameWithKey(KEY_ENTER);  // the prompt had gone: shown again, no skip
        EXPECT_FALSE(state.finished);
    }
}

TEST_F(CutSceneStateTest, EnterHeldFromBeforeThePromptDoesNotSkip)
{
    Start("");
    overlay->keys.SetKey(KEY_ENTER, true);
    Step();  // goes down: the prompt shows
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FALSE(state.finished);
    overlay->keys.SetKey(KEY_ENTER, false);
    Step();
    FrameWithKey(KEY_ENTER);
    EXPECT_TRUE(state.finished);
}

TEST_F(CutSceneStateTest, NothingCurrentFinishesAtOnce)
{
    Start("<End time=\"100\"/>");
    library.current = -1;
    Step();
    EXPECT_TRUE(state.finished);
    EXPECT_FALSE(Popped());
    Step();
    EXPECT_TRUE(Popped());
    // Entering again clears the end.
    state.OnEnter();
    EXPECT_FALSE(state.finished);
}

TEST_F(CutSceneStateTest, AResizeDuringThePlayRelaysTheCutsceneAtTheNextUpdate)
{
    clientSize.width = 1920;
    clientSize.height = 1080;
    Start("");
    Step();
    Cutscene& cutscene = *library.FindCutscene(1);
    EXPECT_FLOAT_EQ(cutscene.barPositions[0].x, -1.0f);
    clientSize.width = 1280;
    clientSize.height = 1024;
    Step();
    EXPECT_FLOAT_EQ(cutscene.viewportOffset.y, 152.0f);
    EXPECT_FLOAT_EQ(cutscene.barPositions[0].y, 76.0f);
    EXPECT_FLOAT_EQ(cutscene.FindLayer(NameToId("a"))->sprite.GetPixelPosition().y, 152.0f);
}

TEST_F(CutSceneStateTest, TheTextIsTheSmallWhiteConsolasAtTheTopLeft)
{
    EXPECT_FLOAT_EQ(state.text.x, 5.0f);
    EXPECT_FLOAT_EQ(state.text.y, 5.0f);
    EXPECT_FLOAT_EQ(state.text.size, 25.0f);
    EXPECT_EQ(state.text.colour, 0xFFFFFFFFu);
}

}  // namespace
