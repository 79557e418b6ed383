#include "gameplay/behavior/restarts/restart_hold_rows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/jump_reach.h"
#include "gameplay/ball/plays/screen_spots.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_support.h"
#include "gameplay/behavior/launchers/scene_launchers.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/players/order/play_guide.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/dead_ball_sequence.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"

namespace restart_hold_rows_local {

namespace RS = restart_support;

constexpr int32_t kJumpBall = 7;
constexpr int32_t kInbound = 8;
constexpr int32_t kScripted = 17;
constexpr int32_t kTipMove = 121;
constexpr int32_t kHumanJumps = 4;
constexpr int32_t kAttemptsForAll = 3;
constexpr uint32_t kAssistBit17 = 0x20000u;
constexpr int32_t kStandUpMove = 150;
constexpr int32_t kTrioCategory = 0x42;
constexpr int32_t kScreenCheckCategory = 0x2d;
constexpr int32_t kTurnMove = 94;
constexpr int32_t kTakeMove = 112;
constexpr float kTurnTime = 3.0f;
constexpr int32_t kFacingLow = 7282;
constexpr int32_t kFacingHigh = 25486;
constexpr float kScreenReach = 243.84f;
constexpr uint32_t kGuideStepBit = 1u << 16;
constexpr uint32_t kMarkB30 = 1u << 30;
constexpr uint32_t kMarkA29 = 1u << 29;
constexpr int32_t kGuideMode2 = 2;
constexpr int32_t kWaitWord = 5;
constexpr int32_t kLineReadyWord = 7;
constexpr int32_t kTeamModeA = 3;
constexpr int32_t kTeamModeB = 4;
constexpr float kBaselineZ = 1432.56f;
constexpr uint16_t kSpotObstacleMask = 1u << 5;

BEHAVIOR_TRIO_REQUEST trio = {};

void MarkJumpHold(GAME_ACTOR* a) { RS::SetAnimFlags(a, BEHAVIOR_JUMP_HOLD_MARK, 1); }

bool GroupPoseRequested() {
  const ANIM_GROUP_POSE_STATE* s = Anim_GetGroupPoseState();
  const ANIM_GROUP_REQUEST* r = Anim_GetGroupRequest();
  return s && r && s->active && r->row;
}

int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }

bool InCategory(const GAME_ACTOR* a, std::initializer_list<int32_t> cs) {
  const int32_t c = Category(a);
  for (int32_t k : cs)
    if (c == k) return true;
  return false;
}

// The guide marking of the dead-ball look.
bool GuideMarks() {
  GAME_ACTOR* first_human = nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !first_human; p = Actor_GetNextOfKind(p))
    if (p->controller && p->controller->user_slot != -1) first_human = p;
  if (!first_human || !Rules_GetState()->dead_ball_state) return false;
  const PLAYER_PLAY_GUIDE* g = Player_GetPlayGuide();
  if (g->mode != kGuideMode2 || g->featured != first_human) return false;
  const DEAD_BALL_SEQUENCE* step = Rules_GetDeadBallSequence();
  return step->is_over && (step->flags & kGuideStepBit);
}

GAME_ACTOR* LookOpponent(GAME_ACTOR* actor) {
  if (Rules_GetState()->dead_ball_state) return DeadBall_GetFacingOpponent(actor);
  if (!actor->team || !actor->team->opponent) return nullptr;
  for (GAME_ACTOR* o = actor->team->opponent->first_player; o; o = Actor_GetNextTeammate(o))
    if (Behavior_GetMatchupActor(o) == actor) return o;
  return nullptr;
}

}  // namespace restart_hold_rows_local

namespace RHR = restart_hold_rows_local;

const float BEHAVIOR_JUMP_REACTION_DELAYS[BEHAVIOR_JUMP_LEVELS][2] = {
    {0.1f, 0.2f}, {0.05f, 0.2f}, {0.0f, 0.16f}, {0.0f, 0.12f}, {0.0f, 0.08f}};

