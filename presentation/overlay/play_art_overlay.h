// The in-game overlay's match counters of a called play: there is no
// counter element to clear or show yet. Main thread only.
#pragma once

void Overlay_ResetMatchCounters();
