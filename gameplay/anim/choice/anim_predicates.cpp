#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/courtside/reaction_anims.h"
#include "gameplay/anim/courtside/seat_states.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/state/rules_state.h"

// The move table's states among these end their clips with the shared finish.
const ANIM_STATE_DESC StateMove112 = {0x0d000000u, nullptr, nullptr, Anim_DefaultFinish, Anim_ExitBlockAttempt};
const ANIM_STATE_DESC ANIM_STATE_BENCH_SIT_DOWN = {0x01000000u, Anim_EnterBenchSitDown, Anim_UpdateBenchSitDown,
                                                   Anim_FinishBenchSitDown, Anim_ExitBenchSeat};
const ANIM_STATE_DESC ANIM_STATE_REACTION = {0x3a000000u, Anim_EnterReaction, Anim_UpdateReaction, Anim_DefaultFinish,
                                             Anim_ExitReaction};
// The shooting states: the shot start on the ground and the shot that left it.
const ANIM_STATE_DESC StateMoves17 = {0x16000000u, [](GAME_ACTOR* a) { Anim_EnterShotState(a); }, Anim_UpdateShotState,
                                      Anim_FinishShotState, Anim_ExitShotState};
const ANIM_STATE_DESC State01A = {0x01000000u};
const ANIM_STATE_DESC State01B = {0x01000000u};
const ANIM_STATE_DESC ANIM_STATE_ACTION = {0x01000000u, MultiAnim_OnEnterLocomotion, MultiAnim_OnUpdateLocomotion,
                                             MultiAnim_OnFinishLocomotion, MultiAnim_OnExitLocomotion};
const ANIM_STATE_DESC ANIM_STATE_SHARED_PATH = {0x17000000u, nullptr, Anim_UpdateSharedPath, Anim_DefaultFinish, Anim_ExitPathState};
const ANIM_STATE_DESC State36 = {0x36000000u, nullptr, Anim_UpdateSharedPath, Anim_DefaultFinish, Anim_ExitPathState};
const ANIM_STATE_DESC State37A = {0x37000000u, nullptr, Anim_UpdateSharedPath, Anim_DefaultFinish, Anim_ExitPathState};
const ANIM_STATE_DESC State37B = {0x37000000u, nullptr, Anim_UpdateSharedPath, Anim_DefaultFinish, Anim_ExitPathState};
const ANIM_STATE_DESC State38 = {0x38000000u, nullptr, Anim_UpdateSharedPath, Anim_DefaultFinish, Anim_ExitPathState};
const ANIM_STATE_DESC State39 = {0x39000000u, nullptr, Anim_UpdateSharedPath, Anim_DefaultFinish, Anim_ExitPathState};
// No routine gives its update and finish yet; it leaves through the catch's exit.
const ANIM_STATE_DESC ANIM_STATE_CATCHING_SECOND = {0x11000004u, nullptr, nullptr, nullptr, Anim_ExitCatchingSecond};
const ANIM_STATE_DESC State2D = {0x2d000000u};
const ANIM_STATE_DESC State17B = {0x17000000u, nullptr, Anim_UpdateShotState, Anim_FinishShotState, Anim_ExitShotState};
const ANIM_STATE_DESC State27 = {0x27000000u};
const ANIM_STATE_DESC State00A = {0x00000000u};

namespace anim_predicates_local {
ANIM_IDLE_TABLES idle_tables = {};
float last_reaction = -3.4028235e38f;

const ANIM_STATE* State(const GAME_ACTOR* a) { return a ? a->anim_state : nullptr; }
bool Is(const GAME_ACTOR* a, const ANIM_STATE_DESC& d) {
  const ANIM_STATE* s = State(a);
  return s && s->desc == &d;
}
int32_t Category(const ANIM_STATE* s) { return s && s->desc ? static_cast<int32_t>(s->desc->id >> 24) : -1; }
int32_t Category(const GAME_ACTOR* a) { return Category(State(a)); }
uint32_t RecordFlags(const uint32_t* record) { return record ? record[2] : 0u; }

const ANIM_CLIP* FirstClip(const GAME_ACTOR* a, float* time) {
  const ANIM_PLAYER* p = a ? a->anim_player : nullptr;
  if (!p || !p->layer_a->clip) return nullptr;
  *time = p->layer_a->time;
  return p->layer_a->clip;
}

// The id of the last of events a and b at or before time t; 0 for neither.
int32_t LastOfTwo(const ANIM_CLIP* clip, int32_t a, int32_t b, float t) {
  int32_t last = 0;
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e && e->time <= t; e = Anim_NextEvent(e))
    if (e->id == a || e->id == b) last = e->id;
  return last;
}

