// The language window.
#include "ui/LanguageWindow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/LangBtnView.h"
#include "ui/SettingsMgr.h"

// Builds one button per entry of languageDic from a template in the layout, and lets a press set
// the language and close the window. The buttons are made once in InitCtrl, while OnPreOpen marks
// the current one on each opening. Without the template the list stays empty, but the close button
// still works.
void LanguageWindow::InitCtrl() {
    btnClose = Control<Button>("Root/BG/btnClose");
    GameObject* proto = Control<GameObject>("Root/BG/Bg/Layout/Button");
    if (proto == nullptr) return;
    // The template stays in the layout as a hidden child, so each copy has to be switched on
    // itself.
    proto->SetActive(false);
    Transform* layout = proto->GetTransform()->Parent();
    for (const auto& [code, name] : SettingsMgr::Instance().languageDic) {
        GameObject* copy = Instantiate(proto, layout);
        copy->SetName("Button_" + std::to_string(code));
        copy->SetActive(true);
        auto* view = Util::AddMissingComponent<LangBtnView>(copy);
        view->SetData(code, name, [this](int picked) { OnLanguageClick(picked); });
        btnList.push_back(view);
    }
}

void LanguageWindow::InitMsg() {
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { CloseWindow(); });
}

void LanguageWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
}

void LanguageWindow::OnPreOpen() {
    // Read afresh on each opening, as the language may have changed since the buttons were made.
    const int current = SettingsMgr::Instance().CurLang();
    // Unspecified Chinese reads as simplified.
    const int shown = current == SettingsMgr::kChinese ? SettingsMgr::kChineseSimplified : current;
    for (LangBtnView* view : btnList)
        view->SetSelected(view->langCode == shown);
}

void LanguageWindow::OnLanguageClick(int code) {
    SettingsMgr::Instance().SetCurLang(code);
    CloseWindow();
}
