// Registers the motion helpers' component types.
#include "presentation/MotionComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "presentation/DisProxy.h"
#include "presentation/DoorProxy.h"
#include "presentation/FXProxy.h"
#include "presentation/FillAmountProxy.h"
#include "presentation/PathProxy.h"
#include "presentation/RotateProxy.h"
#include "presentation/ScaleProxy.h"

// Ties seven component names to their classes, each name spelled like its class, so that the
// registry can find the type from the text. Nothing here registers by itself: the names are added
// only when this function is called.
void RegisterMotionComponents() {
    ComponentRegistry::Register<PathProxy>("PathProxy");
    ComponentRegistry::Register<DisProxy>("DisProxy");
    ComponentRegistry::Register<DoorProxy>("DoorProxy");
    ComponentRegistry::Register<FillAmountProxy>("FillAmountProxy");
    ComponentRegistry::Register<ScaleProxy>("ScaleProxy");
    ComponentRegistry::Register<RotateProxy>("RotateProxy");
    ComponentRegistry::Register<FXProxy>("FXProxy");
}
