// The floor sets' component types for templates, and the makers of a floor's scenery view and a world's
// bottom level.
#pragma once

#include <memory>

#include "frame/GameEnums.h"

class BaseView;
class FloorInfo;
class GameObject;
class IStartView;

// "BaseUpgrade", "SpecialUpgrade", "FriendEquipProxy", "NinjaEquipProxy", "AnimProxy", "FlyProxy",
// "Gun", "Katana", "SweatProxy", "BombProxy", "AnimationEvent", "SuperRandomAnim", "PirateRandomAnim",
// "NinjaRandomAnim"; and fills the world views' makers of floor sets and of the bottom level.
void RegisterSceneryComponents();

// The scenery view of a floor type over the floor object: FanView, MoveRightView, MoveUpView, FXView,
// BoatView (Appear), MoveAroundView, ShowView (which reads the floor's Desc: "Katana", "Friend";
// given no floor here, it reads it from its floor view at SetData).
// MoveDown and Background have none: nullptr.
std::unique_ptr<BaseView> CreateSceneryView(FloorType type, GameObject* floorObject, const FloorInfo* floor);

// The bottom level's view over a world's "L0" child.
std::unique_ptr<IStartView> CreateStartView(GameObject* bottomLevel);
