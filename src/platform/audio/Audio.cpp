// Sound output through SDL2_mixer: music on a reserved channel, effects on the others.
#include "platform/audio/Audio.h"

#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace Audio {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;
// The music sits well under the effects, so a tap or a collection always reads over it.
constexpr int kMusicVolume = 56;
constexpr int kEffectVolume = 104;

struct State {
    bool open = false;
    bool musicOn = true;
    bool effectsOn = true;
    std::string music;     // the track playing now
    std::string wantMusic; // the track asked for last, played as soon as the device is open
    // Decoded clips by resource path; a clip that failed to load stays as nullptr so it is tried once.
    std::map<std::string, Mix_Chunk*, std::less<>> clips;
    MixObserver observer = nullptr;
    void* observerUser = nullptr;
};

State& S() {
    static State state;
    return state;
}

void ApplyVolumes() {
    State& s = S();
    if (!s.open) return;
    Mix_Volume(kMusicChannel, s.musicOn ? kMusicVolume : 0);
    for (int c = kMusicChannel + 1; c < kChannels; ++c)
        Mix_Volume(c, s.effectsOn ? kEffectVolume : 0);
}

Mix_Chunk* Clip(std::string_view path) {
    State& s = S();
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto file = Resources::Find(path, {".wav"})) {
        chunk = Mix_LoadWAV(file->c_str());
        if (chunk == nullptr) Log::WarningF("audio: cannot decode {}: {}", file->string(), Mix_GetError());
    } else {
        Log::WarningF("audio: no sound \"{}\"", path);
    }
    s.clips.emplace(std::string(path), chunk);
    return chunk;
}

void PostMix(void* /*udata*/, Uint8* stream, int len) {
    State& s = S();
    if (s.observer != nullptr)
        s.observer(s.observerUser, reinterpret_cast<const std::int16_t*>(stream),
                   len / static_cast<int>(sizeof(std::int16_t)));
}

} // namespace

bool Open() {
    State& s = S();
    if (s.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::InfoF("audio: no sound device ({}); the game plays silently", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::InfoF("audio: no sound device ({}); the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1); // channel 0 is the music's; effects never take it
    s.open = true;
    ApplyVolumes();
    Mix_SetPostMix(PostMix, nullptr);
    Log::InfoF("audio: {} at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", kRate);
    // The device opens after the first frame is up, so the loop asked for before then starts now.
    if (!s.wantMusic.empty()) PlayMusic(std::string(s.wantMusic));
    return true;
}

void Close() {
    State& s = S();
    if (!s.open) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : s.clips)
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    s.clips.clear();
    s.music.clear();
    s.wantMusic.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

bool IsOpen() {
    return S().open;
}

void PlayEffect(std::string_view path) {
    if (!S().open || !S().effectsOn) return;
    if (Mix_Chunk* chunk = Clip(path)) Mix_PlayChannel(-1, chunk, 0);
}

void PlayMusic(std::string_view path) {
    State& s = S();
    if (s.wantMusic != path) s.wantMusic = std::string(path);
    if (!s.open) return;
    if (s.music == path && Mix_Playing(kMusicChannel) != 0) return;
    Mix_Chunk* chunk = Clip(path);
    Mix_HaltChannel(kMusicChannel);
    s.music.clear();
    if (chunk == nullptr) return;
    // Played even with the music switched off, at no volume, so switching it on resumes at once.
    if (Mix_PlayChannel(kMusicChannel, chunk, -1) == kMusicChannel) s.music = std::string(path);
}

void StopMusic() {
    State& s = S();
    s.wantMusic.clear();
    if (!s.open) return;
    Mix_HaltChannel(kMusicChannel);
    s.music.clear();
}

const std::string& CurrentMusic() {
    return S().music;
}

void SetBusOn(Bus bus, bool on) {
    State& s = S();
    (bus == Bus::Music ? s.musicOn : s.effectsOn) = on;
    if (!s.open) return;
    // The lock makes the change land between two mixed blocks, never inside one.
    SDL_LockAudio();
    ApplyVolumes();
    SDL_UnlockAudio();
}

bool BusOn(Bus bus) {
    return bus == Bus::Music ? S().musicOn : S().effectsOn;
}

void SetMixObserver(MixObserver observer, void* user) {
    State& s = S();
    if (s.open) SDL_LockAudio();
    s.observer = observer;
    s.observerUser = user;
    if (s.open) SDL_UnlockAudio();
}

} // namespace Audio
