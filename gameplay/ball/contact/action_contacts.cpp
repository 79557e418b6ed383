/*
 * Judges contact between players and turns it into fouls, bumps and paired animations. Animation
 * events 95 and 105 enter through two dispatchers that pick a handler by the actor's state
 * category, while collisions and shots enter through functions such as Ball_OnHolderCollision and
 * Ball_TryShootingContact. Where a call depends on chance, the probability goes to the referee
 * draw and the foul follows only if that succeeds. Foul calls, links and sounds run through
 * optional seams, so an unset entry drops that effect. Contact marks, next-bump times and words in
 * the animation state stop one contact from being judged again and again.
 */
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/contact/steal_enters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/pairs/collision_responses.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/core/ball_utilities.h"
#include "gameplay/ball/core/basket_angles.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_ball.h"
#include "league/records/player_data.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace action_contacts_local {

// Each curve lists three x values and then their three y values: the angle factor is 1 at 30
// degrees, 0.5 at 45 and 0 at 60.
constexpr TUNING_CURVE3 kAngleCurve = {30.0f, 45.0f, 60.0f, 1.0f, 0.5f, 0.0f};
constexpr TUNING_CURVE3 kSpeedCurve = {0.0f, 0.2f, 0.4f, 0.0f, 0.3f, 1.0f};
constexpr TUNING_CURVE3 kShootingCurve = {-10.0f, 0.0f, 20.0f, 0.0f, 0.4f, 0.6f};
constexpr float kFalloffX[5] = {35.0f, 50.0f, 75.0f, 80.0f, 85.0f};
constexpr float kFalloffY[5] = {0.75f, 0.5f, 0.25f, 0.1f, 0.0f};
constexpr float kEventWindow = 0.175f;
constexpr float kBumpSpacing = 4.0f;
constexpr float kBumpStamina = -0.0055f;
constexpr float kPairReach = 274.32f;
constexpr float kPairLookAhead = 30.48f;
constexpr float kHighReach = 304.8f;
// A contact-pair row's distance is in inches.
constexpr float kCmPerInch = 2.54f;
constexpr float kDegreesPerUnit = 360.0f / 65536.0f;
constexpr float kContactStart = 182.88f;
constexpr float kContactSpan = 0.002050525f;  // 1 / 487.68
constexpr float kGruntWeightGap = -20.0f;
constexpr int32_t kPostContactLink = 20;
constexpr uint32_t kBlockedFlag = 0x20000u;  // flag_word1: no banged-into test

const BALL_CONTACT_SEAMS& Seams() { return Ball_GetContactSeams(); }
const BALL_FRAME_SEAMS& Frame() { return *Ball_GetFrameSeams(); }

float Now() { return GameTimer_GetRootSeconds(); }
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  // An actor without a game state is rated 25.
  return s ? Player_GetRating(s, i) : 25;
}
int32_t AdjustedRating(const GAME_ACTOR* a, int32_t i) {
  // Without the seam the plain rating is used.
  return Seams().Player_GetAdjustedRating ? Seams().Player_GetAdjustedRating(a, i) : Rating(a, i);
}
// The slider-adjusted rating as a fraction.
float Adjusted(const GAME_ACTOR* a, int32_t i) { return static_cast<float>(AdjustedRating(a, i)) * 0.01010101f; }

bool IsPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }
bool Live() { return GameType_GetCurrentStateId() == GAME_STATE_LIVE; }
// Two actors that both lack a team count as team-mates, because their team pointers are equal. A
// null actor gives false.
bool SameTeam(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a && b && a->team == b->team; }

int32_t Draw(GAME_ACTOR* actor, int32_t kind, float p) {
  // With no referee seam every draw fails, so a foul that depends on one is not called.
  return Frame().Rules_DrawRefereeCall ? Frame().Rules_DrawRefereeCall(actor, kind, p) : 0;
}
// Rule bit 24 spares a player standing in the restricted area.
bool RestrictedNoCall(const GAME_ACTOR* a) {
  return GameType_TestRuleBit(0, 24) && Seams().Rules_IsActorInRestrictedArea &&
         Seams().Rules_IsActorInRestrictedArea(a);
}
void Charge(GAME_ACTOR* player, GAME_ACTOR* other) {
  if (Seams().Rules_CallChargeOnBallHandler) Seams().Rules_CallChargeOnBallHandler(player, other);
}
void Collision(GAME_ACTOR* fouler, GAME_ACTOR* fouled) {
  if (Seams().Rules_CallCollisionFoul) Seams().Rules_CallCollisionFoul(fouler, fouled);
}
void ContactFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t flag) {
  if (Seams().Rules_CallContactFoul) Seams().Rules_CallContactFoul(fouler, fouled, flag);
}
void ShootingFoul(GAME_ACTOR* fouler, GAME_ACTOR* shooter, int32_t flag) {
  if (Frame().Rules_CallShootingFoul) Frame().Rules_CallShootingFoul(fouler, shooter, flag);
}
void HandlerFoul(GAME_ACTOR* holder, GAME_ACTOR* fouler) {
  if (Seams().Rules_CallBallHandlerFoul) Seams().Rules_CallBallHandlerFoul(holder, fouler);
}

// A defender guarding the ball: assignment kinds 1 and 5, and 3 for the
// rules' marked defender.
bool GuardsBall(const GAME_ACTOR* a) {
  const int32_t k = Actor_GetAssignmentMode(a);
  if (k == 1 || k == 5) return true;
  return k == 3 && Seams().Rules_GetMarkedDefender && Seams().Rules_GetMarkedDefender() == a;
}

