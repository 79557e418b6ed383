#include "gameplay/behavior/defence/stick_assist.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace stick_assist_local {

constexpr TUNING_CURVE3 kTurnCurve = {0.0f, 0.5f, 1.0f, 0.0f, 0.6f, 1.0f};
constexpr TUNING_CURVE3 kBallManCurve = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f};
constexpr TUNING_CURVE3 kOffBallCurve = {0.0f, 0.5f, 1.0f, 0.0f, 0.3f, 0.3f};
constexpr uint32_t kButton0 = 1u << 0;
constexpr uint32_t kButton2 = 1u << 2;
constexpr uint32_t kButton4 = 1u << 4;
constexpr uint32_t kButton5 = 1u << 5;
constexpr int32_t kPressurePlayType = 3;
constexpr int32_t kQuarterTurn = 16384;
constexpr int32_t kTwelfthTurn = 5461;
constexpr float kRecentGuardSpot = 1.0f / 15.0f;
constexpr float kStandRange = 182.88f;
constexpr float kFarBall = 152.4f;
// Holders in these animation categories keep the ball-man mode off.
constexpr int32_t kHolderCategories[] = {10, 22, 23, 38, 39, 48};
constexpr int32_t kPursuitTargetWord = 4;

struct STICK {
  float magnitude;
  int32_t angle;
};

int32_t Signed(int32_t d) { return static_cast<int16_t>(static_cast<uint16_t>(d & 0xFFFF)); }

bool BallManAllowed() {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return false;
  const int32_t state = Rules_GetBallState();
  if (state == 5) return true;
  if (state != 1) return false;
  const GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  if (!holder) return true;
  const int32_t category = Anim_GetStateCategory(holder);
  return std::find(std::begin(kHolderCategories), std::end(kHolderCategories), category) ==
         std::end(kHolderCategories);
}

void BallMan(GAME_ACTOR* p, const STICK& h, const STICK& a, ACTOR_CONTROLLER* c, float s, uint32_t computer_buttons) {
  const float k1 = TeamAI_EvalCurve3(&kTurnCurve, s);
  if (s <= 0.0f) return;
  GAME_ACTOR* man = Behavior_GetMatchupActor(p);
  if (!man || !man->physics || !p->physics) return;
  const bool with_ball = man == Rules_GetBallHolder();
  float guard[4];
  if (!Actor_GetRecentGuardSpot(p, guard, kRecentGuardSpot)) std::copy(man->physics->position, man->physics->position + 4, guard);
  const float* pos = p->physics->position;
  const float to_guard = Util_Hypot(guard[0] - pos[0], guard[2] - pos[2]);
  if (man->anim_state && man->anim_state->stand_still_time > 0.0f && h.magnitude <= 0.1f && to_guard < kStandRange)
    return;
  float lo = 0.0f, hi = 1.0f;
  if (!with_ball) {
    if (h.magnitude > 0.9f) lo = 0.4f;
    else if (h.magnitude > 0.4f) hi = 0.9f;
    else hi = 0.625f;
  }
  float am = a.magnitude;
  const int32_t base = h.magnitude < 0.05f ? a.angle : h.angle;
  int32_t goal = a.angle;
  if (computer_buttons & kButton5) {
    goal = base;
    am = 0.0f;
  } else if (am < 0.05f) {
    goal = base;
  }
  const int32_t d = Signed(goal - base);
  const float f = std::clamp(3.0f - static_cast<float>(std::abs(d)) / 8192.0f, 0.0f, 1.0f);
  const float turn = with_ball ? 1.0f : k1;
  const int32_t r = (base + static_cast<int32_t>(static_cast<float>(d) * f * 0.5f * turn)) & 0xFFFF;
  float sg, cg, sb, cb;
  Util_AngleSinCos(goal, &sg, &cg);
  Util_AngleSinCos(base, &sb, &cb);
  const float cosine = sg * sb + cg * cb;
  // The cross factor: 1 with R square to the line to the ball, 0 along it.
  const float* ball = Ball_GetCurrentBall()->position;
  const float vx = ball[0] - pos[0], vz = ball[2] - pos[2];
  const float l = Util_Hypot(vx, vz);
  float sr, cr;
  Util_AngleSinCos(r, &sr, &cr);
  const float e = l > 0.0f ? 1.0f - std::fabs(sr * vx + cr * vz) / l : 1.0f;
  float w1 = k1, w2 = TeamAI_EvalCurve3(&kBallManCurve, s);
  if (!with_ball) {
    const float m = std::min(2.5f * h.magnitude, 1.0f);
    w2 = m * TeamAI_EvalCurve3(&kOffBallCurve, s) * e;
    w1 = m * k1;
  }
  float out;
  if (cosine > 0.0f) {
    float raised = am;
    if (h.magnitude > am && (with_ball || (e > 0.0f && l > kFarBall)))
      raised = am + (h.magnitude - am) * std::min(2.0f * e, 1.0f);
    const float w = cosine * w1;
    out = (1.0f - w) * h.magnitude + w * raised;
  } else {
    const float w = std::fabs(cosine) * w2 * std::min(e, 1.0f);
    out = (1.0f - w) * h.magnitude + w * cosine * am;
  }
  out = std::min(std::max(out, lo), hi);
  c->stick_magnitude = out;
  c->stick_angle = r;
}

