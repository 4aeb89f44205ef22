// MainThreadDispatcher: hands answers that arrive on other threads to the main thread, once a frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "frame/SingletonBehaviour.h"

namespace KXGames::Bundles::Internal {

// Anything may Enqueue from any thread; the queued actions run on the main thread in the order they
// came, during the dispatcher's Update. An action queued while they run waits for the next frame.
class MainThreadDispatcher : public SingletonBehaviour<MainThreadDispatcher> {
public:
    static void Enqueue(std::function<void()> action);
    static std::size_t Queued();
    // Runs what is queued now (the dispatcher's Update does this every frame).
    static void RunQueued();
    // For tests and an in-process restart: what was queued for the old game is dropped.
    static void Clear();

    void Update() override { RunQueued(); }

protected:
    void OnAwake() override;

private:
    static inline std::mutex s_mutex;
    static inline std::vector<std::function<void()>> s_queue;
};

} // namespace KXGames::Bundles::Internal
