// Team-level values that the rule databases, the coaching screens and the
// substitution logic read: each side's tendency pairs {current, previous},
// the lineup pairs that set the five players on the floor beside the five a
// user or the coaching screen planned, the per-side change times, and the
// codes and orderings the substitution pass uses to announce changes.
//
// The coaching settings, the planned players and the substitution event
// live above gameplay and are handed down (ACTOR_LINEUP_SERVICES). Without
// them no match is being coached: every setting byte reads 0, no player is
// planned, no side's data flag is set, no match is active and an event
// goes nowhere. Side switches follow the callers: the tendency change and
// the change-time test take 1 for home and 0 for away, the planned-player
// query 0 for home and 1 for away. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;

constexpr int32_t ACTOR_TENDENCY_PAIRS = 11;
constexpr int32_t ACTOR_LINEUP_ENTRIES = 10;  // five a side, home first

struct ACTOR_TENDENCY_PAIR {
  float current;
  float previous;
};
struct ACTOR_TENDENCY_SIDE {
  ACTOR_TENDENCY_PAIR pairs[ACTOR_TENDENCY_PAIRS];
};
static_assert(sizeof(ACTOR_TENDENCY_SIDE) == 88, "11 float pairs a side");

struct ACTOR_TENDENCY_BLOCK {
  int32_t header_word;
  float header_time;  // game time
  ACTOR_TENDENCY_SIDE sides[2];  // home, away
  int32_t spare_row[4];          // word 2: the defending side's data flag was clear
};

struct ACTOR_LINEUP_PAIR {
  PLAYERDATA* on_floor;
  PLAYERDATA* planned;
};

// One entry of a five-player list handed to Actor_PostLineupChanges.
struct ACTOR_LINEUP_ENTRY {
  PLAYERDATA* player;
  int32_t key;
};

struct ACTOR_LINEUP_SERVICES {
  // The coaching settings row: byte n of the interleaved row (home at even,
  // away at odd positions), 0..100.
  int32_t (*coaching_byte)(int32_t position);
  // The defending side's data flag word (0 clear).
  int32_t (*side_data_flag)(int32_t side);
  int32_t (*match_active)();
  // Side switch 0 home, 1 away; slot 0..4; null when none is planned.
  PLAYERDATA* (*planned_player)(int32_t side_switch, int32_t slot);
  void (*post_substitution)(PLAYERDATA* incoming, PLAYERDATA* outgoing);
};
// The table is copied; null restores the world without coaching.
void Actor_SetLineupServices(const ACTOR_LINEUP_SERVICES* services);
const ACTOR_LINEUP_SERVICES& Actor_GetLineupServices();
// The side's coaching byte: position 2 n + side of the interleaved row.
int32_t Actor_GetCoachingByte(int32_t side, int32_t n);
// The side's byte named by its home position in the interleaved row (an
// even position; the away byte is the one after it): pair position / 2.
int32_t Actor_GetCoachingRowByte(int32_t side, int32_t position);

// ------------------------------------------------- tendencies

ACTOR_TENDENCY_BLOCK* Actor_GetTendencyBlock();
void Actor_FillTeamTendencies();
void Actor_RefreshTendenciesFromScreen();
// current - previous of the pair (0..10) for home (switch 1) or away (0);
// 0 for a pair outside the block.
float Actor_GetTendencyChange(int32_t pair, int32_t side_switch);
int32_t Actor_GetTendencyHeaderWord();
int32_t Actor_IsTendencyStampPast();

// ------------------------------------------------- lineup pairs

ACTOR_LINEUP_PAIR* Actor_GetLineupPairs();
uint64_t Actor_GetLineupChangeTime(int32_t side);  // 0 home, 1 away
void Actor_SetLineupChangeTime(int32_t side, uint64_t ticks);
int32_t Actor_HasLineupChangeTime(int32_t side_switch);
void Actor_ListLineupPairs();
void Actor_ApplyPlannedLineup();
void Actor_ApplyPlannedLineupSecond();
// column 0 the on-floor word, 1 the planned word.
PLAYERDATA* Actor_FindLineupCounterpart(const PLAYERDATA* player, int32_t column);

// ------------------------------------------------- side records

void Actor_ClearPeriodSideCounters();
void Actor_ClearSideCounters();

// ------------------------------------------------- substitution codes

int32_t Actor_GetSlotCode(const GAME_ACTOR* actor);
// 0 for the restart actor; else the order-code entry of the actor's slot,
// counted one way for the comparison team (the defence, or the restart
// actor's opponents while a dead-ball sequence runs toward an inbound) and
// the other way, skipping the restart actor's slot, for the rest.
int32_t Actor_GetOrderCode(const GAME_ACTOR* actor);
int32_t Actor_FindFirstMissingValue(int32_t start, const int32_t first[5], const int32_t second[5]);
void Actor_SwapBehaviorStacks(GAME_ACTOR* a, GAME_ACTOR* b);
int32_t Actor_CompareById(const ACTOR_LINEUP_ENTRY* a, const ACTOR_LINEUP_ENTRY* b);
void Actor_PostLineupChanges(const ACTOR_LINEUP_ENTRY old_five[5], const ACTOR_LINEUP_ENTRY new_five[5]);
int32_t Actor_IsKeyInPair(const ACTOR_LINEUP_PAIR* record, const PLAYERDATA* key);

typedef void (*ACTOR_COMBINATION_CALLBACK)(const int32_t* values, int32_t count, void* context);
// Every increasing choice of count values from from..to (both included),
// each in every ordering; values holds count entries, depth starts at 0.
void Actor_ForEachCombination(int32_t* values, int32_t count, int32_t depth, int32_t from, int32_t to,
                              void* context, ACTOR_COMBINATION_CALLBACK callback);
// Every ordering of values[depth..count-1], each once.
void Actor_ForEachPermutation(int32_t* values, int32_t count, int32_t depth, void* context,
                              ACTOR_COMBINATION_CALLBACK callback);
int32_t Actor_IsOneOnOne();
