#include "gameplay/behavior/offence/screen_rows.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/gaze/gaze_requests.h"

namespace screen_rows_local {

constexpr int32_t kWrongSide = 21846;  // 120 degrees
constexpr float kRollReach = 609.6f;
constexpr float kScreenHold = 3.0f;
constexpr float kScreenHoldFromSet = 2.0f;
constexpr float kMateNear = 457.2f;
constexpr int32_t kDenyCategory = 0x4b;
constexpr int32_t kScreenAnimCategory = 0x2d;
constexpr uint32_t kHoldButton = 0x200u;
constexpr uint32_t kSideButtons = 0x400u | 0x800u;
constexpr float kGoalOffset = 30.48f;
constexpr float kRollSlow = 243.84f;
constexpr float kRollSprint = 365.76f;
constexpr float kRollArrive = 152.4f;
constexpr float kRollDriveReach2 = 33445.098f;  // 182.88 squared
constexpr int32_t kRollDrillKind = 9;
constexpr uint32_t kRollClearedButtons = (1u << 3) | (1u << 5) | (1u << 9);
constexpr uint32_t kStandButtons = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5);
constexpr int32_t kScreenCategoryLoco = 0x23;
constexpr uint32_t kScreenFlagMask = 0x80001001u;
constexpr uint32_t kScreenFlags = 0x80000001u;
constexpr int32_t kGazeBasket = 3;
constexpr int32_t kRollSpot = 2;
constexpr int32_t kRollSlotState = 4;
constexpr int32_t kScreenerSlotState = 3;
constexpr int32_t kMateSlotState = 1;
constexpr int32_t kScreenStateCategory = 0x4c;
constexpr float kNearBasketStep = 182.88f;

