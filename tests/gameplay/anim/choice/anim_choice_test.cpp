#include "gameplay/anim/choice/anim_choice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "tests/support/clip_fixture.h"

namespace anim_choice_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

CLIP_DESCRIPTION Cycle(uint32_t flags) {
  CLIP_DESCRIPTION d = Plain(31, 1);
  d.flags = flags;
  return d;
}

// An actor that is not a player: its locomotion input is the state's speed
// and move angle; it faces angle 0.
struct RIG {
  ANIM_PLAYER_RECORDS records = {};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 1, 1u, nullptr);
  ACTOR_PHYSICS physics = {};
  ANIM_STATE state = {};
  GAME_ACTOR actor = {};
  RIG() {
    actor.anim_player = &player;
    actor.physics = &physics;
    actor.anim_state = &state;
  }
  void Input(float speed, int32_t angle) {
    state.speed = speed;
    state.move_angle = angle;
  }
};

float Rate15(GAME_ACTOR*, const ANIM_CHOICE_BAND*, const ANIM_CHOICE*, const ANIM_CLIP*) { return 1.5f; }

// Four speed bands, each with three entries over the circle.
#define THREE_ENTRIES(kind)                                                   \
  {{kind, nullptr, -32768, -8192, -16384, {0, 0}, nullptr, nullptr, nullptr}, \
   {kind, nullptr, -8191, 8192, 0, {0, 0}, nullptr, nullptr, nullptr},        \
   {kind, nullptr, 8193, 32768, 16384, {0, 0}, nullptr, nullptr, nullptr}}
const ANIM_CHOICE kBand[4][3] = {THREE_ENTRIES(0), THREE_ENTRIES(0), THREE_ENTRIES(0), THREE_ENTRIES(0)};
const ANIM_CHOICE_BAND kRows[4] = {{0, 0.0f, 0.1f, kBand[0], 3},
                                  {0, 0.1f, 0.55f, kBand[1], 3},
                                  {0, 0.55f, 0.8f, kBand[2], 3},
                                  {0, 0.8f, 1.0f, kBand[3], 3}};
const ANIM_CHOICE_TABLE kTable = {kRows, 1, 0, {nullptr, nullptr}, 4};
const ANIM_CHOICE_TABLE kOther = {kRows, 0, 0, {nullptr, nullptr}, 4};
// Bands that stop at 0.5 and entries that stop at +-90 degrees: the walks
// stop at the last row and the row's ends.
const ANIM_CHOICE kNarrow[2] = {{0, nullptr, -16384, 0, 0, {0, 0}, nullptr, nullptr, nullptr},
                                      {0, nullptr, 1, 16384, 0, {0, 0}, nullptr, nullptr, nullptr}};
const ANIM_CHOICE_BAND kShortRows[1] = {{0, 0.0f, 0.5f, kNarrow, 2}};
const ANIM_CHOICE_TABLE kShort = {kShortRows, 1, 0, {nullptr, nullptr}, 1};

TEST(AnimChoice, SelectionPicksTheBandAndTheEntryByAngle) {
  struct CASE {
    const ANIM_CHOICE_TABLE* table;
    float speed;
    int32_t rel;
    int32_t row, entry;
  } cases[] = {
      {&kTable, 0.0f, 0, 0, 1},       {&kTable, 0.1f, 8192, 0, 1},   // a bound stays in its band and entry
      {&kTable, 0.55f, 8193, 1, 2},   {&kTable, 1.0f, -32768, 3, 0}, {&kTable, 0.9f, 32767, 3, 2},
      {&kTable, 0.3f, -8192, 1, 0},   {&kShort, 0.9f, 0, 0, 0},      // past the last band: the last row
      {&kShort, 0.2f, 30000, 0, 1},   {&kShort, 0.2f, -30000, 0, 0},  // past the row's ends
  };
  for (const CASE& c : cases) {
    RIG r;
    r.Input(c.speed, c.rel);
    Anim_SelectBySpeedAndAngle(&r.actor, c.table);
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.rel);
    EXPECT_EQ(r.state.choice_table, c.table);
    EXPECT_EQ(r.state.choice_fresh, 1);
    ASSERT_NE(r.state.choice_row, nullptr);
    EXPECT_EQ(r.state.choice_row - c.table->rows, c.row);
    EXPECT_EQ(r.state.choice_entry - r.state.choice_row->entries, c.entry);
  }
}