// The other's next-bump time: 2 to 4 s ahead by his rating 41.
void SpaceNextBump(GAME_ACTOR* other) {
  if (ActorAiRecord* ai = Actor_GetAiRecord(other)) {
    // The rating's distance from 40 is divided by 45 and halved. Rating 40 gives the full 4 s, 85
    // gives 1 - 0.5 = 0.5 and so 2 s, and ratings beyond that range are held to those ends.
    const float r = 1.0f - static_cast<float>(Rating(other, 41) - 40) * 0.5f * 0.022222223f;
    ai->next_bump_time = Now() + kBumpSpacing * std::clamp(r, 0.5f, 1.0f);
  }
}

GAME_ACTOR* CurrentHolder() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  // A ball held by a bench actor, ball boy or referee counts as having no holder here.
  return b && IsPlayer(b->holder) ? b->holder : nullptr;
}


// The kind-4 factor leaves the shooting foul to a shooter still in his
// shot; otherwise the foul is of the shooting situation.
bool ShootingFoulApplies(const GAME_ACTOR* fouler, const GAME_ACTOR* shooter) {
  // All conditions must hold: a kind-4 factor above 0.01, a state with a descriptor, an id other
  // than 0x30000000 and a shooting category. Category 0x30 is in that category list, so the id
  // test excludes one particular state.
  return Ball_GetRefereeCallFactor(fouler, 4) > 0.01f && shooter->anim_state &&
         shooter->anim_state->desc && shooter->anim_state->desc->id != 0x30000000u &&
         Ball_IsShootingCategory(Anim_GetStateCategory(shooter));
}

float Planar(const float a[4], const float b[4]) { return Util_Hypot(b[0] - a[0], b[2] - a[2]); }

// The holder contact is judged once per entry of the defender's state: the
// entry is told by the gameplay time the state began.
struct CONTACT_DONE {
  const GAME_ACTOR* actor;
  float entered;
};
// One entry per actor, reused when he enters a new state. Ball_ResetContactMarks empties the
// table.
CONTACT_DONE contact_done[16] = {};
// Time now minus time in the state stays constant, apart from rounding, for as long as the state
// runs, so it identifies the entry.
float EnteredAt(const GAME_ACTOR* a) { return Now() - a->anim_state->time_in_state; }
// 1 when this entry's contact was already judged; else marks it.
bool TakeContact(const GAME_ACTOR* a) {
  const float entered = EnteredAt(a);
  CONTACT_DONE* slot = nullptr;
  for (CONTACT_DONE& d : contact_done) {
    if (d.actor == a) {
      // A match within a millisecond means the same entry. A different time falls through to
      // overwrite this actor's own slot.
      if (std::fabs(d.entered - entered) < 1e-3f) return true;
      slot = &d;
      break;
    }
    if (!d.actor && !slot) slot = &d;
  }
  // When all 16 slots belong to other actors, the first is overwritten and its actor's mark is
  // lost.
  if (!slot) slot = &contact_done[0];
  *slot = {a, entered};
  return false;
}

// The ball the actor holds; the current ball when he holds none.
GAME_BALL* BallOf(const GAME_ACTOR* a) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder == a) return b;
  return Ball_GetCurrentBall();
}
float Weight(const GAME_ACTOR* a) {
  // An actor without a player row weighs 0, which feeds into the weight comparison of the slap
  // foul.
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  return row ? row->weight_lb : 0.0f;
}

}  // namespace action_contacts_local

namespace BACL = action_contacts_local;

// -------------------------------------------------------- event handlers

void Ball_OnContactPairEvent(GAME_ACTOR* actor) {
  using namespace action_contacts_local;
  GAME_ACTOR* partner = Anim_BoxOutWords(actor->anim_state)->partner;
  if (!partner || !actor->physics) return;
  const bool own = Seams().Anim_IsContactFouler && Seams().Anim_IsContactFouler(actor);
  // Without the seam, or when it says no, the partner is the fouler and the actor the fouled
  // player.
  GAME_ACTOR* fouler = own ? actor : partner;
  GAME_ACTOR* fouled = fouler == actor ? partner : actor;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  // Only contact near the ball is judged, measured on the ground from the actor. For a ball on its
  // recorded path the point slightly ahead also counts, so a ball just out of reach but coming
  // closer passes.
  bool near = Planar(actor->physics->position, ball->position) <= kPairReach;
  if (!near && Ball_IsOnRecordedPath(ball)) {
    // The point 30.48 cm further along the ball's flight.
    const float speed = std::sqrt(ball->velocity[0] * ball->velocity[0] + ball->velocity[1] * ball->velocity[1] +
                                  ball->velocity[2] * ball->velocity[2]);
    if (speed > 0.0f) {
      float ahead[4];
      for (int32_t i = 0; i < 3; ++i) ahead[i] = ball->position[i] + ball->velocity[i] * kPairLookAhead / speed;
      near = Planar(actor->physics->position, ahead) <= kPairReach;
    }
  }
  if (near && Draw(fouler, 5, 1.0f)) Collision(fouler, fouled);
}

void Ball_OnShotContactEvent(GAME_ACTOR* actor) {
  using namespace action_contacts_local;
  ANIM_STATE* s = actor->anim_state;
  if (s->contact_marks[0] || s->contact_marks[1]) return;
  // The mark is set before the block test and the draw, so this contact is used up even when no
  // foul follows.
  s->contact_marks[1] = 1;
  GAME_ACTOR* d = s->partner;
  if (!d || !Seams().MultiAnim_IsInBlockState || !Seams().MultiAnim_IsInBlockState(d)) return;
  if (Draw(d, 4, s->contact_probability)) ShootingFoul(d, actor, 0);
}

