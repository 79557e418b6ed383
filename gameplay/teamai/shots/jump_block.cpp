#include "gameplay/teamai/shots/jump_block.h"

#include <cmath>
#include <limits>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/contact_calls.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "gameplay/teamai/states/reach_in.h"
#include "league/game_mode/settings/game_settings.h"

namespace jump_block_local {
constexpr float kAirReach2 = 2090.3186f;   // 45.72 cm
constexpr float kLooseReach2 = 232.2576f;  // 15.24 cm
constexpr float kCatchLead = ANIM_CATCH_LEAD;
constexpr float kCatchProtection = 0.5f;  // the reach-in multiplier term while protected
constexpr float kCatchProtectionTime = 0.25f;
constexpr uint32_t kBlockParts = 0x18e000u;
constexpr uint32_t kHolderLock = 0x186000u;
constexpr uint32_t kLooseHands = 0x104000u;
constexpr uint32_t kHandOnBall = 0x2000u;
constexpr float kLockTime = 0.13333f;
constexpr float kPairReach2 = 14864.486f;  // 121.92 cm

TEAMAI_JUMP_BLOCK_SEAMS seams = {};

TEAMAI_CONTACT_RECORD* Record(const GAME_ACTOR* a);
bool OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER && a->team; }
float Now() { return GameTimer_GetRootSeconds(); }
void Lock(GAME_ACTOR* a, uint32_t mask) {
  if (TEAMAI_CONTACT_RECORD* r = Record(a)) {
    r->lock_count = 8;
    r->lock_end_time = Now() + kLockTime;
    r->lock_mask = mask;
  }
}
// The ball code's give by the actor's kind unless a test installs another:
// a caught ball runs the catch's bookkeeping.
void Give(GAME_BALL* ball, GAME_ACTOR* a) {
  if (seams.Ball_GiveToActor)
    seams.Ball_GiveToActor(ball, a);
  else
    Ball_GiveToActorByKind(ball, a);
  if (TEAMAI_CONTACT_RECORD* r = Record(a)) {
    r->flags &= ~(1u << 5);
    r->priority = 0;
  }
  Actor_StartRumble(a, 10, -1.0f);
}
// A blocker within the shot searches' contest reach of a shooter who has no
// partner yet becomes the shot's partner: the shot's one contact call is
// then against him, at the ball code's shooting-contact chance when the
// shot named no contest chance.
void PairWithShooter(GAME_ACTOR* d, const GAME_BALL* ball) {
  GAME_ACTOR* h = ball ? ball->holder : nullptr;
  if (!OnCourt(h) || h->team == d->team || !h->anim_state || !h->physics || !d->physics || h->anim_state->partner)
    return;
  if (!MultiAnim_TestActorStateCategory(Anim_GetStateCategory(h))) return;
  const float dx = h->physics->position[0] - d->physics->position[0];
  const float dz = h->physics->position[2] - d->physics->position[2];
  if (dx * dx + dz * dz > kPairReach2) return;
  h->anim_state->partner = d;
  if (!(h->anim_state->contact_probability > 0.0f)) h->anim_state->contact_probability = Ball_GetShotContactChance(d, 1.0f);
}
}  // namespace jump_block_local

namespace JBL = jump_block_local;

const ANIM_STATE_DESC JUMP_BLOCK_STATE = {0x0d000000u, TeamAI_EnterJumpBlock, TeamAI_UpdateJumpBlock, Anim_DefaultFinish,
                                          Anim_ExitBlockAttempt};

void TeamAI_InstallMoveStates() {
  ANIM_MOVE_STATE_ENTRIES entries = *Anim_GetMoveStateEntries();
  entries.jump_block = &JUMP_BLOCK_STATE;
  entries.pass_to_actor = &PASS_TO_ACTOR_STATE;
  entries.pass_request = &PASS_REQUEST_STATE;
  Anim_SetMoveStateEntries(&entries);
}

void TeamAI_SetJumpBlockSeams(const TEAMAI_JUMP_BLOCK_SEAMS* seams) {
  JBL::seams = seams ? *seams : TEAMAI_JUMP_BLOCK_SEAMS{};
}
const TEAMAI_JUMP_BLOCK_SEAMS& TeamAI_GetJumpBlockSeams() { return JBL::seams; }

