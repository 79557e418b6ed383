// The team AI's share of a thrown pass (the ball code's throw,
// Ball_ThrowPassTo in gameplay/ball/handling/pass_start.h): the receiver's plan in
// the ball code's catch plan record (Ball_GetCatchPlan) - where and when he
// meets the ball over an open lane, a finishing move he is led into, or a
// catch where he stands - and the pass set-up. A plan's time is the ball's
// arrival: the throw's lead to its release and the flight at the direct
// pass speed. Main thread only.
#pragma once
#include <cstdint>

struct BALL_PASS_SETUP;
struct GAME_ACTOR;

constexpr float TEAMAI_THROWN_PASS_LEAD = 0.35f;  // seconds from the throw's start to its release

// Seconds from now until a pass thrown now from the passer reaches the point.
float TeamAI_GetThrownPassArrival(const GAME_ACTOR* passer, const float point[4]);
// Over an open lane only (lane 1): the receiver met where his run takes
// him by the ball's arrival (where he stands when that point is out of
// bounds). 1 when planned.
int32_t TeamAI_PlanReceiverCatch(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t lane);
// The receiver's finishing move from the ball code's search (a lob wants a
// finishing row; the plain finish falls back on the simple finish), timed
// to the ball's arrival when the move sets no later start. 1 when planned.
int32_t TeamAI_PlanReceiverFinish(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t lob, int32_t lane);
// The catch where the receiver stands. 1 when planned (0 without him).
int32_t TeamAI_PlanFallbackCatch(GAME_ACTOR* passer, GAME_ACTOR* receiver);
// A chest pass (kind 0) with the pass flags.
void TeamAI_PreparePass(BALL_PASS_SETUP* setup, GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t flags);
