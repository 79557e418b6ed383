// The portrait capture service of the front end: started with the number
// of portraits it may keep, ended with the mode that says what to keep.
// Nothing is captured before player models exist; what the callers set is
// kept. So no portrait is ever cached: a player shows the default portrait
// while a capture is scheduled and none otherwise, and a coach none.
#pragma once
#include <cstdint>

void Overlay_StartPortraitCapture(int32_t count);
void Overlay_EndPortraitCapture(int32_t mode);
struct OVERLAY_PORTRAIT_CAPTURE {
  int32_t running;
  int32_t count;
  int32_t last_end_mode;
};
const OVERLAY_PORTRAIT_CAPTURE& Overlay_GetPortraitCapture();

struct GFX_TEXTURE;
struct PLAYERDATA;
struct COACHDATA;

constexpr uint32_t OVERLAY_DEFAULT_PORTRAIT = 0x6DD2264Cu;

// 1 from a start until the capture is ended or finished.
int32_t Overlay_IsPortraitCapturePending();
// Ends a pending capture as its last end asked (nothing is kept).
void Overlay_FinishPortraitCapture();
GFX_TEXTURE* Overlay_GetPlayerPortrait(const PLAYERDATA* player, int32_t kind);
int32_t Overlay_HasPlayerPortrait(const PLAYERDATA* player);
GFX_TEXTURE* Overlay_GetCoachPortrait(const COACHDATA* coach);
