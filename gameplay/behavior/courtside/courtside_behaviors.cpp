#include "gameplay/behavior/courtside/courtside_behaviors.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/courtside/hook_sets.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/modules/module_start.h"
#include "gameplay/behavior/launchers/scene_launchers.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/behavior/launchers/stand_spots.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"

namespace courtside_behaviors_local {

float crew_next_route = 0.0f;

constexpr int32_t kStateLive = 10;
constexpr int32_t kStateThrowIn = 14;
constexpr int32_t kStateSeventeen = 17;
constexpr int32_t kFaceButton = 1 << 5;
constexpr int32_t kClipCategory = 0x3e;
constexpr float kMateReach = 457.2f;
constexpr float kCourtX = 762.0f;
constexpr float kCourtZ = 1432.56f;
constexpr float kCrowdX = 822.96f;
constexpr float kCrowdZ = 1493.52f;
constexpr float kToLongAxis = 60.96f;
constexpr float kMarkerEndZ = 716.28f;
constexpr float kNearEndZ = 609.6f;
constexpr float kLeaveX = 152.4f;
constexpr int32_t kCrewMarkers = 5;
constexpr int32_t kCrewSmallMove = 159;

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
float Now() { return GameTimer_GetRootSeconds(); }
int32_t GameState() { return GameType_GetCurrentStateId(); }

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

float Planar(const GAME_ACTOR* a, const float p[4]) {
  const float* q = Position(a);
  return Util_Hypot(p[0] - q[0], p[2] - q[2]);
}

int32_t HeadingTo(const GAME_ACTOR* a, const float p[4]) {
  const float* q = Position(a);
  return static_cast<int32_t>(Util_Atan2Angle16(p[0] - q[0], p[2] - q[2]));
}

int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }

void Copy4(float* to, const float* from) {
  for (int32_t k = 0; k < 4; ++k) to[k] = from[k];
}

void Request(GAME_ACTOR* a, int32_t move) { Behavior_WriteRequestedMove(a ? a->controller : nullptr, move); }

void Stick(GAME_ACTOR* a, float magnitude) {
  if (a && a->controller) a->controller->stick_magnitude = magnitude;
}

// Turning toward a facing with the stick: button bit 5, full magnitude.
void Steer(GAME_ACTOR* a, int32_t angle) {
  ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  if (!c) return;
  c->buttons |= kFaceButton;
  c->stick_angle = angle;
  c->stick_magnitude = 1.0f;
}

// The seat rule: 1 (and move 150 requested) while the actor is not standing.
int32_t SeatRule(GAME_ACTOR* a) {
  if (Behavior_IsStanding(a)) return 0;
  Request(a, 150);
  return 1;
}

// The heading record's flag bit 0: a pose blend is active.
int32_t Blending(const GAME_ACTOR* a) { return a && a->anim_player && (a->anim_player->player_flags & 1u) ? 1 : 0; }

// Places the actor on its stand spot at once, facing its stand heading.
void PlaceOnStandSpot(GAME_ACTOR* a, const float spot[4], int32_t heading) {
  if (!a || !a->physics) return;
  a->physics->teleport = 1;
  Actor_MoveBy(a, spot[0] - a->physics->position[0], spot[2] - a->physics->position[2]);
  Anim_ResetMoveSpring(a);
  if (a->anim_state) a->anim_state->behavior_hint = 0;
  Anim_TurnActorTo(a, heading);
}

BEHAVIOR_ENTRY* PushFrozen(GAME_ACTOR* a) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(a, &Behavior_FaceAwayFrozen);
  Behavior_SetWordFloat(Behavior_EntryParams(e), 0, Now() + 3.0f + 5.0f * Draw());
  return e;
}

void StartSeated(GAME_ACTOR* a) {
  Behavior_ClearStack(a);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(a, &Behavior_SeatedSpectatorIdle);
  Behavior_SetWordFloat(Behavior_EntryParams(e), 0, Now() + 10.0f + 5.0f * Draw());
}

// x moved 60.96 toward the court's long axis.
float TowardLongAxis(float x) { return x > 0.0f ? x - kToLongAxis : x + kToLongAxis; }
float MarkerEnd(float z) { return z > 0.0f ? kMarkerEndZ : -kMarkerEndZ; }

