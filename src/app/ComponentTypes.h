// The one list of every component type the templates may name, shared by the launcher, tests and fuzzers.
#pragma once

// Registers the engine, interface and game behaviours by type name, and names the game's layers
// ("Scene" 8, "Movie" 9).
void RegisterAllComponentTypes();
