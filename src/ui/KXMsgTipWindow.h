// KXMsgTipWindow: the same notice with its children under "Root/", and the "No Ad Ready!" shortcut.
#pragma once

#include "ui/NoticeWindow.h"

class KXMsgTipWindow : public NoticeWindow<KXMsgTipWindow> {
public:
    static constexpr std::string_view kRoot = "Root/";
    KXMsgTipWindow() = default;
    KXMsgTipWindow(const KXMsgTipWindow& o) : NoticeWindow<KXMsgTipWindow>(o) {}

    static void ShowNoAdTip() { ShowTip("No Ad Ready!"); }
};
