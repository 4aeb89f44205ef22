// Sound output through SDL2_mixer: one looping music track and short effects, each on its own switch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Audio {

enum class Bus { Music, Effects };

// Opens the output device. A machine without one (a server, CI) is not an error: one log line, and every
// call below stays silent. Headless runs never open it.
bool Open();
void Close();
bool IsOpen();

// Plays a clip by resource path ("Audio/sfx_tap"); it is decoded on first use and kept. A clip that is
// missing is logged once and then skipped.
void PlayEffect(std::string_view path);
// Starts a looping track; asking for the track already playing keeps it going from where it is. Asked for
// before the device is open, it starts when the device opens.
void PlayMusic(std::string_view path);
void StopMusic();
// The path of the track playing now ("" for none).
const std::string& CurrentMusic();

// Switching a bus off silences it at once, in the middle of a sound; on again brings it back at once.
void SetBusOn(Bus bus, bool on);
bool BusOn(Bus bus);

// Sees every block of the final mix (interleaved signed 16-bit stereo) on the audio thread: for tests that
// check what would come out of the speakers. nullptr stops it.
using MixObserver = void (*)(void* user, const std::int16_t* samples, int count);
void SetMixObserver(MixObserver observer, void* user);

} // namespace Audio
