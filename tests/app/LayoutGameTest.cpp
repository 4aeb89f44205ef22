// The main screen's laid-out column in the booted game: its buttons close up when one is hidden, open
// again when it is shown, come back after code moves one, and follow a new order, in the next frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "support/TestGame.h"
#include "ui/WindowMgr.h"

namespace {

GameObject* MainWindowChild(const std::string& path) {
    WindowMgr& windows = WindowMgr::Instance();
    auto it = windows.allList.find("MainWindow");
    if (it == windows.allList.end() || it->second == nullptr) return nullptr;
    Transform* t = it->second->GetTransform()->Find(path);
    return t != nullptr ? t->GetGameObject() : nullptr;
}

// Where the player sees the element's centre, in screen pixels.
Vector2 OnScreen(GameObject* element) {
    Vector2 at{-1.0f, -1.0f};
    EXPECT_TRUE(UIGeometry::ScreenCenter(dynamic_cast<RectTransform*>(element->GetTransform()), at))
        << element->Name() << " has no place on the screen";
    return at;
}

void ExpectAt(GameObject* element, Vector2 expected, const char* when) {
    const Vector2 at = OnScreen(element);
    EXPECT_NEAR(at.x, expected.x, 0.01f) << element->Name() << " " << when;
    EXPECT_NEAR(at.y, expected.y, 0.01f) << element->Name() << " " << when;
}

// Nearly every frame nothing on the interface moves and the layout is not worked out again; each of
// these changes must still reach the screen in the frame after it.
TEST(LayoutGame, TheRightColumnFollowsItsButtonsComingGoingMovedAndReordered) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    GameObject* spin = MainWindowChild("Root/RightPanel/btnSpin");
    GameObject* income = MainWindowChild("Root/RightPanel/btnDoubleIncome");
    GameObject* chest = MainWindowChild("Root/RightPanel/btnChest");
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(income, nullptr);
    ASSERT_NE(chest, nullptr);
    for (GameObject* button : {spin, income, chest})
        button->SetActive(true);
    game.Frames(3);
    // One column, top to bottom, evenly spaced.
    const std::vector<Vector2> slot{OnScreen(spin), OnScreen(income), OnScreen(chest)};
    EXPECT_GT(slot[0].y, slot[1].y);
    EXPECT_NEAR(slot[0].y - slot[1].y, slot[1].y - slot[2].y, 0.01f);
    EXPECT_NEAR(slot[0].x, slot[2].x, 0.01f);

    spin->SetActive(false);
    game.Frames(1);
    ExpectAt(income, slot[0], "after the wheel's button was hidden");
    ExpectAt(chest, slot[1], "after the wheel's button was hidden");
    // A pass that moved something runs once more; each change below starts from a still column.
    game.Frames(2);

    spin->SetActive(true);
    game.Frames(1);
    ExpectAt(spin, slot[0], "shown again");
    ExpectAt(income, slot[1], "shown again");
    ExpectAt(chest, slot[2], "shown again");
    game.Frames(2);

    Transform* t = chest->GetTransform();
    t->SetLocalPosition(t->LocalPosition() + Vector3{25.0f, 40.0f, 0.0f});
    game.Frames(1);
    ExpectAt(chest, slot[2], "after code moved it");
    game.Frames(2);

    t->SetAsFirstSibling();
    game.Frames(1);
    ExpectAt(chest, slot[0], "moved to the top");
    ExpectAt(spin, slot[1], "moved to the top");
    ExpectAt(income, slot[2], "moved to the top");
}

} // namespace
