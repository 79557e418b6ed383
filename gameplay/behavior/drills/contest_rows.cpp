#include "gameplay/behavior/drills/contest_rows.h"

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/defence/guard_movement.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_help.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/multianim/ball/release_timing.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

const BEHAVIOR_CONTEST_ROAM_SPOT CONTEST_ROAM_SPOTS[BEHAVIOR_CONTEST_ROAM_SPOT_COUNT] = {
    {80.0f, 22.0f}, {70.0f, 5.0f}, {45.0f, 22.0f}, {30.0f, 10.0f},
    {-80.0f, 22.0f}, {-70.0f, 5.0f}, {-45.0f, 22.0f}, {-30.0f, 10.0f}};

namespace contest_rows_local {

BEHAVIOR_CONTEST_SERVICES services = {};

constexpr float kRoamTolerance = 91.44f;
constexpr float kWalkSpeed = 0.4f;
constexpr uint32_t kSprint = 1u;
constexpr uint32_t kAnimationBusy = 1u;  // bit 0 of ANIM_STATE flag word A
constexpr int32_t kRested = 3;
constexpr int32_t kRoaming = 1;

constexpr int32_t kPostCategoryA = 36;
constexpr int32_t kPostCategoryB = 37;
constexpr int32_t kHeld = 1;
constexpr int32_t kPassed = 5;
constexpr int32_t kFreePlayType = 4;
constexpr float kBasketZ = 1274.445f;
constexpr float kHandlerPull = 723.9f;

// Move 0 requested, the stick at rest.
void Quiet(GAME_ACTOR* a) {
  Behavior_WriteRequestedMove(a->controller, 0);
  if (a->controller) {
    a->controller->stick_magnitude = 0.0f;
    a->controller->stick_angle = 0;
  }
}

// 1 while the ball state lets the contest defence play.
int32_t BallInPlay() {
  if (GameMode_IsLocalVariant2() && GameMode_GetPlayType() == kFreePlayType) return 1;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && (ball->state == kHeld || ball->state == kPassed) ? 1 : 0;
}

int32_t GuardSpot(GAME_ACTOR* d, GAME_ACTOR* o, COURTEVAL_GUARD_SPOT* spot) {
  COURTEVAL_GUARD_CONTEXT context{};
  CourtEval_BuildGuardContext(&context, d, o, CourtEval_ChoosePickupLevel(d, o, 0));
  return CourtEval_ComputeGuardSpot(spot, &context);
}

void Hook(GAME_ACTOR* d, GAME_ACTOR* o, BEHAVIOR_CONTEST_PARAMS* p) { Behavior_ContestHook(d, o, &p->phase, &p->value); }

constexpr int32_t kHookWatching = 1;
constexpr int32_t kHookTiming = 2;
constexpr int32_t kContestJump = 112;

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

void Mark(int32_t word, uint32_t bits) {
  if (services.GameType_MarkContestResult) services.GameType_MarkContestResult(word, bits);
}

ANIM_REF poses[BEHAVIOR_CONTEST_POSE_COUNT] = {
    {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}},
    {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}};
constexpr int32_t kPoseStart = 2;
constexpr int32_t kPoseEnded = 3;
constexpr int32_t kLooseBall = 7;

}  // namespace contest_rows_local

namespace CRL = contest_rows_local;

const BEHAVIOR_DESC BEHAVIOR_CONTEST_GUARD_MAN = {&Behavior_UpdateContestGuardMan, &Behavior_ExitContestStep,
                                                  BEHAVIOR_ROW_NO_REACTIONS, &BEHAVIOR_CONTEST_GUARD_MAN};
const BEHAVIOR_DESC BEHAVIOR_CONTEST_GUARD_HANDLER = {&Behavior_UpdateContestGuardHandler, &Behavior_ExitContestStep,
                                                      BEHAVIOR_ROW_NO_REACTIONS, &BEHAVIOR_CONTEST_GUARD_HANDLER};
const BEHAVIOR_DESC BEHAVIOR_CONTEST_ROAM = {&Behavior_UpdateContestRoam, &Behavior_ExitContestStep,
                                             BEHAVIOR_ROW_NO_REACTIONS, &BEHAVIOR_CONTEST_ROAM};
