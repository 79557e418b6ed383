#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_steps.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "gameplay/players/ratings/player_rating.h"
#include "engine/memory/window.h"
#include "tests/gameplay/behavior/draw_count.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/play_table_rows.h"
#include "tools/play/play_data_writer.h"

namespace set_play_runner_test {

constexpr float kDt = 1.0f / 60.0f;

// Live play with home on offence, its slot-1 player (play slot 0) holding
// the ball; the home players fill play slots 0..4 by court slot.
class SetPlayRunner : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    StageHomePass();
    for (int32_t i = 0; i < PLAY_SLOTS; ++i) players_[i] = Slot(Home(), i + 1);
  }
  void TearDown() override {
    *Ball_GetSetPlayState() = SetPlayState{};
    Ball_SetSetPlayRunnerServices(nullptr);
    PlayTableRows_SetBytes({});
    MATCH_TEST::TearDown();
  }
  // The play (handler slot 0, start spots 300 cm apart along x) made current
  // and started unmirrored.
  SetPlayState* Begin(const std::vector<uint32_t>& words, uint32_t variant = 0) {
    PLAY_WRITER_PLAY p;
    p.key = 7;
    p.flags = PlayWriter_Flags(0, 1, 0, static_cast<int32_t>(variant), 1);
    for (int32_t i = 0; i < PLAY_SLOTS; ++i) p.spots[i][0] = static_cast<int16_t>(-600 + 300 * i), p.spots[i][1] = 500;
    p.words = words;
    EXPECT_NE(PlayTableRows_SetBytes(PlayWriter_Build({p})), nullptr) << Ball_GetPlayDataError();
    SetPlayState* s = Ball_GetSetPlayState();
    EXPECT_EQ(Ball_StartSetPlayState(s, Ball_MakePlayHandle(0), Ball_GetPlayRecord(0), players_, 1.0f, 1.0f), 1);
    return s;
  }
  // Frames of the runner alone until the play finishes (at most `seconds`);
  // the seconds it took.
  static float RunUntilFinished(SetPlayState* s, float seconds) {
    float t = 0.0f;
    while (!s->finished && t < seconds) {
      GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + kDt);
      Ball_RunSetPlay(s, kDt);
      t += kDt;
    }
    return t;
  }
  static const BEHAVIOR_DESC* TopRow(GAME_ACTOR* a) {
    const BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    return e ? e->row : nullptr;
  }
  GAME_ACTOR* players_[PLAY_SLOTS] = {};
};

// Steps with delay 0 start in the frame of the step before; a delayed one
// waits for its delay; with the ball in the air nothing advances.
// The ball slot's path cursor goes past the points its player has left
// behind (a point behind him along the path's direction), stops at the
// first one ahead, ends past the last, never goes back, and a move starts
// its segment again.
TEST_F(SetPlayRunner, TheSlotPathCursorPassesThePointsItsPlayerHasLeftBehind) {
  constexpr uint64_t kPage = 64 * 1024;
  auto* words = static_cast<uint32_t*>(Window_AllocPages(kPage, 1));
  ASSERT_NE(words, nullptr);
  for (int32_t i = 0; i < 4; ++i) words[i] = PlayWriter_Point(0, 100 * (i + 1));  // z 100 .. 400
  SetPlayState play{};
  play.block.ball_slot = 2;
  play.players[2] = players_[0];
  PLAY_PATH_REQUEST& r = play.block.slots[2].path[0];
  r.points = Window_ToOffset(words);
  r.count = 4;
  r.x_scale = r.z_scale = 1.0f;
  const struct {
    float z;
    int32_t from, to;
  } rows[] = {{250.0f, 0, 2}, {50.0f, 0, 0}, {100.0f, 0, 0}, {500.0f, 1, 4}, {50.0f, 3, 3}};
  for (const auto& c : rows) {
    SCOPED_TRACE(c.z);
    Place(players_[0], 0.0f, c.z);
    r.point_index = c.from;
    r.sub_step = 7;
    Ball_UpdateSlotPathCursor(&play);
    EXPECT_EQ(r.point_index, c.to);
    EXPECT_EQ(r.sub_step, c.to == c.from ? 7 : 0);
  }
  // Without a player at the ball slot nothing moves.
  play.players[2] = nullptr;
  Place(players_[0], 0.0f, 500.0f);
  r.point_index = 0;
  Ball_UpdateSlotPathCursor(&play);
  EXPECT_EQ(r.point_index, 0);
  Window_FreePages(words, kPage);
}

