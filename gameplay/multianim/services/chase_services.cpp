#include "gameplay/multianim/services/chase_services.h"

#include <algorithm>
#include <limits>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"

namespace chase_services_local {

constexpr int32_t kContestCategory = 8;
constexpr float kBaseRunSpeed = 365.76f;
constexpr float kTopRunSpeed = 548.64f;
constexpr float kRunSpeedSpan = 182.88f;
constexpr int32_t kSpeedRating = 26;

float last_contest = -std::numeric_limits<float>::infinity();

}  // namespace chase_services_local

namespace CSL = chase_services_local;

int32_t MultiAnim_IsContestWindow() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (Anim_GetStateCategory(p) == CSL::kContestCategory) return 1;
  return GameTimer_GetRootSeconds() - CSL::last_contest < MULTIANIM_CONTEST_WINDOW ? 1 : 0;
}

void MultiAnim_NoteContest(float game_time) { CSL::last_contest = game_time; }
void MultiAnim_ResetContestTime() { CSL::last_contest = -std::numeric_limits<float>::infinity(); }

float MultiAnim_GetRunSpeed(const GAME_ACTOR* actor, float factor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return factor * CSL::kBaseRunSpeed;
  const float r = static_cast<float>(Player_GetRating(Player_GetActorGameState(actor), CSL::kSpeedRating));
  return factor * std::clamp(CSL::kBaseRunSpeed + (r - 25.0f) * CSL::kRunSpeedSpan / 75.0f, CSL::kBaseRunSpeed,
                             CSL::kTopRunSpeed);
}
