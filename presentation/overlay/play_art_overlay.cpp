#include "presentation/overlay/play_art_overlay.h"

void Overlay_DrawMarker(const float*, uint32_t, float) {}
void Overlay_DrawPassLine(const float*, const float*, uint32_t) {}
void Overlay_DrawRoute(const PLAY_SLOT*, int32_t, uint32_t) {}
void Overlay_DrawStepMarker(const PLAY_SLOT*, int32_t, int32_t, uint32_t) {}
