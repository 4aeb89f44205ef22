// The main screen's view of which windows ship.
#include "ui/ScreenHooks.h"

#include <string>

#include "platform/resources/Resources.h"
#include "ui/WindowMgr.h"

bool ScreenHooks::WindowExists(std::string_view name) {
    const auto& all = WindowMgr::Instance().allList;
    if (auto it = all.find(name); it != all.end()) return it->second != nullptr;
    return Resources::Find("ui/Win_" + std::string(name), {".json"}).has_value();
}
