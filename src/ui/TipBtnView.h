// TipBtnView: one button of the main screen's tip column, showing one tip until it is tapped.
#pragma once

#include "platform/engine/ObjPtr.h"
#include "platform/ui/Button.h"

class GameObject;
class Image;
class TipInfo;
class TipPanelProxy;

// Views are made from the column's hidden template and reused, never destroyed while the column lives.
class TipBtnView {
public:
    TipBtnView(GameObject* view, TipPanelProxy* panel);
    ~TipBtnView();
    TipBtnView(const TipBtnView&) = delete;
    TipBtnView& operator=(const TipBtnView&) = delete;

    ObjPtr<GameObject> go;
    Button* btnTip = nullptr;
    Image* imgIcon = nullptr;
    TipInfo* tipInfo = nullptr;
    bool isShow = false;
    // The world shown when the tip came: the box-office window is opened with it.
    int factoryID = 0;
    TipPanelProxy* tipPanel = nullptr;

    // Shows the tip last in the column.
    void Show(TipInfo* tip);
    void Hide();
    // The tip's window opens; the view forgets the tip and leaves the column.
    void OnClick();

    static constexpr float kIconSize = 70.0f;

private:
    Button::ListenerId m_click = 0;
};
