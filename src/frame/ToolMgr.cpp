// The shared toolbox.
#include "frame/ToolMgr.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "data/RefUnits.h"
#include "frame/CoDelegator.h"
#include "frame/TimeMgr.h"
#include "frame/Util.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"

namespace {

// A function-local static is built on first use, so SetBoostFactorSource may run during static
// initialisation. It stays empty until a source is set.
std::function<float()>& BoostSource() {
    static std::function<float()> source;
    return source;
}

// The callback is a by-value parameter, so the suspended routine holds its own copy while it
// waits; a reference would dangle once DelayCallBack returns. An empty callback is skipped.
Routine DelayRoutine(std::function<void()> callback, float delay) {
    co_await WaitForSeconds{delay};
    if (callback) callback();
}

// Gives -1 for a character that is not a hex digit; HexToColor rejects the whole text on that
// sign.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A whole number of seconds from a float, saturated instead of overflowing.
int TruncateToInt(float seconds) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(seconds)) return 0;
    // The largest int has no exact float and rounds up to 2147483648, which no longer fits an int,
    // so equality has to saturate too.
    if (seconds >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (seconds <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

} // namespace

ToolMgr::ToolMgr() : m_random(std::random_device{}()) {
    curWindowScaleY = static_cast<float>(Screen::Height()) / Screen::ExpandScale(750.0f, 1334.0f);
}

std::string ToolMgr::ACNum(double number, bool getFloat, int unitCount) const {
    // Infinity and NaN never drop below the limit; they keep their own text instead of looping.
    if (!std::isfinite(number)) return Util::FormatFixed(number, 0);
    // With unitCount 3 the limit is 1000. A negative number is below it whatever its size, so
    // -5000 is written in full without a unit.
    const double limit = std::pow(10.0, unitCount);
    if (number < limit) return Util::FormatFixed(number, getFloat ? 1 : 0);

    int step = 0;
    double value = number;
    // The number has already reached the limit, so one division is always due. 2500000 takes two:
    // 2500, then 2.5 with step 2.
    do {
        value /= 1000.0;
        ++step;
    } while (value >= limit);

    int decimals = 0;
    // Below 100 two decimals are kept. From 100 up one is kept, and only if the first decimal
    // digit is not zero: 123.456 gives "123.5", 100.04 gives "100".
    if (value < 100.0) {
        decimals = 2;
    } else if (static_cast<int>((value - std::trunc(value)) * 10.0) > 0) {
        decimals = 1;
    }
    std::string text = Util::FormatFixed(value, decimals);
    // Only zeros after a point may go; those of a whole "100" carry value. "1.50" becomes "1.5",
    // and "2.00" loses its zeros and then its point.
    if (decimals > 0) {
        while (text.size() > 1 && text.back() == '0')
            text.pop_back();
        if (text.size() > 1 && text.back() == '.') text.pop_back();
    }
    return text + GetUnit(step);
}

std::string ToolMgr::GetUnit(int step) const {
    // Steps count from 1 but rows are looked up from 0, so step 1 asks for row 0. A step outside
    // the range gives an empty suffix, and ACNum then returns the bare number.
    if (step < 1 || static_cast<int>(RefUnits::cacheMap.size()) <= step) return {};
    const RefUnits* row = RefUnits::cacheMap.Find(step - 1);
    return row != nullptr ? row->Part : std::string();
}

std::string ToolMgr::GetTimeDesc(float seconds, bool containZero) const {
    // Only an exact zero counts as no time: 0.4 seconds passes this test and reads "00:00".
    if (seconds == 0.0f && !containZero) return "--:--";
    const int s = TruncateToInt(seconds);
    const int minutes = s / 60;
    const int rest = s - minutes * 60;
    std::string text;
    // 599 seconds is 9:59, the last time with one-digit minutes. 65 gives "01:05" and 3725 gives
    // "62:05".
    if (s <= 599) text += '0';
    text += std::to_string(minutes);
    text += ':';
    if (rest <= 9) text += '0';
    text += std::to_string(rest);
    return text;
}

std::string ToolMgr::GetNexDayIntervalDes() const {
    using namespace std::chrono;
    // One reading supplies both the calendar fields and the milliseconds, so the two parts belong
    // to the same moment.
    const system_clock::time_point now = TimeMgr::Now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const long long sinceMidnight =
        ((local.tm_hour * 60LL + local.tm_min) * 60LL + local.tm_sec) * 1000LL + (ms < 0 ? ms + 1000 : ms);
    return NexDayIntervalDes(sinceMidnight);
}

std::string ToolMgr::NexDayIntervalDes(long long msSinceMidnight) {
    // Midnight today minus (now minus a day): a whole day less the time already gone; the hours field
    // drops whole days, so the very stroke of midnight reads 00:00:00.
    const long long leftSeconds = (86'400'000LL - msSinceMidnight) / 1000;
    // The division above drops part seconds: at 23:00:00.500 there are 3599.5 seconds left, shown
    // as 00:59:59.
    const long long hours = (leftSeconds / 3600) % 24;
    const long long minutes = (leftSeconds / 60) % 60;
    const long long secs = leftSeconds % 60;
    char buffer[16] = {};
    std::snprintf(buffer, sizeof(buffer), "%02lld:%02lld:%02lld", hours, minutes, secs);
    return buffer;
}

Color ToolMgr::HexToColor(std::string_view hex) const {
    const std::size_t length = hex.size();
    // The length is tested before hex[0] is read, so an empty text is rejected without touching
    // it. The lengths include the '#'.
    bool ok = length >= 4 && hex[0] == '#' && (length == 4 || length == 5 || length == 7 || length == 9);
    int digits[8] = {};
    for (std::size_t i = 1; ok && i < length; ++i) {
        digits[i - 1] = HexDigit(hex[i]);
        ok = digits[i - 1] >= 0;
    }
    if (!ok) {
        Log::Error("Hex " + std::string(hex) + " To Color Failed!");
        return Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // Alpha keeps 255 when the text names only three channels, so "#F80" is opaque.
    int channels[4] = {255, 255, 255, 255};
    if (length <= 5) {
        // One digit per channel stands for that digit twice: "#F80" is "#FF8800".
        for (std::size_t c = 0; c + 1 < length; ++c)
            channels[c] = digits[c] * 17;
    } else {
        // Two digits make one byte: "88" is 8 * 16 + 8 = 136. Seven characters give three
        // channels, nine give four.
        for (std::size_t c = 0; c < (length - 1) / 2; ++c)
            channels[c] = digits[2 * c] * 16 + digits[2 * c + 1];
    }
    return Color::FromBytes(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                            static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]));
}

