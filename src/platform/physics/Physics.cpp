// Physics: the ray cast, and the trigger pass with its contact list.
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"

// Casts rays against the joined colliders and tracks which pairs overlap while at least one of the
// two is a trigger. UpdateTriggers builds a new overlap list, compares it by key with the previous
// one, and sends the differences through Dispatch to the TriggerListener components on both
// objects. The list in force stays sorted by key, which both the comparison and the binary search
// in ContactsHold rely on. The frame hook that runs the pass is taken when a collider joins and
// given up when the last one leaves.
Transform* RaycastHit::GetTransform() const {
    return collider != nullptr ? collider->GetTransform() : nullptr;
}

namespace {

// A pair in force, with the lower handle index in a. The ObjPtr members let later code notice that
// a collider has gone.
struct Contact {
    std::uint64_t key = 0;
    ObjPtr<Collider> a;
    ObjPtr<Collider> b;
};
struct Event {
    std::uint64_t key = 0;
    ObjPtr<Collider> a;
    ObjPtr<Collider> b;
    bool enter = false;
};

// State shared by the functions below. Only contacts and hook carry meaning from one pass to the
// next; the other vectors keep their storage for reuse. boxes, lo and hi run parallel to
// Collider::All(), and slots of colliders that do not count may hold old values.
struct World {
    std::vector<Contact> contacts;
    std::vector<Contact> next;
    std::vector<Event> events;
    std::vector<OrientedBox> boxes;
    std::vector<Vector3> lo;
    std::vector<Vector3> hi;
    int hook = 0;
};

World& W() {
    static World w;
    return w;
}

// The lower index goes into the high half, so both argument orders give one key: indices 3 and 7
// give (3 << 32) | 7 either way. This relies on an index fitting in 32 bits.
std::uint64_t PairKey(const Collider* a, const Collider* b) {
    const std::uint64_t ia = a->Handle().index;
    const std::uint64_t ib = b->Handle().index;
    return ia < ib ? (ia << 32) | ib : (ib << 32) | ia;
}

void Tell(Collider* self, Collider* other, bool enter) {
    GameObject* go = self->GetGameObject();
    if (go == nullptr) return;
    // The size is asked again at each step because a handler may change the component list while
    // it is being walked.
    for (std::size_t i = 0; i < go->Components().size(); ++i) {
        auto* l = dynamic_cast<TriggerListener*>(go->Components()[i].get());
        if (l == nullptr) continue;
        if (enter)
            l->OnTriggerEnter(other);
        else
            l->OnTriggerExit(other);
    }
}

void Dispatch(Collider* a, Collider* b, bool enter) {
    // Listeners on a's side may destroy b, so b is looked up again before its own side is told.
    ObjPtr<Collider> pb(b);
    Tell(a, b, enter);
    if (Collider* bb = pb.Get()) {
        Tell(bb, a, enter);
    }
}

// binary_search calls the comparison with the key on either side, so the lambda picks its form by
// the type of its first argument.
bool ContactsHold(std::uint64_t key) {
    const auto& c = W().contacts;
    return std::binary_search(c.begin(), c.end(), key, [](const auto& x, const auto& y) {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::uint64_t>)
            return x < y.key;
        else
            return x.key < y;
    });
}

} // namespace

namespace Physics {

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
             QueryTriggerInteraction triggers) {
    bool found = false;
    float best = maxDistance;
    for (Collider* c : Collider::All()) {
        if (!c->Counts()) continue;
        if (triggers == QueryTriggerInteraction::Ignore && c->IsTrigger()) continue;
        if ((layerMask & (1u << c->GetGameObject()->Layer())) == 0) continue;
        // The best distance so far serves as the limit, so a shape can reject anything farther
        // away.
        const float d = c->IntersectRay(ray.origin, ray.direction, best);
        // An equal distance does not replace an earlier hit, yet a first hit at exactly
        // maxDistance is accepted because found is still false.
        if (d < 0.0f || d > best || (found && d == best)) continue;
        best = d;
        hit.collider = c;
        hit.distance = d;
        hit.point = ray.GetPoint(d);
        found = true;
    }
    return found;
}

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                  QueryTriggerInteraction triggers) {
    RaycastHit hit;
    if (!Raycast(ray, hit, maxDistance, layerMask, triggers)) return std::nullopt;
    return hit;
}

std::optional<Ray> ScreenPointToRay(const Camera& camera, Vector2 screen) {
    Vector3 origin;
    Vector3 direction;
    if (!camera.ScreenPointToRay(screen, origin, direction)) return std::nullopt;
    return Ray(origin, direction);
}

