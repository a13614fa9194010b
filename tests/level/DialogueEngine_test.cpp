// The dialogue engine: reading dialogues (and rejecting malformed ones), line timing and
// the space bar, what the dialogue box is handed, the request queue, the event chains
// requested when lines are left, and the checkpoint record.
#include "level/DialogueEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "level/DialogueDisplay.h"
#include "platform/ScriptedInputDevice.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "shell/Input.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"
#include "shell/XMLReader.h"

namespace {

// Records what the dialogue box is given; "-" for a hide.
class FakeBox : public DialogueDisplay {
public:
    // Notes the text before answering, so a refused line shows up in the list too. The line is
    // copied because the tests look at its image and font after the call has returned; a hide
    // leaves the previous copy in place.
    bool SetDialogueLine(const DialogueLine* line) override
    {
        shown.push_back(line ? line->text : "-");
        if (line) last = *line;
        return accept;
    }
    // The answer given to the engine. False plays a box that cannot take the line, which keeps the
    // line from counting as shown.
    bool accept = true;
    std::vector<std::string> shown;
    DialogueLine last;
};

// Subscribes on construction, so it hears requests from the first frame of a test on. The value of
// each message is the name id of the event a left line asks for.
class EventRecorder : public Subscriber {
public:
    EventRecorder() { Subscribe(MSG_TRIGGER_EVENT); }
    void Notify(Message message) override { events.push_back(message.value); }
    std::vector<int> events;
};

class DialogueEngineTest : public ::testing::Test {
protected:
    // Runs once before the first fixture object is built, so the hub is there when the recorder
    // member subscribes in its constructor.
    static void SetUpTestSuite() { MessageHub::Create(); }

    void SetUp() override
    {
        // Input gets the addresses of width and height, not their values, so both are members that
        // live as long as it does.
        input.Initialize(&keyboard, &width, &height);
        engine.input = &input;
        engine.gui = &box;
        auto device = std::make_unique<RecordingSoundDevice>();
        // The raw pointer has to be taken before the move below hands the device to the sound
        // engine.
        layer = device.get();
        sound.Initialize(std::move(device));
        sound.CreateChannelGroups();
        SoundEffectDesc voice;
        voice.id = NameToId("Voice");
        voice.path = "Voice.wav";
        voice.is3D = false;
        voice.sound = layer->CreateSound(voice.path, false, false);
        // Filed under the id of "Voice", which is how a line with sound="Voice" finds its effect.
        // A test that loads such a line needs this entry.
        sound.library.effects[voice.id] = voice;
        engine.sounds = &sound;
    }

    // Loads every element of the root as the level builder does.
    void Load(const std::string& xml)
    {
        // A root without a Dialogue child loads nothing and is no failure; the tests then look at
        // the empty dialogue map.
        XMLReader reader;
        reader.OpenFromText(xml);
        if (!reader.GoToChild("Dialogue")) return;
        // The step to the next sibling works because LoadDialogue comes back with the reader on
        // the element it was given. LoadingLeavesTheReaderOnTheDialogue checks that rule by
        // itself.
        do engine.LoadDialogue(reader);
        while (reader.GoToNextSibling());
    }

    // One frame: the keyboard is read, then the engine steps.
    void Frame(float dt = 0.1f, bool space = false)
    {
        // The order matters: the key is set, then input samples it, then the engine looks at
        // input. A press given to this call therefore acts in this same frame.
        keyboard.SetKey(DialogueEngine::kSpaceKey, space);
        input.Update(dt);
        engine.Update(dt);
    }
    // Calls the fixture's engine directly instead of sending through the hub, so the outcome does
    // not depend on who is subscribed.
    void Start(const std::string& name) { engine.Notify(Message(MSG_START_DIALOGUE, NameToId(name))); }

