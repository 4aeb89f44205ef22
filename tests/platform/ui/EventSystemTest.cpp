// EventSystem: which element a point hits (order, groups, inactive, masks, canvases) and the press/click/drag
// gesture.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

// Lays out images, buttons and lists on canvases, then points at them in canvas units that At
// turns into a screen position. Hit tests compare the name of the front object, with an empty name
// for no hit. Gesture tests send press, move and release to the current EventSystem, in that
// order, and watch click counts, button scale and list position. One tap also goes through Input
// and the frame loop. The last test loads interface templates from JSON and reads the fields back
// from the components.
class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, TheFrontElementUnderThePointWins) {
    Canvas* canvas = MakeCanvas();
    Transform* root = canvas->GetTransform();
    ImageNode("Back", root, {300, 300});
    // Across the middle line Back spans x -150 to 150, Front 0 to 100 and Child 40 to 60; the
    // points below are picked from these ranges.
    Image* front = ImageNode("Front", root, {100, 100}, {50, 0});
    ImageNode("Child", front->GetTransform(), {20, 20});
    Text* label = Node("Label", root, {300, 300})->GetGameObject()->AddComponent<Text>();
    label->SetText("over everything, but a label lets taps through");

    EXPECT_STREQ(HitName(At({50, 0})), "Child"); // a child is drawn over its parent
    EXPECT_STREQ(HitName(At({80, 0})), "Front"); // a later sibling over an earlier one
    EXPECT_STREQ(HitName(At({-100, 0})), "Back");
    EXPECT_STREQ(HitName(At({200, 0})), "");
    EXPECT_TRUE(EventSystem::IsPointerOverUI(At({-100, 0})));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(At({200, 0})));

    // Front now draws before Back and takes its child along, so Back wins at x = 80 although Front
    // is still there.
    front->GetTransform()->SetAsFirstSibling();
    EXPECT_STREQ(HitName(At({80, 0})), "Back");

    std::vector<RaycastResult> all;
    // The list runs from front to back. Child stays ahead of its parent Front, which is the third
    // hit; the label is not in the list.
    EventSystem::Current()->RaycastAll(At({50, 0}), all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->Name(), "Back");
    EXPECT_EQ(all[1].gameObject->Name(), "Child");
}

TEST_F(EventSystemTest, GroupsInactiveObjectsAndMasksDecideWhatCanBeHit) {
    Canvas* canvas = MakeCanvas();
    Transform* root = canvas->GetTransform();
    ImageNode("Back", root, {400, 400});
    RectTransform* panel = Node("Panel", root, {200, 200});
    ImageNode("Inner", panel, {200, 200});
    // Off, Deaf and Disabled are later siblings that cover the same point, so each would win over
    // Inner if its own switch were ignored.
    Image* off = ImageNode("Off", root, {400, 400});
    off->GetGameObject()->SetActive(false);
    Image* deaf = ImageNode("Deaf", root, {400, 400});
    deaf->SetRaycastTarget(false);
    Image* disabled = ImageNode("Disabled", root, {400, 400});
    disabled->SetEnabled(false);

    EXPECT_STREQ(HitName(At({0, 0})), "Inner");
    // The group sits on Panel, which has no image itself, and acts on the child Inner.
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_STREQ(HitName(At({0, 0})), "Back") << "taps fall through a group that does not block them";
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.0f);
    EXPECT_STREQ(HitName(At({0, 0})), "Inner") << "an invisible group still blocks";

    // A mask clips its children to its own rectangle.
    panel->GetGameObject()->AddComponent<RectMask2D>();
    // Panel reaches x = 100 and Spill spans 125 to 175, wholly outside the mask. The tap at 150
    // therefore goes to Back, which reaches 200.
    ImageNode("Spill", panel, {50, 50}, {150, 0});
    EXPECT_STREQ(HitName(At({150, 0})), "Back");
    EXPECT_STREQ(HitName(At({90, 0})), "Inner");
}

