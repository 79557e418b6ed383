#include "gameplay/ball/reactions/ball_side_states.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/reactions/spot_records.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/jump_to_height.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/multianim/post_up/post_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/ball/core/ball_anim_tables.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include <limits>

// The queued, slide and scripted-slide states leave with the contact state
// restored (the action states' shared exit).
const ANIM_STATE_DESC BALL_STATE_QUEUED_A = {0x3c000000u, nullptr, Ball_UpdateQueuedState, Ball_FinishQueuedState,
                                             Ball_ExitContactState};
const ANIM_STATE_DESC BALL_STATE_QUEUED_B = {0x3d000000u, nullptr, Ball_UpdateQueuedState, Ball_FinishQueuedState,
                                             Ball_ExitContactState};
const ANIM_STATE_DESC BALL_STATE_WATCH = {0x23000000u, nullptr, Ball_UpdateWatchState, Ball_FinishWatchState, nullptr};

namespace ball_side_states_local {
BALL_SIDE_STATE_SEAMS seams = {};
constexpr uint32_t kWatchControlFlag = 0x200u;
constexpr int32_t kWatchTurnMove = 96;
constexpr float kWatchStick = 0.75f;
uint32_t watch_names[BALL_WATCH_CLIPS] = {ANIM_NO_ANIMATION_HASH, ANIM_NO_ANIMATION_HASH, ANIM_NO_ANIMATION_HASH,
                                          ANIM_NO_ANIMATION_HASH, ANIM_NO_ANIMATION_HASH, ANIM_NO_ANIMATION_HASH,
                                          ANIM_NO_ANIMATION_HASH};
const ANIM_CLIP* WatchClip(int32_t i) {
  const ANIM_REF ref = {watch_names[i], {}};
  return Ball_ResolveRowClip(ref);
}
int32_t S16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
std::map<int32_t, int32_t> last_slot2_subject;

constexpr int32_t kShotInFlight = 3;
constexpr int32_t kGameState18 = 18;
constexpr float kQueuedBlend = 1.0f / 3.0f;
// Slots of the happenings.
constexpr int32_t kSlot2 = 2, kSlot3 = 3, kSlot10 = 10, kSlot11 = 11, kSlot12 = 12, kSlot20 = 20;

int32_t LocalVariant2() { return seams.GameMode_IsLocalVariant2 ? seams.GameMode_IsLocalVariant2() : 0; }
int32_t BallIsShot() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && b->state == kShotInFlight;
}
int32_t OnDefence(const GAME_ACTOR* a) { return a->team && a->team == Rules_GetState()->defence; }
void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }
// Leave for the default state.
int32_t Leave(GAME_ACTOR* a) {
  Unlock(a);
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  return 0;
}
void PlayQueued(GAME_ACTOR* a, const ANIM_CLIP* clip, int32_t heading) {
  Anim_PlayOnActorSimple(a, clip, 0.0f, kQueuedBlend, 1.0f, heading, 1, 0, nullptr);
}

// A record of the pool, filled, or null when all 30 are in use.
HAPPENING_RECORD* Take(const float position[4], GAME_ACTOR* other, GAME_ACTOR* subject, int32_t flag, int32_t value) {
  HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return nullptr;
  BALL_HAPPENING* h = Ball_GetHappening(r);
  if (position)
    for (int32_t i = 0; i < 4; ++i) h->position[i] = position[i];
  h->other = Behavior_ActorWord(other);
  h->subject = Behavior_ActorWord(subject);
  h->time = Rules_Now();
  h->flag = flag;
  h->value = value;
  return r;
}
// The defenders who went for a pass, with the pass they went for.
struct PASS_CHASE {
  GAME_ACTOR* defender;
  const GAME_BALL* ball;
  const GAME_ACTOR* receiver;
};
PASS_CHASE chases[10] = {};
}  // namespace ball_side_states_local
namespace BSL = ball_side_states_local;

void Ball_SetSideStateSeams(const BALL_SIDE_STATE_SEAMS* seams) {
  BSL::seams = seams ? *seams : BALL_SIDE_STATE_SEAMS{};
}

const BALL_SIDE_STATE_SEAMS& Ball_GetSideStateSeams() { return BSL::seams; }

// ------------------------------------------------------------ queued states

BALL_QUEUED_WORDS* Ball_GetQueuedWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_QUEUED_WORDS>(actor->anim_state) : nullptr;
}

