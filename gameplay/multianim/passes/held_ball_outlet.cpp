#include "gameplay/multianim/passes/held_ball_outlet.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/flow/dead_ball_rules.h"

namespace held_ball_outlet_local {
constexpr int32_t kRating = 11;
constexpr int32_t kHeldCategoryA = 0x14;
constexpr int32_t kHeldCategoryB = 0x15;
MULTIANIM_OUTLET_SCORE score = nullptr;

float Score(GAME_ACTOR* passer, GAME_ACTOR* mate) {
  if (score) return score(passer, mate);
  // The builder ORs in 0x20100; the outlet asks for 0x40 besides.
  return CourtEval_ScorePassTarget(nullptr, passer, mate, MULTIANIM_OUTLET_SITUATION & ~0x20100u);
}
float PlanarDistance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float dx = a->physics->position[0] - b->physics->position[0];
  const float dz = a->physics->position[2] - b->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
int32_t TimeOutsLeft(const TEAM_GAME_RECORD* team) {
  return team && team->court_side ? team->court_side->timeouts[0] + team->court_side->timeouts[1] : 0;
}
int32_t Update(GAME_ACTOR* actor, void* params) { return MultiAnim_UpdateHeldBallOutlet(actor, params); }
}  // namespace held_ball_outlet_local

namespace HBO = held_ball_outlet_local;

const BEHAVIOR_DESC MultiAnim_HeldBallOutletRow = {HBO::Update, nullptr, 0, &MultiAnim_HeldBallOutletRow};

void MultiAnim_SetOutletScore(MULTIANIM_OUTLET_SCORE score) { HBO::score = score; }

float MultiAnim_GetOutletThreshold(int32_t rating) {
  const float r = static_cast<float>(rating);
  if (r < 75.0f) return std::clamp(0.4f + (r - 40.0f) * 0.35f / 35.0f, 0.4f, 0.75f);
  return std::clamp(0.75f + (r - 75.0f) * 0.2f / 15.0f, 0.75f, 0.95f);
}

int32_t MultiAnim_UpdateHeldBallOutlet(GAME_ACTOR* a, void* params) {
  if (!a || !a->physics || !Rules_ActorHasBall(a)) return BEHAVIOR_POP;
  const int32_t category = Anim_GetStateCategory(a);
  if (category != HBO::kHeldCategoryA && category != HBO::kHeldCategoryB) return BEHAVIOR_POP;
  const float deadline = params ? static_cast<const MULTIANIM_OUTLET_PARAMS*>(params)->deadline : 0.0f;
  const int32_t late = GameTimer_GetRootSeconds() > deadline ? 1 : 0;
  const float radius = late ? MULTIANIM_OUTLET_FAR : MULTIANIM_OUTLET_NEAR;

  GAME_ACTOR* best = nullptr;
  float best_score = 0.0f;
  for (GAME_ACTOR* m = a->team ? a->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m)) {
    if (m == a || !m->physics || HBO::PlanarDistance(a, m) > radius) continue;
    if (!MultiAnim_IsReceiverValid(a, m, 0)) continue;
    const float s = HBO::Score(a, m);
    if (s > best_score) {  // a later equal score does not replace
      best_score = s;
      best = m;
    }
  }
  PLAYER_GAME_STATE* gs = Player_GetActorGameState(a);
  const float threshold = MultiAnim_GetOutletThreshold(gs ? Player_GetRating(gs, HBO::kRating) : 0);
  int32_t passed = 0;
  if (best && threshold < best_score) passed = Behavior_PushPass(a, best) != nullptr;
  if (!late) return BEHAVIOR_STAY;
  if (Rules_CanCallTimeout(a->team) && HBO::TimeOutsLeft(a->team) > 0) {
    Rules_CallTimeout(a->team, 2, 0);
    return BEHAVIOR_STAY;
  }
  // One pass per update: the one above the threshold already went.
  if (best && !passed) Behavior_PushPass(a, best);
  return BEHAVIOR_STAY;
}

BEHAVIOR_ENTRY* MultiAnim_PushHeldBallOutlet(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &MultiAnim_HeldBallOutletRow);
  if (!e || e == Behavior_GetScratchEntry()) return e;
  const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  Behavior_GetParams<MULTIANIM_OUTLET_PARAMS>(e)->deadline =
      GameTimer_GetRootSeconds() + MULTIANIM_OUTLET_WAIT + MULTIANIM_OUTLET_WAIT_SPREAD * u;
  return e;
}
