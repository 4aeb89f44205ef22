// Transform: position, rotation and scale of an object, its parent and its ordered children.
#pragma once

#include <cstdint>

#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() = default;
    // A copy carries the local position, rotation and scale, never the parent or children.
    Transform(const Transform& o);
    ~Transform() override;

    // Local values, relative to the parent.
    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);

    // World values, computed from the chain of parents and cached until something above changes.
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, exact without skew (rotated, non-uniformly scaled parents give an approximation).
    Vector3 LossyScale() const;
    const Matrix4x4& LocalToWorldMatrix() const;
    // The inverse of LocalToWorldMatrix, worked out once per change of the world matrix.
    const Matrix4x4& WorldToLocalMatrix() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    // Turns so that the forward axis points at the target.
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::Up());

    // The hierarchy. SetParent(nullptr) makes the object a root of its scene.
    Transform* Parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    // Counts every change of any object's parent: what was worked out from an object's ancestors
    // holds while it stays the same.
    static std::uint64_t HierarchyVersion() { return s_hierarchyVersion; }
    Transform* GetChild(int index) const;
    std::span<Transform* const> Children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();
    // A descendant by a slash-separated path of child names, "Root/BG/btnClose"; ".." steps up.
    // Inactive children are found too. nullptr when any step is missing.
    Transform* Find(std::string_view path) const;

    // Bumped each time this transform's world matrix is recomputed (lets caches of others notice).
    std::uint32_t WorldVersion() const { return m_worldVersion; }

    void ReadFields(FieldReader& reader) override;
    std::unique_ptr<Component> Clone() const override;

protected:
    // Called after the local values or anything above changed; derived transforms extend it.
    virtual void OnTransformChanged() {}
    // Called after SetLocalPosition (or SetPosition) moved this transform itself.
    virtual void OnLocalPositionChanged() {}
    // Called after this transform was given a parent, taken from one, or made a root. A plain transform
    // passes it on to its children: what sits under it may be placed against what is above it.
    virtual void OnParentChanged() {
        for (Transform* child : m_children)
            child->OnParentChanged();
    }
    // Called after a child joined, left or changed its place among the children.
    virtual void OnChildrenChanged() {}
    // Called after the object entered or left the active hierarchy.
    virtual void OnActiveInHierarchyChanged() {}

private:
    static inline std::uint64_t s_hierarchyVersion = 0;
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;
    void AttachChild(Transform* child, int index);
    void DetachFromParent();

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    mutable Matrix4x4 m_localToWorld;
    mutable Quaternion m_worldRotation;
    mutable bool m_dirty = true;
    mutable std::uint32_t m_worldVersion = 0;
    // The inverse of m_localToWorld, while m_inverseStale is false.
    mutable Matrix4x4 m_worldToLocal;
    mutable bool m_inverseStale = true;
};
