/*
 * Decides what happens when a defender's reach touches the ball or the player holding it, and
 * picks the direction entry for stumbles and bumps. Ball_ArmStealContact hooks the steal's two
 * callbacks into the actor's contact record; the state enters hook the slap's. A hand touch
 * settles a steal with one random draw, while body touches are counted in the reach words of the
 * animation state until a knock is tried. Ball_OnMoveEndEvent has to open that count, because a
 * steal reach starts with it closed. The seams table and the last slap time are shared by all
 * actors.
 */
#include "gameplay/ball/contact/steal_contacts.h"

#include "gameplay/anim/ball/ball_caught.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/contact/contact_releases.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/actions/player_routines.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace steal_contacts_local {
BALL_STEAL_SEAMS seams{};
float last_slap_time = 0.0f;
float Now() { return GameTimer_GetRootSeconds(); }
// Takes the next value of the shared game generator, so an added or removed draw shifts the
// results that later callers get.
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
bool IsReaching(const GAME_ACTOR* a) {
  const int32_t k = Anim_GetStateCategory(a);
  return k == 0x2a || k == 0x29;
}
// The words overlay the state's parameter block, which other states fill with their own data, so
// they have meaning only while the actor is in a reach state.
BALL_REACH_WORDS* Words(GAME_ACTOR* a) { return a && a->anim_state ? Anim_StateParams<BALL_REACH_WORDS>(a->anim_state) : nullptr; }
// Of the joints in the mask, the one of the actor's pose nearest the ball;
// the fallback when the mask holds none.
const float* NearestHand(const GAME_ACTOR* actor, uint32_t joints, const GAME_BALL* ball, const float* fallback) {
  const float* best = nullptr;
  float nearest = 0.0f;
  for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) {
    if (!(joints & (1u << j))) continue;
    const float* p = actor->pose[j].m[3];
    float d = 0.0f;
    // The squared distance is enough, since the values are only compared with one another.
    for (int32_t i = 0; i < 3; ++i) d += (p[i] - ball->position[i]) * (p[i] - ball->position[i]);
    if (!best || d < nearest) best = p, nearest = d;
  }
  return best ? best : fallback;
}
// Parts outside 0 to 30 give an empty mask, which matches no joint and keeps the shift in range.
// Part 14 gives 0x4000, one of the two catch joints.
uint32_t JointBit(const TEAMAI_TOUCH_RECORD* t) { return t->part >= 0 && t->part < 31 ? 1u << t->part : 0u; }
}  // namespace steal_contacts_local
namespace SCL = steal_contacts_local;

// 0x10000 units make a full turn, so 0x4000 is 90 degrees and 0x6aab is 150. The order must match
// the stumble clip list, which is indexed by the picked entry.
const BALL_BUMP_DIRECTION BALL_STUMBLE_DIRECTIONS[5] = {{0, -0x6aab, 1.0f, 0, -1}, {1, -0x4000, 1.0f, 0, -1},
                                                        {2, 0, 1.0f, 0, -1},       {3, 0x4000, 1.0f, 0, -1},
                                                        {4, 0x6aab, 1.0f, 0, -1}};
// The outer entries lie 60 degrees to either side, the inner two about one degree. An angle of
// exactly 0 is 182 units from both inner entries, and the tie goes to entry 1.
const BALL_BUMP_DIRECTION BALL_BUMP_DIRECTIONS[4] = {
    {0, -0x2aab, 1.0f, 3, -1}, {1, -0xb6, 1.0f, 3, -1}, {2, 0xb6, 1.0f, 3, -1}, {3, 0x2aab, 1.0f, 3, -1}};
// Both angles are 0 because these two are not told apart by direction: Ball_EnterBump draws one of
// them and passes it to the pick alone.
const BALL_BUMP_DIRECTION BALL_BUMP_WITH_BALL[2] = {{4, 0, 1.37f, 0, -1}, {5, 0, 1.1f, 0, -1}};

