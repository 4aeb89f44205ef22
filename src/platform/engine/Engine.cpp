// Engine: the frame loop, the lifecycle of behaviours and the deferred destruction of objects.
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

// Runs the frame and decides when lifecycle callbacks happen. A behaviour sits in m_behaviours,
// with its call bits at the same index in m_calls; enabling puts it in the start queue, and Step
// makes it eligible for Update and LateUpdate. Removal leaves a null slot until compaction late in
// the frame, so index loops survive callbacks that add or destroy. The queues hold ObjPtr for the
// same reason: an entry may be gone before its turn.
Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

Engine::BuildScope::BuildScope() {
    ++Engine::Instance().m_buildDepth;
}

// Nested scopes only count. With two open, the inner one takes the depth from 2 to 1 and the outer
// one from 1 to 0, which wakes the finished tree.
Engine::BuildScope::~BuildScope() {
    Engine& e = Engine::Instance();
    if (--e.m_buildDepth == 0) e.FlushBuild();
}

void Engine::FlushBuild() {
    // Awake may build more (and queue more); those are handled by their own scope or the next round here.
    while (!m_awakeQueue.empty()) {
        std::vector<ObjPtr<Behaviour>> batch;
        // Emptied before the loop, because an Awake that queues more would otherwise grow the
        // vector being walked.
        batch.swap(m_awakeQueue);
        for (const ObjPtr<Behaviour>& ref : batch) {
            Behaviour* b = ref.Get();
            if (b == nullptr || b->m_awoken || b->IsDestroyPending()) continue;
            if (b->GetGameObject()->ActiveInHierarchy()) AwakeAndEnable(b);
        }
    }
}

std::size_t Engine::BehaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_behaviours.begin(), m_behaviours.end(), [](Behaviour* b) { return b != nullptr; }));
}

void Engine::OnBehaviourAdded(Behaviour* b) {
    if (b->m_registered) return;
    b->m_registered = true;
    b->m_engineIndex = m_behaviours.size();
    m_behaviours.push_back(b);
    m_calls.push_back(0);
    RefreshCalls(b);
}

// Rebuilds the byte from the flags, so it has to run after each change to them. A behaviour that
// is not started or not enabled gets 0, whatever overrides it has.
void Engine::RefreshCalls(Behaviour* b) {
    if (!b->m_registered) return;
    std::uint8_t calls = 0;
    if (b->m_started && b->m_enableCalled) {
        if (b->m_hasUpdate) calls |= kCallsUpdate;
        if (b->m_hasLateUpdate) calls |= kCallsLateUpdate;
    }
    m_calls[b->m_engineIndex] = calls;
}

void Engine::OnBehaviourRemoved(Behaviour* b) {
    if (!b->m_registered) return;
    b->m_registered = false;
    // The slot is nulled, not erased, since erasing would shift later behaviours under a running
    // loop. The comparison covers a list that was cleared or refilled meanwhile.
    if (b->m_engineIndex < m_behaviours.size() && m_behaviours[b->m_engineIndex] == b) {
        m_behaviours[b->m_engineIndex] = nullptr;
        m_calls[b->m_engineIndex] = 0;
    }
    m_behavioursDirty = true;
}

void Engine::CompactBehaviours() {
    if (!m_behavioursDirty) return;
    std::size_t out = 0;
    // [A, null, C] becomes [A, C]: C moves from 2 to 1 together with its call byte and stored
    // index. The write position never passes the read position, so no unread entry is lost.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        if (b == nullptr) continue;
        b->m_engineIndex = out;
        m_calls[out] = m_calls[i];
        m_behaviours[out++] = b;
    }
    m_behaviours.resize(out);
    m_calls.resize(out);
    m_behavioursDirty = false;
}

