#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/launchers/scene_launchers.h"

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/launchers/pending_module_routines.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/hooks/scene_services.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace scene_launchers_local {

constexpr float kBasketZ = 1274.445f;
constexpr float kApproachSpots[4][2] = {
    {-518.16f, 335.28f}, {-701.04f, 182.88f}, {-457.2f, 243.84f}, {-396.24f, 152.4f}};

float Now() { return Behavior_LaunchNow(); }
float Random() { return Behavior_LaunchRandom(); }
const float* Position(const GAME_ACTOR* a) { return player_geometry_inline::Position(a); }
int32_t OffenceDirection() { return Actor_GetAttackDirection(Rules_GetState()->offence); }

// Places the actor on the spot, turned toward the game type's aim point
// (kept as it faces without one): moved, its move spring reset, an on-court
// player's placement marks set, and its limb reach reset.
void PlaceAt(GAME_ACTOR* actor, const float spot[4]) {
  float aim[4];
  const int32_t heading =
      GameType_GetAimPoint(aim) ? player_geometry_inline::AngleTo(spot, aim) : Anim_GetActorFacing(actor);
  Actor_PlaceOnSpot(actor, spot[0], spot[2], heading);
  Anim_ClearReachChannels(actor, 0);
}

// The roam and guard family: unless present, w8 = now + 1 + random x 1.5.
BEHAVIOR_ENTRY* PushTimedRoam(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, row, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutFloat(l.entry, 8, Now() + 1.0f + Random() * 1.5f);
  return l.entry;
}

BEHAVIOR_ENTRY* PushPresent(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  return Behavior_Launch(actor, row, BEHAVIOR_PRESENCE_UNLESS_PRESENT).entry;
}

// The facing from the dead-ball spot into the court.
int32_t FacingFromSpot(const float spot[4]) {
  if (spot[2] > 1432.56f) return 0x8000;
  if (spot[2] < -1432.56f) return 0;
  if (spot[0] > 762.0f) return -0x4000;
  if (spot[0] < -762.0f) return 0x4000;
  return spot[2] > 0.0f ? 0x8000 : 0;
}


}  // namespace scene_launchers_local

namespace SL = scene_launchers_local;