int32_t Behavior_GetJumpLevel() {
  if (CourtEval_IsDrillFlagSet(DRILL_FLAG_DEFAULT_SETTINGS)) return 1;
  return std::clamp(GameMode_GetScaleLevel(), 0, BEHAVIOR_JUMP_LEVELS - 1);
}

int32_t Behavior_UpdateStartPlayTransition(GAME_ACTOR* actor, void* params) {
  if (Behavior_IsComputerControlled(actor)) Behavior_PushTurnAndStartPlay(actor, Behavior_GetWord(params, 0));
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHoldWithStateFlag(GAME_ACTOR* actor, void*) {
  RHR::RS::SetStick(actor, 0.0f);
  if (!RHR::GroupPoseRequested()) {
    RHR::MarkJumpHold(actor);
    // The push clears the stack, so the result below applies to the tip
    // jump that replaced the hold.
    if (Behavior_AnyTimedMove121()) Behavior_PushTimedMove121(actor);
  }
  return RHR::RS::State() == RHR::kJumpBall ? BEHAVIOR_STAY : BEHAVIOR_POP;
}

int32_t Behavior_UpdateTimedMove121(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  const bool assisted = c && (c->assist_flags & RHR::kAssistBit17);
  if (r->jump_ball_attempts < RHR::kAttemptsForAll && !Behavior_IsComputerControlled(actor) && !assisted) {
    RHR::RS::RequestMove(actor, 0);
    if (c) c->mode = RHR::kHumanJumps;
    return BEHAVIOR_POP;
  }
  float jump_time = Behavior_GetWordFloat(params, 13);
  const float now = RHR::RS::Now();
  if (jump_time < 0.0f) {
    if (Ball_IsBallInJumpReach(actor)) {
      const float* d = BEHAVIOR_JUMP_REACTION_DELAYS[Behavior_GetJumpLevel()];
      Behavior_SetWordFloat(params, 13, now + d[0] + RHR::RS::Random() * (d[1] - d[0]));
    }
    RHR::MarkJumpHold(actor);
    return BEHAVIOR_STAY;
  }
  if (now > jump_time) {
    RHR::RS::SetStick(actor, 0.0f);
    RHR::RS::RequestMove(actor, RHR::kTipMove);
    RHR::RS::Unlock(actor);
    r->jump_ball_attempts = 0;
    return BEHAVIOR_POP;
  }
  RHR::MarkJumpHold(actor);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateTimedGroupMoment(GAME_ACTOR* actor, void* params) {
  if (actor && actor->body) actor->body->kind_mask = static_cast<uint16_t>(actor->body->kind_mask & ~BEHAVIOR_BODY_HALF_BIT7);
  if (actor && actor->anim_state && actor->anim_state->seat_state != 0) {
    RHR::RS::RequestMove(actor, RHR::kStandUpMove);
    return BEHAVIOR_STAY;
  }
  const float now = RHR::RS::Now();
  const int32_t started = Behavior_GetWord(params, 11);
  if (!started && now > Behavior_GetWordFloat(params, 5)) {
    Behavior_SetWord(params, 11, 1);
    if (!RHR::trio.started) {
      Anim_StartStagedTrio(RHR::trio.spot, RHR::trio.actors[0], RHR::trio.actors[1], RHR::trio.actors[2]);
      RHR::trio.started = 1;
      BEHAVIOR_GROUP_MOMENT* m = Behavior_GetGroupMoment();
      m->running = 1;
      const KZVECTOR4 centre{RHR::trio.spot[0], 0.0f, RHR::trio.spot[2], 1.0f};
      m->obstacle = Actor_AddCircleObstacle(&centre, BEHAVIOR_TRIO_OBSTACLE_RADIUS);
    }
    return BEHAVIOR_STAY;
  }
  if (!started) {
    if (GameType_IsActorInSpecialAnim(actor)) {
      RHR::RS::Unlock(actor);
      Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    }
    return BEHAVIOR_STAY;
  }
  return RHR::Category(actor) != RHR::kTrioCategory ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDeadBallLook(GAME_ACTOR* actor, void*) {
  RHR::RS::RequestMove(actor, 0);
  RHR::RS::SetStick(actor, 0.0f);
  RHR::RS::SetStickAngle(actor, 0);
  if (!actor) return BEHAVIOR_POP;
  const bool g = RHR::GuideMarks();
  PLAYER_PLAY_GUIDE* guide = Player_GetPlayGuide();
  if (!Actor_IsHoldingBall(actor)) {
    if (g) guide->mark_b |= RHR::kMarkB30;
    return BEHAVIOR_POP;
  }
  GAME_ACTOR* r = RHR::LookOpponent(actor);
  if (!r) {
    if (g) guide->mark_b |= RHR::kMarkB30;
    return BEHAVIOR_POP;
  }
  if (RHR::Category(r) == RHR::kScreenCheckCategory) {
    if (g) guide->mark_a |= RHR::kMarkA29;
    return BEHAVIOR_POP;
  }
  float pr[4];
  RHR::RS::Position(r, pr);
  GAME_ACTOR* chosen = nullptr;
  for (GAME_ACTOR* c = actor->team ? actor->team->first_player : nullptr; c && !chosen; c = Actor_GetNextTeammate(c)) {
    if (c->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR)) continue;
    float spot[4];
    int32_t facing = 0;
    if (!Ball_GetActorScreenSpot(c, spot, &facing)) continue;
    // The second of its timers: the time its stick has rested.
    if (c->anim_state && c->anim_state->idle_time > 0.0f) continue;
    if (PlayGuide_IsFeaturedInMode3(c)) {
      chosen = c;
      break;
    }
    float pc[4];
    RHR::RS::Position(c, pc);
    const int32_t gap = RHR::RS::AngleGap(RHR::RS::HeadingBetween(pr, pc), RHR::RS::Facing(r));
    if (gap >= RHR::kFacingLow && gap <= RHR::kFacingHigh && RHR::RS::Distance(r, pc) <= RHR::kScreenReach) chosen = c;
  }
  if (!chosen) return BEHAVIOR_STAY;
  float pc[4];
  RHR::RS::Position(chosen, pc);
  const int32_t a1 = RHR::RS::HeadingTo(actor, pr);
  const int32_t a2 = RHR::RS::HeadingTo(actor, pc);
  const int32_t q = static_cast<int16_t>(static_cast<uint16_t>(a1 + 0x4000));
  const int32_t e = static_cast<int16_t>(static_cast<uint16_t>(a2 - a1));
  RHR::RS::SetStickAngle(actor, (q < 0) != (e < 0) ? -q : q);
  RHR::RS::SetStick(actor, 1.0f);
  return BEHAVIOR_STAY;
}

void Behavior_DeadBallTakeThenMove112(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t* phase, float* timer) {
  if (!phase || !timer) return;
  if (*phase == 1) {
    if (RHR::InCategory(other, {10, 22, 23, 38, 39, 48})) {
      *timer = Behavior_RollBallTakeDelay(actor, other);
      *phase = 2;
    }
  } else if (*phase == 2) {
    if (*timer <= 0.0f) {
      RHR::RS::RequestMove(actor, RHR::kTakeMove);
      *phase = 3;
    } else {
      *timer -= RHR::RS::Step();
    }
  }
}

int32_t Behavior_DeadBallTurnMove94(GAME_ACTOR* actor, const float point[4], GAME_ACTOR* other, int32_t* phase,
                                    float* timer) {
  if (!phase || !timer || !point) return 0;
  if (*phase == 1) {
    float po[4];
    RHR::RS::Position(other, po);
    const int32_t a1 = RHR::RS::HeadingTo(actor, point);
    const int32_t a2 = RHR::RS::HeadingTo(actor, po);
    if (RHR::RS::AngleGap(a1, a2) <= BEHAVIOR_DEAD_BALL_TURN) return 0;
    RHR::RS::RequestMove(actor, RHR::kTurnMove);
    RHR::RS::SetStickAngle(actor, a1);
    RHR::RS::SetStick(actor, 1.0f);
    *phase = 2;
    *timer = RHR::kTurnTime;
    return 1;
  }
  if (*phase == 2) {
    if (*timer <= 0.0f)
      *phase = 3;
    else
      *timer -= RHR::RS::Step();
  }
  return 0;
}

int32_t Behavior_AreRefereesInPlace(GAME_ACTOR* referee) {
  for (GAME_ACTOR* f = RHR::RS::FirstReferee(); f; f = Actor_GetNextOfKind(f)) {
    if (f == referee) continue;
    float pf[4];
    RHR::RS::Position(f, pf);
    const float d = RHR::RS::Distance(referee, pf);
    const float limit = d < BEHAVIOR_REFEREE_NEAR ? BEHAVIOR_REFEREE_NEAR_LIMIT : BEHAVIOR_REFEREE_FAR_LIMIT;
    if (!Behavior_IsNearReadSpot(f, limit)) return 0;
  }
  return 1;
}

int32_t Behavior_IsRestartReady(GAME_ACTOR* referee, void* params) {
  if (!params) return 0;
  RULES_STATE* rules = Rules_GetState();
  BEHAVIOR_ENTRY* line = Behavior_FindEntry(rules->restart_actor, &Behavior_LineSetup);
  if (!line || !Behavior_GetWord(line->params, RHR::kLineReadyWord)) return 0;
  const bool held = (RHR::RS::State() != RHR::kScripted && TeamAI_IsRestartHeld()) || TeamAI_GetHoldWord(0) ||
                    TeamAI_GetHoldWord(1) || GameType_IsGameplayHeld();
  if (held) {
    Behavior_SetWordFloat(params, RHR::kWaitWord, FLT_MAX);
    return 0;
  }
  const float now = RHR::RS::Now();
  const float wait = Behavior_GetWordFloat(params, RHR::kWaitWord);
  if (wait > now)
    Behavior_SetWordFloat(params, RHR::kWaitWord, now);
  else if (now - wait > BEHAVIOR_RESTART_FALLBACK)
    return 1;
  if (!Behavior_AreRefereesInPlace(referee)) return 0;
  if (Behavior_AnyIntruderOnCourt()) return 0;
  const int32_t mode = TeamAI_GetTeamMode(rules->offence);
  if (RHR::RS::State() == RHR::kInbound && (mode == RHR::kTeamModeA || mode == RHR::kTeamModeB))
    return TeamAI_IsTeamSetUp(rules->offence);
  return 1;
}

void Behavior_MoveSpotOffObstacles(GAME_ACTOR* actor, float point[4]) {
  if (!actor || !point) return;
  const float r = Actor_GetCollisionRadius(actor);
  // The venue's class-5 shapes, not the floor's box obstacles (mask bit 8).
  COLLISION_WORLD_ITERATOR it{};
  for (int ok = Actor_FirstWorldItem(&it, RHR::kSpotObstacleMask); ok;
       ok = Actor_NextWorldItem(&it, RHR::kSpotObstacleMask)) {
    if (it.state != COLLISION_ITEM_SHAPE || !it.shape) continue;
    const KZVECTOR4& lo = it.shape->solid_min;
    const KZVECTOR4& hi = it.shape->solid_max;
    const bool overlaps = point[0] + r > lo.x && point[0] - r < hi.x && point[2] + r > lo.z && point[2] - r < hi.z;
    if (!overlaps) continue;
    if (std::fabs(point[2]) > RHR::kBaselineZ) {
      point[2] = point[2] > 0.0f ? lo.z - r : hi.z + r;
    } else if (point[0] > 0.0f) {
      point[0] = lo.x - r;
    } else if (point[0] < 0.0f) {
      point[0] = hi.x + r;
    }
  }
}

BEHAVIOR_TRIO_REQUEST* Behavior_GetTrioRequest() { return &RHR::trio; }
void Behavior_ResetTrioRequest() { RHR::trio = BEHAVIOR_TRIO_REQUEST{}; }