// The nearest sample of a straight path (z 100 .. 400 from the origin, ten
// samples a segment) to the other path's scaled end; past the path's end
// its last sample; a path without points samples its origin.
TEST_F(SetPlayRunner, TheNearestPathPointToAnotherPathsEndIsASampleOfItsSegments) {
  constexpr uint64_t kPage = 64 * 1024;
  auto* words = static_cast<uint32_t*>(Window_AllocPages(kPage, 1));
  ASSERT_NE(words, nullptr);
  for (int32_t i = 0; i < 4; ++i) words[i] = PlayWriter_Point(0, 100 * (i + 1));
  PLAY_PATH_REQUEST path{};
  path.points = Window_ToOffset(words);
  path.count = 4;
  path.x_scale = path.z_scale = 1.0f;
  PLAY_PATH_REQUEST other{};
  other.points = Window_ToOffset(words + 8);
  other.count = 1;
  other.x_scale = 1.0f;
  other.z_scale = 2.0f;
  const struct {
    int32_t x, z;
    int32_t segment, sample;
    float at_z;
  } rows[] = {{40, 115, 2, 3, 230.0f}, {-40, 115, 2, 3, 230.0f}, {0, 450, 3, 9, 0.0f}, {0, -20, 0, 0, 0.0f}};
  for (const auto& c : rows) {
    SCOPED_TRACE(c.z);
    words[8] = PlayWriter_Point(c.x, c.z);
    BALL_NEAREST_PATH_POINT r{&other, {}, -1, -1};
    Ball_FindNearestPathPoint(&path, &r);
    EXPECT_EQ(r.segment, c.segment);
    EXPECT_EQ(r.sample, c.sample);
    float at[4], tangent[4];
    Ball_EvaluatePlayPath(&path, c.segment, 0.1f * static_cast<float>(c.sample), at, tangent);
    EXPECT_FLOAT_EQ(r.point[2], at[2]);
    if (c.at_z > 0.0f) EXPECT_NEAR(r.point[2], c.at_z, 1e-3f);
    EXPECT_NEAR(r.point[0], 0.0f, 1e-3f);
  }
  PLAY_PATH_REQUEST empty{};
  empty.origin_x = 30;
  empty.origin_z = -60;
  empty.x_scale = empty.z_scale = 1.0f;
  BALL_NEAREST_PATH_POINT r{&other, {}, -1, -1};
  Ball_FindNearestPathPoint(&empty, &r);
  EXPECT_EQ(r.segment, 0);
  EXPECT_NEAR(r.point[0], 30.0f, 1e-3f);
  EXPECT_NEAR(r.point[2], -60.0f, 1e-3f);
  Window_FreePages(words, kPage);
}

TEST_F(SetPlayRunner, ZeroDelayStepsStartTogetherAndAFlyingBallHoldsThePlay) {
  std::vector<uint32_t> w;
  PlayWriter_Move(&w, 1, 0.0f, {{0, 300}});
  PlayWriter_Move(&w, 2, 0.0f, {{200, 300}});
  PlayWriter_Move(&w, 3, 0.5f, {{400, 300}});
  PlayWriter_End(&w, 0.0f);
  SetPlayState* s = Begin(w);
  Ball_GetCurrentBall()->state = 7;  // loose
  Ball_RunSetPlay(s, kDt);
  EXPECT_EQ(s->word_index, 0);
  EXPECT_EQ(s->step_time, 0.0f) << "no time passes";
  Ball_GetCurrentBall()->state = 1;
  Ball_RunSetPlay(s, kDt);
  EXPECT_EQ(s->block.slots[1].role_state, PLAY_ROLE_ACTING);
  EXPECT_EQ(s->block.slots[2].role_state, PLAY_ROLE_ACTING);
  EXPECT_EQ(s->block.slots[3].role_state, PLAY_ROLE_IDLE) << "its delay has not passed";
  EXPECT_EQ(TopRow(players_[1]), &Behavior_StrollToPoint);
  EXPECT_EQ(s->block.slots[2].target[0], 200.0f);
  for (int32_t f = 0; f < 29; ++f) Ball_RunSetPlay(s, kDt);
  EXPECT_EQ(s->block.slots[3].role_state, PLAY_ROLE_IDLE);
  Ball_RunSetPlay(s, kDt);
  EXPECT_EQ(s->block.slots[3].role_state, PLAY_ROLE_ACTING);
}