int32_t Move112Flag(const GAME_ACTOR* a, int32_t bit) {
  if (!Is(a, StateMove112)) return 0;
  return RecordFlags(a->anim_state->sub_record) & (1u << bit) ? 1 : 0;
}

int32_t WasCategorySince(const GAME_ACTOR* a, float t, int32_t category) {
  const ANIM_STATE* s = State(a);
  if (!s) return 0;
  if (Category(s) == category) return 1;
  return s->time_in_state >= t && s->prev_desc && static_cast<int32_t>(s->prev_desc->id >> 24) == category
             ? 1
             : 0;
}

bool InShotFamily(const GAME_ACTOR* a) { return Is(a, StateMoves17) || Is(a, State17B); }

bool TableIn(const ANIM_CHOICE_TABLE* table, const ANIM_CHOICE_TABLE* const* list, int32_t n) {
  if (!table) return false;
  for (int32_t i = 0; i < n; ++i)
    if (list[i] == table) return true;
  return false;
}
}  // namespace anim_predicates_local

namespace APL = anim_predicates_local;

int32_t Anim_IsState01AInWindow(const GAME_ACTOR* actor) {
  if (!APL::Is(actor, State01A)) return 0;
  const uint32_t* r = actor->anim_state->sub_record;
  if (!r) return 0;
  const int32_t step = static_cast<int32_t>(r[3]);
  if (!(step == 8 || (step >= 10 && step <= 22) || (step >= 25 && step <= 28))) return 0;
  float t = 0.0f;
  const ANIM_CLIP* clip = APL::FirstClip(actor, &t);
  return clip && APL::LastOfTwo(clip, 51, 52, t) == 51 ? 1 : 0;
}

int32_t Anim_IsInStateMoves134(const GAME_ACTOR* actor) { return APL::Is(actor, ANIM_STATE_REACTION) ? 1 : 0; }
int32_t Anim_IsInStateMove149(const GAME_ACTOR* actor) { return APL::Is(actor, ANIM_STATE_BENCH_SIT_DOWN) ? 1 : 0; }

int32_t Anim_IsKindValueActive(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = APL::State(actor);
  return s && (s->kind_value == 1 || s->kind_value == 2 || s->kind_value == 8) ? 1 : 0;
}

int32_t Anim_IsKindValueIdle(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = APL::State(actor);
  return s && (s->kind_value == 0 || s->kind_value == 7) ? 1 : 0;
}

int32_t Anim_IsInSixStateFamily(const GAME_ACTOR* actor) {
  for (const ANIM_STATE_DESC* d : {&ANIM_STATE_SHARED_PATH, &State36, &State37A, &State37B, &State38, &State39})
    if (APL::Is(actor, *d)) return 1;
  return 0;
}

int32_t Anim_HasMove112Flag13(const GAME_ACTOR* actor) { return APL::Move112Flag(actor, 13); }
int32_t Anim_HasMove112Flag14(const GAME_ACTOR* actor) { return APL::Move112Flag(actor, 14); }
int32_t Anim_HasMove112Flag15(const GAME_ACTOR* actor) { return APL::Move112Flag(actor, 15); }
int32_t Anim_HasMove112Flag16(const GAME_ACTOR* actor) { return APL::Move112Flag(actor, 16); }

int32_t Anim_WasCategory2Since(const GAME_ACTOR* actor, float t) { return APL::WasCategorySince(actor, t, 0x02); }
int32_t Anim_WasCategory3Since(const GAME_ACTOR* actor, float t) { return APL::WasCategorySince(actor, t, 0x03); }

int32_t Anim_IsCategory11Waiting(const GAME_ACTOR* actor) {
  return APL::Category(actor) == 0x11 && actor->anim_state->hold_flag == 0 ? 1 : 0;
}

int32_t Anim_IsCategory11Free(const GAME_ACTOR* actor) {
  if (APL::Category(actor) != 0x11) return 0;
  const uint32_t* aux = actor->anim_state->aux_record;
  return !aux || !(APL::RecordFlags(aux) & (3u << 20)) ? 1 : 0;
}

int32_t Anim_IsCategory11Marked(const GAME_ACTOR* actor) {
  if (APL::Category(actor) != 0x11) return 0;
  return APL::RecordFlags(actor->anim_state->aux_record) & (1u << 20) ? 1 : 0;
}

int32_t Anim_IsState11DDone(const GAME_ACTOR* actor) {
  return APL::Is(actor, ANIM_STATE_CATCHING_SECOND) && actor->anim_state->done_flag != 0 ? 1 : 0;
}

int32_t Anim_IsInState01B(const GAME_ACTOR* actor) { return APL::Is(actor, State01B) ? 1 : 0; }

