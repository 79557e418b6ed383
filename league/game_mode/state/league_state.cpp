/*
 * Holds the current league season in one static block, the league state followed by the two
 * playoff brackets, and gives the rest of the game its accessors, resets and save images. Small
 * stores go through guarded setters that do nothing while the roster is write-locked, whereas
 * saving and loading copy whole records as bytes. A load first checks the counts and cursors in a
 * private copy, and only then replaces the live record. Clearing zero-fills the records and then
 * lets the resets put in the values that are not zero. The season awards and the after-load pair
 * live in separate variables, outside both save images.
 */
#include "league/game_mode/state/league_state.h"

#include <cstring>

#include "league/game_mode/state/bit_stream.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace league_state_local {

struct STATE {
  // The player pointer is borrowed. An address means nothing in a saved file, which is one reason
  // to keep these entries out of LEAGUE_STATE.
  GAMEMODE_SEASON_AWARD awards[GAMEMODE_SEASON_AWARDS];
  STATE() {
    // Zeroed static storage would read as value id 0, so each entry is set to the same cleared
    // triple that the getter returns for a bad kind.
    for (GAMEMODE_SEASON_AWARD& a : awards) a = {-1, nullptr, -1};
  }
};
STATE state;


}  // namespace league_state_local

namespace LST = league_state_local;




// The free lists live in LEAGUE_STATE below, saved with it.

void GameMode_SetSeasonAward(int32_t kind, int32_t value_id, PLAYERDATA* player, int32_t value) {
  // Kinds 0 to 13 pass; 14 or -1 is dropped without a sign to the caller. The write lock is not
  // consulted here, unlike in the setters of the state record.
  if (kind < 0 || kind >= GAMEMODE_SEASON_AWARDS) return;
  LST::state.awards[kind] = {value_id, player, value};
}
GAMEMODE_SEASON_AWARD GameMode_GetSeasonAward(int32_t kind) {
  // The result is a copy, so changing it does not alter the table; use GameMode_SetSeasonAward for
  // that.
  if (kind < 0 || kind >= GAMEMODE_SEASON_AWARDS) return {-1, nullptr, -1};
  return LST::state.awards[kind];
}



// ------------------------------------------------- the league state record

