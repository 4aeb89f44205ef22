// The message bus: order, duplicates, re-entrancy, and subscribing or unsubscribing during delivery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameEnums.h"
#include "frame/Send.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

// Every receiver writes its name into one shared journal, so a test reads the order of the calls.
struct Journal {
    std::vector<std::string> calls;
};

// Handlers bound to a Receiver keep its address, so a receiver must stay in place and alive for as
// long as messages may still be sent to it.
struct Receiver {
    Receiver(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    Journal& journal;
    std::string name;
    // Starts at a size that no test sends, so a later 0 proves that a delivery with an empty
    // payload really took place.
    std::size_t lastSize = 99;
    // Only compared as an address, never read through: the payload of a braced send is a temporary
    // that is gone once the send statement ends.
    const MsgArg* lastData = nullptr;
    std::function<void()> onCall;

    // The name is recorded before the hook runs. Whatever the hook sends therefore appears in the
    // journal after this receiver, which is what lets the nested test read the true order of
    // calls.
    void OnMsg(std::span<const MsgArg> objs) {
        journal.calls.push_back(name);
        lastSize = objs.size();
        lastData = objs.data();
        if (onCall) onCall();
    }
    // Has the same signature as OnMsg, so two handlers on one object can differ by method alone.
    void OnOther(std::span<const MsgArg>) { journal.calls.push_back(name + ".other"); }
    // Takes no payload; Bind accepts this form too, and the handler is still called when the
    // message carries arguments.
    void OnBare() { journal.calls.push_back(name + ".bare"); }

    // Makes a new value on each call. Unsubscribing with such a value works because handlers
    // compare by object and method, not by the identity of the handler value.
    BroadcastCallBack Handler() { return BroadcastCallBack::Bind<&Receiver::OnMsg>(this); }
};

// The bus is one shared instance, so it is reset on both sides of each test; otherwise handlers
// bound to the local receivers of a finished test would stay subscribed.
class SendTest : public ::testing::Test {
protected:
    void SetUp() override { Send::ResetInstance(); }
    void TearDown() override { Send::ResetInstance(); }
    Journal journal;
};

TEST(SendTypeTest, KeepsTheFixedNumbers) {
    EXPECT_EQ(static_cast<int>(SendType::TimeUpdate), 1);
    EXPECT_EQ(static_cast<int>(SendType::GoldChange), 6);
    EXPECT_EQ(static_cast<int>(SendType::FreshUpgradeWindow), 29);
    EXPECT_EQ(static_cast<int>(SendType::OnClickObj), 62);
    EXPECT_EQ(static_cast<int>(SendType::OnRichManClose), 79);
    EXPECT_EQ(static_cast<int>(SendType::FreshSpotlight), 82);
    // A fatal check, because the loop below is only meaningful for the full list.
    ASSERT_EQ(EnumNames<SendType>::items.size(), 82u);
    // The numbers run without gaps in list order: index 0 holds 1 and index 81 holds 82. Inserting
    // an enumerator in the middle would shift the later ones and fail here.
    for (std::size_t i = 0; i < EnumNames<SendType>::items.size(); ++i) {
        EXPECT_EQ(static_cast<int>(EnumNames<SendType>::items[i].first), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(EnumName(SendType::SignChane), "SignChane");
}

TEST(BroadcastCallBackTest, IdentityIsObjectAndMethod) {
    Journal journal;
    Receiver a(journal, "a");
    Receiver b(journal, "b");
    EXPECT_EQ(BroadcastCallBack::Bind<&Receiver::OnMsg>(&a), BroadcastCallBack::Bind<&Receiver::OnMsg>(&a));
    EXPECT_NE(BroadcastCallBack::Bind<&Receiver::OnMsg>(&a), BroadcastCallBack::Bind<&Receiver::OnMsg>(&b));
    EXPECT_NE(BroadcastCallBack::Bind<&Receiver::OnMsg>(&a), BroadcastCallBack::Bind<&Receiver::OnOther>(&a));
    // Static, so that the lambda below can use it without a capture; a lambda with captures would
    // not convert to a plain function pointer.
    static int freeCalls = 0;
    BroadcastCallBack::FreeFunction f = [](std::span<const MsgArg>) { ++freeCalls; };
    BroadcastCallBack::FreeFunction g = [](std::span<const MsgArg>) {};
    EXPECT_EQ(BroadcastCallBack(f), BroadcastCallBack(f));
    EXPECT_NE(BroadcastCallBack(f), BroadcastCallBack(g));
    // A free function is called without any object, here with an empty payload.
    BroadcastCallBack{f}({});
    EXPECT_EQ(freeCalls, 1);
}

// b subscribes before a, so the expected order can only come from the order of subscription and
// not from the names or the order of declaration.
TEST_F(SendTest, DeliversInSubscriptionOrderAndIgnoresDuplicates) {
    Receiver a(journal, "a");
    Receiver b(journal, "b");
    Receiver c(journal, "c");
    Send::RegisterMsg(SendType::GoldChange, b.Handler());
    Send::RegisterMsg(SendType::GoldChange, a.Handler());
    Send::RegisterMsg(SendType::GoldChange, b.Handler()); // a fresh but equal value: ignored
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Receiver::OnBare>(&c));
    // Uses OnMsg, which would write a plain "c"; the journal below has only "c.bare", so the two
    // ids keep separate lists.
    Send::RegisterMsg(SendType::DiamondChange, c.Handler()); // another id is not reached

    Send::SendMsg(SendType::GoldChange, {12.5});
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"b", "a", "c.bare"}));
    // Four registrations were made for this id and the repeated one was dropped, which leaves
    // three.
    EXPECT_EQ(Send::Instance().broadcastTable[SendType::GoldChange].size(), 3u);
}

