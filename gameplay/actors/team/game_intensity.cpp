/*
 * Turns the clock, score, scoring run and game events into one excitement value and picks the
 * crowd's level and cue from it. Event calls only set timers, targets, pulses or modes in the
 * statics below; Actor_UpdateGameIntensity, run once per frame, reads them back. It advances the
 * swell timers and pulses, takes the largest of the period tuning, the running swell and the swell
 * curve, splits the result into home and away, then caps it, stores the levels and selects the
 * crowd cue. Actor_ResetIntensity has to come before the first update, because several fields need
 * start values other than zero.
 */
#include "gameplay/actors/team/game_intensity.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/stats/rules_game_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_intensity_local {

// Every entry is tested before it is called, so an empty table leaves the calculation running
// without outside effects.
ACTOR_INTENSITY_SERVICES services{};
ACTOR_INTENSITY_BLOCK block{};
ACTOR_SWELL_STATE swell{};
ACTOR_MOMENTUM momentum{};
ACTOR_CROWD_CUE_BLOCK cues{};
ACTOR_INTENSITY_STATE state{};
// Actor_ResetIntensity leaves this alone, so a threshold set by a caller outlasts a reset.
float excitement_threshold = ACTOR_EXCITEMENT_THRESHOLD;

// Swell timer -> factor.
constexpr float kSwellCurve[3][2] = {{0.0f, 1.0f}, {4.0f, 1.0f}, {4.5f, 0.0f}};
// The last factor is 0.05 rather than 0, so a local swell keeps a small remainder at its final
// point.
constexpr float kLocalSwellCurve[3][2] = {{0.0f, 0.5f}, {0.5f, 0.15f}, {2.5f, 0.05f}};
constexpr float kSwellStart = 4.0f;  // the normal curve's second time
constexpr float kLocalSwellStart = 0.5f;
constexpr float kSwellEnd = 4.5f;
// Events restart the timer this far ahead of the curve's second point: at 3.7 on the normal curve
// and 0.2 on the local one.
constexpr float kSwellRestartLead = 0.3f;

// Period tuning: {value at the period's start, value at its end}, periods
// 1, 2, 3 and 4 or later.
struct PERIOD_TUNING_PAIR {
  float start;
  float end;
};
constexpr PERIOD_TUNING_PAIR kTuningPlain[4] = {{0.2f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.2f}};
// Actor_GetPeriodTuningValue moves linearly from start to end; halfway through period 4 it gives
// 0.5 + 0.35 * 0.5 = 0.675.
constexpr PERIOD_TUNING_PAIR kTuningMatch[4] = {{0.6f, 0.4f}, {0.4f, 0.65f}, {0.5f, 0.45f}, {0.5f, 0.85f}};

// Crowd level thresholds on the adjusted intensity, level 1..3.
constexpr float kLevelThresholds[3] = {0.15f, 0.5f, 0.85f};
constexpr float kLevelMomentum = 0.05f;

// The five values are cleared first, so callers may read them even when the entry is empty and the
// answer is 0.
int32_t QueryScript(float out[5]) {
  for (int32_t i = 0; i < 5; ++i) out[i] = 0.0f;
  return services.query_script_value ? services.query_script_value(0, 0, out) : 0;
}

// Needs both a successful query and a nonzero fifth value; a failed query counts as 0.
int32_t GameTypeFlag() {
  int32_t v[5] = {};
  return GameType_QueryValue(0, 0, v) && v[4] != 0 ? 1 : 0;
}

// Actor_GetSwellFactor compares with this value exactly to tell that a swell has run out.
float EndValue(const float (&curve)[3][2]) { return curve[2][1]; }

// Level 0 shifts the base scale by at most 0.2 either way: a level of 0 gives -0.2, 0.5 gives no
// change and 1 gives +0.2. The level is the one stored by the latest update.
float RefreshedScale() {
  return ACTOR_SWELL_SCALE_BASE + std::clamp(block.levels[0] * 0.4f - 0.2f, -0.2f, 0.2f);
}

// The null test keeps a missing team from matching a missing home record.
int32_t IsHome(const TEAM_GAME_RECORD* team) { return team && team == Player_GetTeamGameRecord(0) ? 1 : 0; }
int32_t IsAway(const TEAM_GAME_RECORD* team) { return team && team == Player_GetTeamGameRecord(1) ? 1 : 0; }

