#include "gameplay/players/stoppage/energy.h"

#include <cmath>

#include "engine/math/point_table.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/records/player_data.h"

namespace energy_local {

constexpr PLAYER_ENERGY_TABLES kTables = {
    {-0.5f, -0.14f, -0.12f, -0.06f, -0.04f},
    {-0.45f, -0.35f, -0.5f, -0.55f, -0.1f, -0.1f, -0.45f, -0.15f, -0.1f},
    {300.0f, 1.0f, 720.0f, 0.5f},
    {-1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 5.0f},
};

constexpr int32_t kEnergyRating = 28;
constexpr int32_t kNoFatigueType = 3;
constexpr float kHalvingLevel = 0.7f;
constexpr float kMinutesPerGame = 48.0f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool FatigueOn() { return GameType_TestRuleBit(PLAYER_FATIGUE_RULE_WORD, PLAYER_FATIGUE_RULE_BIT) != 0; }

void KeepFull(PLAYER_GAME_STATE* s) {
  s->energy = 1.0f;
  if (s->sprint_energy > 1.0f) s->sprint_energy = 1.0f;
}

float Rating(PLAYER_GAME_STATE* s) { return static_cast<float>(Player_GetRating(s, kEnergyRating)); }

// The minutes-per-game share F: bits 17..23 of word 13 over 48.
float MinutesShare(const PLAYERDATA* p) { return static_cast<float>((p->word52 >> 17) & 0x7Fu) / kMinutesPerGame; }

bool IsComputer(const GAME_ACTOR* a) { return !a->controller || a->controller->user_slot == -1; }

void BenchPass(PLAYER_GAME_STATE* states, float e, float period_length) {
  const bool fatigue = FatigueOn();
  const float by_period = Util_EvalPointTable(kTables.period_recovery, 2, period_length);
  for (int32_t i = 0; i < PLAYER_GAME_STATES && states[i].player; ++i) {
    PLAYER_GAME_STATE* s = &states[i];
    if (!fatigue) {
      KeepFull(s);
      continue;
    }
    if (s->game_flags & PLAYER_GAME_ON_COURT) continue;
    const float g = Clamp((Rating(s) - 25.0f) * -0.01f / 74.0f + 0.065f, 0.055f, 0.065f);
    Player_AddEnergy(s, g * 0.01f * e * by_period);
    s->sprint_energy = s->energy;
  }
}

void DrainCourtPlayer(GAME_ACTOR* a, PLAYER_GAME_STATE* s, float e, bool draining) {
  int32_t x = Player_GetExertionLevel(a);
  if (x < 0 || x >= PLAYER_EXERTION_LEVELS) x = PLAYER_EXERTION_LEVELS - 1;
  const float f = Player_GetExertionFactor(a, x);
  const float t = GameMode_GetSlider41(Player_GetSliderSide(a->team));
  const float r = Rating(s);
  const float k = Clamp((r - 25.0f) * -0.88f / 74.0f + 1.4f, 0.52f, 1.4f);
  const bool computer = IsComputer(a);
  if (draining) {
    const float scale = t < 0.0f ? Clamp(t + 1.0f, 0.0f, 1.0f) : Clamp(4.0f * t + 1.0f, 1.0f, 5.0f);
    float d = kTables.exertion_drain[x] * 0.01f * f * k * e * scale;
    if (computer && x == 0) d *= 0.7f;
    if (d < 0.0f && s->energy < kHalvingLevel) d *= 0.5f;
    s->energy = Clamp(s->energy + d, 0.0f, 1.0f);
    if (s->sprint_energy > s->energy) s->sprint_energy = s->energy;
  }
  float v;
  if (x != 0) {
    const float share = s->sprint_energy / (s->energy > 0.001f ? s->energy : 0.001f);
    const float q = share > 0.4f ? 0.3f : 0.1f;
    const float k2 = Clamp((r - 25.0f) * 0.7f / 74.0f + 0.3f, 0.3f, 1.0f);
    v = s->sprint_energy + k2 * q * e;
  } else {
    const float spend = e * -0.23f * f;
    v = s->sprint_energy + spend;
    if (!computer && v < 0.0f) {
      // Out of sprint energy: a human sprinter pays from his energy.
      float w = e * -0.025f * TeamAI_EvalCurve3(&kTables.fatigue_curve, t);
      if (w < 0.0f && s->energy < kHalvingLevel) w *= 0.5f;
      s->energy = Clamp(s->energy + w, 0.0f, 1.0f);
      if (s->sprint_energy > s->energy) s->sprint_energy = s->energy;
      v = s->sprint_energy + spend;
    }
  }
  s->sprint_energy = Clamp(v, 0.0f, s->energy);
}

void CourtPass(float e) {
  const int32_t id = GameType_GetCurrentStateId();
  const bool live = id >= 1 && id <= 4;
  const bool fatigue = FatigueOn();
  const bool draining = id == GAME_STATE_LIVE || (id == GAME_STATE_DEAD_BALL && Rules_GetState()->inbound_phase == 3);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
    if (!s) continue;
    if (!live) s->availability = 0;
    if (!fatigue) {
      KeepFull(s);
      continue;
    }
    DrainCourtPlayer(a, s, e, draining);
  }
}

