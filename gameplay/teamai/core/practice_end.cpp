#include "gameplay/teamai/core/practice_end.h"

#include "gameplay/ball/flow/play_practice.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/fouls/rule_tests.h"

namespace practice_end_local {
constexpr int32_t kRestartWait = 18;
}  // namespace practice_end_local

void TeamAI_EndPlayPractice(float delay) {
  PLAY_PRACTICE_STATE* p = Ball_GetPlayPractice();
  if (p->result == PLAY_PRACTICE_RUNNING) p->result = PLAY_PRACTICE_FAILED;
  Rules_ScheduleRestartIn(&Rules_IsRestartTimeUp, &Ball_SetUpPlayPractice, delay);
  GameType_SetState(practice_end_local::kRestartWait);
}

void TeamAI_InstallPlayPracticeEnd() {
  SET_PLAY_RUNNER_SERVICES runner = Ball_GetSetPlayRunnerServices();
  runner.end_play_practice = &TeamAI_EndPlayPractice;
  Ball_SetSetPlayRunnerServices(&runner);
}
