// XMLReader: navigation, typed reads with the game's number and boolean rules, writing and
// saving, and a table of malformed documents that must read as the documented defaults.
#include "shell/XMLReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Builds a chain of nested elements by writing all start tags and then as many end tags: Nested(2)
// is two Level elements, one inside the other. Every level carries count="5", so a read can be
// checked at any depth.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<Level count=\"5\">";
    for (int i = 0; i < depth; ++i) text += "</Level>";
    return text;
}

// Every read the loaders make, from a reader that must hold nothing usable: each gives its
// missing value and no step moves.
void ExpectOnlyDefaults(XMLReader& reader, const std::string& label)
{
    // Adds the label to each failure reported below, which tells the callers' many cases apart.
    SCOPED_TRACE(label);
    EXPECT_FALSE(reader.HasCurrentElement());
    EXPECT_EQ(reader.GetElementName(), "");
    EXPECT_FALSE(reader.GoToChild("Setting"));
    EXPECT_FALSE(reader.GoToFirstChild());
    EXPECT_FALSE(reader.GoToNextSibling("Level"));
    EXPECT_FALSE(reader.GoToNextSibling());
    EXPECT_FALSE(reader.GoToNextSameName());
    // These two return nothing, so the checks after them show that neither one produced a current
    // element.
    reader.GoToParent();
    reader.GoToStart();
    EXPECT_FALSE(reader.HasChildElement());
    EXPECT_FALSE(reader.HasNextSiblingElement());
    EXPECT_FALSE(reader.HasAttribute("count"));
    EXPECT_EQ(reader.GetString("name"), "");
    EXPECT_EQ(reader.GetFloat("scale"), 0.0f);
    const Vector3 v = reader.GetVector3("pos");
    EXPECT_EQ(v.x + v.y + v.z, 0.0f);
    const Vector4 v4 = reader.GetVector4("colour");
    EXPECT_EQ(v4.x + v4.y + v4.z + v4.w, 0.0f);
    const Matrix44 m = reader.GetMatrix("orientation");
    // In a 4 by 4 matrix stored as 16 numbers the diagonal sits at 0, 5, 10 and 15, the multiples
    // of 5. A missing matrix therefore reads as identity, not as zeros.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], (i % 5 == 0) ? 1.0f : 0.0f);
    // The starting values differ from what the getters return for a missing value, so a failed
    // read that still wrote to its target would show.
    int count = 17;
    float scale = 2.5f;
    bool active = true;
    std::string name = "kept";
    EXPECT_FALSE(reader.ReadAttribute("count", count));
    EXPECT_FALSE(reader.ReadAttribute("scale", scale));
    EXPECT_FALSE(reader.ReadAttribute("active", active));
    EXPECT_FALSE(reader.ReadAttribute("name", name));
    EXPECT_EQ(count, 17);
    EXPECT_EQ(scale, 2.5f);
    EXPECT_TRUE(active);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(reader.ReadChildText("Path"), "");
    EXPECT_EQ(reader.ReadChildInt("Setting"), 0);
    EXPECT_FALSE(reader.ReadChildBool("Flag"));
    EXPECT_EQ(reader.ReadChildAttribute("Setting", "value"), "");
    EXPECT_EQ(reader.ReadChildAttributeFloat("Setting", "value"), 0.0f);
    EXPECT_FALSE(reader.AddChild("New"));
    // Writing without a current element must do nothing: no crash, and no element created, as the
    // last check confirms.
    reader.SetAttributeInt("count", 3);
    reader.SetText("text");
    reader.DeleteChildren();
    EXPECT_FALSE(reader.HasCurrentElement());
}

