// FieldReader: typed reads of a template entry's keys, with errors that carry the JSON path.
#include "platform/engine/FieldReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/TemplateBuild.h"
#include "platform/log/Log.h"

using Json = nlohmann::json;

// Looks up keys in one JSON object, checks the shape of each value and copies it into the caller's
// field, which stays untouched when the key is absent or wrong. Reads go through Find, which
// records the key as used, and errors end in FailAt, which sets the failed flag and hands the
// message to the build or, without one, to the log. Nested objects get their own reader, whose
// failure is carried up to the outer one. UnreadKeys is meaningful only once the reads are done.
// The JSON object is held by reference and must outlive the reader.
FieldReader::FieldReader(const Json& object, std::string path, TemplateBuild* build, GameObject* owner)
    : m_object(object), m_path(std::move(path)), m_build(build), m_owner(owner) {
    m_used.reserve(8);
}

FieldReader::~FieldReader() = default;

// Compares byte by byte after lowering each side, so "Left" equals "LEFT", while texts of
// different length are told apart at once. The cast to unsigned char matters because std::tolower
// is undefined for negative values other than EOF, which a plain char may hold.
bool FieldReader::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Does not mark the key as used: a key that is only tested here and never read still comes out of
// UnreadKeys.
bool FieldReader::Has(std::string_view key) const {
    return m_object.is_object() && m_object.contains(key);
}

// Like Has, this leaves the key unmarked, so the caller must follow it with a Read or MarkUsed.
bool FieldReader::HasNumber(std::string_view key) const {
    if (!m_object.is_object()) return false;
    auto it = m_object.find(key);
    return it != m_object.end() && it->is_number();
}

// For keys handled elsewhere: the lookup result is dropped and only the marking in Find is wanted.
// An absent key changes nothing.
void FieldReader::MarkUsed(std::string_view key) {
    Find(key);
}

// The one place where keys become used. A key is marked even if its value then proves to have the
// wrong shape, so a bad value gives one error and not an "unknown field" on top. Null means
// absent, or that the entry is not an object at all.
const Json* FieldReader::Find(std::string_view key) {
    if (!m_object.is_object()) return nullptr;
    auto it = m_object.find(key);
    if (it == m_object.end()) return nullptr;
    const std::string* stored = &it.key();
    // Reading a key twice must not add it twice, because UnreadKeys compares the size of this list
    // with the number of keys.
    if (std::find(m_used.begin(), m_used.end(), stored) == m_used.end()) m_used.push_back(stored);
    return &*it;
}

void FieldReader::Fail(std::string_view key, std::string_view message) {
    FailAt(m_path + "/" + std::string(key), message);
}

// The failed flag is never cleared, so one error marks the reader as failed for good, even if
// later reads succeed.
void FieldReader::FailAt(const std::string& path, std::string_view message) {
    m_failed = true;
    if (m_build != nullptr)
        m_build->AddError(path, message);
    else
        Log::WarningF("{}: {}", path, message);
}

bool FieldReader::Failed() const {
    return m_failed;
}

std::vector<std::string> FieldReader::UnreadKeys() const {
    std::vector<std::string> out;
    if (!m_object.is_object()) return out;
    // With no duplicates in m_used, equal sizes mean every key was read, which spares the search
    // below in the usual case.
    if (m_used.size() == m_object.size()) return out;
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
        if (std::find(m_used.begin(), m_used.end(), &it.key()) == m_used.end()) out.push_back(it.key());
    return out;
}