int32_t Ball_PickBumpDirection(const BALL_BUMP_DIRECTION* entries, int32_t count, int32_t angle) {
  int32_t best = -1, best_diff = 0;
  for (int32_t i = 0; entries && i < count; ++i) {
    // The cast to 16 bits wraps the difference to the shorter way round. For angle 0x9000 and
    // entry -0x6aab the raw difference is 0xfaab, which wraps to -0x555, a distance of 1365 units
    // and not 64171.
    const int32_t d = std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(angle - entries[i].angle))));
    if (best < 0 || d < best_diff) best = i, best_diff = d;
  }
  return best;
}

void Ball_SetStealSeams(const BALL_STEAL_SEAMS* seams) { SCL::seams = seams ? *seams : BALL_STEAL_SEAMS{}; }
const BALL_STEAL_SEAMS* Ball_GetStealSeams() { return &SCL::seams; }
float Ball_GetLastSlapTime() { return SCL::last_slap_time; }
void Ball_ResetSlapTime() { SCL::last_slap_time = 0.0f; }

void Ball_ArmStealContact(GAME_ACTOR* actor, int32_t hand) {
  if (SCL::seams.steal_row)
    if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->routine_record = static_cast<const ACTOR_AI_ROUTINE*>(SCL::seams.steal_row);
  TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor);
  if (!r) return;
  r->flags |= BALL_CONTACT_STEAL_ARMED;
  r->callback = Ball_OnStealContact;
  // The masks are joint bits 13 and 14 for one hand, 19 and 20 for the other. They gate the
  // callback and also limit which joints Ball_OnStealContact measures from.
  r->catch_hands = hand ? BALL_CONTACT_ONE_HAND : BALL_CONTACT_OTHER_HAND;
  r->pair_callback = Ball_OnStealBodyContact;
}

// Ends in one of two ways: a catch, which needs a catch joint, a caught target and a won draw and
// returns 0, or a deflection, which credits the slapper as last holder and returns 1.
int32_t Ball_OnSlapContact(GAME_ACTOR* actor, GAME_BALL* ball, float, int32_t, const TEAMAI_TOUCH_RECORD* touch) {
  if (!actor || !ball || !touch || !actor->anim_state) return 2;
  if (GameType_GetCurrentStateId() != 10) return 1;
  const BALL_ACTION_SEAMS* as = Ball_GetActionSeams();
  // The catch joints are bits 14 and 20, one from each hand's mask, so a touch by bit 13 or 19
  // goes straight to the deflection.
  if ((SCL::JointBit(touch) & BALL_CONTACT_CATCH_JOINTS) && SCL::seams.Anim_IsTargetCaught &&
      SCL::seams.Anim_IsTargetCaught(actor)) {
    // The cap comes before the side adjustment, so a surplus cannot absorb a penalty: a chance of
    // 1.3 with an adjustment of -0.2 gives 0.8, not 1.0. The sum is clamped again because the
    // adjustment can push it past either end.
    float p = std::min(1.0f, Ball_GetSlapCatchChance(actor));
    const BALL_CONTACT_SEAMS& cs = Ball_GetContactSeams();
    if (cs.GameMode_GetSideAdjustment) p += cs.GameMode_GetSideAdjustment(Player_GetSliderSide(actor->team));
    if (Util_RandomChance(std::clamp(p, 0.0f, 1.0f))) {
      // The steal is recorded here, with the passer's or holder's ball
      // loss: the catch posts none of its own.
      TeamAI_PostSteal(actor, ball);
      ball->flags |= ANIM_BALL_FLAG_STEAL_BLOCKED;
      if (as->Ball_CatchByActor) as->Ball_CatchByActor(actor, ball, 0);
      Actor_StartRumble(actor, 10, -1.0f);
      return 0;
    }
  }
  // Read before last_holder is overwritten at the end; the stealer check and the slapped event
  // both need the previous holder.
  GAME_ACTOR* victim = ball->last_holder;
  Actor_StartRumble(actor, 10, -1.0f);
  const BALL_FRAME_SEAMS* fs = Ball_GetFrameSeams();
  if (fs->Rules_OnPlayerTouchesBall) fs->Rules_OnPlayerTouchesBall(actor, ball);
  Rules_ResetLaneTimers();
  SCL::last_slap_time = SCL::Now();
  if (SCL::seams.CourtEval_NoteBallTouch) SCL::seams.CourtEval_NoteBallTouch(ball);
  const RULES_STATE* rs = Rules_GetState();
  const bool defence = rs && actor->team && actor->team != rs->offence;
  // The slapper becomes the stealer only if he is off the offence and the rules' ball-loss player
  // is the very player who last held this ball.
  if (victim && defence && SCL::seams.Rules_GetBallLossPlayer && SCL::seams.Rules_GetBallLossPlayer() == victim &&
      SCL::seams.Rules_SetStealer)
    SCL::seams.Rules_SetStealer(actor);
  if (SCL::seams.Presentation_PostBallSlappedEvent) SCL::seams.Presentation_PostBallSlappedEvent(victim, actor);
  Rules_OnBallDeflected(ball, actor, 0);
  ball->last_holder = actor;
  return 1;
}