// The first player a user controls; null when every player is computer's.
const GAME_ACTOR* UserPlayer() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->controller && p->controller->user_slot >= 0) return p;
  return nullptr;
}

// Raises the event on the crossing only: the excited mark blocks repeats until the level is back
// at or below the threshold. It must run after Actor_UpdateIntensityTargets, which writes level 0.
void RaiseExcitement() {
  const float first = block.levels[0];
  if (first > excitement_threshold) {
    if (!cues.excited && services.raise_game_event) services.raise_game_event(ACTOR_EXCITEMENT_EVENT);
    cues.excited = 1;
  } else {
    cues.excited = 0;
  }
}

}  // namespace game_intensity_local

namespace GIL = game_intensity_local;

// Indexed by closeness level 0..6. The leading side takes table A and the trailing side table B;
// on a tie home takes A.
const float Actor_IntensityFactorsA[7] = {1.2f, 1.0f, 0.9f, 0.75f, 0.5f, 0.4f, 0.3f};
const float Actor_IntensityFactorsB[7] = {1.2f, 0.8f, 0.65f, 0.5f, 0.25f, 0.2f, 0.1f};
// Row is the period (1 to 4 or later), column the crowd level 0..3. Neighbouring levels often
// share a cue, so a level change need not change what is played.
const int32_t Actor_CrowdCueTable[4][4] = {
    {32, 32, 32, 64}, {32, 32, 32, 256}, {32, 32, 64, 256}, {32, 32, 64, 256}};

void Actor_SetIntensityServices(const ACTOR_INTENSITY_SERVICES* services) {
  GIL::services = services ? *services : ACTOR_INTENSITY_SERVICES{};
}
const ACTOR_INTENSITY_SERVICES* Actor_GetIntensityServices() { return &GIL::services; }

void Actor_SetExcitementThreshold(float threshold) { GIL::excitement_threshold = threshold; }
float Actor_GetExcitementThreshold() { return GIL::excitement_threshold; }

// These accessors hand out the live state, so anything written through them is seen by the next
// update.
ACTOR_INTENSITY_BLOCK* Actor_GetIntensityBlock() { return &GIL::block; }
ACTOR_SWELL_STATE* Actor_GetSwellState() { return &GIL::swell; }
ACTOR_MOMENTUM* Actor_GetMomentum() { return &GIL::momentum; }
ACTOR_CROWD_CUE_BLOCK* Actor_GetCrowdCueBlock() { return &GIL::cues; }
ACTOR_INTENSITY_STATE* Actor_GetIntensityState() { return &GIL::state; }

// ------------------------------------------------- values and pulses

void Actor_ResetIntensity() {
  // Far past the local curve's end, so no local swell is running; adding a frame's time to it
  // changes nothing.
  GIL::swell.local_timer = FLT_MAX;
  GIL::swell.timer = 0.0f;
  GIL::swell.scale = 0.0f;
  GIL::swell.word = 0;
  Actor_ResolveCelebrationTable();
  if (GIL::services.reset_crowd_reactions) GIL::services.reset_crowd_reactions();
  GameType_ResetIntensityState();
  GIL::block = ACTOR_INTENSITY_BLOCK{};
  GIL::cues = ACTOR_CROWD_CUE_BLOCK{};
  GIL::cues.current_cue = ACTOR_CROWD_CUE_QUIET;
  GIL::state = ACTOR_INTENSITY_STATE{};
  // Must not be 0: Actor_GetCrowdDistanceFactor keeps its result within 5% of the previous one, so
  // a zero would hold it at zero for good.
  GIL::state.distance_factor = 1.0f;
  // Differs from a real state id, so the first update does not apply the growth cap against a
  // stored intensity of 0.
  GIL::state.stored_state_id = -1;
  GIL::block.crowd_value = GIL::services.crowd_value ? GIL::services.crowd_value() : 0;
  GIL::block.current = 1.0f;
  GIL::block.levels[8] = 1.0f;
  GIL::block.levels[9] = 1.0f;
  // Beyond the curve's last time of 4.5, so the game starts without a swell.
  GIL::swell.timer = 1000.0f;
  GIL::swell.active = 0;
  GIL::swell.elapsed = 0.0f;
  GIL::swell.target = 0.0f;
  GIL::swell.value = 0.0f;
  GIL::swell.pressure_word = 0;
  GIL::swell.pressure_timer = 0.0f;
  GIL::swell.foul_countdown = 0.0f;
  GIL::momentum = ACTOR_MOMENTUM{};
  GIL::swell.scale = ACTOR_SWELL_SCALE_BASE;
}

