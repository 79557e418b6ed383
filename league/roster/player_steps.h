// Record operations of the player editor, the roster screens and the
// custom-team screens on PLAYERDATA, TEAMDATA and COACHDATA rows: height
// and weight steps in the user's units, a few flag bits of the player row,
// the grade (0..4) of 24 ratings against per-position thresholds, checks
// of a stored player's texts, releasing created players and resetting
// custom teams, the ranking of teams by their three team ratings, and
// collecting a staff member for a roster extract.
//
// Every store is guarded and marked; a null record does nothing and
// answers 0. Stored players are records whose references are still
// self-relative (a player file, a draft class); the callers hand in
// checked records. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct DRAFT_PROSPECT;

void RosterData_IncreaseHeight(PLAYERDATA* player);
void RosterData_DecreaseHeight(PLAYERDATA* player);
void RosterData_IncreaseWeight(PLAYERDATA* player);
void RosterData_DecreaseWeight(PLAYERDATA* player);

int32_t RosterData_IsPlayerFlag10(const PLAYERDATA* player);
void RosterData_SetPlayerFlag10(PLAYERDATA* player, int32_t value);
int32_t RosterData_IsPlayerInUse(const PLAYERDATA* player);
void RosterData_SetPlayerInUse(PLAYERDATA* player, int32_t value);
int32_t RosterData_IsPlayerFlag12(const PLAYERDATA* player);

constexpr int32_t ROSTER_GRADE_COLUMNS = 24;
// Column 0..23 against the thresholds of the player's primary position:
// the first level 0..4 whose threshold the rating meets (falling
// thresholds: at or above; rising ones: at or below), else 0.
int32_t RosterData_GetRatingGrade(const PLAYERDATA* player, int32_t column);
// Byte column of a threshold row (0 for null).
int32_t RosterData_GetThreshold(const void* row, int32_t column);
#define KZ_GRADE_COLUMN_LIST(X) \
  X(00) X(01) X(02) X(03) X(04) X(05) X(06) X(07) X(08) X(09) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) \
  X(18) X(19) X(20) X(21) X(22) X(23)
#define KZ_THRESHOLD_COLUMN_LIST(X) \
  X(02) X(05) X(06) X(07) X(08) X(09) X(10) X(11) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23)
#define KZ_GRADE_GETTER(KK)                                                  \
  inline int32_t RosterData_GetRatingGrade##KK(const PLAYERDATA* player) { \
    return RosterData_GetRatingGrade(player, 1##KK - 100);                  \
  }
#define KZ_THRESHOLD_GETTER(KK) \
  inline int32_t RosterData_GetThreshold##KK(const void* row) { return RosterData_GetThreshold(row, 1##KK - 100); }
KZ_GRADE_COLUMN_LIST(KZ_GRADE_GETTER)
KZ_THRESHOLD_COLUMN_LIST(KZ_THRESHOLD_GETTER)

// Stored players: non-null references among +236, +0 and +4.
int32_t RosterData_CountPlayerTexts(const PLAYERDATA* record);
// The texts +0, +4, +236 that no name record of the installed roster
// holds; the list (may be null) gets their addresses in that order.
int32_t RosterData_CountUnknownPlayerTexts(const PLAYERDATA* record);
int32_t RosterData_ListUnknownPlayerTexts(const PLAYERDATA* record, const char16_t** out_list);
// A created player (status code 1) in stored draft-prospect form; else
// nothing.
void RosterData_StoreCreatedPlayer(DRAFT_PROSPECT* out, const PLAYERDATA* player);

void RosterData_ReleaseCreatedPlayer(PLAYERDATA* player);
void RosterData_ReleaseTeamPlayers(TEAMDATA* team);
// A custom team back to its blank state: the localised default names (and
// its arena's), no players, random names for its first staff member of
// role 0. Texts go through the in-place text rule.
void RosterData_ResetCustomTeam(TEAMDATA* team);

// Adds a staff member to the extract's index map unless it is there or the
// staff entry is full, then each of its season rows (null for a row past
// table 18) to the staff-stat entry unless there or full.
struct ROSTER_INDEX_MAP;
struct COACHDATA;
void RosterData_MapAddStaff(ROSTER_INDEX_MAP* map, const COACHDATA* staff);

// The team's overall, offence and defence ratings (team strength), 0 for
// a null team.
int32_t RosterData_GetTeamRatingA(const TEAMDATA* team);
int32_t RosterData_GetTeamRatingB(const TEAMDATA* team);
int32_t RosterData_GetTeamRatingC(const TEAMDATA* team);
// entries: n records {team, a, b, c} (n at most 30); each becomes {team,
// rank by a, rank by b, rank by c}, ranks from 0. A null team stops the
// operation before any ranking. An entry ranks before another on a higher
// rating, then a higher sum of its three, then a lower team id.
struct ROSTER_TEAM_RANK {
  TEAMDATA* team;
  int32_t values[3];
};
void RosterData_RankTeams(ROSTER_TEAM_RANK* entries, int32_t n);
// The ranking step alone, on entries whose a, b and c are already set.
void RosterData_RankRatedTeams(ROSTER_TEAM_RANK* entries, int32_t n);

// The value of the active list in the process's top menu, 0 without one.
int32_t RosterData_GetSelectedListValue(void* menu_process);
