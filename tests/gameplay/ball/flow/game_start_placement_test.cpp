// The game-start layout, the warm-up's skip and the play practice's set-up
// in a started match.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/flow/game_start_placement.h"
#include "gameplay/ball/flow/play_practice.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/referee_signal_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/practice_end.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace game_start_placement_test {

class GAME_START_LAYOUT_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    found = Rules_GetPracticeServices();
    // The program's stack reset and control restore, as the shell fills them.
    RULES_PRACTICE_SERVICES s = found;
    s.Behavior_ClearStack = &Behavior_ClearStack;
    s.Behavior_RestoreControl = &Behavior_RestoreControl;
    Rules_SetPracticeServices(&s);
  }
  void TearDown() override {
    Rules_SetPracticeServices(&found);
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
    *Ball_GetPlayPractice() = PLAY_PRACTICE_STATE{};
    GAME_START_TEST::TearDown();
  }
  RULES_PRACTICE_SERVICES found{};
};

TEST_F(GAME_START_LAYOUT_TEST, PlayTypeThreeLinesTheTeamsUpAndHandsTheFirstPlayerTheBall) {
  Util_GetGameRandomGenerator().Seed(3);
  Player_StartGame(1);
  GameMode_SetPlayType(3);
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
  Ball_PlaceActorsAtGameStart();
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) {
    EXPECT_FLOAT_EQ(a->physics->position[0], -822.96f);
    EXPECT_EQ(static_cast<int16_t>(a->physics->facing), 16384);
  }
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) {
    EXPECT_FLOAT_EQ(a->physics->position[0], 822.96f);
    EXPECT_EQ(static_cast<int16_t>(a->physics->facing), -16384);
    // The facing the animation reads turned with the body.
    EXPECT_EQ(static_cast<int16_t>(Anim_GetActorFacing(a)), -16384);
  }
  EXPECT_EQ(Ball_GetCurrentBall()->holder, Home()->first_player);
  EXPECT_EQ(Home()->first_player->controller->mode, 2);
  // The practice grid: x alternates outward by 274.32 and wraps before
  // 792.48, so the sixth spot starts the next row.
  const float spots[6][2] = {{0, 0}, {-274.32f, 0}, {274.32f, 0}, {-548.64f, 0}, {548.64f, 0}, {0, 274.32f}};
  for (int32_t n = 0; n < 6; ++n) {
    float x = 1.0f, z = 1.0f;
    Ball_GetPracticeGridSpot(n, &x, &z);
    EXPECT_FLOAT_EQ(x, spots[n][0]) << n;
    EXPECT_FLOAT_EQ(z, spots[n][1]) << n;
  }
}

// The game start itself places: the teams beside the court, the referees on
// their rows and the ball in the hands of the third referee of the list.
TEST_F(GAME_START_LAYOUT_TEST, TheGameStartPlacesTheTeamsAndHandsTheThirdRefereeTheBall) {
  Util_GetGameRandomGenerator().Seed(5);
  Player_StartGame(1);
  const BALL_GAME_START_LAYOUT& layout = Ball_GetGameStartLayout(0);
  int32_t i = 0;
  for (GAME_ACTOR* a = Home()->first_player; a && i < 5; a = Actor_GetNextTeammate(a), ++i) {
    EXPECT_FLOAT_EQ(a->physics->position[0], layout.first[i].x) << i;
    EXPECT_FLOAT_EQ(a->physics->position[2], layout.first[i].z) << i;
  }
  i = 0;
  GAME_ACTOR* third = nullptr;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r && i < 3; r = Actor_GetNextOfKind(r), ++i) {
    EXPECT_FLOAT_EQ(r->physics->position[0], layout.referees[i].x) << i;
    EXPECT_FLOAT_EQ(r->physics->position[2], layout.referees[i].z) << i;
    third = r;
  }
  ASSERT_EQ(i, 3);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, third);
  EXPECT_EQ(Ball_GetCurrentBall()->state, 1);
}

