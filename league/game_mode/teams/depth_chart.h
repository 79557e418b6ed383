// A team's starting five (level 0, one player per position 0..4) and its
// depth chart of six further levels, and the order of its player list:
// starters first, then the available players, the unavailable ones last.
// GameMode_FillDepthChart is the entry point after every roster change: it
// scores every listed player once per level (the lineup values of
// lineup_minutes.h), fills each level position by position with the best
// fitting candidate, improves the starting five by swaps, rearranges the
// list around the starters and, in career mode, around the career player,
// and then shares out the rotation's minutes again.
//
// Every write into a team goes through the team write guard and sets the
// team's modified mark; a refused write is skipped silently and the build
// goes on with what the level holds. A team below the minimum size is left
// unchanged and 0 is returned. Team lists walk at most 20 players whatever
// the count byte says; positions above 4 read as 4, and a secondary
// position of 5 or more is none.
//
// The franchise engine's role assignment and the career player's expected
// role (the franchise engine and the career) come through GAMEMODE_DEPTH_SERVICES; a
// null entry answers as a world without them: no roles are assigned, and
// no career role is known, so the career player's second arrangement is
// skipped. No draws. Main thread only; the candidate record is one static
// work record, cleared at every entry point.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct PLAYERDATA;

constexpr int32_t DEPTH_CHART_POSITIONS = 5;
constexpr int32_t DEPTH_CHART_LEVELS = 7;  // 0 the starting five, 1..6 the depth levels
constexpr int32_t DEPTH_CHART_MAX_CANDIDATES = 20;
constexpr int32_t DEPTH_CHART_ACTIVE_CANDIDATES = 12;

struct DEPTH_CHART_ENTRY {
  PLAYERDATA* player;
  float value;
};

struct DEPTH_CHART_CANDIDATES {
  TEAMDATA* team;
  int32_t count;
  DEPTH_CHART_ENTRY* order[DEPTH_CHART_MAX_CANDIDATES];  // candidate order
  DEPTH_CHART_ENTRY entries[DEPTH_CHART_MAX_CANDIDATES];
};

// For slot position s, the positions whose players are tried, best first.
extern const int32_t DEPTH_CHART_POSITION_PREFERENCE[DEPTH_CHART_POSITIONS][DEPTH_CHART_POSITIONS];
// D[slot][position]; -0.1 on the diagonal.
extern const float DEPTH_CHART_POSITION_DISTANCE[DEPTH_CHART_POSITIONS][DEPTH_CHART_POSITIONS];

struct GAMEMODE_DEPTH_SERVICES {
  // Franchise engine: recomputes the team roles of the listed players.
  void (*assign_player_roles)(TEAMDATA* team);
  // Career: the career player's expected role on his team: 0 starter,
  // 1..n bench place, 7 out of the rotation, 8 sitting out injured.
  int32_t (*get_career_role)(PLAYERDATA* player, TEAMDATA* team);
};
// Copies the table; null restores the empty world.
void GameMode_SetDepthServices(const GAMEMODE_DEPTH_SERVICES* services);
const GAMEMODE_DEPTH_SERVICES& GameMode_GetDepthServices();

// ------------------------------------------------------------ entry points

// Builds the chart: 1, or 0 when the team has too few players (6 for the
// team of the career player in career mode, else 5). With rebuild or
// clear the starting five and all six levels are emptied first; with
// rebuild, roles and minutes are redone once more afterwards.
int32_t GameMode_FillDepthChart(TEAMDATA* team, int32_t rebuild, int32_t clear);
// 0 below 8 players; 1 when the six depth levels are complete and no
// clearing was asked; otherwise (with clear, after emptying them) the
// result of a build without rebuild.
int32_t GameMode_EnsureDepthChart(TEAMDATA* team, int32_t clear);
// Clears every depth-chart entry that names the player and, with
// also_starters set, his starting-five entry too. A null team or player
// does nothing.
void GameMode_RemoveFromDepthChart(TEAMDATA* team, const PLAYERDATA* player, int32_t also_starters);

// ------------------------------------------------------------ the build's steps

// The static candidate record; GameMode_ClearCandidates zeroes it and sets
// its team, GameMode_SetUpCandidates also lists the team's players with
// value 0 in list order.
DEPTH_CHART_CANDIDATES* GameMode_GetDepthChartCandidates();
void GameMode_ClearCandidates(TEAMDATA* team);
void GameMode_SetUpCandidates(TEAMDATA* team);

// Builds for the team of the candidate record; always 1.
int32_t GameMode_BuildDepthChart(int32_t rebuild);
// Rebuilds one level (0..6) with the fixed player valued at fixed_value
// (level 0 only): for level 0 whether the list had to be realigned to the
// starters; 0 otherwise, and 0 below 5 players or for a bad level.
int32_t GameMode_RebuildLineupLevel(TEAMDATA* team, int32_t level, int32_t clear, PLAYERDATA* fixed_player,
                                    float fixed_value);
// Fills one level from the candidate order; always 1 (0 for a bad level).
int32_t GameMode_FillLineupLevel(TEAMDATA* team, int32_t level, int32_t rebuild);
// Completes saved lineup 1..7 of the team (depth-chart level lineup - 1)
// with players by that level's own rebuild without clearing (the starting
// five's also realigns the list); the candidate record is left holding no
// team, so a caller may hand it a copy. 0 for a bad lineup or a team under
// five players.
int32_t GameMode_FillLineup(TEAMDATA* team, int32_t lineup);
// One entry of a level (0 the starting five); the setter is guarded.
PLAYERDATA* GameMode_GetLineupEntry(const TEAMDATA* team, int32_t level, int32_t position);
void GameMode_SetLineupEntry(TEAMDATA* team, int32_t level, int32_t position, PLAYERDATA* player);

// The best candidate of the list for the position, or null.
DEPTH_CHART_ENTRY* GameMode_FindBestCandidate(int32_t secondary_allowed, int32_t position, DEPTH_CHART_ENTRY** list,
                                              int32_t count);
// Misfit of the player at slot position s.
float GameMode_GetLineupMisfit(int32_t slot, const PLAYERDATA* player);
// Swaps players of the five (by slot) to lower their misfit; nothing
// unless all five are present. Stops after a full round without a swap.
void GameMode_ImproveLineupFit(PLAYERDATA* five[DEPTH_CHART_POSITIONS]);
// Values every candidate in mode 0..7; the fixed player gets the fixed
// value.
void GameMode_EvaluateCandidates(int32_t mode, const PLAYERDATA* fixed_player, float fixed_value);
// Exchange sort, highest value first, null entries last; a null list
// sorts the record's own order.
void GameMode_SortCandidates(DEPTH_CHART_ENTRY** list, int32_t count);

// Rearranges the list around the starters and the career player (null for
// none) at career_slot (0 starter, 1..7 bench, 8 sitting out); 0 below 5
// players, else 1.
int32_t GameMode_ArrangeRoster(TEAMDATA* team, int32_t rebuild, PLAYERDATA* career_player, int32_t career_slot);
// Puts starter i at list slot i for i = 0..4 by swaps; true when it moved
// anyone.
int32_t GameMode_AlignRosterToStarters(TEAMDATA* team);
// Reorders the given players into their order among the candidates.
void GameMode_OrderByCandidates(PLAYERDATA** players, int32_t count);
