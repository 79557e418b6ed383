#include "gameplay/ball/flow/scene_sync.h"

#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/multianim/scenes/scene_choice.h"

namespace scene_sync_local {
constexpr int32_t kScenePoint = 0;
struct WAIT {
  int32_t second_step;
  int32_t done;
};
WAIT wait{};
}  // namespace scene_sync_local
namespace SCSL = scene_sync_local;

void Ball_StepSceneSync() {
  SCSL::WAIT& w = SCSL::wait;
  // The resources check covers the scene's multi-actor clip: the side
  // choices are the only scene reference the scene module holds.
  if (w.done || !MultiAnim_AreSidesReady(1)) return;
  if (!Behavior_IsSyncPointReached(SCSL::kScenePoint)) return;
  if (!w.second_step) {
    Behavior_ConsumeSyncPoint(SCSL::kScenePoint);
    w.second_step = 1;
  } else {
    w.done = 1;
  }
}

int32_t Ball_IsSceneSyncDone() { return SCSL::wait.done; }
void Ball_ResetSceneSync() { SCSL::wait = SCSL::WAIT{}; }
