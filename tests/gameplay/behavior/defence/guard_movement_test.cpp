// The guard movement controller: the clamp, the stop test, the speed bands
// over the effective distance, the restart cap and the wrong-side walk.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/defence/guard_movement.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/match_fixture.h"

namespace guard_movement_test {

using match_fixture::MATCH_TEST;

class GUARD_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    CourtEval_ResetDefenderSlots();
    // Long after the game start: the reaction timers run past their windows.
    GameTimer_SetRootSeconds(100.0f);
    defender = Slot(Away(), 1);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a != defender && a->physics) Place(a, -2000.0f - 50.0f * static_cast<float>(i), 3000.0f);
    defender->anim_state->speed = 0.0f;
    defender->anim_state->stand_still_time = 0.0f;
    defender->anim_state->time_in_state = 5.0f;
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    CourtEval_ResetDefenderSlots();
    MATCH_TEST::TearDown();
  }
  // The stick after one call with the defender at x on the line z = 0 and
  // the spot at the origin.
  float Track(float x, uint32_t flags = 0, float z = 0.0f) {
    Place(defender, x, z);
    spot = COURTEVAL_GUARD_SPOT{{0.0f, 0.0f, 0.0f, 1.0f}, flags, 0};
    defender->controller->stick_magnitude = 0.77f;
    Behavior_TrackGuardSpot(defender, nullptr, &spot, &distance, 0);
    return defender->controller->stick_magnitude;
  }
  // The guard distances of a spot at the origin with the flags, as they
  // stand in the current game state.
  void Distances(float D[6], uint32_t flags = 0) {
    COURTEVAL_GUARD_SPOT s{{0.0f, 0.0f, 0.0f, 1.0f}, flags, 0};
    Behavior_FillMarkDistances(&s, defender, 0, D);
  }
  // Well beyond the run band.
  float Far() {
    float D[6];
    Distances(D);
    return 3.0f * D[4];
  }
  GAME_ACTOR* defender = nullptr;
  COURTEVAL_GUARD_SPOT spot{};
  float distance = 3.4028235e38f;
};

TEST_F(GUARD_TEST, TheSpotIsClampedBeforeAnyDistanceAndStoredForTheSlot) {
  Place(defender, 600.0f, -1300.0f);
  spot = COURTEVAL_GUARD_SPOT{{900.0f, 0.0f, -1500.0f, 1.0f}, 0, 7};
  Behavior_TrackGuardSpot(defender, nullptr, &spot, &distance, 0);
  EXPECT_FLOAT_EQ(spot.point[0], BEHAVIOR_GUARD_SPOT_X);
  EXPECT_FLOAT_EQ(spot.point[2], -BEHAVIOR_GUARD_SPOT_Z);
  EXPECT_NEAR(distance, std::hypot(731.52f - 600.0f, -1402.08f + 1300.0f), 1e-3f);
  const COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(defender));
  EXPECT_FLOAT_EQ(rec->spot[0], BEHAVIOR_GUARD_SPOT_X);
  EXPECT_FLOAT_EQ(rec->spot[2], -BEHAVIOR_GUARD_SPOT_Z);
  EXPECT_FLOAT_EQ(rec->spot_time, 100.0f);
}

// Without a guarded player the effective distance is the plain one.
TEST_F(GUARD_TEST, TheSpeedBandsOverTheEffectiveDistance) {
  float D[6];
  Distances(D);
  struct CASE {
    float eff;
    float speed;
  };
  const float d2 = D[2], d3 = D[3], d4 = D[4];
  const CASE cases[] = {
      {d2 - 1.0f, 0.0f},                        // inside the stop radius
      {0.5f * (d2 + d3), 0.5125f},              // shuffling
      {d3, 0.625f},                             // the run band starts
      {0.5f * (d3 + d4), 0.8125f},              // running
      {d4, 1.0f},  {3.0f * d4, 1.0f},           // full speed
  };
  for (const CASE& c : cases) EXPECT_NEAR(Track(c.eff), c.speed, 1e-4f) << c.eff;
  // The stop test is strict: exactly at the stop radius the defender moves.
  const float at = Track(d2);
  ASSERT_EQ(distance, d2);
  EXPECT_NEAR(at, 0.4f, 1e-6f);
  // A tight spot without a guarded player counts him as standing: the
  // shuffle is held to 0.2.
  float T[6];
  Distances(T, GUARD_SPOT_TIGHT);
  EXPECT_NEAR(Track(0.5f * (T[2] + T[3]), GUARD_SPOT_TIGHT), 0.2f, 1e-6f);
}

