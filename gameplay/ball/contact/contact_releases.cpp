#include "gameplay/ball/contact/contact_releases.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/geometry/range_bags.h"
#include "gameplay/teamai/shots/shot_chance.h"

BALL_KNOCK_SPEED BALL_KNOCK_SPEEDS[3] = {{395.0f, 305.0f}, {300.0f, 450.0f}, {300.0f, -400.0f}};

namespace contact_releases_local {
constexpr float kAngleToRadians = 9.58738e-05f;

GAME_ACTOR* last_knocker = nullptr;
int32_t pending_events = 0;
int32_t pool[BALL_TEAM_EVENT_POOL][2] = {};

const BALL_ACTION_SEAMS& Sv() { return *Ball_GetActionSeams(); }
// The contact actions' bump start unless a test installs another.
void StartBump(GAME_ACTOR* bumper, GAME_ACTOR* other, int32_t heading, int32_t with_ball, int32_t refuse) {
  if (Sv().Ball_StartBump)
    Sv().Ball_StartBump(bumper, other, heading, with_ball, refuse);
  else
    Ball_StartBump(bumper, other, heading, with_ball, refuse);
}
float Now() { return GameTimer_GetRootSeconds(); }
float TeamSide(const GAME_ACTOR* a) { return Ball_GetAttackSide(a); }
int32_t Heading(const GAME_ACTOR* from, const GAME_ACTOR* to) {
  if (!from || !to || !from->physics || !to->physics) return 0;
  return static_cast<int32_t>(Util_Atan2Angle16(to->physics->position[0] - from->physics->position[0],
                                                to->physics->position[2] - from->physics->position[2]));
}
void NoteShot(GAME_BALL* ball, GAME_ACTOR* actor, float chance, float a, float b, float c, int32_t flag) {
  Ball_NoteShotReleased(ball, actor, chance, 0, a, b, c, flag);
}
float MakeChance(GAME_ACTOR* actor, float quality, float weight, float timing, float values[2]) {
  values[0] = values[1] = 0.0f;
  if (Sv().TeamAI_ShotMakeChance) return Sv().TeamAI_ShotMakeChance(actor, 2, quality, weight, timing, values);
  // The built chance of a shot of the kind, as the ball actions' releases take it.
  return TeamAI_GetShotChanceByType(nullptr, actor, 2, quality, weight, timing, 0);
}
int32_t DrawCall(GAME_ACTOR* actor, int32_t kind, float probability) {
  const auto draw = Ball_GetFrameSeams()->Rules_DrawRefereeCall;
  return actor && draw ? draw(actor, kind, probability) : 0;
}
void ShootingFoulNoShot(GAME_ACTOR* fouler, GAME_ACTOR* shooter) {
  if (Ball_GetFrameSeams()->Rules_CallShootingFoul) Ball_GetFrameSeams()->Rules_CallShootingFoul(fouler, shooter, 1);
  if (Sv().Presentation_PostShootingFoulNoShotEvent) Sv().Presentation_PostShootingFoulNoShotEvent(fouler, shooter);
}
}  // namespace contact_releases_local
namespace CRL = contact_releases_local;

GAME_ACTOR* Ball_GetLastKnocker() { return CRL::last_knocker; }
int32_t Ball_GetPendingTeamEvents() { return CRL::pending_events; }
void Ball_ResetTeamEventPool() {
  CRL::pending_events = 0;
  CRL::last_knocker = nullptr;
}

