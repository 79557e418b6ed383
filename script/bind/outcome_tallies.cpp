/*
 * Lets scripts step from a sides value to a team's block, from the block to one record, and from
 * the record to its figures. The first two steps hand on a pointer into the block, so a source
 * must keep its blocks in place while such values are in use. The source is one shared function
 * pointer; when it is unset or returns null, static zeroed blocks stand in.
 */
#include "script/bind/outcome_tallies.h"

#include <array>
#include <utility>

#include "script/bind/script_value.h"

namespace outcome_tallies_local {

// One block per side, so home and away keep distinct addresses even without a source.
const OUTCOME_TALLY_BLOCK kZeroed[2] = {};
const OUTCOME_TALLY_BLOCK* (*g_source)(int32_t side) = nullptr;

const OUTCOME_TALLY_RECORD* RecordOf(const SCRIPT_VALUE* object) {
  return static_cast<const OUTCOME_TALLY_RECORD*>(Script_GetValueObject(object, 0));
}

// The value must exist but is not read; the side comes from the row's own function.
int32_t Side(const SCRIPT_VALUE* object, SCRIPT_VALUE* result, int32_t side) {
  if (!object || !result) return 0;
  return Script_SetPointerValueAlways(result, ScriptBind_GetOutcomeTallyBlock(side), 0);
}
// Record K of the block: the block address plus K records.
template <int32_t K>
int32_t Tally(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* block = static_cast<const OUTCOME_TALLY_BLOCK*>(Script_GetValueObject(object, 0));
  if (!block) return 0;
  // With 24-byte records, K = 5 gives the block's address plus 120 bytes.
  return Script_SetPointerValueAlways(result, &block->records[K], 0);
}
// 0 wins, 1 losses, 2 games, 3 the win ratio of variant 0.
int32_t Count(const SCRIPT_VALUE* object, SCRIPT_VALUE* result, int32_t field) {
  if (!object || !result) return 0;
  const OUTCOME_TALLY_RECORD* r = RecordOf(object);
  if (!r) return 0;
  // With 6 wins and 2 losses, fields 0 to 3 give 6, 2, 8 and 0.75.
  const int32_t wins = r->pairs[0][0], losses = r->pairs[0][1], games = wins + losses;
  if (field == 3) {
    if (games == 0) return 0;
    return Script_SetFloatValue(result, 0, static_cast<float>(wins) / static_cast<float>(games));
  }
  // The whole numbers go through the float setter too, which is exact up to 16777216.
  return Script_SetFloatValue(result, 0, static_cast<float>(field == 0 ? wins : field == 1 ? losses : games));
}

template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> TallyRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(SCRIPT_TYPE_OUTCOME_TALLY, &Tally<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
// The accessors are declared in the header, so the tables can take their addresses ahead of the
// definitions below.
const std::array<SCRIPT_FIELD_ROW, 3> kSides = {Script_ObjectRow(SCRIPT_TYPE_OUTCOME_TALLIES, &Overlay_GetHomeOutcomeTable),
                                                Script_ObjectRow(SCRIPT_TYPE_OUTCOME_TALLIES, &Overlay_GetAwayOutcomeTable),
                                                SCRIPT_FIELD_ROW{}};
// Field k is record k, so the order of the situations in the block fixes the field numbers.
const auto kTallies = TallyRows(std::make_index_sequence<OUTCOME_TALLY_SITUATIONS>());
const std::array<SCRIPT_FIELD_ROW, 5> kTally = {
    Script_ObjectRow(1, &Overlay_GetOutcomeWins), Script_ObjectRow(1, &Overlay_GetOutcomeLosses),
    Script_ObjectRow(1, &Overlay_GetOutcomeGames), Script_ObjectRow(0, &Overlay_GetOutcomeRatio), SCRIPT_FIELD_ROW{}};

}  // namespace outcome_tallies_local
namespace OTL = outcome_tallies_local;

int32_t Overlay_GetHomeOutcomeTable(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return OTL::Side(object, result, 0);
}
int32_t Overlay_GetAwayOutcomeTable(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return OTL::Side(object, result, 1);
}
int32_t Overlay_GetOutcomeWins(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) { return OTL::Count(object, result, 0); }
int32_t Overlay_GetOutcomeLosses(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return OTL::Count(object, result, 1);
}
int32_t Overlay_GetOutcomeGames(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) { return OTL::Count(object, result, 2); }
int32_t Overlay_GetOutcomeRatio(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) { return OTL::Count(object, result, 3); }

const OUTCOME_TALLY_BLOCK* ScriptBind_GetOutcomeTallyBlock(int32_t side) {
  if (side != 0 && side != 1) return nullptr;
  // The source is asked at each call, so a change of source shows at the next read.
  const OUTCOME_TALLY_BLOCK* handed = OTL::g_source ? OTL::g_source(side) : nullptr;
  return handed ? handed : &OTL::kZeroed[side];
}

void ScriptBind_SetOutcomeTallySource(const OUTCOME_TALLY_BLOCK* (*block_of_side)(int32_t side)) {
  // Values that already hold a block pointer keep the old block.
  OTL::g_source = block_of_side;
}

const SCRIPT_FIELD_ROW* ScriptBind_FindOutcomeTallyTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_OUTCOME_TALLY_SIDES: return Script_TableRows(OTL::kSides, count);
    case SCRIPT_TYPE_OUTCOME_TALLIES: return Script_TableRows(OTL::kTallies, count);
    case SCRIPT_TYPE_OUTCOME_TALLY: return Script_TableRows(OTL::kTally, count);
    default: return nullptr;
  }
}
