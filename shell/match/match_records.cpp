/*
 * Keeps the working data of one match: copies of the two teams, a record for each dressed player
 * and for the staff, and the options and words that a save carries. Main_PrepareMatchSession takes
 * the roster's write lock, has Main_BuildGamePlayers copy the teams and build the records, and
 * then fills the options from the users and the tendencies from the coaches. After the build, a
 * writable copy's player references lead to the records' rows, so changes in a match stay off the
 * roster's own rows. The lookups walk the home players, the away players and then the staff.
 * Main_UnloadMatchContent undoes the preparation and gives the lock back.
 */
#include "shell/match/match_records.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/hash/checksum_pipe.h"
#include "engine/memory/window.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_guard.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "render/playermodel/dress/player_texture.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/uniform_cache.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"

namespace match_records_local {

// One block for the whole session. Save and load carry side_block, copies, active_words,
// court_slots and extras; the other fields are built anew or belong to the running match.
struct SESSION {
  // Raw bytes with the two sides interleaved: 4-byte options from byte 0, one word per side at 84,
  // and 1-byte tendencies from 92.
  uint8_t side_block[MATCH_SIDE_BLOCK_SIZE];
  TEAMDATA copies[2];
  MATCH_PLAYER players[2][MATCH_SIDE_PLAYERS];
  MATCH_PLAYER staff[MATCH_STAFF_RECORDS];
  // Set by BuildStaff. A staff record whose mark is 0 may hold old data and must not be handed
  // out.
  int32_t staff_present[MATCH_STAFF_RECORDS];
  MATCH_APPEARANCE appearances[2][MATCH_SIDE_PLAYERS];
  MATCH_APPEARANCE staff_appearances[MATCH_STAFF_RECORDS];
  int32_t extras[2][MATCH_SIDE_PLAYERS][6];
  int32_t court_slots[2][5];
  int32_t active_words[2];
  int32_t no_replay;
  // The rule values found at preparation, put back when the match is unloaded.
  int32_t rule_values[2];
  int32_t gameplay_value;
  void* gameplay_record;
  int32_t event_page_words[2];
  int32_t result_word;
};

// The save block's size is a constant of the header. This ties it to the real sizes, so a change
// to one of these fields cannot shift the save layout unnoticed.
static_assert(MATCH_SESSION_TEAM_PART == 2 * sizeof(TEAMDATA) + sizeof(SESSION::active_words) +
                                             sizeof(SESSION::court_slots) + sizeof(SESSION::extras),
              "the team part of the save block");

// In the address window: the team copies' 32-bit references reach it.
SESSION& RecS() {
  // Allocated at the first use and then kept for the whole program. The braces zero it, so a
  // lookup made before any match finds counts of 0.
  static SESSION* session = [] {
    void* pages = Window_AllocPages(sizeof(SESSION), 1);
    return new (pages) SESSION{};
  }();
  return *session;
}

const MATCH_SERVICES& RecW() { return Match_Services(); }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

// The block is bytes, so values are copied in and not written through a cast pointer. Side 1's
// option 4 lies at 4 * (2 * 4 + 1) = byte 36.
void SetOption(int32_t side, int32_t k, int32_t value) {
  std::memcpy(RecS().side_block + 4 * (2 * k + side), &value, 4);
}
int32_t Option(int32_t side, int32_t k) {
  int32_t v;
  std::memcpy(&v, RecS().side_block + 4 * (2 * k + side), 4);
  return v;
}
void SetTendency(int32_t side, int32_t j, int32_t value) {
  // The clamp makes the value fit its byte. Side 1's tendency 6 lies at 92 + 12 + 1 = byte 105.
  RecS().side_block[92 + 2 * j + side] = static_cast<uint8_t>(Clamp(value, 0, 100));
}

// The user slot whose set-up is on the side; -1 for none.
int32_t UserSlotOfSide(int32_t side) {
  // user_side counts from 1, with 0 for a slot on no side, hence the side + 1. When several users
  // share a side, the lowest slot supplies its options.
  for (int32_t slot = 0; slot < 10; ++slot)
    if (RecW().user_side(slot) == side + 1) return slot;
  return -1;
}

int32_t IsCareerOptionSet() { return RecW().league_mode() == 3 && RecW().career_option(); }

// A side with a user takes his options, cut to their ranges; a side without one takes the
// defaults. The overrides by play type come last, so they win over both.
void FillSideOptions(int32_t side) {
  const int32_t slot = UserSlotOfSide(side);
  static constexpr int32_t kDefaults[MATCH_SIDE_OPTIONS] = {0, 0, 2, 0, 2, 1, 1, 0, 1};
  for (int32_t k = 0; k < MATCH_SIDE_OPTIONS; ++k) {
    int32_t v;
    if (slot >= 0) {
      v = RecW().side_option(slot, k);
      // Options 2 and 4 have three values, 0 to 2; the others are switches of 0 or 1.
      v = (k == 2 || k == 4) ? Clamp(v, 0, 2) : Clamp(v, 0, 1);
      // With the career option set, option 3 is forced to 1 and options 4, 5 and 6 to 0, whatever
      // the user chose.
      if (IsCareerOptionSet() && k >= 3 && k <= 6) v = k == 3 ? 1 : 0;
    } else {
      v = kDefaults[k];
      if (k == 4 && RecW().play_type() == 3 && RecW().play_type_option() == 4) v = 0;
    }
    SetOption(side, k, v);
  }
  if (RecW().play_type() == 4 || RecW().play_type() == 5) SetOption(side, 1, 1);
  std::memset(RecS().side_block + 84 + 4 * side, 0, 4);
}

// Reads the coach through the team copy, so the copies must be built first. Without a coach each
// tendency is the middle value 50, except number 8, which is 0.
void FillTendencies(int32_t side) {
  const COACHDATA* coach = RosterData_GetTeamStaff(&RecS().copies[side], 0, 0);
  for (int32_t j = 0; j < MATCH_TENDENCIES; ++j)
    SetTendency(side, j, coach ? coach->tendencies[j] : (j == 8 ? 0 : 50));
}

// The word is counted in 4-byte units from the start of the team: word 39 starts at byte 156.
// Copying it out avoids reading the structure through another type.
int32_t TeamWord(const TEAMDATA* team, int32_t word) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(team) + 4 * word, 4);
  return v;
}

