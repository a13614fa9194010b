// The dialogue box: portraits from the settings file, taking lines (portrait, font,
// colour and size rules), the slide with its reversal, closing, reset and the layout.
#include "flow/DialogueBox.h"

#include "HudTestSupport.h"
#include "level/DialogueLine.h"
#include "render/FontManager.h"
#include "shell/NameId.h"

namespace {

using hud_test::Fixture;

// Each test gets a new box loaded from the fixture settings for a 1280 by 720 window. It then
// drives the box through SetLine, Update (by way of Run), Layout or Reset, and checks its public
// fields. Load and Layout share the offsets array: Load fills it, and Layout places the slide's
// two ends again from it. SetLine only starts or turns a slide, so a test has to call Run before
// it can expect the box to have moved.
class DialogueBoxTest : public hud_test::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        box = std::make_unique<DialogueBox>();
        box->Load(Fixture("DialogueBox.xml"), 1280, 720, offsets);
    }
    void TearDown() override
    {
        // The box goes before the base fixture is torn down, so its destructor still runs with the
        // base's objects in place.
        box.reset();
        HudTest::TearDown();
    }
    // Advances the box in fixed steps. The small tolerance keeps rounding in the summed time from
    // adding a step: 0.6 seconds at 0.05 gives 12 updates, not 13.
    void Run(float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) box->Update(dt);
    }
    // Sets the text alone, so the other fields keep their unset defaults. GetLine later returns
    // the address given to SetLine, so the result must be kept in a named variable.
    DialogueLine Line(const std::string& text)
    {
        DialogueLine line;
        line.text = text;
        return line;
    }
    text::Font* Font(const char* name) { return MessageHub::Get()->GetFontManager()->GetFont(name); }

    // Holds x and y for the hidden end, then x and y for the shown end. The x is added to half the
    // width and the y is subtracted from the height: 640 - 20 = 620, 720 + 100 = 820 hidden, 720 -
    // 100 = 620 shown.
    float offsets[4] = {};
    std::unique_ptr<DialogueBox> box;
};

TEST_F(DialogueBoxTest, LoadsPositionsFromTheMiddleAndBottomAndThePortraits)
{
    EXPECT_EQ(box->minPosition, Vector2(620.0f, 820.0f));
    EXPECT_EQ(box->maxPosition, Vector2(620.0f, 620.0f));
    EXPECT_EQ(box->position, box->minPosition);
    EXPECT_EQ(offsets[0], -20.0f);
    EXPECT_EQ(offsets[1], -100.0f);
    EXPECT_EQ(offsets[2], -20.0f);
    EXPECT_EQ(offsets[3], 100.0f);
    EXPECT_FLOAT_EQ(box->sprite.scale, 0.8f);
    // The colour is packed with alpha in the top byte and red in the lowest, so this is red 1,
    // green 2, blue 3 at full alpha.
    EXPECT_EQ(box->text.colour, 0xFF030201u);
    EXPECT_FLOAT_EQ(box->text.size, 16.0f);

    // Pilot is listed twice and reuses its portrait, which takes the later texture; the
    // default ("1") is Commander.
    EXPECT_EQ(box->GetPortraits().size(), 2u);
    EXPECT_EQ(box->defaultPortraitId, NameToId("Commander"));
    Sprite* pilot = box->FindPortrait(NameToId("Pilot"));
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(pilot->texture, TextureOf("Assets\\Graphics\\Sprites\\GUI\\portrait_raider.dds"));
    EXPECT_EQ(pilot->pixelSize, Vector2(600.0f, 150.0f));
    EXPECT_FLOAT_EQ(pilot->scale, 0.8f);
    EXPECT_EQ(box->FindPortrait(NameToId("Nobody")), nullptr);
}

TEST_F(DialogueBoxTest, ALineOpensTheBoxWithItsPortraitAndLook)
{
    DialogueLine line = Line("Incoming!");
    line.image = NameToId("Pilot");
    line.font = NameToId("DejaVu Sans");
    line.size = 22.0f;
    line.color = Vector4(255.0f, 0.0f, 0.0f, 255.0f);
    EXPECT_TRUE(box->SetLine(&line));
    EXPECT_EQ(box->GetLine(), &line);
    EXPECT_TRUE(box->opening && box->sliding);
    EXPECT_EQ(box->portraitId, NameToId("Pilot"));
    EXPECT_EQ(box->text.text, "Incoming!");
    EXPECT_EQ(box->text.font, Font("DejaVu Sans"));
    EXPECT_FLOAT_EQ(box->text.size, 22.0f);
    EXPECT_EQ(box->text.colour, 0xFF0000FFu);

    Run(0.6f);
    EXPECT_FALSE(box->sliding);
    EXPECT_NEAR(box->position.y, 620.0f, 1.0f);
    // The text follows the box at an offset of (-100, -40), and the portrait sits exactly on the
    // box position.
    EXPECT_FLOAT_EQ(box->text.x, box->position.x - 100.0f);
    EXPECT_FLOAT_EQ(box->text.y, box->position.y - 40.0f);
    EXPECT_EQ(box->FindPortrait(NameToId("Pilot"))->GetPixelPosition(), box->position);

    ClearFrame();
    box->Draw();
    ASSERT_EQ(SpriteCount(), 2);
    // The order matters as well as the count: the portrait is added after the box.
    EXPECT_EQ(overlay->batch.instances[0].texture, box->sprite.texture);
    EXPECT_EQ(overlay->batch.instances[1].texture, box->FindPortrait(NameToId("Pilot"))->texture);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Incoming!"});
}