namespace league_record_local {

// The state and the two brackets lie together, as the save image has them.
struct RECORDS {
  LEAGUE_STATE state;
  // LEAGUE_STATE is 490,840 bytes, a multiple of its 8-byte alignment, so the brackets begin at
  // exactly that offset with no gap.
  GAMEMODE_BRACKET brackets[2];
};

// A process starts with an empty league: the free lists hold no index.
RECORDS* MakeRecords() {
  // Static storage starts as zeros, and only the free-list entries are changed here. The other
  // empty markers, such as slot 255, are written by GameMode_ClearLeagueState.
  static RECORDS records;
  for (uint16_t& e : records.state.free_a_entries) e = 0xFFFF;
  for (uint16_t& e : records.state.free_b_entries) e = 0xFFFF;
  for (uint16_t& e : records.state.free_c_entries) e = 0xFFFF;
  return &records;
}
// Filled in during this unit's static initialisation. A static initialiser in another unit may run
// earlier and find the pointer still null, so the accessors are for use once the program has
// started.
RECORDS* const g_records = MakeRecords();
LEAGUE_STATE& State() { return g_records->state; }

// Copies the bytes instead of casting the pointer, so the address needs no particular alignment.
// The value comes out in the machine's own byte order.
template <typename T>
T Read(const uint8_t* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// Both ends are included. Callers pass a table's size as hi, so a count equal to the size (full)
// or a cursor one past the last entry is accepted.
int32_t InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Both numbers are compared with the table's size, not with each other: for the player list, 12000
// passes and 12001 or -1 fails.
int32_t FreeListFits(const GAMEMODE_FREE_LIST_COUNT& list, int32_t entries) {
  return InRange(list.count, 0, entries) && InRange(list.lowest, 0, entries);
}

// Only counts and cursors that index a table are checked: every other field
// is a value whose meaning belongs to its readers.
int32_t StateIsSound(const LEAGUE_STATE& s) {
  // Each count is paired with the size of its own table; mixing them up would let a count of 400,
  // right for the coach list, pass for the 250 team entries.
  if (!FreeListFits(s.free_a, GAMEMODE_PLAYER_STAT_FREE_ENTRIES)) return 0;
  if (!FreeListFits(s.free_b, GAMEMODE_TEAM_STAT_FREE_ENTRIES)) return 0;
  if (!FreeListFits(s.free_c, GAMEMODE_COACH_STAT_FREE_ENTRIES)) return 0;
  if (!InRange(s.league_event_count, 0, GAMEMODE_LEAGUE_EVENT_SLOTS)) return 0;
  if (!InRange(s.draft_round_count, 0, GAMEMODE_DRAFT_ROUNDS)) return 0;
  // 13 is allowed although the last round index is 12, and likewise pick 360 with a last index of
  // 359. Code that indexes with these cursors must therefore test for the end first.
  if (!InRange(s.draft_round, 0, GAMEMODE_DRAFT_ROUNDS)) return 0;
  if (!InRange(s.draft_pick, 0, GAMEMODE_DRAFT_PICKS)) return 0;
  // All 13 starts are checked, including those at or beyond draft_round_count, so unused ones must
  // hold a value in range too; the zero-fill of a cleared league does.
  for (int32_t start : s.draft_round_starts)
    if (!InRange(start, 0, GAMEMODE_DRAFT_PICKS)) return 0;
  // One count for each of the 31 feeds, each at most the 12 entries that a feed can hold.
  for (int32_t count : s.news_feed_counts)
    if (!InRange(count, 0, GAMEMODE_NEWS_FEED_ENTRIES)) return 0;
  return 1;
}

int32_t BracketIsSound(const GAMEMODE_BRACKET& b) {
  // The team count bounds the walks over seeds and series, a series length
  // the walk over its seven game dates.
  if (!InRange(b.value4064, 0, 16)) return 0;
  // The limit 7 equals the length of the series' values array. All 15 series are checked, whatever
  // the team count says.
  for (const GAMEMODE_BRACKET_SERIES& s : b.series)
    if (!InRange(s.value4, 0, 7)) return 0;
  return 1;
}

}  // namespace league_record_local

namespace LRL = league_record_local;

// The single gate for guarded stores: GAMEMODE_BITS::Set and GameMode_SetStateValue ask it on
// every call, so a lock taken between two stores stops the second one.
int32_t GameMode_IsLeagueStateWritable() { return RosterData_IsWriteLocked() ? 0 : 1; }

// Bits 20 and 21 are refused because they form the pair read by GameMode_GetLeagueFlagPair. With
// the word 0x1000, bit 12 reads 1 and bit 11 reads 0.
int32_t GameMode_GetLeagueFlag(const uint32_t* word, int32_t bit) {
  if (bit < 0 || bit > 19) return 0;
  return static_cast<int32_t>((*word >> bit) & 1u);
}
// Only the lowest bit of value counts: 1 and 3 set the flag, but 2 clears it. Pass 0 or 1, not
// just any non-zero number.
void GameMode_SetLeagueFlag(uint32_t* word, int32_t bit, int32_t value) {
  if (bit < 0 || bit > 19 || RosterData_IsWriteLocked()) return;
  *word = (*word & ~(1u << bit)) | ((static_cast<uint32_t>(value) & 1u) << bit);
}
int32_t GameMode_GetLeagueFlagPair(const uint32_t* word) { return GAMEMODE_BITS<20, 2>::Get(*word); }
// Keeps two bits of value, so 5 (binary 101) is stored as 1, and leaves the 20 single flags below
// untouched.
void GameMode_SetLeagueFlagPair(uint32_t* word, int32_t value) { GAMEMODE_BITS<20, 2>::Set(word, value); }

// Free lists of season-stat rows. An entry index outside the list reads as
// empty and stores nothing.
int32_t GameMode_GetFreePlayerStatCount() { return LRL::State().free_a.count; }
int32_t GameMode_GetFreePlayerStatLowWater() { return LRL::State().free_a.lowest; }
uint16_t GameMode_GetFreePlayerStatEntry(int32_t index) {
  return index >= 0 && index < GAMEMODE_PLAYER_STAT_FREE_ENTRIES ? LRL::State().free_a_entries[index] : 0xFFFF;
}
// Count, low water and entries are stored independently. Whoever takes or returns a row has to
// update them together, since nothing here keeps them in step.
void GameMode_SetFreePlayerStatCount(int32_t value) { GameMode_SetStateValue(&LRL::State().free_a.count, value); }
void GameMode_SetFreePlayerStatLowWater(int32_t value) { GameMode_SetStateValue(&LRL::State().free_a.lowest, value); }
void GameMode_SetFreePlayerStatEntry(int32_t index, uint16_t value) {
  if (index < 0 || index >= GAMEMODE_PLAYER_STAT_FREE_ENTRIES) return;
  GameMode_SetStateValue(&LRL::State().free_a_entries[index], value);
}

int32_t GameMode_GetFreeTeamStatCount() { return LRL::State().free_b.count; }
int32_t GameMode_GetFreeTeamStatLowWater() { return LRL::State().free_b.lowest; }
// The table is unsigned but the result is signed, so a stored 0xFFFF comes back as -1, the same
// answer as for an index outside the list.
int16_t GameMode_GetFreeTeamStatEntry(int32_t index) {
  if (index < 0 || index >= GAMEMODE_TEAM_STAT_FREE_ENTRIES) return -1;
  return static_cast<int16_t>(LRL::State().free_b_entries[index]);
}
void GameMode_SetFreeTeamStatCount(int32_t value) { GameMode_SetStateValue(&LRL::State().free_b.count, value); }
void GameMode_SetFreeTeamStatLowWater(int32_t value) { GameMode_SetStateValue(&LRL::State().free_b.lowest, value); }
void GameMode_SetFreeTeamStatEntry(int32_t index, int16_t value) {
  if (index < 0 || index >= GAMEMODE_TEAM_STAT_FREE_ENTRIES) return;
  // The cast turns -1 back into 0xFFFF, the empty marker that the getter converts the other way.
  GameMode_SetStateValue(&LRL::State().free_b_entries[index], static_cast<uint16_t>(value));
}

int32_t GameMode_GetFreeCoachStatCount() { return LRL::State().free_c.count; }
// Reads the same lowest field that the player and team lists expose as their low water; only the
// accessor's name differs.
int32_t GameMode_GetFreeCoachStatInitial() { return LRL::State().free_c.lowest; }
uint16_t GameMode_GetFreeCoachStatEntry(int32_t index) {
  return index >= 0 && index < GAMEMODE_COACH_STAT_FREE_ENTRIES ? LRL::State().free_c_entries[index] : 0xFFFF;
}
void GameMode_SetFreeCoachStatCount(int32_t value) { GameMode_SetStateValue(&LRL::State().free_c.count, value); }
void GameMode_SetFreeCoachStatInitial(int32_t value) { GameMode_SetStateValue(&LRL::State().free_c.lowest, value); }
void GameMode_SetFreeCoachStatEntry(int32_t index, uint16_t value) {
  if (index < 0 || index >= GAMEMODE_COACH_STAT_FREE_ENTRIES) return;
  GameMode_SetStateValue(&LRL::State().free_c_entries[index], value);
}

// Address getters.
LEAGUE_STATE* GameMode_GetLeagueState() { return &LRL::State(); }
GAMEMODE_BRACKET* GameMode_GetBracket(int32_t index) { return &LRL::g_records->brackets[index]; }
uint32_t* GameMode_GetSeasonFlagWord() { return &LRL::State().season_flags; }
TRADE_PROPOSAL* GameMode_GetTradeProposal(int32_t index) { return &LRL::State().trade_proposals[index]; }
TRADE_ITEM* GameMode_GetTradeItem(TRADE_PROPOSAL* proposal, int32_t index) { return &proposal->items[index]; }
CONTRACT_OFFER* GameMode_GetContractOffer(int32_t index) { return &LRL::State().contract_offers[index]; }
// The queue's storage is plain bytes here, so the slot address is computed by hand: index 3 starts
// at byte 48. The index is widened before the multiplication to do the sum in pointer width.
void* GameMode_GetLeagueEventSlot(int32_t index) {
  return LRL::State().league_events + static_cast<ptrdiff_t>(index) * GAMEMODE_LEAGUE_EVENT_BYTES;
}
GAMEMODE_CYCLE_ENTRY* GameMode_GetCycleEntry(int32_t index) { return &LRL::State().franchise_cycle.entries[index]; }
GAMEMODE_ENTRY552* GameMode_GetEntry552(int32_t index) { return &LRL::State().entries552[index]; }
GAMEMODE_ITEM20* GameMode_GetItem20(int32_t entry, int32_t item) { return &LRL::State().entries552[entry].items[item]; }
GAMEMODE_TEAM_ENTRY216* GameMode_GetTeamEntry216(int32_t slot) { return &LRL::State().team_entries216[slot]; }
GAMEMODE_ITEM28* GameMode_GetItem28(int32_t slot, int32_t item) {
  return &LRL::State().team_entries216[slot].items[item];
}
GAMEMODE_ENTRY256* GameMode_GetEntry256(int32_t index) { return &LRL::State().entries256[index]; }
GAMEMODE_ITEM48* GameMode_GetItem48(int32_t entry, int32_t item) { return &LRL::State().entries256[entry].items[item]; }
GAMEMODE_SUB12* GameMode_GetSub12(int32_t entry, int32_t item, int32_t sub) {
  return &LRL::State().entries256[entry].items[item].subs[sub];
}
// Points at the four bytes of one team, the form GameMode_ResetTeamCounters expects.
uint8_t* GameMode_GetTeamCounters(int32_t slot) { return LRL::State().team_counters[slot]; }
GAMEMODE_SLOT_ENTRY* GameMode_GetSlotEntry(int32_t team, int32_t index) {
  return &LRL::State().slot_entries[team][index];
}
GAMEMODE_FLAG_ENTRY* GameMode_GetFlagEntry(int32_t row, int32_t team) { return &LRL::State().flag_entries[row][team]; }
GAMEMODE_AWARD_ENTRY* GameMode_GetWeeklyAward(int32_t rookie, int32_t week, int32_t conference) {
  return &LRL::State().weekly_awards[rookie][week][conference];
}
GAMEMODE_AWARD_ENTRY* GameMode_GetMonthlyAward(int32_t rookie, int32_t month, int32_t conference) {
  return &LRL::State().monthly_awards[rookie][month][conference];
}
GAMEMODE_ENTRY24* GameMode_GetEntry24(int32_t row, int32_t team) { return &LRL::State().entries24[row][team]; }
uint32_t* GameMode_GetWordEntry(int32_t row, int32_t index) { return &LRL::State().word_entries[row][index]; }
GAMEMODE_NEWS_ENTRY* GameMode_GetNewsEntry(int32_t feed, int32_t index) {
  return &LRL::State().news_feeds[feed][index];
}
uint32_t* GameMode_GetLinkEntry(int32_t a, int32_t b, int32_t team) { return &LRL::State().link_entries[a][b][team]; }
GAMEMODE_BRACKET_SERIES* GameMode_GetBracketSeries(int32_t bracket, int32_t index) {
  return &LRL::g_records->brackets[bracket].series[index];
}

// Resets.
void GameMode_ResetTradeProposal(TRADE_PROPOSAL* p) {
  TRADE_PROPOSAL_FLAG16::Set(&p->word0, 0);
  TRADE_PROPOSAL_FLAG17::Set(&p->word0, 0);
  TRADE_PROPOSAL_STATE::Set(&p->word0, 0);
  GameMode_SetStateValue(&p->index, 0);
  GameMode_SetStateValue(&p->value6, 0);
  // Player 0xFFFF together with kind 0 is the end mark of the item list, so after the reset the
  // list ends at its first item.
  for (TRADE_ITEM& item : p->items) {
    GameMode_SetStateValue(&item.slot_a, 255);
    GameMode_SetStateValue(&item.slot_b, 255);
    GameMode_SetStateValue(&item.player, 0xFFFF);
    TRADE_ITEM_KIND::Set(&item.word4, 0);
    TRADE_ITEM_VALUE::Set(&item.word4, 0);
    TRADE_ITEM_FLAG::Set(&item.word4, 0);
  }
}

void GameMode_ResetContractOffer(CONTRACT_OFFER* o) {
  GameMode_SetStateValue(&o->player, 0xFFFF);
  GameMode_SetStateValue(&o->slot, 255);
  GameMode_SetStateValue(&o->years, 0);
  CONTRACT_OFFER_BYTE4::Set(&o->word4, 0);
  CONTRACT_OFFER_OPTION::Set(&o->word4, 0);
  CONTRACT_OFFER_FLAG9::Set(&o->word4, 0);
  CONTRACT_OFFER_FLAG10::Set(&o->word4, 0);
  // Zero here is what marks the offer's place in the table as free.
  CONTRACT_OFFER_IN_USE::Set(&o->word4, 0);
  CONTRACT_OFFER_KIND::Set(&o->word4, 0);
  CONTRACT_OFFER_STATUS::Set(&o->word4, 0);
  CONTRACT_OFFER_OPTION_VALUE::Set(&o->word4, 0);
  CONTRACT_OFFER_ROLE::Set(&o->word4, 0);
  GameMode_SetStateValue(&o->amount, 0);
}

void GameMode_ResetFranchiseCycle(GAMEMODE_FRANCHISE_CYCLE* c) {
  GAMEMODE_CYCLE_STATE::Set(&c->word0, 0);
  GAMEMODE_CYCLE_VALUE::Set(&c->word0, 0);
  GAMEMODE_CYCLE_FLAG::Set(&c->word0, 0);
  for (auto& table : c->tables)
    for (int32_t& v : table) GameMode_SetStateValue(&v, 0);
  // An entry's index needs 0xFFFF because 0 is a valid index; a zero-filled entry would seem to
  // refer to record 0.
  for (GAMEMODE_CYCLE_ENTRY& e : c->entries) {
    GAMEMODE_CYCLE_ENTRY_INDEX::Set(&e.word0, 0xFFFF);
    GAMEMODE_CYCLE_ENTRY_VALUE::Set(&e.word0, 0);
    for (auto& table : e.tables)
      for (int32_t& v : table) GameMode_SetStateValue(&v, 0);
  }
}

// All eight words go to 0, so GameMode_ClearLeagueState needs no call to this: its zero-fill has
// the same effect. The two block resets below are left out there for the same reason.
void GameMode_ResetSalaryParameters() {
  for (int32_t& v : LRL::State().salary) GameMode_SetStateValue(&v, 0);
}

void GameMode_ResetBlock77640() {
  GAMEMODE_BLOCK_77640& b = LRL::State().block77640;
  GameMode_SetStateValue(&b.value, 0);
  for (auto& table : b.tables)
    for (int32_t& v : table) GameMode_SetStateValue(&v, 0);
}

void GameMode_ResetBlock77884() {
  GAMEMODE_BLOCK_77884& b = LRL::State().block77884;
  GameMode_SetStateValue(&b.value, 0);
  // Only bits 0-4 of word0 and the 16-bit value are cleared; the remaining bits and the padding
  // stay as they were.
  for (GAMEMODE_SHORT_ENTRY& e : b.entries) {
    GAMEMODE_SHORT_ENTRY_VALUE::Set(&e.word0, 0);
    GameMode_SetStateValue(&e.value, 0);
  }
}

// Expects four bytes: the first takes the marker 255 and the other three count from 0.
void GameMode_ResetTeamCounters(uint8_t* counters) {
  GameMode_SetStateValue(&counters[0], 255);
  for (int32_t i = 1; i < 4; ++i) GameMode_SetStateValue(&counters[i], 0);
}

void GameMode_ResetFlagEntry(GAMEMODE_FLAG_ENTRY* e) {
  GAMEMODE_FLAG_ENTRY_INDEX::Set(&e->word0, 0xFFFF);
  GAMEMODE_FLAG_ENTRY_VALUE::Set(&e->word0, 0);
  GAMEMODE_FLAG_ENTRY_FLAG21::Set(&e->word0, 0);
  GAMEMODE_FLAG_ENTRY_FLAG22::Set(&e->word0, 0);
  GAMEMODE_FLAG_ENTRY_FLAG23::Set(&e->word0, 0);
  // Stops after three bytes; the fourth is not part of the entry's described fields and keeps its
  // content.
  for (int32_t i = 0; i < 3; ++i) GameMode_SetStateValue(&e->bytes[i], 0);
}

void GameMode_ResetAwardEntry(GAMEMODE_AWARD_ENTRY* e) {
  GameMode_SetStateValue(&e->player, 0xFFFF);
  GameMode_SetStateValue(&e->slot, 255);
}

void GameMode_ResetEntry24(GAMEMODE_ENTRY24* e) {
  for (GAMEMODE_PAIR_ITEM& item : e->items) {
    GAMEMODE_PAIR_ITEM_VALUE::Set(&item.word0, 0);
    GameMode_SetStateValue(&item.index4, 0xFFFF);
    GameMode_SetStateValue(&item.index6, 0xFFFF);
  }
  GameMode_SetStateValue(&e->value16, 0);
  GAMEMODE_ENTRY24_A::Set(&e->word20, 0);
  GAMEMODE_ENTRY24_B::Set(&e->word20, 0);
  GAMEMODE_ENTRY24_C::Set(&e->word20, 0);
  // The one flag whose reset value is 1. A zero-fill alone would leave it off, so these entries
  // must always go through this reset.
  GAMEMODE_ENTRY24_FLAG::Set(&e->word20, 1);
}

// Field B sits at bits 6-21, so a word that was zero becomes 0x003FFFC0.
void GameMode_ResetWordEntry(uint32_t* e) {
  GAMEMODE_WORD_ENTRY_A::Set(e, 0);
  GAMEMODE_WORD_ENTRY_B::Set(e, 0xFFFF);
  GAMEMODE_WORD_ENTRY_C::Set(e, 0);
}

// Starting from a zero word this gives 0x0000FFFF: both slot bytes at 255 and all else 0.
void GameMode_ResetLinkEntry(uint32_t* e) { GameMode_SetLinkEntry(e, 255, 255, 0, 0, 0); }

// Each argument is cut to its field's width and bits 24-31 are kept. For example, a 3, b 7, kind
// 1, value 4 and flag 1 turn a zero word into 0x00910703.
void GameMode_SetLinkEntry(uint32_t* e, int32_t a, int32_t b, int32_t kind, int32_t value, int32_t flag) {
  GAMEMODE_LINK_ENTRY_A::Set(e, a);
  GAMEMODE_LINK_ENTRY_B::Set(e, b);
  GAMEMODE_LINK_ENTRY_KIND::Set(e, kind);
  GAMEMODE_LINK_ENTRY_VALUE::Set(e, value);
  GAMEMODE_LINK_ENTRY_FLAG::Set(e, flag);
}

// Touches only the 70 indices (7 items of 2 rows of 5). The items' other words and the entry's
// five values keep what they hold, unless the caller zeroed them first.
void GameMode_ResetTeamEntry216(GAMEMODE_TEAM_ENTRY216* e) {
  for (GAMEMODE_ITEM28& item : e->items)
    for (auto& row : item.indices)
      for (uint16_t& index : row) GameMode_SetStateValue(&index, 0xFFFF);
}

// The series length value4 and values 2 to 6 are not written. From a zero word, the three slot
// fields at 255 fill bits 2-25 and give 0x03FFFFFC.
void GameMode_ResetBracketSeries(GAMEMODE_BRACKET_SERIES* s) {
  GAMEMODE_SERIES_VALUE::Set(&s->word0, 0);
  GAMEMODE_SERIES_SLOT_A::Set(&s->word0, 255);
  GAMEMODE_SERIES_SLOT_B::Set(&s->word0, 255);
  GAMEMODE_SERIES_SLOT_C::Set(&s->word0, 255);
  GAMEMODE_SERIES_VALUE_D::Set(&s->word0, 0);
  GAMEMODE_SERIES_VALUE_E::Set(&s->word0, 0);
  GameMode_SetStateValue(&s->values[0], 0);
  GameMode_SetStateValue(&s->values[1], 0);
}

// Leaves word0 and values4 alone, and through the series reset the series lengths as well.
// GameMode_ClearLeagueState zero-fills the bracket before calling this, which covers them.
void GameMode_ResetBracket(GAMEMODE_BRACKET* b) {
  for (auto& row : b->rows)
    for (uint8_t& slot : row) GameMode_SetStateValue(&slot, 255);
  for (uint8_t& slot : b->bytes32) GameMode_SetStateValue(&slot, 255);
  for (int32_t& v : b->values40) GameMode_SetStateValue(&v, 0);
  for (GAMEMODE_BRACKET_SERIES& s : b->series) GameMode_ResetBracketSeries(&s);
  GameMode_SetStateValue(&b->value4060, 0);
  GameMode_SetStateValue(&b->value4064, 0);
}

void GameMode_CopyItem48(GAMEMODE_ITEM48* to, const GAMEMODE_ITEM48* from) {
  // The lock is tested once for all 48 bytes, so the item is copied whole or not at all. The two
  // items must not partly overlap, as memcpy requires.
  if (GameMode_IsLeagueStateWritable()) std::memcpy(to, from, sizeof *to);
}

void RosterData_ClearRecordFlags(void* record) {
  // The flags share one byte; a whole word would reach past small records.
  uint8_t* byte = static_cast<uint8_t*>(record);
  // The masks for bits 0-1, 2-6 and 7 cover the byte without overlap, so with the lock open the
  // byte ends as 0.
  static constexpr uint8_t kFields[3] = {0x03, 0x7C, 0x80};
  for (uint8_t mask : kFields)
    if (!RosterData_IsWriteLocked()) *byte = static_cast<uint8_t>(*byte & ~mask);
}

void RosterData_CopyRecordFlags(void* to, const void* from) {
  uint8_t* byte = static_cast<uint8_t*>(to);
  // The source byte is read once before any store, so passing the same record twice is harmless.
  // With the lock open, all three fields together carry over the whole byte: 0xA5 arrives as 0xA5.
  const uint8_t source = *static_cast<const uint8_t*>(from);
  static constexpr uint8_t kFields[3] = {0x03, 0x7C, 0x80};
  for (uint8_t mask : kFields)
    if (!RosterData_IsWriteLocked()) *byte = static_cast<uint8_t>((*byte & ~mask) | (source & mask));
}

void GameMode_ClearLeagueState() {
  // Tested up front because the raw fills below do not look at the lock. Without it, a locked
  // league would be wiped while the guarded resets were skipped. The caller is not told when
  // nothing was done.
  if (!GameMode_IsLeagueStateWritable()) return;
  LEAGUE_STATE& s = LRL::State();
  // Must come before the resets, which write only some fields and count on the rest being zero. It
  // also clears the padding, so saved images carry no leftover bytes there.
  std::memset(&s, 0, sizeof s);
  for (uint16_t& e : s.free_a_entries) e = 0xFFFF;
  for (uint16_t& e : s.free_b_entries) e = 0xFFFF;
  for (uint16_t& e : s.free_c_entries) e = 0xFFFF;
  // The participants are single bytes, so a byte fill of 255 marks every one as empty.
  std::memset(s.draft_participants, 255, sizeof s.draft_participants);
  GameMode_ResetFranchiseCycle(&s.franchise_cycle);
  for (TRADE_PROPOSAL& p : s.trade_proposals) GameMode_ResetTradeProposal(&p);
  for (CONTRACT_OFFER& o : s.contract_offers) GameMode_ResetContractOffer(&o);
  for (GAMEMODE_TEAM_ENTRY216& e : s.team_entries216) GameMode_ResetTeamEntry216(&e);
  for (auto& c : s.team_counters) GameMode_ResetTeamCounters(c);
  for (auto& team : s.slot_entries)
    for (GAMEMODE_SLOT_ENTRY& e : team) {
      // There is no reset function for these entries: the two markers are set here, and the 3-bit
      // value and value4 keep the zero from the fill.
      GAMEMODE_SLOT_ENTRY_INDEX::Set(&e.word0, 0xFFFF);
      GAMEMODE_SLOT_ENTRY_SLOT::Set(&e.word0, 255);
    }
  for (auto& row : s.flag_entries)
    for (GAMEMODE_FLAG_ENTRY& e : row) GameMode_ResetFlagEntry(&e);
  for (auto& table : s.weekly_awards)
    for (auto& week : table)
      for (GAMEMODE_AWARD_ENTRY& e : week) GameMode_ResetAwardEntry(&e);
  for (auto& table : s.monthly_awards)
    for (auto& month : table)
      for (GAMEMODE_AWARD_ENTRY& e : month) GameMode_ResetAwardEntry(&e);
  for (auto& row : s.entries24)
    for (GAMEMODE_ENTRY24& e : row) GameMode_ResetEntry24(&e);
  for (auto& row : s.word_entries)
    for (uint32_t& e : row) GameMode_ResetWordEntry(&e);
  for (auto& a : s.link_entries)
    for (auto& b : a)
      for (uint32_t& e : b) GameMode_ResetLinkEntry(&e);
  // The brackets lie behind the state, outside the sizeof used above, so they need a fill of their
  // own.
  for (GAMEMODE_BRACKET& b : LRL::g_records->brackets) {
    std::memset(&b, 0, sizeof b);
    GameMode_ResetBracket(&b);
  }
}

// References.
PLAYERDATA* RosterData_GetPlayerOrNull(uint16_t index) {
  // The marker is caught before the lookup, so 0xFFFF is never used as a roster index. Other
  // indices are passed on unchecked.
  return index == 0xFFFF ? nullptr : RosterData_GetPlayer(index);
}
TEAMDATA* RosterData_GetTeamBySlotOrNull(uint8_t slot) { return slot == 0xFF ? nullptr : GameMode_GetTeamBySlot(slot); }
COACHDATA* RosterData_GetStaffOrNull(uint16_t index) {
  // Staff come from roster table 17; RosterData_GetStaffSlot must use the same table number for
  // the two to be inverses.
  return index == 0xFFFF ? nullptr : static_cast<COACHDATA*>(RosterData_GetTableRecord(17, index));
}
uint16_t RosterData_GetPlayerSlot(const PLAYERDATA* player) { return player ? player->player_slot : 0xFFFF; }
uint8_t RosterData_GetTeamSlot(const TEAMDATA* team) {
  // The slot is cut to a byte, so a result of -1 would read as 0xFF, the same as no team.
  return team ? static_cast<uint8_t>(GameMode_GetTeamSlot(team)) : 0xFF;
}
uint16_t RosterData_GetStaffSlot(const COACHDATA* staff) {
  // A null record and a negative lookup result both end as 0xFFFF, the marker that
  // RosterData_GetStaffOrNull turns back into null.
  const int32_t index = staff ? RosterData_GetTableRecordIndex(17, staff) : -1;
  return index < 0 ? 0xFFFF : static_cast<uint16_t>(index);
}
// Fits records that begin with a 16-bit player index and have the slot in the third byte, as
// CONTRACT_OFFER and GAMEMODE_AWARD_ENTRY do. Moving either field would break this function and
// the next.
PLAYERDATA* RosterData_GetRecordPlayer(const void* record) {
  return RosterData_GetPlayerOrNull(LRL::Read<uint16_t>(static_cast<const uint8_t*>(record)));
}
TEAMDATA* RosterData_GetRecordTeam(const void* record) {
  return RosterData_GetTeamBySlotOrNull(static_cast<const uint8_t*>(record)[2]);
}

// Bit-stream forms.
void GameMode_WriteTradeProposal(BIT_STREAM* s, const TRADE_PROPOSAL* p) {
  // The fields carry no tags, so order and widths must match GameMode_ReadTradeProposal exactly. A
  // proposal takes 56 bits plus 40 for each of its 12 items, 536 in all.
  s->WriteBits(8, static_cast<uint32_t>(TRADE_PROPOSAL_BYTE0::Get(p->word0)));
  s->WriteBits(8, static_cast<uint32_t>(TRADE_PROPOSAL_TEAM::Get(p->word0)));
  s->WriteBits(1, static_cast<uint32_t>(TRADE_PROPOSAL_FLAG16::Get(p->word0)));
  s->WriteBits(1, static_cast<uint32_t>(TRADE_PROPOSAL_FLAG17::Get(p->word0)));
  s->WriteBits(6, static_cast<uint32_t>(TRADE_PROPOSAL_STATE::Get(p->word0)));
  s->WriteBits(16, p->index);
  // The cast to 16 bits keeps a negative value from spreading into the upper half: -1 is passed as
  // 0xFFFF, not 0xFFFFFFFF.
  s->WriteBits(16, static_cast<uint16_t>(p->value6));
  // All 12 items are written, even those past the end mark, so the length is fixed and no count
  // has to be sent.
  for (const TRADE_ITEM& item : p->items) {
    s->WriteBits(8, item.slot_a);
    s->WriteBits(8, item.slot_b);
    s->WriteBits(16, item.player);
    s->WriteBits(2, static_cast<uint32_t>(TRADE_ITEM_KIND::Get(item.word4)));
    s->WriteBits(5, static_cast<uint32_t>(TRADE_ITEM_VALUE::Get(item.word4)));
    s->WriteBits(1, static_cast<uint32_t>(TRADE_ITEM_FLAG::Get(item.word4)));
  }
}

void GameMode_ReadTradeProposal(BIT_STREAM* s, TRADE_PROPOSAL* p) {
  // Lifts the write lock for the stores below. With it in force the bits would still be taken from
  // the stream but not stored. It must be paired with the pop at the end, so do not add a return
  // in between.
  RosterData_PushWriteLock(0);
  TRADE_PROPOSAL_BYTE0::Set(&p->word0, static_cast<int64_t>(s->ReadBits(8)));
  TRADE_PROPOSAL_TEAM::Set(&p->word0, static_cast<int64_t>(s->ReadBits(8)));
  TRADE_PROPOSAL_FLAG16::Set(&p->word0, static_cast<int64_t>(s->ReadBits(1)));
  TRADE_PROPOSAL_FLAG17::Set(&p->word0, static_cast<int64_t>(s->ReadBits(1)));
  // The six bits arrive unsigned, but the field's Get extends the sign: a stored 63 reads as -1.
  TRADE_PROPOSAL_STATE::Set(&p->word0, static_cast<int64_t>(s->ReadBits(6)));
  GameMode_SetStateValue(&p->index, s->ReadBits(16));
  // Storing into the signed 16-bit field restores the sign, so 0xFFFF becomes -1 again.
  GameMode_SetStateValue(&p->value6, static_cast<uint16_t>(s->ReadBits(16)));
  for (TRADE_ITEM& item : p->items) {
    GameMode_SetStateValue(&item.slot_a, s->ReadBits(8));
    GameMode_SetStateValue(&item.slot_b, s->ReadBits(8));
    GameMode_SetStateValue(&item.player, s->ReadBits(16));
    TRADE_ITEM_KIND::Set(&item.word4, static_cast<int64_t>(s->ReadBits(2)));
    TRADE_ITEM_VALUE::Set(&item.word4, static_cast<int64_t>(s->ReadBits(5)));
    TRADE_ITEM_FLAG::Set(&item.word4, static_cast<int64_t>(s->ReadBits(1)));
  }
  RosterData_PopWriteLock();
}

// Takes 91 bits in the order GameMode_ReadContractOffer reads them; a change of width or order has
// to be made in both.
void GameMode_WriteContractOffer(BIT_STREAM* s, const CONTRACT_OFFER* o) {
  const uint32_t w = o->word4;
  s->WriteBits(16, o->player);
  s->WriteBits(8, o->slot);
  s->WriteBits(8, o->years);
  s->WriteBits(8, static_cast<uint32_t>(CONTRACT_OFFER_BYTE4::Get(w)));
  s->WriteBits(1, static_cast<uint32_t>(CONTRACT_OFFER_OPTION::Get(w)));
  s->WriteBits(1, static_cast<uint32_t>(CONTRACT_OFFER_FLAG9::Get(w)));
  s->WriteBits(1, static_cast<uint32_t>(CONTRACT_OFFER_FLAG10::Get(w)));
  s->WriteBits(4, static_cast<uint32_t>(CONTRACT_OFFER_IN_USE::Get(w)));
  s->WriteBits(3, static_cast<uint32_t>(CONTRACT_OFFER_KIND::Get(w)));
  s->WriteBits(3, static_cast<uint32_t>(CONTRACT_OFFER_STATUS::Get(w)));
  s->WriteBits(3, static_cast<uint32_t>(CONTRACT_OFFER_OPTION_VALUE::Get(w)));
  s->WriteBits(3, static_cast<uint32_t>(CONTRACT_OFFER_ROLE::Get(w)));
  s->WriteBits(32, static_cast<uint32_t>(o->amount));
}

// As with trade proposals, the lock is lifted for the whole read and put back at the end. Bits
// 27-31 of word4 are not sent, so the target's own bits stay there.
void GameMode_ReadContractOffer(BIT_STREAM* s, CONTRACT_OFFER* o) {
  RosterData_PushWriteLock(0);
  GameMode_SetStateValue(&o->player, s->ReadBits(16));
  GameMode_SetStateValue(&o->slot, s->ReadBits(8));
  GameMode_SetStateValue(&o->years, s->ReadBits(8));
  CONTRACT_OFFER_BYTE4::Set(&o->word4, static_cast<int64_t>(s->ReadBits(8)));
  CONTRACT_OFFER_OPTION::Set(&o->word4, static_cast<int64_t>(s->ReadBits(1)));
  CONTRACT_OFFER_FLAG9::Set(&o->word4, static_cast<int64_t>(s->ReadBits(1)));
  CONTRACT_OFFER_FLAG10::Set(&o->word4, static_cast<int64_t>(s->ReadBits(1)));
  CONTRACT_OFFER_IN_USE::Set(&o->word4, static_cast<int64_t>(s->ReadBits(4)));
  CONTRACT_OFFER_KIND::Set(&o->word4, static_cast<int64_t>(s->ReadBits(3)));
  CONTRACT_OFFER_STATUS::Set(&o->word4, static_cast<int64_t>(s->ReadBits(3)));
  // A signed 3-bit field: 7 from the stream reads back as -1 and 4 as -4.
  CONTRACT_OFFER_OPTION_VALUE::Set(&o->word4, static_cast<int64_t>(s->ReadBits(3)));
  CONTRACT_OFFER_ROLE::Set(&o->word4, static_cast<int64_t>(s->ReadBits(3)));
  GameMode_SetStateValue(&o->amount, static_cast<uint32_t>(s->ReadBits(32)));
  RosterData_PopWriteLock();
}

// Whole records. The blocks are byte images placed at the start of the
// buffer given: nothing about them depends on where the buffer lies.
int32_t GameMode_GetLeagueStateSize() { return GAMEMODE_LEAGUE_STATE_SIZE; }

// The buffer must have room for GameMode_GetLeagueStateSize bytes. The brackets are not included;
// GameMode_SaveBrackets writes them as a separate block.
void GameMode_SaveLeagueState(void* buffer) { std::memcpy(buffer, &LRL::State(), sizeof(LEAGUE_STATE)); }

int32_t GameMode_LoadLeagueState(const void* buffer) {
  if (!buffer) return 0;
  // Checked in a copy, so that a refused block leaves the league as it was.
  static LEAGUE_STATE candidate;
  // No length is passed, so the buffer must hold a complete record. It needs no alignment, because
  // it is only read bytewise.
  std::memcpy(&candidate, buffer, sizeof candidate);
  if (!LRL::StateIsSound(candidate)) return 0;
  std::memcpy(&LRL::State(), &candidate, sizeof candidate);
  // Reached only when the block was accepted, so a refused load leaves the user team as it was
  // too.
  GameMode_SetFranchiseUserTeam(GameMode_GetLeagueMode() == 3 ? GameMode_GetTeamBySlot(0) : GameMode_GetUserTeam());
  return 1;
}

int32_t GameMode_ValidateLeagueState(const void* buffer) {
  if (!buffer) return 0;
  // At 490,840 bytes the copy is kept in static storage instead of on the stack. Calls share it,
  // so two must not run at the same time.
  static LEAGUE_STATE candidate;
  std::memcpy(&candidate, buffer, sizeof candidate);
  return LRL::StateIsSound(candidate) ? 1 : 0;
}

int32_t GameMode_ValidateBrackets(const void* buffer) {
  if (!buffer) return 0;
  // Both brackets are 8,136 bytes together, small enough here for a local copy.
  GAMEMODE_BRACKET candidate[2];
  std::memcpy(candidate, buffer, sizeof candidate);
  return LRL::BracketIsSound(candidate[0]) && LRL::BracketIsSound(candidate[1]) ? 1 : 0;
}

int32_t GameMode_GetBracketsSize() { return GAMEMODE_BRACKETS_SIZE; }

void GameMode_SaveBrackets(void* buffer) { std::memcpy(buffer, LRL::g_records->brackets, GAMEMODE_BRACKETS_SIZE); }

int32_t GameMode_LoadBrackets(const void* buffer) {
  if (!buffer) return 0;
  GAMEMODE_BRACKET candidate[2];
  std::memcpy(candidate, buffer, sizeof candidate);
  // One unsound bracket refuses both, so the pair in memory is never a mix of old and loaded
  // records.
  if (!LRL::BracketIsSound(candidate[0]) || !LRL::BracketIsSound(candidate[1])) return 0;
  std::memcpy(LRL::g_records->brackets, candidate, sizeof candidate);
  return 1;
}

namespace league_state_after_load {
int32_t flag = 0;
// Only the address is kept and nothing here frees it, so the object must outlive its use by
// whoever fetches it.
void* object = nullptr;
}  // namespace league_state_after_load

// The parameter hides a plain use of the variable's name, so the target is written with its
// namespace.
void GameMode_SetAfterLoadFlag(int32_t flag) { league_state_after_load::flag = flag; }
int32_t GameMode_GetAfterLoadFlag() { return league_state_after_load::flag; }
void GameMode_SetAfterLoadObject(void* object) { league_state_after_load::object = object; }
void* GameMode_GetAfterLoadObject() { return league_state_after_load::object; }
