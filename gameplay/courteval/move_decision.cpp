#include "gameplay/courteval/move_decision.h"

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
