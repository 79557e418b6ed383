// A user's free throws in a default match, worked through the controller
// layer the match reads: the shooter's stick pushed in the idle asks for
// the shot and, held, runs the match's free-throw meter; letting it go
// inside the meter's window scores more often than holding it past the
// window, and each free throw's ball leaves once, when the meter finished.
// While the meter is on, its heartbeat pulses the shooter's controller.
#include <gtest/gtest.h>

#include "engine/input/controller.h"
#include "engine/input/controller_manager.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "shell/main/run/match_screen_services.h"
#include "shell/match/free_throw_meter.h"
#include "shell/match/loader_services.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/test_controller_ports.h"

namespace user_free_throw_match_test {
namespace {

using default_match::DEFAULT_MATCH;
namespace ports = test_controller_ports;

constexpr float kDt = 1.0f / 60.0f;

void DisplaySize(int32_t* w, int32_t* h) { *w = *h = 0; }
const CONTROLLERMANAGER_SERVICES kManagerServices = {&DisplaySize, nullptr};

// What the user's thumb does: at rest, or the shooting stick pulled back.
void Stick(bool pulled) {
  ports::fake_input.axes[2] = 0.0f;
  ports::fake_input.axes[3] = pulled ? -1.0f : 0.0f;
}

struct TALLY {
  int32_t attempts = 0, made = 0;
  // Meter states entered again before the ball left; balls that left from
  // the line with no meter state entered since the last one.
  int32_t unreleased = 0, extra = 0;
  // Frames whose meter step put the heartbeat's pulse on user 0's motors,
  // and those of them with the meter off.
  int32_t beats = 0, beats_while_off = 0;
};

class USER_FREE_THROW_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    // The shell's own tables as the program installs them at start-up (the
    // meter's gameplay answers among them), put back on leaving.
    match_ = Match_GetServices();
    loader_ = GameLoader_GetServices();
    free_throw_ = Main_GetFreeThrowServices();
    Main_InstallMatchScreenServices();
    // The fake port becomes engine port 0 of a fresh controller layer, even
    // after a test that started the engine's own.
    Controller_Stop();
    ports::Start();
    Controller_SetManagerServices(&kManagerServices);
    Online_ResetControllerSlots();
    // The thumb reaches the match's input rows.
    Stick(true);
    Controller_UpdateAll();
    Online_ReadControllerSlots(Controller_GetManager());
    ASSERT_EQ(Online_GetInputAxis(0, 0, 3), -1.0f);
    Stick(false);
  }
  void TearDown() override {
    Controller_SetManagerServices(nullptr);
    ports::Stop();
    Online_ResetControllerSlots();
    Main_ResetFreeThrowMeter();
    Main_SetFreeThrowController(-1);
    GameMode_ResetUserSetups();
    Match_SetServices(&match_);
    GameLoader_SetServices(&loader_);
    Main_SetFreeThrowServices(&free_throw_);
    GAME_START_TEST::TearDown();
  }
  MATCH_SERVICES match_{};
  GAMELOADER_SERVICES loader_{};
  FREETHROW_SERVICES free_throw_{};
  // One frame as the match runs it: the controllers polled and read into
  // the online slots, the gameplay step, the shell's meter step.
  static void Frame() {
    Controller_UpdateAll();
    Online_ReadControllerSlots(Controller_GetManager());
    DEFAULT_MATCH::Step();
    Main_UpdateFreeThrowMeter(kDt);
  }
  // A seeded game in which user 0 takes every free-throw shooter and lets
  // the stick go at the meter clock `release_at` (or never: the meter's
  // forced finish).
  static TALLY Play(uint32_t seed, float release_at) {
    TALLY t;
    DEFAULT_MATCH match;
    default_match::SCALE_LEVEL level(1);  // the level the program's module start-up sets
    DEFAULT_MATCH::Start(seed);
    Stick(false);
    int32_t idle_frames = 0, previous_state = Ball_GetCurrentBall()->state, check_at = -1, margin = 0;
    const TEAM_GAME_RECORD* team = nullptr;
    const ANIM_STATE_DESC* previous_desc = nullptr;
    int32_t pending = 0;
    for (int32_t f = 0; f < 60 * 60 * 12 && t.attempts < 6; ++f) {
      GAME_BALL* ball = Ball_GetCurrentBall();
      GAME_ACTOR* s = Rules_GetScoringState()->award.shooter;
      if (s && s->controller && s->controller->user_slot != 0) {
        GameMode_SetUserSide(0, s->team && s->team->side_index == 0 ? 1 : 2);
        for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
          if (p != s && p->controller && p->controller->user_slot == 0) Actor_AssignToUser(p, -1);
        Actor_AssignToUser(s, 0);
      }
      const ANIM_STATE_DESC* d = s && s->anim_state ? s->anim_state->desc : nullptr;
      idle_frames = d == &ANIM_STATE_FREE_THROW_IDLE ? idle_frames + 1 : 0;
      if (d == &ANIM_STATE_FREE_THROW_METER && previous_desc != d) {
        t.unreleased += pending;
        pending = 1;
      }
      previous_desc = d;
      if (idle_frames > 10) Stick(true);
      if (d == &ANIM_STATE_FREE_THROW_METER && Main_IsFreeThrowMeterRunning() &&
          Main_GetFreeThrowClock() >= release_at)
        Stick(false);
      if (d != &ANIM_STATE_FREE_THROW_IDLE && d != &ANIM_STATE_FREE_THROW_METER) Stick(false);
      // A ball the shooter lets go in the chain's states is a free throw; one
      // he puts back up after a rebound is not.
      const bool at_the_line = d == &ANIM_STATE_FREE_THROW_WAIT || d == &ANIM_STATE_FREE_THROW_START ||
                               d == &ANIM_STATE_FREE_THROW_IDLE || d == &ANIM_STATE_FREE_THROW_METER ||
                               d == &ANIM_STATE_FREE_THROW_SET || d == &ANIM_STATE_FREE_THROW_SHOT;
      const bool was_held = (pending || at_the_line) && ball->holder && ball->holder == s;
      Actor_StopUserRumble(0);
      Frame();
      const USER_RUMBLE* rumble = Actor_GetUserRumble(0);
      const MAIN_FREETHROW_METER* meter = Main_GetFreeThrowMeter();
      if (rumble->motors[0].timeLeft == meter->pulse_length && rumble->motors[0].strength == meter->vibration[0] &&
          rumble->motors[1].strength == meter->vibration[1]) {
        ++t.beats;
        t.beats_while_off += meter->state == FREETHROW_OFF;
      }
      if (was_held && ball->state == 3 && previous_state != 3) {
        t.extra += !pending;
        pending = 0;
        EXPECT_EQ(Main_GetFreeThrowMeter()->state, FREETHROW_DONE) << "the meter finished first";
        team = s->team;
        margin = Rules_GetScoreMargin(team);
        check_at = f + 90;
      }
      if (f == check_at) {
        ++t.attempts;
        t.made += Rules_GetScoreMargin(team) == margin + 1;
      }
      previous_state = ball->state;
    }
    return t;
  }
  // The first of a few seeds whose game, each throw let go at that time,
  // has four free throws or more in its first twelve minutes, and its tally;
  // seed 0 when none has.
  static TALLY PlayFirstWithFreeThrows(float release_at, uint32_t* seed) {
    TALLY t;
    for (const uint32_t s : {2u, 5u, 7u, 1u}) {
      *seed = s;
      t = Play(s, release_at);
      if (t.attempts >= 4) return t;
    }
    *seed = 0;
    return t;
  }
};

