// The main screen's view of which windows ship.
#include "ui/ScreenHooks.h"

#include <string>

#include "platform/engine/TemplateLibrary.h"
#include "ui/WindowMgr.h"

bool ScreenHooks::WindowExists(std::string_view name) {
    const auto& all = WindowMgr::Instance().allList;
    if (auto it = all.find(name); it != all.end()) return it->second != nullptr;
    // The library answers from its cache after the first look, and says nothing in the log.
    return TemplateLibrary::Instance().Load("ui/Win_" + std::string(name)).value != nullptr;
}