TEST_F(EventSystemTest, CanvasesSortByOrderAndScreenSpaceIsOverWorldSpace) {
    Canvas* high = MakeCanvas("High", 10);
    Canvas* low = MakeCanvas("Low", 0);
    ImageNode("OnHigh", high->GetTransform(), {100, 100});
    ImageNode("OnLow", low->GetTransform(), {100, 100});
    EXPECT_STREQ(HitName(At({0, 0})), "OnHigh");
    // Dropping High from 10 to -1 puts it under Low at 0, with no change to the objects
    // themselves.
    high->SetSortingOrder(-1);
    EXPECT_STREQ(HitName(At({0, 0})), "OnLow");

    // A nested canvas that sorts itself is drawn (and hit) by its own order, above its parent's later
    // children.
    RectTransform* layer = Node("Layer", low->GetTransform(), {750, 1334});
    auto* nested = layer->GetGameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(5);
    ImageNode("OnNested", layer, {100, 100});
    // As first sibling the layer would lie under OnLow by sibling order. Its own order of 5 beats
    // both Low at 0 and High at -1.
    layer->SetAsFirstSibling();
    EXPECT_STREQ(HitName(At({0, 0})), "OnNested");
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    Canvas* canvas = MakeCanvas();
    Image* img = ImageNode("btn", canvas->GetTransform(), {100, 100});
    auto* button = img->GetGameObject()->AddComponent<Button>();
    Image* other = ImageNode("other", canvas->GetTransform(), {100, 100}, {200, 0});
    other->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    // Counts completed clicks of the first button; the second button has no listener and serves as
    // a wrong place to release.
    button->AddListener([&] { ++clicks; });
    EventSystem* es = EventSystem::Current();

    es->PointerPress(At({0, 0}));
    EXPECT_FLOAT_EQ(button->GetTransform()->LocalScale().x, button->PressedScale());
    // Release need not be at the pressed point: (5, 5) is still inside the 100 x 100 button. The
    // scale goes back to 1 with the release.
    es->PointerRelease(At({5, 5}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->GetTransform()->LocalScale().x, 1.0f);

    es->PointerPress(At({0, 0}));
    es->PointerRelease(At({200, 0}));
    EXPECT_EQ(clicks, 1) << "released on another button";

    // The group is on the canvas, above the button, so the button is disabled from outside while
    // its own setting is untouched.
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    es->PointerPress(At({0, 0}));
    es->PointerRelease(At({0, 0}));
    EXPECT_EQ(clicks, 1) << "a group that is not interactable disables its buttons";
    EXPECT_FLOAT_EQ(button->GetTransform()->LocalScale().x, 1.0f);
    // Must be switched back on, or the tap below would not count.
    group->SetInteractable(true);

    // The same tap through the input layer and the frame loop.
    Input::NewFrame();
    // Press and release are fed in separate frames, each followed by a Step in which the event
    // system gets to see it.
    Input::PressPointer(At({0, 0}));
    Step();
    Input::NewFrame();
    Input::ReleasePointer(At({0, 0}));
    Step();
    EXPECT_EQ(clicks, 2);
}

// A button's answer from the groups above it is kept between frames: it must follow a group switched,
// added or removed above it and the button moved under another parent.
TEST_F(EventSystemTest, AButtonFollowsTheGroupsAboveItAsTheyChange) {
    MakeCanvas();
    Canvas* canvas = MakeCanvas("Other");
    RectTransform* a = Node("A", canvas->GetTransform(), {400, 400});
    RectTransform* b = Node("B", canvas->GetTransform(), {400, 400});
    RectTransform* inner = Node("Inner", a, {300, 300});
    auto* button = Node("Button", inner, {100, 100})->GetGameObject()->AddComponent<Button>();
    // Asking before there is a group gives the button an answer to keep. Each later check follows
    // a change, so an answer that was not renewed would show up at once.
    EXPECT_TRUE(button->IsInteractable());
    auto* group = a->GetGameObject()->AddComponent<CanvasGroup>();
    EXPECT_TRUE(button->IsInteractable());
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable()) << "group switched off above";
    // The group on A stays switched off; what changes is the path of parents from the button
    // upwards, which now runs through B.
    button->GetTransform()->SetParent(b);
    EXPECT_TRUE(button->IsInteractable()) << "moved out from under the group";
    button->GetTransform()->SetParent(inner);
    EXPECT_FALSE(button->IsInteractable()) << "moved back under it";
    // Destroy is given a frame to take effect before the button is asked again.
    Destroy(group);
    Step();
    EXPECT_TRUE(button->IsInteractable()) << "group removed";
    // This group lands on the direct parent, between the button and A, so a new group must be
    // noticed at a middle level too.
    auto* blocker = inner->GetGameObject()->AddComponent<CanvasGroup>();
    blocker->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable()) << "a new group that is not interactable";
}