// Each record's player loader, outside the address window (never
// destroyed: a loader's packages are unloaded by the match's release).
struct LOADERS {
  PLAYERLOADER_GAME players[2][MATCH_SIDE_PLAYERS];
  PLAYERLOADER_GAME staff[MATCH_STAFF_RECORDS];
};
LOADERS& Loaders() {
  static LOADERS* loaders = new LOADERS;
  return *loaders;
}

void BuildRecord(MATCH_PLAYER* record, const PLAYERDATA* row, int32_t side, const TEAMDATA* team,
                 const void* uniform, MATCH_APPEARANCE* appearance, PLAYERLOADER_BASE* loader, int32_t staff) {
  *record = MATCH_PLAYER{};
  // The value is taken only when bit 8 of word 39 is set; otherwise it keeps what the reset just
  // above gave it.
  if (team && (TeamWord(team, 39) & (1 << 8))) record->team_value = TeamWord(team, 11);
  *appearance = MATCH_APPEARANCE{};
  // Linked before the set-up call below, which receives the record and may look for its
  // appearance.
  record->appearance = appearance;
  // The player models' set-up of the record: the row copy, its marks, and
  // the loader's request of his packages (staff records carry no cloth).
  MatchPlayer_InitFromRecord(record, row, side, team, uniform, loader, 0, 0, staff, 0, 0);
}


// Goes through all loaders, not just those of the active count, so packages from a former, larger
// team are given back too.
void UnloadLoaders() {
  for (auto& side : Loaders().players)
    for (PLAYERLOADER_GAME& loader : side) loader.Unload();
  for (PLAYERLOADER_GAME& loader : Loaders().staff) loader.Unload();
}

// The order is the rule: a historic game first, then an override team, then the player's own team
// in local variant 2, and last the side's copy. An override that is enabled but has no team for
// this side falls through.
const TEAMDATA* RecordTeam(int32_t side, const PLAYERDATA* row) {
  if (RecW().play_type() == 6) return RecW().historic_team(row);
  if (RecW().is_override_enabled() && RecW().override_team(side)) return RecW().override_team(side);
  if (RecW().is_local_variant2()) return RecW().player_team(row);
  return &RecS().copies[side];
}


void CarryFatigue(MATCH_PLAYER* record) {
  const int32_t mode = RecW().league_mode();
  // Only offline games in league modes 1 and 3 carry fatigue, and only with the setting on.
  // Elsewhere the stamina and the cached overall stay untouched.
  if (RecW().is_online_game() || (mode != 1 && mode != 3) || !RecW().is_fatigue_carry_over()) return;
  // Seven bits, 17 to 23 of the word, so 0 to 127.
  const int32_t fatigue = static_cast<int32_t>((record->row.appearance[7] >> 17) & 0x7f);
  // Half the fatigue, rounded up, comes off. Stamina 80 with fatigue 41 gives 80 - 21 = 59;
  // stamina 55 with fatigue 40 would give 35 and stops at 50. A stamina of 50 or less is left as
  // it is.
  const int32_t stamina = RecW().stamina(&record->row);
  // The carry-over lowers a rating down to 50, never below it.
  if (stamina > 50) RecW().set_stamina(&record->row, std::max(stamina - (fatigue + 1) / 2, 50));
  // The row's one cached rating is its overall: recomputed for the lowered
  // stamina.
  RosterRecord_UpdateCachedOverall(&record->row);
}