// Strict about the type: 0, 1 and "true" are errors here, not converted.
bool FieldReader::Read(std::string_view key, bool& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    if (!v->is_boolean()) {
        Fail(key, "expected true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

namespace {

// Accepts integers and also floats without a fraction, so 3 and 3.0 both give 3 while 3.5 is
// refused. Writes out only on success.
bool WholeNumber(const Json& v, std::int64_t& out) {
    if (v.is_number_integer()) {
        // Unsigned values above the int64 maximum are refused first, since the conversion below
        // would turn them into negative numbers.
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out = v.get<std::int64_t>();
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The limit lies below 2^63 (about 9.22e18), so the cast cannot overflow. Infinity and NaN
        // are ruled out before the comparison with floor.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e18) {
            out = static_cast<std::int64_t>(d);
            return true;
        }
    }
    return false;
}

} // namespace

bool FieldReader::Read(std::string_view key, std::int64_t& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    if (!WholeNumber(*v, out)) {
        Fail(key, "expected a whole number");
        return false;
    }
    return true;
}

bool FieldReader::Read(std::string_view key, int& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    std::int64_t n = 0;
    // The range is checked in 64 bits before narrowing: 3000000000 is whole but does not fit a
    // 32-bit int, and gets the same error as 3.5.
    if (!WholeNumber(*v, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        Fail(key, "expected a whole number");
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

bool FieldReader::Read(std::string_view key, double& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    if (!v->is_number()) {
        Fail(key, "expected a number");
        return false;
    }
    out = v->get<double>();
    return true;
}

bool FieldReader::Read(std::string_view key, float& out) {
    // Borrows the double overload for the lookup, the check and the error, so the key is still
    // marked and reported once.
    double d = 0.0;
    if (!Read(key, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool FieldReader::Read(std::string_view key, std::string& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    if (!v->is_string()) {
        Fail(key, "expected a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// Shared by the vector types and the Euler angles. The count must match V and be at most 4, the
// size of the buffer. All elements are checked before the first is converted, so a bad array never
// leaves a half-written value.
template <typename V> bool FieldReader::ReadFloats(std::string_view key, V& out, int count) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    bool ok = v->is_array() && static_cast<int>(v->size()) == count;
    if (ok)
        for (const Json& e : *v)
            ok = ok && e.is_number();
    if (!ok) {
        Fail(key, "expected an array of " + std::to_string(count) + " numbers");
        return false;
    }
    float f[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i)
        f[i] = (*v)[static_cast<std::size_t>(i)].get<float>();
    if constexpr (std::is_same_v<V, Vector2>)
        out = {f[0], f[1]};
    else if constexpr (std::is_same_v<V, Vector3>)
        out = {f[0], f[1], f[2]};
    else
        out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldReader::Read(std::string_view key, Vector2& out) {
    return ReadFloats(key, out, 2);
}
bool FieldReader::Read(std::string_view key, Vector3& out) {
    return ReadFloats(key, out, 3);
}
bool FieldReader::Read(std::string_view key, Vector4& out) {
    return ReadFloats(key, out, 4);
}

// Takes three angles, not four quaternion components; an array of four numbers is an error.
bool FieldReader::Read(std::string_view key, Quaternion& out) {
    Vector3 euler;
    if (!ReadFloats(key, euler, 3)) return false;
    out = Quaternion::Euler(euler);
    return true;
}

bool FieldReader::Read(std::string_view key, Color& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    // A text is always treated as a hex colour; one that does not parse is an error and does not
    // fall through to the array form.
    if (v->is_string()) {
        auto c = Color::FromHex(v->get<std::string>());
        if (!c) {
            Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        out = *c;
        return true;
    }
    bool ok = v->is_array() && (v->size() == 3 || v->size() == 4);
    if (ok)
        for (const Json& e : *v)
            ok = ok && e.is_number();
    if (!ok) {
        Fail(key, "expected a colour [r, g, b] or [r, g, b, a]");
        return false;
    }
    // Three numbers leave the colour opaque: [1, 0, 0] becomes red with alpha 1.
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
           v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<int>& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    // Collected aside and moved over at the end, so one bad element leaves the caller's list as it
    // was. An empty array is valid and replaces the list with an empty one.
    std::vector<int> result;
    bool ok = v->is_array();
    if (ok)
        for (const Json& e : *v) {
            std::int64_t n = 0;
            ok = ok && WholeNumber(e, n) && n >= std::numeric_limits<int>::min() &&
                 n <= std::numeric_limits<int>::max();
            // After a bad element the loop goes on adding placeholders, which do no harm because
            // the result is dropped when ok is false.
            result.push_back(static_cast<int>(n));
        }
    if (!ok) {
        Fail(key, "expected an array of whole numbers");
        return false;
    }
    out = std::move(result);
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<float>& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    std::vector<float> result;
    bool ok = v->is_array();
    if (ok)
        for (const Json& e : *v) {
            ok = ok && e.is_number();
            // The type is tested again here because get throws on a value that is not a number.
            result.push_back(e.is_number() ? e.get<float>() : 0.0f);
        }
    if (!ok) {
        Fail(key, "expected an array of numbers");
        return false;
    }
    out = std::move(result);
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<std::string>& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    std::vector<std::string> result;
    bool ok = v->is_array();
    if (ok)
        for (const Json& e : *v) {
            ok = ok && e.is_string();
            result.push_back(e.is_string() ? e.get<std::string>() : std::string());
        }
    if (!ok) {
        Fail(key, "expected an array of texts");
        return false;
    }
    out = std::move(result);
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<Vector3>& out) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    std::vector<Vector3> result;
    bool ok = v->is_array();
    if (ok)
        for (const Json& p : *v) {
            ok = ok && p.is_array() && p.size() == 3 &&
                 std::all_of(p.begin(), p.end(), [](const Json& e) { return e.is_number(); });
            // Stops at once, unlike the loops above, because the indexing below needs a point
            // already known to be an array of three.
            if (!ok) break;
            result.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        }
    if (!ok) {
        Fail(key, "expected an array of [x, y, z] points");
        return false;
    }
    out = std::move(result);
    return true;
}

// A number fills both outputs, a text only the first; the callers take an empty number as the sign
// to match by name. So 2 is looked up as a value, but "2" is handed on as text.
bool FieldReader::ReadEnumText(std::string_view key, std::string& text, std::optional<std::int64_t>& number) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    std::int64_t n = 0;
    if (v->is_string()) {
        text = v->get<std::string>();
        return true;
    }
    if (WholeNumber(*v, n)) {
        number = n;
        text = std::to_string(n);
        return true;
    }
    Fail(key, "expected a name or a number");
    return false;
}

// True means the nested object was there and was read, not that it was free of errors; those show
// in Failed.
bool FieldReader::ReadObject(std::string_view key, const std::function<void(FieldReader&)>& read) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    if (!v->is_object()) {
        Fail(key, "expected an object");
        return false;
    }
    ReadNested(*v, m_path + "/" + std::string(key), read);
    return true;
}

bool FieldReader::ReadObjects(std::string_view key, const std::function<void(FieldReader&)>& read) {
    const Json* v = Find(key);
    if (v == nullptr) return false;
    if (!v->is_array()) {
        Fail(key, "expected an array of objects");
        return false;
    }
    const std::string base = m_path + "/" + std::string(key) + "/";
    // A bad element does not stop the loop, so one load reports them all. For "states": [{}, 5]
    // under path P, the second is reported at P/states/1, and the call still returns true.
    for (std::size_t i = 0; i < v->size(); ++i) {
        const Json& element = (*v)[i];
        std::string at = base + std::to_string(i);
        if (!element.is_object()) {
            FailAt(at, "expected an object");
            continue;
        }
        ReadNested(element, std::move(at), read);
    }
    return true;
}

// The leftover keys can only be collected after the callback has returned. The inner reader ends
// with this call, so the callback must not keep a reference to it.
void FieldReader::ReadNested(const Json& object, std::string path,
                             const std::function<void(FieldReader&)>& read) {
    FieldReader inner(object, std::move(path), m_build, m_owner);
    read(inner);
    for (const std::string& unread : inner.UnreadKeys())
        inner.Fail(unread, "unknown field");
    if (inner.Failed()) m_failed = true;
}

// Only records the reference, since the target may not exist yet. The callback made by ReadRef
// refers to the caller's field itself, so that field must stay alive and in place until the build
// resolves it.
void FieldReader::ReadRefImpl(std::string_view key, std::function<bool(GameObject*)> assign) {
    const Json* v = Find(key);
    // An explicit null counts as "no reference": the key is used, the field keeps its value and no
    // error is raised.
    if (v == nullptr || v->is_null()) return;
    if (!v->is_string()) {
        Fail(key, "expected a path to an object");
        return;
    }
    if (m_build == nullptr || m_owner == nullptr) {
        Fail(key, "references can only be read while building a template");
        return;
    }
    m_build->AddRef(m_owner, v->get<std::string>(), m_path + "/" + std::string(key), std::move(assign));
}
