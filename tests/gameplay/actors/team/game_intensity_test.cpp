#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/stats/rules_game_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace game_intensity_test {

using match_fixture::MATCH_TEST;
using match_fixture::SetClock;
using match_fixture::SetMargin;

// What the services saw, in call order.
struct SERVICE_LOG {
  std::vector<std::string> calls;
  std::vector<int32_t> cues;       // codes started
  std::vector<float> cue_times;    // their cue-clock times
  std::vector<int32_t> events;     // game events raised
  int32_t crowd_value = 0;
  int32_t script_answers = 0;
  float script_fifth = 0.0f;
  // Snapshots taken inside the reset's calls.
  struct SNAPSHOT {
    float local_timer, timer, scale, current;
    int32_t cue;
  };
  std::vector<SNAPSHOT> snapshots;
};
SERVICE_LOG& Log() {
  static SERVICE_LOG log;
  return log;
}

SERVICE_LOG::SNAPSHOT Snap() {
  const ACTOR_SWELL_STATE* s = Actor_GetSwellState();
  return {s->local_timer, s->timer, s->scale, Actor_GetIntensityBlock()->current,
          Actor_GetCrowdCueBlock()->current_cue};
}

ACTOR_INTENSITY_SERVICES LoggingServices() {
  ACTOR_INTENSITY_SERVICES s{};
  s.crowd_value = [] {
    Log().calls.push_back("crowd_value");
    Log().snapshots.push_back(Snap());
    return Log().crowd_value;
  };
  s.reset_crowd_reactions = [] {
    Log().calls.push_back("reset_crowd_reactions");
    Log().snapshots.push_back(Snap());
    Log().crowd_value = 7;  // the arena's reset decides the value read after it
  };
  s.play_away_reaction = [] { Log().calls.push_back("play_away_reaction"); };
  s.start_crowd_cue = [](int32_t slot, int32_t code, float time) {
    EXPECT_EQ(slot, ACTOR_CROWD_CUE_SLOT);
    Log().cues.push_back(code);
    Log().cue_times.push_back(time);
  };
  s.query_script_value = [](int32_t, int32_t, float out[5]) {
    out[4] = Log().script_fifth;
    return Log().script_answers;
  };
  s.raise_game_event = [](int32_t id) { Log().events.push_back(id); };
  return s;
}

class INTENSITY_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    play_type_ = GameMode_GetPlayType();
    GameMode_SetPlayType(1);
    Log() = SERVICE_LOG{};
    const ACTOR_INTENSITY_SERVICES s = LoggingServices();
    Actor_SetIntensityServices(&s);
    Actor_ResetIntensity();
    Log() = SERVICE_LOG{};
  }
  void TearDown() override {
    Actor_SetIntensityServices(nullptr);
    Actor_SetExcitementThreshold(ACTOR_EXCITEMENT_THRESHOLD);
    GameMode_SetPlayType(play_type_);
    GameMode_SetPlayVariant(0);
    Rules_ResetLiveCounters();
    SetMargin(0);
    Rules_ResetState();
    Actor_ResetIntensity();
    MATCH_TEST::TearDown();
  }
  int32_t play_type_ = 0;
};

