#include "gameplay/anim/courtside/contest_dunks.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_moments.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace contest_dunks_test {

using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

// A one-second clip whose root travels `speed` cm/s along +z.
CLIP_DESCRIPTION Walk(float speed, std::vector<CLIP_WRITER_EVENT> events = {}) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = speed * static_cast<float>(k) / 30.0f;
  d.events = std::move(events);
  return d;
}

constexpr float kTakeOffZ = 1274.445f - 200.0f;  // the row's take-off lies 200 cm in front of the rim
constexpr int32_t kMaxTurn = 0x400;

class ContestDunksTest : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    dunker = Slot(Home(), 1);
    feeder = Slot(Home(), 2);
    helper = Slot(Home(), 3);
    ASSERT_TRUE(dunker && feeder && helper);
    GAME_ACTOR* all[] = {dunker, feeder, helper};
    for (int32_t i = 0; i < 3; ++i) {
      *all[i]->physics = ACTOR_PHYSICS{};
      all[i]->physics->position[3] = 1.0f;
      all[i]->body = &bodies[i];
      Actor_SetAiRecords(all[i], &ai[i], &reactions[i]);
    }
    GameTimer_SetRootSeconds(40.0f);

    entry.dunk.clip = dunk.Clip();
    entry.dunk.mirrored_clip = mirrored_dunk.Clip();
    entry.dunk.offset_z = 200.0f;
    entry.feeder[0] = {pass.Clip(), 0.0f, 100.0f, 0x8000};
    entry.feeder[1] = entry.feeder[0];
    entry.flags = 0x7u;
    entry.max_turn = kMaxTurn;
    entry.value = 2.5f;
    entry.assistant_count = 1;
    entry.assistants[0] = {pass.Clip(), 50.0f, 0.0f, 0x4000};
    Anim_SetContestApproachClips(approach.Clip(), approach_ball.Clip(), approach_alt.Clip());
  }
  void TearDown() override {
    Anim_SetContestApproachClips(nullptr, nullptr, nullptr);
    Anim_SetPairStarterServices(nullptr);
    MATCH_TEST::TearDown();
  }
  static const ANIM_CONTEST_DUNK_WORDS* Words(GAME_ACTOR* a) {
    return Anim_StateParams<ANIM_CONTEST_DUNK_WORDS>(a->anim_state);
  }
  static const ANIM_PATH& Path(GAME_ACTOR* a) { return Anim_StateParams<ANIM_APPROACH_WORDS>(a->anim_state)->path; }

  // Events 1 at 0.1 s, 40 at 0.5 s and 33 at 0.7 s; the root runs 60 cm/s.
  WINDOW_CLIP dunk{Walk(60.0f, {{1, 0.1f, {}}, {40, 0.5f, {}}, {33, 0.7f, {}}})};
  WINDOW_CLIP mirrored_dunk{Walk(60.0f, {{1, 0.1f, {}}, {40, 0.5f, {}}, {33, 0.7f, {}}})};
  WINDOW_CLIP pass{Walk(30.0f)};
  WINDOW_CLIP approach{Walk(90.0f)};
  WINDOW_CLIP approach_ball{Walk(90.0f)};
  WINDOW_CLIP approach_alt{Walk(90.0f)};
  ANIM_CONTEST_DUNK_ENTRY entry{};
  COLLISION_BODY bodies[3] = {};
  ActorAiRecord ai[3] = {};
  ActorReactionRecord reactions[3] = {};
  GAME_ACTOR* dunker = nullptr;
  GAME_ACTOR* feeder = nullptr;
  GAME_ACTOR* helper = nullptr;
};

TEST_F(ContestDunksTest, PathTurnsTowardTheDunkerByAtMostTheMaximum) {
  // The unturned path runs straight at the rim (start facing 0x8000 from
  // the rim side); a dunker off to one side turns it by the maximum.
  struct {
    float x;
    int32_t turn;
  } rows[] = {{0.0f, 0}, {500.0f, -kMaxTurn}, {-500.0f, kMaxTurn}};
  for (const auto& r : rows) {
    Place(dunker, r.x, 900.0f);
    ASSERT_EQ(Anim_StartContestDunk(dunker, &entry, 0, nullptr, 0), 1);
    const ANIM_CONTEST_DUNK_WORDS* w = Words(dunker);
    EXPECT_EQ(static_cast<int16_t>(w->facing - 0x8000), r.turn) << r.x;
    // The path turns about its take-off point.
    EXPECT_NEAR(w->take_off[0], 0.0f, 1e-3f);
    EXPECT_NEAR(w->take_off[2], kTakeOffZ, 1e-3f);
  }
}

