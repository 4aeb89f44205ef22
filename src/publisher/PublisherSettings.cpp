// PublisherSettings: reads the publisher's configuration, keeping the default of every key it cannot use.
#include "publisher/PublisherSettings.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/services/HttpSink.h"

using nlohmann::json;

namespace {

// Seconds beyond a day would only stop adverts for good: a hand-edit gone wrong, not a setting.
constexpr double kMaxSeconds = 86400.0;

// Turns the publisher's JSON into a PublisherSettings that starts with the defaults, so only
// usable values change it. Load takes the test text or the file and hands it to Parse, which goes
// through the document block by block. Reader does the checking: its methods look a key up, leave
// the target alone when it is absent, and warn and leave it alone when the value is unfit. The
// analytics block goes through free functions on top of it, because its services inherit from a
// shared level. Nothing here throws for malformed JSON; the worst outcome is the defaults.
class Reader {
public:
    // Only a view of the source name is held, so the text behind it must outlive the Reader. Parse
    // keeps its Reader as a local, well within the life of its own argument.
    explicit Reader(std::string_view source) : m_source(source) {}

    // The key comes with its full path, such as "houseAds.banner.fillRate", so that a warning
    // points at one place in the file. Number puts the refused number into the reason; the readers
    // of texts leave the value out.
    void Warn(const std::string& key, std::string_view why) const {
        Log::WarningF("{}: '{}' {}; the default is kept", m_source, key, why);
    }

    // Strict about type: 1, 0 or "true" is refused with a warning and not converted.
    void Bool(const json& obj, const std::string& prefix, const char* key, bool& out) const {
        const json* v = Find(obj, key);
        if (v == nullptr) return;
        if (v->is_boolean()) {
            out = v->get<bool>();
        } else {
            Warn(prefix + key, "is not true or false");
        }
    }

    // Reads any number as a double, tests it, and only then converts it to the target's type. Both
    // bounds are inclusive. For an integer target 20 and 20.0 are taken, while 20.5 is refused and
    // not rounded.
    template <typename T>
    void Number(const json& obj, const std::string& prefix, const char* key, T& out, double lo,
                double hi) const {
        const json* v = Find(obj, key);
        if (v == nullptr) return;
        if (!v->is_number()) {
            Warn(prefix + key, "is not a number");
            return;
        }
        const double d = v->get<double>();
        // This has to come before the cast below: converting a double that does not fit the
        // integer type is undefined behaviour, so the bounds given by a caller must themselves fit
        // T.
        if (!std::isfinite(d) || d < lo || d > hi) {
            Warn(prefix + key, fmt::format("is {} but must lie between {} and {}", d, lo, hi));
            return;
        }
        // Decided at compile time: float and double targets skip the whole-number test.
        if constexpr (std::is_integral_v<T>) {
            if (d != std::floor(d)) {
                Warn(prefix + key, "is not a whole number");
                return;
            }
        }
        out = static_cast<T>(d);
    }

    // An empty text counts as unusable, so a key read this way cannot blank its default. Where an
    // empty text is a real setting, as for an endpoint, another reader is used.
    void String(const json& obj, const std::string& prefix, const char* key, std::string& out) const {
        const json* v = Find(obj, key);
        if (v == nullptr) return;
        if (v->is_string() && !v->get<std::string>().empty()) {
            out = v->get<std::string>();
        } else {
            Warn(prefix + key, "is not a text");
        }
    }

    // A whole number, or null for none.
    void OptionalInt(const json& obj, const std::string& prefix, const char* key, std::optional<int>& out,
                     int lo, int hi) const {
        // An absent key and a null differ: absent keeps the default, null clears it.
        const json* v = Find(obj, key);
        if (v == nullptr) return;
        if (v->is_null()) {
            out.reset();
            return;
        }
        // Number reports success only through its target, so the comparison below tells whether it
        // took the value. With bounds 0 to 150, 18 gives value 18 and is stored; 300 or 18.5
        // leaves value at 0, which differs from the file's number, so the old setting stays. This
        // needs 0 to lie within the bounds, as it does in the calls from Parse.
        int value = 0;
        // Guards the get<double> below, which would throw for a text or an object; Number has
        // already warned about those.
        const bool wasSet = v->is_number();
        Number(obj, prefix, key, value, lo, hi);
        if (wasSet && v->get<double>() == static_cast<double>(value)) out = value;
    }