TEST(AnimChoice, SelectionIsRelativeToTheFacingAndTheCurrentTableChangesNothing) {
  RIG r;
  r.player.heading = 16384;
  r.Input(0.0f, 16384 + 9000);  // 9000 to the right of the facing
  Anim_SelectBySpeedAndAngle(&r.actor, &kTable);
  EXPECT_EQ(r.state.choice_entry, &kBand[0][2]);
  r.state.choice_fresh = 0;
  r.Input(0.9f, 0);
  Anim_SelectBySpeedAndAngle(&r.actor, &kTable);
  EXPECT_EQ(r.state.choice_fresh, 0);
  EXPECT_EQ(r.state.choice_entry, &kBand[0][2]);
}

TEST(AnimChoice, ReselectionRepointsTheSpringAndWalksFromTheCurrentRow) {
  RIG r;
  r.Input(0.9f, 0);
  Anim_SelectBySpeedAndAngle(&r.actor, &kTable);
  ASSERT_EQ(r.state.choice_row, &kRows[3]);
  // The spring runs at 0.3 of full speed; a kind-1 table reads the speed the
  // re-pointed spring gives.
  r.state.move_spring.position.x = 0.3f;
  r.state.move_spring.velocity.z = 5.0f;
  r.state.state_flags = ANIM_STATE_RESELECTED;
  r.Input(0.9f, -16384);
  Anim_ReselectBySpeedAndAngle(&r.actor);
  EXPECT_FLOAT_EQ(r.state.speed, 0.3f);
  EXPECT_EQ(r.state.move_angle, -16384);
  EXPECT_NEAR(r.state.move_spring.position.x, -0.3f, 1e-6f);
  EXPECT_NEAR(r.state.move_spring.position.z, 0.0f, 1e-6f);
  EXPECT_EQ(r.state.move_spring.velocity.z, 0.0f);
  EXPECT_EQ(r.state.state_flags & ANIM_STATE_RESELECTED, 0u);
  EXPECT_EQ(r.state.choice_row, &kRows[1]);
  EXPECT_EQ(r.state.choice_entry, &kBand[1][0]);
  // A spring faster than full speed counts as full speed.
  r.state.move_spring.position.x = 3.0f;
  Anim_RepointMoveSpring(&r.state, 0);
  EXPECT_FLOAT_EQ(r.state.speed, 1.0f);
  EXPECT_FLOAT_EQ(r.state.move_spring.position.z, 1.0f);
}

// One band of face-and-mix entries with a plain entry at its right end.
struct MIX {
  ANIM_REF refs[3];
  ANIM_CHOICE entries[3];
  ANIM_CHOICE_BAND row;
  ANIM_CHOICE_TABLE table;
  MIX(const ANIM_CLIP* a, const ANIM_CLIP* b, const ANIM_CLIP* c, int32_t left_centre)
      : refs{{1, const_cast<ANIM_CLIP*>(a)}, {2, const_cast<ANIM_CLIP*>(b)}, {3, const_cast<ANIM_CLIP*>(c)}},
        entries{{5, &refs[0], -32768, -1, left_centre, {0, 0}, nullptr, Rate15, nullptr},
                {5, &refs[1], 0, 16383, 8192, {0, 0}, nullptr, nullptr, nullptr},
                {0, &refs[2], 16384, 32768, 24576, {0, 0}, nullptr, nullptr, nullptr}},
        row{0, 0.0f, 1.0f, entries, 3},
        table{&row, 0, 0, {nullptr, nullptr}, 1} {}
};

TEST(AnimChoice, BlendPartnerOfFaceAndMixEntries) {
  WINDOW_CLIP a(Cycle(0)), b(Cycle(0)), c(Cycle(0));
  struct CASE {
    int32_t left_centre;
    int32_t rel;
    const ANIM_CLIP* partner;
    float weight;
  } cases[] = {
      {-16384, 4096, a.Clip(), 4096.0f / 24576.0f},  // left of the centre: mixes with the left neighbour
      {-16384, 12288, a.Clip(), 0.0f},               // the near neighbour is plain, the far one mixes at 0
      {8192, 4096, a.Clip(), 0.0f},                  // one centre angle for both: no division, weight 0
      {-16384, 8192, a.Clip(), 0.0f},                // exactly on the centre looks right first
  };
  for (const CASE& k : cases) {
    MIX m(a.Clip(), b.Clip(), c.Clip(), k.left_centre);
    RIG r;
    r.state.choice_table = &m.table;
    r.state.choice_row = &m.row;
    r.state.choice_entry = &m.entries[1];
    r.state.move_angle = k.rel;
    const ANIM_CLIP* partner = nullptr;
    float rate = 0.0f, weight = -1.0f;
    Anim_FindBlendPartner(&r.actor, &r.state, &partner, &rate, &weight);
    SCOPED_TRACE(k.rel);
    EXPECT_EQ(partner, k.partner);
    EXPECT_FLOAT_EQ(rate, 1.5f);
    EXPECT_FLOAT_EQ(weight, k.weight);
  }
}

