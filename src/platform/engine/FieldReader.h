// FieldReader: reads a component's fields from its template entry and reports every key left unread.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class GameObject;
class Transform;
class TemplateBuild;

template <typename E> struct EnumEntry {
    std::string_view name;
    E value;
};

// Each Read marks its key as used; a missing key leaves the field at its default and returns false;
// a key of the wrong shape is an error naming the template file and the JSON path.
class FieldReader {
public:
    FieldReader(const nlohmann::json& object, std::string path, TemplateBuild* build, GameObject* owner);
    ~FieldReader();
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    bool Has(std::string_view key) const;
    // True when the key holds a number (for fields that take a number or some other shape).
    bool HasNumber(std::string_view key) const;

    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, std::int64_t& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, double& out);
    bool Read(std::string_view key, std::string& out);
    // Arrays of numbers: [x, y], [x, y, z], [x, y, z, w].
    bool Read(std::string_view key, Vector2& out);
    bool Read(std::string_view key, Vector3& out);
    bool Read(std::string_view key, Vector4& out);
    // Euler angles in degrees, [x, y, z].
    bool Read(std::string_view key, Quaternion& out);
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    bool Read(std::string_view key, Color& out);
    bool Read(std::string_view key, std::vector<int>& out);
    bool Read(std::string_view key, std::vector<float>& out);
    bool Read(std::string_view key, std::vector<std::string>& out);
    // Points: [[x, y, z], ...].
    bool Read(std::string_view key, std::vector<Vector3>& out);

    // An enumeration by name (ignoring case) or by number, either of which must be in the table.
    template <typename E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<EnumEntry<E>> names) {
        std::string text;
        std::optional<std::int64_t> number;
        if (!ReadEnumText(key, text, number)) return false;
        for (const auto& entry : names)
            if ((number && static_cast<std::int64_t>(entry.value) == *number) ||
                (!number && EqualsIgnoreCase(entry.name, text))) {
                out = entry.value;
                return true;
            }
        Fail(key, number ? "unknown value " + text : "unknown value \"" + text + "\"");
        return false;
    }
    // An enumeration through any parser of text (the game passes its EnumParse<E>).
    template <typename E, typename Parse> bool ReadEnumWith(std::string_view key, E& out, Parse parse) {
        std::string text;
        std::optional<std::int64_t> number;
        if (!ReadEnumText(key, text, number)) return false;
        std::optional<E> parsed = number ? parse(std::to_string(*number)) : parse(text);
        if (!parsed) {
            Fail(key, "unknown value \"" + text + "\"");
            return false;
        }
        out = *parsed;
        return true;
    }

    // A reference to an object of the same template by a path from this component's object:
    // "Root/BG/btnClose" goes down, ".." up, "." is the object itself, "/" starts at the template's root.
    // Resolved once the whole tree is built; a path that leads nowhere is a load error.
    template <typename T> void ReadRef(std::string_view key, T*& out) {
        ReadRefImpl(key, [&out](GameObject* target) { return AssignRef(target, out); });
    }
    template <typename T> void ReadRef(std::string_view key, ObjPtr<T>& out) {
        ReadRefImpl(key, [&out](GameObject* target) {
            T* p = nullptr;
            bool ok = AssignRef(target, p);
            out = ObjPtr<T>(p);
            return ok;
        });
    }

    // A nested object ("padding": {"left": 4, ...}) read by its own reader; keys it leaves unread are
    // "unknown field" errors like any other. False when absent or not an object (the latter an error).
    bool ReadObject(std::string_view key, const std::function<void(FieldReader&)>& read);

    // An array of objects ("states": [{...}, ...]): each element is read by its own reader at
    // "<key>/<index>", and keys it leaves unread are "unknown field" errors. An element that is not an
    // object is an error and is skipped. False when absent or not an array (the latter an error).
    bool ReadObjects(std::string_view key, const std::function<void(FieldReader&)>& read);

    // Reports a bad value of this key ("<file>: <path>/<key>: <message>").
    void Fail(std::string_view key, std::string_view message);
    bool Failed() const;
    GameObject* Owner() const { return m_owner; }
    const std::string& Path() const { return m_path; }
    // Keys never read; the loader turns them into "unknown field" errors.
    std::vector<std::string> UnreadKeys() const;
    void MarkUsed(std::string_view key);

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

private:
    template <typename T> static bool AssignRef(GameObject* target, T*& out);
    bool ReadEnumText(std::string_view key, std::string& text, std::optional<std::int64_t>& number);
    // Reads a nested object at `path` and reports the keys its reader left unread.
    void ReadNested(const nlohmann::json& object, std::string path,
                    const std::function<void(FieldReader&)>& read);
    void FailAt(const std::string& path, std::string_view message);
    void ReadRefImpl(std::string_view key, std::function<bool(GameObject*)> assign);
    const nlohmann::json* Find(std::string_view key);
    template <typename V> bool ReadFloats(std::string_view key, V& out, int count);

    const nlohmann::json& m_object;
    std::string m_path;
    TemplateBuild* m_build = nullptr;
    GameObject* m_owner = nullptr;
    // The keys read, as the addresses of the JSON object's own key strings (stable while it lives).
    std::vector<const std::string*> m_used;
    bool m_failed = false;
};

#include "platform/engine/GameObject.h"

template <typename T> bool FieldReader::AssignRef(GameObject* target, T*& out) {
    if constexpr (std::is_same_v<T, GameObject>) {
        out = target;
    } else if constexpr (std::is_base_of_v<Transform, T>) {
        out = dynamic_cast<T*>(target->GetTransform());
    } else {
        out = target->GetComponent<T>();
    }
    return out != nullptr;
}
