#include "gameplay/courteval/contests/dunk_contest_rows.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/pose_chains.h"

namespace dunk_contest_rows_local {
COURTEVAL_DUNK_CONTEST_ROW* rows = nullptr;
COURTEVAL_CONTEST_ANIM_ROW* contest_rows = nullptr;
int32_t contest_count = 0;

const ANIM_CLIP* Resolve(uint32_t name) {
  ANIM_REF ref{name, {}};
  return Anim_IsNamedHash(name) ? Anim_ResolveNameHash(&ref) : nullptr;
}
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
}  // namespace dunk_contest_rows_local

void CourtEval_SetContestAnimationRows(COURTEVAL_CONTEST_ANIM_ROW* rows, int32_t count) {
  dunk_contest_rows_local::contest_rows = rows;
  dunk_contest_rows_local::contest_count = rows && count > 0 ? count : 0;
}

int32_t CourtEval_MeasureAnimationRows(COURTEVAL_CONTEST_ANIM_ROW* row) {
  const ANIM_CLIP* clip = row ? dunk_contest_rows_local::Resolve(row->name_hash) : nullptr;
  if (!clip) return 0;
  row->distance = 3.4028235e38f;
  for (int32_t k = 0; k < 2; ++k) {
    const ANIM_ROOT_SAMPLE r = Anim_SampleRoot(clip, row->times[k]);
    const float dx = r.x - row->target[0], dz = r.z - row->target[2];
    row->distance = std::fmin(row->distance, std::sqrt(dx * dx + dz * dz));
    row->heading_diffs[k] = dunk_contest_rows_local::Short(r.heading - row->heading);
  }
  return 1;
}

int32_t CourtEval_MeasureAnimationEndpoint(COURTEVAL_CONTEST_ANIM_ROW* row) {
  const ANIM_CLIP* clip = row ? dunk_contest_rows_local::Resolve(row->name_hash) : nullptr;
  if (!clip) return 0;
  const ANIM_ROOT_SAMPLE start = Anim_SampleRoot(clip, 0.0f);
  const ANIM_ROOT_SAMPLE end = Anim_SampleRoot(clip, clip->duration);
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(Util_DegreesToAngle16(row->angle_degrees), &s, &c);
  // Turned about y as headings turn: +z toward +x.
  row->endpoint[0] = end.x * c + end.z * s + row->offset[0];
  row->endpoint[1] = end.y + row->offset[1];
  row->endpoint[2] = end.z * c - end.x * s + row->offset[2];
  row->endpoint[3] = 1.0f;
  row->heading_change = dunk_contest_rows_local::Short(end.heading - start.heading);
  return 1;
}

void CourtEval_PrepareContestAnimations() {
  // The last row is the extra one rule bit 15 adds.
  const int32_t n = dunk_contest_rows_local::contest_count - (GameType_TestRuleBit(0, 15) ? 0 : 1);
  for (int32_t i = 0; i < n; ++i) {
    COURTEVAL_CONTEST_ANIM_ROW* row = &dunk_contest_rows_local::contest_rows[i];
    row->measured = CourtEval_MeasureAnimationRows(row) && CourtEval_MeasureAnimationEndpoint(row) ? 1 : 0;
  }
}

void CourtEval_SetDunkContestRows(COURTEVAL_DUNK_CONTEST_ROW* rows) { dunk_contest_rows_local::rows = rows; }
COURTEVAL_DUNK_CONTEST_ROW* CourtEval_GetDunkContestRows() { return dunk_contest_rows_local::rows; }

void CourtEval_MeasureDunkContestRows() {
  COURTEVAL_DUNK_CONTEST_ROW* rows = dunk_contest_rows_local::rows;
  for (int32_t i = 0; rows && i < COURTEVAL_DUNK_CONTEST_ROWS; ++i) {
    COURTEVAL_DUNK_CONTEST_ROW& row = rows[i];
    row.measured = 0;
    ANIM_REF ref{row.name_hash, {}};
    const ANIM_CLIP* clip = Anim_IsNamedHash(row.name_hash) ? Anim_ResolveNameHash(&ref) : nullptr;
    const ANIM_EVENT* event = clip ? Anim_FindEvent(clip, COURTEVAL_DUNK_TAKE_OFF_EVENT) : nullptr;
    if (!event) continue;
    KZMATRIX a{}, b{};
    Player_SampleJointMatrix(clip, COURTEVAL_DUNK_JOINTS[0], event->time, &a);
    Player_SampleJointMatrix(clip, COURTEVAL_DUNK_JOINTS[1], event->time, &b);
    for (int32_t k = 0; k < 3; ++k) row.point[k] = 0.5f * (a.m[3][k] + b.m[3][k]);
    row.point[3] = 1.0f;
    row.joint_heading = static_cast<int32_t>(Util_Atan2Angle16(b.m[3][0] - a.m[3][0], b.m[3][2] - a.m[3][2]));
    row.root_heading = Anim_SampleRootAngle(clip, event->time);
    row.measured = 1;
  }
}
