// The computer players' move choice from their team's tendencies: a move
// by the holder's rating class (whose choice 1 may become the follow-up
// series), a move by his player code, the same from a third table once his
// dribble is no longer his to start, and the follow-up series that chains
// one to three moves by the code's follow-up weights. Each chosen move is
// queued (behavior/options/queued_moves.h) and runs once the holder is free.
//
// The weights are the move-choice weights of the team's linked history
// (team_history.h: the 12-byte groups by rating class, the 6-byte and the
// 4-byte entries by player code). An entry that holds no weight (no linked
// history, as for every computer team, or nothing recorded yet) reads the
// default entry of the same shape below. Busy bits: bit 5 of the animation
// state's flag word once the holder has dribbled, bit 6 once his dribble is
// used. Draws come from the game's generator. Main thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_DESC;
struct GAME_ACTOR;

constexpr int32_t RULES_RATED_PLAY_CHOICES = 8;
constexpr int32_t RULES_PLAYER_MOVE_CHOICES = 6;
constexpr int32_t RULES_FOLLOW_UP_CHOICES = 4;
constexpr int32_t RULES_RATED_PLAY_SPECIAL = 1;

// The moves by choice index (null: none).
extern const BEHAVIOR_DESC* const RULES_RATED_PLAY_MOVES[RULES_RATED_PLAY_CHOICES];
extern const BEHAVIOR_DESC* const RULES_PLAYER_MOVES[RULES_PLAYER_MOVE_CHOICES];
extern const BEHAVIOR_DESC* const RULES_PLAYER_MOVES2[RULES_PLAYER_MOVE_CHOICES];
extern const BEHAVIOR_DESC* const RULES_FOLLOW_UP_MOVES[RULES_FOLLOW_UP_CHOICES];
// What an entry without weights reads: by rating class 0..2, and for every
// player code.
extern const uint8_t RULES_DEFAULT_RATED_PLAY_WEIGHTS[3][12];
extern const uint8_t RULES_DEFAULT_PLAYER_MOVE_WEIGHTS[RULES_PLAYER_MOVE_CHOICES];
extern const uint8_t RULES_DEFAULT_FOLLOW_UP_WEIGHTS[RULES_FOLLOW_UP_CHOICES];

// The entries the choice reads for the actor (class: 0..2, clamped); null
// without an actor.
const uint8_t* Rules_GetRatedPlayWeights(const GAME_ACTOR* actor, int32_t rating_class);
const uint8_t* Rules_GetPlayerMoveWeights(const GAME_ACTOR* actor);
const uint8_t* Rules_GetFollowUpWeights(const GAME_ACTOR* actor);

// 1 when a move was queued; *special (may be null) := 1 when it is the
// follow-up series, else 0. Nothing once the holder's dribble is used.
int32_t Rules_ChooseRatedPlay(GAME_ACTOR* actor, int32_t* special);
// 1 when a move was queued; nothing once the holder is busy (bit 5 or 6).
int32_t Rules_ChoosePlayerMove(GAME_ACTOR* actor);
// As Rules_ChoosePlayerMove without the busy test, from the third table;
// the value is the caller's and is not read.
int32_t Rules_ChoosePlayerMove2(int32_t value, GAME_ACTOR* actor);
// The follow-up behaviour's update (word 0 its start time): pops without
// the ball or once busy; until the start time the holder's buttons 0..2 and
// stick are released; then (unless the stack's top is pinned) it pops
// itself and pushes one move, with chance 0.6 a second and then with chance
// 0.3 a third: 2, or 0 when the first pick finds no weight.
int32_t Rules_UpdateFollowUpMoves(GAME_ACTOR* actor, void* params);
