// RoutineRunner: owns routines, resumes them at the frame's routine points, and stops them safely.
#include "platform/routine/RoutineRunner.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace {

// Keeps a list of live runners, and in each runner a list of routines, and ticks them so that
// routines can start or stop others while a pass is under way. StartRoutine adds an entry and runs
// it to its first wait; Tick then resumes the entries whose wait is over. Stopping only marks an
// entry, and Compact destroys the marked ones when m_tickDepth is zero. The runner list follows
// the same idea with g_tickDepth: a runner destroyed during TickAll leaves a null slot for the
// outermost pass to erase. Nothing here is locked, so all calls belong on one thread.
std::vector<RoutineRunner*>& Runners() {
    static std::vector<RoutineRunner*> runners;
    return runners;
}
bool g_runnersDirty = false;
int g_tickDepth = 0;
std::uint32_t g_nextId = 1;

} // namespace

RoutineRunner::RoutineRunner() {
    Runners().push_back(this);
}

RoutineRunner::RoutineRunner(const RoutineRunner& o) : Behaviour(o) {
    // The copy needs its own place in the list, as TickAll and StopEverywhere reach runners only
    // through it.
    Runners().push_back(this);
}

RoutineRunner::~RoutineRunner() {
    auto& runners = Runners();
    auto it = std::find(runners.begin(), runners.end(), this);
    if (it != runners.end()) {
        // Erasing during TickAll would shift the next runner into this slot, and the walk by index
        // would skip its turn.
        if (g_tickDepth > 0) {
            *it = nullptr;
            g_runnersDirty = true;
        } else {
            runners.erase(it);
        }
    }
}

std::unique_ptr<Component> RoutineRunner::Clone() const {
    return std::make_unique<RoutineRunner>(*this);
}

RoutineHandle RoutineRunner::StartRoutine(Routine routine, std::string_view name) {
    GameObject* go = GetGameObject();
    if (go == nullptr || !go->ActiveInHierarchy()) {
        Log::ErrorF("StartRoutine: {} is inactive, so the routine {} cannot start",
                    go != nullptr ? go->Name() : std::string("(none)"),
                    name.empty() ? std::string("(unnamed)") : std::string(name));
        return {};
    }
    if (!routine.Valid()) {
        Log::Error("StartRoutine: the routine is empty");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = g_nextId++;
    // Id 0 marks an invalid handle, so the counter passes over it when it wraps: after 4294967295
    // comes 1.
    if (g_nextId == 0) g_nextId = 1;
    entry->name = name;
    entry->routine = std::move(routine);
    // This pointer holds even if the body starts more routines and m_entries grows, since the
    // vector moves the unique_ptrs and not the entries.
    Entry* e = entry.get();
    RoutineHandle handle{e->id};
    m_entries.push_back(std::move(entry));
    // Runs at once up to the first wait, as the frame loop would.
    ++m_tickDepth;
    e->running = true;
    // The raised depth means that a stop call made by the body only marks entries, so neither this
    // frame nor e is destroyed while in use.
    e->routine.Begin();
    e->running = false;
    --m_tickDepth;
    // A routine that ended without waiting still gives the caller a non-zero handle, for which
    // IsRunning returns false.
    if (e->routine.Done() || e->stopped) {
        e->stopped = true;
        m_needsCompact = true;
        if (m_tickDepth == 0) Compact();
    }
    return handle;
}

// Marked entries are passed over, so a stopped routine counts as gone before Compact removes it,
// and stopping it a second time returns false.
RoutineRunner::Entry* RoutineRunner::FindEntry(RoutineHandle handle) const {
    if (!handle.Valid()) return nullptr;
    for (const auto& e : m_entries)
        if (e->id == handle.id && !e->stopped) return e.get();
    return nullptr;
}

bool RoutineRunner::StopRoutine(RoutineHandle handle) {
    Entry* e = FindEntry(handle);
    if (e == nullptr) return false;
    e->stopped = true;
    m_needsCompact = true;
    if (m_tickDepth == 0) Compact();
    return true;
}

int RoutineRunner::StopRoutine(std::string_view name) {
    int count = 0;
    for (auto& e : m_entries)
        if (!e->stopped && e->name == name) {
            e->stopped = true;
            ++count;
        }
    if (count > 0) {
        m_needsCompact = true;
        if (m_tickDepth == 0) Compact();
    }
    return count;
}

void RoutineRunner::StopAllRoutines() {
    for (auto& e : m_entries)
        e->stopped = true;
    m_needsCompact = !m_entries.empty();
    if (m_tickDepth == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return FindEntry(handle) != nullptr;
}

bool RoutineRunner::IsRunning(std::string_view name) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [name](const auto& e) { return !e->stopped && e->name == name; });
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::OnObjectDeactivated() {
    // Deactivating the object ends its routines; switching only the runner off does not.
    StopAllRoutines();
}

void RoutineRunner::Compact() {
    if (!m_needsCompact) return;
    m_needsCompact = false;
    // A routine being resumed (it stopped itself) is destroyed once it has suspended again.
    std::vector<std::unique_ptr<Entry>> doomed;
    // The stable partition keeps the survivors in the order they were started, which is the order
    // Tick resumes them in.
    auto keep = std::stable_partition(m_entries.begin(), m_entries.end(),
                                      [](const auto& e) { return !e->stopped || e->running; });
    // m_entries must reach its final content before a frame is destroyed, so that a destructor
    // that starts or stops a routine finds a whole vector.
    for (auto it = keep; it != m_entries.end(); ++it)
        doomed.push_back(std::move(*it));
    m_entries.erase(keep, m_entries.end());
    // Destroying a frame runs its locals' destructors, which may touch this runner: do it last.
    doomed.clear();
}

void RoutineRunner::Tick(RoutinePhase phase) {
    ++m_tickDepth;
    // Routines started during this pass wait for the next one.
    const std::size_t count = m_entries.size();
    // With 3 entries at the start, a routine started by the second one lands at index 3 and is
    // left for the next pass.
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry* e = m_entries[i].get();
        if (e->stopped) continue;
        e->running = true;
        bool done = e->routine.Tick(phase);
        e->running = false;
        if (done) e->stopped = true;
        // Covers both a routine that has finished and one that a stop call marked while it ran.
        if (e->stopped) m_needsCompact = true;
    }
    --m_tickDepth;
    if (m_tickDepth == 0) Compact();
}

void RoutineRunner::TickAll(RoutinePhase phase) {
    auto& runners = Runners();
    ++g_tickDepth;
    // The size is read anew each turn because a routine may create a runner; it is appended and
    // gets its tick in this same pass.
    for (std::size_t i = 0; i < runners.size(); ++i)
        if (RoutineRunner* r = runners[i]) r->Tick(phase);
    --g_tickDepth;
    // Only the outermost pass erases the null slots, as a nested one would shift runners that the
    // outer walk has yet to reach.
    if (g_tickDepth == 0 && g_runnersDirty) {
        std::erase(runners, nullptr);
        g_runnersDirty = false;
    }
}

void RoutineRunner::StopEverywhere() {
    for (RoutineRunner* r : Runners())
        if (r != nullptr) r->StopAllRoutines();
}
