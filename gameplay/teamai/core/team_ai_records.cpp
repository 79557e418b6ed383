#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_records.h"

namespace team_ai_records_local {
int32_t side_records[2][TEAMAI_SIDE_RECORD_WORDS] = {};
}  // namespace team_ai_records_local

int32_t* TeamAI_GetSideRecord(int32_t side) {
  return side == 0 || side == 1 ? team_ai_records_local::side_records[side] : nullptr;
}

void TeamAI_ResetRecords() {
  for (auto& record : team_ai_records_local::side_records)
    for (int32_t& w : record) w = 0;
}

int32_t TeamAI_GetControlMode(const TEAM_GAME_RECORD* team) {
  return team && team->control ? static_cast<int32_t>(team->control->flags & 3u) : 0;
}
