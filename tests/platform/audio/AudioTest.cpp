// What would come out of the speakers: the mix rendered by SDL's "disk" audio driver and read back block by
// block, for a music loop with a collection on top and for the music switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/audio/Audio.h"

namespace {

// The final mix as the audio thread hands it over.
struct Recording {
    std::mutex lock;
    std::vector<std::int16_t> samples;

    static void Observe(void* user, const std::int16_t* s, int count) {
        auto* self = static_cast<Recording*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->samples.insert(self->samples.end(), s, s + count);
    }
    std::size_t Size() {
        std::lock_guard<std::mutex> guard(lock);
        return samples.size();
    }
    // Loudness (root mean square) and the number of samples at full scale over [from, to).
    std::pair<double, int> Measure(std::size_t from, std::size_t to) {
        std::lock_guard<std::mutex> guard(lock);
        to = std::min(to, samples.size());
        double sum = 0.0;
        int clipped = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double v = samples[i];
            sum += v * v;
            if (samples[i] >= 32767 || samples[i] <= -32767) ++clipped;
        }
        const double n = to > from ? static_cast<double>(to - from) : 1.0;
        return {std::sqrt(sum / n), clipped};
    }
    bool SilentFrom(std::size_t from) {
        std::lock_guard<std::mutex> guard(lock);
        for (std::size_t i = from; i < samples.size(); ++i)
            if (samples[i] != 0) return false;
        return samples.size() > from;
    }
};

// Where the disk driver writes the mix it plays; one file per process, as tests run side by side.
std::filesystem::path RawFile() {
    return std::filesystem::temp_directory_path() / ("reelstack-audio-" + std::to_string(getpid()) + ".raw");
}

// Waits until the mixer has made `seconds` more of sound (stereo at 44.1 kHz); a busy machine may starve
// the audio thread for a while, so this counts mixed samples, not wall time.
void WaitMixed(Recording& rec, double seconds) {
    const std::size_t until = rec.Size() + static_cast<std::size_t>(seconds * 44100.0 * 2.0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rec.Size() < until && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

class AudioMix : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path raw = RawFile();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        ASSERT_TRUE(Audio::Open()) << "the disk audio driver did not open";
        Audio::SetBusOn(Audio::Bus::Music, true);
        Audio::SetBusOn(Audio::Bus::Effects, true);
        Audio::SetMixObserver(&Recording::Observe, &rec);
    }
    void TearDown() override {
        Audio::SetMixObserver(nullptr, nullptr);
        Audio::Close();
        unsetenv("SDL_AUDIODRIVER");
        std::error_code ec;
        std::filesystem::remove(RawFile(), ec);
    }
    Recording rec;
};

TEST_F(AudioMix, ACollectionOverTheMusicIsHeardAboveItAndNothingClips) {
    Audio::PlayMusic("Audio/music_1000");
    WaitMixed(rec, 1.0);
    const std::size_t musicEnd = rec.Size();
    Audio::PlayEffect("Audio/sfx_collect");
    WaitMixed(rec, 0.3);
    const std::size_t collectEnd = rec.Size();

    const auto [musicLevel, musicClips] = rec.Measure(0, musicEnd);
    const auto [bothLevel, bothClips] = rec.Measure(musicEnd, collectEnd);
    EXPECT_GT(musicLevel, 300.0) << "a second of music is (nearly) silent";
    EXPECT_LT(musicLevel, 8000.0) << "the music is mixed too loud to sit under the effects";
    EXPECT_GT(bothLevel, musicLevel * 1.5) << "the collection does not stand out over the music";
    EXPECT_EQ(musicClips + bothClips, 0) << "samples at full scale: the mix clips";
    EXPECT_EQ(Audio::CurrentMusic(), "Audio/music_1000");
}

TEST_F(AudioMix, MusicOffIsSilentFromTheNextBlockAndOnAgainBringsItBack) {
    Audio::PlayMusic("Audio/music_1003");
    WaitMixed(rec, 0.5);
    Audio::SetBusOn(Audio::Bus::Music, false);
    const std::size_t switchedOff = rec.Size();
    WaitMixed(rec, 0.4);
    EXPECT_TRUE(rec.SilentFrom(switchedOff)) << "music still sounds after the switch went off";

    // The track kept its place: switching on again sounds at once, without a new request.
    Audio::SetBusOn(Audio::Bus::Music, true);
    const std::size_t switchedOn = rec.Size();
    WaitMixed(rec, 0.4);
    EXPECT_GT(rec.Measure(switchedOn, rec.Size()).first, 300.0);

    // Effects have their own switch, and it leaves the music alone.
    Audio::SetBusOn(Audio::Bus::Effects, false);
    Audio::SetBusOn(Audio::Bus::Music, false);
    Audio::PlayEffect("Audio/sfx_unlock");
    const std::size_t bothOff = rec.Size();
    WaitMixed(rec, 0.3);
    EXPECT_TRUE(rec.SilentFrom(bothOff)) << "an effect sounds with the effects switched off";
}

TEST_F(AudioMix, AMissingSoundIsSkippedAndTheSameTrackIsNotRestarted) {
    Audio::PlayEffect("Audio/no_such_sound"); // logged once, nothing plays
    Audio::PlayMusic("Audio/music_1001");
    WaitMixed(rec, 0.3);
    const std::size_t before = rec.Size();
    Audio::PlayMusic("Audio/music_1001"); // asked again as a world view is shown again: no restart
    WaitMixed(rec, 0.2);
    EXPECT_EQ(Audio::CurrentMusic(), "Audio/music_1001");
    EXPECT_GT(rec.Measure(before, rec.Size()).first, 300.0);
    Audio::PlayMusic("Audio/no_such_track");
    EXPECT_EQ(Audio::CurrentMusic(), "");
}

} // namespace
