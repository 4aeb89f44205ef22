// The small marker components the floor sets carry: equipment steps, fly markers, the bomb's throw point,
// reset lists.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

class GameObject;

enum class FriendEquipType { Claw = 0, Cigarette = 1, Glasses = 2, Skin = 3 };
enum class EquipType { Katana = 0, Gun = 1, Boom = 2, Arrow = 3, Saw = 4 };

// Markers without fields: found by type under a set.
class FlyProxy : public Component {};
class Gun : public Component {};
class Katana : public Component {};
class SweatProxy : public Component {};
// Where a thrown bomb leaves the thrower's hand.
class BombProxy : public Component {};

// A piece of the sidekick's gear on a "Friend" floor, shown from step Index + 1 on.
// Template fields: {"type": "FriendEquipProxy", "Index": 0, "equipType": "Claw"}.
class FriendEquipProxy : public Component {
public:
    void ReadFields(FieldReader& reader) override;
    int Index = 0;
    FriendEquipType equipType = FriendEquipType::Claw;
};

// A ninja weapon on the bottom level, shown once the "Katana" floor's step passes Index.
// Template fields: {"type": "NinjaEquipProxy", "Index": 0, "equipType": "Saw"}.
class NinjaEquipProxy : public Component {
public:
    void ReadFields(FieldReader& reader) override;
    int Index = 0;
    EquipType equipType = EquipType::Katana;
};

// Objects put away each time the world is set up (props a worker's animation leaves lying about).
// Template fields: {"type": "AnimProxy", "resetList": ["Hand/Cup", "../Board"]}: paths from this object.
class AnimProxy : public Component {
public:
    void ReadFields(FieldReader& reader) override;
    // Hides every object of the list; a path that leads nowhere is a warning and is skipped.
    void HideResetList();
    std::vector<std::string> resetList;
};