int32_t Ball_StartQueuedAnimations(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, const ANIM_CLIP* first,
                                   int32_t first_heading, const ANIM_CLIP* second, int32_t second_heading) {
  if (!actor || !actor->anim_state || !actor->anim_player || !first || !state) return 0;
  Anim_SwitchState(actor, state);
  BALL_QUEUED_WORDS* w = Ball_GetQueuedWords(actor);
  *w = BALL_QUEUED_WORDS{{first, second}, {first_heading, second_heading}, 0};
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  BSL::PlayQueued(actor, first, first_heading);
  return 1;
}

int32_t Ball_UpdateQueuedState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_player) return 0;
  const BALL_QUEUED_WORDS* w = Ball_GetQueuedWords(actor);
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  const ANIM_CLIP* played = w->playing >= 0 && w->playing < 2 ? w->animations[w->playing] : nullptr;
  // An animation flagged to wait for the shot lets go once no shot flies.
  if (played && (Anim_ClipFlagWord(played) & 1u) && !BSL::BallIsShot()) BSL::Unlock(actor);
  if (played && layer && layer->clip == played && layer->time < played->duration) {
    if (BSL::seams.Ball_QueuedStateHook) BSL::seams.Ball_QueuedStateHook(actor);
    return 1;
  }
  if (GameType_GetCurrentStateId() != BSL::kGameState18 && BSL::seams.Behavior_IsQueuedLeaveBehaviour &&
      BSL::seams.Behavior_IsQueuedLeaveBehaviour(actor))
    return BSL::Leave(actor);
  return 1;
}

void Ball_FinishQueuedState(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!actor || !actor->anim_state) return;
  BALL_QUEUED_WORDS* w = Ball_GetQueuedWords(actor);
  const int32_t next = w->playing + 1;
  if (next < 2 && w->animations[next]) {
    w->playing = next;
    BSL::PlayQueued(actor, w->animations[next], w->headings[next]);
    return;
  }
  Anim_DefaultFinish(actor, ended);
}

// ------------------------------------------------------- watch-the-play state

BALL_WATCH_WORDS* Ball_GetWatchWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_WATCH_WORDS>(actor->anim_state) : nullptr;
}

int32_t Ball_UpdateWatchState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  BALL_WATCH_WORDS* w = Ball_GetWatchWords(actor);
  // Done: leave on a shot or on the defence.
  if (w->done) return BSL::BallIsShot() || BSL::OnDefence(actor) ? BSL::Leave(actor) : 1;
  const GAME_BALL* b = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = b ? b->holder : nullptr;
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || !holder->team || BSL::LocalVariant2()) w->turn_request = 0;
  if (w->reaction) {
    if ((BSL::BallIsShot() && !BSL::LocalVariant2()) || BSL::OnDefence(actor)) return BSL::Leave(actor);
    const ACTOR_CONTROLLER* c = actor->controller;
    if (!c || !(c->assist_flags & BSL::kWatchControlFlag)) {
      if (!c || c->user_slot >= 0 || !w->turn_request) return BSL::Leave(actor);
      w->done = 1;
      if (w->turn_request == 2) {
        const int32_t basket = Rules_GetAngleToBasket(actor), facing = Anim_GetActorFacing(actor);
        const int32_t negative = BSL::S16(facing - basket) < 0;
        if (const ANIM_CLIP* clip = BSL::WatchClip(negative ? 1 : 0))
          Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.0f, 1.0f, basket - facing + 0x4000 + (negative ? 0x8000 : 0), 1,
                                 0, nullptr);
      } else if (!(BSL::seams.Ball_StartTurnToBasket && BSL::seams.Ball_StartTurnToBasket(actor))) {
        return BSL::Leave(actor);
      }
    } else if (c->requested_move == BSL::kWatchTurnMove) {
      const int32_t side = BSL::S16(Rules_GetAngleToBasket(actor) - w->stored_facing) < 0 ? 1 : 0;
      if (const ANIM_CLIP* clip = BSL::WatchClip(2 + side))
        Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
    } else if (w->reaction_option && c->stick_magnitude > BSL::kWatchStick) {
      const int32_t q = MultiAnim_GetStickQuadrant(w->stored_direction, c->stick_angle);
      if (q >= 1 && q <= 3)
        if (const ANIM_CLIP* clip = BSL::WatchClip(3 + q)) Ball_PlayWatchReaction(actor, clip, 0);
    }
  }
  if (w->turning && actor->anim_player) {
    actor->anim_player->heading =
        (actor->anim_player->heading + static_cast<int32_t>(w->turn_rate * GameTimer_GetLastStep())) & 0xffff;
  }
  return 1;
}