TEST_F(SendTest, SendingWithoutSubscribersDoesNothingAndUnregisterKeepsTheList) {
    Receiver a(journal, "a");
    Send::SendMsg(SendType::TimeUpdate);
    Send::UnregisterMsg(SendType::TimeUpdate, a.Handler()); // never subscribed: harmless
    // Neither sending nor unsubscribing may create a list for an id that nobody has subscribed to.
    EXPECT_FALSE(Send::Instance().broadcastTable.contains(SendType::TimeUpdate));

    Send::RegisterMsg(SendType::LangChange, a.Handler());
    Send::UnregisterMsg(SendType::LangChange, a.Handler());
    // The list exists but is already empty by now, so this covers removal of an absent handler
    // from a known id.
    Send::UnregisterMsg(SendType::LangChange, a.Handler());
    // Membership is checked before indexing, so the empty list seen next is the one that
    // unsubscribing left behind.
    ASSERT_TRUE(Send::Instance().broadcastTable.contains(SendType::LangChange));
    EXPECT_TRUE(Send::Instance().broadcastTable[SendType::LangChange].empty());
    Send::SendMsg(SendType::LangChange);
    EXPECT_TRUE(journal.calls.empty());
}

TEST_F(SendTest, EmptyPayloadIsAnEmptyArrayNotAMissingOne) {
    Receiver a(journal, "a");
    Send::RegisterMsg(SendType::LangChange, a.Handler());
    Send::SendMsg(SendType::LangChange);
    EXPECT_EQ(a.lastSize, 0u);
    EXPECT_NE(a.lastData, nullptr);
    // Cleared so that the second check cannot pass on the pointer left from the first send.
    a.lastData = nullptr;
    // A default span has a null data pointer, yet the handler must still receive a non-null one;
    // handlers may rely on this however the empty payload was sent.
    Send::SendMsg(SendType::LangChange, std::span<const MsgArg>());
    EXPECT_EQ(a.lastSize, 0u);
    EXPECT_NE(a.lastData, nullptr);
}

TEST_F(SendTest, EveryHandlerSeesTheSamePayloadArray) {
    Receiver a(journal, "a");
    Receiver b(journal, "b");
    Send::RegisterMsg(SendType::ShowRate, a.Handler());
    Send::RegisterMsg(SendType::ShowRate, b.Handler());
    Send::SendMsg(SendType::ShowRate, {1001, 5});
    EXPECT_EQ(a.lastSize, 2u);
    // Equal addresses show that the payload is not copied for each handler.
    EXPECT_EQ(a.lastData, b.lastData);
}

// Delivery walks the live list by position. a runs at position 0 and removes itself, b slides into
// position 0, and the walk goes on to position 1, which now holds c. The second send finds the
// list b, c and reaches both.
TEST_F(SendTest, UnsubscribingItselfDuringDeliverySkipsTheNextHandlerOnlyOnce) {
    Receiver a(journal, "a");
    Receiver b(journal, "b");
    Receiver c(journal, "c");
    a.onCall = [&] { Send::UnregisterMsg(SendType::OnFloorUnlock, a.Handler()); };
    for (Receiver* r : {&a, &b, &c})
        Send::RegisterMsg(SendType::OnFloorUnlock, r->Handler());

    Send::SendMsg(SendType::OnFloorUnlock, {1001});
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"a", "c"}));
    journal.calls.clear();
    Send::SendMsg(SendType::OnFloorUnlock, {1001});
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"b", "c"}));
}

// b runs at position 1 and removes a, leaving b, c at positions 0 and 1. The walk moves on to
// position 2, which is past the end, so c misses this delivery.
TEST_F(SendTest, UnsubscribingAnEarlierHandlerDuringDeliveryAlsoShifts) {
    Receiver a(journal, "a");
    Receiver b(journal, "b");
    Receiver c(journal, "c");
    b.onCall = [&] { Send::UnregisterMsg(SendType::WorldChange, a.Handler()); };
    for (Receiver* r : {&a, &b, &c})
        Send::RegisterMsg(SendType::WorldChange, r->Handler());
    Send::SendMsg(SendType::WorldChange, {1000});
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"a", "b"}));
}

