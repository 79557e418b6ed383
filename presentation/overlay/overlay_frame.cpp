/*
 * Passes the gameplay frame's time step to the floor indicators; both presentation calls do
 * nothing.
 */
#include "presentation/overlay/overlay_frame.h"

#include "presentation/overlay/floor/floor_indicators.h"

void Overlay_UpdatePresentationTimers(float) {}
void Overlay_UpdatePresentationSubjects() {}

void Overlay_UpdateTimers(float dt) { Overlay_UpdateFloorIndicators(dt); }