int32_t Ball_OnStealContact(GAME_ACTOR* actor, GAME_BALL* ball, float, int32_t, const TEAMAI_TOUCH_RECORD* touch) {
  if (!actor || !ball || !touch) return 2;
  GAME_BALL* current = Ball_GetCurrentBall();
  // Local variant 2 counts as having no holder, so no steal by touch can happen there. The pointer
  // is kept because the holder is still needed after the release.
  GAME_ACTOR* holder = current && !GameMode_IsLocalVariant2() ? current->holder : nullptr;
  if (holder && holder->kind != ACTOR_KIND_PLAYER) holder = nullptr;
  const int32_t state = GameType_GetCurrentStateId();
  if ((state != 10 && state != 18) || !holder) return 2;
  // Disarmed before the draw, so a touch that loses the draw drops the armed flag as well.
  if (TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor)) r->flags &= ~BALL_CONTACT_STEAL_ARMED;
  // The reach's two points: the touching part where the pose has it, and
  // the ball. The ratings' chance sets how close they must be.
  BALL_STEAL_CONTACT contact{};
  // The point falls back in steps: the body position, or the ball itself without physics, then the
  // touching joint, then the nearest armed joint that took part in the touch.
  const float* hand = actor->physics ? actor->physics->position : ball->position;
  if (actor->pose && touch->part >= 0 && touch->part < ACTOR_POSE_JOINTS) hand = actor->pose[touch->part].m[3];
  // The nearest part touched may be his arm or body beside the hand that
  // met the ball: the reach is judged from the armed hand nearest it.
  const TEAMAI_CONTACT_RECORD* armed = TeamAI_GetContactRecord(actor);
  if (actor->pose && armed) hand = SCL::NearestHand(actor, armed->catch_hands & touch->contact, ball, hand);
  for (int32_t i = 0; i < 4; ++i) contact.points[0][i] = hand[i], contact.points[1][i] = ball->position[i];
  // Equality fails, so a chance of 0 never steals, even on a draw of 0.
  if (Ball_GetStealChance(holder, actor, &contact) <= SCL::RandomFloat()) return 2;
  Ball_ReleaseFromHolder(current, 7);
  // The record keeps one holder word: the stealer is its last holder.
  current->last_holder = actor;
  const BALL_FRAME_SEAMS* fs = Ball_GetFrameSeams();
  if (fs->CourtEval_OnBallTouchedByActor) fs->CourtEval_OnBallTouchedByActor(actor, holder, current);
  if (SCL::seams.Rules_QueueOffenceRequest) SCL::seams.Rules_QueueOffenceRequest(actor, holder, current);
  if (SCL::IsReaching(actor))
    if (BALL_REACH_WORDS* w = SCL::Words(actor)) w->contact_pending = 0;
  Ball_SetAiHold(actor, BALL_HOLD_HANDS);
  Ball_SetAiHold(holder, BALL_HOLD_HANDS);
  if (SCL::seams.Ball_ApplyStealImpulse) SCL::seams.Ball_ApplyStealImpulse(actor, current, touch);
  const BALL_ACTION_SEAMS* as = Ball_GetActionSeams();
  if (as->MultiAnim_ReactToBallLoss) as->MultiAnim_ReactToBallLoss(holder);
  return 0;
}

