// ParticleSystem: emission, motion, colour over life, and the pooled renderers that draw the particles.
#include "platform/anim/ParticleSystem.h"

#include <cmath>

#include "platform/engine/CloneMap.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

// Simulates particles in the object's local space and shows them through a pool of MeshRenderer
// children under one holder object. Play restarts the clock and emits a burst; Update then runs
// Simulate, which spawns by rate and on each loop, ages and moves the particles, and ends in Draw.
// The particle in slot i is drawn by renderer i, and m_alive has to match the number of live
// slots. A copy takes the settings and the holder and renderer pointers but no particles, so
// RemapReferences must then redirect those pointers to the copied tree.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o), m_duration(o.m_duration), m_loop(o.m_loop), m_playOnAwake(o.m_playOnAwake),
      m_count(o.m_count), m_rate(o.m_rate), m_lifetime(o.m_lifetime), m_speed(o.m_speed), m_size(o.m_size),
      m_endSize(o.m_endSize), m_gravity(o.m_gravity), m_spread(o.m_spread),
      m_simulationSpeed(o.m_simulationSpeed), m_color(o.m_color), m_endColor(o.m_endColor),
      m_shape(o.m_shape), m_maxParticles(o.m_maxParticles), m_seed(o.m_seed), m_holder(o.m_holder),
      m_renderers(o.m_renderers) {}

void ParticleSystem::RemapReferences(const CloneMap& map) {
    // The copied tree holds a copy of the holder and its renderers; a copy starts with no live particles.
    // Anything not copied with the tree stays the original's: the copy must never draw with it.
    const GameObject* holder = m_holder.Get();
    map.Remap(m_holder);
    // A pointer that Remap left unchanged was not part of the copied tree, so it is dropped and
    // EnsureHolder makes a new holder when one is needed.
    if (m_holder.Get() == holder) m_holder.Reset();
    for (ObjPtr<MeshRenderer>& r : m_renderers) {
        const MeshRenderer* before = r.Get();
        map.Remap(r);
        if (r.Get() == before || !m_holder) r.Reset();
        // The original may have been showing particles when it was copied, and Draw returns early
        // while the copy has none, so the copied renderers are switched off here.
        if (MeshRenderer* mr = r.Get()) mr->SetEnabled(false);
    }
    // Draw compares only list sizes and skips empty entries, so a leftover empty one would leave
    // its particle undrawn. Once removed, Draw fills the gap with a new renderer.
    std::erase_if(m_renderers, [](const ObjPtr<MeshRenderer>& r) { return !r; });
}

void ParticleSystem::Awake() {
    // Xorshift never leaves zero, so a zero seed becomes 1. This must come before Play, whose
    // burst already draws random numbers.
    m_rng = m_seed == 0 ? 1u : m_seed;
    if (m_playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime() * m_simulationSpeed);
}

void ParticleSystem::OnDestroy() {
    m_particles.clear();
    m_alive = 0;
}

float ParticleSystem::Random01() {
    // xorshift32: the same seed gives the same particles on every machine.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(m_rng >> 8) / static_cast<float>(1u << 24);
}

// Depth first over the object and everything under it, inactive ones included, as they are: an effect
// is played each time the director comes and goes, and the walk must not gather a list to do it.
template <typename Fn> static void ForSystemsUnder(const GameObject* go, Fn& fn) {
    for (const auto& c : go->Components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) fn(ps);
    // By index: a system's first burst makes its particle holder, a new child, mid-walk.
    const Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        ForSystemsUnder(t->GetChild(i)->GetGameObject(), fn);
}