TEST_F(ContestDunksTest, DunkWithAFeederPlacesHimAndLinksThePair) {
  Place(dunker, 0.0f, 900.0f);
  Place(feeder, 300.0f, 700.0f);
  feeder->scale = 0.9f;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, feeder);
  ball->contest_hold_value = 10.0f;

  ASSERT_EQ(Anim_StartContestDunk(dunker, &entry, 1, feeder, 0), 1);
  EXPECT_EQ(dunker->anim_state->desc, &ANIM_STATE_APPROACH_JUMP);
  const ANIM_CONTEST_DUNK_WORDS* w = Words(dunker);
  EXPECT_EQ(w->animation, mirrored_dunk.Clip());
  EXPECT_EQ(w->flags, ANIM_CONTEST_DUNK_STATE_BIT);
  EXPECT_FLOAT_EQ(w->value, 2.5f);
  EXPECT_EQ(w->feeder, feeder);

  // His spot lies 100 cm along the path from the take-off point; he starts
  // the 21 cm his clip walks in the 0.7 s to event 33 short of it and gets
  // there along the side path in that time.
  EXPECT_FLOAT_EQ(feeder->scale, dunker->scale);
  EXPECT_EQ(feeder->anim_state->desc, &ANIM_STATE_SIDE_PATH);
  EXPECT_NEAR(Path(feeder).dx, -300.0f, 1e-2f);
  EXPECT_NEAR(Path(feeder).dz, kTakeOffZ - 100.0f - 21.0f - 700.0f, 1e-2f);
  EXPECT_NEAR(Path(feeder).duration, 0.7f, 1e-5f);
  EXPECT_EQ(Anim_GetContestDunkHeading() & 0xffff, 0x8000);
  EXPECT_EQ(ai[1].contact_mask, ANIM_CATCH_MASK_OPEN);

  EXPECT_EQ(bodies[1].priority, 300);
  EXPECT_EQ(bodies[0].priority, ANIM_HOLD_PRIORITY_PAIR);
  EXPECT_TRUE(bodies[0].flags & ANIM_HOLD_BODY_FLAG);
  EXPECT_EQ(bodies[0].linked_actor, feeder);
  EXPECT_FLOAT_EQ(ball->contest_hold_value, 30.0f);
  EXPECT_FLOAT_EQ(ball->contest_hold_until, 70.0f);

  // Keeping his position, he stays where he is.
  Ball_SetHolder(ball, feeder);
  ball->contest_hold_value = 50.0f;
  ASSERT_EQ(Anim_StartContestDunk(dunker, &entry, 0, feeder, 1), 1);
  EXPECT_FLOAT_EQ(Path(feeder).dx, 0.0f);
  EXPECT_FLOAT_EQ(Path(feeder).dz, 0.0f);
  EXPECT_FLOAT_EQ(ball->contest_hold_value, 50.0f);
}

TEST_F(ContestDunksTest, DunkAloneHoldsAtTheContestPriorityAndRaisesHisBall) {
  Place(dunker, 0.0f, 900.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, dunker);
  entry.flags = 0;
  ASSERT_EQ(Anim_StartContestDunk(dunker, &entry, 0, nullptr, 0), 1);
  EXPECT_EQ(Words(dunker)->animation, dunk.Clip());
  EXPECT_EQ(Words(dunker)->flags, 0u);
  EXPECT_EQ(Words(dunker)->feeder, nullptr);
  EXPECT_EQ(bodies[0].priority, ANIM_HOLD_PRIORITY_CONTEST);
  EXPECT_EQ(bodies[0].linked_actor, nullptr);
  EXPECT_FLOAT_EQ(ball->contest_hold_value, 30.0f);

  // Without the dunker's clip nothing starts.
  entry.dunk.clip = nullptr;
  Anim_SwitchState(dunker, &ANIM_STATE_MOVE);
  EXPECT_EQ(Anim_StartContestDunk(dunker, &entry, 0, nullptr, 0), 0);
  EXPECT_NE(dunker->anim_state->desc, &ANIM_STATE_APPROACH_JUMP);
}