// A reaching player must pass the open flag, the delay, the reach test and the touch count before
// a knock is tried; a player in another state needs only the reach test, unless his dribble blocks
// it.
int32_t Ball_OnStealBodyContact(GAME_ACTOR* actor, GAME_ACTOR* touched) {
  if (!actor || !touched || !actor->anim_state || !Actor_IsHoldingBall(touched)) return 0;
  const bool reaching = SCL::IsReaching(actor);
  BALL_REACH_WORDS* w = SCL::Words(actor);
  int32_t count = 1;
  if (reaching) {
    // contact_time is stamped when the steal reach starts, so the 0.2 seconds run from there and
    // not from the previous touch.
    if (!w->contact_flag || SCL::Now() < w->contact_time + BALL_STEAL_CONTACT_DELAY) return 0;
    count = w->contact_count;
  } else if (actor->anim_state->desc == &DRIBBLE_STATE && SCL::seams.Anim_DribbleBlocksBodySteal &&
             SCL::seams.Anim_DribbleBlocksBodySteal(actor)) {
    return 0;
  }
  const auto reach = SCL::seams.Ball_IsWithinReach;
  if (!(reach ? reach(actor, touched) : Ball_IsWithinReach(actor, touched))) return 0;
  // With a limit of 4, touches at counts 0, 1 and 2 only raise the count. At count 3 the test 4 <
  // 4 fails and the knock is tried. The count then stays at 3, so after a failed try the next
  // touch tries again.
  if (reaching && count + 1 < BALL_STEAL_CONTACT_COUNT) {
    w->contact_count = count + 1;  // each touch in reach counts toward the knock
    return 0;
  }
  int32_t flag = 1;
  bool knocked = false;
  const BALL_CONTACT_SEAMS& cs = Ball_GetContactSeams();
  if (Ball_CheckBallHandlerContact(actor) == 1 && !(cs.Anim_IsBallProtected && cs.Anim_IsBallProtected(touched))) {
    const uint32_t flags = reaching ? (w->move_flags & ~0x10u) : 0x18u;
    Ball_KnockLooseByContact(touched, actor, Ball_GetCurrentBall(), flags);
    flag = 0;
    knocked = true;
  }
  if (reaching) {
    // A knock closes the flag, which ends counting for this reach; a failed try leaves it open.
    w->contact_flag = flag;
  } else if (!knocked && SCL::seams.Anim_ReturnFromContact) {
    SCL::seams.Anim_ReturnFromContact(actor, 1);
  }
  return 0;
}

void Ball_OnMoveEndEvent(GAME_ACTOR* actor) {
  if (!SCL::IsReaching(actor)) return;
  if (BALL_REACH_WORDS* w = SCL::Words(actor)) w->contact_flag = 1;
}

int32_t Ball_IsWithinReach(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  if (!actor || !other || !actor->body || !actor->physics || !other->physics) return 0;
  // Measured to the other's body, not its centre: the touches the contact
  // pass reports come with the bodies apart by about their radii, where
  // the centre lies beyond any reach radius.
  const float* a = actor->physics->position;
  const float* b = other->physics->position;
  const float body = other->body ? other->body->radius : 0.0f;
  // Height is ignored. With centres 90 apart and a radius of 30 for the other player, the gap is
  // 60, which is in reach when the actor's capped radius is 60 or more. A player without a body
  // counts as a point.
  return Util_Hypot(b[0] - a[0], b[2] - a[2]) - body <= actor->body->capped_radius ? 1 : 0;
}

void Ball_FinishReboundJump(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  // Tried before the pending pair is zeroed below, since clearing first would throw away the move
  // it is meant to apply.
  if (Actor_IsHoldingBall(actor) && Ball_ApplyPendingMoveOrBackDown(actor)) return;
  if (actor->kind == ACTOR_KIND_PLAYER) actor->anim_state->pending_move = actor->anim_state->pending_move_argument = 0;
  Anim_SwitchToRequestedMove(actor);
}
