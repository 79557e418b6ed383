#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/handling/travel_moves.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/action_state_updates.h"

namespace travel_moves_local {
// The rules' travel heading score of the row's clip on its side.
float RulesScore(int32_t facing, int32_t wanted, const BALL_TRAVEL_ROW* row, int32_t side, int32_t heading) {
  return Rules_ScoreTravelHeading(facing, wanted, Ball_ResolveRowClip(side < 0 ? row->mirrored : row->animation), side,
                                  heading);
}
BALL_TRAVEL_SCORE score = RulesScore;
constexpr BALL_TRAVEL_ROW kNone = {{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}, 0u, 0.0f};

template <int32_t N>
struct TABLE {
  BALL_TRAVEL_ROW rows[N];
  explicit TABLE(std::initializer_list<uint32_t> clips, uint32_t wide_rows = 0) {
    for (int32_t i = 0; i < N; ++i) rows[i] = kNone;
    for (int32_t i = 0; i < N && i < static_cast<int32_t>(wide_rows); ++i) rows[i].flags = BALL_TRAVEL_WIDE;
    int32_t i = 0;
    for (uint32_t c : clips) rows[i++].animation = {c, {}};
  }
};
TABLE<BALL_TRAVEL_BALL_ROWS> ball_rows({ANIM_CLIP_DRIBBLE_WALK, ANIM_CLIP_DRIBBLE_RUN});
TABLE<BALL_TRAVEL_WIDE_ROWS> wide_rows({}, 5);
// The closing step stretches widely and comes after the loops: it takes
// the short distances (30 cm on) that the walk's cycle is too long for.
TABLE<BALL_TRAVEL_PLAIN_ROWS> plain_rows = [] {
  TABLE<BALL_TRAVEL_PLAIN_ROWS> t({ANIM_CLIP_WALK, ANIM_CLIP_JOG, ANIM_CLIP_RUN, ANIM_CLIP_STEP_CLOSE});
  t.rows[3].flags = BALL_TRAVEL_WIDE;
  return t;
}();

}  // namespace travel_moves_local
namespace TML = travel_moves_local;

void Ball_SetTravelScore(BALL_TRAVEL_SCORE score) { TML::score = score ? score : TML::RulesScore; }

int32_t Ball_TravelRatioQualifies(float ratio, uint32_t flags) {
  return (flags & BALL_TRAVEL_WIDE) ? (ratio >= 0.5f && ratio <= 2.0f) : (ratio >= 0.75f && ratio <= 1.0f);
}

float Ball_GetTravelDistance(const BALL_TRAVEL_ROW* row) {
  if (!row) return 0.0f;
  if (row->distance > 0.0f) return row->distance;
  const ANIM_CLIP* clip = Ball_ResolveRowClip(row->animation);
  if (!clip) return 0.0f;
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
  return std::sqrt(d.dx * d.dx + d.dz * d.dz);
}

BALL_TRAVEL_ROW* Ball_GetTravelRows(int32_t table, int32_t* out_count) {
  BALL_TRAVEL_ROW* rows = nullptr;
  int32_t n = 0;
  switch (table) {
    case 0: rows = TML::ball_rows.rows, n = BALL_TRAVEL_BALL_ROWS; break;
    case 1: rows = TML::wide_rows.rows, n = BALL_TRAVEL_WIDE_ROWS; break;
    case 2: rows = TML::plain_rows.rows, n = BALL_TRAVEL_PLAIN_ROWS; break;
    default: break;
  }
  if (out_count) *out_count = n;
  return rows;
}

BALL_TRAVEL_ROW* Ball_GetTravelTable(const GAME_ACTOR* actor, int32_t* out_count) {
  if (out_count) *out_count = 0;
  if (!actor) return nullptr;
  if (Actor_IsHoldingBall(actor)) return actor->kind == ACTOR_KIND_PLAYER ? Ball_GetTravelRows(0, out_count) : nullptr;
  return Ball_GetTravelRows(2, out_count);
}

