#include "gameplay/reactions/tracker_ball.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/tracker_common.h"
#include "gameplay/reactions/tracker_table.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/stats/situation_trackers.h"

namespace tracker_ball_local {
namespace TC = tracker_common;
constexpr float kHoldViolation = 5.0f;

struct {
  GAME_ACTOR* seen;
  float time;
} hold = {};
struct {
  GAME_ACTOR* seen;
  int32_t moves;
  float timer;
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
} creation = {};
struct {
  GAME_ACTOR* gambler;
  float window;
  GAME_ACTOR* charged;
} gamble = {nullptr, -1.0f, nullptr};
struct {
  GAME_ACTOR* thrower;
  GAME_ACTOR* receiver;
  GAME_ACTOR* earlier;
  GAME_ACTOR* last;
  GAME_ACTOR* second;
  float window;
} second = {};
GAME_ACTOR* late[TC::kSlots] = {};
struct {
  GAME_ACTOR* holder;
  int32_t state;
} lost = {nullptr, 8};
struct {
  int32_t state;
  int32_t armed;
  int32_t in_flight;
} loose = {8, 0, 0};
struct {
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
  float window;
} move_pass = {};
struct {
  int32_t marks[TC::kSlots];
  float live_time;
} block = {};
struct {
  int32_t passer[TC::kSlots];
  int32_t receiver[TC::kSlots];
  float total;
} movement = {};
struct {
  GAME_ACTOR* seen;
  float value[TC::kSlots];
} pressure = {};

// ------------------------------------------------------------ ball hold
void InitHold() { hold = {}; }
void UpdateHold(uint32_t, float dt) {
  if (!TC::Live()) return;
  GAME_ACTOR* h = TC::Holder();
  if (h && h == hold.seen) {
    hold.time += dt;
  } else {
    hold.seen = h;
    hold.time = 0.0f;
  }
}
void BreakHold(uint32_t flags) { UpdateHold(flags, 0.0f); }

// ------------------------------------------------------------ shot creation
void InitCreation() { creation = {}; }
void DropCreationRecord() { creation.passer = creation.receiver = nullptr; }
void UpdateCreation(uint32_t flags, float dt) {
  if (flags & TRACKER_FLAG_NEW_POSSESSION) return InitCreation();
  if (!TC::Live()) return;
  GAME_ACTOR* h = TC::Holder();
  if (h == creation.seen) {
    const float limit = creation.moves == 1 ? 2.0f : 4.0f;
    if (creation.moves > 0) {
      creation.timer += dt;
      if (creation.timer > limit) creation.moves = 0, creation.timer = 0.0f;
    }
  } else {
    if (h != creation.receiver) DropCreationRecord();
    creation.seen = h;
    creation.moves = 0;
    creation.timer = 0.0f;
  }
  if (creation.passer) {
    const int32_t s = TC::BallState();
    if (s != 1 && s != 3 && s != 5 && s != 6) DropCreationRecord();
  }
}

// ------------------------------------------------------------ intercept gamble
void InitGamble() { gamble = {nullptr, -1.0f, nullptr}; }
void UpdateGamble(uint32_t flags, float dt) {
  if (flags & (TRACKER_FLAG_NEW_POSSESSION | TRACKER_FLAG_SHOT_RELEASED)) {
    gamble.gambler = nullptr;
    gamble.window = -1.0f;
  }
  if (gamble.gambler) {
    gamble.window -= dt;
    if (gamble.window <= 0.0f) {
      gamble.gambler = nullptr;
    } else {
      const GAME_BALL* b = TC::Ball();
      GAME_ACTOR* h = b && TC::IsPlayer(b->holder) ? b->holder : nullptr;
      if (h) {
        if (h == TC::Guarded(gamble.gambler) && TC::Distance(gamble.gambler, h) > 182.88f) gamble.charged = gamble.gambler;
        gamble.gambler = nullptr;
      } else if (TC::BallState() != 5) {
        gamble.gambler = nullptr;
      }
    }
  }
  if (gamble.charged) {
    const int32_t s = TC::BallState();
    if (s == 1) {
      TC::Award(gamble.charged, 12);
      gamble.charged = nullptr;
    } else if (s != 5 && s != 6) {
      gamble.charged = nullptr;
    }
  }
}
void BreakGamble(uint32_t flags) { UpdateGamble(flags, 0.0f); }

// ------------------------------------------------------------ second assist
void InitSecond() { second = {}; }
void UpdateSecond(uint32_t flags, float dt) {
  if (flags & TRACKER_FLAG_NEW_POSSESSION) return InitSecond();
  if (second.window > 0.0f && TC::BallState() != 3) {
    second.window -= dt;
    if (second.window <= 0.0f) second.earlier = second.last = nullptr;
  }
}
void BreakSecond(uint32_t) { InitSecond(); }

// ------------------------------------------------------------ late clock
void ForgetLate() { std::fill(late, late + TC::kSlots, nullptr); }
void UpdateLate(uint32_t flags, float) {
  if (flags & TRACKER_FLAG_FIRST_POSSESSION) ForgetLate();
  if (flags & TRACKER_FLAG_NEW_POSSESSION)
    for (GAME_ACTOR*& p : late)
      if (p) TC::Award(p, 59), p = nullptr;
  GAME_ACTOR* h = TC::Holder();
  const int32_t s = TC::Slot(h);
  if (!h || h->team != TC::Offence() || !(TC::Remaining() < 6.0f) || !TC::Live() || !s || late[s - 1]) return;
  if (h->team->opponent && h->team->opponent->first_player) {
    float nearest = 1.0e9f;
    for (GAME_ACTOR* d = h->team->opponent->first_player; d; d = Actor_GetNextTeammate(d))
      if (TC::Slot(d)) nearest = std::min(nearest, TC::Distance(d, h));
    if (!(nearest > 152.4f)) return;
  }
  const auto ramp = TC::Sv().Rules_GetShotRamp;
  const int32_t kind = GameType_TestRuleBit(0, 22) && (TC::BeyondArc(h) > 0.0f) ? 3 : 2;
  if (ramp && ramp(kind, TC::RatingAtDistance(h)) >= 1.0f) late[s - 1] = h;
}
void BreakLate(uint32_t) { ForgetLate(); }

// ------------------------------------------------------------ lost ball
void InitLost() { lost = {nullptr, 8}; }
void UpdateLost(uint32_t, float) {
  const int32_t s = TC::BallState();
  if (s == 7 && TC::Live() && lost.state == 1 && lost.holder) {
    switch (const int32_t k = TC::Category(lost.holder)) {
      case 19: case 28: case 31: case 56: case 80: case 82: break;
      case 17: case 20: case 21: case 33: case 52: break;
      default: (void)k; TC::Award(lost.holder, 39 + 7); break;
    }
    lost.holder = nullptr;
  }
  if (!TC::Live()) {
    lost.state = s;
    return;
  }
  lost.holder = TC::Holder();
  lost.state = s;
}
void BreakLost(uint32_t) { lost.holder = nullptr; }

// ------------------------------------------------------------ loose pass
constexpr uint32_t kBallNoLoosePass = 0x200000u;
void InitLoose() { loose = {8, 0, 0}; }
void UpdateLoose(uint32_t, float) {
  const GAME_BALL* b = TC::Ball();
  if (!b || TC::ContestMode()) return;
  const int32_t s = b->state;
  if (s == 7 && TC::Live() && loose.state == 5 && loose.in_flight) {
    const auto start = TC::Sv().Rules_GetShotStartPlayer;
    const GAME_ACTOR* shot = start ? start() : nullptr;
    const int32_t k = TC::Category(shot);
    if (!(shot && (k == 10 || k == 11))) {
      if (!Rules_IsLoosePassMarkSet() && !(b->flags & kBallNoLoosePass)) TC::Award(Rules_GetLastPasser(), 7);
      Rules_SetLoosePassMark(1);
    }
    loose.armed = loose.in_flight = 0;
  }
  loose.state = s;
  if (loose.state != 1 && loose.armed) {
    loose.armed = 0;
    loose.in_flight = 1;
  }
  if (loose.state != 5 && loose.state != 6) loose.in_flight = 0;
}
void BreakLoose(uint32_t) { InitLoose(); }

// ------------------------------------------------------------ move pass
void InitMovePass() { move_pass = {}; }
void AwardMovePass() {
  TC::Award(move_pass.passer, 56);
  move_pass = {};
}
void UpdateMovePass(uint32_t flags, float dt) {
  if (!move_pass.passer) return;
  if (flags & TRACKER_FLAG_NEW_POSSESSION) return AwardMovePass();
  const int32_t s = TC::BallState();
  if (s == 1 || s == 3 || s == 5 || s == 6) {
    if (move_pass.receiver || s == 3) return;
    move_pass.window -= dt;
    if (move_pass.window < 0.0f) AwardMovePass();
    return;
  }
  AwardMovePass();
}
void BreakMovePass(uint32_t) { InitMovePass(); }

// ------------------------------------------------------------ block jump
void InitBlock() { block = {}; }
bool AnyOffenceInShotMotion() {
  for (GAME_ACTOR* a = TC::Offence() ? TC::Offence()->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (TC::Slot(a) && TC::InShotMotion(a)) return true;
  return false;
}
void UpdateBlock(uint32_t flags, float dt) {
  if (flags & TRACKER_FLAG_NEW_POSSESSION) InitBlock();
  block.live_time = TC::Live() ? block.live_time + dt : 0.0f;
  if (AnyOffenceInShotMotion()) return;
  for (int32_t i = 0; i < TC::kSlots; ++i)
    if (block.marks[i]) {
      TC::Award(TC::BySlot(TC::Defence(), i + 1), 5);
      block.marks[i] = 0;
    }
}
void BreakBlock(uint32_t) { std::fill(block.marks, block.marks + TC::kSlots, 0); }
// A shot motion that makes the jump sound: any but category 48, or 48 with
// his rating at his distance above 0.15.
bool ThreatensShot(const GAME_ACTOR* a) {
  if (!a || !TC::InShotMotion(a)) return false;
  return TC::Category(a) != 48 || TC::RatingAtDistance(a) > 0.15f;
}

// ------------------------------------------------------------ ball movement
void InitMovement() { movement = {}; }
void UpdateMovement(uint32_t flags, float) {
  if (flags & TRACKER_FLAG_NEW_POSSESSION) return InitMovement();
  if (!(flags & TRACKER_FLAG_SHOT_RELEASED)) return;
  int32_t receivers = 0;
  for (int32_t r : movement.receiver) receivers += r ? 1 : 0;
  if (receivers >= 3 && movement.total >= 1524.0f) {
    GAME_ACTOR* shooter = Rules_GetShotBlock()->owner;
    for (int32_t i = 0; i < TC::kSlots; ++i) {
      GAME_ACTOR* p = movement.passer[i] ? TC::BySlot(TC::Offence(), i + 1) : nullptr;
      if (p && p != shooter) TC::Award(p, 30);
    }
  }
  InitMovement();
}
void BreakMovement(uint32_t) { InitMovement(); }

// ------------------------------------------------------------ pressure
void InitPressure() { pressure = {}; }
void UpdatePressure(uint32_t, float dt) {
  GAME_ACTOR* h = TC::Holder();
  if (h && h != pressure.seen) {
    pressure = {};
    pressure.seen = h;
    return;
  }
  for (float& v : pressure.value) v = std::max(0.0f, v - 0.2f * dt);
  if (!h || !h->team || !h->team->opponent) return;
  const TRACKER_SERVICES& sv = TC::Sv();
  for (GAME_ACTOR* d = h->team->opponent->first_player; d; d = Actor_GetNextTeammate(d)) {
    const int32_t s = TC::Slot(d);
    if (!s) continue;
    if (d->anim_state && d->anim_state->pair_partner == h)
      pressure.value[s - 1] = 1.0f;
    else if (TC::Category(d) == 37 && d->anim_state && d->anim_state->move_index == 23)
      pressure.value[s - 1] = 1.5f;
  }
  const int32_t k = TC::Category(h);
  if ((k == 2 || k == 3 || k == 4) && sv.Actor_GetAiTargetPlayer) {
    GAME_ACTOR* t = sv.Actor_GetAiTargetPlayer(h);
    if (const int32_t s = TC::Slot(t)) pressure.value[s - 1] = 1.0f;
  }
}
void BreakPressure(uint32_t) { std::fill(pressure.value, pressure.value + TC::kSlots, 0.0f); }
}  // namespace tracker_ball_local

namespace TBL = tracker_ball_local;

const SITUATION_TRACKER_DESC TRACKER_BALL_HOLD = {&TBL::InitHold, &TBL::InitHold, &TBL::UpdateHold, &TBL::BreakHold};
const SITUATION_TRACKER_DESC TRACKER_SHOT_CREATION = {&TBL::InitCreation, &TBL::InitCreation, &TBL::UpdateCreation,
                                                      nullptr};
const SITUATION_TRACKER_DESC TRACKER_INTERCEPT_GAMBLE = {&TBL::InitGamble, &TBL::InitGamble, &TBL::UpdateGamble,
                                                         &TBL::BreakGamble};
const SITUATION_TRACKER_DESC TRACKER_SECOND_ASSIST = {&TBL::InitSecond, &TBL::InitSecond, &TBL::UpdateSecond,
                                                      &TBL::BreakSecond};
const SITUATION_TRACKER_DESC TRACKER_LATE_CLOCK_OPEN = {&TBL::ForgetLate, &TBL::ForgetLate, &TBL::UpdateLate,
                                                        &TBL::BreakLate};
const SITUATION_TRACKER_DESC TRACKER_LOST_BALL = {&TBL::InitLost, &TBL::InitLost, &TBL::UpdateLost, &TBL::BreakLost};
const SITUATION_TRACKER_DESC TRACKER_LOOSE_PASS = {&TBL::InitLoose, &TBL::InitLoose, &TBL::UpdateLoose,
                                                   &TBL::BreakLoose};
const SITUATION_TRACKER_DESC TRACKER_MOVE_PASS = {&TBL::InitMovePass, &TBL::InitMovePass, &TBL::UpdateMovePass,
                                                  &TBL::BreakMovePass};
const SITUATION_TRACKER_DESC TRACKER_BLOCK_JUMP = {&TBL::InitBlock, &TBL::InitBlock, &TBL::UpdateBlock,
                                                   &TBL::BreakBlock};
const SITUATION_TRACKER_DESC TRACKER_BALL_MOVEMENT = {&TBL::InitMovement, &TBL::InitMovement, &TBL::UpdateMovement,
                                                      &TBL::BreakMovement};
const SITUATION_TRACKER_DESC TRACKER_PRESSURE = {&TBL::InitPressure, &TBL::InitPressure, &TBL::UpdatePressure,
                                                 &TBL::BreakPressure};

namespace TC = tracker_common;

float GameType_GetBallHoldTime() { return TBL::hold.seen ? TBL::hold.time : 0.0f; }
void GameType_OnHoldViolation(GAME_ACTOR* player) {
  if (player && player == TBL::hold.seen && TBL::hold.time >= TBL::kHoldViolation) TC::Award(player, 77);
}

void GameType_OnHandlerMove(GAME_ACTOR* player) {
  if (!player || player != TBL::creation.seen) return;
  TBL::creation.timer = 0.0f;
  TBL::creation.moves = std::min(TBL::creation.moves + 1, 2);
}
void GameType_OnHandlerPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  TBL::DropCreationRecord();
  if (TBL::creation.moves == 2 && passer && passer == TBL::creation.seen) {
    TBL::creation.passer = passer;
    TBL::creation.receiver = receiver;
  }
}
void GameType_OnHandlerAssist(GAME_ACTOR* player) {
  if (player && player == TBL::creation.passer) TC::Award(player, 40, 0x100u);
  TBL::DropCreationRecord();
}
void GameType_OnHandlerScored(GAME_ACTOR* scorer) {
  if (scorer && scorer == TBL::creation.seen && TBL::creation.moves == 2) TC::Award(scorer, 40, 0x100u);
  TBL::creation.seen = nullptr;
  TBL::creation.moves = 0;
  TBL::creation.timer = 0.0f;
}