    int width = 800, height = 600;
    ScriptedInputDevice keyboard;
    Input input;
    FakeBox box;
    EventRecorder recorder;
    SoundEngine sound;
    // Not owned: the sound engine holds the device once SetUp has run.
    RecordingSoundDevice* layer = nullptr;
    // Declared last and so destroyed first, while the input, box and sound engine it points to
    // still exist.
    DialogueEngine engine;
};

// Holds three dialogues. Intro has a timed line with an event, a timed line with a voice and a
// line that waits for space; Second and Third have one zero-time line each, so they are over
// quickly when they are queued behind another.
const char* kTwoDialogues = R"(<Dialogues>
  <Dialogue id="Intro" font="Orbitron" color="1 0.5 0.25 1" size="24.7">
    <Line type="Time" time="1" text="Wake up, pilot." image="Commander" event="IntroLine1"/>
    <Line type="Time" time="0.5" text="Engines are hot." sound="Voice"/>
    <Line type="Space" text="Press space." event="IntroDone"/>
  </Dialogue>
  <Dialogue id="Second">
    <Line type="Time" time="0" text="Second line."/>
  </Dialogue>
  <Dialogue id="Third">
    <Line type="Time" time="0" text="Third line."/>
  </Dialogue>
</Dialogues>)";

TEST_F(DialogueEngineTest, ReadsLinesWithTheDialogueWideValues)
{
    Load(kTwoDialogues);
    ASSERT_EQ(engine.dialogues.size(), 3u);
    const Dialogue& intro = engine.dialogues.at(NameToId("Intro"));
    ASSERT_EQ(intro.lines.count, 3);
    // The dialogue takes the engine's gui when it is read, so a test that wants another box must
    // set engine.gui before it loads.
    EXPECT_EQ(intro.gui, &box);
    const DialogueLine& first = intro.lines[0];
    EXPECT_EQ(first.text, "Wake up, pilot.");
    EXPECT_EQ(first.time, 1.0f);
    EXPECT_EQ(first.event, NameToId("IntroLine1"));
    EXPECT_EQ(first.image, NameToId("Commander"));
    EXPECT_EQ(first.font, NameToId("Orbitron"));
    EXPECT_EQ(first.size, 24.0f);  // cut to a whole number
    EXPECT_EQ(first.color.x, 1.0f);
    EXPECT_EQ(first.color.y, 0.5f);
    EXPECT_EQ(first.sound, nullptr);
    // The font goes to the first line only; colour and size to every line.
    EXPECT_EQ(intro.lines[1].font, -1);
    EXPECT_EQ(intro.lines[1].size, 24.0f);
    EXPECT_EQ(intro.lines[1].color.z, 0.25f);
    // A line that names a sound gets an effect of its own while loading, long before it is spoken.
    // The first line names none and holds null.
    ASSERT_NE(intro.lines[1].sound, nullptr);
    // Lines that wait for space carry -1 as their time, which tells them apart from a timed line
    // of 0 seconds such as the one in Second.
    EXPECT_EQ(intro.lines[2].time, -1.0f);
    EXPECT_EQ(intro.lines[2].event, NameToId("IntroDone"));

    const DialogueLine& plain = engine.dialogues.at(NameToId("Second")).lines[0];
    // Without attributes on the dialogue a line gets -1 for colour and font, but a real size of
    // 20.
    EXPECT_EQ(plain.color.x, -1.0f);
    EXPECT_EQ(plain.size, 20.0f);
    EXPECT_EQ(plain.font, -1);
    EXPECT_EQ(plain.time, 0.0f);
}