const BALL_TRAVEL_ROW* Ball_PickTravelAnimation(int32_t count, const GAME_ACTOR* actor, const float target[4],
                                                int32_t facing, const BALL_TRAVEL_ROW* rows, int32_t* out_mirrored) {
  if (out_mirrored) *out_mirrored = 0;
  if (!actor || !actor->physics || !target || !rows) return nullptr;
  const float dx = target[0] - actor->physics->position[0], dz = target[2] - actor->physics->position[2];
  const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
  const float r = std::sqrt(dx * dx + dz * dz) / scale;
  const int32_t current = Anim_GetActorFacing(actor);
  const BALL_TRAVEL_ROW* best = nullptr;
  float best_score = FLT_MAX;
  for (int32_t i = 0; i < count; ++i) {
    const BALL_TRAVEL_ROW* row = &rows[i];
    const float distance = Ball_GetTravelDistance(row);
    if (!(distance > 0.0f) || !Ball_ResolveRowClip(row->animation) ||
        !Ball_TravelRatioQualifies(r / distance, row->flags))
      continue;
    for (int32_t side : {1, -1}) {
      if (side < 0 && !Ball_ResolveRowClip(row->mirrored)) continue;
      const float s = TML::score ? TML::score(current, facing, row, side, h) : 0.0f;
      if (s < best_score) {
        best_score = s;
        best = row;
        if (out_mirrored) *out_mirrored = side < 0;
      }
    }
  }
  return best;
}

const ANIM_STATE_DESC BALL_STATE_MOVE_TO_POINT = {0x3e000000u, nullptr, Rules_UpdateMoveToPoint, Anim_DefaultFinish,
                                                  Ball_ExitMoveToPoint};

namespace travel_moves_local {
BALL_MOVE_TO_POINT_SEAMS move_seams = {};
constexpr float kSixth = 1.0f / 6.0f;
constexpr int32_t kLocomotionGoalMode = 13;
}  // namespace travel_moves_local

void Ball_SetMoveToPointSeams(const BALL_MOVE_TO_POINT_SEAMS* seams) {
  TML::move_seams = seams ? *seams : BALL_MOVE_TO_POINT_SEAMS{};
}
const BALL_MOVE_TO_POINT_SEAMS& Ball_GetMoveToPointSeams() { return TML::move_seams; }

BALL_MOVE_TO_POINT_WORDS* Ball_GetMoveToPointWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_MOVE_TO_POINT_WORDS>(actor->anim_state) : nullptr;
}

int32_t Ball_MoveActorToPoint(GAME_ACTOR* actor, const float target[4], int32_t facing, int32_t force) {
  if (!actor || !actor->anim_state || !actor->physics || !actor->anim_player || !target) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (s->desc && s->desc->id == 0x01000000u) {
    if (TML::move_seams.Anim_IsLocomotionGoalBusy && TML::move_seams.Anim_IsLocomotionGoalBusy(actor)) return 1;
    if (!MultiAnim_HasReachedLocomotionGoal(actor) && TML::move_seams.Anim_SetLocomotionGoal)
      TML::move_seams.Anim_SetLocomotionGoal(actor, target, TML::kLocomotionGoalMode, facing);
    return 0;
  }
  if (!force && s->desc == &BALL_STATE_MOVE_TO_POINT && (Ball_GetMoveToPointWords(actor)->flags & 1u)) return 0;
  const float dx = target[0] - actor->physics->position[0], dz = target[2] - actor->physics->position[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  int32_t count = 0;
  const BALL_TRAVEL_ROW* rows = Ball_GetTravelTable(actor, &count);
  int32_t mirrored = 0;
  const BALL_TRAVEL_ROW* row = rows ? Ball_PickTravelAnimation(count, actor, target, facing, rows, &mirrored) : nullptr;
  const ANIM_CLIP* clip = row ? Ball_ResolveRowClip(mirrored ? row->mirrored : row->animation) : nullptr;
  if (!clip) return 0;
  const int32_t current = Anim_GetActorFacing(actor);
  Anim_SwitchState(actor, &BALL_STATE_MOVE_TO_POINT);
  BALL_MOVE_TO_POINT_WORDS* w = Ball_GetMoveToPointWords(actor);
  *w = BALL_MOVE_TO_POINT_WORDS{};
  w->flags |= 1u;
  w->flags2 |= 2u;
  const float u = clip->duration - TML::kSixth;
  ANIM_ROOT_DELTA root{};
  Anim_SampleRootDelta(clip, 0.0f, u, &root);
  const float travel = std::sqrt(root.dx * root.dx + root.dz * root.dz);
  const int32_t along = static_cast<int32_t>(Util_Atan2Angle16(root.dx, root.dz));
  const int32_t turn = h - along - current;
  // The facing the clip itself reaches from the turned start.
  const int32_t reached = current + turn + root.heading;
  w->duration = u - TML::kSixth;
  w->turn_rate = u > 0.0f ? static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(facing - reached))) / u : 0.0f;
  w->window_end = u - 0.5f;
  const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
  // A clip whose root does not travel is not stretched.
  w->speed_scale = travel > 0.0f ? d / (scale * travel) : 1.0f;
  actor->physics->run_speed_ratio = w->speed_scale;
  actor->physics->run_speed_stamp = GameTimer_GetRootSeconds();
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 1.0f, 1.0f, turn, 1, 0, nullptr);
  return 1;
}
