// AnalyticsEvent: fresh ids and the one-line JSON form shared by the file and the HTTP batches.
#include "platform/services/AnalyticsEvent.h"

#include <chrono>
#include <random>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// Makes event ids and turns an event into one line of JSON and back. NewId draws two 64-bit
// numbers from a generator that each thread owns, so it needs no lock. ToJsonLine writes the
// fields in a fixed order; FromJsonLine takes a line only when the event's own fields are present
// with the right types, and gives each parameter back the kind it was written as. The service name
// travels in the line but is not part of the event, hence its separate argument.
std::mt19937_64& IdRandom() {
    // Seeded per thread from the system's entropy, the clock and the thread, so two games started in
    // the same instant on one machine still draw different ids.
    thread_local std::mt19937_64 random = [] {
        std::random_device device;
        std::seed_seq seed{device(),
                           device(),
                           device(),
                           device(),
                           static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
                           static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id()))};
        return std::mt19937_64(seed);
    }();
    return random;
}

} // namespace

std::string AnalyticsEvent::NewId() {
    std::mt19937_64& random = IdRandom();
    const std::uint64_t high = random();
    const std::uint64_t low = random();
    // Each half is padded to 16 digits, so an id has 32 characters whatever the numbers: a half of
    // 255 becomes 00000000000000ff.
    return fmt::format("{:016x}{:016x}", high, low);
}

std::string AnalyticsEvent::ToJsonLine(std::string_view service) const {
    nlohmann::ordered_json line;
    line["id"] = id;
    line["service"] = service;
    line["kind"] = kind;
    line["name"] = name;
    line["time"] = time;
    // Made an object explicitly, because a default value is null and FromJsonLine refuses params
    // that are not an object.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A key given twice keeps its first place and ends with the last value.
    for (const AnalyticsParam& param : parameters)
        std::visit([&](const auto& value) { params[param.key] = value; }, param.value);
    line["params"] = std::move(params);
    // A name in broken UTF-8 is written with replacement marks rather than refused.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsEvent::FromJsonLine(std::string_view line, AnalyticsEvent& out, std::string* service) {
    // With exceptions off, a torn line parses to a discarded value, which is not an object and so
    // fails the next test.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!parsed.is_object()) return false;
    const auto id = parsed.find("id");
    const auto kind = parsed.find("kind");
    const auto name = parsed.find("name");
    const auto time = parsed.find("time");
    const auto params = parsed.find("params");
    if (id == parsed.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return false;
    if (kind == parsed.end() || !kind->is_string() || name == parsed.end() || !name->is_string())
        return false;
    if (time == parsed.end() || !time->is_number() || params == parsed.end() || !params->is_object())
        return false;
    AnalyticsEvent event;
    event.id = id->get<std::string>();
    event.kind = kind->get<std::string>();
    event.name = name->get<std::string>();
    event.time = time->get<double>();
    // The spelling of a number decides its kind: 1.0 comes back as a double, 1 as a 64-bit
    // integer. A null, array or nested object refuses the whole line.
    for (const auto& [key, value] : params->items()) {
        if (value.is_string())
            event.parameters.push_back({key, value.get<std::string>()});
        else if (value.is_boolean())
            event.parameters.push_back({key, value.get<bool>()});
        else if (value.is_number_float())
            event.parameters.push_back({key, value.get<double>()});
        else if (value.is_number_integer())
            event.parameters.push_back({key, value.get<std::int64_t>()});
        else
            return false;
    }
    // Both outputs are written only after the last check, so on false they stay as the caller left
    // them. A missing service name gives an empty string, not a failure.
    if (service != nullptr) {
        const auto from = parsed.find("service");
        *service = from != parsed.end() && from->is_string() ? from->get<std::string>() : std::string();
    }
    out = std::move(event);
    return true;
}
