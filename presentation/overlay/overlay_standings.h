// The league standings the broadcast quotes: built once when the match's
// presentation begins (seeds first, then the conference and division
// tables) from each team's season wins and losses, and read until the next
// build. Group 0 is the conference of divisions 0..2, group 1 that of
// divisions 3..5; a team counts when its division is 0..5 or its team
// group is 4. Ranks are competition ranks (1, 2, 2, 4) with a tied flag on
// both neighbours of a tie. In the playoff-bracket league mode (2) the
// tables are not built and their questions answer "none"; the seeds are
// then the bracket's. Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;

constexpr int32_t OVERLAY_CONFERENCE_ENTRIES = 15;
constexpr int32_t OVERLAY_DIVISION_ENTRIES = 5;
constexpr int32_t OVERLAY_SEEDS = 8;
// Games behind a holder that does not exist.
constexpr float OVERLAY_NO_GAMES_BEHIND = 3.4028235e38f;

struct OVERLAY_STANDINGS_ENTRY {
  TEAMDATA* team;
  int32_t difference;  // wins - losses
  int32_t rank;        // 1-based, equal for tied teams
  int32_t tied;
};

void Overlay_RankConferenceStandings();
// The seeding order of a conference's teams by value (wins / 2 - losses /
// 2): the best three of three different divisions, the rest by value,
// then the first four by value; equal values keep the list's order.
void Overlay_OrderSeeds(TEAMDATA** list, float* values, int32_t count);
void Overlay_BuildConferenceTables();
void Overlay_BuildDivisionTables();
// The counting teams in league-slot order, at most 15 (5); the count.
int32_t Overlay_CollectConferenceTeams(int32_t group, TEAMDATA** out);
int32_t Overlay_CollectDivisionTeams(int32_t division, TEAMDATA** out);
// Sorts by difference, then more wins, then fewer losses, and ranks.
void Overlay_BuildStandings(TEAMDATA* const* teams, int32_t count, OVERLAY_STANDINGS_ENTRY* out);

int32_t Overlay_GetStandingsGroup(const TEAMDATA* team);
int32_t Overlay_GetConferenceRank(const TEAMDATA* team);
int32_t Overlay_GetDivisionRank(const TEAMDATA* team);
TEAMDATA* Overlay_GetTeamAtConferenceRank(int32_t group, int32_t rank);
TEAMDATA* Overlay_GetTeamAtDivisionRank(int32_t division, int32_t rank);
float Overlay_GetGamesBehind(const TEAMDATA* leader, const TEAMDATA* team);
float Overlay_GetGamesBehindConferenceRank(int32_t rank, const TEAMDATA* team);
float Overlay_GetGamesBehindDivisionRank(int32_t rank, const TEAMDATA* team);
// 1 + the team's line in the bracket holding the current scheduled game;
// 0 for null or when no bracket holds it.
int32_t Overlay_GetBracketLine(const TEAMDATA* team);
float Overlay_GetGamesBehindBracketTeam(int32_t line, const TEAMDATA* team);

// The built tables: group 0..1 and division 0..5; null outside.
const OVERLAY_STANDINGS_ENTRY* Overlay_GetConferenceTable(int32_t group);
const OVERLAY_STANDINGS_ENTRY* Overlay_GetDivisionTable(int32_t division);
// Seed 0..7 of group 0..1; null outside or when unfilled.
TEAMDATA* Overlay_GetSeed(int32_t group, int32_t seed);
