// NavMeshAgent: planning through obstacle corners (A* over a visibility graph) and walking the corners.
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/time/Time.h"

namespace {

// Plans and walks in two dimensions, with world x and z as the plane and the height carried
// through untouched. SetDestination and Warp call Plan, which fills m_corners and resets m_next;
// Step then moves along those corners and plans again when an obstacle blocks the current leg.
// Plan works in one shared scratch store, so two plans must not overlap. Arrival keeps the path
// but ends the walking until a new destination or a warp clears m_arrived.
Vector2 Flat(Vector3 p) {
    return {p.x, p.z};
}

// Scratch storage shared by every plan (the main thread plans one at a time).
struct PlanScratch {
    std::vector<FloorRect> rects;
    std::vector<Vector2> nodes;
    std::vector<float> g;
    std::vector<int> from;
    std::vector<char> closed;
};
// The vectors keep their capacity between calls, so repeated plans seldom allocate.
PlanScratch& Scratch() {
    static PlanScratch s;
    return s;
}

bool Clear(const std::vector<FloorRect>& rects, Vector2 a, Vector2 b) {
    for (const FloorRect& r : rects)
        if (r.Blocks(a, b)) return false;
    return true;
}

} // namespace

// Copies the settings and the stopped flag only; the copy starts with no destination, path or
// speed. A new setting has to be added to this list by hand.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o), m_speed(o.m_speed), m_acceleration(o.m_acceleration), m_angularSpeed(o.m_angularSpeed),
      m_stoppingDistance(o.m_stoppingDistance), m_radius(o.m_radius), m_autoBraking(o.m_autoBraking),
      m_updateRotation(o.m_updateRotation), m_isStopped(o.m_isStopped) {}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!IsOnNavMesh()) return false;
    // Plan reads m_destination, so it is set first. Clearing m_arrived lets an agent that already
    // stands at its goal walk again.
    m_destination = target;
    m_hasPath = true;
    m_arrived = false;
    Plan();
    return true;
}

void NavMeshAgent::ResetPath() {
    m_hasPath = false;
    m_arrived = false;
    m_corners.clear();
    m_next = 0;
}

void NavMeshAgent::Warp(Vector3 position) {
    GetTransform()->SetPosition(position);
    m_currentSpeed = 0.0f;
    m_velocity = Vector3::Zero();
    if (m_hasPath) {
        m_arrived = false;
        Plan();
    }
}

float NavMeshAgent::RemainingDistance() const {
    if (!m_hasPath || m_corners.empty()) return 0.0f;
    Vector2 at = Flat(GetTransform()->Position());
    float d = 0.0f;
    // Adds the leg from the present position to the next corner, then the legs between the later
    // corners; corners already passed do not count.
    for (std::size_t i = m_next; i < m_corners.size(); ++i) {
        d += Distance(at, m_corners[i]);
        at = m_corners[i];
    }
    return d;
}

void NavMeshAgent::Plan() {
    PlanScratch& s = Scratch();
    const Vector2 start = Flat(GetTransform()->Position());
    const Vector2 goal = Flat(m_destination);
    s.rects.clear();
    for (const NavMeshObstacle* o : NavMeshObstacle::All()) {
        if (!o->Counts()) continue;
        const FloorRect r = o->Footprint().Inflated(m_radius);
        // A start or goal inside a widened footprint could never be joined to the graph, as every
        // line from it would be blocked.
        if (r.Contains(start) || r.Contains(goal)) continue;
        s.rects.push_back(r);
    }
    m_corners.clear();
    m_next = 0;
    // With a clear straight line the graph is not needed, and the goal is the only corner.
    if (Clear(s.rects, start, goal)) {
        m_corners.push_back(goal);
        return;
    }

    // Nodes: start, goal, then every obstacle corner that is not inside another obstacle.
    s.nodes.clear();
    s.nodes.push_back(start);
    s.nodes.push_back(goal);
    for (const FloorRect& r : s.rects) {
        Vector2 c[4];
        // The small push puts each corner just outside its own rectangle, so Contains does not
        // reject it and legs along the sides stay clear.
        r.Corners(c, 0.01f);
        for (const Vector2& p : c) {
            bool inside = false;
            for (const FloorRect& q : s.rects)
                inside = inside || q.Contains(p);
            if (!inside) s.nodes.push_back(p);
        }
    }
    const std::size_t n = s.nodes.size();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    s.g.assign(n, kInf);
    s.from.assign(n, -1);
    s.closed.assign(n, 0);
    s.g[0] = 0.0f;
    // A* with edges tested as nodes are expanded; the lowest index wins ties, so plans repeat exactly.
    for (;;) {
        int best = -1;
        float bestF = kInf;
        for (std::size_t i = 0; i < n; ++i) {
            if (s.closed[i] || s.g[i] == kInf) continue;
            // The straight distance to the goal never exceeds the real way, so the first time the
            // goal is picked its route is the shortest in the graph.
            const float f = s.g[i] + Distance(s.nodes[i], goal);
            if (f < bestF) {
                bestF = f;
                best = static_cast<int>(i);
            }
        }
        // Node 1 is the goal. A best of -1 means that no reachable node is left open.
        if (best < 0 || best == 1) break;
        const auto b = static_cast<std::size_t>(best);
        s.closed[b] = 1;
        for (std::size_t j = 1; j < n; ++j) {
            if (s.closed[j] || j == b) continue;
            const float cand = s.g[b] + Distance(s.nodes[b], s.nodes[j]);
            // The cheap length test comes first, so the visibility test against all rectangles
            // runs only for edges that would shorten a route.
            if (cand >= s.g[j]) continue;
            if (!Clear(s.rects, s.nodes[b], s.nodes[j])) continue;
            s.g[j] = cand;
            s.from[j] = best;
        }
    }
    if (s.from[1] < 0) {
        // No way round: head straight for the destination and let the walk stop against nothing worse.
        m_corners.push_back(goal);
        return;
    }
    // Follows the links from the goal back to node 0. The start itself is left out, since the
    // agent already stands there, and the reversal puts the goal last.
    for (int i = 1; i > 0; i = s.from[static_cast<std::size_t>(i)])
        m_corners.push_back(s.nodes[static_cast<std::size_t>(i)]);
    std::reverse(m_corners.begin(), m_corners.end());
}