void Ball_OnSlapFoulEvent(GAME_ACTOR* actor) {
  using namespace action_contacts_local;
  const BALL_SLAP_WORDS* w = Anim_StateParams<BALL_SLAP_WORDS>(actor->anim_state);
  GAME_ACTOR* target = w->target;
  if (!target || !Live() || !GameType_TestRuleBit(0, 16)) return;
  // A shooter still in his shot gets the shooting foul through the frame seams; any other target
  // goes to the shooting-situation call, with the extra word from the slap.
  if (ShootingFoulApplies(actor, target)) ShootingFoul(actor, target, 0);
  else if (Seams().Rules_CallShootingSituationFoul) Seams().Rules_CallShootingSituationFoul(actor, target, w->extra);
  if (Seams().Ball_SetShooter) Seams().Ball_SetShooter(BallOf(target), target);
  // A striker 10 lb lighter than the target (gap -10) still gets the ordinary grunt; at -20 or
  // below the light one is chosen.
  const float gap = Weight(actor) - Weight(target);
  auto grunt = gap > kGruntWeightGap ? Seams().CourtEval_PlayContactGrunt : Seams().CourtEval_PlayContactGruntLight;
  if (grunt) grunt(actor, target);
}

void Ball_OnReachEvent(GAME_ACTOR* actor) {
  using namespace action_contacts_local;
  if (!Live()) return;
  const ANIM_POST_WORDS* pw = Anim_StateParams<ANIM_POST_WORDS>(actor->anim_state);
  GAME_ACTOR* holder = pw->post_opponent;
  // The victim is searched for in order: the post opponent, the current holder, then, outside the
  // local variant, the player who last shot the current ball.
  if (!holder) holder = CurrentHolder();
  if (!holder && !GameMode_IsLocalVariant2()) {
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (b && IsPlayer(b->shooter)) holder = b->shooter;
  }
  if (holder && !SameTeam(holder, actor) && Draw(actor, 3, 1.0f)) HandlerFoul(holder, actor);
}

void Ball_OnHolderContactEvent(GAME_ACTOR* actor) {
  using namespace action_contacts_local;
  if (!Live() || GameMode_IsLocalVariant2()) return;
  GAME_ACTOR* holder = CurrentHolder();
  const ActorAiRecord* ai = Actor_GetAiRecord(actor);
  // The holder must also be the contact partner in the defender's AI record; contact with someone
  // else is ignored here.
  if (holder && ai && ai->contact_partner == holder) Ball_CheckBallHandlerContact(actor);
}

void Ball_OnPostContactEvent(GAME_ACTOR* actor) {
  using namespace action_contacts_local;
  const BALL_CONTACT_SEAMS& s = Seams();
  const ActorAiRecord* ai = Actor_GetAiRecord(actor);
  const RULES_STATE* rs = Rules_GetState();
  GAME_ACTOR* partner = ai ? ai->contact_partner : nullptr;
  if (rs && actor->team == rs->offence && Actor_IsHoldingBall(actor) && partner) {
    const bool r = RestrictedNoCall(partner);
    const bool b12 = GameType_TestRuleBit(0, 12);
    // With bit 11 on and the partner not spared by the restricted area, the charge is the usual
    // call, but bit 12 turns about a quarter of the cases into a contact foul. If the charge is
    // ruled out, bit 12 alone gives the contact foul, and with neither bit nothing is called.
    if (!r && GameType_TestRuleBit(0, 11)) {
      if (b12 && RandomFloat() < 0.25f) ContactFoul(partner, actor, 0);
      else Charge(partner, actor);
    } else if (b12) {
      ContactFoul(partner, actor, 0);
    }
  }
  // The old link is dropped before a new one is made. If the state names no post opponent, the
  // actor ends up unlinked.
  if (s.MultiAnim_ClearLink) s.MultiAnim_ClearLink(actor);
  actor->anim_state->state_flags &= ~0x40u;
  GAME_ACTOR* named = Anim_StateParams<ANIM_POST_WORDS>(actor->anim_state)->post_opponent;
  if (!named) return;
  if (s.MultiAnim_LinkPair) s.MultiAnim_LinkPair(actor, named, kPostContactLink);
  if (s.Online_TellLink) s.Online_TellLink(actor, named, kPostContactLink);
}

void Ball_OnContactShotEvent(GAME_ACTOR* actor) {
  using namespace action_contacts_local;
  if (!IsPlayer(actor) || !Live()) return;
  const ANIM_STATE* st = actor->anim_state;
  GAME_ACTOR* partner = st->pair_partner;
  const int32_t kind = Seams().Anim_GetContactMoveKind ? Seams().Anim_GetContactMoveKind(actor) : 0;
  if (!partner || (kind != 6 && kind != 7)) return;
  // The contact word decides the call. Ball_TryShootingContact sets BALL_CONTACT_ON_SHOT when it
  // starts the pair, so that foul waits for this event and still needs a draw; the situation word
  // needs none.
  if (st->contact_word == BALL_CONTACT_ON_SHOT) {
    if (!Draw(partner, 4, 1.0f)) return;
    ShootingFoul(partner, actor, 1);
    if (Seams().Presentation_PostShootingFoulNoShotEvent) Seams().Presentation_PostShootingFoulNoShotEvent(partner, actor);
  } else if (st->contact_word == BALL_CONTACT_IN_SITUATION && Seams().Rules_CallShootingSituationFoul) {
    Seams().Rules_CallShootingSituationFoul(partner, actor, 0);
  }
}

void Ball_OnCollisionReactionEvent(GAME_ACTOR* actor) {
  using namespace action_contacts_local;
  BALL_COLLISION_REACTION r{};
  if (!Seams().Anim_GetCollisionReaction || !Seams().Anim_GetCollisionReaction(actor, &r) || !r.target) return;
  GAME_ACTOR* target = r.target;
  // A contact reaction that starts takes the place of the foul. Otherwise an offensive foul is
  // tested before an off-ball one, and the two calls take the players in opposite order.
  if (Seams().MultiAnim_StartContactReaction && Seams().MultiAnim_StartContactReaction(actor, target)) return;
  if (r.offensive) {
    if (Seams().Rules_CallOffensiveFoul) Seams().Rules_CallOffensiveFoul(actor, target);
  } else if (r.off_ball) {
    if (Seams().Rules_CallOffBallFoul) Seams().Rules_CallOffBallFoul(target, actor);
  }
}