TEST_F(ContestDunksTest, ApproachByBallStateEndsOnTheGivenPoint) {
  const float from[4] = {100.0f, 0.0f, 200.0f, 1.0f};
  const float to[4] = {300.0f, 0.0f, 200.0f, 1.0f};  // along +x: 0x4000
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct {
    int32_t with_ball, alternate;
    const ANIM_CLIP* clip;
  } rows[] = {{0, 0, approach.Clip()}, {1, 0, approach_ball.Clip()}, {1, 1, approach_alt.Clip()}};
  dunker->scale = 1.2f;
  for (const auto& r : rows) {
    Ball_SetHolder(ball, r.with_ball ? dunker : nullptr);
    dunker->anim_state->flag_word1 = r.alternate ? 2u : 0u;
    float point[4] = {};
    int32_t turn = 0;
    float rate = 0.0f;
    EXPECT_EQ(Anim_ChooseDunkApproach(dunker, point, from, to, &turn, &rate), r.clip);
    // 90 cm of root motion at scale 1.2, walked toward +x, ends on `from`.
    EXPECT_NEAR(point[0], 100.0f - 108.0f, 1e-2f);
    EXPECT_NEAR(point[2], 200.0f, 1e-2f);
    EXPECT_EQ(turn & 0xffff, 0x4000);
    EXPECT_FLOAT_EQ(rate, 1.0f);
  }
  Anim_SetContestApproachClips(nullptr, nullptr, nullptr);
  EXPECT_EQ(Anim_ChooseDunkApproach(dunker, nullptr, from, to, nullptr, nullptr), nullptr);
}

TEST_F(ContestDunksTest, AssistantsWalkToTheirMarksFromTheEventOnePose) {
  Place(dunker, 0.0f, 500.0f);
  Place(feeder, 100.0f, 900.0f);
  Place(helper, -100.0f, 900.0f);
  dunker->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(helper, &ANIM_STATE_MOVE);
  const ANIM_STATE_DESC* helper_state = helper->anim_state->desc;
  GAME_ACTOR* const list[] = {dunker, feeder, helper};
  float start[4] = {};
  ASSERT_EQ(Anim_PlaceContestAssistants(list, 3, &entry, 0, start), 1);

  // The dunk's pose at event 1 + 0.01 s lies 6.6 cm along the path (toward
  // -z); the approach walks 90 cm toward the rim to reach it.
  const float lead_z = kTakeOffZ - 6.6f;
  EXPECT_NEAR(start[0], 0.0f, 1e-2f);
  EXPECT_NEAR(start[2], lead_z + 90.0f, 1e-2f);
  EXPECT_EQ(dunker->anim_state->desc, &ANIM_STATE_SIDE_PATH);
  EXPECT_EQ(dunker->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_NEAR(Path(dunker).dz, lead_z + 90.0f - 500.0f, 1e-2f);
  EXPECT_FLOAT_EQ(Path(dunker).duration, 4.0f);
  EXPECT_EQ(dunker->anim_player->layer_a->clip, approach.Clip());

  // The assistant's mark: 50 cm to the path's side, then his clip's root
  // at 0.11 s (3.3 cm) along his heading 0xc000.
  EXPECT_EQ(feeder->anim_state->desc, &ANIM_STATE_SIDE_PATH);
  EXPECT_NEAR(Path(feeder).dx, -50.0f - 3.3f - 100.0f, 1e-2f);
  EXPECT_NEAR(Path(feeder).dz, lead_z - 900.0f, 1e-2f);
  EXPECT_FLOAT_EQ(Path(feeder).duration, 4.0f);
  EXPECT_EQ(feeder->anim_player->layer_a->clip, pass.Clip());
  // A listed actor without an assistant record is left alone.
  EXPECT_EQ(helper->anim_state->desc, helper_state);

  // An actor held by an animation keeps his state (held after he left the
  // side path, whose exit lets a hold go).
  Anim_SwitchState(feeder, &ANIM_STATE_MOVE);
  bodies[1].flags |= ANIM_HOLD_BODY_FLAG;
  const ANIM_STATE_DESC* held_state = feeder->anim_state->desc;
  ASSERT_EQ(Anim_PlaceContestAssistants(list, 2, &entry, 0, start), 1);
  EXPECT_EQ(feeder->anim_state->desc, held_state);
}

TEST_F(ContestDunksTest, EventFourOfTheDunkStartsTheFacingPairWithTheFeeder) {
  static int32_t asked;
  asked = 0;
  ANIM_PAIR_STARTER_SERVICES sv{};
  sv.Anim_FindFacingPairCandidate = [](GAME_ACTOR*, GAME_ACTOR*) -> ANIM_MULTI_CLIP* { return ++asked, nullptr; };
  Anim_SetPairStarterServices(&sv);
  Place(dunker, 0.0f, 900.0f);
  ASSERT_EQ(Anim_StartContestDunk(dunker, &entry, 0, nullptr, 0), 1);
  Anim_OnEvent4(dunker);
  EXPECT_EQ(asked, 0);
  ASSERT_EQ(Anim_StartContestDunk(dunker, &entry, 0, feeder, 0), 1);
  Anim_OnEvent4(dunker);
  EXPECT_EQ(asked, 1);
}

}  // namespace contest_dunks_test
