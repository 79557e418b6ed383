// The spots of a zone defence and the inbound pressure spot. A zone
// defender's slot is his coverage record (actors/defence/help_defence.h): its
// blended area centre and half axes, its mode (72 guard his man, 73 stand,
// else guard the area), its flags (0x21 guard the man anyway, 0x80 sag to
// the ball's line with nobody in the area, 0x100 and 0x200 depth and side
// limits), his target and the double flag. In his area he picks up the
// best man that counts for it (deeper men at their help-and-deny spot with
// the zone's guard distance) and stays inside the area's rectangle.
// Distances in cm. Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_SPOT;
struct COURTEVAL_ZONE_SLOT;
struct GAME_ACTOR;

// The spot of a defender of a zone team (the zone rows' spot hook), tagged
// with the man he guards (none when he guards nobody): flags 2 for an area
// spot (4 with the defender off the court by more than 91.44), 0 standing;
// the man spots keep theirs. 1, or 0 without a defender or his slot.
int32_t CourtEval_ComputeZoneDefenderSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender);
// The area spot of the defender's slot; the result of keeping it out of the
// lane.
int32_t CourtEval_ComputeZoneAreaSpot(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_ZONE_SLOT* slot, GAME_ACTOR* defender);

// What the inbound pressure spot asks of code not written yet: the actor
// the camera focuses, whether the man runs a scripted behaviour, and his
// move behaviour's target (1 and the point). Without them the camera
// focuses nobody, so no defender presses the inbound.
struct COURTEVAL_INBOUND_PRESSURE_SEAMS {
  GAME_ACTOR* (*Camera_GetFocusActor)();
  int32_t (*Behavior_HasScriptedEntry)(const GAME_ACTOR* actor);
  int32_t (*Behavior_GetMoveTargetPoint)(const GAME_ACTOR* actor, float out[4]);
};
// The table is copied; null restores the world without them.
void CourtEval_SetInboundPressureSeams(const COURTEVAL_INBOUND_PRESSURE_SEAMS* seams);
const COURTEVAL_INBOUND_PRESSURE_SEAMS& CourtEval_GetInboundPressureSeams();
// At a throw-in, for the camera's focus defender well in the half he
// defends and not behind his man, while nobody holds the ball and the man
// runs no script and is not just stopping at his move target: his guard
// spot stored within the last 1/15 s, flags 0x100; 1. Else 0 (the point
// (0, 0, 0, 1) once the opponent is given).
int32_t CourtEval_GetInboundPressureSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
