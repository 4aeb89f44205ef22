// Synthesises the game's sounds at build time: short effects and one looping music track per film set,
// written as 16-bit mono WAV files. Everything is made here from oscillators and envelopes, so the sounds
// are ours and the build reproduces them byte for byte.
//
//   sfxgen <output folder>
//
// Sections: 1. wave helpers  2. the effects  3. the music  4. main.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

// ---- 1. wave helpers ----------------------------------------------------------------------------------

// A small fixed-seed generator, so the noise in the effects is the same on every build.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

int Samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// Attack, then an exponential fall to silence over the rest of the note.
double Pluck(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack, hold, release: for pads and swells that must end cleanly.
double Swell(double t, double length, double attack, double release) {
    if (t < 0.0 || t > length) return 0.0;
    const double a = t < attack ? t / attack : 1.0;
    const double r = t > length - release ? (length - t) / release : 1.0;
    return std::max(0.0, std::min(a, r));
}

enum class Voice { Sine, Triangle, Soft, Bell, Reed, Pad };

// One oscillator sample at phase `ph` (in cycles), coloured by the voice.
double Osc(Voice v, double ph) {
    const double x = ph - std::floor(ph);
    switch (v) {
    case Voice::Sine:
        return std::sin(2.0 * kPi * x);
    case Voice::Triangle:
        return 1.0 - 4.0 * std::fabs(x - 0.5);
    case Voice::Soft: // a square with only its first harmonics: bright without buzzing
        return (std::sin(2.0 * kPi * x) + std::sin(6.0 * kPi * x) / 3.0 + std::sin(10.0 * kPi * x) / 5.0) *
               0.8;
    case Voice::Bell:
        return std::sin(2.0 * kPi * x) * 0.7 + std::sin(2.0 * kPi * x * 2.76) * 0.2 +
               std::sin(2.0 * kPi * x * 5.4) * 0.1;
    case Voice::Reed:
        return std::sin(2.0 * kPi * x) * 0.6 + std::sin(4.0 * kPi * x) * 0.25 +
               std::sin(6.0 * kPi * x) * 0.15;
    case Voice::Pad:
        return std::sin(2.0 * kPi * x) * 0.7 + std::sin(4.0 * kPi * x + 0.3) * 0.2 +
               std::sin(8.0 * kPi * x) * 0.1;
    }
    return 0.0;
}

// Adds one note into `out` at `start` seconds; the buffer wraps when `wrap` is set, so a looping track's
// last notes ring on into its first beat instead of being cut.
void AddNote(Buffer& out, double start, double length, double note, Voice voice, double gain, double attack,
             double decay, bool wrap = false, double vibrato = 0.0) {
    const double hz = MidiHz(note);
    const int first = Samples(start);
    const int count = Samples(length);
    double phase = 0.0;
    const int size = static_cast<int>(out.size());
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = Pluck(t, attack, decay) * Swell(t, length, 0.0, std::min(0.03, length / 4));
        const double wob = vibrato > 0.0 ? 1.0 + vibrato * std::sin(2.0 * kPi * 5.5 * t) : 1.0;
        phase += hz * wob / kRate;
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        out[static_cast<std::size_t>(at)] += Osc(voice, phase) * env * gain;
    }
}

// A pitch that glides from `fromHz` to `toHz` under a plucked envelope.
void AddGlide(Buffer& out, double start, double length, double fromHz, double toHz, Voice voice, double gain,
              double decay) {
    const int first = Samples(start);
    const int count = Samples(length);
    double phase = 0.0;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = t / length;
        const double hz = fromHz * std::pow(toHz / fromHz, k);
        phase += hz / kRate;
        out[static_cast<std::size_t>(first + i)] +=
            Osc(voice, phase) * Pluck(t, 0.004, decay) * Swell(t, length, 0.0, 0.02) * gain;
    }
}

// Noise through a one-pole low-pass whose corner sweeps from `fromHz` to `toHz`: whooshes and shakers.
void AddNoise(Buffer& out, double start, double length, double fromHz, double toHz, double gain,
              double attack, double decay, Noise& noise, bool wrap = false) {
    const int first = Samples(start);
    const int count = Samples(length);
    double low = 0.0;
    double prev = 0.0;
    const int size = static_cast<int>(out.size());
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = fromHz * std::pow(toHz / fromHz, t / length);
        const double a = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
        low += a * (noise.Next() - low);
        const double high = low - prev; // a touch of high-pass keeps the hiss from booming
        prev = low;
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        out[static_cast<std::size_t>(at)] +=
            (low * 0.7 + high * 2.0) * Pluck(t, attack, decay) * Swell(t, length, 0.0, 0.01) * gain;
    }
}