    // All or nothing: the list is built aside and replaces the old one only once every tier and
    // stage has passed. A single bad entry keeps the whole default list, so file tiers and default
    // tiers are never mixed. An empty list is valid and leaves no tiers.
    void Tiers(const json& obj, const char* key, std::vector<AdBehaviorScoreTierConfig>& out) const {
        const json* v = Find(obj, key);
        if (v == nullptr) return;
        std::vector<AdBehaviorScoreTierConfig> tiers;
        if (!v->is_array()) {
            Warn(key, "is not a list of tiers");
            return;
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            const json& t = (*v)[i];
            const std::string at = fmt::format("{}[{}]", key, i);
            // Only minScore is required. Each optional key is tested for presence before it is
            // indexed, since operator[] on a const object must not be given a missing key. These
            // type checks also keep the get and value calls below from throwing.
            if (!t.is_object() || !t.contains("minScore") || !t["minScore"].is_number_integer() ||
                (t.contains("maxScore") && !t["maxScore"].is_number_integer()) ||
                (t.contains("cdMultiplier") && !IsMultiplier(t["cdMultiplier"])) ||
                (t.contains("tierName") && !t["tierName"].is_string()) ||
                (t.contains("stagedMultipliers") && !t["stagedMultipliers"].is_array())) {
                Warn(at, "is not a tier (minScore, maxScore, cdMultiplier, stagedMultipliers)");
                return;
            }
            AdBehaviorScoreTierConfig tier;
            // Missing keys are filled in here: {"minScore": 10} becomes a tier with no name,
            // maxScore -1, multiplier 1.0 and no stages. The last default tier has the same -1 as
            // its maxScore.
            tier.tierName = t.value("tierName", std::string());
            tier.minScore = t["minScore"].get<int>();
            tier.maxScore = t.value("maxScore", -1);
            tier.cdMultiplier = t.value("cdMultiplier", 1.0f);
            if (t.contains("stagedMultipliers")) {
                for (const json& s : t["stagedMultipliers"]) {
                    // Unlike a tier's own cdMultiplier, both keys of a stage are required.
                    if (!s.is_object() || !s.contains("triggerThreshold") ||
                        !s["triggerThreshold"].is_number_integer() || !s.contains("cdMultiplier") ||
                        !IsMultiplier(s["cdMultiplier"])) {
                        Warn(at + ".stagedMultipliers",
                             "holds a stage that is not (triggerThreshold, cdMultiplier)");
                        return;
                    }
                    tier.stagedMultipliers.push_back(
                        {s["triggerThreshold"].get<int>(), s["cdMultiplier"].get<float>()});
                }
            }
            tiers.push_back(std::move(tier));
        }
        out = std::move(tiers);
    }

private:
    // The range is 0 to 100 inclusive, the same as for the multiplier keys that Parse reads at the
    // top level.
    static bool IsMultiplier(const json& v) {
        return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0.0 &&
               v.get<double>() <= 100.0;
    }
    // Gives a pointer into the document, or null when the key is absent. It stays valid only while
    // the document lives and is not changed.
    static const json* Find(const json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    std::string_view m_source;
};

// An address or a key may hold a token: a warning names the key, never the value.
void ReadEndpoint(const Reader& r, const json& obj, const std::string& prefix, std::string& out) {
    auto it = obj.find("endpoint");
    if (it == obj.end()) return;
    // An empty text is accepted on purpose: it lets one service drop an endpoint inherited from
    // the top level.
    if (!it->is_string() ||
        (!it->get<std::string>().empty() && !HttpSink::IsEndpoint(it->get<std::string>()))) {
        r.Warn(prefix + "endpoint", "is not an http or https address");
        return;
    }
    out = it->get<std::string>();
}

// Used for the shared level and again for each service. Whatever out holds on entry acts as the
// default, and that is how inheritance works: a key that is missing or refused leaves the
// inherited value.
void ReadDelivery(const Reader& r, const json& obj, const std::string& prefix,
                  AnalyticsServiceSettings& out) {
    ReadEndpoint(r, obj, prefix, out.endpoint);
    r.Number(obj, prefix, "queueLimit", out.queueLimit, 1.0, 1000000.0);
    r.Number(obj, prefix, "batchSize", out.batchSize, 1.0, 10000.0);
    r.Number(obj, prefix, "retryFirstSeconds", out.retryFirstSeconds, 0.001, kMaxSeconds);
    r.Number(obj, prefix, "retryLongestSeconds", out.retryLongestSeconds, 0.001, kMaxSeconds);
    r.Number(obj, prefix, "requestTimeoutSeconds", out.requestTimeoutSeconds, 0.001, 3600.0);
}

// Works in two passes whose order matters: the top level is spread over all services, then each
// service's own entry is laid over it. With batchSize 50 at the top and 10 under "primary",
// primary ends with 10 and the others with 50. The map must already hold the default services,
// since its first entry is the starting point and names not in it are refused.
void ReadAnalytics(const Reader& r, const json& doc, std::map<std::string, AnalyticsServiceSettings>& out) {
    auto it = doc.find("analytics");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        r.Warn("analytics", "is not an object");
        return;
    }
    // The top level first, as every service's own default.
    AnalyticsServiceSettings shared = out.begin()->second;
    // The starting entry brings along its own name, delay and keys; the loop below puts each
    // service's own back.
    ReadDelivery(r, *it, "analytics.", shared);
    for (auto& [name, service] : out) {
        const AnalyticsServiceSettings before = service;
        service = shared;
        service.name = name;
        service.readyDelaySeconds = before.readyDelaySeconds;
        service.keys = before.keys;
    }
    auto services = it->find("services");
    if (services == it->end()) return;
    if (!services->is_object()) {
        r.Warn("analytics.services", "is not an object");
        return;
    }
    for (const auto& [name, entry] : services->items()) {
        const std::string prefix = "analytics.services." + name;
        // Looked up with find and not operator[], which would create a service for any misspelt
        // name.
        auto known = out.find(name);
        if (known == out.end()) {
            r.Warn(prefix, "is no analytics service");
            continue;
        }
        if (!entry.is_object()) {
            r.Warn(prefix, "is not an object");
            continue;
        }
        AnalyticsServiceSettings& service = known->second;
        ReadDelivery(r, entry, prefix + ".", service);
        r.Number(entry, prefix + ".", "readyDelaySeconds", service.readyDelaySeconds, -1.0, 3600.0);
        // Not read through Reader::String because an empty text is allowed here.
        if (auto error = entry.find("readyError"); error != entry.end()) {
            if (error->is_string())
                service.readyError = error->get<std::string>();
            else
                r.Warn(prefix + ".readyError", "is not a text");
        }
        if (auto keys = entry.find("keys"); keys != entry.end()) {
            if (!keys->is_object()) {
                r.Warn(prefix + ".keys", "is not an object");
                continue;
            }
            // Merged key by key: an entry that is not a text is skipped with a warning and the
            // others still count.
            for (const auto& [key, value] : keys->items()) {
                if (value.is_string())
                    service.keys[key] = value.get<std::string>();
                else
                    r.Warn(prefix + ".keys." + key, "is not a text");
            }
        }
    }
}

} // namespace

