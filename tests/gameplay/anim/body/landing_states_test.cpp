/*
 * Checks what follows a landing lead-in: its two words, side and kind, select situation bits, and
 * these decide which follow-up clips fit. Finishing the lead-in leads to a group turn with a
 * partner, to a single landing, or back to the requested move when the words are out of range. The
 * fixture puts its own clips into the global follow-up table, so a test can tell from the playing
 * clip which row and variant was picked. The later tests cover the turn rate per frame and what
 * the exit reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/random.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace landing_states_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

TEST(LandingStates, SituationBitsFromTheLeadInWords) {
  struct CASE {
    int32_t word0, word1;
    uint32_t bits;  // 0: none
  } cases[] = {
      {0, 1, 0xa000u}, {1, 1, 0xc000u}, {0, 2, 0x12000u}, {1, 2, 0x14000u},
      {0, 0, 0},       {0, 3, 0},       {2, 1, 0},        {-1, 2, 0},
  };
  for (const CASE& c : cases) {
    // Starting at 7 shows that a hit overwrites both outputs, as those low bits would survive if
    // the result were merged in.
    uint32_t mask = 7, value = 7;
    EXPECT_EQ(Anim_GetLandingSituationBits(&mask, &value, c.word0, c.word1), c.bits ? 1 : 0) << c.word0 << c.word1;
    if (!c.bits) continue;
    EXPECT_EQ(mask, c.bits);
    EXPECT_EQ(value, c.bits);
  }
}

TEST(LandingStates, MirroredFlagsSwapTheSideBitPairs) {
  struct CASE {
    uint32_t plain, mirrored;
  } cases[] = {
      {0xa000u, 0xc000u}, {0x16000u, 0x16000u}, {0x40u, 0x80u},   {0x80u, 0x40u},
      {0x100u, 0x200u},   {0x800u, 0x400u},     {0x1000u, 0x1000u}, {0x8000u, 0x8000u},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(Anim_MirrorLandingFlags(c.plain), c.mirrored) << std::hex << c.plain;
    EXPECT_EQ(Anim_MirrorLandingFlags(c.mirrored), c.plain);
  }
}

// The services are plain function pointers, so the fakes take their answer from these globals and
// count their calls in them.
MULTI_ANIM_MATCH* g_candidate = nullptr;
float g_score = 0.0f;
int32_t g_starts = 0;
MULTI_ANIM_MATCH* FindPair(GAME_ACTOR*, uint32_t, uint32_t, float* score) {
  *score = g_score;
  return g_candidate;
}
int32_t StartCandidate(MULTI_ANIM_UTIL* util, MULTI_ANIM_MATCH* c, const ANIM_STATE_DESC* state) {
  ++g_starts;
  EXPECT_EQ(util, Anim_GetLandingTurnUtil());
  EXPECT_EQ(state, &ANIM_STATE_GROUP_LANDING_TURN);
  // Puts the state on each listed actor, so a test can see from the actor that the group was
  // started.
  for (int32_t i = 0; i < c->list.count; ++i) c->list.actors[i]->anim_state->desc = state;
  return 1;
}

class LANDING_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    actor = Slot(Home(), 1);
    other = Slot(Away(), 1);
    // The follow-up table is global, so each row is saved before its clips are replaced. Row r
    // takes clips 2r and 2r + 1, and the six clips therefore cover three rows.
    for (int32_t r = 0; r < LANDING_FOLLOW_UP_ROW_COUNT; ++r) {
      saved[r] = LANDING_FOLLOW_UP_ROWS[r];
      LANDING_FOLLOW_UP_ROWS[r].a.animation = clips[2 * r]->Clip();
      LANDING_FOLLOW_UP_ROWS[r].b.animation = clips[2 * r + 1]->Clip();
    }
    g_candidate = nullptr;
    g_starts = 0;
  }
  void TearDown() override {
    // The rows are put back here, while the clips are deleted in the destructor, which runs after
    // TearDown. The table therefore does not point at freed clips.
    for (int32_t r = 0; r < LANDING_FOLLOW_UP_ROW_COUNT; ++r) LANDING_FOLLOW_UP_ROWS[r] = saved[r];
    Anim_SetLandingServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // The actor in the lead-in with its two words.
  void LeadIn(int32_t side, int32_t kind) {
    Anim_SwitchState(actor, &ANIM_STATE_LANDING_LEAD_IN);
    auto* w = Anim_StateParams<LANDING_LEAD_IN_WORDS>(actor->anim_state);
    w->side = side;
    w->kind = kind;
  }
  // Which row variant (2 r + mirrored) the actor plays; -1 none.
  int32_t Played() const {
    const ANIM_CLIP* c = actor->anim_player->layer_a->clip;
    for (int32_t i = 0; i < 6; ++i)
      if (c == clips[i]->Clip()) return i;
    return -1;
  }
  static WINDOW_CLIP* MakeClip() { return new WINDOW_CLIP(Plain(10)); }
  WINDOW_CLIP* clips[6] = {MakeClip(), MakeClip(), MakeClip(), MakeClip(), MakeClip(), MakeClip()};
  ~LANDING_TEST() override {
    for (WINDOW_CLIP* c : clips) delete c;
  }
  LANDING_FOLLOW_UP_ROW saved[LANDING_FOLLOW_UP_ROW_COUNT];
  GAME_ACTOR* actor = nullptr;
  GAME_ACTOR* other = nullptr;
};

TEST_F(LANDING_TEST, LeadInWordsOutsideTheirRangesGoStraightToTheRequestedMove) {
  for (auto [side, kind] : {std::pair{0, 0}, {0, 3}, {2, 1}}) {
    LeadIn(side, kind);
    actor->controller->requested_move = 0;
    Anim_FinishLandingLeadIn(actor, nullptr);
    // Move 0's state is the free-movement dispatcher, which hands a player
    // with no move pending on to the locomotion state.
    EXPECT_EQ(actor->anim_state->desc, &ANIM_STATE_ACTION) << side << kind;
    EXPECT_EQ(Played(), -1);
  }
}

TEST_F(LANDING_TEST, SingleLandingPicksAFittingRowVariant) {
  struct CASE {
    int32_t side, kind;
    std::set<int32_t> allowed;
  } cases[] = {
      {0, 2, {4, 5}},  // row 2 fits in either variant
      {1, 2, {4, 5}},
      {0, 1, {0, 2}},  // rows 0 and 1 plain
      {1, 1, {1, 3}},  // rows 0 and 1 mirrored
  };
  for (const CASE& c : cases) {
    // Collects what the 24 fixed seeds pick. Comparing whole sets demands that each allowed
    // variant turns up and that no other does, and fixed seeds make the outcome repeatable.
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      LeadIn(c.side, c.kind);
      actor->anim_state->turn_word = 1;
      Anim_FinishLandingLeadIn(actor, nullptr);
      ASSERT_EQ(actor->anim_state->desc, &ANIM_STATE_SINGLE_LANDING);
      EXPECT_TRUE(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
      EXPECT_EQ(actor->anim_state->turn_word, 0);
      seen.insert(Played());
      // Cleared so that the lock check in the next round cannot pass on the flag left by this one.
      actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    }
    EXPECT_EQ(seen, c.allowed) << c.side << " " << c.kind;
  }
}

TEST_F(LANDING_TEST, GroupStartsUpToScore80) {
  LANDING_SERVICES s{};
  s.find_walk_pair = FindPair;
  s.start_candidate = StartCandidate;
  Anim_SetLandingServices(&s);
  MULTI_ANIM_MATCH match{};
  match.list.count = 2;
  match.list.actors[0] = actor;
  match.list.actors[1] = other;
  g_candidate = &match;

  // A lower score is better and the limit is inclusive: 80.5 is refused and ends in the single
  // landing, while 80.0 below starts the group.
  g_score = 80.5f;
  LeadIn(0, 1);
  Anim_FinishLandingLeadIn(actor, nullptr);
  EXPECT_EQ(g_starts, 0);
  EXPECT_EQ(actor->anim_state->desc, &ANIM_STATE_SINGLE_LANDING) << "the single landing instead";

  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  g_score = 80.0f;
  LeadIn(0, 1);
  // Set on the partner to show that starting the group clears the turn word of the other actor as
  // well.
  other->anim_state->turn_word = 1;
  EXPECT_EQ(Anim_StartLandingFollowUp(actor), 1);
  EXPECT_EQ(g_starts, 1);
  EXPECT_EQ(actor->anim_state->desc, &ANIM_STATE_GROUP_LANDING_TURN);
  EXPECT_EQ(other->anim_state->turn_word, 0);
}

// Both landing states turn toward the target heading at their own rate:
// 20 degrees wanted in a frame of 1/60 s.
TEST_F(LANDING_TEST, TurnsAreCutToTheirRatePerFrame) {
  struct CASE {
    const ANIM_STATE_DESC* state;
    // A full turn is 65536, so 2731 is about 15 degrees per second and 5461 about 30. One frame of
    // 1/60 s allows 45 and 91 units, far less than the 3641 requested, so the step is always the
    // limit.
    int32_t step;  // truncated rate / 60
  } cases[] = {{&ANIM_STATE_GROUP_LANDING_TURN, 2731 / 60}, {&ANIM_STATE_SINGLE_LANDING, 5461 / 60}};
  GameTimer_StepRoot(1.0f / 60.0f);
  for (const CASE& c : cases) {
    for (int32_t sign : {1, -1}) {
      actor->anim_state->desc = c.state;
      MULTI_ANIM_PARTICIPANT* r = MultiAnim_GetParticipantRecord(actor);
      *r = MULTI_ANIM_PARTICIPANT{};
      r->next = actor;
      Anim_TurnActorTo(actor, 0);
      actor->anim_state->pair_partner = other;
      Place(actor, 0.0f, 0.0f);
      Place(other, 0.0f, 100.0f);
      Anim_RequestGroupTurn(actor, sign * 3641);  // 20 degrees
      c.state->update(actor);
      // Read as a signed 16-bit value, so that a turn to the right of zero compares as -45 and not
      // as a wrapped 65491.
      EXPECT_EQ(static_cast<int16_t>(Anim_GetActorFacing(actor)), sign * c.step);
      // The group turn carries the partner round the actor.
      const float carried = c.state == &ANIM_STATE_GROUP_LANDING_TURN
                                ? 100.0f * std::sin(sign * c.step * 6.2831853f / 65536.0f)
                                : 0.0f;
      EXPECT_NEAR(other->physics->position[0], carried, 1e-3f);
      // Without the turn word nothing turns.
      actor->anim_state->turn_word = 0;
      c.state->update(actor);
      EXPECT_EQ(static_cast<int16_t>(Anim_GetActorFacing(actor)), sign * c.step);
    }
  }
}

struct CAPTURE_LOG {
  // The -1 defaults cannot be mistaken for a reported kind or channel, so an exit that closes no
  // capture is visible.
  int32_t kind = -1, channel = -1, global = -1;
  float value = 0.0f;
} g_capture;
void CloseCapture(int32_t kind, int32_t channel, GAME_ACTOR*, int32_t) {
  g_capture.kind = kind;
  g_capture.channel = channel;
}
void SetGlobal(int32_t number, float value) {
  g_capture.global = number;
  g_capture.value = value;
}

GAME_ACTOR* FirstOfKind(int32_t kind) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->kind == kind) return a;
  return nullptr;
}

// The single landing's exit closes the capture of channel 5 by actor kind
// and raises script global 60.
TEST_F(LANDING_TEST, ExitClosesTheCaptureByActorKind) {
  const ANIM_HANDLER_SERVICES s = {CloseCapture, SetGlobal, nullptr, nullptr};
  Anim_SetHandlerServices(&s);
  struct CASE {
    GAME_ACTOR* actor;
    int32_t capture_kind;  // -1 none closed
  } cases[] = {
      {actor, 1},
      {FirstOfKind(ACTOR_KIND_BENCH), 2},       {FirstOfKind(ACTOR_KIND_COACH), 3},
      {FirstOfKind(ACTOR_KIND_CHEERLEADER), 5},
      {FirstOfKind(ACTOR_KIND_REFEREE), -1},
  };
  for (const CASE& c : cases) {
    ASSERT_NE(c.actor, nullptr) << "expected capture kind " << c.capture_kind;
    g_capture = CAPTURE_LOG{};
    Anim_ExitLanding(c.actor);
    EXPECT_EQ(g_capture.kind, c.capture_kind) << "actor kind " << c.actor->kind;
    EXPECT_EQ(g_capture.channel, c.capture_kind < 0 ? -1 : 5);
    EXPECT_EQ(g_capture.global, 60);
    EXPECT_EQ(g_capture.value, 1.0f);
  }
  Anim_SetHandlerServices(nullptr);
}

}  // namespace landing_states_test