TEST_F(INTENSITY_TEST, ResetRunsInItsOrder) {
  // Leave every value away from its reset value first.
  ACTOR_INTENSITY_BLOCK* b = Actor_GetIntensityBlock();
  b->current = 7.0f;
  b->levels[3] = 2.0f;
  b->pulses[4].active = 1;
  Actor_GetCrowdCueBlock()->current_cue = 99;
  ACTOR_SWELL_STATE* s = Actor_GetSwellState();
  s->timer = 5.0f;
  s->scale = 0.3f;
  s->local_timer = 1.0f;
  s->active = 1;
  s->pressure_word = 1;
  s->foul_countdown = 1.5f;
  Actor_GetMomentum()->amplitude = 0.4f;
  Actor_GetMomentum()->jump = 0.2f;

  Actor_ResetIntensity();

  ASSERT_EQ(Log().calls, (std::vector<std::string>{"reset_crowd_reactions", "crowd_value"}));
  // The arena resets with the swell timers cleared and the block untouched.
  const SERVICE_LOG::SNAPSHOT& arena = Log().snapshots[0];
  EXPECT_EQ(arena.local_timer, FLT_MAX);
  EXPECT_EQ(arena.timer, 0.0f);
  EXPECT_EQ(arena.scale, 0.0f);
  EXPECT_EQ(arena.current, 7.0f);
  EXPECT_EQ(arena.cue, 99);
  // The crowd value is read into a cleared block with the quiet cue.
  const SERVICE_LOG::SNAPSHOT& crowd = Log().snapshots[1];
  EXPECT_EQ(crowd.current, 0.0f);
  EXPECT_EQ(crowd.cue, ACTOR_CROWD_CUE_QUIET);
  EXPECT_EQ(crowd.timer, 0.0f);

  EXPECT_EQ(b->crowd_value, 7);
  EXPECT_EQ(b->current, 1.0f);
  EXPECT_EQ(b->levels[3], 0.0f);
  EXPECT_EQ(b->levels[8], 1.0f);
  EXPECT_EQ(b->levels[9], 1.0f);
  EXPECT_EQ(b->pulses[4].active, 0);
  EXPECT_EQ(s->timer, 1000.0f);
  EXPECT_EQ(s->scale, ACTOR_SWELL_SCALE_BASE);
  EXPECT_EQ(s->local_timer, FLT_MAX);
  EXPECT_EQ(s->active, 0);
  EXPECT_EQ(s->pressure_word, 0);
  EXPECT_EQ(s->foul_countdown, 0.0f);
  EXPECT_EQ(Actor_GetMomentum()->amplitude, 0.0f);
  EXPECT_EQ(Actor_GetMomentum()->jump, 0.0f);
  EXPECT_EQ(Actor_GetArenaValue(), 7);
}

TEST_F(INTENSITY_TEST, LevelsAndShapedIntensity) {
  struct CASE {
    float level, shaped;
  };
  // At most 0.5 passes; above it 1 - 1 / (((v - 0.5) x 4 + 0.5) x 4).
  const CASE cases[] = {{0.0f, 0.0f}, {0.2f, 0.2f}, {0.5f, 0.5f}, {0.75f, 1.0f - 1.0f / 6.0f}, {1.0f, 0.9f}};
  for (const CASE& c : cases) {
    Actor_GetIntensityBlock()->levels[2] = c.level;
    EXPECT_NEAR(Actor_GetShapedIntensity(2), c.shaped, 1e-6f) << c.level;
  }
  EXPECT_EQ(Actor_GetIntensityLevel(9), 1.0f);
  EXPECT_EQ(Actor_GetIntensityLevel(10), 0.0f);
  EXPECT_EQ(Actor_GetIntensityLevel(-1), 0.0f);
  EXPECT_EQ(Actor_GetCurrentIntensity(), 1.0f);
}

// The ten entries as the test expects them to run.
struct PULSE_MODEL {
  bool active = false;
  float elapsed = 0.0f;
  float t[5] = {}, v[5] = {};
  float Value() const {
    if (elapsed <= t[0]) return v[0];
    for (int32_t i = 1; i < 5; ++i)
      if (elapsed <= t[i]) return v[i - 1] + (v[i] - v[i - 1]) * (elapsed - t[i - 1]) / (t[i] - t[i - 1]);
    return v[4];
  }
};

