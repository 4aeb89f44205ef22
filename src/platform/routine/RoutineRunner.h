// RoutineRunner: the behaviour that owns routines; start, stop by handle, by name or all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/routine/Routine.h"

struct RoutineHandle {
    std::uint32_t id = 0;
    bool Valid() const { return id != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

// Routines keep running while the runner is disabled and stop when its object is deactivated or
// destroyed, as Unity's coroutines do. A routine may stop itself: it runs on to its next wait and ends there.
class RoutineRunner : public Behaviour {
public:
    RoutineRunner();
    // A copy runs nothing: routines are never copied.
    RoutineRunner(const RoutineRunner& o);
    ~RoutineRunner() override;

    // Runs the routine at once up to its first wait. An invalid handle (and an error line) when the
    // runner's object is inactive or the routine is empty.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    // False when the handle names nothing running.
    bool StopRoutine(RoutineHandle handle);
    // Stops every routine started with this name; returns how many.
    int StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    bool IsRunning(std::string_view name) const;
    std::size_t RunningCount() const;

    void OnObjectDeactivated() override;
    std::unique_ptr<Component> Clone() const override;

    // The frame loop resumes every runner's routines at its two routine points.
    static void TickAll(RoutinePhase phase);
    // Drops every routine of every runner (engine reset).
    static void StopEverywhere();

private:
    struct Entry {
        std::uint32_t id = 0;
        std::string name;
        Routine routine;
        bool stopped = false;
        bool running = false;
    };
    void Tick(RoutinePhase phase);
    void Compact();
    Entry* FindEntry(RoutineHandle handle) const;

    std::vector<std::unique_ptr<Entry>> m_entries;
    int m_tickDepth = 0;
    bool m_needsCompact = false;
};
