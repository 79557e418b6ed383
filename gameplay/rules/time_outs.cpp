#include "gameplay/rules/time_outs.h"

#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/rules/stoppage_resume.h"

namespace time_outs_local {
constexpr int32_t kEitherCount = 2;
int32_t Left(const RULES_COURT_SIDE* side) { return side ? side->timeouts[0] + side->timeouts[1] : 0; }
}  // namespace time_outs_local

int32_t Rules_MayCallTimeOut(const TEAM_GAME_RECORD* team) {
  if (!team || time_outs_local::Left(team->court_side) <= 0) return 0;
  return GameType_GetCurrentStateId() == GAMETYPE_STATE_LIVE && Rules_AreClocksRunning() ? 1 : 0;
}

int32_t Rules_CallTimeOut(TEAM_GAME_RECORD* team, int32_t kind, int32_t) {
  RULES_COURT_SIDE* side = team ? team->court_side : nullptr;
  if (!side) return 0;
  int32_t count = -1;
  if (kind == time_outs_local::kEitherCount)
    count = side->timeouts[0] > 0 ? 0 : side->timeouts[1] > 0 ? 1 : -1;
  else if ((kind == 0 || kind == 1) && side->timeouts[kind] > 0)
    count = kind;
  if (count < 0) return 0;
  --side->timeouts[count];
  Rules_GetResumeWords()->timeout = 1;
  return 1;
}
