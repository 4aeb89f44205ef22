// The navigation component types, put into the component registry by one explicit call.
#pragma once

// "NavMeshAgent", "NavMeshObstacle".
void RegisterNavComponents();
