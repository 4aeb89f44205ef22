// Transform: local values, the cached world matrix, and the ordered hierarchy.
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"

// Keeps local position, rotation and scale as the source values and works out world values only
// when they are read. The setters store a local value and mark the transform and its descendants
// dirty; a later read goes through UpdateWorld, which refreshes the parents first. World setters
// convert into the parent's space and then use the local ones. SetParent combines DetachFromParent
// with AttachChild, or with the active scene's root list when there is no parent; a parent pointer
// and the matching entry in the parent's child list must change together.
Transform::Transform(const Transform& o)
    : Component(o), m_localPosition(o.m_localPosition), m_localRotation(o.m_localRotation),
      m_localScale(o.m_localScale) {}

Transform::~Transform() = default;

void Transform::SetLocalPosition(Vector3 p) {
    m_localPosition = p;
    OnLocalPositionChanged();
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Unit length is kept here so that repeated Rotate calls don't let rounding errors build up.
    m_localRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    m_localScale = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    // A dirty transform's descendants are dirty too, so the walk stops at the first one already marked.
    if (m_dirty) {
        // The hook still runs for this transform, though its descendants are not visited again.
        OnTransformChanged();
        return;
    }
    m_dirty = true;
    OnTransformChanged();
    for (Transform* child : m_children)
        child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!m_dirty) return;
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent != nullptr) {
        // Parents are refreshed before the child, so a clean transform never sits under a dirty
        // one, which is what MarkDirty's early stop relies on. With a parent at x = 10 and scale
        // 2, a local x of 3 gives a world x of 10 + 2 * 3 = 16.
        m_parent->UpdateWorld();
        m_localToWorld = m_parent->m_localToWorld * local;
        m_worldRotation = (m_parent->m_worldRotation * m_localRotation).Normalized();
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
    }
    m_dirty = false;
    // The inverse is only flagged here; WorldToLocalMatrix computes it if someone asks.
    m_inverseStale = true;
    ++m_worldVersion;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return m_localToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    UpdateWorld();
    if (m_inverseStale) {
        m_worldToLocal = m_localToWorld.Inverse();
        m_inverseStale = false;
    }
    return m_worldToLocal;
}

Vector3 Transform::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(m_parent != nullptr ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return m_worldRotation;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(m_parent != nullptr ? Quaternion::Inverse(m_parent->Rotation()) * q : q);
}

Vector3 Transform::LossyScale() const {
    return m_parent != nullptr ? Vector3::Scale(m_parent->LossyScale(), m_localScale) : m_localScale;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(world);
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // Only the rotation is applied, not the scale, so a delta of length 1 moves one world unit
    // however large the object is.
    if (relativeTo == Space::Self) delta = TransformDirection(delta);
    SetPosition(Position() + delta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 d = worldTarget - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target != nullptr) LookAt(target->Position(), worldUp);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent != nullptr)
        t = t->m_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < ChildCount() && "Transform::GetChild: index out of range");
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// A transform counts as a child of itself, so SetParent also refuses to put an object under
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

// Only links the two and calls the hooks: the caller must have detached the child before and must
// mark it dirty after. An index that is negative or past the end appends.
void Transform::AttachChild(Transform* child, int index) {
    ++s_hierarchyVersion;
    child->m_parent = this;
    if (index < 0 || index >= ChildCount())
        m_children.push_back(child);
    else
        m_children.insert(m_children.begin() + index, child);
    OnChildrenChanged();
    child->OnParentChanged();
}

void Transform::DetachFromParent() {
    ++s_hierarchyVersion;
    if (m_parent != nullptr) {
        Transform* parent = m_parent;
        auto& siblings = parent->m_children;
        // Relies on this being in the parent's list whenever m_parent is set; erasing the end
        // iterator would be undefined.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        m_parent = nullptr;
        parent->OnChildrenChanged();
    } else {
        Scene::Active().RemoveRoot(this);
    }
    OnParentChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent != nullptr && parent->IsChildOf(this)) {
        assert(false && "Transform::SetParent: an object cannot become its own descendant");
        Log::ErrorF("SetParent: {} cannot go under its own descendant {}", Name(), parent->Name());
        return;
    }
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // World values must be read before detaching, while the old parents still define them.
    if (worldPositionStays) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    DetachFromParent();
    if (parent != nullptr)
        parent->AttachChild(this, -1);
    else
        Scene::Active().AddRoot(this);
    // Clearing the flag first forces MarkDirty past its early stop, so the children's hooks run
    // even if this transform was already dirty.
    m_dirty = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent != nullptr) {
            Vector3 ps = parent->LossyScale();
            // Undoes the new parent's scale per axis: world 6 under a parent of 2 becomes local 3.
            // An axis where the parent's scale is 0 keeps the world value.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            SetLocalScale(worldScale);
        }
    }
    if (GameObject* go = GetGameObject()) go->RefreshActive();
}

int Transform::GetSiblingIndex() const {
    if (m_parent == nullptr) return Scene::Active().RootIndex(this);
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (m_parent == nullptr) {
        Scene::Active().MoveRoot(this, index);
        return;
    }
    auto& siblings = m_parent->m_children;
    // Removing first means the index counts places among the other siblings: moving A to 2 in A,
    // B, C leaves B, C, then gives B, C, A.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    m_parent->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
    // For a child, SetSiblingIndex clamps this to the end of the list; for a root the value goes
    // to MoveRoot unchanged.
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::DetachChildren() {
    // SetParent removes the child from m_children, which is what ends the loop; the children keep
    // their world placement.
    while (!m_children.empty())
        m_children.back()->SetParent(nullptr, true);
}

Transform* Transform::Find(std::string_view path) const {
    Transform* current = const_cast<Transform*>(this);
    if (path.empty()) return nullptr;
    while (!path.empty() && current != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b/" finds the same object as "a/b".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->m_parent;
            continue;
        }
        Transform* next = nullptr;
        // The first child with the name wins and there is no going back: if it lacks the next
        // part, a later sibling of the same name is not tried.
        for (Transform* child : current->m_children)
            if (child->Name() == part) {
                next = child;
                break;
            }
        current = next;
    }
    return current;
}

void Transform::ReadFields(FieldReader& reader) {
    reader.Read("position", m_localPosition);
    reader.Read("rotation", m_localRotation);
    reader.Read("scale", m_localScale);
    // The fields were written directly, without the setters, so one forced MarkDirty covers them
    // together.
    m_dirty = false;
    MarkDirty();
}

std::unique_ptr<Component> Transform::Clone() const {
    // The copy has no parent or children. A derived class needs its own override, or its clone
    // would be a plain Transform.
    return std::make_unique<Transform>(*this);
}