float Actor_GetIntensityLevel(int32_t index) {
  return index >= 0 && index < ACTOR_INTENSITY_LEVELS ? GIL::block.levels[index] : 0.0f;
}

float Actor_GetCurrentIntensity() { return GIL::block.current; }

// Values up to 0.5 pass unchanged. Above that the curve starts at 1 - 1 / (0.5 * 4) = 0.5, so
// there is no jump at the join, and it then flattens out below 1.
float Actor_GetShapedIntensity(int32_t index) {
  const float v = Actor_GetIntensityLevel(index);
  if (v <= 0.5f) return v;
  return 1.0f - 1.0f / (((v - 0.5f) * ACTOR_SHAPED_INTENSITY_GAIN + 0.5f) * 4.0f);
}

// Times come in tenths and values in hundredths: time 5 with value 20 becomes the point {0.5,
// 0.2}. The first and last points keep the value 0 from the clearing, so a pulse rises from
// nothing and fades to nothing. Returns 0 and drops the pulse when all slots are in use.
int32_t Actor_AddIntensityPulse(int16_t time1, int16_t value1, int16_t time2, int16_t value2, int16_t time3,
                                int16_t value3, int16_t end_time, uint8_t mode) {
  for (ACTOR_INTENSITY_PULSE& p : GIL::block.pulses) {
    if (p.active) continue;
    p = ACTOR_INTENSITY_PULSE{};
    p.point_count = ACTOR_PULSE_POINTS;
    const int16_t times[3] = {time1, time2, time3};
    const int16_t values[3] = {value1, value2, value3};
    for (int32_t i = 0; i < 3; ++i) {
      p.points[i + 1][0] = static_cast<float>(times[i]) * 0.1f;
      p.points[i + 1][1] = static_cast<float>(values[i]) * 0.01f;
    }
    p.points[4][0] = static_cast<float>(end_time) * 0.1f;
    p.mode = mode;
    p.active = 1;
    return 1;
  }
  return 0;
}

void Actor_StepIntensityPulses(float dt) {
  for (ACTOR_INTENSITY_PULSE& p : GIL::block.pulses) {
    if (!p.active) continue;
    p.elapsed += dt;
    // Keeps the index n - 1 inside the point array whatever count the slot holds.
    const int32_t n = std::clamp(p.point_count, 1, ACTOR_PULSE_POINTS);
    // A finished pulse frees its slot before it is evaluated, so it adds nothing in its last
    // frame.
    if (p.elapsed >= p.points[n - 1][0]) {
      p = ACTOR_INTENSITY_PULSE{};
      continue;
    }
    // The accumulator's cube scales the first point, whose value is 0:
    // mode 1 scales nothing until its target is known.
    if (p.mode == 1) {
      const float a = GIL::block.accumulator;
      p.points[0][1] *= a * a * a;
    }
    const float v = Util_EvalPointTable(&p.points[0][0], n, p.elapsed);
    GIL::block.accumulator += v;
    GIL::block.current += v;
  }
}

// ------------------------------------------------- swell

float Actor_GetSwellFactor() {
  const int32_t local = GameMode_IsLocalVariant2();
  const float(&curve)[3][2] = local ? GIL::kLocalSwellCurve : GIL::kSwellCurve;
  const float timer = local ? GIL::swell.local_timer : GIL::swell.timer;
  const float f = Util_EvalPointTable(&curve[0][0], 3, timer);
  const float result = GIL::swell.scale * f;
  const float base = local ? ACTOR_SWELL_SCALE_LOCAL : ACTOR_SWELL_SCALE_BASE;
  // Done after the result is taken: once the curve reaches its end value, the scale set for this
  // swell gives way to the base of the current mode.
  if (GIL::swell.scale != base && f == GIL::EndValue(curve)) GIL::swell.scale = base;
  return result;
}

// A positive elapsed delays the fall of the curve: with 1 the normal timer starts at 3.0 and needs
// another 1.0 to reach the point where the factor begins to drop.
void Actor_StartCrowdSwell(float elapsed) {
  if (GameMode_IsLocalVariant2()) {
    GIL::swell.local_timer = GIL::kLocalSwellStart - elapsed;
    return;
  }
  GIL::swell.timer = GIL::kSwellStart - elapsed;
  GIL::swell.scale = GIL::RefreshedScale();
}

