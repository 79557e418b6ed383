/*
 * Chooses and runs what follows a landing clip, for one actor or a group. When the lead-in clip
 * ends, its finish handler tries a group turn, then a single clip from the row table, then the
 * default finish. Follow-ups start with turn_word at 0 and do not steer until
 * Anim_RequestGroupTurn stores a facing; from then on the update handlers turn the actor towards
 * it by a limited amount per step. Group turns share one static MULTI_ANIM_UTIL. Without the
 * finder or starter service no group forms and the single path is used.
 */
#include "gameplay/anim/body/landing_states.h"

#include "gameplay/anim/state/state_handlers.h"

#include <cfloat>

#include "engine/input/actor_controller.h"
#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/players/clips/multi_anim_types.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/teamai/gaze/expression_hooks.h"

namespace landing_states_local {

LANDING_SERVICES services{};
MULTI_ANIM_UTIL landing_turn_util{};

constexpr uint32_t kMirrorUp = 0x2540u;    // bits 6, 8, 10, 13 move up one place
constexpr uint32_t kMirrorDown = 0x4a80u;  // bits 7, 9, 11, 14 move down one place

// Capture kinds by actor kind 0..7 (1 -> 1, 2 -> 2, 4 -> 3, 6 -> 5, 7 -> 4).

int32_t Wrap16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

void EnterPostCue(GAME_ACTOR* a) {
  if (services.enter_post_cue) services.enter_post_cue(a, LANDING_CUE_KIND);
}

void ExitLeadIn(GAME_ACTOR* a) {
  if (!a) return;
  if (services.exit_lead_in) return services.exit_lead_in(a);
  TeamAI_ExitCaptureState(a);
}

// A service replaces the whole exit, so it must also close the landing record and drop the partner
// pointer, as the built-in path does before the actor's state is left.
void ExitGroupTurn(GAME_ACTOR* a) {
  if (!a) return;
  if (services.exit_group_turn) return services.exit_group_turn(a);
  Anim_CloseLandingRecord(a);
  if (a->anim_state) a->anim_state->pair_partner = nullptr;
  Actor_ExitAnimState(a);
}

// Turns both actors by turn, the partner's position about the actor's.
void TurnPairAbout(GAME_ACTOR* partner, GAME_ACTOR* actor, int32_t turn) {
  Anim_TurnActorBy(actor, turn);
  // The partner == actor test keeps a self-paired actor from being turned twice.
  if (!partner || partner == actor || !partner->physics || !actor->physics) return;
  const float* c = actor->physics->position;
  float* p = partner->physics->position;
  // The partner's offset and heading turn by the same angle, so the pair keeps its arrangement;
  // the partner's height is left alone.
  const KZVECTOR4 rel = {p[0] - c[0], 0.0f, p[2] - c[2], 0.0f};
  const KZVECTOR4 r = Util_RotateVec4ByAngle16(turn, &rel);
  p[0] = c[0] + r.x;
  p[2] = c[2] + r.z;
  Anim_TurnActorBy(partner, turn);
}

}  // namespace landing_states_local
namespace LSL = landing_states_local;

// There is no update handler: the lead-in just plays, and its finish handler is where the
// follow-up is chosen.
const ANIM_STATE_DESC ANIM_STATE_LANDING_LEAD_IN = {0x4e000004u, LSL::EnterPostCue, nullptr, Anim_FinishLandingLeadIn,
                                                    LSL::ExitLeadIn};
const ANIM_STATE_DESC ANIM_STATE_GROUP_LANDING_TURN = {0x2e000004u, LSL::EnterPostCue, Anim_UpdateGroupLandingTurn,
                                                       Anim_DefaultFinish, LSL::ExitGroupTurn};
const ANIM_STATE_DESC ANIM_STATE_SINGLE_LANDING = {0x2e000004u, LSL::EnterPostCue, Anim_UpdateLandingTurn,
                                                   Anim_DefaultFinish, Anim_ExitLanding};

