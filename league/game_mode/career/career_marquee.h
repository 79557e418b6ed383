// The career's marquee games: the coming games of the career player's team
// that stand out (his debut, a rival, the team that eliminated him, a
// standings race, a star duel at his position, series-deciding playoff
// games, his first game back in the rotation). They stand in one 428-byte
// table sorted by date that the career save block carries as a section;
// loading screens show the next one and the post-game update doubles the
// points of a marquee game.
//
// S is the career player's team and O the opponent of the game. A game
// meets the conditions of several kinds; the kind of highest priority
// wins, the lowest kind among equal priorities. The upkeep runs only in a
// career league (mode 3) at career stage 4.
//
// What the season engine knows (a team's three rivals, the standings
// refresh and its tie-breaks) comes through GAMEMODE_MARQUEE_SERVICES; a
// null entry answers as an engine with nothing: no rivals, no standings
// refresh, ties never ahead. Main thread only.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;

constexpr int32_t GAMEMODE_MARQUEE_ENTRIES = 50;
constexpr int32_t GAMEMODE_MARQUEE_CLOSE_SERIES = 4;
constexpr int32_t GAMEMODE_MARQUEE_KINDS = 12;  // 0 (not marquee) .. 11

struct MARQUEE_ENTRY {
  uint32_t date;  // the game's date key
  int32_t kind;
};
// Saved byte for byte, little-endian.
struct MARQUEE_TABLE {
  MARQUEE_ENTRY entries[GAMEMODE_MARQUEE_ENTRIES];  // ascending dates, unused zero
  int32_t count;
  int32_t eliminator_id;  // team id, -1 none
  int32_t close_series_ids[GAMEMODE_MARQUEE_CLOSE_SERIES];  // -1 free
  uint32_t role_game_date;  // 0 none
};
static_assert(sizeof(MARQUEE_TABLE) == 428);
static_assert(sizeof(MARQUEE_ENTRY) == 8);

struct GAMEMODE_MARQUEE_SERVICES {
  // Rival k (0..2) of a team, null for none.
  TEAMDATA* (*get_rival_team)(const TEAMDATA* team, int32_t k);
  // Recomputes standings and playoff seeds (announce 0 here).
  void (*update_standings)(int32_t announce);
  void (*begin_standings_comparison)();
  void (*end_standings_comparison)();
  // 1 when team stands ahead of other; differences {team, other}.
  int32_t (*is_ahead_in_standings)(const TEAMDATA* team, const TEAMDATA* other, const int32_t differences[2]);
};
// Copies the table; null restores the empty world.
void GameMode_SetMarqueeServices(const GAMEMODE_MARQUEE_SERVICES* services);
const GAMEMODE_MARQUEE_SERVICES& GameMode_GetMarqueeServices();

// ------------------------------------------------------------ the table

MARQUEE_TABLE* GameMode_GetMarqueeTable();
// The template: no entries, no eliminator, close-series slots free.
void GameMode_ResetMarqueeTable();
// Entries and count only.
void GameMode_ClearMarqueeEntries();
int32_t GameMode_GetMarqueeSize();  // 428
void GameMode_WriteMarqueeTable(void* buffer);
// 1 when the 428 bytes hold a table this code can keep: a count 0..50.
int32_t GameMode_ValidateMarqueeTable(const void* buffer);
// 1 when read; 0 for a block that fails the check, the table unchanged.
int32_t GameMode_ReadMarqueeTable(const void* buffer);
// The table as its section of the career save block.
struct GAMEMODE_CAREER_SECTION;
const GAMEMODE_CAREER_SECTION* GameMode_GetMarqueeSection();

int32_t GameMode_GetMarqueeCount();
// Binary search over the entries.
int32_t GameMode_IsMarqueeDate(uint32_t date);
int32_t GameMode_GetNextMarqueeKind();
// Nothing when the table is full or index lies outside 0..count.
void GameMode_InsertMarqueeEntry(int32_t index, const SCHEDULE_GAME* game, int32_t kind);
// Nothing for an index outside 0..count - 1.
void GameMode_RemoveMarqueeEntry(int32_t index);

// ------------------------------------------------------------ kinds

int32_t GameMode_GetMarqueePriority(int32_t kind);  // 0 outside 0..11
// The winning kind among the 12 flags (index = kind); 0 when none is set.
int32_t GameMode_ChooseMarqueeKind(const int32_t flags[GAMEMODE_MARQUEE_KINDS]);

// The tests of the kinds.
int32_t GameMode_IsPlayoffRaceGame(const TEAMDATA* opponent, const TEAMDATA* team);
int32_t GameMode_IsDivisionLeadGame(const TEAMDATA* team, const TEAMDATA* opponent);
// O's starter at the career player's position when the duel holds, else
// null; player_out (may be null) receives the same.
PLAYERDATA* GameMode_FindStarDuel(const SCHEDULE_GAME* game, PLAYERDATA** player_out);
// The star list of the career tables (career_tables.h).
int32_t GameMode_IsStarPlayer(const PLAYERDATA* player);
// S's first regular game walking from the schedule's first game.
SCHEDULE_GAME* GameMode_GetDebutGame();
int32_t GameMode_IsCareerPlayerOnLeagueTeam();

// 1 with kind_out the kind when the game is marquee; 0 (kind 0) for a
// missing game, one before the league date or one not of S.
int32_t GameMode_ClassifyMarqueeGame(const SCHEDULE_GAME* game, int32_t* kind_out);

// ------------------------------------------------------------ upkeep

void GameMode_SyncMarqueeRange(uint32_t from, uint32_t to);
void GameMode_RebuildMarqueeTable();
void GameMode_UpdateMarqueeAfterGame(const TEAMDATA* team, const SCHEDULE_GAME* game);
void GameMode_AddNextPlayoffGame();
void GameMode_ConfirmNextMarqueeGame(const SCHEDULE_GAME* game);
void GameMode_OnCareerPlayerMoved(const PLAYERDATA* player);
