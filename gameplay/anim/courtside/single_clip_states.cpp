#include "gameplay/anim/courtside/single_clip_states.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/courtside/seat_states.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/anim/body/turn_towards_input.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"

ANIM_REF ANIM_TWIN_CLIP_REFS[2] = {{0x981fd827u, {}}, {0x0116899du, {}}};
ANIM_REF ANIM_HELD_LOOP_REFS[2] = {{0x6e5a5584u, {}}, {0x89324b10u, {}}};
ANIM_REF ANIM_LANDING_REFS[ANIM_LANDING_KINDS] = {
    {0u, {}},          {0x64c127e1u, {}}, {0xfdd5ea80u, {}}, {0x8eb6d508u, {}}, {0x8eb6d508u, {}},
    {0x8eb6d508u, {}}, {0x6e5a5584u, {}}, {0xb335f0edu, {}}, {0x1a63b69fu, {}},
};
ANIM_REF ANIM_GREETING_REF = {0xbfc93b3du, {}};
ANIM_REF ANIM_DRILL_WAIT_REF = {0xb0b56f66u, {}};

namespace single_clip_states_local {

constexpr uint32_t kLock = ANIM_STATE_MOVE_LOCK;
constexpr float kThird = 1.0f / 3.0f;
constexpr float kSixth = 1.0f / 6.0f;

ANIM_SINGLE_CLIP_SERVICES services = {};
int32_t random_phase = 0;
ANIM_SEQUENCE_CLIP_TABLE sequence_tables[2][2] = {};  // [state B][roster player]

const ANIM_CHOICE kHeldLoopEntry = {0, &ANIM_HELD_LOOP_REFS[0], -32768, 32768, 0, {0, 0}, nullptr, nullptr,
                                          nullptr};
const ANIM_CHOICE kHeldLoopFreeEntry = {0, &ANIM_HELD_LOOP_REFS[1], -32768, 32768, 0, {0, 0}, nullptr, nullptr,
                                              nullptr};

// The fallback tables' rows are content: one band over every speed, one
// entry over the whole circle, no clip.
ANIM_REF no_clip = {ANIM_NO_ANIMATION_HASH, {}};
const ANIM_CHOICE kNoClipEntry = {0, &no_clip, -32768, 32768, 0, {0, 0}, nullptr, nullptr, nullptr};
const ANIM_CHOICE_BAND kNoClipRow[1] = {{0, 0.0f, 1.0f, &kNoClipEntry, 1}};

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t Wrap16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
bool Ready(const GAME_ACTOR* a) { return a && a->anim_state; }
bool UserUnassisted(const GAME_ACTOR* a) {
  return a->controller && a->controller->user_slot >= 0 && a->controller->assist_flags == 0;
}
bool ComputerControlled(const GAME_ACTOR* a) { return !a->controller || a->controller->user_slot < 0; }

void Play(GAME_ACTOR* a, const ANIM_CLIP* clip, float time, float blend, float rate, int32_t turn) {
  Anim_PlayOnActorSimple(a, clip, time, blend, rate, turn, 1, 0, nullptr);
}

void ToMove(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~kLock;
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
}

int32_t PoseMatchTurn(const GAME_ACTOR* a, const ANIM_CLIP* clip) {
  return services.Ball_GetPoseMatchTurn && clip ? services.Ball_GetPoseMatchTurn(a, clip, 0.0f) : 0;
}

// The root turn the current clip still makes from its time to its end.
int32_t RemainingRootTurn(const GAME_ACTOR* a) {
  const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
  if (!l || !l->clip) return 0;
  return Wrap16(Anim_SampleRootAngle(l->clip, l->clip->duration) - Anim_SampleRootAngle(l->clip, l->time));
}

int32_t ClampTurn(int32_t d, float rate) {
  const float raw = std::trunc(GameTimer_GetLastStep() * rate);
  const int32_t limit = raw >= 32768.0f ? 32768 : raw <= 0.0f ? 0 : static_cast<int32_t>(raw);
  return d > limit ? limit : d < -limit ? -limit : d;
}

void EnterSequence(GAME_ACTOR* a, int32_t state_b) {
  if (!Ready(a)) return;
  ANIM_STATE* s = a->anim_state;
  const int32_t roster = Player_GetMatchPlayerOf(a) ? 1 : 0;
  ANIM_SEQUENCE_CLIP_ROW* row = s->sequence_index >= 0 && s->sequence_index < ANIM_SEQUENCE_ROWS
                                    ? &sequence_tables[state_b][roster].rows[s->sequence_index]
                                    : nullptr;
  s->state_flags |= kLock;
  // A row whose animation is not loaded is as empty as one without a name.
  const ANIM_CLIP* clip = row ? Anim_GetRefAnimation(&row->animation) : nullptr;
  if (!clip) {
    s->sequence_index = state_b;
    const ANIM_CHOICE_TABLE* fallback = roster ? &ANIM_SEQUENCE_FALLBACK_A_ROSTER : &ANIM_SEQUENCE_FALLBACK_A_OTHER;
    Anim_SelectBySpeedAndAngle(a, state_b ? &ANIM_SEQUENCE_FALLBACK_B : fallback);
    ToMove(a);
    return;
  }
  Play(a, clip, row->start_time, kThird, 0.2f * Draw() + 0.9f, 0);
  s->saved_time = row->end_time;
}

void EnterHeld(GAME_ACTOR* a, const ANIM_CHOICE_BAND& loop_row, float blend) {
  if (!Ready(a)) return;
  ANIM_STATE* s = a->anim_state;
  const ANIM_CHOICE* remembered = s->choice_entry;
  Anim_ReselectBySpeedAndAngle(a);
  s->saved_entry = remembered;
  const ANIM_CLIP* clip = Anim_GetChoiceClip(loop_row.entries);
  const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
  float time = 0.0f, rate = 1.0f;
  if (clip && l && l->clip == clip) {
    time = l->time;
    rate = l->rate;
  } else {
    const float r = Draw();
    const float r2 = Draw();
    time = clip ? r * (clip->duration - 0.01f) : 0.0f;
    rate = 0.3f * r2 + 0.85f;
  }
  if (clip) Play(a, clip, time, blend, rate, 0);
  s->move_index = 0;
}

int32_t UpdateHeld(GAME_ACTOR* a, int32_t needs_button) {
  if (!Ready(a)) return 0;
  ANIM_STATE* s = a->anim_state;
  const ANIM_CHOICE* before = s->choice_entry;
  Anim_ReselectBySpeedAndAngle(a);
  const ACTOR_CONTROLLER* c = a->controller;
  if (before == s->saved_entry && (!needs_button || (c && (c->buttons & ANIM_HELD_LOOP_BUTTON)))) {
    if (c && c->stick_magnitude > 0.5f) Anim_TurnTowardsInput(a, ANIM_HELD_LOOP_TURN_RATE);
    return 0;
  }
  s->move_index = 0;
  ToMove(a);
  return 0;
}

void SwitchToCoast(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~kLock;
  MultiAnim_SwitchAnimState(a, &ANIM_STATE_COAST, a->anim_state->params);
}

// Turns the actor and its partner by d, the actor's position about the
// partner's.
void TurnPairAboutPartner(GAME_ACTOR* a, GAME_ACTOR* partner, int32_t d) {
  if (partner && partner != a && partner->physics && a->physics) {
    const float* c = partner->physics->position;
    float* p = a->physics->position;
    const float r = static_cast<float>(d) * (6.2831855f / 65536.0f);
    const float x = p[0] - c[0], z = p[2] - c[2];
    // Headings run from +z toward +x, so a turn by d rotates (x, z) the same way.
    p[0] = c[0] + x * std::cos(r) + z * std::sin(r);
    p[2] = c[2] - x * std::sin(r) + z * std::cos(r);
    Anim_TurnActorBy(partner, d);
  }
  Anim_TurnActorBy(a, d);
}

}  // namespace single_clip_states_local
namespace SCSL = single_clip_states_local;