// The end of the list is looked up again as delivery proceeds, so a handler appended by the first
// receiver is still reached. A length taken once at the start would miss it.
TEST_F(SendTest, HandlerSubscribedDuringDeliveryIsCalledInTheSameDelivery) {
    Receiver a(journal, "a");
    Receiver late(journal, "late");
    a.onCall = [&] { Send::RegisterMsg(SendType::BoostAnim, late.Handler()); };
    Send::RegisterMsg(SendType::BoostAnim, a.Handler());
    // Enough subscribers that the append moves the list's storage while a handler runs.
    std::vector<std::unique_ptr<Receiver>> crowd;
    for (int i = 0; i < 8; ++i) {
        // Each receiver lives on the heap because its handler holds its address; stored by value,
        // the receivers would move when the vector grows.
        crowd.push_back(std::make_unique<Receiver>(journal, "r" + std::to_string(i)));
        Send::RegisterMsg(SendType::BoostAnim, crowd.back()->Handler());
    }
    Send::SendMsg(SendType::BoostAnim);
    // One for a, eight for the crowd and one for the late handler.
    ASSERT_EQ(journal.calls.size(), 10u);
    EXPECT_EQ(journal.calls.front(), "a");
    EXPECT_EQ(journal.calls.back(), "late");
}

// The outer send writes "a", then the hook sends FreshPerIncome, which writes "inner", and
// GoldChange again, which writes "a" and "b". Only then does the outer delivery reach its own "b",
// hence two in a row at the end.
TEST_F(SendTest, NestedSendsCompleteBeforeTheOuterDeliveryGoesOn) {
    Receiver a(journal, "a");
    Receiver b(journal, "b");
    Receiver inner(journal, "inner");
    Receiver innerSame(journal, "innerSame");
    int depth = 0;
    a.onCall = [&] {
        // The count rises on the first call too, so only that call goes on to send; without this
        // stop the nested GoldChange would recurse without end.
        if (depth++ > 0) return; // the nested send of the same id reaches a again: stop there
        Send::SendMsg(SendType::FreshPerIncome);
        Send::SendMsg(SendType::GoldChange, {1.0});
    };
    Send::RegisterMsg(SendType::GoldChange, a.Handler());
    Send::RegisterMsg(SendType::GoldChange, b.Handler());
    Send::RegisterMsg(SendType::FreshPerIncome, inner.Handler());
    Send::SendMsg(SendType::GoldChange, {2.0});
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"a", "inner", "a", "b", "b"}));
}

TEST(MsgArgTest, BoxesThePayloadTypesAndReadsThemBack) {
    struct Tip {
        int id = 3;
    } tip;
    const MsgArg args[] = {true,
                           42,
                           std::int64_t{5'000'000'000},
                           0.25f,
                           1e300,
                           FlyRewardType::RichMan,
                           Vector3{1.0f, 2.0f, 3.0f},
                           Vector2{4.0f, 5.0f},
                           "Action3",
                           &tip,
                           nullptr};
    EXPECT_TRUE(args[0].AsBool());
    EXPECT_EQ(args[1].AsInt(), 42);
    EXPECT_EQ(args[1].AsDouble(), 42.0); // a receiver may read an int as a double
    // Too large for 32 bits, so a value narrowed on the way would not compare equal.
    EXPECT_EQ(args[2].AsInt64(), 5'000'000'000);
    // 0.25 has an exact binary form, so exact comparison is fine.
    EXPECT_EQ(args[3].AsFloat(), 0.25f);
    EXPECT_EQ(args[4].AsDouble(), 1e300);
    EXPECT_EQ(args[5].As<FlyRewardType>(), FlyRewardType::RichMan);
    // An enum argument also reads as its underlying number.
    EXPECT_EQ(args[5].AsInt(), 8);
    EXPECT_EQ(args[1].As<SceneType>(), static_cast<SceneType>(42)); // ints read as enums, as unboxing does
    EXPECT_EQ(args[6].AsVector3().z, 3.0f);
    // A Vector2 may be read as a Vector3; the missing z becomes 0.
    EXPECT_EQ(args[7].AsVector3().y, 5.0f);
    EXPECT_EQ(args[7].AsVector3().z, 0.0f);
    EXPECT_EQ(args[8].AsString(), "Action3");
    EXPECT_EQ(args[9].As<Tip*>(), &tip);
    // A null argument reads back as null for whichever pointer type is asked for.
    EXPECT_EQ(args[10].As<Tip*>(), nullptr);
    EXPECT_EQ(args[10].AsGameObject(), nullptr);
}

TEST(MsgArgTest, SceneObjectsReadBackAsAnyTypeTheyHave) {
    Engine::Instance().Reset();
    GameObject* button = GameObject::CreateWith<RectTransform>("btnCollect");
    // The cast relies on CreateWith having given the object a RectTransform as its transform.
    auto* rect = static_cast<RectTransform*>(button->GetTransform());
    const MsgArg asRect(rect);
    const MsgArg asObject(button);
    EXPECT_EQ(asRect.AsTransform(), rect); // sent as a RectTransform, read as a Transform
    EXPECT_EQ(asRect.As<RectTransform*>(), rect);
    // Here the static type sent is Transform, so reading it as a RectTransform depends on what the
    // object really is.
    EXPECT_EQ(MsgArg(button->GetTransform()).As<RectTransform*>(), rect); // and the other way round
    EXPECT_EQ(asObject.AsGameObject(), button);
    Engine::Instance().Reset();
}

} // namespace