// Owns a new folder for as long as the object lives and deletes it with everything inside. Files
// must be used within that scope.
class TempDir {
public:
    TempDir()
    {
        // The process id separates programs running side by side, and the counter separates
        // several folders made by one program.
        path_ = std::filesystem::temp_directory_path() /
                ("starwake_xml_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// Reads in binary mode, so the text compares byte for byte with what was written. A file that
// cannot be opened gives an empty string.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sample most tests share. Two Enemy elements stand apart with a Prop between them, and only
// the second has a child; Setting has both a text and an attribute, with different values. It is a
// raw string, so the backslashes in Path are single ones.
const char* kLevel = R"(<Level count="5" scale="0.5" active="true" name="Alpha" pos="1, 2, 3">
    <Setting value="2.5">42</Setting>
    <Flag>1</Flag>
    <Path>Assets\Graphics\Shaders\Skybox.fx</Path>
    <Enemy name="a"/>
    <Prop name="p"/>
    <Enemy name="b"><Part/></Enemy>
</Level>)";

}  // namespace

TEST(XMLReader, MalformedDocumentsReadAsDefaults)
{
    struct Case {
        const char* label;
        // A std::string and not a C string, because the row with the leading NUL would otherwise
        // end at its first character. Its explicit length of 19 is the NUL plus the 18 characters
        // of the tag.
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"blanks only", "  \n\t "},
        {"byte-order mark only", "\xEF\xBB\xBF"},
        {"declaration only", "<?xml version=\"1.0\"?>"},
        {"comment only", "<!-- nothing here -->"},
        {"text only", "just some words"},
        {"truncated start tag", "<Level count=\"5\""},
        {"truncated attribute", "<Level count=\"5"},
        {"unclosed root", "<Level count=\"5\"><Setting>3</Setting>"},
        {"truncated end tag", "<Level><Setting>3</Sett"},
        {"mismatched end tag", "<Level count=\"5\"></Other>"},
        {"unquoted attribute", "<Level count=5/>"},
        {"duplicate attribute", "<Level count=\"5\" count=\"6\"/>"},
        {"attribute without value", "<Level count/>"},
        {"unterminated comment", "<Level><!-- </Level>"},
        {"unterminated CDATA", "<Level><![CDATA[ </Level>"},
        {"leading NUL", std::string("\0<Level count=\"5\"/>", 19)},
        {"nesting 99 deep", Nested(99)},
        {"nesting 150 deep", Nested(150)},
    };
    for (const Case& c : cases) {
        XMLReader reader;
        // Several rows start with a readable Level and count before the error. They must still
        // give defaults, so a document that fails to parse is dropped as a whole and never used in
        // part.
        reader.OpenFromText(c.text);
        ExpectOnlyDefaults(reader, c.label);
    }
}

TEST(XMLReader, NestingWithinTheLimitReads)
{
    XMLReader reader;
    // The deepest nesting that is accepted; the table of malformed documents shows 99 being
    // refused.
    reader.OpenFromText(Nested(98));
    // Starts at 1 because the cursor is already on the root: 97 successful steps down make 98. The
    // failed last step leaves the cursor on the innermost element, whose count is read next.
    int depth = 1;
    while (reader.GoToChild("Level")) ++depth;
    EXPECT_EQ(depth, 98);
    EXPECT_EQ(reader.GetFloat("count"), 5.0f);
}

TEST(XMLReader, MissingEmptyAndUnreadableFilesReadAsDefaults)
{
    TempDir dir;
    {
        XMLReader reader;
        reader.Open(dir.File("Missing.xml"));
        ExpectOnlyDefaults(reader, "missing file");
    }
    {
        // Opening and closing the stream creates the file with no bytes in it, a different case
        // from a file that is not there.
        std::ofstream(dir.File("Empty.xml")).close();
        XMLReader reader;
        reader.Open(dir.File("Empty.xml"));
        ExpectOnlyDefaults(reader, "empty file");
    }
    {
        XMLReader reader;
        reader.Open(dir.Path().string());  // a folder, not a file
        ExpectOnlyDefaults(reader, "folder");
    }
    {
        XMLReader reader;
        ExpectOnlyDefaults(reader, "never opened");
        // With no document and no path, saving has to report failure.
        EXPECT_FALSE(reader.Save());
    }
}

TEST(XMLReader, ReopeningOnAMissingFileLeavesNoCursor)
{
    TempDir dir;
    XMLReader reader;
    reader.OpenFromText(kLevel);
    // Moves the cursor off the root first, so that the failed open has both an old document and an
    // old position to discard.
    ASSERT_TRUE(reader.GoToChild("Setting"));
    reader.Open(dir.File("Missing.xml"));
    ExpectOnlyDefaults(reader, "reopened");
}

