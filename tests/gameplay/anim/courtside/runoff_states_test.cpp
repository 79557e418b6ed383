#include "gameplay/anim/courtside/runoff_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/courtside/court_side_zones.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/events/reaction_modes.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/clip_writer.h"
#include "tools/collision/shape_set_writer.h"

namespace runoff_states_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using collision_fixture::P;

// A one-second clip whose root travels `distance` along the heading.
std::unique_ptr<WINDOW_CLIP> Travel(float distance, int32_t heading = 0) {
  CLIP_DESCRIPTION d = Plain(31);
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(heading, &s, &c);
  for (size_t k = 0; k < d.root_keys.size(); ++k) {
    const float f = static_cast<float>(k) / 30.0f;
    d.root_keys[k].x = distance * f * s;
    d.root_keys[k].z = distance * f * c;
  }
  return std::make_unique<WINDOW_CLIP>(d);
}

// A multi-actor clip of still keys with the slot placements {x, z, angle}.
struct WINDOW_MULTI : clip_fixture::WINDOW_MULTI {
  explicit WINDOW_MULTI(const std::vector<std::array<float, 3>>& slots)
      : clip_fixture::WINDOW_MULTI(std::vector<CLIP_DESCRIPTION>(slots.size(), Plain(31, 1))) {
    for (size_t k = 0; k < slots.size(); ++k) {
      ANIM_MULTI_ACTOR_ENTRY& e = Anim_MultiClipEntries(Multi())[k];
      std::memcpy(&e.words[0], &slots[k][0], 4);
      std::memcpy(&e.words[1], &slots[k][1], 4);
      e.words[2] = static_cast<uint32_t>(static_cast<int32_t>(slots[k][2]));
    }
  }
  ANIM_CLIP* AsRef() const { return reinterpret_cast<ANIM_CLIP*>(pages); }
  const ANIM_CLIP* SlotClip(int32_t k) const { return Anim_GetMultiClipActorClip(Multi(), k); }
};

MULTIANIM_PLAYBACK_START last_start{};
int32_t PlaybackWritesOffsets(MULTIANIM_PLAYBACK_START* s) {
  last_start = *s;
  s->offsets[0][0] = 12.0f;
  s->offsets[0][1] = -8.0f;
  s->taken = s->count;
  return 1;
}

class RunoffStates : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Actor_AttachCollisionBodies(0);
    TeamAI_AttachAiRecords();
    Util_GetGameRandomGenerator().Seed(249);
    for (int32_t t = 0; t < ANIM_COURTSIDE_TABLES; ++t) {
      int32_t n = 0;
      CONTACT_EVENT_ROW* rows = Anim_GetCourtsideTable(t, &n);
      saved_[t].assign(rows, rows + n);
    }
    // Court-side actors far from everything until a test places them.
    float x = 5000.0f;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind != ACTOR_KIND_PLAYER && a->physics) Place(a, x += 400.0f, 5000.0f);
    player_ = Slot(Away(), 1);
    player_->controller->user_slot = 0;
    player_->controller->assist_flags = 0;
  }
  void TearDown() override {
    for (int32_t t = 0; t < ANIM_COURTSIDE_TABLES; ++t) {
      int32_t n = 0;
      CONTACT_EVENT_ROW* rows = Anim_GetCourtsideTable(t, &n);
      std::copy(saved_[t].begin(), saved_[t].end(), rows);
    }
    Anim_SetRunoffServices(nullptr);
    Actor_ClearCollisionWorld();
    Anim_CacheCourtZones();
    set_.reset();
    MATCH_TEST::TearDown();
  }
  void Zones(std::vector<SHAPE_WRITER_SHAPE> shapes) {
    SHAPE_SET_DESCRIPTION d;
    d.shapes = std::move(shapes);
    set_ = std::make_unique<collision_fixture::WINDOW_SET>(d);
    ASSERT_EQ(Actor_RegisterShapeSet(set_->Set(), &owner_), 0);
    Anim_CacheCourtZones();
  }
  static GAME_ACTOR* First(int32_t kind) {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind == kind) return a;
    return nullptr;
  }
  static const ANIM_CLIP* Playing(const GAME_ACTOR* a) { return a->anim_player->layer_a->clip; }
  static bool Locked(const GAME_ACTOR* a) { return a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK; }
  template <class T>
  static T* Words(GAME_ACTOR* a) {
    return Anim_StateParams<T>(a->anim_state);
  }
  void Velocity(float x, float z) {
    player_->physics->velocity[0] = x;
    player_->physics->velocity[2] = z;
  }

  GAME_ACTOR* player_ = nullptr;
  std::vector<CONTACT_EVENT_ROW> saved_[ANIM_COURTSIDE_TABLES];
  std::unique_ptr<collision_fixture::WINDOW_SET> set_;
  KZMATRIX owner_{};
};

