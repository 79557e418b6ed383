/*
 * Frees a ball at certain animation moments and decides how it leaves. The handlers share one
 * pattern: find the ball and the other player through the actor's action words, release the ball
 * into state 7, then give it a velocity or pass it to a hook. Where a velocity is set here it
 * follows the release, so the release cannot overwrite it. Ball_KnockNearestBallLoose can leave a
 * noted ball in the action words, and Ball_SaveFromOutOfBounds prefers that ball to the held one.
 */
#include "gameplay/ball/contact/loose_ball_actions.h"

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "league/records/player_data.h"

namespace loose_ball_actions_local {
// Two pi over 65536, one angle unit in radians: 16384 units come to about 1.5708, a quarter turn.
constexpr float kAngleToRadians = 9.58738e-05f;
constexpr float kBatReach = 91.44f;
constexpr float kHeavierBy = -20.0f;

const BALL_ACTION_SEAMS& Sv() { return *Ball_GetActionSeams(); }
// A player without a row weighs 0, which still takes part in the comparison in Ball_SlapAway.
float Weight(const GAME_ACTOR* a) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p ? p->weight_lb : 0.0f;
}
// Unit vector on the floor: facing 0 points along +z and 16384 along +x.
void Facing(const GAME_ACTOR* a, float out[3]) {
  const float f = static_cast<float>(Anim_GetActorFacing(a)) * kAngleToRadians;
  out[0] = std::sin(f), out[1] = 0.0f, out[2] = std::cos(f);
}
}  // namespace loose_ball_actions_local
namespace LBA = loose_ball_actions_local;

void Ball_SlapAway(GAME_ACTOR* actor) {
  const BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  GAME_ACTOR* target = w ? w->opponent : nullptr;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!target || !ball || !actor->physics || !target->physics) return;
  float f[3];
  LBA::Facing(actor, f);
  float d[3] = {target->physics->position[0] - actor->physics->position[0], 0.0f,
                target->physics->position[2] - actor->physics->position[2]};
  const float len = std::sqrt(d[0] * d[0] + d[2] * d[2]);
  // Two players on the same spot keep a zero direction, so the dot product below is 0 and the ball
  // follows the actor's facing.
  if (len > 0.0f) d[0] /= len, d[2] /= len;
  float dir[3] = {f[0], 0.0f, f[2]};
  // With the target ahead, the ball goes square to the line between the players, on the side the
  // actor leans to. Direction (0, 1) and facing (0.6, 0.8) send it along (1, 0); facing (-0.6,
  // 0.8) flips that to (-1, 0).
  if (d[0] * f[0] + d[2] * f[2] > 0.0f) {
    float s[3] = {d[2], 0.0f, -d[0]};
    if (s[0] * f[0] + s[2] * f[2] < 0.0f) s[0] = -s[0], s[2] = -s[2];
    dir[0] = s[0], dir[2] = s[2];
  }
  // The difference is target minus actor: 200 against 230 gives -30 and the soft speed, and
  // exactly -20 is soft as well.
  const float speed =
      LBA::Weight(target) - LBA::Weight(actor) > LBA::kHeavierBy ? BALL_SLAP_SPEED : BALL_SLAP_SOFT_SPEED;
  if (ball->holder) {
    Ball_ReleaseFromHolder(ball, 7);
  } else {
    // A shot has to be closed while the ball still reads state 3, because the next assignment
    // overwrites it. A shooter without a team counts as attacking in direction 1.
    if (ball->state == 3 && ball->shooter && ball->shooter->kind == ACTOR_KIND_PLAYER)
      Rules_OnShotEnded(ball, ball->shooter->team ? Actor_GetAttackDirection(ball->shooter->team) : 1);
    ball->state = 7;
  }
  const float v[4] = {dir[0] * speed, 0.0f, dir[2] * speed, 0.0f};
  Ball_SetActionVelocity(ball, v);
}

void Ball_BatAway(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball || !actor->physics) return;
  Ball_ReleaseFromHolder(ball, 7);
  float e[3];
  // The push runs from the actor's position through the ball, so a ball above him is batted
  // upwards. The ball's own velocity and half of the actor's are added to it.
  float u[3] = {ball->position[0] - actor->physics->position[0], ball->position[1] - actor->physics->position[1],
                ball->position[2] - actor->physics->position[2]};
  const float ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  for (int32_t i = 0; i < 3; ++i)
    e[i] = (ul > 0.0f ? u[i] / ul : 0.0f) * LBA::kBatReach + ball->velocity[i] + 0.5f * actor->physics->velocity[i];
  const int32_t k = Anim_GetStateCategory(actor);
  const float cap = k == 0x37 ? BALL_BAT_CAP_0X37 : BALL_BAT_CAP;
  const float el = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  // Scaling all three parts keeps the direction. A length of 2286 is cut by 0.8 to 1828.8, or by
  // 0.4 to 914.4 in category 0x37.
  const float scale = el > cap ? cap / el : 1.0f;
  const float v[4] = {e[0] * scale, e[1] * scale, e[2] * scale, 0.0f};
  // Category 0x0f keeps the ball's derived motion as it was; every other
  // bat refreshes it with the new velocity.
  if (k == 0x0f) {
    for (int32_t i = 0; i < 3; ++i) ball->velocity[i] = v[i];
  } else {
    Ball_SetActionVelocity(ball, v);
  }
  if (actor->kind == ACTOR_KIND_PLAYER && LBA::Sv().Rules_SetBattedBallPlayer)
    LBA::Sv().Rules_SetBattedBallPlayer(actor);
  Ball_SetAiHold(actor, BALL_HOLD_HANDS);
}

