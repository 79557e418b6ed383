// What the drill panel's texts read of the overlays: the grade a drill
// value reaches in the current drill mode and an actor's player record.
// The panel's keyed element, its items and the overlay text ids are not
// kept by the overlays yet. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;

// 0..3: RECORDS by the session's record tiers, SINGLE by the current kind's
// thresholds, every other mode 0.
int32_t Overlay_GetDrillGrade(float value);
// The player row of an actor is presentation_subjects.h's Overlay_GetActorPlayer.
