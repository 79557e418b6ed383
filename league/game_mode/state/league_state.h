// The league state: the three free lists of season-stat rows and the 14
// season-award entries that the roster database needs, and the record of the
// current season's tables below. Main thread.
#pragma once
#include <cstddef>
#include <cstdint>

struct TEAMDATA;
struct STADIUMDATA;

// The free lists of season-stat rows, saved with the league. Every store is
// skipped while the roster is write-locked; an entry index outside the list
// reads as empty (0xFFFF, or -1 for the team list) and stores nothing.
constexpr int32_t GAMEMODE_PLAYER_STAT_FREE_ENTRIES = 12000;
constexpr int32_t GAMEMODE_TEAM_STAT_FREE_ENTRIES = 250;
constexpr int32_t GAMEMODE_COACH_STAT_FREE_ENTRIES = 400;
int32_t GameMode_GetFreePlayerStatCount();
int32_t GameMode_GetFreePlayerStatLowWater();
uint16_t GameMode_GetFreePlayerStatEntry(int32_t index);
void GameMode_SetFreePlayerStatCount(int32_t value);
void GameMode_SetFreePlayerStatLowWater(int32_t value);
void GameMode_SetFreePlayerStatEntry(int32_t index, uint16_t value);
int32_t GameMode_GetFreeTeamStatCount();
int32_t GameMode_GetFreeTeamStatLowWater();
int16_t GameMode_GetFreeTeamStatEntry(int32_t index);
void GameMode_SetFreeTeamStatCount(int32_t value);
void GameMode_SetFreeTeamStatLowWater(int32_t value);
void GameMode_SetFreeTeamStatEntry(int32_t index, int16_t value);
int32_t GameMode_GetFreeCoachStatCount();
int32_t GameMode_GetFreeCoachStatInitial();
uint16_t GameMode_GetFreeCoachStatEntry(int32_t index);
void GameMode_SetFreeCoachStatCount(int32_t value);
void GameMode_SetFreeCoachStatInitial(int32_t value);
void GameMode_SetFreeCoachStatEntry(int32_t index, uint16_t value);

// The 14 season-award entries; (kind, -1, null, -1) clears one. A kind
// outside 0..13 stores nothing and reads the cleared entry.
struct PLAYERDATA;
constexpr int32_t GAMEMODE_SEASON_AWARDS = 14;
struct GAMEMODE_SEASON_AWARD {
  int32_t value_id;
  PLAYERDATA* player;
  int32_t value;
};
void GameMode_SetSeasonAward(int32_t kind, int32_t value_id, PLAYERDATA* player, int32_t value);
GAMEMODE_SEASON_AWARD GameMode_GetSeasonAward(int32_t kind);


// ------------------------------------------------- the league state record
//
// LEAGUE_STATE holds the tables of the current season; it is saved and
// loaded whole, byte for byte, so every offset below is also a file offset
// (little-endian). It is followed in memory by the two playoff bracket
// records, saved as one 8,136-byte block. Every field is read and written
// through an accessor: plain fields through GameMode_SetStateValue, packed
// fields through GAMEMODE_BITS. A setter writes nothing while the roster is
// write-locked (RosterData_IsWriteLocked), sets no modified mark, and keeps
// the low bits of the value that fit the field and every other bit of its
// word. Address getters do not check indices; callers keep to the counts.

struct PLAYERDATA;
struct COACHDATA;

int32_t GameMode_IsLeagueStateWritable();

// A packed field of a 32-bit word: bits First .. First + Width - 1.
template <int First, int Width, bool Signed = false>
struct GAMEMODE_BITS {
  static_assert(First >= 0 && Width >= 1 && First + Width <= 32, "field outside its word");
  static constexpr uint32_t kMask = Width == 32 ? 0xFFFFFFFFu : ((1u << Width) - 1u);
  static int32_t Get(uint32_t word) {
    const uint32_t v = (word >> First) & kMask;
    if constexpr (Signed) {
      const uint32_t sign = 1u << (Width - 1);
      return static_cast<int32_t>((v ^ sign) - sign);
    }
    return static_cast<int32_t>(v);
  }
  static void Set(uint32_t* word, int64_t value) {
    if (!GameMode_IsLeagueStateWritable()) return;
    *word = (*word & ~(kMask << First)) | ((static_cast<uint32_t>(value) & kMask) << First);
  }
};

// Guarded store of a plain field; the value is cut to the field's type.
template <typename T, typename V>
void GameMode_SetStateValue(T* field, V value) {
  if (!GameMode_IsLeagueStateWritable()) return;
  *field = static_cast<T>(value);
}