void Actor_OnIntensityEvent(int16_t event_id) {
  // Only a swell that has run out gets a new scale; one still running keeps its own.
  if (GIL::swell.timer > GIL::kSwellEnd) GIL::swell.scale = GIL::RefreshedScale();
  const int32_t local = GameMode_IsLocalVariant2();
  const float s = local ? GIL::kLocalSwellStart : GIL::kSwellStart;
  const RULES_STATE* r = Rules_GetState();
  int32_t restart = 1;
  // Event 4 restarts the swell by chance while more than 3 is left on the clock; other events, and
  // event 4 in the closing moments, restart it every time.
  if (event_id == 4 && Rules_GetGameClock() > 3.0f) {
    float chance = 0.0f;
    if (r->period <= 1) {
      // Certain for the first 20 of the period, then 1% less for each further unit: after 60
      // played the chance is 0.6, and from 120 on it is 0. Periods 2 and 3 keep the chance at 0.
      const float played = r->period_length - std::trunc(Rules_GetGameClock());
      chance = (100.0f - std::max(0.0f, played - 20.0f)) * 0.01f;
    } else if (r->period >= 4) {
      // The same slope on the time left: 50 on the clock gives 0.7, and 20 or less gives 1.
      chance = (100.0f - std::max(0.0f, Rules_GetGameClock() - 20.0f)) * 0.01f;
    }
    restart = chance > 0.0f ? Util_RandomChance(chance) : 0;
  }
  if (!restart) return;
  if (local)
    GIL::swell.local_timer = s - GIL::kSwellRestartLead;
  else
    GIL::swell.timer = s - GIL::kSwellRestartLead;
}

// The countdown shapes the result only while a possession swell is active, since Actor_StepSwell
// leaves before using it otherwise.
void Actor_StartFoulSwell() {
  GIL::swell.foul_countdown = ACTOR_FOUL_SWELL_LENGTH;
  GIL::block.intensity_mode = 6;
}

void Actor_StartPossessionSwell() {
  GIL::swell.active = 1;
  float target = GIL::block.current;
  const RULES_STATE* r = Rules_GetState();
  // The home factor applies only before period 4.
  if (r->period < 4 && GIL::IsHome(r->offence)) target *= ACTOR_SWELL_HOME_FACTOR;
  GIL::swell.target = target;
  GIL::block.intensity_mode = 4;
}

void Actor_StepSwell(float dt) {
  const int32_t script_flag = Actor_GetScriptFlag();
  const int32_t game_type_flag = GIL::GameTypeFlag();
  // Runs down even without an active swell, so a foul swell started earlier may be partly or
  // wholly over when a possession swell begins.
  if (GIL::swell.foul_countdown >= 0.0f) GIL::swell.foul_countdown -= dt;
  if (!GIL::swell.active) return;
  // State 14 holds the elapsed time at 0, so the swell cannot expire there and has its full length
  // once the state is left.
  if (GameType_GetCurrentStateId() == 14) {
    GIL::swell.elapsed = 0.0f;
  } else {
    GIL::swell.elapsed += dt;
    if (GIL::swell.elapsed > ACTOR_SWELL_LENGTH) {
      GIL::swell.active = 0;
      GIL::swell.elapsed = 0.0f;
      return;
    }
  }
  const float x = GIL::swell.target;
  // With the full countdown left this is the plain target; as the countdown nears 0 it moves to
  // the target times ACTOR_SWELL_TARGET_SCALE.
  const float ramp = std::clamp(
      x + (1.0f - GIL::swell.foul_countdown / ACTOR_FOUL_SWELL_LENGTH) * (ACTOR_SWELL_TARGET_SCALE * x - x), 0.0f,
      1.0f);
  float pressure = x;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (GIL::swell.pressure_word && game_type_flag == 0 && (GIL::IsAway(offence) || script_flag)) {
    GIL::swell.pressure_timer = std::max(0.0f, GIL::swell.pressure_timer - dt);
    // Nothing is added while the timer is at or above the window; at half the window half of
    // ACTOR_SWELL_PRESSURE_ADD is added, and at 0 all of it.
    pressure = x + std::clamp(ACTOR_SWELL_PRESSURE_WINDOW - GIL::swell.pressure_timer, 0.0f,
                              ACTOR_SWELL_PRESSURE_WINDOW) /
                       ACTOR_SWELL_PRESSURE_WINDOW * ACTOR_SWELL_PRESSURE_ADD;
  }
  GIL::swell.value = std::max(ramp, std::clamp(pressure, 0.0f, 1.0f));
}

