#include "gameplay/anim/pairs/box_out.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/records/player_data.h"
#include "tests/support/clip_fixture.h"
#include "tools/anim/clip_writer.h"
#include "tests/support/match_fixture.h"

namespace box_out_test {

using clip_fixture::WINDOW_MULTI;
using clip_fixture::Plain;
using match_fixture::MATCH_TEST;

// A two-actor clip of still keys, in the address window.
struct WORLD {
  int32_t scores = 0;
  int32_t plays = 0;
  int32_t continuations = 0;
  int32_t notices = 0;
};
WORLD world;

class BOX_OUT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    world = WORLD{};
    a = Slot(Home(), 1);
    b = Slot(Away(), 1);
    for (int32_t s = 2; s <= 5; ++s) {
      Place(Slot(Home(), s), -600.0f, -600.0f);
      Place(Slot(Away(), s), 600.0f, -600.0f);
    }
    Place(a, 0.0f, 1000.0f);
    Place(b, 0.0f, 1100.0f);
    for (GAME_ACTOR* x : {a, b}) {
      x->physics->facing = 0;
      x->anim_player->heading = 0;
      x->controller->user_slot = -1;
      x->controller->stick_magnitude = 0.0f;
      x->controller->buttons = 0;
      x->controller->requested_move = 0;
    }
    GameTimer_InitRoot();  // no last step left over from an earlier test
    GameTimer_SetRootSeconds(20.0f);
    GameType_SetState(GAME_STATE_LIVE);
    Ball_GetCurrentBall()->state = 3;
    ref.name_hash = 0x1234u;
    ref.animation = reinterpret_cast<ANIM_CLIP*>(multi.Multi());
    list = ANIM_BOX_OUT_PAIR_LIST{};
    list.count = 1;
    list.clips[0] = ref;
    for (ANIM_BOX_OUT_SUB_LIST& sub : list.sub_lists) sub.clips[0] = ref;
    Anim_SetBoxOutPairLists(&list, 1);
    ANIM_BOX_OUT_SERVICES sv{};
    sv.MultiAnim_ScorePairClip = [](GAME_ACTOR*, GAME_ACTOR*, ANIM_MULTI_CLIP*, int32_t, int32_t, int32_t* split,
                                    float* end) {
      ++world.scores;
      *split = 0;
      *end = 1.0f;
      return 1.0f;
    };
    sv.MultiAnim_StartPlayback = [](ANIM_PAIR_START_BLOCK* block) {
      ++world.plays;
      block->taken = 2;
      block->placement[0][0] = 100.0f;
      block->placement[0][1] = -40.0f;
    };
    sv.Ball_TryBoxOutContinuation = [](GAME_ACTOR*, GAME_ACTOR*) { return ++world.continuations, 1; };
    sv.Anim_NotifyPairStart = [](int32_t, GAME_ACTOR*, GAME_ACTOR*, int32_t) { ++world.notices; };
    Anim_SetBoxOutServices(&sv);
    Anim_ResetPairStamps();
    Player_SetGameFlags(0, 1);
  }
  void TearDown() override {
    Anim_SetBoxOutServices(nullptr);
    Anim_SetBoxOutPairLists(nullptr, 0);
    Anim_ResetPairStamps();
    MATCH_TEST::TearDown();
  }
  static void SetRating(GAME_ACTOR* x, int32_t index, int32_t value) {
    Player_GetActorGameState(x)->rating_cache[index] = value;
  }
  // Both players rated alike: box-out ratings, rating 41, height and weight.
  void Alike(int32_t box_out, float weight) {
    for (GAME_ACTOR* x : {a, b}) {
      SetRating(x, 22, box_out);
      SetRating(x, 23, box_out);
      SetRating(x, 41, 60);
      Player_GetMatchPlayerOf(x)->height_cm = 200.0f;
      Player_GetMatchPlayerOf(x)->weight_lb = weight;
    }
  }
  void Started() { ASSERT_EQ(Anim_StartBoxOutPair(a, b, 0), 1); }
  static ANIM_BOX_OUT_WORDS* W(GAME_ACTOR* x) { return Anim_BoxOutWords(x->anim_state); }

  WINDOW_MULTI multi{{Plain(31, 1), Plain(31, 1)}};
  ANIM_REF ref{};
  ANIM_BOX_OUT_PAIR_LIST list{};
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* b = nullptr;
};