// Skipping the warm-up goes to the pregame stage with both teams reset:
// stacks back to their base, stance 0, the reset control flag set and the
// buttons and stick cleared, the bench too.
TEST_F(GAME_START_LAYOUT_TEST, SkippingTheWarmUpResetsBothTeamsPlayers) {
  Util_GetGameRandomGenerator().Seed(6);
  Player_StartGame(1);
  GAME_ACTOR* bench = Actor_GetKindHead(ACTOR_KIND_BENCH);
  ASSERT_NE(bench, nullptr);
  std::vector<GAME_ACTOR*> actors = {Slot(Home(), 2), Slot(Away(), 4), bench};
  for (GAME_ACTOR* a : actors) {
    Behavior_Push(a, &Behavior_RefereeHold);
    if (a->anim_state) a->anim_state->stance_request = 3;
    a->controller->buttons = 0x11u;
    a->controller->stick_magnitude = 1.0f;
  }
  Ball_SkipWarmUp();
  EXPECT_EQ(GameType_GetCurrentStateId(), 4);
  for (GAME_ACTOR* a : actors) {
    EXPECT_EQ(Behavior_FindEntry(a, &Behavior_RefereeHold), nullptr) << a->id;
    if (a->anim_state) EXPECT_EQ(a->anim_state->stance_request, 0) << a->id;
    EXPECT_NE(a->controller->assist_flags & 0x4000u, 0u) << a->id;
    EXPECT_EQ(a->controller->buttons, 0u) << a->id;
    EXPECT_EQ(a->controller->stick_magnitude, 0.0f) << a->id;
  }
}

