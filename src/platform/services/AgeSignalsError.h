// AgeSignalsError: why the store's age-signals service gave no result.
#pragma once

#include <string>

struct AgeSignalsError {
    // The store library is too old to answer.
    static constexpr int SDK_VERSION_OUTDATED = -10;

    int errorCode = 0;
    std::string errorMessage;
};