// The season flag word (and LEAGUE_OPTIONS, whose bits 0-3 share its shape):
// bits 0-19 single flags, bits 20-21 one 2-bit value.
constexpr int32_t GAMEMODE_SEASON_FLAG_EVENTS_BUSY = 11;
constexpr int32_t GAMEMODE_SEASON_FLAG_SIMULATE_ALL = 12;
constexpr int32_t GAMEMODE_SEASON_FLAG_PLAY_ALL = 13;
// Set while the tournament bracket (bracket 1) runs; its final clears it.
constexpr int32_t GAMEMODE_SEASON_FLAG_TOURNAMENT = 14;
constexpr int32_t GAMEMODE_SEASON_FLAG_DRAFT_TIMED = 15;
constexpr int32_t GAMEMODE_SEASON_FLAG_DRAFT_FINISHED = 16;
constexpr int32_t GAMEMODE_SEASON_FLAG_FANTASY_DRAFT = 17;
// Bits outside 0..19 read 0 and store nothing.
int32_t GameMode_GetLeagueFlag(const uint32_t* word, int32_t bit);
void GameMode_SetLeagueFlag(uint32_t* word, int32_t bit, int32_t value);
int32_t GameMode_GetLeagueFlagPair(const uint32_t* word);
void GameMode_SetLeagueFlagPair(uint32_t* word, int32_t value);

// byte 0 | slot byte 1 | flags 16, 17 | state, signed 6 bits 18-23
// (0 free, a new proposal 2).
struct TRADE_ITEM {
  uint8_t slot_a;  // 255 none
  uint8_t slot_b;
  uint16_t player;  // 0xFFFF none
  uint32_t word4;   // kind 0-1, value 2-6, flag 7
};
static_assert(sizeof(TRADE_ITEM) == 8);
static_assert(offsetof(TRADE_ITEM, slot_b) == 1 && offsetof(TRADE_ITEM, player) == 2 && offsetof(TRADE_ITEM, word4) == 4);
constexpr int32_t GAMEMODE_TRADE_ITEMS = 12;
struct TRADE_PROPOSAL {
  uint32_t word0;
  uint16_t index;  // its own place in the table
  int16_t value6;
  TRADE_ITEM items[GAMEMODE_TRADE_ITEMS];  // ends at kind 0 with player 0xFFFF
};
static_assert(sizeof(TRADE_PROPOSAL) == 104);
static_assert(offsetof(TRADE_PROPOSAL, index) == 4 && offsetof(TRADE_PROPOSAL, value6) == 6);
static_assert(offsetof(TRADE_PROPOSAL, items) == 8);
using TRADE_PROPOSAL_BYTE0 = GAMEMODE_BITS<0, 8>;
using TRADE_PROPOSAL_TEAM = GAMEMODE_BITS<8, 8>;
using TRADE_PROPOSAL_FLAG16 = GAMEMODE_BITS<16, 1>;
using TRADE_PROPOSAL_FLAG17 = GAMEMODE_BITS<17, 1>;
using TRADE_PROPOSAL_STATE = GAMEMODE_BITS<18, 6, true>;
using TRADE_ITEM_KIND = GAMEMODE_BITS<0, 2>;
using TRADE_ITEM_VALUE = GAMEMODE_BITS<2, 5>;
using TRADE_ITEM_FLAG = GAMEMODE_BITS<7, 1>;

struct CONTRACT_OFFER {
  uint16_t player;  // 0xFFFF none
  uint8_t slot;     // offering team, 255 none
  uint8_t years;
  uint32_t word4;
  int32_t amount;
};
static_assert(sizeof(CONTRACT_OFFER) == 12);
static_assert(offsetof(CONTRACT_OFFER, slot) == 2 && offsetof(CONTRACT_OFFER, word4) == 4);
static_assert(offsetof(CONTRACT_OFFER, amount) == 8);
using CONTRACT_OFFER_BYTE4 = GAMEMODE_BITS<0, 8>;
using CONTRACT_OFFER_OPTION = GAMEMODE_BITS<8, 1>;
using CONTRACT_OFFER_FLAG9 = GAMEMODE_BITS<9, 1>;
using CONTRACT_OFFER_FLAG10 = GAMEMODE_BITS<10, 1>;
using CONTRACT_OFFER_IN_USE = GAMEMODE_BITS<11, 4>;  // 0 free
using CONTRACT_OFFER_KIND = GAMEMODE_BITS<15, 3>;
using CONTRACT_OFFER_STATUS = GAMEMODE_BITS<18, 3>;
using CONTRACT_OFFER_OPTION_VALUE = GAMEMODE_BITS<21, 3, true>;
using CONTRACT_OFFER_ROLE = GAMEMODE_BITS<24, 3>;

struct GAMEMODE_DRAFT_PICK {
  uint16_t participant;
  uint16_t player;
};
struct GAMEMODE_FREE_LIST_COUNT {
  int32_t count;
  int32_t lowest;  // since the last rebuild
};