TEST_F(GAME_START_LAYOUT_TEST, APracticeRunWithoutAFormationLinesTheDefendersUpAlongTheBaseline) {
  Util_GetGameRandomGenerator().Seed(4);
  Player_StartGame(1);
  PLAY_PRACTICE_STATE* p = Ball_GetPlayPractice();
  p->first_side = 1;
  Ball_StartPlayPractice();
  EXPECT_EQ(Rules_GetState()->offence, Home()) << "the practising team attacks";
  int32_t i = 0;
  for (GAME_ACTOR* d = Away()->first_player; d && i < 5; d = Actor_GetNextTeammate(d), ++i) {
    EXPECT_FLOAT_EQ(d->physics->position[0], -850.0f + 100.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(d->physics->position[2], -1450.0f);
  }
  EXPECT_EQ(Ball_GetCurrentBall()->holder, Home()->first_player) << "no play: slot 0 handles";
  EXPECT_EQ(GameType_GetCurrentStateId(), 9) << "a short pause resumes play";
  // A user on the defending side with no stored formation gets a random
  // one of {1, 2, 4, 6}.
  p->user_defends = 1;
  p->formation = 0;
  Ball_SetUpPlayPractice();
  EXPECT_TRUE(p->formation == 1 || p->formation == 2 || p->formation == 4 || p->formation == 6) << p->formation;
}

// The practice runs as a loop: a run's end (here the set play runner's
// completed play) waits in state 18 and, 5 s on with nobody busy, the
// restart callback sets the next run up, in progress again. A run the team
// AI ends while it is still in progress has failed; outside the practice
// mode the runner sees no practice, whatever the record holds.
TEST_F(GAME_START_LAYOUT_TEST, APracticeRunEndsAndTheNextRunStartsFiveSecondsLater) {
  Util_GetGameRandomGenerator().Seed(4);
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(4);
  Player_StartGame(1);
  PLAY_PRACTICE_STATE* p = Ball_GetPlayPractice();
  p->first_side = 1;
  Ball_StartPlayPractice();
  ASSERT_EQ(p->result, PLAY_PRACTICE_RUNNING);
  ASSERT_EQ(GameType_GetCurrentStateId(), 9);

  Ball_EndPlayPractice(PLAY_PRACTICE_COMPLETED, true);
  EXPECT_EQ(p->result, PLAY_PRACTICE_COMPLETED);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  Ball_EndPlayPractice(PLAY_PRACTICE_FAILED, false);
  EXPECT_EQ(p->result, PLAY_PRACTICE_COMPLETED) << "nothing changes while the restart waits";
  GameTimer_StepRoot(4.9f);
  Rules_RunPendingHook();
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  GameTimer_StepRoot(0.2f);
  Rules_RunPendingHook();
  EXPECT_EQ(GameType_GetCurrentStateId(), 9) << "the next run";
  EXPECT_EQ(p->result, PLAY_PRACTICE_RUNNING);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, Home()->first_player);

  TeamAI_EndPlayPractice(0.5f);
  EXPECT_EQ(p->result, PLAY_PRACTICE_FAILED);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  // The match frames run the wait out and set the next run up.
  int32_t frames = 0;
  while (GameType_GetCurrentStateId() == 18 && frames < 120) {
    Player_StepGameFrame(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_GT(frames, 25);
  EXPECT_LT(frames, 120);
  EXPECT_EQ(p->result, PLAY_PRACTICE_RUNNING);
  TeamAI_EndPlayPractice(0.5f);

  // Another mode: the runner's end does not reach the record.
  Rules_ClearPendingHook();
  GameType_SetState(10);
  p->result = PLAY_PRACTICE_RUNNING;
  GameMode_SetPlayTypeOption(1);
  Ball_EndPlayPractice(PLAY_PRACTICE_FAILED, false);
  EXPECT_EQ(p->result, PLAY_PRACTICE_RUNNING);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
}

// A practice run starts from a clean slate: the players' stacks back to
// their base and the stick let go, each turned about, the actor flags down
// to the one kept bit, and placed with no foot locked; a player flagged out
// keeps his stack.
TEST_F(GAME_START_LAYOUT_TEST, APracticeRunResetsThePlayersBeforePlacingThem) {
  Util_GetGameRandomGenerator().Seed(4);
  Player_StartGame(1);
  GAME_ACTOR* mover = Slot(Home(), 3);
  GAME_ACTOR* out = Slot(Home(), 4);
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(out, nullptr);
  for (GAME_ACTOR* a : {mover, out}) {
    Behavior_Push(a, &Behavior_RefereeHold);
    a->controller->stick_magnitude = 1.0f;
  }
  mover->flags |= 0x200000u | 0x4u;
  mover->anim_state->foot_lock_mode = 2;
  out->flags |= ACTOR_FLAG_SKIP;
  const int32_t facing = mover->physics->facing;
  PLAY_PRACTICE_STATE* p = Ball_GetPlayPractice();
  p->first_side = 1;
  Ball_StartPlayPractice();
  EXPECT_EQ(Behavior_FindEntry(mover, &Behavior_RefereeHold), nullptr);
  EXPECT_EQ(mover->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(static_cast<int16_t>(mover->physics->facing - facing), static_cast<int16_t>(0x8000));
  EXPECT_EQ(mover->flags, 0x200000u);
  EXPECT_EQ(mover->anim_state->foot_lock_mode, 0) << "placed, no foot locked";
  EXPECT_NE(Behavior_FindEntry(out, &Behavior_RefereeHold), nullptr) << "flagged out: left alone";
  EXPECT_EQ(out->flags & ACTOR_FLAG_SKIP, 0u) << "but his flags are cleared";
}

// Places a drill left vacant are played again: the practising side's
// always, the defence's when it takes a formation.
TEST_F(GAME_START_LAYOUT_TEST, APracticeRunPlaysThePlacesAnEarlierDrillLeftVacant) {
  Util_GetGameRandomGenerator().Seed(4);
  Player_StartGame(1);
  GameMode_SetHomeVacantPlaces(5);
  GameMode_SetAwayVacantPlaces(5);
  PLAY_PRACTICE_STATE* p = Ball_GetPlayPractice();
  p->first_side = 1;
  p->formation = 2;
  Ball_StartPlayPractice();
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 0) << "the practising side";
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 0) << "a defence in formation 2";
}

}  // namespace game_start_placement_test
