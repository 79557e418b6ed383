// The settings code's rating-boost presets (21 rows of up to three rating
// indices, the row after the last reads -1; the game type's training
// drills, whose raise is the league's GameMode_ApplyTrainingDrill) and the
// small answers of the
// special-team selection: a selection row of three-word entries {position
// key, index, flags} ended by -1 (flags: 1 from the first candidate list,
// else the second; 2 keep order; 4 the first user's player; 8 the second
// user's), read at most 20 entries; and the time a selection kind allows.
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t RATING_PRESET_ROWS = 21;
constexpr int32_t SELECTION_ROW_LIMIT = 20;

struct RATING_PRESET_ROW {
  int32_t rating_a;
  int32_t has_b;
  int32_t rating_b;
  int32_t has_c;
  int32_t rating_c;
};
extern const RATING_PRESET_ROW RATING_PRESETS[RATING_PRESET_ROWS + 1];

// Row 0..20; any other row reads the end row (-1, 0, 0, 0, 0).
int32_t GameType_GetRatingPresetA(int32_t row);
int32_t GameType_GetRatingPresetHasB(int32_t row);
int32_t GameType_GetRatingPresetB(int32_t row);
int32_t GameType_GetRatingPresetHasC(int32_t row);
int32_t GameType_GetRatingPresetC(int32_t row);

struct SELECTION_ENTRY {
  int32_t position_key;  // -1 ends the row
  int32_t index;
  uint32_t flags;
};
constexpr uint32_t SELECTION_FIRST_LIST = 1u;
constexpr uint32_t SELECTION_KEEP_ORDER = 2u;
constexpr uint32_t SELECTION_FIRST_USER = 4u;
constexpr uint32_t SELECTION_SECOND_USER = 8u;

// The number of first-list entries before the first entry with flag 4; 0
// when no entry has it (or the row has no end within 20 entries).
int32_t GameType_GetUserSlotInRow(const SELECTION_ENTRY* row);
// 0 for kind 0, 400 for kinds 2 and 3, else 200.
int32_t GameType_GetSelectionTime(int32_t kind);
// The half the actor and side-AI code read: 0.5.
float GameType_GetHalf();

struct PLAYERDATA;
constexpr int32_t SELECTION_CANDIDATES_MAX = 40;
constexpr int32_t RATING_ROW_MAX = 151;  // a rating list is read up to this many indices
// The mean of the player's ratings (field indices) over a list ended by -1;
// 0 for an empty list or a null player.
float GameType_GetRowAverageRating(const PLAYERDATA* player, const int32_t* row);
// The first 40 candidates that neither exclusion list holds, by the
// distance of their primary position from the position, then by overall
// rating, highest first (ties keep the candidates' order): the first; the
// first candidate when none remains; null without candidates.
PLAYERDATA* GameType_PickForPosition(PLAYERDATA* const* candidates, int32_t count, PLAYERDATA* const* excluded_a,
                                     int32_t count_a, int32_t position, PLAYERDATA* const* excluded_b,
                                     int32_t count_b);

struct TEAMDATA;
constexpr int32_t SPECIAL_TEAM_GROUP_FIRST = 8;
constexpr int32_t SPECIAL_TEAM_GROUP_SECOND = 9;
constexpr int32_t SPECIAL_TEAM_LIST_MAX = 20;
constexpr int32_t SPECIAL_TEAM_USERS_MAX = 4;
// The front end's users for a selection: their players (null for none) and
// the game mode (in mode 4 two users each fill a team).
struct SPECIAL_TEAM_USERS {
  PLAYERDATA* players[SPECIAL_TEAM_USERS_MAX];
  int32_t count;
  int32_t mode;
};
// Clears the two special teams (groups 8 and 9, when writable), then walks
// the selection row (at most 20 entries to its -1): each entry picks the
// best player for its position from list A (flag 1) or list B, skipping
// those already chosen and the users' players; with flag 1 or 2 the pick
// moves to the next place of its list; flag 4 puts the first user's player
// there, flag 8 the second user's (two users in mode 4). Outside mode 4
// every further user's player joins list A. The first team gets list A,
// its players' side bits (word +32 bits 10 and 11) cleared, the second
// list B, bit 10 set (at most 20 each, the lists are reordered in place).
void GameType_SelectSpecialTeams(PLAYERDATA** list_a, int32_t count_a, PLAYERDATA** list_b, int32_t count_b,
                                 const SELECTION_ENTRY* row, const SPECIAL_TEAM_USERS* users);

// What a special-team screen hands in: the front end's candidate team (up
// to 20 players and the nine staff the special teams take); a null entry
// or answer is no candidate team.
struct SPECIAL_TEAM_SERVICES {
  TEAMDATA* (*FrontEnd_GetCandidateTeam)();
};
void GameType_SetSpecialTeamServices(const SPECIAL_TEAM_SERVICES* services);  // copied; null: none
const SPECIAL_TEAM_SERVICES& GameType_GetSpecialTeamServices();
// The candidate team's players become the two lists by the conference of
// each player's own league team (conference 1 list B, any other list A),
// the selection runs (GameType_SelectSpecialTeams) and both special teams
// take the candidate team's nine staff. Nothing without a candidate team.
void GameType_FillSpecialTeams(const SELECTION_ENTRY* row, const SPECIAL_TEAM_USERS* selection);
// The front end's selection record, 32-bit words: its words 124, 125 and
// 126 as they stand (0 without a record), the texts' tokens.
constexpr int32_t SPECIAL_TEAM_SELECTION_WORDS = 127;
int32_t GameType_GetSelectionWord124(const int32_t* selection);
int32_t GameType_GetSelectionWord125(const int32_t* selection);
int32_t GameType_GetSelectionWord126(const int32_t* selection);