TEST_F(DialogueEngineTest, MalformedDialoguesAreReadAsFarAsTheyMakeSense)
{
    // One malformed document and what must be left of it. When no dialogue is kept the last two
    // numbers are not looked at.
    struct Case {
        const char* what;
        const char* xml;
        int dialogues;
        int lines;        // of dialogue "D" when it is kept
        float firstTime;  // of its first line
    };
    // A missing type or text drops the line, while a bad time or an unknown type keeps it as one
    // that waits for space. In "line without text" the timed line goes and the line of type X
    // stays, so one line is left and its time is -1, not 3.
    const Case cases[] = {
        {"no id", R"(<R><Dialogue><Line type="Time" time="1" text="a"/></Dialogue></R>)", 0, 0, 0},
        {"empty id", R"(<R><Dialogue id=""><Line type="Time" time="1" text="a"/></Dialogue></R>)", 0, 0, 0},
        {"no lines", R"(<R><Dialogue id="D"/></R>)", 1, 0, 0},
        {"line without type",
         R"(<R><Dialogue id="D"><Line text="a"/><Line type="Time" time="2" text="b"/></Dialogue></R>)", 1, 1,
         2},
        {"line without text",
         R"(<R><Dialogue id="D"><Line type="Time" time="3"/><Line type="X" text="b"/></Dialogue></R>)", 1, 1,
         -1},
        {"timed line without time", R"(<R><Dialogue id="D"><Line type="Time" text="a"/></Dialogue></R>)", 1,
         1, -1},
        {"timed line with a bad time",
         R"(<R><Dialogue id="D"><Line type="Time" time="soon" text="a"/></Dialogue></R>)", 1, 1, -1},
        {"lower-case type waits for space",
         R"(<R><Dialogue id="D"><Line type="time" time="3" text="a"/></Dialogue></R>)", 1, 1, -1},
        {"other elements among lines count as lines",
         R"(<R><Dialogue id="D"><Note/><Line type="Time" time="1" text="a"/><Other type="Time" time="4" text="b"/></Dialogue></R>)",
         1, 2, 1},
        {"second dialogue of an id is ignored",
         R"(<R><Dialogue id="D"><Line type="Time" time="5" text="a"/></Dialogue><Dialogue id="D"><Line type="Time" time="1" text="x"/><Line type="Time" time="1" text="y"/></Dialogue></R>)",
         1, 1, 5},
        {"no Dialogue child", R"(<R><Line type="Time" time="1" text="a"/></R>)", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Most cases use the id "D" again. Without the reset the second of them would be ignored
        // as a duplicate and the test would see the lines of an earlier case.
        engine.Reset();
        Load(c.xml);
        ASSERT_EQ(static_cast<int>(engine.dialogues.size()), c.dialogues);
        // There is no "D" to look up here, and at() would throw.
        if (c.dialogues == 0) continue;
        const Dialogue& d = engine.dialogues.at(NameToId("D"));
        ASSERT_EQ(d.lines.count, c.lines);
        // A dialogue without lines is kept, but it has no first line to look at.
        if (c.lines > 0) {
            EXPECT_EQ(d.lines[0].time, c.firstTime);
        }
    }
}

TEST_F(DialogueEngineTest, SizeIsCutToAWholeNumberWhateverItsMagnitude)
{
    // The cut goes toward zero: -7.9 gives -7, where rounding down would give -8. 3.3e17 does not
    // fit a 32-bit integer, so the cut must not pass through one. Text that is no number gives 0,
    // not the default of 20 that a missing attribute gives.
    const struct {
        const char* size;
        float expected;
    } cases[] = {{"24.9", 24.0f}, {"-7.9", -7.0f}, {"3.3e17", 3.3e17f}, {"-1", -1.0f}, {"huge", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        engine.Reset();
        Load(std::string(R"(<R><Dialogue id="D" size=")") + c.size +
             R"("><Line type="Space" text="a"/></Dialogue></R>)");
        // Cutting the expected value changes nothing in this table, since each entry is whole
        // already; a float as large as 3.3e17 has no fraction.
        EXPECT_EQ(engine.dialogues.at(NameToId("D")).lines[0].size, std::trunc(c.expected));
    }
}

TEST_F(DialogueEngineTest, LoadingLeavesTheReaderOnTheDialogue)
{
    XMLReader reader;
    reader.OpenFromText(
        R"(<R><Dialogue id="A"><Line type="Time" time="1" text="a"/></Dialogue><Dialogue id="B"/></R>)");
    ASSERT_TRUE(reader.GoToChild("Dialogue"));
    engine.LoadDialogue(reader);
    // Reading the lines moves the reader down into the element, so it must have come back up for
    // "id" to be found and for the sibling step to reach B.
    EXPECT_EQ(reader.GetString("id"), "A");
    ASSERT_TRUE(reader.GoToNextSibling());
    EXPECT_EQ(reader.GetString("id"), "B");
}

TEST_F(DialogueEngineTest, TimedLinesRunOnTheirTimesAndSendTheirEvents)
{
    Load(kTwoDialogues);
    Start("Intro");
    EXPECT_EQ(engine.current_dialogue, NameToId("Intro"));
    EXPECT_TRUE(box.shown.empty());  // starts at the next update

    // The frame that shows a line already counts toward its time. The sums are 0.4, 0.8 and 1.2,
    // so the third frame passes the limit of 1 second; if counting began a frame later, the sum
    // would still be 0.8 there.
    Frame(0.4f);
    ASSERT_EQ(box.shown, (std::vector<std::string>{"Wake up, pilot."}));
    EXPECT_EQ(box.last.image, NameToId("Commander"));
    EXPECT_EQ(box.last.font, NameToId("Orbitron"));
    Frame(0.4f);
    EXPECT_TRUE(recorder.events.empty());
    Frame(0.4f);  // 1.2 s >= 1 s: left, its event requested
    EXPECT_EQ(recorder.events, (std::vector<int>{NameToId("IntroLine1")}));
    // Leaving a line does not show the next one in the same update, so the box has still been
    // given one line.
    EXPECT_EQ(box.shown.size(), 1u);
    Frame(0.1f);  // the next line is shown at the next update, with its voice
    EXPECT_EQ(box.shown.back(), "Engines are hot.");
    EXPECT_EQ(sound.QueuedEffects(), 1);
    // The count starts again with each line: 0.1 comes from this frame alone, and the 0.2 seconds
    // the first line ran over are not carried along.
    EXPECT_EQ(engine.dialogues.at(NameToId("Intro")).time_since_last_line, 0.1f);
}

TEST_F(DialogueEngineTest, SpaceLinesWaitForTheSpaceBar)
{
    Load(
        R"(<R><Dialogue id="S"><Line type="Space" text="one" event="E1"/><Line type="Space" text="two" event="E2"/></Dialogue></R>)");
    Start("S");
    // A hundred seconds pass without a key press, and no amount of time ends a line of this type.
    for (int i = 0; i < 100; ++i) Frame(1.0f);
    EXPECT_EQ(box.shown, (std::vector<std::string>{"one"}));
    // The press leaves "one" and requests E1; "two" has to wait for the next update.
    Frame(0.1f, true);
    EXPECT_EQ(recorder.events, (std::vector<int>{NameToId("E1")}));
    // Held down, the key is no new press.
    Frame(0.1f, true);
    // "two" is now on show with the key still down. Had the held key counted as a press, E2 would
    // be here as a second event.
    EXPECT_EQ(box.shown.back(), "two");
    EXPECT_EQ(recorder.events.size(), 1u);
    // Lets go of the key, so that the next frame with space down is a new press again.
    Frame(0.1f, false);
    // Pressed in the frame the line would be shown: shown and left at once.
    engine.Reset();
    box.shown.clear();
    recorder.events.clear();
    Load(
        R"(<R><Dialogue id="S"><Line type="Space" text="one" event="E1"/><Line type="Space" text="two"/></Dialogue></R>)");
    Start("S");
    // The line is shown before the key is looked at, so one update does both and the event is
    // requested as well.
    Frame(0.1f, true);
    EXPECT_EQ(box.shown, (std::vector<std::string>{"one"}));
    EXPECT_EQ(recorder.events, (std::vector<int>{NameToId("E1")}));
    EXPECT_EQ(engine.dialogues.at(NameToId("S")).current_line, 1);
}

TEST_F(DialogueEngineTest, ZeroTimeLineIsShownAndLeftInOneFrame)
{
    Load(
        R"(<R><Dialogue id="Z"><Line type="Time" time="0" text="a"/><Line type="Time" time="0" text="b"/></Dialogue></R>)");
    Start("Z");
    // The 0.1 seconds of this frame are already at or above a limit of 0, so the line is left in
    // the update that shows it. The box is still given the line once, and "b" waits for the next
    // update because one update handles one line.
    Frame();
    EXPECT_EQ(box.shown, (std::vector<std::string>{"a"}));
    EXPECT_EQ(engine.dialogues.at(NameToId("Z")).current_line, 1);
    Frame();
    EXPECT_EQ(box.shown, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DialogueEngineTest, TimedLineTheBoxDidNotTakeIsNeverLeft)
{
    Load(R"(<R><Dialogue id="T"><Line type="Time" time="0.5" text="a" sound="Voice"/></Dialogue></R>)");
    // From here on the box refuses what it is given, so the 20 seconds below do not count against
    // the line's half second.
    box.accept = false;
    Start("T");
    for (int i = 0; i < 20; ++i) Frame(1.0f);
    EXPECT_EQ(engine.dialogues.at(NameToId("T")).current_line, 0);
    EXPECT_EQ(sound.QueuedEffects(), 0);  // no voice for a line not shown

    // Clears "T" so that it can be read a second time; otherwise the new one would be dropped as a
    // duplicate and keep the old box.
    engine.Reset();
    engine.gui = nullptr;  // no HUD at all
    Load(R"(<R><Dialogue id="T"><Line type="Time" time="0.5" text="a"/></Dialogue></R>)");
    Start("T");
    for (int i = 0; i < 20; ++i) Frame(1.0f);
    // Without a box the dialogue neither moves on nor ends: it stays current, and requests made
    // meanwhile would wait behind it.
    EXPECT_EQ(engine.current_dialogue, NameToId("T"));
    EXPECT_EQ(engine.dialogues.at(NameToId("T")).current_line, 0);
}

TEST_F(DialogueEngineTest, RequestsWaitInOrderAndTheLastLineEndsOneUpdateLater)
{
    Load(kTwoDialogues);
    Start("Missing");  // not a dialogue of this level
    // An unknown id is dropped at the request itself. It becomes neither current nor queued, so it
    // cannot hold up later requests.
    EXPECT_EQ(engine.current_dialogue, -1);
    EXPECT_EQ(engine.DialogueQueue.count, 0);

    Load(
        R"(<R><Dialogue id="Last"><Line type="Time" time="0" text="last" event="LastDone"/></Dialogue></R>)");
    // Nothing is running, so this one becomes current at once and takes no place in the queue. The
    // three requests after it are the ones that wait.
    Start("Last");
    Start("Second");
    Start("Third");
    Start("Second");  // the same id may wait twice
    // New requests go in at index 0 and push older ones back. These three ids read the same from
    // both ends, so the order is shown by the list of texts below and by the test of the growing
    // queue.
    ASSERT_EQ(engine.DialogueQueue.count, 3);
    EXPECT_EQ(engine.DialogueQueue[2], NameToId("Second"));  // the back is next

    Frame();  // the last line is shown, left, its event requested
    EXPECT_EQ(recorder.events, (std::vector<int>{NameToId("LastDone")}));
    EXPECT_EQ(box.shown, (std::vector<std::string>{"last"}));
    // The end needs an update of its own: the last line was left in the frame before, and this one
    // finds no line to show.
    Frame();  // the box is hidden, the next request becomes current
    EXPECT_EQ(box.shown.back(), "-");
    EXPECT_EQ(engine.current_dialogue, NameToId("Second"));
    Frame();  // and starts one update after that
    EXPECT_EQ(box.shown.back(), "Second line.");
    // Five of these ten updates finish the queue: hide, "Third line.", hide, "Second line.", hide.
    // The other five must add nothing, not even another hide.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(box.shown, (std::vector<std::string>{"last", "-", "Second line.", "-", "Third line.", "-",
                                                   "Second line.", "-"}));
    EXPECT_EQ(engine.current_dialogue, -1);
}

