// The computer coach's lineup search: which five players stand on the court
// and at which of the positions 0..4 (0 the ball handler) after a
// substitution. A player is valued at a position by his overall there, a
// fixed table of how well one position fits another, a curve of his
// minutes and an energy factor; the planner looks on the bench for the
// best replacement of every on-court player whose status (coach/
// substitution_triggers.h) asks for one and rebuilds the lineup around him.
//
// A player's current position is the court slot he holds (slot - 1), his
// primary position while he holds none; his other position is his
// secondary position when he plays his primary, else his primary.
// Secondary position 5 means none. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t LINEUP_NO_POSITION = 5;
constexpr int32_t LINEUP_BENCH_SLOT = 99;
constexpr int32_t LINEUP_CHOSEN = 3;  // a bench entry's status once chosen

// One player the search considers. Fields it does not set are cleared by
// whoever fills the list.
struct LineupEntry {
  PLAYERDATA* player;
  float position_values[5];  // 0: not yet computed
  int32_t position;          // 0..4: the position held in the lineup being built
  float energy;
  int32_t player_slot;  // the player's slot within his side
  int32_t court_slot;   // 0..4, LINEUP_BENCH_SLOT on the bench
  int32_t status;       // on-court status 0..6 or bench tier 0..2; 3 once chosen
};

// What an evaluation or a search found.
struct LineupChoice {
  LineupEntry* entry;  // the chosen bench entry (replacement search)
  int32_t position;    // where the candidate was put into the lineup
  float distance;      // of the player in the last position evaluated
  float cost;
  float value;
  int32_t candidate_position;  // where the candidate ended, 5 when not placed
};

int32_t GameType_GetPlayingPosition(const PLAYERDATA* player);
// The other position of a player (5 when he has none).
int32_t GameType_GetOtherPosition(const PLAYERDATA* player);
float GameType_GetPositionValue(const PLAYERDATA* player, int32_t position);
int32_t GameType_GetPositionDistance(const LineupEntry* entry, int32_t position);
float GameType_GetPositionFit(const LineupEntry* entry, int32_t position);
// The entry's cell of the position, computed once; answers it.
float GameType_FillLineupCell(LineupEntry* entry, int32_t position, int32_t mode);

// Sort predicates: 1 when the first belongs before the second.
int32_t GameType_CompareEnergy(const LineupEntry* a, const LineupEntry* b);
int32_t GameType_ComparePlayerSlot(const LineupEntry* a, const LineupEntry* b);
int32_t GameType_CompareTargetTime(const LineupEntry* a, const LineupEntry* b);
int32_t GameType_CompareCourtSlot(const LineupEntry* a, const LineupEntry* b);
int32_t GameType_ComparePositionKey(const LineupEntry* a, const LineupEntry* b);
// A stable sort of the pointers by one of the predicates.
void GameType_SortLineupEntries(LineupEntry** entries, int32_t count,
                                int32_t (*before)(const LineupEntry*, const LineupEntry*));

// Orders five entries onto positions 0..4: index = position.
void GameType_AssignLineupPositions(LineupEntry* lineup[5]);
int32_t GameType_GetSlotDistance(int32_t current, int32_t other, int32_t position);
int32_t GameType_HasBallHandler(LineupEntry* const others[4], const LineupEntry* candidate, int32_t required);
// The four others with the candidate put in at the position (those after it
// move up one), ordered and valued over positions first..last.
void GameType_EvaluateLineup(LineupEntry* const others[4], LineupChoice* result, LineupEntry* candidate,
                             int32_t first, int32_t last, int32_t position, int32_t mode);
// The best of the positions in the mask for the candidate; 0 when none won.
int32_t GameType_FindBestSlot(LineupChoice* choice, LineupEntry* const others[4], LineupEntry* candidate,
                              uint32_t position_mask, int32_t mode, int32_t ball_handler_required);
// The bench entry that replaces the outgoing one (by his status), marked
// chosen; 0 when the bench has none.
int32_t GameType_FindReplacement(LineupChoice* result, LineupEntry* const others[4], const LineupEntry* outgoing,
                                 LineupEntry* bench, int32_t bench_count, float setting, int32_t mode);
// On success the new lineup is the four others with the replacement put in
// at his position.
int32_t GameType_ReplaceInLineup(LineupEntry* lineup[5], LineupEntry* const others[4], const LineupEntry* outgoing,
                                 LineupEntry* bench, int32_t bench_count, float setting, int32_t mode);
// Replaces, in the lineup array, every on-court entry whose status asks for
// it (status order 0..5, list order within one). Limit: starters with
// status 4 that may go.
void GameType_PlanSubstitutions(LineupEntry* lineup[5], LineupEntry* court, int32_t court_count, LineupEntry* bench,
                                int32_t bench_count, int32_t limit, float setting, int32_t period_start, int32_t mode);

// The energy factor of a mode at an energy.
float GameType_GetLineupEnergyFactor(int32_t mode, float energy);
// The lowest energy of a rested starter called back (status 5).
float GameType_GetReplacementEnergyFloor(float setting);
float GameType_GetHeavyFatigueThreshold(float setting);
