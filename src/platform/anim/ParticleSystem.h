// ParticleSystem: bursts and streams of small coloured quads or meshes, drawn through pooled mesh renderers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjPtr.h"
#include "platform/render/Mesh.h"

class MeshRenderer;

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Template fields: {"type": "ParticleSystem", "duration": 1, "loop": false, "playOnAwake": true,
// "count": 20 (the burst at the start of each pass), "rate": 0 (more per second), "lifetime": 1,
// "speed": 2, "size": 0.1, "endSize": 0.1, "gravity": 9.81 (units/s² downwards), "spread": 45 (degrees
// around the object's up; 180 for every way), "color": "#FFFFFF", "endColor": "#FFFFFF00",
// "simulationSpeed": 1, "mesh": "quad", "maxParticles": 64, "seed": 1}.
// Particles live in the object's space and are drawn by children of a holder object "__particles"
// made on first use; quads turn to face the main camera. The same seed gives the same particles.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    // Starts a pass (and those of particle systems on child objects unless told not to).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Emitting, or particles still alive after the pass.
    bool IsPlaying() const { return m_emitting || m_alive > 0; }
    bool IsEmitting() const { return m_emitting; }
    int ParticleCount() const { return m_alive; }
    // Seconds into the current pass.
    float PlaybackTime() const { return m_time; }
    // Advances by dt seconds of the system's own clock (Update does this with the frame time).
    void Simulate(float dt);

    float Duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    int Count() const { return m_count; }
    void SetCount(int count) { m_count = count; }
    float Rate() const { return m_rate; }
    void SetRate(float perSecond) { m_rate = perSecond; }
    float Lifetime() const { return m_lifetime; }
    void SetLifetime(float seconds) { m_lifetime = seconds; }
    float StartSpeed() const { return m_speed; }
    void SetStartSpeed(float speed) { m_speed = speed; }
    float Gravity() const { return m_gravity; }
    void SetGravity(float g) { m_gravity = g; }
    float SimulationSpeed() const { return m_simulationSpeed; }
    void SetSimulationSpeed(float s) { m_simulationSpeed = s; }
    Color StartColor() const { return m_color; }
    void SetStartColor(Color c) { m_color = c; }
    Color EndColor() const { return m_endColor; }
    void SetEndColor(Color c) { m_endColor = c; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    // The colour a particle has at a fraction 0..1 of its life.
    Color ColorOverLife(float t) const { return Lerp(m_color, m_endColor, t); }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float life = 1.0f;
        bool alive = false;
    };
    const std::vector<Particle>& Particles() const { return m_particles; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void EnsureHolder();
    float Random01();
    void Spawn();
    void Draw();

    float m_duration = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    int m_count = 20;
    float m_rate = 0.0f;
    float m_lifetime = 1.0f;
    float m_speed = 2.0f;
    float m_size = 0.1f;
    float m_endSize = 0.1f;
    float m_gravity = 9.81f;
    float m_spread = 45.0f;
    float m_simulationSpeed = 1.0f;
    Color m_color = Color::White();
    Color m_endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    MeshShape m_shape{MeshKind::Quad, Vector3::One(), 0.1f, 8};
    int m_maxParticles = 64;
    std::uint32_t m_seed = 1;

    std::uint32_t m_rng = 1;
    bool m_emitting = false;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;
    int m_alive = 0;
    std::vector<Particle> m_particles;
    ObjPtr<GameObject> m_holder;
    std::vector<ObjPtr<MeshRenderer>> m_renderers;
};
