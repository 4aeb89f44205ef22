// ResetGame: the whole process back to what a fresh one holds before start-up.
#pragma once

namespace test_support {

// Every manager (through the registry they join), the scene with its routines and tweens, the tables,
// the hook slots, the facades' services, input, the canvases' camera answers and the sky box, the
// log file, the language. The preference store stays: its owner closes or keeps it (a restart keeps
// the save). Component types stay registered; start-up registers them again anyway.
void ResetGame();

} // namespace test_support
