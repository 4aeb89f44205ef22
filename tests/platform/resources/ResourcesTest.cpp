// Resource paths stay inside the asset root.
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

TEST(Resources, PathsFromDataCannotLeaveTheRoot) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Each refused path breaks the rule in its own way: empty, absolute, climbing at the start or
    // further in ("ui/../../x" ends one level above the root), a "." segment, a backslash.
    for (const Case& c : {Case{"refdata/floor", true}, Case{"ui/Prefab/WindowMask", true}, Case{"", false},
                          Case{"/etc/passwd", false}, Case{"../secret", false}, Case{"ui/../../x", false},
                          Case{"ui/./x", false}, Case{"a\\b", false}}) {
        EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
    }
    EXPECT_FALSE(Resources::LoadText("../CMakeLists.txt").has_value());
}
