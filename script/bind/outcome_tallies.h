// The outcome tallies the rules read: per side (home, away) a block of 27
// tally records, one per situation, each three {wins, losses} pairs of
// which the rules read variant 0. The sides value (182, global 40) gives a
// block (181), whose field k is record k (180): wins, losses, games and
// the win ratio, missing without games. The overlays fill the blocks at
// the start of a match's presentation and hand them down; without them
// both blocks are zeroed. V1 numbering as V2. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_OUTCOME_TALLY = 180;
constexpr uint32_t SCRIPT_TYPE_OUTCOME_TALLIES = 181;
constexpr int32_t OUTCOME_TALLY_SITUATIONS = 27;
constexpr int32_t OUTCOME_TALLY_VARIANTS = 3;

struct OUTCOME_TALLY_RECORD {
  int32_t pairs[OUTCOME_TALLY_VARIANTS][2];  // {wins, losses} per variant
};
struct OUTCOME_TALLY_BLOCK {
  OUTCOME_TALLY_RECORD records[OUTCOME_TALLY_SITUATIONS];
};
static_assert(sizeof(OUTCOME_TALLY_RECORD) == 24, "a tally record is 24 bytes");

// The block of side 0 (home) or 1 (away): the overlays' when handed down,
// else a zeroed one; null for another side.
const OUTCOME_TALLY_BLOCK* ScriptBind_GetOutcomeTallyBlock(int32_t side);
// Hands down the overlays' block of a side; null restores the zeroed blocks.
void ScriptBind_SetOutcomeTallySource(const OUTCOME_TALLY_BLOCK* (*block_of_side)(int32_t side));

// The rows: the home (slot 0) or away (1) block of the sides value, and
// a record's wins, losses and games (whole numbers) and win ratio (0,
// writing nothing, without games); 0 for a missing object or record.
int32_t Overlay_GetHomeOutcomeTable(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_GetAwayOutcomeTable(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_GetOutcomeWins(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_GetOutcomeLosses(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_GetOutcomeGames(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_GetOutcomeRatio(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);

// The rows of 180-182 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindOutcomeTallyTypeRows(uint32_t v1_type, int32_t* count);