// Builds the side's records from its copy, in the order of the copy's list, so index i means the
// same player in records, appearances, loaders and copy.
void BuildSide(int32_t side) {
  TEAMDATA& copy = RecS().copies[side];
  const int32_t count = Main_GetActiveCount(side);
  for (int32_t i = 0; i < count; ++i) {
    // Read before the reference is turned below; afterwards the copy leads to the record's row and
    // no longer to the source row.
    const PLAYERDATA* row = copy.players[i].get();
    const TEAMDATA* team = RecordTeam(side, row);
    // A historic game dresses each player in his historic team's default.
    const void* uniform = RecW().play_type() == 6 ? static_cast<const void*>(RosterData_GetDefaultTeamUniform(0, team))
                                                  : GameLoader_GetSideUniform(GameLoader_Get(), side);
    MATCH_PLAYER* record = &RecS().players[side][i];
    BuildRecord(record, row, side, team, uniform, &RecS().appearances[side][i], &Loaders().players[side][i], 0);
    // Takes him out of the copy's depth chart, whose entries still lead to the source row and not
    // to the row built here.
    if (row) Main_ClearDepthChartEntry(&copy, row->unique_id);
    Match_Call("FrontEndPage_AssignMatchShoes");
    // From here on the copy and the record share one row, so what the match changes through either
    // is seen by both. A copy that is not writable keeps its old reference.
    if (RosterRecord_IsWritable(&copy)) copy.players[i] = &record->row;
    Main_RefreshGamePlayerRow(record);
    // Comes after the refresh, so that the lowered stamina and the overall worked out from it are
    // the last things written to the row.
    CarryFatigue(record);
  }
}

void BuildStaff() {
  // Cleared before the checks, so an early return leaves no staff and not that of the former
  // match.
  for (auto& present : RecS().staff_present) present = 0;
  const TEAMDATA* home = &RecS().copies[0];
  const TEAMDATA* away = &RecS().copies[1];
  // All or nothing: both roles must be filled on both teams, or no staff record is built at all.
  for (const TEAMDATA* team : {home, away})
    if (!RosterData_GetTeamStaff(team, 0, 0) || !RosterData_GetTeamStaff(team, 1, 0)) return;
  // The home side's first player serves as the base row for the staff of both sides; each member's
  // own data is then laid over a local copy. BuildSide runs first, so this is normally a record's
  // row.
  const PLAYERDATA* first = home->players[0].get();
  for (int32_t side = 0; side < 2; ++side) {
    const void* uniform = GameLoader_GetSideUniform(GameLoader_Get(), side);
    for (int32_t role = 0; role < 2; ++role) {
      PLAYERDATA row = first ? *first : PLAYERDATA{};
      RecW().apply_staff_to_row(&row, RosterData_GetTeamStaff(&RecS().copies[side], role, 0));
      // Staff are ordered by role and then by side: role 0 home and away are 0 and 1, role 1 home
      // and away are 2 and 3.
      const int32_t n = side + 2 * role;
      BuildRecord(&RecS().staff[n], &row, side, RecordTeam(side, &row), uniform, &RecS().staff_appearances[n],
                  &Loaders().staff[n], 1);
      // All staff records share this one row, so roster_row cannot tell one staff member from
      // another.
      RecS().staff[n].roster_row = first;
      RecS().staff_present[n] = 1;
    }
  }
}

// Two bits, so values of 2 and 3 are possible. Callers have to check before using the result as an
// index.
int32_t SideOf(const MATCH_PLAYER* record) {
  return static_cast<int32_t>((record->row.word116 >> 10) & 3);
}

// Finds an index by address alone. Null or a pointer from outside the array gives -1, so callers
// may try one array after another.
int32_t IndexIn(const MATCH_PLAYER* record, const MATCH_PLAYER* first, int32_t count) {
  if (record < first || record >= first + count) return -1;
  return static_cast<int32_t>(record - first);
}

MATCH_PLAYER* FirstOfSide(int32_t side) {
  return Main_GetActiveCount(side) > 0 ? &RecS().players[side][0] : nullptr;
}

MATCH_PLAYER* FirstStaff() { return RecS().staff_present[0] ? &RecS().staff[0] : nullptr; }

void ResetCourtSlots() {
  for (auto& side : RecS().court_slots)
    for (int32_t n = 0; n < 5; ++n) side[n] = n + 1;
}

// Word 2 starts as 1 in an online game and word 5 as -1; the rest start as 0.
void ResetExtra(int32_t* extra) {
  extra[0] = extra[1] = extra[3] = extra[4] = 0;
  extra[2] = RecW().is_online_game() ? 1 : 0;
  extra[5] = -1;
}

PLAYERLOADER_LOADER g_player_loader;

}  // namespace match_records_local

// Does not stop at the first match, because one player may hold several places in the chart. Other
// entries are left in place.
void Main_ClearDepthChartEntry(TEAMDATA* copy, uint16_t unique_id) {
  for (auto& entry : copy->depth_chart)
    if (entry && entry->unique_id == unique_id) entry = nullptr;
}

void Main_RefreshGamePlayerRow(MATCH_PLAYER* record) {
  const int32_t type = match_records_local::RecW().play_type();
  // Outside play types 3 to 5, word 52 and the injury days are taken from the roster row again,
  // with the in-match mark added to the former. Types 3 to 5 leave the refresh to the game mode,
  // and a living season game skips it.
  if (type < 3 || type > 5) {
    if (record->roster_row && RosterRecord_IsWritable(record)) {
      record->row.word52 = record->roster_row->word52 | MATCH_PLAYER_IN_MATCH_MARK;
      record->row.injury_days = record->roster_row->injury_days;
    }
  } else if (!match_records_local::RecW().is_living_season_game()) {
    Match_Call("GameMode_RefreshGamePlayer");
  }
}

using match_records_local::RecS;
using match_records_local::RecW;

