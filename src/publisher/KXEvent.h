// KXEvent: a list of handlers the publisher layer calls when something happens (a step completed).
#pragma once

#include <functional>
#include <utility>
#include <vector>

// Handlers are called in the order they were added. One removed or added while the list is being
// called counts from the next call on.
template <typename... Args> class KXEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        m_handlers.emplace_back(++m_nextId, std::move(handler));
        return m_nextId;
    }
    void Remove(int id) {
        std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { m_handlers.clear(); }
    std::size_t Count() const { return m_handlers.size(); }

    void Invoke(Args... args) const {
        const auto handlers = m_handlers;
        for (const auto& entry : handlers)
            if (entry.second) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_nextId = 0;
};
