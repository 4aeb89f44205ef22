// The economy's windows: their template type names, and the economy's calls into the windows.
#pragma once

// Registers ResetFloorWindow, RateWindow, OfflineWindow and GameClearWindow for the templates, and points
// the economy's window, tip and notice slots at the window manager. Start-up calls it once.
void RegisterEconomyWindows();