// END waits for walking players at most 5 s; a player on his target is
// done at once; a step for a busy slot aborts after 10 s.
TEST_F(SetPlayRunner, EndWaitsAtMostFiveSecondsAndABusySlotAbortsAfterTen) {
  std::vector<uint32_t> w;
  PlayWriter_Move(&w, 1, 0.0f, {{0, 900}});
  PlayWriter_End(&w, 0.0f);
  SetPlayState* s = Begin(w);
  EXPECT_NEAR(RunUntilFinished(s, 20.0f), 5.0f, 2 * kDt) << "nobody walks without frames";
  s = Begin(w);
  Ball_RunSetPlay(s, kDt);
  Place(players_[1], 10.0f, 880.0f);  // within 45.72 of (0, 900)
  EXPECT_LE(RunUntilFinished(s, 20.0f), 2 * kDt);
  w.clear();
  PlayWriter_Move(&w, 1, 0.0f, {{0, 900}});
  PlayWriter_Move(&w, 1, 0.0f, {{0, 100}});
  PlayWriter_End(&w, 0.0f);
  s = Begin(w);
  Place(players_[1], 400.0f, 300.0f);
  EXPECT_NEAR(RunUntilFinished(s, 20.0f), 10.0f, 2 * kDt);
  EXPECT_EQ(s->block.slots[1].target[2], 900.0f) << "the second move never started";
}

// A move for the ball holder in an animation that locks the ball aborts at
// once; a foreign holder (a computer opponent) breaks the play.
TEST_F(SetPlayRunner, HeldBallMoveAbortsAndAForeignHolderBreaksThePlay) {
  std::vector<uint32_t> w;
  PlayWriter_Move(&w, 0, 0.0f, {{0, 900}});
  PlayWriter_End(&w, 0.0f);
  SetPlayState* s = Begin(w);
  players_[0]->anim_state->state_flags |= 0x40u;
  Ball_RunSetPlay(s, kDt);
  EXPECT_EQ(s->finished, 1);
  EXPECT_EQ(s->word_index, 0);
  players_[0]->anim_state->state_flags &= ~0x40u;
  s = Begin(w);
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Away(), 1));
  Ball_RunSetPlay(s, kDt);
  EXPECT_EQ(s->finished, 1);
  EXPECT_EQ(s->word_index, 0);
}

// A pass to a receiver without a path aims at his target, also as a lead
// pass; the passer waits to pass to it.
TEST_F(SetPlayRunner, APassToAPathlessReceiverAimsAtHisTarget) {
  for (int32_t kind : {0, 1}) {
    std::vector<uint32_t> w;
    PlayWriter_Pass(&w, 0, 2, 0.0f, kind, 3);
    PlayWriter_End(&w, 0.0f);
    SetPlayState* s = Begin(w);
    Ball_RunSetPlay(s, kDt);
    ASSERT_EQ(TopRow(players_[0]), &BEHAVIOR_WAIT_PASS_OPTIONS) << kind;
    const auto* p = Behavior_GetParams<BEHAVIOR_WAIT_PASS_OPTIONS_PARAMS>(Behavior_GetTop(players_[0]));
    EXPECT_EQ(p->count, 1);
    EXPECT_EQ(p->entries[0].spot[0], 0.0f) << kind;  // slot 2's start spot
    EXPECT_EQ(p->entries[0].spot[2], 500.0f) << kind;
    EXPECT_EQ(static_cast<GAME_ACTOR*>(p->entries[0].receiver), players_[2]);
    EXPECT_EQ(s->block.slots[2].lead_target_valid, 0);
    EXPECT_EQ(s->block.slots[2].role_state, PLAY_ROLE_RECEIVER);
    EXPECT_EQ(s->block.ball_slot, 2);
  }
}

// A hand-off partner with a choice takes it by his shot range: a
// close-range shooter keeps the first point as his target, a long-range one
// goes to the second; a partner without a choice makes no draw.
TEST_F(SetPlayRunner, AChoicePartnerTakesHisPointByHisShotRange) {
  struct CASE {
    int32_t type, r31, r32_33;
    float target_x;
    bool draws;
  };
  const CASE cases[] = {
      {5, 99, 25, 20.0f, true},   // rating 31 only: always kind 1
      {5, 25, 99, 40.0f, true},   // ratings 32 and 33 only: never kind 1
      {2, 25, 99, 20.0f, false},  // no choice
  };
  Player_SetGameFlags(0, 1);  // ratings read through the per-game cache
  for (const CASE& c : cases) {
    std::vector<uint32_t> w;
    PlayWriter_Screen(&w, PLAY_KIND_SCREEN_HANDOFF, 1, 0.0f, 0, {{10, 10}}, {},
                      {{30, 30}}, {{2, c.type, 0, 0, {{50, 50}}, {{20, 600}, {40, 700}}}}, 0, 0);
    PlayWriter_End(&w, 0.0f);
    SetPlayState* s = Begin(w);
    PLAYER_GAME_STATE* g = Player_GetActorGameState(players_[2]);
    g->rating_cache[31] = c.r31;
    g->rating_cache[32] = g->rating_cache[33] = c.r32_33;
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    Ball_RunSetPlay(s, kDt);
    EXPECT_EQ(s->block.slots[2].second_target[0], c.target_x) << c.type << " " << c.r31;
    EXPECT_EQ(draw_count::DrawsSince(before) > 0, c.draws) << c.type << " " << c.r31;
  }
}