// The names listed here are the ones accepted under "analytics.services"; a service added
// elsewhere but not here would be reported as unknown. Fields not set below keep the defaults of
// AnalyticsServiceSettings.
std::map<std::string, AnalyticsServiceSettings> PublisherSettings::DefaultAnalytics() {
    // Every client answers a moment after it is asked, as real ones do, so early events must wait.
    const std::pair<const char*, float> services[] = {
        {"primary", 1.0f},   {"social", 1.5f}, {"attribution", 1.0f}, {"second_attribution", 0.5f},
        {"gamestats", 0.5f},
    };
    std::map<std::string, AnalyticsServiceSettings> analytics;
    for (const auto& [name, delay] : services) {
        AnalyticsServiceSettings& service = analytics[name];
        service.name = name;
        service.readyDelaySeconds = delay;
    }
    return analytics;
}

// The ranges follow on without gaps: 60 is still Tolerant, 61 is Normal, 161 is Impatient. The
// fields are given by position, so their order must match AdBehaviorScoreTierConfig.
std::vector<AdBehaviorScoreTierConfig> PublisherSettings::DefaultTiers() {
    return {
        {"Tolerant", 0, 60, 1.0f, {}},
        {"Normal", 61, 160, 1.5f, {}},
        {"Impatient", 161, -1, 2.0f, {}},
    };
}