// ------------------------------------------------------------ side-zone stop

TEST_F(RunoffStates, SideZoneStopClampsToTheInsetCornerAndPlacesTheEdge) {
  CONTACT_EVENT_ROW rows[1] = {};
  EXPECT_EQ(Anim_StartSideZoneStop(player_, rows, 1), 0) << "no side zone cached";
  Zones({ShapeSetWriter_Box(1, P(-300, 0, 1300), P(300, 50, 1500))});
  auto clip = Travel(100.0f);
  rows[0].b.animation = clip->Clip();
  rows[0].angle = 30.0f;  // the mirrored variant's own angle
  rows[0].contact_time = 1.0f;
  Place(player_, 0.0f, 1000.0f);
  player_->physics->facing = 0;
  // Heading 60 degrees: past the corner at (254.28, 1500), seen at ~27.
  Velocity(300.0f * 0.866f, 300.0f * 0.5f);
  ASSERT_EQ(Anim_StartSideZoneStop(player_, rows, 1), 1);
  EXPECT_EQ(player_->anim_state->desc, &ANIM_STATE_SIDE_ZONE_STOP);
  EXPECT_EQ(Playing(player_), clip->Clip());
  EXPECT_TRUE(Locked(player_));
  const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(300.0f - ANIM_SIDE_ZONE_CORNER_INSET, 500.0f));
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(h, &s, &c);
  const float dx = 100.0f * player_->scale * s, dz = 100.0f * player_->scale * c;
  const ANIM_TIMED_OFFSET_WORDS* w = Words<ANIM_TIMED_OFFSET_WORDS>(player_);
  // The clip's travel line meets the far edge where the correction puts it.
  EXPECT_NEAR(w->dx, dx * 500.0f / dz - dx, 0.5f);
  EXPECT_NEAR(w->dz, 500.0f - dz, 0.5f);
  EXPECT_FLOAT_EQ(w->end_time, 1.0f);
  EXPECT_EQ(w->progress, 0.0f);

  // The timed offset walks the correction over the clip.
  player_->anim_player->layer_a->time = 0.5f;
  player_->anim_player->layer_a->rate = 1.0f;
  const float x0 = player_->physics->position[0];
  Anim_UpdateTimedOffset(player_);
  EXPECT_NEAR(player_->physics->position[0] - x0, 0.5f * w->dx, 0.01f);
}

