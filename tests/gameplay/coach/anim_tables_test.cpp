// The showcase tables' counts and accessors, the subject handles, and the
// ball toss's update in a started match.
#include <gtest/gtest.h>

#include "engine/memory/window.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/coach/anim_tables.h"
#include "tests/support/match_fixture.h"

namespace anim_tables_test {

// Clip memory inside the address window for cells already resolved.
class ANIM_TABLES_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    clips_ = static_cast<ANIM_CLIP*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  }
  void TearDown() override {
    for (int32_t r = 0; r < SHOWCASE_ROWS_A; ++r) GameType_GetShowcaseTableA()[r] = SHOWCASE_ROW_A{};
    GameType_ResetHandleServices();
    Window_FreePages(clips_, KZWINDOW_GRANULE);
    MATCH_TEST::TearDown();
  }
  void Resolved(ANIM_REF* ref, int32_t k) {
    ref->name_hash = 0x1000u + static_cast<uint32_t>(k);
    ref->animation = &clips_[k];
  }
  ANIM_CLIP* clips_ = nullptr;
};

// The count stops at the first entry whose second animation does not
// resolve, even when later entries resolve; the shipped tables count 0.
TEST_F(ANIM_TABLES_TEST, ARowCountsItsLeadingResolvedEntries) {
  for (int32_t r = 0; r < SHOWCASE_ROWS_A; ++r) EXPECT_EQ(GameType_CountShowcaseEntriesA(r), 0) << r;
  for (int32_t r = 0; r < SHOWCASE_ROWS_B; ++r) EXPECT_EQ(GameType_CountShowcaseEntriesB(r), 0) << r;
  SHOWCASE_ROW_A& row = GameType_GetShowcaseTableA()[4];
  for (int32_t e = 0; e < SHOWCASE_ENTRIES; ++e) {
    Resolved(&row.entries[e].a, 2 * e);
    Resolved(&row.entries[e].b, 2 * e + 1);
  }
  EXPECT_EQ(GameType_CountShowcaseEntriesA(4), 6);
  row.entries[2].b = ANIM_REF{};
  EXPECT_EQ(GameType_CountShowcaseEntriesA(4), 2);
  EXPECT_EQ(GameType_GetShowcaseAnimA(4, 0, 3), &clips_[6]);
  EXPECT_EQ(GameType_GetShowcaseAnimA(4, 1, 3), &clips_[7]);
  EXPECT_EQ(GameType_GetShowcaseAnimA(4, 0, 6), nullptr);
  EXPECT_EQ(GameType_CountShowcaseEntriesA(SHOWCASE_ROWS_A), 0);
  void* pointer = &row;
  int32_t count = 9;
  EXPECT_EQ(GameType_GetShowcaseRowA(4, &pointer, &count), 0);
  EXPECT_EQ(pointer, nullptr);
  GameType_GetFixedList4(&pointer, &count);
  EXPECT_EQ(count, 0) << "the fixed lists ship empty";
}

// Slots of the five-entry table make handles index x 16 + 3 (0 -> 67);
// other values make none; kinds 0 and 4 name nothing.
TEST_F(ANIM_TABLES_TEST, SlotHandlesAndTheirObjects) {
  struct CASE {
    int32_t slot;
    uint32_t handle;
  } cases[] = {{1, 3}, {2, 19}, {4, 51}, {0, 67}, {5, 0}, {-1, 0}};
  for (const CASE& c : cases) EXPECT_EQ(GameType_MakeSlotHandle(c.slot), c.handle) << c.slot;
  static int32_t records[5];
  GameType_GetHandleServices().side_record = [](int32_t slot) -> void* { return &records[slot]; };
  GameType_GetHandleServices().side_user_word = [](int32_t slot) { return 100 + slot; };
  EXPECT_EQ(GameType_ResolveHandle(GameType_MakeSlotHandle(2)), &records[2]);
  EXPECT_EQ(GameType_GetHandleExtra(GameType_MakeSlotHandle(0)), 100);
  EXPECT_EQ(GameType_ResolveHandle(0x20u), nullptr) << "kind 0";
  EXPECT_EQ(GameType_ResolveHandle(0x24u), nullptr) << "kind 4";
  EXPECT_EQ(GameType_GetHandleExtra(0x21u), 0);
}

// Event handles of kind 1 and class 1 name a hash by bits 20-22 and 23-25.
TEST_F(ANIM_TABLES_TEST, EventHandleNameHashes) {
  GameType_GetHandleServices().event_class = [](uint32_t) { return 1; };
  struct CASE {
    uint32_t handle, hash;
  } cases[] = {{1u | (1u << 23), 0x9d6c0a1fu}, {1u | (2u << 20), 0xec375d81u},
               {1u | (1u << 20) | (1u << 23), 0u}, {1u, 0u}, {2u | (1u << 23), 0u}};
  for (const CASE& c : cases) EXPECT_EQ(GameType_GetHandleNameHash(c.handle), c.hash) << std::hex << c.handle;
  GameType_GetHandleServices().event_class = [](uint32_t) { return 2; };
  EXPECT_EQ(GameType_GetHandleNameHash(1u | (1u << 23)), 0u);
}

// A player holding the ball tosses it: released into state 7, launched at
// his target for 0.8 s with arc 360, ball flag 0x8000 set.
TEST_F(ANIM_TABLES_TEST, TheBallTossReleasesAndLaunchesTheHeldBall) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, player);
  static float launched[2];
  static float target[3] = {100.0f, 300.0f, 50.0f};
  GAMETYPE_HANDLE_SERVICES& s = GameType_GetHandleServices();
  s.toss_target = [](const GAME_ACTOR*) -> const float* { return target; };
  s.launch_ball = [](GAME_BALL*, const float*, float seconds, float arc, int32_t) {
    launched[0] = seconds;
    launched[1] = arc;
  };
  GameType_UpdateBallToss(player);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_NE(ball->flags & 0x8000u, 0u);
  EXPECT_FLOAT_EQ(launched[0], 0.8f);
  EXPECT_FLOAT_EQ(launched[1], 360.0f);
  static int32_t unlocked = 0;
  s.plain_update = [](GAME_ACTOR*) { return 0; };
  s.clear_state_lock = [](GAME_ACTOR*) { ++unlocked; };
  GameType_UpdateBallToss(player);
  EXPECT_EQ(unlocked, 1) << "without a ball: the plain update, then the lock cleared at its end";
}

}  // namespace anim_tables_test