BEHAVIOR_ENTRY* Behavior_PushApproachPoint(GAME_ACTOR* actor, int32_t index, int32_t data) {
  if (!actor || !actor->behavior_stack || index < 0 || index > 3) return nullptr;
  if (Behavior_IsTopRow(actor, &Behavior_ApproachPoint)) return Behavior_GetTop(actor);
  const float d = static_cast<float>(SL::OffenceDirection());
  const float spot[4] = {SL::kApproachSpots[index][0], 0.0f, SL::kApproachSpots[index][1] * d, 1.0f};
  SL::PlaceAt(actor, spot);
  GameType_PlayActorAnim(actor, 2, 0, 0.0f);
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ApproachPoint, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
  Behavior_PutPoint(e, 4, spot);
  Behavior_PutWord(e, 13, 0);
  Behavior_PutWord(e, 0, data);
  Behavior_SetAssistMark(actor, 18);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushTurnAndStartPlay(GAME_ACTOR* actor, int32_t data) {
  if (!actor || !data) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_TurnAndStartPlay, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
  if (!e) return nullptr;
  Behavior_PutWord(e, 0, data);
  Behavior_PutWord(e, 1, GameType_QueryActorValue(actor));
  Behavior_PutWord(e, 12, 0);
  Behavior_PutWord(e, 15, 0);
  float spot[4];
  int32_t angle = 0;
  if (!GameType_GetPlayDataSpot(data, spot, &angle)) {
    const int32_t aimed = Behavior_IsComputerControlled(actor) ? GameType_ChooseAim(actor, spot, &angle)
                                                               : GameType_GetUserAim(actor, spot, &angle);
    // Without an aim the actor keeps his place and facing.
    if (!aimed) {
      for (int32_t i = 0; i < 4; ++i) spot[i] = SL::Position(actor)[i];
      angle = Anim_GetActorFacing(actor);
    }
  }
  Behavior_PutWord(e, 13, angle);
  Behavior_PutPoint(e, 4, spot);
  Behavior_PutPoint(e, 8, spot);
  Behavior_PutFloat(e, 14, GameType_IsInAimZone(spot) ? 152.4f : 0.0f);
  GameType_OnPlayAimed(data, angle, spot, GameType_GetActorAnimSpeed(actor));
  Behavior_WriteRequestedMove(actor->controller, 0);
  Behavior_SetAssistMark(actor, 18);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushStartPlayTransition(GAME_ACTOR* actor, int32_t data) {
  if (!actor || !data) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_StartPlayTransition, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
  if (!e) return nullptr;
  Behavior_PutWord(e, 0, data);
  Behavior_WriteRequestedMove(actor->controller, 0);
  if (actor->controller) actor->controller->assist_flags = 0;
  float spot[4];
  int32_t angle = 0;
  if (GameType_GetPlayDataSpot(data, spot, &angle)) {
    GameType_AdjustPlaySpot(spot);
    SL::PlaceAt(actor, spot);
    Behavior_RaiseScriptEvent(344);
    if (GameType_RunPlacementStep(actor, data)) return e;
  } else {
    const float centre[4] = {0.0f, 0.0f, static_cast<float>(SL::OffenceDirection()) * 457.2f, 1.0f};
    SL::PlaceAt(actor, centre);
  }
  Player_StartPlayTransition();
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushPlayGameTypeAnim(GAME_ACTOR* actor, int32_t kind, int32_t record) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_PlayGameTypeAnim, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
  if (!e) return nullptr;
  Behavior_PutWord(e, 9, kind);
  Behavior_PutWord(e, 8, record);
  Behavior_PutFloat(e, 15, GameType_GetActorAnimSpeed(actor));
  Behavior_SetAssistMark(actor, 18);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushLineSetup(GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  // An unlocked actor's line-up timer (the 10-second contact flag) lapses
  // after 10 s; at 0 an actor outside the action state would be switched to
  // the line-up animation state, which is not among the animation layer's
  // states, so he keeps his state.
  if (ANIM_STATE* s = actor->anim_state; s && !(s->state_flags & ANIM_STATE_MOVE_LOCK)) Anim_GetContactFlag(s);
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_LineSetup, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  float spot[4];
  Rules_GetDeadBallSpot(spot);
  Behavior_PutPoint(e, 0, spot);
  Behavior_PutWord(e, 7, 0);
  Behavior_PutWord(e, 4, SL::FacingFromSpot(spot));
  Behavior_PutFloat(e, 5, BEHAVIOR_NO_TIME);
  Behavior_PutFloat(e, 6, BEHAVIOR_NO_TIME);
  Behavior_PutWord(e, 8, Behavior_IsRecentDeadBall());
  Behavior_PutWord(e, 9, static_cast<float>(SL::OffenceDirection()) * spot[2] > 0.0f ? 1 : 0);
  Behavior_PutWord(e, 10, 0);
  return e;
}

int32_t Behavior_PushWalkAndRaiseEvent(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_WalkAndRaiseEvent, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  const TEAM_GAME_RECORD* restart = Rules_GetRestartTeam();
  const float d = static_cast<float>(Actor_GetAttackDirection(restart));
  Behavior_PutFloat(e, 0, 0.0f);
  Behavior_PutFloat(e, 1, 0.0f);
  Behavior_PutFloat(e, 2, d * (GameMode_GetPlayType() == 6 ? 487.68f : 426.72f));
  Behavior_PutFloat(e, 3, 1.0f);
  Behavior_PutWord(e, 4, Behavior_GetTeamDirection(actor) <= 0 ? 0x8000 : 0);
  Behavior_PutFloat(e, 5, BEHAVIOR_NO_TIME);
  Behavior_PutFloat(e, 6, BEHAVIOR_NO_TIME);
  Behavior_PutWord(e, 7, 0);
  const int32_t recent = Behavior_IsRecentDeadBall();
  Behavior_PutWord(e, 8, recent);
  Behavior_PutWord(e, 10, 0);
  return recent;
}

BEHAVIOR_ENTRY* Behavior_PushTeammateConePass(GAME_ACTOR* actor, int32_t value) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_TeammateConePass, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutFloat(l.entry, 0, 1.0f);
  Behavior_PutWord(l.entry, 1, 0);
  Behavior_PutFloat(l.entry, 2, 1.0f);
  Behavior_PutWord(l.entry, 3, 0);
  Behavior_PutWord(l.entry, 4, 0);
  Behavior_PutWord(l.entry, 5, value);
  Behavior_PutWord(l.entry, 6, 1);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushStayNearAssignment(GAME_ACTOR* actor) {
  return SL::PushPresent(actor, &Behavior_StayNearAssignment);
}

BEHAVIOR_ENTRY* Behavior_PushTimedMove121(GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  Behavior_NotifyLoaderItem(23);
  Behavior_SetReboundPhaseFlag(0);
  Behavior_SetAssistMark(actor, 0);
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_TimedMove121, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
  Behavior_PutFloat(e, 13, -1.0f);
  if (actor->body) actor->body->flags &= ~BEHAVIOR_BODY_AI_BIT6;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushCrewStep(GAME_ACTOR* actor) {
  // The crew's step is its idle, here with the side mark of a crew actor
  // placed by the marker line.
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_CrewIdle, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutWord(e, 1, 1);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushMoveToPointThenAct(GAME_ACTOR* actor, const float point[4], float speed, int32_t a,
                                                int32_t b, int32_t c) {
  if (!point) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_MoveToPointThenAct, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutPoint(e, 0, point);
  Behavior_PutFloat(e, 7, speed);
  Behavior_PutWord(e, 12, a);
  Behavior_PutWord(e, 13, b);
  Behavior_PutWord(e, 15, c);
  Behavior_PutWord(e, 16, 0);
  Behavior_PutWord(e, 18, 1);
  return e;
}

int32_t Behavior_PushNearestMateCut(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_NearestMateCut, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry) return 0;
  if (l.found) return 1;
  Behavior_PutActor(l.entry, 0, Behavior_GetNearestTeammate(actor, 1));
  Behavior_PutWord(l.entry, 1, 0);
  Behavior_PutWord(l.entry, 2, 0);
  Behavior_PutFloat(l.entry, 3, SL::Now() + 3.0f);
  return 1;
}

int32_t Behavior_PushNearestMateHold(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &Behavior_NearestMateHold, BEHAVIOR_PRESENCE_UNLESS_PRESENT).entry ? 1 : 0;
}

BEHAVIOR_ENTRY* Behavior_PushDrillHold(GAME_ACTOR* actor) { return SL::PushPresent(actor, &Behavior_DrillHold); }

BEHAVIOR_ENTRY* Behavior_PushDrillStepToPoint(GAME_ACTOR* actor, const float point[4]) {
  if (!point) return nullptr;
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_DrillStepToPoint, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutPoint(l.entry, 0, point);
  Behavior_PutFloat(l.entry, 4, SL::Now() + 1.0f);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillRecordMove(GAME_ACTOR* actor) {
  return SL::PushPresent(actor, &Behavior_DrillRecordMove);
}

BEHAVIOR_ENTRY* Behavior_PushDrillTimedMoveTo(GAME_ACTOR* actor, const float point[4], int32_t a, int32_t b, int32_t c,
                                              float t) {
  if (!point) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_DrillTimedMoveTo, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  const float now = SL::Now();
  Behavior_PutPoint(e, 0, point);
  Behavior_PutWord(e, 8, a);
  Behavior_PutWord(e, 9, b);
  Behavior_PutWord(e, 10, c);
  Behavior_PutFloat(e, 11, t);
  Behavior_PutFloat(e, 12, now + t);
  Behavior_PutFloat(e, 13, now);
  Behavior_PutPoint(e, 4, SL::Position(actor));
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushDrillRoutine(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_DrillRoutine, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutFloat(l.entry, 0, BEHAVIOR_NOT_SET);
  Behavior_PutFloat(l.entry, 1, BEHAVIOR_NOT_SET);
  Behavior_PutWord(l.entry, 2, 0);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillLeadIn(GAME_ACTOR* actor) { return SL::PushPresent(actor, &Behavior_DrillLeadIn); }
BEHAVIOR_ENTRY* Behavior_PushDrillSpotCheck(GAME_ACTOR* actor) {
  return SL::PushPresent(actor, &Behavior_DrillSpotCheck);
}

namespace scene_launchers_local {
BEHAVIOR_ENTRY* PushDrillDefend(GAME_ACTOR* actor, int32_t loud) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_DrillDefend, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutFloat(l.entry, 0, BEHAVIOR_NO_TIME);
  Behavior_PutWord(l.entry, 1, loud);
  return l.entry;
}
BEHAVIOR_ENTRY* PushNoEndTime(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, row, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutFloat(l.entry, 0, BEHAVIOR_NO_TIME);
  return l.entry;
}
}  // namespace scene_launchers_local

BEHAVIOR_ENTRY* Behavior_PushDrillDefend(GAME_ACTOR* actor) { return SL::PushDrillDefend(actor, 1); }
BEHAVIOR_ENTRY* Behavior_PushDrillDefendQuiet(GAME_ACTOR* actor) { return SL::PushDrillDefend(actor, 0); }
BEHAVIOR_ENTRY* Behavior_PushDrillDefendOpponent(GAME_ACTOR* actor) {
  return SL::PushNoEndTime(actor, &Behavior_DrillDefendOpponent);
}

BEHAVIOR_ENTRY* Behavior_PushDrillMixedStart(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_DrillMixedStart, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  int32_t mode = GameType_GetDrillMode();
  if (mode == 5) mode = static_cast<int32_t>(Behavior_LaunchDraw() % 3u) + 1;
  Behavior_PutWord(l.entry, 0, mode);
  Behavior_PushHandlerOptions(actor);
  Behavior_PushLooseBallChase(actor, 1);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillAttackAfter(GAME_ACTOR* actor, float delay) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_DrillAttackAfter, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutFloat(l.entry, 0, SL::Now() + delay);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillDefendB(GAME_ACTOR* actor) { return SL::PushNoEndTime(actor, &Behavior_DrillDefendB); }

BEHAVIOR_ENTRY* Behavior_PushDrillTimedValue(GAME_ACTOR* actor, int32_t value, float speed) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_DrillTimedValue, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutWord(l.entry, 0, value);
  Behavior_PutFloat(l.entry, 1, speed);
  Behavior_PutFloat(l.entry, 2, SL::Now() + 0.1f + SL::Random() * 0.9f);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillDefendC(GAME_ACTOR* actor) { return SL::PushPresent(actor, &Behavior_DrillDefendC); }

BEHAVIOR_ENTRY* Behavior_PushDrillDelayedLane(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_DrillDelayedLane, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutFloat(l.entry, 0, SL::Now() + 0.2f);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillConePass(GAME_ACTOR* actor, int32_t value) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_DrillConePass, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  const float now = SL::Now();
  Behavior_PutWord(l.entry, 0, value);
  Behavior_PutFloat(l.entry, 1, now + 1.5f);
  Behavior_PutFloat(l.entry, 2, now + 3.5f);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillChaseOrRun(GAME_ACTOR* actor) {
  return SL::PushPresent(actor, &Behavior_DrillChaseOrRun);
}
BEHAVIOR_ENTRY* Behavior_PushDrillGroupA(GAME_ACTOR* actor) { return SL::PushPresent(actor, &Behavior_DrillGroupA); }
BEHAVIOR_ENTRY* Behavior_PushDrillGroupB(GAME_ACTOR* actor) { return SL::PushPresent(actor, &Behavior_DrillGroupB); }
BEHAVIOR_ENTRY* Behavior_PushDrillGroupC(GAME_ACTOR* actor) { return SL::PushPresent(actor, &Behavior_DrillGroupC); }

BEHAVIOR_ENTRY* Behavior_PushRunMove114Chase(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_RunMove114Chase, BEHAVIOR_PRESENCE_REFRESH);
  if (!l.entry) return nullptr;
  Behavior_PutWord(l.entry, 1, 0);
  Behavior_PutWord(l.entry, 2, 0);
  float basket[4] = {0.0f, 0.0f, static_cast<float>(Behavior_GetTeamDirection(actor)) * SL::kBasketZ, 1.0f};
  const float run = 91.44f + SL::Random() * 335.28f;
  Behavior_PutFloat(l.entry, 0, std::fmin(run, Player_GetDistanceToPoint(actor, basket)));
  if (actor->controller) actor->controller->buttons |= 1u << 4;
  Behavior_SaveControl(actor);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillSequence(GAME_ACTOR* actor) { return SL::PushPresent(actor, &Behavior_DrillSequence); }

BEHAVIOR_ENTRY* Behavior_PushGameTypeRoamA(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_GameTypeRoamA, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutPoint(l.entry, 0, SL::Position(actor));
  Behavior_PutPoint(l.entry, 4, SL::Position(actor));
  Behavior_PutFloat(l.entry, 8, SL::Now() + 1.0f + SL::Random() * 1.5f);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushGameTypeRoamB(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_GameTypeRoamB, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutPoint(l.entry, 0, SL::Position(actor));
  Behavior_PutPoint(l.entry, 4, SL::Position(actor));
  Behavior_PutWord(l.entry, 8, 0);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushGameTypeGuard(GAME_ACTOR* actor, int32_t flag, int32_t value) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_GameTypeGuard, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  const float now = SL::Now();
  Behavior_PutFloat(l.entry, 8, now + 1.0f + SL::Random() * 1.5f);
  Behavior_PutFloat(l.entry, 9, now + 10.0f);
  Behavior_PutWord(l.entry, 12, flag & 1);
  Behavior_PutWord(l.entry, 13, value);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushGameTypeWaitPush(GAME_ACTOR* actor) { return SL::PushTimedRoam(actor, &Behavior_GameTypeWaitPush); }
BEHAVIOR_ENTRY* Behavior_PushGameTypeDefend(GAME_ACTOR* actor) { return SL::PushPresent(actor, &Behavior_GameTypeDefend); }
BEHAVIOR_ENTRY* Behavior_PushTimedHolderMove17(GAME_ACTOR* actor) {
  return SL::PushTimedRoam(actor, &Behavior_TimedHolderMove17);
}
BEHAVIOR_ENTRY* Behavior_PushGameTypeChase(GAME_ACTOR* actor) { return SL::PushTimedRoam(actor, &Behavior_GameTypeChase); }

BEHAVIOR_ENTRY* Behavior_PushGameTypeSteerTo(GAME_ACTOR* actor, const float point[4]) {
  if (!point) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_GameTypeSteerTo, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
  if (!e) return nullptr;
  Behavior_SetAssistMark(actor, 11);
  Behavior_PutPoint(e, 4, point);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushChaseBall2(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t slot, int32_t c) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ChaseBall2, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  Behavior_PutWord(e, 0, slot);
  Behavior_PutActor(e, 1, other == actor ? nullptr : other);
  Behavior_PutWord(e, 2, actor->controller ? static_cast<int32_t>(actor->controller->move_locks) : 0);
  Behavior_PutWord(e, 3, c);
  if (actor->controller) actor->controller->assist_flags |= 1u << 3;
  actor->slot_claim = (actor->slot_claim & 0x80000000u) | (1u << (static_cast<uint32_t>(slot) & 31u));
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushGameTypeMark(GAME_ACTOR* actor, int32_t data) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_GameTypeMark, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutPoint(e, 0, SL::Position(actor));
  Behavior_PutWord(e, 10, data);
  Behavior_PutFloat(e, 11, BEHAVIOR_NO_TIME);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkOffAt0635(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_WalkOffAt0635, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  Behavior_SetAssistMark(actor, 11);
  if (actor->anim_state) actor->anim_state->flag_word1 |= 1u << 21;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushRatingApproach(GAME_ACTOR* actor, int32_t slot, int32_t a, int32_t b) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_RatingApproach, BEHAVIOR_PRESENCE_REFRESH);
  if (!l.entry) return nullptr;
  actor->slot_claim |= 1u << (static_cast<uint32_t>(slot) & 31u);
  Behavior_PutWord(l.entry, 0, slot);
  Behavior_PutWord(l.entry, 1, a);
  Behavior_PutWord(l.entry, 2, b);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushGameTypeAttackMid(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_GameTypeAttackMid, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  const float* p = SL::Position(actor);
  const float z = static_cast<float>(Behavior_GetTeamDirection(actor)) * SL::kBasketZ;
  const float mid[4] = {p[0] * 0.5f, 0.0f, (p[2] + z) * 0.5f, 1.0f};
  Behavior_PushPostUpSet(actor, mid);
  // The sequence lands above the new entry, which keeps its place.
  Behavior_PutWord(l.entry, 8, 0);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushApproachThenStep(GAME_ACTOR* actor, const float point[4], int32_t facing, float near,
                                              float far) {
  if (!point) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ApproachThenStep, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutPoint(e, 0, point);
  Behavior_PutWord(e, 4, facing);
  Behavior_PutFloat(e, 5, near);
  Behavior_PutFloat(e, 6, far > 0.0f ? far : 182.88f);
  Behavior_PutWord(e, 7, 0);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushIdleSetStackBit0(GAME_ACTOR* actor) {
  if (!actor || !actor->behavior_stack) return nullptr;
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &Behavior_IdleSetStackBit0)) return e;
  return Behavior_Launch(actor, &Behavior_IdleSetStackBit0, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
}

int32_t Behavior_PushIdleClearStackBit0(GAME_ACTOR* actor) {
  if (!actor || !actor->behavior_stack) return 0;
  if (Behavior_FindEntry(actor, &Behavior_IdleClearStackBit0)) return 1;
  // A defender already running a defensive row keeps it.
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  if (top && top->row && (top->row->flags & BEHAVIOR_ROW_DEFENCE)) return 1;
  return Behavior_Launch(actor, &Behavior_IdleClearStackBit0, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry ? 1 : 0;
}