TEST_F(RunoffStates, SideZoneRowVariantsAndTheirAngles) {
  Zones({ShapeSetWriter_Box(1, P(-300, 0, 1300), P(300, 50, 1500))});
  Place(player_, 0.0f, 1000.0f);
  auto straight = Travel(100.0f), straight2 = Travel(100.0f), turned = Travel(100.0f, Util_DegreesToAngle16(20.0f));
  struct CASE {
    const char* name;
    float angle;
    const ANIM_CLIP* a;
    const ANIM_CLIP* b;
    int32_t facing;
    const ANIM_CLIP* played;  // null: no start
  } cases[] = {
      // Running straight at the edge the wanted direction is 0 degrees.
      {"unmirrored at -25 tries +25", -25.0f, straight->Clip(), nullptr, 0, straight->Clip()},
      {"unmirrored at +35 tries -35", 35.0f, straight->Clip(), nullptr, 0, nullptr},
      {"mirrored at +25 keeps its angle", 25.0f, nullptr, straight->Clip(), 0, straight->Clip()},
      {"equal errors keep the unmirrored", 0.0f, straight->Clip(), straight2->Clip(), 0, straight->Clip()},
      {"a strictly smaller error replaces", 0.0f, straight->Clip(), turned->Clip(), -Util_DegreesToAngle16(20.0f),
       turned->Clip()},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    Anim_SwitchState(player_, &ANIM_STATE_MOVE);
    player_->anim_player->layer_a->clip = nullptr;
    player_->physics->facing = c.facing;
    Velocity(0.0f, 300.0f);
    CONTACT_EVENT_ROW row = {};
    row.a.animation = const_cast<ANIM_CLIP*>(c.a);
    row.b.animation = const_cast<ANIM_CLIP*>(c.b);
    row.angle = c.angle;
    row.contact_time = 0.5f;
    EXPECT_EQ(Anim_StartSideZoneStop(player_, &row, 1), c.played ? 1 : 0);
    if (c.played) {
      EXPECT_EQ(Playing(player_), c.played);
    } else {
      EXPECT_NE(player_->anim_state->desc, &ANIM_STATE_SIDE_ZONE_STOP);
    }
  }
}

// ------------------------------------------------------------ run-off

TEST_F(RunoffStates, RunOffUsesTheBoxRowsOnlyOnTheBoxSide) {
  Zones({ShapeSetWriter_Box(3, P(800, 0, -200), P(900, 80, 200))});
  auto open = Travel(0.0f), box = Travel(0.0f);
  for (CONTACT_EVENT_ROW& r : RUN_OFF_ROWS_OPEN) r.a.animation = open->Clip(), r.contact_time = 1.0f;
  for (CONTACT_EVENT_ROW& r : RUN_OFF_ROWS_BOX) r.a.animation = box->Clip(), r.contact_time = 1.0f;
  struct CASE {
    float x;
    int32_t stick;
    const ANIM_CLIP* played;
    float correction;
  } cases[] = {
      {780.0f, 0x4000, box->Clip(), 822.96f - 780.0f},
      {-780.0f, 0xC000, open->Clip(), -822.96f + 780.0f},  // level with the box, far side
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.x);
    Place(player_, c.x, 0.0f);
    player_->controller->stick_angle = c.stick;
    Anim_ResetStateInline(player_, &ANIM_STATE_SIDELINE_RUN_OFF);
    ASSERT_EQ(player_->anim_state->desc, &ANIM_STATE_SIDELINE_RUN_OFF);
    EXPECT_EQ(Playing(player_), c.played);
    const ANIM_RUN_OFF_WORDS* w = Words<ANIM_RUN_OFF_WORDS>(player_);
    EXPECT_EQ(w->box, c.played == box->Clip() ? 1 : 0);
    EXPECT_NEAR(w->dx, c.correction, 0.01f);
    EXPECT_FLOAT_EQ(w->end_time, 0.7f);
  }
}

TEST_F(RunoffStates, RunOffExclusionBits) {
  auto clip = Travel(0.0f);
  RUN_OFF_ROWS_OPEN[3].a.animation = clip->Clip();  // the one row with bits 0x400 and 0x800
  RULES_STATE* rules = Rules_GetState();
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    float z;
    int32_t stick;  // 0x3000 points toward the end line of z > 0, 0x5000 away
    bool made_by_own_team;
    bool plays;
  } cases[] = {
      {1000.0f, 0x3000, true, true},  {1000.0f, 0x3000, false, false}, {800.0f, 0x3000, true, true},
      {800.0f, 0x5000, true, false},  {500.0f, 0x3000, true, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z << " " << c.stick << " " << c.made_by_own_team);
    Anim_SwitchState(player_, &ANIM_STATE_MOVE);
    player_->anim_player->layer_a->clip = nullptr;
    Place(player_, 780.0f, c.z);
    player_->anim_state->sideline_spot[2] = 1000.0f;  // home spot on the z > 0 half
    player_->controller->stick_angle = c.stick;
    rules->made_basket = 1;
    ball->shooter = c.made_by_own_team ? player_ : Slot(Home(), 1);
    Anim_ResetStateInline(player_, &ANIM_STATE_SIDELINE_RUN_OFF);
    EXPECT_EQ(Playing(player_) == clip->Clip(), c.plays);
    EXPECT_EQ(player_->anim_state->desc == &ANIM_STATE_SIDELINE_RUN_OFF, c.plays);
  }
  ball->shooter = nullptr;
  rules->made_basket = 0;
}

