// The ball module's per-frame checks that the on-court animation pass runs
// before it steps the players (its reach for a free ball and its retries
// of a dive for it are the rebound-tip code's, rebound_tips.h; a defender
// cutting a pass's lane is ball_touches.h's). With no user defender to
// assist, these checks start nothing; no ball code marks a
// hand-over yet, so the hand-over check passes for no ball. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_BALL;

// The per-frame help for user-controlled defenders.
void TeamAI_AssistHumanDefenders();
// 1 when the ball record marks a hand-over; 0 for null.
int32_t Ball_PassesHandOverCheck(const GAME_BALL* ball);
