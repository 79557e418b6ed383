#include "gameplay/multianim/locomotion/locomotion_situation.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace group_entry_heading_test {

class GroupEntryHeading : public match_fixture::MATCH_TEST {};

uint32_t Bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// The heading modes: the facing (0, 1, 5), toward the attacked basket (2),
// toward the other actor (3), halfway between the ball and the basket (4).
TEST_F(GroupEntryHeading, TheEntryFacingByMode) {
  Start();
  court_turn::SendHomeTowardPlusZ();
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* o = Slot(Home(), 3);
  ASSERT_TRUE(a && o);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Place(a, 0.0f, 0.0f);
  Place(o, 300.0f, 0.0f);
  a->physics->facing = 0x1234;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[0] = 500.0f, ball->position[2] = 0.0f;  // +x: 0x4000
  EXPECT_EQ(MultiAnim_GetEntryFacing(a, o, 0), 0x1234);
  EXPECT_EQ(MultiAnim_GetEntryFacing(a, o, 5), 0x1234);
  EXPECT_EQ(MultiAnim_GetEntryFacing(a, o, 2), 0) << "the basket at +z";
  EXPECT_EQ(MultiAnim_GetEntryFacing(a, o, 3), 0x4000);
  EXPECT_EQ(MultiAnim_GetEntryFacing(a, o, 4), 0x2000) << "halfway between ball and basket";
  EXPECT_EQ(MultiAnim_GetGroupEntryHeading(a, o, 1, nullptr), 0x4000) << "corrected mode 1: toward the ball";
  EXPECT_EQ(MultiAnim_GetGroupEntryHeading(a, o, 5, nullptr), 0x4000) << "corrected mode 5: toward the other";
}

// Two still parts, the second 200 cm ahead of the lead and 100 cm to the
// side, turned to face him: a second actor facing his start gets the turn
// that faces the lead's end point (26.6 degrees); one 70 degrees or more off
// gets none.
TEST_F(GroupEntryHeading, TheSecondActorsTurnOrNoneFromSeventyDegrees) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* b = Slot(Home(), 3);
  ASSERT_TRUE(a && b);
  CLIP_DESCRIPTION lead = clip_fixture::Plain(2), second = clip_fixture::Plain(2);
  second.actor_words[0] = Bits(100.0f);
  second.actor_words[1] = Bits(200.0f);
  second.actor_words[2] = 0x8000u;
  clip_fixture::WINDOW_MULTI multi({lead, second});
  ANIM_REF ref{0, {}};
  ref.animation = reinterpret_cast<ANIM_CLIP*>(multi.Multi());
  MULTIANIM_GROUP_ENTRY entry{&ref, 1, 0, 0};
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  Place(b, 100.0f, 400.0f);
  b->physics->facing = 0x8000;  // toward his start at (100, 200)
  int32_t turn = 0x7777;
  ASSERT_EQ(MultiAnim_PredictGroupEntryTurn(a, b, 1.0f, &entry, 0, &turn), 1);
  EXPECT_NEAR(std::abs(turn), 4836, 4) << "atan(100 / 200) from facing the lead's line";
  b->physics->facing = 0x8000 + 12744;
  turn = 0x7777;
  EXPECT_EQ(MultiAnim_PredictGroupEntryTurn(a, b, 1.0f, &entry, 0, &turn), 0);
  EXPECT_EQ(turn, 0x7777) << "nothing written";
  b->physics->facing = 0x8000 + 12700;
  EXPECT_EQ(MultiAnim_PredictGroupEntryTurn(a, b, 1.0f, &entry, 0, &turn), 1) << "just inside 70 degrees";
}

// A group table's references resolve by name in the loaded clips; a
// missing name and the none hashes store none.
TEST(GroupTables, ReferencesResolveByNameAndMissingOnesStoreNone) {
  default_clips_fixture::LOADED_CLIPS clips;
  ANIM_REF refs[4] = {{ANIM_CLIP_IDLE, {}}, {0x12345u, {}}, {0, {}}, {ANIM_NO_ANIMATION_HASH, {}}};
  MULTIANIM_GROUP_ENTRY entry{refs, 4, 0, 0};
  MULTIANIM_GROUP_TABLE table{1, &entry};
  MultiAnim_ResolveGroupTable(&table);
  EXPECT_EQ(refs[0].animation.get(), default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_IDLE));
  for (int32_t k = 1; k < 4; ++k) EXPECT_EQ(refs[k].animation.get(), nullptr) << k;
}

}  // namespace group_entry_heading_test
