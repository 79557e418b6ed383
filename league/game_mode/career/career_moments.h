// Career moments: the short challenges a career match offers the career
// player. The constant table of the 38 moment kinds (row 0 is empty) with
// their title and description text hashes and a packed word of chance in
// percent (bits 0-6), priority (bits 7-13) and reward in career points
// (bits 14-24); the 96-byte moment state that the career save block
// carries; starting and finishing a moment, its per-frame step, the hooks
// that track it and the queries the match asks.
//
// Which kind starts, and when, is the career scenes' and the overlay's
// choice; they call GameMode_StartCareerMoment. Every hook and query is
// inert outside career mode (league mode 3) at career stage 4 and with no
// active kind. A match player is named by its in-match record (see
// match_link.h); a hook's actor is the actor's record, null for an actor
// that is no on-court player. Main thread (the table is constant).
#pragma once
#include <cstddef>
#include <cstdint>

struct GAMEMODE_CAREER_SECTION;

struct CAREER_MOMENT_KIND_ROW {
  uint32_t title_hash;
  uint32_t description_hash;
  uint32_t packed;
};
static_assert(sizeof(CAREER_MOMENT_KIND_ROW) == 12, "moment kind row");

constexpr int32_t CAREER_MOMENT_KINDS = 39;  // kinds 1..38
extern const CAREER_MOMENT_KIND_ROW CAREER_MOMENT_KIND_TABLE[CAREER_MOMENT_KINDS];

// The kind's row; a kind outside 1..38 reads the empty row 0.
const CAREER_MOMENT_KIND_ROW* GameMode_GetMomentKindRow(int32_t kind);
int32_t GameMode_GetMomentReward(int32_t kind);

struct CAREER_MOMENT_RESULT {
  int32_t kind;
  int32_t result;  // 0 success, 1 failure
};

struct CAREER_MOMENT_STATE {
  int32_t active_kind;  // 0 none
  int32_t recent_count;  // 0..5
  CAREER_MOMENT_RESULT recent[5];  // newest first
  int32_t started_this_match;
  int32_t early_allowed;
  float cooldown_seconds;
  int32_t started_count;
  int32_t tracked_player_id;
  int32_t last_fouled_id;
  int32_t values[5];  // moment values A..E
  int32_t moment_time;
};
static_assert(offsetof(CAREER_MOMENT_STATE, recent) == 8 && offsetof(CAREER_MOMENT_STATE, started_this_match) == 48 &&
                  offsetof(CAREER_MOMENT_STATE, cooldown_seconds) == 56 &&
                  offsetof(CAREER_MOMENT_STATE, tracked_player_id) == 64 &&
                  offsetof(CAREER_MOMENT_STATE, values) == 72 && offsetof(CAREER_MOMENT_STATE, moment_time) == 92,
              "career moment state layout");
static_assert(sizeof(CAREER_MOMENT_STATE) == 96, "career moment state");

CAREER_MOMENT_STATE* GameMode_GetCareerMomentState();
int32_t GameMode_GetCareerMomentStateSize();
void GameMode_SaveCareerMoments(void* buffer);
// 0 (nothing changed) when the recent count is outside 0..5.
int32_t GameMode_ValidateCareerMoments(const void* buffer);
int32_t GameMode_LoadCareerMoments(const void* buffer);
// The state as the career save block's moment section.
const GAMEMODE_CAREER_SECTION* GameMode_GetCareerMomentSection();

// ------------------------------------------------------------ services
struct PLAYERDATA;

struct GAMEMODE_MOMENT_SERVICES {
  // Gameplay: the side (0 home, 1 away) of the offence; null or -1: none.
  int32_t (*get_offence_side)();
  // Gameplay: the in-match record of the match player's matchup opponent.
  PLAYERDATA* (*get_matchup_opponent)(const PLAYERDATA* match_player);
  // Overlay: whether the dynamic-goal banner is up; the result on the
  // banner; the result as a queued message.
  int32_t (*is_moment_banner_up)();
  void (*show_moment_result)(uint32_t title_hash, uint32_t description_hash);
  void (*queue_moment_message)(uint32_t title_hash);
};
// Copies the table; null restores the empty world.
void GameMode_SetMomentServices(const GAMEMODE_MOMENT_SERVICES* services);
const GAMEMODE_MOMENT_SERVICES& GameMode_GetMomentServices();

