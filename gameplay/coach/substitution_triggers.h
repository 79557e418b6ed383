// When and whom the computer coach substitutes: the side's game situation
// (blowout, late game), a player's foul trouble for the period, a status
// for every on-court player and a tier for every bench player that the
// lineup search (coach/lineup_search.h) works from, and the rest timeout
// that the rules' timeout decision asks for.
//
// On-court statuses: 0 may not play on, 1 late game without the late-game
// mark, 2 rest in a blowout, 3 foul trouble, 4 tired, 5 make way for a
// rested starter, 6 stays. Bench tiers: 0 first choice, 1 second, 2 last.
// Period-start kinds: 0 a stoppage, 2 and 4 plain period starts, 3 the
// second half, 5 and above overtime periods.
//
// A player's marks come from his per-game state: the starter mark is the
// projected starter, the level his form level; the one energy value of the
// state serves as both the primary and the secondary energy. Main thread
// only.
#pragma once
#include <cstdint>

struct LineupEntry;
struct PLAYERDATA;
struct PLAYER_GAME_STATE;
struct TEAM_GAME_RECORD;
struct TeamCoachRecord;

constexpr int32_t COACH_STATUS_UNAVAILABLE = 0;
constexpr int32_t COACH_STATUS_LATE_GAME = 1;
constexpr int32_t COACH_STATUS_BLOWOUT_REST = 2;
constexpr int32_t COACH_STATUS_FOUL_TROUBLE = 3;
constexpr int32_t COACH_STATUS_TIRED = 4;
constexpr int32_t COACH_STATUS_MAKE_WAY = 5;
constexpr int32_t COACH_STATUS_STAYS = 6;

// What the coach asks of the career code; a null entry answers 1 (the
// career player may be rested).
struct COACH_TRIGGER_SERVICES {
  int32_t (*GameMode_MayRestCareerPlayer)();
};
// The table is copied; null restores the world without it.
void GameType_SetCoachTriggerServices(const COACH_TRIGGER_SERVICES* services);
const COACH_TRIGGER_SERVICES& GameType_GetCoachTriggerServices();

// Game start: both sides' blowout flags cleared.
void GameType_ResetBlowoutFlags();

// Foul trouble of the player for the current period.
int32_t GameType_IsOverPeriodLimit(const PLAYER_GAME_STATE* state);
// The positions next to the side's on-court players in foul trouble.
uint32_t GameType_GetFoulTroublePositions(const TEAM_GAME_RECORD* team);
// The side's blowout flag takes the blowout answer.
void GameType_GetGameSituation(const TEAM_GAME_RECORD* team, int32_t* blowout, int32_t* late_game);
int32_t GameType_IsCareerPlayerInMinStint(const PLAYERDATA* player);
int32_t GameType_IsTooSoonForChange(const TeamCoachRecord* record, int32_t mode1);
void GameType_RateBenchPlayers(LineupEntry* bench, int32_t count, float setting, int32_t period_start_kind,
                               int32_t blowout, int32_t late_game, uint32_t foul_trouble_mask, int32_t mode1);
int32_t GameType_GetCourtPlayerStatus(LineupEntry* entry, float floor, const PLAYERDATA* protected_player,
                                      int32_t period_start_kind, int32_t changes_allowed, int32_t blowout,
                                      int32_t late_game, int32_t too_soon, int32_t mode1);
// The energy below which the coach calls an on-court player of the side
// tired: the floor its substitution setting gives (0.6 in energy mode 1);
// 0 for a team record that is neither side.
float GameType_GetSubstitutionThreshold(const TEAM_GAME_RECORD* team);
// The number of on-court entries whose status is not 6.
int32_t GameType_RateCourtPlayers(LineupEntry* court, int32_t count, float setting, int32_t period_start_kind,
                                  int32_t changes_allowed, int32_t too_soon, int32_t blowout, int32_t late_game,
                                  int32_t mode1);
// 0 none, 1 a tired player, 2 a player low on secondary energy, 3 a
// late-game player waits on the bench. A non-zero answer 1 or 2 stamps the
// coach record's rest-timeout time.
int32_t GameType_CheckRestTimeout(const TEAM_GAME_RECORD* team);
