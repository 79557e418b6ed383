// The overlays' per-frame timers, portrait capture, subjects and the
// full-screen movie. Nothing runs or is open before their content exists.
#pragma once
#include <cstdint>

void Overlay_UpdatePresentationTimers(float seconds);
void Overlay_UpdatePortraitCapture(float seconds);
void Overlay_UpdatePresentationSubjects();
void Overlay_DrawMovie(int32_t draw_slot);
// The in-game overlays' timers, stepped by the gameplay frame.
void Overlay_UpdateTimers(float dt);
