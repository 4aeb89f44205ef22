// The scene helpers: child lookup by path, components attached on demand, pictures, texts, pop-in.
#include <gtest/gtest.h>

#include "frame/Util.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteInfo.h"
#include "platform/ui/Text.h"

namespace {

// The engine is reset on both sides, so objects made by one test cannot be found by the next.
class UtilSceneTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Instance().Reset(); }
    void TearDown() override { Engine::Instance().Reset(); }
};

TEST_F(UtilSceneTest, GetChildControlFindsTheDescendantAtThePath) {
    GameObject* window = GameObject::Create("Win_Test");
    GameObject* root = GameObject::Create("Root", window->GetTransform());
    GameObject* bg = GameObject::Create("BG", root->GetTransform());
    GameObject* button = GameObject::CreateWith<RectTransform>("btnClose", bg->GetTransform());
    Text* label = button->AddComponent<Text>();

    // The path leaves out the name of the starting object and lists each level below it.
    EXPECT_EQ(Util::GetChildControl<Text>(window, "Root/BG/btnClose"), label);
    // Asking for GameObject returns the child itself instead of one of its components.
    EXPECT_EQ(Util::GetChildControl<GameObject>(window, "Root/BG"), bg);
    // Starting from a component means starting from its object, here btnClose, which has no
    // children of its own.
    EXPECT_EQ(Util::GetChildControl<Transform>(label, "BG/btnClose"),
              nullptr); // paths start below the object
    EXPECT_EQ(Util::GetChildControl<Transform>(window, "Root"), root->GetTransform());
    // The child exists but carries no Image; the result is null, just as for a wrong path.
    EXPECT_EQ(Util::GetChildControl<Image>(window, "Root/BG/btnClose"), nullptr); // no such component

    // Capturing begins after the earlier misses, so the messages checked below come from the calls
    // that follow. Each message joins the name of the starting object and the path, which shows
    // where the search began.
    LogCapture logs;
    EXPECT_EQ(Util::GetChildControl<Text>(window, "Root/BG/btnOpen"), nullptr);
    EXPECT_TRUE(logs.Has(LogLevel::Warning, "child not found: Win_Test/Root/BG/btnOpen"));
    EXPECT_EQ(Util::GetChildControl<Transform>(label, "BG/btnClose"),
              nullptr); // paths start below the object
    EXPECT_TRUE(logs.Has(LogLevel::Warning, "child not found: btnClose/BG/btnClose"));
    // The cast gives the null a pointer type, and a null start yields null.
    EXPECT_EQ(Util::GetChildControl<Text>(static_cast<GameObject*>(nullptr), "Root"), nullptr);
}

TEST_F(UtilSceneTest, AddMissingComponentAttachesOnlyOnce) {
    GameObject* go = GameObject::CreateWith<RectTransform>("panel");
    Image* first = Util::AddMissingComponent<Image>(go);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Util::AddMissingComponent<Image>(go), first);
    // Passing a component works on the object that holds it, so the Image already there is found
    // and returned.
    EXPECT_EQ(Util::AddMissingComponent<Image>(static_cast<Component*>(first)), first);
    EXPECT_EQ(Util::AddMissingComponent<Image>(static_cast<Component*>(nullptr)), nullptr);
    // Counts the components themselves, since equal pointers alone would not rule out an unused
    // extra Image.
    EXPECT_EQ(go->GetComponents<Image>().size(), 1u);
}

TEST_F(UtilSceneTest, SetSpriteShowsThePictureOrLogsAndClearsIt) {
    // The resource root is shared by the whole program, so it is saved here and put back at the
    // end.
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(std::filesystem::path(REELSTACK_FIXTURE_DIR) / "tables" / "small");
    // Cleared after the root changes, so that a picture cached under the previous root cannot
    // answer for this one.
    Sprites::ClearCache();
    Image* image = GameObject::CreateWith<RectTransform>("icon")->AddComponent<Image>();

    Util::SetSprite(image, "dot", "Common", true);
    ASSERT_NE(image->Sprite(), nullptr);
    EXPECT_EQ(image->SpriteName(), "dot");
    // The last argument of SetSprite makes the element take the size of the picture.
    EXPECT_EQ(image->GetRectTransform()->SizeDelta().x, static_cast<float>(image->Sprite()->width));

    LogCapture logs;
    Util::SetSprite(image, "nothing", "Common");
    // A failed lookup removes the dot shown before; keeping it would leave an outdated picture on
    // the element.
    EXPECT_EQ(image->Sprite(), nullptr);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Sprite is null Common/nothing"));
    Util::SetSprite(nullptr, "dot", "Common"); // no element: nothing happens

    Resources::SetRoot(savedRoot);
    Sprites::ClearCache();
}

TEST_F(UtilSceneTest, SetTextShowsTheLocalisedTextOfTheKey) {
    Text* text = GameObject::CreateWith<RectTransform>("label")->AddComponent<Text>();
    // The key is plain text that is meant to be missing from the table, so the result does not
    // depend on which language is loaded.
    Util::SetText(text, "A key the table does not hold");
    EXPECT_EQ(text->GetText(), "A key the table does not hold"); // the key stands for itself
    // A missing element is accepted and ignored, as in SetSprite.
    Util::SetText(nullptr, "x");
}

TEST_F(UtilSceneTest, SetActiveExpandPopsInOnlyWhenSwitchedOn) {
    GameObject* go = GameObject::Create("reward");
    go->GetTransform()->SetLocalScale(Vector3::One());
    // Only a change from off to on starts the pop, so repeated calls on a visible object leave its
    // scale alone.
    Util::SetActiveExpand(go, true); // already on: no animation
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 1.0f);

    Util::SetActiveExpand(go, false);
    EXPECT_FALSE(go->ActiveSelf());
    Util::SetActiveExpand(go, true);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 0.0f); // the pop starts from nothing
    // The pop has three tweens, over, under and back to the start scale. Each slice of 0.21 s
    // completes one, so three steps bring the scale back to 1.
    for (int i = 0; i < 3; ++i)
        Engine::Instance().Step(0.21f);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
}

} // namespace
