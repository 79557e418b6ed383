// The player as the rules read him (138) and his facets: profile (110),
// fouls (111), the current possession's counts (116), his newest replay
// capture record (137); the coach (105) and
// his staff id (100); the players namespace's reads of the match. A
// player's side is the away side when bits 10-11 of his word +116 are set.
// A null player or coach makes every row that reads him fail. V1
// numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct PLAYER_GAME_STATE;
struct TEAMDATA;

constexpr uint32_t SCRIPT_TYPE_COACH_STAFF = 100;
constexpr uint32_t SCRIPT_TYPE_PLAYER_PROFILE = 110;
constexpr uint32_t SCRIPT_TYPE_PLAYER_FOULS = 111;
constexpr uint32_t SCRIPT_TYPE_PLAYER_POSSESSION_COUNTS = 116;
constexpr uint32_t SCRIPT_TYPE_PLAYER_SHOTS = 139;
constexpr uint32_t SCRIPT_TYPE_PLAYER_CAPTURE = 137;
constexpr uint32_t SCRIPT_TYPE_TEAM_DEFENCE_CALL = 90;
constexpr uint32_t SCRIPT_TYPE_TEAM_OFFENCE_CALL = 91;
constexpr uint32_t SCRIPT_TYPE_TEAM_PLAY_CALL = 92;
constexpr uint32_t SCRIPT_TYPE_ACTOR_GROUP = 170;
constexpr uint32_t SCRIPT_TYPE_ACTOR = 172;

// The foul count at which a player is in foul trouble, by the game type's
// foul-out count and the period (periods above 4 read as 4).
int32_t GameType_FoulTroubleThreshold(int32_t foul_out, int32_t period);
// Foul trouble from the situation: never from the fourth period on with
// 240 s or less left; his fouls count one less after the first period
// while a quarter or less of the period is left and his side trails by 5
// or more.
int32_t GameType_IsInFoulTroubleAt(int32_t fouls, int32_t foul_out, int32_t period, float clock, float period_length,
                                   int32_t side_margin);
// The same for the player of the per-game record in the running match; 0
// for a null record.
int32_t GameType_IsPlayerInFoulTrouble(const PLAYER_GAME_STATE* state);
// The lean code of one coaching-profile value: 0 below -0.15, 1 below 0,
// 2 at 0, 3 below 0.15, else 4.
int32_t ScriptBind_CoachLeanCode(float value);
// 1 when any of the side's eleven coaching leans differs from 0 by more
// than 0.000001.
int32_t ScriptBind_IsCoachProfileSet(int32_t side);
// The nickname's text id: 2927 + index for indexes 0..52, else -1.
int32_t ScriptBind_NicknameTextId(int32_t index);

// The offensive call (0..5) of a play category: 0 -> 1, 1 -> 2, 6 and 7
// -> 3, 9 -> 5, 10 -> 4, any other (none, -1, included) -> 0.
int32_t ScriptBind_OffenceCallOfCategory(int32_t category);
// The defensive call (8..23) of a defence scheme, -1 for schemes 0, 21
// and 22.
int32_t ScriptBind_DefenceCallOfScheme(int32_t scheme);
// The play call of the club in the current possession: its offensive call
// from its running play when its side has the ball, else the defensive
// call of its scheme (-1 without a scheme); -1 without a club or a
// possession record.
int32_t ScriptBind_GetPlayCallCode(const TEAMDATA* club);

// Players namespace row 0: 0 for a namespace value of number 0 (what its
// global stores); otherwise whether the player of presentation subject 64
// is on court and faces an opponent.
int32_t ScriptBind_PlayersFacingOpponent(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
// Players namespace row 1: whether the defensive lane clock of any court
// slot of the defence's on-court players runs (neither it nor an ancestor
// holds it).
int32_t ScriptBind_PlayersDefenceLaneClock(SCRIPT_VALUE* result, uint32_t index);
// Players namespace row 3: seconds since the current ball's holder caught
// it (gameplay time), 0 while the ball is loose; fails without a ball.
int32_t ScriptBind_PlayersBallHeldSeconds(SCRIPT_VALUE* result, uint32_t index);

// The V1 rows of the player and coach families; null for any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindPlayerTypeRows(uint32_t v1_type, int32_t* count);
