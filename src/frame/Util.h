// Static helpers shared by the whole game: number text in the "en-US" culture, child lookup, pictures, texts.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/GameObject.h"

class Image;
class Text;

class Util {
public:
    // The object's component of type T, attached first when it has none.
    template <typename T> static T* AddMissingComponent(GameObject* go) {
        if (go == nullptr) return nullptr;
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }
    // The same for the object of a component; nothing for a missing component.
    template <typename T> static T* AddMissingComponent(Component* component) {
        return component != nullptr ? AddMissingComponent<T>(component->GetGameObject()) : nullptr;
    }

    // The T of the descendant at a slash path below the object ("Root/BG/btnClose"); T may be
    // GameObject or Transform too. Nothing, with a warning naming the path, when the path is absent.
    template <typename T> static T* GetChildControl(GameObject* go, std::string_view path) {
        GameObject* child = FindChild(go, path);
        if (child == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return child;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return child->GetTransform();
        } else {
            return child->GetComponent<T>();
        }
    }
    template <typename T> static T* GetChildControl(Component* parent, std::string_view path) {
        return parent != nullptr ? GetChildControl<T>(parent->GetGameObject(), path) : nullptr;
    }

    // Shows the picture "Atlas/<atlasName>/<spriteName>" (an error line, and no picture, when it is
    // missing); setNative sizes the element to the picture.
    static void SetSprite(Image* image, std::string_view spriteName, std::string_view atlasName,
                          bool setNative = false);
    // The localised text of the key.
    static void SetText(Text* text, std::string_view key);
    // Switches the object's own active flag when it differs; one just switched on pops in (0.2 s).
    static void SetActiveExpand(GameObject* go, bool isActive);

    // Parses a decimal number as the "en-US" culture does (surrounding white space, a sign, ','
    // group separators, a '.' decimal point, an exponent, "Infinity", "NaN"). On failure logs
    // text + " Error:" + the reason, sets out to 0 and returns false.
    static bool TryDoubleParse(std::string_view text, double& out);

    // The general number text of a double with 15 significant digits: "1234.5", "0.0001", "1E-05",
    // "1.5E+20", "NaN", "Infinity". Saved 64-bit amounts are stored in this form.
    static std::string DoubleToString(double value);
    // The same text written into out, reusing its room: a balance saved every frame allocates nothing.
    static void DoubleToString(double value, std::string& out);

    // The custom formats "#0", "#0.0", "#0.00"... with `decimals` places: the number is first taken
    // to 15 significant digits, then rounded half away from zero; no group separators.
    static std::string FormatFixed(double value, int decimals);

private:
    Util() = delete;
    static GameObject* FindChild(GameObject* go, std::string_view path);
};