// First has to be called before Next. Once the end is reached, current stays null and further
// calls of Next keep answering null.
MATCH_PLAYER* GAMEDATA_PLAYER_ITERATOR::First() { return current = Main_GetFirstGamePlayer(0); }
MATCH_PLAYER* GAMEDATA_PLAYER_ITERATOR::Next() {
  return current = current ? Main_GetNextGamePlayer(current) : nullptr;
}
MATCH_PLAYER* GAMEDATA_PLAYERCOACH_ITERATOR::First() { return current = Main_GetFirstGamePlayer(1); }
MATCH_PLAYER* GAMEDATA_PLAYERCOACH_ITERATOR::Next() {
  return current = current ? Main_GetNextGamePlayerOrStaff(current, 1) : nullptr;
}

void PLAYERLOADER_LOADER::Reset() {
  for (auto* list : {home_, away_})
    for (int32_t i = 0; i < kSideEntries; ++i) list[i] = PLAYERLOADER_ENTRY{};
  for (auto& e : staff_) e = PLAYERLOADER_ENTRY{};
  count_ = 0;
}

// Fills the next free entry and answers 0 when all are taken. Names are not compared, so adding
// the same package twice uses two entries.
int32_t PLAYERLOADER_LOADER::AddPackage(const MATCH_PLAYER* record, const char16_t* name, uint32_t value) {
  if (count_ >= 2 * kSideEntries + kStaffEntries) return 0;
  // Entry holds the mapping from one running number to the three lists. The cast lets it be used
  // for writing too, and the count check above keeps the number in range.
  PLAYERLOADER_ENTRY& e = const_cast<PLAYERLOADER_ENTRY&>(Entry(count_));
  e = PLAYERLOADER_ENTRY{};
  e.record = record;
  const char16_t* text = name ? name : u"";
  // The key is made from the full name followed by the value in hexadecimal, so a name longer than
  // the 64 characters stored below still counts in full.
  e.key = Util_HashFormatted(u"%s%X", text, value);
  for (int32_t i = 0; i < 64 && text[i]; ++i) e.name[i] = text[i];
  ++count_;
  return 1;
}

// One number runs through the home list, the away list and the staff: kSideEntries itself is the
// first away entry. Numbers past the end give the last staff entry; n must not be negative.
const PLAYERLOADER_ENTRY& PLAYERLOADER_LOADER::Entry(int32_t n) const {
  if (n < kSideEntries) return home_[n];
  if (n < 2 * kSideEntries) return away_[n - kSideEntries];
  return staff_[std::min(n - 2 * kSideEntries, kStaffEntries - 1)];
}

PLAYERLOADER_LOADER& Main_GetPlayerLoader() { return match_records_local::g_player_loader; }

TEAMDATA* Main_GetHomeGameTeam() { return &RecS().copies[0]; }
TEAMDATA* Main_GetAwayGameTeam() { return &RecS().copies[1]; }
// A copy's players are its first records, as many as the side's active
// count (at most 12); the references past them are the roster's rows of
// the players left out, no match players.
namespace match_records_local {
PLAYERDATA* FirstOf(int32_t side) {
  return Main_GetActiveCount(side) > 0 ? RecS().copies[side].players[0].get() : nullptr;
}
// Steps by the row's address, so it needs a pointer that came from this copy. The last active
// player and a row that is not in the list both give null.
PLAYERDATA* NextOf(int32_t side, const PLAYERDATA* player) {
  const TEAMDATA& copy = RecS().copies[side];
  for (int32_t i = 0; i + 1 < Main_GetActiveCount(side); ++i)
    if (copy.players[i].get() == player) return copy.players[i + 1].get();
  return nullptr;
}
}  // namespace match_records_local

PLAYERDATA* Main_GetHomeFirstPlayer() { return match_records_local::FirstOf(0); }
PLAYERDATA* Main_GetAwayFirstPlayer() { return match_records_local::FirstOf(1); }
PLAYERDATA* Main_GetHomeNextPlayer(const PLAYERDATA* player) { return match_records_local::NextOf(0, player); }
PLAYERDATA* Main_GetAwayNextPlayer(const PLAYERDATA* player) { return match_records_local::NextOf(1, player); }

// The cut holds even for a copy whose own count could not be lowered, so loops bounded by this
// stay within the record arrays.
int32_t Main_GetActiveCount(int32_t side) {
  if (side != 0 && side != 1) return 0;
  return std::min<int32_t>(RecS().copies[side].player_count, MATCH_SIDE_PLAYERS);
}

// Only the side is checked. The caller keeps position within 0 to MATCH_SIDE_PLAYERS - 1, and a
// position past the active count gives a record with no current player.
MATCH_PLAYER* Main_GetGamePlayer(int32_t side, int32_t position) {
  if (side != 0 && side != 1) return nullptr;
  return &RecS().players[side][position];
}

// The side comes from the record's own bits and the position from its address. A record outside
// that side's array, such as a staff record, gives -1.
int32_t Main_GetGamePlayerSlot(const MATCH_PLAYER* record) {
  if (!record) return -1;
  const int32_t side = match_records_local::SideOf(record);
  if (side > 1) return -1;
  return match_records_local::IndexIn(record, RecS().players[side], MATCH_SIDE_PLAYERS);
}