void Engine::AwakeAndEnable(Behaviour* b) {
    if (b->m_awoken) {
        if (b->m_enabled) Enable(b);
        return;
    }
    // Inside a build scope the Awake waits for FlushBuild, so that it sees the whole tree.
    if (m_buildDepth > 0) {
        m_awakeQueue.emplace_back(b);
        return;
    }
    ObjPtr<Behaviour> ref(b);
    // Set before the call, so an Awake that toggles its own object cannot start a second Awake.
    b->m_awoken = true;
    b->Awake();
    // Awake may have deactivated the object, disabled or destroyed the behaviour.
    if (ref && b->m_enabled && b->GetGameObject()->ActiveInHierarchy()) Enable(b);
}

// m_enableCalled pairs each OnEnable with one OnDisable and makes repeated calls harmless. It
// changes before the callback, so an OnEnable that disables its own behaviour gets its OnDisable.
void Engine::Enable(Behaviour* b) {
    if (b->m_enableCalled || !b->m_awoken) return;
    b->m_enableCalled = true;
    if (!b->m_started) m_startQueue.emplace_back(b);
    RefreshCalls(b);
    b->OnEnable();
}

void Engine::Disable(Behaviour* b) {
    if (!b->m_enableCalled) return;
    b->m_enableCalled = false;
    RefreshCalls(b);
    b->OnDisable();
}

int Engine::AddFrameHook(std::function<void()> hook, FrameHookPoint point) {
    // A hook added while others run goes to m_newHooks, because growing m_frameHooks would break
    // the loop over it. Added during AfterInput for BeforeRender, it still runs in the same frame,
    // as the lists merge in between.
    int id = m_nextHookId++;
    (m_runningHooks ? m_newHooks : m_frameHooks).push_back({id, point, std::move(hook), false});
    return id;
}

void Engine::RemoveFrameHook(int id) {
    for (std::vector<FrameHook>* list : {&m_frameHooks, &m_newHooks})
        for (FrameHook& h : *list)
            if (h.id == id) {
                // Only marked here: a hook may remove itself, and its function must not be
                // destroyed while it executes. The mark also keeps it from running later in the
                // same pass.
                h.removed = true;
                m_hooksRemoved = true;
            }
    if (!m_runningHooks) MergeHooks();
}

void Engine::RunHooks(FrameHookPoint point) {
    // Only the outermost run merges; a nested one would change the list its caller is still
    // walking.
    bool outer = !m_runningHooks;
    m_runningHooks = true;
    for (FrameHook& h : m_frameHooks)
        if (h.point == point && !h.removed && h.fn) h.fn();
    if (outer) {
        m_runningHooks = false;
        MergeHooks();
    }
}

void Engine::MergeHooks() {
    if (m_hooksRemoved) {
        std::erase_if(m_frameHooks, [](const FrameHook& h) { return h.removed; });
        std::erase_if(m_newHooks, [](const FrameHook& h) { return h.removed; });
        m_hooksRemoved = false;
    }
    for (FrameHook& h : m_newHooks)
        m_frameHooks.push_back(std::move(h));
    m_newHooks.clear();
}

void Engine::CallEach(std::uint8_t call, void (Behaviour::*callback)()) {
    // Most bytes are 0: eight at a time are passed over with one test. Each call may switch others
    // on or off and add behaviours, so the bytes and their count are read afresh after every call.
    const std::uint64_t mask = 0x0101010101010101ull * call;
    // The window need not start at a multiple of eight, hence memcpy. If only byte 3 of 20 is set,
    // i steps singly from 0 to 4, jumps to 12, then to 20. Fewer than eight remaining bytes are
    // tested one by one.
    for (std::size_t i = 0; i < m_calls.size();) {
        if (i + 8 <= m_calls.size()) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, m_calls.data() + i, sizeof eight);
            if ((eight & mask) == 0) {
                i += 8;
                continue;
            }
        }
        // A set bit implies a live pointer, because removal zeroes the byte together with the
        // slot.
        if ((m_calls[i] & call) != 0) (m_behaviours[i]->*callback)();
        ++i;
    }
}

