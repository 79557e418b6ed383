// The game between a stoppage and live play: the per-frame work of the
// dead-ball state (the clock stop late in a period after a basket, the
// throw-in count and its violation), the moment a player gains the ball
// (which ends a jump ball, starts the clocks or changes possession), the
// resumption after technical free throws, the restart callback pairs, and
// timeouts (whether a team may call one, the call, the computer's decision
// and the events around them). A throw-in leaves the dead ball by its
// count: where no clip hands the ball over or throws it in, the rules hand
// it to the inbounder after RULES_HAND_OVER_LIMIT (a ball nobody holds as
// soon as he stands on his line) and, once the count runs
// out unenforced, complete the throw-in to his nearest team-mate. The counts of a team's timeouts are its
// court side's: timeouts[0] full, timeouts[1] short. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/flow/match_clock.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// Seconds of the dead ball after which the rules hand the ball to the
// inbounder when no hand-over clip has.
constexpr float RULES_HAND_OVER_LIMIT = 3.0f;
constexpr float RULES_LATE_STOP_CLOCK = 60.0f;   // periods 1 to 3
constexpr float RULES_LATE_STOP_CLOCK_4 = 120.0f;  // from period 4 on
constexpr float RULES_TIMEOUT_FULL = 60.0f;
constexpr float RULES_TIMEOUT_SHORT = 20.0f;
constexpr float RULES_TIMEOUT_SPOT_X = 867.0f;
constexpr float RULES_TIMEOUT_SPOT_Z_LIMIT = 1341.12f;
constexpr int32_t RULES_TIMEOUT_SHORT_KIND = 0;
constexpr int32_t RULES_TIMEOUT_FULL_KIND = 1;
constexpr int32_t RULES_TIMEOUT_EITHER_KIND = 2;

// Per frame in game state 8.
void Rules_OnDeadBall();
void Rules_OnPossessionGained(GAME_ACTOR* player, GAME_BALL* ball);
// A pass caught by `receiver`: in game state 8, once the throw-in's receivers
// work to get open (inbound phase 3 on), a catch by anyone but the inbounder
// ends the throw-in and starts live play. Otherwise nothing.
void Rules_OnPassCaught(GAME_ACTOR* passer, GAME_ACTOR* receiver);

int32_t Rules_CanCallTimeout(const TEAM_GAME_RECORD* team);
// Kind 0 short, 1 full, 2 either; 1 when granted.
int32_t Rules_CallTimeout(TEAM_GAME_RECORD* team, int32_t kind, int32_t forced);
void Rules_PostTimeoutCalled(TEAM_GAME_RECORD* team, int32_t left, int32_t kind, int32_t forced);
void Rules_PostTimeoutEnded();
// Once per dead ball for the offence.
void Rules_DecideComputerTimeout();
// The end of the timeout in progress (game state 17): the timeout-ended
// events and the dead ball at the throw-in spot the call set (state 8).
void Rules_EndTimeout();

// The restart callback pairs.
// Due once the court is settled and the armed record's due time has come
// (a user's confirm press 2.5 s after the call also does), unless the ball
// is a shot in flight outside the local variant.
int32_t Rules_RestartOnConfirmCondition();
void Rules_RestartAction();
void Rules_RestartActionKeepMarker();
int32_t Rules_IsRestartPending();
