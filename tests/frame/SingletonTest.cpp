// The plain singleton base: created on first access, the same object after, fresh only after a test reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "frame/SingletonRegistry.h"

namespace {

struct Counted : Singleton<Counted> {
    static inline int constructed = 0;
    Counted() { ++constructed; }
    int value = 0;
};

TEST(Singleton, CreatesOnFirstAccessAndKeepsTheSameObject) {
    Counted::ResetInstance();
    Counted::constructed = 0;
    EXPECT_FALSE(Counted::HasInstance());

    Counted& first = Counted::Instance();
    first.value = 7;
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(Counted::Instance().value, 7);
    EXPECT_EQ(Counted::constructed, 1);

    Counted::ResetInstance();
    EXPECT_EQ(Counted::Instance().value, 0);
    EXPECT_EQ(Counted::constructed, 2);
    Counted::ResetInstance();
}

// Managers whose destructors leave a trace, and one that asks another for itself while it goes (as a
// manager that unsubscribes from the bus does).
std::vector<std::string> g_gone;
struct Bus : Singleton<Bus> {
    ~Bus() { g_gone.push_back("Bus"); }
};
struct Early : Singleton<Early> {
    ~Early() { g_gone.push_back("Early"); }
};
struct Subscriber : Singleton<Subscriber> {
    void Init() { Bus::Instance(); }
    ~Subscriber() {
        Bus::Instance();
        g_gone.push_back("Subscriber");
    }
};

TEST(SingletonRegistry, ForgetsEveryCreatedInstanceNewestFirstUntilNoneIsLeft) {
    SingletonRegistry::ResetAll();
    g_gone.clear();
    Early::Instance();
    Subscriber::Instance().Init(); // the bus comes after its subscriber
    EXPECT_EQ(SingletonRegistry::Count(), 3u);

    SingletonRegistry::ResetAll();
    // Bus first (newest), then Subscriber, whose destructor makes a Bus again: that one goes too.
    EXPECT_EQ(g_gone, (std::vector<std::string>{"Bus", "Subscriber", "Early", "Bus"}));
    EXPECT_FALSE(Bus::HasInstance());
    EXPECT_FALSE(Subscriber::HasInstance());
    EXPECT_FALSE(Early::HasInstance());
    EXPECT_EQ(SingletonRegistry::Count(), 0u);

    // A type reset by hand and created again is listed once.
    Early::Instance();
    Early::ResetInstance();
    Early::Instance();
    EXPECT_EQ(SingletonRegistry::Count(), 1u);
    SingletonRegistry::ResetAll();
    EXPECT_FALSE(Early::HasInstance());
}

} // namespace