int32_t TeamAI_StartJumpBlock(GAME_ACTOR* d, int32_t kind) {
  if (!d || !d->anim_state) return 0;
  ANIM_STATE* st = d->anim_state;
  if (const ANIM_STATE_DESC* redirect =
          JBL::seams.Anim_GetBlockRedirectState ? JBL::seams.Anim_GetBlockRedirectState(d) : nullptr) {
    if (!(st->state_flags & ANIM_STATE_MOVE_LOCK)) Anim_SwitchState(d, redirect);
    return 0;
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->state == 5 && !JBL::OnCourt(ball->receiver)) {
    st->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(d, &ANIM_STATE_MOVE);
    return 0;
  }
  const ANIM_STATE_DESC* recovery = JBL::seams.Anim_GetBlockRecoveryRow ? JBL::seams.Anim_GetBlockRecoveryRow() : nullptr;
  if (ball && ball->state == 5 && (!recovery || st->prev_desc != recovery)) {
    if (d->controller) {
      d->controller->requested_move = 111;
      if (d->controller->on_move_changed) d->controller->on_move_changed(d->controller, 111);
    }
    if (const ANIM_STATE_DESC* chase = JBL::seams.Anim_GetBlockChaseState ? JBL::seams.Anim_GetBlockChaseState() : nullptr)
      Anim_SwitchState(d, chase);
    return 0;
  }
  // The block search of the animation code against the ball's holder.
  BLOCK_CONTEXT context;
  Anim_FillBlockContext(&context, d, kind, ball);
  BLOCK_OPTIONS options{};
  Anim_BuildBlockOptions(&options, ball ? ball->holder : nullptr, d, &context);
  BLOCK_RECORD record{};
  BLOCK_SELECTION selection{};
  if (!Anim_ChooseBlockAnimation(&context, d, &record, &options, nullptr, &selection) || !selection.row) {
    if (JBL::OnCourt(d)) st->queued_move = st->queued_move_argument = 0;
    if (d->controller) d->controller->requested_move = 0;
    Anim_SwitchToRequestedMove(d);
    return 0;
  }
  Anim_PlayBlockSelection(&selection, d, 0.0f);
  ANIM_BLOCK_WORDS* w = Anim_BlockWords(st);
  w->selection = selection;
  w->record = record;
  w->options = options;
  // The parameter block still holds the words of the state before: a block
  // starts with no strip leave and no touch value of its own.
  w->value = 0;
  w->rechoice_mark = 0;
  w->strip_word = 0;
  w->touch_value = 0;
  // Its one chance at the ball in the hands is its own as well.
  st->block_contest_probability = 0.0f;
  st->block_call_marks[0] = st->block_call_marks[1] = 0;
  if (JBL::seams.Player_ApplyActionCost) JBL::seams.Player_ApplyActionCost(d, 5);
  if (TEAMAI_CONTACT_RECORD* r = JBL::Record(d)) {
    // The shot leaves the hands during the block: the ball in the air (a
    // free ball) is touched as well as the held one.
    r->flags |= TEAMAI_CONTACT_FREE_BALL | TEAMAI_CONTACT_HELD_BALL | 0x20u;
    r->catch_hands = 0x7fffffffu;
    r->callback = TeamAI_OnBlockTouch;
    r->contact_callback = JBL::seams.Anim_BlockContactHandler;
    r->priority = 550;
  }
  st->state_flags |= ANIM_STATE_MOVE_LOCK;
  JBL::PairWithShooter(d, ball);
  const uint32_t flags = selection.row->flags;
  TeamAI_BeginJumpBlockEffects(d, ((flags & 0x2000u) ? 1 : 0) + ((flags & 0x100000u) ? 2 : 0));
  return 1;
}

int32_t TeamAI_UpdateJumpBlock(GAME_ACTOR* d) {
  if (!Anim_IsInBlockState(d)) return 0;
  Anim_RechooseBlockOnTargetMove(d);
  Anim_UpdateBlockHandReach(d);
  Anim_TestBlockRimTouch(&Anim_BlockWords(d->anim_state)->record, d);
  Anim_OnBlockContactMoment(d);
  return 0;
}

