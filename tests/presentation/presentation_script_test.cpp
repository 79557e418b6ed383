#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/season/living_season.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "league/schedule/schedule_block.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_gate.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "engine/memory/main_heap.h"
#include "presentation/arena/arena_finals.h"
#include "presentation/replay/capture_store.h"
#include "presentation/overlay/presentation_script.h"
#include "presentation/overlay/run_units.h"
#include "script/bind/script_value.h"

namespace presentation_script_test {

TEST(PresentationScript, EveryPlayKindMapsToItsCategoryAndOthersToZero) {
  const std::vector<std::vector<int32_t>> lists = {
      {0, 64, 66, 74, 78},
      {16, 22, 25},
      {15, 36, 37, 42, 53},
      {11, 12, 19, 21, 24, 34, 54, 71},
      {1, 2, 3, 23, 33, 39, 43, 46, 47, 51, 52, 60, 70, 76},
      {4, 5, 6, 48, 75},
      {7, 8, 9, 10, 27, 32, 41, 49, 56, 79},
      {14, 26, 30, 68},
      {13, 18, 20, 38, 50, 58, 67, 69, 72, 73},
      {31, 61, 62, 65},
      {29, 57, 59, 77},
      {45},
      {},
      {35, 40, 44},
      {55},
      {17},
      {63},
      {},
      {28}};
  int32_t listed = 0;
  for (size_t category = 0; category < lists.size(); ++category)
    for (int32_t kind : lists[category]) {
      EXPECT_EQ(Overlay_MapPlayKind(kind), static_cast<int32_t>(category)) << kind;
      ++listed;
    }
  EXPECT_EQ(listed, 80) << "every kind 0..79 is in one list";
  for (int32_t kind : {80, 81, 255, -1, 0x7fffffff}) EXPECT_EQ(Overlay_MapPlayKind(kind), 0) << kind;
}

// Quarter scores of the two sides, side 0 first; the winner is side A.
using QUARTERS = std::array<int32_t, 4>;
SCHEDULE_GAME Scores(const QUARTERS& side0, const QUARTERS& side1) {
  SCHEDULE_GAME g{};
  int32_t q = 0;
  for (int32_t p : side0) g.home_points[q++] = static_cast<uint8_t>(p);
  q = 0;
  for (int32_t p : side1) g.away_points[q++] = static_cast<uint8_t>(p);
  return g;
}

TEST(PresentationScript, GameFlowPatternsAreTestedInOrder) {
  struct CASE {
    QUARTERS a, b;  // A the winner
    int32_t pattern;
  } cases[] = {
      {{20, 20, 30, 30}, {30, 30, 12, 20}, 1},  // down 20 at the half, within 2 after three
      {{20, 20, 20, 45}, {30, 30, 12, 20}, 2},  // down 12 after three: the second test
      {{10, 15, 39, 40}, {30, 20, 20, 20}, 3},  // down 25 at the half, 6 after three
      {{30, 30, 12, 20}, {20, 22, 28, 15}, 4},  // up 18 at the half, up 2 after three
      {{30, 25, 20, 10}, {20, 20, 20, 23}, 5},  // up 15 after three, won by 2
      {{30, 30, 10, 20}, {20, 22, 22, 25}, 6},  // up 18 at the half, up 6 after three, won by 1
      {{20, 30, 10, 30}, {25, 20, 20, 20}, 7},  // behind, ahead, behind, won
      {{25, 25, 25, 25}, {20, 20, 20, 20}, 0},
  };
  for (const CASE& c : cases) {
    SCHEDULE_GAME home_won = Scores(c.a, c.b), away_won = Scores(c.b, c.a);
    EXPECT_EQ(Overlay_ClassifyGameFlow(&home_won), c.pattern) << c.pattern;
    EXPECT_EQ(Overlay_ClassifyGameFlow(&away_won), c.pattern) << c.pattern << " won by side 1";
  }
  EXPECT_EQ(Overlay_ClassifyGameFlow(nullptr), 0);
}

TEST(PresentationScript, QualifierRowsWriteTheirWordAndTheValueTurnsBack) {
  SCRIPT_VALUE object{}, result{};
  using ROW = int32_t (*)(const SCRIPT_VALUE*, SCRIPT_VALUE*);
  const struct {
    ROW row;
    int32_t word;
    int32_t value;
  } rows[] = {{Overlay_QualifyKind1, 0, 1},          {Overlay_QualifyKind4, 0, 4},
              {Overlay_QualifyOffset0, 1, 0},        {Overlay_QualifyOffset9, 1, 9},
              {Overlay_QualifyOffsetMinus1, 1, -1},  {Overlay_QualifyOffsetMinus10, 1, -10},
              {Overlay_QualifyFlagOn, 2, 1},         {Overlay_QualifyFlagOff, 2, 0}};
  for (const auto& r : rows) {
    result = SCRIPT_VALUE{};
    for (uint32_t& w : result.reserved) w = 77;
    EXPECT_EQ(r.row(&object, &result), 1);
    for (int32_t k = 0; k < 3; ++k)
      EXPECT_EQ(static_cast<int32_t>(result.reserved[k]), k == r.word ? r.value : 77) << r.value << " word " << k;
    EXPECT_EQ(r.row(nullptr, &result), 0);
    EXPECT_EQ(r.row(&object, nullptr), 0);
  }
  SCRIPT_VALUE qualified{};
  ASSERT_EQ(Overlay_QualifyKind3(&object, &qualified), 1);
  qualified.reserved[1] = 5;
  EXPECT_EQ(Overlay_QualifierValue(&qualified, &result), 1);
  EXPECT_EQ(Script_GetValueNumber(&result), 3.0f);
  EXPECT_EQ(result.reserved[0], 1u);
  EXPECT_EQ(result.reserved[1], 0u);
  EXPECT_EQ(Overlay_QualifierValue(&object, &result), 0) << "no kind";
}

TEST(PresentationScript, TheCameraRecordLoadsOnlyOnceSaved) {
  uint32_t out[4] = {9, 9, 9, 9};
  const uint32_t record[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(Overlay_LoadCameraRecord(out), 0);
  EXPECT_EQ(out[0], 9u);
  Overlay_SaveCameraRecord(record);
  EXPECT_EQ(Overlay_LoadCameraRecord(out), 1);
  EXPECT_EQ(out[3], 4u);
}

TEST(PresentationScript, RunLengthsInPeriods) {
  Rules_GetState()->period_length = 720.0f;
  const struct {
    float seconds;
    int32_t units;
  } cases[] = {{0.0f, 0}, {-1.0f, 0}, {0.5f, 1}, {720.0f, 1}, {720.5f, 2}, {2880.0f, 4}, {2880.5f, 5}};
  for (const auto& c : cases) EXPECT_EQ(Overlay_QuantizeRunLength(c.seconds), c.units) << c.seconds;
}

TEST(PresentationScript, TheElementTestNeedsTheElementShownAndVisible) {
  Overlay_Init(Overlay_GetManager(), 0, 0);
  EXPECT_EQ(Overlay_IsElement07afdd23Visible(), 0);
  OVERLAY_ELEMENT* element = Overlay_Show(Overlay_GetManager(), 0x07afdd23u, 0);
  ASSERT_NE(element, nullptr);
  element->flags |= OVERLAY_FLAG_VISIBLE;
  EXPECT_EQ(Overlay_IsElement07afdd23Visible(), 1);
  EXPECT_EQ(Overlay_IsElement07afdd23Shown(), 1) << "the gate's name for the same test";
  element->flags &= ~OVERLAY_FLAG_VISIBLE;
  EXPECT_EQ(Overlay_IsElement07afdd23Visible(), 0);
  Overlay_RemoveElement(Overlay_GetManager(), element);
  EXPECT_EQ(Overlay_IsElement07afdd23Visible(), 0);
}

}  // namespace presentation_script_test

namespace presentation_script_test {

// The starter lines' pairs by position, from the stats 121, 122, 117 and
// 123 in that order; position 2 follows line 1's first id.
TEST(PresentationScript, StarterLinePairsFollowEachPositionsRule) {
  struct CASE {
    int32_t position;
    float values[4];
    int32_t line1_first;
    int32_t first, second;
  };
  const CASE cases[] = {
      {1, {5, 2, 0, 0}, 0, 117, 122},   // 122 above 1.5 and 121 below 3.5 x 122
      {1, {7, 2, 0, 0}, 0, 121, 117},   // 121 at 3.5 x 122
      {1, {3, 1.5f, 0, 0}, 0, 121, 117},  // 122 not above 1.5, 121 not below 2 x 122
      {1, {2.9f, 1.5f, 0, 0}, 0, 117, 122},  // 121 below 2 x 122
      {2, {4, 3, 5, 0}, 117, 117, 122},  // a <= b and c >= a, line 1 led by 117
      {2, {4, 3, 5, 0}, 121, 122, 117},
      {2, {6, 1, 8, 0}, 117, 117, 121},  // c below b
      {2, {6, 1, 8, 0}, 121, 121, 117},
      {2, {9, 2, 3, 0}, 117, 121, 122},  // otherwise
      {3, {10, 2, 3, 5}, 0, 123, 121},   // 12.5 (123), 10 (121), 4 (122), 3 (117)
      {3, {1, 4, 9, 0}, 0, 117, 122},    // 9 (117), 8 (122)
      {4, {9, 9, 9, 9}, 0, 121, 123},
      {5, {0, 0, 0, 0}, 0, 121, 123},
  };
  for (const CASE& c : cases) {
    int32_t first = -1, second = -1;
    Overlay_PickStarterStatPair(c.position, c.values, c.line1_first, &first, &second);
    EXPECT_EQ(first, c.first) << "position " << c.position << " values " << c.values[0] << "," << c.values[1];
    EXPECT_EQ(second, c.second) << "position " << c.position << " values " << c.values[0] << "," << c.values[1];
  }
  // Without the first legends-list subject nothing is built.
  Overlay_ClearStarterStatLines();
  Overlay_BuildStarterStatLines();
  EXPECT_EQ(Overlay_GetStarterStatPlayer(0), nullptr);
  float value = -1.0f;
  EXPECT_EQ(Overlay_GetStarterStat(0, 0, &value), 0);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(Overlay_GetStarterStat(5, 0, &value), 0) << "five slots";
}

// Outside a living-season game the "show" callback hides its scene item and
// leaves other items alone; the "hide" one needs a loaded scene to show it.
TEST(PresentationScript, LivingSeasonCallbacksSetTheirSceneItemsVisibility) {
  ASSERT_EQ(GameMode_IsLivingSeasonGame(), 0);
  MENU_SCENE_ITEM item{};
  item.head.kind = MENU_ITEM_SCENE;
  item.flags = MENU_ITEM_VISIBLE;
  MENU_ELEMENT_CONTEXT c{};
  c.item = &item.head;
  Overlay_ShowForLivingSeason(&c);
  EXPECT_EQ(item.flags & MENU_ITEM_VISIBLE, 0u);
  item.flags = MENU_ITEM_VISIBLE;
  item.head.kind = MENU_ITEM_SCENE + 1;
  Overlay_ShowForLivingSeason(&c);
  EXPECT_EQ(item.flags & MENU_ITEM_VISIBLE, MENU_ITEM_VISIBLE) << "not a scene item";
  Overlay_ShowForLivingSeason(nullptr);
  Overlay_HideForLivingSeason(nullptr);
}

}  // namespace presentation_script_test

namespace presentation_script_test {

// Only the values 1 and 4 of the three bits at 6..8 form the group; the
// bits around them (the primary position at 8..10 shares bit 8) do not.
TEST(PresentationScript, ThePositionGroupIsBitsSixToEightReadingOneOrFour) {
  PLAYERDATA player{};
  for (uint32_t field = 0; field < 8; ++field) {
    for (const uint32_t around : {0u, 0xFFFFFE3Fu}) {
      player.word52 = around | field << 6;
      EXPECT_EQ(Overlay_IsPlayerPositionGroup(&player), field == 1 || field == 4 ? 1 : 0) << field << " " << around;
    }
  }
  EXPECT_EQ(Overlay_IsPlayerPositionGroup(nullptr), 0);
}

}  // namespace presentation_script_test

namespace presentation_script_test {

// The capture buffer goes to the arena's end-of-game resources and back;
// in a career league only with the career flag set.
TEST(PresentationScript, TheCaptureBufferIsLentToTheArenaAndTakenBack) {
  // The store's buffer comes from the main heap, as a match's does: the
  // arena's heap keeps window offsets.
  constexpr uint32_t kBytes = 64 * 1024;
  auto* buffer = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(kBytes, 16, 4, 0x7E57, __LINE__));
  ASSERT_NE(buffer, nullptr);
  Replay_AttachCaptureStore(buffer, kBytes);
  const int32_t kept_mode = GameMode_GetLeagueMode();
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(Overlay_LendCaptureBufferToArena(), 0) << "a career league without the flag";
  EXPECT_EQ(Replay_GetCaptureStore().linked, 1);
  GameMode_SetLeagueMode(0);
  EXPECT_EQ(Overlay_LendCaptureBufferToArena(), 1);
  EXPECT_EQ(Arena_IsEndResourceHeld(), 1);
  EXPECT_EQ(Replay_GetCaptureStore().linked, 0);
  EXPECT_EQ(Overlay_LendCaptureBufferToArena(), 0) << "the buffer is out";
  EXPECT_EQ(Overlay_ReclaimCaptureBuffer(), 1);
  EXPECT_EQ(Arena_IsEndResourceHeld(), 0);
  EXPECT_EQ(Replay_GetCaptureStore().linked, 1);
  // Lent again after the return.
  EXPECT_EQ(Overlay_LendCaptureBufferToArena(), 1);
  EXPECT_EQ(Overlay_ReclaimCaptureBuffer(), 1);
  GameMode_SetLeagueMode(kept_mode);
  Replay_AttachCaptureStore(nullptr, 0);
  Main_GetMainHeap()->Free(buffer, 0x7E57, __LINE__);
}

}  // namespace presentation_script_test