TEST(XMLReader, AttributeValuesFollowTheGameRules)
{
    // For each type a row says whether the read succeeds and what it gives. The value beside a
    // false flag is not expected as a result.
    struct Case {
        const char* text;
        bool intOk;
        int intValue;
        bool floatOk;
        float floatValue;
        bool boolOk;
        bool boolValue;
    };
    // Numbers are read from the front and stop at the first character that does not fit: "2.75"
    // gives the int 2 and "0x10" gives 0. So "1e39" is the int 1, although it is too large for a
    // float, while "99999999999" fits a float but no int. A boolean is exactly true or false, or
    // else a number that reads as an int, with zero as false.
    const Case cases[] = {
        {"5", true, 5, true, 5.0f, true, true},
        {"0", true, 0, true, 0.0f, true, false},
        {" -3", true, -3, true, -3.0f, true, true},
        {"2.75", true, 2, true, 2.75f, true, true},
        {"true", false, 0, false, 0, true, true},
        {"false", false, 0, false, 0, true, false},
        {"True", false, 0, false, 0, false, false},  // tinyxml2 would take this
        {"0x10", true, 0, true, 0.0f, true, false},  // tinyxml2 would read 16
        {"abc", false, 0, false, 0, false, false},
        {"", false, 0, false, 0, false, false},
        {"99999999999", false, 0, true, 99999999999.0f, false, false},  // beyond int
        {"1e39", true, 1, false, 0, true, true},                        // beyond float
        {"nan", false, 0, false, 0, false, false},
        {"1.5e-3", true, 1, true, 0.0015f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XMLReader reader;
        // The same text is used as an attribute and as a child's text, so one row checks that both
        // places follow the same rules.
        reader.OpenFromText(std::string("<Item v=\"") + c.text + "\"><Child>" + c.text + "</Child></Item>");
        ASSERT_TRUE(reader.HasCurrentElement());
        // No row yields -77, so finding it afterwards proves that a failed read left the target
        // alone.
        int i = -77;
        float f = -77.0f;
        // Starts as the opposite of the expected value, so a read that reports success without
        // writing is caught. In failing rows it starts true, which would reveal a false written on
        // failure.
        bool b = c.boolOk ? !c.boolValue : true;
        const bool bBefore = b;
        EXPECT_EQ(reader.ReadAttribute("v", i), c.intOk);
        EXPECT_EQ(i, c.intOk ? c.intValue : -77);
        EXPECT_EQ(reader.ReadAttribute("v", f), c.floatOk);
        EXPECT_EQ(f, c.floatOk ? c.floatValue : -77.0f);
        EXPECT_EQ(reader.ReadAttribute("v", b), c.boolOk);
        EXPECT_EQ(b, c.boolOk ? c.boolValue : bBefore);
        // Unlike ReadAttribute, GetFloat has no way to report failure: an unreadable value becomes
        // 0.
        EXPECT_EQ(reader.GetFloat("v"), c.floatOk ? c.floatValue : 0.0f);
        EXPECT_EQ(reader.ReadChildInt("Child"), c.intOk ? c.intValue : 0);
        // Failure and a real false look the same here; a caller that must tell them apart needs
        // ReadAttribute.
        EXPECT_EQ(reader.ReadChildBool("Child"), c.boolOk && c.boolValue);
        // Child has no attribute v, although its parent does, so this must give 0 and not the
        // parent's value.
        EXPECT_EQ(reader.ReadChildAttributeFloat("Child", "v"), 0.0f);
        EXPECT_EQ(reader.GetElementName(), "Item");
    }
}

TEST(XMLReader, MissingAttributesLeaveTargetsAndGiveEmptyResults)
{
    XMLReader reader;
    reader.OpenFromText(kLevel);
    // The targets are preset because a missing attribute must leave them as they are, which lets a
    // caller put its default in first and ignore the result.
    int i = 8;
    float f = 8.0f;
    bool b = true;
    std::string s = "x";
    EXPECT_FALSE(reader.ReadAttribute("nope", i));
    EXPECT_FALSE(reader.ReadAttribute("nope", f));
    EXPECT_FALSE(reader.ReadAttribute("nope", b));
    EXPECT_FALSE(reader.ReadAttribute("nope", s));
    EXPECT_EQ(i, 8);
    EXPECT_EQ(f, 8.0f);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "x");
    EXPECT_EQ(reader.GetString("nope"), "");
    EXPECT_FALSE(reader.HasAttribute("Count"));  // names compare with their case
    EXPECT_TRUE(reader.ReadAttribute("name", s));
    EXPECT_EQ(s, "Alpha");
    EXPECT_TRUE(reader.ReadAttribute("active", b));
    EXPECT_TRUE(b);
}

