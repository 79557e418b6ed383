#include "gameplay/teamai/gaze/gaze_requests.h"

namespace gaze_requests_local {
TEAMAI_GAZE_MODE_FN service = nullptr;
}  // namespace gaze_requests_local

void TeamAI_SetGazeModeService(TEAMAI_GAZE_MODE_FN fn) { gaze_requests_local::service = fn; }

void TeamAI_SetGazeMode(GAME_ACTOR* actor, int32_t mode, int32_t argument) {
  if (gaze_requests_local::service) gaze_requests_local::service(actor, mode, argument);
}