TEST_F(DialogueEngineTest, QueueGrowsPastItsCapacityAndKeepsEveryRequest)
{
    Load(kTwoDialogues);
    Start("Intro");
    // Even numbers ask for Third and odd ones for Second. The first request is thus a Third and
    // ends up at index 19, the last is a Second at index 0; Intro is running and takes no place.
    for (int i = 0; i < 20; ++i) Start(i % 2 ? "Second" : "Third");
    ASSERT_EQ(engine.DialogueQueue.count, 20);
    EXPECT_EQ(engine.DialogueQueue[19], NameToId("Third"));
    EXPECT_EQ(engine.DialogueQueue[0], NameToId("Second"));
}

TEST_F(DialogueEngineTest, DialogueWithoutLinesEndsAtOnceAndCanRunAgainFromTheStart)
{
    Load(
        R"(<R><Dialogue id="Empty"/><Dialogue id="Two"><Line type="Time" time="0" text="a"/><Line type="Space" text="b"/></Dialogue></R>)");
    Start("Empty");
    Frame();
    // One update is enough: there is no line to show, so the box is hidden and the dialogue is
    // over.
    EXPECT_EQ(box.shown, (std::vector<std::string>{"-"}));
    EXPECT_EQ(engine.current_dialogue, -1);

    Start("Two");
    Frame();
    Frame();
    // The two frames before showed and left "a", then showed "b". The press leaves "b" here, and
    // the end follows in the next frame.
    Frame(0.1f, true);
    Frame();  // ended
    EXPECT_EQ(engine.current_dialogue, -1);
    // Nothing is loaded again in between, so the engine itself has to put the dialogue back to its
    // first line; otherwise the second run would end at once without showing "a".
    Start("Two");
    Frame();
    EXPECT_EQ(box.shown, (std::vector<std::string>{"-", "a", "b", "-", "a"}));
}