TEST_F(INTENSITY_TEST, PulsesFollowAModelOfTheTenEntries) {
  std::mt19937 gen(4021);
  PULSE_MODEL model[ACTOR_INTENSITY_PULSES];
  double current = 1.0, accumulator = 0.0;
  int32_t refused = 0, cleared = 0;
  for (int32_t frame = 0; frame < 600; ++frame) {
    if (gen() % 3 == 0) {
      // Increasing times in tenths, values in hundredths; mode 1 now and then.
      int16_t t1 = static_cast<int16_t>(1 + gen() % 5);
      int16_t t2 = static_cast<int16_t>(t1 + 1 + gen() % 5);
      int16_t t3 = static_cast<int16_t>(t2 + 1 + gen() % 5);
      int16_t end = static_cast<int16_t>(t3 + 1 + gen() % 5);
      int16_t v1 = static_cast<int16_t>(gen() % 40), v2 = static_cast<int16_t>(gen() % 40) - 20;
      int16_t v3 = static_cast<int16_t>(gen() % 20);
      const uint8_t mode = gen() % 4 == 0 ? 1 : 0;
      int32_t free_entry = -1;
      for (int32_t i = 0; i < ACTOR_INTENSITY_PULSES && free_entry < 0; ++i)
        if (!model[i].active) free_entry = i;
      const int32_t taken = Actor_AddIntensityPulse(t1, v1, t2, v2, t3, v3, end, mode);
      ASSERT_EQ(taken, free_entry >= 0 ? 1 : 0) << "frame " << frame;
      if (free_entry < 0) {
        ++refused;
      } else {
        PULSE_MODEL& m = model[free_entry];
        m = PULSE_MODEL{};
        m.active = true;
        const float ts[5] = {0.0f, t1 * 0.1f, t2 * 0.1f, t3 * 0.1f, end * 0.1f};
        const float vs[5] = {0.0f, v1 * 0.01f, v2 * 0.01f, v3 * 0.01f, 0.0f};
        for (int32_t i = 0; i < 5; ++i) m.t[i] = ts[i], m.v[i] = vs[i];
        const ACTOR_INTENSITY_PULSE& p = Actor_GetIntensityBlock()->pulses[free_entry];
        EXPECT_EQ(p.point_count, 5);
        EXPECT_EQ(p.points[4][0], ts[4]);
        EXPECT_EQ(p.points[2][1], vs[2]);
        EXPECT_EQ(p.mode, mode);
      }
    }
    const float dt = (gen() % 2) ? 1.0f / 30.0f : 1.0f / 60.0f;
    Actor_StepIntensityPulses(dt);
    for (int32_t i = 0; i < ACTOR_INTENSITY_PULSES; ++i) {
      PULSE_MODEL& m = model[i];
      if (!m.active) continue;
      m.elapsed += dt;
      if (m.elapsed >= m.t[4]) {
        m.active = false;
        ++cleared;
        const ACTOR_INTENSITY_PULSE& p = Actor_GetIntensityBlock()->pulses[i];
        EXPECT_EQ(p.active, 0);
        EXPECT_EQ(p.points[4][0], 0.0f) << "a finished entry is cleared whole";
        continue;
      }
      current += m.Value();
      accumulator += m.Value();
    }
    ASSERT_NEAR(Actor_GetCurrentIntensity(), current, 1e-3) << "frame " << frame;
    ASSERT_NEAR(Actor_GetIntensityBlock()->accumulator, accumulator, 1e-3) << "frame " << frame;
  }
  EXPECT_GT(refused, 0) << "the run filled all ten entries";
  EXPECT_GT(cleared, 10);
}

TEST_F(INTENSITY_TEST, EleventhPulseIsRefused) {
  for (int32_t i = 0; i < ACTOR_INTENSITY_PULSES - 1; ++i) EXPECT_EQ(Actor_AddIntensityPulse(1, 10, 2, 10, 3, 10, 50, 0), 1);
  Actor_GetIntensityBlock()->pulses[3].active = 0;
  EXPECT_EQ(Actor_AddIntensityPulse(1, 10, 2, 10, 3, 10, 40, 0), 1);
  EXPECT_EQ(Actor_GetIntensityBlock()->pulses[3].points[4][0], 4.0f) << "the free entry is taken";
  EXPECT_EQ(Actor_AddIntensityPulse(1, 10, 2, 10, 3, 10, 40, 0), 1);
  EXPECT_EQ(Actor_AddIntensityPulse(1, 10, 2, 10, 3, 10, 40, 0), 0);
}