constexpr float kPairBlend = 0.2f;

float Ball_GetRefereeCallFactor(const GAME_ACTOR* actor, int32_t kind) {
  return Rules_GetCallKindChance(actor, kind, 0.0f);
}

// This list also steers Ball_OnAnimEvent95 and Ball_TryDriveContact, so adding a category changes
// which handlers run as well as which foul is called.
int32_t Ball_IsShootingCategory(int32_t c) {
  return c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27 || c == 0x30 ? 1 : 0;
}

float Ball_GetBumpAngleFactor(float degrees) { return TeamAI_EvalCurve3(&BACL::kAngleCurve, degrees); }
float Ball_GetBumpSpeedFactor(float speed) { return TeamAI_EvalCurve3(&BACL::kSpeedCurve, speed); }
float Ball_GetShootingBumpFactor(float d) { return TeamAI_EvalCurve3(&BACL::kShootingCurve, d); }

// Linear between the table's points and flat outside them: 62.5 lies halfway between 50 and 75 and
// gives 0.375, while anything above 85 gives 0.
float Ball_GetBumpFalloff(float r) {
  if (r <= BACL::kFalloffX[0]) return BACL::kFalloffY[0];
  for (int32_t i = 1; i < 5; ++i)
    if (r <= BACL::kFalloffX[i])
      return BACL::kFalloffY[i - 1] + (r - BACL::kFalloffX[i - 1]) * (BACL::kFalloffY[i] - BACL::kFalloffY[i - 1]) /
                                         (BACL::kFalloffX[i] - BACL::kFalloffX[i - 1]);
  return BACL::kFalloffY[4];
}

void Ball_ResetContactMarks() {
  for (BACL::CONTACT_DONE& d : BACL::contact_done) d = BACL::CONTACT_DONE{};
}

float Ball_GetNextBumpTime(const GAME_ACTOR* actor) {
  const ActorAiRecord* ai = Actor_GetAiRecord(actor);
  return ai ? ai->next_bump_time : 0.0f;
}

// Works out e, the base chance of a call, and m, the value handed to the bump state, then draws
// for a foul and switches the bumper's state. A return of 0 means no bump was started. With refuse
// set, a bump that draws no foul is cancelled before any state changes.
int32_t Ball_StartBump(GAME_ACTOR* bumper, GAME_ACTOR* other, int32_t heading, int32_t with_ball, int32_t refuse) {
  if (!bumper || !other || !bumper->anim_state || !other->anim_state) return 0;
  const BALL_CONTACT_SEAMS& s = BACL::Seams();
  // The difference is wrapped before the absolute value is taken, so it runs from 0 to 32768: 8192
  // is 45 degrees and gives an angle factor of 0.5.
  const int32_t d = std::abs(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetRootMotionFacing(bumper) - heading)));
  float e = 0.0f;
  float f = 75.0f;
  if (s.MultiAnim_RefusesBump && s.MultiAnim_RefusesBump(bumper)) return 0;
  if (with_ball) {
    f = static_cast<float>(BACL::Rating(bumper, 19));
    const ANIM_LAYER* layer = other->anim_player ? other->anim_player->layer_a : nullptr;
    if (layer && layer->clip) {
      // Looks ahead in the other player's clip for event 105. A call is possible only when that
      // event is less than 0.175 s away; otherwise e stays 0. Bumper rating 19 equal to the
      // other's rating 15 gives 0.4, and 20 points above it gives 0.6.
      const ANIM_EVENT* ev = Anim_FindEventAfterTime(layer->clip, layer->time);
      while (ev && ev->id != 105) ev = Anim_NextEvent(ev);
      if (ev && ev->time - layer->time < BACL::kEventWindow)
        e = Ball_GetShootingBumpFactor(static_cast<float>(BACL::Rating(bumper, 19) - BACL::Rating(other, 15)));
    }
  } else if (other->anim_state->speed > 1.0f && bumper->anim_state->speed > 0.0f) {
    // Without ball contact both players must be moving, and the seam must agree; an unset seam
    // refuses the bump.
    if (!s.TeamAI_CanBump || !s.TeamAI_CanBump(bumper, other, 0x7fffffffu, 0x7fffffffu)) return 0;
    f = static_cast<float>(BACL::Rating(bumper, 12));
    // At 45 degrees and speed 0.2 the product is 0.5 * 0.3 = 0.15.
    e = std::min(1.0f, Ball_GetBumpAngleFactor(static_cast<float>(d) * 360.0f / 65536.0f) *
                           Ball_GetBumpSpeedFactor(bumper->anim_state->speed));
  }
  float m = Ball_GetBumpFalloff(f);
  const int32_t kind = Actor_GetAssignmentMode(other);
  // A defender guarding the ball draws for kind 1, and success raises m to 1 even where the
  // restricted area spares the bumper the charge. Any other defender draws for kind 5 and is
  // himself the fouler.
  if (BACL::GuardsBall(other)) {
    const float u = e * Ball_GetRefereeCallFactor(other, 1);
    if (u > 0.0f && BACL::Draw(other, 1, u)) {
      if (!BACL::RestrictedNoCall(bumper)) BACL::Charge(bumper, other);
      m = 1.0f;
    } else if (refuse) {
      return 0;
    }
  } else {
    // Mode 3 gets here only for a defender who is not the marked one, and doubles his chance.
    const float o = e * Ball_GetRefereeCallFactor(other, 5) * (kind == 3 ? 2.0f : 1.0f);
    if (o > 0.0f && BACL::Draw(other, 5, o)) BACL::Collision(other, bumper);
    else if (refuse) return 0;
  }
  Anim_ClearActionFlags(bumper);
  {
    uint8_t block[ANIM_STATE_PARAMS_BYTES];
    // Only the leading parameters carry values. The fill gives the rest of the block a fixed byte
    // pattern in place of uninitialised stack memory.
    std::memset(block, 0x4e, sizeof(block));
    // Without ball contact the falloff is not passed on, whatever the draw did to it.
    const BALL_BUMP_PARAMS p = {heading, with_ball ? 1 : 0, with_ball ? m : 0.0f, 0};
    std::memcpy(block, &p, sizeof(p));
    MultiAnim_SwitchAnimState(bumper, s.bump_state ? s.bump_state : &BALL_BUMP_STATE, block);
  }
  if (!with_ball && s.Actor_PlayVibration) {
    s.Actor_PlayVibration(bumper, 1);
    s.Actor_PlayVibration(other, 1);
  }
  // The wait is set on the player who was bumped, and Ball_OnHolderCollision reads it from the
  // defender's record.
  BACL::SpaceNextBump(other);
  if (GameType_TestRuleBit(2, 4) && GameMode_GetPlayType() != 3 && s.Player_AddEnergyCost)
    s.Player_AddEnergyCost(bumper, BACL::kBumpStamina);
  return 1;
}