// The walk of the crew's launchers (heading and flag word 16 beside the
// launch's words).
BEHAVIOR_ENTRY* PushMoveThenAct(GAME_ACTOR* a, const float point[4], int32_t heading, int32_t f13, int32_t f15,
                                int32_t f16) {
  BEHAVIOR_ENTRY* e = Behavior_PushMoveToPointThenAct(a, point, 1.0f, 0, f13, f15);
  Behavior_PutWord(e, 5, heading);
  Behavior_PutWord(e, 16, f16);
  return e;
}

void PushCrewIdle(GAME_ACTOR* a, int32_t side_mark) {
  Behavior_ClearStack(a);
  BEHAVIOR_CREW_IDLE_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_CREW_IDLE_PARAMS>(Behavior_PushUnderPinned(a, &Behavior_CrewIdle));
  if (!p) return;
  p->decision_time = Now() + 3.0f + 5.0f * Draw();
  p->side_mark = side_mark;
}

int32_t NearMarkerLine(const GAME_ACTOR* a) {
  float m0[4];
  return Behavior_GetCrewMarker(0, m0) && Behavior_IsWithinSideReach(a);
}

void StartCrowdIdle(GAME_ACTOR* a) {
  Behavior_ClearStack(a);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(a, &Behavior_CrowdIdle);
  Behavior_SetWordFloat(Behavior_EntryParams(e), 0, Now() + 10.0f + 5.0f * Draw());
}

// The sideline facing slots: stroll to the point, then face it.
void FaceSidelinePoint(GAME_ACTOR* a, int32_t slot) {
  if (!a) return;
  Behavior_ClearStack(a);
  float p[4];
  Behavior_GetSideStandSpot(a, p);
  const float own_z = Position(a)[2];
  if (slot == 10) {
    p[2] = own_z;
  } else {
    const int32_t near_end = slot == 11 ? own_z < 0.0f : own_z > 0.0f;
    const float z = near_end ? kNearEndZ : kCourtZ;
    p[2] = p[2] > 0.0f ? z : -z;
  }
  BEHAVIOR_FACE_POINT_PARAMS* f =
      Behavior_GetParams<BEHAVIOR_FACE_POINT_PARAMS>(Behavior_PushUnderPinned(a, &Behavior_FacePoint));
  if (f) {
    Copy4(f->point, p);
    f->purpose = slot;
  }
  Behavior_PushStrollToPoint(a, p);
}

BEHAVIOR_ENTRY* PushSidelineIdleWith(GAME_ACTOR* a, int32_t returning) {
  if (!a) return nullptr;
  Behavior_ClearStack(a);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(a, &Behavior_SidelineIdle);
  if (BEHAVIOR_SIDELINE_IDLE_PARAMS* p = Behavior_GetParams<BEHAVIOR_SIDELINE_IDLE_PARAMS>(e)) {
    p->decision_time = Now() + 8.0f + 7.0f * Draw();
    p->returning = returning;
  }
  return e;
}

}  // namespace courtside_behaviors_local

namespace CBL = courtside_behaviors_local;

// ------------------------------------------------- updates