// Franchise cycle: state byte 0-7 (80 on, 79 off), value 8-23, flag 24.
struct GAMEMODE_CYCLE_ENTRY {
  uint32_t word0;  // index 0-15 (0xFFFF none), value 16-18
  int32_t tables[5][30];
};
static_assert(sizeof(GAMEMODE_CYCLE_ENTRY) == 604);
static_assert(offsetof(GAMEMODE_CYCLE_ENTRY, tables) == 4);
struct GAMEMODE_FRANCHISE_CYCLE {
  uint32_t word0;
  GAMEMODE_CYCLE_ENTRY entries[80];
  int32_t tables[3][30];
};
static_assert(sizeof(GAMEMODE_FRANCHISE_CYCLE) == 48684);
static_assert(offsetof(GAMEMODE_FRANCHISE_CYCLE, entries) == 4);
static_assert(offsetof(GAMEMODE_FRANCHISE_CYCLE, tables) == 48324);
using GAMEMODE_CYCLE_STATE = GAMEMODE_BITS<0, 8>;
using GAMEMODE_CYCLE_VALUE = GAMEMODE_BITS<8, 16>;
using GAMEMODE_CYCLE_FLAG = GAMEMODE_BITS<24, 1>;
using GAMEMODE_CYCLE_ENTRY_INDEX = GAMEMODE_BITS<0, 16>;
using GAMEMODE_CYCLE_ENTRY_VALUE = GAMEMODE_BITS<16, 3>;

struct GAMEMODE_BLOCK_77640 {
  int32_t value;
  int32_t tables[2][30];
};
static_assert(sizeof(GAMEMODE_BLOCK_77640) == 244);
struct GAMEMODE_SHORT_ENTRY {
  uint32_t word0;  // signed 5 bits 0-4
  uint16_t value;
  uint16_t pad;
};
struct GAMEMODE_BLOCK_77884 {
  int32_t value;
  GAMEMODE_SHORT_ENTRY entries[150];
};
static_assert(sizeof(GAMEMODE_BLOCK_77884) == 1204);
static_assert(sizeof(GAMEMODE_SHORT_ENTRY) == 8 && offsetof(GAMEMODE_SHORT_ENTRY, value) == 4);
static_assert(offsetof(GAMEMODE_BLOCK_77640, tables) == 4 && offsetof(GAMEMODE_BLOCK_77884, entries) == 4);
using GAMEMODE_SHORT_ENTRY_VALUE = GAMEMODE_BITS<0, 5, true>;

struct GAMEMODE_ITEM20 {
  uint32_t word0;
  float value4;
  uint16_t value8;
  uint16_t value10;
  uint32_t word12;  // byte 0-7, 4 bits 8-11
  uint32_t word16;
};
static_assert(sizeof(GAMEMODE_ITEM20) == 20);
static_assert(offsetof(GAMEMODE_ITEM20, value4) == 4 && offsetof(GAMEMODE_ITEM20, value8) == 8);
static_assert(offsetof(GAMEMODE_ITEM20, value10) == 10 && offsetof(GAMEMODE_ITEM20, word12) == 12);
struct GAMEMODE_ENTRY552 {
  GAMEMODE_ITEM20 items[27];
  int32_t value540;
  uint32_t word544;  // byte 0-7
  uint32_t word548;  // signed 4 bits 0-3
};
static_assert(sizeof(GAMEMODE_ENTRY552) == 552);
static_assert(offsetof(GAMEMODE_ENTRY552, value540) == 540 && offsetof(GAMEMODE_ENTRY552, word548) == 548);
using GAMEMODE_ITEM20_BYTE = GAMEMODE_BITS<0, 8>;
using GAMEMODE_ITEM20_NIBBLE = GAMEMODE_BITS<8, 4>;
using GAMEMODE_ENTRY552_BYTE = GAMEMODE_BITS<0, 8>;
using GAMEMODE_ENTRY552_VALUE = GAMEMODE_BITS<0, 4, true>;

struct GAMEMODE_ITEM28 {
  uint16_t indices[2][5];  // 0xFFFF after reset
  uint32_t word20;         // 3 bits 0-2
  int32_t value24;
};
static_assert(sizeof(GAMEMODE_ITEM28) == 28);
static_assert(offsetof(GAMEMODE_ITEM28, word20) == 20 && offsetof(GAMEMODE_ITEM28, value24) == 24);
struct GAMEMODE_TEAM_ENTRY216 {
  GAMEMODE_ITEM28 items[7];
  int32_t values[5];
};
static_assert(sizeof(GAMEMODE_TEAM_ENTRY216) == 216);
static_assert(offsetof(GAMEMODE_TEAM_ENTRY216, values) == 196);
using GAMEMODE_ITEM28_VALUE = GAMEMODE_BITS<0, 3>;

