#include "gameplay/actors/offence/inbound_setup.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/offence/inbound_moves.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/receive_spot.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace inbound_setup_local {
INBOUND_SETUP setup{};
int32_t code[2] = {};
int32_t before_mark[2] = {};
int32_t mark = 0;
INBOUND_STOPPAGE_BLOCK stoppage{};

constexpr float kNever = 3.4028235e38f;
constexpr uint32_t kRulePressed = 1u << 4;
constexpr uint32_t kRuleWaitFrontcourt = 1u << 5;
constexpr uint32_t kLockedState = 1u << 0;

const float* Position(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : nullptr; }
float PlanarDistance(const GAME_ACTOR* a, const float p[4]) {
  const float* q = Position(a);
  return q && p ? Util_Hypot(q[0] - p[0], q[2] - p[2]) : kNever;
}
bool Locked(const GAME_ACTOR* a) { return a && a->anim_state && (a->anim_state->state_flags & kLockedState); }
bool UserControlled(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
int32_t UserOption(const GAME_ACTOR* a) {
  // Word 6 of the user's set-up keeps his slot-1 player from being made
  // the inbounder.
  return UserControlled(a) ? GameMode_GetUserRole(a->controller->user_slot) : 0;
}
int32_t PlayersPerSide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }
bool DeadBall() { return Rules_GetState()->dead_ball != 0; }
bool WaitsForFrontcourt() { return (Rules_GetState()->flags & kRuleWaitFrontcourt) != 0; }
int32_t PlanCode(const TEAM_GAME_RECORD* t) {
  const auto* e = t && t->control ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(t->control->late_game_plan_entry)
                                  : nullptr;
  return e ? e->code : 0;
}
uint32_t Bits(uint32_t word, int32_t shift) { return (word >> shift) & 7u; }

// Binds the called inbound play to the team, starts it and completes the
// set-up's play word.
void StartInboundPlay(TEAM_GAME_RECORD* team) {
  if (team && team->control) team->control->play_value = 0;
  SetPlayState* run = Ball_GetSetPlayState();
  GAME_ACTOR* bound[5] = {};
  const uint32_t word = Actor_BindPlayRoles(team, bound, setup.inbound_play, nullptr);
  // The bound players run the play's slots (the start may trade the ball
  // holder into the handler slot).
  if (word) {
    std::copy(bound, bound + 5, run->players);
    Actor_StartSetPlay(word, run);
  }
  setup.inbound_play = word;
}

void FillFurther(TEAM_GAME_RECORD* team) {
  int32_t n = 0;
  for (GAME_ACTOR*& f : setup.further) f = nullptr;
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a && n < 3; a = Actor_GetNextTeammate(a))
    if (a != setup.inbounder && a != setup.receiver) setup.further[n++] = a;
}
}  // namespace inbound_setup_local

namespace ISL = inbound_setup_local;

INBOUND_SETUP* Actor_GetInboundSetup() { return &ISL::setup; }
INBOUND_STOPPAGE_BLOCK* Actor_GetStoppageBlock() { return &ISL::stoppage; }

GAME_ACTOR* Actor_GetInbounder() { return ISL::setup.inbounder; }
GAME_ACTOR* Actor_GetInboundReferee() { return ISL::setup.inbound_referee; }
uint32_t Actor_GetInboundPlay() { return ISL::setup.inbound_play; }
int32_t Actor_GetInboundWord() { return ISL::setup.inbound_word; }
int32_t Actor_GetSelfInbound() { return ISL::setup.self_inbound; }

void Actor_ResetInboundSetup(int32_t clear_code) {
  ISL::setup = INBOUND_SETUP{};
  if (clear_code) ISL::code[0] = ISL::code[1] = 0;
}
const int32_t* Actor_GetInboundCode() { return ISL::code; }

void Actor_ResetInboundAndIntensityBlocks() {
  ISL::setup = INBOUND_SETUP{};
  ISL::before_mark[0] = ISL::before_mark[1] = 0;
  ISL::stoppage = INBOUND_STOPPAGE_BLOCK{};
  ISL::mark = 1;
}
int32_t Actor_GetInboundMarkWord() { return ISL::mark; }
void Actor_SetInboundMarkWord(int32_t value) { ISL::mark = value; }

GAME_ACTOR* Actor_GetPairPartner(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  GAME_ACTOR* const* p = ISL::stoppage.pairs;
  for (int32_t i = 0; i < 4; ++i)
    if (p[i] == actor) return p[i ^ 2];
  return nullptr;
}

void* Actor_GetSlotEntry(void* array, const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (!array || slot < 1 || slot > 5) return nullptr;
  return static_cast<unsigned char*>(array) + (slot - 1) * 144;
}

// ------------------------------------------------- throw-in set-up