void Ball_StripFromHolder(GAME_ACTOR* holder) {
  GAME_BALL* ball = Ball_GetActorBall(holder);
  const BALL_ACTION_WORDS* w = Ball_GetActionWords(holder);
  if (!ball || !w || !w->opponent) return;
  const BALL_ACTION_SEAMS& sv = LBA::Sv();
  const BALL_FRAME_SEAMS* fs = Ball_GetFrameSeams();
  // The draw decides only the foul call and its event; the ball comes loose either way.
  if (fs->Rules_DrawRefereeCall && fs->Rules_DrawRefereeCall(w->opponent, 4, w->foul_probability)) {
    if (fs->Rules_CallShootingFoul) fs->Rules_CallShootingFoul(w->opponent, holder, 1);
    if (sv.Presentation_PostShootingFoulNoShotEvent) sv.Presentation_PostShootingFoulNoShotEvent(w->opponent, holder);
  }
  Ball_SetShooterOf(ball, holder);
  Ball_ReleaseFromHolder(ball, 7);
}

// Two independent halves: letting go of a held ball, and correcting the actor's path near the
// sideline. The second also runs when he holds nothing.
void Ball_SaveFromOutOfBounds(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  const BALL_ACTION_SEAMS& sv = LBA::Sv();
  const float t0 = event ? event->time : 0.0f;
  if (GAME_BALL* held = Ball_GetActorBall(actor)) {
    if (w->out_of_bounds && sv.Rules_CallPlayerOutOfBounds) sv.Rules_CallPlayerOutOfBounds(actor, 1);
    GAME_BALL* ball = w->noted_ball ? w->noted_ball : held;
    Ball_ReleaseFromHolder(ball, 7);
    if (sv.Anim_ThrowSavedBall) sv.Anim_ThrowSavedBall(ball, actor);
    if (sv.Presentation_PostBallSavedFromOutOfBoundsEvent) sv.Presentation_PostBallSavedFromOutOfBoundsEvent(actor);
  }
  if (!clip || !actor->physics) return;
  const ANIM_EVENT* next = nullptr;
  // Takes the first event 95 later than the current one; the walk relies on the end marker to
  // stop.
  for (const ANIM_EVENT* e = clip->events.get(); e && e->id != ANIM_EVENT_END_ID; ++e)
    if (e->id == 95 && e->time > t0) {
      next = e;
      break;
    }
  if (!next || !sv.Anim_SampleRootDisplacement) return;
  float d[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  sv.Anim_SampleRootDisplacement(clip, t0, next->time, d);
  const float a = static_cast<float>(Anim_GetActorFacing(actor)) * 9.58738e-05f;
  const float s = std::sin(a), c = std::cos(a), scale = actor->scale;
  // Turns the clip's root displacement by the actor's facing to predict his world x at the next
  // event. At facing 16384 the clip's forward z becomes +x.
  const float px = actor->physics->position[0] + (d[0] * c + d[2] * s) * scale;
  const float width = (sv.Rules_GetFloorHalfWidth ? sv.Rules_GetFloorHalfWidth() : 0.0f) -
                      (sv.Actor_GetSidelineMargin ? sv.Actor_GetSidelineMargin(actor) : 0.0f);
  if (std::fabs(px) > width) {
    // The correction brings him back to the line: with a width of 750, a predicted 780 stores -30
    // and -780 stores 30. The two times bound the span it belongs to.
    w->sideline_correction[0] = (px > 0.0f ? width : -width) - px;
    w->sideline_correction[1] = w->sideline_correction[2] = 0.0f;
    w->sideline_correction[3] = t0;
    w->sideline_correction[4] = next->time;
  }
}

void Ball_KnockNearestBallLoose(GAME_ACTOR* actor) {
  // Applies only in the animation state with id 0; elsewhere nobody loses a ball.
  if (!actor || !actor->anim_state || !actor->anim_state->desc || actor->anim_state->desc->id != 0u) return;
  GAME_BALL* other = Anim_FindNearestOtherHeldBall(actor);
  if (other) Ball_ReleaseFromHolder(other, 7);
  // The knocked ball is the one a scripted dunk receives.
  if (other && Ball_GetActorBall(actor) && (actor->anim_state->flag_word1 & 0x2u))
    Ball_GetActionWords(actor)->noted_ball = other;
}