void Ball_SetWatchAnimationNames(const uint32_t names[BALL_WATCH_CLIPS]) {
  for (int32_t i = 0; i < BALL_WATCH_CLIPS; ++i) BSL::watch_names[i] = names ? names[i] : ANIM_NO_ANIMATION_HASH;
}

void Ball_PlayWatchReaction(GAME_ACTOR* actor, const ANIM_CLIP* clip, int32_t heading_offset) {
  if (!actor || !actor->anim_state || !actor->physics || !clip) return;
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.0f, 1.0f, heading_offset, 1, 0, nullptr);
  const ANIM_ROOT_SAMPLE a = Anim_SampleRoot(clip, 0.0f), b = Anim_SampleRoot(clip, clip->duration);
  const int32_t facing = Anim_GetActorFacing(actor);
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(facing, &sn, &cs);
  const float dx = b.x - a.x, dz = b.z - a.z;
  BALL_WATCH_WORDS* w = Ball_GetWatchWords(actor);
  w->end_point[0] = actor->physics->position[0] + dx * cs + dz * sn;
  w->end_point[1] = actor->physics->position[2] - dx * sn + dz * cs;
  w->end_facing = (facing + b.heading - a.heading) & 0xffff;
}

void Ball_FinishWatchState(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!actor || !actor->anim_state) return;
  BALL_WATCH_WORDS* w = Ball_GetWatchWords(actor);
  if (w->done) {
    BSL::Leave(actor);
    return;
  }
  // The idle animation is the default state's; its two words start again.
  (void)ended;
  w->idle_words[0] = 0;
  w->idle_words[1] = 1;
}

// ------------------------------------------------------------------ slides

namespace ball_side_states_local {
int32_t SlideUpdate(GAME_ACTOR* a) {
  Ball_StepSlide(a, GameTimer_GetLastStep());
  return 1;
}
constexpr float kReachBlend = 0.25f;
constexpr float kFastReach = 304.8f;
constexpr int32_t kReachWithin = 8192;
// The turn to the basket's two pairs, the default clip set's quarter and
// half turns on the spot, each pair's left turn first.
constexpr uint32_t kShippedTurnNames[4] = {ANIM_CLIP_TURN_L90, ANIM_CLIP_TURN_R90, ANIM_CLIP_TURN_L180,
                                           ANIM_CLIP_TURN_R180};
uint32_t turn_names[4] = {kShippedTurnNames[0], kShippedTurnNames[1], kShippedTurnNames[2], kShippedTurnNames[3]};
int32_t AngleTo(const float* from, float z) {
  return static_cast<int32_t>(Util_Atan2Angle16(-from[0], z - from[2])) & 0xffff;
}
constexpr float kBasketZ = 1274.445f;
float TeamSide(const TEAM_GAME_RECORD* t) { return t ? static_cast<float>(Actor_GetAttackDirection(t)) : 1.0f; }
}  // namespace ball_side_states_local

namespace ball_side_states_local {
// The slide states start without a curve: the words are the previous
// state's until then (a move 114 request enters state 0x34 directly).
void StartSlideData(GAME_ACTOR* a);
}  // namespace ball_side_states_local

const ANIM_STATE_DESC BALL_STATE_REACH = {0x52000000u, nullptr, BSL::SlideUpdate, Anim_DefaultFinish,
                                         Ball_ExitReachState};
const ANIM_STATE_DESC BALL_STATE_SLIDE_PLAY = {0x34000000u, BSL::StartSlideData, Ball_UpdateSlideWhilePlaying, Anim_DefaultFinish,
                                               Ball_ExitContactState};
const ANIM_STATE_DESC BALL_STATE_TURN_TO_BASKET = {0x4c000000u, Ball_EnterCategory4C, Ball_UpdateTurnToBasket, Anim_DefaultFinish,
                                                   Actor_ExitAnimState};

BALL_SLIDE_WORDS* Ball_GetSlideWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_SLIDE_WORDS>(actor->anim_state) : nullptr;
}