// A lead pass to a receiver on a path aims at the path's point the lead
// count before its end (a count past the path: the first segment's end),
// which becomes the receiver's lead point; a pass option of the keep entry
// alone waits with no receivers and the keep flag.
TEST_F(SetPlayRunner, ALeadPassMeetsTheReceiverOnHisPathAndAKeepOnlyOptionHasNoTargets) {
  std::vector<uint32_t> w;
  PlayWriter_Move(&w, 2, 0.0f, {{0, 700}, {300, 900}});
  PlayWriter_Pass(&w, 0, 2, 0.0f, 1, 5);
  PlayWriter_End(&w, 0.0f);
  SetPlayState* s = Begin(w);
  Ball_RunSetPlay(s, kDt);
  const PLAY_SLOT& r = s->block.slots[2];
  ASSERT_EQ(r.lead_target_valid, 1);
  const auto* p = Behavior_GetParams<BEHAVIOR_WAIT_PASS_OPTIONS_PARAMS>(Behavior_GetTop(players_[0]));
  EXPECT_EQ(p->entries[0].spot[0], r.lead_target[0]);
  EXPECT_EQ(p->entries[0].spot[2], r.lead_target[2]);
  EXPECT_EQ(p->entries[0].target[2], 900.0f) << "the target stays the path's end";
  EXPECT_NEAR(r.lead_target[2], 700.0f, 1.0f) << "segment 0 ends at the first point";
  w.clear();
  PlayWriter_PassOption(&w, 0, 0.0f, {{5, 2, 0, 0}});
  PlayWriter_End(&w, 0.0f);
  s = Begin(w);
  Ball_RunSetPlay(s, kDt);
  p = Behavior_GetParams<BEHAVIOR_WAIT_PASS_OPTIONS_PARAMS>(Behavior_GetTop(players_[0]));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 0);
  EXPECT_EQ(p->give_up_early, 1);
  EXPECT_EQ(s->block.option_phase, PLAY_OPTION_KEEP);
}

// A pass option with the keep entry: once every receiver has reached his
// target the keep branch is taken 0.5 s later while the handler still
// holds the ball; a receiver's catch takes his branch instead.
TEST_F(SetPlayRunner, TheKeepOptionWaitsHalfASecondAfterTheReceiversArrive) {
  std::vector<uint32_t> w;
  const int32_t branch = 3;  // the keep branch: the first END; the receiver's: the second
  PlayWriter_PassOption(&w, 0, 0.0f, {{1, branch + 1, 0, 0}, {5, branch, 0, 0}});
  PlayWriter_End(&w, 0.0f);
  PlayWriter_End(&w, 0.0f);
  for (bool catches : {false, true}) {
    SetPlayState* s = Begin(w);
    Place(players_[1], -300.0f, 500.0f);
    Ball_RunSetPlay(s, kDt);
    ASSERT_EQ(s->block.option_phase, PLAY_OPTION_KEEP);
    const float arrived = GameTimer_GetRootSeconds();
    if (catches) Ball_AttachToActor(Ball_GetCurrentBall(), players_[1]);
    Ball_RunSetPlay(s, kDt);
    EXPECT_EQ(s->block.option_time, arrived);
    for (int32_t f = 0; f < 30 && s->block.option_phase != PLAY_OPTION_NONE; ++f) {
      GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + kDt);
      Ball_RunSetPlay(s, kDt);
    }
    EXPECT_EQ(s->block.option_phase, PLAY_OPTION_NONE);
    if (catches) {
      EXPECT_EQ(s->word_index, branch + 1);
      EXPECT_EQ(s->block.ball_slot, 1);
    } else {
      EXPECT_GT(GameTimer_GetRootSeconds() - arrived, 0.5f);
      EXPECT_EQ(s->word_index, branch);
    }
    Ball_AttachToActor(Ball_GetCurrentBall(), players_[0]);
  }
}