TEST_F(RunoffStates, JitterLetsALaterRowUpToTenDegreesWorseWin) {
  auto first = Travel(0.0f), second = Travel(0.0f);
  RUN_OFF_ROWS_OPEN[0].a.animation = first->Clip();
  RUN_OFF_ROWS_OPEN[1].a.animation = second->Clip();
  Place(player_, 780.0f, 0.0f);
  player_->controller->stick_angle = 0x4000;  // straight out: 0 degrees from the outward direction
  for (float worse : {6.0f, 14.0f}) {
    SCOPED_TRACE(worse);
    RUN_OFF_ROWS_OPEN[0].angle = 0.0f;
    RUN_OFF_ROWS_OPEN[1].angle = worse;
    int32_t second_wins = 0;
    for (int32_t i = 0; i < 60; ++i) {
      Anim_SwitchState(player_, &ANIM_STATE_MOVE);
      Anim_ResetStateInline(player_, &ANIM_STATE_SIDELINE_RUN_OFF);
      second_wins += Playing(player_) == second->Clip();
    }
    if (worse < 10.0f) {
      EXPECT_GT(second_wins, 0);
    } else {
      EXPECT_EQ(second_wins, 0);
    }
  }
}

TEST_F(RunoffStates, HandPlantRowLiftsOverTheBoxAndTheExitLowers) {
  Zones({ShapeSetWriter_Box(3, P(800, 0, -200), P(900, 80, 200))});
  auto clip = Travel(0.0f);
  CONTACT_EVENT_ROW& row = RUN_OFF_ROWS_BOX[5];  // 0x18000: a fast row with hand plants
  row.a.animation = clip->Clip();
  row.hand_point[0] = 10.0f, row.hand_point[1] = 20.0f, row.hand_point[2] = 50.0f;
  row.plant_times[0] = 0.6f;
  Place(player_, 780.0f, 0.0f);
  player_->controller->stick_angle = 0x4000;
  // A run that came from a category-0x13 state asks for the fast rows.
  static const ANIM_STATE_DESC kFastRun = {0x13000000u};
  player_->anim_state->desc = &kFastRun;
  player_->body->flags |= (1u << 2) | (1u << 7);
  Anim_ResetStateInline(player_, &ANIM_STATE_SIDELINE_RUN_OFF);
  ASSERT_EQ(Playing(player_), clip->Clip());
  const float scale = player_->scale;
  const ANIM_RUN_OFF_WORDS* w = Words<ANIM_RUN_OFF_WORDS>(player_);
  EXPECT_EQ(w->box, 0);
  EXPECT_EQ(w->row, &row);
  EXPECT_NEAR(w->box_height, 80.0f - (50.0f - 10.5f) * scale, 0.01f);
  // Facing +x: the hand's z lies along x.
  EXPECT_NEAR(w->dx, 25.0f - 20.0f * scale, 0.01f);
  EXPECT_NEAR(w->end_time, 0.5f, 1e-6f);
  EXPECT_EQ(player_->body->flags & ((1u << 2) | (1u << 7)), 0u);

  player_->physics->height_offset = 33.0f;
  Anim_SwitchState(player_, &ANIM_STATE_MOVE);
  EXPECT_EQ(player_->physics->height_offset, 0.0f);
  EXPECT_EQ(player_->body->flags & ((1u << 2) | (1u << 7)), (1u << 2) | (1u << 7));
}

