#include "gameplay/multianim/passes/thrown_pass.h"

#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/pass_choice.h"
#include "gameplay/anim/body/ball_hands.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/handling/pass_start.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/teamai/passes/pass_risk_inputs.h"

namespace thrown_pass_local {

constexpr int32_t kLobKind = 1;
constexpr uint32_t kLobRow = 0x20u;  // flag word 1 of a lobbed row
constexpr int32_t kReleaseEvent = 34;
constexpr float kLastFrame = 1.0f / 6.0f;
constexpr float kBlend = 0.1f;

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }

int32_t RowIndex(const PASS_TABLE_ROW* row) { return static_cast<int32_t>(row - Anim_GetPassTableRow(0)); }

}  // namespace thrown_pass_local

namespace TPL = thrown_pass_local;

int32_t MultiAnim_GetPassLane(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!passer || !receiver) return 0;
  return MultiAnim_IsPassLaneBlocked(passer, receiver) ? 0 : 1;
}

int32_t MultiAnim_WantsFinishPass(GAME_ACTOR*, GAME_ACTOR* receiver, int32_t lane, int32_t* out_lob) {
  const int32_t wanted = receiver && TeamAI_IsReceiverAtBasket(receiver, 0) ? 1 : 0;
  if (out_lob) *out_lob = wanted && !lane ? 1 : 0;
  return wanted;
}

int32_t MultiAnim_ChoosePassAnimation(GAME_ACTOR* passer, GAME_ACTOR* receiver, const BALL_PASS_SETUP* setup,
                                      int32_t facing, BALL_PASS_ANIMATION* out) {
  if (!passer || !passer->physics || !out) return 0;
  *out = BALL_PASS_ANIMATION{};
  const BALL_CATCH_PLAN* catch_plan = Ball_GetCatchPlan();
  PASS_PLAN plan{};
  plan.receiver = receiver;
  plan.kind = setup && setup->pass_kind >= 0 && setup->pass_kind <= 2 ? setup->pass_kind : 0;
  plan.option = -1;  // no style wanted
  std::memcpy(plan.release, passer->physics->position, sizeof plan.release);
  std::memcpy(plan.target, catch_plan->catch_point, sizeof plan.target);
  plan.release[3] = plan.target[3] = 1.0f;
  plan.facing = facing;
  PASS_ROW_CHOICE c{};
  Anim_ChoosePassAnimation(passer, &c, &plan);
  const ANIM_CLIP* clip = Anim_GetPassRowClip(c.row, c.mirrored);
  if (!clip) return 0;
  out->clip = clip;
  out->duration = clip->duration;
  out->flags = c.row->flags1;
  out->mirrored = c.mirrored;
  const ANIM_BALL_POINT_RECORD& point = Anim_GetPassBallPoints()[TPL::RowIndex(c.row)];
  if (point.event_time > 0.0f) std::memcpy(out->release_offset, point.ball_point, sizeof out->release_offset);
  out->release_offset[3] = 0.0f;
  // The row throws toward the middle of its direction window (mirrored:
  // the other side); the turn brings that onto the target.
  const int32_t to_target = static_cast<int32_t>(
      Util_Atan2Angle16(plan.target[0] - plan.release[0], plan.target[2] - plan.release[2]));
  const int32_t middle = Util_DegreesToAngle16(0.5f * static_cast<float>(c.row->direction_low + c.row->direction_high));
  const int32_t throw_heading = plan.facing + (c.mirrored ? -middle : middle);
  out->turn = TPL::Short(to_target - throw_heading + c.turn_offset);
  return 1;
}

void MultiAnim_ComputePassRelease(GAME_ACTOR* passer, const BALL_PASS_ANIMATION* choice, float rate) {
  if (!passer || !passer->anim_state || !passer->physics || !choice) return;
  ANIM_PASS_RECORD& r = passer->anim_state->pass_record;
  for (int32_t i = 0; i < 4; ++i) {
    r.release_point[i] = passer->physics->position[i];
    r.release_velocity[i] = choice->release_offset[i] * passer->scale * (i == 0 && choice->mirrored ? -1.0f : 1.0f);
  }
  r.release_moment = GameTimer_GetRootSeconds() + choice->duration * rate;
}

void MultiAnim_ApplyPassRelease(GAME_ACTOR* passer, const BALL_PASS_ANIMATION* choice, float rate) {
  if (!passer || !passer->anim_state || !passer->physics || !choice || !choice->clip) return;
  const ANIM_PASS_RECORD& r = passer->anim_state->pass_record;
  PASS_BLOCK* b = MultiAnim_GetPassBlock(passer);
  if (!b) return;
  *b = PASS_BLOCK{};
  for (int32_t i = 0; i < 4; ++i) {
    b->ball_offset[i] = r.release_velocity[i];
    b->release_spot[i] = passer->physics->position[i] + (i < 3 ? r.release_velocity[i] : 0.0f);
    b->catch_point[i] = r.catch_point[i];
  }
  b->receiver = r.receiver;
  b->list_kind = r.kind;
  b->release_time = Anim_GetEventTime(choice->clip, TPL::kReleaseEvent);
  b->window_end = choice->duration - TPL::kLastFrame;
  b->release_game_time = r.release_moment;
  b->catch_game_time = r.catch_moment;
  b->decision_flags[0] = r.situation_flags | ((choice->flags & TPL::kLobRow) || r.kind == TPL::kLobKind ? PASS_DECISION_LOB : 0u);
  b->decision_flags[1] = r.situation_flags2;
  b->pending = 1;
  Anim_PlayOnActorSimple(passer, choice->clip, 0.0f, TPL::kBlend, rate > 0.0f ? rate : 1.0f,
                         choice->turn, 1, 0, nullptr);
}