// Falls through empty sides: with no home players the walk starts at the away side, and staff come
// first only when both sides are empty.
MATCH_PLAYER* Main_GetFirstGamePlayer(int32_t with_staff) {
  if (MATCH_PLAYER* r = match_records_local::FirstOfSide(0)) return r;
  if (MATCH_PLAYER* r = match_records_local::FirstOfSide(1)) return r;
  return with_staff ? match_records_local::FirstStaff() : nullptr;
}

MATCH_PLAYER* Main_GetNextGamePlayer(const MATCH_PLAYER* record) {
  return Main_GetNextGamePlayerOrStaff(record, 0);
}

// The place is worked out from the record's address, so a walk needs no state of its own. At the
// end of a side it moves to the next side that has players, then to the staff if asked for.
MATCH_PLAYER* Main_GetNextGamePlayerOrStaff(const MATCH_PLAYER* record, int32_t with_staff) {
  using match_records_local::IndexIn;
  int32_t i = IndexIn(record, RecS().players[0], MATCH_SIDE_PLAYERS);
  if (i >= 0) {
    if (i + 1 < Main_GetActiveCount(0)) return &RecS().players[0][i + 1];
    if (MATCH_PLAYER* r = match_records_local::FirstOfSide(1)) return r;
    return with_staff ? match_records_local::FirstStaff() : nullptr;
  }
  i = IndexIn(record, RecS().players[1], MATCH_SIDE_PLAYERS);
  if (i >= 0) {
    if (i + 1 < Main_GetActiveCount(1)) return &RecS().players[1][i + 1];
    return with_staff ? match_records_local::FirstStaff() : nullptr;
  }
  i = IndexIn(record, RecS().staff, MATCH_STAFF_RECORDS);
  // A staff record given without with_staff ends the walk.
  if (i >= 0 && with_staff && i + 1 < MATCH_STAFF_RECORDS && RecS().staff_present[i + 1]) return &RecS().staff[i + 1];
  return nullptr;
}

// Compares ids and not addresses, so a roster row or a copy of one finds the record. It is a
// linear walk over players and staff.
MATCH_PLAYER* Main_FindGamePlayerWithId(const PLAYERDATA* row) {
  if (!row) return nullptr;
  for (MATCH_PLAYER* r = Main_GetFirstGamePlayer(1); r; r = Main_GetNextGamePlayerOrStaff(r, 1))
    if (r->roster_row && r->roster_row->unique_id == row->unique_id) return r;
  return nullptr;
}

// Asks only whether the address lies in the player arrays; records past the active count pass as
// well, staff do not.
int32_t Main_IsGamePlayerRecord(const MATCH_PLAYER* record) {
  return match_records_local::IndexIn(record, RecS().players[0], MATCH_SIDE_PLAYERS) >= 0 ||
         match_records_local::IndexIn(record, RecS().players[1], MATCH_SIDE_PLAYERS) >= 0;
}

MATCH_PLAYER* Main_GetStaffRecord(int32_t n) {
  if (n < 0 || n >= MATCH_STAFF_RECORDS || !RecS().staff_present[n]) return nullptr;
  return &RecS().staff[n];
}

MATCH_APPEARANCE* Main_GetPlayerAppearance(int32_t side, int32_t position) {
  if ((side != 0 && side != 1) || position < 0 || position >= MATCH_SIDE_PLAYERS) return nullptr;
  return &RecS().appearances[side][position];
}

// Unlike Main_GetStaffRecord, this does not ask whether the staff member is present.
MATCH_APPEARANCE* Main_GetStaffAppearance(int32_t n) {
  if (n < 0 || n >= MATCH_STAFF_RECORDS) return nullptr;
  return &RecS().staff_appearances[n];
}

const void* Main_GetHomeSideUniform() { return GameLoader_GetSideUniform(GameLoader_Get(), 0); }
const void* Main_GetAwaySideUniform() { return GameLoader_GetSideUniform(GameLoader_Get(), 1); }

int32_t* Main_GetGamePlayerExtra(int32_t side, int32_t position) {
  if ((side != 0 && side != 1) || position < 0 || position >= MATCH_SIDE_PLAYERS) return nullptr;
  return RecS().extras[side][position];
}

// Places are counted from 1 to 5 here and from 0 in the array. 0 is the answer for a bad side or
// place.
int32_t Main_GetCourtSlot(int32_t side, int32_t n) {
  if ((side != 0 && side != 1) || n < 1 || n > 5) return 0;
  return RecS().court_slots[side][n - 1];
}

int32_t Main_IsNoControllerActive() {
  for (int32_t slot = 0; slot < 10; ++slot)
    if (RecW().user_side(slot)) return 0;
  return 1;
}

// Variant 0 gives 5, variants 1 and 2 give the chosen size, and others give 0.
// Main_GetVariantValueB differs only in its fixed 4 for variants 1 and 2.
int32_t Main_GetVariantValueA() {
  const int32_t v = RecW().play_variant();
  return v == 0 ? 5 : (v == 1 || v == 2) ? RecW().variant_size() : 0;
}

int32_t Main_GetVariantValueB() {
  const int32_t v = RecW().play_variant();
  return v == 0 ? 5 : (v == 1 || v == 2) ? 4 : 0;
}

