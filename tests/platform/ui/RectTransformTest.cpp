// RectTransform: rectangles from anchors, pivot and size against the parent, and anchored positions kept on
// resize.
#include <gtest/gtest.h>

#include <array>

#include "UiFixture.h"
#include "platform/ui/UITweens.h"

namespace {
::testing::AssertionResult Near(Vector2 a, Vector2 b) {
    if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}
} // namespace

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, CornersFollowAnchorsPivotAndOffsets) {
    // Parent 400x200 centred on the screen; the child's corners are reported relative to the parent's centre.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-40, -5}, {60, 45}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10}, {110, 50}, {190, 90}},
        {"bottom-left, pivot at centre",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {20, 20},
         {10, 10},
         {-200, -100},
         {-180, -80}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80}, {190, 80}},
        {"stretched across, pinned to the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 60},
         {0, -5},
         {-200, 35},
         {200, 95}},
    };
    RectTransform* parent = Node("Parent", MakeCanvas()->GetTransform(), {400, 200});
    Canvas::ForceUpdateCanvases();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = Node("Child", parent, c.sizeDelta);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        std::array<Vector3, 4> corners{};
        rt->GetWorldCorners(corners);
        EXPECT_TRUE(Near(corners[0].XY() - At({}), c.min));
        EXPECT_TRUE(Near(corners[2].XY() - At({}), c.max));
        EXPECT_TRUE(Near(rt->AnchoredPosition(), c.anchored));
        DestroyImmediate(rt->GetGameObject());
    }
}

TEST_F(RectTransformTest, OffsetsAndStretchAgreeWithSizeDelta) {
    RectTransform* parent = Node("Parent", MakeCanvas()->GetTransform(), {400, 200});
    RectTransform* rt = Node("Child", parent, {10, 10});
    rt->Stretch({10, 20}, {-30, -40});
    Rect r = rt->GetRect();
    EXPECT_FLOAT_EQ(r.width, 360.0f);
    EXPECT_FLOAT_EQ(r.height, 140.0f);
    EXPECT_TRUE(Near(rt->OffsetMin(), {10, 20}));
    EXPECT_TRUE(Near(rt->OffsetMax(), {-30, -40}));
    EXPECT_TRUE(Near(rt->SizeDelta(), {-40, -60}));
}

TEST_F(RectTransformTest, AnchoredPositionHoldsWhenTheParentResizesOrTheScreenChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Node("Parent", canvas->GetTransform(), {400, 200});
    RectTransform* corner = Node("Corner", parent, {40, 40});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetAnchoredPosition({-20, -20});
    parent->SetSizeDelta({600, 300});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(Near(corner->AnchoredPosition(), {-20, -20}));
    EXPECT_TRUE(Near(corner->LocalPosition().XY(), {280, 130}));

    // A wider screen keeps the interface 750 units wide: the scale changes, the layout does not.
    Screen::SetSize(1500, 2668);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    std::array<Vector3, 4> corners{};
    corner->GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[2].XY(), Vector2{750, 1334} + Vector2{300, 150} * 2.0f));
}

TEST_F(RectTransformTest, ScreenCanvasMatchesTheWidthOfAPortraitScreen) {
    Screen::SetSize(450, 800);
    Canvas* canvas = MakeCanvas();
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.6f);
    Rect r = canvas->GetRectTransform()->GetRect();
    EXPECT_FLOAT_EQ(r.width, 750.0f);
    EXPECT_NEAR(r.height, 800.0f / 0.6f, 1e-3);
    // A box pinned to the top-left corner lands on the screen's top-left pixel.
    RectTransform* box = Node("Box", canvas->GetTransform(), {100, 100});
    box->SetAnchorMin({0, 1});
    box->SetAnchorMax({0, 1});
    box->SetPivot({0, 1});
    box->SetAnchoredPosition({0, 0});
    std::array<Vector3, 4> corners{};
    box->GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[1].XY(), {0, 800}));
    EXPECT_TRUE(Near(corners[3].XY(), {60, 740}));
}

TEST_F(RectTransformTest, ScreenCanvasKeepsAllOfTheReferenceInViewAtAnyShape) {
    // Phones, a desktop portrait window, landscape, 21:9 and 4:3: the shorter side (against 750x1334)
    // decides the scale, the other side gains canvas units, so nothing laid out for 750x1334 leaves the
    // screen and a landscape window does not blow the interface up to its width.
    struct Case {
        int w, h;
        float scale, width, height;
    };
    const Case cases[] = {
        {450, 800, 0.6f, 750.0f, 1333.3f},       {750, 1334, 1.0f, 750.0f, 1334.0f},
        {1280, 720, 0.5397f, 2371.7f, 1334.0f},  {1920, 1080, 0.8096f, 2371.7f, 1334.0f},
        {2560, 1080, 0.8096f, 3162.2f, 1334.0f}, {1024, 768, 0.5757f, 1778.7f, 1334.0f},
        {1080, 2340, 1.44f, 750.0f, 1625.0f},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Canvas::ForceUpdateCanvases();
        const Rect r = canvas->GetRectTransform()->GetRect();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.width, c.width, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.height, c.height, 0.5f) << c.w << "x" << c.h;
    }
    // The blend of width and height stays for a canvas that asks for it.
    canvas->SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    Screen::SetSize(1920, 1080);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.56f);
    Screen::SetSize(750, 1334);
}

TEST_F(RectTransformTest, AnchoredMoveTweenKeepsToTheAnchorsAndEndsWithItsObject) {
    RectTransform* parent = Node("Parent", MakeCanvas()->GetTransform(), {400, 200});
    RectTransform* rt = Node("Tip", parent, {40, 40});
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({0, 0});
    bool done = false;
    Tweens::AnchorPos(rt, {-100, -50}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { done = true; });
    Step(30, 1.0f / 60.0f);
    EXPECT_TRUE(Near(rt->AnchoredPosition(), {-50, -25}));
    // The parent grows meanwhile: the tween still moves relative to the corner.
    parent->SetSizeDelta({600, 200});
    Step(31, 1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Near(rt->AnchoredPosition(), {-100, -50}));
    EXPECT_TRUE(Near(rt->LocalPosition().XY(), {200, 50}));

    Tweens::AnchorPos(rt, {0, 0}, 1.0f);
    DestroyImmediate(rt->GetGameObject());
    Step(60, 1.0f / 60.0f); // a tween whose object is gone ends quietly
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