void Engine::Step(float dt) {
    assert(!m_inFrame && "Engine::Step: a frame cannot run inside another");
    m_inFrame = true;
    Time::BeginFrame(dt);

    if (m_inputHook) m_inputHook();
    RunHooks(FrameHookPoint::AfterInput);

    // Start, before the first Update, for every behaviour enabled since the last frame (and any
    // that those Starts create).
    for (std::size_t i = 0; i < m_startQueue.size(); ++i) {
        Behaviour* b = m_startQueue[i].Get();
        // Disabling and enabling again before the first frame leaves two entries; the second is
        // skipped as already started. One left disabled is dropped here, and Enable queues it
        // again later.
        if (b == nullptr || b->m_started || !b->m_enableCalled) continue;
        // Set before RefreshCalls, so the behaviour gets its first Update in this same frame.
        b->m_started = true;
        RefreshCalls(b);
        b->Start();
    }
    m_startQueue.clear();

    // Behaviours added during Update wait for the next frame: they are not started yet.
    CallEach(kCallsUpdate, &Behaviour::Update);

    Routine::SetCurrentPhase(RoutinePhase::Time, true);
    RoutineRunner::TickAll(RoutinePhase::Time);
    Routine::SetCurrentPhase(RoutinePhase::Time, false);

    Tweens::Update();

    CallEach(kCallsLateUpdate, &Behaviour::LateUpdate);

    RunHooks(FrameHookPoint::BeforeRender);
    if (m_renderHook) m_renderHook();

    Routine::SetCurrentPhase(RoutinePhase::EndOfFrame, true);
    RoutineRunner::TickAll(RoutinePhase::EndOfFrame);
    Routine::SetCurrentPhase(RoutinePhase::EndOfFrame, false);

    RunPendingDestroys();
    // Waits until both CallEach passes are over, because it changes indices.
    CompactBehaviours();

    RunHooks(FrameHookPoint::EndOfFrame);
    m_inFrame = false;
}

// The flag goes up at once, but the object lives on until RunPendingDestroys, so the rest of the
// frame can still use it.
void Engine::QueueDestroy(GameObject* go) {
    go->m_destroyPending = true;
    m_destroyQueue.emplace_back(go);
}

void Engine::QueueDestroy(Component* c) {
    c->m_destroyPending = true;
    m_componentDestroyQueue.emplace_back(c);
}

void Engine::RunPendingDestroys() {
    Scene& scene = Scene::Active();
    // OnDestroy may ask for more destruction or a reload; keep going until nothing is left.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty() || scene.m_reloadPending) {
        for (std::size_t i = 0; i < m_componentDestroyQueue.size(); ++i)
            if (Component* c = m_componentDestroyQueue[i].Get()) DestroyComponentNow(c);
        m_componentDestroyQueue.clear();
        for (std::size_t i = 0; i < m_destroyQueue.size(); ++i)
            if (GameObject* go = m_destroyQueue[i].Get()) DestroyNow(go);
        m_destroyQueue.clear();
        if (scene.m_reloadPending) {
            // Cleared first, so a reload requested by an OnDestroy below sets it again and gives
            // another round.
            scene.m_reloadPending = false;
            // Collected beforehand, because destroying a root changes m_roots. Persistent roots
            // survive.
            std::vector<ObjPtr<GameObject>> doomed;
            for (Transform* root : scene.m_roots)
                if (!root->GetGameObject()->m_persistent) doomed.emplace_back(root->GetGameObject());
            for (const ObjPtr<GameObject>& ref : doomed)
                if (GameObject* go = ref.Get()) DestroyNow(go);
        }
    }
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->GetGameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // Either callback may destroy the component, so ref is tested again before each further
        // use.
        ObjPtr<Component> ref(c);
        Disable(b);
        if (b->m_awoken && ref) {
            b->m_awoken = false;
            b->OnDestroy();
        }
        if (!ref) return;
        OnBehaviourRemoved(b);
    }
    if (go == nullptr) return;
    auto& list = go->m_components;
    auto it = std::find_if(list.begin(), list.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    // The component at index 0 stays in the list; only later ones are erased.
    if (it != list.end() && it != list.begin()) {
        list.erase(it);
        go->ForgetLookups();
    }
}

