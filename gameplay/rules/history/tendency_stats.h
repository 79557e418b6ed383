// The statistics that turn a team's play memory (play_recorder.h) into the
// shares of its tendency record, the saturating per-rating-class counters
// of the history, and small rule tests and pickers. Every share divides by
// its group total and uses 1 for an empty group, so an empty group gives
// zeros. Main thread only (draws use the game's generator).
#pragma once
#include <cstdint>

#include "gameplay/rules/history/team_history.h"

struct DIRECTOR_EVENT;
struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_HISTORY_RECORD;
struct RULES_TEAM_TENDENCIES;
struct RULES_CLUSTER_STATS;

// Quick (flag 16) and late (flag 256) shares of the screen records
// (parameter 3) by court-slot code, over all three banks.
void Rules_ComputeScreenUseShares(RULES_TEAM_TENDENCIES* tendency, const TEAM_HISTORY_RECORD* memory);
// The six values divided by the sum of the positive ones (1 when none).
void Rules_NormaliseBucketShares(float values[6]);
// Each bank's empty buckets (values 0, 2, 4, 6, 8 of every row summing to
// 0) take a copy of the nearest non-empty bucket, the larger truncated sum
// first, the later one on a tie.
void Rules_FillEmptyBuckets(RULES_TEAM_TENDENCIES* tendency);
// Copies into the bank's bucket the whole bucket (7 rows of 11) nearest it
// that is not empty: one step later and one earlier compared by their
// truncated sums, the larger first, the later on a tie, widening until both
// ends are passed. 1 when one was copied; 0 when all are empty or the
// bank or bucket is outside the record.
int32_t Rules_CopyNearestBucket(RULES_TEAM_TENDENCIES* tendency, int32_t bank, int32_t bucket);
// destination += weight x source for values 0, 2, 4, 6, 8 and 10 of every
// row, and for the bucket totals.
void Rules_MergeActionCounts(RULES_TEAM_TENDENCIES* tendency, int32_t source_bank, int32_t destination_bank,
                             float weight);
// Counts the three banks, merges them into bank 1 and divides every count of
// a bucket by the bucket's entry count (1 when 0).
void Rules_NormaliseActionCounts(const TEAM_HISTORY_RECORD* memory, RULES_TEAM_TENDENCIES* tendency);

// The three byte lanes (bits 0, 8 and 16) of the possession entries' action
// words (words 1 to 3, 255 none): over every used entry of the three banks
// (one with an action recorded), each lane's mean value over the words
// that carry one (0 when none) and the share of the entries' words that do.
void Rules_AverageActionLanes(RULES_TEAM_TENDENCIES* tendency, const TEAM_HISTORY_RECORD* memory);
// Over the 3 x 80 entries flagged 1, 2 or 4 (bits 0-2 of the first byte):
// the sum of the three byte lanes of their action words (255 counting as
// 0) divided by the number of flagged entries; 0 when none.
float Rules_AverageActionValues(const TEAM_HISTORY_RECORD* memory);

// Items of 12 bytes {two spot bytes (used when either is set), a word with
// the clock bucket in bits 12-13 and a value in bits 8-11}: the mean value
// of each bucket's used items (0 when none) into the tendency record.
void Rules_AverageBucketNibble(RULES_TEAM_TENDENCIES* tendency, const uint8_t* items, int32_t count);
// For each possession flag (bits 0, 1, 2 of an entry's first byte) over the
// 3 x 80 entries: the share of flagged entries naming each court slot 0..4
// (the entry's byte 16, 17 or 18), as five {share, slot} pairs sorted by
// share, highest first (ties keep the lower slot).
struct RULES_SLOT_SHARE {
  float share;
  int32_t slot;
};
void Rules_ComputeSlotShares(RULES_SLOT_SHARE out[3][5], const TEAM_HISTORY_RECORD* memory);

// An entry's probability is its first float; entries are stride bytes apart.
// The index the draw falls in, or -1 when count is 0 or the draw outlasts
// them all.
int32_t Rules_PickWeightedEntry(int32_t count, const float* probabilities, int32_t stride_floats);
// Spot shares of the used remembered shot spots by (slot code, family, code).
void Rules_ComputeSpotShares(RULES_TEAM_TENDENCIES* tendency, const TEAM_HISTORY_RECORD* memory);
// The first spot code 0..26 whose share (for the actor's slot code and the
// family) is above a fresh draw; 0 when none.
int32_t Rules_PickSpotCode(const GAME_ACTOR* actor, int32_t family);
// For each of 7 values: the count raised to 1 (written back), the mean x 100
// into means[i]; then raised to 2 (written back), the sample spread x 100
// into spreads[i].
void Rules_ComputeMeanAndSpread(int32_t counts[7], const float sums[7], const float squares[7], RULES_CLUSTER_STATS* out);

// The player's rating class groups of his team's recording history.
void Rules_CountRatingClassEvent(const GAME_ACTOR* player, int32_t position, int32_t event);
int32_t Rules_CountRatingClassKind(const GAME_ACTOR* player, int32_t kind);
// Byte position + 1; bytes 0..5 halve when it was 254.
void Rules_CountByteCounter(int32_t position, uint8_t group[6]);
// A new game: the once-per-game counters count again.
void Rules_ResetGameCounterFlags();

