#include "gameplay/teamai/team_ai_records.h"

namespace team_ai_records_local {
TEAMAI_RECORD records[2] = {};
int32_t side_records[2][TEAMAI_SIDE_RECORD_WORDS] = {};
}  // namespace team_ai_records_local

TEAMAI_RECORD* TeamAI_GetRecord(int32_t side) {
  return side == 0 || side == 1 ? &team_ai_records_local::records[side] : nullptr;
}

int32_t* TeamAI_GetSideRecord(int32_t side) {
  return side == 0 || side == 1 ? team_ai_records_local::side_records[side] : nullptr;
}

void TeamAI_ResetRecords() {
  for (int32_t s = 0; s < 2; ++s) {
    team_ai_records_local::records[s] = TEAMAI_RECORD{};
    for (int32_t& w : team_ai_records_local::side_records[s]) w = 0;
  }
}

const TEAMAI_PLAN* TeamAI_PickEndGameDefencePlan(TEAMAI_RECORD*) { return nullptr; }
const TEAMAI_PLAN* TeamAI_PickEndGameOffencePlan(TEAMAI_RECORD*, int32_t) { return nullptr; }
