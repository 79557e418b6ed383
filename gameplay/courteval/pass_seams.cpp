/*
 * Holds a copy of the installed seam table and forwards each released pass through it with the
 * arguments unchanged.
 */
#include "gameplay/courteval/pass_seams.h"

namespace courteval_pass_seams_local {
COURTEVAL_PASS_SEAMS g_seams{};
}
namespace CPSL = courteval_pass_seams_local;

void CourtEval_SetPassSeams(const COURTEVAL_PASS_SEAMS* seams) { CPSL::g_seams = seams ? *seams : COURTEVAL_PASS_SEAMS{}; }

void CourtEval_OnPassReleased(GAME_ACTOR* passer, GAME_ACTOR* receiver, const ANIM_PASS_RECORD* record,
                              const float catch_point[4], float catch_moment, int32_t a, int32_t b, int32_t c,
                              int32_t d) {
  // The entry is tested on every release, so installing or clearing the table takes effect from
  // the next pass.
  if (CPSL::g_seams.CourtEval_OnPassReleased)
    CPSL::g_seams.CourtEval_OnPassReleased(passer, receiver, record, catch_point, catch_moment, a, b, c, d);
}