// 14 from 85 (70 under rule bit 18 of word 2), 6 from 65 (50), 2 from 40
// (30), else 1.
int32_t Rules_GetRatingMoveMask(int32_t rating);
// 1 when a fresh draw is at least p.
int32_t Rules_IsChance(float p);
// A held idle choice: on clears bit 0x200 of the flags and sets the hold
// to now + 4.5 s x a fresh draw; off sets the bit and holds one second more.
constexpr uint32_t RULES_RANDOM_HOLD_BIT = 0x200u;
void Rules_SetRandomHold(uint32_t* flags, float* hold_until, int32_t on);
// The code into the low 16 bits of the state's move word (the rest kept),
// bits 12 and 13 both dropped when both are set.
void Rules_StoreContestCode(uint32_t* word, uint32_t code);
// The comparison tables' statistics: two tables of 20 players by 36
// values (s0..s35). The masked statistic is s(20 + k) for the lowest set
// bit k of the ten-bit mask (0 without one); the box statistic of category
// 0..24 is one combination of the player's row in each table (into a from
// the first, b from the second; both 0 for a category or slot outside).
constexpr int32_t RULES_COMPARISON_PLAYERS = 20;
constexpr int32_t RULES_COMPARISON_VALUES = 36;
constexpr int32_t RULES_BOX_STAT_CATEGORIES = 25;
using RULES_COMPARISON_TABLE = int16_t[RULES_COMPARISON_PLAYERS][RULES_COMPARISON_VALUES];
int32_t Rules_GetMaskedStat(const int16_t row[RULES_COMPARISON_VALUES], uint32_t mask);
void Rules_GetPlayerBoxStat(int32_t category, uint32_t mask, int32_t slot, const RULES_COMPARISON_TABLE* tables[2],
                            int32_t* out_a, int32_t* out_b);
// Player orderings for sorting lists (-1, 0, 1): by the overall rating,
// ascending; the same with 100 added for a player without a position
// (bits 8-10 of his position word clear) and 100 taken off with one.
int32_t Rules_CompareByOverall(const PLAYERDATA* a, const PLAYERDATA* b);
int32_t Rules_CompareByOverallBonus(const PLAYERDATA* a, const PLAYERDATA* b);
// Players of position code 3 or 4 (bits 8-10) after the others, those
// two ordered among themselves by the overall rating, ascending; all
// others compare equal.
int32_t Rules_CompareByPosition(const PLAYERDATA* a, const PLAYERDATA* b);
// An ordering predicate putting larger keys first: 1 when a's float key
// (the entry's first word) is larger than b's.
int32_t Rules_CompareByKey(const float* a, const float* b);
// 1 when x is above 254, -1 below -254, else 0.
int32_t Rules_GetSideOfCourt(const GAME_ACTOR* actor);
int32_t Rules_IsWithinTwelveToTwentyFeet(const GAME_ACTOR* actor);
// The actor the actor's animation state is aimed at: the slapped player of
// a category-0x1c state, the AI record's target in categories 2, 3 and 5;
// null in any other state.
GAME_ACTOR* Rules_GetStateTarget(const GAME_ACTOR* actor);
// The only user slot (of ten) whose side is the given one (1 home, 2 away);
// -1 when none or more than one.
int32_t Rules_GetUniqueSideUser(int32_t side);
// The tally code of the shot a history event belongs to: the audio
// shot-type event after the given one, else the older one of its
// possession; its shot type 25..33 gives 21..29, any other type or no such
// event 20.
constexpr int32_t RULES_SHOT_TALLY_NONE = 20;
int32_t Rules_GetShotTypeTally(const DIRECTOR_EVENT* event);

// ------------------------------------------------- small records and tests
struct ACTOR_CONTROLLER;
// The first-touch tracker of the possession: the actor heading its list,
// whether this possession's touch was counted, the tracked action word,
// the stored kind (0 none) and the two tracked time stamps. Starts cleared;
// a new possession clears the counted flag.
constexpr uint32_t RULES_FIRST_TOUCH_ACTIONS = 0x7e000000u;
struct RULES_FIRST_TOUCH_TRACKER {
  GAME_ACTOR* head;
  int32_t counted;
  uint32_t action_word;
  int32_t kind;
  float stamps[2];
};
RULES_FIRST_TOUCH_TRACKER* Rules_GetFirstTouchTracker();
// For the tracker's head, once a possession, while the action word has a
// bit of 0x7e000000: the stored kind, or when none is stored 2 with the
// first stamp under 2 s old and 5 with the second (the later wins), which
// is then stored; the kind's byte of the team history's first-touch
// counters counts one.
void Rules_CountFirstTouchKind(GAME_ACTOR* actor);

