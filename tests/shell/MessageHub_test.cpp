// The message bus: delivery order, re-entrant sends, subscribing and leaving during
// delivery, and subscribers that are destroyed while still in lists.
#include "shell/MessageHub.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/EventEngine.h"
#include "shell/Subscriber.h"

namespace {

// Every delivery is logged as "<name>:<type>" into one shared journal.
class Recorder : public Subscriber {
public:
    // The journal is held by reference so that the recorders of a test write to one list, which
    // makes the order between them visible. It must outlive them: it belongs to the fixture, while
    // they are locals of the test.
    Recorder(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal)
    {
    }

    void Notify(Message message) override
    {
        // The entry and last are written before onNotify runs, so whatever the handler sends in
        // turn is logged after this delivery.
        journal_.push_back(name_ + ":" + std::to_string(message.type));
        last = message;
        if (onNotify) onNotify(message);
    }

    std::function<void(Message)> onNotify;
    Message last{-1};

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// Compares the length of each list before and after a test. The recorders are locals, destroyed
// when the test body ends and before TearDown runs, so a subscription that outlived its recorder
// shows up as a count mismatch.
class MessageHubTest : public ::testing::Test {
protected:
    // The hub's own members (the dialogue engine among them) stay in their lists.
    void SetUp() override
    {
        MessageHub::Create();
        for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type)
            before[type] = MessageHub::Get()->GetSubscribers(type).count;
    }

    // Every test leaves the lists as it found them (the recorders' destructors leave them):
    // only the hub's own event engine stays, in the list of MSG_TRIGGER_EVENT.
    void TearDown() override
    {
        for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type)
            EXPECT_EQ(MessageHub::Get()->GetSubscribers(type).count, before[type]) << type;
    }

    int before[MESSAGE_TYPE_COUNT] = {};

    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(MessageHubTest, DeliversInSubscriptionOrderWithValueAndData)
{
    Recorder a("a", journal), b("b", journal);
    // b joins first although a was constructed first, so the journal shows that joining decides
    // the order. The number after the colon is the message type.
    b.Subscribe(MSG_WINDOW_RESIZED);
    a.Subscribe(MSG_WINDOW_RESIZED);
    MessageHub::Get()->Send(Message(MSG_WINDOW_RESIZED, 800, 600));
    EXPECT_EQ(journal, (Journal{"b:47", "a:47"}));
    EXPECT_EQ(a.last.value, 800);
    EXPECT_EQ(a.last.data, 600);
}

TEST_F(MessageHubTest, FloatDataArrivesUnchanged)
{
    Recorder a("a", journal);
    a.Subscribe(MSG_SET_SENSITIVITY);
    Subscriber::Send(Message::WithFloat(MSG_SET_SENSITIVITY, 0, 50 * 0.02f));
    // Exact equality with the same expression on both sides: the float must come back out of the
    // message with no rounding.
    EXPECT_EQ(a.last.GetFloatData(), 50 * 0.02f);
}

TEST_F(MessageHubTest, SubscribingTwiceLeavesOneEntry)
{
    Recorder a("a", journal);
    a.Subscribe(MSG_QUIT);
    a.Subscribe(MSG_QUIT);
    EXPECT_EQ(MessageHub::Get()->GetSubscribers(MSG_QUIT).count, 1);
    MessageHub::Get()->Send(Message(MSG_QUIT));
    EXPECT_EQ(journal, (Journal{"a:6"}));
}

TEST_F(MessageHubTest, AFifthSubscriberGrowsTheListToTen)
{
    // The lists hold pointers to subscribers, so each recorder is allocated on its own; one stored
    // directly in the vector would move when the vector grows.
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 0; i < 5; ++i) {
        recorders.push_back(std::make_unique<Recorder>(std::to_string(i), journal));
        recorders.back()->Subscribe(MSG_ENTITY_DIED);
    }
    const GrowingArray<Subscriber*>& list = MessageHub::Get()->GetSubscribers(MSG_ENTITY_DIED);
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.capacity, 10);
    MessageHub::Get()->Send(Message(MSG_ENTITY_DIED, 3));
    EXPECT_EQ(journal, (Journal{"0:24", "1:24", "2:24", "3:24", "4:24"}));
}