TEST_F(DialogueEngineTest, RestoringASnapshotResumesTheLineWithItsTime)
{
    Load(
        R"(<R><Dialogue id="A"><Line type="Time" time="0" text="a0"/><Line type="Time" time="0" text="a1"/><Line type="Time" time="5" text="a2"/></Dialogue></R>)");
    Load(kTwoDialogues);
    Start("A");
    Start("Second");
    Start("Third");
    Frame(1.0f);
    Frame(1.0f);
    Frame(1.5f);  // on line 2 for 1.5 s
    engine.TakeSnapshot();
    DialogueSnapshot checkpoint = engine.snapshot;
    EXPECT_EQ(checkpoint.current_dialogue, NameToId("A"));
    ASSERT_EQ(checkpoint.DialogueQueue.count, 2);
    EXPECT_EQ(checkpoint.Dialogues.at(NameToId("A")).current_line, 2);
    EXPECT_EQ(checkpoint.Dialogues.at(NameToId("A")).time_since_last_line, 1.5f);

    // Later the dialogue runs on and ends; the checkpoint brings line 2 back.
    for (int i = 0; i < 10; ++i) Frame(1.0f);
    // The line at 1.5 seconds passes its 5 on the fourth frame, and hiding it, Second and Third
    // use up five more. Nine of the ten frames are needed, so nothing is left running or queued
    // here.
    EXPECT_EQ(engine.current_dialogue, -1);
    box.shown.clear();
    engine.RestoreSnapshot(checkpoint);
    EXPECT_EQ(engine.current_dialogue, NameToId("A"));
    EXPECT_EQ(engine.DialogueQueue[1], NameToId("Second"));
    // The box is given "a2" again, since it has been hidden in the meantime, and the count goes on
    // from the saved 1.5 seconds instead of 0.
    Frame(3.4f);
    EXPECT_EQ(box.shown, (std::vector<std::string>{"a2"}));
    EXPECT_EQ(engine.dialogues.at(NameToId("A")).current_line, 2);  // 4.9 s < 5 s
    Frame(0.2f);
    EXPECT_EQ(engine.dialogues.at(NameToId("A")).current_line, 3);
}