template <typename Fn> static void ForSystems(ParticleSystem* self, bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(self);
        return;
    }
    ForSystemsUnder(self->GetGameObject(), fn);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) {
        // Particles still alive from an earlier run are kept; only the clock, the rate remainder
        // and the emitting flag start over.
        ps->m_emitting = true;
        ps->m_time = 0.0f;
        ps->m_rateCarry = 0.0f;
        ps->Emit(ps->m_count);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSystems(this, withChildren, [behavior](ParticleSystem* ps) {
        ps->m_emitting = false;
        // Not passed on to children, since the surrounding walk already visits them when asked to.
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->Clear(false);
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) {
        for (Particle& p : ps->m_particles)
            p.alive = false;
        ps->m_alive = 0;
        // Hides the renderers now; with no live particles and emission stopped, Simulate would
        // return before drawing.
        ps->Draw();
    });
}

void ParticleSystem::EnsureHolder() {
    if (m_holder) return;
    // These renderers belonged to the holder that is gone, so the pool starts again under the new
    // one.
    m_renderers.clear();
    GameObject* h = GameObject::Create("__particles", GetTransform());
    h->SetLayer(GetGameObject()->Layer());
    m_holder = h;
}

void ParticleSystem::Spawn() {
    std::size_t slot = m_particles.size();
    // The first dead slot is reused, so the list grows only when every slot is alive.
    for (std::size_t i = 0; i < m_particles.size(); ++i)
        if (!m_particles[i].alive) {
            slot = i;
            break;
        }
    if (slot == m_particles.size()) {
        // At the limit the new particle is dropped; live ones are not replaced.
        if (static_cast<int>(m_particles.size()) >= m_maxParticles) return;
        m_particles.emplace_back();
    }
    // A direction in the cone of `spread` degrees around up.
    const float cosMax = std::cos(Mathf::Clamp(m_spread, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Picking the cosine evenly spreads directions evenly over the cone's cap instead of crowding
    // its axis. With spread 60, cosMax is 0.5, and a random 0.5 gives cosT 0.75, about 41 degrees
    // from up. Each spawn draws cone angle, turn, speed and life in that order; reordering them
    // changes what a seed produces.
    const float cosT = 1.0f - Random01() * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = Random01() * 2.0f * Mathf::PI;
    const Vector3 dir{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
    Particle& p = m_particles[slot];
    p.position = Vector3::Zero();
    // Speed varies from 0.75 to 1.25 times m_speed, and life below from 0.8 to 1.2 times
    // m_lifetime.
    p.velocity = dir * (m_speed * (0.75f + 0.5f * Random01()));
    p.age = 0.0f;
    p.life = m_lifetime * (0.8f + 0.4f * Random01());
    p.alive = true;
    ++m_alive;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
    Draw();
}

void ParticleSystem::Simulate(float dt) {
    // After emission stops, the live particles still run until the last one dies; then updates
    // cost nothing more.
    if (dt <= 0.0f || (!m_emitting && m_alive == 0)) return;
    if (m_emitting) {
        m_time += dt;
        if (m_rate > 0.0f) {
            m_rateCarry += m_rate * dt;
            // The fraction is carried over so low rates survive short frames: at rate 10 and dt
            // 0.25, 2.5 spawns 2 and keeps 0.5, and the next step spawns 3.
            const int n = static_cast<int>(m_rateCarry);
            m_rateCarry -= static_cast<float>(n);
            for (int i = 0; i < n; ++i)
                Spawn();
        }
        if (m_time >= m_duration) {
            if (m_loop && m_duration > 0.0f) {
                // The overshoot is kept so loops do not drift: with duration 2, a time of 2.1
                // becomes 0.1. A step spanning several durations still gives a single burst.
                m_time = std::fmod(m_time, m_duration);
                for (int i = 0; i < m_count; ++i)
                    Spawn();
            } else {
                m_emitting = false;
            }
        }
    }
    const Transform* t = GetTransform();
    // Positions and velocities are local, so world down is turned into local space; gravity keeps
    // pulling down in the world when the object is rotated.
    const Vector3 gravity = t->InverseTransformDirection(Vector3::Down()) * m_gravity;
    for (Particle& p : m_particles) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            --m_alive;
            continue;
        }
        // Velocity changes before position, so this step's gravity already affects this step's
        // move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    Draw();
}

void ParticleSystem::Draw() {
    if (m_particles.empty() || GetGameObject() == nullptr) return;
    EnsureHolder();
    GameObject* holder = m_holder.Get();
    // Sized by slots, not by live particles, so every index below has a renderer entry.
    while (m_renderers.size() < m_particles.size()) {
        GameObject* go = GameObject::Create("p", holder->GetTransform());
        go->SetLayer(holder->Layer());
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->SetShape(m_shape);
        mr->GetMaterial().SetQueue(RenderQueue::Transparent);
        mr->GetMaterial().SetLit(m_shape.kind != MeshKind::Quad);
        mr->SetEnabled(false);
        m_renderers.emplace_back(mr);
    }
    // Quads copy the main camera's rotation to face the view; other shapes, or quads without a
    // main camera, keep their own.
    const Camera* cam = m_shape.kind == MeshKind::Quad ? Camera::Main() : nullptr;
    const Quaternion facing = cam != nullptr ? cam->GetTransform()->Rotation() : Quaternion::Identity();
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        MeshRenderer* mr = m_renderers[i].Get();
        if (mr == nullptr) continue;
        const Particle& p = m_particles[i];
        if (!p.alive) {
            if (mr->Enabled()) mr->SetEnabled(false);
            continue;
        }
        // Fraction of life used, 0 at birth: age 0.5 of life 2 gives 0.25, a quarter of the way
        // from m_size to m_endSize.
        const float life = p.life > 0.0f ? p.age / p.life : 1.0f;
        Transform* pt = mr->GetTransform();
        pt->SetLocalPosition(p.position);
        pt->SetLocalScale(Vector3::One() * Mathf::LerpUnclamped(m_size, m_endSize, life));
        if (cam != nullptr) pt->SetRotation(facing);
        mr->SetColor(ColorOverLife(life));
        mr->SetEnabled(true);
    }
}

void ParticleSystem::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("duration", m_duration);
    reader.Read("loop", m_loop);
    reader.Read("playOnAwake", m_playOnAwake);
    reader.Read("count", m_count);
    reader.Read("rate", m_rate);
    reader.Read("lifetime", m_lifetime);
    reader.Read("speed", m_speed);
    reader.Read("size", m_size);
    // Set between the two reads, so a template without endSize keeps a constant size.
    m_endSize = m_size;
    reader.Read("endSize", m_endSize);
    reader.Read("gravity", m_gravity);
    reader.Read("spread", m_spread);
    reader.Read("simulationSpeed", m_simulationSpeed);
    reader.Read("color", m_color);
    // Without endColor, particles keep their hue and fade to transparent; this has to follow the
    // read of color.
    m_endColor = Color{m_color.r, m_color.g, m_color.b, 0.0f};
    reader.Read("endColor", m_endColor);
    std::string mesh;
    if (reader.Read("mesh", mesh)) {
        if (auto kind = ParseMeshKind(mesh))
            m_shape.kind = *kind;
        else
            reader.Fail("mesh", "unknown mesh \"" + mesh + "\"");
    }
    reader.Read("maxParticles", m_maxParticles);
    int seed = 1;
    if (reader.Read("seed", seed)) m_seed = static_cast<std::uint32_t>(seed);
    bool enabled = true;
    if (reader.Read("enabled", enabled)) SetEnabled(enabled);
    // Bad values are reported and then replaced with usable ones: negative counts become 0, and a
    // lifetime of zero or less becomes 1.
    if (m_count < 0 || m_maxParticles < 0 || m_lifetime <= 0.0f) {
        reader.Fail("count", "count, maxParticles and lifetime must not be negative");
        m_count = std::max(m_count, 0);
        m_maxParticles = std::max(m_maxParticles, 0);
        if (m_lifetime <= 0.0f) m_lifetime = 1.0f;
    }
}
