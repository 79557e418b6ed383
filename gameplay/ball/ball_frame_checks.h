// The ball module's per-frame checks that the on-court animation pass runs
// before it steps the players (its reach for a free ball is the computer
// players' rebound tip, rebound_tips.h). With no pass whose lane a
// defender could cut and no user defender to assist, those checks find
// nothing and start nothing; no ball code marks a hand-over yet, so the
// hand-over check passes for no ball. Main thread only.
#pragma once
#include <cstdint>

struct GAME_BALL;

// While the current ball is free (and not in a local variant-2 game): the
// two dive retry slots (a slot past its deadline gets one last try that
// clamps its slide and is cleared; a failed try keeps its deadline), then
// a dive try for every on-court player requesting move 117. Otherwise both
// slots are cleared.
void Ball_UpdateCatchWindows();
// A defender in the lane of a pass in flight.
void Ball_CheckPassInterception();
// The per-frame help for user-controlled defenders.
void TeamAI_AssistHumanDefenders();
// 1 when the ball record marks a hand-over; 0 for null.
int32_t Ball_PassesHandOverCheck(const GAME_BALL* ball);
