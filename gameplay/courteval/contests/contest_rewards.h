// The unlock tests and counts of the contests' two unlock tables, the
// reward pick and grant, and the players' groups of the presentation's
// group tables.
//
// The unlock, award and group tables are league and game-type data; none
// ships, so no item unlocks, no reward is picked and no group is built
// until their owners install them (CourtEval_SetRewardTables). What the
// league answers for a player (his living-season item state, his record
// word, his count of an award item, the grant) and the game type's award
// level come through COURTEVAL_REWARD_SERVICES; without them the living
// season has no state, the record word is 0, no item is held, the award
// level is 0 and nothing is granted. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAM_GAME_RECORD;

constexpr int32_t COURTEVAL_AWARD_CATEGORIES = 10;
constexpr int32_t COURTEVAL_GROUPS = 3;
constexpr int32_t COURTEVAL_GROUP_PLAYERS = 3;
constexpr int32_t COURTEVAL_UNLOCK_RATING_A = 7;
constexpr int32_t COURTEVAL_UNLOCK_RATING_B = 1;

struct COURTEVAL_UNLOCK_ITEM {
  int32_t living_flag;
  float threshold;
  uint32_t mask;  // tested against bits 8..10 of the player's record word
};

struct COURTEVAL_AWARD_ITEM {
  int32_t category;  // 0..9
  int32_t limit;     // how many a player may hold
};

// The award record's words the pick weighs: the flag between categories 1
// and 2, the counter pairs of 3/4 and 8/9, the counters of 5..7; and the
// three words a grant clears.
struct COURTEVAL_AWARD_RECORD {
  int32_t flag;
  int32_t pairs[2][2];
  int32_t counters[3];
  int32_t cleared[3];
};

struct COURTEVAL_GROUP_ROW {
  int32_t kind;          // 0, 1, 2 by players a side; 5 and 6 the fixed groups
  int32_t player_count;  // 1..3
  uint16_t players[COURTEVAL_GROUP_PLAYERS];  // the players' unique ids a row names
};

struct COURTEVAL_GROUP {
  PLAYERDATA* players[COURTEVAL_GROUP_PLAYERS];
  int32_t player_count;
  int32_t row;  // index into the group table
  int32_t kind;
};
struct COURTEVAL_GROUP_RECORD {
  COURTEVAL_GROUP groups[COURTEVAL_GROUPS];
  int32_t count;
};

struct COURTEVAL_REWARD_TABLES {
  const COURTEVAL_UNLOCK_ITEM* unlocks[2];
  int32_t unlock_counts[2];
  const COURTEVAL_AWARD_ITEM* awards;
  int32_t award_count;
  const COURTEVAL_GROUP_ROW* groups;
  int32_t group_count;
};
// The tables stay the caller's; null removes them.
void CourtEval_SetRewardTables(const COURTEVAL_REWARD_TABLES* tables);

struct COURTEVAL_REWARD_SERVICES {
  int32_t (*GameMode_GetLivingItemState)(int32_t table, int32_t item);
  uint32_t (*GameMode_GetPlayerRecordWord)(const PLAYERDATA* player);
  int32_t (*GameMode_GetAwardItemCount)(const PLAYERDATA* player, int32_t item);
  int32_t (*GameType_GetAwardLevel)();
  COURTEVAL_AWARD_RECORD* (*GameMode_GetAwardRecord)();
  const PLAYERDATA* (*GameMode_GetCareerPlayer)();
  void (*GameMode_StoreAward)(int32_t level, int32_t value);
  void (*GameMode_GrantItem)(const PLAYERDATA* player, int32_t item);
  // The game type's order of two players (negative: a first).
  int32_t (*GameType_ComparePlayers)(const PLAYERDATA* a, const PLAYERDATA* b);
};
void CourtEval_SetRewardServices(const COURTEVAL_REWARD_SERVICES* services);
const COURTEVAL_REWARD_SERVICES* CourtEval_GetRewardServices();

int32_t CourtEval_IsUnlockedA(int32_t item, const PLAYERDATA* player);
int32_t CourtEval_IsUnlockedB(int32_t item, const PLAYERDATA* player);
int32_t CourtEval_CountUnlockedA(const PLAYERDATA* player);
int32_t CourtEval_CountUnlockedB(const PLAYERDATA* player);

// One open award item for the player into out (its index); 0 when none is
// open.
int32_t CourtEval_PickRewardItem(int32_t* out, const COURTEVAL_AWARD_RECORD* award, const PLAYERDATA* player);
// Level 0 nothing; 1 value 200; 2 and 3 value 400, level 3 with an item.
void CourtEval_GrantReward();

// Up to three groups of the home side's players: by the fixed kinds 5 and
// 6, or by players a side (kinds 0, 1 and 2 for 1, 2 and 3 or more).
int32_t CourtEval_BuildGroups(COURTEVAL_GROUP_RECORD* record);
int32_t CourtEval_BuildGroupsBySize(COURTEVAL_GROUP_RECORD* record);
const COURTEVAL_GROUP_ROW* CourtEval_GetGroupRow(int32_t index);
// The team's first three players in the game type's order; a random row
// naming exactly them, else the first row of their player count; -1 none.
int32_t CourtEval_PickMatchingRow(const TEAM_GAME_RECORD* team);
