#include "gameplay/teamai/events/steal_posts.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/rules/stats/shot_box_records.h"

namespace steal_posts_local {
struct POSTED {
  const GAME_BALL* ball = nullptr;
  const TEAM_GAME_RECORD* team = nullptr;
  GAME_ACTOR* stealer = nullptr;
  int32_t count = 0;
  float offence_touch = -3.4028235e38f;
  float time = -3.4028235e38f;  // when the last steal was posted
};
POSTED posted;
void (*poster)(GAME_ACTOR* stealer) = nullptr;
}  // namespace steal_posts_local

int32_t TeamAI_PostSteal(GAME_ACTOR* defender, GAME_BALL* ball) {
  steal_posts_local::POSTED& p = steal_posts_local::posted;
  if (!defender || !ball) return 0;
  // The same steal caught again: nobody has caught the ball since it was
  // posted.
  if (p.ball == ball && p.team == defender->team && p.offence_touch <= p.time) return 0;
  // The steal is the first defender's who knocked the ball away from the
  // player who lost it (a deflected pass, a slapped dribble), else the
  // taker's; the loser is the rules' ball-loss player, or the opponent who
  // last held the ball when the rules noted none.
  GAME_ACTOR* stealer = Rules_GetStealCredit(defender);
  GAME_ACTOR* victim = ball->last_holder;
  if (!Rules_GetBallLossPlayer() && victim && victim->team && victim->team != defender->team)
    Rules_NoteBallHolder(victim);
  p.ball = ball;
  p.team = defender->team;
  p.stealer = stealer;
  p.time = GameTimer_GetRootSeconds();
  ++p.count;
  // The steal's records: the stealer's steal, and (with it) the ball loss;
  // then a drill's steal hook hears who took it from whom.
  Ball_OnSteal(stealer);
  if (const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks(); hooks && hooks->steal) hooks->steal(stealer, victim);
  if (steal_posts_local::poster) steal_posts_local::poster(stealer);
  // The stealer's side runs the break from the ball.
  Actor_StartTransitionAfterSteal(stealer);
  return 1;
}

void TeamAI_SetStealPoster(void (*post)(GAME_ACTOR* stealer)) { steal_posts_local::poster = post; }

int32_t TeamAI_GetStealCount() { return steal_posts_local::posted.count; }
GAME_ACTOR* TeamAI_GetLastStealer() { return steal_posts_local::posted.stealer; }
void TeamAI_ResetSteals() { steal_posts_local::posted = steal_posts_local::POSTED{}; }

void TeamAI_StampOffenceTouch() { steal_posts_local::posted.offence_touch = GameTimer_GetRootSeconds(); }
float TeamAI_GetOffenceTouchTime() { return steal_posts_local::posted.offence_touch; }
