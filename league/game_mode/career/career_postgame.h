// The career's post-game update: after each scheduled game of the career
// player's team (played or simulated) his grade, performance channels and
// box score enter the 20-game histories of CAREER_DATA, the season and
// career counters grow, two of his attributes drift towards his share of
// the team's shooting, a pre-draft game projects his draft position, and
// the game earns career points. Here too are the career stat readers that
// answer a stat for the career player in the current game, the season or
// the career, and the counter stats the stat tables list.
//
// The update does nothing outside a career league (mode 3), for a game in
// which neither team lists the career player, and for a game of kind 1.
// Every roster write passes the record guard; league-state writes are
// skipped while the roster is write-locked. A division by a team total of
// 0 reads as a share of 0.
//
// What lies above the league comes through GAMEMODE_CAREER_POSTGAME_SERVICES
// (statistics, the season simulator, the rules' performance sub-scores,
// the player of the game, the franchise and career rules' record bonus,
// form value and evaluation words, the career scenes' post-game hook, a
// message box); the running match through the match link. A null entry
// answers as a world without it: every value 0, no simulated game, no
// player of the game, nothing shown. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;

// The reward of a projected draft position: the first row whose position
// is at least the projection counts; 500 when none does.
struct CAREER_DRAFT_REWARD {
  int32_t position;
  int32_t points;
};
inline constexpr CAREER_DRAFT_REWARD CAREER_DRAFT_REWARDS[] = {
    {5, 3000}, {10, 2500}, {15, 2000}, {20, 1000}, {30, 500}};
constexpr int32_t CAREER_DRAFT_REWARD_NONE = 500;

// Stats the update reads in the game scope.
constexpr int32_t CAREER_STAT_MINUTES = 174;
constexpr int32_t CAREER_STAT_POINTS = 55;
constexpr int32_t CAREER_STAT_A = 78;
constexpr int32_t CAREER_STAT_B = 79;
constexpr int32_t CAREER_STAT_PLAYED = 54;
constexpr int32_t CAREER_STAT_GAMES = 70;
constexpr int32_t CAREER_PERFORMANCE_CHANNEL = 40;
constexpr int32_t CAREER_HIGH_GRADE_BAND = 12;  // bands above it count
constexpr int32_t CAREER_PLAYER_OF_GAME_POINTS = 200;
constexpr int32_t CAREER_WIN_POINTS = 100;

// Stat scopes.
constexpr int32_t CAREER_SCOPE_GAME = 0;
constexpr int32_t CAREER_SCOPE_SEASON = 19;
constexpr int32_t CAREER_SCOPE_SEASON_COUNTER = 20;
constexpr int32_t CAREER_SCOPE_CAREER = 24;
constexpr int32_t CAREER_SCOPE_CAREER_COUNTER = 25;

// The message box after a game: one or several new accomplishments.
constexpr uint32_t CAREER_TEXT_ONE_ACCOMPLISHMENT = 1036859117u;
constexpr uint32_t CAREER_TEXT_ACCOMPLISHMENTS = 880736458u;

// ------------------------------------------------------------ services

struct GAMEMODE_CAREER_POSTGAME_SERVICES {
  // Statistics engine: a player's or team's value of a stat in a scope.
  float (*get_player_value)(const PLAYERDATA* player, int32_t stat, int32_t scope, int32_t extra);
  float (*get_team_value)(const TEAMDATA* team, int32_t stat, int32_t scope, int32_t extra);
  // Season engine: the simulator runs a game, its two teams (side 0, 1),
  // a roster player's value of a stat in it.
  int32_t (*is_simulating_game)();
  TEAMDATA* (*get_simulated_team)(int32_t side);
  float (*get_simulated_player_stat)(const PLAYERDATA* player, int32_t stat, int32_t scope);
  // Rules: performance sub-score k (1, 2) of a user slot.
  float (*get_performance_sub_score)(int32_t user_slot, int32_t k);
  // Presentation: the player of the game just ended (null when none).
  const PLAYERDATA* (*get_player_of_the_game)();
  // Franchise and career rules: the bonus and the form value of an
  // in-match record; evaluation word k (0 first, 1 second, 2 third).
  int32_t (*get_record_bonus)(const PLAYERDATA* match_player);
  float (*get_form_value)(const PLAYERDATA* match_player);
  int32_t (*get_rules_evaluation)(int32_t k);
  // Career scenes: the post-game hook, which may change the game's points.
  void (*scene_post_game)(int32_t unscored, int32_t* points);
  // User interface: a message box over the screen.
  void (*show_message_box)(void* screen, uint32_t text_hash);
};
// Copies the table; null restores the empty world.
void GameMode_SetCareerPostGameServices(const GAMEMODE_CAREER_POSTGAME_SERVICES* services);
const GAMEMODE_CAREER_POSTGAME_SERVICES& GameMode_GetCareerPostGameServices();

// ------------------------------------------------------------ the update

void GameMode_UpdateCareerAfterGame(SCHEDULE_GAME* game);
// The game's base points; records the histories (the update's step).
int32_t GameMode_RecordCareerGame(SCHEDULE_GAME* game);
// The reward of a projected position.
int32_t GameMode_GetDraftReward(int32_t position);

// ------------------------------------------------------------ career stats

// The player's value of a stat in the current game: the match's in-match
// record (the record itself when it is an in-match copy), else the
// simulated game of the career player's team; 0 without either.
float GameMode_GetCareerGameStat(const PLAYERDATA* player, int32_t stat, int32_t scope);
// Scopes 0..4 and 11 the current game; 19 the season (the in-match
// record's during a match); 24 the career plus the current game when one
// exists; any other scope the statistics engine's value as it stands.
float GameMode_GetCareerStat(int32_t stat, int32_t scope, const PLAYERDATA* player);
float GameMode_GetCareerPlayerStat(int32_t stat, int32_t scope);

// Counter stats (0 outside league mode 3 and for scopes they do not list).
float GameMode_CareerStatA(const void* context, int32_t scope);
float GameMode_CareerStatB(const void* context, int32_t scope);
float GameMode_CareerDoubleFigureStat(const void* context, int32_t scope);
float GameMode_CareerLeagueGameStat(const void* context, int32_t scope);
// Channel 40 of the first user slot in scope 0, else 0.
float GameMode_CareerPerformanceStat(const void* context, int32_t scope);
float GameMode_CareerHighGradeStat(const void* context);

// ------------------------------------------------------------ games

// The game has a tally, its status is 2 and the career player's team is
// its home or away team.
int32_t GameMode_IsCareerTeamGame(const SCHEDULE_GAME* game);
// During a career match: the running evaluation of both goal records.
void GameMode_EvaluateGameGoals(void* context);
// After a game of the career player's team: announces new accomplishments
// (unless quiet) and shifts the rules' per-game lines.
void GameMode_AfterCareerTeamGame(void* screen, const SCHEDULE_GAME* game, int32_t quiet);