const ANIM_STATE_DESC ANIM_STATE_SEQUENCE_A = {0x01000000u, Anim_EnterSequenceClipA, Anim_UpdateStateMove157,
                                               Anim_DefaultFinish, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_SEQUENCE_B = {0x01000000u, Anim_EnterSequenceClipB, Anim_UpdateStateMove157,
                                               Anim_DefaultFinish, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_TWIN_CLIP = {0x01000000u, Anim_EnterTwinClip, nullptr, Anim_DefaultFinish,
                                              Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_HELD_LOOP = {0x01000000u, Anim_EnterHeldLoop, Anim_UpdateHeldLoopWithButton,
                                              Anim_DefaultFinish, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_HELD_LOOP_FREE = {0x01000000u, Anim_EnterHeldLoopSoft, Anim_UpdateHeldLoop,
                                                   Anim_DefaultFinish, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_SEATED_CLIP = {0x01000000u, Anim_EnterSeatedClip, Anim_UpdateBenchSeated,
                                                Anim_DefaultFinish, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_GREETING = {0x14000000u, Anim_EnterGreeting, Anim_UpdateGreeting, Anim_DefaultFinish,
                                             Anim_ExitCoastB};
const ANIM_STATE_DESC ANIM_STATE_LANDING = {0x2e000000u, Anim_EnterLanding, nullptr, Anim_FinishTurnToRootForward,
                                            Anim_ExitLanding};
const ANIM_STATE_DESC ANIM_STATE_PAIR_LEAD = {0x2d000000u, nullptr, Anim_UpdatePairLead, Anim_DefaultFinish,
                                              Anim_ExitRelease};
const ANIM_STATE_DESC ANIM_STATE_PAIR_LEAD_TURN = {0x2d000000u, nullptr, nullptr, Anim_FinishPairTurnAway,
                                                   Anim_ExitRelease};
const ANIM_STATE_DESC ANIM_STATE_PAIR_FOLLOW_FACING = {0x4c000000u, Anim_EnterState4C, Anim_UpdatePairFollowFacing,
                                                       Anim_DefaultFinish, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_PAIR_PIVOT = {0x01000000u, nullptr, Anim_UpdatePairPivot, Anim_DefaultFinish,
                                               Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_DRILL_WAIT = {0x49000000u, Anim_EnterDrillWait, nullptr, Anim_FinishDrillWait,
                                               Anim_ExitDrillWait};

const ANIM_CHOICE_BAND ANIM_HELD_LOOP_ROW = {0, 0.0f, 1.0f, &SCSL::kHeldLoopEntry, 1};
const ANIM_CHOICE_BAND ANIM_HELD_LOOP_FREE_ROW = {0, 0.0f, 1.0f, &SCSL::kHeldLoopFreeEntry, 1};
const ANIM_CHOICE_TABLE ANIM_SEQUENCE_FALLBACK_A_ROSTER = {SCSL::kNoClipRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};
const ANIM_CHOICE_TABLE ANIM_SEQUENCE_FALLBACK_A_OTHER = {SCSL::kNoClipRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};
const ANIM_CHOICE_TABLE ANIM_SEQUENCE_FALLBACK_B = {SCSL::kNoClipRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};

ANIM_SEQUENCE_CLIP_TABLE* Anim_GetSequenceClipTable(int32_t state_b, int32_t roster_player) {
  if ((state_b != 0 && state_b != 1) || (roster_player != 0 && roster_player != 1)) return nullptr;
  return &SCSL::sequence_tables[state_b][roster_player];
}

ANIM_PAIR_STATE_WORDS* Anim_PairStateWords(ANIM_STATE* state) { return Anim_StateParams<ANIM_PAIR_STATE_WORDS>(state); }

void Anim_SetSingleClipServices(const ANIM_SINGLE_CLIP_SERVICES* services) {
  SCSL::services = services ? *services : ANIM_SINGLE_CLIP_SERVICES{};
}
const ANIM_SINGLE_CLIP_SERVICES& Anim_GetSingleClipServices() { return SCSL::services; }

void Anim_SetSeatedClipRandomPhase(int32_t on) { SCSL::random_phase = on ? 1 : 0; }

// ---------------------------------------------------------------- sequences, twin clip

void Anim_EnterSequenceClipA(GAME_ACTOR* actor) { SCSL::EnterSequence(actor, 0); }
void Anim_EnterSequenceClipB(GAME_ACTOR* actor) { SCSL::EnterSequence(actor, 1); }

void Anim_EnterTwinClip(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor)) return;
  actor->anim_state->state_flags |= SCSL::kLock;
  const uint32_t bit = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 1u;
  const float r = SCSL::Draw();
  const ANIM_CLIP* clip = Anim_GetRefAnimation(&ANIM_TWIN_CLIP_REFS[bit]);
  // Without the clip the state would wait for an end that never comes.
  if (!clip) return SCSL::ToMove(actor);
  SCSL::Play(actor, clip, 0.0f, SCSL::kThird, 0.25f * r + 0.9f, 0);
}

// ---------------------------------------------------------------- held loops

void Anim_EnterHeldLoop(GAME_ACTOR* actor) { SCSL::EnterHeld(actor, ANIM_HELD_LOOP_ROW, SCSL::kThird); }
void Anim_EnterHeldLoopSoft(GAME_ACTOR* actor) { SCSL::EnterHeld(actor, ANIM_HELD_LOOP_FREE_ROW, SCSL::kSixth); }
int32_t Anim_UpdateHeldLoopWithButton(GAME_ACTOR* actor) { return SCSL::UpdateHeld(actor, 1); }
int32_t Anim_UpdateHeldLoop(GAME_ACTOR* actor) { return SCSL::UpdateHeld(actor, 0); }

// ---------------------------------------------------------------- seated clip

void Anim_EnterSeatedClip(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  s->move_index = 0;
  const ANIM_CHOICE_TABLE* t = s->choice_table;
  const ANIM_CHOICE_BAND* row = t && t->rows && t->row_count > 0 ? t->rows : nullptr;
  const ANIM_CLIP* clip = row && row->entry_count > 0 ? Anim_GetChoiceClip(row->entries) : nullptr;
  if (!clip) return;
  if (SCSL::random_phase) {
    const float r = SCSL::Draw();
    const float r2 = SCSL::Draw();
    Anim_PlayOnActorAuto(actor, clip, clip->duration * (0.8f * r + 0.1f), 0.2f * r2 + 0.9f, 0);
  } else {
    SCSL::Play(actor, clip, 0.0f, SCSL::kThird, 1.0f, 0);
  }
}

// ---------------------------------------------------------------- greeting

void Anim_EnterGreeting(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor)) return;
  const ANIM_CLIP* clip = Anim_GetRefAnimation(&ANIM_GREETING_REF);
  const int32_t turn = SCSL::PoseMatchTurn(actor, clip);
  actor->anim_state->state_flags |= SCSL::kLock;
  if (clip) SCSL::Play(actor, clip, 0.0f, 0.0f, 1.0f, turn);
  Anim_PostActorCueOfKind(actor, 18);
}

int32_t Anim_UpdateGreeting(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  ANIM_SINGLE_CLIP_WORDS1* w = Anim_StateParams<ANIM_SINGLE_CLIP_WORDS1>(s);
  if (!Anim_ActorHoldsBall(actor)) {
    w->word1 &= ~ANIM_GREETING_WORD1_BIT9;
    SCSL::SwitchToCoast(actor);
    return 0;
  }
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) {
    w->word1 = ANIM_GREETING_WORD1_NOT_LIVE;
    SCSL::SwitchToCoast(actor);
    return 0;
  }
  const int32_t hold_on_top =
      SCSL::services.Behavior_IsGreetingHoldOnTop ? SCSL::services.Behavior_IsGreetingHoldOnTop(actor) : 0;
  if (!hold_on_top && SCSL::services.Rules_RefreshHolderTimer) SCSL::services.Rules_RefreshHolderTimer(actor);
  const int32_t m = actor->controller ? actor->controller->requested_move : 0;
  if (m >= 1 && m <= 16) {
    if (SCSL::services.TeamAI_StartPass && SCSL::services.TeamAI_StartPass(actor)) return 0;
  } else if (m == 17 || (m >= 20 && m <= 41)) {
    if (Anim_StartFacingTurn(actor)) return 0;
  }
  if (s->time_in_state > 0.2f) Anim_StartGreeting(Actor_FindNearestTeammateInCone(actor, nullptr, 0));
  return 0;
}

// ---------------------------------------------------------------- landing

void Anim_EnterLanding(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  const float rate = GameType_GetCurrentStateId() == GAME_STATE_LIVE ? 1.25f : 1.1f;
  const uint32_t kind = Anim_StateParams<ANIM_SINGLE_CLIP_WORDS1>(s)->word1;
  ANIM_REF* cell = kind < static_cast<uint32_t>(ANIM_LANDING_KINDS) ? &ANIM_LANDING_REFS[kind] : nullptr;
  const ANIM_CLIP* clip = cell && Anim_IsNamedHash(cell->name_hash) ? Anim_GetRefAnimation(cell) : nullptr;
  if (clip) {
    SCSL::Play(actor, clip, 0.0f, 0.0f, rate, SCSL::PoseMatchTurn(actor, clip));
    s->state_flags |= SCSL::kLock;
  }
  Anim_PostActorCueOfKind(actor, 19);
  // Kind 0 (or a clip not loaded) has nothing to wait for: free movement.
  if (!clip) SCSL::ToMove(actor);
}

// ---------------------------------------------------------------- pair states

int32_t Anim_UpdatePairLead(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor)) return 0;
  BODY_CONTACT_WORDS* w = &Anim_PairStateWords(actor->anim_state)->contact;
  w->path_elapsed += GameTimer_GetLastStep();
  Anim_AdvanceAlongPath(actor, 0, w->path_elapsed, w->event95_time, w->placement[0], w->placement[1],
                        &w->path_progress);
  const uint32_t row_flags = w->row ? w->row->flags : 0u;
  if ((row_flags & ANIM_PAIR_ROW_NO_BREAK) || w->ended || !SCSL::UserUnassisted(actor)) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!(c->stick_magnitude > 0.9f) || !w->partner || !l || !(l->time > 0.6f)) return 0;
  const int32_t gap = SCSL::Wrap16(c->stick_angle - Player_GetAngleTo(actor, w->partner));
  if ((gap < 0 ? -gap : gap) <= ANIM_PAIR_BREAK_ANGLE) return 0;
  SCSL::ToMove(actor);
  return 0;
}