TEST(XMLReader, VectorAndMatrixForms)
{
    XMLReader reader;
    reader.OpenFromText(
        R"(<E a="4,5,6" b="4  5" c="1, 2" d=" 7 8" e="1 2 3 4" f="" g="x 2" h="1, 2  3" k="1,,2"
              m="1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1, "
              n="2 0 0 0 0 2 0 0 0 0 2 0 5 6 7 1 99" p="5 6"/>)");
    struct V3 {
        const char* name;
        float x, y, z;
    };
    // For three numbers a run of commas and spaces counts as one separator, so "1,,2" gives 1 and
    // 2, and the component that is missing becomes 0.
    const V3 v3[] = {{"a", 4, 5, 6}, {"h", 1, 2, 3}, {"k", 1, 2, 0}, {"f", 0, 0, 0}, {"missing", 0, 0, 0}};
    for (const V3& c : v3) {
        const Vector3 v = reader.GetVector3(c.name);
        EXPECT_EQ(v.x, c.x) << c.name;
        EXPECT_EQ(v.y, c.y) << c.name;
        EXPECT_EQ(v.z, c.z) << c.name;
    }
    struct V2 {
        const char* name;
        float x, y;
    };
    // Two numbers are split more strictly, with each space ending a field. The second space in "4
    // 5" leaves an empty field, giving 4 and 0, and the leading space in " 7 8" gives 0 and 7. A
    // field that is no number, as in "x 2", counts as 0.
    const V2 v2[] = {{"b", 4, 0}, {"c", 1, 2}, {"d", 0, 7}, {"g", 0, 2}, {"f", 0, 0}, {"missing", 0, 0}};
    for (const V2& c : v2) {
        const Vector2 v = reader.GetVector2(c.name);
        EXPECT_EQ(v.x, c.x) << c.name;
        EXPECT_EQ(v.y, c.y) << c.name;
    }
    const Vector4 v4 = reader.GetVector4("e");
    EXPECT_EQ(v4.x, 1);
    EXPECT_EQ(v4.y, 2);
    EXPECT_EQ(v4.z, 3);
    EXPECT_EQ(v4.w, 4);

    // The numbers fill the matrix row by row, so the thirteenth, 10, lands at (3, 0). The trailing
    // comma in this attribute does no harm.
    const Matrix44 m = reader.GetMatrix("m");
    EXPECT_EQ(m(3, 0), 10);
    EXPECT_EQ(m(3, 1), 20);
    EXPECT_EQ(m(3, 2), 30);
    EXPECT_EQ(m(0, 0), 1);
    EXPECT_EQ(m(0, 1), 0);
    const Matrix44 n = reader.GetMatrix("n");  // seventeen numbers: the last is ignored
    EXPECT_EQ(n(0, 0), 2);
    EXPECT_EQ(n(3, 0), 5);
    EXPECT_EQ(n(3, 3), 1);
    const Matrix44 p = reader.GetMatrix("p");  // two numbers: the rest stays identity
    EXPECT_EQ(p(0, 0), 5);
    EXPECT_EQ(p(0, 1), 6);
    EXPECT_EQ(p(1, 1), 1);
    EXPECT_EQ(p(3, 3), 1);
    const Matrix44 identity = reader.GetMatrix("missing");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(identity.m[i], (i % 5 == 0) ? 1.0f : 0.0f);
}

TEST(XMLReader, NavigatesChildrenSiblingsAndParent)
{
    XMLReader reader;
    reader.OpenFromText(kLevel);
    EXPECT_EQ(reader.GetElementName(), "Level");
    // The root is the single top-level element here, so it has no sibling.
    EXPECT_FALSE(reader.HasNextSiblingElement());
    reader.GoToParent();  // the root's parent is the document
    EXPECT_EQ(reader.GetElementName(), "Level");

    ASSERT_TRUE(reader.GoToChild("Enemy"));
    EXPECT_EQ(reader.GetString("name"), "a");
    EXPECT_TRUE(reader.HasNextSiblingElement());
    EXPECT_FALSE(reader.HasChildElement());
    // Steps over the Prop that stands between the two Enemy elements.
    ASSERT_TRUE(reader.GoToNextSameName());
    EXPECT_EQ(reader.GetString("name"), "b");
    EXPECT_TRUE(reader.HasChildElement());
    EXPECT_FALSE(reader.HasNextSiblingElement());
    // There is no third Enemy. The failed step must leave the cursor on the second one, as the
    // next check shows.
    EXPECT_FALSE(reader.GoToNextSameName());
    EXPECT_EQ(reader.GetString("name"), "b");
    reader.GoToParent();
    EXPECT_EQ(reader.GetElementName(), "Level");

    ASSERT_TRUE(reader.GoToFirstChild());
    EXPECT_EQ(reader.GetElementName(), "Setting");
    std::string order;
    // A do loop, because the cursor already stands on the first child; testing first would lose
    // Setting from the list.
    do order += reader.GetElementName() + " ";
    while (reader.GoToNextSibling());
    EXPECT_EQ(order, "Setting Flag Path Enemy Prop Enemy ");
    reader.GoToStart();
    ASSERT_TRUE(reader.GoToChild("Flag"));
    ASSERT_TRUE(reader.GoToNextSibling("Prop"));
    // The search for a sibling runs forward only. Flag exists but lies before Prop, so it is not
    // found and the cursor stays.
    EXPECT_FALSE(reader.GoToNextSibling("Flag"));
    EXPECT_EQ(reader.GetElementName(), "Prop");
    EXPECT_FALSE(reader.GoToChild("Anything"));
    EXPECT_EQ(reader.GetElementName(), "Prop");
}