int32_t Actor_IsSwellActive() { return GIL::swell.active ? 1 : 0; }

void Actor_SetIntensityState1() { GIL::block.intensity_mode = 1; }

// ------------------------------------------------- momentum and small queries

int32_t Actor_OnFastBreakEvent(const GAME_ACTOR* actor, int32_t defenders_back, int32_t attackers) {
  // The jump needs fewer than two defenders back and more attackers than defenders: 2 against 1
  // counts, 3 against 2 does not. The return value is the script flag, not whether the jump was
  // set.
  const int32_t flag = Actor_GetScriptFlag();
  if (defenders_back < 2 && defenders_back < attackers && (flag || (actor && GIL::IsHome(actor->team))))
    GIL::momentum.jump = 0.2f;
  return flag;
}

int32_t Actor_UpdateMomentum(const TEAM_GAME_RECORD* team) {
  const int32_t s = Actor_GetScriptFlag();
  ACTOR_MOMENTUM& m = GIL::momentum;
  if (team && m.amplitude > 0.0f) {
    // The phase rises for the home team, or for either team with the script flag, and falls faster
    // otherwise. It uses the amplitude left by the previous call.
    m.phase += s || GIL::IsHome(team) ? 0.05f : -0.075f;
    if (m.phase < 0.0f && -m.phase >= m.amplitude) m.phase = -m.amplitude;
  }
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  const TEAM_GAME_RECORD* run_team = s && GIL::IsAway(Rules_GetState()->offence) ? away : home;
  int32_t count = 0, index = 0;
  Rules_GetBestRun(run_team, &count, &index, nullptr, 4);
  if (count == 0) {
    m.amplitude = 0.0f;
    m.phase = 0.0f;
  } else {
    // Only the part of count - index beyond 4 adds: count 8 with index 2 gives the phase + 0.2 +
    // 0.15.
    m.amplitude = m.phase + 0.2f + 0.075f * static_cast<float>(std::max(0, count - index - 4));
  }
  const int32_t margin = Rules_GetScoreMargin(home);
  // A margin of 20 either way clears the momentum, whatever the run has just given.
  if (margin >= 20 || margin <= -20) m.amplitude = m.phase = 0.0f;
  return margin;
}

int32_t Actor_GetScriptFlag() {
  float v[5];
  return GIL::QueryScript(v) && v[4] != 0.0f ? 1 : 0;
}

int32_t Actor_GetPeriod() { return Rules_GetState()->period; }

float Actor_GetPeriodFractionElapsed() {
  const RULES_STATE* r = Rules_GetState();
  // Written as a negation so that a zero length, or one that is not a number, returns before the
  // division.
  if (!(r->period_length > 0.0f)) return 0.0f;
  return std::clamp(1.0f - Rules_GetGameClock() / r->period_length, 0.0f, 1.0f);
}

int32_t Actor_GetArenaValue() { return GIL::services.crowd_value ? GIL::services.crowd_value() : 0; }

void Actor_ChooseAwayReaction() {
  if (GIL::GameTypeFlag()) return;
  const GAME_ACTOR* restart = Rules_GetState()->restart_actor;
  if (((restart && GIL::IsAway(restart->team)) || Actor_GetScriptFlag()) && GIL::services.play_away_reaction)
    GIL::services.play_away_reaction();
}

float Actor_GetPeriodTuningValue() {
  const int32_t play_type = GameMode_GetPlayType();
  // With 0 here only the swells can lift the overall intensity.
  if (play_type == 3) return 0.0f;
  const GIL::PERIOD_TUNING_PAIR* pairs = play_type == 0 || play_type == 2 ? GIL::kTuningPlain : GIL::kTuningMatch;
  const GIL::PERIOD_TUNING_PAIR& p = pairs[std::clamp(Actor_GetPeriod(), 1, 4) - 1];
  const float t = Actor_GetPeriodFractionElapsed();
  return std::max(0.0f, p.start + (p.end - p.start) * t);
}

