// Small judgements about a team or a player that other modules ask every
// frame or on demand: the bench reaction level (with hysteresis on the
// previous level, the team's bench column), the team fouls a team may
// still give, its timeouts, double figures in the box score (the team
// values of statistics 78, 79, 80, 93 and 105), fouling out, the actor
// that plays an in-match player, the user who controls an actor, the
// recent-player mark tests and the behaviour-group queries. Besides them
// the export of a finished game's summary for the online report, and the
// possession swap of a one-on-one game, after which the player with the
// ball always occupies the home team's actor.
//
// The summary export's team scores and camera setting come from the
// statistics engine and the camera, which lie above gameplay: handed down
// (PLAYER_SITUATION_SERVICES); without them those values are 0. Main
// thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct PLAYER_GAME_STATE;
struct TEAM_GAME_RECORD;

// The state whose flag word lets a three-point attempt count after the
// ball has left the shot (category 0x27).
extern const ANIM_STATE_DESC Player_ShotFollowState;
// The flag word and time stamp that state keeps in its routine words.
struct PLAYER_SHOT_FOLLOW_WORDS {
  int32_t flag;
  float stamp;  // elapsed game time; the flag lapses 10 s after it
};
PLAYER_SHOT_FOLLOW_WORDS Player_GetShotFollowWords(const ANIM_STATE* state);
void Player_SetShotFollowWords(ANIM_STATE* state, const PLAYER_SHOT_FOLLOW_WORDS& words);

// ------------------------------------------------- team situation

// 0..3; the team's bench column is the previous level.
int32_t Player_GetTeamBenchLevel(TEAM_GAME_RECORD* team);
int32_t Player_GetTeamFoulsToGive(int32_t away);
int32_t Player_GetTeamTimeoutsLeft(int32_t away);
// The team's in-match players with double figures in at least 2, 3 or 4
// of the five categories, in the period scope.
int32_t Player_CountTeamDoubleFigures2(int32_t away, int32_t period);
int32_t Player_CountTeamDoubleFigures3(int32_t away, int32_t period);
int32_t Player_CountTeamDoubleFigures4(int32_t away, int32_t period);

// ------------------------------------------------- player facts

// The five double-figure categories of the period's row: its points, the
// sum of its two pair counters and its group counters 4, 1 and 0; all 0
// for a null player or one without a per-game state.
void Player_GetDoubleFigureValues(const PLAYERDATA* player, int32_t period, int32_t out[5]);
// 0..5: of those five, the ones at 10 or more.
int32_t Player_CountDoubleFigureStats(const PLAYERDATA* player, int32_t period);
// fouls from the player's game total; fouledOut against the rules' foul
// limit unless it is 0 or the play type is 4 or 5.
void Player_UpdateFoulCount(PLAYER_GAME_STATE* state);
// The player's team's on-court then bench actors; under the one-on-one
// rules (rule bit 10) then the other team's. Null when none plays him.
GAME_ACTOR* Player_FindActorOfPlayer(const PLAYERDATA* player);
// The free user slot of the actor's side while the actor is its team's key
// actor of a two-player play, else its controller's user slot; -1 for
// computer control.
int32_t Player_GetControllingUserSlot(const GAME_ACTOR* actor);

// ------------------------------------------------- recent-player mark

int32_t Player_IsMarkedPlayerCurrent();
int32_t Player_IsMarkedPlayerScreening();
int32_t Player_IsMarkedPlayerScreenSet();

// ------------------------------------------------- behaviour groups

int32_t Player_HasGroupBehavior(GAME_ACTOR* actor);
// The heading of the topmost group, else heading entry; else the pending
// facing is dropped and the actor's facing returned.
int32_t Player_GetBehaviorHeading(GAME_ACTOR* actor);
int32_t Player_GetGroupMemberCount(GAME_ACTOR* actor);
// Member (i + k) mod n of the group, i the actor's place; null when k >= n
// or the actor is not a member.
GAME_ACTOR* Player_GetGroupMemberAfter(GAME_ACTOR* actor, int32_t k);
GAME_ACTOR* Player_FindNearestGroupMember(GAME_ACTOR* actor);

// ------------------------------------------------- summary export

struct GAME_SUMMARY_TEAM_EXPORT {
  uint16_t count;
  uint8_t unused[6];
  int64_t values[40];
};
static_assert(sizeof(GAME_SUMMARY_TEAM_EXPORT) == 328, "team block");

struct GAME_SUMMARY_USER_EXPORT {
  int32_t in_use;
  int32_t is_home;
  int64_t move_count;
  int64_t shot_count;
  int64_t setup_byte;
  int64_t zone_counts[15];
  int64_t extra_counts[2];
  int64_t event_counts[17];
};
static_assert(sizeof(GAME_SUMMARY_USER_EXPORT) == 304, "user block");
static_assert(offsetof(GAME_SUMMARY_USER_EXPORT, move_count) == 8 &&
                  offsetof(GAME_SUMMARY_USER_EXPORT, zone_counts) == 32 &&
                  offsetof(GAME_SUMMARY_USER_EXPORT, extra_counts) == 152 &&
                  offsetof(GAME_SUMMARY_USER_EXPORT, event_counts) == 168,
              "user block offsets");

// The online report's game record as the summary export fills it.
struct GAME_SUMMARY_EXPORT {
  uint8_t head[24];  // the report's own
  int64_t settings_byte;
  int64_t layout_byte;
  int64_t camera_setting;
  int64_t home_score;
  int64_t away_score;
  uint8_t word64[8];  // the report's own
  GAME_SUMMARY_TEAM_EXPORT teams[2];
  GAME_SUMMARY_USER_EXPORT users[10];
};
static_assert(offsetof(GAME_SUMMARY_EXPORT, settings_byte) == 24 && offsetof(GAME_SUMMARY_EXPORT, layout_byte) == 32 &&
                  offsetof(GAME_SUMMARY_EXPORT, camera_setting) == 40 &&
                  offsetof(GAME_SUMMARY_EXPORT, home_score) == 48 && offsetof(GAME_SUMMARY_EXPORT, away_score) == 56 &&
                  offsetof(GAME_SUMMARY_EXPORT, teams) == 72 && offsetof(GAME_SUMMARY_EXPORT, users) == 728,
              "export record offsets");
static_assert(sizeof(GAME_SUMMARY_EXPORT) == 728 + 10 * 304, "export record");

struct PLAYER_SITUATION_SERVICES {
  // The side's (0 home, 1 away) team statistic in the scope.
  float (*team_stat)(int32_t side, int32_t stat_id, int32_t scope, int32_t extra);
  int32_t (*camera_setting)();
};
// The table is copied; null restores the empty world.
void Player_SetSituationServices(const PLAYER_SITUATION_SERVICES* services);
const PLAYER_SITUATION_SERVICES& Player_GetSituationServices();

void Player_ExportGameSummary(GAME_SUMMARY_EXPORT* out);

// ------------------------------------------------- possession swap

// g is the away actor that gains the ball; nothing unless g and the home
// team's first player are two player actors.
void Player_SwapOneOnOnePossession(GAME_ACTOR* g);
