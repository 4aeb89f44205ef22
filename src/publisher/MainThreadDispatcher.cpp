// MainThreadDispatcher: the lock-guarded queue and its run on the main thread.
#include "publisher/MainThreadDispatcher.h"

namespace KXGames::Bundles::Internal {

void MainThreadDispatcher::OnAwake() {
    DontDestroyOnLoad(GetGameObject());
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // An empty function is refused here, because calling it in RunQueued would throw
    // std::bad_function_call.
    if (!action) return;
    std::lock_guard lock(s_mutex);
    s_queue.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::Queued() {
    std::lock_guard lock(s_mutex);
    return s_queue.size();
}

// The swap takes the whole queue under the lock and the actions run after it is released, since an
// action that calls Enqueue would otherwise lock the same non-recursive mutex twice.
void MainThreadDispatcher::RunQueued() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(s_mutex);
        due.swap(s_queue);
    }
    for (auto& action : due)
        action();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(s_mutex);
    s_queue.clear();
}

} // namespace KXGames::Bundles::Internal
