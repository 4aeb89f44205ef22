// The animation services' component types, put into the component registry by one explicit call.
#pragma once

// "Animator", "ParticleSystem", "TrailRenderer", "PathCreator", "VirtualCamera", "CameraBrain".
void RegisterAnimComponents();
