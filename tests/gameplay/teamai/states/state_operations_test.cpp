#include "gameplay/teamai/states/state_operations.h"

#include <gtest/gtest.h>

#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/teamai/states/paired_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace state_operations_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

class STATE_OPERATIONS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
};

TEST_F(STATE_OPERATIONS_TEST, ATimedTableMeasuresTheTravelToItsEventAndToTheEnd) {
  // One second, moving 90 cm along z; the event two thirds of the way.
  CLIP_DESCRIPTION d = Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 3.0f * static_cast<float>(k);
  d.events = {{TEAMAI_TIMED_EVENT, 20.0f / 30.0f, {}}};
  WINDOW_CLIP clip(d);
  TEAMAI_TIMED_ANIM rows[2] = {};
  rows[0].animation.animation = clip.Clip();
  rows[0].animation.name_hash = 0x1234u;
  TeamAI_MeasureAnimTable(2, rows);
  EXPECT_NEAR(rows[0].event_time, 20.0f / 30.0f, 1e-5f);
  EXPECT_NEAR(rows[0].to_event[1], 60.0f, 1e-3f);
  EXPECT_NEAR(rows[0].to_end[1], 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rows[1].to_end[1], 0.0f) << "a row without an animation measures nothing";
}

TEST_F(STATE_OPERATIONS_TEST, AContactResetClearsTheContactFlag) {
  GAME_ACTOR* a = Slot(Home(), 1);
  a->anim_state->contact_flag = 1;
  a->anim_state->contact_flag_stamp = 4.0f;
  TeamAI_ResetAfterContact(a);
  EXPECT_EQ(a->anim_state->contact_flag, 0);
  EXPECT_EQ(a->anim_state->contact_flag_stamp, 3.4028235e38f);
}

TEST_F(STATE_OPERATIONS_TEST, AFacingTowardTheFocusTurnsAtMostAnEighthOfATurn) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* focus = Slot(Away(), 1);
  Place(a, 0.0f, 0.0f);
  const int32_t facing = Anim_GetActorFacing(a);
  // The focus nearly behind, a little to the left: the turn stops at +8192.
  KZVECTOR4 behind{};
  TeamAI_VectorAtHeading(facing + 0x8000 - 100, reinterpret_cast<float*>(&behind), 300.0f);
  Place(focus, behind.x, behind.z);
  const int32_t turned = TeamAI_ChooseFacingToward(a, TEAMAI_FACING_TOWARD_FOCUS, focus);
  EXPECT_EQ(static_cast<int16_t>(static_cast<uint16_t>(turned - facing)), 8192);
  EXPECT_EQ(TeamAI_ChooseFacingToward(a, TEAMAI_FACING_TOWARD_FOCUS, nullptr), facing);
}

// The save slides between its start and catch times by its offset: nothing
// before the start, the eased share inside the window, all of it after;
// the pair follow runs every time.
TEST_F(STATE_OPERATIONS_TEST, ABallSaveSlidesItsOffsetBetweenItsStartAndCatchTimes) {
  WINDOW_CLIP clip(Plain(31));
  GAME_ACTOR* a = Slot(Home(), 1);
  static int32_t follows = 0;
  follows = 0;
  const ANIM_TRANSITIONAL_SERVICES before = Anim_GetTransitionalServices();
  ANIM_TRANSITIONAL_SERVICES sv{};
  sv.MultiAnim_UpdatePairFollow = [](GAME_ACTOR*) { ++follows; };
  Anim_SetTransitionalServices(&sv);
  const struct {
    float time;
    float share;  // of the offset moved by then
  } rows[] = {{0.1f, 0.0f}, {0.2f, 0.0f}, {0.4f, 0.5f}, {0.6f, 1.0f}, {0.9f, 1.0f}};
  for (const auto& row : rows) {
    Place(a, 100.0f, -200.0f);
    Anim_SwitchState(a, &ANIM_STATE_BALL_SAVE, 0);
    Anim_PlayOnActorSimple(a, clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
    ANIM_REACH_WORDS* w = Anim_StateParams<ANIM_REACH_WORDS>(a->anim_state);
    w->start_again = 0.2f;
    w->catch_again = 0.6f;
    w->slide_x = 40.0f;
    w->slide_z = -20.0f;
    w->slide_progress = 0.0f;
    a->anim_player->layer_a->time = row.time;
    EXPECT_EQ(TeamAI_UpdateBallSave(a), 0);
    EXPECT_NEAR(a->physics->position[0], 100.0f + 40.0f * row.share, 1e-3f) << row.time;
    EXPECT_NEAR(a->physics->position[2], -200.0f - 20.0f * row.share, 1e-3f) << row.time;
    // A second update at the same time moves nothing more.
    TeamAI_UpdateBallSave(a);
    EXPECT_NEAR(a->physics->position[0], 100.0f + 40.0f * row.share, 1e-3f) << row.time;
  }
  EXPECT_EQ(follows, 10);
  // Outside the save the update has no path: its words are cleared.
  Anim_SwitchState(a, &ANIM_STATE_MOVE, 0);
  ANIM_REACH_WORDS* w = Anim_StateParams<ANIM_REACH_WORDS>(a->anim_state);
  w->slide_x = 40.0f, w->slide_z = -20.0f, w->slide_progress = 0.5f;
  Place(a, 100.0f, -200.0f);
  TeamAI_UpdateBallSave(a);
  EXPECT_EQ(w->slide_x, 0.0f);
  EXPECT_EQ(w->slide_z, 0.0f);
  EXPECT_EQ(w->slide_progress, 0.0f);
  EXPECT_FLOAT_EQ(a->physics->position[0], 100.0f);
  Anim_SetTransitionalServices(&before);
  EXPECT_EQ(TeamAI_UpdateBallSave(nullptr), 0);
}

}  // namespace state_operations_test
