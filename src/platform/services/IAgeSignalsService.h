// IAgeSignalsService: the store's age-signals service as the publisher layer asks it.
#pragma once

#include <functional>

#include "platform/services/AgeSignalsError.h"
#include "platform/services/AgeSignalsResult.h"

// The answer comes on a thread of the service's own, at most once per request, possibly never: a
// caller hands it on to the main thread before touching anything.
class IAgeSignalsService {
public:
    virtual ~IAgeSignalsService() = default;
    virtual void RequestAgeSignals(std::function<void(AgeSignalsResult)> success,
                                   std::function<void(AgeSignalsError)> failure) = 0;
};
