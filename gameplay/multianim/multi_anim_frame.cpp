/*
 * Holds one prediction record and one restart flag for the frame code; running a restart leaves
 * the flag set, so the setter or the reset has to clear it.
 */
#include "gameplay/multianim/multi_anim_frame.h"

namespace multi_anim_frame_local {
MULTIANIM_BALL_PREDICTION prediction = {};
int32_t restart_pending = 0;
}  // namespace multi_anim_frame_local

MULTIANIM_BALL_PREDICTION* MultiAnim_GetBallPrediction() { return &multi_anim_frame_local::prediction; }

// out_time stays unwritten, so test the result before reading it.
int32_t MultiAnim_PredictTimeToHeight(float*, const GAME_BALL*, float) { return 0; }

int32_t MultiAnim_RestartPending() { return multi_anim_frame_local::restart_pending; }
// Any non-zero value is stored as 1.
void MultiAnim_SetRestartPending(int32_t pending) { multi_anim_frame_local::restart_pending = pending ? 1 : 0; }
void MultiAnim_RunRestart() {}
void MultiAnim_StepGameState17() {}

void MultiAnim_ResetFrameState() {
  multi_anim_frame_local::prediction = MULTIANIM_BALL_PREDICTION{};
  multi_anim_frame_local::restart_pending = 0;
}

int32_t MultiAnim_CanMoveFreely(const GAME_ACTOR*) { return 1; }
