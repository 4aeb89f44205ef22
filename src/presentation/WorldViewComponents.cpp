// The world presentation's component types, registered by name for the world and floor templates.
#include "presentation/WorldViewComponents.h"

void RegisterWorldViewComponents() {
    // The world, floor and button templates are built from the engine's own types (meshes, canvases,
    // buttons, texts) and the motion helpers; the views themselves are plain objects bound in code.
    // Components the sets carry for these views join here.
}