int32_t Behavior_UpdateSeatedSpectatorIdle(GAME_ACTOR* actor, void* params) {
  const ANIM_STATE* st = actor->anim_state;
  if (!st || st->desc != Anim_GetMoveState(155)) {
    float spot[4];
    int32_t heading = 0;
    if (Player_GetKindStandPosition(actor, spot, &heading) != PLAYER_STAND_NONE &&
        CBL::Planar(actor, spot) > BEHAVIOR_SPECTATOR_PLACE_DISTANCE)
      CBL::PlaceOnStandSpot(actor, spot, heading);
    if (Behavior_IsStanding(actor)) {
      CBL::Request(actor, 158);
      return BEHAVIOR_STAY;
    }
  }
  const float now = CBL::Now();
  if (now > Behavior_GetWordFloat(params, 0)) {
    Behavior_SetWordFloat(params, 0, now + 5.0f + 5.0f * CBL::Draw());
    if (CBL::GameState() == CBL::kStateSeventeen || CBL::Draw() < 0.6f)
      Behavior_PushMoveAtTime(actor, now + CBL::Draw(), 155);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFaceCourtCentre(GAME_ACTOR* actor, void*) {
  CBL::Stick(actor, 0.0f);
  if (CBL::SeatRule(actor)) return BEHAVIOR_STAY;
  if (Anim_GetStateCategory(actor) == CBL::kClipCategory) return BEHAVIOR_STAY;
  float own[4];
  CBL::Copy4(own, CBL::Position(actor));
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(Util_Atan2Angle16(own[0], own[2])) + 0x8000));
  if (!Anim_SetActionTarget(actor, own, 13, d)) Actor_StepToPoint(actor, own, d, 0);
  if (CBL::AbsDiff(d, Anim_GetActorFacing(actor)) <= BEHAVIOR_FACE_TOLERANCE) return BEHAVIOR_POP_AND_RUN;
  CBL::Steer(actor, d);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFacePoint(GAME_ACTOR* actor, void* params) {
  if (CBL::SeatRule(actor)) return BEHAVIOR_STAY;
  const BEHAVIOR_FACE_POINT_PARAMS* p = static_cast<const BEHAVIOR_FACE_POINT_PARAMS*>(params);
  const int32_t h = CBL::HeadingTo(actor, p->point);
  const int32_t facing = Anim_GetActorFacing(actor);
  if (CBL::AbsDiff(h, facing) > BEHAVIOR_FACE_TOLERANCE) {
    CBL::Steer(actor, h);
    float own[4];
    CBL::Copy4(own, CBL::Position(actor));
    Actor_StepToPoint(actor, own, h, 0);
  } else if (ACTOR_CONTROLLER* c = actor->controller) {
    c->buttons &= ~static_cast<uint32_t>(CBL::kFaceButton);
    c->stick_angle = facing;
    c->stick_magnitude = 0.0f;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateSidelineClipAtTime(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SIDELINE_CLIP_PARAMS* p = static_cast<BEHAVIOR_SIDELINE_CLIP_PARAMS*>(params);
  CBL::Stick(actor, 0.0f);
  const ANIM_STATE* st = actor->anim_state;
  if (Anim_GetStateCategory(actor) == CBL::kClipCategory || (st && st->desc == &ANIM_STATE_BENCH_SIT_DOWN))
    return BEHAVIOR_STAY;
  const float now = CBL::Now();
  auto playing = [&] {
    return st && st->desc == &ANIM_STATE_CLIP_UNTIL_STICK && Behavior_GetWord(st->params, 0) == p->kind;
  };
  if (p->start_time > 0.0f && now - 1.0f > p->start_time) return BEHAVIOR_POP;  // never started in time
  if (p->start_time == -1.0f) return playing() ? BEHAVIOR_STAY : BEHAVIOR_POP;
  if (now > p->start_time && !CBL::Blending(actor)) {
    Anim_StartTableClip(actor, p->kind);
    if (playing()) p->start_time = -1.0f;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateCrewIdle(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_CREW_IDLE_PARAMS* p = static_cast<BEHAVIOR_CREW_IDLE_PARAMS*>(params);
  const int32_t state = CBL::GameState();
  const int32_t s17 = state == CBL::kStateSeventeen;
  // The crew actors keep no court slot, so there is no slot word to clear.
  if (state == CBL::kStateLive && Behavior_IsInsideCourtBounds(CBL::Position(actor))) {
    Behavior_RunHookSlot(&BEHAVIOR_CREW_HOOKS, 1, actor);
    return BEHAVIOR_STAY;
  }
  if (state == CBL::kStateThrowIn) return BEHAVIOR_STAY;
  CBL::Stick(actor, 0.0f);
  const float now = CBL::Now();
  if (!(now > p->decision_time) && !s17) return BEHAVIOR_STAY;
  p->decision_time = now + 10.0f + 5.0f * CBL::Draw();
  float m0[4];
  if (Behavior_GetCrewMarker(0, m0) && now > CBL::crew_next_route && !s17 && p->side_mark == 1) {
    const RULES_STATE* r = Rules_GetState();
    if (Rules_GetGameClock() < 60.0f || CBL::Draw() < 0.5f || r->period >= 4) {
      Behavior_RunSideHookByIndex(1);
      if (Behavior_IsWithinSideReach(actor)) Behavior_PushCrewMarkerRoute(actor);
      CBL::crew_next_route = now + BEHAVIOR_CREW_ROUTE_INTERVAL;
      return BEHAVIOR_STAY;
    }
  }
  if (s17 || CBL::Draw() < 0.8f) {
    Behavior_PushCrewGroundMove(actor, CBL::kCrewSmallMove);
    if (p->side_mark == 1)
      Behavior_PushCrewGoToMarkerEnd(actor);
    else
      Behavior_PushCrewGoHome(actor);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateCrewFaceCourt(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_CREW_FACE_PARAMS* p = static_cast<const BEHAVIOR_CREW_FACE_PARAMS*>(params);
  float own[4];
  CBL::Copy4(own, CBL::Position(actor));
  int32_t d = p->facing;
  if (p->by_sector) {
    float target[4] = {own[0], 0.0f, 0.0f, 1.0f};
    if (std::fabs(own[0]) > BEHAVIOR_CREW_DIAGONAL * std::fabs(own[2])) {
      target[0] = 0.0f;
      target[2] = own[2];
    }
    d = CBL::HeadingTo(actor, target);
  }
  if (!CBL::Blending(actor)) Actor_StepToPoint(actor, own, d, 0);
  if (CBL::AbsDiff(d, Anim_GetActorFacing(actor)) <= BEHAVIOR_FACE_TOLERANCE) return BEHAVIOR_POP_AND_RUN;
  CBL::Steer(actor, d);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateCrowdIdle(GAME_ACTOR* actor, void* params) {
  const float* pos = CBL::Position(actor);
  const int32_t inside = std::fmin(CBL::kCrowdX - std::fabs(pos[0]), CBL::kCrowdZ - std::fabs(pos[2])) >= 0.0f;
  const ANIM_STATE* st = actor->anim_state;
  if (inside && !(st && st->desc == Anim_GetMoveState(167))) {
    float spot[4];
    int32_t heading = 0;
    if (Player_GetKindStandPosition(actor, spot, &heading) != PLAYER_STAND_NONE)
      CBL::PlaceOnStandSpot(actor, spot, heading);
  }
  CBL::Stick(actor, 0.0f);
  const float now = CBL::Now();
  if (now > Behavior_GetWordFloat(params, 0)) Behavior_SetWordFloat(params, 0, now + 5.0f + 5.0f * CBL::Draw());
  return BEHAVIOR_STAY;
}

// ------------------------------------------------- hooks

void Behavior_SpectatorStart(GAME_ACTOR* actor) { CBL::StartSeated(actor); }

void Behavior_SpectatorCheer(GAME_ACTOR* actor) {
  CBL::StartSeated(actor);
  Behavior_PushMoveAtTime(actor, CBL::Now() + 0.5f * CBL::Draw(), 156);
}

void Behavior_SpectatorRushCourt(GAME_ACTOR* actor) {
  CBL::StartSeated(actor);
  Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_TO_CENTRE);
}

void Behavior_PerformerStart(GAME_ACTOR* actor) {
  Behavior_ClearStack(actor);
  CBL::PushFrozen(actor);
}

void Behavior_PerformerTakePlace(GAME_ACTOR* actor) {
  if (!actor) return;
  Behavior_ClearStack(actor);
  CBL::PushFrozen(actor);
  Behavior_PushUnderPinned(actor, &Behavior_FaceCourtCentre);
  float spot[4];
  int32_t heading = 0;
  Player_GetKindStandPosition(actor, spot, &heading);
  Behavior_PerformerWalkOrFreeze(actor, spot, 1.0f, heading);
}

void Behavior_SidelineGoToReferee(GAME_ACTOR* actor) {
  if (Behavior_IsLateCloseGame(actor)) Behavior_PushGoToSidelineSeat(actor);
}

void Behavior_SidelineFaceBaseline(GAME_ACTOR* actor) { CBL::FaceSidelinePoint(actor, 10); }
void Behavior_SidelineFaceEndA(GAME_ACTOR* actor) { CBL::FaceSidelinePoint(actor, 11); }
void Behavior_SidelineFaceEndB(GAME_ACTOR* actor) { CBL::FaceSidelinePoint(actor, 12); }

void Behavior_SidelineReturnToSpot(GAME_ACTOR* actor) {
  if (!actor || Behavior_GetLastHookSlot(actor) == 13) return;
  float target[4];
  Player_GetStandTarget(actor, 1, target);
  Behavior_AdjustStandSpot(actor, target, 0);
  Behavior_PushSidelineIdleReturning(actor);
  Behavior_PushStrollToPoint(actor, target);
}

void Behavior_CrewStart(GAME_ACTOR* actor) {
  if (!actor) return;
  CBL::PushCrewIdle(actor, 0);
  Behavior_PushCrewGoHome(actor);
}

void Behavior_CrewStartNearMarker(GAME_ACTOR* actor) {
  if (!actor) return;
  CBL::PushCrewIdle(actor, 1);
  Behavior_PushCrewGoToMarkerEnd(actor);
}

void Behavior_CrewClearFloor(GAME_ACTOR* actor) {
  if (!actor) return;
  CBL::PushCrewIdle(actor, 0);
  Behavior_PushCrewGoHome(actor);
  if (Behavior_IsInsideCourtBounds(CBL::Position(actor))) {
    float s[4];
    int32_t heading = 0;
    Player_GetKindStandPosition(actor, s, &heading);
    const float out[4] = {s[0] < 0.0f ? -CBL::kLeaveX : CBL::kLeaveX, 0.0f, s[2] < 0.0f ? -CBL::kCourtZ : CBL::kCourtZ,
                          1.0f};
    CBL::PushMoveThenAct(actor, out, 0, 0, 0, 0);
  }
  float m4[4];
  if (CBL::NearMarkerLine(actor) && Behavior_GetCrewMarker(4, m4)) Behavior_PushCrewMarkerRoute(actor);
}

void Behavior_CrewAfterBasket(GAME_ACTOR* actor) {
  if (!actor) return;
  float m4[4];
  if (CBL::NearMarkerLine(actor) && Behavior_GetCrewMarker(4, m4))
    Behavior_CrewStartNearMarker(actor);
  else
    Behavior_CrewStart(actor);
  if (actor->anim_state && actor->anim_state->busy_time > 0.0f) return;
  Behavior_PushCrewGroundMove(actor, CBL::kCrewSmallMove);
  if (Behavior_IsWithinSideReach(actor))
    Behavior_PushCrewGoToMarkerEnd(actor);
  else
    Behavior_PushCrewGoHome(actor);
}

void Behavior_CrowdStart(GAME_ACTOR* actor) {
  if (actor) CBL::StartCrowdIdle(actor);
}

void Behavior_CrowdStir(GAME_ACTOR* actor) {
  if (!actor) return;
  CBL::StartCrowdIdle(actor);
  if (!(CBL::Draw() < 0.7f)) return;
  Behavior_PushUnderPinned(actor, &Behavior_RequestMove167);
  BEHAVIOR_ENTRY* wait = Behavior_PushUnderPinned(actor, &Behavior_WaitUntil);
  Behavior_SetWordFloat(Behavior_EntryParams(wait), BEHAVIOR_WAIT_END_WORD, CBL::Now() + 1.0f + 2.0f * CBL::Draw());
}

// ------------------------------------------------- launchers

BEHAVIOR_ENTRY* Behavior_PushStrollToPoint(GAME_ACTOR* actor, const float point[4]) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_StrollToPoint, BEHAVIOR_PRESENCE_REPLACE_TOP).entry;
  if (float* p = Behavior_GetParams<float>(e); p && point) CBL::Copy4(p, point);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushSidelineWatch(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_SidelineWatchPossession, BEHAVIOR_PRESENCE_REPLACE_TOP).entry;
  if (BEHAVIOR_SIDELINE_WATCH_PARAMS* p = Behavior_GetParams<BEHAVIOR_SIDELINE_WATCH_PARAMS>(e)) {
    const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
    p->delay_end = 0.0f;
    p->offence = offence ? offence->side_index + 1 : 0;
  }
  return e;
}

void Behavior_PushSidelineIdle(GAME_ACTOR* actor) { CBL::PushSidelineIdleWith(actor, 0); }
void Behavior_PushSidelineIdleReturning(GAME_ACTOR* actor) { CBL::PushSidelineIdleWith(actor, 1); }

BEHAVIOR_ENTRY* Behavior_PushGoToSidelineSeat(GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_d = FLT_MAX;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    if (Behavior_FindEntry(r, &Behavior_RaceForBall)) continue;
    const float d = CBL::Planar(actor, CBL::Position(r));
    if (d < best_d) {
      best_d = d;
      best = r;
    }
  }
  if (!best) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_GoToSidelineSeat);
  Behavior_SetWord(Behavior_EntryParams(e), 0, static_cast<int32_t>(Behavior_ActorWord(best)));
  return e;
}

void Behavior_PerformerWalkOrFreeze(GAME_ACTOR* actor, const float spot[4], float magnitude, int32_t heading) {
  if (!actor || !spot) return;
  if (CBL::Planar(actor, spot) < BEHAVIOR_COURTSIDE_NEAR) {
    Behavior_ClearStack(actor);
    CBL::PushFrozen(actor);
    return;
  }
  BEHAVIOR_WAYPOINT_WALK_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_WAYPOINT_WALK_PARAMS>(Behavior_PushUnderPinned(actor, &Behavior_WalkWaypoints));
  if (!p) return;
  CBL::Copy4(p->point, spot);
  p->heading = heading;
  p->magnitude = magnitude;
  p->waypoint = Player_FindNearestWaypoint(actor);
}

BEHAVIOR_ENTRY* Behavior_PushCrewGroundMove(GAME_ACTOR* actor, int32_t move) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_RequestMoveOnGround, BEHAVIOR_PRESENCE_REPLACE_TOP).entry;
  if (BEHAVIOR_MOVE_WORDS* p = Behavior_GetParams<BEHAVIOR_MOVE_WORDS>(e)) {
    p->time = 0.0f;
    p->move = move;
  }
  return e;
}

void Behavior_PushCrewGoHome(GAME_ACTOR* actor) {
  if (!actor) return;
  Behavior_SetWord(Behavior_EntryParams(Behavior_PushUnderPinned(actor, &Behavior_CrewFaceCourt)), 1, 1);
  float spot[4];
  int32_t heading = 0;
  Player_GetKindStandPosition(actor, spot, &heading);
  if (CBL::Planar(actor, spot) > BEHAVIOR_COURTSIDE_NEAR) CBL::PushMoveThenAct(actor, spot, heading, 0, 0, 1);
}

void Behavior_PushCrewGoToMarkerEnd(GAME_ACTOR* actor) {
  if (!actor) return;
  Behavior_SetWord(Behavior_EntryParams(Behavior_PushUnderPinned(actor, &Behavior_CrewFaceCourt)), 1, 1);
  float m[4];
  if (!Behavior_GetCrewMarker(4, m)) return;
  m[0] = CBL::TowardLongAxis(m[0]);
  m[2] = CBL::MarkerEnd(m[2]);
  if (CBL::Planar(actor, m) > BEHAVIOR_COURTSIDE_NEAR) CBL::PushMoveThenAct(actor, m, 0, 1, 1, 0);
}

void Behavior_PushCrewMarkerRoute(GAME_ACTOR* actor) {
  if (!actor) return;
  Behavior_PushCrewGoHome(actor);
  for (int32_t i = 0; i < CBL::kCrewMarkers; ++i) {
    float m[4];
    if (!Behavior_GetCrewMarker(i, m)) continue;
    if (i >= 3) m[0] = CBL::TowardLongAxis(m[0]);
    if (i == 4) m[2] = CBL::MarkerEnd(m[2]);
    CBL::PushMoveThenAct(actor, m, 0, 0, i > 2 ? 1 : 0, 0);
  }
}

// ------------------------------------------------- conditions and state

int32_t Behavior_PerformerHasCloseMate(GAME_ACTOR* actor) {
  if (!actor || (actor->anim_state && actor->anim_state->idle_time > 0.0f)) return 0;
  for (GAME_ACTOR* o = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER); o; o = Actor_GetNextOfKind(o)) {
    if (o == actor || (o->anim_state && o->anim_state->idle_time > 0.0f)) continue;
    if (CBL::Planar(actor, CBL::Position(o)) < CBL::kMateReach) return 1;
  }
  return 0;
}

int32_t Behavior_IsInsideCourtBounds(const float point[4]) {
  if (!point) return 0;
  return std::fmin(CBL::kCourtX - std::fabs(point[0]), CBL::kCourtZ - std::fabs(point[2])) >= 0.0f ? 1 : 0;
}

float Behavior_GetCrewNextRouteTime() { return CBL::crew_next_route; }

void Behavior_ResetCourtsideBehaviors() { CBL::crew_next_route = 0.0f; }