// Each row holds the plain clip, the mirrored clip and the plain clip's flags. 0xa000 (bits 13 and
// 15) fits kind 1 on side 0, and mirrored on side 1. 0x16000 has both side bits, so its two clips
// fit kind 2 on either side.
LANDING_FOLLOW_UP_ROW LANDING_FOLLOW_UP_ROWS[LANDING_FOLLOW_UP_ROW_COUNT] = {
    {{0x6a8c9cf9u, {}}, {0x9083a19au, {}}, 0xa000u},
    {{0x6b4ef6ceu, {}}, {0x9141cbadu, {}}, 0xa000u},
    {{0x69084897u, {}}, {0x930775f4u, {}}, 0x16000u},
};

void Anim_SetLandingServices(const LANDING_SERVICES* services) {
  LSL::services = services ? *services : LANDING_SERVICES{};
}
const LANDING_SERVICES& Anim_GetLandingServices() { return LSL::services; }

MULTI_ANIM_UTIL* Anim_GetLandingTurnUtil() { return &LSL::landing_turn_util; }

// Swaps the bit pairs 6/7, 8/9, 10/11 and 13/14 and keeps the other bits, so applying it twice
// gives the flags back. 0xa000 becomes 0xc000, while 0x16000 stays the same because both bits of
// its pair are set.
uint32_t Anim_MirrorLandingFlags(uint32_t flags) {
  return (flags & ~(LSL::kMirrorUp | LSL::kMirrorDown)) | ((flags & LSL::kMirrorUp) << 1) |
         ((flags & LSL::kMirrorDown) >> 1);
}

// Mask and value are the same bits, so a match requires both to be set and ignores the rest. Side
// 1 with kind 2 gives 0x14000. On a result of 0 the outputs are not written.
int32_t Anim_GetLandingSituationBits(uint32_t* out_mask, uint32_t* out_value, int32_t word0, int32_t word1) {
  if ((word1 != 1 && word1 != 2) || (word0 != 0 && word0 != 1)) return 0;
  const uint32_t bits = (word1 == 1 ? 0x8000u : 0x10000u) | (word0 == 0 ? 0x2000u : 0x4000u);
  if (out_mask) *out_mask = bits;
  if (out_value) *out_value = bits;
  return 1;
}

void Anim_RequestGroupTurn(GAME_ACTOR* actor, int32_t heading) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->turn_word = 1;
  actor->anim_state->facing_target = heading & 0xFFFF;
}

void Anim_FinishLandingLeadIn(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!actor || !actor->anim_state) return;
  // A started follow-up has already switched the state; running the default finish after it would
  // act on the new state.
  if (Anim_StartLandingFollowUp(actor)) return;
  Anim_DefaultFinish(actor, ended);
}