TEST(AnimChoice, BlendPartnerAcrossSpeedBands) {
  WINDOW_CLIP slow(Cycle(0));
  ANIM_REF ref = {9, slow.Clip()};
  ANIM_CHOICE first[2] = {{0, &ref, -32768, 0, 0, {0, 0}, nullptr, Rate15, nullptr},
                                {0, nullptr, 1, 32768, 0, {0, 0}, nullptr, nullptr, nullptr}};
  ANIM_CHOICE_BAND rows[2] = {{0, 0.0f, 0.5f, first, 2}, {0, 0.5f, 1.0f, kBand[0], 3}};
  ANIM_CHOICE_TABLE table = {rows, 1, 0, {nullptr, nullptr}, 2};
  RIG r;
  r.state.choice_table = &table;
  r.state.speed = 0.625f;
  const ANIM_CLIP* partner = nullptr;
  float rate = 0.0f, weight = 0.0f;
  r.state.choice_row = &rows[1];
  r.state.choice_entry = &kBand[0][1];
  Anim_FindBlendPartner(&r.actor, &r.state, &partner, &rate, &weight);
  EXPECT_EQ(partner, slow.Clip());
  EXPECT_FLOAT_EQ(rate, 1.5f);
  EXPECT_FLOAT_EQ(weight, 0.75f);
  // The first band has no slower one, whichever entry is current; a table
  // not chosen by speed mixes nothing.
  for (const ANIM_CHOICE* e : {&first[0], &first[1]}) {
    r.state.choice_row = &rows[0];
    r.state.choice_entry = e;
    Anim_FindBlendPartner(&r.actor, &r.state, &partner, &rate, &weight);
    EXPECT_EQ(partner, nullptr);
    EXPECT_FLOAT_EQ(rate, 1.0f);
    EXPECT_FLOAT_EQ(weight, 0.0f);
  }
  table.kind = 0;
  r.state.choice_row = &rows[1];
  r.state.choice_entry = &kBand[0][1];
  Anim_FindBlendPartner(&r.actor, &r.state, &partner, &rate, &weight);
  EXPECT_EQ(partner, nullptr);
}

int g_finished = 0;
const ANIM_CLIP* g_finished_clip = nullptr;
void CountFinish(GAME_ACTOR*, const ANIM_CLIP* c) {
  ++g_finished;
  g_finished_clip = c;
}
const ANIM_STATE_DESC kFinishing = {0x01000000u, nullptr, nullptr, CountFinish};

