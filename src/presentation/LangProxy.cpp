// A text element's language binding: found once, subscribed for its whole life, rewritten on LangChange.
#include "presentation/LangProxy.h"

#include "data/RefLanguage.h"
#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "frame/SendType.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

LangProxy::LangProxy(const LangProxy& o)
    : Behaviour(o), baseKey(o.baseKey), objs(o.objs), key1(o.key1), key2(o.key2) {}

LangProxy::~LangProxy() {
    Unsubscribe();
}

void LangProxy::RegisterComponent() {
    ComponentRegistry::Register<LangProxy>("LangProxy");
}

void LangProxy::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("baseKey", baseKey);
}

void LangProxy::Awake() {
    Init();
}

void LangProxy::OnDestroy() {
    Unsubscribe();
}

void LangProxy::Init() {
    if (hasInit) return;
    GameObject* owner = GetGameObject();
    txt = owner != nullptr ? owner->GetComponent<Text>() : nullptr;
    // A text laid out with its English wording is its own key.
    if (baseKey.empty() && txt) baseKey = txt->GetText();
    SetText();
    if (!m_subscribed) {
        Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Bind<&LangProxy::OnLangChange>(this));
        m_subscribed = true;
    }
    hasInit = true;
}

void LangProxy::Unsubscribe() {
    if (!m_subscribed) return;
    Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Bind<&LangProxy::OnLangChange>(this));
    m_subscribed = false;
}

void LangProxy::OnLangChange() {
    SetText();
}

void LangProxy::SetText() {
    Text* text = txt.Get();
    if (baseKey.empty() || text == nullptr) return;
    text->SetText(RefLanguage::GetValueParam(baseKey, objs));
}

void LangProxy::SetData(std::string_view key, std::vector<std::string> args) {
    if (!hasInit) Init();
    baseKey = std::string(key);
    objs = std::move(args);
    SetText();
}

void LangProxy::SubData(std::string_view first, std::string_view second) {
    // Bound first, so that a call made before the element ever woke is not lost when it does.
    if (!hasInit) Init();
    key1 = std::string(first);
    key2 = std::string(second);
    Text* text = txt.Get();
    if (key1.empty() || key2.empty() || text == nullptr) return;
    text->SetText(RefLanguage::GetValueParam(key1, objs) + "\n" + RefLanguage::GetValueParam(key2, objs));
}
