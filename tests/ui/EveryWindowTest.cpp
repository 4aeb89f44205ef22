// Every window template shipped under assets/ui builds into a window with all the children its code looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "app/ComponentTypes.h"
#include "platform/resources/Resources.h"

namespace {

std::vector<std::string> ShippedWindows() {
    std::vector<std::string> names;
    const auto dir = Resources::Root() / "ui";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("Win_", 0) == 0 && entry.path().extension() == ".json")
            names.push_back(file.substr(4, file.size() - 4 - 5));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class EveryWindowTest : public WindowTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterAllComponentTypes();
    }
};

// Building runs the window's creation step (its close area and InitCtrl's child lookups); any error
// or warning on the way (an unknown field, a missing child, a missing picture) fails the window.
TEST_P(EveryWindowTest, BuildsWithoutAComplaint) {
    LogCapture logs;
    BaseWindow* window = Mgr().GetWindow(GetParam());
    for (const LogEntry& e : logs.Entries())
        EXPECT_EQ(e.level, LogLevel::Info) << e.text;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetGameObject()->Name(), "Win_" + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryWindowTest, ::testing::ValuesIn(ShippedWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
