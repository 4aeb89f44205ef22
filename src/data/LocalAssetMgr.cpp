// Resource loading by path through the platform's resource lookup; every miss is an error in the log.
#include "data/LocalAssetMgr.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

void LocalAssetMgr::Load_RefData(std::string_view name, const std::function<void(const TextResource*)>& callback) {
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