void Ball_StepSlide(GAME_ACTOR* actor, float dt) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  BALL_SLIDE_WORDS* w = Ball_GetSlideWords(actor);
  w->time += dt;
  if (!w->curve || w->curve_points <= 0) return;
  const float v = Util_EvalPointTable(w->curve, w->curve_points, w->time);
  actor->physics->position[0] += (v - w->last) * w->direction[0];
  actor->physics->position[2] += (v - w->last) * w->direction[1];
  w->last = v;
}

int32_t Ball_UpdateSlideWhilePlaying(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_player || !actor->anim_player->layer_a) return 0;
  const ANIM_LAYER* l = actor->anim_player->layer_a;
  if (!(l->time > Ball_GetSlideWords(actor)->time) || l->rate < 0.0f) return 0;
  Ball_StepSlide(actor, GameTimer_GetLastStep());
  return 1;
}

int32_t Ball_StartReachState(int32_t, GAME_ACTOR* actor, const BALL_SPOT_RECORD* record, int32_t use_second,
                             int32_t heading_offset) {
  if (!actor || !actor->anim_state || !actor->anim_player || !record) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (s->state_flags & ANIM_STATE_MOVE_LOCK) return 0;
  const ANIM_CLIP* clip = Ball_ResolveRowClip(use_second ? record->mirrored : record->animation);
  if (!clip) return 0;
  Anim_SwitchState(actor, &BALL_STATE_REACH);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  *Ball_GetSlideWords(actor) = BALL_SLIDE_WORDS{};
  Anim_PlayOnActorSimple(actor, clip, 0.0f, BSL::kReachBlend, 1.0f, heading_offset, 1, 0, nullptr);
  return 1;
}

int32_t Ball_StartReachFromTable(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  if (BSL::seams.GameType_GetTutorialStepMode && BSL::seams.GameType_GetTutorialStepMode() != 0) return 0;
  const float* v = actor->physics->velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  const int32_t key = speed > BSL::kFastReach && !(actor->anim_state->flag_word1 & (1u << 6)) ? 4 : 3;
  int32_t count = 0;
  const BALL_SPOT_RECORD* records = Ball_GetSpotRecords(key, &count);
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  const int32_t mirrored = row && RosterRecord_GetHandedness(row) != 0 ? 0 : 1;
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2])) & 0xffff;
  const BALL_SPOT_RECORD* chosen = nullptr;
  uint32_t c = 0;
  for (int32_t i = 0; records && i < count; ++i) {
    const BALL_SPOT_RECORD& r = records[i];
    if (!Ball_ResolveRowClip(mirrored ? r.mirrored : r.animation) || !Ball_FitsSpotRecord(&r, actor, heading, mirrored))
      continue;
    const int32_t rf = Util_DegreesToAngle16(r.facing_deg);
    if (std::abs(BSL::S16(heading + (mirrored ? rf : -rf) - actor->physics->facing)) > BSL::kReachWithin) continue;
    ++c;
    if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % c == 0) {
      chosen = &r;
      ++c;
    }
  }
  return chosen ? Ball_StartReachState(key, actor, chosen, mirrored, 0) : 0;
}

// ------------------------------------------------------ scripted slides

namespace ball_side_states_local {
constexpr float kLockRecordLife = 10.0f;
constexpr int32_t kPartnerCategory = 0x30;
// The body word the rules compare between two actors moving by priority.
constexpr uint32_t kSlideBodyFlag = 0x20u;
constexpr int32_t kSlidePriority = 890;
int32_t TakesOver(int32_t move) { return move >= 110 && move <= 117 && move != 113 && move != 116; }
void StartSlideData(GAME_ACTOR* a) {
  if (BALL_SLIDE_WORDS* w = Ball_GetSlideWords(a)) *w = BALL_SLIDE_WORDS{};
}
int32_t SlideThenLeave(GAME_ACTOR* a) {
  Ball_StepSlide(a, GameTimer_GetLastStep());
  if (a->anim_player && (a->anim_player->player_flags & ANIM_PLAYER_BLENDING)) return 1;
  return Leave(a);
}
}  // namespace ball_side_states_local

const ANIM_STATE_DESC BALL_STATE_SCRIPTED_SLIDE = {0x0d000000u, nullptr, Ball_UpdateScriptedSlide, Anim_DefaultFinish,
                                                   Ball_ExitContactState};
