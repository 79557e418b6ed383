/*
 * Holds an empty reset: calling it changes no state.
 */
#include "presentation/overlay/play_art_overlay.h"

void Overlay_ResetMatchCounters() {}
