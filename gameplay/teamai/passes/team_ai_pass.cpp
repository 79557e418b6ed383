#include "gameplay/teamai/passes/team_ai_pass.h"

namespace team_ai_pass_local {
TEAMAI_CATCH_JUMP pending = {};
TEAMAI_STARTED_JUMP started = {};
}  // namespace team_ai_pass_local

TEAMAI_CATCH_JUMP* TeamAI_GetPendingCatchJump() { return &team_ai_pass_local::pending; }

void TeamAI_StartCatchJump(GAME_ACTOR* jumper, float due_time, int32_t flag) {
  team_ai_pass_local::started = TEAMAI_STARTED_JUMP{jumper, due_time, flag};
}

const TEAMAI_STARTED_JUMP* TeamAI_GetLastStartedJump() { return &team_ai_pass_local::started; }

void TeamAI_ResetPassModule() {
  team_ai_pass_local::pending = TEAMAI_CATCH_JUMP{};
  team_ai_pass_local::started = TEAMAI_STARTED_JUMP{};
}