void ToolMgr::DelayCallBack(std::function<void()> callback, float delay) {
    CoDelegator::StartRoutine(DelayRoutine(std::move(callback), delay));
}

int ToolMgr::RangeWithMax(int min, int max) {
    // The distribution requires min <= max, so swapped bounds are put in order: (5, 2) draws from
    // 2 to 5.
    if (max < min) std::swap(min, max);
    std::uniform_int_distribution<int> distribution(min, max);
    return distribution(m_random);
}

// Replaces the earlier source; an empty function removes it and brings the factor back to 1.
void ToolMgr::SetBoostFactorSource(std::function<float()> source) {
    BoostSource() = std::move(source);
}

float ToolMgr::BoostFactor() {
    const auto& source = BoostSource();
    if (!source) return 1.0f;
    const float factor = source();
    assert(factor > 0.0f && "the boost factor is 1, 2 or 4");
    // With asserts compiled out, a zero, negative or NaN factor becomes 1, because PlayActiveStep
    // divides by the result.
    return factor > 0.0f ? factor : 1.0f;
}

void ToolMgr::ActiveAnim(Transform* target, float scaleTime, std::function<void()> callback) {
    // Without a target nothing is played and the callback is not called.
    if (target == nullptr) return;
    // Read before the scale is zeroed, since the last step returns to it. The target must
    // therefore be at its resting scale when this is called.
    const Vector3 scale = target->LocalScale();
    target->SetLocalScale(Vector3::Zero());
    PlayActiveStep(target, scale, 0, scaleTime, std::move(callback));
}

