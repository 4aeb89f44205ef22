// The one list of every component type the templates may name, shared by the launcher, tests and fuzzers.
#include "app/ComponentTypes.h"

#include "frame/FrameComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/engine/Layers.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/UIComponents.h"
#include "presentation/LangProxy.h"
#include "presentation/MotionComponents.h"
#include "presentation/WorldViewComponents.h"
#include "presentation/scenery/SceneryComponents.h"
#include "ui/EconomyWindows.h"
#include "ui/ScreenComponents.h"
#include "ui/UIWindows.h"

// Registering a name again replaces it, so a second boot in one process wires everything again.
void RegisterAllComponentTypes() {
    // The templates name layers too: the world sets and the theatre are told apart by the camera's mask.
    LayerMask::SetLayerName(8, "Scene");
    LayerMask::SetLayerName(9, "Movie");
    RegisterFrameComponents();
    RegisterRenderComponents();
    RegisterAnimComponents();
    RegisterPhysicsComponents();
    RegisterNavComponents();
    RegisterUIComponents();
    RegisterWindowComponents();
    RegisterEconomyWindows();
    RegisterScreenComponents();
    RegisterWorldViewComponents();
    RegisterMotionComponents();
    RegisterSceneryComponents();
    LangProxy::RegisterComponent();
}
