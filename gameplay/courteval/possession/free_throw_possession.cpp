#include "gameplay/courteval/possession/free_throw_possession.h"

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/teamai/gaze/gaze_controller.h"

namespace free_throw_possession_local {

constexpr float kRecent = 2.0f;
constexpr float kResetVector[4] = {0.0f, -1.0f, 0.0f, 274.32f};

COURTEVAL_FREE_THROW_SERVICES services = {};
COURTEVAL_EVENT_RECORD record = {};

}  // namespace free_throw_possession_local

namespace FTL = free_throw_possession_local;

void CourtEval_SetFreeThrowServices(const COURTEVAL_FREE_THROW_SERVICES* services) {
  FTL::services = services ? *services : COURTEVAL_FREE_THROW_SERVICES{};
}
const COURTEVAL_FREE_THROW_SERVICES& CourtEval_GetFreeThrowServices() { return FTL::services; }

COURTEVAL_EVENT_RECORD* CourtEval_GetEventRecord() { return &FTL::record; }

void CourtEval_ResetEventRecord() {
  FTL::record = COURTEVAL_EVENT_RECORD{};
  for (int32_t i = 0; i < 4; ++i) FTL::record.vector[i] = FTL::kResetVector[i];
}

void CourtEval_OnFreeThrowStart() {
  if (FTL::services.free_throw_set_up) FTL::services.free_throw_set_up();
  if (FTL::services.offence_line_up) FTL::services.offence_line_up();
  const float now = GameTimer_GetRootSeconds();
  COURTEVAL_EVENT_RECORD& r = FTL::record;
  if (!(now - r.vector[3] < COURTEVAL_FREE_THROW_REPEAT && r.actors[0])) r.actors[0] = nullptr;
  r.vector[3] = now;
  if (FTL::services.post_free_throw_events) FTL::services.post_free_throw_events();
  TeamAI_ArmFreeThrowGlances();
}

int32_t CourtEval_IsFreeThrowStartRecent() {
  const float age = GameTimer_GetRootSeconds() - FTL::record.vector[3];
  return age >= 0.0f && age <= FTL::kRecent ? 1 : 0;
}