void TeamAI_EnterJumpBlock(GAME_ACTOR* d) {
  if (TeamAI_StartJumpBlock(d, 0) != 1) return;
  if (TEAMAI_CONTACT_RECORD* r = JBL::Record(d)) r->reach[0] = r->reach[1] = 2.0f;
}

void TeamAI_BeginJumpBlockEffects(GAME_ACTOR* d, int32_t sides) {
  if (!d) return;
  if (JBL::seams.Presentation_PostJumpBlockStartEvent) JBL::seams.Presentation_PostJumpBlockStartEvent(d);
  if (d->team && JBL::seams.TeamAI_GetControlMode && JBL::seams.TeamAI_GetControlMode(d->team) == 1 && d->controller &&
      d->controller->user_slot != -1 && JBL::seams.MultiAnim_CountBlockAttempt)
    JBL::seams.MultiAnim_CountBlockAttempt(d->team);
  if (EXPRESSION_RECORD* e = d->expression) {
    if (!(e->hold_until > GameTimer_GetRootSeconds())) {
      TeamAI_SwitchExpression((sides & 2) ? EXPR_BLOCK_LEFT : EXPR_BLOCK_RIGHT, d);
      e->idle_return = std::numeric_limits<float>::infinity();
    }
  }
  TeamAI_SetGazeMode(d, &GAZE_BLOCK_TARGET);
  if (GameType_GetCurrentKind() != 2 && JBL::seams.GameType_TrackJumpBlock) JBL::seams.GameType_TrackJumpBlock(d, sides);
}

