#include "gameplay/teamai/events/reaction_modes.h"

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace reaction_modes_local {
constexpr int32_t kRunnerReactions[] = {9, 27, 28, 60, 61, 76};
constexpr int32_t kStruckReactions[] = {45, 46, 40, 27, 91, 62, 77, 78};

template <int32_t N>
void SetDrawnReaction(GAME_ACTOR* actor, const int32_t (&ids)[N]) {
  const uint32_t draw = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  TeamAI_SetReaction(actor, 0, ids[draw % static_cast<uint32_t>(N)], nullptr, 0);
}
void EnterRunner(GAME_ACTOR* actor) { SetDrawnReaction(actor, kRunnerReactions); }
void EnterStruck(GAME_ACTOR* actor) { SetDrawnReaction(actor, kStruckReactions); }
}  // namespace reaction_modes_local
namespace RML = reaction_modes_local;

const REACTION_MODE REACTION_MODE_COURTSIDE_RUNNER = {RML::EnterRunner, TeamAI_UpdateReactionMode, nullptr};
const REACTION_MODE REACTION_MODE_COURTSIDE_STRUCK = {RML::EnterStruck, TeamAI_UpdateReactionMode, nullptr};

void TeamAI_UpdateReactionMode(GAME_ACTOR* actor) {
  if (ActorReactionRecord* r = Actor_GetReactionRecord(actor)) r->mode_time += GameTimer_GetLastStep();
}

int32_t TeamAI_SetReactionMode(GAME_ACTOR* actor, const REACTION_MODE* mode) {
  ActorReactionRecord* r = Actor_GetReactionRecord(actor);
  if (!r || !mode || GameTimer_GetRootSeconds() < r->blocked_until) return 0;
  if (const auto* old = static_cast<const REACTION_MODE*>(r->mode_record); old && old->exit) old->exit(actor);
  r->mode_record = mode;
  r->mode_time = 0.0f;
  if (mode->enter) mode->enter(actor);
  return 1;
}
