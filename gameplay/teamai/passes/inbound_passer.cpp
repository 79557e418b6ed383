#include "gameplay/teamai/passes/inbound_passer.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/possession/inbound_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_speed.h"
#include "league/game_mode/settings/game_settings.h"

namespace inbound_passer_local {

constexpr int32_t kStayCategory = 0x3e;
constexpr int32_t kFacingLimit = 0x1555;  // 30 degrees
constexpr float kLateFacing = -2.0f;
constexpr float kRunEndNear = 182.88f;
constexpr float kRunEndFar = 609.6f;
constexpr uint32_t kRunButton = 0x20u;
constexpr float kUserStick = 0.4f;
constexpr float kBaseline = 1432.56f;
constexpr float kSideline = 762.0f;
constexpr float kStickProbe = 152.4f;
constexpr float kRunBandMargin = 100.0f;
constexpr float kRunLookAhead = 152.4f;
constexpr int32_t kRunStartFacing = 3641;  // 20 degrees  // the made-basket thrower-in's line margin
constexpr float kInside = 60.96f;
constexpr float kBackcourtReach = 1066.8f;
constexpr float kAlongCourt = 1432.56f;
constexpr float kHandlerBonus = 0.05f;
constexpr float kOthersFrom = 3.0f;
constexpr float kOtherHalfFrom = 2.0f;
constexpr float kContestHold = 0.3f;
constexpr float kUserReceiverValue = 0.9f;
constexpr float kPhaseHold = 1.0f;
constexpr uint32_t kDrillLineRun = 0x100u;
constexpr uint32_t kPassMode = 0x20100u;

TEAMAI_INBOUND_SERVICES services = {};

const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
bool Computer(const GAME_ACTOR* a) { return Behavior_IsComputerControlled(a) != 0; }
bool Locked(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a->team)); }
int32_t Phase(const GAME_ACTOR* a) { return a->team && a->team->control ? a->team->control->phase : 0; }

// The designated handler is the throw-in set-up's receiver.
GAME_ACTOR* Designated(const GAME_ACTOR* p) {
  GAME_ACTOR* d = Actor_GetInboundSetup()->receiver;
  return d && d != p && d->team == p->team && d->physics ? d : nullptr;
}

bool FacesHolder(const GAME_ACTOR* d, const GAME_ACTOR* p) {
  const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(Pos(p)[0] - Pos(d)[0], Pos(p)[2] - Pos(d)[2]));
  return std::abs(static_cast<int16_t>(static_cast<uint16_t>(to - d->physics->facing))) <= kFacingLimit;
}

bool InBounds(float x, float z) { return std::fabs(z) < kBaseline && std::fabs(x) < kSideline; }

void Pass(GAME_ACTOR* p, GAME_ACTOR* r, int32_t kind, int32_t argument) {
  Behavior_PushPassToReceiverWith(p, r, Ball_GetCurrentBall(), kind, 0, argument);
  if (services.raise_game_event) services.raise_game_event(TEAMAI_INBOUND_PASS_EVENT);
}

float Value(GAME_ACTOR* p, GAME_ACTOR* e) {
  return services.receiver_value ? services.receiver_value(p, e) : Behavior_GetCallerPassQuality(p, e, kPassMode);
}

// The run follows the line he throws in from: it stays out of bounds and
// within the thrower-in's line margin of the spot's line. A run bounded in x
// alone curves a thrower-in who turns into it onto the court or far past
// the end line.
bool InRunBand(const GAME_ACTOR* p, const float* spot) {
  if (std::fabs(spot[2]) > kBaseline) {
    const float beyond = std::fabs(Pos(p)[2]) - kBaseline;
    return beyond > 0.0f && beyond <= std::fabs(spot[2]) - kBaseline + kRunBandMargin;
  }
  const float beyond = std::fabs(Pos(p)[0]) - kSideline;
  return beyond > 0.0f && beyond <= std::fabs(spot[0]) - kSideline + kRunBandMargin;
}