void ReadinessPass(PLAYER_GAME_STATE* states, float dt) {
  if (!Rules_AreClocksRunning()) return;
  const RULES_STATE* rules = Rules_GetState();
  const float length = rules->period_length;
  for (int32_t i = 0; i < PLAYER_GAME_STATES && states[i].player; ++i) {
    PLAYER_GAME_STATE* s = &states[i];
    const float share = MinutesShare(s->player);
    const float cap = 1.0f + 0.2f * share;
    const float base = (share > 1.0f / kMinutesPerGame ? share : 1.0f / kMinutesPerGame) * length;
    float rate = 0.0f;
    if (!(s->game_flags & PLAYER_GAME_ON_COURT)) {
      if (base > 0.0f && (s->play_time_left > 0.0f || (share > 0.0f && rules->period > 4)))
        rate = 0.4f / (base * 0.5f);
    } else {
      s->play_time_left -= dt;
      if (base > 0.0f) rate = -0.4f / (base * 0.9f);
      // It ran out in this frame.
      if (s->play_time_left <= 0.0f && std::fabs(s->play_time_left) <= dt && s->readiness > 0.4f)
        s->readiness = 0.4f;
    }
    s->readiness = Clamp(s->readiness + dt * rate, 0.0f, cap);
  }
}

}  // namespace energy_local

namespace EGL = energy_local;

const PLAYER_ENERGY_TABLES& Player_GetEnergyTables() { return EGL::kTables; }

void Player_StepEnergy() {
  if (GameMode_GetPlayType() == EGL::kNoFatigueType) return;
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  if (!states) return;
  const float dt = GameTimer_GetLastStep();
  const float e = dt * Player_GetFatigueRateScale();
  EGL::BenchPass(states, e, Rules_GetState()->period_length);
  EGL::CourtPass(e);
  EGL::ReadinessPass(states, dt);
}

float Player_GetExertionFactor(const GAME_ACTOR* actor, int32_t level) {
  if (level != 0) return 1.0f;
  // The close-guard and ball-handling-state tests come first once their
  // animation states exist.
  return Player_IsBringingBallUp(actor) ? 0.3f : 1.0f;
}

void Player_SpendActionEnergy(GAME_ACTOR* actor, int32_t action) {
  if (!EGL::FatigueOn() || GameMode_GetPlayType() == EGL::kNoFatigueType) return;
  if (action < 0 || action >= PLAYER_ACTION_COSTS) return;
  Player_AddActorEnergyByRating(actor, EGL::kTables.action_cost[action] * 0.01f);
}