void GameType_OnInterceptAttempt(GAME_ACTOR* defender) {
  const GAME_BALL* b = TC::Ball();
  // Every actor's entry into category 41 reaches here; only players gamble.
  if (!TC::IsPlayer(defender) || !b || b->state != 5 || !b->kinematic) return;
  const float px = b->kinematic->position[0], pz = b->kinematic->position[2];
  const float vx = b->kinematic->velocity[0], vz = b->kinematic->velocity[2];
  const float speed = Util_Hypot(vx, vz);
  bool reach = false;
  if (speed > 0.0f) {
    const float ux = vx / speed, uz = vz / speed;
    const float f = std::max(0.0f, (TC::X(defender) - px) * ux + (TC::Z(defender) - pz) * uz);
    const float o = std::max(0.0f, Util_Hypot(TC::X(defender) - (px + ux * f), TC::Z(defender) - (pz + uz * f)) -
                                       0.5f * Player_GetHeight(defender));
    const float t = f / speed;
    reach = t != 0.0f && o / t <= 894.08f;
  }
  if (!reach && GameType_TestRuleBit(2, 9) && Util_Hypot(TC::X(defender) - px, TC::Z(defender) - pz) < 182.88f)
    reach = true;
  if (reach) {
    TBL::gamble.gambler = nullptr;
    TBL::gamble.window = -1.0f;
    return;
  }
  TBL::gamble.gambler = defender;
  TBL::gamble.window = 2.0f;
}
void GameType_OnInterceptDeflection(GAME_BALL* ball, GAME_ACTOR* deflector) {
  if (ball && ball->release_state == 5 && deflector && deflector == TBL::gamble.gambler) TBL::gamble.gambler = nullptr;
}