// Works in passes over the tree: disable everything, send OnDestroy, collect the tree again, then
// release it. No OnDestroy from this pass runs before the whole tree has had its OnDisable.
void Engine::DestroyNow(GameObject* root) {
    if (root == nullptr) return;
    ObjPtr<GameObject> rootRef(root);
    // Parent first, depth first; callbacks run while the hierarchy is still whole.
    std::vector<ObjPtr<GameObject>> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->m_destroyPending = true;
        order.emplace_back(go);
        auto children = go->m_transform->Children();
        // Pushed in reverse, so that the stack hands out the first child first.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back((*it)->GetGameObject());
    }
    for (const ObjPtr<GameObject>& ref : order) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        for (std::size_t i = 0; i < go->m_components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get())) Disable(b);
    }
    for (const ObjPtr<GameObject>& ref : order) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        for (std::size_t i = 0; i < go->m_components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get());
            if (b != nullptr && b->m_awoken) {
                // Cleared before the call, so a nested destruction does not send OnDestroy twice.
                b->m_awoken = false;
                b->OnDestroy();
            }
        }
    }
    // A callback may have destroyed the root itself, leaving nothing to release.
    if (!rootRef) return;
    // Whatever the callbacks hung under the tree goes with it (without callbacks: it was never seen).
    order.clear();
    stack.assign(1, root);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        order.emplace_back(go);
        for (Transform* child : go->m_transform->Children())
            stack.push_back(child->GetGameObject());
    }
    // Takes the root out of a parent that outlives it before anything is released.
    root->m_transform->DetachFromParent();
    Scene& scene = Scene::Active();
    // Children go before parents: root, A and A's child B are released as B, A, root.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* go = it->Get();
        if (go == nullptr) continue;
        for (auto& c : go->m_components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) OnBehaviourRemoved(b);
        // These children were released earlier in the loop, so the pointers must not be followed
        // again.
        go->m_transform->m_children.clear();
        scene.Release(go);
    }
}

namespace {

// Application callbacks reach every awoken behaviour on an active object, enabled or not.
bool Receives(const Behaviour* b) {
    return b != nullptr && b->Awoken() && b->GetGameObject()->ActiveInHierarchy();
}

} // namespace

void Engine::SendFocus(bool hasFocus) {
    // The size is read on each pass, so a behaviour added and awoken by a callback is reached too.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
        if (Behaviour* b = m_behaviours[i]; Receives(b)) b->OnApplicationFocus(hasFocus);
}

void Engine::SendPause(bool paused) {
    Time::SetPaused(paused);
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
        if (Behaviour* b = m_behaviours[i]; Receives(b)) b->OnApplicationPause(paused);
}

void Engine::SendQuit() {
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
        if (Behaviour* b = m_behaviours[i]; Receives(b)) b->OnApplicationQuit();
}

// Routines and tweens stop before the teardown. The order matters again at the end: lists are
// cleared only after the destroy callbacks, which still use them.
void Engine::Reset() {
    RoutineRunner::StopEverywhere();
    Tweens::Reset();
    Scene& scene = Scene::Active();
    m_buildDepth = 0;
    m_awakeQueue.clear();
    // Roots last to first, with their callbacks, so that behaviours can unhook from whatever they joined.
    for (int guard = 0; guard < 1000 && scene.RootCount() > 0; ++guard) {
        for (std::size_t i = scene.m_roots.size(); i-- > 0;)
            if (i < scene.m_roots.size()) DestroyNow(scene.m_roots[i]->GetGameObject());
    }
    scene.Clear();
    m_behaviours.clear();
    m_calls.clear();
    m_startQueue.clear();
    m_destroyQueue.clear();
    m_componentDestroyQueue.clear();
    m_behavioursDirty = false;
    m_inFrame = false;
    m_quitRequested = false;
    // Input, render and frame hooks do not survive a reset and have to be installed again.
    m_inputHook = nullptr;
    m_renderHook = nullptr;
    m_frameHooks.clear();
    m_newHooks.clear();
    m_runningHooks = false;
    m_hooksRemoved = false;
    // Repeated because the destroy callbacks above may have started new tweens.
    Tweens::Reset();
    Time::Reset();
    TemplateLibrary::Instance().Clear();
}