TEST_F(MessageHubTest, ASubscriberAddedDuringDeliveryReceivesTheSameMessage)
{
    Recorder a("a", journal), b("b", journal), late("late", journal);
    a.Subscribe(MSG_ACTIVATE);
    b.Subscribe(MSG_ACTIVATE);
    // late is appended while the walk is at a. The walk goes on to the list's present end, so late
    // is reached after b.
    a.onNotify = [&](Message) { late.Subscribe(MSG_ACTIVATE); };
    MessageHub::Get()->Send(Message(MSG_ACTIVATE, 9));
    EXPECT_EQ(journal, (Journal{"a:17", "b:17", "late:17"}));
    EXPECT_EQ(late.last.value, 9);
}

TEST_F(MessageHubTest, NestedSendsAreDeliveredDepthFirst)
{
    Recorder a("a", journal), b("b", journal), c("c", journal);
    a.Subscribe(MSG_ENTITY_DIED);
    b.Subscribe(MSG_ENTITY_DIED);
    c.Subscribe(MSG_TRIGGER_EVENT);
    // This send completes before b hears the first message. The event engine also sits in the
    // second list, but it is no Recorder and so does not show in the journal.
    a.onNotify = [](Message) { Subscriber::Send(Message(MSG_TRIGGER_EVENT, 5)); };
    MessageHub::Get()->Send(Message(MSG_ENTITY_DIED));
    EXPECT_EQ(journal, (Journal{"a:24", "c:16", "b:24"}));
}

TEST_F(MessageHubTest, LeavingDuringDeliveryMovesTheLastIntoTheHole)
{
    // a leaves from its own handler: c moves into slot 0, which the walk has passed, so c
    // misses this message and hears the next one.
    Recorder a("a", journal), b("b", journal), c("c", journal);
    a.Subscribe(MSG_INACTIVATE_SOLAR_FLARE);
    b.Subscribe(MSG_INACTIVATE_SOLAR_FLARE);
    c.Subscribe(MSG_INACTIVATE_SOLAR_FLARE);
    a.onNotify = [&](Message) { a.Unsubscribe(MSG_INACTIVATE_SOLAR_FLARE); };
    MessageHub::Get()->Send(Message(MSG_INACTIVATE_SOLAR_FLARE));
    EXPECT_EQ(journal, (Journal{"a:40", "b:40"}));
    journal.clear();
    MessageHub::Get()->Send(Message(MSG_INACTIVATE_SOLAR_FLARE));
    // c now holds slot 0 and b kept slot 1, so a departure can change the order of those that
    // stay.
    EXPECT_EQ(journal, (Journal{"c:40", "b:40"}));
}

TEST_F(MessageHubTest, ADestroyedSubscriberLeavesEveryList)
{
    Recorder keep("keep", journal);
    auto gone = std::make_unique<Recorder>("gone", journal);
    gone->Subscribe(MSG_ENEMY_ENGAGED);
    gone->Subscribe(MSG_ENEMY_DISENGAGED);
    keep.Subscribe(MSG_ENEMY_ENGAGED);
    // The destructor has to take it out of both lists; a pointer left behind would be called by
    // the sends below.
    gone.reset();
    MessageHub::Get()->Send(Message(MSG_ENEMY_ENGAGED));
    MessageHub::Get()->Send(Message(MSG_ENEMY_DISENGAGED));
    EXPECT_EQ(journal, (Journal{"keep:26"}));
}

