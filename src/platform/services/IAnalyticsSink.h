// IAnalyticsSink: where an analytics client's events end up: a file beside the save or an HTTP endpoint.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsEvent.h"

// Called on the client's own thread, never on the game's: a sink may block on I/O for as long as it
// must. It reports what it has to say through the note function, which the client passes to the log
// on the main thread.
class IAnalyticsSink {
public:
    using Note = std::function<void(LogLevel, std::string)>;

    struct Result {
        // The whole batch is delivered; otherwise none of it counts and the batch is tried again.
        bool ok = false;
        // Events of the batch that were delivered before under the same id (and so not again).
        std::size_t duplicates = 0;
    };

    virtual ~IAnalyticsSink() = default;
    virtual Result Deliver(const std::vector<AnalyticsEvent>& batch) = 0;
    // The most events one Deliver takes.
    virtual std::size_t MaxBatch() const = 0;
    // True when what is queued at shutdown is still worth delivering (a local file is quick; a server
    // may be gone).
    virtual bool DeliversOnStop() const = 0;
};