void ToolMgr::PlayActiveStep(Transform* target, Vector3 scale, int step, float scaleTime,
                             std::function<void()> callback) {
    // Steps 0, 1 and 2 each play one tween and start the next from its completion; step 3 only
    // reports the end. A scale of 1 goes to 1.2, 0.8 and back to 1 with the default multipliers.
    if (step == 3) {
        if (callback) callback();
        return;
    }
    const ToolMgr& tools = Instance();
    const Vector3 to = step == 0 ? scale * tools.maxMul : (step == 1 ? scale * tools.backMul : scale);
    // The boost is read as each step starts, so a boost that begins mid-pop speeds up what is left.
    Tweens::Scale(target, to, scaleTime / BoostFactor())
        ->OnComplete([target, scale, step, scaleTime, callback = std::move(callback)]() mutable {
            // The lambda is mutable so that the callback can be moved on from step to step instead
            // of being copied.
            PlayActiveStep(target, scale, step + 1, scaleTime, std::move(callback));
        });
}

void ToolMgr::LocalActiveAnim(Transform* target, Vector3 startScale, float scaleTime,
                              std::function<void()> callback, float mul) {
    if (target == nullptr) return;
    // The tween starts from the scale the target has now, not from startScale. A mul of 1.25 leads
    // to 1.25, 0.8 and 1 times startScale, each taking scaleTime; mul must not be zero.
    Tweens::Scale(target, startScale * mul, scaleTime)
        ->OnComplete([target, startScale, scaleTime, mul, callback = std::move(callback)]() mutable {
            Tweens::Scale(target, startScale / mul, scaleTime)
                ->OnComplete([target, startScale, scaleTime, callback = std::move(callback)]() mutable {
                    Tweens::Scale(target, startScale, scaleTime)
                        ->OnComplete([callback = std::move(callback)] {
                            if (callback) callback();
                        });
                });
        });
}

Vector3 ToolMgr::WorldPosToUI(Vector3 position, const Camera* camera) const {
    assert(camera != nullptr && "WorldPosToUI needs a camera");
    if (camera == nullptr) return Vector3::Zero();
    // Only x and y of the screen point are used; its depth is dropped and the result lies at z =
    // 0.
    const Vector3 screen = camera->WorldToScreenPoint(position);
    const Vector2 ui = ScreenToUI(Vector2(screen.x, screen.y));
    return Vector3(ui.x, ui.y, 0.0f);
}

Vector2 ToolMgr::ScreenToUI(Vector2 screenPoint) const {
    // The screen canvases keep all of 750x1334 in view, so a landscape window is wider in units too;
    // the window may have changed shape since the last call.
    const float scale = Screen::ExpandScale(750.0f, 1334.0f);
    const float width = static_cast<float>(Screen::Width()) / scale;
    // The field is static, so this const method can refresh it, and the next line needs the new
    // height. At a scale of 2, a window 1500 pixels wide spans 750 units and its right edge maps
    // to x = 375.
    curWindowScaleY = static_cast<float>(Screen::Height()) / scale;
    return Vector2(screenPoint.x / scale - width * 0.5f, screenPoint.y / scale - curWindowScaleY * 0.5f);
}

Vector3 ToolMgr::GetRotPos(Vector3 point, Vector3 centre, float angle, bool yAxis) const {
    const float a = angle * 0.017453292f;
    const float dx = point.x - centre.x;
    const float c = std::cos(a);
    const float s = std::sin(a);
    if (yAxis) {
        const float dz = point.z - centre.z;
        // The height comes from the centre, not the point, so the result lies in the centre's
        // plane. Turning (1, 0, 0) by 90 degrees about the origin gives (0, 0, 1).
        return Vector3(centre.x + dx * c - dz * s, centre.y, centre.z + dz * c + dx * s);
    }
    const float dy = point.y - centre.y;
    // Here z is the centre's, and the same quarter turn gives (0, 1, 0).
    return Vector3(centre.x + dx * c - dy * s, centre.y + dy * c + dx * s, centre.z);
}