void Ball_UpdateContactPair(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  BALL_CONTACT_PAIR_WORDS* w = Anim_StateParams<BALL_CONTACT_PAIR_WORDS>(actor->anim_state);
  const float dt = GameTimer_GetLastStep();
  // The foul is judged once, when the timer runs out, and done keeps it from repeating. The clip
  // time below advances on every call regardless.
  if (w->done != 1) {
    w->timer -= dt;
    if (w->timer <= 0.0f) {
      w->done = 1;
      if (BACL::GuardsBall(actor)) {
        if (!BACL::RestrictedNoCall(w->partner)) BACL::Charge(actor, w->partner);
      } else if (BACL::Draw(actor, 5, 1.0f)) {
        BACL::Collision(w->partner, actor);
      }
    }
  }
  w->time += dt;
  if (w->clip) Anim_SetClip(actor, w->clip, w->time, 0.0f);
}

void Ball_OnAnimEvent105(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* actor) {
  // The handlers chosen below read anim_state without testing it and depend on this check.
  // Categories not listed ignore the event.
  if (!actor || !actor->anim_state) return;
  switch (Anim_GetStateCategory(actor)) {
    case 0x1c: Ball_OnSlapFoulEvent(actor); break;
    case 2:
    case 3:
    case 4:
      if (BACL::Seams().Rules_OnContactEvent105) BACL::Seams().Rules_OnContactEvent105(actor);
      break;
    case 0x37: Ball_OnHolderContactEvent(actor); break;
    case 0x24: Ball_OnPostContactEvent(actor); break;
    case 0x25: Ball_OnReachEvent(actor); break;
    case 0x33: Ball_OnContactPairEvent(actor); break;
    default: break;
  }
}

void Ball_OnAnimEvent95(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const BALL_CONTACT_SEAMS& s = BACL::Seams();
  const int32_t c = Anim_GetStateCategory(actor);
  if (c == 0x38) {
    GAME_ACTOR* opponent = actor->anim_state->partner;
    // Without a recorded partner there is nobody to react, so the sound, the cue and the reaction
    // are all skipped.
    if (!opponent) return;
    if (s.CourtEval_PlayContactGrunt) s.CourtEval_PlayContactGrunt(actor, opponent);
    if (s.GameType_PlayBlockCue) s.GameType_PlayBlockCue(Ball_GetCurrentBall(), opponent);
    if (s.Behavior_StartBlockReaction) s.Behavior_StartBlockReaction(opponent, 1);
  } else if (Ball_IsShootingCategory(c)) {
    Ball_OnShotContactEvent(actor);
  } else if (c == 0x50) {
    if (s.Rules_OnContactEvent95) s.Rules_OnContactEvent95(actor);
  } else if (c == 0x2d || c == 0x4c) {
    Ball_OnCollisionReactionEvent(actor);
  } else if (c == 0x52) {
    Ball_OnContactShotEvent(actor);
  }
}

int32_t Ball_OnContactClearHold(GAME_ACTOR* actor, GAME_ACTOR* other) {
  if (!actor || !actor->anim_state) return 0;
  // The hold mark is cleared even when no contact seam is set and the result is 0.
  Anim_ClearHoldMark(actor->anim_state);
  const BALL_CONTACT_SEAMS& s = BACL::Seams();
  return s.MultiAnim_OnPlayerContact ? s.MultiAnim_OnPlayerContact(actor, other) : 0;
}

int32_t Ball_CheckBallHandlerContact(GAME_ACTOR* actor) {
  GAME_ACTOR* holder = BACL::CurrentHolder();
  // TakeContact stands last because it records the contact as judged. Placed earlier, it would use
  // up the defender's single judgement for this state entry on a call that another test then
  // rejects.
  if (!holder || !actor || !actor->anim_state || BACL::SameTeam(holder, actor) || !BACL::Live() ||
      BACL::TakeContact(actor))
    return 0;
  const float p = BACL::Seams().Ball_GetStripChance ? BACL::Seams().Ball_GetStripChance(actor, holder) : 0.0f;
  if (!BACL::Draw(actor, 3, p)) return 0;
  if (BACL::ShootingFoulApplies(actor, holder)) BACL::ShootingFoul(actor, holder, 0);
  else BACL::HandlerFoul(holder, actor);
  return 1;
}