const ANIM_STATE_DESC BALL_STATE_SLIDE_MOVE = {0x01000000u, BSL::StartSlideData, BSL::SlideThenLeave,
                                               Anim_DefaultFinish, Actor_ExitAnimState};

BALL_SCRIPTED_SLIDE_WORDS* Ball_GetScriptedSlideWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_SCRIPTED_SLIDE_WORDS>(actor->anim_state) : nullptr;
}

int32_t Ball_UpdateScriptedSlide(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  BALL_SCRIPTED_SLIDE_WORDS* w = Ball_GetScriptedSlideWords(actor);
  if (w->lock_flag && GameTimer_GetRootSeconds() - w->lock_stamp > BSL::kLockRecordLife) {
    w->lock_flag = 0;
    w->lock_stamp = std::numeric_limits<float>::infinity();
  }
  if (!w->lock_flag) {
    if (actor->controller && BSL::TakesOver(actor->controller->requested_move)) {
      Ball_UnlockAndStep(actor);
      return 0;
    }
    const GAME_ACTOR* partner = BSL::seams.Ball_GetAttachedPartner ? BSL::seams.Ball_GetAttachedPartner(actor) : nullptr;
    if (!partner || Anim_GetStateCategory(partner) != BSL::kPartnerCategory) return BSL::Leave(actor);
  }
  Ball_StepSlide(actor, GameTimer_GetLastStep());
  return 1;
}

int32_t Ball_StartScriptedSlide(GAME_ACTOR* actor, int32_t, const ANIM_STATE_DESC* state, const float point[4],
                                float value, float second_value, GAME_ACTOR* partner) {
  if (!actor || !actor->anim_state || !state || (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) return 0;
  Ball_SwitchStateInPlace(actor, state);
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  if (actor->body) {
    actor->body->flags |= BSL::kSlideBodyFlag;
    actor->body->priority = BSL::kSlidePriority;
  }
  BALL_SCRIPTED_SLIDE_WORDS* w = Ball_GetScriptedSlideWords(actor);
  w->slide = BALL_SLIDE_WORDS{};
  w->values[0] = value;
  w->values[1] = second_value;
  w->first_state = state == &BALL_STATE_SCRIPTED_SLIDE ? 1 : 0;
  w->partner = partner;
  for (int32_t i = 0; i < 4; ++i) w->point[i] = point ? point[i] : 0.0f;
  return 1;
}

int32_t Ball_SwitchToSlideState(GAME_ACTOR* actor, int32_t) {
  if (!actor || !actor->anim_state || (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) return 0;
  Ball_SwitchStateInPlace(actor, &BALL_STATE_SLIDE_MOVE);
  return 1;
}

// ------------------------------------------------------ turn to the basket

void Ball_SetTurnToBasketNames(const uint32_t names[4]) {
  for (int32_t i = 0; i < 4; ++i) BSL::turn_names[i] = names ? names[i] : BSL::kShippedTurnNames[i];
}

int32_t Ball_StartTurnToBasket(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics || !actor->anim_player) return 0;
  const float* p = actor->physics->position;
  const int32_t b = BSL::AngleTo(p, BSL::TeamSide(actor->team) * BSL::kBasketZ);
  Anim_SwitchState(actor, &BALL_STATE_TURN_TO_BASKET);
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Ball_GetTurnWords(actor)->stored_facing = b;
  const float offence_z = BSL::TeamSide(Rules_GetState()->offence) * BSL::kBasketZ;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  int32_t r;
  if (holder && holder->physics && !BSL::LocalVariant2())
    r = BSL::AngleTo(holder->physics->position, BSL::TeamSide(holder->team) * BSL::kBasketZ);
  else
    r = BSL::AngleTo(p, offence_z);
  const int32_t o = BSL::AngleTo(p, offence_z);
  const int32_t pair = (Util_GetGameRandomGenerator().Next() & 1u) ? 1 : 0;
  const int32_t pick = pair * 2 + (BSL::S16(o - r) >= 0 ? 0 : 1);
  const ANIM_REF ref = {BSL::turn_names[pick], {}};
  if (const ANIM_CLIP* clip = Ball_ResolveRowClip(ref))
    Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.0f, 1.0f, b - Anim_GetActorFacing(actor), 1, 0, nullptr);
  return 1;
}

BALL_TURN_WORDS* Ball_GetTurnWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_TURN_WORDS>(actor->anim_state) : nullptr;
}