int32_t Anim_StartLandingFollowUp(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const LANDING_LEAD_IN_WORDS* w = Anim_StateParams<LANDING_LEAD_IN_WORDS>(actor->anim_state);
  uint32_t mask = 0, value = 0;
  if (!Anim_GetLandingSituationBits(&mask, &value, w->side, w->kind)) return 0;
  // A group first.
  if (LSL::services.find_walk_pair) {
    // FLT_MAX stands until the finder writes a score, and Anim_StartGroupLandingTurn refuses
    // scores above its limit. A refused group falls through to the single clip.
    float score = FLT_MAX;
    if (MULTI_ANIM_MATCH* c = LSL::services.find_walk_pair(actor, mask, value, &score))
      if (Anim_StartGroupLandingTurn(score, c)) return 1;
  }
  // Else one fitting variant, plain before mirrored, by reservoir.
  ANIM_CLIP* chosen = nullptr;
  uint32_t fitting = 0;
  for (LANDING_FOLLOW_UP_ROW& row : LANDING_FOLLOW_UP_ROWS) {
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      const uint32_t flags = mirrored ? Anim_MirrorLandingFlags(row.flags) : row.flags;
      if ((flags & mask) != value) continue;
      ++fitting;
      // The first fitting variant is always taken and the n-th replaces the choice with chance
      // 1/n, which leaves two fitting variants at one half each. Every fitting variant draws one
      // number from the game's generator, so adding or reordering rows changes later random
      // results.
      if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % fitting == 0)
        chosen = Anim_GetRefAnimation(mirrored ? &row.b : &row.a);
    }
  }
  if (!chosen) return 0;
  Anim_SwitchState(actor, &ANIM_STATE_SINGLE_LANDING);
  // Flags and turn word are set after the switch so that they belong to the new state; clearing
  // turn_word keeps an earlier request from steering this clip.
  ANIM_STATE* s = actor->anim_state;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  s->turn_word = 0;
  const int32_t turn = LSL::services.pose_match_turn ? LSL::services.pose_match_turn(actor, chosen, 0.0f) : 0;
  Anim_PlayOnActorSimple(actor, chosen, 0.0f, 0.25f, 1.0f, turn, 1, 0, nullptr);
  return 1;
}

int32_t Anim_StartGroupLandingTurn(float score, MULTI_ANIM_MATCH* candidate) {
  if (!candidate || score > LANDING_GROUP_SCORE_LIMIT) return 0;
  if (!LSL::services.start_candidate ||
      !LSL::services.start_candidate(&LSL::landing_turn_util, candidate, &ANIM_STATE_GROUP_LANDING_TURN))
    return 0;
  const int32_t n = candidate->list.count < MULTI_ANIM_PARTICIPANTS ? candidate->list.count
                                                                          : MULTI_ANIM_PARTICIPANTS;
  // Done after the start, for each participant that has a state, so that no old turn request
  // carries over into the group clip.
  for (int32_t i = 0; i < n; ++i)
    if (GAME_ACTOR* p = candidate->list.actors[i]; p && p->anim_state) p->anim_state->turn_word = 0;
  return 1;
}

int32_t Anim_UpdateGroupLandingTurn(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (s->turn_word) {
    // A player running a named script follows the live stick angle; everyone else turns to the
    // stored facing. Either way turn_word must have been set first.
    const int32_t wanted =
        actor->kind == ACTOR_KIND_PLAYER && actor->controller && Anim_IsRunningNamedScript(actor)
            ? actor->controller->stick_angle
            : static_cast<int16_t>(static_cast<uint16_t>(s->facing_target));
    int32_t d = LSL::Wrap16(wanted - Anim_GetActorFacing(actor));
    // The cast truncates, so a step too short for one whole angle unit gives no turn at all.
    const int32_t limit = static_cast<int32_t>(GameTimer_GetLastStep() * LANDING_GROUP_TURN_RATE);
    if (d > limit) d = limit;
    if (d < -limit) d = -limit;
    LSL::TurnPairAbout(s->pair_partner, actor, d);
  }
  // Runs whether or not a turn was asked for, and after the turn, so the reach works from the
  // pair's new positions.
  return Anim_UpdateGroupLandingReachWith(actor, &LSL::landing_turn_util, Anim_CandidateState2EA);
}

// turn_word stays set once the facing is reached, so the actor goes on holding it and a new
// facing_target takes effect at the next step.
int32_t Anim_UpdateLandingTurn(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_state->turn_word) return 0;
  const int32_t facing = Anim_GetActorFacing(actor);
  int32_t d = LSL::Wrap16(actor->anim_state->facing_target - facing);
  const int32_t limit = static_cast<int32_t>(GameTimer_GetLastStep() * LANDING_SINGLE_TURN_RATE);
  if (d > limit) d = limit;
  if (d < -limit) d = -limit;
  if (d) Anim_TurnActorTo(actor, facing + d);
  return 0;
}

