#include "gameplay/teamai/shots/tip_search.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/players/clips/pose_chains.h"

namespace tip_search_local {

constexpr uint32_t kTipOut = 0x100000u;

// A clip's meeting point for one hand, from the clip's origin at its start.
struct MEETING {
  const ANIM_CLIP* clip;
  float duration;
  int32_t joint;
  float time;
  float offset[4];
};
constexpr int32_t kKept = 32;
MEETING kept[kKept] = {};
int32_t kept_count = 0;

MEETING Derive(const ANIM_CLIP* clip, int32_t joint) {
  MEETING m{clip, clip->duration, joint, 0.0f, {0.0f, 0.0f, 0.0f, 1.0f}};
  Anim_FindJointHighest(clip, joint, TEAMAI_TIP_FRAME, &m.time, m.offset);
  return m;
}

const MEETING& Meeting(const ANIM_CLIP* clip, int32_t joint, MEETING* scratch) {
  for (int32_t i = 0; i < kept_count; ++i)
    if (kept[i].clip == clip && kept[i].joint == joint && kept[i].duration == clip->duration) return kept[i];
  *scratch = Derive(clip, joint);
  if (kept_count < kKept) {
    kept[kept_count] = *scratch;
    return kept[kept_count++];
  }
  return *scratch;
}

}  // namespace tip_search_local

namespace TSL = tip_search_local;

void TeamAI_ForgetTipClips() {
  for (TSL::MEETING& m : TSL::kept) m = TSL::MEETING{};
  TSL::kept_count = 0;
}

int32_t TeamAI_SearchTipAnimation(BALL_TIP_SEARCH* record, const BALL_TIP_QUERY* q) {
  if (!record || !q || !q->table || !q->table->rows || !q->actor || !q->actor->physics) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder) return 0;
  const GAME_ACTOR* actor = q->actor;
  const float* at = actor->physics->position;
  const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
  const int32_t skip = q->limit > 0 ? q->limit : 0;
  int32_t improved = 0;
  for (int32_t i = 0; i < q->table->count; ++i) {
    BALL_TIP_ROW& row = q->table->rows[i];
    const ANIM_CLIP* clip = Anim_GetRefAnimation(&row.animation);
    if (!clip || !(clip->duration > 0.0f)) continue;
    const int32_t joint = (row.move_flags & TSL::kTipOut) && !(row.move_flags & 0x4000u) ? ANIM_JOINT_HAND_B
                                                                                         : ANIM_JOINT_HAND_A;
    TSL::MEETING scratch;
    const TSL::MEETING& m = TSL::Meeting(clip, joint, &scratch);
    for (int32_t k = 0; k <= skip; ++k) {
      const float start = static_cast<float>(k) * TEAMAI_TIP_FRAME;
      if (start > m.time) break;
      // The hand's meeting point from the root where playback starts,
      // turned from the clip's heading there to the query's facing.
      const ANIM_ROOT_SAMPLE r = Anim_SampleRoot(clip, start);
      float s = 0.0f, c = 1.0f;
      Util_AngleSinCos(q->facing - r.heading, &s, &c);
      const float ox = (m.offset[0] - r.x) * scale, oz = (m.offset[2] - r.z) * scale;
      const float hand[3] = {at[0] + ox * c + oz * s, m.offset[1] * scale, at[2] + oz * c - ox * s};
      float p[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
      Ball_PredictState(ball, p, m.time - start);
      // A tip to a team-mate meets the ball within the search's radius of
      // him, so the ball reaches him.
      if (q->direction) {
        const float gx = p[0] - q->direction[0], gz = p[2] - q->direction[2];
        if (gx * gx + gz * gz > q->radius_sq) continue;
      }
      const float miss[3] = {p[0] - hand[0], p[1] - hand[1], p[2] - hand[2]};
      const float planar = Util_Hypot(miss[0], miss[2]);
      if (planar > TEAMAI_TIP_REACH || miss[1] < -TEAMAI_TIP_BELOW || miss[1] > TEAMAI_TIP_REACH) continue;
      const float score = std::sqrt(planar * planar + miss[1] * miss[1]);
      if (!(score < record->best_score)) continue;
      record->best_score = score;
      record->result = &row;
      record->found = 1;
      record->animation = clip;
      record->start_time = start;
      record->tip_time = m.time;
      record->move_flags = row.move_flags;
      record->mirrored = 0;
      record->offset[0] = miss[0], record->offset[1] = miss[1], record->offset[2] = miss[2], record->offset[3] = 0.0f;
      record->partner = nullptr;
      improved = 1;
    }
  }
  return improved;
}
