// A team's season record as its row keeps it: the current and previous
// streaks (+496 bits 10-17 and 18-25, signed, wins positive), the streaks
// at the last home and road game (+534, +535), the longest winning and
// losing streaks and the home and road register counts (+756), the three
// last-ten registers (+752: overall, home, road; bit 0 the latest game, 1 a
// win), the sixteen season counter bytes (+356) and the three pairs +504;
// and the standings read from the team's current-season wins and losses.
//
// Every store goes through the team guard and sets the team's modified
// mark; a refused store is skipped. A null team does nothing and reads 0.
// A game result is recorded as win and last ten for the winner and loss
// and last ten for the loser, each with its own home flag. Main thread.
#pragma once
#include <cstdint>

struct TEAMDATA;

int32_t RosterRecord_GetTeamStreak(const TEAMDATA* team);
int32_t RosterRecord_GetTeamPreviousStreak(const TEAMDATA* team);
// The current streak as a winning run (0 while losing) and a losing run
// (0 while winning).
int32_t RosterRecord_GetWinStreak(const TEAMDATA* team);
int32_t RosterRecord_GetLossStreak(const TEAMDATA* team);
int32_t RosterRecord_GetLongestWinningStreak(const TEAMDATA* team);
int32_t RosterRecord_GetLongestLosingStreak(const TEAMDATA* team);
// Register 0 overall, 1 home, 2 road (10 bits); counts of register 1 and 2.
int32_t RosterRecord_GetLastTenRegister(const TEAMDATA* team, int32_t which);
int32_t RosterRecord_GetLastTenCount(const TEAMDATA* team, int32_t which);

// Clears the counters, both streaks, the home and road streak bytes, the
// longest streaks, the three registers and both counts.
void RosterRecord_ResetTeamSeasonRecord(TEAMDATA* team);
void RosterRecord_RecordTeamWin(TEAMDATA* team, int32_t home);
void RosterRecord_RecordTeamLoss(TEAMDATA* team, int32_t home);
void RosterRecord_RecordTeamLastTen(TEAMDATA* team, int32_t home, int32_t won);
// The two season values of +500 become 0 (bits 5-12) and 9 (bits 13-20);
// then, unless the roster is write-locked, bit 22 of the team's entry in
// each of the 60 rows of the league state's per-slot flag table is
// cleared (a team without a slot below 30 has no entry).
void RosterRecord_ResetTeamNewSeason(TEAMDATA* team);
// Each of the three pairs +504 becomes {0, -1}.
void RosterRecord_ResetTeamPairs(TEAMDATA* team);

// Games behind the best of the first 15 league teams of the team's
// conference, at least 0.
float RosterRecord_GetGamesBehind(const TEAMDATA* team);
// The team's playoff seed in its conference, with a tie mark; a division
// leader is seeded at least 4th.
void RosterRecord_GetConferenceSeed(const TEAMDATA* team, int32_t* out_seed, int32_t* out_tied);
// Wins plus games remaining.
int32_t RosterRecord_GetMaxWins(const TEAMDATA* team);
