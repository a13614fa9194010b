// Numbers in effect files: the forms the parser accepts and the values it reads, the same
// under any process locale.
#include "platform/gpu/FxParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CommaLocale.h"

using namespace gpu;

namespace {

// Parses one variable declaration "<type> V = <init>;" and gives its initial components.
bool ParseInitial(const std::string& declaration, std::vector<double>& values, std::string& error)
{
    // The path is ignored: whatever file the parser asks for, it gets the declaration.
    FxFileReader reader = [&](const std::string&, std::string& text) {
        text = declaration;
        return true;
    };
    FxDescription description;
    if (!ParseEffect("Main.fx", reader, description, error)) return false;
    // Exactly one variable must have come out, since the next step reads the first entry without
    // checking.
    if (description.variables.size() != 1) {
        error = "expected one variable";
        return false;
    }
    values = description.variables[0].init;
    return true;
}

struct Case {
    const char* declaration;
    bool parses;
    std::vector<double> values;
};

// The comma in 1,5 is no decimal mark and must fail under any locale; 1e999 must fail too, being
// beyond the range of a double. The word true counts as the number 1.
const Case kCases[] = {
    {"float V = 0.5;", true, {0.5}},
    {"float V = -2.25;", true, {-2.25}},
    {"float V = +3;", true, {3}},
    {"float V = .5;", true, {0.5}},
    {"float V = 1e3;", true, {1000}},
    {"float V = 0.25f;", true, {0.25}},
    {"vec4 V = (1, 0.5, 0.25, 1.0f);", true, {1, 0.5, 0.25, 1}},
    {"float V = true;", true, {1}},
    {"float V = 1,5;", false, {}},
    {"float V = x;", false, {}},
    {"float V = 1e999;", false, {}},
};

void CheckCases(const char* label)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(label) + ": " + c.declaration);
        std::vector<double> values;
        std::string error;
        EXPECT_EQ(ParseInitial(c.declaration, values, error), c.parses) << error;
        if (c.parses) {
            EXPECT_EQ(values, c.values);
        }
    }
}

}  // namespace

TEST(FxParser, ReadsNumbers)
{
    CheckCases("C locale");
}

TEST(FxParser, ReadsNumbersWhateverTheLocale)
{
    CommaLocale comma;
    // Without the locale in force this would merely repeat the test above, so it is skipped
    // instead of passing for the wrong reason.
    if (!comma.Active()) GTEST_SKIP() << "localedef could not build de_DE";
    CheckCases("decimal-comma locale");
}
