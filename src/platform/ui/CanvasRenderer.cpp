// CanvasRenderer: the interface's draw pass: canvases in order, trees in sibling order, pictures, panels and
// texts.
#include "platform/ui/CanvasRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteInfo.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kPanelSize = 64;

std::unique_ptr<Texture>& PanelTexture() {
    static std::unique_ptr<Texture> texture;
    return texture;
}

// A white disc filling a 64x64 picture, smoothed at its edge: nine-sliced at its centre it draws a
// panel with round corners of any radius.
const Texture* RoundedPanel() {
    auto& texture = PanelTexture();
    if (texture) return texture.get();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPanelSize * kPanelSize * 4), 255);
    const float r = kPanelSize * 0.5f;
    for (int y = 0; y < kPanelSize; ++y)
        for (int x = 0; x < kPanelSize; ++x) {
            float dx = static_cast<float>(x) + 0.5f - r;
            float dy = static_cast<float>(y) + 0.5f - r;
            float coverage = Mathf::Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
            pixels[static_cast<std::size_t>((y * kPanelSize + x) * 4 + 3)] =
                static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
        }
    texture = Texture::FromRgba(pixels.data(), kPanelSize, kPanelSize);
    return texture.get();
}

Color Tinted(Color c, Color tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

FillMethod ToFill(const Image& image) {
    if (image.GetType() != Image::Type::Filled) return FillMethod::None;
    switch (image.GetFillMethod()) {
    case Image::FillMethod::Horizontal:
        return FillMethod::Horizontal;
    case Image::FillMethod::Vertical:
        return FillMethod::Vertical;
    case Image::FillMethod::Radial360:
        return FillMethod::Radial360;
    }
    return FillMethod::None;
}

// Set while a walk over the canvases only puts the texts' pictures on their pages.
bool g_textsOnly = false;

void DrawImage(Renderer2D& r, const Image& image, const Matrix4x4& m, float alpha) {
    if (g_textsOnly) return;
    Color color = Tinted(image.GetColor(), image.StateTint(), alpha);
    if (color.a <= 0.0f) return;
    Rect rect = image.DrawRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    SpriteQuad q;
    q.min = rect.Min();
    q.max = rect.Max();
    q.color = color;
    q.fill = ToFill(image);
    q.fillAmount = image.FillAmount();
    q.fillOrigin = image.FillOrigin();
    q.fillClockwise = image.FillClockwise();
    q.transform = &m;
    if (const SpriteInfo* sprite = image.Sprite()) {
        q.texture = sprite->GetTexture();
        Vector4 b = image.Border();
        // A filled picture that names a border keeps its ends as drawn: the fill cuts the nine-slice
        // (a progress bar's rounded cap stays round instead of stretching with the bar).
        const bool bordered = b.x > 0.0f || b.y > 0.0f || b.z > 0.0f || b.w > 0.0f;
        const Image::Type type = image.GetType();
        if ((type == Image::Type::Sliced || (type == Image::Type::Filled && bordered)) &&
            q.texture != nullptr) {
            q.border = b;
            q.uvBorder = {b.x / static_cast<float>(sprite->width), b.y / static_cast<float>(sprite->height),
                          b.z / static_cast<float>(sprite->width), b.w / static_cast<float>(sprite->height)};
        }
    } else if (image.CornerRadius() > 0.0f) {
        float radius = std::min({image.CornerRadius(), rect.width * 0.5f, rect.height * 0.5f});
        q.texture = RoundedPanel();
        q.border = {radius, radius, radius, radius};
        q.uvBorder = {0.5f, 0.5f, 0.5f, 0.5f};
    }
    r.Draw(q);
}

void DrawText(Renderer2D& r, const Text& text, const Matrix4x4& m, float alpha, float pixelScale) {
    if (text.GetText().empty()) return;
    Color color = Tinted(text.GetColor(), text.StateTint(), alpha);
    if (color.a <= 0.0f) return;
    const RectTransform* rt = text.GetRectTransform();
    if (rt == nullptr) return;
    Rect rect = rt->GetRect();
    const TextLayout& layout = text.Layout(rect.Size(), pixelScale);
    TextEffect effect;
    if (text.Outline()) {
        effect.kind = TextEffect::Kind::Outline;
        effect.color = text.OutlineColor();
        effect.color.a *= alpha;
        effect.distance = text.OutlineWidth();
    }
    if (g_textsOnly) {
        TextRenderer::Instance().Prepare(layout, effect);
        return;
    }
    TextRenderer::Instance().Draw(r, layout, rect.Min(), color, effect, &m);
}

void DrawNode(Renderer2D& r, Transform* t, Canvas* drawing, float alpha, float pixelScale) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    if (auto* c = go->GetComponent<Canvas>();
        c != nullptr && c != drawing && c->Enabled() && c->OverrideSorting())
        return;
    if (const auto* g = go->GetComponent<CanvasGroup>())
        alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
    if (alpha <= 0.0f) return;
    const Matrix4x4& m = t->LocalToWorldMatrix();
    for (const auto& comp : go->Components()) {
        if (const auto* image = dynamic_cast<const Image*>(comp.get()); image != nullptr && image->Enabled())
            DrawImage(r, *image, m, alpha);
        else if (const auto* text = dynamic_cast<const Text*>(comp.get()); text != nullptr && text->Enabled())
            DrawText(r, *text, m, alpha, pixelScale);
    }
    bool clipped = false;
    if (auto* mask = go->GetComponent<RectMask2D>(); !g_textsOnly && mask != nullptr && mask->Enabled()) {
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            Rect rect = rt->GetRect();
            r.PushClip(rect.Min(), rect.Max(), &m);
            clipped = true;
        }
    }
    for (Transform* child : t->Children())
        DrawNode(r, child, drawing, alpha, pixelScale);
    if (clipped) r.PopClip();
}

