// The match's own records. Before a match starts the session copies both
// teams' TEAMDATA rows and every active player's PLAYERDATA row into its
// records, the MATCH_PLAYERs, and points the team copies' player references
// at them; the whole game then reads and changes those copies, never the
// roster. A MATCH_PLAYER begins with its row copy, so a record is a
// PLAYERDATA wherever a row is asked for.
//
// TEAMDATA's player references are 32-bit window offsets, so the session
// (copies and records) lives in the engine's address window, allocated on
// first use and kept for the program's life.
//
// The side block (136 bytes) holds both sides' options and tendencies
// interleaved: option k of a side is the 32-bit word 2k + side, tendency j
// the byte 92 + 2j + side. Options come from the side's user or defaults,
// tendencies from the side's head coach (50 each, tendency 8 0, without
// one), all clamped when stored.
//
// The league save holds the session as Main_GetSessionSaveSize () = 2288
// bytes: the side block and the 2152-byte team part (both copies, the two
// active-count words, the court slots and the player extras of each side).
// Loading takes a save as untrusted: counts above 12 read as 12 and a player
// reference that is not one of that side's records is cleared. Saving writes
// the copies as loading takes them, so a save read back writes the same.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "render/playermodel/match_player.h"

// MATCH_PLAYER and MATCH_APPEARANCE: render/playermodel/match_player.h.

constexpr int32_t MATCH_SIDE_PLAYERS = 12;
constexpr int32_t MATCH_STAFF_RECORDS = 4;
constexpr int32_t MATCH_SIDE_OPTIONS = 9;
constexpr int32_t MATCH_TENDENCIES = 21;
constexpr int32_t MATCH_SIDE_BLOCK_SIZE = 136;
constexpr int32_t MATCH_SESSION_TEAM_PART = 2152;
constexpr int32_t MATCH_SESSION_SAVE_SIZE = MATCH_SIDE_BLOCK_SIZE + MATCH_SESSION_TEAM_PART;
constexpr uint32_t MATCH_PLAYER_IN_MATCH_MARK = 1u << 14;  // word 13

// The iterators of the game-type code's player walk (the base,
// PLAYERGAMEDATA_ITERATOR, is render/playermodel/match_player.h's): the
// player iterator visits the home records then the away records; the
// player-and-coach iterator then the staff records when they are present.
class GAMEDATA_PLAYER_ITERATOR : public PLAYERGAMEDATA_ITERATOR {
 public:
  MATCH_PLAYER* First() override;
  MATCH_PLAYER* Next() override;
};
class GAMEDATA_PLAYERCOACH_ITERATOR : public PLAYERGAMEDATA_ITERATOR {
 public:
  MATCH_PLAYER* First() override;
  MATCH_PLAYER* Next() override;
};

// The match's player loader: package entries of the 11 home, 11 away and
// 3 staff records.
struct PLAYERLOADER_ENTRY {
  const MATCH_PLAYER* record;
  uint32_t key;
  char16_t name[65];
  int32_t words[2];
};
class PLAYERLOADER_LOADER {
 public:
  static constexpr int32_t kSideEntries = 11;
  static constexpr int32_t kStaffEntries = 3;
  // Empties the package list and runs the base's reset.
  void Reset();
  // key = name hash of "{0}{1:X}" of the name and value; 0 when the list
  // is full.
  int32_t AddPackage(const MATCH_PLAYER* record, const char16_t* name, uint32_t value);
  int32_t Count() const { return count_; }
  const PLAYERLOADER_ENTRY& Entry(int32_t n) const;

 private:
  PLAYERLOADER_ENTRY home_[kSideEntries] = {};
  PLAYERLOADER_ENTRY away_[kSideEntries] = {};
  PLAYERLOADER_ENTRY staff_[kStaffEntries] = {};
  int32_t count_ = 0;
};
PLAYERLOADER_LOADER& Main_GetPlayerLoader();