// Let go inside the window [R - W, R + W / 2] (R 1.2 s, W 0.2 s) the shot
// has its make chance; held past it the meter finishes late and the shot
// misses. Either way each free throw leaves once.
TEST_F(USER_FREE_THROW_MATCH, OnTimeReleasesScoreMoreOftenThanLateOnesAndEachBallLeavesOnce) {
  uint32_t seed = 0;
  const TALLY on_time = PlayFirstWithFreeThrows(1.1f, &seed);
  ASSERT_NE(seed, 0u) << "no seed's game has four free throws";
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  const TALLY late = Play(seed, 10.0f);
  ASSERT_GE(on_time.attempts, 4);
  ASSERT_GE(late.attempts, 4);
  EXPECT_GT(on_time.made, 0);
  EXPECT_EQ(late.made, 0);
  EXPECT_GT(on_time.made * late.attempts, late.made * on_time.attempts);
  for (const TALLY* t : {&on_time, &late}) {
    EXPECT_EQ(t->unreleased, 0);
    EXPECT_EQ(t->extra, 0);
  }
}

// Each free throw arms the heartbeat (two beats a period while pressure
// time lasts); its pulses reach the user's controller, never while the
// meter is off, and nothing reaches it with the user's vibration off.
TEST_F(USER_FREE_THROW_MATCH, TheHeartbeatPulsesTheShootersControllerWhileTheMeterIsOn) {
  GameMode_SetUserVibration(0, 1);  // the user's vibration setting, on as the set-up defaults have it
  // The first game of a few seeds' whose first minutes have four free
  // throws, with the vibration on and then off.
  uint32_t seed = 0;
  const TALLY t = PlayFirstWithFreeThrows(1.1f, &seed);
  ASSERT_NE(seed, 0u) << "no seed's game has four free throws";
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  ASSERT_GE(t.attempts, 4);
  EXPECT_GE(t.beats, t.attempts);
  EXPECT_EQ(t.beats_while_off, 0);
  GameMode_SetUserVibration(0, 0);
  const TALLY off = Play(seed, 1.1f);
  ASSERT_GE(off.attempts, 4);
  EXPECT_EQ(off.beats, 0);
  GameMode_SetUserVibration(0, 1);
}

}  // namespace
}  // namespace user_free_throw_match_test
