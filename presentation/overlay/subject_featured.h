// The games the broadcast features besides the match: up to three
// upcoming games around the league, scored by the two teams' strength,
// special dates, playoff weight and featured players, and up to three games
// of the previous day drawn at random. Draws come from the presentation's
// generator, so gameplay's sequence never moves. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct MENU_LAYOUT;
struct MENU_SCENE_ITEM;
struct PLAYERDATA;
struct SCHEDULE_GAME;
struct TEAMDATA;

constexpr int32_t OVERLAY_STRENGTH_ROWS = 30;
constexpr uint32_t OVERLAY_NO_TEAM_ID = 0x7FFFFFFFu;
constexpr int32_t OVERLAY_FEATURE_SCAN = 500;

struct OVERLAY_TEAM_STRENGTH {
  TEAMDATA* team;
  uint32_t team_id;  // OVERLAY_NO_TEAM_ID in an unused row
  float strength;
  const PLAYERDATA* featured_player;
  int32_t featured_flag;
};

// What the pickers ask of the presentation share and the rules: a team's
// featured player, whether he passes the presentation's two tests, and the
// series test of a playoff game (null entries: none, no, passes); and of
// the shoe editor, a custom shoe's record by its id and the record's
// creation date (null entries: no shoe is a new one).
struct OVERLAY_FEATURED_SERVICES {
  const PLAYERDATA* (*Overlay_GetTeamFeaturedPlayer)(const TEAMDATA* team) = nullptr;
  int32_t (*Script_IsFeaturedPlayerShown)(const PLAYERDATA* player) = nullptr;
  int32_t (*Overlay_IsSeriesGameFeatured)(const SCHEDULE_GAME* game) = nullptr;
  const void* (*PlayerCreate_FindCustomShoe)(int32_t shoe_id) = nullptr;
  uint32_t (*PlayerCreate_GetCustomShoeDate)(const void* shoe) = nullptr;  // a LEAGUE_DATE
};
void Overlay_SetFeaturedServices(const OVERLAY_FEATURED_SERVICES* services);
const OVERLAY_FEATURED_SERVICES& Overlay_GetFeaturedServices();

// The first 30 ordinary teams (team kind 0) of the roster in roster order;
// the rows left carry no team. The number of rows filled.
int32_t Overlay_FillTeamStrengthTable(OVERLAY_TEAM_STRENGTH* table, int32_t rows);
// Fills count slots with the best-scored upcoming games of distinct dates
// within the week after the current scheduled game (null where none);
// nothing without a current game.
void Overlay_PickFeaturedGames(int32_t count, const SCHEDULE_GAME** out);
// Fills count slots with distinct games of the day before the current
// scheduled game, each drawn uniformly among those left (null where none);
// the number of that day's games (0: nothing written).
int32_t Overlay_PickPreviousDayGames(int32_t count, const SCHEDULE_GAME** out);

// The featured player of a scheduled game's first (side 0) or second
// (side 1) team; null unless both teams exist.
const PLAYERDATA* Overlay_GetScheduleTeamFeaturedPlayer(const SCHEDULE_GAME* game, int32_t side);
// The career player in the game when his team is that side's, else the
// side's featured player; null for side 2.
const PLAYERDATA* Overlay_GetCareerOrFeaturedPlayer(const SCHEDULE_GAME* game, int32_t side);

// The match's players who wear a custom shoe made today: at most two, one
// of each side where the sides allow, the strongest first.
constexpr int32_t OVERLAY_NEW_SHOE_ROWS = 8;
constexpr int32_t OVERLAY_NEW_SHOE_SLOT_GLOBAL = 43;
struct OVERLAY_NEW_SHOE {
  const PLAYERDATA* player;
  int32_t shoe_id;  // 12 bits
};
// Fills the table over the match's players (home, then away) and points
// the slot global at slot 0.
void Overlay_FindNewShoePlayers();
void Overlay_ClearNewShoePlayers();
const OVERLAY_NEW_SHOE* Overlay_GetNewShoeTable();
// The slot the slot global names; slots other than 0 and 1 give null and 0.
const PLAYERDATA* Overlay_GetNewShoePlayer();
int32_t Overlay_GetNewShoeId();

// A ranking row's callback record: the row (0-based), its scene item and
// the layout whose segments it plays.
struct OVERLAY_RANKING_ROW {
  int32_t row;
  MENU_SCENE_ITEM* element;
  MENU_LAYOUT* scene;
};
constexpr uint32_t OVERLAY_RANKING_HIGHLIGHT_SEGMENT = "Highlight"_kzhash;
constexpr uint32_t OVERLAY_RANKING_PLAY_SEGMENT = "Play"_kzhash;
// Rows 0..8 of the current ranking whose item has played to its end: the
// highlight when the row's entry is one of the match's two ranked players
// (subjects 166, 167) or teams (1115, 1116), else "Play".
void Overlay_HighlightRankingRow(const OVERLAY_RANKING_ROW* record);