void DrawCanvases(Renderer2D& r, bool world) {
    static std::vector<Canvas*> order;
    Canvas::UpdateCanvasesIfNeeded();
    Canvas::DrawOrder(order);
    for (Canvas* c : order) {
        Canvas* root = c->RootCanvas();
        if ((root->GetRenderMode() == RenderMode::WorldSpace) != world) continue;
        // Groups above a nested canvas still fade it.
        GameObject* parent = c->GetGameObject()->ParentObject();
        float alpha = parent != nullptr ? CanvasGroup::EffectiveAlpha(parent) : 1.0f;
        float pixelScale = world ? 1.0f : root->ScaleFactor();
        DrawNode(r, c->GetTransform(), c, alpha, pixelScale);
    }
}

// A panel that covers the screen sits a few levels under its canvas (canvas, window, root, background);
// deeper searches would cost every frame and find nothing more.
constexpr int kCoverDepth = 4;

bool CoversScreen(const Image& image, float alpha, int width, int height) {
    if (!image.Enabled() || image.Sprite() != nullptr || image.CornerRadius() > 0.0f ||
        image.GetType() == Image::Type::Filled)
        return false;
    if (Tinted(image.GetColor(), image.StateTint(), alpha).a < 1.0f) return false;
    const auto* rt = dynamic_cast<const RectTransform*>(image.GetTransform());
    if (rt == nullptr) return false;
    std::array<Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Turned panels are not worth the geometry: they only count when square to the screen.
    const bool square = (corners[0].x == corners[1].x || corners[0].y == corners[1].y);
    return square && minX <= 0.0f && minY <= 0.0f && maxX >= static_cast<float>(width) &&
           maxY >= static_cast<float>(height);
}

bool CoveredBelow(const Transform* t, float alpha, int depth, int width, int height) {
    const GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return false;
    if (const auto* g = go->GetComponent<CanvasGroup>())
        alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
    if (alpha < 1.0f) return false;
    if (const auto* mask = go->GetComponent<RectMask2D>(); mask != nullptr && mask->Enabled()) return false;
    if (const auto* image = go->GetComponent<Image>();
        image != nullptr && CoversScreen(*image, alpha, width, height))
        return true;
    if (depth >= kCoverDepth) return false;
    for (const Transform* child : t->Children())
        if (CoveredBelow(child, alpha, depth + 1, width, height)) return true;
    return false;
}

// A text that changed gets its new picture before anything of the frame is drawn, so the write into
// its page never waits for the draws queued before it.
bool g_textsPrepared = false;

void PrepareTexts(Renderer2D& r, bool world) {
    g_textsOnly = true;
    if (world) DrawCanvases(r, true);
    DrawCanvases(r, false);
    g_textsOnly = false;
}

} // namespace

namespace CanvasRenderer {

bool ScreenCovered(int width, int height) {
    static std::vector<Canvas*> order;
    Canvas::UpdateCanvasesIfNeeded();
    Canvas::DrawOrder(order);
    for (Canvas* c : order) {
        if (c->RootCanvas()->GetRenderMode() == RenderMode::WorldSpace) continue;
        GameObject* parent = c->GetGameObject()->ParentObject();
        const float alpha = parent != nullptr ? CanvasGroup::EffectiveAlpha(parent) : 1.0f;
        if (CoveredBelow(c->GetTransform(), alpha, 0, width, height)) return true;
    }
    return false;
}

void DrawScreen(Renderer2D& r, int width, int height) {
    // Not prepared by a world pass: no world canvas is drawn this frame (an opaque screen covers it,
    // or no camera shows it), so only the screen's texts are made.
    if (!g_textsPrepared) PrepareTexts(r, false);
    g_textsPrepared = false;
    r.BeginScreen(width, height);
    DrawCanvases(r, false);
    r.End();
}

void DrawWorld(Renderer2D& r, const Matrix4x4& viewProjection, int width, int height) {
    // The world's canvases come first in a frame: the screen's texts are made ready here too.
    if (!g_textsPrepared) PrepareTexts(r, true);
    g_textsPrepared = true;
    r.Begin(viewProjection, width, height, DepthMode::World);
    DrawCanvases(r, true);
    r.End();
}

void ReleaseTextures() {
    PanelTexture().reset();
}

} // namespace CanvasRenderer