namespace {
constexpr ACTOR_INBOUND_FORMATION Formation(float x1, float z1, float x2, float z2, float x3, float z3, float x4,
                                            float z4) {
  return {{0.0f, 0.0f, 0.0f, 1.0f},
          {{x1, 0.0f, z1, 1.0f}, {x2, 0.0f, z2, 1.0f}, {x3, 0.0f, z3, 1.0f}, {x4, 0.0f, z4, 1.0f}}};
}
}  // namespace

const ACTOR_INBOUND_FORMATION Actor_InboundFormations[ACTOR_FORMATION_KINDS] = {
    Formation(349.91f, -749.808f, 600.151f, -249.936f, -499.872f, 1240.536f, 574.853f, 975.36f),
    Formation(243.84f, -990.6f, -374.904f, -1066.8f, -600.151f, 299.923f, 609.6f, 347.472f),
    Formation(349.91f, 599.846f, 600.151f, 1203.046f, 0.0f, 399.898f, -600.151f, 999.744f),
    Formation(649.834f, 1097.28f, -649.834f, 1066.8f, 10.058f, 499.872f, 449.885f, 700.126f),
    Formation(152.4f, -1127.76f, 579.12f, -487.68f, -487.68f, -487.68f, 91.44f, 487.68f),
};

const ACTOR_REFEREE_SIDE Actor_RefereeSides[4] = {{0, 0}, {-1, 0}, {1, -1}, {1, 1}};

void Actor_BuildInboundFormation(TEAM_GAME_RECORD* team, ACTOR_INBOUND_FORMATION* out) {
  if (!out) return;
  const float* s = Rules_GetState()->inbound_spot;
  const float sx = s[0] < 0.0f ? -1.0f : 1.0f;
  const float sz = Actor_GetAttackDirection(team) >= 0 ? 1.0f : -1.0f;
  int32_t kind = ACTOR_FORMATION_FIXED;
  if (ISL::setup.inbound_kind == 0 || ISL::setup.inbound_kind == 1) {
    const float m = sz * s[2];
    if (m <= -ACTOR_INBOUND_BASELINE_Z)
      kind = ACTOR_FORMATION_OWN_BASELINE;
    else if (m <= 0.0f)
      kind = ACTOR_FORMATION_BACKCOURT_SIDELINE;
    else if (m <= ACTOR_INBOUND_BASELINE_Z)
      kind = ACTOR_FORMATION_FRONTCOURT_SIDELINE;
    else
      kind = ACTOR_FORMATION_FRONTCOURT_BASELINE;
  }
  *out = Actor_InboundFormations[kind];
  if (ISL::setup.inbound_kind == 0 && ISL::setup.inbound_play) {
    ISL::StartInboundPlay(team);
    float p[4];
    // Pre-multiplied so that the mirroring below leaves them in place.
    for (int32_t i = 1; i <= 2; ++i) {
      if (!ISL::setup.further[1] || !ISL::setup.further[2]) break;
      Actor_GetPlayTargetPoint(p, ISL::setup.further[i]);
      out->targets[i + 1][0] = p[0] * sx;
      out->targets[i + 1][2] = p[2] * sz;
    }
    if (ISL::setup.receiver && ISL::setup.further[0]) {
      float r[4], f[4];
      Actor_GetPlayTargetPoint(r, ISL::setup.receiver);
      Actor_GetPlayTargetPoint(f, ISL::setup.further[0]);
      const float a = out->targets[0][0] * sx;
      const float b = out->targets[1][0] * sx;
      if ((r[0] < f[0] && a > b) || (r[0] > f[0] && a < b)) std::swap(out->targets[0][0], out->targets[1][0]);
    }
  }
  std::copy(s, s + 4, out->spot);
  for (float* t : out->targets) {
    t[0] *= sx;
    t[2] *= sz;
  }
}