// A soft kick: a sine dropping in pitch.
void AddKick(Buffer& out, double start, double gain, bool wrap) {
    const int first = Samples(start);
    const int count = Samples(0.18);
    double phase = 0.0;
    const int size = static_cast<int>(out.size());
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (50.0 + 90.0 * std::exp(-t * 30.0)) / kRate;
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        out[static_cast<std::size_t>(at)] += std::sin(2.0 * kPi * phase) * std::exp(-t * 18.0) * gain;
    }
}

// Scales the buffer so its loudest sample sits at `peak`, and fades the very ends of an effect.
void Normalise(Buffer& b, double peak, bool fadeEnds) {
    double top = 0.0;
    for (double s : b)
        top = std::max(top, std::fabs(s));
    if (top <= 0.0) return;
    const double k = peak / top;
    for (double& s : b)
        s *= k;
    if (fadeEnds) {
        const int n = std::min<int>(Samples(0.004), static_cast<int>(b.size()) / 2);
        for (int i = 0; i < n; ++i) {
            const double f = static_cast<double>(i) / n;
            b[static_cast<std::size_t>(i)] *= f;
            b[b.size() - 1 - static_cast<std::size_t>(i)] *= f;
        }
    }
}

bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const auto u32 = [&](std::uint32_t v) {
        const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                               static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
        out.write(bytes, 4);
    };
    const auto u16 = [&](std::uint16_t v) {
        const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
        out.write(bytes, 2);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (double s : b) {
        const double c = std::clamp(s, -1.0, 1.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))));
    }
    return static_cast<bool>(out);
}

// ---- 2. the effects -----------------------------------------------------------------------------------
// One family: round bell and marimba tones in C major, quick attacks, nothing longer than a second.

Buffer Tap() {
    Buffer b(static_cast<std::size_t>(Samples(0.07)));
    AddGlide(b, 0.0, 0.07, 1500.0, 900.0, Voice::Sine, 0.8, 0.018);
    Noise n;
    AddNoise(b, 0.0, 0.012, 6000.0, 3000.0, 0.25, 0.0005, 0.004, n);
    Normalise(b, 0.55, true);
    return b;
}

Buffer Collect() {
    Buffer b(static_cast<std::size_t>(Samples(0.45)));
    AddNote(b, 0.00, 0.30, 88, Voice::Bell, 0.7, 0.002, 0.09); // E6
    AddNote(b, 0.07, 0.38, 95, Voice::Bell, 0.8, 0.002, 0.12); // B6
    Noise n;
    AddNoise(b, 0.0, 0.25, 9000.0, 12000.0, 0.12, 0.002, 0.05, n);
    Normalise(b, 0.7, true);
    return b;
}