// A hand-off screen: the screener walks his path; short of its last point
// the option waits; once he is there the option is taken by who holds the
// ball: the hand-off partner (he becomes the handler, the screener goes on
// along his hand-off path, option word 0) or the screener (option word 1).
TEST_F(SetPlayRunner, TheScreenOptionIsTakenAtTheScreenersLastPointByTheHolder) {
  std::vector<uint32_t> head;
  PlayWriter_Screen(&head, PLAY_KIND_SCREEN_HANDOFF, 0, 0.0f, 0, {{-300, 600}, {0, 700}}, {}, {{100, 800}},
                    {{2, 0, 0, 0, {{0, 650}}, {}}}, 0, 0);
  const int32_t after = static_cast<int32_t>(head.size());
  head.back() = (static_cast<uint32_t>(after) & 0x7FFu) | ((static_cast<uint32_t>(after) + 1u) << 11);
  std::vector<uint32_t> w = head;
  PlayWriter_End(&w, 0.0f);  // taken
  PlayWriter_End(&w, 0.0f);  // kept
  for (bool handed : {false, true}) {
    SetPlayState* s = Begin(w);
    Ball_RunSetPlay(s, kDt);
    ASSERT_EQ(s->block.option_phase, PLAY_OPTION_SCREEN);
    Place(players_[0], -300.0f, 600.0f);  // on his first point: not the last
    Ball_RunSetPlay(s, kDt);
    EXPECT_EQ(s->block.option_phase, PLAY_OPTION_SCREEN) << handed;
    if (handed) Ball_AttachToActor(Ball_GetCurrentBall(), players_[2]);
    Place(players_[0], 20.0f, 690.0f);  // within reach of the last
    Ball_RunSetPlay(s, kDt);
    EXPECT_EQ(s->block.option_phase, PLAY_OPTION_NONE) << handed;
    EXPECT_EQ(s->word_index, handed ? after : after + 1);
    EXPECT_EQ(s->block.ball_slot, handed ? 2 : 0);
    EXPECT_EQ(s->block.slots[0].target[0], handed ? 100.0f : 0.0f) << "the hand-off path's end";
    Ball_AttachToActor(Ball_GetCurrentBall(), players_[0]);
  }
}

// A play is over, whoever runs it, by its shot, an opponent's ball (also a
// human opponent's) or a dead ball once the play had the ball in play; a
// dead ball before that (an inbound play called at the stoppage) and a
// loose ball keep it.
TEST_F(SetPlayRunner, AShotATurnoverOrADeadBallEndsThePlay) {
  struct CASE {
    const char* what;
    int32_t state;
    bool live_first, opponent, human, ends;
  };
  const CASE cases[] = {
      {"shot", 3, false, false, false, true},
      {"out of play after live", 8, true, false, false, true},
      {"dead after live", 9, true, false, false, true},
      {"dead before live", 9, false, false, false, false},
      {"loose", 7, true, false, false, false},
      {"computer opponent holds", 1, true, true, false, true},
      {"human opponent holds", 1, true, true, true, true},
  };
  std::vector<uint32_t> w;
  PlayWriter_Move(&w, 1, 7.0f, {{0, 900}});
  PlayWriter_End(&w, 0.0f);
  GAME_ACTOR* opponent = Slot(Away(), 1);
  for (const CASE& c : cases) {
    SetPlayState* s = Begin(w);
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (!c.live_first) ball->state = c.state;
    Ball_EndSetPlayWhenOver(s);
    if (c.opponent) {
      opponent->controller->user_slot = c.human ? 0 : -1;
      Ball_AttachToActor(ball, opponent);
    } else {
      ball->state = c.state;
    }
    EXPECT_EQ(Ball_EndSetPlayWhenOver(s), c.ends ? 1 : 0) << c.what;
    Ball_RunSetPlay(s, kDt);
    EXPECT_EQ(s->finished, c.ends ? 1 : 0) << c.what;
    opponent->controller->user_slot = -1;
    Ball_AttachToActor(ball, players_[0]);
  }
}

