// Writing a finished match into the teams' record books (the stored team
// history's book, team_record_book_layout.h): the team's and its players'
// single-game records (a tie replaces the stored holder), wins, losses and
// the living-season streak with two running means, the last game's summary
// and shot chart, the head-to-head table and the saturating item lists. Nothing is written for
// a team without a linked history whose book is marked valid.
//
// The system date with the league's offset and the director-event history
// of shot outcomes are the shell's: RULES_RECORD_BOOK_SERVICES asks them,
// a null entry answering date 0 and no shots. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/history/team_record_book_layout.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;
struct TEAM_HISTORY_RECORD;

// A shot outcome of the director-event history.
struct RULES_CHART_SHOT {
  const GAME_ACTOR* shooter;
  int32_t made;
  int32_t field_goal;  // the event's result names a field-goal attempt of the recorded kind
  float x, z;          // cm
};
constexpr int32_t RULES_CHART_EVENTS = 254;

struct RULES_RECORD_BOOK_SERVICES {
  // The 64-bit system date plus the league's date offset.
  uint64_t (*dated_now)();
  // Up to capacity shot outcomes, the oldest first; the count written.
  int32_t (*shot_outcomes)(RULES_CHART_SHOT* out, int32_t capacity);
  // A side's match players: their count, and by slot the player's row and
  // his per-player match record (its first three words the kind words).
  int32_t (*match_player_count)(int32_t side);
  const PLAYERDATA* (*match_player_row)(int32_t side, int32_t slot);
  const int32_t* (*match_player_extra)(int32_t side, int32_t slot);
};
void Rules_SetRecordBookServices(const RULES_RECORD_BOOK_SERVICES* services);  // null: every entry null
const RULES_RECORD_BOOK_SERVICES& Rules_GetRecordBookServices();

// The team's linked history when its book is valid (valid word 1), else null.
TEAM_HISTORY_RECORD* Rules_GetRecordBookHistory(const TEAM_GAME_RECORD* team);

void Rules_StampRecordDate(RULES_RECORD_STAMP* out);
// "first last" into 64 code units, cut at a whole character (never inside a
// surrogate pair), then the player's id; the two small roster values have
// no fields yet and read 0.
void Rules_FormatRecordHolder(const GAME_ACTOR* player, RULES_RECORD_HOLDER* out);
// 1 when the value (at least the stored one) became the category's record.
int32_t Rules_SetPlayerRecord(int32_t category, int32_t value, const TEAM_GAME_RECORD* team, const GAME_ACTOR* player);
void Rules_UpdatePlayerRecordBook(const TEAM_GAME_RECORD* team);
// The 12 team checks, then the result (wins or losses, the streak) and the
// running means of the period length and the scale level.
void Rules_UpdateTeamRecordBook(const TEAM_GAME_RECORD* team);
// The team's check k (0..11) for this game: 0 points, 1 the best half,
// 2 the best period, 3..11 rebounds, assists, steals, blocks, threes made,
// free throws made, field goals made, offensive and defensive rebounds.
int32_t Rules_GetTeamCheckValue(const TEAM_GAME_RECORD* team, int32_t check);
// The player's category value: 0 points, 1 the best period, 2 rebounds,
// 3 assists, 4 steals, 5 blocks, 6 threes made, 7 field goals made, 8 free
// throws made.
int32_t Rules_GetPlayerCheckValue(const GAME_ACTOR* player, int32_t category);
void Rules_RecordLastGame(const TEAM_GAME_RECORD* team);
// One side's part of the last-game summary: its name, its points in
// periods 1..5 (255 at most) and its best scorer, rebounder and passer (a
// later player wins a tie).
void Rules_RecordLastGameTeam(const TEAM_GAME_RECORD* team, RULES_LAST_GAME_TEAM* out);
// The team's field-goal attempts of the game's shot outcomes, oldest first,
// appended to the summary's chart up to its 70 shots.
void Rules_RecordShotChart(const TEAM_GAME_RECORD* team, RULES_LAST_GAME* game);
// The opponent's row (or a free one, id -1) counts a game and its result;
// a games byte reaching 255 halves every row's; the table is kept sorted by
// games, most first.
void Rules_CountHeadToHead(const TEAM_GAME_RECORD* team);

// A list of {id, tally} entries: the id's tally + 1 (255 halves every
// tally), else the first free entry (id 0) takes it with 1; sorted by
// tally, highest first, ties in order; an id with no room replaces the
// last entry with tally 1.
struct RULES_HISTORY_ITEM {
  uint32_t id;
  uint8_t tally;
  uint8_t unused[3];
};
void Rules_CountHistoryItem(uint32_t id, RULES_HISTORY_ITEM* list, int32_t count);

// At the game's end: the games counter + 1, then over the side's match
// players with their masked overall (o) and kind words (k0, k1, k2), class A
// being k0 = k1 = 1 and class B k0 = 3 with k1 3 or 4, one count each when
// the game had: a class-B player with o >= 0.9; a class-A one with o >= 0.9;
// class B below 0.9; class A below 0.9; any class-B player; five class-A
// players; a player with k2 of 2 or 4 and o >= 0.9.
void Rules_CountRosterKinds(const TEAM_GAME_RECORD* team);

// The side's working block (its float team tallies) into the valid
// history, little-endian.
void Rules_LoadTeamHistoryBlock(const TEAM_GAME_RECORD* team);

// The whole book for both teams at the match's end: team records, player
// records, the last game, the head-to-head table, the roster kinds and the
// working block.
void Rules_WriteRecordBooks();
