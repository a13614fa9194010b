// Solar flare countdown: warning, strike, switch-off, restarts and the level's settings.
#include "level/SolarFlareHandler.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "level/LevelTestSupport.h"
#include "shell/XMLReader.h"

namespace {

using Sent = std::vector<std::pair<int, int>>;

// Goes through Subscriber's broadcast rather than a call on the handler, so it reaches a handler
// only while that handler is subscribed.
void SwitchOn()
{
    Subscriber::Send(Message(MSG_ACTIVATE_SOLAR_FLARE));
}
void SwitchOff()
{
    Subscriber::Send(Message(MSG_INACTIVATE_SOLAR_FLARE));
}

// The log takes in only the two messages the handler sends out, so the switch messages never show
// up in the expected lists. Tests that set no times run on the handler's defaults, a 6 s warning.
class SolarFlareTest : public ::testing::Test {
protected:
    MessageLog log{MSG_SOLAR_FLARE_WARNING, MSG_SOLAR_FLARE_STRIKES};
    SolarFlareHandler flare;
};

}  // namespace

TEST_F(SolarFlareTest, WarningShowsWholeSeconds)
{
    // The warning carries an int, cut down and not rounded: 2.9 gives 2 and 0.5 gives 0. The 1e20
    // case needs a clamp, because converting a float beyond the int range is undefined in C++.
    const std::pair<float, int> cases[] = {{6.0f, 6}, {2.5f, 2}, {2.9f, 2},
                                           {0.5f, 0}, {0.0f, 0}, {1e20f, std::numeric_limits<int>::max()}};
    for (const auto& [seconds, shown] : cases) {
        flare.start_up_time = seconds;
        SwitchOn();
        EXPECT_EQ(log.Take(), (Sent{{MSG_SOLAR_FLARE_WARNING, shown}})) << seconds;
        // A timer of 0 means the countdown has just begun; -1 means none is running.
        EXPECT_EQ(flare.timer, 0.0f);
    }
}

TEST_F(SolarFlareTest, StrikesWhenTheStepsReachTheWarningTime)
{
    flare.start_up_time = 2.5f;
    flare.damage_per_second = 7.5f;
    flare.Advance(1.0f);
    EXPECT_EQ(flare.timer, -1.0f) << "idle: no countdown before the switch-on";
    SwitchOn();
    log.Take();
    // Four steps make 2.0 s, short of 2.5. The fifth lands exactly on 2.5, as halves add up
    // without rounding in a float, so reaching the time is enough to strike.
    for (int i = 0; i < 4; ++i) flare.Advance(0.5f);
    EXPECT_TRUE(log.messages.empty());
    flare.Advance(0.5f);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].type, MSG_SOLAR_FLARE_STRIKES);
    // The damage travels as float data, which is why a strike appears with 0 in the Sent pairs
    // elsewhere.
    EXPECT_EQ(log.messages[0].GetFloatData(), 7.5f);
    EXPECT_EQ(flare.timer, -1.0f);
    log.Take();
    for (int i = 0; i < 10; ++i) flare.Advance(0.5f);
    EXPECT_TRUE(log.messages.empty()) << "one strike; it lasts in its receivers";

    SwitchOn();
    for (int i = 0; i < 5; ++i) flare.Advance(0.5f);
    EXPECT_EQ(log.Take(), (Sent{{MSG_SOLAR_FLARE_WARNING, 2}, {MSG_SOLAR_FLARE_STRIKES, 0}}))
        << "a new countdown after a strike";
}

TEST_F(SolarFlareTest, SwitchOffDuringTheCountdownPreventsTheStrike)
{
    SwitchOn();
    flare.Advance(0.1f);
    SwitchOff();
    EXPECT_EQ(flare.timer, -1.0f);
    // Ten seconds of steps, well past the 6 s at which the strike would have come.
    for (int i = 0; i < 100; ++i) flare.Advance(0.1f);
    EXPECT_EQ(log.Take(), (Sent{{MSG_SOLAR_FLARE_WARNING, 6}}));
}

TEST_F(SolarFlareTest, ASecondSwitchOnRestartsTheCountdown)
{
    SwitchOn();
    for (int i = 0; i < 2; ++i) flare.Advance(0.5f);
    SwitchOn();
    // These steps end 5.5 s after the second switch-on but 6.5 s after the first, so a countdown
    // that had kept its old start would already have struck.
    for (int i = 0; i < 11; ++i) flare.Advance(0.5f);
    EXPECT_EQ(log.Take(), (Sent{{MSG_SOLAR_FLARE_WARNING, 6}, {MSG_SOLAR_FLARE_WARNING, 6}}));
    flare.Advance(0.5f);
    EXPECT_EQ(log.Take(), (Sent{{MSG_SOLAR_FLARE_STRIKES, 0}})) << "6 s after the second switch-on";
}

TEST_F(SolarFlareTest, SettingsFromTheSolarFlaresElement)
{
    // A setting that is missing, empty, not a number or too large for a float (1e99) leaves its
    // default of 6 or 3, without disturbing the other setting.
    struct Case {
        const char* element;
        float startUp, damage;
    } cases[] = {
        {"<SolarFlares/>", 6.0f, 3.0f},
        {R"(<SolarFlares start_up_time="2.5" damage_per_second="12"/>)", 2.5f, 12.0f},
        {R"(<SolarFlares damage_per_second="0.25"/>)", 6.0f, 0.25f},
        {R"(<SolarFlares start_up_time="soon" damage_per_second=""/>)", 6.0f, 3.0f},
        {R"(<SolarFlares start_up_time="1e99"/>)", 6.0f, 3.0f},
    };
    for (const Case& c : cases) {
        // A new handler for each case, so that a default seen here cannot be a value left by the
        // case before.
        SolarFlareHandler handler;
        XMLReader reader;
        reader.OpenFromText(c.element);
        handler.Load(reader);
        EXPECT_EQ(handler.start_up_time, c.startUp) << c.element;
        EXPECT_EQ(handler.damage_per_second, c.damage) << c.element;
        EXPECT_EQ(handler.timer, -1.0f);
    }
}

TEST(SolarFlareLevel, WithoutAHandlerNothingAnswersTheSwitch)
{
    MessageLog log{MSG_SOLAR_FLARE_WARNING, MSG_SOLAR_FLARE_STRIKES};
    // Held by pointer so that it can be destroyed in mid-test. Its destruction has to end both
    // subscriptions, or the switch-on below would be delivered to a dead object.
    auto handler = std::make_unique<SolarFlareHandler>();
    EXPECT_TRUE(handler->IsSubscribed(MSG_ACTIVATE_SOLAR_FLARE));
    EXPECT_TRUE(handler->IsSubscribed(MSG_INACTIVATE_SOLAR_FLARE));
    handler.reset();
    SwitchOn();
    EXPECT_TRUE(log.messages.empty());
}
