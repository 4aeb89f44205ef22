// Registers the animation services' component types.
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/CameraBrain.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/PathCreator.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/engine/ComponentRegistry.h"

// Ties six component classes to the names they are registered under, one Register call each. The
// name is a string of its own, so renaming a class leaves its registered name as it is until the
// string changes too.
void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<PathCreator>("PathCreator");
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<CameraBrain>("CameraBrain");
}
