#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/ball_event_anims.h"
#include "gameplay/rules/rules_state.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/clip_writer.h"
#include "tools/package/package_writer.h"

namespace ball_event_anims_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

constexpr uint32_t kA = 0x5eb00001u, kB = 0x5eb00002u;

// Two clips of 1 s: A's root ends at (30, 40) turned by 0x1000, B stays.
std::vector<uint8_t> Package() {
  CLIP_DESCRIPTION a = clip_fixture::Plain(31);
  for (size_t k = 0; k < a.root_keys.size(); ++k) {
    const float f = static_cast<float>(k) / 30.0f;
    a.root_keys[k].x = 30.0f * f;
    a.root_keys[k].z = 40.0f * f;
    a.root_keys[k].heading = static_cast<int32_t>(0x1000 * f) & ~7;
  }
  PACKAGE_DESCRIPTION p;
  PACKAGE_WRITER_BLOCK block;
  for (const auto& [hash, d] : {std::pair{kA, a}, std::pair{kB, clip_fixture::Plain(31)}}) {
    std::vector<uint8_t> clip;
    EXPECT_EQ(ClipWriter_Build(d, &clip), 1);
    block.data.resize((block.data.size() + 15u) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = hash;
    item.type_hash = ANM_SINGLE_ACTOR_RESOURCE_TYPE;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    block.data.insert(block.data.end(), clip.begin(), clip.end());
    p.items.push_back(item);
  }
  p.blocks.push_back(block);
  std::vector<uint8_t> out;
  EXPECT_EQ(PackageWriter_Build(p, &out), 1);
  return out;
}

// Each named entry resolves with its root's end distance, turn and end
// facing; 0, the no-animation hash and an unknown name stay empty.
TEST(BallEventAnims, TheReferenceTablesResolveWithTheirRootMeasures) {
  LOADED_CLIPS clips(Package());
  BALL_ANIM_REF_ENTRY t[] = {{kA, nullptr, -1.0f, 5, 5, 0u},
                             {0u, nullptr, -1.0f, 5, 5, 0u},
                             {ANIM_NO_ANIMATION_HASH, nullptr, -1.0f, 5, 5, 0u},
                             {0x5eb0ffffu, nullptr, -1.0f, 5, 5, 0u}};
  Ball_ResolveAnimRefs(t, 4);
  ASSERT_EQ(t[0].resource, LOADED_CLIPS::Clip(kA));
  EXPECT_NEAR(t[0].distance, 50.0f, 0.05f);
  const int32_t turn = static_cast<int32_t>(Util_Atan2Angle16(30.0f, 40.0f)) & 0xffff;
  EXPECT_NEAR(t[0].turn, turn, 8);
  EXPECT_NEAR(t[0].end_turn, static_cast<int16_t>(0x1000 - turn), 16);
  for (int32_t i = 1; i < 4; ++i) {
    EXPECT_EQ(t[i].resource, nullptr) << i;
    EXPECT_EQ(t[i].distance, 0.0f) << i;
  }
}

class BallEventAnimsMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    actor_ = Slot(Home(), 2);
    ASSERT_NE(actor_, nullptr);
    Rules_GetState()->offence = Home();
  }
  void TearDown() override {
    Ball_SetEventAnimNames(nullptr);
    MATCH_TEST::TearDown();
  }
  const ANIM_CLIP* Playing() const { return actor_->anim_player->layer_a->clip; }
  GAME_ACTOR* actor_ = nullptr;
};

// The toward-basket animation by the handedness flag, turned toward the
// attacked basket with the state locked; the fixed one locks and does not
// turn; the tap stamps the clock; unnamed references play nothing.
TEST_F(BallEventAnimsMatch, TheFixedAnimationsPlayOnThePlayer) {
  LOADED_CLIPS clips(Package());
  ANIM_STATE* s = actor_->anim_state;
  const ANIM_CLIP* before = Playing();
  Ball_PlayTowardBasket(actor_);
  EXPECT_EQ(Playing(), before) << "unnamed";
  const BALL_EVENT_ANIM_NAMES names = {{kA, kB}, kB, kA};
  Ball_SetEventAnimNames(&names);
  PLAYERDATA* row = const_cast<PLAYERDATA*>(Actor_GetPlayerRow(actor_));
  for (int32_t flagged : {1, 0}) {
    RosterRecord_StoreField(row, PLAYERDATA_HANDEDNESS, static_cast<uint32_t>(flagged));
    EXPECT_EQ(Ball_PickAttributeAnimation(actor_), LOADED_CLIPS::Clip(flagged ? kA : kB));
  }
  Place(actor_, 300.0f, 0.0f);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Ball_PlayTowardBasket(actor_);
  EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(kB));
  EXPECT_NE(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  const float side = static_cast<float>(Actor_GetAttackDirection(Home()));
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-300.0f, side * 1274.445f)) & 0xffff;
  EXPECT_NEAR(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor_) - to_basket)), 0, 64);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Ball_PlayFixedBallAnimation(actor_);
  EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(kB));
  EXPECT_NE(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  GameTimer_SetRootSeconds(42.0f);
  Ball_PlayTapAnimation(actor_);
  EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(kA));
  EXPECT_FLOAT_EQ(s->state_stamp, 42.0f);
  EXPECT_EQ(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

}  // namespace
}  // namespace ball_event_anims_test