TEST_F(RunoffStates, RowHeightProfileOverLiftsAndPlants) {
  CONTACT_EVENT_ROW row = {};
  const float lifts[4] = {0.1f, 0.5f, 0.9f, 1.3f}, plants[4] = {0.3f, 0.7f, 1.1f, 1.5f};
  std::copy(lifts, lifts + 4, row.lift_times);
  std::copy(plants, plants + 4, row.plant_times);
  ANIM_RUN_OFF_WORDS* w = Words<ANIM_RUN_OFF_WORDS>(player_);
  w->row = &row;
  w->box_height = 40.0f;
  struct CASE {
    float peak, t, height;
  } cases[] = {
      {-1.0f, 0.05f, 0.0f}, {-1.0f, 0.2f, 20.0f}, {-1.0f, 0.4f, 40.0f}, {-1.0f, 0.6f, 20.0f}, {-1.0f, 0.8f, 0.0f},
      {-1.0f, 1.0f, 20.0f}, {-1.0f, 1.2f, 40.0f}, {-1.0f, 1.4f, 20.0f}, {-1.0f, 1.6f, 0.0f},
      {1.0f, 0.95f, 20.0f}, {1.0f, 1.05f, 20.0f},  // rising to the peak, falling after it
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.peak << " " << c.t);
    row.peak_time = c.peak;
    player_->anim_player->layer_a->time = c.t;
    Anim_ApplyRowHeightProfile(player_);
    EXPECT_NEAR(player_->physics->height_offset, c.height, 0.01f);
  }
}

// ------------------------------------------------------------ collision

class CourtsideCollision : public RunoffStates {
 protected:
  // The player at (700, 0) meets c at (800, 0) facing the court.
  void Meet(GAME_ACTOR* c, int32_t flag, GAME_ACTOR* c2 = nullptr) {
    Place(c, 800.0f, 0.0f);
    c->physics->facing = 0xC000;
    Place(player_, 700.0f, 0.0f);
    player_->physics->facing = 0x4000;
    Anim_SwitchState(player_, &ANIM_STATE_MOVE);
    player_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    player_->anim_player->layer_a->clip = nullptr;
    ANIM_COURTSIDE_ENTRY_BLOCK block = {};
    block.count = c2 ? 2 : 1;
    block.candidates[0] = {c, flag};
    block.candidates[1] = {c2, 0};
    uint8_t params[ANIM_STATE_PARAMS_BYTES];
    std::memset(params, 0x4E, sizeof params);
    std::memcpy(params, &block, sizeof block);
    MultiAnim_SwitchAnimState(player_, &ANIM_STATE_COURTSIDE_COLLISION, params);
  }
  int32_t RowPlayed(CONTACT_EVENT_ROW* rows, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
      if (Playing(player_) == Anim_GetMultiClipActorClip(Anim_GetRowMultiAnimation(&rows[i], 0), 0)) return i;
    return -1;
  }
};