TEST_F(INTENSITY_TEST, SwellCurvesAtTheirKnots) {
  struct CASE {
    int32_t local;
    float timer, factor;
  };
  // Normal scale 0.59; the local variant's base is 1.0 but starts from the
  // reset's 0.59 until its curve ends.
  const CASE cases[] = {{0, 0.0f, 0.59f},  {0, 4.0f, 0.59f},        {0, 4.25f, 0.295f}, {0, 4.5f, 0.0f},
                        {0, 1000.0f, 0.0f}, {1, 0.0f, 0.5f * 0.59f}, {1, 0.5f, 0.15f * 0.59f},
                        {1, 1.5f, 0.1f * 0.59f}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.local ? 4 : 1);
    GameMode_SetPlayVariant(c.local ? 2 : 0);
    ASSERT_EQ(GameMode_IsLocalVariant2(), c.local);
    ACTOR_SWELL_STATE* s = Actor_GetSwellState();
    s->scale = ACTOR_SWELL_SCALE_BASE;
    (c.local ? s->local_timer : s->timer) = c.timer;
    EXPECT_NEAR(Actor_GetSwellFactor(), c.factor, 1e-6f) << c.local << " at " << c.timer;
  }
  // The local curve's end returns the scale to its base.
  Actor_GetSwellState()->local_timer = 2.5f;
  EXPECT_NEAR(Actor_GetSwellFactor(), 0.05f * 0.59f, 1e-6f);
  EXPECT_EQ(Actor_GetSwellState()->scale, ACTOR_SWELL_SCALE_LOCAL);
}

TEST_F(INTENSITY_TEST, CrowdSwellScalesByTheOverallLevel) {
  struct CASE {
    float level, scale;
  };
  const CASE cases[] = {{0.0f, 0.39f}, {0.5f, 0.59f}, {0.75f, 0.69f}, {1.0f, 0.79f}, {3.0f, 0.79f}};
  for (const CASE& c : cases) {
    Actor_GetIntensityBlock()->levels[0] = c.level;
    Actor_StartCrowdSwell(1.0f);
    EXPECT_EQ(Actor_GetSwellState()->timer, 3.0f);
    EXPECT_NEAR(Actor_GetSwellState()->scale, c.scale, 1e-6f) << c.level;
    EXPECT_NEAR(Actor_GetSwellFactor(), c.scale, 1e-6f);
  }
  // Past the curve's end the factor is 0 and the scale is back at its base.
  Actor_GetSwellState()->timer = 4.6f;
  EXPECT_EQ(Actor_GetSwellFactor(), 0.0f);
  EXPECT_EQ(Actor_GetSwellState()->scale, ACTOR_SWELL_SCALE_BASE);

  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  Actor_StartCrowdSwell(0.2f);
  EXPECT_NEAR(Actor_GetSwellState()->local_timer, 0.3f, 1e-6f);
  EXPECT_EQ(Actor_GetSwellState()->timer, 4.6f) << "the normal timer stays";
}

TEST_F(INTENSITY_TEST, IntensityEventRestartsTheSwell) {
  struct CASE {
    int16_t event;
    int32_t period;
    float clock;
    bool restarts;
  };
  // Event 4 with more than 3 s left: certain early in period 1 and late in
  // period 4 (chance 1.0), never in periods 2 and 3 or with the chance at
  // 0; other events always restart.
  const CASE cases[] = {{5, 2, 300.0f, true},  {4, 2, 300.0f, false}, {4, 3, 300.0f, false},
                        {4, 1, 715.0f, true},  {4, 4, 15.0f, true},   {4, 4, 300.0f, false},
                        {4, 2, 3.0f, true},    {4, 1, 100.0f, false}};
  for (const CASE& c : cases) {
    SetClock(c.period, c.clock);
    Actor_GetSwellState()->timer = 1000.0f;
    Actor_OnIntensityEvent(c.event);
    EXPECT_FLOAT_EQ(Actor_GetSwellState()->timer, c.restarts ? 3.7f : 1000.0f)
        << "event " << c.event << " period " << c.period << " clock " << c.clock;
  }
}