TEST_F(DialogueEngineTest, UnsetSnapshotRestoresTheEnginesOwnAndBadLineNumbersAreSafe)
{
    Load(kTwoDialogues);
    Start("Intro");
    Frame(0.3f);
    engine.TakeSnapshot();
    Frame(2.0f);
    Frame(0.1f);
    // A snapshot nobody has filled in. Restoring it falls back on the one the engine took itself,
    // not on an empty state that would stop the dialogue.
    DialogueSnapshot unset;
    engine.RestoreSnapshot(unset);
    EXPECT_EQ(engine.current_dialogue, NameToId("Intro"));
    EXPECT_EQ(engine.dialogues.at(NameToId("Intro")).current_line, 0);
    EXPECT_FLOAT_EQ(engine.dialogues.at(NameToId("Intro")).time_since_last_line, 0.3f);

    // A saved game with line numbers outside the dialogue.
    DialogueSnapshot bad;
    bad.current_dialogue = NameToId("Intro");
    bad.Dialogues[NameToId("Intro")] = DialogueProgress{-4, 0.0f};
    bad.Dialogues[NameToId("Second")] = DialogueProgress{99, 0.0f};
    engine.RestoreSnapshot(bad);
    EXPECT_EQ(engine.dialogues.at(NameToId("Intro")).current_line, 0);
    Frame();
    Start("Second");
    for (int i = 0; i < 5; ++i) Frame(1.0f, i % 2 == 0);
    // Getting here is the point: no line outside the array was used on the way in a manner that
    // stops the test.
    SUCCEED();
}

