// A language button.
#include "ui/LangBtnView.h"

#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Turns a button object into a language choice: SetData finds the parts on first use, writes the
// name and attaches the press handler, and SetSelected shows whether it is the current one.
// SetData may be called again with another language.
void LangBtnView::SetData(int code, std::string_view ownName, std::function<void(int code)> onPress) {
    GameObject* go = GetGameObject();
    langCode = code;
    if (btn == nullptr) btn = go->GetComponent<Button>();
    if (txtName == nullptr) txtName = Util::GetChildControl<Text>(go, "Text");
    // Language names are never translated: each reads in its own script.
    if (txtName != nullptr) txtName->SetText(ownName);
    if (btn != nullptr) {
        // Without this, a second SetData would leave the old handler attached and one press would
        // report both codes.
        if (m_listening) btn->RemoveListener(m_press);
        m_press = btn->AddListener([code, onPress = std::move(onPress)] {
            if (onPress) onPress(code);
        });
        m_listening = true;
    }
}

void LangBtnView::SetSelected(bool on) {
    if (auto* image = GetGameObject()->GetComponent<Image>())
        image->SetSprite(on ? "btn_yellow" : "btn_blue", "UI");
    if (Transform* t = GetTransform()->Find("Selected")) t->GetGameObject()->SetActive(on);
}
