// The small marker components the floor sets carry: equipment steps, fly markers, the bomb's throw point,
// reset lists.
#include "presentation/scenery/SceneryMarkers.h"

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

// Fills the marker components from template fields, turning equipment names into enum values, and
// hides the objects an AnimProxy lists. The list is kept as path strings, which HideResetList
// looks up afresh on each call, so it follows the hierarchy as it stands then.
void FriendEquipProxy::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    reader.Read("Index", Index);
    reader.ReadEnum<FriendEquipType>("equipType", equipType,
                                     {{"Claw", FriendEquipType::Claw},
                                      {"Cigarette", FriendEquipType::Cigarette},
                                      {"Glasses", FriendEquipType::Glasses},
                                      {"Skin", FriendEquipType::Skin}});
}

void NinjaEquipProxy::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    reader.Read("Index", Index);
    reader.ReadEnum<EquipType>("equipType", equipType,
                               {{"Katana", EquipType::Katana},
                                {"Gun", EquipType::Gun},
                                {"Boom", EquipType::Boom},
                                {"Arrow", EquipType::Arrow},
                                {"Saw", EquipType::Saw}});
}

void AnimProxy::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    reader.Read("resetList", resetList);
}

namespace {

// A path from an object: "a/b" goes down, ".." up.
Transform* FindFrom(Transform* from, std::string_view path) {
    Transform* at = from;
    // Climbs one parent per leading "..": for "../Board" it moves to the parent, strips ".." and
    // "/", and leaves "Board" for Find.
    while (at != nullptr && path.starts_with("..")) {
        at = at->Parent();
        path.remove_prefix(2);
        if (path.starts_with("/")) path.remove_prefix(1);
    }
    // Reached with null when the path climbs above the root.
    if (at == nullptr) return nullptr;
    // A path such as "../.." is used up by the climb, so the ancestor itself is the result.
    return path.empty() ? at : at->Find(path);
}

} // namespace

void AnimProxy::HideResetList() {
    for (const std::string& path : resetList) {
        Transform* t = FindFrom(GetTransform(), path);
        if (t == nullptr) {
            Log::WarningF("AnimProxy {}: reset object \"{}\" not found", Name(), path);
            // One bad path does not stop the rest of the list from being hidden.
            continue;
        }
        t->GetGameObject()->SetActive(false);
    }
}