TEST(XMLReader, TopLevelSiblingsAreReachedAndTheirParentIsTheDocument)
{
    // Some save files hold several top-level elements one after another.
    XMLReader reader;
    reader.OpenFromText("<Event id=\"a\"/><Dialogue id=\"b\"/><Event id=\"c\"><Line/></Event>");
    EXPECT_EQ(reader.GetString("id"), "a");
    EXPECT_TRUE(reader.HasNextSiblingElement());
    // Skips the Dialogue in between, just as it does among the children of an element.
    ASSERT_TRUE(reader.GoToNextSameName());
    EXPECT_EQ(reader.GetString("id"), "c");
    // A top-level element has no parent element, so the cursor stays on c and does not jump back
    // to the first element.
    reader.GoToParent();
    EXPECT_EQ(reader.GetString("id"), "c");
    ASSERT_TRUE(reader.GoToChild("Line"));
    reader.GoToParent();
    EXPECT_EQ(reader.GetString("id"), "c");
    // Returns to the first top-level element, a. From c there would be no Dialogue ahead to find.
    reader.GoToStart();
    ASSERT_TRUE(reader.GoToNextSibling("Dialogue"));
    EXPECT_EQ(reader.GetString("id"), "b");
    ASSERT_TRUE(reader.GoToNextSibling());
    EXPECT_EQ(reader.GetString("id"), "c");
    EXPECT_FALSE(reader.HasNextSiblingElement());
}

TEST(XMLReader, ReadsThroughChildrenReturnToTheStartingElement)
{
    XMLReader reader;
    reader.OpenFromText(kLevel);
    // Setting holds 42 as text and 2.5 as its attribute, so mixing up the two kinds of read would
    // show.
    EXPECT_EQ(reader.ReadChildInt("Setting"), 42);
    EXPECT_TRUE(reader.ReadChildBool("Flag"));
    EXPECT_EQ(reader.ReadChildText("Path"), "Assets\\Graphics\\Shaders\\Skybox.fx");
    EXPECT_EQ(reader.ReadChildAttribute("Setting", "value"), "2.5");
    EXPECT_EQ(reader.ReadChildAttributeFloat("Setting", "value"), 2.5f);
    EXPECT_EQ(reader.ReadChildText("Enemy"), "");  // present without text
    // All the reads above went into children, yet the cursor is still on the element where they
    // started.
    EXPECT_EQ(reader.GetElementName(), "Level");

    // A missing child, on an element that is not the root: nothing read, cursor stays.
    ASSERT_TRUE(reader.GoToChild("Enemy"));
    // The second Enemy has a name of its own, b, which a read through a missing child could
    // wrongly return if it fell back to the current element.
    ASSERT_TRUE(reader.GoToNextSameName());
    EXPECT_EQ(reader.ReadChildText("Missing"), "");
    EXPECT_EQ(reader.ReadChildAttribute("Missing", "name"), "");  // not the element's own name
    EXPECT_EQ(reader.ReadChildAttributeFloat("Missing", "name"), 0.0f);
    EXPECT_EQ(reader.ReadChildInt("Missing"), 0);
    EXPECT_FALSE(reader.ReadChildBool("Missing"));
    EXPECT_EQ(reader.GetString("name"), "b");
}

