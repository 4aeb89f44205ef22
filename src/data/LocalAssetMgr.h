// Finds the game's shipped resources by path: table texts, window and object templates, pictures.
#pragma once

#include <functional>
#include <string_view>

#include "data/D2TableMgr.h"
#include "frame/Singleton.h"

class ObjectTemplate;
struct SpriteInfo;

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    // Loads "refdata/" + name and hands it to the callback; a missing table is logged and the callback
    // still runs, with nullptr.
    static void Load_RefData(std::string_view name, const std::function<void(const TextResource*)>& callback);

    // Templates, parsed and checked once and then cached by the template library; build them with
    // TemplateLibrary::Instance().Build(*tmpl, parent). nullptr when missing or broken: the error line
    // names the path, and a second line gives the reason when the file is there but does not load.
    // A window template, "ui/Win_" + name.
    static const ObjectTemplate* Load_UI(std::string_view name);
    // A scene object template, "Prefab/" + name.
    static const ObjectTemplate* Load_Template(std::string_view name);
    // An interface element template (window mask, close area), "ui/Prefab/" + name.
    static const ObjectTemplate* Load_UITemplate(std::string_view name);

    // The picture "Atlas/<pack>/<name>" (a PNG), or nullptr with an error line.
    static const SpriteInfo* Load_UISprite(std::string_view pack, std::string_view name);
};
