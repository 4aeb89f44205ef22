// Resource loading by path through the platform's resource lookup; every miss is an error in the log.
#include "data/LocalAssetMgr.h"

#include <string>

#include <fmt/format.h>

#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/SpriteInfo.h"

namespace {

const ObjectTemplate* LoadTemplate(const std::string& path, std::string_view failure) {
    LoadResult<const ObjectTemplate*> result = TemplateLibrary::Instance().Load(path);
    if (result.Ok() && result.value != nullptr) return result.value;
    Log::Error(std::string(failure) + path);
    // A file that is there but does not load: say why, or nobody can fix it.
    if (!result.error.empty() && Resources::Find(path, {".json"})) Log::Error(result.error);
    return nullptr;
}

} // namespace

void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(const TextResource*)>& callback) {
    const std::string path = "refdata/" + std::string(name);
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Failed Load_RefData from " + path);
        if (callback) callback(nullptr);
        return;
    }
    const TextResource resource{std::string(name), std::move(*text)};
    if (callback) callback(&resource);
}

const ObjectTemplate* LocalAssetMgr::Load_UI(std::string_view name) {
    return LoadTemplate("ui/Win_" + std::string(name), "Failed UIPrb_Local from ");
}

const ObjectTemplate* LocalAssetMgr::Load_Template(std::string_view name) {
    return LoadTemplate("Prefab/" + std::string(name), "Failed Load_Template from ");
}

const ObjectTemplate* LocalAssetMgr::Load_UITemplate(std::string_view name) {
    return LoadTemplate("ui/" + std::string("Prefab/") + std::string(name), "Failed Load_UIPrefab from ");
}

const SpriteInfo* LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
    const SpriteInfo* sprite = Sprites::Find(pack, name);
    if (sprite == nullptr) {
        // A picture that is there but unreadable says so, rather than passing for a missing one.
        const std::string problem = Sprites::Problem(pack, name);
        Log::Error(fmt::format("Load_UISprite: sprite = Atlas/{0}/{1}, failed!{2}", pack, name,
                               problem == "not found" ? "" : " (" + problem + ")"));
    }
    return sprite;
}