TEST_F(DialogueBoxTest, UnsetLookKeepsTheCurrentOneAndTheDefaultPortraitStandsIn)
{
    DialogueLine first = Line("one");
    first.size = 30.0f;
    first.color = Vector4(9.0f, 9.0f, 9.0f, 255.0f);
    box->SetLine(&first);
    DialogueLine second = Line("two");  // image -1, font -1, colour (-1, ...), size -1
    box->SetLine(&second);
    // Unlike size and colour, the portrait has a fallback of its own: an unset image selects the
    // default one.
    EXPECT_EQ(box->portraitId, NameToId("Commander"));
    EXPECT_FLOAT_EQ(box->text.size, 30.0f);
    EXPECT_EQ(box->text.colour, 0xFF090909u);
    // A second line while the box opens does not touch the slide.
    EXPECT_TRUE(box->opening && box->sliding);
}

TEST_F(DialogueBoxTest, NullClosesKeepingTheLastLineUntilTheSlideEndsThenTheDefaultsReturn)
{
    DialogueLine line = Line("bye");
    line.size = 30.0f;
    box->SetLine(&line);
    Run(0.6f);
    box->SetLine(nullptr);
    EXPECT_TRUE(box->sliding);
    EXPECT_FALSE(box->opening);
    EXPECT_FLOAT_EQ(box->slideTimer, 0.0f);
    // This stops part of the way through the closing slide, where the old line must still be held
    // and drawn.
    Run(0.2f);
    EXPECT_EQ(box->GetLine(), &line);
    ClearFrame();
    box->Draw();
    EXPECT_EQ(Texts(), std::vector<std::string>{"bye"});

    Run(0.4f);
    EXPECT_EQ(box->GetLine(), nullptr);
    EXPECT_FALSE(box->sliding);
    // Size and colour return to the values from the settings file, so the 30 of the closed line
    // does not carry over to the next one.
    EXPECT_FLOAT_EQ(box->text.size, 16.0f);
    EXPECT_EQ(box->text.colour, 0xFF030201u);
    EXPECT_EQ(box->text.font, Font("Consolas"));
    ClearFrame();
    box->Draw();
    EXPECT_EQ(SpriteCount(), 0);
    EXPECT_TRUE(Texts().empty());

    // Null with nothing shown changes nothing.
    box->SetLine(nullptr);
    EXPECT_FALSE(box->sliding);
}

TEST_F(DialogueBoxTest, ALineDuringTheClosingSlideTurnsItAround)
{
    DialogueLine a = Line("a"), b = Line("b");
    box->SetLine(&a);
    Run(0.6f);
    box->SetLine(nullptr);
    Run(0.1f);
    const Vector2 at = box->position;
    box->SetLine(&b);
    EXPECT_TRUE(box->opening && box->sliding);
    // SetLine reverses the direction without moving the box, so the slide continues from where it
    // was and does not jump to an end.
    EXPECT_EQ(box->position, at);
    Run(0.6f);
    EXPECT_EQ(box->GetLine(), &b);
    EXPECT_NEAR(box->position.y, 620.0f, 1.0f);
}

TEST_F(DialogueBoxTest, ResetTucksTheBoxAwayEmpty)
{
    DialogueLine a = Line("a");
    a.image = NameToId("Pilot");
    box->SetLine(&a);
    Run(0.2f);
    box->Reset();
    EXPECT_EQ(box->GetLine(), nullptr);
    EXPECT_EQ(box->position, box->minPosition);
    EXPECT_FALSE(box->sliding || box->opening);
    EXPECT_FLOAT_EQ(box->slideTimer, 0.0f);
    // Reset clears the portrait to 0 and not to the default, which is chosen only when a line is
    // set.
    EXPECT_EQ(box->portraitId, 0);
    EXPECT_EQ(box->text.text, "");
}

TEST_F(DialogueBoxTest, LayoutMovesTheEndsWithTheWindowAndKeepsTheBoxWhereItWasOnTheWay)
{
    DialogueLine a = Line("a");
    box->SetLine(&a);
    Run(0.6f);
    // Shown: it stays shown at the new maximum, the text with it.
    Resize(1480, 820);
    box->Layout(1480, 820, offsets);
    EXPECT_EQ(box->maxPosition, Vector2(720.0f, 720.0f));
    EXPECT_EQ(box->minPosition, Vector2(720.0f, 920.0f));
    EXPECT_EQ(box->position, box->maxPosition);
    EXPECT_FLOAT_EQ(box->text.x, 620.0f);
    EXPECT_FLOAT_EQ(box->text.y, 680.0f);

    // Half way down: half way between the new ends.
    box->SetLine(nullptr);
    // The new hidden and shown ends are at 920 and 720, so 820 is half way. After the window
    // shrinks the ends are 820 and 620, and half way is 720.
    box->position = Vector2(720.0f, 820.0f);
    Resize(1280, 720);
    box->Layout(1280, 720, offsets);
    EXPECT_EQ(box->position, Vector2(620.0f, 720.0f));
    EXPECT_EQ(box->sprite.GetPixelPosition(), box->position);
}

}  // namespace