struct GAMEMODE_SUB12 {
  uint32_t word0;
  uint32_t word4;
  uint32_t word8;  // signed 5 bits 0-4
};
struct GAMEMODE_ITEM48 {
  GAMEMODE_SUB12 subs[3];
  uint32_t word36;  // byte 0-7, 24 bits 8-31, byte 24-31
  int32_t value40;
  int32_t value44;
};
static_assert(sizeof(GAMEMODE_ITEM48) == 48);
static_assert(sizeof(GAMEMODE_SUB12) == 12 && offsetof(GAMEMODE_SUB12, word8) == 8);
static_assert(offsetof(GAMEMODE_ITEM48, word36) == 36 && offsetof(GAMEMODE_ITEM48, value40) == 40);
static_assert(offsetof(GAMEMODE_ITEM48, value44) == 44);
struct GAMEMODE_ENTRY256 {
  GAMEMODE_ITEM48 items[5];
  uint16_t value240;
  uint16_t value242;
  uint32_t word244;  // bytes 0-7, 8-15, 16-23; 4 bits 24-27
  int32_t value248;
  uint16_t value252;
  uint8_t byte254;
  uint8_t pad255;
};
static_assert(sizeof(GAMEMODE_ENTRY256) == 256);
static_assert(offsetof(GAMEMODE_ENTRY256, value240) == 240 && offsetof(GAMEMODE_ENTRY256, word244) == 244);
static_assert(offsetof(GAMEMODE_ENTRY256, value248) == 248 && offsetof(GAMEMODE_ENTRY256, byte254) == 254);
using GAMEMODE_SUB12_VALUE = GAMEMODE_BITS<0, 5, true>;
using GAMEMODE_ITEM48_BYTE36 = GAMEMODE_BITS<0, 8>;
using GAMEMODE_ITEM48_VALUE = GAMEMODE_BITS<8, 24>;
using GAMEMODE_ITEM48_BYTE39 = GAMEMODE_BITS<24, 8>;
using GAMEMODE_ENTRY256_BYTE244 = GAMEMODE_BITS<0, 8>;
using GAMEMODE_ENTRY256_BYTE245 = GAMEMODE_BITS<8, 8>;
using GAMEMODE_ENTRY256_BYTE246 = GAMEMODE_BITS<16, 8>;
using GAMEMODE_ENTRY256_NIBBLE = GAMEMODE_BITS<24, 4>;

// index 0-15 (0xFFFF none), slot 16-23 (255 none), 3 bits 24-26.
struct GAMEMODE_SLOT_ENTRY {
  uint32_t word0;
  int32_t value4;
};
using GAMEMODE_SLOT_ENTRY_INDEX = GAMEMODE_BITS<0, 16>;
using GAMEMODE_SLOT_ENTRY_SLOT = GAMEMODE_BITS<16, 8>;
using GAMEMODE_SLOT_ENTRY_VALUE = GAMEMODE_BITS<24, 3>;
static_assert(sizeof(GAMEMODE_SLOT_ENTRY) == 8 && offsetof(GAMEMODE_SLOT_ENTRY, value4) == 4);
// index 0-15 (0xFFFF none), 5 bits 16-20, flags 21, 22, 23; bytes at 4-6.
struct GAMEMODE_FLAG_ENTRY {
  uint32_t word0;
  uint8_t bytes[4];
};
using GAMEMODE_FLAG_ENTRY_INDEX = GAMEMODE_BITS<0, 16>;
using GAMEMODE_FLAG_ENTRY_VALUE = GAMEMODE_BITS<16, 5>;
using GAMEMODE_FLAG_ENTRY_FLAG21 = GAMEMODE_BITS<21, 1>;
using GAMEMODE_FLAG_ENTRY_FLAG22 = GAMEMODE_BITS<22, 1>;
using GAMEMODE_FLAG_ENTRY_FLAG23 = GAMEMODE_BITS<23, 1>;
static_assert(sizeof(GAMEMODE_FLAG_ENTRY) == 8 && offsetof(GAMEMODE_FLAG_ENTRY, bytes) == 4);

struct GAMEMODE_AWARD_ENTRY {
  uint16_t player;  // 0xFFFF none
  uint8_t slot;     // 255 none
  uint8_t pad;
};
static_assert(sizeof(GAMEMODE_AWARD_ENTRY) == 4);
static_assert(offsetof(GAMEMODE_AWARD_ENTRY, slot) == 2);

struct GAMEMODE_PAIR_ITEM {
  uint32_t word0;  // signed 4 bits 0-3
  uint16_t index4;
  uint16_t index6;
};
struct GAMEMODE_ENTRY24 {
  GAMEMODE_PAIR_ITEM items[2];
  int32_t value16;
  uint32_t word20;  // 6 bits 0-5, 16 bits 6-21, 8 bits 22-29, flag 30
};
static_assert(sizeof(GAMEMODE_ENTRY24) == 24);
static_assert(sizeof(GAMEMODE_PAIR_ITEM) == 8 && offsetof(GAMEMODE_PAIR_ITEM, index4) == 4);
static_assert(offsetof(GAMEMODE_PAIR_ITEM, index6) == 6 && offsetof(GAMEMODE_ENTRY24, value16) == 16);
static_assert(offsetof(GAMEMODE_ENTRY24, word20) == 20);
using GAMEMODE_PAIR_ITEM_VALUE = GAMEMODE_BITS<0, 4, true>;
using GAMEMODE_ENTRY24_A = GAMEMODE_BITS<0, 6>;
using GAMEMODE_ENTRY24_B = GAMEMODE_BITS<6, 16>;
using GAMEMODE_ENTRY24_C = GAMEMODE_BITS<22, 8>;
using GAMEMODE_ENTRY24_FLAG = GAMEMODE_BITS<30, 1>;
// Entries of 4 bytes at 405352: 6 bits 0-5, 16 bits 6-21, 3 bits 22-24.
using GAMEMODE_WORD_ENTRY_A = GAMEMODE_BITS<0, 6>;
using GAMEMODE_WORD_ENTRY_B = GAMEMODE_BITS<6, 16>;
using GAMEMODE_WORD_ENTRY_C = GAMEMODE_BITS<22, 3>;