int32_t Anim_IsInState01BStep(const GAME_ACTOR* actor, int32_t n) {
  if (!APL::Is(actor, State01B) || !actor->anim_state->sub_record) return 0;
  return static_cast<int32_t>(actor->anim_state->sub_record[0]) == n ? 1 : 0;
}

int32_t Anim_IsInState48Flagged(const GAME_ACTOR* actor) {
  if (!APL::Is(actor, ANIM_STATE_TURN_IN_PLACE)) return 0;
  return APL::RecordFlags(actor->anim_state->sub_record) & (1u << 4) ? 1 : 0;
}

int32_t Anim_IsInState2DFlagged(const GAME_ACTOR* actor) {
  if (!APL::Is(actor, State2D)) return 0;
  return APL::RecordFlags(actor->anim_state->sub_record) & (1u << 5) ? 1 : 0;
}

int32_t Anim_IsInModeFour(const GAME_ACTOR* actor) {
  if (!APL::InShotFamily(actor) && !APL::Is(actor, State27)) return 0;
  return actor->anim_state->mode_word == 4 ? 1 : 0;
}

int32_t Anim_HasPartner(const GAME_ACTOR* actor) {
  return APL::InShotFamily(actor) ? actor->anim_state->partner_flag : 0;
}

int32_t Anim_IsInState00A(const GAME_ACTOR* actor) { return APL::Is(actor, State00A) ? 1 : 0; }
int32_t Anim_IsInState2E(const GAME_ACTOR* actor) { return APL::Is(actor, ANIM_STATE_GROUP_LANDING_TURN) || APL::Is(actor, ANIM_STATE_SINGLE_LANDING) ? 1 : 0; }
int32_t Anim_IsInState01D(const GAME_ACTOR* actor) { return APL::Is(actor, ANIM_STATE_ACTION) ? 1 : 0; }

int32_t Anim_IsState01DLinked(const ANIM_STATE* state) {
  if (!state || state->desc != &ANIM_STATE_ACTION) return 0;
  const LOCOMOTION_SET* secondary = MultiAnim_LocomotionBlock(const_cast<ANIM_STATE*>(state))->active.set;
  if (!secondary) return 0;
  const uint32_t f = secondary->mask_low;
  return (f & ((1u << 31) | (1u << 12) | (1u << 1))) == ((1u << 31) | (1u << 1)) ? 1 : 0;
}

int32_t Anim_IsMoveLockOpen(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = APL::State(actor);
  if (!s || !(s->state_flags & ANIM_STATE_MOVE_LOCK)) return 1;
  float t = 0.0f;
  const ANIM_CLIP* clip = APL::FirstClip(actor, &t);
  if (!clip || !Anim_FindEvent(clip, 51) || !Anim_FindEvent(clip, 52)) return 1;
  return t >= Anim_GetEventTime(clip, 51) && t <= Anim_GetEventTime(clip, 52) ? 0 : 1;
}

int32_t Anim_IsMoveLockOpenForKinds(const GAME_ACTOR* actor) {
  if (actor && (actor->kind == ACTOR_KIND_CHEERLEADER || actor->kind == ACTOR_KIND_MASCOT))
    return Anim_IsMoveLockOpen(actor);
  return 1;
}

int32_t Anim_CanLeaveLock(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = APL::State(actor);
  if (!s) return 0;
  const int32_t category = APL::Category(s);
  if (!(s->state_flags & ANIM_STATE_MOVE_LOCK) || category == 0x01) return 1;
  if (category != 0x4c) return 0;
  float t = 0.0f;
  const ANIM_CLIP* clip = APL::FirstClip(actor, &t);
  return clip && Anim_FindEvent(clip, 14) && t >= Anim_GetEventTime(clip, 14) ? 1 : 0;
}

int32_t Anim_IsRootTravelAligned(const GAME_ACTOR* actor) {
  const ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  if (p && (p->clip_word & (1u << 4))) return 0;
  const ANIM_STATE* s = APL::State(actor);
  if (!s || !s->move_entry || s->move_entry[3] != 4) return 1;
  if (!p || !p->layer_a->clip) return 0;
  // The direction of the clip's average root velocity as the player's
  // heading turns it.
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(p->layer_a->clip, 0.0f, p->layer_a->clip->duration, &d);
  const int32_t travel = static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz)) + p->heading;
  const int16_t diff = static_cast<int16_t>(travel - Anim_GetRootMotionFacing(actor));
  return diff >= -8192 && diff <= 8192 ? 1 : 0;
}

int32_t Anim_IsEarlyInState(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = APL::State(actor);
  if (!s || s->time_in_state >= 0.3f || !s->prev_desc) return 0;
  const uint32_t c = s->prev_desc->id >> 24;
  return c != 0x01 && c != 0x4c ? 1 : 0;
}