TEST_F(GUARD_TEST, NoFasterThanTheRestartCapRightAfterARestart) {
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Behavior_IsTempoLimited(), 1);
  EXPECT_NEAR(Track(Far()), BEHAVIOR_RESTART_SPEED_CAP, 1e-6f);
  // A beaten spot in live play sets full stick all the same.
  EXPECT_NEAR(Track(Far(), GUARD_SPOT_BEATEN), 1.0f, 1e-6f);
  GameTimer_SetRootSeconds(102.01f);
  EXPECT_EQ(Behavior_IsTempoLimited(), 0) << "2 s in live play";
  EXPECT_NEAR(Track(Far()), 1.0f, 1e-6f);
  // Outside live play the cap lasts 5 s.
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Behavior_IsTempoLimited(), 1);
  EXPECT_NEAR(Track(Far()), BEHAVIOR_RESTART_SPEED_CAP, 1e-6f);
  GameTimer_SetRootSeconds(105.01f);
  EXPECT_NEAR(Track(Far()), 1.0f, 1e-6f);
}

// In live play a beaten spot turns a full stick into full speed; the slower
// sticks of the bands near the spot stay as they are, so the defender slows
// on his way in rather than running through the spot.
TEST_F(GUARD_TEST, ABeatenSpotGivesFullSpeedOnlyToAFullStick) {
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_SetRootSeconds(102.01f);  // past the restart cap
  ASSERT_EQ(Behavior_IsTempoLimited(), 0);
  float D[6];
  Distances(D, GUARD_SPOT_BEATEN);
  struct CASE {
    float eff;
    float speed;
  };
  const CASE cases[] = {
      {0.5f * (D[2] + D[3]), 0.5125f},  // shuffling in
      {0.5f * (D[3] + D[4]), 0.8125f},  // running in
      {D[3] + 0.9f * (D[4] - D[3]), 1.0f},  // a full stick (0.9625)
      {Far(), 1.0f},
  };
  for (const CASE& c : cases) EXPECT_NEAR(Track(c.eff, GUARD_SPOT_BEATEN), c.speed, 1e-4f) << c.eff;
}

// The offence attacks +z; its basket is ahead of the spot.
TEST_F(GUARD_TEST, ATightDefenderBehindHisSpotWalksTowardTheBasket) {
  defender->anim_state->time_in_state = 0.1f;
  struct CASE {
    float z;
    uint32_t flags;
    float magnitude;
  };
  for (const CASE& c : {CASE{-20.0f, GUARD_SPOT_TIGHT, 0.3f}, CASE{-14.0f, GUARD_SPOT_TIGHT, 0.0f},
                        CASE{20.0f, GUARD_SPOT_TIGHT, 0.0f},
                        CASE{-20.0f, GUARD_SPOT_TIGHT | GUARD_SPOT_NO_WRONG_SIDE, 0.0f},
                        CASE{-20.0f, 0, 0.0f}}) {
    defender->controller->stick_angle = 0x1111;
    EXPECT_NEAR(Track(0.0f, c.flags, c.z), c.magnitude, 1e-6f) << c.z << " " << c.flags;
    if (c.magnitude > 0.0f) EXPECT_EQ(defender->controller->stick_angle, 0) << "toward the basket at +z";
  }
  // Settled in his state, he stands.
  defender->anim_state->time_in_state = 1.0f;
  EXPECT_NEAR(Track(0.0f, GUARD_SPOT_TIGHT, -20.0f), 0.0f, 1e-6f);
  EXPECT_NE(defender->anim_state->flag_word1 & BEHAVIOR_TIGHT_GUARD_MARK, 0u);
}

TEST_F(GUARD_TEST, RightAfterTheSlotsReactionRestartTheDefenderKeepsTheShortStopRadius) {
  float D[6];
  Distances(D);
  const int32_t slot = Actor_GetCourtSlot(defender);
  const float between = 0.5f * (D[0] + D[2]);
  EXPECT_NEAR(Track(between), 0.0f, 1e-6f) << "inside D2";
  CourtEval_RestartSlotReactionTimer(slot, 0.0f);
  EXPECT_GT(Track(between), 0.0f) << "D2 is D0 for 1.2 s";
  CourtEval_RestartSlotReactionTimer(slot, -1.2f);
  EXPECT_GT(Track(between), 0.0f);
}

}  // namespace guard_movement_test
