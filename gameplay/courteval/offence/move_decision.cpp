#include "gameplay/courteval/offence/move_decision.h"

MOVE_OPTION* MoveDecision_GetCurrentOption(MOVE_DECISION* record) {
  if (!record || record->option_index < 0 || record->option_index >= record->option_count ||
      record->option_index >= MOVE_OPTIONS)
    return nullptr;
  return &record->options[record->option_index];
}

const MOVE_OPTION* MoveDecision_GetCurrentOption(const MOVE_DECISION* record) {
  return MoveDecision_GetCurrentOption(const_cast<MOVE_DECISION*>(record));
}

int32_t MoveDecision_IsOpenKind1Option(const MOVE_OPTION* option) {
  return option && option->pass_kind == 1 && option->openness >= 1.0f ? 1 : 0;
}

namespace move_decision_local {
template <int32_t MOVE_OPTION::*WORD>
void SetOptionWord(MOVE_DECISION* d, int32_t value) {
  if (!d) return;
  for (int32_t i = 0; i < d->option_count && i < MOVE_OPTIONS; ++i) d->options[i].*WORD = value;
}
}  // namespace move_decision_local

void Player_SetDecisionListKinds(MOVE_DECISION* d, int32_t value) {
  move_decision_local::SetOptionWord<&MOVE_OPTION::pass_kind>(d, value);
}
void Player_SetDecisionSides(MOVE_DECISION* d, int32_t value) {
  move_decision_local::SetOptionWord<&MOVE_OPTION::lead_side>(d, value);
}
void Player_SetDecisionWord3(MOVE_DECISION* d, int32_t value) {
  move_decision_local::SetOptionWord<&MOVE_OPTION::flight_code>(d, value);
}