void Anim_FinishPairTurnAway(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  (void)ended;
  if (!SCSL::Ready(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  BODY_CONTACT_WORDS* w = &Anim_PairStateWords(s)->contact;
  if (w->turn_after && SCSL::ComputerControlled(actor)) {
    w->turn_after = 0;
    float basket[4];
    Player_GetTeamAttackBasket(basket, actor);
    const float* p = actor->physics ? actor->physics->position : basket;
    const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - p[0], basket[2] - p[2]));
    const int32_t away = (to_basket + 0x8000) & 0xFFFF;
    const int32_t facing = Anim_GetActorFacing(actor);
    const int32_t left = SCSL::Wrap16(facing - away) >= 0;
    const int32_t target = left ? away + 0x4000 : away - 0x4000;
    const ANIM_CLIP* clip = Anim_FindSingleActorAnim(left ? ANIM_PAIR_TURN_LEFT_HASH : ANIM_PAIR_TURN_RIGHT_HASH,
                                                     ANIM_PACKAGE_GROUP_HASH, 0);
    if (clip) {
      SCSL::Play(actor, clip, 0.0f, 0.0f, 1.0f, SCSL::Wrap16(target - facing));
      return;
    }
  }
  if (actor->kind == ACTOR_KIND_PLAYER) s->side_pose[0] = s->side_pose[1] = 0;
  Anim_SwitchToRequestedMove(actor);
}

