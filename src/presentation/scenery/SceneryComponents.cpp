// The floor sets' component types for templates, and the makers of a floor's scenery view and a world's
// bottom level.
#include "presentation/scenery/SceneryComponents.h"

#include "data/RefFloor.h"
#include "economy/FloorInfo.h"
#include "platform/engine/ComponentRegistry.h"
#include "presentation/FloorView.h"
#include "presentation/WorldView.h"
#include "presentation/scenery/AnimationEvent.h"
#include "presentation/scenery/BaseUpgrade.h"
#include "presentation/scenery/BoatView.h"
#include "presentation/scenery/FXView.h"
#include "presentation/scenery/FanView.h"
#include "presentation/scenery/MoveAroundView.h"
#include "presentation/scenery/MoveRightView.h"
#include "presentation/scenery/MoveUpView.h"
#include "presentation/scenery/SceneryMarkers.h"
#include "presentation/scenery/ShowView.h"
#include "presentation/scenery/StartView.h"

// Ties the scenery classes to the rest of the game in two ways: component types are registered
// under the names that templates give in "type", and two factory hooks let the world views build
// scenery without naming the concrete classes. It has to run before templates with these types are
// built or a world view asks for a set. Renaming a string here breaks the templates that use it.
void RegisterSceneryComponents() {
    ComponentRegistry::Register<BaseUpgrade>("BaseUpgrade");
    ComponentRegistry::Register<SpecialUpgrade>("SpecialUpgrade");
    ComponentRegistry::Register<FriendEquipProxy>("FriendEquipProxy");
    ComponentRegistry::Register<NinjaEquipProxy>("NinjaEquipProxy");
    ComponentRegistry::Register<AnimProxy>("AnimProxy");
    ComponentRegistry::Register<FlyProxy>("FlyProxy");
    ComponentRegistry::Register<Gun>("Gun");
    ComponentRegistry::Register<Katana>("Katana");
    ComponentRegistry::Register<SweatProxy>("SweatProxy");
    ComponentRegistry::Register<BombProxy>("BombProxy");
    ComponentRegistry::Register<AnimationEvent>("AnimationEvent");
    ComponentRegistry::Register<SuperRandomAnim>("SuperRandomAnim");
    ComponentRegistry::Register<PirateRandomAnim>("PirateRandomAnim");
    ComponentRegistry::Register<NinjaRandomAnim>("NinjaRandomAnim");
    // The world views build their floors' sets and the bottom level through these.
    FloorView::sceneryFactory = [](FloorType type, GameObject* floorObject) {
        // No floor data is at hand at this point, so a Show floor built through this hook starts
        // with an empty description.
        return CreateSceneryView(type, floorObject, nullptr);
    };
    WorldView::startViewFactory = [] { return CreateStartView(nullptr); };
}

std::unique_ptr<BaseView> CreateSceneryView(FloorType type, GameObject* floorObject, const FloorInfo* floor) {
    // There is no default case, so a compiler that checks enum switches can point out a new floor
    // type that is not handled here.
    switch (type) {
    case FloorType::Fan:
        return std::make_unique<FanView>(floorObject);
    case FloorType::MoveRight:
        return std::make_unique<MoveRightView>(floorObject);
    case FloorType::MoveUp:
        return std::make_unique<MoveUpView>(floorObject);
    case FloorType::FX:
        return std::make_unique<FXView>(floorObject);
    case FloorType::Appear:
        return std::make_unique<BoatView>(floorObject);
    case FloorType::MoveAround:
        return std::make_unique<MoveAroundView>(floorObject);
    case FloorType::Show: {
        // Both the floor and its row may be null; either way the view gets an empty string_view
        // instead of a read through null.
        const RefFloor* row = floor != nullptr ? floor->refFloor : nullptr;
        return std::make_unique<ShowView>(floorObject,
                                          row != nullptr ? std::string_view(row->Desc) : std::string_view{});
    }
    // Callers must be ready for a null result, since these types are valid but have no set.
    case FloorType::MoveDown:
    case FloorType::Background:
        return nullptr;
    }
    // Reached only by a value that matches no case above.
    return nullptr;
}

std::unique_ptr<IStartView> CreateStartView(GameObject* bottomLevel) {
    return std::make_unique<StartView>(bottomLevel);
}