// Steps 6 to 9: the line run and the designated handler's steering.
void SteerOnLine(GAME_ACTOR* p, BEHAVIOR_INBOUND_PASSER_PARAMS* w, GAME_ACTOR* d) {
  ACTOR_CONTROLLER* c = p->controller;
  const float x = Pos(p)[0];
  if (!w->running) {
    const GAME_ACTOR* m = Actor_FindNearestTeammateInCone(p, p, ACTOR_CONE_HALF_WIDTH);
    if (m && m->physics && Planar(Pos(m), Pos(p)) < TEAMAI_INBOUND_RUN_TRIGGER) {
      w->running = 1;
      w->run_speed = 1.0f;
      w->run_direction = x > 0.0f ? -1.0f : 1.0f;
      const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
      w->run_end = w->run_direction * (kRunEndNear + (kRunEndFar - kRunEndNear) * u);
    }
  }
  if (services.is_line_run_active && services.is_line_run_active()) {
    int32_t direction = 0;
    float speed = 0.0f;
    if (services.take_line_run_request && services.take_line_run_request(&direction, &speed) && direction != 0) {
      w->running = 1;
      w->run_speed = speed;
      w->run_direction = direction == 1 ? -1.0f : 1.0f;
      w->run_end = x;
    } else {
      w->running = 0;
    }
  }
  const RULES_STATE* rules = Rules_GetState();
  const int32_t play_type = GameMode_GetPlayType();
  const bool line_allowed = (play_type != 4 && play_type != 5) ||
                            (GameMode_IsOverrideEnabled() && CourtEval_IsDrillFlagSet(kDrillLineRun));
  if (w->running && !InRunBand(p, rules->inbound_spot)) w->running = 0;
  if (w->running && rules->made_basket && !GameType_TestRuleBit(2, 5) && line_allowed) {
    c->stick_angle = w->run_direction > 0.0f ? 0x4000 : 0xc000;
    // Behind an end line the stick aims a step ahead on the spot's line: a
    // turn into the run that carries him off it brings him back to it.
    if (std::fabs(rules->inbound_spot[2]) > kBaseline)
      c->stick_angle =
          static_cast<int32_t>(Util_Atan2Angle16(w->run_direction * kRunLookAhead, rules->inbound_spot[2] - Pos(p)[2])) &
          0xffff;
    c->stick_magnitude = w->run_speed;
    c->buttons &= ~kRunButton;
    // Facing the court he turns to the line first: a run started across his
    // facing sets off toward the court before it bends along the line.
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(c->stick_angle - p->physics->facing));
    if (std::abs(off) > kRunStartFacing) {
      c->stick_magnitude = 1.0f;
      c->buttons |= kRunButton;
      return;
    }
    if ((w->run_direction > 0.0f && x >= w->run_end) || (w->run_direction < 0.0f && x <= w->run_end)) w->running = 0;
    return;
  }
  c->stick_magnitude = 0.0f;
  c->buttons &= ~kRunButton;
  if (!rules->made_basket || !Computer(p) || !d || Computer(d) || !d->controller) return;
  float m = d->controller->stick_magnitude;
  if (m <= kUserStick) return;
  const int32_t q = ((d->controller->stick_angle + 0x2000) >> 14) & 3;
  if (std::fabs(Pos(p)[2]) > kBaseline && (q == 0 || q == 2)) m = 0.0f;
  c->stick_angle = q * 0x4000;
  float sine = 0.0f, cosine = 0.0f;
  Util_AngleSinCos(c->stick_angle, &sine, &cosine);
  // He stays off the court: the stick moves him only where a step ahead is
  // still out of bounds.
  if (!InBounds(x + kStickProbe * sine, Pos(p)[2] + kStickProbe * cosine)) c->stick_magnitude = m;
}

}  // namespace inbound_passer_local

namespace IPL = inbound_passer_local;

const BEHAVIOR_DESC BEHAVIOR_INBOUND_PASSER = {TeamAI_UpdateInboundPasser, nullptr, 0, &BEHAVIOR_INBOUND_PASSER};

void TeamAI_SetInboundServices(const TEAMAI_INBOUND_SERVICES* services) {
  IPL::services = services ? *services : TEAMAI_INBOUND_SERVICES{};
}
const TEAMAI_INBOUND_SERVICES& TeamAI_GetInboundServices() { return IPL::services; }

BEHAVIOR_ENTRY* TeamAI_PushInboundPasser(GAME_ACTOR* thrower_in, const BEHAVIOR_INBOUND_PASSER_PARAMS& params) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(thrower_in, &BEHAVIOR_INBOUND_PASSER);
  if (!e || e == Behavior_GetScratchEntry()) return nullptr;
  *Behavior_GetParams<BEHAVIOR_INBOUND_PASSER_PARAMS>(e) = params;
  return e;
}

