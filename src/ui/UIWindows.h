// Registers the window manager's component types (WindowInfo and the shared windows) for templates.
#pragma once

// WindowInfo, UIRootTwoD, LoadingWindow, MsgTipWindow, KXMsgTipWindow. Feature windows register
// their own types beside their code.
void RegisterWindowComponents();
