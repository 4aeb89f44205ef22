// Engine: runs one frame in a fixed order and delivers the application callbacks to every behaviour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/ObjPtr.h"

class Behaviour;
class GameObject;
class Component;

// Where a frame hook runs: after input, after LateUpdate (before rendering), or last in the frame.
enum class FrameHookPoint { AfterInput, BeforeRender, EndOfFrame };

class Engine {
public:
    static Engine& Instance();

    // One frame of dt real seconds:
    //   input hook → Start of behaviours new since the last frame → Update → routines waiting on time
    //   → tweens → LateUpdate → render hook → routines waiting for the end of the frame → pending
    //   destroys and scene reload → end-of-frame hooks.
    void Step(float dt);

    void SetInputHook(std::function<void()> hook) { m_inputHook = std::move(hook); }
    void SetRenderHook(std::function<void()> hook) { m_renderHook = std::move(hook); }
    // Whether this frame ends in a drawing: what exists only for the eye can wait for such a frame.
    bool DrawsThisFrame() const { return static_cast<bool>(m_renderHook); }
    // Returns an id for RemoveFrameHook.
    int AddFrameHook(std::function<void()> hook, FrameHookPoint point = FrameHookPoint::EndOfFrame);
    void RemoveFrameHook(int id);

    // The application callbacks, to every awoken behaviour on an active object (enabled or not).
    void SendFocus(bool hasFocus);
    // Pausing also stops scaled time until the application resumes.
    void SendPause(bool paused);
    void SendQuit();
    // The game asks to quit (Application.Quit); the executable's loop reads it.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    bool InFrame() const { return m_inFrame; }
    std::size_t BehaviourCount() const;

    // Tears everything down (objects with their OnDisable/OnDestroy, routines, tweens, hooks, the clock,
    // the template cache) so that a test starts clean. Registered component types stay.
    void Reset();

    // While a build scope is open (a template or a copy being put together), Awake and OnEnable wait
    // for the scope to close so that every field and reference is in place first.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    Engine() = default;

    // Lifecycle plumbing used by GameObject and Behaviour.
    void OnBehaviourAdded(Behaviour* b);
    void OnBehaviourRemoved(Behaviour* b);
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void AwakeAndEnable(Behaviour* b);
    void Enable(Behaviour* b);
    void Disable(Behaviour* b);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RunPendingDestroys();
    void CompactBehaviours();
    void FlushBuild();
    // Works out again which frame callbacks a behaviour gets, after any change of what decides it.
    void RefreshCalls(Behaviour* b);
    // Calls `callback` on every behaviour whose byte has `call`, in the order they were added.
    void CallEach(std::uint8_t call, void (Behaviour::*callback)());

    // Beside each behaviour, the frame callbacks it gets now (started, enabled, and its type has them):
    // the frame walks these bytes, not the behaviours, most of which have nothing to do each frame.
    static constexpr std::uint8_t kCallsUpdate = 1;
    static constexpr std::uint8_t kCallsLateUpdate = 2;
    std::vector<Behaviour*> m_behaviours;
    std::vector<std::uint8_t> m_calls;
    std::vector<ObjPtr<Behaviour>> m_startQueue;
    std::vector<ObjPtr<Behaviour>> m_awakeQueue;
    std::vector<ObjPtr<GameObject>> m_destroyQueue;
    std::vector<ObjPtr<Component>> m_componentDestroyQueue;
    bool m_behavioursDirty = false;
    int m_buildDepth = 0;
    bool m_inFrame = false;
    bool m_quitRequested = false;

    struct FrameHook {
        int id = 0;
        FrameHookPoint point = FrameHookPoint::EndOfFrame;
        std::function<void()> fn;
        bool removed = false;
    };
    void RunHooks(FrameHookPoint point);
    void MergeHooks();
    std::function<void()> m_inputHook;
    std::function<void()> m_renderHook;
    std::vector<FrameHook> m_frameHooks;
    // Hooks added while hooks run join once the running ones are done, so none moves under its own call.
    std::vector<FrameHook> m_newHooks;
    bool m_runningHooks = false;
    bool m_hooksRemoved = false;
    int m_nextHookId = 1;
};