TEST_F(INTENSITY_TEST, PossessionAndFoulSwells) {
  SetClock(2, 300.0f);
  Actor_GetIntensityBlock()->current = 0.8f;
  Rules_GetState()->offence = Home();
  Actor_StartPossessionSwell();
  EXPECT_EQ(Actor_IsSwellActive(), 1);
  EXPECT_EQ(Actor_GetIntensityBlock()->intensity_mode, 4);
  EXPECT_NEAR(Actor_GetSwellState()->target, 0.8f * 0.85f, 1e-6f) << "the home offence swells less before period 4";
  Actor_StepSwell(0.5f);
  EXPECT_NEAR(Actor_GetSwellState()->value, 0.68f, 1e-6f);
  GameType_SetState(14);
  Actor_StepSwell(5.0f);
  EXPECT_EQ(Actor_IsSwellActive(), 1) << "held while state 14 lasts";
  EXPECT_EQ(Actor_GetSwellState()->elapsed, 0.0f);
  GameType_SetState(10);
  Actor_StepSwell(1.0f);
  EXPECT_EQ(Actor_IsSwellActive(), 1);
  Actor_StepSwell(1.01f);
  EXPECT_EQ(Actor_IsSwellActive(), 0) << "over after 2 s";

  // The away offence under pressure adds up to 0.3 over the window.
  SetClock(4, 300.0f);
  Rules_GetState()->offence = Away();
  Actor_StartPossessionSwell();
  EXPECT_NEAR(Actor_GetSwellState()->target, 0.8f, 1e-6f);
  ACTOR_SWELL_STATE* s = Actor_GetSwellState();
  s->pressure_word = 1;
  s->pressure_timer = 1.0f;
  Actor_StepSwell(0.5f);
  EXPECT_NEAR(s->value, 0.8f + 0.5f * 0.3f, 1e-5f);
  Actor_StepSwell(0.75f);
  EXPECT_NEAR(s->value, 1.0f, 1e-6f) << "clamped to 1";

  Actor_StartFoulSwell();
  EXPECT_EQ(Actor_GetIntensityBlock()->intensity_mode, 6);
  EXPECT_EQ(s->foul_countdown, ACTOR_FOUL_SWELL_LENGTH);
  Actor_SetIntensityState1();
  EXPECT_EQ(Actor_GetIntensityBlock()->intensity_mode, 1);
}

TEST_F(INTENSITY_TEST, MomentumFollowsTheScoringRun) {
  int32_t* runs = Rules_GetScoringRunValues(0);
  ASSERT_NE(runs, nullptr);
  runs[2] = 12;  // the best run: 12 at index 2
  runs[5] = 12;  // not larger
  runs[3] = 9;   // under 8 + its index
  EXPECT_EQ(Actor_UpdateMomentum(nullptr), 0);
  EXPECT_NEAR(Actor_GetMomentum()->amplitude, 0.2f + 0.075f * 6.0f, 1e-6f);
  EXPECT_EQ(Actor_GetMomentum()->phase, 0.0f);
  // The away team's possession change swings the phase back.
  Actor_UpdateMomentum(Away());
  EXPECT_NEAR(Actor_GetMomentum()->phase, -0.075f, 1e-6f);
  EXPECT_NEAR(Actor_GetMomentum()->amplitude, -0.075f + 0.65f, 1e-6f);
  Actor_UpdateMomentum(Home());
  EXPECT_NEAR(Actor_GetMomentum()->phase, -0.025f, 1e-6f);
  // A blowout ends it, and so does the end of the run.
  SetMargin(-20);
  EXPECT_EQ(Actor_UpdateMomentum(Home()), -20);
  EXPECT_EQ(Actor_GetMomentum()->amplitude, 0.0f);
  EXPECT_EQ(Actor_GetMomentum()->phase, 0.0f);
  SetMargin(3);
  Rules_ResetLiveCounters();
  Actor_GetMomentum()->amplitude = 0.3f;
  EXPECT_EQ(Actor_UpdateMomentum(Home()), 3);
  EXPECT_EQ(Actor_GetMomentum()->amplitude, 0.0f);
}

TEST_F(INTENSITY_TEST, FastBreakJumpAndAwayReaction) {
  struct CASE {
    bool home;
    int32_t back, attackers;
    float jump;
  };
  const CASE cases[] = {{true, 1, 2, 0.2f}, {true, 1, 1, 0.0f}, {true, 2, 3, 0.0f}, {false, 0, 2, 0.0f}};
  for (const CASE& c : cases) {
    Actor_GetMomentum()->jump = 0.0f;
    EXPECT_EQ(Actor_OnFastBreakEvent(Slot(c.home ? Home() : Away(), 1), c.back, c.attackers), 0);
    EXPECT_EQ(Actor_GetMomentum()->jump, c.jump) << c.home << " " << c.back << " of " << c.attackers;
  }
  Log().script_answers = 1;
  Log().script_fifth = 1.0f;
  EXPECT_EQ(Actor_GetScriptFlag(), 1);
  EXPECT_EQ(Actor_OnFastBreakEvent(Slot(Away(), 1), 0, 2), 1);
  EXPECT_EQ(Actor_GetMomentum()->jump, 0.2f) << "the script flag stands in for the home team";
  Actor_ChooseAwayReaction();
  Log().script_answers = 0;
  Actor_ChooseAwayReaction();
  Rules_GetState()->restart_actor = Slot(Away(), 2);
  Actor_ChooseAwayReaction();
  Rules_GetState()->restart_actor = Slot(Home(), 2);
  Actor_ChooseAwayReaction();
  EXPECT_EQ(Log().calls, (std::vector<std::string>{"play_away_reaction", "play_away_reaction"}));
}