TEST_F(CourtsideCollision, GameStateTenLeavesSeatedSpectatorsTheTwoPlainRows) {
  std::vector<std::unique_ptr<WINDOW_MULTI>> multis;
  for (CONTACT_EVENT_ROW& r : COURTSIDE_COLLISION_ROWS) {
    multis.push_back(std::make_unique<WINDOW_MULTI>(std::vector<std::array<float, 3>>{{0, 0, 0}, {0, 100, 0}}));
    r.a.animation = multis.back()->AsRef();
    r.contact_time = 0.4f;
  }
  GAME_ACTOR* seated = First(ACTOR_KIND_CAMERA_OPERATOR);
  for (int32_t state : {0, 10}) {
    SCOPED_TRACE(state);
    GameType_SetState(state);
    std::set<int32_t> used;
    for (int32_t i = 0; i < 30; ++i) {
      Meet(seated, 0);
      ASSERT_EQ(player_->anim_state->desc, &ANIM_STATE_COURTSIDE_COLLISION);
      used.insert(RowPlayed(COURTSIDE_COLLISION_ROWS, 9));
    }
    for (int32_t r : used) {
      if (state == 10) {
        EXPECT_TRUE(r == 1 || r == 4) << r;
      } else {
        EXPECT_TRUE(r >= 0 && r <= 4) << r;
      }
    }
    if (state == 0) {
      EXPECT_TRUE(used.count(0)) << "the straight row fits best";
    }
  }
  GameType_SetState(0);
  // The clip is placed so that slot 1 lands on the spectator: 100 cm in
  // front of the player along the spectator's facing.
  Meet(seated, 0);
  const ANIM_TIMED_OFFSET_WORDS* w = Words<ANIM_TIMED_OFFSET_WORDS>(player_);
  EXPECT_NEAR(w->dx, 800.0f + 100.0f * player_->scale - 700.0f - 0.0f, 0.5f);
  EXPECT_NEAR(w->dz, 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(w->end_time, 0.4f);
  EXPECT_FALSE(Locked(seated)) << "an unmarked seated spectator plays nothing of the pair";
}

TEST_F(CourtsideCollision, StandingCrowdMembersMeetTheStandingRowsAndStayHeld) {
  WINDOW_MULTI standing({{0, 0, 0}, {0, 100, 0}}), seated({{0, 0, 0}, {0, 100, 0}});
  for (CONTACT_EVENT_ROW& r : COURTSIDE_ROWS_K14_STANDING) r.a.animation = standing.AsRef();
  for (CONTACT_EVENT_ROW& r : COURTSIDE_COLLISION_ROWS_K14) r.a.animation = seated.AsRef();
  GAME_ACTOR* member = First(ACTOR_KIND_SPECTATOR);
  Meet(member, 1);
  EXPECT_EQ(Playing(player_), standing.SlotClip(0));
  EXPECT_EQ(Playing(member), standing.SlotClip(1));
  EXPECT_TRUE(Locked(member));
  EXPECT_EQ(player_->body->linked_actor, member);
  Meet(member, 0);
  EXPECT_EQ(Playing(player_), seated.SlotClip(0));
  // The crowd member's own behaviour releases it; a bench player is
  // released by the exit.
  Anim_SwitchState(player_, &ANIM_STATE_MOVE);
  EXPECT_TRUE(Locked(member));
  EXPECT_EQ(player_->body->linked_actor, nullptr);
  WINDOW_MULTI bench({{0, 0, 0}, {0, 100, 0}});
  COURTSIDE_COLLISION_ROWS[5].a.animation = bench.AsRef();
  GAME_ACTOR* sitter = First(ACTOR_KIND_BENCH);
  Meet(sitter, 0);
  EXPECT_TRUE(Locked(sitter));
  Anim_SwitchState(player_, &ANIM_STATE_MOVE);
  EXPECT_FALSE(Locked(sitter));
}

TEST_F(CourtsideCollision, ThreeActorRowsNeedTheSecondActorBeside) {
  WINDOW_MULTI trio({{0, 0, 0}, {0, 100, 0}, {49, 100, 0}});
  COURTSIDE_COLLISION_ROWS[5].a.animation = trio.AsRef();
  GAME_ACTOR* a = First(ACTOR_KIND_BENCH);
  GAME_ACTOR* b = a->next_actor;
  ASSERT_EQ(b->kind, ACTOR_KIND_BENCH);
  struct CASE {
    float dx, dz;
    int32_t count;
    bool plays;
  } cases[] = {{49, 0, 2, true},  {-39, 0, 2, true}, {59, 10, 2, true}, {38, 0, 2, false},
               {60, 0, 2, false}, {49, 11, 2, false}, {49, 0, 1, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz << " " << c.count);
    // b faces 0: its sideways is x, its facing z.
    b->physics->facing = 0;
    Place(b, 800.0f + c.dx, c.dz);
    Meet(a, 0, c.count == 2 ? b : nullptr);
    EXPECT_EQ(Playing(player_) == trio.SlotClip(0), c.plays);
    if (c.plays) {
      EXPECT_TRUE(Locked(b));
    }
    Anim_SwitchState(player_, &ANIM_STATE_MOVE);
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    b->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
}

TEST_F(CourtsideCollision, AnyOtherKindLeavesTheStateToItsFinish) {
  Meet(First(ACTOR_KIND_REFEREE), 0);
  EXPECT_EQ(player_->anim_state->desc, &ANIM_STATE_COURTSIDE_COLLISION);
  EXPECT_FALSE(Locked(player_));
}

// ------------------------------------------------------------ pair

TEST_F(RunoffStates, PairRowNearestWithinReachAndItsPath) {
  WINDOW_MULTI multi({{0, 0, 0}, {0, 60, 0x8000}});
  CONTACT_EVENT_ROW& row = COURTSIDE_PAIR_ROWS_K2[0];
  row.a.animation = row.b.animation = multi.AsRef();
  row.angle = 0.0f;
  row.distance = 60.0f;
  GAME_ACTOR* c = First(ACTOR_KIND_BENCH);
  Place(c, 800.0f, 0.0f);
  c->physics->facing = 0xC000;
  int32_t mirrored = -1;
  Place(player_, 600.0f, 0.0f);
  EXPECT_EQ(Anim_PickCourtsidePairRow(c, player_, &mirrored), nullptr) << "140 cm from the spot";
  Place(player_, 745.0f, 0.0f);
  EXPECT_EQ(Anim_PickCourtsidePairRow(c, player_, &mirrored), &row);
  EXPECT_EQ(mirrored, 1) << "the mirrored variant is tried first and an equal one does not replace it";
  EXPECT_EQ(Anim_StartCourtsidePair(player_, c), 0) << "no shared playback: nothing starts";
  EXPECT_NE(player_->anim_state->desc, &ANIM_STATE_COURTSIDE_PAIR);

  ANIM_RUNOFF_SERVICES sv = {};
  sv.MultiAnim_StartPlayback = PlaybackWritesOffsets;
  Anim_SetRunoffServices(&sv);
  ActorReactionRecord* struck = Actor_GetReactionRecord(c);
  ASSERT_NE(struck, nullptr);
  struck->blocked_until = GameTimer_GetRootSeconds() + 5.0f;
  struck->reaction_id = -7;
  for (float contact : {0.05f, 0.5f}) {
    SCOPED_TRACE(contact);
    row.contact_time = contact;
    Anim_SwitchState(player_, &ANIM_STATE_MOVE);
    ASSERT_EQ(Anim_StartCourtsidePair(player_, c), 1);
    EXPECT_EQ(player_->anim_state->desc, &ANIM_STATE_COURTSIDE_PAIR);
    EXPECT_EQ(c->anim_state->desc, &ANIM_STATE_COURTSIDE_PAIR);
    EXPECT_TRUE(Locked(player_) && Locked(c));
    EXPECT_EQ(last_start.facing, 0xC000 - 0x8000);
    const ANIM_PATH_WORDS* w = Words<ANIM_PATH_WORDS>(player_);
    EXPECT_FLOAT_EQ(w->path_duration, std::max(contact, 0.1f));
    EXPECT_FLOAT_EQ(w->path_dx, -12.0f);
    EXPECT_FLOAT_EQ(w->path_dz, 8.0f);
    EXPECT_EQ(Words<ANIM_PATH_WORDS>(c)->path_duration, 0.0f);
    EXPECT_EQ(player_->body->priority, 2000);
    const int32_t runner = Actor_GetReactionRecord(player_)->reaction_id;
    EXPECT_TRUE(std::set<int32_t>({9, 27, 28, 60, 61, 76}).count(runner)) << runner;
    EXPECT_EQ(Actor_GetReactionRecord(player_)->mode_record, &REACTION_MODE_COURTSIDE_RUNNER);
    EXPECT_EQ(struck->reaction_id, -7) << "a blocked reaction record keeps its mode";
    Anim_SwitchState(c, &ANIM_STATE_MOVE);
  }
}

// ------------------------------------------------------------ candidates

namespace {
GAME_ACTOR* crowd_reaction = nullptr;
int32_t TwoMembers(void** out, int32_t kind, const float*, const float*, float radius, int32_t max) {
  EXPECT_EQ(kind, 2);
  EXPECT_FLOAT_EQ(radius, 105.24f);
  EXPECT_EQ(max, 110);
  static int32_t busy = 1, free_member = 2;
  out[0] = &busy;
  out[1] = &free_member;
  return 2;
}
}  // namespace

TEST_F(RunoffStates, CandidatesAlongTheRun) {
  GameType_SetState(GAME_STATE_LIVE);  // a run-off happens in play, not at the opening
  GAME_ACTOR* bench = First(ACTOR_KIND_BENCH);
  GAME_ACTOR* seated = First(ACTOR_KIND_CAMERA_OPERATOR);
  player_->controller->stick_magnitude = 1.0f;
  player_->controller->stick_angle = 0x4000;
  player_->physics->facing = 0x4000;
  GAME_ACTOR* out[2] = {};
  int32_t flags[2] = {};
  struct CASE {
    const char* name;
    float px, pz, speed;
    GAME_ACTOR* who;
    float wx, wz;
    int32_t seat;
    int32_t count, flag;
  } cases[] = {
      {"a standing bench player", 790, 0, 300, bench, 900, 0, 7, 1, 1},
      {"a seated bench player", 790, 0, 300, bench, 900, 0, 1, 1, 0},
      {"too slow", 790, 0, 150, bench, 900, 0, 1, 0, 0},
      {"inside the court", 700, 0, 300, bench, 810, 0, 1, 0, 0},
      {"behind the player", 790, 0, 300, bench, 600, 0, 1, 0, 0},
      {"a seated spectator", 790, 300, 300, seated, 900, 300, 1, 1, 0},
      {"a standing spectator", 790, 300, 300, seated, 900, 300, 7, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    Place(player_, c.px, c.pz);
    Velocity(c.speed, 0.0f);
    Place(c.who, c.wx, c.wz);
    c.who->anim_state->seat_state = c.seat;
    const int32_t n = Anim_FindCourtsideCandidates(player_, out, flags);
    EXPECT_EQ(n, c.count);
    if (n) {
      EXPECT_EQ(out[0], c.who);
      EXPECT_EQ(flags[0], c.flag);
    }
    Place(c.who, 5000.0f, 5000.0f);
  }

  // No court-side actor: the crowd members that are free and have the reaction.
  crowd_reaction = First(ACTOR_KIND_SPECTATOR);
  ANIM_RUNOFF_SERVICES sv = {};
  sv.Crowd_IsPresent = [] { return 1; };
  sv.Crowd_FindMembersOnPath = TwoMembers;
  sv.Crowd_IsMemberBusy = [](const void* m) { return *static_cast<const int32_t*>(m) == 1 ? 1 : 0; };
  sv.Crowd_GetMemberReaction = [](const void*, uint32_t hash) {
    return hash == ANIM_CROWD_REACTION_HASH ? crowd_reaction : nullptr;
  };
  sv.Crowd_IsMemberStanding = [](const void*) { return 1; };
  Anim_SetRunoffServices(&sv);
  Place(player_, 790.0f, 0.0f);
  Velocity(300.0f, 0.0f);
  ASSERT_EQ(Anim_FindCourtsideCandidates(player_, out, flags), 1);
  EXPECT_EQ(out[0], crowd_reaction);
  EXPECT_EQ(flags[0], 1);
  player_->physics->facing = 0;  // the stick 90 degrees off the facing
  EXPECT_EQ(Anim_FindCourtsideCandidates(player_, out, flags), 0);
}

}  // namespace runoff_states_test