TEST_F(EventSystemTest, ListenersMayRemoveThemselvesAndOthersDuringAClick) {
    GameObject* go = GameObject::Create("b");
    auto* button = go->AddComponent<Button>();
    std::vector<int> calls;
    // Both ids are captured by reference and read when the click comes, by which time they hold
    // the values from AddListener. That is why the first listener can name itself and one added
    // after it.
    Button::ListenerId second = 0;
    Button::ListenerId first = button->AddListener([&] {
        calls.push_back(1);
        button->RemoveListener(first);
        button->RemoveListener(second);
        button->AddListener([&] { calls.push_back(3); });
    });
    second = button->AddListener([&] { calls.push_back(2); });
    // The first listener runs alone: the second is removed before its turn, and the one added
    // during the click has to wait for the next click.
    button->Click();
    EXPECT_EQ(calls, std::vector<int>({1}));
    // The first listener has removed itself, so it neither records another 1 nor adds a further
    // copy of the third.
    button->Click();
    EXPECT_EQ(calls, std::vector<int>({1, 3}));
    // Removing an id that is already gone reports false.
    EXPECT_FALSE(button->RemoveListener(first));
    button->RemoveAllListeners();
    EXPECT_EQ(button->ListenerCount(), 0u);
}

TEST_F(EventSystemTest, DraggingAListScrollsItClampedAndCancelsTheClick) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = Node("View", canvas->GetTransform(), {200, 300});
    view->GetGameObject()->AddComponent<Image>();
    view->GetGameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Node("Content", view, {200, 600});
    // Anchors and pivot at the top edge make the anchored y the distance scrolled: 0 at the top,
    // growing as the content moves up.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // The content now stretches with the view, so its width delta must go back to 0; the 200 given
    // to Node would make it 200 wider than the view.
    content->SetSizeDelta({0, 600});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    Image* row = ImageNode("Row", content, {200, 100});
    int clicks = 0;
    row->GetGameObject()->AddComponent<Button>()->AddListener([&] { ++clicks; });
    EventSystem* es = EventSystem::Current();

    // Drag up by 150: the content follows the finger.
    Vector2 start = At({0, 0});
    es->PointerPress(start);
    // The list moves by the full 150, including the part before the gesture was known to be a
    // drag. Of the 300 it can travel that is half, hence the position 0.5.
    es->PointerMove(start + Vector2{0, 60});
    es->PointerMove(start + Vector2{0, 150});
    es->PointerRelease(start + Vector2{0, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->AnchoredPosition().y, 150.0f, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-3);

    // Dragging far past the end stops at the end: 600 of content in a 300 view moves at most 300.
    es->PointerPress(start);
    es->PointerMove(start + Vector2{0, 900});
    es->PointerRelease(start + Vector2{0, 900});
    EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 1e-3);
    // Position 1 is the top of the list and 0 the end, the reverse of the anchored y.
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3);

    // A small wobble is still a tap.
    es->PointerPress(At({0, -150}));
    es->PointerMove(At({3, -146}));
    es->PointerRelease(At({3, -146}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleasedListGlidesOnRealTimeAndStopsAtTheEnd) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = Node("View", canvas->GetTransform(), {200, 300});
    view->GetGameObject()->AddComponent<Image>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Node("Content", view, {200, 3000});
    content->SetPivot({0.5f, 1});
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    // With the time scale at 0 a glide driven by game time would not move at all.
    Time::SetTimeScale(0.0f);
    scroll->SetVelocity({0, 2000});
    Step(30);
    float after = content->AnchoredPosition().y;
    EXPECT_GT(after, 200.0f) << "a paused game still scrolls its lists";
    // After these frames the velocity must be exactly zero, not just small. The furthest position
    // is 3000 of content less 300 of view, 2700.
    Step(600);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
    EXPECT_LE(content->AnchoredPosition().y, 2700.0f + 1e-3f);
    // The time scale is shared by the whole program, so a zero left here would freeze later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(EventSystemTest, WorldCanvasesAreHitThroughTheCameraRay) {
    // A 2x1 world canvas standing 10 units in front of a camera at the origin that looks down +z;
    // the screen maps 100 pixels to one unit around its centre.
    GameObject* go = GameObject::CreateWith<RectTransform>("World");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    auto* rt = static_cast<RectTransform*>(go->GetTransform());
    rt->SetSizeDelta({200, 100});
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    // Scaled by 0.01 and centred on x = 1, the canvas spans world x 0 to 2, and the button its
    // right half, 1 to 2.
    rt->SetPosition({1, 0, 10});
    // The canvas is put together by hand to be in world space, so the event system is added by
    // hand as well.
    go->AddComponent<EventSystem>();
    ImageNode("btnUnlock", rt, {100, 100}, {50, 0});
    // At depth 10 the ray has moved sideways by the pixel offset over 100. An offset of 150 gives
    // x = 1.5 on the button, 20 gives 0.2 on the bare canvas and -150 gives -1.5 off it.
    Canvas::SetScreenRay([](Vector2 screen, Vector3& origin, Vector3& direction) {
        origin = Vector3::Zero();
        direction = Vector3{(screen.x - 375.0f) / 100.0f, (screen.y - 667.0f) / 100.0f, 10.0f}.Normalized();
        return true;
    });
    EXPECT_STREQ(HitName(At({150, 0})), "btnUnlock");
    EXPECT_STREQ(HitName(At({20, 0})), "");   // on the canvas, beside the button
    EXPECT_STREQ(HitName(At({-150, 0})), ""); // beside the canvas
    // Takes the ray away for the last check and also keeps it from reaching later tests, since it
    // is set on the class.
    Canvas::SetScreenRay(nullptr);
    EXPECT_STREQ(HitName(At({150, 0})), "") << "no camera, no world hits";
}

