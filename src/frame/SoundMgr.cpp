// The game's sound: music per film set, effects on the bus's moments, the two switches.
#include "frame/SoundMgr.h"

#include "frame/GameEnums.h"
#include "frame/Send.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"

void SoundMgr::Start() {
    Transform* root = GetTransform();
    AudioSource* music = GameObject::Create("musicBg", root)->AddComponent<AudioSource>();
    music->SetLoop(true);
    m_music = music;
    m_sound = GameObject::Create("soundGo", root)->AddComponent<AudioSource>();
    // Every button of the interface answers a tap with the same soft click.
    Button::SetClickSound(EffectPath(Sfx::Tap));
    Register(true);
}

void SoundMgr::OnDestroy() {
    Register(false);
    Button::SetClickSound({});
}

void SoundMgr::Register(bool on) {
    if (on == m_registered) return;
    m_registered = on;
    const auto apply = on ? &Send::RegisterMsg : &Send::UnregisterMsg;
    apply(SendType::ShowFlyCoin, BroadcastCallBack::Bind<&SoundMgr::OnShowFlyCoin>(this));
    apply(SendType::OnFloorUnlock, BroadcastCallBack::Bind<&SoundMgr::OnFloorUnlock>(this));
    apply(SendType::WorldChange, BroadcastCallBack::Bind<&SoundMgr::OnWorldChange>(this));
}

const char* SoundMgr::EffectPath(Sfx sfx) {
    switch (sfx) {
    case Sfx::Tap:
        return "Audio/sfx_tap";
    case Sfx::Collect:
        return "Audio/sfx_collect";
    case Sfx::Unlock:
        return "Audio/sfx_unlock";
    case Sfx::Upgrade:
        return "Audio/sfx_upgrade";
    case Sfx::Step:
        return "Audio/sfx_step";
    case Sfx::Star:
        return "Audio/sfx_star";
    case Sfx::PopupOpen:
        return "Audio/sfx_popup_open";
    case Sfx::PopupClose:
        return "Audio/sfx_popup_close";
    case Sfx::World:
        return "Audio/sfx_world";
    case Sfx::Pile:
        return "Audio/sfx_pile";
    }
    return "Audio/sfx_tap";
}

std::string SoundMgr::MusicPath(int worldID) {
    // Worlds take the five themes in turn, and so do their loops.
    const int theme = ((worldID - 1000) % 5 + 5) % 5;
    return "Audio/music_" + std::to_string(1000 + theme);
}

void SoundMgr::PlayEffect(Sfx sfx) {
    Audio::PlayEffect(EffectPath(sfx));
}

void SoundMgr::PlayWorldMusic(int worldID) {
    Audio::PlayMusic(MusicPath(worldID));
}

void SoundMgr::OnShowFlyCoin(std::span<const MsgArg> objs) {
    // Cash flies from an offline collection, a diamond from a floor's new star.
    if (objs.empty()) return;
    PlayEffect(objs[0].As<CurrencyType>() == CurrencyType::Diamond ? Sfx::Star : Sfx::Collect);
}

void SoundMgr::OnFloorUnlock(std::span<const MsgArg> /*objs*/) {
    PlayEffect(Sfx::Unlock);
}

void SoundMgr::OnWorldChange(std::span<const MsgArg> /*objs*/) {
    PlayEffect(Sfx::World);
}
