// Finds the game's shipped resources by path: table texts, window and object templates, pictures.
#pragma once

#include <functional>
#include <string_view>

#include "data/D2TableMgr.h"
#include "frame/Singleton.h"

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    // Loads "refdata/" + name and hands it to the callback; a missing table is logged and the callback
    // still runs, with nullptr.
    static void Load_RefData(std::string_view name, const std::function<void(const TextResource*)>& callback);
};