int32_t Anim_IsToggleOnAtTime(const GAME_ACTOR* player) {
  float t = 0.0f;
  const ANIM_CLIP* clip = APL::FirstClip(player, &t);
  if (!clip) return 0;
  if (!Anim_FindEvent(clip, 42)) return 1;
  return APL::LastOfTwo(clip, 42, 43, t) == 42 ? 1 : 0;
}

int32_t Anim_IsInCategory29Or2A(const ANIM_STATE* state) {
  const int32_t c = APL::Category(state);
  if (c == 0x29 || c == 0x2a) return 1;
  return state && MultiAnim_IsState01DReady(state) ? 1 : 0;
}

int32_t Anim_IsAssistBit20(const GAME_ACTOR* actor) {
  return actor && actor->controller && (actor->controller->assist_flags & (1u << 20)) ? 1 : 0;
}

int32_t Anim_IsAssistBit20OrScripted(const GAME_ACTOR* actor) {
  if (Anim_IsAssistBit20(actor)) return 1;
  const ANIM_STATE* s = APL::State(actor);
  return s && s->script_word != 1 ? 1 : 0;
}

int32_t Anim_IsCategory50Active(const GAME_ACTOR* actor) {
  const RULES_STATE* r = Rules_GetState();
  if (!actor || !r || !actor->team || actor->team != r->inbound_team) return 0;
  return APL::Category(actor) == 0x50 && actor->anim_state->step_word != 5 ? 1 : 0;
}

float Anim_GetCategory11Phase(const ANIM_STATE* state) {
  return APL::Category(state) == 0x11 ? state->phase_word : 1.0f;
}

int32_t Anim_BenchUsesIdleTables(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = APL::State(actor);
  return s && APL::TableIn(s->choice_table, APL::idle_tables.bench, 3) ? 1 : 0;
}

int32_t Anim_CoachOffIdleTables(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = APL::State(actor);
  if (!s) return 0;
  const ANIM_CHOICE_TABLE* t = s->choice_table;
  return t != APL::idle_tables.coach[0] && t != APL::idle_tables.coach[1] ? 1 : 0;
}

int32_t Anim_CameraOperatorUsesIdleTables(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = APL::State(actor);
  return s && APL::TableIn(s->choice_table, APL::idle_tables.camera_operator, 2) ? 1 : 0;
}

void Anim_SetIdleTables(const ANIM_IDLE_TABLES* tables) { APL::idle_tables = tables ? *tables : ANIM_IDLE_TABLES{}; }

int32_t Anim_ScriptCondAlways(GAME_ACTOR*, int32_t, int32_t, int32_t) { return 1; }

int32_t Anim_ScriptCondSideOfTeam(GAME_ACTOR* actor, int32_t, int32_t, int32_t) {
  if (!actor) return 0;
  const bool left = actor->physics && actor->physics->position[0] < 0.0f;
  const bool backwards = Actor_GetAttackDirection(actor->team) <= 0;
  return left == backwards ? 1 : 0;
}

int32_t Anim_CandidateHasRoleBits(uint32_t flags) { return (flags & (1u << 30)) || (flags & 0x00fff000u) ? 1 : 0; }

float Anim_TimeByPaceBits(uint32_t flags) {
  switch ((flags >> 12) & 7u) {
    case 1: return 1.6f;
    case 2: return 3.0f;
    case 3: return 2.5f;
    default: return INFINITY;
  }
}


int32_t Anim_CanStartReaction(const GAME_BALL* ball) {
  if (!ball || GameType_GetCurrentStateId() != 10) return 0;
  if (GameType_GetRuleWord(4) == 1 || GameType_TestRuleBit(2, 10)) return 0;
  if (Player_IsPlayType4Variant1() || Player_IsPlayType3Other()) return 0;
  // A drill that replaces the game logic keeps reactions off.
  if (CourtEval_IsDrillFlag100Clear()) return 0;
  const int32_t m = ball->state;
  return m == 0 || m == 2 || m == 7 || m == 8 ? 1 : 0;
}

int32_t Anim_CanStartReactionNow(const GAME_BALL* ball) {
  if (!Anim_CanStartReaction(ball)) return 0;
  const float now = GameTimer_GetRootSeconds();
  if (now - APL::last_reaction < 0.2f || now - ball->state_time < 0.2f) return 0;
  for (const GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const int32_t c = APL::Category(p);
    if (c == 0x13 || c == 0x22) return 0;
  }
  return 1;
}

void Anim_NoteReaction() { APL::last_reaction = GameTimer_GetRootSeconds(); }
void Anim_ResetReactionTime() { APL::last_reaction = -3.4028235e38f; }
