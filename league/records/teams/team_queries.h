// Read-only questions about a team: sidelined players, conference and
// division standing, games behind and left, average age, colours of the
// team and of the parts of its uniforms, the group predicates and the
// tendencies of its head staff member. Wins and losses are the team's
// current-season stats 0 and 1. Nothing here writes. Divisions are a
// 4-bit field: those above 11 (which no roster should hold) count as the
// third conference.
//
// Whether a match is running and who its sides are comes from the shell,
// handed down at start-up; without it no match runs. Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct PLAYERDATA;
struct COACHDATA;
struct UNIFORMDATA;

struct RECORD_MATCH_SERVICES {
  // 1 while a match runs or is being started.
  int32_t (*is_match_active)();
  // The in-match home and away team copies.
  TEAMDATA* (*get_home_game_team)();
  TEAMDATA* (*get_away_game_team)();
};
void RosterRecord_SetMatchServices(const RECORD_MATCH_SERVICES* services);
const RECORD_MATCH_SERVICES& RosterRecord_GetMatchServices();

int32_t RosterRecord_CountSidelinedPlayers(const TEAMDATA* team);
// The best-rated (highest overall fraction, the first on a tie) of the
// team's first n players; null for none.
PLAYERDATA* RosterRecord_GetBestOfFirstPlayers(const TEAMDATA* team, int32_t n);
// The player a broadcast shows for the team (the promo's side): the
// best-rated of its starting five, the lower position on a tie; null
// without a team or a starter.
const PLAYERDATA* Team_GetPresentationPlayer(const TEAMDATA* team);
// 1 for a team of the special groups 3, 24 and 28..57 (bits 26-31 of +496).
int32_t RosterRecord_IsSpecialTeamGroup(const TEAMDATA* team);
PLAYERDATA* RosterRecord_GetSidelinedPlayer(const TEAMDATA* team, int32_t n);
// Count - 1 for a player not in the list.
int32_t RosterRecord_GetPlayerListIndex(const TEAMDATA* team, const PLAYERDATA* player);
int32_t RosterRecord_GetConferenceOfDivision(int32_t division);
int32_t RosterRecord_GetTeamConference(const TEAMDATA* team);
// The largest lead of a team of its division, in games (0 when none).
float RosterRecord_GetDivisionGamesBehind(const TEAMDATA* team);
void RosterRecord_GetDivisionStanding(const TEAMDATA* team, int32_t* out_position, int32_t* out_tied);
// 1 + the teams of its division with a better difference of wins and
// losses (the standing's position); 1 for a null team.
int32_t RosterRecord_GetDivisionRank(const TEAMDATA* team);
int32_t RosterRecord_GetGamesRemaining(const TEAMDATA* team);
float RosterRecord_GetSeasonStatPerGame(const TEAMDATA* team);
int32_t RosterRecord_GetAverageAge(const TEAMDATA* team);
// 1 for the team groups whose names carry a season year (3, 24 and 28).
int32_t RosterRecord_HasSeasonYear(const TEAMDATA* team);

uint32_t RosterRecord_GetTeamColor(const TEAMDATA* team);
uint32_t RosterRecord_GetTeamSecondaryColor(const TEAMDATA* team);
TEAMDATA* RosterRecord_GetLeagueTeamByGroupOrdinal(const TEAMDATA* team);
int32_t RosterRecord_IsReferencedByTeam(uint32_t value, const TEAMDATA* team);
// Whether the starting-five entry of slot 0..4 of an (in-match) team is
// the record; 0 for a null team or record or another slot.
int32_t RosterRecord_IsInStartingSlot(const TEAMDATA* team, const PLAYERDATA* record, int32_t slot);
// During a match (or its start), for its home or away side: 1 when that
// side's uniform item is loaded; 0 for any other team and outside a match.
int32_t RosterRecord_IsSideUniformResourceLoaded(const TEAMDATA* team);
int32_t RosterRecord_IsTeamGroupInFirstSet(const TEAMDATA* team);
int32_t RosterRecord_IsTeamGroupInSecondSet(const TEAMDATA* team);

COACHDATA* RosterRecord_GetTeamHeadStaff(const TEAMDATA* team);
// Tendency byte +92 + n (n 0..20): 50 without a head staff member, 0 for
// n = 8; outside 0..20, 0.
int32_t RosterRecord_GetCoachTendency(const TEAMDATA* team, int32_t n);
#define KZ_COACH_TENDENCY(n) \
  inline int32_t RosterRecord_GetCoachTendency##n(const TEAMDATA* team) { return RosterRecord_GetCoachTendency(team, n); }
KZ_COACH_TENDENCY(0)
KZ_COACH_TENDENCY(1)
KZ_COACH_TENDENCY(2)
KZ_COACH_TENDENCY(3)
KZ_COACH_TENDENCY(4)
KZ_COACH_TENDENCY(5)
KZ_COACH_TENDENCY(6)
KZ_COACH_TENDENCY(7)
KZ_COACH_TENDENCY(8)
KZ_COACH_TENDENCY(9)
KZ_COACH_TENDENCY(10)
KZ_COACH_TENDENCY(11)
KZ_COACH_TENDENCY(12)
KZ_COACH_TENDENCY(13)
KZ_COACH_TENDENCY(14)
KZ_COACH_TENDENCY(15)
KZ_COACH_TENDENCY(16)
KZ_COACH_TENDENCY(17)
KZ_COACH_TENDENCY(18)
KZ_COACH_TENDENCY(19)
KZ_COACH_TENDENCY(20)
#undef KZ_COACH_TENDENCY
// Bytes +92, +93, +95, +96, +97 and +99 as fractions (byte x 0.01); 0.5
// without a head staff member and for the other bytes.
float RosterRecord_GetCoachTendencyFraction(const TEAMDATA* team, int32_t n);
int32_t RosterRecord_GetTeamStaffValue(const TEAMDATA* team);

// Selector 0..7: +24, +28, +32, 0xFFEBEBEB, +36, +40, +44, 0xFF141414.
uint32_t RosterRecord_GetUniformColor(const UNIFORMDATA* uniform, int32_t selector);
// The colour of uniform part 0..18: parts 0..8 (+48 bits 8..31 and +52
// bits 0-2) need the colours-defined bit, parts 9..14 (+52 bits 3-20) that
// bit or bit 13, else a default cycling red, green, blue; parts 15..18
// (+52 bits 21-23, 24-26, +56 bits 3-5, 0-2) take a present uniform as it
// is. 0 for a missing uniform of parts 15..18 and for other parts.
constexpr int32_t UNIFORM_PART_COUNT = 19;
uint32_t RosterRecord_GetUniformPartColor(const UNIFORMDATA* uniform, int32_t part);
// A uniform's colours 1 to 3 (parts 0 to 2): from its colour indices when
// its colours are defined, else red, green and blue (also for none).
uint32_t RosterRecord_GetUniformColour1(const UNIFORMDATA* uniform);
uint32_t RosterRecord_GetUniformColour2(const UNIFORMDATA* uniform);
uint32_t RosterRecord_GetUniformColour3(const UNIFORMDATA* uniform);
