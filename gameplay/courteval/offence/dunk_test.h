// Whether a player may go for a dunk now: his ratings and height, his
// team-mates' scripts when several balls are in play, the space around the
// basket he attacks, the airborne opponents in his path and a chance from
// his size and ratings. Read-only over the court state but for the
// gameplay generator's draws. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The answers of code not in the program: the pregame teaser's moment kind
// (0 without one), a side's slider adjustment (0), and the two busy tests
// of a multi-actor animation (0: nobody is busy).
struct COURTEVAL_DUNK_SEAMS {
  int32_t (*Presentation_GetTeaserMomentKind)();
  float (*GameMode_GetSideSliderAdjust)(int32_t side);
  int32_t (*MultiAnim_IsAnimBusy)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsSecondBusy)(const GAME_ACTOR* actor);
};
// The table is copied; null restores the empty world.
void CourtEval_SetDunkSeams(const COURTEVAL_DUNK_SEAMS* seams);
const COURTEVAL_DUNK_SEAMS& CourtEval_GetDunkSeams();

// Without full only the space test decides. With full and an out word the
// path and a chance draw follow (the draw written to out); without the
// word the path and chance are not asked.
int32_t CourtEval_TestDunk(GAME_ACTOR* actor, int32_t full, int32_t* out);
// 0 a clear path, 1 only busy or jump-blocking airborne opponents in it, 2
// another airborne opponent in it (the quad from the player toward the
// basket, half-width a there and a + ratio x min(b, d) at the far end).
int32_t CourtEval_TestDunkPath(const GAME_ACTOR* actor, float half_width, float length, float ratio,
                               float basket_distance);
float CourtEval_GetDunkChance(const GAME_ACTOR* actor);
// Fails below roster rating 50 of kind 8; else each opponent within the
// radius (at least 60.96) of the basket lets the dunk by with a draw of
// the ignore chance {75 -> 0, 99 -> 0.6}.
int32_t CourtEval_TestDunkSpace(GAME_ACTOR* actor, float radius);
