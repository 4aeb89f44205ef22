// UIRootTwoD: frame-rate cap, persistence and the four layers.
#include "ui/UIRootTwoD.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "frame/Send.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/Layers.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SettingsMgr.h"

namespace {
// Builds the root of the interface on demand and hands out the layer transform for a window type.
// OnAwake runs SetUp, gives texts the current language and listens for language changes; GetLayer
// runs SetUp again before it answers. SetUp therefore has to stand repetition: it keeps filled
// slots, existing components and child panels it finds by name. These names and the slot array in
// SetUp share one order, and the index in it also decides which layer is drawn above which.
constexpr std::array<std::string_view, 4> kLayerNames{"NormalPanel", "ModalPanel", "TipsPanel",
                                                      "SystemPanel"};
// Room between the layers for canvases that want to sit between them.
constexpr int kLayerSortingStep = 100;
} // namespace

// The language is set directly once because the message only reports later changes.
void UIRootTwoD::OnAwake() {
    SetUp();
    Text::SetLanguage(SettingsMgr::curLang);
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Bind<&UIRootTwoD::OnLangChange>(this));
    m_subscribed = true;
}

// The callback is bound to this object, so it has to be unregistered before the object goes. The
// flag limits that to a root whose OnAwake registered it.
void UIRootTwoD::OnDestroy() {
    if (!m_subscribed) return;
    Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Bind<&UIRootTwoD::OnLangChange>(this));
    m_subscribed = false;
}

void UIRootTwoD::OnLangChange(std::span<const MsgArg> /*objs*/) {
    Text::SetLanguage(SettingsMgr::curLang);
}

void UIRootTwoD::SetUp() {
    // The hook may be unconnected, and then no cap is set. With MaxRate 60, a 144 Hz screen gives
    // 60 and a 50 Hz screen gives 50.
    if (setTargetFrameRate) setTargetFrameRate(std::min(MaxRate, Screen::RefreshRate()));
    GameObject* go = GetGameObject();
    if (go->ParentObject() == nullptr && !go->IsPersistent()) DontDestroyOnLoad(go);
    // With all four slots filled, a repeated call ends here, having only renewed the cap and
    // checked persistence.
    if (normalCanvas && modalCanvas && tipCanvas && systemCanvas) return;

    // A negative answer for an unknown layer name becomes layer 0.
    const int uiLayer = std::max(0, LayerMask::NameToLayer("UI"));
    if (dynamic_cast<RectTransform*>(GetTransform()) == nullptr) go->AddComponent<RectTransform>();
    if (go->GetComponent<Canvas>() == nullptr) go->AddComponent<Canvas>();
    // An event system that is already current elsewhere is used instead of adding a second one.
    if (go->GetComponent<EventSystem>() == nullptr && EventSystem::Current() == nullptr)
        go->AddComponent<EventSystem>();
    go->SetLayer(uiLayer);

    std::array<ObjPtr<Transform>*, 4> slots{&normalCanvas, &modalCanvas, &tipCanvas, &systemCanvas};
    for (std::size_t i = 0; i < kLayerNames.size(); ++i) {
        if (*slots[i]) continue;
        // A panel found by name is taken as it is; only a panel built here gets its stretch and
        // sorting order.
        Transform* panel = GetTransform()->Find(kLayerNames[i]);
        if (panel == nullptr) {
            GameObject* p = GameObject::CreateWith<RectTransform>(kLayerNames[i], GetTransform());
            p->SetLayer(uiLayer);
            auto* rt = static_cast<RectTransform*>(p->GetTransform());
            rt->Stretch();
            auto* canvas = p->AddComponent<Canvas>();
            canvas->SetOverrideSorting(true);
            // TipsPanel, at index 2, gets 200 and SystemPanel 300, which leaves 201 to 299 for
            // canvases between them.
            canvas->SetSortingOrder(static_cast<int>(i) * kLayerSortingStep);
            panel = rt;
        }
        *slots[i] = panel;
    }
}

Transform* UIRootTwoD::GetLayer(WindowType type) {
    SetUp();
    switch (type) {
    case WindowType::Normal:
        return normalCanvas.Get();
    case WindowType::Modal:
        return modalCanvas.Get();
    case WindowType::Tips:
        return tipCanvas.Get();
    case WindowType::System:
        return systemCanvas.Get();
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return normalCanvas.Get();
}

void UIRootTwoD::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("MaxRate", MaxRate);
    reader.ReadRef("normalCanvas", normalCanvas);
    reader.ReadRef("modalCanvas", modalCanvas);
    reader.ReadRef("tipCanvas", tipCanvas);
    reader.ReadRef("systemCanvas", systemCanvas);
}
