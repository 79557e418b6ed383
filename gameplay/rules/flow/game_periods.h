// Periods, breaks and jump balls of the rules: the start of every period
// after the first (game clock, fouls, sides, who inbounds), the end of a
// quarter and of the half (events, resets, the half-time rest), and the
// jump-ball set-up that waits in game state 18 until a player gains the
// ball. Periods 2 to 4 start with a throw-in from the inbounding team's own
// baseline (the team without the opening possession in periods 2 and 3),
// overtime periods with a jump ball at the placement. The modules the
// period hooks tell come through RULES_FLOW_SERVICES (rules_game_flow.h).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYER_GAME_STATE;
struct TEAM_GAME_RECORD;

constexpr float RULES_PERIOD_INBOUND_X = -335.28f;
constexpr float RULES_PERIOD_INBOUND_Z = 1537.56f;
constexpr float RULES_JUMP_CIRCLE_Z = 853.44f;
constexpr float RULES_LAST_TIMEOUT_NONE = -600.0f;

// Starts the current period (the caller has advanced the period number).
void Rules_StartPeriod();
void Rules_EndQuarter(int32_t period, int32_t flag);
void Rules_EndHalf();
// The half-time rest of one player with his stamina share s (the 7-bit
// stamina field / 48) and his count: energy += s / 2; with a count below 8
// at least clamp(0.75 + (s - 0.5) / 2, 0.75, 1). Never lowers energy.
void Rules_RestPlayerAtHalf(PLAYER_GAME_STATE* state, float s, int32_t count);

// The team that inbounds at the start of period 2..4.
TEAM_GAME_RECORD* Rules_GetPeriodInboundTeam(int32_t period);

// A jump ball between the two players at the spot (null: the jump circle
// nearest the offence's jumper): the set-up's hook first
// (Rules_SetUpJumpBall: both control states left, the set-up's event);
// game state 18, clocks held, the shot clock raised to the jump-ball
// minimum.
void Rules_SetUpJumpBallAt(const float* spot, GAME_ACTOR* player, GAME_ACTOR* other);
int32_t Rules_IsJumpBallPending();
// The check ball for the player's team (the offence without one), the
// player its designated inbounder; game state 8; the ball ends with the
// first player of the team's opponent, who checks it.
void Rules_RestartWithCheckBall(GAME_ACTOR* player, int32_t flag);
// The team by the settings' possession choice (0 first, 1 second, 2 the
// offence, 3 the defence) gets the ball and play starts with the tip
// replaced.
void Rules_StartPlayWithPossession(int32_t choice);
// Two free throws for the player's team, after which possession ends: the
// restart slot emptied, game state 14, the team on offence, the award
// (shooter, kind 4, two awarded and remaining).
void Rules_StartPossessionFreeThrows(GAME_ACTOR* player, int32_t value);
// 21's shot for the ball: the possession free throws' set-up for the
// player (the pending transition cleared, his team on offence, kind 4 with
// two attempts), the free-throw award his for the free-throw flow's
// placement at the line, then game state 15, the placed shot.
void Rules_BeginShotForBall(GAME_ACTOR* player, int32_t flag);
// The jump-ball pair's due test and action (the action puts the ball up:
// game state 7 at the stored spot).
int32_t Rules_IsJumpBallDue();
void Rules_StartJumpBall();
