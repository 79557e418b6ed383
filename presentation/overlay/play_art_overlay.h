// The in-game overlay's court drawing of a called play before the overlay
// scenes exist: ground markers, pass lines, role routes and step markers
// draw nothing. Main thread only.
#pragma once
#include <cstdint>

struct PLAY_SLOT;

// Colours are 0xAARRGGBB.
void Overlay_DrawMarker(const float point[4], uint32_t colour, float size);
void Overlay_DrawPassLine(const float from[4], const float to[4], uint32_t colour);
// slots: the running play's five steps; role 0..4.
void Overlay_DrawRoute(const PLAY_SLOT* slots, int32_t role, uint32_t colour);
void Overlay_DrawStepMarker(const PLAY_SLOT* slots, int32_t role, int32_t shot_switch, uint32_t colour);
