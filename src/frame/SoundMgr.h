// The two audio sources of the game (background music and effects); nothing is played through them.
#pragma once

#include <memory>

#include "frame/SingletonBehaviour.h"

// A sound source on an object. The game plays no sound, so it only keeps its settings.
class AudioSource : public Component {
public:
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

private:
    bool m_loop = false;
};

class SoundMgr : public SingletonBehaviour<SoundMgr> {
public:
    // Made once before the first frame: "musicBg" (looping) and "soundGo" under this object.
    void Start() override;

    AudioSource* MusicSource() const { return m_music.Get(); }
    AudioSource* SoundSource() const { return m_sound.Get(); }

private:
    ObjPtr<AudioSource> m_music;
    ObjPtr<AudioSource> m_sound;
};
