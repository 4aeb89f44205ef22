// The world presentation's component types, registered by name for the world and floor templates.
#pragma once

// Call once at start-up, after the engine's own types are registered.
void RegisterWorldViewComponents();
