/*
 * Drives one free-throw timing meter through a fake game and checks its states, timing grades,
 * aim, heartbeat vibration and overlay calls. A table of callbacks hands the meter values from a
 * test-owned world; what the meter sends back is logged in vectors there. Time moves only when a
 * test writes the clock or passes a step to the update call. A typical attempt arms the meter,
 * sets the animation and window width, starts it, moves the clock, lets go of the stick and reads
 * the result. The fixtures install the callbacks before the test body and detach them before the
 * world pointer is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "shell/match/free_throw_meter.h"

namespace free_throw_meter_test {

struct VIBRATION {
  uint16_t first, second;
  float pulse;
};

// The game as the meter sees it: tests write the plain fields before a call, and the vectors
// collect what the meter reports. The defaults give a window around an event at 1.0 in a motion
// 2.0 long. Only slot 0 has a record, so a walk from slot 0 finds slot 1 as the first without one.
struct WORLD {
  int32_t rules[8] = {};  // bit masks by rule word
  float timing = 0.5f;
  float clock = 0.0f;
  float length = 2.0f;
  float release_event = 1.0f;
  float pressure = 0.0f;
  int32_t home = 0, counter = 0, period = 4, margin = 0;
  int32_t play_type = 0, option = 0, setting_d = 1, drill = 0, delay = 0;
  float axis[2] = {0.0f, 0.0f};
  int32_t button = 0, offence_flag = 0;
  int shooter_object = 0, motion_object = 0;
  bool has_shooter = true;
  std::vector<VIBRATION> vibrations;
  std::vector<std::pair<int32_t, int32_t>> drill_grades;
  std::vector<int32_t> tutorial;
  std::vector<int32_t> flagged_slots;
  const void* slot_records[3] = {&home, nullptr, nullptr};
};
// The callbacks capture nothing and reach the current test's world through this pointer, so it
// must be set whenever one of them can run.
WORLD* g = nullptr;

// Starts from the empty world's table and replaces only the entries these tests steer or record.
// The overlay fixture calls it again and adds its own entries on top.
FREETHROW_SERVICES Services() {
  FREETHROW_SERVICES s = Main_FreeThrowEmptyWorld();
  // Picks one bit out of a rule word: with rules[2] = 1 << 7, word 2 bit 7 gives 1 and bit 4 gives
  // 0. The word must be 0 to 7, the size of the array.
  s.rule_bit = [](int32_t word, int32_t bit) -> int32_t { return (g->rules[word] >> bit) & 1; };
  s.meter_timing = [] { return g->timing; };
  s.play_type = [] { return g->play_type; };
  s.play_type_option = [] { return g->option; };
  s.match_setting_d = [] { return g->setting_d; };
  s.is_drill_running = [] { return g->drill; };
  s.report_drill_grade = [](int32_t grade, int32_t flags) { g->drill_grades.push_back({grade, flags}); };
  s.set_tutorial_shot_result = [](int32_t grade) { g->tutorial.push_back(grade); };
  s.shooter = []() -> void* { return g->has_shooter ? &g->shooter_object : nullptr; };
  s.pressure_value = [](void*) { return g->pressure; };
  s.is_home_actor = [](void*) { return g->home; };
  s.free_throw_counter = [] { return g->counter; };
  s.game_period = [] { return g->period; };
  s.offence_score_margin = [] { return g->margin; };
  s.offence_user_flag = [] { return g->offence_flag; };
  s.request_vibration = [](void*, uint16_t a, uint16_t b, float pulse) { g->vibrations.push_back({a, b, pulse}); };
  s.animation_length = [](const void*) { return g->length; };
  s.find_event_time = [](const void*, int32_t id) {
    // Only event 19 exists in this motion; other ids answer minus infinity, which no clock value
    // here can equal.
    return id == 19 ? g->release_event : -std::numeric_limits<float>::infinity();
  };
  s.animation_state = [](void*) -> void* { return &g->motion_object; };
  s.motion_time = [](void*) { return g->clock; };
  // The two stick axes are numbered 2 and 3, so 2 reads x and 3 reads y. Another number would
  // index outside the array.
  s.input_axis = [](int32_t, int32_t axis) { return g->axis[axis - 2]; };
  s.is_user_action_down = [](int32_t, int32_t action) -> int32_t { return action == 8 && g->button; };
  s.input_delay_frames = [](int32_t) { return g->delay; };
  s.frame_step = [] { return 1.0f / 60.0f; };
  s.first_user_slot = []() -> int32_t { return 0; };
  // Walks slots 0, 1, 2 and then ends with -1, matching the three entries of slot_records.
  s.next_user_slot = [](int32_t slot) -> int32_t { return slot + 1 < 3 ? slot + 1 : -1; };
  s.slot_record = [](int32_t slot) { return g->slot_records[slot]; };
  s.set_slot_flag = [](int32_t slot, int32_t) { g->flagged_slots.push_back(slot); };
  return s;
}

// Base fixture. The meter pointer comes from a getter and does not belong to the test, so state
// would carry over between tests without the reset in SetUp.
struct Meter : ::testing::Test {
  WORLD world;
  MAIN_FREETHROW_METER* m = Main_GetFreeThrowMeter();
  void SetUp() override {
    g = &world;
    FREETHROW_SERVICES s = Services();
    Main_SetFreeThrowServices(&s);
    Main_ResetFreeThrowMeter();
    Main_SetFreeThrowController(0);
  }
  void TearDown() override {
    // The callbacks are detached while the world pointer is still set; the other order would leave
    // them installed with a null pointer to follow.
    Main_SetFreeThrowServices(nullptr);
    g = nullptr;
  }
  // Armed, animation set, window of base width w, running in stick mode
  // with the stick held.
  void Run(float w = 0.2f, int32_t button = 0) {
    Main_ArmFreeThrowMeter();
    Main_SetFreeThrowAnimation(&world);
    // The width comes after the animation because it is limited by the room between that
    // animation's release event and its end.
    Main_SetFreeThrowWindowWidth(w);
    world.axis[0] = 0.0f;
    world.axis[1] = 1.0f;
    world.clock = 0.0f;
    // This update, made before the start, lets the meter read the stick at (0, 1). A release on
    // the very next update then has a held position, straight ahead, to take its aim angle from.
    Main_UpdateFreeThrowMeter(0.0f);
    Main_StartFreeThrowMeter(button);
  }
  // Lets go of the stick at clock t.
  void ReleaseAt(float t) {
    world.clock = t;
    // A released stick need not be centred: this position, about 0.22 from the middle, already
    // counts as let go, while 0.7 still counts as held in the aim test.
    world.axis[0] = 0.1f;
    world.axis[1] = 0.2f;
    Main_UpdateFreeThrowMeter(0.0f);
  }
};

// Setting 0.5 keeps the base width, 0.75 halves it, 1.0 brings it to nothing and 0.0 adds 0.09. In
// the fifth row 0.5 + 0.09 = 0.59 is cut to the 0.3 left after the event. In the last the event
// lies after the end of the motion, so the room is negative and the width becomes 0.
TEST_F(Meter, WindowWidthFollowsTheTimingSettingAndIsCutToTheRoomAfterTheEvent) {
  struct CASE {
    float setting, w, length, event, expected;
  } cases[] = {{0.5f, 0.2f, 2.0f, 1.0f, 0.2f},         {1.0f, 0.2f, 2.0f, 1.0f, 0.0f},
               {0.0f, 0.2f, 2.0f, 1.0f, 0.2f + 0.09f}, {0.75f, 0.2f, 2.0f, 1.0f, 0.1f},
               {0.0f, 0.5f, 1.3f, 1.0f, 1.3f - 1.0f},  {0.5f, 0.2f, 1.0f, 1.5f, 0.0f}};
  for (const CASE& c : cases) {
    world.timing = c.setting;
    world.length = c.length;
    world.release_event = c.event;
    Main_SetFreeThrowAnimation(&world);
    Main_SetFreeThrowWindowWidth(c.w);
    EXPECT_FLOAT_EQ(m->window_width, c.expected) << c.setting << " " << c.w;
  }
  world.timing = 0.0f;
  world.length = 2.0f;
  world.release_event = 1.0f;
  Main_SetFreeThrowAnimation(&world);
  Main_SetFreeThrowWindowWidth(0.2f);
  // The float comparison in the loop tolerates a few rounding steps; this one demands the
  // identical value.
  EXPECT_EQ(m->window_width, 0.2f + 0.09f) << "exactly";
}

// The window is lopsided: it opens a full width before the event and closes half a width after it.
// With the event at 1.0 and width 0.2 that is 0.8 to 1.1, and both ends belong to it.
TEST_F(Meter, ReleasesAtBothEndsOfTheWindowAreOnTime) {
  const float r = 1.0f, w = 0.2f;
  for (float t : {r - w, r + w / 2.0f, r}) {
    Main_ResetFreeThrowMeter();
    Main_SetFreeThrowController(0);
    Run(w);
    ReleaseAt(t);
    ASSERT_EQ(m->state, FREETHROW_DONE) << t;
    // The comparison is exact, since a rounding remainder at either edge would turn an on-time
    // release into a slightly early or late one.
    EXPECT_EQ(Main_GetFreeThrowResult(), 0.0f) << t;
    EXPECT_EQ(Main_GradeFreeThrowTiming(Main_GetFreeThrowResult()), 3);
    EXPECT_TRUE(Main_IsFreeThrowAimGood());
    EXPECT_EQ(Main_IsFreeThrowPerfect(), 1);
    EXPECT_EQ(m->release_time, t);
  }
  float start, end;
  Main_GetFreeThrowWindow(3, &start, &end);
  EXPECT_EQ(start, r - w);
  EXPECT_EQ(end, r + w / 2.0f);
  Main_GetFreeThrowWindow(1, &start, &end);
  EXPECT_EQ(start, 0.0f);
  EXPECT_EQ(end, 1.0f);
}

TEST_F(Meter, EarlyAndLateErrorsGrade) {
  struct CASE {
    float t, error;
    int32_t grade;
  } cases[] = {{0.5f, 0.5f - 0.8f, 1}, {0.7f, 0.7f - 0.8f, 2}, {1.13f, 1.13f - 1.1f, 4}};
  for (const CASE& c : cases) {
    Main_ResetFreeThrowMeter();
    Main_SetFreeThrowController(0);
    Run();
    ReleaseAt(c.t);
    EXPECT_FLOAT_EQ(Main_GetFreeThrowResult(), c.error) << c.t;
    EXPECT_EQ(Main_GradeFreeThrowTiming(Main_GetFreeThrowResult()), c.grade) << c.t;
    EXPECT_EQ(Main_IsFreeThrowPerfect(), 0);
  }
  // The limits are not symmetric in effect: exactly -0.25 still gets the milder early grade 2,
  // while exactly 0.25 already gets the worst late grade 5.
  EXPECT_EQ(Main_GradeFreeThrowTiming(-0.25f), 2);
  EXPECT_EQ(Main_GradeFreeThrowTiming(0.25f), 5);
}

// With width 0 the window shrinks to the single instant 1.0. The argument shifts the clock for the
// question, so a thousandth either way already gives an error of the matching sign.
TEST_F(Meter, AtSettingOneOnlyTheEventItselfIsOnTime) {
  world.timing = 1.0f;
  Run();
  EXPECT_EQ(m->window_width, 0.0f);
  world.clock = 1.0f;
  EXPECT_EQ(Main_GetFreeThrowTimingError(0.0f), 0.0f);
  EXPECT_GT(Main_GetFreeThrowTimingError(0.001f), 0.0f);
  EXPECT_LT(Main_GetFreeThrowTimingError(-0.001f), 0.0f);
}

// The stick stays held throughout, so only the clock can end the attempt. At 1.15 the window,
// which closed at 1.1, is over but the meter still waits for a late release; by 1.2 it finishes by
// itself.
TEST_F(Meter, PassingTheWindowFinishesForcedWithGradeFive) {
  world.drill = 1;
  world.play_type = 3;
  world.option = 3;
  Run();
  world.clock = 1.0f + 0.15f;
  Main_UpdateFreeThrowMeter(0.0f);
  EXPECT_EQ(m->state, FREETHROW_RUNNING) << "not past yet";
  world.clock = 1.2f;
  Main_UpdateFreeThrowMeter(0.0f);
  ASSERT_EQ(m->state, FREETHROW_DONE);
  // A forced finish stores the fixed value 0.26 instead of the 0.1 by which the clock is past the
  // window. That lies above the 0.25 limit, so it grades 5.
  EXPECT_EQ(Main_GetFreeThrowResult(), 0.26f);
  EXPECT_EQ(Main_GradeFreeThrowTiming(0.26f), 5);
  EXPECT_EQ(world.drill_grades, (std::vector<std::pair<int32_t, int32_t>>{{5, 2}}));
  EXPECT_EQ(world.tutorial, std::vector<int32_t>{5});
}

// The drill scale is not the timing grade: on time is 1, a small error 4 and a large one 5, with
// flag 1 for early and 2 for late. The tutorial gets 3 for on time, 1 or 2 for early and 5 for
// late. The automatic row gets 5 in both, though its clock is on time.
TEST_F(Meter, DrillAndTutorialGrades) {
  world.drill = 1;
  world.play_type = 3;
  world.option = 3;
  // The heading of (x / y, 1) stays inside a quarter turn, so a released
  // stick always aims well; the aim-not-good rows need no release.
  struct CASE {
    float t, x, y;
    bool automatic;
    int32_t grade, flags, tutorial;
  } cases[] = {
      {1.0f, 0.1f, 0.2f, false, 1, 0, 3}, {1.0f, 0.1f, -0.2f, false, 1, 0, 3}, {0.5f, 0.1f, 0.2f, false, 5, 1, 1},
      {0.7f, 0.1f, 0.2f, false, 4, 1, 2}, {1.13f, 0.1f, 0.2f, false, 4, 2, 5}, {1.0f, 0.1f, 0.2f, true, 5, 0, 5},
  };
  for (const CASE& c : cases) {
    // The logs are emptied each round because the checks below expect exactly one entry, which
    // also proves that a finish reports once.
    world.drill_grades.clear();
    world.tutorial.clear();
    Main_ResetFreeThrowMeter();
    Main_SetFreeThrowController(0);
    Run();
    if (c.automatic) Main_SetFreeThrowAutoSubject(&world);
    world.clock = c.t;
    world.axis[0] = c.x;
    world.axis[1] = c.y;
    Main_UpdateFreeThrowMeter(0.0f);
    ASSERT_EQ(m->state, FREETHROW_DONE);
    EXPECT_EQ(world.drill_grades, (std::vector<std::pair<int32_t, int32_t>>{{c.grade, c.flags}})) << c.t << c.y;
    EXPECT_EQ(world.tutorial, std::vector<int32_t>{c.tutorial}) << c.t << c.y;
  }
}

// Angles are 16-bit with 0x4000 as a quarter turn, counted from straight ahead (+y) and positive
// towards +x. Equal x and y therefore give an eighth of a turn, 0x2000, and a centred stick gives
// 0.
TEST_F(Meter, AimAngleOfTheStickWithoutDividingByZero) {
  struct CASE {
    float x, y;
    int16_t angle;
  } cases[] = {{0.0f, 0.0f, 0}, {0.3f, 0.0f, 0x4000}, {-0.3f, 0.0f, -0x4000}, {0.0f, 0.4f, 0}, {0.4f, 0.4f, 0x2000}};
  for (const CASE& c : cases) EXPECT_EQ(Main_FreeThrowAimAngle(c.x, c.y), c.angle) << c.x << " " << c.y;
  // The angle is that of the last position held: a stick held sideways
  // (y 0) and let go still finishes with a sound angle.
  Run();
  world.clock = 0.9f;
  world.axis[0] = 0.7f;
  world.axis[1] = 0.0f;
  Main_UpdateFreeThrowMeter(0.0f);
  ASSERT_EQ(m->state, FREETHROW_RUNNING);
  // The stick is now at (0, 0), whose own angle would be 0. The 0x4000 expected below can only
  // come from the position read in the update before.
  world.axis[0] = 0.0f;
  Main_UpdateFreeThrowMeter(0.0f);
  ASSERT_EQ(m->state, FREETHROW_DONE);
  EXPECT_EQ(m->aim_angle, 0x4000);
}

// A centred stick would finish the meter in stick mode, so the first update shows that this mode
// ignores it. The press comes at 0.9, inside the window from 0.8 to 1.1, and with an aim angle of
// 0 the shot counts as perfect.
TEST_F(Meter, ButtonModeFinishesOnActionEightWithAimZero) {
  Run(0.2f, 1);
  world.clock = 0.9f;
  world.axis[0] = world.axis[1] = 0.0f;  // the stick does not count
  Main_UpdateFreeThrowMeter(0.0f);
  EXPECT_EQ(m->state, FREETHROW_RUNNING);
  world.button = 1;
  Main_UpdateFreeThrowMeter(0.0f);
  ASSERT_EQ(m->state, FREETHROW_DONE);
  EXPECT_EQ(m->aim_angle, 0);
  EXPECT_EQ(Main_IsFreeThrowPerfect(), 1);
}

// Rounding goes to the nearest hundredth, with 0.125 going up to 0.13. The delay counts in frames
// of 1/60: three of them take 0.05 off the clock, so 1.0 reads as 0.95, but only while bit 7 of
// rule word 2 is set.
TEST_F(Meter, StickIsRoundedToHundredthsAndTheOnlineDelayMovesTheClock) {
  Run();
  world.axis[0] = 0.125f;
  world.axis[1] = -0.994f;
  Main_UpdateFreeThrowMeter(0.0f);
  EXPECT_FLOAT_EQ(m->stick_x, 0.13f);
  EXPECT_FLOAT_EQ(m->stick_y, -0.99f);
  world.clock = 1.0f;
  world.delay = 3;
  EXPECT_EQ(Main_GetFreeThrowClock(), 1.0f) << "rule bit clear";
  world.rules[2] = 1 << 7;
  EXPECT_FLOAT_EQ(Main_GetFreeThrowClock(), 1.0f - 3.0f / 60.0f);
}

TEST_F(Meter, WithoutControllerNothingIsReadNothingFinishesNoBeat) {
  Run();
  Main_SetFreeThrowController(-1);
  EXPECT_TRUE(Main_HasNoFreeThrowController());
  world.clock = 5.0f;  // long past the window
  world.axis[0] = 0.0f;
  world.axis[1] = 0.0f;
  // These steps add up to ten units of time, enough for several beats of the default 1.5 period if
  // a controller were attached. The clock is also past the forced finish and the stick is centred,
  // yet neither ends the attempt.
  for (int i = 0; i < 100; ++i) Main_UpdateFreeThrowMeter(0.1f);
  EXPECT_EQ(m->state, FREETHROW_RUNNING);
  EXPECT_TRUE(world.vibrations.empty());
  EXPECT_EQ(m->stick_y, 1.0f) << "last read before the controller went";
  // Without a stick held the meter finishes at once; without a shooter
  // motion it cannot finish at all.
  Main_SetFreeThrowController(0);
  m->shooter_motion = nullptr;
  Main_UpdateFreeThrowMeter(0.0f);
  EXPECT_EQ(m->state, FREETHROW_RUNNING);
  EXPECT_EQ(Main_FinishFreeThrowMeter(0), 0);
}

// The heartbeat: two beats a period, B apart, for the pressure time.
std::vector<int> BeatFrames(WORLD& world, int frames, float dt) {
  std::vector<int> at;
  for (int f = 0; f < frames; ++f) {
    size_t before = world.vibrations.size();
    Main_UpdateFreeThrowMeter(dt);
    if (world.vibrations.size() != before) at.push_back(f);
  }
  return at;
}

// With the rule bit set, the rhythm is blended by a factor f from 0 to 1: the period runs from
// 0.95 to 1.5, the second beat's offset from 0.15 to 0.35 and the pulse from 0.09 to 0.15. Without
// the bit the default rhythm applies and pressure plays no part.
TEST_F(Meter, DefaultAndCalmRhythms) {
  world.axis[1] = 1.0f;
  Main_ArmFreeThrowMeter();  // no rule bit: the default rhythm
  EXPECT_EQ(m->beat_period, 1.5f);
  EXPECT_EQ(m->second_beat_offset, 0.35f);
  EXPECT_EQ(m->pulse_length, 0.09f);
  EXPECT_EQ(m->vibration[1], 0xbfff);
  // Quarter-second frames: beats at 0.5 (B 0.35 passed), 1.5 (P), 2.0
  // (P + B passed), 3.0, 3.5, 4.5, 5.0.
  std::vector<int> beats = BeatFrames(world, 20, 0.25f);
  EXPECT_EQ(beats, (std::vector<int>{1, 5, 7, 11, 13, 17, 19}));
  EXPECT_EQ(world.vibrations[0].first, 0xffff);

  // The rule bit with a calm game (period 3): f is 0.
  world.rules[2] = 1 << 4;
  world.pressure = 1.0f;
  world.period = 3;
  Main_ArmFreeThrowMeter();
  EXPECT_FLOAT_EQ(m->beat_period, 0.95f);
  EXPECT_FLOAT_EQ(m->second_beat_offset, 0.15f);
  EXPECT_FLOAT_EQ(m->pulse_length, 0.09f);
  EXPECT_EQ(m->vibration[1], 0xbfff);
  world.period = 4;
  // A margin of -11 makes the game calm even in period 4, so f falls back to 0 despite full
  // pressure.
  world.margin = -11;
  Main_ArmFreeThrowMeter();
  EXPECT_FLOAT_EQ(m->beat_period, 0.95f);

  // Full pressure, away shooter, counter 2: f = 1.
  world.margin = 0;
  world.counter = 2;
  world.pressure = 0.65f + 0.35f;
  Main_ArmFreeThrowMeter();
  EXPECT_NEAR(m->beat_period, 1.5f, 1e-5);
  EXPECT_NEAR(m->second_beat_offset, 0.35f, 1e-5);
  EXPECT_NEAR(m->pulse_length, 0.15f, 1e-5);
  // The motor strength is scaled through floating point, so one count below 0xffff is accepted.
  EXPECT_GE(m->vibration[1], 0xfffe);
  // Home side and the first shot lower it by 0.2 each.
  world.home = 1;
  world.counter = 0;
  Main_ArmFreeThrowMeter();
  // Two reductions of 0.2 leave f at 0.6, so the period is 0.95 + 0.33 = 1.28.
  EXPECT_NEAR(m->beat_period, 0.95f + 0.55f * 0.6f, 1e-5);

  // The heartbeat stops with the pressure time and in state 0.
  world.vibrations.clear();
  Main_ArmFreeThrowMeter();
  // Written after arming so that it replaces the meter's own value. At f = 0.6 the first beat is
  // due at 0.27 and falls in the step to 0.5; the next, due at 1.28, lies beyond the limit of 1.0.
  m->pressure_time = 1.0f;
  EXPECT_EQ(BeatFrames(world, 20, 0.25f), std::vector<int>{1});
  Main_ArmFreeThrowMeter();
  Main_StopFreeThrowMeter();
  EXPECT_TRUE(BeatFrames(world, 20, 0.25f).empty());
}

// The hint needs bit 1 of rule word 5. Once armed, showing the meter returns 1, and the next
// update flags a slot and clears the overlay mark, so the meter may be drawn again. A second round
// must neither return 1 nor flag another slot.
TEST_F(Meter, TheHintFiresOnceAndShowsTheOverlayAgain) {
  world.rules[5] = 1 << 1;
  world.setting_d = 1;
  world.offence_flag = 1;
  EXPECT_EQ(Main_EnableFreeThrowHint(), 1);
  EXPECT_EQ(m->hint_armed, 1);
  int shooter = 0;
  EXPECT_EQ(Main_ShowFreeThrowMeter(&shooter), 1);
  EXPECT_EQ(m->overlay_mark, 1);
  Main_UpdateFreeThrowMeter(0.0f);
  EXPECT_EQ(world.flagged_slots, std::vector<int32_t>{1}) << "the first slot without a record";
  EXPECT_EQ(m->overlay_mark, 0);
  EXPECT_EQ(Main_ShowFreeThrowMeter(&shooter), 0) << "armed no more";
  Main_UpdateFreeThrowMeter(0.0f);
  EXPECT_EQ(world.flagged_slots.size(), 1u);
  // Without the rule bit the hint is not armed.
  world.rules[5] = 0;
  EXPECT_EQ(Main_EnableFreeThrowHint(), 0);
  EXPECT_EQ(m->hint_armed, 0);
}

// The reset values must not look like a finished shot: a result of 0 would read as on time, so it
// starts at 1.0, and the release time starts negative. The countdown of 1.85 is the default period
// 1.5 plus the offset 0.35.
TEST_F(Meter, ResetAndEventSubject) {
  Main_ResetFreeThrowMeter();
  EXPECT_EQ(m->window_width, 0.2f);
  EXPECT_EQ(m->release_time, -1.0f);
  EXPECT_EQ(m->second_beat_countdown, 1.85f);
  EXPECT_EQ(m->vibration[0], 0xffff);
  EXPECT_FALSE(Main_IsFreeThrowReleased());
  EXPECT_EQ(Main_GetFreeThrowResult(), 1.0f);
  Run();
  int subject = 0;
  Main_SetMatchEventSubject(&subject);
  EXPECT_EQ(Main_GetMatchEventSubject(), &subject);
  EXPECT_EQ(m->state, FREETHROW_RUNNING);
  // Clearing the subject ends a running attempt, while setting one leaves it running.
  Main_SetMatchEventSubject(nullptr);
  EXPECT_EQ(m->state, FREETHROW_OFF);
  EXPECT_EQ(Main_GetMatchEventSubject(), nullptr);
}

// Setting 0 refuses even play type 0, which is otherwise allowed. Play type 3 depends on its
// option: 1 and 3 pass, 2 does not. Types 5 and 6 are refused and 8 is allowed.
TEST_F(Meter, WhenTheMeterMayBeSeen) {
  struct CASE {
    int32_t setting_d, play_type, option;
    bool allowed;
  } cases[] = {{0, 0, 0, false}, {1, 0, 0, true}, {1, 3, 1, true},  {1, 3, 2, false},
               {1, 3, 3, true},  {1, 8, 0, true}, {1, 6, 0, false}, {1, 5, 0, false}};
  for (const CASE& c : cases) {
    world.setting_d = c.setting_d;
    world.play_type = c.play_type;
    world.option = c.option;
    EXPECT_EQ(Main_IsFreeThrowMeterAllowed(), c.allowed) << c.play_type << " " << c.option;
  }
}

// The overlay as the meter drives it: element values, display words,
// offsets and visibility, recorded.
struct OVERLAY {
  std::vector<std::string> calls;
  int32_t block = 0, offence = 0, subject_side = -1, subject_controller = -1, slot_free = 0, offset_flag = 0;
  int32_t option_f = 0;
};
OVERLAY* g_overlay = nullptr;

struct MeterDisplay : Meter {
  OVERLAY overlay;
  int instance = 0;
  void SetUp() override {
    Meter::SetUp();
    g_overlay = &overlay;
    // The world callbacks are built afresh and the overlay ones added, because this table takes
    // the place of the one the base SetUp installed.
    FREETHROW_SERVICES s = Services();
    s.presentation_block = [] { return g_overlay->block; };
    s.offence_side = [] { return g_overlay->offence; };
    s.has_side_subject = [](int32_t side) -> int32_t { return side == g_overlay->subject_side; };
    // Only subject 83 can have a controller here; asking about another subject gives -1.
    s.subject_controller = [](int32_t subject) { return subject == 83 ? g_overlay->subject_controller : -1; };
    s.is_controller_slot_free = [](int32_t) { return g_overlay->slot_free; };
    s.local_option_f = [] { return g_overlay->option_f; };
    s.overlay_element_flag = [](uint32_t e) -> int32_t { return e == 0x7f17f304 && g_overlay->offset_flag; };
    s.overlay_hide = [](uint32_t e, int32_t layer) { Note("hide " + Hex(e) + " " + std::to_string(layer)); };
    s.overlay_show = [](uint32_t e, int32_t layer) -> void* {
      Note("show " + Hex(e) + " " + std::to_string(layer));
      return g_overlay;
    };
    s.overlay_set_value = [](void*, uint32_t e, uint32_t v) { Note("value " + Hex(e) + " " + Hex(v)); };
    s.overlay_set_kind5 = [](void*, uint32_t e) { Note("kind5 " + Hex(e)); };
    s.overlay_set_float = [](void*, uint32_t e, int32_t i, float v, int32_t tag) {
      // The value is logged cut to a whole number, so the result test sees 0.42 as 42 after its
      // conversion to hundredths.
      Note("float " + Hex(e) + " " + std::to_string(i) + " " + std::to_string(static_cast<int>(v)) + " " +
           std::to_string(tag));
    };
    s.overlay_set_mode = [](void*, int32_t mode) { Note("mode " + std::to_string(mode)); };
    s.overlay_set_display_words = [](void*, int32_t a, int32_t b) {
      Note("words " + std::to_string(a) + " " + std::to_string(b));
    };
    s.overlay_set_offsets = [](void*, float, float b, float, float) { Note("offsets " + std::to_string(b)); };
    s.overlay_set_visible = [](void*, int32_t v) { Note("visible " + std::to_string(v)); };
    Main_SetFreeThrowServices(&s);
  }
  void TearDown() override {
    // The base class detaches the callbacks first, while the overlay pointer they write through is
    // still set.
    Meter::TearDown();
    g_overlay = nullptr;
  }
  static void Note(const std::string& call) { g_overlay->calls.push_back(call); }
  static std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
  }
};

// The order of the log matters: the element is hidden before it is shown and filled, and
// visibility is settled last. A mark then blocks further drawing until the event subject is
// cleared. A call without a shooter draws nothing and leaves the mark clear, so the blocked case
// can draw straight after it.
TEST_F(MeterDisplay, ShowingTheMeterSetsItsElementOnceAnAttempt) {
  int shooter = 0;
  Main_ShowFreeThrowMeter(&shooter);
  EXPECT_EQ(overlay.calls, (std::vector<std::string>{"hide 23966287 1", "show 23966287 1", "value dc62badb 317b1981",
                                                     "words 2 1", "visible 1"}));
  overlay.calls.clear();
  Main_ShowFreeThrowMeter(&shooter);
  EXPECT_TRUE(overlay.calls.empty()) << "shown already";
  Main_MarkFreeThrowMeterDone();
  Main_ShowFreeThrowMeter(&shooter);
  EXPECT_TRUE(overlay.calls.empty());
  Main_SetMatchEventSubject(nullptr);  // clears the mark
  Main_ShowFreeThrowMeter(nullptr);
  EXPECT_TRUE(overlay.calls.empty()) << "no shooter";

  // A blocked presentation with the home side defending hides it; the
  // subject side on offence needs subject 83's controller free.
  overlay.block = 1;
  overlay.offence = 1;
  overlay.subject_side = 0;
  overlay.offset_flag = 1;
  Main_ShowFreeThrowMeter(&shooter);
  EXPECT_EQ(overlay.calls, (std::vector<std::string>{"hide 23966287 1", "show 23966287 1", "value dc62badb f5b0eade",
                                                     "words 2 1", "offsets -0.130000", "visible 0"}));
  struct CASE {
    int32_t offence, subject_side, controller, free;
    const char* visible;
  } cases[] = {
      {0, 0, 3, 1, "visible 1"}, {0, 0, 3, 0, "visible 0"}, {0, 0, -1, 1, "visible 0"}, {0, 1, -1, 0, "visible 1"}};
  for (const CASE& c : cases) {
    overlay.calls.clear();
    overlay.offence = c.offence;
    overlay.subject_side = c.subject_side;
    overlay.subject_controller = c.controller;
    overlay.slot_free = c.free;
    // Clears the mark left by the round before; otherwise the meter would count as shown and log
    // nothing.
    Main_SetMatchEventSubject(nullptr);
    Main_ShowFreeThrowMeter(&shooter);
    ASSERT_FALSE(overlay.calls.empty());
    // Visibility is the final call, so the last entry is enough. In the fourth row the subject's
    // side is not on offence, so the missing controller does not hide the meter.
    EXPECT_EQ(overlay.calls.back(), c.visible) << c.offence << c.subject_side << c.controller << c.free;
  }
}

// Each timing outcome has its own value, except that an attempt never released shares the late
// one. An automatic shot gets a separate value even when its clock is on time.
TEST_F(MeterDisplay, TheResultNamesTheOutcome) {
  struct CASE {
    float t;
    bool automatic, released;
    const char* hash;
  } cases[] = {{1.0f, false, true, "ac286521"},  {0.5f, false, true, "1ef41ae4"}, {0.7f, false, true, "65bf61bc"},
               {1.13f, false, true, "7e989b0f"}, {1.0f, true, true, "46630649"},  {1.0f, false, false, "7e989b0f"}};
  for (const CASE& c : cases) {
    Main_ResetFreeThrowMeter();
    Main_SetFreeThrowController(0);
    Run();
    if (c.automatic) Main_SetFreeThrowAutoSubject(&world);
    if (c.released) ReleaseAt(c.t);
    overlay.calls.clear();
    Main_ShowFreeThrowResult(0.42f);
    EXPECT_EQ(overlay.calls,
              (std::vector<std::string>{"hide 23966287 1", "show 23966287 1", "mode 3", "kind5 5ef37e23",
                                        "float 5ef37e23 1 42 174", "value dc62badb " + std::string(c.hash), "words 2 1",
                                        "visible 1"}))
        << c.t;
  }
  overlay.option_f = 1;
  overlay.calls.clear();
  // The second result call in the same attempt still draws, so the once-per-attempt mark does not
  // hold it back. The option only turns the final visibility to 0.
  Main_ShowFreeThrowResult(1.0f);
  EXPECT_EQ(overlay.calls.back(), "visible 0");
}

}  // namespace free_throw_meter_test