// A step whose player never gets the ball and an option nobody takes each
// end the play after 10 s of waiting.
TEST_F(SetPlayRunner, AStepOrAnOptionThatCannotGoOnEndsThePlayAfterTenSeconds) {
  std::vector<uint32_t> w;
  PlayWriter_SlotStep(&w, PLAY_KIND_SHOOT, 3, 0.0f, 0.0f);  // slot 3 never holds the ball
  PlayWriter_End(&w, 0.0f);
  SetPlayState* s = Begin(w);
  EXPECT_NEAR(RunUntilFinished(s, 20.0f), 10.0f, 2 * kDt);
  EXPECT_EQ(s->word_index, 0);
  w.clear();
  PlayWriter_PassOption(&w, 0, 0.0f, {{2, 2, 0, 0}});
  PlayWriter_End(&w, 0.0f);
  s = Begin(w);
  EXPECT_NEAR(RunUntilFinished(s, 20.0f), 10.0f, 2 * kDt) << "no frames: the pass is never made";
  EXPECT_EQ(s->block.option_phase, PLAY_OPTION_PASS);
}

// The handler who used a screen passes next: as a no-wait partner (type 4)
// he is free for his pass once the screen has started, and the pass starts
// after its delay; as a partner of any other type he stays bound, his pass
// waits and the play aborts after 10 s of waiting without it.
TEST_F(SetPlayRunner, OnlyANoWaitScreenPartnerIsFreeForHisNextStep) {
  for (int32_t type : {4, 2, 0}) {
    SCOPED_TRACE(type);
    std::vector<uint32_t> w;
    const std::vector<PLAY_WRITER_POINT> point = type == 0 ? std::vector<PLAY_WRITER_POINT>{}
                                                           : std::vector<PLAY_WRITER_POINT>{{-200, 760}};
    PlayWriter_Screen(&w, PLAY_KIND_SCREEN, 1, 0.0f, 0, {{-300, 600}}, {{0, type, 90, 0, {{-500, 640}}, point}});
    const int32_t pass_at = static_cast<int32_t>(w.size());
    PlayWriter_Pass(&w, 0, 2, 0.5f, 0, 0);
    PlayWriter_End(&w, 0.0f);
    SetPlayState* s = Begin(w);
    Ball_RunSetPlay(s, kDt);
    ASSERT_EQ(s->word_index, pass_at) << "the screen started";
    EXPECT_EQ(s->block.slots[0].role_state, PLAY_ROLE_SCREEN_PARTNER);
    EXPECT_EQ(s->block.slots[0].no_wait, type == 4 ? 1 : 0);
    const float took = RunUntilFinished(s, 1.0f);
    if (type == 4) {
      EXPECT_EQ(s->block.slots[0].role_state, PLAY_ROLE_PASSER);
      EXPECT_EQ(s->word_index, pass_at + 1) << "the pass started";
      EXPECT_EQ(TopRow(players_[0]), &BEHAVIOR_WAIT_PASS_OPTIONS);
      EXPECT_EQ(s->block.ball_slot, 2);
      continue;
    }
    EXPECT_EQ(s->block.slots[0].role_state, PLAY_ROLE_SCREEN_PARTNER);
    EXPECT_EQ(s->word_index, pass_at) << "the pass waits for the bound partner";
    // The wait clock runs from the delay's end; the limit is on it minus
    // the delay: 0.5 + 10.5 s.
    EXPECT_NEAR(took + RunUntilFinished(s, 20.0f), 11.0f, 3 * kDt) << "aborted after 10 s of waiting";
    EXPECT_EQ(s->finished, 1);
    EXPECT_EQ(s->word_index, pass_at);
  }
}

}  // namespace set_play_runner_test

#include "engine/math/random.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/plays/play_book.h"
#include "gameplay/ball/flow/play_practice.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/players/order/game_order.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/small_roster_fixture.h"