int32_t Main_GetSideOption(int32_t side, int32_t k) { return match_records_local::Option(side & 1, k); }
int32_t Main_GetSideTendency(int32_t side, int32_t j) { return RecS().side_block[92 + 2 * j + (side & 1)]; }
int32_t Main_IsSideOption5Off(int32_t side) { return Main_GetSideOption(side, 5) == 0; }
int32_t Main_IsSideOption6Off(int32_t side) { return Main_GetSideOption(side, 6) == 0; }

// A side without a user answers 0, except in play type 3 with option 4. After that, option 4 of
// the side decides: 0 gives 1, 1 gives the caller's fallback, and 2 gives 0.
int32_t Main_IsSideAutoOption(int32_t side, int32_t fallback) {
  const int32_t user = match_records_local::UserSlotOfSide(side);
  const bool practice = RecW().play_type() == 3 && RecW().play_type_option() == 4;
  if (user < 0 && !practice) return 0;
  if (match_records_local::IsCareerOptionSet()) {
    // With the career option set, slot 0 counts as the career user. If he is on no side, or on
    // this side without career_flag_b, the answer is 0.
    const int32_t first_side = RecW().user_side(0) - 1;
    if (first_side < 0 || (first_side == side && !RecW().career_flag_b())) return 0;
  }
  const int32_t option = Main_GetSideOption(side, 4);
  return option == 0 ? 1 : option == 1 ? fallback : 0;
}

int32_t Main_IsSideOptionFree(int32_t side, int32_t strict) {
  if (!RecW().has_side_subject(side) || match_records_local::UserSlotOfSide(side) < 0) return 0;
  const int32_t option2 = Main_GetSideOption(side, 2);
  if (option2 == 0) return 1;
  // Option 2 at 0 has already answered 1, and at 2 it answers 0. At 1, the side is free if its
  // option 5 is 0 or if strict is set.
  return option2 != 2 && (Main_GetSideOption(side, 5) == 0 || (strict && option2 == 1)) ? 1 : 0;
}

void Main_SetSideTendency1(int32_t side, int32_t value) { match_records_local::SetTendency(side & 1, 1, value); }
void Main_SetSideTendency2(int32_t side, int32_t value) { match_records_local::SetTendency(side & 1, 2, value); }
void Main_SetSideTendency6(int32_t side, int32_t value) { match_records_local::SetTendency(side & 1, 6, value); }
uint8_t* Main_GetSideBlock() { return RecS().side_block; }

int32_t Main_GetSessionSaveSize() { return MATCH_SESSION_SAVE_SIZE; }

namespace match_records_local {

// A save is outside input: every count is cut to 12, and a reference the
// session cannot vouch for is dropped rather than followed later.
void MendCopy(TEAMDATA& copy, int32_t side) {
  if (copy.player_count > MATCH_SIDE_PLAYERS) copy.player_count = MATCH_SIDE_PLAYERS;
  for (auto& ref : copy.players) {
    // The references lead to rows, and a row is the start of its MATCH_PLAYER, so the pointer can
    // be looked up as a record. A pointer into the middle of one gets an index too, which is why
    // the exact start is compared below.
    const auto* record = reinterpret_cast<const MATCH_PLAYER*>(ref.get());
    const int32_t i = IndexIn(record, RecS().players[side], MATCH_SIDE_PLAYERS);
    if (!ref) continue;
    if (i < 0 || reinterpret_cast<const uint8_t*>(ref.get()) != reinterpret_cast<const uint8_t*>(&RecS().players[side][i]))
      ref = nullptr;
  }
  // The copy's other references lead into the installed roster or nowhere.
  auto* words = reinterpret_cast<uint32_t*>(&copy);
  // Runs are given in bytes and walked in 4-byte words. Each non-zero word is a window offset, and
  // it is zeroed unless its address lies in the roster data.
  for (const RECORD_REFERENCE_RUN& run : TEAMDATA_REFERENCE_RUNS) {
    for (int32_t w = 0; w < run.count; ++w) {
      uint32_t& word = words[run.first / 4 + w];
      if (run.first == 0) continue;  // the player list, checked above
      if (word && !RosterData_ContainsAddress(Window_FromOffset(word))) word = 0;
    }
  }
}

}  // namespace match_records_local

// The copies are saved as a load takes them: a built copy still names the
// roster's players past the twelve it dressed, which a load would drop, and
// the league image must read back to the same bytes.
void Main_SaveMatchSession(void* buffer) {
  uint8_t* out = static_cast<uint8_t*>(buffer);
  auto put = [&out](const void* data, size_t size) {
    std::memcpy(out, data, size);
    out += size;
  };
  // Mending works on local copies, so saving does not drop references that the running match still
  // uses.
  TEAMDATA copies[2] = {RecS().copies[0], RecS().copies[1]};
  int32_t active_words[2];
  for (int32_t side = 0; side < 2; ++side) {
    match_records_local::MendCopy(copies[side], side);
    active_words[side] = match_records_local::Clamp(RecS().active_words[side], 0, MATCH_SIDE_PLAYERS);
  }
  static_assert(sizeof copies == sizeof RecS().copies && sizeof active_words == sizeof RecS().active_words);
  // The order has to match the reads in Main_LoadMatchSession: nothing in the block marks where a
  // field begins.
  put(RecS().side_block, sizeof RecS().side_block);
  put(copies, sizeof copies);
  put(active_words, sizeof active_words);
  put(RecS().court_slots, sizeof RecS().court_slots);
  put(RecS().extras, sizeof RecS().extras);
}

