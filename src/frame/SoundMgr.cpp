// The two audio sources of the game.
#include "frame/SoundMgr.h"

void SoundMgr::Start() {
    Transform* root = GetTransform();
    AudioSource* music = GameObject::Create("musicBg", root)->AddComponent<AudioSource>();
    music->SetLoop(true);
    m_music = music;
    m_sound = GameObject::Create("soundGo", root)->AddComponent<AudioSource>();
}
