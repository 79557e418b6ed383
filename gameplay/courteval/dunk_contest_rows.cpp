/*
 * Keeps a pointer to the caller's rows and measures them in place, so the results land in the
 * caller's own array. Rows have to be installed before the measure runs.
 */
#include "gameplay/courteval/dunk_contest_rows.h"

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/players/clips/pose_chains.h"

namespace dunk_contest_rows_local {
COURTEVAL_DUNK_CONTEST_ROW* rows = nullptr;
}  // namespace dunk_contest_rows_local

void CourtEval_SetDunkContestRows(COURTEVAL_DUNK_CONTEST_ROW* rows) { dunk_contest_rows_local::rows = rows; }
COURTEVAL_DUNK_CONTEST_ROW* CourtEval_GetDunkContestRows() { return dunk_contest_rows_local::rows; }

void CourtEval_MeasureDunkContestRows() {
  COURTEVAL_DUNK_CONTEST_ROW* rows = dunk_contest_rows_local::rows;
  // Null rows end the loop at once. No count is passed, so an installed array must hold all six
  // rows.
  for (int32_t i = 0; rows && i < COURTEVAL_DUNK_CONTEST_ROWS; ++i) {
    COURTEVAL_DUNK_CONTEST_ROW& row = rows[i];
    // Cleared first so that a row skipped below does not keep an earlier result's mark; its old
    // point and headings do remain, so test this before reading them.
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
    // Only the x and z differences enter, so a height difference between the joints does not
    // change the heading.
    row.joint_heading = static_cast<int32_t>(Util_Atan2Angle16(b.m[3][0] - a.m[3][0], b.m[3][2] - a.m[3][2]));
    row.root_heading = Anim_SampleRootAngle(clip, event->time);
    row.measured = 1;
  }
}