const BEHAVIOR_DESC BEHAVIOR_CONTEST_WALK_TO = {&Behavior_UpdateContestWalkTo, &Behavior_ExitContestStep,
                                                BEHAVIOR_ROW_NO_REACTIONS, &BEHAVIOR_CONTEST_WALK_TO};
const BEHAVIOR_DESC BEHAVIOR_CONTEST_HELP = {&Behavior_UpdateContestHelp, &Behavior_ExitContestStep,
                                             BEHAVIOR_ROW_NO_REACTIONS, &BEHAVIOR_CONTEST_HELP};
const BEHAVIOR_DESC BEHAVIOR_CONTEST_POSE = {&Behavior_UpdateContestPose, &Behavior_ExitContestStep,
                                             BEHAVIOR_ROW_NO_REACTIONS, &BEHAVIOR_CONTEST_POSE};

void Behavior_SetContestServices(const BEHAVIOR_CONTEST_SERVICES* services) {
  CRL::services = services ? *services : BEHAVIOR_CONTEST_SERVICES{};
}
const BEHAVIOR_CONTEST_SERVICES& Behavior_GetContestServices() { return CRL::services; }

GAME_ACTOR* Behavior_GetContestOpponent(const GAME_ACTOR* actor) {
  if (CRL::services.Rules_GetContestOpponent) return CRL::services.Rules_GetContestOpponent(actor);
  return Actor_GetOpponent(actor);
}

void Behavior_ContestHook(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t* state, float* value) {
  if (!defender || !state || !value) return;
  if (*state == CRL::kHookWatching) {
    const float left = opponent ? MultiAnim_GetTimeToRelease(opponent) : 0.0f;
    if (left > 0.0f) {
      *value = left;
      *state = CRL::kHookTiming;
    }
    return;
  }
  if (*state != CRL::kHookTiming) return;
  *value -= GameTimer_GetLastStep();
  if (*value <= 0.0f) Behavior_WriteRequestedMove(defender->controller, CRL::kContestJump);
}

void Behavior_ExitContestStep(GAME_ACTOR* actor, void*) {
  if (CRL::services.Behavior_EndContestStep) CRL::services.Behavior_EndContestStep(actor);
}