struct GAMEMODE_NEWS_ENTRY {
  float score;
  int32_t age_days;
  uint8_t item[220];
};
static_assert(sizeof(GAMEMODE_NEWS_ENTRY) == 228);
static_assert(offsetof(GAMEMODE_NEWS_ENTRY, age_days) == 4 && offsetof(GAMEMODE_NEWS_ENTRY, item) == 8);
constexpr int32_t GAMEMODE_NEWS_FEEDS = 31;  // 30 teams, then the league feed
constexpr int32_t GAMEMODE_NEWS_FEED_ENTRIES = 12;

// Entries of 4 bytes at 490360: bytes 0-7, 8-15 (255 after reset), 2 bits
// 16-17, 5 bits 18-22, flag 23.
using GAMEMODE_LINK_ENTRY_A = GAMEMODE_BITS<0, 8>;
using GAMEMODE_LINK_ENTRY_B = GAMEMODE_BITS<8, 8>;
using GAMEMODE_LINK_ENTRY_KIND = GAMEMODE_BITS<16, 2>;
using GAMEMODE_LINK_ENTRY_VALUE = GAMEMODE_BITS<18, 5>;
using GAMEMODE_LINK_ENTRY_FLAG = GAMEMODE_BITS<23, 1>;

constexpr int32_t GAMEMODE_DRAFT_PARTICIPANTS = 30;
constexpr int32_t GAMEMODE_DRAFT_PICKS = 360;
constexpr int32_t GAMEMODE_DRAFT_ROUNDS = 13;
constexpr int32_t GAMEMODE_TRADE_PROPOSALS = 300;
constexpr int32_t GAMEMODE_CONTRACT_OFFERS = 1000;
constexpr int32_t GAMEMODE_LEAGUE_EVENT_SLOTS = 1024;
constexpr int32_t GAMEMODE_LEAGUE_EVENT_BYTES = 16;

struct LEAGUE_STATE {
  uint32_t season_flags;
  uint32_t pad4;
  int64_t draft_time;
  int64_t long_pick_deadline;
  int64_t short_pick_deadline;
  uint8_t draft_participants[GAMEMODE_DRAFT_PARTICIPANTS];  // league slots, 255 empty
  GAMEMODE_DRAFT_PICK draft_picks[GAMEMODE_DRAFT_PICKS];
  uint16_t pad1502;
  int32_t draft_round_starts[GAMEMODE_DRAFT_ROUNDS];
  int32_t draft_round;
  int32_t draft_pick;
  int32_t draft_round_count;
  int32_t draft_counter;
  uint32_t pad1572;
  uint64_t value1576;
  int32_t values1584[4];
  float value1600;
  int32_t values1604[7];
  int32_t league_event_count;
  GAMEMODE_FREE_LIST_COUNT free_a;  // player season statistics (roster table 20)
  GAMEMODE_FREE_LIST_COUNT free_b;  // team season statistics (table 21)
  GAMEMODE_FREE_LIST_COUNT free_c;  // staff statistics (table 18)
  uint8_t bytes1660[2];
  uint8_t pad1662[2];
  int32_t value1664;
  uint16_t free_c_entries[GAMEMODE_COACH_STAT_FREE_ENTRIES];
  uint16_t free_b_entries[GAMEMODE_TEAM_STAT_FREE_ENTRIES];
  uint16_t free_a_entries[GAMEMODE_PLAYER_STAT_FREE_ENTRIES];
  int32_t news_feed_counts[GAMEMODE_NEWS_FEEDS];
  uint8_t team_bytes27092[30];
  uint8_t pad27122[2];
  int32_t team_values27124[3][30];
  uint8_t team_bytes27484[2][30];
  uint16_t team_values27544[2][30];
  uint16_t team_values27664[30][21];
  int32_t salary[8];  // words 2 minimum, 3-5 maximums, 7 season; 0, 1, 6 bases
  GAMEMODE_FRANCHISE_CYCLE franchise_cycle;
  GAMEMODE_BLOCK_77640 block77640;
  GAMEMODE_BLOCK_77884 block77884;
  TRADE_PROPOSAL trade_proposals[GAMEMODE_TRADE_PROPOSALS];
  CONTRACT_OFFER contract_offers[GAMEMODE_CONTRACT_OFFERS];
  GAMEMODE_ENTRY552 entries552[250];
  GAMEMODE_TEAM_ENTRY216 team_entries216[30];
  GAMEMODE_ENTRY256 entries256[128];
  // The dated event queue's storage; its record is the event queue's own.
  alignas(8) uint8_t league_events[GAMEMODE_LEAGUE_EVENT_SLOTS * GAMEMODE_LEAGUE_EVENT_BYTES];
  uint8_t team_counters[30][4];  // byte 0 255 after reset, 1-3 game counters
  GAMEMODE_SLOT_ENTRY slot_entries[30][10];
  GAMEMODE_FLAG_ENTRY flag_entries[60][30];
  GAMEMODE_AWARD_ENTRY weekly_awards[2][26][2];  // player, rookie; week; conference
  GAMEMODE_AWARD_ENTRY monthly_awards[2][6][2];
  GAMEMODE_ENTRY24 entries24[100][30];
  uint32_t word_entries[12][4];
  GAMEMODE_NEWS_ENTRY news_feeds[GAMEMODE_NEWS_FEEDS][GAMEMODE_NEWS_FEED_ENTRIES];
  uint32_t link_entries[2][2][30];
};

