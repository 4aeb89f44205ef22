// Registers the navigation component types.
#include "platform/nav/NavComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"

// Enters the agent and the obstacle class in the component registry, each under a string equal to
// its class name.
void RegisterNavComponents() {
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
    ComponentRegistry::Register<NavMeshObstacle>("NavMeshObstacle");
}