void UpdateTriggers() {
    World& w = W();
    const auto& all = Collider::All();
    const std::size_t n = all.size();
    w.boxes.resize(n);
    w.lo.resize(n);
    w.hi.resize(n);
    bool anyTrigger = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!all[i]->Counts()) continue;
        anyTrigger = anyTrigger || all[i]->IsTrigger();
        const OrientedBox b = all[i]->WorldBox();
        w.boxes[i] = b;
        // The box's reach along the world axes, for a cheap first test.
        Vector3 ext;
        // Each sum adds the reach of the three box axes along one world axis. Half sizes (1, 1, 1)
        // turned 45 degrees about the up axis reach about 1.414 along x and z, and 1 along y.
        ext.x = std::fabs(b.axis[0].x) * b.half.x + std::fabs(b.axis[1].x) * b.half.y +
                std::fabs(b.axis[2].x) * b.half.z;
        ext.y = std::fabs(b.axis[0].y) * b.half.x + std::fabs(b.axis[1].y) * b.half.y +
                std::fabs(b.axis[2].y) * b.half.z;
        ext.z = std::fabs(b.axis[0].z) * b.half.x + std::fabs(b.axis[1].z) * b.half.y +
                std::fabs(b.axis[2].z) * b.half.z;
        w.lo[i] = b.centre - ext;
        w.hi[i] = b.centre + ext;
    }
    w.next.clear();
    // Without a trigger the new list stays empty, so the comparison below ends whatever contacts
    // were in force.
    if (anyTrigger) {
        for (std::size_t i = 0; i < n; ++i) {
            Collider* a = all[i];
            if (!a->Counts() || !a->IsTrigger()) continue;
            // Starts from 0 because a plain collider may stand before the trigger in the list.
            for (std::size_t j = 0; j < n; ++j) {
                Collider* b = all[j];
                if (j == i || !b->Counts() || b->GetGameObject() == a->GetGameObject()) continue;
                // A pair of two triggers is taken once.
                if (b->IsTrigger() && j < i) continue;
                if (w.hi[i].x < w.lo[j].x || w.hi[j].x < w.lo[i].x || w.hi[i].y < w.lo[j].y ||
                    w.hi[j].y < w.lo[i].y || w.hi[i].z < w.lo[j].z || w.hi[j].z < w.lo[i].z)
                    continue;
                if (!w.boxes[i].Overlaps(w.boxes[j])) continue;
                const bool aFirst = a->Handle().index < b->Handle().index;
                w.next.push_back(Contact{PairKey(a, b), aFirst ? a : b, aFirst ? b : a});
            }
        }
    }
    std::sort(w.next.begin(), w.next.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });

    // Ended contacts first, then new ones, each in the order of their keys.
    w.events.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks both sorted lists in step. Old keys 1, 4 and new keys 4, 6 give an exit for 1, nothing
    // for 4 and an enter for 6.
    while (i < w.contacts.size() || j < w.next.size()) {
        if (j >= w.next.size() || (i < w.contacts.size() && w.contacts[i].key < w.next[j].key)) {
            w.events.push_back(Event{w.contacts[i].key, w.contacts[i].a, w.contacts[i].b, false});
            ++i;
        } else if (i >= w.contacts.size() || w.next[j].key < w.contacts[i].key) {
            w.events.push_back(Event{w.next[j].key, w.next[j].a, w.next[j].b, true});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    std::stable_partition(w.events.begin(), w.events.end(), [](const Event& e) { return !e.enter; });
    // The new list is in force before any handler runs, so ContactsHold and EndContacts work on
    // this pass's pairs.
    std::swap(w.contacts, w.next);

    // Handlers may hide, switch off or destroy colliders; each event checks that it still stands. The
    // list is copied out so that a nested pass cannot change it under this one.
    std::vector<Event> events;
    events.swap(w.events);
    for (const Event& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (a == nullptr || b == nullptr) continue;
        // An earlier handler may have ended this new pair through EndContacts. Exits need no such
        // check, since their pairs have already left the list.
        if (e.enter && !ContactsHold(e.key)) continue;
        Dispatch(a, b, e.enter);
    }
    events.clear();
    // Hands the emptied buffer back so that the next pass can reuse its storage.
    if (w.events.empty()) w.events.swap(events);
}

std::size_t ContactCount() {
    return W().contacts.size();
}

// Takes the pairs out of the list before telling anyone, because a handler may come back into this
// code and change the list.
void EndContacts(Collider* c) {
    World& w = W();
    std::vector<std::pair<ObjPtr<Collider>, ObjPtr<Collider>>> ended;
    for (std::size_t i = 0; i < w.contacts.size();) {
        if (w.contacts[i].a.Unchecked() == c || w.contacts[i].b.Unchecked() == c) {
            ended.emplace_back(w.contacts[i].a, w.contacts[i].b);
            // Erasing in place keeps the rest sorted, as ContactsHold needs.
            w.contacts.erase(w.contacts.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& [a, b] : ended) {
        // A handler for an earlier pair may have destroyed either side, so both are tested again.
        if (a && b) Dispatch(a.Get(), b.Get(), false);
    }
}

void OnColliderJoined() {
    World& w = W();
    // A hook of 0 means none is registered, so later colliders share the first one's registration.
    if (w.hook == 0) w.hook = Engine::Instance().AddFrameHook(&UpdateTriggers, FrameHookPoint::AfterInput);
}

void OnColliderLeft(Collider* c) {
    World& w = W();
    // No exit is sent from here; Collider::OnDestroy has that done by EndContacts before it
    // leaves.
    std::erase_if(w.contacts, [c](const Contact& k) { return k.a.Unchecked() == c || k.b.Unchecked() == c; });
    if (Collider::All().empty() && w.hook != 0) {
        Engine::Instance().RemoveFrameHook(w.hook);
        w.hook = 0;
        w.contacts.clear();
    }
}

} // namespace Physics

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
}