constexpr int32_t GAMEMODE_LEAGUE_STATE_SIZE = 490840;
static_assert(sizeof(LEAGUE_STATE) == GAMEMODE_LEAGUE_STATE_SIZE);
static_assert(offsetof(LEAGUE_STATE, draft_time) == 8 && offsetof(LEAGUE_STATE, long_pick_deadline) == 16);
static_assert(offsetof(LEAGUE_STATE, short_pick_deadline) == 24 && offsetof(LEAGUE_STATE, draft_participants) == 32);
static_assert(offsetof(LEAGUE_STATE, draft_picks) == 62 && offsetof(LEAGUE_STATE, draft_round_starts) == 1504);
static_assert(offsetof(LEAGUE_STATE, draft_round) == 1556 && offsetof(LEAGUE_STATE, draft_counter) == 1568);
static_assert(offsetof(LEAGUE_STATE, value1576) == 1576 && offsetof(LEAGUE_STATE, values1584) == 1584);
static_assert(offsetof(LEAGUE_STATE, value1600) == 1600 && offsetof(LEAGUE_STATE, values1604) == 1604);
static_assert(offsetof(LEAGUE_STATE, league_event_count) == 1632 && offsetof(LEAGUE_STATE, free_a) == 1636);
static_assert(offsetof(LEAGUE_STATE, free_b) == 1644 && offsetof(LEAGUE_STATE, free_c) == 1652);
static_assert(offsetof(LEAGUE_STATE, bytes1660) == 1660 && offsetof(LEAGUE_STATE, value1664) == 1664);
static_assert(offsetof(LEAGUE_STATE, free_c_entries) == 1668 && offsetof(LEAGUE_STATE, free_b_entries) == 2468);
static_assert(offsetof(LEAGUE_STATE, free_a_entries) == 2968 && offsetof(LEAGUE_STATE, news_feed_counts) == 26968);
static_assert(offsetof(LEAGUE_STATE, team_bytes27092) == 27092 && offsetof(LEAGUE_STATE, team_values27124) == 27124);
static_assert(offsetof(LEAGUE_STATE, team_bytes27484) == 27484 && offsetof(LEAGUE_STATE, team_values27544) == 27544);
static_assert(offsetof(LEAGUE_STATE, team_values27664) == 27664 && offsetof(LEAGUE_STATE, salary) == 28924);
static_assert(offsetof(LEAGUE_STATE, franchise_cycle) == 28956 && offsetof(LEAGUE_STATE, block77640) == 77640);
static_assert(offsetof(LEAGUE_STATE, block77884) == 77884 && offsetof(LEAGUE_STATE, trade_proposals) == 79088);
static_assert(offsetof(LEAGUE_STATE, contract_offers) == 110288 && offsetof(LEAGUE_STATE, entries552) == 122288);
static_assert(offsetof(LEAGUE_STATE, team_entries216) == 260288 && offsetof(LEAGUE_STATE, entries256) == 266768);
static_assert(offsetof(LEAGUE_STATE, league_events) == 299536 && offsetof(LEAGUE_STATE, team_counters) == 315920);
static_assert(offsetof(LEAGUE_STATE, slot_entries) == 316040 && offsetof(LEAGUE_STATE, flag_entries) == 318440);
static_assert(offsetof(LEAGUE_STATE, weekly_awards) == 332840 && offsetof(LEAGUE_STATE, monthly_awards) == 333256);
static_assert(offsetof(LEAGUE_STATE, entries24) == 333352 && offsetof(LEAGUE_STATE, word_entries) == 405352);
static_assert(offsetof(LEAGUE_STATE, news_feeds) == 405544 && offsetof(LEAGUE_STATE, link_entries) == 490360);