TEST_F(BOX_OUT_TEST, StartPutsBothIntoOnePairClipAndSplitsThePath) {
  Started();
  for (GAME_ACTOR* x : {a, b}) {
    EXPECT_EQ(x->anim_state->desc, &ANIM_STATE_BOX_OUT);
    EXPECT_TRUE(x->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    EXPECT_EQ(W(x)->mode, 0);
    EXPECT_EQ(W(x)->continuation, 1);
    EXPECT_FLOAT_EQ(W(x)->path_end, 1.0f);
  }
  EXPECT_EQ(W(a)->partner, b);
  EXPECT_EQ(W(b)->partner, a);
  EXPECT_EQ(W(a)->side, 0);
  EXPECT_EQ(W(b)->side, 1);
  EXPECT_FALSE(a->anim_state->flag_word1 & ANIM_INSIDE_POSITION);
  EXPECT_TRUE(b->anim_state->flag_word1 & ANIM_INSIDE_POSITION) << "list 0 gives the second player the inside";
  EXPECT_FLOAT_EQ(W(a)->path_dx, -50.0f) << "half the placement each";
  EXPECT_FLOAT_EQ(W(b)->path_dx, 50.0f);
  EXPECT_FLOAT_EQ(W(b)->path_dz, -20.0f);
  EXPECT_EQ(world.plays, 1);
}

TEST_F(BOX_OUT_TEST, StartRefusedLeavesBothUntouched) {
  const ANIM_STATE_DESC* before = a->anim_state->desc;
  // Facing away from the basket: the clip fails the direction test.
  a->physics->facing = a->anim_player->heading = 0x8000;
  EXPECT_EQ(Anim_StartBoxOutPair(a, b, 0), 0);
  a->physics->facing = a->anim_player->heading = 0;
  EXPECT_EQ(Anim_StartBoxOutPair(a, b, 1), 0) << "no such list";
  EXPECT_EQ(a->anim_state->desc, before);
  EXPECT_NE(b->anim_state->desc, &ANIM_STATE_BOX_OUT);
  EXPECT_EQ(world.plays, 0);
}

TEST_F(BOX_OUT_TEST, LeaderRequestsEndOrQueueThePair) {
  struct CASE {
    int32_t move;
    int32_t mode;
    float stick;
    bool stays;
    int32_t queued;
  } cases[] = {
      {112, 1, 0.0f, false, 0},  // leaves at once
      {114, 2, 0.0f, true, 114},  // queued, the pair goes on
      {99, 2, 0.0f, true, 114},   // 99 becomes 114
      {114, 0, 0.0f, false, 0},   // outside mode 2 without the inside hold: leaves
      {0, 1, 0.9f, true, 0},      // released stick (0.9 or below) stays
      {0, 1, 0.95f, false, 0},    // pushed away from the basket: leaves
  };
  for (const CASE& k : cases) {
    Started();
    W(a)->mode = W(b)->mode = k.mode;
    b->anim_state->queued_move = 0;
    b->controller->requested_move = k.move;
    b->controller->stick_magnitude = k.stick;
    b->controller->stick_angle = 0x8000;  // away from the attacked basket
    Anim_UpdateBoxOut(b);
    EXPECT_EQ(b->anim_state->desc == &ANIM_STATE_BOX_OUT, k.stays) << k.move << " " << k.mode << " " << k.stick;
    EXPECT_EQ(b->anim_state->queued_move, k.queued) << k.move;
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
    Anim_SwitchState(b, &ANIM_STATE_MOVE);
    for (GAME_ACTOR* x : {a, b}) x->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
}

TEST_F(BOX_OUT_TEST, LeaderWithTheInsideHandsMove114ToTheContinuation) {
  Started();
  W(a)->mode = W(b)->mode = 1;
  b->controller->requested_move = 114;
  EXPECT_EQ(Anim_UpdateBoxOut(b), 1);
  EXPECT_EQ(world.continuations, 1);
  EXPECT_EQ(b->anim_state->move_index, 0);
}

TEST_F(BOX_OUT_TEST, FollowerLeavesWhenTheShotIsOverOrHisPartnerIsGone) {
  Started();
  Ball_GetCurrentBall()->state = 1;
  Anim_UpdateBoxOut(a);
  EXPECT_NE(a->anim_state->desc, &ANIM_STATE_BOX_OUT);
  EXPECT_FALSE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  Anim_UpdateBoxOut(b);
  EXPECT_NE(b->anim_state->desc, &ANIM_STATE_BOX_OUT) << "the leader follows once the follower is gone";
  EXPECT_FALSE(b->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
}

TEST_F(BOX_OUT_TEST, FinishHoldsOnlyWhileBothAreInThePair) {
  Started();
  W(a)->mode = W(b)->mode = 1;
  const int32_t scores = world.scores;
  Anim_FinishBoxOut(b, nullptr);
  EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_BOX_OUT);
  EXPECT_EQ(world.scores, scores + 1) << "held again from the entry's sub-list";
  EXPECT_FLOAT_EQ(W(a)->time_mark, 20.2f);

  // Mode 3: the partner is gone; the finish switches without trying to hold.
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  b->controller->requested_move = 0;
  Anim_FinishBoxOut(b, nullptr);
  EXPECT_EQ(world.scores, scores + 1);
  EXPECT_NE(b->anim_state->desc, &ANIM_STATE_BOX_OUT);
}

TEST_F(BOX_OUT_TEST, ExitSettlesTheInsidePosition) {
  // Seen from B (at 0, 1100, attacking -z), A's direction against the basket's.
  struct CASE {
    float ax, az;
    bool a_marked, b_marked;
    bool a_after, b_after;
    float a_stamp, b_stamp;
  } cases[] = {
      {100.0f, 1100.0f, false, false, false, false, 0.0f, 0.0f},  // 90 degrees: nobody
      {0.0f, 1200.0f, false, false, true, false, 20.0f, 0.0f},    // 180 degrees: A
      {0.0f, 1000.0f, false, false, false, true, 0.0f, 20.0f},    // 0 degrees: B
      {100.0f, 1100.0f, false, true, false, true, 0.0f, 20.0f},   // only B marked keeps it
  };
  TEAM_GAME_RECORD* const offence = Rules_GetState()->offence;
  for (const CASE& k : cases) {
    Started();
    Rules_GetState()->offence = b->team;  // the basket under attack is B's
    Place(a, k.ax, k.az);
    for (auto [x, m] : {std::pair{a, k.a_marked}, std::pair{b, k.b_marked}}) {
      if (m)
        x->anim_state->flag_word1 |= ANIM_INSIDE_POSITION;
      else
        x->anim_state->flag_word1 &= ~ANIM_INSIDE_POSITION;
    }
    Anim_ResetPairStamps();
    b->anim_state->queued_move = 114;
    Anim_ExitBoxOut(b);
    EXPECT_EQ((a->anim_state->flag_word1 & ANIM_INSIDE_POSITION) != 0, k.a_after) << k.ax << " " << k.az;
    EXPECT_EQ((b->anim_state->flag_word1 & ANIM_INSIDE_POSITION) != 0, k.b_after) << k.ax << " " << k.az;
    EXPECT_FLOAT_EQ(Anim_GetPairStamp(a), k.a_stamp);
    EXPECT_FLOAT_EQ(Anim_GetPairStamp(b), k.b_stamp);
    EXPECT_EQ(b->anim_state->queued_move, 0);
    Place(a, 0.0f, 1000.0f);
    Rules_GetState()->offence = offence;
  }
}

TEST_F(BOX_OUT_TEST, PushNeedsAProjectionOfAtLeast035AndComesAtItsRate) {
  Alike(99, 320.0f);  // strength 1.1 x 1.2, clamped to 1
  EXPECT_FLOAT_EQ(Anim_GetBoxOutStrength(a), 1.0f);
  Util_GetGameRandomGenerator().Seed(77);
  struct CASE {
    float a_stick;
    int32_t a_angle;
    int32_t answer;
    float rate;
  } cases[] = {
      {0.3f, 0, 1, 0.0f},       // projection 0.3: no push
      {0.6f, 0, 1, 0.6f},       // a pushes towards b
      {0.8f, 0x8000, 2, 0.8f},  // a gives way: b pushes
      {1.0f, 0x4000, 1, 0.0f},  // across the line: projection 0
  };
  for (const CASE& k : cases) {
    a->controller->stick_magnitude = k.a_stick;
    a->controller->stick_angle = k.a_angle;
    int32_t hits = 0, others = 0;
    constexpr int32_t kRolls = 4000;
    for (int32_t i = 0; i < kRolls; ++i) {
      const int32_t r = Anim_RollBoxOutPush(a, b, 1, 0);
      if (r == k.answer)
        ++hits;
      else if (r != 0)
        ++others;
    }
    EXPECT_EQ(others, 0);
    EXPECT_NEAR(static_cast<float>(hits) / kRolls, k.rate, 0.03f) << k.a_stick << " " << k.a_angle;
  }
  // Not only testing: a push by a needs him within 426.72 cm of his basket,
  // 60.96 cm nearer when it changes the entry.
  a->controller->stick_magnitude = 1.0f;
  a->controller->stick_angle = 0;
  Place(a, 0.0f, 1274.445f - 400.0f);
  Place(b, 0.0f, 1274.445f - 300.0f);
  EXPECT_EQ(Anim_RollBoxOutPush(a, b, 0, 0), 0);
  EXPECT_EQ(Anim_RollBoxOutPush(a, b, 0, 1), 1) << "no change: the plain limit";
  Place(a, 0.0f, 1274.445f - 360.0f);
  EXPECT_EQ(Anim_RollBoxOutPush(a, b, 0, 0), 1);
}

TEST_F(BOX_OUT_TEST, TimingRollsComeAtTheCurvesRates) {
  // Equal players, box-out 50: refusal (0.2 + 0.2 + 0.1) / 3, then strong at 0.25.
  Alike(50, 220.0f);
  Util_GetGameRandomGenerator().Seed(9);
  int32_t counts[3] = {};
  constexpr int32_t kRolls = 6000;
  for (int32_t i = 0; i < kRolls; ++i) ++counts[Anim_PickPairTiming(b, a, 1)];
  const float refused = 0.5f / 3.0f;
  EXPECT_NEAR(counts[0] / static_cast<float>(kRolls), refused, 0.02f);
  EXPECT_NEAR(counts[2] / static_cast<float>(kRolls), (1.0f - refused) * 0.25f, 0.02f);
  EXPECT_EQ(Anim_PickPairTiming(b, a, 0), 1) << "code 0 takes no roll";

  // The next-pair chance of a computer player follows its curve (0.45 at 62).
  Alike(62, 220.0f);
  int32_t found = 0;
  for (int32_t i = 0; i < kRolls; ++i) found += Anim_FindNextPair(a) != 0;
  EXPECT_NEAR(found / static_cast<float>(kRolls), 0.45f, 0.02f);
  a->controller->user_slot = 0;
  a->controller->assist_flags = 0;
  EXPECT_EQ(Anim_FindNextPair(a), 0) << "a user's own pair is his to pick";
}

TEST_F(BOX_OUT_TEST, LeaderCodesFollowTheStickAndButtons) {
  b->controller->user_slot = 0;
  struct CASE {
    float stick;
    int32_t angle;
    uint32_t buttons;
    int32_t code;
  } cases[] = {
      {0.7f, 0x1000, 0x2, 0},  {0.9f, 0x1000, 0x0, 0},   {0.9f, 0x1000, 0x2, 1},
      {0.9f, -0x1000, 0x4, 2}, {0.9f, 0x1000, 0x10, 3}, {0.9f, -0x1000, 0x8, 4},
  };
  // b faces the basket at 0 from z 1100 (the offence's basket is +z).
  for (const CASE& k : cases) {
    b->controller->stick_magnitude = k.stick;
    b->controller->stick_angle = k.angle;
    b->controller->buttons = k.buttons;
    EXPECT_EQ(Anim_StepPairLeader(b), k.code) << k.stick << " " << k.angle << " " << k.buttons;
  }
  b->controller->user_slot = -1;
  EXPECT_EQ(Anim_StepPairLeader(b), 0) << "a computer leader picks nothing";
}

TEST_F(BOX_OUT_TEST, NextPairQueuesAndHandsTheInsideByKind) {
  Started();
  EXPECT_EQ(Anim_StartNextPair(a, b, 0, 3, 1), 1);
  EXPECT_EQ(W(a)->mode, 2);
  EXPECT_EQ(W(b)->entry_index, 3);
  EXPECT_EQ(W(b)->continuation, 1);
  EXPECT_FLOAT_EQ(W(a)->time_mark, 20.8f);
  EXPECT_FLOAT_EQ(W(b)->time_mark, 20.0f);
  EXPECT_TRUE(b->anim_state->flag_word1 & ANIM_INSIDE_POSITION);
  EXPECT_EQ(world.notices, 1);
  EXPECT_EQ(Anim_StartNextPair(a, b, 0, 3, 2), 1);
  EXPECT_FALSE(b->anim_state->flag_word1 & ANIM_INSIDE_POSITION) << "kind 2 clears both";
  EXPECT_FALSE(a->anim_state->flag_word1 & ANIM_INSIDE_POSITION);
}

TEST_F(BOX_OUT_TEST, InsidePositionHoldsInThePairAndBrieflyAfter) {
  Started();
  EXPECT_EQ(Anim_HoldsInsidePosition(b), 1);
  EXPECT_EQ(Anim_HoldsInsidePosition(a), 0) << "no inside mark";
  Anim_SwitchState(b, &ANIM_STATE_MOVE);  // the exit stamps b as the winner
  EXPECT_FLOAT_EQ(Anim_GetPairStamp(b), 20.0f);
  GameTimer_SetRootSeconds(20.4f);
  EXPECT_EQ(Anim_HoldsInsidePosition(b), 1);
  GameTimer_SetRootSeconds(20.6f);
  EXPECT_EQ(Anim_HoldsInsidePosition(b), 0);
  Anim_SetInsideHoldTime(0.0f);
  EXPECT_EQ(Anim_HoldsInsidePosition(b), 1) << "0 means 2 s";
  GameTimer_SetRootSeconds(22.1f);
  EXPECT_EQ(Anim_HoldsInsidePosition(b), 0);
  Anim_SetInsideHoldTime(0.5f);
}

const ANIM_STATE_DESC kCategory10 = {0x0a000000u};

TEST_F(BOX_OUT_TEST, RunningBoxOutPicksTheListBySide) {
  ANIM_BOX_OUT_PAIR_LIST lists[3] = {list, list, list};
  Anim_SetBoxOutPairLists(lists, 3);
  Alike(75, 220.0f);  // a cone of 60 degrees either side of "away from the basket"
  // a (home) at z 1000 attacks +z; b's spot around him.
  struct CASE {
    float bx, bz;
    uint32_t a_buttons;
    bool b_locked;
    int32_t list;  // -1: not started
  } cases[] = {
      {0.0f, 900.0f, 0x10, false, 0},      // behind a: the plain box-out
      {0.0f, 900.0f, 0x0, false, -1},      // an unlocked b needs a's push button
      {0.0f, 900.0f, 0x0, true, 0},        // a locked b in category 10 does not
      {100.0f, 1000.0f, 0x10, false, 1},   // beside, near the basket: by side
      {-100.0f, 1000.0f, 0x10, false, 2},
      {0.0f, 1100.0f, 0x10, false, -1},    // in front: not beyond the basket line
      {0.0f, 1200.0f, 0x10, false, -1},    // too far
  };
  for (const CASE& k : cases) {
    for (GAME_ACTOR* x : {a, b}) {
      Anim_SwitchState(x, &ANIM_STATE_MOVE);
      x->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    }
    Place(a, 0.0f, 1000.0f);
    Place(b, k.bx, k.bz);
    a->controller->buttons = k.a_buttons;
    if (k.b_locked) {
      Anim_SwitchState(b, &kCategory10);
      b->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    }
    // Facing the basket so that the pair clip's direction test holds.
    a->physics->facing = a->anim_player->heading = 0;
    b->physics->facing = b->anim_player->heading = 0;
    const int32_t started = Anim_StartRunningBoxOut(a, b);
    EXPECT_EQ(started, k.list >= 0 ? 1 : 0) << k.bx << " " << k.bz;
    if (started) {
      EXPECT_EQ(W(a)->list_index, k.list) << k.bx << " " << k.bz;
    }
  }
  // Farther than 304.8 cm from the basket only the plain box-out starts.
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  Anim_SwitchState(b, &ANIM_STATE_MOVE);
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Place(a, 0.0f, 900.0f);
  Place(b, 100.0f, 900.0f);
  EXPECT_EQ(Anim_StartRunningBoxOut(a, b), 0);
}

TEST_F(BOX_OUT_TEST, MayBoxOutRefusesHeldBallHoldersAndFarPlayers) {
  EXPECT_EQ(Anim_MayBoxOut(a), 1);
  Anim_MarkHeld(a);
  EXPECT_EQ(Anim_MayBoxOut(a), 0) << "a hold mark";
  GameTimer_SetRootSeconds(40.0f);
  EXPECT_EQ(Anim_MayBoxOut(a), 1) << "a mark older than 10 s lapses";
  Place(a, 0.0f, 1320.0f);
  EXPECT_EQ(Anim_MayBoxOut(a), 0) << "beyond the baseline";
  Place(a, 0.0f, 1000.0f);
  a->controller->user_slot = 0;
  a->controller->assist_flags = 0;
  a->controller->stick_magnitude = 0.6f;
  a->controller->stick_angle = 0x8000;
  EXPECT_EQ(Anim_MayBoxOut(a), 0) << "a user on offence running the other way";
  a->controller->stick_angle = 0x3000;
  EXPECT_EQ(Anim_MayBoxOut(a), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  EXPECT_EQ(Anim_MayBoxOut(a), 0) << "the ball holder";
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Ball_GetCurrentBall()->state = 1;
  EXPECT_EQ(Anim_TryRunningBoxOut(a, b), 0) << "only while a shot is in the air";
}

}  // namespace box_out_test
