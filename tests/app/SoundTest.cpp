// The booted game's sound as a player hears it: the film set's loop once the first frame is up, a tap on a
// button over it, and the settings' Music switch silencing the loop at once. The mix is rendered by SDL's
// "disk" audio driver and read back block by block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/SettingsMgr.h"
#include "ui/WindowMgr.h"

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
    // Loudness (root mean square) from a sample on.
    double Level(std::size_t from) {
        std::lock_guard<std::mutex> guard(lock);
        double sum = 0.0;
        for (std::size_t i = from; i < samples.size(); ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        return samples.size() > from ? std::sqrt(sum / static_cast<double>(samples.size() - from)) : 0.0;
    }
};

class GameSound : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir.Path() / "mix.raw").c_str(), 1);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Frames go on until the mixer has made `seconds` more of sound (stereo at 44.1 kHz): the audio thread
    // runs on the wall clock beside the frames.
    void PlayMixed(TestGame& game, double seconds) {
        const std::size_t until = rec.Size() + static_cast<std::size_t>(seconds * 44100.0 * 2.0);
        game.StepUntil([&] { return rec.Size() >= until; }, 600.0);
    }

    TempDir dir{"reelstack-sound"};
    Recording rec;
};

TEST_F(GameSound, TheSetsLoopPlaysATapIsHeardAndTheMusicSwitchSilencesItAtOnce) {
    TestGame::Options options;
    options.sound = true;
    TestGame game(options);
    ASSERT_TRUE(game.WaitForMain());
    game.Frames(2); // the device opens once the first frame is up
    ASSERT_TRUE(Audio::IsOpen()) << "the game did not open the sound device";
    EXPECT_EQ(Audio::CurrentMusic(), "Audio/music_1000") << "the first film set's loop is not playing";
    Audio::SetMixObserver(&Recording::Observe, &rec);

    std::size_t mark = rec.Size();
    PlayMixed(game, 0.4);
    EXPECT_GT(rec.Level(mark), 300.0) << "the loop is (nearly) silent";

    WindowMgr::Instance().OpenWindow("SettingWindow");
    game.Frames(30); // the window's opening animation
    ASSERT_TRUE(game.Tap("Win_SettingWindow/Root/BG/Layout/Music/Button"));
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    PlayMixed(game, 0.5); // the tap's click dies away
    mark = rec.Size();
    PlayMixed(game, 0.4);
    EXPECT_EQ(rec.Level(mark), 0.0) << "music still sounds with the Music switch off";

    // With the loop muted whatever sounds is an effect: the pop-up closing, then a tap on Collect.
    mark = rec.Size();
    WindowMgr::Instance().CloseWindow("SettingWindow");
    PlayMixed(game, 0.1);
    EXPECT_GT(rec.Level(mark), 300.0) << "the pop-up closes without a sound";
    game.Frames(30);
    PlayMixed(game, 0.3);
    mark = rec.Size();
    ASSERT_TRUE(game.Tap("Win_TopDataWindow/Root/Bottom/imgCollectBG/btnCollect"));
    PlayMixed(game, 0.05);
    EXPECT_GT(rec.Level(mark), 300.0) << "a tap on a button makes no sound";
    Audio::SetMixObserver(nullptr, nullptr);
}

} // namespace
