// The per-frame game flow of the normal game: the clock floor, the shot-
// clock and game-clock second ticks, the pending-situation hook, the work
// of the current game state (the game type's per-state table,
// game_state_steps.h: each row runs the flow's work of its state, then
// the state's restart step), and the common tail: late timeout caps, the
// end test, the period end, overtime and game over. A basket review (state
// 13) that no referee ends is ended after BALL_REVIEW_TIME_LIMIT, a tip
// (state 7) that no clip resolves after BALL_TIP_TIME_LIMIT, and a free
// throw whose shooter has held the ball at the line for
// BALL_FREE_THROW_TIME_LIMIT without a clip releasing it is released (a
// trip's hand-over, which holds his wait at the line, ends once the lane
// is set or after BALL_FREE_THROW_LANE_WAIT); once the
// game is over (state 12 with the game-over flag) the tail rests. A state
// set since the last frame gets the ball module's state-change side effects
// first (Ball_OnGameStateChange). Main thread only.
#pragma once
#include <cstdint>

constexpr float BALL_CLOCK_FLOOR = 0.3f;
constexpr float BALL_REVIEW_TIME_LIMIT = 5.0f;
constexpr float BALL_TIP_TIME_LIMIT = 5.0f;
constexpr float BALL_FREE_THROW_TIME_LIMIT = 25.0f;
constexpr float BALL_FREE_THROW_LANE_WAIT = 8.0f;

void Ball_UpdateGameFlow();

// The flow's work of each game state (the rows of the per-state table).
void Ball_FlowStartOfPlay();     // 1
// The start of play's choice by play type, once nothing holds it: the
// contests, the opening possession, practice, the arena's situation, or
// the tip with one ball.
void Ball_ChooseStartOfPlay();
void Ball_FlowBeforeWarmUp();    // 2
void Ball_FlowWarmUp();          // 3
void Ball_FlowPregame();         // 4
void Ball_FlowTip();             // 7
void Ball_FlowDeadBall();        // 8
void Ball_FlowTipReplaced();     // 9
void Ball_FlowLivePlay();        // 10
void Ball_FlowReview();          // 13
void Ball_FlowFreeThrows();      // 14, 15
void Ball_FlowClockHeld();       // 16
void Ball_FlowTimeout();         // 17
void Ball_FlowStoppage();        // 18

// The tail's rules.
void Rules_CapTimeoutsLateGame();
void Rules_AddOvertimeTimeouts();
void Rules_ResetTimeoutsForPeriod();
// The review's end: game state 10 and the basket counted.
void Rules_EndBasketReview();