int32_t Ball_UpdateTurnToBasket(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  if (!c || c->user_slot < 0) return 1;
  constexpr int32_t kTurnRate = 0x4000;
  const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_CLIP* clip = l ? l->clip : nullptr;
  const int32_t rest = clip ? Anim_SampleRootAngle(clip, clip->duration) - Anim_SampleRootAngle(clip, l->time) : 0;
  Ball_TurnActorBy(actor, Ball_GetTurnWords(actor)->stored_facing - Anim_GetActorFacing(actor) - rest, kTurnRate);
  return 1;
}

int32_t Ball_TryTurnToBasket(GAME_ACTOR* actor, int32_t) {
  if (!actor || !actor->anim_state) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  constexpr float kStick = 0.75f;
  constexpr int32_t kWithin = 9102;
  if (c && !(c->assist_flags & BSL::kWatchControlFlag) && c->stick_magnitude > kStick &&
      GameType_GetCurrentStateId() == GAME_STATE_LIVE &&
      std::abs(BSL::S16(c->stick_angle - Rules_GetAngleToBasket(actor))) <= kWithin)
    return Ball_StartTurnToBasket(actor);
  if (actor->anim_state->desc == &BALL_STATE_WATCH) Ball_GetWatchWords(actor)->reaction = 1;
  if (BSL::seams.TeamAI_ResumeDueTimer) BSL::seams.TeamAI_ResumeDueTimer(actor);
  return 0;
}

// ---------------------------------------------------------- jump to a height

const ANIM_STATE_DESC BALL_STATE_JUMP_TO_HEIGHT = {0x09000000u, Ball_EnterJumpToHeight, Rules_UpdateJumpToHeight,
                                                   Anim_DefaultFinish, Ball_ExitCategory09};

int32_t Ball_StartJumpToHeight(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics || Actor_IsHoldingBall(actor)) return 0;
  if (actor->physics->velocity[1] < 0.0f) return 0;
  if (BSL::seams.Anim_IsLayerReady && !BSL::seams.Anim_IsLayerReady(actor)) return 0;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  return MultiAnim_SwitchAnimState(actor, &BALL_STATE_JUMP_TO_HEIGHT, nullptr) ? 1 : 0;
}