int32_t Anim_UpdatePairFollowFacing(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor) || !actor->physics) return 0;
  const ANIM_PAIR_STATE_WORDS* w = Anim_PairStateWords(actor->anim_state);
  const int32_t d = SCSL::Wrap16(w->target_facing - actor->physics->facing - SCSL::RemainingRootTurn(actor));
  const int32_t t = SCSL::ClampTurn(d, ANIM_PAIR_FOLLOW_TURN_RATE);
  if (t) Anim_TurnActorBy(actor, t);
  return 0;
}

int32_t Anim_UpdatePairPivot(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  const int32_t m = actor->controller ? actor->controller->requested_move : 0;
  if ((m >= 1 && m <= 17) || (m >= 20 && m <= 41)) {
    s->state_flags &= ~SCSL::kLock;
    s->move_index = -1;
    return Anim_StepActor(actor);
  }
  const ANIM_PAIR_STATE_WORDS* w = Anim_PairStateWords(s);
  if (!(w->pivot_weight > 0.01f)) return 0;
  const int32_t d = SCSL::Wrap16(w->target_facing - SCSL::RemainingRootTurn(actor) - Anim_GetActorFacing(actor));
  const int32_t t = SCSL::ClampTurn(d, ANIM_PAIR_PIVOT_TURN_RATE);
  if (t) SCSL::TurnPairAboutPartner(actor, w->contact.partner, t);
  return 0;
}

// ---------------------------------------------------------------- drill wait

void Anim_EnterDrillWait(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor)) return;
  if (const ANIM_CLIP* clip = Anim_GetRefAnimation(&ANIM_DRILL_WAIT_REF))
    SCSL::Play(actor, clip, 0.0f, SCSL::kThird, 1.0f, 0);
  actor->anim_state->state_flags |= SCSL::kLock;
}

void Anim_FinishDrillWait(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  (void)ended;
  if (!SCSL::Ready(actor)) return;
  if (const ANIM_CLIP* clip = Anim_GetRefAnimation(&ANIM_DRILL_WAIT_REF))
    SCSL::Play(actor, clip, 0.0f, SCSL::kThird, 1.0f, 0);
}

void Anim_ExitDrillWait(GAME_ACTOR* actor) {
  if (!SCSL::Ready(actor)) return;
  actor->anim_state->state_flags &= ~SCSL::kLock;
  Actor_ExitAnimState(actor);
}
