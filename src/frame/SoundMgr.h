// The game's sound: the two audio sources (background music and effects), the music of each film set and
// the effects of the moments a player should hear.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "frame/MsgArg.h"
#include "frame/SingletonBehaviour.h"

// A sound source on an object; the music's loops.
class AudioSource : public Component {
public:
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

private:
    bool m_loop = false;
};

// Effects, one per kind of moment; all come from one synthesised family so they sound like one game.
enum class Sfx { Tap, Collect, Unlock, Upgrade, Step, Star, PopupOpen, PopupClose, World, Pile };

class SoundMgr : public SingletonBehaviour<SoundMgr> {
public:
    // Made once before the first frame: "musicBg" (looping) and "soundGo" under this object.
    void Start() override;
    void OnDestroy() override;

    AudioSource* MusicSource() const { return m_music.Get(); }
    AudioSource* SoundSource() const { return m_sound.Get(); }

    // Both are silent when there is no sound device, and in headless runs; neither needs the manager to
    // exist, so any screen may call them.
    static void PlayEffect(Sfx sfx);
    // The loop of a film set, by its theme (five in turn); the loop already playing goes on.
    static void PlayWorldMusic(int worldID);

    // The resource path of an effect ("Audio/sfx_tap") and of a world's music ("Audio/music_1002").
    static const char* EffectPath(Sfx sfx);
    static std::string MusicPath(int worldID);

private:
    void OnShowFlyCoin(std::span<const MsgArg> objs);
    void OnFloorUnlock(std::span<const MsgArg> objs);
    void OnWorldChange(std::span<const MsgArg> objs);
    void Register(bool on);

    ObjPtr<AudioSource> m_music;
    ObjPtr<AudioSource> m_sound;
    bool m_registered = false;
};