int32_t TeamAI_StepCatchBall(GAME_ACTOR* a) {
  ANIM_CATCH_WORDS* w = a ? Anim_CatchWords(a) : nullptr;
  if (!w || !a->physics) return 0;
  w->word43 = 1;  // the catch-step flag
  const ANIM_LAYER* layer = a->anim_player ? a->anim_player->layer_a : nullptr;
  const ANIM_CLIP* clip = Anim_CatchClip(a);
  const float length = clip ? clip->duration : 0.0f;
  const float spent = layer ? layer->time : 0.0f;
  const float rate = layer && layer->rate != 0.0f ? std::fabs(layer->rate) : 1.0f;
  const float remaining = std::fmax(0.0f, length - JBL::kCatchLead - spent) / rate;
  if (JBL::seams.Anim_RunCatchApproach) JBL::seams.Anim_RunCatchApproach(a, remaining);
  GAME_BALL* ball = Anim_CatchBall(a);
  if (!ball || ball->holder || (w->catch_flag & 0x8)) return 0;
  float reach2 = JBL::kAirReach2;
  if (ball->state == 7) {
    if (TEAMAI_CONTACT_RECORD* r = JBL::Record(a)) {
      r->callback = TeamAI_OnCatchTouch;
      r->catch_hands = JBL::kLooseHands;
    }
    reach2 = JBL::kLooseReach2;
  }
  // The hand point: the catch point's offset turned by the facing.
  float offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (JBL::seams.Anim_GetCatchPointOffset) {
    JBL::seams.Anim_GetCatchPointOffset(a, offset);
  } else {
    for (int i = 0; i < 3; ++i) offset[i] = w->catch_offset[i];
  }
  float sine = 0.0f, cosine = 1.0f;
  Util_AngleSinCos(a->physics->facing, &sine, &cosine);
  const float* p = a->physics->position;
  const float hand[3] = {p[0] + offset[0] * cosine + offset[2] * sine, p[1] + offset[1],
                         p[2] - offset[0] * sine + offset[2] * cosine};
  const float dx = ball->position[0] - hand[0], dy = ball->position[1] - hand[1], dz = ball->position[2] - hand[2];
  if (dx * dx + dy * dy + dz * dz > reach2) return 0;
  GAME_ACTOR* last = ball->last_holder;
  JBL::Give(ball, a);
  if (!JBL::OnCourt(a) || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 1;
  const GAME_ACTOR* prior = GameMode_IsLocalVariant2() || !JBL::OnCourt(last) ? nullptr : last;
  if (prior && prior->team != a->team) return 1;  // an interception: no protection
  if (TEAMAI_REACH_IN_WORDS* words = TeamAI_GetReachInWords(a)) {
    words->protection = JBL::kCatchProtection;
    words->protection_until = JBL::Now() + JBL::kCatchProtectionTime;
    words->protection_kind = 3;
  }
  if (JBL::seams.Actor_GetPossessionContestWord && JBL::seams.Actor_GetPossessionContestWord() == 1 &&
      Util_GetGameRandomGenerator().Next() % 10 != 0)
    return 1;
  GAME_ACTOR* reactor =
      JBL::seams.CourtEval_ChooseReactingOpponent ? JBL::seams.CourtEval_ChooseReactingOpponent(a, 3) : nullptr;
  if (reactor && JBL::seams.Ball_StartReaction) JBL::seams.Ball_StartReaction(reactor, a, 3);
  return 1;
}

int32_t TeamAI_OnCatchTouch(GAME_ACTOR* a, GAME_BALL* ball, float, int32_t, const TEAMAI_TOUCH_RECORD*) {
  ANIM_CATCH_WORDS* w = a ? Anim_CatchWords(a) : nullptr;
  if (!w || !ball) return 1;
  const uint32_t entry = w->record.flags;
  if (entry & (1u << 28)) return 1;
  if ((w->catch_flag & 0x8) && (!(entry & 1u) || (entry & (1u << 31)))) return 1;
  if (ball != w->ball) return 1;
  JBL::Give(ball, a);
  return ball->holder ? 0 : 1;
}

int32_t TeamAI_OnBlockTouch(GAME_ACTOR* a, GAME_BALL* ball, float u, int32_t v, const TEAMAI_TOUCH_RECORD* t) {
  if (!a || !ball || !t || !a->anim_state) return 2;
  GAME_BALL* current = Ball_GetCurrentBall();
  GAME_ACTOR* h = current && JBL::OnCourt(current->holder) && !GameMode_IsLocalVariant2() ? current->holder : nullptr;
  const bool hand = t->part == 14 || t->part == 20;
  const int32_t state = GameType_GetCurrentStateId();
  if (state != 10 && state != 18) return 2;
  const uint32_t part_bit = t->part >= 0 && t->part < 24 ? 1u << t->part : 0u;
  if (!(part_bit & JBL::kBlockParts) || (ball->flags & (1u << 11))) return 2;
  if (hand && JBL::seams.Anim_TestBlockReach && !JBL::seams.Anim_TestBlockReach(ball, a)) return 2;
  ANIM_BLOCK_WORDS* w = Anim_BlockWords(a->anim_state);
  GAME_ACTOR* other = nullptr;
  if (h) {
    if (!w->strip_word || !h->anim_state || !MultiAnim_TestActorStateCategory(Anim_GetStateCategory(h))) return 2;
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
      if (b->holder == h) b->shooter = h;
    Ball_ReleaseFromHolder(ball, 3);
    ball->flags = (ball->flags & ~0x10096bu) | 1u;
    if (JBL::seams.CourtEval_ProcessBallRelease) JBL::seams.CourtEval_ProcessBallRelease(ball, h);
    JBL::Lock(h, JBL::kHolderLock);
    other = h;
  } else {
    other = current ? current->shooter : nullptr;
  }
  TEAMAI_TOUCH_RECORD copy = *t;
  const bool hand_on_ball = w->record.row && (w->record.row->flags & JBL::kHandOnBall);
  if (!w->strip_word || !hand) {
    for (float& c : copy.velocity) c *= 2.0f;
  } else if (hand_on_ball && GameMode_GetPlayType() == 6) {
    for (float& c : copy.velocity) c *= 3.0f;
  }
  if (JBL::seams.Rules_RecordBlocker) JBL::seams.Rules_RecordBlocker(ball, a, w->touch_value);
  JBL::Lock(a, t->lock_mask);
  if (TEAMAI_CONTACT_RECORD* r = JBL::Record(a)) r->flags &= ~(1u << 4);
  if (JBL::seams.Ball_ApplyTouch) JBL::seams.Ball_ApplyTouch(ball, &copy, u, v);
  if (hand && other) JBL::Lock(other, JBL::kHolderLock);
  Actor_StartRumble(a, 11, -1.0f);
  return 0;
}

namespace jump_block_local {
TEAMAI_CONTACT_RECORD* Record(const GAME_ACTOR* a) { return TeamAI_GetContactRecord(a); }
}  // namespace jump_block_local