bool NavMeshAgent::LegBlocked(Vector2 from, Vector2 to) const {
    const Vector2 goal = Flat(m_destination);
    for (const NavMeshObstacle* o : NavMeshObstacle::All()) {
        if (!o->Counts()) continue;
        const FloorRect r = o->Footprint().Inflated(m_radius);
        // Skips obstacles by the same rule as Plan; otherwise one that the plan ignored would
        // trigger a new plan on every step.
        if (r.Contains(from) || r.Contains(goal)) continue;
        if (r.Blocks(from, to)) return true;
    }
    return false;
}

void NavMeshAgent::Update() {
    Step(Time::DeltaTime());
}

// The destination and the corners stay, so a later Step goes on along the same path from a
// standstill.
void NavMeshAgent::OnDisable() {
    m_currentSpeed = 0.0f;
    m_velocity = Vector3::Zero();
}

void NavMeshAgent::Step(float dt) {
    if (dt <= 0.0f) return;
    Transform* t = GetTransform();
    Vector3 pos = t->Position();
    const bool walking = m_hasPath && !m_arrived && m_next < m_corners.size();
    if (!walking) {
        m_currentSpeed = 0.0f;
        m_velocity = Vector3::Zero();
        return;
    }
    // The corners and m_next are left alone, so the walk can resume once the flag is cleared.
    if (m_isStopped) {
        // Coming to rest along the last heading.
        m_currentSpeed = Mathf::MoveTowards(m_currentSpeed, 0.0f, m_acceleration * dt);
        m_velocity = Vector3{m_heading.x, 0.0f, m_heading.y} * m_currentSpeed;
        if (m_currentSpeed > 0.0f) t->SetPosition(pos + m_velocity * dt);
        return;
    }
    if (LegBlocked(Flat(pos), m_corners[m_next])) Plan();

    float budget = 0.0f;
    {
        float wanted = m_speed;
        const float remaining = RemainingDistance() - m_stoppingDistance;
        if (m_autoBraking && m_acceleration > 0.0f)
            wanted = std::min(wanted, std::sqrt(std::max(0.0f, 2.0f * m_acceleration * remaining)));
        m_currentSpeed = Mathf::MoveTowards(m_currentSpeed, wanted, m_acceleration * dt);
        budget = m_currentSpeed * dt;
    }
    Vector2 at = Flat(pos);
    Vector2 heading = m_heading;
    // Walks as far as this frame allows, round as many corners as that takes.
    while (m_next < m_corners.size()) {
        const bool last = m_next + 1 == m_corners.size();
        const Vector2 target = m_corners[m_next];
        const Vector2 d = target - at;
        const float len = d.Magnitude();
        const float stopAt = last ? m_stoppingDistance : 0.0f;
        // The tolerance absorbs rounding. Only the last corner uses the stopping distance; the
        // others are walked right up to.
        if (len <= stopAt + 1e-4f) {
            if (last) {
                m_arrived = true;
                break;
            }
            ++m_next;
            continue;
        }
        heading = d / len;
        // With a budget of 0.5 and a corner 0.2 away, this pass walks 0.2, the next one advances
        // m_next, and the remaining 0.3 goes towards the following corner.
        const float step = std::min(budget, len - stopAt);
        at += heading * step;
        budget -= step;
        if (budget <= 1e-6f) {
            if (last && len - stopAt - step <= 1e-4f) m_arrived = true;
            break;
        }
    }
    m_heading = heading;
    // Zero speed on arrival also makes the velocity zero and skips the turn below, so the agent
    // keeps its rotation.
    if (m_arrived) m_currentSpeed = 0.0f;
    m_velocity = Vector3{heading.x, 0.0f, heading.y} * m_currentSpeed;
    t->SetPosition({at.x, pos.y, at.y});
    if (m_updateRotation && m_currentSpeed > 0.0f) {
        const Quaternion want = Quaternion::LookRotation({heading.x, 0.0f, heading.y});
        t->SetRotation(Quaternion::RotateTowards(t->Rotation(), want, m_angularSpeed * dt));
    }
}

void NavMeshAgent::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("speed", m_speed);
    reader.Read("acceleration", m_acceleration);
    reader.Read("angularSpeed", m_angularSpeed);
    reader.Read("stoppingDistance", m_stoppingDistance);
    reader.Read("radius", m_radius);
    reader.Read("autoBraking", m_autoBraking);
    reader.Read("updateRotation", m_updateRotation);
    bool enabled = true;
    // Goes through SetEnabled, and only when Read reports true, instead of storing a field as the
    // settings above do.
    if (reader.Read("enabled", enabled)) SetEnabled(enabled);
}
