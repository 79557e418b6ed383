#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/game_actor.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/referee_rows.h"
#include "gameplay/behavior/referee_signal_rows.h"
#include "gameplay/multianim/referee_signals.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace referee_signals_test {

class RefereeSignals : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(13);
    for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
      refs.push_back(r);
      Behavior_ClearStack(r);
    }
    ASSERT_EQ(refs.size(), 3u);
  }
  void TearDown() override {
    Behavior_ResetRefereeFocus();
    GameMode_SetPlayType(saved_play_type);
    GAME_START_TEST::TearDown();
  }
  // Referee i at (x, z); the focus at (fx, fz).
  void Put(size_t i, float x, float z) { Place(refs[i], x, z); }
  static void Focus(float x, float z) {
    const float p[4] = {x, 0.0f, z, 1.0f};
    Behavior_SetRefereeFocus(p, 0);
  }
  int32_t Signals(GAME_ACTOR* r) {
    int32_t n = 0;
    for (int32_t e = 0; e < r->behavior_stack->count; ++e) n += r->behavior_stack->entries[e].row == &Behavior_RefereeSignal;
    return n;
  }
  std::vector<GAME_ACTOR*> refs;
  int32_t saved_play_type = GameMode_GetPlayType();
};

TEST_F(RefereeSignals, EveryCodePushesItsSignal) {
  struct CASE {
    int32_t code, first, second;
  };
  const CASE cases[] = {{6, 12, -1},  {7, 0, -1},   {8, 12, -1},  {9, 1, 2},    {10, 3, 4},   {11, 5, -1},
                        {12, 14, -1}, {13, 15, -1}, {14, 16, -1}, {15, 6, -1},  {16, 10, -1}, {17, 11, -1},
                        {18, 13, -1}, {19, 7, -1},  {20, 8, -1},  {21, 9, -1},  {22, 17, -1}, {23, 18, -1},
                        {24, 19, -1}, {25, 20, -1}, {26, 21, -1}, {27, 22, -1}, {30, 23, -1}, {31, 25, -1},
                        {32, 12, -1}};
  for (const CASE& c : cases) {
    Behavior_ClearStack(refs[0]);
    MultiAnim_RefereeReact(refs[0], c.code);
    ASSERT_TRUE(Behavior_IsTopRow(refs[0], &Behavior_RefereeSignal)) << "code " << c.code;
    const void* w = Behavior_EntryParams(Behavior_GetTop(refs[0]));
    EXPECT_EQ(Behavior_GetWord(w, 0), c.first) << "code " << c.code;
    EXPECT_EQ(Behavior_GetWord(w, 1), c.second) << "code " << c.code;
  }
  for (int32_t code : {0, 33, -1}) {
    Behavior_ClearStack(refs[0]);
    MultiAnim_RefereeReact(refs[0], code);
    EXPECT_EQ(refs[0]->behavior_stack->count, 0) << "code " << code << " is ignored";
  }
  Behavior_ClearStack(refs[0]);
  MultiAnim_RefereeReact(refs[0], 28);
  EXPECT_TRUE(Behavior_IsTopRow(refs[0], &Behavior_RefereePointOut));
  Behavior_ClearStack(refs[0]);
  MultiAnim_RefereeReact(refs[0], 1);
  EXPECT_TRUE(Behavior_IsTopRow(refs[0], &BEHAVIOR_REFEREE_POSITION)) << "code 1 sends him to his spot";
}

TEST_F(RefereeSignals, CodeNineReactsOnceWhenOneRefereeIsNearestBoth) {
  Put(0, -800.0f, 900.0f);
  Put(1, 300.0f, 100.0f);  // nearest the focus and nearest half court
  Put(2, 800.0f, 500.0f);
  Focus(200.0f, 150.0f);
  MultiAnim_SignalRefereeEvent(9);
  EXPECT_EQ(Signals(refs[0]), 0);
  EXPECT_EQ(Signals(refs[1]), 1);
  EXPECT_EQ(Signals(refs[2]), 0);
  EXPECT_EQ(MultiAnim_GetLastRefereeCode(), 9);

  for (GAME_ACTOR* r : refs) Behavior_ClearStack(r);
  Put(2, 800.0f, 50.0f);  // now the one nearest half court
  Focus(200.0f, 150.0f);
  MultiAnim_SignalRefereeEvent(9);
  EXPECT_EQ(Signals(refs[1]), 1);
  EXPECT_EQ(Signals(refs[2]), 1);
}

TEST_F(RefereeSignals, PointOutsTakeTheFirstRefereeOnTheNegativeSideElseTheLast) {
  Put(0, 100.0f, 0.0f);
  Put(1, 200.0f, 0.0f);
  Put(2, 300.0f, 0.0f);
  MultiAnim_SignalRefereeEvent(28);
  EXPECT_TRUE(Behavior_IsTopRow(refs[2], &Behavior_RefereePointOut));
  EXPECT_EQ(refs[0]->behavior_stack->count + refs[1]->behavior_stack->count, 0);
  Behavior_ClearStack(refs[2]);
  Put(1, -5.0f, 0.0f);
  MultiAnim_SignalRefereeEvent(29);
  EXPECT_TRUE(Behavior_IsTopRow(refs[1], &Behavior_RefereePointOut));
  EXPECT_EQ(refs[2]->behavior_stack->count, 0);
}

TEST_F(RefereeSignals, TheGameStartPlacesTheRefereesOnTheirSpotsOutsidePlayTypeThree) {
  for (int32_t play_type : {0, 3}) {
    GameMode_SetPlayType(play_type);
    for (size_t i = 0; i < refs.size(); ++i) {
      Put(i, 10.0f * static_cast<float>(i), 0.0f);
      Behavior_ClearStack(refs[i]);
    }
    MultiAnim_StartReferees();
    for (GAME_ACTOR* r : refs) {
      const int32_t role = Actor_AsStaff(r)->kind_index;
      if (play_type == 3) {
        EXPECT_EQ(r->behavior_stack->count, 0) << "play type 3 places none";
        continue;
      }
      ASSERT_TRUE(Behavior_FindEntry(r, &BEHAVIOR_REFEREE_POSITION)) << "role " << role;
      EXPECT_FLOAT_EQ(r->physics->position[0], MULTIANIM_REFEREE_HOME_SPOTS[role][0]);
      EXPECT_FLOAT_EQ(r->physics->position[2], MULTIANIM_REFEREE_HOME_SPOTS[role][1]);
    }
  }
}

}  // namespace referee_signals_test
