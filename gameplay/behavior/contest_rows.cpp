#include "gameplay/behavior/contest_rows.h"

#include "engine/math/random.h"
#include "gameplay/actors/actor_controller.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"

const BEHAVIOR_CONTEST_ROAM_SPOT CONTEST_ROAM_SPOTS[BEHAVIOR_CONTEST_ROAM_SPOT_COUNT] = {
    {80.0f, 22.0f}, {70.0f, 5.0f}, {45.0f, 22.0f}, {30.0f, 10.0f},
    {-80.0f, 22.0f}, {-70.0f, 5.0f}, {-45.0f, 22.0f}, {-30.0f, 10.0f}};

namespace contest_rows_local {

BEHAVIOR_CONTEST_SERVICES services = {};

constexpr float kRoamTolerance = 91.44f;
constexpr float kWalkSpeed = 0.4f;
constexpr uint32_t kSprint = 1u;
constexpr uint32_t kAnimationBusy = 1u;  // the animation flag word's bit 0
constexpr int32_t kRested = 3;
constexpr int32_t kRoaming = 1;

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

}  // namespace contest_rows_local

namespace CRL = contest_rows_local;

const BEHAVIOR_DESC BEHAVIOR_CONTEST_ROAM = {&Behavior_UpdateContestRoam, &Behavior_ExitContestStep,
                                             BEHAVIOR_ROW_NO_REACTIONS, &BEHAVIOR_CONTEST_ROAM};
const BEHAVIOR_DESC BEHAVIOR_CONTEST_WALK_TO = {&Behavior_UpdateContestWalkTo, &Behavior_ExitContestStep,
                                                BEHAVIOR_ROW_NO_REACTIONS, &BEHAVIOR_CONTEST_WALK_TO};

void Behavior_SetContestServices(const BEHAVIOR_CONTEST_SERVICES* services) {
  CRL::services = services ? *services : BEHAVIOR_CONTEST_SERVICES{};
}

GAME_ACTOR* Behavior_GetContestOpponent(const GAME_ACTOR* actor) {
  if (CRL::services.Rules_GetContestOpponent) return CRL::services.Rules_GetContestOpponent(actor);
  return Actor_GetOpponent(actor);
}

void Behavior_ExitContestStep(GAME_ACTOR* actor, void*) {
  if (CRL::services.Behavior_EndContestStep) CRL::services.Behavior_EndContestStep(actor);
}

int32_t Behavior_UpdateContestRoam(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_CONTEST_PARAMS* p = static_cast<BEHAVIOR_CONTEST_PARAMS*>(params);
  if (actor->team && actor->team == Rules_GetState()->defence) return BEHAVIOR_POP;
  if (Actor_IsHoldingBall(actor)) {
    if (CRL::services.Behavior_StartContestHolder) CRL::services.Behavior_StartContestHolder(actor);
    return BEHAVIOR_STAY;
  }
  if (actor->anim_state && (actor->anim_state->flag_word & CRL::kAnimationBusy)) return BEHAVIOR_STAY;
  GAME_ACTOR* opponent = Behavior_GetContestOpponent(actor);
  if (!opponent) return BEHAVIOR_POP;
  if (p->arrived || p->spot_index < 0 || p->spot_index >= BEHAVIOR_CONTEST_ROAM_SPOT_COUNT) {
    // One to seven spots on: never the same spot twice in a row.
    const int32_t from = p->spot_index < 0 || p->spot_index >= BEHAVIOR_CONTEST_ROAM_SPOT_COUNT ? -1 : p->spot_index;
    p->spot_index = (from + 1 + static_cast<int32_t>(CRL::Draw() % 7u) + BEHAVIOR_CONTEST_ROAM_SPOT_COUNT) %
                    BEHAVIOR_CONTEST_ROAM_SPOT_COUNT;
    const BEHAVIOR_CONTEST_ROAM_SPOT& s = CONTEST_ROAM_SPOTS[p->spot_index];
    if (CRL::services.Behavior_MakeContestSpot)
      CRL::services.Behavior_MakeContestSpot(actor, opponent, s.degrees, s.feet, p->spot);
    if (p->phase == CRL::kRested) {
      p->phase = CRL::kRoaming;
      p->value = 0.0f;
    }
    p->arrived = 0;
  }
  if (CRL::services.Behavior_RunContestMove && CRL::services.Behavior_RunContestMove(actor, params))
    return BEHAVIOR_STAY;
  if (Rules_SteerActorTo(actor, p->spot, 1.0f, CRL::kRoamTolerance)) p->arrived = 1;
  if (actor->controller) actor->controller->buttons |= CRL::kSprint;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateContestWalkTo(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_CONTEST_PARAMS* p = static_cast<BEHAVIOR_CONTEST_PARAMS*>(params);
  if (!p->arrived) {
    if (Rules_SteerActorTo(actor, p->spot, CRL::kWalkSpeed, CRL::kRoamTolerance)) p->arrived = 1;
    return BEHAVIOR_STAY;
  }
  if (CRL::services.GameType_EndContestWalk) CRL::services.GameType_EndContestWalk(actor);
  return BEHAVIOR_POP;
}