void Ball_EnterJumpToHeight(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  constexpr float kUpCap = 60.96f;
  RULES_JUMP_WORDS* w = Rules_GetJumpWords(actor);
  *w = RULES_JUMP_WORDS{};
  w->row = (Util_GetGameRandomGenerator().Next() & 1u) ? 1 : 0;
  const BALL_JUMP_ROW& row = Ball_GetJumpTable()[w->row];
  ACTOR_PHYSICS* ph = actor->physics;
  ph->height_offset = 0.0f;
  ph->landing_time = std::numeric_limits<float>::infinity();
  ph->vertical_accel[0] = ph->vertical_accel[1] = 0.0f;
  for (int32_t i = 0; i < 4; ++i) w->velocity[i] = ph->velocity[i];
  if (w->velocity[1] > kUpCap) w->velocity[1] = kUpCap;
  w->start_height = ph->position[1];
  w->take_off = row.off_time, w->landing = row.on_time, w->length = row.length;
  w->acceleration = Ball_FitJumpAcceleration(row.land_height * actor->scale, row.off_time, row.on_time,
                                             w->velocity[1], w->start_height);
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  w->lock_flag = 1;
  w->lock_stamp = GameTimer_GetRootSeconds();
  if (const ANIM_CLIP* clip = Ball_ResolveRowClip(row.ref))
    Anim_PlayOnActorSimple(actor, clip, row.off_time > 0.0f ? row.off_time : 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
}

// ------------------------------------------------------------------ happenings

BALL_HAPPENING* Ball_GetHappening(HAPPENING_RECORD* record) {
  static_assert(sizeof(BALL_HAPPENING) <= sizeof(HAPPENING_RECORD::payload), "inside the payload");
  static_assert(offsetof(BALL_HAPPENING, subject) == 4 * REACTION_TARGET_WORD &&
                    offsetof(BALL_HAPPENING, flag) == 4 * REACTION_FLAG_WORD &&
                    offsetof(BALL_HAPPENING, time) == 4 * REACTION_TIME_WORD &&
                    offsetof(BALL_HAPPENING, other) == 4 * (REACTION_PARAMETER_WORD + 1) &&
                    offsetof(BALL_HAPPENING, value) == 4 * (REACTION_PARAMETER_WORD + 2) &&
                    offsetof(BALL_HAPPENING, position) == 4 * (REACTION_PARAMETER_WORD + 3),
                "the reaction rows' words");
  return record ? reinterpret_cast<BALL_HAPPENING*>(record->payload) : nullptr;
}

int32_t Ball_ActorRef(const GAME_ACTOR* actor) { return actor ? actor->id : -1; }

void Ball_PostToSlot10(GAME_ACTOR* subject) {
  const int32_t type = BSL::seams.GameMode_GetPlayType ? BSL::seams.GameMode_GetPlayType() : 0;
  const int32_t option = BSL::seams.GameMode_GetPlayTypeOption ? BSL::seams.GameMode_GetPlayTypeOption() : 0;
  if (type == 3 && option != 1 && option != 2 && option != 4) return;
  uint32_t flags = 0;
  if (BSL::seams.GameMode_GetOverrideFlags && BSL::seams.GameMode_GetOverrideFlags(&flags) &&
      !(flags & (0x100u | 0x800u)))
    return;
  HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return;
  // Its own parameter words: the subject (the help row's target), two zero
  // words, 10.
  r->payload[REACTION_PARAMETER_WORD + 1] = static_cast<int32_t>(Behavior_ActorWord(subject));
  r->payload[REACTION_PARAMETER_WORD + 4] = 10;
  MultiAnim_PostToTeam(nullptr, BSL::kSlot10, r);
}

void Ball_PostToSlot3(GAME_ACTOR* other, GAME_ACTOR* subject, const float position[4]) {
  if (HAPPENING_RECORD* r = BSL::Take(position, other, subject, 0, 0))
    MultiAnim_PostToTeam(subject ? subject->team : nullptr, BSL::kSlot3, r);
}

void Ball_PostToSlot2ForDefence(GAME_ACTOR* other, GAME_ACTOR* subject, const float position[4], int32_t value) {
  const RULES_STATE* rs = Rules_GetState();
  if (!subject || !subject->team || subject->team != rs->offence) return;
  HAPPENING_RECORD* r = BSL::Take(position, other, subject, 0, value);
  if (!r) return;
  for (GAME_ACTOR* d = rs->defence ? rs->defence->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    const REACTION_SLOT_TABLE* t = MultiAnim_GetReactionTable(d);
    const REACTION_NODE* n = t ? t->heads[BSL::kSlot2] : nullptr;
    if (!n || !n->record) continue;
    BSL::last_slot2_subject[d->id] = Ball_ActorRef(Behavior_WordActor(Ball_GetHappening(n->record)->subject));
    MultiAnim_ClearActorSlot(nullptr, BSL::kSlot2, d);
  }
  MultiAnim_PostToTeam(rs->defence, BSL::kSlot2, r);
}

void Ball_PostToSlot2(GAME_ACTOR* player, GAME_ACTOR* other, GAME_ACTOR* subject, const float position[4]) {
  if (HAPPENING_RECORD* r = BSL::Take(position, other, subject, 1, 0)) MultiAnim_PostToActor(player, BSL::kSlot2, r);
}

int32_t Ball_QueueInterceptReaction(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                    const float vector[4], const float start[4], const float target[4], float speed,
                                    int32_t pass_kind) {
  if (!defender) return 0;
  HAPPENING_RECORD* r = BSL::Take(target, passer, receiver, 1, 0);
  if (!r) return 0;
  BALL_HAPPENING* h = Ball_GetHappening(r);
  for (int32_t i = 0; i < 4; ++i) {
    h->pass_vector[i] = vector ? vector[i] : 0.0f;
    h->pass_start[i] = start ? start[i] : 0.0f;
  }
  h->pass_speed = speed;
  h->pass_kind = pass_kind;
  // His own record of the pass takes the place of the defence's.
  MultiAnim_ClearActorSlot(nullptr, BSL::kSlot2, defender);
  const int32_t posted = MultiAnim_PostToActor(defender, BSL::kSlot2, r) >= 0 ? 1 : 0;
  // He turns to face where the ball comes from.
  if (posted && start && defender->physics)
    Ball_TryTurnToward(defender, nullptr,
                       static_cast<int32_t>(Util_Atan2Angle16(start[0] - defender->physics->position[0],
                                                              start[2] - defender->physics->position[2])),
                       0);
  return posted;
}

int32_t Ball_IsInterceptHappening(HAPPENING_RECORD* record) {
  const BALL_HAPPENING* h = Ball_GetHappening(record);
  return h && h->flag == 1 && h->pass_speed > 0.0f ? 1 : 0;
}

void Ball_ResetInterceptChases() {
  for (BSL::PASS_CHASE& c : BSL::chases) c = BSL::PASS_CHASE{};
}

int32_t Ball_UpdateInterceptReactions() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const RULES_STATE* rs = Rules_GetState();
  const bool flying = ball && ball->state == 5 && ball->receiver && GameType_GetCurrentStateId() == GAME_STATE_LIVE;
  // A defender's go at a pass lasts while that pass flies; after it, his
  // chase gives way to what he did before.
  for (BSL::PASS_CHASE& c : BSL::chases) {
    if (!c.defender) continue;
    if (flying && ball == c.ball && ball->receiver == c.receiver) continue;
    // A pass knocked loose is still his to chase.
    if (ball && ball == c.ball && ball->state == 7) continue;
    // Holding it he is the new handler, whose own rows take over.
    if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(c.defender, &BEHAVIOR_DRILL_COLLECT_BALL))
      Behavior_PopToLevel(c.defender, static_cast<int32_t>(e - c.defender->behavior_stack->entries));
    c = BSL::PASS_CHASE{};
  }
  if (!flying || !rs || !rs->defence) return 0;
  int32_t going = 0;
  for (GAME_ACTOR* d = rs->defence->first_player; d; d = Actor_GetNextTeammate(d)) {
    REACTION_SLOT_TABLE* t = MultiAnim_GetReactionTable(d);
    REACTION_NODE* n = t ? t->heads[BSL::kSlot2] : nullptr;
    if (!n || !Ball_IsInterceptHappening(n->record)) continue;
    BALL_HAPPENING* h = Ball_GetHappening(n->record);
    // A record of a pass still in the passer's hands waits for its flight.
    if (Behavior_WordActor(h->subject) != ball->receiver) continue;
    float aim[4];
    CourtEval_GetPassAimPoint(h->pass_start, h->position, aim);
    const float start[4] = {h->pass_start[0], h->pass_start[1], h->pass_start[2], h->pass_start[3]};
    const float target[4] = {h->position[0], h->position[1], h->position[2], h->position[3]};
    const float speed = h->pass_speed;
    // Read once: the pass is his to go for now or not at all.
    MultiAnim_RemoveReactionNode(t, BSL::kSlot2, n);
    if (!Behavior_IsComputerControlled(d) ||
        !CourtEval_ReactToPass(d, ball->receiver, aim, start, target, ball->catch_time, speed, 0))
      continue;
    // The collect row's first step, the chase of the ball in flight, starts
    // at once: the defence's resume keeps a chasing defender, and would
    // otherwise take him back to his man before the row first runs.
    if (Behavior_IsTopRow(d, &BEHAVIOR_DRILL_COLLECT_BALL)) Rules_TryChaseLooseBall(d, ball, 2);
    ++going;
    for (BSL::PASS_CHASE& c : BSL::chases)
      if (!c.defender) {
        c = {d, ball, ball->receiver};
        break;
      }
  }
  return going;
}

void Ball_PostToSlot12(GAME_ACTOR* player, int32_t a, int32_t b) {
  HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return;
  r->payload[0] = a, r->payload[1] = b;
  MultiAnim_PostToActor(player, BSL::kSlot12, r);
}

void Ball_PostToSlot11(GAME_ACTOR* player, int32_t a) {
  HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return;
  r->payload[0] = a;
  MultiAnim_PostToActor(player, BSL::kSlot11, r);
}

void Ball_PostToSlot20(GAME_ACTOR* player) {
  if (HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord()) MultiAnim_PostToActor(player, BSL::kSlot20, r);
}

int32_t Ball_GetLastSlot2Subject(const GAME_ACTOR* defender) {
  if (!defender) return -1;
  const auto it = BSL::last_slot2_subject.find(defender->id);
  return it == BSL::last_slot2_subject.end() ? -1 : it->second;
}

void Ball_ClearLastSlot2Subjects() { BSL::last_slot2_subject.clear(); }