namespace set_play_runner_test {

// A game started through the game start's order whose home team (id 41)
// has the shipped plays in its play book: its offence in the set-play
// phase calls one for the ball holder and runs it in the match frames.
class SetPlayMatch : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips_;
  void SetUp() override {
    GAME_START_TEST::SetUp();
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    static const std::vector<uint8_t> blob = small_roster_fixture::BuildSmallRoster();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0), 1);
    TeamRow(0).team_id = 41;
    ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(PlayWriter_DefaultPlays())), nullptr);
    auto* book = static_cast<PLAYBOOKDATA*>(RosterData_FindPlaybookById(41, nullptr));
    ASSERT_NE(book, nullptr);
    const std::vector<uint32_t> keys = PlayWriter_DefaultKeys();
    for (int32_t s = 0; s < PLAY_BOOK_SLOTS; ++s) book->values[s] = 0;
    for (size_t i = 0; i < keys.size(); ++i) book->values[i] = static_cast<int32_t>(keys[i]);
  }
  void TearDown() override {
    *Ball_GetSetPlayState() = SetPlayState{};
    PlayTableRows_SetBytes({});
    RosterData_ClearWriteLocks();
    RosterData_Init();
    GAME_START_TEST::TearDown();
  }
  struct CALLED_PLAY {
    uint32_t handle = 0;      // of the first row play called
    int32_t reached = 0;      // the last word index its steps reached
    int32_t arrivals = 0;     // slots sent to a spot whose player got there
    bool core_agrees = true;  // the actor core's play spots were the slots' targets
    bool screened = false;    // slot 0 was a screen's partner
    bool handler_passed = false;  // slot 0 then became a pass step's passer
    std::vector<float> at;    // the ten players' positions at its end
  };
  // Runs the first row play the offence calls until it finishes or another
  // play replaces it (at most `seconds`).
  CALLED_PLAY RunCalledPlay(uint32_t seed, float seconds = 30.0f) {
    TEAM_GAME_RECORD* o = StartLivePossession(seed);
    // The possession settles first (its start sets the phase; the holder
    // waits with the ball meanwhile), then the offence goes into its set
    // play.
    Behavior_PushWaitParamTime(Slot(o, 1), 10.0f / 60.0f);
    for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
    TeamAI_SetPossessionPhaseNow(o->control, TEAM_COACH_PHASE_SET_PLAY);
    o->control->play_step = 0;
    SetPlayState* s = Ball_GetSetPlayState();
    *s = SetPlayState{};
    CALLED_PLAY r;
    bool sent[PLAY_SLOTS] = {};
    bool arrived[PLAY_SLOTS] = {};
    for (int32_t f = 0; f < static_cast<int32_t>(60.0f * seconds); ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      if (!r.handle && s->data) r.handle = s->play;
      if (!r.handle) continue;
      if (s->play != r.handle || !s->data || s->finished) break;
      r.reached = s->word_index;
      const int32_t role0 = s->block.slots[0].role_state;
      r.screened = r.screened || role0 == PLAY_ROLE_SCREEN_PARTNER;
      r.handler_passed = r.handler_passed || (r.screened && role0 == PLAY_ROLE_PASSER);
      for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
        float spot[4];
        Actor_GetPlayTargetPoint(spot, s->players[i]);
        if (spot[0] != s->block.slots[i].target[0] || spot[2] != s->block.slots[i].target[2]) r.core_agrees = false;
        const bool moving = s->block.slots[i].role_state == PLAY_ROLE_ACTING;
        if (moving && !Actor_HasReachedPlayTarget(s, s->players[i])) sent[i] = true;
        if (sent[i] && Actor_HasReachedPlayTarget(s, s->players[i])) arrived[i] = true;
      }
    }
    for (bool a : arrived) r.arrivals += a ? 1 : 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      r.at.push_back(a->physics->position[0]), r.at.push_back(a->physics->position[2]);
    return r;
  }
};

// The offence in its set-play phase calls a shipped play for its ball
// holder; the match frames run its steps until the play ends (the actor
// core's play spots are the runner's slot targets throughout), and the
// players it sends to their spots walk there (the default clips drive the
// walk; a play its holder ends early with his shot sends nobody far enough
// to arrive). The seeds call a hand-off play whose screener must take or keep
// the hand-off and screen plays whose pass or shot ends them; each play
// ends, and a second run from the same seed calls the same play and leaves
// every player on the same spot.
TEST_F(SetPlayMatch, EveryCalledPlayEndsInTheMatchFramesTheSameFromOneSeed) {
  int32_t walked = 0;  // seeds whose play saw a player it sent get to his spot
  for (uint32_t seed : {3u, 5u, 6u, 7u, 8u}) {
    const CALLED_PLAY first = RunCalledPlay(seed);
    const PLAY_RECORD* r = Ball_ResolvePlayHandle(first.handle);
    ASSERT_NE(r, nullptr) << "a play of the play data was called, seed " << seed;
    EXPECT_EQ(Ball_GetSetPlayState()->finished, 1) << "seed " << seed << " play " << std::hex << r->key;
    EXPECT_GT(first.reached, 0) << "its steps started, seed " << seed;
    walked += first.arrivals > 0 ? 1 : 0;
    EXPECT_TRUE(first.core_agrees) << "the actor core reads the running play's spots, seed " << seed;
    TearDown();
    SetUp();
    const CALLED_PLAY again = RunCalledPlay(seed);
    EXPECT_EQ(again.at, first.at) << seed;
    EXPECT_EQ(again.handle, first.handle) << seed;
    EXPECT_EQ(again.reached, first.reached) << seed;
    EXPECT_EQ(again.arrivals, first.arrivals) << seed;
    TearDown();
    SetUp();
  }
  EXPECT_GE(walked, 3) << "players the plays sent got to their spots";
}