BALL_SCREEN_STARTER starter = nullptr;

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float BasketZ(const GAME_ACTOR* a) {
  return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)) * ACTOR_BASKET_Z;
}
// The heading from one point to another.
constexpr auto Heading = player_geometry_inline::AngleTo;
int32_t Diff(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
float Dist2(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
void Copy(float* out, const float* in) {
  for (int32_t i = 0; i < 4; ++i) out[i] = in[i];
}
bool Steer(GAME_ACTOR* a, const float* point, float speed) {
  return Rules_SteerActorTo(a, point, speed, 0.0f) != 0;
}
bool TopIs(GAME_ACTOR* a, const BEHAVIOR_DESC* row) { return a && Behavior_IsTopRow(a, row); }
void PopSelf(GAME_ACTOR* a) { Behavior_PopOne(a); }

// Whether the actor (the team-mate or his opponent) comes from the front
// of the screen: the screen heading's unit vector against his vector to
// the spot is not negative.
bool FromFront(const GAME_ACTOR* a, const float* spot, int32_t heading) {
  if (!a || !a->physics) return false;
  const float rad = static_cast<float>(heading & 0xFFFF) * (6.28318530718f / 65536.0f);
  const float ux = std::sin(rad), uz = std::cos(rad);
  return ux * (spot[0] - Pos(a)[0]) + uz * (spot[2] - Pos(a)[2]) >= 0.0f;
}

}  // namespace screen_rows_local

namespace SRL = screen_rows_local;

int32_t Behavior_ComputeScreenPoint(float out[4], const GAME_ACTOR* defender, int32_t heading, const float base[4]) {
  if (!out || !defender || !defender->physics || !base) return 0;
  const float rad = static_cast<float>((heading + 0x8000) & 0xFFFF) * (6.28318530718f / 65536.0f);
  const float p[4] = {SRL::Pos(defender)[0] + BEHAVIOR_SCREEN_BEHIND * std::sin(rad), 0.0f,
                      SRL::Pos(defender)[2] + BEHAVIOR_SCREEN_BEHIND * std::cos(rad), 1.0f};
  if (SRL::Dist2(p, base) >= BEHAVIOR_SCREEN_ADOPT_REACH * BEHAVIOR_SCREEN_ADOPT_REACH) return 0;
  SRL::Copy(out, p);
  return 1;
}

void Behavior_GetGoAroundPoint(float out[4], const GAME_ACTOR* defender, int32_t a, int32_t b) {
  if (!out || !defender || !defender->physics) return;
  const int32_t h = SRL::Diff(b, a) >= 1 ? a + 0x4000 : a - 0x4000;
  const float rad = static_cast<float>(h & 0xFFFF) * (6.28318530718f / 65536.0f);
  out[0] = SRL::Pos(defender)[0] + BEHAVIOR_SCREEN_AROUND * std::sin(rad);
  out[1] = 0.0f;
  out[2] = SRL::Pos(defender)[2] + BEHAVIOR_SCREEN_AROUND * std::cos(rad);
  out[3] = 1.0f;
}

int32_t Behavior_IsScreenSideOk(int32_t a, int32_t b) { return std::abs(SRL::Diff(b, a)) < SRL::kWrongSide ? 1 : 0; }

int32_t Behavior_ChooseScreenRoll(GAME_ACTOR* screener, int32_t roll_choice, int32_t chance_flag, int32_t side) {
  if (roll_choice) return roll_choice == 3 ? 1 : 0;
  if (!chance_flag || side != 1 || !screener || !screener->physics) return 0;
  const float basket[4] = {0.0f, 0.0f, SRL::BasketZ(screener), 1.0f};
  if (SRL::Dist2(SRL::Pos(screener), basket) > SRL::kRollReach * SRL::kRollReach) return 0;
  return Util_RandomChance(BEHAVIOR_ROLL_CHANCE);
}

void Ball_SetScreenStarter(BALL_SCREEN_STARTER starter) { SRL::starter = starter; }

int32_t Ball_StartScreen(GAME_ACTOR* actor, const float point[4], int32_t heading, int32_t kind) {
  if (!actor || !actor->physics || !point) return 0;
  if (actor->anim_state && (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) return 0;
  if (SRL::Dist2(SRL::Pos(actor), point) > BEHAVIOR_SCREEN_START_REACH * BEHAVIOR_SCREEN_START_REACH) return 0;
  return SRL::starter ? SRL::starter(actor, point, heading, kind) : 0;
}

// ------------------------------------------------- the screen for a cut

int32_t Behavior_UpdateScreenForMate(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SCREEN_FOR_MATE_PARAMS* p = static_cast<BEHAVIOR_SCREEN_FOR_MATE_PARAMS*>(params);
  GAME_ACTOR* mate = p->mate;
  if (!actor || !actor->physics || Actor_IsHoldingBall(actor) || !mate || !mate->physics) return BEHAVIOR_POP;
  if (Behavior_IsComputerControlled(mate) && !Behavior_FindEntry(mate, &Behavior_Cut)) return BEHAVIOR_POP;
  if (p->phase < 2 && Actor_IsHoldingBall(mate)) return BEHAVIOR_POP;
  if (Anim_GetStateCategory(actor) == SRL::kDenyCategory) {
    SRL::PopSelf(actor);
    return BEHAVIOR_STAY;
  }
  ACTOR_CONTROLLER* c = actor->controller;
  if (p->phase == 0) {
    SRL::Steer(actor, p->spot, 1.0f);
    const GAME_ACTOR* opp = Player_FindMatchedOpponent(mate);
    if (SRL::Dist2(SRL::Pos(mate), p->spot) <= SRL::kMateNear * SRL::kMateNear &&
        SRL::FromFront(mate, p->spot, p->heading) && (!opp || SRL::FromFront(opp, p->spot, p->heading)) &&
        Ball_StartScreen(actor, p->point, p->heading, 0)) {
      p->phase = 2;
      p->end_time = SRL::Now() + SRL::kScreenHold;
    }
    return BEHAVIOR_STAY;
  }
  if (p->phase == 1) {
    Behavior_ComputeScreenPoint(p->point, p->defender, p->heading, p->spot);
    if (Ball_StartScreen(actor, p->point, p->heading, 0)) {
      p->phase = 2;
      p->end_time = SRL::Now() + SRL::kScreenHoldFromSet;
    } else {
      SRL::Steer(actor, p->point, 1.0f);
    }
    return BEHAVIOR_STAY;
  }
  if (c) c->stick_magnitude = 0.0f;
  if (SRL::Now() > p->end_time || Anim_GetStateCategory(actor) == SRL::kScreenAnimCategory) {
    if (c) c->buttons &= ~SRL::kHoldButton;
    return BEHAVIOR_POP;
  }
  if (c) c->buttons = (c->buttons | SRL::kHoldButton) & ~SRL::kSideButtons;
  return BEHAVIOR_STAY;
}

// ------------------------------------------------- the roll

BEHAVIOR_ENTRY* Behavior_PushRollToBasket(GAME_ACTOR* actor, GAME_ACTOR* mate, int32_t turn) {
  if (!actor || !actor->physics) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_ROLL_TO_BASKET);
  BEHAVIOR_ROLL_PARAMS* p = Behavior_GetParams<BEHAVIOR_ROLL_PARAMS>(e);
  if (!p || e == Behavior_GetScratchEntry()) return nullptr;
  p->mate = mate;
  p->phase = 0;
  p->side = 0;
  p->turn = turn;
  SRL::Copy(p->start, SRL::Pos(actor));
  TeamAI_TakeSpot(actor, SRL::kRollSpot);
  TeamAI_MarkOffenceSlotAction(actor, SRL::kRollSlotState);
  return e;
}

int32_t Behavior_UpdateRollToBasket(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_ROLL_PARAMS* p = static_cast<BEHAVIOR_ROLL_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  const float basket[4] = {0.0f, 0.0f, SRL::BasketZ(actor), 1.0f};
  if (Actor_IsHoldingBall(actor)) {
    if (SRL::Dist2(SRL::Pos(actor), basket) > SRL::kRollDriveReach2 &&
        !(GameType_IsDrillRunning() && GameType_GetDrillKind() == SRL::kRollDrillKind) &&
        Behavior_RunDecisionStep(actor, ~(1u << 2), 8u, 0, 0.0f, actor->behavior_stack->count - 1))
      return BEHAVIOR_RUN_AGAIN;
    return BEHAVIOR_POP;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float* bp = ball ? ball->position : basket;
  float goal[4] = {0.0f, 0.0f, basket[2], 1.0f};
  const float vx = bp[0] - basket[0], vz = bp[2] - basket[2];
  const float vl = std::sqrt(vx * vx + vz * vz);
  if (vl > 0.0f) {
    goal[0] += SRL::kGoalOffset * vx / vl;
    goal[2] += SRL::kGoalOffset * vz / vl;
  }
  TeamAI_SetGazeMode(actor, SRL::kGazeBasket, 0);
  ACTOR_CONTROLLER* c = actor->controller;
  if (p->phase == 0) {
    GAME_ACTOR* m = p->mate;
    const bool screening = m && SRL::TopIs(m, &BEHAVIOR_SCREEN_FOR_MATE) &&
                           Anim_GetStateCategory(m) != SRL::kScreenCategoryLoco &&
                           !(m->anim_state && (m->anim_state->locomotion_mode_flags & SRL::kScreenFlagMask) ==
                                                  SRL::kScreenFlags);
    if (screening) {
      if (c && Behavior_IsComputerOrAssisted(actor)) {
        c->buttons &= ~SRL::kStandButtons;
        c->stick_magnitude = 0.0f;
      }
      return BEHAVIOR_STAY;
    }
    // A roller on either half goes on to the roll; word 2 carries his side.
    p->phase = 1;
    p->side = SRL::Pos(actor)[0] > 0.0f ? -1 : 1;
    return BEHAVIOR_STAY;
  }
  if (p->phase != 1 && p->phase != 2) return BEHAVIOR_POP;
  const float d2 = SRL::Dist2(SRL::Pos(actor), goal);
  const float speed = d2 <= SRL::kRollSlow * SRL::kRollSlow ? 0.725f : 1.0f;
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_ComputeSteerControl(&heading, &magnitude, actor, goal, speed, 1, RULES_STEER_ALL_PLAYERS);
  if (c) {
    c->stick_angle = heading & 0xFFFF;
    c->stick_magnitude = magnitude;
    c->buttons &= ~SRL::kRollClearedButtons;
    if (d2 > SRL::kRollSprint * SRL::kRollSprint) c->buttons |= 1u;
    else c->buttons &= ~1u;
  }
  const float* r = SRL::Pos(actor);
  const bool passed = (p->start[0] - goal[0]) * (r[0] - goal[0]) + (p->start[2] - goal[2]) * (r[2] - goal[2]) < 0.0f;
  if (d2 <= SRL::kRollArrive * SRL::kRollArrive || passed) {
    const int32_t s = bp[0] > 0.0f ? -1 : 1;
    SRL::PopSelf(actor);
    TeamAI_FillFreeSpot(actor, Actor_GetAttackDirection(actor->team) * s > 0 ? 1 : 0);
  }
  return BEHAVIOR_STAY;
}

// ------------------------------------------------- the two-man screen

int32_t Behavior_StartScreenPair(GAME_ACTOR* screener, GAME_ACTOR* mate, const BEHAVIOR_SCREEN_REQUEST* request) {
  if (!screener || !mate || !request || !screener->physics) return 0;
  BEHAVIOR_SCREEN_REQUEST q = *request;
  const float basket[4] = {0.0f, 0.0f, SRL::BasketZ(screener), 1.0f};
  if (q.near_basket) {
    const float* s = SRL::Pos(screener);
    const float vx = basket[0] - s[0], vz = basket[2] - s[2];
    const float l = std::sqrt(vx * vx + vz * vz);
    q.second[0] = s[0] + (l > 0.0f ? SRL::kNearBasketStep * vx / l : 0.0f);
    q.second[1] = s[1];
    q.second[2] = s[2] + (l > 0.0f ? SRL::kNearBasketStep * vz / l : 0.0f);
    q.second[3] = 1.0f;
  }
  int32_t h = 0;
  if (q.roll) {
    if (!Behavior_PushRollToBasket(screener, mate, 1)) return 0;
    h = Rules_GetAngleToBasket(screener) + 0x8000;
  } else {
    BEHAVIOR_ENTRY* e = Behavior_Push(screener, &BEHAVIOR_SCREEN_BY_KIND);
    BEHAVIOR_SCREEN_BY_KIND_PARAMS* k = Behavior_GetParams<BEHAVIOR_SCREEN_BY_KIND_PARAMS>(e);
    if (!k || e == Behavior_GetScratchEntry()) return 0;
    SRL::Copy(k->point, q.spot);
    SRL::Copy(k->approach, q.second);
    k->mate = mate;
    k->mode = q.kind;
    k->side = q.variant;
    k->phase = 0;
    k->line = 0;
    if (!Behavior_PushRunToSpot(screener, q.run_to, 1, 0, q.kind == 0 || q.kind == 2 ? 1 : 0, 0)) return 0;
    h = SRL::Heading(q.spot, q.second);
    TeamAI_MarkOffenceSlotAction(screener, SRL::kScreenerSlotState);
  }
  BEHAVIOR_ENTRY* e = Behavior_Push(mate, &BEHAVIOR_SCREEN_FOR_MATE);
  BEHAVIOR_SCREEN_FOR_MATE_PARAMS* m = Behavior_GetParams<BEHAVIOR_SCREEN_FOR_MATE_PARAMS>(e);
  if (!m || e == Behavior_GetScratchEntry()) return 0;
  const GAME_ACTOR* opposing = Player_FindMatchedOpponent(screener);
  m->mate = screener;
  m->defender = opposing;
  SRL::Copy(m->spot, q.second);
  SRL::Copy(m->point, q.second);
  m->heading = h & 0xFFFF;
  m->end_time = 0.0f;
  m->phase = q.near_basket && opposing ? 1 : 0;
  if (Anim_GetStateCategory(mate) == SRL::kScreenStateCategory && mate->anim_state)
    reinterpret_cast<int32_t*>(mate->anim_state->params)[11] &= ~1;
  TeamAI_MarkOffenceSlotAction(mate, SRL::kMateSlotState);
  return 1;
}

// ------------------------------------------------- the on-ball screen

namespace screen_rows_local {
constexpr float kBreak2 = 59457.945f;  // 243.84 squared
constexpr float kBaseTolerance = 243.84f;
constexpr float kCloserThanHandler = 152.4f;
constexpr float kContact = 121.92f;
constexpr float kBehindReach = 152.4f;
constexpr int32_t kRollKind = 2;
constexpr int32_t kScreenKind = 3;
constexpr uint32_t kLeft = 0x400u;
constexpr uint32_t kRight = 0x800u;

bool Broken(const GAME_ACTOR* h, const BEHAVIOR_PLAY_SCREEN_PARAMS* p) {
  const int32_t c = Anim_GetStateCategory(h);
  const float from[4] = {p->handler_x, 0.0f, p->handler_z, 1.0f};
  return Dist2(Pos(h), from) > kBreak2 || c == 0x31 || c == 0x32;
}
void PopToScreen(GAME_ACTOR* a, int32_t level) {
  if (a->behavior_stack && a->behavior_stack->count > level) Behavior_PopToLevel(a, level);
}
bool MateRolling(const GAME_ACTOR* a) {
  for (GAME_ACTOR* m = a->team ? a->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m))
    if (m != a && TopIs(m, &BEHAVIOR_ROLL_TO_BASKET)) return true;
  return false;
}
}  // namespace screen_rows_local

int32_t Behavior_UpdatePlayScreen(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_PLAY_SCREEN_PARAMS* p = static_cast<BEHAVIOR_PLAY_SCREEN_PARAMS*>(params);
  GAME_ACTOR* h = p->handler;
  if (!actor || !actor->physics || Actor_IsHoldingBall(actor) || !h || !h->physics || !Actor_IsHoldingBall(h))
    return BEHAVIOR_POP;
  const uint32_t hf = h->anim_state ? h->anim_state->flag_word1 : 0u;
  if ((hf & 0x40u) && !(hf & 0x20u)) return BEHAVIOR_POP;
  if (p->phase != 3 && SRL::Broken(h, p)) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = actor->controller;
  GAME_ACTOR* d = p->defender;
  const int32_t level = actor->behavior_stack->count - 1;
  const float now = SRL::Now();
  switch (p->phase) {
    case 0:
      if (Rules_SteerActorTo(actor, p->base, 1.0f, SRL::kBaseTolerance)) {
        p->phase = 1;
        if (c) c->buttons &= ~1u;
      } else if (c) {
        if (SRL::Dist2(SRL::Pos(actor), p->base) > SRL::kBaseTolerance * SRL::kBaseTolerance) c->buttons |= 1u;
        else c->buttons &= ~1u;
      }
      return BEHAVIOR_STAY;
    case 2:
      if (SRL::Steer(actor, p->point, 1.0f)) p->phase = 1;
      return BEHAVIOR_STAY;
    case 1: {
      if (!d || !d->physics) return BEHAVIOR_POP;
      Behavior_ComputeScreenPoint(p->point, d, p->heading, p->base);
      const int32_t a = SRL::Heading(SRL::Pos(d), SRL::Pos(actor));
      const int32_t b = SRL::Heading(SRL::Pos(d), p->point);
      if (!Behavior_IsScreenSideOk(a, b)) {
        Behavior_GetGoAroundPoint(p->point, d, a, b);
        p->phase = 2;
        return BEHAVIOR_STAY;
      }
      const int32_t side = SRL::Pos(actor)[0] < SRL::Pos(d)[0] ? 1 : 2;
      const int32_t roll = Behavior_ChooseScreenRoll(actor, p->roll_choice, p->roll_chance, side);
      if (Ball_StartScreen(actor, p->point, p->heading, roll ? SRL::kRollKind : SRL::kScreenKind)) {
        p->phase = 3;
        p->side = side;
        p->end_time = now + SRL::kScreenHold;
        p->roll = roll;
      } else {
        SRL::Steer(actor, p->point, 1.0f);
      }
      return BEHAVIOR_STAY;
    }
    default: {
      if (!SRL::MateRolling(actor) && p->roll) {
        SRL::PopToScreen(actor, level);
        Behavior_PushRollToBasket(actor, nullptr, 0);
        return BEHAVIOR_STAY;
      }
      const int32_t cat = Anim_GetStateCategory(actor);
      const int32_t hc = Anim_GetStateCategory(h);
      if (cat == 0x2d || cat == 0x4c || hc == 0x31 || hc == 0x32) {
        SRL::PopToScreen(actor, level);
        return BEHAVIOR_STAY;
      }
      const float basket[4] = {0.0f, 0.0f, SRL::BasketZ(actor), 1.0f};
      const bool held = now <= p->end_time && std::sqrt(SRL::Dist2(SRL::Pos(actor), basket)) <=
                                                  std::sqrt(SRL::Dist2(SRL::Pos(h), basket)) + SRL::kCloserThanHandler;
      if (!held) {
        if (c) c->buttons &= ~SRL::kHoldButton;
        SRL::PopSelf(actor);
        return BEHAVIOR_STAY;
      }
      if (c) {
        c->stick_magnitude = 0.0f;
        c->buttons |= SRL::kHoldButton;
        c->buttons &= ~(SRL::kLeft | SRL::kRight);
        c->buttons |= p->side == 1 ? SRL::kLeft : SRL::kRight;
      }
      if (d && d->physics && c && SRL::Dist2(SRL::Pos(h), SRL::Pos(actor)) > SRL::kContact * SRL::kContact) {
        float behind[4];
        const float far[4] = {SRL::Pos(d)[0], 0.0f, SRL::Pos(d)[2], 1.0f};
        if (Behavior_ComputeScreenPoint(behind, d, p->heading, far) &&
            SRL::Dist2(SRL::Pos(actor), behind) > SRL::kBehindReach * SRL::kBehindReach) {
          c->stick_angle = SRL::Heading(SRL::Pos(actor), behind) & 0xFFFF;
          c->stick_magnitude = 1.0f;
        }
      }
      return BEHAVIOR_STAY;
    }
  }
}

const BEHAVIOR_DESC BEHAVIOR_PLAY_SCREEN = {Behavior_UpdatePlayScreen, nullptr, 0, &BEHAVIOR_PLAY_SCREEN};
const BEHAVIOR_DESC BEHAVIOR_SCREEN_FOR_MATE = {Behavior_UpdateScreenForMate, nullptr, 0x10u, &BEHAVIOR_SCREEN_FOR_MATE};
// ------------------------------------------------- the set-play screen step

namespace screen_rows_local {
constexpr float kLineReach = 39.624f;
constexpr float kSetReach = 60.96f;
constexpr int32_t kScreenStateCat = 0x4c;
}  // namespace screen_rows_local

int32_t Behavior_UpdateScreenByKind(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SCREEN_BY_KIND_PARAMS* p = static_cast<BEHAVIOR_SCREEN_BY_KIND_PARAMS*>(params);
  if (!actor || !actor->physics || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  const GAME_BALL* b = Ball_GetCurrentBall();
  GAME_ACTOR* h = b ? b->holder : nullptr;
  if (h && h->kind == ACTOR_KIND_PLAYER && h->physics && (SRL::Pos(h)[0] >= 0.0f) == (p->point[0] >= 0.0f) &&
      Behavior_IsDrivingAtBasket(h))
    return BEHAVIOR_POP;
  switch (p->phase) {
    case 0:
      if (SRL::Steer(actor, p->approach, 1.0f)) p->phase = 2;
      else if (p->mode == 1 || p->mode == 3) p->phase = 1;
      return BEHAVIOR_STAY;
    case 1:
      if (SRL::Steer(actor, p->approach, 1.0f)) {
        p->phase = 2;
        return BEHAVIOR_POP;
      }
      return BEHAVIOR_STAY;
    case 2: {
      GAME_ACTOR* m = p->mate;
      if (!p->line && m && m->physics) {
        // The team-mate heads for the screen and his line passes it closely.
        const float* s = SRL::Pos(actor);
        const float* q = SRL::Pos(m);
        const float* v = m->physics->velocity;
        const float toward = (q[0] - s[0]) * (p->point[0] - s[0]) + (q[2] - s[2]) * (p->point[2] - s[2]);
        const float vl2 = v[0] * v[0] + v[2] * v[2];
        if (toward > 0.0f && vl2 > 0.0f) {
          const float t = ((p->point[0] - q[0]) * v[0] + (p->point[2] - q[2]) * v[2]) / vl2;
          const float cx = q[0] + t * v[0] - p->point[0], cz = q[2] + t * v[2] - p->point[2];
          if (t > 0.0f && cx * cx + cz * cz <= SRL::kLineReach * SRL::kLineReach) p->line = 1;
        }
      }
      if (SRL::Dist2(SRL::Pos(actor), p->point) <= SRL::kSetReach * SRL::kSetReach) p->phase = 3;
      return SRL::Steer(actor, p->point, 1.0f) ? BEHAVIOR_POP : BEHAVIOR_STAY;
    }
    default:
      return Anim_GetStateCategory(actor) == SRL::kScreenStateCat ? BEHAVIOR_STAY : BEHAVIOR_POP;
  }
}

const BEHAVIOR_DESC BEHAVIOR_SCREEN_BY_KIND = {Behavior_UpdateScreenByKind, nullptr, 0x10u, &BEHAVIOR_SCREEN_BY_KIND};
const BEHAVIOR_DESC BEHAVIOR_ROLL_TO_BASKET = {Behavior_UpdateRollToBasket, nullptr, 0x30u, &BEHAVIOR_ROLL_TO_BASKET};
