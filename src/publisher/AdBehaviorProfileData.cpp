// The ad-behaviour profile as JSON text, member names as the field names.
#include "publisher/AdBehaviorProfileData.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Converts the profile to JSON and back through to_json and from_json, the pair that
// nlohmann::json finds by argument type. Writing goes through one helper per record kind, while
// reading is done in place, so each key is spelled once on either side and both must change
// together. Enums travel as their integer values, so renumbering one changes the meaning of stored
// profiles.
json RecordToJson(const AdBehaviorActionRecord& r) {
    return {{"timestampUtcTicks", r.timestampUtcTicks},
            {"livingDays", r.livingDays},
            {"actionType", static_cast<int>(r.actionType)}};
}

json SampleToJson(const AdCompletedSample& s) {
    return {{"timestampUtcTicks", s.timestampUtcTicks},
            {"completed", s.completed},
            {"lockedIncomplete", s.lockedIncomplete}};
}

// Every member is written, even when empty or zero, because from_json asks for each of them with
// .at().
json CandidateToJson(const AdClickJumpCandidate& c) {
    return {{"clickUtcTicks", c.clickUtcTicks},
            {"backgroundUtcTicks", c.backgroundUtcTicks},
            {"foregroundUtcTicks", c.foregroundUtcTicks},
            {"sessionId", c.sessionId},
            {"adFormat", c.adFormat},
            {"adUnitId", c.adUnitId},
            {"networkName", c.networkName},
            {"placement", c.placement},
            {"creativeId", c.creativeId},
            {"sawAppPauseAfterClick", c.sawAppPauseAfterClick},
            {"sawNativeBackgroundAfterClick", c.sawNativeBackgroundAfterClick},
            {"sawForegroundReturn", c.sawForegroundReturn},
            {"confidence", static_cast<int>(c.confidence)}};
}

} // namespace

void to_json(json& j, const AdBehaviorProfileData& p) {
    // Starting from json::array() makes an empty list come out as [] and not as null.
    json records = json::array();
    for (const auto& r : p.livingDaysAdRecords)
        records.push_back(RecordToJson(r));
    json samples = json::array();
    for (const auto& s : p.adCompletedSamples)
        samples.push_back(SampleToJson(s));
    // A braced list of pairs that each begin with a string becomes a JSON object. The pending
    // jump's key is written even when there is none, with null as its value.
    j = {{"livingDaysAdRecords", records},
         {"adCompletedSamples", samples},
         {"livingDaysAdActionScore", p.livingDaysAdActionScore},
         {"adCompletedRate", p.adCompletedRate},
         {"pendingAdClickJump",
          p.pendingAdClickJump ? CandidateToJson(*p.pendingAdClickJump) : json(nullptr)}};
}

// .at() and get<>() throw on a missing member or a value of the wrong kind: the caller starts a fresh
// profile then.
void from_json(const json& j, AdBehaviorProfileData& p) {
    // Everything is read into a local profile first, so an exception halfway leaves p as it was.
    AdBehaviorProfileData out;
    for (const json& r : j.at("livingDaysAdRecords")) {
        // The braces fill the record by position, so the order here must follow the order of its
        // members, whatever order the JSON has.
        out.livingDaysAdRecords.push_back(
            {r.at("timestampUtcTicks").get<std::int64_t>(), r.at("livingDays").get<int>(),
             static_cast<LivingDaysAdActionType>(r.at("actionType").get<int>())});
    }
    for (const json& s : j.at("adCompletedSamples")) {
        // The last two values are both bool: swapping them would still compile and would exchange
        // their meaning.
        out.adCompletedSamples.push_back({s.at("timestampUtcTicks").get<std::int64_t>(),
                                          s.at("completed").get<bool>(),
                                          s.at("lockedIncomplete").get<bool>()});
    }
    out.livingDaysAdActionScore = j.at("livingDaysAdActionScore").get<int>();
    // A whole number such as 1 is accepted too, since get<float>() converts any JSON number.
    out.adCompletedRate = j.at("adCompletedRate").get<float>();
    // Unlike the members above, this one may be missing: no key and null both mean no pending
    // jump. Once an object is there, each of its members is required, and one missing makes the
    // whole read throw.
    if (auto it = j.find("pendingAdClickJump"); it != j.end() && !it->is_null()) {
        const json& c = *it;
        AdClickJumpCandidate jump;
        jump.clickUtcTicks = c.at("clickUtcTicks").get<std::int64_t>();
        jump.backgroundUtcTicks = c.at("backgroundUtcTicks").get<std::int64_t>();
        jump.foregroundUtcTicks = c.at("foregroundUtcTicks").get<std::int64_t>();
        jump.sessionId = c.at("sessionId").get<std::string>();
        jump.adFormat = c.at("adFormat").get<std::string>();
        jump.adUnitId = c.at("adUnitId").get<std::string>();
        jump.networkName = c.at("networkName").get<std::string>();
        jump.placement = c.at("placement").get<std::string>();
        jump.creativeId = c.at("creativeId").get<std::string>();
        jump.sawAppPauseAfterClick = c.at("sawAppPauseAfterClick").get<bool>();
        jump.sawNativeBackgroundAfterClick = c.at("sawNativeBackgroundAfterClick").get<bool>();
        jump.sawForegroundReturn = c.at("sawForegroundReturn").get<bool>();
        jump.confidence = static_cast<AdQuitConfidence>(c.at("confidence").get<int>());
        out.pendingAdClickJump = std::move(jump);
    }
    // Reached only when every read succeeded. It replaces the whole of p, so records it held
    // before are dropped, not merged.
    p = std::move(out);
}
