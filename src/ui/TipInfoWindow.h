// TipInfoWindow<T>: the generic tip pop-up: close and OK buttons, title, button text, icon and the tip shown.
#pragma once

#include <functional>

#include "frame/HookSlot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseWindowWrapper.h"

class TipInfo;

// The guide and tips code hands its tips back through this slot when a tip window closes
// (canUse = true and one showing fewer); unset, nothing is recycled.
struct TipInfoWindowHooks {
    static inline HookSlot<void(TipInfo*)> recycleTip{"TipInfoWindowHooks.recycleTip"};
};

template <typename T> class TipInfoWindow : public BaseWindowWrapper<T> {
public:
    Button* btnClose = nullptr;
    Button* btnOK = nullptr;
    Text* txtTitle = nullptr;
    Text* txtBtn = nullptr;
    Image* imgIcon = nullptr;
    TipInfo* tipInfo = nullptr;

    void InitCtrl() override {
        btnClose = this->template Control<Button>("Root/BG/btnClose");
        btnOK = this->template Control<Button>("Root/BG/btnOK");
        txtTitle = this->template Control<Text>("Root/BG/title");
        txtBtn = this->template Control<Text>("Root/BG/btnOK/Text");
        imgIcon = this->template Control<Image>("Root/BG/icon");
    }
    void OnPreOpen() override { Refresh(); }
    void InitMsg() override {
        if (btnClose != nullptr) m_closeId = btnClose->AddListener([this] { OnCloseClick(); });
        if (btnOK != nullptr) m_okId = btnOK->AddListener([this] { OnOKClick(); });
    }
    void ClearMsg() override {
        if (btnClose != nullptr) btnClose->RemoveListener(m_closeId);
        if (btnOK != nullptr) btnOK->RemoveListener(m_okId);
    }
    void OnPreClose() override {
        BaseWindow::OnPreClose();
        if (tipInfo != nullptr && TipInfoWindowHooks::recycleTip) TipInfoWindowHooks::recycleTip(tipInfo);
        tipInfo = nullptr;
    }

    virtual void OnCloseClick() {}
    virtual void OnOKClick() {}
    virtual void Refresh() {}

protected:
    TipInfoWindow() = default;
    TipInfoWindow(const TipInfoWindow& o) : BaseWindowWrapper<T>(o) {}

private:
    Button::ListenerId m_closeId = 0;
    Button::ListenerId m_okId = 0;
};