// Returns which call was made: 1 for a charge, 2 for a contact foul, 5 for a shooting foul and 0
// for none. Modes 2, 3 and 4 select those in turn, and mode 1 lets the foul-from-behind seam
// choose between 2 and 3.
int32_t Ball_OnBangedIntoDefender(GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t mode, float strength, int32_t extra) {
  if (!actor || !defender || !actor->anim_state || !BACL::Live()) return 0;
  const RULES_STATE* rs = Rules_GetState();
  if (!rs || Rules_GetGameClock() <= 0.0f || (actor->anim_state->flag_word1 & BACL::kBlockedFlag) ||
      BACL::SameTeam(actor, defender) || !Rules_ActorHasBall(actor))
    return 0;
  const BALL_CONTACT_SEAMS& s = BACL::Seams();
  // Posted before any draw, so the presentation hears of contact that ends without a foul.
  if (s.Presentation_PostBhbangedIntoDefEvent) s.Presentation_PostBhbangedIntoDefEvent(actor, defender, extra);
  if (mode == 1) {
    if (s.Anim_IsShotOfKind4 && s.Anim_IsShotOfKind4(actor)) return 0;
    mode = s.Rules_IsFoulFromBehind && s.Rules_IsFoulFromBehind(actor, defender) ? 2 : 3;
  }
  if (mode == 2) {
    // An adjusted rating of 99, a call factor of 0.5 and a strength of 0.5 give a chance of about
    // 0.25.
    const float p = std::clamp(BACL::Adjusted(actor, 9) * Ball_GetRefereeCallFactor(actor, 1) * strength, 0.0f, 1.0f);
    if (!BACL::Draw(actor, 1, p)) return 0;
    BACL::Charge(defender, actor);
    return 1;
  }
  if (mode == 3) {
    const float p = std::clamp(BACL::Adjusted(defender, 12) * Ball_GetRefereeCallFactor(defender, 2) * strength, 0.0f, 1.0f);
    if (!BACL::Draw(defender, 2, p)) return 0;
    // The flag passed on tells whether the ball handler was in a shooting category at the contact.
    BACL::ContactFoul(defender, actor, Ball_IsShootingCategory(Anim_GetStateCategory(actor)));
    return 2;
  }
  if (mode == 4) {
    // The same kind of product as above, with the defender's rating 13 and halved, so full rating,
    // factor and strength reach about 0.5.
    const float p =
        std::clamp(BACL::Adjusted(defender, 13) * Ball_GetRefereeCallFactor(defender, 4) * strength * 0.5f, 0.0f, 1.0f);
    if (!BACL::Draw(defender, 4, p)) return 0;
    BACL::ShootingFoul(defender, actor, 0);
    return 5;
  }
  return 0;
}

float Ball_GetShootingContactChance(int32_t rating14, float distance, int32_t kind45) {
  TUNING_CURVE3 first{40.0f, 70.0f, 99.0f, 0.0f, 0.02f, 0.11f};
  TUNING_CURVE3 second{40.0f, 70.0f, 99.0f, 0.0f, 0.01f, 0.02f};
  // The rule bit takes precedence: with it set, the shot kind no longer matters.
  if (GameType_TestRuleBit(2, 18)) {
    first.y1 = 0.3f, first.y2 = 0.75f;
    second.y1 = 0.1f, second.y2 = 0.4f;
  } else if (kind45) {
    first.y1 = 0.05f, first.y2 = 0.2f;
    second.y1 = 0.02f, second.y2 = 0.05f;
  }
  const float r = static_cast<float>(rating14);
  const float a = TeamAI_EvalCurve3(&first, r);
  const float b = TeamAI_EvalCurve3(&second, r);
  // a is the chance at 182.88 cm and b the chance at 670.56 cm. With the default curves a rating
  // of 70 gives 0.02 and 0.01, so halfway, at 426.72 cm, the result is 0.015. The clamp holds it
  // between the two ends at other distances.
  const float c = a + (distance - BACL::kContactStart) * (b - a) * BACL::kContactSpan;
  return std::clamp(c, std::min(a, b), std::max(a, b));
}

const BALL_CONTACT_PAIR_ROW* Ball_FindContactPairRow(const GAME_ACTOR* shooter, const GAME_ACTOR* defender,
                                                     int32_t kind) {
  if (!shooter || !defender || !shooter->physics || !defender->physics) return nullptr;
  const BALL_CONTACT_PAIR_ROW* rows = nullptr;
  int32_t count = 0;
  Ball_GetContactPairTable(kind, &rows, &count);
  if (!rows) return nullptr;
  const float* p = shooter->physics->position;
  const float dx = defender->physics->position[0] - p[0], dz = defender->physics->position[2] - p[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  // The direction to the defender relative to the shooter's facing, wrapped so that the degrees
  // below run from -180 up to just under 180, the form the row limits are compared in.
  const int32_t off = static_cast<int16_t>(
      static_cast<uint16_t>(static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) - shooter->physics->facing));
  const float degrees = static_cast<float>(off) * BACL::kDegreesPerUnit;
  for (int32_t i = 0; i < count; ++i) {
    const BALL_CONTACT_PAIR_ROW& r = rows[i];
    // The first row that fits wins, so table order is priority. A row distance of 40 reaches 101.6
    // cm.
    if (d > r.distance * BACL::kCmPerInch || degrees < r.angle_min || degrees > r.angle_max) continue;
    // A row whose clips do not both resolve is passed over, which lets a later row serve the same
    // position.
    if (!Ball_ResolveRowClip(r.shooter) || !Ball_ResolveRowClip(r.defender)) continue;
    return &r;
  }
  return nullptr;
}

int32_t Ball_FindContactPartner(GAME_ACTOR* shooter, int32_t kind, BALL_CONTACT_MATCH* out) {
  // Cleared before anything else, so a failed search does not leave an earlier defender in the
  // result.
  if (out) *out = BALL_CONTACT_MATCH{};
  if (!shooter || !shooter->physics || !out) return 0;
  const float* p = shooter->physics->position;
  float nearest = 0.0f;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (!o->physics || !o->team || o->team == shooter->team || Actor_GetCourtSlot(o) <= 0) continue;
    const BALL_CONTACT_PAIR_ROW* r = Ball_FindContactPairRow(shooter, o, kind);
    if (!r) continue;
    const float d = Util_Hypot(o->physics->position[0] - p[0], o->physics->position[2] - p[2]);
    // A null defender marks the first candidate. At equal distance the earlier one is kept.
    if (!out->defender || d < nearest) {
      *out = BALL_CONTACT_MATCH{o, r->flags};
      nearest = d;
    }
  }
  return out->defender ? 1 : 0;
}