void GameType_OnSecondAssistPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  TBL::second.thrower = passer;
  TBL::second.receiver = receiver;
}
void GameType_OnSecondAssistCatch(GAME_ACTOR* catcher) {
  if (TC::IsPlayer(catcher) && catcher == TBL::second.receiver) {
    TBL::second.earlier = TBL::second.last;
    TBL::second.last = TBL::second.thrower;
    TBL::second.window = 2.5f;
    return;
  }
  TBL::InitSecond();
}
void GameType_OnSecondAssistAssist(GAME_ACTOR* player) {
  if (player && player == TBL::second.last && TBL::second.earlier) TBL::second.second = TBL::second.earlier;
  TBL::second.thrower = TBL::second.receiver = TBL::second.earlier = TBL::second.last = nullptr;
  TBL::second.window = 0.0f;
}
void GameType_OnSecondAssistScored(GAME_ACTOR* scorer) {
  if (TBL::second.second && TBL::second.second != scorer) TC::Award(TBL::second.second, 57);
  TBL::InitSecond();
}

void GameType_OnLateClockShot(GAME_ACTOR* shooter) {
  for (GAME_ACTOR*& p : TBL::late)
    if (p && p == shooter) p = nullptr;
}
void GameType_OnLateClockScored(GAME_ACTOR*) { TBL::ForgetLate(); }
void GameType_OnLateClockChannel(int32_t index, int32_t channel, uint32_t, float) {
  if (channel != 77 && channel != 7) return;
  for (GAME_ACTOR*& p : TBL::late)
    if (p && Rules_GetPlayerChannelIndex(p) == index) p = nullptr;
}

