// Jump marks and mid-air contact: a take-off (clip event 40) marks the
// player as jumping for at most 10 s; the mark answers whether a player is
// still airborne or about to land and, for two marked players meeting in
// the air, which of them wins, drawn once and kept for 3 frames per pair
// of court slots. The collision outcome's fourth handler ends the other
// player's jump. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_EVENT;
struct GAME_ACTOR;

// Event 40's handler.
void MultiAnim_OnTakeOffEvent(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void MultiAnim_MarkJump(GAME_ACTOR* actor, const ANIM_EVENT* event);
// The mark after its lazy expiry (read more than 10 s after it was set).
int32_t MultiAnim_HasJumpMark(GAME_ACTOR* actor);
void MultiAnim_ClearJumpMark(GAME_ACTOR* actor);
int32_t MultiAnim_IsAirborne(GAME_ACTOR* actor);
int32_t MultiAnim_IsLanding(GAME_ACTOR* actor);
// 0 or 1: the contact between two marked players (0 when the draw
// succeeded); 2, 3, 4 the one-sided cases; 5 no decision.
int32_t MultiAnim_DecideAirContact(GAME_ACTOR* p, GAME_ACTOR* q);
// (rating curve of q's rating 13 + height curve of p's height less q's) / 2.
float MultiAnim_GetAirContactChance(int32_t q_rating13, float height_difference);
void MultiAnim_ResetAirContacts();
// The team AI's defensive contest measure around an actor (its contest
// evaluation's total, mode 0).
float MultiAnim_GetContestMeasure(GAME_ACTOR* actor);
// The collision outcome row's rate pair the fourth handler reads.
struct MULTIANIM_OUTCOME_ROW {
  float rate_low, rate_high;
  int32_t outcome;
};
void MultiAnim_SetCollisionRateAndBoxOut(GAME_ACTOR* actor, GAME_ACTOR* other, const MULTIANIM_OUTCOME_ROW* row);