TEST_F(INTENSITY_TEST, PeriodTuningByPlayTypeAndPeriod) {
  struct CASE {
    int32_t play_type, period;
    float clock, value;
  };
  const CASE cases[] = {{3, 4, 0.0f, 0.0f},     {0, 1, 720.0f, 0.2f},  {2, 4, 0.0f, 0.2f},
                        {1, 1, 720.0f, 0.6f},   {1, 1, 0.0f, 0.4f},    {1, 2, 360.0f, 0.525f},
                        {1, 3, 0.0f, 0.45f},    {1, 4, 720.0f, 0.5f},  {1, 4, 0.0f, 0.85f},
                        {1, 6, 180.0f, 0.7625f}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    SetClock(c.period, c.clock);
    EXPECT_NEAR(Actor_GetPeriodTuningValue(), c.value, 1e-6f) << c.play_type << " " << c.period << " " << c.clock;
  }
  SetClock(2, 100.0f, 0.0f);
  EXPECT_EQ(Actor_GetPeriodFractionElapsed(), 0.0f) << "no period length, no fraction";
}

TEST_F(INTENSITY_TEST, SideFactorsByClosenessAndScore) {
  float home = 0.0f, away = 0.0f;
  SetClock(4, 300.0f);
  SetMargin(0);
  Actor_GetSideIntensityFactors(&home, &away);
  EXPECT_EQ(home, 1.2f);
  EXPECT_EQ(away, 1.2f);
  SetMargin(-25);  // level 6, home trailing
  Actor_GetSideIntensityFactors(&home, &away);
  EXPECT_EQ(home, Actor_IntensityFactorsB[6]);
  EXPECT_EQ(away, Actor_IntensityFactorsA[6]);
  SetMargin(25);
  Actor_GetSideIntensityFactors(&home, &away);
  EXPECT_EQ(home, Actor_IntensityFactorsA[6]);
  EXPECT_EQ(away, Actor_IntensityFactorsB[6]);
  SetClock(4, 20.0f);  // the last 30 s: a blowout counts as level 1
  Actor_GetSideIntensityFactors(&home, &away);
  EXPECT_EQ(home, 1.0f);
  EXPECT_EQ(away, 0.8f);
  SetClock(2, 300.0f);
  SetMargin(0);
  Actor_GetSideIntensityFactors(&home, &away);
  EXPECT_EQ(home, 1.0f) << "capped before period 4";
  Log().script_answers = 1;
  SetMargin(-25);
  Actor_GetSideIntensityFactors(&home, &away);
  EXPECT_EQ(home, Actor_IntensityFactorsA[6]);
  EXPECT_EQ(away, Actor_IntensityFactorsA[6]);
}

TEST_F(INTENSITY_TEST, CrowdDistanceFactorMovesAtMostFivePercent) {
  GAME_ACTOR* user = Slot(Home(), 1);
  user->controller->user_slot = 0;
  Rules_GetState()->offence = Home();
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  // Right under the basket the factor is 1; far away 0.1, but each frame
  // moves it at most 5 %.
  Place(user, basket[0], basket[2]);
  EXPECT_NEAR(Actor_GetCrowdDistanceFactor(), 1.0f, 1e-6f);
  Place(user, basket[0], basket[2] - 3000.0f);
  float previous = 1.0f;
  for (int32_t i = 0; i < 60; ++i) {
    const float f = Actor_GetCrowdDistanceFactor();
    EXPECT_NEAR(f, std::max(previous * 0.95f, 0.1f), 1e-5f);
    previous = f;
  }
  EXPECT_NEAR(previous, 0.1f, 1e-6f);
  user->controller->user_slot = -1;
}