// ------------------------------------------------- per-frame intensity

void Actor_GetSideIntensityFactors(float* home, float* away) {
  int32_t level = std::clamp(Actor_GetClosenessLevel(), 0, 6);
  const RULES_STATE* r = Rules_GetState();
  float h, a;
  float v[5];
  if (GIL::QueryScript(v)) {
    h = a = Actor_IntensityFactorsA[level];
  } else if (Rules_GetScoreMargin(Player_GetTeamGameRecord(0)) < 0) {
    h = Actor_IntensityFactorsB[level];
    a = Actor_IntensityFactorsA[level];
  } else {
    // Reached only when home leads or is level. In the last 30 of period 4 or later the closeness
    // level is replaced: levels 0..4 use entry 0 and levels 5 and 6 use entry 1.
    if (r->period >= 4 && Rules_GetGameClock() < 30.0f) level = level > 4 ? 1 : 0;
    h = Actor_IntensityFactorsA[level];
    a = Actor_IntensityFactorsB[level];
  }
  // Limits the 1.2 entries to period 4 and later.
  if (r->period < 4) {
    h = std::min(h, 1.0f);
    a = std::min(a, 1.0f);
  }
  if (home) *home = h;
  if (away) *away = a;
}

void Actor_UpdateGameIntensity(float dt) {
  if (GameMode_IsLocalVariant2())
    GIL::swell.local_timer += dt;
  else
    GIL::swell.timer += dt;
  // Pulses must be stepped before the overall value is formed, since they change the current
  // intensity it is multiplied by.
  Actor_StepIntensityPulses(dt);
  Actor_StepSwell(dt);
  ACTOR_INTENSITY_STATE& s = GIL::state;
  // The base before the targets: the period's tuning times the current
  // intensity, raised by a running swell.
  s.overall = std::max({Actor_GetPeriodTuningValue() * GIL::block.current, GIL::swell.value, Actor_GetSwellFactor()});
  float home = 1.0f, away = 1.0f;
  Actor_GetSideIntensityFactors(&home, &away);
  s.home = s.overall * home;
  s.away = s.overall * away;
  if (!s.replay_hold) Actor_ScaleTeamIntensity();
  Actor_UpdateIntensityTargets();
  GIL::cues.cue_clock += dt;
  GIL::RaiseExcitement();
  if (GIL::services.update_arena) GIL::services.update_arena(dt);
}

void Actor_UpdateIntensityTargets() {
  ACTOR_INTENSITY_STATE& s = GIL::state;
  const RULES_STATE* r = Rules_GetState();
  const int32_t state_id = GameType_GetCurrentStateId();
  // A tied score at zero on the clock does not count as over.
  const int32_t game_over = r->period >= 4 && Rules_GetGameClock() <= 0.0f &&
                            Rules_GetScoreMargin(Player_GetTeamGameRecord(0)) != 0;
  const float home_points = GIL::services.team_stat ? GIL::services.team_stat(0, 55, 0, 0) : 0.0f;
  const float away_points = GIL::services.team_stat ? GIL::services.team_stat(1, 55, 0, 0) : 0.0f;
  if (game_over && home_points < away_points) {
    s.overall = 0.0f;
    s.home = 0.0f;
    GIL::block.intensity_mode = 7;
  } else if (state_id == s.stored_state_id) {
    // Within one game state the value may grow by at most 10% per update but fall freely: a stored
    // 0.5 allows 0.55 next. A change of state lifts the cap.
    s.overall = std::min(s.overall, 1.1f * s.stored_intensity);
  }
  // Applied last, so an override also wins over the end-of-game zeroes and the growth cap.
  if (s.override_set) s.overall = s.home = s.away = s.override_value;
  // Levels 0..4 carry the overall value, 5 the away side, 6 and 7 the home side; 8 and 9 are not
  // written here and keep their 1 from the reset.
  for (int32_t i = 0; i < 5; ++i) GIL::block.levels[i] = s.overall;
  GIL::block.levels[5] = s.away;
  GIL::block.levels[6] = GIL::block.levels[7] = s.home;
  const int32_t closeness = Actor_GetClosenessLevel();
  // A new closeness level is taken over only after the stored one has stood for
  // ACTOR_CLOSENESS_HOLD, which keeps the crowd from reacting to every basket.
  if (closeness != s.closeness && GIL::cues.cue_clock - s.closeness_time >= ACTOR_CLOSENESS_HOLD) {
    s.closeness = closeness;
    s.closeness_time = GIL::cues.cue_clock;
  }
  Actor_SelectCrowdLevel(std::clamp(r->period, 1, 4) - 1);
  s.stored_state_id = state_id;
  s.stored_intensity = s.overall;
}

