// AnalyticsEvent: one event on its way to an outside analytics service, with the id that makes a re-send
// recognisable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A parameter's value keeps its kind: the services tell a revenue of 0.01 from the text "0.01".
using AnalyticsValue = std::variant<std::string, double, std::int64_t, bool>;

struct AnalyticsParam {
    std::string key;
    AnalyticsValue value;
};

struct AnalyticsEvent {
    // Stable for the event's whole life: a record re-sent after a restart carries the id it had the
    // first time, so the receiving end can tell the copy. Empty: the service gives it a fresh one.
    std::string id;
    // What the client was asked to do: "event", "purchase", "adRevenue", "business" and the like.
    std::string kind = "event";
    std::string name;
    // In the order given.
    std::vector<AnalyticsParam> parameters;
    // Seconds since 1970 (UTC) when it happened; 0: the moment it is sent.
    double time = 0.0;

    // A fresh id, unique across runs and devices for all practical purposes (128 random bits, as hex).
    static std::string NewId();
    // The event as one line of JSON (no line break): {"id","service","kind","name","time","params"}.
    std::string ToJsonLine(std::string_view service) const;
    // Reads a line written by ToJsonLine; false for anything else (a torn or foreign line).
    static bool FromJsonLine(std::string_view line, AnalyticsEvent& out, std::string* service = nullptr);
};