TEST(XMLReader, CreateWritesAnEmptyRootAndSaveWritesTheDocument)
{
    TempDir dir;
    const std::string path = dir.File("Props.xml");
    {
        XMLReader writer;
        writer.Create(path, "Level");
        // Create writes the file at once, before any Save. The comparison is exact, including the
        // line break and the single space before the end tag.
        EXPECT_EQ(ReadWholeFile(path), "<Level>\n </Level>");
        EXPECT_EQ(writer.GetElementName(), "Level");
        // AddChild moves the cursor to the new element, so the attributes below go to Prop.
        // GoToParent is needed before adding Note, which would otherwise end up inside Prop.
        ASSERT_TRUE(writer.AddChild("Prop"));
        writer.SetAttribute("name", "Crate <big> & \"heavy\"");
        writer.SetAttributeFloat("health", 0.1f);
        // Floats are written with six significant digits, so this one is rounded to 1.23457e+06
        // and does not come back exactly.
        writer.SetAttributeFloat("far", 1234567.0f);
        writer.SetAttributeInt("id", -12);
        writer.SetAttributeBool("active", true);
        writer.SetAttributeBool("constant", false);
        writer.SetAttributeInt("id", 7);  // replaced in place
        writer.GoToParent();
        ASSERT_TRUE(writer.AddChild("Note"));
        writer.SetText("hello");
        writer.GoToParent();
        EXPECT_TRUE(writer.Save());
    }
    XMLReader reader;
    // A second reader opens the saved file, so the values below come from disk and not from the
    // writer's memory.
    reader.Open(path);
    ASSERT_TRUE(reader.GoToChild("Prop"));
    EXPECT_EQ(reader.GetString("name"), "Crate <big> & \"heavy\"");
    EXPECT_EQ(reader.GetString("health"), "0.1");
    EXPECT_EQ(reader.GetString("far"), "1.23457e+06");
    EXPECT_EQ(reader.GetString("id"), "7");
    // Booleans are stored as 1 and 0, which the boolean rule reads back as true and false.
    EXPECT_EQ(reader.GetString("active"), "1");
    EXPECT_EQ(reader.GetString("constant"), "0");
    reader.GoToParent();
    EXPECT_EQ(reader.ReadChildText("Note"), "hello");
    const std::string saved = ReadWholeFile(path);
    // Checks the raw text: special characters are escaped, and the attributes keep the order in
    // which they were first set. The id stays in third place with its new value, although it was
    // set again last.
    EXPECT_NE(
        saved.find("name=\"Crate &lt;big&gt; &amp; &quot;heavy&quot;\" health=\"0.1\" far=\"1.23457e+06\" "
                   "id=\"7\" active=\"1\" constant=\"0\""),
        std::string::npos)
        << saved;
}

TEST(XMLReader, DeleteChildrenEmptiesTheCurrentElement)
{
    XMLReader reader;
    reader.OpenFromText(kLevel);
    reader.DeleteChildren();
    EXPECT_FALSE(reader.HasChildElement());
    EXPECT_EQ(reader.GetElementName(), "Level");
    EXPECT_EQ(reader.GetString("name"), "Alpha");  // attributes stay
    ASSERT_TRUE(reader.AddChild("Fresh"));
    // Adding moved the cursor onto Fresh itself, so it has to go back up before Fresh can be found
    // as a child.
    reader.GoToParent();
    EXPECT_TRUE(reader.GoToChild("Fresh"));
}

TEST(XMLReader, GamePathsWithBackslashesAndOtherCaseOpen)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "LevelData" / "Saved Level");
    std::ofstream(dir.Path() / "LevelData" / "Saved Level" / "Music.xml") << "<Music track=\"Calm\"/>";
    // Differs from the real path in its separators and in the case of both a folder and the file
    // name, so opening it needs a search for the matching names.
    const std::string gamePath = dir.Path().string() + "\\leveldata\\Saved Level\\MUSIC.xml";
    XMLReader reader;
    reader.Open(gamePath);
    EXPECT_EQ(reader.GetString("track"), "Calm");
    reader.SetAttribute("track", "Battle");
    // Saving must go to the file that was found. The check below reads it under its real name, so
    // a second file created with the other spelling would not pass.
    EXPECT_TRUE(reader.Save());
    EXPECT_NE(ReadWholeFile((dir.Path() / "LevelData" / "Saved Level" / "Music.xml").string()).find("Battle"),
              std::string::npos);
}

TEST(XMLReader, SaveToAnUnwritablePathFails)
{
    TempDir dir;
    XMLReader reader;
    // The folder does not exist, so the file cannot be created, and the reader is left without a
    // root element instead of holding one that could not be stored.
    reader.Create(dir.File("NoSuchFolder/File.xml"), "Root");
    ExpectOnlyDefaults(reader, "uncreatable file");
    EXPECT_FALSE(reader.Save());
    // Neither Create nor Save may make the missing folder in order to succeed.
    EXPECT_FALSE(std::filesystem::exists(dir.File("NoSuchFolder/File.xml")));
}
