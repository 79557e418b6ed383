#include "gameplay/teamai/steal_posts.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/game_timer.h"

namespace steal_posts_local {
struct POSTED {
  const GAME_BALL* ball = nullptr;
  const TEAM_GAME_RECORD* team = nullptr;
  GAME_ACTOR* stealer = nullptr;
  int32_t count = 0;
  float offence_touch = -3.4028235e38f;
};
POSTED posted;
}  // namespace steal_posts_local

int32_t TeamAI_PostSteal(GAME_ACTOR* defender, GAME_BALL* ball) {
  steal_posts_local::POSTED& p = steal_posts_local::posted;
  if (!defender || !ball) return 0;
  if (p.ball == ball && p.team == defender->team) return 0;
  p.ball = ball;
  p.team = defender->team;
  p.stealer = defender;
  ++p.count;
  return 1;
}

int32_t TeamAI_GetStealCount() { return steal_posts_local::posted.count; }
GAME_ACTOR* TeamAI_GetLastStealer() { return steal_posts_local::posted.stealer; }
void TeamAI_ResetSteals() { steal_posts_local::posted = steal_posts_local::POSTED{}; }

void TeamAI_StampOffenceTouch() { steal_posts_local::posted.offence_touch = GameTimer_GetRootSeconds(); }
float TeamAI_GetOffenceTouchTime() { return steal_posts_local::posted.offence_touch; }