TEST_F(DialogueEngineTest, ResetForgetsEverythingAndHandsTheVoicesBack)
{
    Load(kTwoDialogues);
    // One line in the whole document names a voice, so loading takes one effect from the pool.
    EXPECT_EQ(sound.library.effectPool.live.count, 1);
    Start("Intro");
    Start("Second");
    engine.Reset();
    EXPECT_TRUE(engine.dialogues.empty());
    EXPECT_EQ(engine.current_dialogue, -1);
    EXPECT_EQ(engine.DialogueQueue.count, 0);
    EXPECT_EQ(sound.library.effectPool.live.count, 0);
    // The ignored duplicate's voice goes back too.
    Load(
        R"(<R><Dialogue id="D"><Line type="Time" time="1" text="a" sound="Voice"/></Dialogue><Dialogue id="D"><Line type="Time" time="1" text="a" sound="Voice"/></Dialogue></R>)");
    // Both dialogues ask for a voice while they are read. The second is then dropped, so a count
    // of 2 would mean its effect was never given back.
    EXPECT_EQ(sound.library.effectPool.live.count, 1);
}

TEST_F(DialogueEngineTest, TheHubsEngineHearsStartDialogue)
{
    // This is the engine owned by the hub, not the fixture's, and the fixture's setup does not
    // touch it.
    DialogueEngine* hubEngine = MessageHub::Get()->GetDialogueEngine();
    ASSERT_NE(hubEngine, nullptr);
    EXPECT_TRUE(hubEngine->IsSubscribed(MSG_START_DIALOGUE));
    XMLReader reader;
    reader.OpenFromText(R"(<R><Dialogue id="HubTalk"/></R>)");
    reader.GoToChild("Dialogue");
    hubEngine->LoadDialogue(reader);
    // Goes the whole way through the hub, unlike Start. A dialogue without lines will do, since a
    // request makes it current before any update.
    Subscriber::Send(Message(MSG_START_DIALOGUE, NameToId("HubTalk")));
    EXPECT_EQ(hubEngine->current_dialogue, NameToId("HubTalk"));
    // The hub outlives this test, so the dialogue loaded here is cleared from its engine.
    hubEngine->Reset();
}

}  // namespace
