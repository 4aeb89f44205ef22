// ProcessClock: milliseconds since this process started, read on a monotonic clock from main onwards.
#pragma once

namespace ProcessClock {

// First thing in main: takes the monotonic reading later figures count from, and measures how long the
// process ran before main (loading its libraries, static constructors) from the kernel's record of its
// start. Later calls change nothing.
void MarkMainStart();
// The time before main plus the monotonic time since MarkMainStart; -1 when it was never called.
double MillisecondsSinceStart();
// The part before main alone (known to the kernel's clock tick, 10 ms here: its midpoint is taken).
double MillisecondsBeforeMain();

} // namespace ProcessClock
