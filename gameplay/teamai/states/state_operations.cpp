/*
 * Picks a facing for an actor, clears what a contact leaves in his records, slides a ball save
 * along its path and measures tables of timed animations. The functions do not call each other and
 * keep nothing between calls: the per-actor ones work on the actor's own records, the measure
 * writes into the caller's rows.
 */
#include "gameplay/teamai/states/state_operations.h"

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/teamai/states/one_shot_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace state_operations_local {
constexpr int32_t kNoStandHeading = 0xC000;
// An eighth of a full turn in 16-bit angle units, 45 degrees.
constexpr int32_t kFocusTurn = 8192;
// Keeps the low 16 bits as a signed angle, so a difference takes the short way round: 40000
// becomes -25536.
int32_t Wrap16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
}  // namespace state_operations_local
namespace SOL = state_operations_local;

int32_t TeamAI_ChooseFacingToward(GAME_ACTOR* actor, uint32_t flags, const GAME_ACTOR* focus) {
  if (!actor) return 0;
  if (!(flags & TEAMAI_FACING_TOWARD_FOCUS)) {
    float point[4];
    int32_t heading = 0;
    return Player_GetKindStandPosition(actor, point, &heading) ? heading : SOL::kNoStandHeading;
  }
  const int32_t facing = Anim_GetActorFacing(actor);
  if (!focus || !focus->physics || !actor->physics) return facing;
  // A facing of 60000 and an angle of 2000 differ by -58000, which wraps to 7536, inside the
  // limit. The sum returned is then 67536: it is not wrapped back to 16 bits.
  int32_t turn = SOL::Wrap16(TeamAI_GetAngleToActor(actor, focus) - facing);
  if (turn > SOL::kFocusTurn) turn = SOL::kFocusTurn;
  if (turn < -SOL::kFocusTurn) turn = -SOL::kFocusTurn;
  return facing + turn;
}

void TeamAI_ResetAfterContact(GAME_ACTOR* actor) {
  if (!actor) return;
  if (actor->physics && !actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  if (ANIM_STATE* s = actor->anim_state) {
    s->contact_flag = 0;
    s->contact_flag_stamp = 3.4028235e38f;
  }
}

int32_t TeamAI_UpdateBallSave(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return 0;
  ANIM_REACH_WORDS* w = Anim_StateParams<ANIM_REACH_WORDS>(s);
  if (s->desc == &ANIM_STATE_BALL_SAVE) {
    const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
    // At 1.0 s with a window from 0.5 to 1.5 the slide is 0.5 s into its 1.0 s. A negative layer
    // weight holds it.
    if (l && l->clip && l->time > w->start_again && !(l->weight < 0.0f))
      Anim_EaseOffset(actor, ANIM_EASE_LINEAR, l->time - w->start_again, w->catch_again - w->start_again, w->slide_x,
                      w->slide_z, &w->slide_progress);
  } else {
    w->slide_x = w->slide_z = w->slide_progress = 0.0f;
  }
  if (const auto follow = Anim_GetTransitionalServices().MultiAnim_UpdatePairFollow) follow(actor);
  return 0;
}

void TeamAI_MeasureAnimTable(int32_t n, TEAMAI_TIMED_ANIM* rows) {
  for (int32_t i = 0; rows && i < n; ++i) {
    TEAMAI_TIMED_ANIM& r = rows[i];
    // Cleared before the clip is looked up, so a row that resolves to nothing does not keep
    // figures from an earlier measure.
    r.event_time = 0.0f;
    r.to_event[0] = r.to_event[1] = r.to_end[0] = r.to_end[1] = 0.0f;
    const ANIM_CLIP* clip = Anim_GetRefAnimation(&r.animation);
    if (!clip) continue;
    if (const ANIM_EVENT* e = Anim_FindEvent(clip, TEAMAI_TIMED_EVENT)) r.event_time = e->time;
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(clip, 0.0f, r.event_time, &d);
    r.to_event[0] = d.dx;
    r.to_event[1] = d.dz;
    Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
    r.to_end[0] = d.dx;
    r.to_end[1] = d.dz;
  }
}