Buffer Unlock() {
    Buffer b(static_cast<std::size_t>(Samples(0.75)));
    const double notes[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        AddNote(b, i * 0.07, 0.75 - i * 0.07, notes[i], Voice::Triangle, 0.5 + 0.1 * i, 0.003, 0.16);
    AddNote(b, 0.21, 0.5, 96, Voice::Bell, 0.25, 0.002, 0.12);
    Normalise(b, 0.75, true);
    return b;
}

Buffer Upgrade() {
    Buffer b(static_cast<std::size_t>(Samples(0.2)));
    AddGlide(b, 0.0, 0.2, 520.0, 1040.0, Voice::Triangle, 0.8, 0.08);
    AddGlide(b, 0.0, 0.2, 1040.0, 2080.0, Voice::Sine, 0.2, 0.05);
    Normalise(b, 0.6, true);
    return b;
}

Buffer Step() {
    Buffer b(static_cast<std::size_t>(Samples(0.9)));
    const double chord[] = {67, 72, 76, 79}; // G4 C5 E5 G5, rolled
    for (int i = 0; i < 4; ++i)
        AddNote(b, i * 0.03, 0.85, chord[i], Voice::Pad, 0.35, 0.02, 0.3);
    Noise n;
    AddNoise(b, 0.0, 0.6, 4000.0, 11000.0, 0.08, 0.1, 0.2, n);
    Normalise(b, 0.7, true);
    return b;
}

Buffer Star() {
    Buffer b(static_cast<std::size_t>(Samples(0.8)));
    AddNote(b, 0.0, 0.8, 91, Voice::Bell, 0.8, 0.001, 0.22);  // G6
    AddNote(b, 0.05, 0.7, 98, Voice::Bell, 0.4, 0.001, 0.15); // D7
    AddNote(b, 0.1, 0.6, 103, Voice::Sine, 0.2, 0.001, 0.1);  // G7 sparkle
    Normalise(b, 0.7, true);
    return b;
}

Buffer PopupOpen() {
    Buffer b(static_cast<std::size_t>(Samples(0.16)));
    Noise n;
    AddNoise(b, 0.0, 0.16, 800.0, 5000.0, 0.7, 0.06, 0.06, n);
    AddGlide(b, 0.02, 0.12, 600.0, 900.0, Voice::Sine, 0.3, 0.05);
    Normalise(b, 0.45, true);
    return b;
}

Buffer PopupClose() {
    Buffer b(static_cast<std::size_t>(Samples(0.13)));
    Noise n;
    AddNoise(b, 0.0, 0.13, 5000.0, 700.0, 0.7, 0.01, 0.05, n);
    AddGlide(b, 0.0, 0.1, 800.0, 500.0, Voice::Sine, 0.3, 0.04);
    Normalise(b, 0.4, true);
    return b;
}

Buffer WorldBuy() {
    Buffer b(static_cast<std::size_t>(Samples(1.3)));
    const double run[] = {67, 72, 76}; // G4 C5 E5: a short call before the chord
    for (int i = 0; i < 3; ++i)
        AddNote(b, i * 0.11, 0.2, run[i], Voice::Soft, 0.35, 0.004, 0.08);
    const double chord[] = {60, 67, 72, 76, 79};
    for (double c : chord)
        AddNote(b, 0.33, 0.95, c, Voice::Reed, 0.25, 0.01, 0.5, false, 0.004);
    AddKick(b, 0.33, 0.5, false);
    Noise n;
    AddNoise(b, 0.33, 0.7, 6000.0, 12000.0, 0.1, 0.005, 0.25, n);
    Normalise(b, 0.8, true);
    return b;
}

Buffer Pile() {
    Buffer b(static_cast<std::size_t>(Samples(0.5)));
    Noise n;
    AddNoise(b, 0.0, 0.05, 3000.0, 2000.0, 0.6, 0.001, 0.015, n); // the drawer's clack
    AddNote(b, 0.05, 0.45, 93, Voice::Bell, 0.7, 0.001, 0.15);    // A6 ring
    AddNote(b, 0.05, 0.45, 100, Voice::Bell, 0.35, 0.001, 0.1);
    Normalise(b, 0.7, true);
    return b;
}

// ---- 3. the music -------------------------------------------------------------------------------------
// Each film set gets eight bars in its own mode, tempo and voices, over one shared groove of soft kick,
// shaker and bass, so the five loops sound like one game. The loops are quiet by design: the mixer keeps
// the music under the effects.

struct Theme {
    const char* name;
    double bpm;
    int root;                  // MIDI note of the key's tonic, in the bass octave
    std::array<int, 7> scale;  // semitones above the root
    std::array<int, 8> chords; // scale degree (0-based) of each bar's chord
    Voice lead;
    Voice pad;
    bool swing;
    std::uint32_t seed;
};

Buffer Music(const Theme& th) {
    const double beat = 60.0 / th.bpm;
    const double bar = beat * 4.0;
    const double length = bar * 8.0;
    Buffer b(static_cast<std::size_t>(Samples(length)));
    Noise noise;
    noise.state = th.seed;
    std::uint32_t pick = th.seed * 2654435761u;
    const auto rnd = [&pick](int n) {
        pick = pick * 1664525u + 1013904223u;
        return static_cast<int>((pick >> 16) % static_cast<std::uint32_t>(n));
    };
    const auto degree = [&th](int d) {
        const int oct = d >= 0 ? d / 7 : -((-d + 6) / 7);
        const int idx = ((d % 7) + 7) % 7;
        return th.root + 12 * oct + th.scale[static_cast<std::size_t>(idx)];
    };
    for (int bi = 0; bi < 8; ++bi) {
        const double t0 = bi * bar;
        const int c = th.chords[static_cast<std::size_t>(bi)];
        // Pad: the chord's triad held across the bar.
        for (int k = 0; k < 3; ++k)
            AddNote(b, t0, bar, degree(c + 2 * k) + 24, th.pad, 0.09, 0.25, 3.0, true, 0.003);
        // Bass: root on beats 1 and 3, fifth on the off-beat before 3.
        AddNote(b, t0, beat * 1.4, degree(c), Voice::Triangle, 0.32, 0.005, 0.35, true);
        AddNote(b, t0 + beat * 1.5, beat * 0.45, degree(c + 4), Voice::Triangle, 0.2, 0.005, 0.15, true);
        AddNote(b, t0 + beat * 2.0, beat * 1.4, degree(c), Voice::Triangle, 0.3, 0.005, 0.35, true);
        // Groove: kick on 1 and 3, shaker on every eighth (swung for the sets that lilt).
        AddKick(b, t0, 0.35, true);
        AddKick(b, t0 + beat * 2.0, 0.3, true);
        for (int e = 0; e < 8; ++e) {
            const double off = (e % 2 == 1 && th.swing) ? beat * 0.16 : 0.0;
            AddNoise(b, t0 + e * beat * 0.5 + off, 0.06, 7000.0, 9000.0, e % 2 == 0 ? 0.05 : 0.03, 0.002,
                     0.02, noise, true);
        }
        // Lead: a phrase walking the chord's notes, answered every other bar; rests keep it light.
        const int notes = bi % 2 == 0 ? 6 : 4;
        double at = t0;
        for (int n = 0; n < notes; ++n) {
            const double len = (bi % 2 == 0) ? (n == notes - 1 ? beat : beat * 0.5) : beat;
            if (rnd(5) != 0) {
                const int step = c + (rnd(2) == 0 ? 2 * rnd(3) : rnd(5));
                AddNote(b, at, len * 1.6, degree(step) + 36, th.lead, 0.16, 0.008, len * 0.9, true, 0.002);
            }
            at += len;
        }
    }
    Normalise(b, 0.5, false);
    return b;
}

const Theme kThemes[] = {
    // Ninja Legends: minor pentatonic-flavoured aeolian, plucked bell lead
    {"music_1000",
     96,
     38,
     {0, 2, 3, 5, 7, 8, 10},
     {0, 5, 3, 4, 0, 5, 6, 4},
     Voice::Bell,
     Voice::Pad,
     false,
     11},
    // Hero City: bright major, soft square lead
    {"music_1001",
     120,
     36,
     {0, 2, 4, 5, 7, 9, 11},
     {0, 4, 5, 3, 0, 4, 3, 4},
     Voice::Soft,
     Voice::Pad,
     false,
     22},
    // Pirate Seas: dorian with a lilt, reedy lead
    {"music_1002",
     108,
     38,
     {0, 2, 3, 5, 7, 9, 10},
     {0, 3, 0, 6, 0, 3, 4, 0},
     Voice::Reed,
     Voice::Reed,
     true,
     33},
    // Star Voyage: lydian shimmer, sine lead over wide pads
    {"music_1003",
     100,
     41,
     {0, 2, 4, 6, 7, 9, 11},
     {0, 1, 0, 4, 5, 1, 3, 4},
     Voice::Sine,
     Voice::Pad,
     false,
     44},
    // Wild West: mixolydian shuffle, twangy triangle lead
    {"music_1004",
     112,
     40,
     {0, 2, 4, 5, 7, 9, 10},
     {0, 6, 3, 0, 0, 6, 3, 4},
     Voice::Triangle,
     Voice::Reed,
     true,
     55},
};

} // namespace

// ---- 4. main ------------------------------------------------------------------------------------------

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Item {
        const char* name;
        std::function<Buffer()> make;
    };
    std::vector<Item> items = {
        {"sfx_tap", Tap},
        {"sfx_collect", Collect},
        {"sfx_unlock", Unlock},
        {"sfx_upgrade", Upgrade},
        {"sfx_step", Step},
        {"sfx_star", Star},
        {"sfx_popup_open", PopupOpen},
        {"sfx_popup_close", PopupClose},
        {"sfx_world", WorldBuy},
        {"sfx_pile", Pile},
    };
    for (const Theme& th : kThemes)
        items.push_back({th.name, [&th] { return Music(th); }});
    for (const Item& item : items) {
        const std::filesystem::path file = dir / (std::string(item.name) + ".wav");
        if (!WriteWav(file, item.make())) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
