// The physics component types, put into the component registry by one explicit call.
#pragma once

// "BoxCollider".
void RegisterPhysicsComponents();
