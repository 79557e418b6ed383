// What the launchers ask before they push: where an actor of a side kind
// stands (its stand spot, adjusted off the court-side obstacles), whether it
// stands beyond its stand line, whether another actor already takes a spot,
// whether a marking behaviour may start, the roll of a sideline start and
// the slide of a slot-timing mark with its marked runner; and the placement
// of an actor at its stand spot at once.
//
// The stand spot is Player_GetStandTarget's (mode 1 plain, mode 0 and 2
// adjusted, mode 2 also pulled toward the centre line). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The adjusted stand spot (mode 0); outside game states 8 and 3 a spot on
// the half the offence does not attack has its z set to 609.6 with its
// sign.
void Behavior_GetSideStandSpot(GAME_ACTOR* actor, float out[4]);
// 1 when the actor is not at its stand spot (coarse) and stands no farther
// out than the adjusted spot's |x|, unless the record's word 3 is 3 and the
// actor is within 91.44 of the spot.
int32_t Behavior_IsOutsideStandLine(GAME_ACTOR* actor, const void* params);
// Moves the actor onto its stand spot at once, turns it to the stand
// heading and chooses its entering animation (behaviour hint 1).
void Behavior_PlaceAtStandSpot(GAME_ACTOR* actor);
// 1 while a placement runs.
int32_t Behavior_IsPlacingAtStandSpot();
// 1 when another active actor with AI-record bit 0 and heading-record bit
// 4 stands within radius + 30.48 of the point.
int32_t Behavior_IsSpotTakenByOther(const GAME_ACTOR* actor, const float point[4], float radius);
int32_t Behavior_MayStartMarkCurve(GAME_ACTOR* actor);
int32_t Behavior_MayStartMarkBySlot(GAME_ACTOR* actor, const GAME_ACTOR* player);
int32_t Behavior_MayStartMarkMatched(GAME_ACTOR* actor);
// 0 while the walk to the sideline seat is on top; else the sideline
// curve's roll at the team's staff value.
int32_t Behavior_RollSidelineStart(GAME_ACTOR* actor);
// The block of the actor's slot-timing mark: word 1 the marked actor, word
// 8 1 when the slide is on. 1 when the actor slides beside the marked run.
int32_t Behavior_SlideWithMarkedRun(GAME_ACTOR* actor, void* params);