TEST_F(MessageHubTest, ASubscriberDeletedByAnotherDuringDeliveryIsNotCalled)
{
    Recorder a("a", journal);
    auto victim = std::make_unique<Recorder>("victim", journal);
    a.Subscribe(MSG_PLAYER_DIED);
    victim->Subscribe(MSG_PLAYER_DIED);
    // victim stands after a in the list and is gone before its turn, so the walk has to use the
    // list as it is now, not an end or an entry read beforehand.
    a.onNotify = [&](Message) { victim.reset(); };
    MessageHub::Get()->Send(Message(MSG_PLAYER_DIED));
    EXPECT_EQ(journal, (Journal{"a:2"}));
}

TEST_F(MessageHubTest, ACopyIsInNoListAndItsDeathLeavesTheOriginal)
{
    Recorder original("original", journal);
    original.Subscribe(MSG_PAUSE);
    {
        // The copy takes over the name and the journal but no subscriptions. Its destructor must
        // not remove the original's entry, which the send after this scope checks.
        Recorder copy(original);
        EXPECT_FALSE(copy.IsSubscribed(MSG_PAUSE));
    }
    MessageHub::Get()->Send(Message(MSG_PAUSE));
    EXPECT_EQ(journal, (Journal{"original:4"}));
}

TEST_F(MessageHubTest, UnusedAndInvalidTypesReachNobody)
{
    Recorder a("a", journal);
    // a joins each type in the range but 29, so a bad type mapped onto some other list would show
    // in the journal.
    for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type)
        if (type != 29) a.Subscribe(type);
    a.Subscribe(-1);
    a.Subscribe(50);
    EXPECT_FALSE(a.IsSubscribed(29));
    // The last value is the smallest int, written as a difference because 2147483648 does not fit
    // in an int.
    const int types[] = {29, -1, 50, 1000, -2147483647 - 1};
    for (int type : types) MessageHub::Get()->Send(Message(type));
    EXPECT_TRUE(journal.empty());
    a.Unsubscribe(-1);
    a.Unsubscribe(77);
    a.UnsubscribeAll();
    for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type) EXPECT_FALSE(a.IsSubscribed(type));
}

TEST_F(MessageHubTest, LeavingAListNotJoinedChangesNothing)
{
    Recorder a("a", journal), b("b", journal);
    a.Subscribe(MSG_CHECKPOINT);
    b.Unsubscribe(MSG_CHECKPOINT);
    MessageHub::Get()->Send(Message(MSG_CHECKPOINT, 2));
    EXPECT_EQ(journal, (Journal{"a:14"}));
}

TEST(PlayerAction, WordsGiveTheirCodes)
{
    // A word's place in the table is its code, from Forward at 0 to EMP at 10.
    const char* words[] = {"Forward", "Turn",         "Brake",          "Boost",         "Roll",
                           "Dodge",   "ShootPrimary", "ShootSecondary", "ChangePrimary", "ChangeSecondary",
                           "EMP"};
    for (int code = 0; code < PLAYER_ACTION_COUNT; ++code) {
        PlayerAction action = PlayerAction::EMP;
        ASSERT_TRUE(PlayerActionFromName(words[code], action)) << words[code];
        EXPECT_EQ(static_cast<int>(action), code);
    }
    // Lookups are case-sensitive, and a failed one leaves the output as it was, here Roll.
    PlayerAction action = PlayerAction::Roll;
    EXPECT_FALSE(PlayerActionFromName("forward", action));
    EXPECT_FALSE(PlayerActionFromName("", action));
    EXPECT_EQ(action, PlayerAction::Roll);
}

TEST_F(MessageHubTest, TheEventEngineIsTheFirstReceiverOfTriggerRequests)
{
    MessageHub* hub = MessageHub::Get();
    ASSERT_NE(hub->GetEventEngine(), nullptr);
    const GrowingArray<Subscriber*>& list = hub->GetSubscribers(MSG_TRIGGER_EVENT);
    // A recorder left over from another test would break this count, which is one reason TearDown
    // compares the lists.
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list[0], hub->GetEventEngine());
    for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type) {
        if (type != MSG_TRIGGER_EVENT) {
            EXPECT_FALSE(hub->GetEventEngine()->IsSubscribed(type)) << type;
        }
    }
}