void Ball_KnockLoose(GAME_ACTOR* holder, GAME_ACTOR* knocker, GAME_BALL* ball, int32_t kind) {
  if (!ball || kind < 0 || kind > 2) return;
  Ball_ReleaseFromHolder(ball, 7);
  // The record keeps one holder word: the knocker is its last holder.
  ball->last_holder = knocker;
  const float f = static_cast<float>(Anim_GetActorFacing(knocker)) * CRL::kAngleToRadians;
  const BALL_KNOCK_SPEED& s = BALL_KNOCK_SPEEDS[kind];
  const float v[4] = {std::sin(f) * s.horizontal, s.vertical, std::cos(f) * s.horizontal, 0.0f};
  Ball_SetActionVelocity(ball, v);
  Ball_SetAiHold(holder, BALL_HOLD_HANDS);
  Ball_SetAiHold(knocker, BALL_HOLD_HANDS);
  const BALL_FRAME_SEAMS* fs = Ball_GetFrameSeams();
  if (fs->CourtEval_OnBallTouchedByActor) fs->CourtEval_OnBallTouchedByActor(knocker, holder, ball);
  Actor_StartRumble(knocker, 10, -1.0f);
  Actor_StartRumble(holder, 10, -1.0f);
  if (fs->Rules_OnPlayerTouchesBall) fs->Rules_OnPlayerTouchesBall(knocker, ball);
  // A ball knocked loose is no one's: the lane counts start again.
  Rules_ResetLaneTimers();
  CRL::last_knocker = knocker;
  if (CRL::pending_events < BALL_TEAM_EVENT_POOL) {
    int32_t* e = CRL::pool[CRL::pending_events];
    e[0] = CRL::pending_events, e[1] = 0;
    ++CRL::pending_events;
    const RULES_STATE* rs = Rules_GetState();
    if (const auto post = CRL::Sv().MultiAnim_PostTeamEvent) post(rs ? rs->offence : nullptr, BALL_KNOCK_TEAM_EVENT, e);
  }
}

void Ball_BumpToward(GAME_ACTOR* bumper, GAME_ACTOR* other, int32_t with_ball, int32_t refuse) {
  if (!bumper || !other) return;
  CRL::StartBump(bumper, other, CRL::Heading(bumper, other), with_ball, refuse);
}

int32_t Ball_StartHolderContact(GAME_ACTOR* holder, GAME_ACTOR* other, int32_t x) {
  if (!Ball_GetActorBall(holder) || !holder->anim_state) return 0;
  if ((holder->anim_state->flag_word1 & 0x20u) && !(Ball_GetActorClipFlags(holder) & 0x2000f000u)) {
    const int32_t pending = Ball_IsContactTimerPending(holder);
    const int32_t k = other ? Anim_GetStateCategory(other) : -1;
    const int32_t dribble = other && other->anim_state && other->anim_state->desc == &DRIBBLE_STATE &&
                            other->anim_state->move_entry &&
                            (static_cast<uint32_t>(other->anim_state->move_entry[2]) & 0x80001002u) == 0x80000002u;
    if (!pending && (k == 0x35 || dribble) && CRL::Sv().Ball_StartLooseBallContact &&
        CRL::Sv().Ball_StartLooseBallContact(holder, x, other))
      return 1;
  }
  CRL::StartBump(other, holder, CRL::Heading(other, holder), 0, 0);
  return 1;
}

void Ball_DropLoose(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  Ball_ReleaseFromHolder(ball, 7);
  if (CRL::Sv().Rules_SetDropper) CRL::Sv().Rules_SetDropper(actor);
  Ball_SetAiHold(actor, BALL_HOLD_HANDS);
}

void Ball_DropShotOnContact(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  // The pair's partner and contact word are the state's (Ball_StartPairContact).
  const BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  const ANIM_STATE* st = actor->anim_state;
  if (w->move_kind != 7 && w->move_kind != 6 && st->contact_word == 1 && CRL::DrawCall(st->pair_partner, 4, 1.0f))
    CRL::ShootingFoulNoShot(st->pair_partner, actor);
  Ball_SetShooterOf(ball, actor);
  Ball_ReleaseFromHolder(ball, 7);
}

void Ball_ReleaseContactShot(GAME_ACTOR* actor, int32_t is_event_30) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  const BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  float values[2];
  const float chance = CRL::MakeChance(actor, 1.0f, 0.5f, w->contact_timing, values);
  if (CRL::Sv().Anim_OnShotReleased) CRL::Sv().Anim_OnShotReleased(actor);
  Ball_ReleaseFromHolder(ball, 3);
  Ball_LaunchShotByRole(0x0au | (is_event_30 ? 0x80u : 0u), 0, actor, ball, CRL::TeamSide(actor), chance, 0);
  CRL::NoteShot(ball, actor, chance, values[0], values[1], 0.0f, 1);
  GAME_ACTOR* partner = actor->anim_state->pair_partner;
  if (actor->anim_state->contact_word == 1 && CRL::DrawCall(partner, 4, 1.0f) &&
      Ball_GetFrameSeams()->Rules_CallShootingFoul)
    Ball_GetFrameSeams()->Rules_CallShootingFoul(partner, actor, 1);
}