// A possession's check: its count against its limit, and its check word.
struct RULES_POSSESSION_CHECK {
  int32_t count;
  int32_t limit;
  int32_t check_word;
};
// The team's word a pending check leaves.
struct RULES_TEAM_CHECK {
  int32_t pending_word;
};
// Counts the check; 1 once the count exceeds the limit. Clears the
// record's check word and the team's pending word either way.
int32_t Rules_CountPossessionCheck(RULES_POSSESSION_CHECK* possession, RULES_TEAM_CHECK* team);

// The marker flag of a player's controller (assist bit 6).
constexpr uint32_t RULES_MARKER_FLAG = 0x40u;
// Clears the actor's marker flag; the controller, or null without one.
ACTOR_CONTROLLER* Rules_ClearMarkerFlag(GAME_ACTOR* actor);
// Per side (0 home, 1 away): whether a player of the team carries the
// marker flag, when that mark began and when it was last confirmed.
struct RULES_FLAGGED_MARK {
  int32_t marked;
  float start_time;
  float confirm_time;
};
const RULES_FLAGGED_MARK* Rules_GetFlaggedMark(int32_t side);
void Rules_TrackFlaggedPlayers(const TEAM_GAME_RECORD* team);

// The hold bit along a team's chain of players and bench actors.
constexpr uint32_t RULES_TEAM_HOLD_BIT = 0x4000u;
void Rules_ClearTeamHoldBits(const TEAM_GAME_RECORD* team);

// A two-second hold timer: a set restart word clears the counters and the
// timer and takes the value as the state; otherwise (outside the local
// variant) the timer runs while a player holds the current ball, and at
// 2 s the state becomes 4 and the counters clear.
struct RULES_HOLD_TIMER {
  int32_t restart_word;
  int32_t counters[2];
  float timer;
  int32_t state;
};
constexpr float RULES_HOLD_TIMER_LIMIT = 2.0f;
constexpr int32_t RULES_HOLD_TIMER_DONE = 4;
void Rules_StepHoldTimer(int32_t value, RULES_HOLD_TIMER* record);

// The comparison block: the ids of up to 20 players with their row in each
// of the two tables and twenty further words each.
constexpr int32_t RULES_COMPARISON_FURTHER_WORDS = 20;
struct RULES_COMPARISON_BLOCK {
  int32_t count;
  int32_t player_ids[RULES_COMPARISON_PLAYERS];
  RULES_COMPARISON_TABLE tables[2];
  int32_t further[RULES_COMPARISON_PLAYERS][RULES_COMPARISON_FURTHER_WORDS];
};
// Takes the ids (roster unique ids) of the source team's players, then its
// bench, at most 20, and clears their rows and words.
void Rules_ClearComparisonTable(const TEAM_GAME_RECORD* source, RULES_COMPARISON_BLOCK* table);
// A new game: the tracker and the flagged marks start cleared.
void Rules_ClearSmallRuleRecords();

// ------------------------------------------------- candidate spot lists
// What the candidate-list builders are given: from the memory, the spots
// (court feet x, depth and one further byte) that concern the slot code,
// at most maximum; the number written.
using RULES_SPOT_PROVIDER = int32_t (*)(const TEAM_HISTORY_RECORD* memory, int32_t slot_code, uint8_t (*out)[3],
                                        int32_t maximum);
// Used remembered shot spots whose slot byte is below 32 (the third byte
// their spot code and family).
int32_t Rules_ListRememberedSpots(const TEAM_HISTORY_RECORD* memory, int32_t slot_code, uint8_t (*out)[3], int32_t maximum);
// Ring entries whose second word has seconds (bits 14-19) and whose low
// four bits, signed, are the slot code.
int32_t Rules_ListPassRingSpots(const TEAM_HISTORY_RECORD* memory, int32_t slot_code, uint8_t (*out)[3], int32_t maximum);
int32_t Rules_ListScreenRingSpots(const TEAM_HISTORY_RECORD* memory, int32_t slot_code, uint8_t (*out)[3], int32_t maximum);
// The action records of all three banks with parameter 4 for the slot code.
int32_t Rules_ListBankActionSpots(const TEAM_HISTORY_RECORD* memory, int32_t slot_code, uint8_t (*out)[3], int32_t maximum);
// The tally ring's first spots when set, and its second spots when the
// entry's flag bit and value are set.
int32_t Rules_ListTallySpots(const TEAM_HISTORY_RECORD* memory, int32_t slot_code, uint8_t (*out)[3], int32_t maximum);
// The five fixed spots (0, 15), (16, 21), (-16, 21), (22, 37), (-22, 37)
// into a team spot list, each with its index; at most maximum (five).
int32_t Rules_ListFixedTeamSpots(RULES_TEAM_SPOT* out, int32_t maximum);

// The team's players in list order, each with the five {value, kind} pairs
// and the last value of his slot code's row for the bank and bucket.
struct RULES_SLOT_PASS_ROW {
  GAME_ACTOR* player;
  RULES_PASS_ENTRY pairs[5];
  float last;
};
int32_t Rules_CopySlotPassTable(int32_t bucket, const TEAM_GAME_RECORD* team, const RULES_TEAM_TENDENCIES* tendency,
                                int32_t bank, RULES_SLOT_PASS_ROW* out, int32_t maximum);