int32_t Main_LoadMatchSession(const void* buffer, uint32_t size) {
  // The size is checked once for the whole block, since the reads below do not check it. A refused
  // load leaves the session as it was, and a larger buffer is accepted.
  if (!buffer || size < static_cast<uint32_t>(MATCH_SESSION_SAVE_SIZE)) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  auto get = [&in](void* data, size_t size) {
    std::memcpy(data, in, size);
    in += size;
  };
  std::memset(RecS().copies, 0, sizeof RecS().copies);
  get(RecS().side_block, sizeof RecS().side_block);
  get(RecS().copies, sizeof RecS().copies);
  get(RecS().active_words, sizeof RecS().active_words);
  get(RecS().court_slots, sizeof RecS().court_slots);
  get(RecS().extras, sizeof RecS().extras);
  // Mended after all fields are in. A player reference survives only if it is the exact start of
  // one of this session's records on the same side.
  for (int32_t side = 0; side < 2; ++side) {
    match_records_local::MendCopy(RecS().copies[side], side);
    RecS().active_words[side] = match_records_local::Clamp(RecS().active_words[side], 0, MATCH_SIDE_PLAYERS);
  }
  return 1;
}

// Replaces both copies and all records, so row pointers taken before it no longer stand for the
// same players. The staff come after the sides because they start from the home side's first built
// row.
void Main_BuildGamePlayers() {
  using match_records_local::BuildSide;
  const TEAMDATA* teams[2] = {GameMode_GetHomeTeam(), GameMode_GetAwayTeam()};
  for (int32_t side = 0; side < 2; ++side) {
    TEAMDATA& copy = RecS().copies[side];
    // A missing team becomes an empty copy with a count of 0, and the loops below then simply do
    // nothing for that side.
    copy = teams[side] ? *teams[side] : TEAMDATA{};
    if (RosterRecord_IsWritable(&copy)) {
      // Cut before the records are built. A team of 15 players with room for 12 dresses its first
      // 12.
      copy.player_count = static_cast<uint8_t>(std::min<int32_t>(copy.player_count, MATCH_SIDE_PLAYERS));
      RosterRecord_MarkTeamModified(&copy);
    }
  }
  Match_Call("PlayerModel_ResetMatchRegistry");
  // Every record's packages are requested in one batch: a rebuild first
  // gives the former ones back.
  match_records_local::UnloadLoaders();
  PlayerLoader_BeginBatch();
  BuildSide(0);
  BuildSide(1);
  match_records_local::BuildStaff();
  PlayerLoader_FlushBatch();
  // Created players' faces compose in the background from here on.
  PlayerTexture_StartWorker(0);
  if (RecW().play_type() == 6) UniformCache_OpenRequested();
}

void Main_RebuildGamePlayers() {
  Main_BuildGamePlayers();
  Match_Call("PlayerModel_RegisterMatchModels");
}

// The models go first, while the walk over the records still works, and then the packages. The
// registry is released last.
void Main_ReleaseGamePlayerModels() {
  for (MATCH_PLAYER* r = Main_GetFirstGamePlayer(1); r; r = Main_GetNextGamePlayerOrStaff(r, 1))
    Match_Call("PlayerModel_ReleaseRecordModel");
  // The records stay readable after the match; only their packages go.
  match_records_local::UnloadLoaders();
  PlayerLoader_EndBatch();
  // In match state 2 the chosen uniforms are left alone; in other states both sides' choices are
  // set back to 0.
  if (Main_GetMatchState() != 2) {
    Match_CallWith("GameMode_SelectHomeUniform", 0);
    Match_CallWith("GameMode_SelectAwayUniform", 0);
  }
  Match_Call("PlayerModel_ReleaseMatchRegistry");
}

void Main_RefreshGamePlayerModels() {
  for (MATCH_PLAYER* r = Main_GetFirstGamePlayer(0); r; r = Main_GetNextGamePlayer(r))
    Match_Call("PLAYERMODEL_APPEARANCE::Refresh");
}

// Goes through the away side first and then the home side, active players only.
void Main_RefreshGamePlayerRows() {
  for (int32_t side : {1, 0})
    for (int32_t i = 0; i < Main_GetActiveCount(side); ++i)
      Main_RefreshGamePlayerRow(&RecS().players[side][i]);
}

// Resets only the active players' words, where the preparation of a new session resets the whole
// array.
void Main_ResetPlayerExtras() {
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i < Main_GetActiveCount(side); ++i) match_records_local::ResetExtra(RecS().extras[side][i]);
  match_records_local::ResetCourtSlots();
}