namespace action_contacts_local {
// Forced out of whatever the player was doing: the state's exit runs and
// the pair state's words start filled (byte 78) with the pair's kind, its
// partner and no contact word yet.
void EnterPair(GAME_ACTOR* a, GAME_ACTOR* partner, int32_t kind) {
  // The lock comes off for the switch and is set again on the new state. The partner and contact
  // word are written after the switch so that they belong to the pair state.
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(a, &BALL_CONTACT_PAIR_STATE, nullptr);
  ANIM_STATE* s = a->anim_state;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  s->pair_partner = partner;
  s->contact_word = 0;
  MultiAnim_MarkBusy(a);
  if (BALL_ACTION_WORDS* w = Ball_GetActionWords(a)) {
    w->move_kind = static_cast<int16_t>(kind);
    // The pair's clip sets its shot's release: no timing of its own.
    w->contact_timing = 1.0f;
  }
  if (ActorAiRecord* ai = Actor_GetAiRecord(a)) {
    ai->ai_flags |= BALL_AI_ACTION_RUNNING;
    ai->action_timer = 2000;
  }
}
void ExitPair(GAME_ACTOR* a) {
  if (ActorAiRecord* ai = Actor_GetAiRecord(a)) {
    // Undoes the AI flag and timer that EnterPair set. It is the exit handler in
    // BALL_CONTACT_PAIR_STATE, so it runs when that state is left.
    ai->ai_flags &= ~BALL_AI_ACTION_RUNNING;
    ai->action_timer = 0;
  }
  if (a->anim_state) a->anim_state->busy_mark = 0;
}
}  // namespace action_contacts_local

const ANIM_STATE_DESC BALL_CONTACT_PAIR_STATE = {0x52000004u, nullptr, nullptr, Anim_DefaultFinish,
                                                 BACL::ExitPair};

int32_t Ball_StartPairContact(GAME_ACTOR* first, GAME_ACTOR* second, int32_t kind, int32_t facing_offset) {
  if (!first || !second || !first->anim_state || !second->anim_state || !first->physics || !second->physics) return 0;
  const BALL_CONTACT_PAIR_ROW* row = Ball_FindContactPairRow(first, second, kind);
  // Both clips are resolved before either player is touched, so a failure leaves the two in their
  // present states.
  const ANIM_CLIP* a = row ? Ball_ResolveRowClip(row->shooter) : nullptr;
  const ANIM_CLIP* b = row ? Ball_ResolveRowClip(row->defender) : nullptr;
  if (!a || !b) return 0;
  BACL::EnterPair(first, second, kind);
  BACL::EnterPair(second, first, kind);
  // The second faces the first; the first turns by the pair's offset.
  const float* p = first->physics->position;
  const float* q = second->physics->position;
  // The direction from the second player to the first; subtracting his facing below turns it into
  // a relative heading, wrapped to the shorter way.
  const int32_t to_first = static_cast<int32_t>(Util_Atan2Angle16(p[0] - q[0], p[2] - q[2]));
  Anim_PlayOnActorSimple(first, a, 0.0f, kPairBlend, 1.0f, facing_offset, 1, 0, nullptr);
  Anim_PlayOnActorSimple(second, b, 0.0f, kPairBlend, 1.0f,
                         static_cast<int16_t>(static_cast<uint16_t>(to_first - second->physics->facing)), 1, 0, nullptr);
  return 1;
}

int32_t Ball_CallContactByKind(GAME_ACTOR* shooter, GAME_ACTOR* other, int32_t kind, float strength, int32_t flag) {
  // The contact kind is used directly as the mode, so kinds 1 to 4 have the meanings given there
  // and others return 0.
  return Ball_OnBangedIntoDefender(shooter, other, kind, strength, flag);
}

int32_t Ball_TryDriveContact(GAME_ACTOR* shooter, GAME_ACTOR* other) {
  if (!shooter || !other || !shooter->anim_state || !shooter->physics || !other->physics || !shooter->team ||
      !other->team || shooter->team == other->team)
    return 0;
  ANIM_STATE* st = shooter->anim_state;
  // One drive contact is allowed for each mark, and only during a shot; Ball_OnHolderCollision
  // covers the holder outside shooting categories.
  if (st->drive_contact_mark || !Ball_IsShootingCategory(Anim_GetStateCategory(shooter))) return 0;
  const float* v = shooter->physics->velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  if (!(speed > BALL_DRIVE_CONTACT_SPEED)) return 0;
  // 8192 units are 45 degrees, so a defender further off the line to the basket is ignored.
  if (Ball_GetAngleOffBasketLine(other->physics->position, shooter->physics->position) > 8192) return 0;
  // Set only after the tests above, so contact that was too slow or off the line does not use up
  // the mark. It is set whether or not a foul follows.
  st->drive_contact_mark = 1;
  // Strength grows from 0 at the threshold speed to 1 at twice that speed and stays there.
  const float strength = std::min(1.0f, (speed - BALL_DRIVE_CONTACT_SPEED) / BALL_DRIVE_CONTACT_SPEED);
  return Ball_OnBangedIntoDefender(shooter, other, 1, strength, 0) ? 1 : 0;
}