TEST(AnimChoice, ClipEndsRewindLoopsPlayTheChainOrFinishTheState) {
  WINDOW_CLIP loop(Cycle(ANIM_CLIP_LOOPS)), once(Cycle(0)), next(Cycle(0));
  ANIM_REF ref = {7, next.Clip()};
  const ANIM_CHOICE entry[1] = {{0, &ref, -32768, 32768, 0, {0, 0}, nullptr, Rate15, nullptr}};
  const ANIM_CHOICE_BAND row[1] = {{0, 0.0f, 1.0f, entry, 1}};
  const ANIM_CHOICE_TABLE table = {row, 0, 0, {nullptr, nullptr}, 1};
  RIG r;
  r.state.desc = &kFinishing;
  g_finished = 0;

  // A looping clip only rewinds the layer that plays it.
  *r.player.layer_a = ANIM_LAYER{once.Clip(), 0.5f, 1.0f, 0.5f, ANIM_NO_END_TIME};
  *r.player.layer_b = ANIM_LAYER{loop.Clip(), 0.9f, 1.0f, 0.5f, ANIM_NO_END_TIME};
  r.physics.root_modifier.x_scale = 2.0f;
  Anim_OnAnimationEnd(&r.actor, loop.Clip());
  EXPECT_EQ(r.player.layer_b->time, 0.0f);
  EXPECT_EQ(r.player.layer_a->time, 0.5f);
  EXPECT_EQ(g_finished, 0);
  EXPECT_EQ(r.physics.root_modifier.x_scale, 2.0f);

  // Any other clip resets a free root modifier and finishes the state.
  Anim_OnAnimationEnd(&r.actor, once.Clip());
  EXPECT_EQ(g_finished, 1);
  EXPECT_EQ(g_finished_clip, once.Clip());
  EXPECT_EQ(r.physics.root_modifier.x_scale, 1.0f);  // the reset value

  // The chained clip plays the selected choice instead.
  Anim_SelectBySpeedAndAngle(&r.actor, &table);
  r.state.chained_clip = once.Clip();
  Anim_OnAnimationEnd(&r.actor, once.Clip());
  EXPECT_EQ(g_finished, 1);
  EXPECT_EQ(r.state.chained_clip, nullptr);
  EXPECT_EQ(r.player.layer_a->clip, next.Clip());
  EXPECT_FLOAT_EQ(r.player.layer_a->rate, 1.5f);
  EXPECT_EQ(r.state.choice_fresh, 0);
  // Through the state finish directly, a clip that is not chained finishes.
  Anim_FinishState(&r.state, &r.actor, next.Clip());
  EXPECT_EQ(g_finished, 2);
}

const ANIM_STATE_DESC kTarget = {0x05000000u};

TEST(AnimChoice, SwitchKindsSwitchUnlessTheStickKeepsASpeedTableGoing) {
  struct CASE {
    int32_t table_kind;
    float stick;
    uint32_t buttons;
    const ANIM_STATE_DESC* current;
    int32_t result;
    const ANIM_STATE_DESC* after;
  } cases[] = {
      {0, 1.0f, 0, &kFinishing, 1, &kTarget},     // not a speed table
      {1, 0.0f, 0, &kFinishing, 1, &kTarget},     // no stick
      {1, 1.0f, 0x20, &kFinishing, 1, &kTarget},  // button 0x20
      {1, 1.0f, 0, &kFinishing, 0, &kFinishing},  // moving on: the kind falls through
      {0, 0.0f, 0, &kTarget, 1, &kTarget},        // already there
  };
  for (const CASE& c : cases) {
    for (int32_t kind : {ANIM_CHOICE_SWITCH, ANIM_CHOICE_SWITCH_START}) {
      ANIM_CHOICE e = {kind, nullptr, -32768, 32768, 0, {0, 0}, &kTarget, nullptr, nullptr};
      ANIM_CHOICE_TABLE table = {kRows, c.table_kind, 0, {nullptr, nullptr}, 4};
      ACTOR_CONTROLLER ctl = {};
      ctl.stick_magnitude = c.stick;
      ctl.buttons = c.buttons;
      RIG r;
      r.actor.controller = &ctl;
      r.state.choice_table = &table;
      r.state.desc = c.current;
      const ANIM_CLIP* clip = nullptr;
      int32_t flag = -1;
      EXPECT_EQ(Anim_ApplyChoiceKind(&r.actor, &e, &kRows[0], &clip, &r.state, &flag), c.result);
      EXPECT_EQ(r.state.desc, c.after);
      if (c.result == 0) {
        EXPECT_EQ(flag, 0);  // bit 0 of the current id
      }
      if (c.after != c.current) {
        EXPECT_EQ(r.state.last_choice_kind, kind);
      }
    }
  }
}