// A playoff bracket record; the series entry's first word: 2 bits 0-1, slots
// 2-9, 10-17, 18-25 (255 after reset), 3 bits 26-28 and 29-31.
struct GAMEMODE_BRACKET_SERIES {
  uint32_t word0;
  int32_t value4;
  int32_t values[7];
};
static_assert(sizeof(GAMEMODE_BRACKET_SERIES) == 36);
static_assert(offsetof(GAMEMODE_BRACKET_SERIES, value4) == 4 && offsetof(GAMEMODE_BRACKET_SERIES, values) == 8);
struct GAMEMODE_BRACKET {
  uint32_t word0;  // signed 2 bits 0-1, 2 bits 2-3
  int32_t values4[3];
  uint8_t rows[2][8];
  uint8_t bytes32[8];
  int32_t values40[870];
  GAMEMODE_BRACKET_SERIES series[15];
  int32_t value4060;
  int32_t value4064;
};
constexpr int32_t GAMEMODE_BRACKET_SIZE = 4068;
constexpr int32_t GAMEMODE_BRACKETS_SIZE = 2 * GAMEMODE_BRACKET_SIZE;
static_assert(sizeof(GAMEMODE_BRACKET) == GAMEMODE_BRACKET_SIZE);
static_assert(offsetof(GAMEMODE_BRACKET, values4) == 4 && offsetof(GAMEMODE_BRACKET, rows) == 16);
static_assert(offsetof(GAMEMODE_BRACKET, bytes32) == 32 && offsetof(GAMEMODE_BRACKET, values40) == 40);
static_assert(offsetof(GAMEMODE_BRACKET, series) == 3520 && offsetof(GAMEMODE_BRACKET, value4060) == 4060);
static_assert(offsetof(GAMEMODE_BRACKET, value4064) == 4064);
using GAMEMODE_BRACKET_SIGNED = GAMEMODE_BITS<0, 2, true>;
using GAMEMODE_BRACKET_VALUE = GAMEMODE_BITS<2, 2>;
using GAMEMODE_SERIES_VALUE = GAMEMODE_BITS<0, 2>;
using GAMEMODE_SERIES_SLOT_A = GAMEMODE_BITS<2, 8>;
using GAMEMODE_SERIES_SLOT_B = GAMEMODE_BITS<10, 8>;
using GAMEMODE_SERIES_SLOT_C = GAMEMODE_BITS<18, 8>;
using GAMEMODE_SERIES_VALUE_D = GAMEMODE_BITS<26, 3>;
using GAMEMODE_SERIES_VALUE_E = GAMEMODE_BITS<29, 3>;

// The records themselves; address getters without bounds checks.
LEAGUE_STATE* GameMode_GetLeagueState();
GAMEMODE_BRACKET* GameMode_GetBracket(int32_t index);  // 0 or 1
uint32_t* GameMode_GetSeasonFlagWord();
TRADE_PROPOSAL* GameMode_GetTradeProposal(int32_t index);
TRADE_ITEM* GameMode_GetTradeItem(TRADE_PROPOSAL* proposal, int32_t index);
CONTRACT_OFFER* GameMode_GetContractOffer(int32_t index);
void* GameMode_GetLeagueEventSlot(int32_t index);
GAMEMODE_CYCLE_ENTRY* GameMode_GetCycleEntry(int32_t index);
GAMEMODE_ENTRY552* GameMode_GetEntry552(int32_t index);
GAMEMODE_ITEM20* GameMode_GetItem20(int32_t entry, int32_t item);
GAMEMODE_TEAM_ENTRY216* GameMode_GetTeamEntry216(int32_t slot);
GAMEMODE_ITEM28* GameMode_GetItem28(int32_t slot, int32_t item);
GAMEMODE_ENTRY256* GameMode_GetEntry256(int32_t index);
GAMEMODE_ITEM48* GameMode_GetItem48(int32_t entry, int32_t item);
GAMEMODE_SUB12* GameMode_GetSub12(int32_t entry, int32_t item, int32_t sub);
uint8_t* GameMode_GetTeamCounters(int32_t slot);
GAMEMODE_SLOT_ENTRY* GameMode_GetSlotEntry(int32_t team, int32_t index);
GAMEMODE_FLAG_ENTRY* GameMode_GetFlagEntry(int32_t row, int32_t team);
GAMEMODE_AWARD_ENTRY* GameMode_GetWeeklyAward(int32_t rookie, int32_t week, int32_t conference);
GAMEMODE_AWARD_ENTRY* GameMode_GetMonthlyAward(int32_t rookie, int32_t month, int32_t conference);
GAMEMODE_ENTRY24* GameMode_GetEntry24(int32_t row, int32_t team);
uint32_t* GameMode_GetWordEntry(int32_t row, int32_t index);
GAMEMODE_NEWS_ENTRY* GameMode_GetNewsEntry(int32_t feed, int32_t index);
uint32_t* GameMode_GetLinkEntry(int32_t a, int32_t b, int32_t team);
GAMEMODE_BRACKET_SERIES* GameMode_GetBracketSeries(int32_t bracket, int32_t index);