// In the match the hand-off play's curling handler (a partner with a
// choice) takes one of his two points, by his rolled shot range, as the
// target he runs to once the hand-off is taken. Which seeds call that play
// follows every draw of the frames before it, so the seeds are searched;
// between them both points are taken.
TEST_F(SetPlayMatch, TheHandOffPartnerTakesOneOfHisTwoPoints) {
  int32_t hand_offs = 0;
  bool near = false, far = false;
  for (uint32_t seed = 1; seed <= 20 && !(near && far); ++seed) {
    const CALLED_PLAY run = RunCalledPlay(seed, 1.0f);
    const PLAY_RECORD* r = Ball_ResolvePlayHandle(run.handle);
    if (r && r->key == 0x100Au) {
      SCOPED_TRACE(seed);
      ++hand_offs;
      const SetPlayState* s = Ball_GetSetPlayState();
      EXPECT_EQ(s->block.option_phase, PLAY_OPTION_SCREEN);
      const float x = std::fabs(s->block.slots[0].second_target[0]);
      EXPECT_TRUE(x == 340.0f || x == 100.0f) << x;
      near = near || x == 100.0f;
      far = far || x == 340.0f;
    }
    TearDown();
    SetUp();
  }
  EXPECT_GT(hand_offs, 0) << "some seed calls the hand-off play";
  EXPECT_TRUE(near && far) << "each of the two points is taken";
}

// In the match the pick plays' handler uses the screen and then makes the
// play's pass: as the screen's no-wait partner he is free for it. Which
// seeds call a pick play follows the frames before it, so the seeds are
// searched.
TEST_F(SetPlayMatch, APickPlaysHandlerPassesAfterUsingTheScreen) {
  int32_t picks = 0, passed = 0;
  for (uint32_t seed = 1; seed <= 24 && passed == 0; ++seed) {
    const CALLED_PLAY run = RunCalledPlay(seed, 8.0f);
    const PLAY_RECORD* r = Ball_ResolvePlayHandle(run.handle);
    if (r && (r->key == 0x1001u || r->key == 0x1002u)) {
      SCOPED_TRACE(seed);
      ++picks;
      EXPECT_TRUE(run.screened) << "the handler was the screen's partner";
      passed += run.handler_passed ? 1 : 0;
    }
    TearDown();
    SetUp();
  }
  EXPECT_GT(picks, 0) << "some seed calls a pick play";
  EXPECT_GT(passed, 0) << "the handler's pass step started after the screen";
}

// A play-practice run without a stored call takes one of the practising
// team's play book, binds its roles to the team's players (the play's
// handler gets the ball on the handler's start spot), stores the bound call
// and starts it as the offence's team play; the next run keeps the play.
TEST_F(SetPlayMatch, APracticeRunTakesAPlayOfTheBookBindsItsRolesAndStartsIt) {
  Util_GetGameRandomGenerator().Seed(4);
  Player_StartGame(1);
  PLAY_PRACTICE_STATE* p = Ball_GetPlayPractice();
  *p = PLAY_PRACTICE_STATE{};
  p->first_side = 1;
  Ball_StartPlayPractice();
  const uint32_t call = p->play_call;
  ASSERT_NE(call, 0u) << "a play of the book";
  bool in_book = false;
  for (int32_t s = 0; s < PLAY_BOOK_SLOTS; ++s)
    in_book = in_book || (Ball_FindPlayBookPlay(41, s) & 0xFFFFFu) == (call & 0xFFFFFu);
  EXPECT_TRUE(in_book);
  const PLAY_RECORD* play = Ball_ResolvePlayHandle(call);
  ASSERT_NE(play, nullptr);
  TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  ASSERT_EQ(o, Home());
  ASSERT_NE(o->control, nullptr);
  EXPECT_EQ(static_cast<uint32_t>(o->control->called_play), call) << "the team play started with the bound call";
  EXPECT_EQ(o->control->phase, 3);
  int32_t h = Ball_PlayHandlerSlot(play);
  if (h > 4) h = 0;
  const GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->team, o);
  EXPECT_FLOAT_EQ(holder->physics->position[0], static_cast<float>(play->spots[h][0]));
  EXPECT_FLOAT_EQ(holder->physics->position[2], static_cast<float>(play->spots[h][1]));
  Ball_SetUpPlayPractice();
  EXPECT_EQ(p->play_call & 0xFFFFFu, call & 0xFFFFFu) << "the stored play runs again";
  *p = PLAY_PRACTICE_STATE{};
}

}  // namespace set_play_runner_test