int32_t Behavior_UpdateContestGuardMan(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_CONTEST_PARAMS* p = static_cast<BEHAVIOR_CONTEST_PARAMS*>(params);
  CRL::Quiet(actor);
  GAME_ACTOR* opponent = Behavior_GetContestOpponent(actor);
  if (!opponent || !CRL::BallInPlay()) return BEHAVIOR_POP;
  const int32_t category = Anim_GetStateCategory(opponent);
  if (category != CRL::kPostCategoryA && category != CRL::kPostCategoryB) {
    COURTEVAL_GUARD_SPOT spot{};
    int32_t found = 0;
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball && ball->holder == opponent) {
      found = CRL::GuardSpot(actor, opponent, &spot);
    } else {
      COURTEVAL_GUARD_CONTEXT context{};
      CourtEval_BuildGuardContext(&context, actor, opponent, CourtEval_ChoosePickupLevel(actor, opponent, 0));
      found = CourtEval_ComputeHelpDenySpot(&spot, &context);
    }
    if (found) Behavior_TrackGuardSpot(actor, opponent, &spot, &p->distance, 0);
  }
  CRL::Hook(actor, opponent, p);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateContestGuardHandler(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_CONTEST_PARAMS* p = static_cast<BEHAVIOR_CONTEST_PARAMS*>(params);
  CRL::Quiet(actor);
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (!handler || !CRL::BallInPlay()) return BEHAVIOR_POP;
  const int32_t category = Anim_GetStateCategory(handler);
  if (category != CRL::kPostCategoryA && category != CRL::kPostCategoryB) {
    COURTEVAL_GUARD_SPOT spot{};
    if (CRL::GuardSpot(actor, handler, &spot)) {
      const float d = static_cast<float>(Actor_GetAttackDirection(handler->team));
      if (spot.point[2] * d < 0.0f) {
        // On the half the handler does not attack: 723.9 cm from the
        // attacked basket toward him.
        const float* h = handler->physics ? handler->physics->position : spot.point;
        const float dx = h[0];
        const float dz = h[2] - d * CRL::kBasketZ;
        const float len = std::sqrt(dx * dx + dz * dz);
        if (len > 0.0f) {
          spot.point[0] = dx / len * CRL::kHandlerPull;
          spot.point[2] = d * CRL::kBasketZ + dz / len * CRL::kHandlerPull;
        }
      }
      Behavior_TrackGuardSpot(actor, handler, &spot, &p->distance, 1);
    }
  }
  CRL::Hook(actor, handler, p);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateContestRoam(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_CONTEST_PARAMS* p = static_cast<BEHAVIOR_CONTEST_PARAMS*>(params);
  if (actor->team && actor->team == Rules_GetState()->defence) return BEHAVIOR_POP;
  if (Actor_IsHoldingBall(actor)) {
    if (CRL::services.Behavior_StartContestHolder) CRL::services.Behavior_StartContestHolder(actor);
    return BEHAVIOR_STAY;
  }
  if (actor->anim_state && (actor->anim_state->flag_word1 & CRL::kAnimationBusy)) return BEHAVIOR_STAY;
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

int32_t Behavior_UpdateContestHelp(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_CONTEST_PARAMS* p = static_cast<BEHAVIOR_CONTEST_PARAMS*>(params);
  GAME_ACTOR* drill_actor = GameType_GetDrillActor(actor->team);
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (!handler || (actor->team && actor->team == Rules_GetState()->offence)) {
    if (!drill_actor) CRL::Mark(1, BEHAVIOR_CONTEST_MARK_NO_HANDLER);
    return BEHAVIOR_POP;
  }
  if (Anim_GetStateCategory(actor) == BEHAVIOR_CONTEST_HELP_END_CATEGORY) {
    if (drill_actor && CRL::services.GameType_IsFirstDrillActor && CRL::services.GameType_IsFirstDrillActor(drill_actor))
      CRL::Mark(0, BEHAVIOR_CONTEST_MARK_HELP_ENDED);
    return BEHAVIOR_POP;
  }
  CRL::Quiet(actor);
  Behavior_ReleaseControls(actor);
  for (GAME_ACTOR* mate = handler->team ? handler->team->first_player : nullptr; mate; mate = Actor_GetNextTeammate(mate)) {
    if (mate == handler || !Player_IsScreenState(mate) || !CRL::services.Behavior_IsContestScreenOpen ||
        !CRL::services.Behavior_IsContestScreenOpen(mate) || !mate->physics)
      continue;
    Rules_SteerActorTo(actor, mate->physics->position, 1.0f, BEHAVIOR_CONTEST_SCREEN_TOLERANCE);
    return BEHAVIOR_STAY;
  }
  COURTEVAL_GUARD_SPOT spot{};
  if (CRL::GuardSpot(actor, handler, &spot)) Behavior_TrackGuardSpot(actor, handler, &spot, &p->distance, 0);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateContestPose(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_CONTEST_PARAMS* p = static_cast<BEHAVIOR_CONTEST_PARAMS*>(params);
  CRL::Quiet(actor);
  Behavior_ReleaseControls(actor);
  if (Behavior_IsDeadBallBusy(actor)) return BEHAVIOR_STAY;
  switch (p->phase) {
    case 0:
    case 1:
      Behavior_PlaySettleAnim(actor, Behavior_PickPoseAnim(CRL::poses, BEHAVIOR_CONTEST_POSE_COUNT), 1.0f, 0, 0.0f);
      p->phase = CRL::kPoseStart;
      for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next)
        if (ball->holder == actor) Ball_ReleaseFromHolder(ball, CRL::kLooseBall);
      return BEHAVIOR_STAY;
    case CRL::kPoseStart:
      if (!actor->anim_state || actor->anim_state->desc != &ANIM_STATE_SINGLE_CLIP) p->phase = CRL::kPoseEnded;
      return BEHAVIOR_STAY;
    case CRL::kPoseEnded:
      return BEHAVIOR_POP;  // the family's exit ends the contest step
    default:
      return BEHAVIOR_STAY;
  }
}
