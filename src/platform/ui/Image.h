// Image: a picture from a pack (or a flat colour panel with rounded corners), optionally filled in part.
#pragma once

#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"

struct SpriteInfo;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    // Horizontal fills from the left (origin 0) or the right (1); Vertical from the bottom (0) or
    // the top (1); Radial360 sweeps from the bottom (origin 0), right (1), top (2) or left (3).
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    Image(const Image&) = default;

    // The pictures ("Atlas/<pack>/<name>") the Images of a template's file name, read from the file
    // without building anything; nested templates are not followed. Looking a picture up queues it for
    // decoding when the texture cache prefetches, so a screen's pictures can be on their way before the
    // rest of the game has started.
    static std::vector<std::string> NamePicturesOf(std::string_view templatePath);

    // The picture "Atlas/<pack>/<name>"; an empty name shows a flat panel in the colour. Returns
    // false (and leaves the picture empty) when the picture does not exist.
    bool SetSprite(std::string_view name, std::string_view pack);
    void ClearSprite();
    const std::string& SpriteName() const { return m_spriteName; }
    const std::string& SpritePack() const { return m_spritePack; }
    const SpriteInfo* Sprite() const { return m_sprite; }

    Type GetType() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int o) { m_fillOrigin = o; }
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { m_fillClockwise = on; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float f) { m_fillAmount = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }
    // Corner radius of a flat panel, in interface units (0: square corners).
    float CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float r) { m_cornerRadius = r; }
    // For Sliced pictures: the border in picture pixels that stays unscaled (left, bottom, right, top).
    Vector4 Border() const { return m_border; }
    void SetBorder(Vector4 b) { m_border = b; }

    // Sizes the rectangle to the picture's pixels (nothing without a picture).
    void SetNativeSize();
    // The rectangle the picture is drawn in: the whole rectangle, or the largest box of the
    // picture's aspect centred in it when preserveAspect is on.
    Rect DrawRect() const;

    void ReadFields(FieldReader& reader) override;

private:
    std::string m_spriteName;
    std::string m_spritePack;
    const SpriteInfo* m_sprite = nullptr;
    std::uint64_t m_spriteGeneration = 0;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
    float m_cornerRadius = 0.0f;
    Vector4 m_border;
};
