// The overlays' per-frame timers, portrait capture, subjects and the
// full-screen movie. Nothing runs or is open before their content exists.
#pragma once
#include <cstdint>

#include "presentation/overlay/media/movie.h"  // the movie's draw and update
#include "presentation/overlay/posed/portrait_capture.h"  // the capture's frame

void Overlay_UpdatePresentationTimers(float seconds);
void Overlay_UpdatePresentationSubjects();
// The in-game overlays' timers, stepped by the gameplay frame: the floor
// indicators' animation and pulse.
void Overlay_UpdateTimers(float dt);
