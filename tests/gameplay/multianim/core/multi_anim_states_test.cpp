#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/ball_grip.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/core/offball_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace multi_anim_states_test {
namespace {

using clip_fixture::Plain;
using clip_fixture::WINDOW_MULTI;
using match_fixture::MATCH_TEST;

GAME_ACTOR* g_holder = nullptr;
int32_t g_ball_state = 0;
GAME_ACTOR* Holder() { return g_holder; }
int32_t BallState() { return g_ball_state; }
// Every part stands on slot 0's spot: the hands of a pair meet.
int32_t SamePlace(const ANIM_MULTI_CLIP*, int32_t, float, float out[2], int32_t* heading) {
  out[0] = out[1] = 0.0f;
  *heading = 0;
  return 1;
}

class MultiAnimStates : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Actor_AttachCollisionBodies(0);
    GameTimer_InitRoot();
    g_holder = nullptr;
    g_ball_state = 0;
    MULTIANIM_SEAMS s{};
    s.Ball_GetHolder = Holder;
    s.Ball_GetState = BallState;
    s.Rules_GetLayoutPlacement = SamePlace;
    MultiAnim_SetSeams(&s);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetGripHands();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // A started two-player group in the state.
  MULTI_ANIM_MATCH StartPair(const WINDOW_MULTI& clip, const MULTI_ANIM_UTIL* u, const ANIM_STATE_DESC* state,
                             GAME_ACTOR* a, GAME_ACTOR* b) {
    candidate_ = MULTI_ANIM_CANDIDATE{};
    MULTI_ANIM_MATCH m{};
    m.candidate = &candidate_;
    m.list.resource = clip.Multi();
    m.list.count = 2;
    m.list.actors[0] = a, m.list.actors[1] = b;
    m.list.rate = 1.0f;
    m.list.blend_time = 0.3f;
    m.list.correction_window = 0.5f;
    m.alignment.scale = 1.0f;
    EXPECT_EQ(MultiAnim_StartMatch(u, &m, state, nullptr), 1);
    return m;
  }
  MULTI_ANIM_CANDIDATE candidate_{};
};

TEST_F(MultiAnimStates, AContactWeightIsOneAtNearAndZeroAtFar) {
  for (const MULTIANIM_CONTACT_JOINT& row : HANDOFF_CONTACT_JOINTS) {
    EXPECT_EQ(MultiAnim_ContactWeight(row, 0.0f), 1.0f);
    EXPECT_EQ(MultiAnim_ContactWeight(row, row.near), 1.0f) << row.joint;
    EXPECT_EQ(MultiAnim_ContactWeight(row, row.far), 0.0f) << row.joint;
    EXPECT_NEAR(MultiAnim_ContactWeight(row, (row.near + row.far) * 0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(MultiAnim_ContactWeight(row, row.far + 100.0f), 0.0f);
  }
}

TEST_F(MultiAnimStates, CandidateFlagBitTwoLeavesTheHandsAlone) {
  WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(2, Plain(61, 21)));
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  for (uint32_t flags : {0u, 4u}) {
    MULTI_ANIM_MATCH m = StartPair(clip, MultiAnim_GetContactUtil(), &MULTIANIM_STATE_CONTACT, a, b);
    MultiAnim_GetContactParticipant(a)->candidate_flags = flags;
    for (GAME_ACTOR* x : {a, b})
      for (ANIM_REACH_CHANNEL& c : x->anim_state->reach_channels) c = ANIM_REACH_CHANNEL{};
    MultiAnim_UpdateContactState(a);
    const int32_t touched = a->anim_state->reach_channels[0].stamp != 0 || a->anim_state->reach_channels[0].state != 0 ||
                            b->anim_state->reach_channels[1].state != 0;
    EXPECT_EQ(touched, flags ? 0 : 1) << flags;
    MultiAnim_EndGroup(MultiAnim_GetContactUtil(), m.list.actors[0], 1);
  }
}

TEST_F(MultiAnimStates, BallStatesOfAShotOrADeadBallEndAnOffBallMoveAndAPassInFlightDoesNot) {
  WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(2, Plain(61)));
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* d = Slot(Away(), 2);
  for (int32_t state = 0; state <= 9; ++state) {
    StartPair(clip, MultiAnim_GetOffBallUtil(), &MULTIANIM_STATE_OFFBALL, a, d);
    g_ball_state = state;
    MultiAnim_UpdateOffBallState(d);
    const int32_t ends = state == 2 || state == 3 || state == 4 || state >= 7;
    EXPECT_EQ(a->anim_state->desc != &MULTIANIM_STATE_OFFBALL, ends != 0) << state;
    EXPECT_EQ(d->anim_state->desc != &MULTIANIM_STATE_OFFBALL, ends != 0) << state;
    if (!ends) MultiAnim_EndGroup(MultiAnim_GetOffBallUtil(), a, 1);
  }
}