TEST(AnimChoice, FacingChoicesTurnTheActorAndKeepTheirOwnFacing) {
  WINDOW_CLIP clip(Cycle(ANIM_CLIP_LOOPS));
  ANIM_REF ref = {7, clip.Clip()};
  const ANIM_CHOICE faced[1] = {{ANIM_CHOICE_FACE, &ref, -32768, 32768, 1000, {0, 0}, nullptr, nullptr, nullptr}};
  const ANIM_CHOICE plain[1] = {{0, &ref, -32768, 32768, 0, {0, 0}, nullptr, nullptr, nullptr}};
  const ANIM_CHOICE_BAND faced_row[1] = {{0, 0.0f, 1.0f, faced, 1}};
  const ANIM_CHOICE_BAND plain_row[1] = {{0, 0.0f, 1.0f, plain, 1}};
  const ANIM_CHOICE_TABLE faced_table = {faced_row, 0, 0, {nullptr, nullptr}, 1};
  const ANIM_CHOICE_TABLE plain_table = {plain_row, 0, 0, {nullptr, nullptr}, 1};
  RIG r;
  r.player.heading = 3000;
  r.Input(0.5f, 9000);
  Anim_SelectBySpeedAndAngle(&r.actor, &faced_table);
  EXPECT_EQ(Anim_PlaySelectedChoice(&r.actor), 0);
  EXPECT_EQ(r.player.layer_a->clip, clip.Clip());
  EXPECT_EQ(r.player.heading, 8000);  // input minus the entry's centre
  EXPECT_EQ(r.physics.facing, 8000);
  EXPECT_EQ(r.state.state_flags & ANIM_STATE_OWN_FACING, ANIM_STATE_OWN_FACING);
  EXPECT_EQ(r.state.own_facing, 3000);
  EXPECT_EQ(r.state.last_choice_kind, ANIM_CHOICE_FACE);
  // Leaving the facing choice turns back to the state's own facing.
  Anim_SelectBySpeedAndAngle(&r.actor, &plain_table);
  Anim_PlaySelectedChoice(&r.actor);
  EXPECT_EQ(r.state.state_flags & ANIM_STATE_OWN_FACING, 0u);
  EXPECT_EQ(r.player.heading, 3000);
}

TEST(AnimChoice, LocomotionInputOfPlayersIsTheStick) {
  ACTOR_CONTROLLER ctl = {};
  ctl.stick_magnitude = 0.7f;
  ctl.stick_angle = 1234;
  RIG r;
  r.Input(0.2f, 99);
  r.actor.controller = &ctl;
  float m = 0.0f;
  int32_t a = 0;
  Anim_GetLocomotionInput(&m, &a, &r.actor);
  EXPECT_EQ(m, 0.2f);
  EXPECT_EQ(a, 99);
  r.actor.kind = ACTOR_KIND_PLAYER;
  Anim_GetLocomotionInput(&m, &a, &r.actor);
  EXPECT_EQ(m, 0.7f);
  EXPECT_EQ(a, 1234);
}

TEST(AnimChoice, LayerTimesContinueWhatPlays) {
  WINDOW_CLIP a(Cycle(0)), b(Cycle(0)), n(Cycle(0)), m(Cycle(0));
  CLIP_DESCRIPTION cycled = Cycle(0);
  cycled.cycles = 2;
  WINDOW_CLIP c(cycled);
  struct CASE {
    const char* what;
    const ANIM_CLIP* layer_a;
    const ANIM_CLIP* layer_b;  // null: one layer
    const ANIM_CLIP* clip;
    const ANIM_CLIP* partner;
    float t1, t2;
  } cases[] = {
      {"two layers, the clip on A", a.Clip(), b.Clip(), a.Clip(), n.Clip(), 0.3f, 0.3f},
      {"two layers, the clip on B", a.Clip(), b.Clip(), b.Clip(), n.Clip(), 0.6f, 0.6f},
      {"two layers, the partner on B", a.Clip(), b.Clip(), n.Clip(), b.Clip(), 0.6f, 0.6f},
      {"two layers, neither plays", a.Clip(), b.Clip(), n.Clip(), m.Clip(), 0.3f, 0.3f},
      // One cycle of the two-cycle clip maps onto the whole one-cycle clip.
      {"one cycled layer, the clip on it", c.Clip(), nullptr, c.Clip(), n.Clip(), 0.3f, 0.6f},
      {"one cycled layer, the partner on it", c.Clip(), nullptr, n.Clip(), c.Clip(), 0.6f, 0.3f},
      {"one plain layer, the clip on it", a.Clip(), nullptr, a.Clip(), n.Clip(), 0.3f, 0.0f},
      {"one plain layer, the partner on it", a.Clip(), nullptr, n.Clip(), a.Clip(), 0.0f, 0.3f},
      {"one layer, neither plays", a.Clip(), nullptr, n.Clip(), m.Clip(), 0.3f, 0.3f},
  };
  for (const CASE& k : cases) {
    RIG r;
    *r.player.layer_a = ANIM_LAYER{k.layer_a, 0.3f, 1.0f, 1.0f, ANIM_NO_END_TIME};
    if (k.layer_b) {
      *r.player.layer_b = ANIM_LAYER{k.layer_b, 0.6f, 1.0f, 0.5f, ANIM_NO_END_TIME};
      r.player.player_flags |= ANIM_PLAYER_LAYER_B;
    }
    float t1 = -1.0f, t2 = -1.0f;
    Anim_MatchLayerTimes(&r.actor, k.clip, k.partner, &t1, &t2);
    EXPECT_FLOAT_EQ(t1, k.t1) << k.what;
    EXPECT_FLOAT_EQ(t2, k.t2) << k.what;
  }
}