TEST_F(EventSystemTest, InterfaceTemplatesCarryTheirFields) {
    TemplateLibrary::Instance().AddSource("ui/Prefab/TestPanel", R"({
        "name": "Panel", "layer": "UI",
        "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                       "offsetMin": [10, 20], "offsetMax": [-10, 140] },
        "components": [
          { "type": "Image", "color": "#FF8000", "cornerRadius": 24, "imageType": "Filled", "fillMethod": "Radial360",
            "fillOrigin": 2, "fillAmount": 0.25, "raycastTarget": false },
          { "type": "CanvasGroup", "alpha": 0.5, "interactable": false },
          { "type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": "LowerRight" } ],
        "children": [
          { "name": "btn", "transform": { "type": "RectTransform", "sizeDelta": [80, 40] },
            "components": [ { "type": "Text", "text": "OK", "fontSize": 40, "alignment": "UpperLeft", "outline": true },
                            { "type": "Button", "interactable": false, "pressedScale": 1 } ] } ] })");
    Canvas* canvas = MakeCanvas();
    GameObject* panel = Instantiate("ui/Prefab/TestPanel", canvas->GetTransform());
    ASSERT_NE(panel, nullptr);
    Canvas::ForceUpdateCanvases();
    auto* rt = static_cast<RectTransform*>(panel->GetTransform());
    Rect r = rt->GetRect();
    // The sides are anchored to both edges of the 750 canvas with 10 off each, giving 730.
    // Vertically both anchors are at the bottom, so the height is the distance between the
    // offsets, 140 - 20 = 120.
    EXPECT_FLOAT_EQ(r.width, 730.0f);
    EXPECT_FLOAT_EQ(r.height, 120.0f);
    auto* img = panel->GetComponent<Image>();
    EXPECT_EQ(img->GetType(), Image::Type::Filled);
    EXPECT_EQ(img->GetFillMethod(), Image::FillMethod::Radial360);
    EXPECT_EQ(img->FillOrigin(), 2);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(img->CornerRadius(), 24.0f);
    EXPECT_FALSE(img->RaycastTarget());
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panel), 0.5f);
    auto* group = panel->GetComponent<VerticalLayoutGroup>();
    // The four padding numbers are all different, so this also checks their order: the last one is
    // the bottom.
    EXPECT_FLOAT_EQ(group->Padding().bottom, 4.0f);
    EXPECT_EQ(group->ChildAlignment(), TextAnchor::LowerRight);
    auto* text = panel->GetTransform()->Find("btn")->GetGameObject()->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "OK");
    EXPECT_EQ(text->Alignment(), TextAnchor::UpperLeft);
    EXPECT_TRUE(text->Outline());
    // Two things say no here: the button's own field and the group on the panel above it.
    EXPECT_FALSE(
        panel->GetTransform()->Find("btn")->GetGameObject()->GetComponent<Button>()->IsInteractable());

    // Capture starts before the source is added, so the error is caught whether it is logged on
    // adding or on creating.
    LogCapture logs;
    TemplateLibrary::Instance().AddSource(
        "ui/Prefab/Typo", R"({ "components": [ { "type": "Image", "colour": [1, 0, 0] } ] })");
    // A field that is not known fails the whole template: nothing is created, and the error gives
    // the path down to the field.
    EXPECT_EQ(Instantiate("ui/Prefab/Typo"), nullptr);
    EXPECT_TRUE(logs.HasSubstring(LogLevel::Error, "ui/Prefab/Typo: /components/0/colour: unknown field"));
}