// The three values of each array stand for rewarded, interstitial and banner, in the order of the
// names in Parse. A banner thus has no countdown and the smallest revenue, 0.0004.
HouseAdSettings PublisherSettings::DefaultHouseAds() {
    HouseAdSettings s;
    s.loadDelaySeconds = 2.0f;
    s.fillRate = {1.0f, 1.0f, 1.0f};
    s.countdownSeconds = {5.0f, 5.0f, 0.0f};
    s.revenue = {0.012, 0.006, 0.0004};
    return s;
}

// A test's text wins and the file is then not looked for. Having no text at all gives the defaults
// and a warning; any text found goes through the same checks in Parse.
PublisherSettings PublisherSettings::Load() {
    std::optional<std::string> text = textForTests;
    if (!text) {
        const auto file = Resources::Find(kPath, {""});
        if (file) text = Resources::ReadFile(*file);
    }
    if (!text) {
        Log::WarningF("{} is missing; the publisher's defaults are used", kPath);
        return {};
    }
    return Parse(*text, kPath);
}

PublisherSettings PublisherSettings::Parse(std::string_view text, std::string_view source) {
    PublisherSettings s;
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // test turns into the defaults.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::WarningF("{} is not a JSON object; the publisher's defaults are used", source);
        return s;
    }
    const Reader r(source);
    const std::string top;
    r.Bool(doc, top, "enableOpenIntervalTime", s.enableOpenIntervalTime);
    r.Number(doc, top, "firstOpenInterstitialIntervalTime", s.firstOpenInterstitialIntervalTime, 0.0,
             kMaxSeconds);
    r.Number(doc, top, "OpenInterstitialIntervalTime", s.OpenInterstitialIntervalTime, 0.0, kMaxSeconds);
    r.Number(doc, top, "interstitialIntervalTime", s.interstitialIntervalTime, 0.0, kMaxSeconds);
    r.Bool(doc, top, "enableAndroidInterstitialAsReward", s.enableAndroidInterstitialAsReward);
    r.Bool(doc, top, "enableIOSInterstitialAsReward", s.enableIOSInterstitialAsReward);
    r.Bool(doc, top, "enableAndroidAdBehaviorScoreTiering", s.enableAndroidAdBehaviorScoreTiering);
    r.Bool(doc, top, "enableIOSAdBehaviorScoreTiering", s.enableIOSAdBehaviorScoreTiering);
    r.Number(doc, top, "livingDaysAdScoreCalculateDays", s.livingDaysAdScoreCalculateDays, 0, 100000);
    r.Number(doc, top, "livingDaysAdActionRecordMaxCount", s.livingDaysAdActionRecordMaxCount, 1, 10000);
    r.Number(doc, top, "livingDaysAdActionRecordMinCount", s.livingDaysAdActionRecordMinCount, 0, 10000);
    r.Number(doc, top, "adCompletedRecordCount", s.adCompletedRecordCount, 1, 10000);
    r.Number(doc, top, "highToleranceAdCompletedRate", s.highToleranceAdCompletedRate, 0.0, 1.0);
    r.Number(doc, top, "lowToleranceCdMultiplier", s.lowToleranceCdMultiplier, 0.0, 100.0);
    r.Number(doc, top, "adBehaviorMaxCdMultiplier", s.adBehaviorMaxCdMultiplier, 0.0, 100.0);
    r.Number(doc, top, "adBehaviorFinalMaxCdMultiplier", s.adBehaviorFinalMaxCdMultiplier, 0.0, 100.0);
    r.Tiers(doc, "androidAdBehaviorScoreTierConfigs", s.androidAdBehaviorScoreTierConfigs);
    r.Tiers(doc, "iosAdBehaviorScoreTierConfigs", s.iosAdBehaviorScoreTierConfigs);

    // A block of the wrong type is skipped with one warning, and reading goes on with the blocks
    // after it.
    if (auto it = doc.find("houseAds"); it != doc.end()) {
        if (!it->is_object()) {
            r.Warn("houseAds", "is not an object");
        } else {
            const json& h = *it;
            HouseAdSettings& a = s.houseAds;
            r.Number(h, "houseAds.", "loadDelaySeconds", a.loadDelaySeconds, 0.0, 3600.0);
            r.Number(h, "houseAds.", "seed", a.seed, 0.0, 4294967295.0);
            // The position in this list is the index into the arrays of HouseAdSettings, so it
            // must keep the order used in DefaultHouseAds.
            const char* formats[3] = {"rewarded", "interstitial", "banner"};
            for (std::size_t i = 0; i < 3; ++i) {
                auto f = h.find(formats[i]);
                if (f == h.end()) continue;
                const std::string prefix = fmt::format("houseAds.{}.", formats[i]);
                if (!f->is_object()) {
                    // Cuts the trailing dot, so the warning names "houseAds.banner" and not
                    // "houseAds.banner.".
                    r.Warn(prefix.substr(0, prefix.size() - 1), "is not an object");
                    continue;
                }
                r.Number(*f, prefix, "fillRate", a.fillRate[i], 0.0, 1.0);
                r.Number(*f, prefix, "countdownSeconds", a.countdownSeconds[i], 0.0, 600.0);
                r.Number(*f, prefix, "revenue", a.revenue[i], 0.0, 1000.0);
                r.String(*f, prefix, "unitId", a.unitId[i]);
            }
        }
    }
    // Needs s.analytics as the defaults filled it, since the services are inherited and looked up
    // there.
    ReadAnalytics(r, doc, s.analytics);
    r.Bool(doc, top, "developerMode", s.developerMode);
    if (auto it = doc.find("consent"); it != doc.end()) {
        if (!it->is_object()) {
            r.Warn("consent", "is not an object");
        } else {
            r.String(*it, "consent.", "region", s.consent.region);
            if (auto list = it->find("regionsRequiringConsent"); list != it->end()) {
                std::vector<std::string> regions;
                // The loop stops at the first entry that is not a text, and the whole list is then
                // refused. Half a list would silently leave out regions that require consent. An
                // empty list is accepted.
                bool ok = list->is_array();
                for (std::size_t i = 0; ok && i < list->size(); ++i) {
                    ok = (*list)[i].is_string();
                    if (ok) regions.push_back((*list)[i].get<std::string>());
                }
                if (ok) {
                    s.consent.regionsRequiringConsent = std::move(regions);
                } else {
                    r.Warn("consent.regionsRequiringConsent", "is not a list of texts");
                }
            }
        }
    }
    if (auto it = doc.find("ageSignals"); it != doc.end()) {
        if (!it->is_object()) {
            r.Warn("ageSignals", "is not an object");
        } else {
            AgeSignalsSettings& a = s.ageSignals;
            r.Number(*it, "ageSignals.", "answerAfterSeconds", a.answerAfterSeconds, -1.0, 3600.0);
            r.Bool(*it, "ageSignals.", "fails", a.fails);
            r.Number(*it, "ageSignals.", "errorCode", a.errorCode, -100000, 100000);
            r.String(*it, "ageSignals.", "errorMessage", a.errorMessage);
            // These three may be null in the file, which clears the setting; the numbers above
            // must have a value.
            r.OptionalInt(*it, "ageSignals.", "userStatus", a.userStatus, 0, 100);
            r.OptionalInt(*it, "ageSignals.", "ageLower", a.ageLower, 0, 150);
            r.OptionalInt(*it, "ageSignals.", "ageUpper", a.ageUpper, 0, 150);
        }
    }
    return s;
}