void Actor_ChooseInbounder(TEAM_GAME_RECORD* team) {
  INBOUND_SETUP& su = ISL::setup;
  RULES_STATE* rs = Rules_GetState();
  GAME_ACTOR* inbounder = nullptr;
  GAME_ACTOR* receiver = nullptr;
  if (su.inbound_kind == 1) {
    SetPlayState* run = Ball_GetSetPlayState();
    uint32_t w = run->play;
    const int32_t f = static_cast<int32_t>(ISL::Bits(w, 20));
    const PLAY_RECORD* row = Actor_GetPlayWordRow(w);
    const uint32_t role_word = row ? row->flags : 0;
    int32_t slot = static_cast<int32_t>(ISL::Bits(w, 26));
    if (slot == 0) {
      GAME_ACTOR* fp = f >= 1 && f <= 5 ? Player_FindBySlot(team, f) : nullptr;
      if (f != 0) {
        slot = f;
        if (ISL::Bits(role_word, 6) != ISL::Bits(role_word, 0)) {
          GAME_ACTOR* low = Actor_FindLowestRatedTeammate(team, fp, nullptr);
          if (low) slot = Actor_GetCourtSlot(low);
        }
      } else {
        slot = 1 + static_cast<int32_t>(ISL::Bits(role_word, 6));
      }
      if (slot >= 1 && slot <= 7) run->play = w = (w & ~(7u << 26)) | (static_cast<uint32_t>(slot) << 26);
    }
    inbounder = slot <= 5 ? Player_FindBySlot(team, slot) : nullptr;
    receiver = Player_FindBySlot(team, f != 0 && f != slot && f <= 5 ? f : slot == 1 ? 2 : 1);
  } else {
    receiver = Player_FindBySlot(team, 1);
    if (!rs->made_basket || !receiver || !ISL::UserControlled(receiver) || ISL::UserOption(receiver) == 0) {
      if (team && team->control && team->control->weighted_pick) receiver = team->control->weighted_pick;
      if (su.inbound_play) {
        ISL::StartInboundPlay(team);
        const uint32_t target = ISL::Bits(Ball_GetSetPlayState()->play, 20);
        if (su.inbound_play && target) {
          if (GAME_ACTOR* t = Player_FindBySlot(team, static_cast<int32_t>(target))) receiver = t;
        }
      }
    }
    if (!(Rules_GetGameClock() >= 10.0f && ISL::PlanCode(team) == 0))
      inbounder = Actor_FindLowestRatedTeammate(team, receiver, nullptr);
    if (!inbounder) {
      const int32_t first = ISL::PlayersPerSide() < 5 ? 1 : 3;
      float best = 0.0f;
      for (int32_t slot = first; slot <= 5; ++slot) {
        GAME_ACTOR* a = Player_FindBySlot(team, slot);
        if (!a || a == receiver) continue;
        // After a made basket the inbound is taken from the baseline: the
        // candidates are measured to it.
        float cost = rs->made_basket ? std::fabs(ISL::Position(a) ? ISL::Position(a)[2] - rs->inbound_spot[2] : 0.0f)
                                     : ISL::PlanarDistance(a, rs->inbound_spot);
        if (ISL::Locked(a)) cost += 121.92f;
        if (ISL::UserControlled(a) && ISL::UserOption(a) != 0) cost += 243.84f;
        if (!inbounder || cost < best) {
          inbounder = a;
          best = cost;
        }
      }
    }
  }
  su.inbounder = inbounder;
  su.receiver = receiver;
  ISL::FillFurther(team);
}

void Actor_AssignInboundRoles(TEAM_GAME_RECORD* team) {
  INBOUND_SETUP& su = ISL::setup;
  if (su.inbound_kind != 0 && su.inbound_kind != 1) {
    su.inbounder = Player_FindBySlot(team, 3);
    su.receiver = Player_FindBySlot(team, 1);
    su.further[0] = Player_FindBySlot(team, 2);
    su.further[1] = Player_FindBySlot(team, 4);
    su.further[2] = Player_FindBySlot(team, 5);
  } else {
    Actor_ChooseInbounder(team);
  }
  if (su.self_inbound != 0 || !ISL::DeadBall()) return;
  const float* s = Rules_GetState()->inbound_spot;
  const float dir = static_cast<float>(Actor_GetAttackDirection(team));
  su.inbound_referee = nullptr;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    const STAFF_ACTOR* staff = Actor_AsStaff(r);
    const int32_t k = staff ? staff->kind_index : 0;
    if (k < 1 || k > 3) continue;
    const float a = static_cast<float>(Actor_RefereeSides[k].a);
    const float b = static_cast<float>(Actor_RefereeSides[k].b);
    const bool match = std::fabs(s[2]) > ACTOR_INBOUND_BASELINE_Z ? b * s[2] > 0.0f
                                                                  : a * s[0] > 0.0f && (b == 0.0f || b * dir < 0.0f);
    if (match) {
      su.inbound_referee = r;
      return;
    }
  }
}

int32_t Actor_GetInboundPressure() {
  GAME_ACTOR* inbounder = ISL::setup.inbounder;
  if (ISL::WaitsForFrontcourt() || ISL::DeadBall() || !inbounder || !inbounder->team) return 0;
  const TEAM_GAME_RECORD* defence = inbounder->team->opponent;
  const GAME_ACTOR* nearest = nullptr;
  float best = ACTOR_INBOUND_NEAR;
  const float* at = ISL::Position(inbounder);
  for (GAME_ACTOR* d = defence ? defence->first_player : nullptr; d && at; d = Actor_GetNextTeammate(d)) {
    const float dist = ISL::PlanarDistance(d, at);
    if (dist <= best) {
      nearest = d;
      best = dist;
    }
  }
  if (!nearest) return 0;
  const int32_t kind = Actor_GetTeamPlayKind(defence);
  return (Rules_GetState()->flags & ISL::kRulePressed) || kind == 2 || kind == 3 || kind == 4 ? 2 : 1;
}