GAME_ACTOR* TeamAI_ChooseInboundReceiver(GAME_ACTOR* p, float* value) {
  if (value) *value = 0.0f;
  if (!p || !p->team || !p->physics) return nullptr;
  const float count = Rules_GetThrowInClock()->value;
  const bool urgent = count < TEAMAI_INBOUND_URGENT;
  const bool expired = count <= 0.0f;
  const float* spot = Rules_GetState()->inbound_spot;
  const float d = IPL::Dir(p);
  const bool spot_attacking = spot[2] * d > 0.0f;
  GAME_ACTOR* designated = IPL::Designated(p);
  GAME_ACTOR* deep = nullptr;
  const int32_t phase = IPL::Phase(p);
  if (GameMode_GetPlayersPerSide(GameType_GetRules()) == 5 && spot_attacking && phase != 3 && phase != 4) {
    float far = -1.0f;
    for (GAME_ACTOR* e = p->team->first_player; e; e = Actor_GetNextTeammate(e))
      if (e != p && e->physics && IPL::Planar(IPL::Pos(e), IPL::Pos(p)) > far) {
        far = IPL::Planar(IPL::Pos(e), IPL::Pos(p));
        deep = e;
      }
  }
  GAME_ACTOR* best = nullptr;
  float best_value = 0.0f;
  for (GAME_ACTOR* e = p->team->first_player; e; e = Actor_GetNextTeammate(e)) {
    if (e == p || e == deep || !e->physics) continue;
    const float* at = IPL::Pos(e);
    if (!expired && (std::fabs(at[0]) > IPL::kSideline - IPL::kInside || std::fabs(at[2]) > IPL::kBaseline - IPL::kInside))
      continue;
    const bool other_half = (at[2] < 0.0f) != (spot[2] < 0.0f);
    if (spot_attacking && at[2] * d < 0.0f) continue;
    if (other_half && count > IPL::kOtherHalfFrom) continue;
    if (!urgent && spot[2] * d < -IPL::kBaseline && IPL::Planar(at, IPL::Pos(p)) > IPL::kBackcourtReach) continue;
    if (std::fabs(at[2] - spot[2]) > IPL::kAlongCourt) continue;
    if (e != designated && count > IPL::kOthersFrom) continue;
    const float v = IPL::Value(p, e) + (e == designated ? IPL::kHandlerBonus : 0.0f);
    if (!best || v > best_value) {
      best = e;
      best_value = v;
    }
  }
  if (value) *value = best_value;
  return best;
}

int32_t TeamAI_UpdateInboundPasser(GAME_ACTOR* p, void* params) {
  auto* w = static_cast<BEHAVIOR_INBOUND_PASSER_PARAMS*>(params);
  const float count = Rules_GetThrowInClock()->value;
  const bool urgent = count < TEAMAI_INBOUND_URGENT;
  const GAME_BALL* ball = GameMode_IsLocalVariant2() ? nullptr : Ball_GetCurrentBall();
  if (!p || !p->physics || !p->controller || !ball || ball->holder != p ||
      GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL)
    return BEHAVIOR_POP;
  CourtEval_GiveUpControlForInbound(p);
  if (Anim_GetStateCategory(p) == IPL::kStayCategory) return BEHAVIOR_STAY;
  GAME_ACTOR* d = IPL::Designated(p);
  // The forced pass goes to the designated handler only. Without one it
  // would never be thrown, and after a ball settled out of play every
  // throw-in ends in a count violation, the next one too (a half-line spot
  // is in neither team's front court): the usual choice throws it instead.
  if (d && (GameType_TestRuleBit(2, 5) || Rules_GetState()->dead_ball)) {
    if (d && (IPL::FacesHolder(d, p) || count <= IPL::kLateFacing) && !IPL::Locked(d)) IPL::Pass(p, d, 1, 0);
    return BEHAVIOR_STAY;
  }
  IPL::SteerOnLine(p, w, d);
  const bool computers = IPL::services.is_computers_pass ? IPL::services.is_computers_pass(p) != 0 : IPL::Computer(p);
  const bool camera = !IPL::services.is_camera_ready || IPL::services.is_camera_ready();
  if (!(computers || GameType_TestRuleBit(2, 10)) || !camera) return BEHAVIOR_STAY;
  if (!urgent && IPL::services.set_play_receiver)
    if (GAME_ACTOR* r = IPL::services.set_play_receiver(p)) {
      IPL::Pass(p, r, 1, 0);
      return BEHAVIOR_STAY;
    }
  float value = 0.0f;
  GAME_ACTOR* r = TeamAI_ChooseInboundReceiver(p, &value);
  const float now = GameTimer_GetRootSeconds();
  if (w->restart) {
    w->restart = 0;
    w->decision_start = now;
  }
  const bool contested = IPL::services.is_throw_in_contested && IPL::services.is_throw_in_contested(p);
  if (!urgent && (value < TEAMAI_INBOUND_MIN_VALUE || (contested && now - w->decision_start < IPL::kContestHold)))
    r = nullptr;
  if (!r) return BEHAVIOR_STAY;
  if (!(!IPL::Computer(r) && value > IPL::kUserReceiverValue && Actor_GetCourtSlot(r) <= 3)) {
    const int32_t phase = IPL::Phase(p);
    const bool held = d && IPL::services.designated_hold_flag && IPL::services.designated_hold_flag(d);
    if ((phase == 3 || phase == 4) && !held && count > IPL::kPhaseHold) return BEHAVIOR_STAY;
  }
  IPL::Pass(p, r, 0, w->pass_argument);
  return BEHAVIOR_STAY;
}