int32_t Ball_OnHolderCollision(GAME_ACTOR* a, GAME_ACTOR* b, int32_t capped) {
  if (!capped || !a || !b || !BACL::Live()) return 0;
  GAME_ACTOR* holder = BACL::CurrentHolder();
  // This also covers a ball nobody holds, since a and b are known to be non-null.
  if (holder != a && holder != b) return 0;
  GAME_ACTOR* defender = holder == a ? b : a;
  if (!BACL::IsPlayer(defender) || !holder->physics || !defender->physics || !holder->anim_state ||
      !defender->team || !holder->team || BACL::SameTeam(holder, defender) ||
      Ball_IsShootingCategory(Anim_GetStateCategory(holder)))
    return 0;
  const ActorAiRecord* ai = Actor_GetAiRecord(defender);
  if (ai && BACL::Now() < ai->next_bump_time) return 0;
  const uint32_t match =
      Anim_FindContactMatch(defender, holder->physics->velocity, holder, defender->physics->velocity, 1);
  if (!match) return 0;
  // The wait starts before the foul is decided, so contact that draws no call still delays the
  // next judgement.
  BACL::SpaceNextBump(defender);
  const float strength = (match & CONTACT_MATCH_STRONG) ? 1.0f : (match & CONTACT_MATCH_MID) ? 2.0f / 3.0f : 1.0f / 3.0f;
  return Ball_OnBangedIntoDefender(holder, defender, 1, strength, 0) ? 1 : 0;
}

float Ball_GetShotContactChance(const GAME_ACTOR* other, float strength) {
  // Rating 99, rule chance 1 and strength 1 give 0.5.
  return std::clamp(static_cast<float>(BACL::Rating(other, 13)) / 99.0f * Rules_GetRuleChance15(other) * strength * 0.5f,
                    0.0f, 1.0f);
}

void Ball_ResolveShotContact(GAME_ACTOR* defender, GAME_ACTOR* shooter, int32_t flag) {
  if (!defender || !shooter || !BACL::Live() || BACL::SameTeam(defender, shooter)) return;
  // No draw is made here; the foul goes straight to the rules seam.
  BACL::ShootingFoul(defender, shooter, flag);
}

// Tries up to three outcomes in order: a paired contact without a foul (c), a paired contact that
// marks a foul on the shot (sc), and a pair reaction (h). Returns non-zero when one started, and 0
// in an online match.
int32_t Ball_TryShootingContact(GAME_ACTOR* shooter) {
  const BALL_CONTACT_SEAMS& s = BACL::Seams();
  if (!shooter || !shooter->anim_state || !shooter->physics) return 0;
  if (s.Online_IsMatch && s.Online_IsMatch()) return 0;
  const float reach = MultiAnim_GetReachHeight(shooter);
  // Kind 2 is for a reach above 304.8 with state flag 0x40 clear. Only kind 1 can go on to the
  // pair reaction at the end.
  const int32_t kind = reach > BACL::kHighReach && !(shooter->anim_state->state_flags & 0x40u) ? 2 : 1;
  auto find = s.Ball_FindContactPartner ? s.Ball_FindContactPartner : Ball_FindContactPartner;
  BALL_CONTACT_MATCH match{};
  if (!find(shooter, kind, &match) || !match.defender) return 0;
  GAME_ACTOR* d = match.defender;
  const int32_t k45 = Anim_IsShotKind4Or5(shooter);
  const float dist = std::sqrt(Rules_GetBasketDistanceSquared(shooter, 1));
  float c = Ball_GetShootingContactChance(BACL::Rating(d, 14), dist, k45);
  // The shooting-foul chance takes the adjusted rating in hundredths.
  float sc = static_cast<float>(BACL::AdjustedRating(d, 13)) * 0.01f * 0.3f * Ball_GetRefereeCallFactor(d, 4);
  float h = k45 ? 0.08f : 0.15f;
  const bool human = d->controller && d->controller->user_slot != -1;
  if (!human) {
    // With under five seconds left, a defender without a user loses both paired contacts but keeps
    // the chance of the pair reaction.
    if (Actor_GetClockTimeLeft() < 5.0f) c = sc = 0.0f;
  } else {
    // A user's defender takes part only in category 0x2a or 0x29 or in a block state. There c
    // doubles and h becomes certain; elsewhere all three chances drop to 0.
    const int32_t cat = Anim_GetStateCategory(d);
    if (cat == 0x2a || cat == 0x29 || (s.MultiAnim_IsInBlockState && s.MultiAnim_IsInBlockState(d))) {
      c *= 2.0f;
      h = 1.0f;
    } else {
      c = sc = h = 0.0f;
    }
  }
  // The matched row has the last word: flag 2 rules out the contact without a foul, and the foul
  // needs flag 1.
  if (match.flags & 0x2u) c = 0.0f;
  if (!(match.flags & 0x1u)) sc = 0.0f;
  auto start = s.Ball_StartPairContact ? s.Ball_StartPairContact : Ball_StartPairContact;
  // Each outcome draws a new random number, and the second is reached only if the first fails.
  // With c = 0.1 and sc = 0.2 the foul contact comes up in 0.9 * 0.2 = 0.18 of the cases.
  if (BACL::RandomFloat() < c) return start(shooter, d, kind, 0);
  if (BACL::RandomFloat() < sc) {
    if (!start(shooter, d, kind, 0)) return 0;
    // Written after the start because EnterPair resets the contact word to 0.
    // Ball_OnContactShotEvent later reads both fields to call the foul.
    shooter->anim_state->pair_partner = d;
    shooter->anim_state->contact_word = BALL_CONTACT_ON_SHOT;
    return 1;
  }
  if (kind == 1 && BACL::RandomFloat() < h) {
    // The search is repeated with kind 0, so the defender found here can differ from the one the
    // chances were worked out for.
    BALL_CONTACT_MATCH second{};
    if (find(shooter, 0, &second) && second.defender && s.MultiAnim_StartPairReaction) {
      s.MultiAnim_StartPairReaction(shooter, second.defender, 10, 0.8f);
      return 1;
    }
  }
  return 0;
}
