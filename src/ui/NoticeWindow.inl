// NoticeWindow<T>: the template's body, kept apart so the header stays readable.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"
#include "presentation/LangProxy.h"

template <typename T> void NoticeWindow<T>::InitCtrl() {
    const std::string root(T::kRoot);
    txtTitle = this->template Control<Text>(root + "imgBG/txtTitle");
    m_anim = this->template Control<Transform>(root + "imgBG");
    btnClose = this->template Control<Button>(root + "btnClose");
    if (m_anim != nullptr) {
        m_animScale = m_anim->LocalScale();
        m_hasAnimScale = true;
    }
}

template <typename T> RoutineRunner* NoticeWindow<T>::Runner() {
    GameObject* go = this->GetGameObject();
    RoutineRunner* runner = go->template GetComponent<RoutineRunner>();
    return runner != nullptr ? runner : go->template AddComponent<RoutineRunner>();
}

template <typename T> void NoticeWindow<T>::Bind(std::string_view key, std::vector<std::string> args) {
    if (txtTitle == nullptr) return;
    GameObject* go = txtTitle->GetGameObject();
    LangProxy* proxy = go->template GetComponent<LangProxy>();
    if (proxy == nullptr) proxy = go->template AddComponent<LangProxy>();
    proxy->SetData(key, std::move(args));
}

template <typename T> void NoticeWindow<T>::Rewind() {
    if (m_anim == nullptr) return;
    Tweens::Kill(m_anim);
    if (m_hasAnimScale) m_anim->SetLocalScale(m_animScale);
    if (auto* g = m_anim->GetGameObject()->template GetComponent<CanvasGroup>()) {
        Tweens::Kill(g);
        g->SetAlpha(1.0f);
    }
}

template <typename T> void NoticeWindow<T>::OnOpen() {
    Rewind();
    if (coDelay.Valid()) {
        Runner()->StopRoutine(coDelay);
        coDelay = {};
    }
}

template <typename T> void NoticeWindow<T>::InitMsg() {
    if (btnClose == nullptr) return;
    m_closeListener = btnClose->AddListener([this] {
        // A tap hurries the notice away; once it is leaving, more taps change nothing.
        if (!coDelay.Valid()) curTime = closeTime;
    });
}

template <typename T> void NoticeWindow<T>::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_closeListener);
}

template <typename T> void NoticeWindow<T>::PlayClose() {
    if (m_anim == nullptr) return;
    Tweens::Scale(m_anim, m_animScale * 0.85f, 0.4f)->SetEase(Ease::InBack)->SetUpdate(TweenTime::Unscaled);
    GameObject* bg = m_anim->GetGameObject();
    CanvasGroup* g = bg->template GetComponent<CanvasGroup>();
    if (g == nullptr) g = bg->template AddComponent<CanvasGroup>();
    Tweens::Fade(g, 0.0f, 0.4f)->SetUpdate(TweenTime::Unscaled);
}

template <typename T> void NoticeWindow<T>::Update() {
    if (!this->hasOpen) return;
    curTime += Time::DeltaTime();
    if (curTime < closeTime) return;
    curTime = 0.0f;
    PlayClose();
    auto closing = [](NoticeWindow<T>* self) -> Routine {
        co_await WaitForSeconds{0.5f};
        self->coDelay = {};
        self->CloseWindow();
    };
    coDelay = Runner()->StartRoutine(closing(this), "NoticeClose");
}