void Ball_ReleaseCategory50ShotKind2(GAME_ACTOR* actor, int32_t is_event_30) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  const BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  const uint32_t flags = Anim_ShotWords(actor->anim_state)->shot_flags;
  const uint32_t bank = (flags >> 3) & 1u;
  float values[2];
  const float chance = CRL::MakeChance(actor, w->release_quality, 1.0f, w->timing, values);
  if (CRL::Sv().Anim_OnShotReleased) CRL::Sv().Anim_OnShotReleased(actor);
  Ball_ReleaseFromHolder(ball, 3);
  const float side = CRL::TeamSide(actor);
  if (flags & 0x10u)
    Ball_LaunchShotByRole(8u + bank, 0, actor, ball, side, chance, 2);
  else
    Ball_LaunchShotByRole(0x0au + bank + (is_event_30 ? 0x80u : 0u), 0, actor, ball, side, chance, 0);
  CRL::NoteShot(ball, actor, chance, values[0], values[1], 0.0f, 1);
}

void Ball_ReleaseCategory50Dunk(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  const BALL_ACTION_SEAMS& sv = CRL::Sv();
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  const float side = CRL::TeamSide(actor);
  const int32_t far = Anim_IsFarFromBasket(ball->position, actor);
  const float v = sv.TeamAI_DunkValue ? sv.TeamAI_DunkValue(actor, w->timing, 1.0f) : 0.0f;
  float weight = (w->timing - 0.9f) * -10.0f + 1.0f;
  weight = weight < 0.0f ? 0.0f : weight > 1.0f ? 1.0f : weight;
  Ball_ReleaseFromHolder(ball, 3);
  Ball_SetAiHold(actor, BALL_HOLD_HANDS);
  float chance = v;
  if (far) {
    Ball_LaunchShotByRole(0x0au, 0, actor, ball, side, 0.1f, 0);
    chance = 0.1f;
  } else {
    const float m = TeamAI_DrawFromRangeBag(actor->team ? actor->team->side_index : 0);
    w->dunk_margin = m - v;
    const auto launch = v > m ? sv.Ball_LaunchMadeDunk : sv.Ball_LaunchMissedDunk;
    if (launch)
      launch(actor, ball, side);
    else
      Ball_LaunchDunkAsShot(actor, ball, side, v > m ? 1 : 0);
  }
  CRL::NoteShot(ball, actor, chance, weight, 0.0f, weight, 1);
}

void Ball_KnockLooseByContact(GAME_ACTOR* holder, GAME_ACTOR* knocker, GAME_BALL* ball, uint32_t contact_flags) {
  const int32_t kind = (contact_flags & 0x8u) ? 1 : (contact_flags & 0x10u) ? 2 : 0;
  Ball_KnockLoose(holder, knocker, ball, kind);
  const int32_t k = Anim_GetStateCategory(knocker);
  if (k == 0x2a || k == 0x29) Ball_GetActionWords(knocker)->contact_word = 0;
  Ball_SetAiHold(knocker, BALL_HOLD_HANDS);
  if (CRL::Sv().MultiAnim_ReactToBallLoss) CRL::Sv().MultiAnim_ReactToBallLoss(holder);
}

int32_t Ball_TipOnContact(GAME_ACTOR* actor, GAME_BALL* ball, const void* contact, int32_t hand, int32_t joint) {
  const BALL_ACTION_SEAMS& sv = CRL::Sv();
  float frame[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!actor || !ball || !sv.Ball_ClassifyHandContact || !sv.Ball_ClassifyHandContact(contact, hand, frame)) return 2;
  Ball_GiveToActorByKind(ball, actor);
  Ball_ReleaseFromHolder(ball, 7);
  ball->flags |= 0x4000u;
  if (sv.Ball_ApplyTipImpulse) sv.Ball_ApplyTipImpulse(ball, contact, hand, frame, joint);
  Ball_SetAiHold(actor, BALL_HOLD_ALL);
  if (sv.Rules_EnterQuarterSubstitution) sv.Rules_EnterQuarterSubstitution(actor, ball);
  return 0;
}
