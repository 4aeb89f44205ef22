// NavMeshAgent: walks its object to a destination on the floor plane, around navigation obstacles.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// Template fields: {"type": "NavMeshAgent", "speed": 3.5, "acceleration": 8, "angularSpeed": 120,
// "stoppingDistance": 0, "radius": 0.3, "autoBraking": true, "updateRotation": true, "enabled": true}.
// The floor is the plane the agent stands on: its height never changes. A destination is reached by a
// shortest way around the obstacles (their footprints widened by the radius) through their corners; the
// way is planned again when an obstacle moves into the next leg. Obstacles that hold the start or the
// destination are ignored for that plan, so a seat's own obstacle never keeps its customer away. The
// walk is the same on every run: no randomness, fixed tie-breaks. Agents do not avoid each other.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& o);

    // False (and nothing planned) while the agent is not on the navigation mesh (switched off or hidden).
    bool SetDestination(Vector3 target);
    Vector3 Destination() const { return m_destination; }
    float Speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }
    float Acceleration() const { return m_acceleration; }
    void SetAcceleration(float a) { m_acceleration = a; }
    float AngularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float a) { m_angularSpeed = a; }
    float StoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float d) { m_stoppingDistance = d; }
    float Radius() const { return m_radius; }
    void SetRadius(float r) { m_radius = r; }
    bool IsStopped() const { return m_isStopped; }
    void SetIsStopped(bool stopped) { m_isStopped = stopped; }
    bool UpdateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool on) { m_updateRotation = on; }

    bool IsOnNavMesh() const { return IsActiveAndEnabled(); }
    bool HasPath() const { return m_hasPath; }
    // Along the planned way; 0 without a path.
    float RemainingDistance() const;
    // Within the stopping distance of the destination (and standing there).
    bool HasArrived() const { return m_hasPath && m_arrived; }
    Vector3 Velocity() const { return m_velocity; }
    // The corners still ahead, the destination last.
    const std::vector<Vector2>& Corners() const { return m_corners; }
    std::size_t NextCorner() const { return m_next; }

    void ResetPath();
    // Moves the agent without walking (keeps the destination and plans again from there).
    void Warp(Vector3 position);

    // One step of dt seconds (Update does this with the frame time).
    void Step(float dt);

    void Update() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;

private:
    void Plan();
    bool LegBlocked(Vector2 from, Vector2 to) const;

    float m_speed = 3.5f;
    float m_acceleration = 8.0f;
    float m_angularSpeed = 120.0f;
    float m_stoppingDistance = 0.0f;
    float m_radius = 0.3f;
    bool m_autoBraking = true;
    bool m_updateRotation = true;
    bool m_isStopped = false;

    Vector3 m_destination;
    bool m_hasPath = false;
    bool m_arrived = false;
    float m_currentSpeed = 0.0f;
    Vector3 m_velocity;
    Vector2 m_heading = {0.0f, 1.0f};
    std::vector<Vector2> m_corners;
    std::size_t m_next = 0;
};
