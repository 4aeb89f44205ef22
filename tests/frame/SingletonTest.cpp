// The plain singleton base: created on first access, the same object after, fresh only after a test reset.
#include <gtest/gtest.h>

#include "frame/Singleton.h"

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

} // namespace
