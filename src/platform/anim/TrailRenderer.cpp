// TrailRenderer: recording, ageing and drawing the points.
#include "platform/anim/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Behaviour(o), m_time(o.m_time), m_minVertexDistance(o.m_minVertexDistance),
      m_startWidth(o.m_startWidth), m_endWidth(o.m_endWidth), m_color(o.m_color), m_endColor(o.m_endColor),
      m_emitting(o.m_emitting), m_maxPoints(o.m_maxPoints), m_holder(o.m_holder), m_segments(o.m_segments) {}

void TrailRenderer::RemapReferences(const CloneMap& map) {
    // Anything not copied with the tree stays the original's: the copy must never draw with it.
    const GameObject* holder = m_holder.Get();
    map.Remap(m_holder);
    if (m_holder.Get() == holder) m_holder.Reset();
    for (ObjPtr<MeshRenderer>& s : m_segments) {
        const MeshRenderer* before = s.Get();
        map.Remap(s);
        if (s.Get() == before || !m_holder) s.Reset();
        if (MeshRenderer* mr = s.Get()) mr->SetEnabled(false);
    }
    std::erase_if(m_segments, [](const ObjPtr<MeshRenderer>& s) { return !s; });
}

void TrailRenderer::Clear() {
    m_points.clear();
    Draw();
}

void TrailRenderer::OnEnable() {
    m_points.clear();
}

void TrailRenderer::LateUpdate() {
    Record(Time::DeltaTime());
    if (Engine::Instance().DrawsThisFrame())
        Draw();
    else
        m_segmentsStale = true;
}

void TrailRenderer::OnDisable() {
    // A switched-off trail on a shown object stays as it was last recorded, drawn or not.
    GameObject* go = GetGameObject();
    if (m_segmentsStale && !IsDestroyPending() && go != nullptr && go->ActiveInHierarchy() &&
        !go->IsDestroyPending())
        Draw();
}

void TrailRenderer::Record(float dt) {
    for (Point& p : m_points)
        p.age += dt;
    const auto dead =
        std::find_if(m_points.begin(), m_points.end(), [this](const Point& p) { return p.age < m_time; });
    m_points.erase(m_points.begin(), dead);
    if (!m_emitting || m_maxPoints < 2) return;
    const Vector3 here = GetTransform()->Position();
    if (!m_points.empty() &&
        (m_points.back().position - here).SqrMagnitude() < m_minVertexDistance * m_minVertexDistance)
        return;
    if (static_cast<int>(m_points.size()) >= m_maxPoints) m_points.erase(m_points.begin());
    // Room for the longest streak with the first point, not a little more at each new length.
    if (m_points.empty()) m_points.reserve(static_cast<std::size_t>(m_maxPoints));
    m_points.push_back(Point{here, 0.0f});
}

void TrailRenderer::Draw() {
    m_segmentsStale = false;
    const std::size_t segments = m_points.size() > 1 ? m_points.size() - 1 : 0;
    if (segments == 0 && m_segments.empty()) return;
    if (!m_holder) {
        m_segments.clear();
        GameObject* h = GameObject::Create("__trail", GetTransform());
        h->SetLayer(GetGameObject()->Layer());
        m_holder = h;
    }
    Transform* holder = m_holder->GetTransform();
    // The holder undoes the object's placement so that a segment's local values are world values.
    holder->SetPosition(Vector3::Zero());
    holder->SetRotation(Quaternion::Identity());
    const Vector3 parentScale = GetTransform()->LossyScale();
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 1.0f; };
    holder->SetLocalScale({inv(parentScale.x), inv(parentScale.y), inv(parentScale.z)});
    // A streak grows segment by segment as it lengthens: the segments of its longest streak are all
    // made at once, with the first, so that a longer streak later in play makes none.
    const std::size_t longest = std::max(segments, static_cast<std::size_t>(std::max(m_maxPoints - 1, 0)));
    while (m_segments.size() < longest) {
        GameObject* go = GameObject::Create("s", holder);
        go->SetLayer(m_holder->Layer());
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->GetMaterial().SetQueue(RenderQueue::Transparent);
        mr->GetMaterial().SetLit(false);
        m_segments.emplace_back(mr);
    }
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        MeshRenderer* mr = m_segments[i].Get();
        if (mr == nullptr) continue;
        if (i >= segments) {
            if (mr->Enabled()) mr->SetEnabled(false);
            continue;
        }
        const Vector3 a = m_points[i].position;
        const Vector3 b = m_points[i + 1].position;
        const Vector3 d = b - a;
        const float len = d.Magnitude();
        // 0 at the newest point, 1 at the oldest.
        const float along =
            1.0f - static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(segments, 1));
        const float width = Mathf::LerpUnclamped(m_startWidth, m_endWidth, along);
        Transform* t = mr->GetTransform();
        t->SetLocalPosition((a + b) * 0.5f);
        if (len > 1e-6f) t->SetLocalRotation(Quaternion::LookRotation(d / len));
        t->SetLocalScale({width, width * 0.25f, len});
        mr->SetColor(Lerp(m_color, m_endColor, along));
        mr->SetEnabled(true);
    }
}

void TrailRenderer::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("time", m_time);
    reader.Read("minVertexDistance", m_minVertexDistance);
    reader.Read("startWidth", m_startWidth);
    reader.Read("endWidth", m_endWidth);
    reader.Read("color", m_color);
    m_endColor = Color{m_color.r, m_color.g, m_color.b, 0.0f};
    reader.Read("endColor", m_endColor);
    reader.Read("emitting", m_emitting);
    reader.Read("maxPoints", m_maxPoints);
    bool enabled = true;
    if (reader.Read("enabled", enabled)) SetEnabled(enabled);
}