GAME_ACTOR* Actor_PickFetchTarget() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->holder && !GameMode_IsLocalVariant2()) return ball->holder;
  float p[4];
  Ball_PredictState(ball, p, 2.0f);
  const INBOUND_SETUP& su = ISL::setup;
  GAME_ACTOR* answer = nullptr;
  float best = ISL::kNever;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    const float d = ISL::PlanarDistance(r, p);
    if (d + (r != su.inbound_referee ? 457.2f : 0.0f) < best) {
      answer = r;
      best = d;
    }
  }
  if (answer) best += su.self_inbound == 0 ? -ACTOR_INBOUND_NEAR : ACTOR_INBOUND_NEAR;
  const auto compete = [&](GAME_ACTOR* a) {
    float cost = ISL::PlanarDistance(a, p);
    if (su.self_inbound && a == su.inbounder) cost -= ACTOR_INBOUND_NEAR;
    if (ISL::Locked(a)) cost += ACTOR_INBOUND_NEAR;
    if (cost < best) {
      answer = a;
      best = cost;
    }
  };
  if (!ISL::WaitsForFrontcourt() && !ISL::DeadBall()) {
    const TEAM_GAME_RECORD* team = Rules_GetState()->inbound_team;
    for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) compete(a);
  } else {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (!(a->flags & ACTOR_FLAG_SKIP)) compete(a);
  }
  return answer;
}

int32_t Actor_UpdateInboundReceiver(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<ACTOR_INBOUND_RECEIVER_PARAMS*>(params);
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE) return 1;
  RULES_STATE* rs = Rules_GetState();
  if (!actor || !p || ISL::WaitsForFrontcourt() || ISL::DeadBall() || rs->inbound_phase != 3) return 0;
  const float now = GameTimer_GetRootSeconds();
  const int32_t pressed = Behavior_IsInboundPressed();
  if (p->cut_time < 0.0f) {
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    p->cut_time = now + (pressed ? 0.2f * r : 0.5f + r);
  }
  GAME_ACTOR* inbounder = ISL::setup.inbounder;
  if (now > p->cut_time && inbounder) {
    MOVE_DECISION eval;
    const float openness = CourtEval_ScorePassTarget(&eval, inbounder, actor, 0u);
    if (MoveDecision_GetCurrentOption(&eval) && openness < 0.95f) {
      const float offence_dir = static_cast<float>(Actor_GetAttackDirection(rs->offence));
      const float v = rs->inbound_spot[2] * offence_dir;
      const int32_t slot = Actor_GetCourtSlot(actor);
      const float* at = ISL::Position(actor);
      float target[4] = {};
      bool cut = false;
      if (v > -304.8f && slot == 5) {
        cut = false;
      } else if (v >= 853.44f) {
        Behavior_GetBaselineCutTarget(actor, target);
        cut = true;
      } else if (v > -304.8f && slot == 2 && at && std::fabs(at[2]) < 1127.76f) {
        cut = false;
      } else {
        Behavior_GetInboundCutTarget(actor, target);
        const float own = rs->inbound_spot[2] * static_cast<float>(Actor_GetAttackDirection(inbounder->team));
        cut = !(own >= 0.0f && Behavior_IsPointShortOfFrontcourt(target));
      }
      if (cut) {
        p->target[0] = target[0];
        p->target[1] = 0.0f;
        p->target[2] = target[2];
        p->target[3] = 1.0f;
        p->move_time = now + 1.5f;
        p->cut_time = 0.6f;  // already past: the next check follows at once
        const int32_t words[3] = {0, 0, 0};
        Behavior_PushMoveToTarget(actor, p->target, words, pressed, 1.0f, 0);
        return 0;
      }
    }
  }
  MultiAnim_GetReceiveSpot(actor, p->target);
  const float stick = actor->controller ? actor->controller->stick_magnitude : 0.0f;
  const float magnitude = std::clamp(stick, 0.41f, 1.0f);
  float goal[4] = {p->target[0], p->target[1], p->target[2], p->target[3]};
  if (const float* at = ISL::Position(actor); at && !Rules_IsPointInBounds(at, 0.0f)) {
    std::copy(at, at + 4, goal);
    Rules_KeepInsideCourt(goal, 91.44f);
  }
  Rules_SteerActorTo(actor, goal, magnitude, 0.0f);
  if (actor->controller) actor->controller->buttons &= ~1u;
  return 0;
}