void Chase(const STICK& h, const STICK& a, ACTOR_CONTROLLER* c) {
  const int32_t d = Signed(a.angle - h.angle);
  if (std::abs(d) >= kQuarterTurn && h.magnitude > 0.4f) return;
  float f = std::clamp(2.0f - static_cast<float>(d) / 8192.0f, 0.0f, 1.0f);
  if (h.magnitude <= 0.4f) f = 1.0f;
  c->stick_angle = (h.angle + static_cast<int32_t>(static_cast<float>(d) * f)) & 0xFFFF;
  c->stick_magnitude = std::max(h.magnitude, a.magnitude);
}

void Plain(const STICK& h, const STICK& a, ACTOR_CONTROLLER* c, float s) {
  if (a.magnitude < 0.4f) {
    c->stick_magnitude = std::clamp((1.0f - 0.2375f * s) * h.magnitude + 0.2375f * s * a.magnitude, 0.0f, 1.0f);
    return;
  }
  const float delta = static_cast<float>(std::abs(Signed(a.angle - h.angle)));
  const float fa = std::clamp(0.5f - 0.5f * (delta - kTwelfthTurn) / 10923.0f, 0.0f, 0.5f);
  const float fm = std::clamp(1.0f - (delta - kTwelfthTurn) / 10923.0f, 0.0f, 1.0f);
  const float wa = fa * s;
  float sh, ch, sa, ca;
  Util_AngleSinCos(h.angle, &sh, &ch);
  Util_AngleSinCos(a.angle, &sa, &ca);
  const float x = (1.0f - wa) * h.magnitude * sh + wa * a.magnitude * sa;
  const float z = (1.0f - wa) * h.magnitude * ch + wa * a.magnitude * ca;
  c->stick_angle = static_cast<int32_t>(Util_Atan2Angle16(x, z)) & 0xFFFF;
  const float wm = fm * s;
  c->stick_magnitude = std::clamp((1.0f - wm) * h.magnitude + wm * a.magnitude, 0.0f, 1.0f);
}

}  // namespace stick_assist_local

namespace SAL = stick_assist_local;

int32_t Behavior_GetChaseTarget(GAME_ACTOR* actor) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  if (!top) return 0;
  if (top->row == &BEHAVIOR_CHASE_LOOSE_BALL)
    return static_cast<const BEHAVIOR_CHASE_PARAMS*>(Behavior_EntryParams(top))->ball.word;
  if (top->row == &Behavior_RunMove114Lane) return Behavior_GetWord(Behavior_EntryParams(top), SAL::kPursuitTargetWord);
  return 0;
}

void Actor_AssistHumanStick(GAME_ACTOR* player) {
  ACTOR_CONTROLLER* c = player ? player->controller : nullptr;
  if (!c || GameMode_IsLocalVariant2()) return;
  if (!player->team || player->team != Rules_GetState()->defence) return;
  if (!Anim_IsInLocomotion(player) || (c->buttons & SAL::kButton2)) return;
  if (Anim_IsPressureStance(player, 0)) {
    const GAME_ACTOR* man = Behavior_GetMatchupActor(player);
    if (!man || Anim_IsPlanted(man)) c->stick_magnitude *= BEHAVIOR_ASSIST_SLOW_DOWN;
  }
  if (GameMode_GetPlayType() == SAL::kPressurePlayType && GameMode_GetPlayTypeOption() != 1) return;
  const bool ball_man = Anim_IsPressureStance(player, 1) && !(c->buttons & (SAL::kButton0 | SAL::kButton2)) &&
                        SAL::BallManAllowed();
  const bool chase = (c->buttons & SAL::kButton4) && Behavior_GetChaseTarget(player) != 0;
  const SAL::STICK h{c->stick_magnitude, c->stick_angle};
  if (!ball_man && !chase && h.magnitude < BEHAVIOR_ASSIST_PLAIN_LEVEL) return;
  const uint32_t buttons = c->buttons;
  const int32_t move = c->requested_move, argument = c->move_arg;
  Behavior_StepActor(player);
  const SAL::STICK a{c->stick_magnitude, c->stick_angle};
  const uint32_t computer_buttons = c->buttons;
  c->stick_magnitude = h.magnitude;
  c->stick_angle = h.angle;
  c->buttons = buttons;
  c->requested_move = move;
  c->move_arg = argument;
  const float s = GameMode_GetUserAssist(c->user_slot);
  if (ball_man)
    SAL::BallMan(player, h, a, c, s, computer_buttons);
  else if (chase)
    SAL::Chase(h, a, c);
  else
    SAL::Plain(h, a, c, s);
}