float Turn1000(GAME_ACTOR*, const ANIM_CHOICE_BAND*, const ANIM_CHOICE*, const ANIM_CLIP*) { return 1000.0f; }

TEST(AnimChoice, TurnInPlaceKindsTurnAtTheirRateAndPreferTheChainedClip) {
  WINDOW_CLIP own(Cycle(0)), chained(Cycle(0));
  ANIM_REF ref = {7, own.Clip()};
  GameTimer_InitRoot();
  GameTimer_StepRoot(0.1f);  // 100 angle units at 1000 per second
  for (int32_t kind : {ANIM_CHOICE_TURN, ANIM_CHOICE_TURN_START, ANIM_CHOICE_TURN_CLIP, ANIM_CHOICE_TURN_CLIP_START}) {
    ANIM_CHOICE e = {kind, &ref, -32768, 32768, 0, {0, 0}, nullptr, nullptr, Turn1000};
    RIG r;
    r.Input(0.5f, 5000);
    r.state.chained_clip = chained.Clip();
    const ANIM_CLIP* clip = nullptr;
    EXPECT_EQ(Anim_ApplyChoiceKind(&r.actor, &e, &kRows[0], &clip, &r.state, nullptr), 0);
    const int32_t chains = kind == ANIM_CHOICE_TURN || kind == ANIM_CHOICE_TURN_START;
    EXPECT_EQ(clip, chains ? chained.Clip() : own.Clip()) << kind;
    EXPECT_EQ(r.player.heading, 100) << kind;
    EXPECT_EQ(r.physics.facing, 100) << kind;
    EXPECT_EQ(r.state.facing_target, 100) << kind;
    // Without input nothing turns.
    r.Input(0.0f, 5000);
    Anim_ApplyChoiceKind(&r.actor, &e, &kRows[0], &clip, &r.state, nullptr);
    EXPECT_EQ(r.player.heading, 100) << kind;
  }
  GameTimer_InitRoot();
}

// The point the root motion reaches ahead: a clip that walks 300 cm along
// its z over a second, played from 0.25 s by an actor facing +x at (100, 0,
// 50): the travel is turned into the world by the player's heading, and the
// look ahead stops at the clip's end.
TEST(AnimChoice, RootMotionAheadFollowsTheLayersClip) {
  CLIP_DESCRIPTION d = Plain(31, 1);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 10.0f * static_cast<float>(k);
  WINDOW_CLIP walk(d);
  RIG r;
  r.physics.position[0] = 100.0f;
  r.physics.position[2] = 50.0f;
  r.physics.position[3] = 1.0f;
  r.actor.scale = 1.0f;
  r.player.heading = 0x4000;
  float out[4];
  Anim_SampleRootMotionAhead(out, &r.actor, 0, 0.5f);
  EXPECT_FLOAT_EQ(out[0], 100.0f) << "no clip on the layer: where the actor stands";
  EXPECT_FLOAT_EQ(out[2], 50.0f);
  Anim_PlayerStartClip(&r.player, walk.Clip(), 0.25f, 1.0f);
  const struct {
    int32_t layer;
    float ahead, x;
  } cases[] = {{0, 0.5f, 250.0f}, {0, 0.0f, 100.0f}, {0, 2.0f, 325.0f}, {1, 0.5f, 100.0f}};
  for (const auto& c : cases) {
    Anim_SampleRootMotionAhead(out, &r.actor, c.layer, c.ahead);
    EXPECT_NEAR(out[0], c.x, 1e-3f) << c.layer << " " << c.ahead;
    EXPECT_NEAR(out[2], 50.0f, 1e-3f) << c.layer << " " << c.ahead;
    EXPECT_EQ(out[3], 1.0f);
  }
  r.actor.physics = nullptr;
  Anim_SampleRootMotionAhead(out, &r.actor, 0, 0.5f);
  EXPECT_EQ(out[0], 0.0f) << "no physics record: the origin";
}

}  // namespace anim_choice_test