// Resets: each field to its reset value, each write guarded on its own.
void GameMode_ResetTradeProposal(TRADE_PROPOSAL* proposal);
void GameMode_ResetContractOffer(CONTRACT_OFFER* offer);
void GameMode_ResetFranchiseCycle(GAMEMODE_FRANCHISE_CYCLE* cycle);
void GameMode_ResetSalaryParameters();
void GameMode_ResetBlock77640();
void GameMode_ResetBlock77884();
void GameMode_ResetTeamCounters(uint8_t* counters);
void GameMode_ResetFlagEntry(GAMEMODE_FLAG_ENTRY* entry);
void GameMode_ResetAwardEntry(GAMEMODE_AWARD_ENTRY* entry);
void GameMode_ResetEntry24(GAMEMODE_ENTRY24* entry);
void GameMode_ResetWordEntry(uint32_t* entry);
void GameMode_ResetLinkEntry(uint32_t* entry);
void GameMode_ResetTeamEntry216(GAMEMODE_TEAM_ENTRY216* entry);
void GameMode_ResetBracket(GAMEMODE_BRACKET* bracket);
void GameMode_ResetBracketSeries(GAMEMODE_BRACKET_SERIES* series);
// All five fields of a 490360 entry at once.
void GameMode_SetLinkEntry(uint32_t* entry, int32_t a, int32_t b, int32_t kind, int32_t value, int32_t flag);
void GameMode_CopyItem48(GAMEMODE_ITEM48* to, const GAMEMODE_ITEM48* from);
// The flag byte shared by several small records: 2 bits 0-1, 5 bits 2-6,
// flag 7 of the first byte, cleared one field after the other.
void RosterData_ClearRecordFlags(void* record);
// Copies the same three fields from one such byte to another, each only
// while the roster is not write-locked.
void RosterData_CopyRecordFlags(void* to, const void* from);

// References: 16-bit roster indices (0xFFFF none) and 8-bit league slots
// (0xFF none).
PLAYERDATA* RosterData_GetPlayerOrNull(uint16_t index);
TEAMDATA* RosterData_GetTeamBySlotOrNull(uint8_t slot);
COACHDATA* RosterData_GetStaffOrNull(uint16_t index);
uint16_t RosterData_GetPlayerSlot(const PLAYERDATA* player);
uint8_t RosterData_GetTeamSlot(const TEAMDATA* team);
uint16_t RosterData_GetStaffSlot(const COACHDATA* staff);
// The player of the 16-bit index at the record's start, the team of the
// slot byte at its third byte.
PLAYERDATA* RosterData_GetRecordPlayer(const void* record);
TEAMDATA* RosterData_GetRecordTeam(const void* record);

// Through the bit stream for the online franchise requests. Reading stores
// every field through its guarded setter with the write lock lifted.
struct BIT_STREAM;
void GameMode_WriteTradeProposal(BIT_STREAM* stream, const TRADE_PROPOSAL* proposal);
void GameMode_ReadTradeProposal(BIT_STREAM* stream, TRADE_PROPOSAL* proposal);
void GameMode_WriteContractOffer(BIT_STREAM* stream, const CONTRACT_OFFER* offer);
void GameMode_ReadContractOffer(BIT_STREAM* stream, CONTRACT_OFFER* offer);

// Whole records. A block is refused with 0, the current league kept, when a
// count lies outside its table: a free list above its entries (or its
// lowest count above its count), the event count outside 0..1024, the draft
// cursor past 13 rounds or 360 picks, a round start past 360. A load then
// sets the franchise user team (GameMode_SetFranchiseUserTeam): slot 0's
// team in career mode, else GameMode_GetUserTeam.
int32_t GameMode_GetLeagueStateSize();
void GameMode_SaveLeagueState(void* buffer);
int32_t GameMode_LoadLeagueState(const void* buffer);
// The check GameMode_LoadLeagueState makes first.
int32_t GameMode_ValidateLeagueState(const void* buffer);
int32_t GameMode_GetBracketsSize();
void GameMode_SaveBrackets(void* buffer);
int32_t GameMode_LoadBrackets(const void* buffer);
int32_t GameMode_ValidateBrackets(const void* buffer);
// Zero-fills the record and applies every reset (the state of a new league).
void GameMode_ClearLeagueState();

// The after-load flag and object: career screens set them before a load and
// the load paths read them (a set flag keeps a career load from running the
// career flow it would start). Not saved; a new league does not clear them.
void GameMode_SetAfterLoadFlag(int32_t flag);
int32_t GameMode_GetAfterLoadFlag();
void GameMode_SetAfterLoadObject(void* object);
void* GameMode_GetAfterLoadObject();
