#include "gameplay/ball/physics/ball_dead_step.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/state/rules_state.h"

int32_t Ball_StepDead(GAME_BALL* ball, int32_t after_step, float position[4]) {
  if (!ball) return 0;
  ball->handler_word = 0;
  const int32_t bounced = MultiAnim_StepDeadMotion(ball, position) & 2;
  if (!after_step && bounced) MultiAnim_PlayBounceSound(ball);
  if (ball->position[1] > BALL_DEAD_SETTLE_HEIGHT) return bounced;
  if (after_step) {
    ball->state = 8;
    return bounced;
  }
  if (ball->state == 3 && ball->shooter && Actor_GetCourtSlot(ball->shooter) != 0) MultiAnim_EndShot(ball);
  ball->state = 8;
  // The rules' dead-ball flag; a dead ball ends the possession's shot
  // attempt, so both shot-attempt flags clear.
  RULES_STATE* rules = Rules_GetState();
  rules->dead_ball = 1;
  rules->shot_attempt = rules->shot_attempt_second = 0;
  Rules_NotifyWhistle(rules->offence);  // the dead ball closes the recorded possession
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) MultiAnim_ClearDeadBallReactions();
  MultiAnim_PostBallDeadEvent(ball);
  MultiAnim_NoteDeadBall(ball);
  MultiAnim_ClearTeamDeadBallWords();
  return bounced;
}
