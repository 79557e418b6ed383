// The draft order in LEAGUE_STATE: the 30 drafting teams (participants, as
// league slots, 255 empty), 360 picks grouped in at most 12 rounds (round r
// owns picks start[r] .. start[r+1] - 1 of the 13 round starts), the cursor
// on the pick on the clock, the fantasy-draft switch (season flag 17), the
// finished bit (16) and the timing of online picks (flag 15, the draft time
// and the two pick deadlines). Three drafts run through it: the franchise
// draft, the career draft (league mode 3 at career stage 3) and the fantasy
// draft that fills every team from the whole player pool.
//
// Every store goes through the league-state guard (nothing is written while
// the roster is write-locked); roster rows through the record guard. A
// (round, pick) lookup past the end of its round first extends the round.
// An extension that would leave the 360 picks or the 12 bounded rounds is
// refused and the lookup answers none. Unsigned players are the roster's
// free-agent block 0.
//
// What lies above the league (the franchise engine's choices, values and
// wrap-up steps, the career scenes, the online franchise's clock, members
// and draft boards) and what the roster and settings do not yet hold (the
// draft list, the draft-order setting, the fantasy marks of team and player
// rows, the career player's draft status) comes through
// GAMEMODE_DRAFT_SERVICES. A null entry answers as a world without it:
// straight (not snaking) rounds, no draft list, no choice (null), value 0,
// no online clock (time 0), no member present, nothing to do.
// Main thread only.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

struct PLAYERDATA;
struct TEAMDATA;

struct GAMEMODE_DRAFT_SERVICES {
  // Game settings: the draft-order setting; 1 snakes the rounds.
  int32_t (*get_draft_order_setting)();
  // Roster: the team and the player at a position of the draft list.
  TEAMDATA* (*get_draft_list_team)(int32_t position);
  PLAYERDATA* (*get_draft_list_player)(int32_t position);
  // Record fields the fantasy draft and the career draft set.
  void (*set_career_draft_status)(PLAYERDATA* player, int32_t value);
  void (*mark_team_for_fantasy)(TEAMDATA* team);
  void (*mark_player_for_fantasy)(PLAYERDATA* player);
  // Franchise engine.
  void (*fill_draft_order)();
  void (*draft_wrap_up)();
  void (*fantasy_wrap_up)();
  void (*advance_after_draft)();
  void (*set_team_value)(int32_t team, float value);  // team 0..29
  void (*sign_draft_pick)(PLAYERDATA* player, TEAMDATA* team);
  PLAYERDATA* (*choose_pick)(TEAMDATA* team);
  // The team's strength, with added counted in (null: unchanged).
  float (*get_team_strength)(TEAMDATA* team, PLAYERDATA* added);
  float (*get_player_value)(PLAYERDATA* player, TEAMDATA* team);
  void (*set_fantasy_pool_state)(PLAYERDATA* player);
  void (*release_player)(TEAMDATA* team, PLAYERDATA* player);
  void (*refresh_roster_order)(TEAMDATA* team);
  // Career scenes.
  void (*career_signing_step)(PLAYERDATA* player, TEAMDATA* team);
  void (*post_career_draft_news)(LEAGUE_DATE date, int32_t slot, int32_t pick, int32_t round);
  void (*sign_career_player)(TEAMDATA* team, int32_t pick);
  // Online franchise: the clock in milliseconds; whether the team's member
  // is present and not computer-controlled; the fantasy draft's end; the
  // team's draft board (marked: only the entries the member marked); a
  // player the board shows as flagged.
  int64_t (*get_online_time)();
  int32_t (*is_member_present)(TEAMDATA* team);
  void (*notify_fantasy_draft_done)();
  int32_t (*get_board_count)(TEAMDATA* team, int32_t marked);
  PLAYERDATA* (*get_board_player)(TEAMDATA* team, int32_t marked, int32_t index);
  int32_t (*is_player_flagged)(PLAYERDATA* player);
};
// Copies the table; null restores the empty world.
void GameMode_SetDraftServices(const GAMEMODE_DRAFT_SERVICES* services);
const GAMEMODE_DRAFT_SERVICES& GameMode_GetDraftServices();

