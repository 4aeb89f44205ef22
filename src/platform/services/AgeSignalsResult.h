// AgeSignalsResult: what the store's age-signals service says about the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The store's verification status; `userStatus` carries it as a number, and an unknown number is none.
enum class VerificationStatus {
    Verified = 0,
    Supervised = 1,
    SupervisedApprovalPending = 2,
    SupervisedApprovalDenied = 3,
    Unknown = 4,
    Declared = 5,
};

struct AgeSignalsResult {
    std::optional<int> userStatus;
    std::optional<int> ageLower;
    std::optional<int> ageUpper;
    std::string installId;
    // Seconds since 1970 (UTC) of the latest parental approval, when there is one.
    std::optional<std::int64_t> mostRecentApprovalDate;
    std::int64_t timestamp = 0;

    std::optional<VerificationStatus> Status() const {
        if (!userStatus || *userStatus < 0 || *userStatus > 5) return std::nullopt;
        return static_cast<VerificationStatus>(*userStatus);
    }
    bool IsVerifiedAdult() const { return Status() == VerificationStatus::Verified; }
    bool IsSupervised() const {
        const auto s = Status();
        return s == VerificationStatus::Supervised || s == VerificationStatus::SupervisedApprovalPending ||
               s == VerificationStatus::SupervisedApprovalDenied;
    }
    bool IsParentalApprovalRequired() const {
        const auto s = Status();
        return s == VerificationStatus::SupervisedApprovalPending ||
               s == VerificationStatus::SupervisedApprovalDenied;
    }
    bool IsDeclared() const { return Status() == VerificationStatus::Declared; }
};
