/*
 * Checks how a user's stick is turned into a history of sectors, and how gesture patterns are
 * scored against that history. The fixture gives user slot 0 to one of two players, and its Hold
 * helper sets that player's stick, steps the timer and runs the update, so each simulated frame
 * passes through the same three steps. Tests then read the slot's record directly or call the
 * matcher, whose callbacks land in a shared list that is emptied before every test. The record
 * keeps several reference frames, so one stick angle can fall in different sectors depending on
 * what it is measured from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/stick_gestures.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "engine/math/angle.h"
#include "tests/support/court_turn.h"

namespace stick_gestures_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kSector1 = 0;  // sector 1 is centred on the reference (the facing, 0 here)
// A full turn is 0x10000 units and sectors lie 0x2000 apart, so 0x4000 is two steps on from sector
// 1.
constexpr int32_t kSector3 = 0x4000;
constexpr int32_t kSector5 = 0x8000;

// Packs one pattern stage: bit s accepts sector s, and the top four bits hold the minimum time in
// sixtieths. Stage({3}, 9) gives 0x9008. The time must stay within 0 to 15, because the cast to 16
// bits drops anything higher.
constexpr uint16_t Stage(std::initializer_list<int32_t> sectors, int32_t sixtieths = 0) {
  uint32_t mask = static_cast<uint32_t>(sixtieths) << 12;
  for (int32_t s : sectors) mask |= 1u << s;
  return static_cast<uint16_t>(mask);
}

// Holds pointers into the pattern array of the running test, so entries mean nothing once that
// array goes out of scope.
std::vector<std::pair<GAME_ACTOR*, STICK_GESTURE_PATTERN*>> callbacks;
void Record(GAME_ACTOR* owner, STICK_GESTURE_PATTERN* pattern) { callbacks.push_back({owner, pattern}); }

// Two players; user 0 plays the first. Each frame steps the timer root by a
// sixtieth and runs the update with the given stick.
struct GestureTest : ::testing::Test {
  GAME_ACTOR* first = nullptr;
  GAME_ACTOR* second = nullptr;
  void SetUp() override {
    Actor_ClearActorList();
    Player_AllocatePlayerActors(2, 0);
    Actor_ClearControllers();
    Actor_AttachControllers(0);
    Anim_InitGameplay();
    GameTimer_InitRoot();
    MultiAnim_SetLocomotionSets(nullptr);  // the game start installed the shipped sets
    Actor_ClearStickGestures();
    // The player list returns the second player at its head, so the one driven by user 0 is the
    // next of its kind.
    second = Actor_GetFirstPlayer();
    first = Actor_GetNextOfKind(second);
    first->controller->user_slot = 0;
    callbacks.clear();
  }
  void TearDown() override {
    Actor_ClearStickGestures();
    Actor_ReleasePlayerActors();
    Actor_ClearActorList();
  }
  // Drives only the first player's controller. The stick is written before the update so that the
  // same frame sees it, and its last values stay on the controller afterwards.
  void Hold(float magnitude, int32_t angle, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      first->controller->stick_magnitude = magnitude;
      first->controller->stick_angle = angle;
      GameTimer_StepRoot(kFrame);
      Actor_UpdateStickGestures();
    }
  }
  // Returns a reference into the live record, so a frame bound to it shows later updates without
  // being fetched again.
  static const STICK_GESTURE_FRAME& Facing() { return Actor_GetStickGestureRecord(0)->frames[0]; }
  static int32_t ValidCount(const STICK_GESTURE_FRAME& f) {
    int32_t n = 0;
    for (uint32_t e : f.entries) n += (e & STICK_ENTRY_VALID) ? 1 : 0;
    return n;
  }
};

TEST_F(GestureTest, AStickHeldInOneSectorKeepsOneValidEntryWhoseTimeSaturates) {
  Hold(1.0f, kSector3, 120);
  const STICK_GESTURE_RECORD* r = Actor_GetStickGestureRecord(0);
  EXPECT_EQ(r->owner, first);
  EXPECT_EQ(r->gestureLock, 1) << "leaving neutral sets the lock";
  EXPECT_EQ(r->lastActiveAngle, kSector3);
  // One valid entry per frame also shows that the neutral state before the first push leaves no
  // valid entry behind.
  for (int32_t i = 0; i < STICK_GESTURE_FRAMES; ++i) {
    const STICK_GESTURE_FRAME& f = r->frames[i];
    EXPECT_EQ(ValidCount(f), 1) << "frame " << i;
    EXPECT_TRUE(f.entries[0] & STICK_ENTRY_VALID);
  }
  EXPECT_EQ(Facing().entries[0] & STICK_ENTRY_SECTOR_MASK, 3u);
  // 120 frames of a sixtieth make 2 s; one frame of slack covers whether the entering frame is
  // counted.
  EXPECT_NEAR(Actor_GetStickEntrySeconds(Facing().entries[0]), 2.0f, kFrame);

  Hold(1.0f, kSector3, 180);  // five seconds in all: past the 3 s the time can hold
  EXPECT_EQ(ValidCount(Facing()), 1);
  EXPECT_EQ(Facing().entries[0] & STICK_ENTRY_SECTOR_MASK, 3u);
  EXPECT_EQ(Facing().entries[0] >> STICK_ENTRY_TIME_SHIFT, STICK_ENTRY_TIME_MAX) << "saturated, not wrapped";
  EXPECT_NEAR(Actor_GetStickEntrySeconds(Facing().entries[0]), 3.0f, 1e-5f);
}

TEST_F(GestureTest, AFlickThroughTheCentreInsertsANeutralEntryAndANeighbourDoesNot) {
  Hold(1.0f, kSector1, 10);
  Hold(1.0f, kSector5, 10);
  const STICK_GESTURE_FRAME& f = Facing();
  EXPECT_EQ(f.entries[0] & STICK_ENTRY_SECTOR_MASK, 5u);
  // Comparing the whole entry, not a masked part, proves that sector and time are both zero. The
  // stick jumped from 0 to 0x8000 in one frame, so neutral was never actually sampled.
  EXPECT_EQ(f.entries[1], STICK_ENTRY_VALID) << "a valid neutral entry of no time";
  EXPECT_EQ(f.entries[2] & (STICK_ENTRY_SECTOR_MASK | STICK_ENTRY_VALID), 1u | STICK_ENTRY_VALID);
  // Sector 1 stops gaining time once it is no longer the newest entry, so it still reads 10 frames
  // after 10 more in sector 5.
  EXPECT_NEAR(Actor_GetStickEntrySeconds(f.entries[2]), 10 * kFrame, 1e-4f);
  EXPECT_FALSE(f.entries[3] & STICK_ENTRY_VALID) << "the cleared entry before the first sector";

  Hold(1.0f, kSector5 + 0x4000, 5);  // sector 7: a neighbour of 5's far side, not opposite
  EXPECT_EQ(f.entries[0] & STICK_ENTRY_SECTOR_MASK, 7u);
  // Sector 5 sits directly behind 7, with no neutral entry between them as there was between 1 and
  // 5.
  EXPECT_EQ(f.entries[1] & STICK_ENTRY_SECTOR_MASK, 5u);

  Hold(0.8f, kSector5 + 0x4000, 1);  // below 0.9 but above 0.7: the sector holds
  EXPECT_EQ(f.entries[0] & STICK_ENTRY_SECTOR_MASK, 7u);
  Hold(0.6f, kSector5 + 0x4000, 1);  // below 0.7: back to neutral
  EXPECT_EQ(f.entries[0] & STICK_ENTRY_SECTOR_MASK, 0u);
  // The same 0.8 that kept sector 7 alive cannot start a new sector: entering needs more push than
  // staying, which stops a stick near the limit from flickering.
  Hold(0.8f, kSector1, 1);  // not enough to leave neutral
  EXPECT_EQ(f.entries[0] & STICK_ENTRY_SECTOR_MASK, 0u);
}

TEST_F(GestureTest, ASlowTurnWithoutNeutralNeverLocksSoNothingMatches) {
  Hold(1.0f, kSector1, 10);
  // The first push out of neutral has set the lock, so it must be released before the slow turn
  // can show that turning alone does not set it.
  Actor_UnlockStickGesture(first->controller);
  // 0.2 turns a second: 218 units a frame, below 16384 x dt.
  for (int32_t i = 1; i <= 120; ++i) Hold(1.0f, kSector1 + i * 218, 1);
  const STICK_GESTURE_RECORD* r = Actor_GetStickGestureRecord(0);
  EXPECT_EQ(r->gestureLock, 0);
  EXPECT_EQ(Facing().entries[0] & STICK_ENTRY_SECTOR_MASK, 1u) << "while unlocked only time is recorded";
  // The score starts at 7 so that any write by the matcher would show.
  STICK_GESTURE_PATTERN patterns[1] = {{7.0f, 1.0f, 0.5f, 0, &Record, {Stage({1}), Stage({2})}}};
  EXPECT_EQ(Actor_MatchStickGestures(first->controller, 0, patterns, 1, 1), -1);
  EXPECT_EQ(patterns[0].score, 7.0f) << "scores untouched while unlocked";
  EXPECT_TRUE(callbacks.empty());

  // The stick moves 300 units in this frame, above the limit of 16384 / 60, about 273, so the lock
  // is set without passing through neutral.
  Hold(1.0f, kSector1 + 120 * 218 + 300, 1);  // one fast frame
  EXPECT_EQ(r->gestureLock, 1);
}

TEST_F(GestureTest, PatternsScoreAgainstTheHistoryAndTheBestCallsBack) {
  Hold(1.0f, kSector1, 10);
  Hold(1.0f, kSector3, 10);
  // After the two holds the history is sector 3, then sector 1, with 10 frames each. The third
  // number in each row is the score needed for a callback: 0.4 passes 0.3 in the third row but
  // fails 0.9 in the last.
  STICK_GESTURE_PATTERN patterns[] = {
      {0, 1.0f, 0.9f, 0, &Record, {Stage({1}), Stage({3})}},      // 1.0
      {0, 1.0f, 0.1f, 0, &Record, {Stage({5})}},                  // 0: two foreign sectors, then none
      {0, 1.0f, 0.3f, 0, &Record, {Stage({1}), Stage({5})}},      // 1 / (1 + 0.5 + 1)
      {0, 1.0f, 0.9f, 0, &Record, {Stage({1}), Stage({3}, 15)}},  // 10 frames are too short: 1 / 2
      {0, 1.0f, 0.9f, 0, nullptr, {Stage({1}), Stage({3}, 9)}},   // long enough; no callback
      {0, 0.05f, 0.9f, 0, &Record, {Stage({1}), Stage({3})}},     // the window reaches only sector 3
  };
  EXPECT_EQ(Actor_MatchStickGestures(first->controller, 0, patterns, 6, 1), 0) << "the first of the ties";
  EXPECT_FLOAT_EQ(patterns[0].score, 1.0f);
  EXPECT_FLOAT_EQ(patterns[1].score, 0.0f);
  EXPECT_FLOAT_EQ(patterns[2].score, 0.4f);
  EXPECT_FLOAT_EQ(patterns[3].score, 0.5f);
  EXPECT_FLOAT_EQ(patterns[4].score, 1.0f);
  EXPECT_FLOAT_EQ(patterns[5].score, 0.4f);
  // Every pattern that reaches its own threshold calls back, in array order, not just the returned
  // winner. The fifth also scores 1.0 but has no function to call.
  ASSERT_EQ(callbacks.size(), 2u);
  EXPECT_EQ(callbacks[0].first, first);
  EXPECT_EQ(callbacks[0].second, &patterns[0]);
  EXPECT_EQ(callbacks[1].second, &patterns[2]);

  callbacks.clear();
  EXPECT_EQ(Actor_MatchStickGestures(first->controller, 0, patterns + 1, 1, 0), -1) << "nothing above 0";
  // A last argument of 0 still scores and returns the winner but makes no callbacks, which is why
  // the list stays empty below.
  EXPECT_EQ(Actor_MatchStickGestures(first->controller, 4, patterns, 1, 0), 0) << "the kept reference frame";
  EXPECT_EQ(Actor_MatchStickGestures(first->controller, 5, patterns, 1, 1), -1);
  EXPECT_TRUE(callbacks.empty());

  Actor_ClearStickHistory(first->controller);
  EXPECT_EQ(ValidCount(Facing()), 0);
  EXPECT_EQ(Actor_MatchStickGestures(first->controller, 0, patterns, 1, 0), -1);
  EXPECT_EQ(patterns[0].score, 0.0f) << "an invalid newest entry scores 0";
}

TEST_F(GestureTest, OnlyHumanUsersHaveRecordsAndANewPlayerClearsTheUsersRecord) {
  // Starting at 5 separates this case from an unlocked record, where the matcher leaves scores as
  // they were.
  STICK_GESTURE_PATTERN patterns[] = {{5.0f, 1.0f, 0.5f, 0, &Record, {Stage({1})}}};
  Hold(1.0f, kSector1, 10);
  EXPECT_EQ(Actor_MatchStickGestures(second->controller, 0, patterns, 1, 1), -1);
  EXPECT_EQ(patterns[0].score, 0.0f) << "a computer controller zeroes the scores";
  second->controller->user_slot = 12;  // not a user slot: the same answer
  patterns[0].score = 5.0f;
  EXPECT_EQ(Actor_MatchStickGestures(second->controller, 0, patterns, 1, 1), -1);
  EXPECT_EQ(patterns[0].score, 0.0f);
  Actor_ClearStickHistory(second->controller);
  Actor_UnlockStickGesture(second->controller);
  EXPECT_TRUE(callbacks.empty());

  // The facing frame follows the facing once it turns more than ten degrees.
  Anim_SetHeading(first->anim_player, 1800);
  // 1800 units are about 9.9 degrees, just short of the ten-degree limit of roughly 1820, so the
  // reference stays at 0.
  Hold(1.0f, kSector1, 1);
  EXPECT_EQ(Facing().reference, 0);
  Anim_SetHeading(first->anim_player, 0x3000);
  Hold(1.0f, kSector1, 1);
  EXPECT_EQ(Facing().reference, 0x3000);
  Actor_ClearStickHistory(first->controller);
  EXPECT_EQ(Facing().reference, 0x3000) << "clearing the history keeps the references";

  // User 0 moves to the second player: the record starts again for him.
  first->controller->user_slot = -1;
  second->controller->user_slot = 0;
  // Hold would write to the first player's controller, so the frame is stepped by hand. The stick
  // is centred because a push out of neutral would set the lock again and hide the reset.
  second->controller->stick_magnitude = 0.0f;
  GameTimer_StepRoot(kFrame);
  Actor_UpdateStickGestures();
  const STICK_GESTURE_RECORD* r = Actor_GetStickGestureRecord(0);
  EXPECT_EQ(r->owner, second);
  EXPECT_EQ(r->gestureLock, 0);
  EXPECT_EQ(r->frames[0].reference, 0) << "a cleared record, the new player's facing";
  EXPECT_EQ(Actor_GetStickGestureRecord(10), nullptr);
}

TEST_F(GestureTest, TheReferenceFramesFollowBasketOpponentAndCourtAxis) {
  first->physics->position[0] = 300.0f;
  second->physics->position[0] = -200.0f;  // the assigned opponent, straight to the left
  first->assignment = second;
  // These locals are reached through pointers on the player, which outlives them, so the pointers
  // are set back to null before the test ends.
  RULES_COURT_SIDE side = {};
  side.attack_direction = -1;
  TEAM_GAME_RECORD team = {};
  team.court_side = &side;
  first->team = &team;
  Rules_ResetState();  // the offence has no court side: it attacks +z
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  Hold(1.0f, kSector1, 1);
  const STICK_GESTURE_RECORD* r = Actor_GetStickGestureRecord(0);
  // The basket is ahead and slightly to the left, giving a small negative angle of about -2411
  // units; the mask turns it into the 0 to 0xffff form in which references are stored.
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-300.0f, 1274.445f)) & 0xffff;
  EXPECT_EQ(r->frames[1].reference, to_basket) << "the basket the offence attacks";
  EXPECT_EQ(r->frames[2].reference, 0xc000) << "towards the assignment";
  EXPECT_EQ(r->frames[3].reference, 0x8000) << "the player's own team attacks -z";
  EXPECT_EQ(r->frames[4].reference, 0) << "the kept reference";
  // Straight ahead is a quarter turn right of the opponent: sector 3 of his frame.
  EXPECT_EQ(r->frames[2].entries[0] & STICK_ENTRY_SECTOR_MASK, 3u);

  ACTOR_ATTACHMENT ball = {ACTOR_ATTACHMENT_BALL, nullptr, nullptr};
  first->attachments = &ball;  // with the ball the frame takes the facing
  // Flipping the side through the shared pointer turns the court-axis frame from 0x8000 to 0,
  // while the ball alone accounts for the change in the opponent frame.
  side.attack_direction = 1;
  Hold(1.0f, kSector1, 1);
  EXPECT_EQ(r->frames[2].reference, 0);
  EXPECT_EQ(r->frames[3].reference, 0);
  first->attachments = nullptr;
  first->team = nullptr;
}

}  // namespace stick_gestures_test
