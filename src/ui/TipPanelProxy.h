// TipPanelProxy: the main screen's tip column, one button per tip on screen, built on "Root/LeftPanel/Tip".
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "ui/ScreenHooks.h"
#include "ui/TipBtnView.h"

class GameObject;
class GridLayoutGroup;
class MsgArg;
class RectTransform;

// Listens for ShowTip while the main window is open. The column is as tall as its shown buttons, so
// the screen below it stays free to tap.
class TipPanelProxy : public IMainWindowPanel {
public:
    explicit TipPanelProxy(GameObject* root);
    ~TipPanelProxy() override;
    TipPanelProxy(const TipPanelProxy&) = delete;
    TipPanelProxy& operator=(const TipPanelProxy&) = delete;

    RectTransform* rectTr = nullptr;
    GridLayoutGroup* gridLayout = nullptr;
    // The hidden view the others are copied from (child "tip").
    GameObject* tip = nullptr;
    std::vector<std::unique_ptr<TipBtnView>> viewList;
    int activeCount = -1;

    // SetData and ClearData of the column.
    void OnOpen() override;
    void OnClose() override;

    void ShowTip(TipInfo* info);
    void FreshHeight();
    int ShownCount() const;

private:
    void OnShowTip(std::span<const MsgArg> objs);
    void Subscribe(bool on);

    GameObject* m_root = nullptr;
    bool m_subscribed = false;
};
