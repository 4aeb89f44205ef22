// Sound output through SDL2_mixer: music on a reserved channel, effects on the others.
#include "platform/audio/Audio.h"

#include <dlfcn.h>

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

// SDL2_mixer and the decoders it pulls in (FluidSynth, PulseAudio, JACK, libsndfile and GLib under them)
// are about forty libraries: linked, the loader spends longer binding them before main than the whole
// loading screen takes to draw. So the mixer is loaded when the device opens, after the first frame.
struct Mixer {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_SetPostMix) SetPostMix = nullptr;
};

template <typename F> bool Bind(void* library, F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(library, name));
    return fn != nullptr;
}

// The mixer's functions, or null when the library is not installed (the game then plays silently).
const Mixer* LoadMixer() {
    static Mixer mixer;
    static const bool loaded = [] {
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) {
            Log::InfoF("audio: no SDL2_mixer ({}); the game plays silently", dlerror());
            return false;
        }
        // Kept loaded for the run: its threads may outlive any one device.
        Mixer& m = mixer;
        const bool all =
            Bind(lib, m.OpenAudio, "Mix_OpenAudio") && Bind(lib, m.CloseAudio, "Mix_CloseAudio") &&
            Bind(lib, m.AllocateChannels, "Mix_AllocateChannels") &&
            Bind(lib, m.ReserveChannels, "Mix_ReserveChannels") && Bind(lib, m.Volume, "Mix_Volume") &&
            Bind(lib, m.LoadWAV, "Mix_LoadWAV") && Bind(lib, m.FreeChunk, "Mix_FreeChunk") &&
            Bind(lib, m.PlayChannel, "Mix_PlayChannel") && Bind(lib, m.HaltChannel, "Mix_HaltChannel") &&
            Bind(lib, m.Playing, "Mix_Playing") && Bind(lib, m.SetPostMix, "Mix_SetPostMix");
        if (!all) Log::InfoF("audio: SDL2_mixer lacks a function ({}); the game plays silently", dlerror());
        return all;
    }();
    return loaded ? &mixer : nullptr;
}

// Only reached once the device is open, which needs the mixer loaded.
const Mixer& Mix() {
    return *LoadMixer();
}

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
    Mix().Volume(kMusicChannel, s.musicOn ? kMusicVolume : 0);
    for (int c = kMusicChannel + 1; c < kChannels; ++c)
        Mix().Volume(c, s.effectsOn ? kEffectVolume : 0);
}

Mix_Chunk* Clip(std::string_view path) {
    State& s = S();
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto file = Resources::Find(path, {".wav"})) {
        chunk = Mix().LoadWAV(file->c_str());
        if (chunk == nullptr) Log::WarningF("audio: cannot decode {}: {}", file->string(), SDL_GetError());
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
    if (LoadMixer() == nullptr) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::InfoF("audio: no sound device ({}); the game plays silently", SDL_GetError());
        return false;
    }
    if (Mix().OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::InfoF("audio: no sound device ({}); the game plays silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix().AllocateChannels(kChannels);
    Mix().ReserveChannels(1); // channel 0 is the music's; effects never take it
    s.open = true;
    ApplyVolumes();
    Mix().SetPostMix(PostMix, nullptr);
    Log::InfoF("audio: {} at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", kRate);
    // The device opens after the first frame is up, so the loop asked for before then starts now.
    if (!s.wantMusic.empty()) PlayMusic(std::string(s.wantMusic));
    return true;
}

void Close() {
    State& s = S();
    if (!s.open) return;
    Mix().SetPostMix(nullptr, nullptr);
    Mix().HaltChannel(-1);
    for (auto& [path, chunk] : s.clips)
        if (chunk != nullptr) Mix().FreeChunk(chunk);
    s.clips.clear();
    s.music.clear();
    s.wantMusic.clear();
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

bool IsOpen() {
    return S().open;
}

void PlayEffect(std::string_view path) {
    if (!S().open || !S().effectsOn) return;
    if (Mix_Chunk* chunk = Clip(path)) Mix().PlayChannel(-1, chunk, 0);
}

void PlayMusic(std::string_view path) {
    State& s = S();
    if (s.wantMusic != path) s.wantMusic = std::string(path);
    if (!s.open) return;
    if (s.music == path && Mix().Playing(kMusicChannel) != 0) return;
    Mix_Chunk* chunk = Clip(path);
    Mix().HaltChannel(kMusicChannel);
    s.music.clear();
    if (chunk == nullptr) return;
    // Played even with the music switched off, at no volume, so switching it on resumes at once.
    if (Mix().PlayChannel(kMusicChannel, chunk, -1) == kMusicChannel) s.music = std::string(path);
}

void StopMusic() {
    State& s = S();
    s.wantMusic.clear();
    if (!s.open) return;
    Mix().HaltChannel(kMusicChannel);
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
