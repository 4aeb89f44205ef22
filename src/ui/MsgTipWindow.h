// MsgTipWindow: the short notice with a localised text ("imgBG/txtTitle").
#pragma once

#include "ui/NoticeWindow.h"

class MsgTipWindow : public NoticeWindow<MsgTipWindow> {
public:
    static constexpr std::string_view kRoot = "";
    MsgTipWindow() = default;
    MsgTipWindow(const MsgTipWindow& o) : NoticeWindow<MsgTipWindow>(o) {}
};