constexpr int32_t GAMEMODE_DRAFT_EMPTY_SLOT = 0xFF;
// Rounds bounded by the 13 round starts.
constexpr int32_t GAMEMODE_DRAFT_MAX_ROUNDS = 12;

// ------------------------------------------------------------ switches

int32_t GameMode_IsFantasyDraft();
int32_t GameMode_IsDraftFinished();
int32_t GameMode_HasDraftTime();   // the draft time is positive
int32_t GameMode_IsDraftTimed();   // ... or flag 15 is set
int32_t GameMode_IsCareerDraftStage();

// ------------------------------------------------------------ cursor

int32_t GameMode_GetDraftRoundCount();
int32_t GameMode_GetDraftRound();
int32_t GameMode_GetDraftPickInRound();
// 0 for a round outside the bounded rounds.
int32_t GameMode_GetRoundPickCount(int32_t round);
int32_t GameMode_GetCurrentRoundPickCount();
int32_t GameMode_GetAbsolutePick(int32_t round, int32_t pick);
// 1 with the round and pick of absolute pick n, 0 (nothing stored) when n
// lies outside the rounds.
int32_t GameMode_SplitAbsolutePick(int32_t n, int32_t* round, int32_t* pick);
// Start of the current round + the current pick (extending the round when
// needed); -1 when the cursor lies past the draft.
int32_t GameMode_GetCurrentAbsolutePick();

// Makes room for n more picks after the last of round r (cleared) and moves
// every later round's start up by n. 1, or 0 with nothing changed for a
// round outside the draft, a negative n or more than 360 picks in all.
int32_t GameMode_ExtendDraftRound(int32_t round, int32_t n);

// ------------------------------------------------------------ picks

TEAMDATA* GameMode_GetPickTeam(int32_t round, int32_t pick);
TEAMDATA* GameMode_GetTeamOnClock();
PLAYERDATA* GameMode_GetPickPlayer(int32_t round, int32_t pick);
// The pick takes the team's participant index.
void GameMode_SetPickTeam(int32_t round, int32_t pick, const TEAMDATA* team);
// The team's participant index; an unlisted team takes the first empty
// place (255 or a slot without a team); 0 when all 30 are taken.
int32_t GameMode_GetDraftParticipant(const TEAMDATA* team);

void GameMode_ResetDraft();
void GameMode_MirrorFirstRound();
// pick + 1, rolling into the next round; past the last round the finished
// bit is set. The new pick; *finished (when given) 1 once the draft ended.
int32_t GameMode_AdvanceDraftPick(int32_t* finished = nullptr);
void GameMode_EndFantasyDraft();

// picks_per_round: the size of every round; 12 rounds in a fantasy draft,
// else 2 (a size above 30 is cut to the 360 picks).
void GameMode_StartDraft(int32_t fantasy, int32_t picks_per_round);
void GameMode_FillDraftOrder(int32_t fantasy);

// The current pick takes the player; a null team means the team on the
// clock. 0 (nothing done) for a null player or a finished draft.
int32_t GameMode_MakePick(PLAYERDATA* player, TEAMDATA* team);
void GameMode_SignDraftedPlayer(PLAYERDATA* player, TEAMDATA* team);
void GameMode_ReleaseAllForFantasyDraft();
void GameMode_AutoDraftRemaining();

// Online picks: the deadline after the pick (milliseconds of the online
// clock) in *time; 0 for a pick that was not made.
int32_t GameMode_MakeTimedPick(int64_t* time, PLAYERDATA* player, TEAMDATA* team);
void GameMode_GetPickDeadline(int64_t* time);
PLAYERDATA* GameMode_ChooseOnlinePick(void* request);

PLAYERDATA* GameMode_GetPickForTeam(TEAMDATA* team);
PLAYERDATA* GameMode_PickBestAvailable(TEAMDATA* team);
// 1 - 0.006 (age - 28) within 0.94..1.
float GameMode_GetDraftAgeFactor(int32_t age);