TEST_F(MultiAnimStates, AHumanDefenderBreaksAwayOnlyBeyondAQuarterTurnOrByTheButton) {
  WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(2, Plain(61)));
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* d = Slot(Away(), 2);
  g_holder = Slot(Home(), 1);  // the away side defends
  const struct {
    float magnitude;
    int32_t angle;
    uint32_t buttons;
    int32_t breaks;
  } cases[] = {
      {1.0f, 0x4000, 0, 0}, {1.0f, 0x4001, 0, 1}, {1.0f, -0x4000, 0, 0}, {1.0f, -0x4001, 0, 1},
      {0.8f, 0x8000, 0, 1}, {0.79f, 0x8000, 0, 0}, {0.5f, 0, 1, 1},
  };
  for (const auto& c : cases) {
    StartPair(clip, MultiAnim_GetOffBallUtil(), &MULTIANIM_STATE_OFFBALL, a, d);
    d->physics->velocity[0] = 0.0f, d->physics->velocity[2] = 5.0f;  // moving along +z
    d->controller->stick_magnitude = c.magnitude;
    d->controller->stick_angle = c.angle & 0xFFFF;
    d->controller->buttons = c.buttons;
    MultiAnim_UpdateOffBallState(d);
    const MULTI_ANIM_PARTICIPANT* p = MultiAnim_GetOffBallParticipant(d);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->next == d, c.breaks != 0) << c.angle << " " << c.magnitude;
    d->controller->stick_magnitude = 0.0f, d->controller->buttons = 0;
    MultiAnim_EndGroup(MultiAnim_GetOffBallUtil(), a, 1);
    MultiAnim_EndGroup(MultiAnim_GetOffBallUtil(), d, 1);
  }
}

TEST_F(MultiAnimStates, AnOffBallMoveIsActiveOnlyWithBothValues) {
  WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(2, Plain(61)));
  GAME_ACTOR* a = Slot(Home(), 3);
  GAME_ACTOR* d = Slot(Away(), 3);
  for (const int32_t value_b : {0, 7}) {
    MULTI_ANIM_CANDIDATE c{};
    MULTI_ANIM_MATCH m{};
    m.candidate = &c;
    m.list.resource = clip.Multi();
    m.list.count = 2;
    m.list.actors[0] = a, m.list.actors[1] = d;
    m.lead = 1;
    ASSERT_EQ(MultiAnim_StartOffBallMove(&m, 3, value_b), 1);
    EXPECT_EQ(MultiAnim_IsOffBallMoveActive(a), value_b ? 1 : 0);
    EXPECT_EQ(MultiAnim_GetOffBallParticipant(d)->lead_mark, 1);
    EXPECT_EQ(MultiAnim_GetOffBallParticipant(a)->lead_mark, 0);
    EXPECT_NE(a->anim_state->flag_word2 & 2u, 0u);
    MultiAnim_EndGroup(MultiAnim_GetOffBallUtil(), a, 1);
  }
}

TEST_F(MultiAnimStates, TheGripGoesToAHolderWithBothBitsWhoIsNotBlending) {
  GAME_ACTOR* h = Slot(Home(), 1);
  g_holder = h;
  ANIM_PLAYER* p = h->anim_player;
  ASSERT_NE(p, nullptr);
  const struct {
    uint32_t bits;
    float blend;
    int32_t grip;
  } cases[] = {{3u, 0.0f, 1}, {3u, 0.5f, 0}, {1u, 0.0f, 0}, {2u, 0.0f, 0}, {3u | 0x100000u, 0.0f, 0}};
  ANIM_JOINT* kept_old = p->old_pose;
  for (const auto& c : cases) {
    h->anim_state->flag_word1 = (h->anim_state->flag_word1 & ~0x100003u) | c.bits;
    p->blend_weight = c.blend;
    p->old_pose = c.blend > 0.0f ? p->pose : kept_old;
    MultiAnim_SelectGripHolder();
    EXPECT_EQ(MultiAnim_GetGripHolder() == h, c.grip != 0) << std::hex << c.bits << " " << c.blend;
  }
  p->old_pose = kept_old;
  p->blend_weight = 0.0f;
  // The player-state pass selects and places, in its order.
  static std::vector<std::string> heard;
  heard.clear();
  MultiAnim_SetPlayerStatesTrace([](const char* step) { heard.emplace_back(step); });
  h->anim_state->flag_word1 = (h->anim_state->flag_word1 & ~0x100000u) | 3u;
  MultiAnim_UpdatePlayerStates();
  MultiAnim_SetPlayerStatesTrace(nullptr);
  EXPECT_EQ(MultiAnim_GetGripHolder(), h);
  const std::vector<std::string> order = {"MultiAnim_SelectGripHolder",  "MultiAnim_PlaceGripHands",
                                          "MultiAnim_CompleteDirectedCut", "MultiAnim_UpdateDoubleTeams",
                                          "MultiAnim_StartBoxOuts",        "MultiAnim_UpdateLaneCount",
                                          "MultiAnim_StepAllReactionSlots"};
  EXPECT_EQ(heard, order);
  h->anim_state->flag_word1 &= ~3u;
}

}  // namespace
}  // namespace multi_anim_states_test