// One frame of the recorded stretch: the score, the clock and the state.
struct FRAME {
  int32_t margin;
  int32_t period;
  float clock;
  int32_t state;
};

TEST_F(INTENSITY_TEST, RecordedStretchGivesTheCrowdCueTrace) {
  Actor_SetExcitementThreshold(0.81f);
  std::vector<FRAME> frames;
  // A fourth period: a tied game in the last minute (loud), then a quiet
  // spell after a 25-point run (a blowout), then tied again at the end.
  for (int32_t i = 0; i < 90; ++i) frames.push_back({0, 4, 60.0f - i * 0.2f, 10});
  for (int32_t i = 0; i < 60; ++i) frames.push_back({25, 3, 300.0f - i * 0.2f, 8});
  for (int32_t i = 0; i < 60; ++i) frames.push_back({-1, 4, 110.0f - i * 0.2f, 10});
  for (int32_t i = 0; i < 40; ++i) frames.push_back({0, 4, 20.0f - i * 0.2f, 10});
  int32_t last_level = Actor_GetCrowdCueBlock()->level_index;
  for (const FRAME& f : frames) {
    SetMargin(f.margin);
    SetClock(f.period, f.clock);
    GameType_SetState(f.state);
    Actor_UpdateGameIntensity(0.2f);
    const int32_t level = Actor_GetCrowdCueBlock()->level_index;
    ASSERT_LE(std::abs(level - last_level), 1) << "the level moves one step at a time";
    if (level != last_level) {
      EXPECT_EQ(Actor_GetCrowdCueBlock()->level_step, level - last_level);
    }
    last_level = level;
  }
  for (size_t i = 1; i < Log().cue_times.size(); ++i)
    EXPECT_GE(Log().cue_times[i] - Log().cue_times[i - 1], ACTOR_CUE_CHANGE_GAP - 1e-4f);
  EXPECT_EQ(Log().cues, (std::vector<int32_t>{256, 64, 32, 64, 256}));
  EXPECT_EQ(Log().events, (std::vector<int32_t>{ACTOR_EXCITEMENT_EVENT, ACTOR_EXCITEMENT_EVENT}))
      << "once per rise above the threshold";
}

TEST_F(INTENSITY_TEST, ShippedThresholdNeverRaises) {
  Actor_GetIntensityBlock()->current = 100.0f;
  SetClock(4, 10.0f);
  for (int32_t i = 0; i < 10; ++i) Actor_UpdateGameIntensity(0.1f);
  EXPECT_GT(Actor_GetIntensityLevel(0), 1.0f);
  EXPECT_TRUE(Log().events.empty());
}

TEST_F(INTENSITY_TEST, TargetsAfterALostGameAndUnderTheOverride) {
  ACTOR_INTENSITY_SERVICES s = LoggingServices();
  s.team_stat = [](int32_t side, int32_t stat, int32_t, int32_t) { return stat == 55 ? (side ? 101.0f : 99.0f) : 0.0f; };
  Actor_SetIntensityServices(&s);
  SetMargin(-2);
  SetClock(4, 0.0f);
  Actor_UpdateGameIntensity(0.1f);
  EXPECT_EQ(Actor_GetIntensityLevel(0), 0.0f);
  EXPECT_EQ(Actor_GetIntensityLevel(6), 0.0f);
  EXPECT_EQ(Actor_GetIntensityBlock()->intensity_mode, 7);

  SetClock(3, 300.0f);
  Actor_GetIntensityState()->override_set = 1;
  Actor_GetIntensityState()->override_value = 0.42f;
  GameType_SetState(12);
  Actor_UpdateGameIntensity(0.1f);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(Actor_GetIntensityLevel(i), 0.42f) << i;
  EXPECT_EQ(Actor_GetIntensityLevel(8), 1.0f);

  // In the same game state the overall value rises at most 10 % a frame.
  Actor_GetIntensityState()->override_set = 0;
  Actor_GetIntensityBlock()->current = 50.0f;
  Actor_UpdateGameIntensity(0.1f);
  EXPECT_NEAR(Actor_GetIntensityLevel(0), 0.462f, 1e-5f);
}

}  // namespace game_intensity_test