void Actor_SelectCrowdLevel(int32_t situation) {
  const ACTOR_INTENSITY_STATE& s = GIL::state;
  ACTOR_CROWD_CUE_BLOCK& c = GIL::cues;
  const RULES_STATE* r = Rules_GetState();
  float e = s.overall;
  if (r->period >= 4) {
    const int32_t m = Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
    const bool trailing = m < 0;
    const float f = trailing ? 0.3f : 1.0f;
    // The bonus grows as the clock runs down and starts at 130 left in both cases. Home trailing
    // gains up to 0.3, reached at 100; home leading or level gains up to 1, reached at 30, with
    // 0.5 at 80.
    const float g = f + (trailing ? (Rules_GetGameClock() - 100.0f) * -0.3f / 30.0f : (Rules_GetGameClock() - 30.0f) * -0.01f);
    if (g >= 0.0f) e += std::clamp(g, 0.0f, f);
  } else if (s.closeness > 2) {
    e -= 0.6f;
  }
  // The last change holds the level a little, so it does not flutter.
  if (c.level_step > 0) e += GIL::kLevelMomentum;
  // After a step up to level 2 a value of 0.46 counts as 0.51 and still clears 0.5; after a step
  // down from it 0.54 counts as 0.49 and does not.
  if (c.level_step < 0) e -= GIL::kLevelMomentum;
  int32_t target = 0;
  while (target < 3 && e > GIL::kLevelThresholds[target]) ++target;
  if (target != c.level_index) {
    // Moves one level per call, so going from 0 to 3 takes three updates.
    const int32_t next = c.level_index + (target > c.level_index ? 1 : -1);
    c.level_step = next - c.level_index;
    c.level_index = next;
  }
  const int32_t row = std::clamp(situation, 0, 3);
  const int32_t cue = Actor_CrowdCueTable[row][c.level_index];
  // Nothing is stored on this return, so a cue held back by the lock or the gap is tried again at
  // the next update with the level valid then.
  if (c.locked || cue == c.current_cue || c.cue_clock - c.cue_time < ACTOR_CUE_CHANGE_GAP) return;
  c.current_cue = cue;
  c.cue_time = c.cue_clock;
  if (GIL::services.start_crowd_cue) GIL::services.start_crowd_cue(ACTOR_CROWD_CUE_SLOT, cue, c.cue_clock);
}

void Actor_ScaleTeamIntensity() {
  ACTOR_INTENSITY_STATE& s = GIL::state;
  // Mode 4 gives both sides the fixed factor 0.5 and leaves the smoothed distance untouched;
  // otherwise the factor lies between 0.55 and 1.
  const float distance = GIL::block.intensity_mode == 4 ? 0.0f : Actor_GetCrowdDistanceFactor();
  const float x = 0.5f * distance + 0.5f;
  s.home *= x;
  s.away *= x;
}

float Actor_GetCrowdDistanceFactor() {
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  float x = 0.0f, z = 0.0f;
  // Without a user-controlled player, or in the local variant, the distance is measured from the
  // floor's origin.
  const GAME_ACTOR* user = GameMode_IsLocalVariant2() ? nullptr : GIL::UserPlayer();
  if (user && user->physics) {
    x = user->physics->position[0];
    z = user->physics->position[2];
  }
  const float d = std::sqrt((x - basket[0]) * (x - basket[0]) + (z - basket[2]) * (z - basket[2]));
  // Full strength up to 723.9 from the basket, then a linear fall: about 0.5 at 1764, and never
  // under 0.1.
  float e = std::clamp((2080.2603f - (d - 723.9f)) * 0.00048070907f, 0.1f, 1.0f);
  const float previous = GIL::state.distance_factor;
  // Limits the change to 5% per call, so switching to a distant player fades in instead of
  // jumping.
  e = std::clamp(e, previous * 0.95f, previous * 1.05f);
  GIL::state.distance_factor = e;
  return e;
}