// ------------------------------------------------------------ moments
constexpr float CAREER_MOMENT_COOLDOWN_SECONDS = 5.0f;
constexpr int32_t CAREER_MOMENT_SHOWN_STAT = 109;  // field-goal percentage, kind 31

// Makes the kind active, marks a moment started in this match, counts it
// and records its starting values (the matchup opponent's id for kinds 1,
// 4, 24, 29, 38; the regulation time left for kind 1; cleared values for
// the counting kinds; the score margin for kind 27). Nothing for a kind
// outside 1..38.
void GameMode_StartCareerMoment(int32_t kind);
// Result 0 success, 1 failure. With a kind active: the result goes to the
// front of the recent list (five at most); a success is shown and awards
// the kind's reward; the kind clears and the cooldown starts.
void GameMode_FinishCareerMoment(int32_t result);
// Every gameplay frame: lowers the cooldown (not below 0); kind 1 succeeds
// once the opponent was held for two minutes of regulation time on defence.
void GameMode_StepCareerMoment(float seconds);

void GameMode_OnCareerAssist(const PLAYERDATA* player);
void GameMode_OnCareerRebound(const PLAYERDATA* player);
void GameMode_OnCareerBlock(const PLAYERDATA* player);
void GameMode_OnCareerSteal(const PLAYERDATA* player);
void GameMode_OnCareerFoulEvent(const PLAYERDATA* player, int32_t foul_kind);
void GameMode_OnCareerPersonalFoul(const PLAYERDATA* player, int32_t remember);
void GameMode_OnCareerPass(const PLAYERDATA* passer, const PLAYERDATA* receiver);
void GameMode_OnCareerShot(const PLAYERDATA* shooter);
void GameMode_OnCareerBasket(const PLAYERDATA* scorer);
void GameMode_OnCareerPlayerEvent(int32_t channel, const PLAYERDATA* player);
// The new offence's side (0 home, 1 away).
void GameMode_OnCareerPossessionChange(int32_t offence_side);

int32_t GameMode_GetActiveMoment();
int32_t GameMode_IsMatchupChangeAllowed();
int32_t GameMode_IsCareerPlayerRestAllowed();
int32_t GameMode_GetRecentMomentCount();
// The kind of recent entry n (1 the newest); 0 outside the list.
int32_t GameMode_GetRecentMoment(int32_t n);
// The moments started in this match; moment n (1 the newest) of those
// already finished, read from the recent list; 0 when there is none.
int32_t GameMode_GetMatchMomentCount();
int32_t GameMode_GetMatchMoment(int32_t n);
int32_t GameMode_GetMomentShownStat(int32_t kind);

// The first in-match player (home, then away) with the unique id; null.
PLAYERDATA* GameMode_FindMatchPlayerById(int32_t id);
// 0 when a home player has the player's id, 1 an away player, else 2.
int32_t GameMode_GetMatchSideOfPlayer(const PLAYERDATA* player);
// The side's player with the most points in the game, the first on ties.
PLAYERDATA* GameMode_FindTopScorer(int32_t side);
// The career player's team's score minus the opponent's; 0 when he plays
// in neither side.
int32_t GameMode_GetCareerScoreMargin();
// The player's expected minutes left (his expected minutes less those he
// played, at least 0) against the regulation time left, 0..1.
float GameMode_GetExpectedPlayShare(const PLAYERDATA* player);
// Kind 30: points, assists and rebounds all above 0 and steals or blocks.
int32_t GameMode_IsStatSheetMomentDone();