void GameType_ClearLostBallHolder() { TBL::lost.holder = nullptr; }

void GameType_OnLoosePassThrown(GAME_ACTOR*, GAME_ACTOR*, uint32_t pass_flags) {
  TBL::loose.armed = (pass_flags & 2u) ? 1 : 0;
  TBL::loose.in_flight = 0;
}

void GameType_OnMovePassThrown(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t pass_flags) {
  if (TBL::move_pass.passer && TBL::move_pass.passer != passer) TBL::AwardMovePass();
  if (passer && TC::Category(passer) == 30 && TC::Live() && !(pass_flags & 1u))
    TBL::move_pass = {passer, receiver, 3.0f};
}
void GameType_OnMovePassCaught(GAME_ACTOR* catcher) {
  if (!TBL::move_pass.passer) return;
  if (!TC::IsPlayer(catcher) || catcher != TBL::move_pass.receiver) {
    TC::Award(TBL::move_pass.passer, 56);
    TBL::move_pass.passer = nullptr;
    TBL::move_pass.window = 0.0f;
  }
  TBL::move_pass.receiver = nullptr;
}
void GameType_OnMovePassFoul(int32_t flag) {
  if (flag) TBL::InitMovePass();
}

void GameType_OnBlockJump(GAME_ACTOR* defender, uint32_t flags) {
  const int32_t s = TC::Slot(defender);
  if (!s || defender->team != TC::Defence() || (flags & 2u)) return;
  if (!(Rules_GetGameClock() > 3.0f) || !(Rules_GetShotClockOrLength() > 3.0f)) return;
  if (Rules_GetPossessionTime() < 1.5f || TBL::block.live_time < 1.5f) return;
  if (Rules_IsActorInLane(defender, 0.0f)) return;
  GAME_ACTOR* mine = defender->assignment;  // the attacker assigned to him
  for (GAME_ACTOR* a = TC::Offence() ? TC::Offence()->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (TC::Slot(a) && (TC::Distance(a, defender) <= 304.8f || a == mine) && TBL::ThreatensShot(a)) return;
  if (TC::InShotMotion(TC::Guarded(defender))) return;
  TBL::block.marks[s - 1] = 1;
}
void GameType_OnBlockJumpFoul() { TBL::BreakBlock(0); }
int32_t GameType_IsBlockJumpMarked(int32_t slot) {
  return slot >= 1 && slot <= TC::kSlots ? TBL::block.marks[slot - 1] : 0;
}

void GameType_OnShotContest(GAME_BALL* ball, GAME_ACTOR* shooter, float a, float b, GAME_ACTOR* defender, float) {
  constexpr uint32_t kShotFlag = 0x200u;
  if (!defender || !ball || !(ball->flags & kShotFlag)) return;
  const TRACKER_SERVICES& sv = TC::Sv();
  if (sv.Replay_PossessionHasFoul && sv.Replay_PossessionHasFoul(25, defender)) return;
  const float c = sv.Anim_GetContestValue && shooter ? sv.Anim_GetContestValue(shooter) : 0.0f;
  const float r = TC::RatingAtDistance(shooter);
  const bool forced = sv.Rules_IsForcedShot && shooter && sv.Rules_IsForcedShot(shooter);
  int32_t slot = -1;
  if (forced || (r != 0.0f && a / r < 0.65f) || (c >= 0.5f && b >= 0.5f) || b >= 0.6f)
    slot = 0;
  else if ((c >= 0.4f && b >= 0.4f) || b >= 0.5f)
    slot = 1;
  if (slot < 0) return;
  if (const int32_t s = TC::Slot(defender)) TBL::block.marks[s - 1] = 0;
  Rules_SetContestDefender(slot, defender);
}

void GameType_OnBallMovementCatch(GAME_ACTOR* catcher) {
  if (!TC::IsPlayer(catcher)) return;
  GAME_ACTOR* passer = Rules_GetLastPasser();
  if (!passer) return TBL::InitMovement();
  if (!(TC::AttackZ(catcher) > 0.0f)) return;
  TBL::movement.receiver[TC::Slot(catcher) - 1] = 1;
  if (const int32_t s = TC::Slot(passer)) TBL::movement.passer[s - 1] = 1;
  TBL::movement.total += TC::Distance(passer, catcher);
}
void GameType_OnBallMovementDeflection(GAME_ACTOR* deflector) {
  if (deflector && deflector->team && deflector->team == TC::Defence()) TBL::InitMovement();
}

void GameType_OnPressureChannel(int32_t index, int32_t channel, uint32_t, float) {
  if (channel != 77 && channel != 7) return;
  GAME_ACTOR* seen = TBL::pressure.seen;
  if (seen && Rules_GetPlayerChannelIndex(seen) == index && seen->team && seen->team->opponent)
    for (GAME_ACTOR* d = seen->team->opponent->first_player; d; d = Actor_GetNextTeammate(d))
      if (const int32_t s = TC::Slot(d); s && TBL::pressure.value[s - 1] > 0.0f) TC::Award(d, 28);
  TBL::InitPressure();
}
