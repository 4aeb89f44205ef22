// NoticeWindow<T>: a short notice that closes itself after closeTime: the body of MsgTipWindow and
// KXMsgTipWindow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ObjPtr.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BaseWindowWrapper.h"

class LangProxy;

// The two notice windows differ only in where their children sit: T says it with
// `static constexpr std::string_view kRoot` ("" or "Root/"). The notice's own look (the old
// animator's "Close" trigger) is a short shrink-and-fade of "imgBG" before the window closes.
class NoticeWindowBody {
public:
    Text* txtTitle = nullptr;
    Transform* m_anim = nullptr;
    Button* btnClose = nullptr;
    float curTime = 0.0f;
    float closeTime = 1.5f;
    RoutineHandle coDelay;
};

template <typename T> class NoticeWindow : public BaseWindowWrapper<T>, public NoticeWindowBody {
public:
    // Shows the localised key with its arguments; a notice already showing starts over.
    static void ShowTip(std::string_view key, std::vector<std::string> args = {}) {
        T* window = BaseWindowWrapper<T>::Instance();
        if (window == nullptr) {
            WindowMgr::Instance().OpenWindow<T>(); // logs that the window is missing
            return;
        }
        window->Bind(key, std::move(args));
        if (window->hasOpen) {
            window->OnPreOpen();
            window->OnOpen();
        } else {
            WindowMgr::Instance().OpenWindow<T>();
        }
    }

    void InitCtrl() override;
    void OnPreOpen() override { curTime = 0.0f; }
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

protected:
    NoticeWindow() = default;
    NoticeWindow(const NoticeWindow& o) : BaseWindowWrapper<T>(o) {}

private:
    void Bind(std::string_view key, std::vector<std::string> args);
    void Rewind();
    void PlayClose();
    RoutineRunner* Runner();

    Button::ListenerId m_closeListener = 0;
    Vector3 m_animScale = Vector3::One();
    bool m_hasAnimScale = false;
};

#include "ui/NoticeWindow.inl"