// The order matters: the play type is settled before the players are built, and the copies exist
// before tendencies are read from them. Each call has to be matched by Main_UnloadMatchContent,
// which releases the write lock taken here.
void Main_PrepareMatchSession(int32_t no_replay) {
  RosterData_PushWriteLock(0);
  // With this option set, side options, court places and extras outlive the preparation. The team
  // copies and tendencies are still made anew below.
  const int32_t keep = RecW().local_option('B');
  if (!keep) {
    std::memset(RecS().copies, 0, sizeof RecS().copies);
    RecS().active_words[0] = RecS().active_words[1] = 0;
    std::memset(RecS().side_block, 0, sizeof RecS().side_block);
  }
  RecS().no_replay = no_replay;
  Match_Call("GameMode_PrepareMatch");
  const int32_t type = RecW().play_type();
  // Without a replay, only play types 0, 3, 4 and 6 are kept; another one, such as 5, becomes 0.
  if (no_replay && type != 0 && type != 3 && type != 4 && type != 6) RecW().set_play_type(0);
  Match_Call("GameMode_AcquireSharedCache");
  Match_CallWith("PlayerModel_SetUniformCacheSlots", RecW().play_type() == 6 ? 10 : 0);
  Main_BuildGamePlayers();
  if (!keep) match_records_local::ResetCourtSlots();
  {
    const int32_t t = RecW().play_type();
    // Play types 4, 5 and 6 use a fixed count of 30 for both sides; the others ask for each side's
    // own count.
    const bool fixed = t == 4 || t == 5 || t == 6;
    Match_CallWith("PlayerModel_SetSideModelCount(0)", fixed ? 30 : RecW().home_model_count());
    Match_CallWith("PlayerModel_SetSideModelCount(1)", fixed ? 30 : RecW().away_model_count());
  }
  if (!keep) {
    for (auto& side : RecS().extras)
      for (auto& extra : side) match_records_local::ResetExtra(extra);
    match_records_local::FillSideOptions(0);
    match_records_local::FillSideOptions(1);
  }
  match_records_local::FillTendencies(0);
  match_records_local::FillTendencies(1);
  // Read before the match can change them, since Main_UnloadMatchContent writes these two back.
  RecS().rule_values[0] = RecW().rule_value(0);
  RecS().rule_values[1] = RecW().rule_value(1);
  Match_Call("RosterData_PrepareMatchStats");
  Match_Call("Audio_LoadMatchSpeech");
  Match_Call("Presentation_ResetTeaser");
  if (!RecW().is_teaser_bound()) Match_CallWith("Overlay_LoadStaticPackages", 0);
  Match_Call("Presentation_ResetFlow");
  Match_Call("ScriptBind_PrepareMatch");
  Match_Call("Arena_PrepareSceneModels");
  Match_Call("Overlay_ResetUiScenes");
  Match_CallWith("Player_SetHomeFlag", (match_records_local::TeamWord(&RecS().copies[0], 0) & 3) != 0 ? 1 : 0);
}

// The counterpart of Main_PrepareMatchSession. It must not run without one, because it writes back
// the rule values kept there and pops the write lock.
void Main_UnloadMatchContent() {
  Match_Call("Gfx_CallFrameHook");
  Match_Call("RosterData_EndMatchStats");
  Match_Call("Arena_ReleaseSceneModels");
  Match_Call("Anim_UnloadAnimationPackage");
  Match_Call("GAME_LOADER::Unload");
  Match_Call("Presentation_ReleaseFlow");
  Match_Call("Presentation_ReleaseTeaserPackages");
  Match_Call("Overlay_ReleaseStaticPackages");
  Main_ReleaseGamePlayerModels();
  if (RecW().is_override_enabled()) Match_Call("GameMode_EndOverride");
  // Put back after an override has ended, so the values kept from before the match are the last
  // ones written here.
  RecW().set_rule_value(0, RecS().rule_values[0]);
  RecW().set_rule_value(1, RecS().rule_values[1]);
  Match_Call("GameMode_SetOverrideState");
  Match_Call("FrontEnd_ResetDisplayOptions");
  Match_Call("PlayerModel_ReleaseUniformCache");
  Match_Call("GameMode_ReleaseSharedCache");
  RecS().no_replay = 0;
  // Last, so that the releases above still run under the lock taken at preparation.
  RosterData_PopWriteLock();
}

// The reel maker's session is ended first, while the match content is still loaded.
void Main_UnloadMatchContentForReplay() {
  if (RecW().is_reel_maker_busy()) Match_Call("Replay_EndReelMakerSession");
  Main_UnloadMatchContent();
}

void Main_SetEventPageWordA(int32_t value) { RecS().event_page_words[0] = value; }
int32_t Main_GetEventPageWordA() { return RecS().event_page_words[0]; }
void Main_SetEventPageWordB(int32_t value) { RecS().event_page_words[1] = value; }
int32_t Main_GetEventPageWordB() { return RecS().event_page_words[1]; }
void Main_SetMatchResultWord(int32_t value) { RecS().result_word = value; }
int32_t Main_GetMatchResultWord() { return RecS().result_word; }
// The pointer is kept as given and not owned; it has to stay valid until Main_ClearGameplayWords
// or the next call.
void Main_SetGameplayRecord(int32_t value, void* record) {
  RecS().gameplay_value = value;
  RecS().gameplay_record = record;
}
void* Main_GetGameplayRecord() { return RecS().gameplay_record; }
void Main_ClearGameplayWords() {
  RecS().gameplay_value = 0;
  RecS().gameplay_record = nullptr;
}
int32_t Main_IsNoReplayMatch() { return RecS().no_replay; }