TEAMDATA* Main_GetHomeGameTeam();
TEAMDATA* Main_GetAwayGameTeam();
PLAYERDATA* Main_GetHomeFirstPlayer();
PLAYERDATA* Main_GetAwayFirstPlayer();
PLAYERDATA* Main_GetHomeNextPlayer(const PLAYERDATA* player);
PLAYERDATA* Main_GetAwayNextPlayer(const PLAYERDATA* player);
int32_t Main_GetActiveCount(int32_t side);  // byte 125 of the copy, at most 12

MATCH_PLAYER* Main_GetGamePlayer(int32_t side, int32_t position);
int32_t Main_GetGamePlayerSlot(const MATCH_PLAYER* record);
MATCH_PLAYER* Main_GetFirstGamePlayer(int32_t with_staff);
MATCH_PLAYER* Main_GetNextGamePlayer(const MATCH_PLAYER* record);
MATCH_PLAYER* Main_GetNextGamePlayerOrStaff(const MATCH_PLAYER* record, int32_t with_staff);
MATCH_PLAYER* Main_FindGamePlayerWithId(const PLAYERDATA* row);
int32_t Main_IsGamePlayerRecord(const MATCH_PLAYER* record);
MATCH_PLAYER* Main_GetStaffRecord(int32_t n);
MATCH_APPEARANCE* Main_GetPlayerAppearance(int32_t side, int32_t position);
MATCH_APPEARANCE* Main_GetStaffAppearance(int32_t n);
const void* Main_GetHomeSideUniform();
const void* Main_GetAwaySideUniform();
int32_t* Main_GetGamePlayerExtra(int32_t side, int32_t position);  // six words
int32_t Main_GetCourtSlot(int32_t side, int32_t n);                // n 1-based

int32_t Main_IsNoControllerActive();
int32_t Main_GetVariantValueA();
int32_t Main_GetVariantValueB();
int32_t Main_GetSideOption(int32_t side, int32_t k);
int32_t Main_GetSideTendency(int32_t side, int32_t j);
int32_t Main_IsSideOption5Off(int32_t side);
int32_t Main_IsSideOption6Off(int32_t side);
int32_t Main_IsSideAutoOption(int32_t side, int32_t fallback);
// 0 unless the presentation has a subject for the side and a user plays it;
// then 1 when option 2 is 0, or option 2 is not 2 and option 5 is 0 (or,
// when strict, option 2 is 1).
int32_t Main_IsSideOptionFree(int32_t side, int32_t strict);
void Main_SetSideTendency1(int32_t side, int32_t value);
void Main_SetSideTendency2(int32_t side, int32_t value);
void Main_SetSideTendency6(int32_t side, int32_t value);
uint8_t* Main_GetSideBlock();

int32_t Main_GetSessionSaveSize();
// Writes MATCH_SESSION_SAVE_SIZE bytes.
void Main_SaveMatchSession(void* buffer);
// 1 when read; 0 when the buffer is shorter than a block (nothing changed).
int32_t Main_LoadMatchSession(const void* buffer, uint32_t size);

void Main_PrepareMatchSession(int32_t no_replay);
void Main_BuildGamePlayers();
void Main_RebuildGamePlayers();
void Main_ReleaseGamePlayerModels();
void Main_RefreshGamePlayerModels();
void Main_RefreshGamePlayerRows();
// One record's rows: outside play types 3 to 5 the roster row's word 52
// (with the in-match mark) and injury days through the write guard; in play
// types 3 to 5 outside a living-season game, the game mode's refresh.
void Main_RefreshGamePlayerRow(MATCH_PLAYER* record);
// Takes every depth-chart entry of the player with that unique id out of a
// team copy.
void Main_ClearDepthChartEntry(TEAMDATA* copy, uint16_t unique_id);
void Main_ResetPlayerExtras();
void Main_UnloadMatchContent();
void Main_UnloadMatchContentForReplay();

void Main_SetEventPageWordA(int32_t value);
int32_t Main_GetEventPageWordA();
void Main_SetEventPageWordB(int32_t value);
int32_t Main_GetEventPageWordB();
void Main_SetMatchResultWord(int32_t value);
int32_t Main_GetMatchResultWord();
void Main_SetGameplayRecord(int32_t value, void* record);
void* Main_GetGameplayRecord();
void Main_ClearGameplayWords();
int32_t Main_IsNoReplayMatch();
