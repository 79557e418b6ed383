#include "gameplay/actors/team/restart_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/restarts/spot_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/clip_writer.h"

namespace restart_placement_test {

using match_fixture::MATCH_COUNTS;
using match_fixture::MATCH_TEST;
using match_fixture::ReleaseActors;

class RESTART_PLACEMENT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    saved_inbound_ = *Actor_GetInboundSetup();
    Reset();
    Util_GetGameRandomGenerator().Seed(4711);
  }
  void TearDown() override {
    Reset();
    *Actor_GetInboundSetup() = saved_inbound_;
    MATCH_TEST::TearDown();
  }
  static void Reset() {
    Actor_ClearStoredRestartSpots();
    Actor_SetStandResetTrace(nullptr);
    Actor_ClearTeleportFlags();
    Actor_ClearInboundReferences();
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
  }
  static float U(RANDOM_GENERATOR& g) { return Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())); }
  static const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
  INBOUND_SETUP saved_inbound_;
};

TEST_F(RESTART_PLACEMENT_TEST, PlacementStepMovesTurnsAndMarksAPlayer) {
  GAME_ACTOR* p = Slot(Home(), 2);
  Place(p, 100.0f, -50.0f);
  p->anim_state->pending_move = 9;
  Actor_PlaceOnSpot(p, -300.0f, 400.0f, 0x12345);
  EXPECT_FLOAT_EQ(Pos(p)[0], -300.0f);
  EXPECT_FLOAT_EQ(Pos(p)[2], 400.0f);
  EXPECT_EQ(p->physics->teleport, 1);
  EXPECT_EQ(Actor_GetTeleportFlags() & 3u, 3u);
  EXPECT_EQ(Actor_AsPlayer(p)->moved_words[0], 1);
  EXPECT_EQ(Actor_AsPlayer(p)->moved_words[1], 1);
  EXPECT_EQ(p->anim_state->pending_move, 0);
  EXPECT_FLOAT_EQ(p->anim_state->move_spring.stiffness, 100.0f);
  EXPECT_FLOAT_EQ(p->anim_state->move_spring.damping, 20.0f);
  EXPECT_EQ(p->anim_player->heading, 0x2345) << "the heading is kept to 16 bits";
  EXPECT_EQ(p->physics->facing, 0x2345);

  Actor_ClearTeleportFlags();
  GAME_ACTOR* bench = Actor_GetFirstBench();
  Actor_PlaceOnSpot(bench, 10.0f, 20.0f, 0);
  EXPECT_EQ(Actor_GetTeleportFlags(), 0u) << "only an on-court player marks the gameplay step";
  EXPECT_FLOAT_EQ(Pos(bench)[2], 20.0f);
}

TEST_F(RESTART_PLACEMENT_TEST, LineUpDiscardsADrawThenJittersAllButTheFirstTwo) {
  RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->flags &= ~ACTOR_FLAG_SKIP;
  Behavior_Push(Slot(Home(), 1), &Behavior_Spot);
  Actor_LineUpTeam(Home());
  EXPECT_EQ(Actor_GetCurrentFormation(), Actor_LineUpFormation);

  model.Next();  // the discarded draw
  int32_t placed = 0;
  for (int32_t n = ACTOR_LINE_UP_ENTRIES - 1; n >= 0; --n) {
    GAME_ACTOR* a = Behavior_GetTeamActorByIndex(Home(), n);
    if (!a) continue;
    ++placed;
    const ACTOR_LINE_UP_ENTRY& e = Actor_LineUpFormation[n];
    float jx = 0.0f, jz = 0.0f;
    if (n >= 2) {
      jx = U(model) * 15.24f;
      jz = U(model) * 15.24f;
    }
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(Pos(a)[0], e.x + jx);
    EXPECT_FLOAT_EQ(Pos(a)[2], e.z + jz);
    if (n < 2) {
      EXPECT_FLOAT_EQ(Pos(a)[0], e.x);
      EXPECT_FLOAT_EQ(Pos(a)[2], e.z);
    } else {
      EXPECT_GE(Pos(a)[0] - e.x, 0.0f);
      EXPECT_LT(Pos(a)[0] - e.x, 15.24f);
      EXPECT_GE(Pos(a)[2] - e.z, 0.0f);
      EXPECT_LT(Pos(a)[2] - e.z, 15.24f);
    }
    EXPECT_EQ(a->anim_player->heading, e.heading & 0xffff);
    EXPECT_FLOAT_EQ(a->physics->hold_value, 109.728f);
    EXPECT_EQ(Behavior_GetTop(a)->row, &Behavior_LineUp) << "the stack was emptied first";
    EXPECT_EQ(a->behavior_stack->count, 1);
  }
  EXPECT_EQ(placed, 12) << "five on court and seven on the bench";
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), model.Next()) << "no further draws";

  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->team == Away()) {
      EXPECT_TRUE(a->flags & ACTOR_FLAG_SKIP);
      EXPECT_EQ(Behavior_FindEntry(a, &Behavior_LineUp), nullptr);
    } else if (!a->team) {
      EXPECT_FALSE(a->flags & ACTOR_FLAG_SKIP) << "actors without a team keep their flag";
      EXPECT_NE(Behavior_FindEntry(a, &Behavior_LineUp), nullptr);
    }
  }
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 0) << "the home team's line-up leaves value A";
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 5);
  Actor_LineUpTeam(Away());
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 5);
}

TEST_F(RESTART_PLACEMENT_TEST, LineUpLeavesMultiActorStates) {
  static const ANIM_STATE_DESC group = {0x42000000u};
  GAME_ACTOR* home = Slot(Home(), 3);
  GAME_ACTOR* away = Slot(Away(), 3);
  home->anim_state->desc = &group;
  away->anim_state->desc = &group;
  home->anim_state->flag_word = 1;
  Actor_LineUpTeam(Home());
  EXPECT_NE(home->anim_state->desc, &group) << "the group ends, one of each team";
  EXPECT_NE(away->anim_state->desc, &group);
  EXPECT_EQ(home->anim_state->flag_word, 0u);
}

struct SCATTER_CASE {
  const char* name;
  int32_t away_offence;
  float direction;
};

TEST_F(RESTART_PLACEMENT_TEST, ScatterPutsTheOffenceInItsBandsAndDefendersOnTheirMen) {
  const SCATTER_CASE cases[] = {{"home attacks +z", 0, 1.0f}, {"away attacks -z", 1, -1.0f}};
  for (const SCATTER_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RULES_STATE* r = Rules_GetState();
    r->offence = c.away_offence ? Away() : Home();
    r->defence = c.away_offence ? Home() : Away();
    Actor_BuildMatchups(Home());
    Actor_BuildMatchups(Away());
    GAME_ACTOR* k1 = Slot(r->offence, 1);
    GAME_ACTOR* k2 = Slot(r->defence, 4);
    Place(k1, 800.0f, 1500.0f * c.direction);  // out of bounds: its defender is clamped
    Place(k2, -10.0f, -20.0f);
    Actor_ScatterForRestart(k1, k2);
    EXPECT_FLOAT_EQ(Pos(k1)[0], 800.0f);
    EXPECT_FLOAT_EQ(Pos(k2)[0], -10.0f);
    for (GAME_ACTOR* a = r->offence->first_player; a; a = Actor_GetNextTeammate(a)) {
      if (a == k1) continue;
      const float x = Pos(a)[0];
      const float zd = Pos(a)[2] * c.direction;
      EXPECT_GE(zd, 853.44f);
      EXPECT_LE(zd, 1158.24f);
      EXPECT_GE(std::fabs(x), 365.76f);
      EXPECT_LE(std::fabs(x), 548.64f);
      EXPECT_EQ(x > 0.0f, ((Actor_GetCourtSlot(a) - 1) & 1) == 0) << "slot " << Actor_GetCourtSlot(a);
      EXPECT_FLOAT_EQ(Pos(a)[1], 5.0f);
      const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
      ASSERT_EQ(top->row, &Behavior_MoveTo);
      EXPECT_FLOAT_EQ(Behavior_GetParams<BEHAVIOR_MOVE_TO_PARAMS>(const_cast<BEHAVIOR_ENTRY*>(top))->target[2],
                      Pos(a)[2]);
      EXPECT_EQ(a->behavior_stack->count, 1);
    }
    for (GAME_ACTOR* d = r->defence->first_player; d; d = Actor_GetNextTeammate(d)) {
      if (d == k2) continue;
      const GAME_ACTOR* o = Actor_GetOpponent(d);
      ASSERT_NE(o, nullptr);
      if (o == k1) {
        EXPECT_FLOAT_EQ(Pos(d)[0], 716.28f);
        EXPECT_FLOAT_EQ(Pos(d)[2], 1386.84f * c.direction);
      } else {
        EXPECT_FLOAT_EQ(Pos(d)[0], Pos(o)[0]);
        EXPECT_FLOAT_EQ(Pos(d)[2], Pos(o)[2]);
      }
    }
  }
}

TEST_F(RESTART_PLACEMENT_TEST, ScatterUnderRuleBitTenUsesTheAwayRanges) {
  GameType_SetRuleWord(0, 1u << 10);
  GAME_ACTOR* flagged = Slot(Away(), 2);
  flagged->flags |= ACTOR_FLAG_SPECTATOR;
  Place(flagged, 1.0f, 2.0f);
  GAME_ACTOR* home = Slot(Home(), 3);
  Place(home, 3.0f, 4.0f);
  for (int32_t run = 0; run < 20; ++run) {
    Actor_ScatterForRestart(Slot(Away(), 1), nullptr);
    for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) {
      if (a == Slot(Away(), 1) || a == flagged) continue;
      EXPECT_GE(std::fabs(Pos(a)[0]), 243.84f);
      EXPECT_LT(std::fabs(Pos(a)[0]), 487.68f);
      EXPECT_GE(Pos(a)[2], 853.44f) << "the offence (home) attacks +z";
      EXPECT_LT(Pos(a)[2], 1432.56f);
      EXPECT_FLOAT_EQ(Pos(a)[1], 0.0f);
    }
  }
  EXPECT_FLOAT_EQ(Pos(flagged)[0], 1.0f) << "flag bits 0..1 keep a player out";
  EXPECT_FLOAT_EQ(Pos(home)[0], 3.0f) << "the home team is not scattered";
}

TEST_F(RESTART_PLACEMENT_TEST, InboundPairGetsItsRolesAndTheRestScatter) {
  INBOUND_SETUP* s = Actor_GetInboundSetup();
  s->inbounder = Slot(Home(), 1);
  s->receiver = Slot(Home(), 2);
  Rules_GetState()->inbound_spot[0] = 800.0f;
  s->inbounder->controller->buttons = 7;
  Actor_PrepareInboundPair();
  BEHAVIOR_STACK* st = s->inbounder->behavior_stack;
  ASSERT_EQ(st->count, 2);
  EXPECT_EQ(st->entries[0].row, &Behavior_InboundRole);
  EXPECT_EQ(st->entries[1].row, &Behavior_Inbounder);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_INBOUNDER_PARAMS>(&st->entries[1])->facing, -0x4000)
      << "beyond the right sideline the inbounder faces -x";
  EXPECT_EQ(Behavior_GetTop(s->receiver)->row, &Behavior_InboundReceiver);
  for (GAME_ACTOR* a : {s->inbounder, s->receiver}) {
    EXPECT_TRUE(a->controller->assist_flags & 2u);
    EXPECT_EQ(a->controller->buttons, 0u);
  }
  EXPECT_EQ(Behavior_GetTop(Slot(Home(), 3))->row, &Behavior_MoveTo) << "the others are scattered";
}

TEST_F(RESTART_PLACEMENT_TEST, StoredSpotIsUsedOnlyWhenValid) {
  static const ANIM_SPOT_CHOICE choice = {{{{120.0f, 0.0f, 340.0f, 1.0f}, 0x1000}, {{-50.0f, 0.0f, 60.0f, 1.0f}, 0x3000}}};
  GAME_ACTOR* p = Slot(Away(), 3);
  Place(p, 300.0f, 400.0f);
  ANIM_STAND_SPOT* stored = Actor_GetStoredRestartSpot(1, 3);
  ASSERT_EQ(stored, Actor_GetStoredRestartSpot(0, 3) + 5) << "away slots follow the home ones";
  EXPECT_EQ(Actor_GetStoredRestartSpot(0, 0), nullptr);
  EXPECT_EQ(Actor_GetStoredRestartSpot(2, 1), nullptr);
  *stored = ANIM_STAND_SPOT{&choice, 1, 7, 0};

  Actor_PlaceOnStoredSpot(p, 0);  // valid 0: searched, none found, the spot where it stands
  EXPECT_FLOAT_EQ(Pos(p)[0], 300.0f);
  EXPECT_FLOAT_EQ(Pos(p)[2], 400.0f);
  EXPECT_EQ(p->anim_player->heading, Util_RoundToInt(Util_Atan2Angle16(-300.0f, -400.0f)) & 0xffff)
      << "facing the court centre";
  EXPECT_NE(p->anim_state->stand_spot_index, 7);

  stored->valid = 1;
  Actor_PlaceOnStoredSpot(p, 0);
  EXPECT_FLOAT_EQ(Pos(p)[0], -50.0f) << "the alternate flag takes the second clip";
  EXPECT_FLOAT_EQ(Pos(p)[2], 60.0f);
  EXPECT_EQ(p->anim_player->heading, 0x3000);
  EXPECT_EQ(p->anim_state->stand_spot_index, 7);

  Place(p, 5.0f, 5.0f);
  Actor_SetPlacementExceptions(1, nullptr, p);
  Actor_PlaceOnStoredSpot(p, 0);
  EXPECT_FLOAT_EQ(Pos(p)[0], 5.0f) << "an excepted actor stays";
}

TEST_F(RESTART_PLACEMENT_TEST, StoredSpotFlagMarksTheBodyAfterStatesThreeAndEleven) {
  Actor_AttachCollisionBodies(0);
  GAME_ACTOR* p = Slot(Home(), 1);
  struct CASE {
    int32_t previous;
    int32_t flag;
    int32_t marked;
  };
  const CASE cases[] = {{3, 1, 1}, {11, 1, 1}, {3, 0, 0}, {8, 1, 0}};
  for (const CASE& c : cases) {
    p->body->flags &= ~ACTOR_PLACEMENT_BODY_FLAG;
    GameType_SetState(c.previous);
    GameType_SetState(GAME_STATE_DEAD_BALL);
    Actor_PlaceOnStoredSpot(p, c.flag);
    EXPECT_EQ((p->body->flags & ACTOR_PLACEMENT_BODY_FLAG) != 0, c.marked == 1) << c.previous << " " << c.flag;
  }
}

TEST_F(RESTART_PLACEMENT_TEST, SpotBehaviourPlacesOrWalksByGameState) {
  GAME_ACTOR* ref = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  Place(ref, 200.0f, 0.0f);
  ref->anim_state->desc = &Anim_StandState;
  ref->anim_state->history_block[0] = 9;
  ASSERT_TRUE(ref->controller);
  ref->controller->stick_magnitude = 0.5f;
  Actor_StartSpotBehaviour(3, ref, 1);
  EXPECT_EQ(Behavior_GetTop(ref)->row, &Behavior_Spot);
  EXPECT_EQ(ref->anim_player->heading, 0xC000) << "facing the centre from +x";
  EXPECT_EQ(ref->anim_state->history_block[0], 0) << "the stand state's scratch is reset";
  EXPECT_EQ(ref->controller->stick_magnitude, 0.0f);
  Actor_StartSpotBehaviour(3, ref, 1);
  EXPECT_EQ(ref->behavior_stack->count, 1) << "already on the spot row";

  GAME_ACTOR* other = Actor_GetNextOfKind(ref);
  GameType_SetState(14);
  Actor_StartSpotBehaviour(6, other, 1);
  ASSERT_EQ(Behavior_GetTop(other)->row, &Behavior_WalkToward);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_WALK_PARAMS>(Behavior_GetTop(other))->words[1], 6);
  EXPECT_EQ(other->behavior_stack->entries[0].row, &Behavior_Spot);
}

TEST_F(RESTART_PLACEMENT_TEST, RulesSpotOffsetIsWholeDegreesRoundedAwayFromZero) {
  struct CASE {
    uint32_t value;
    int32_t units;
  };
  // 85 x 65536 / 360 = 15473.78; 90 is exactly 16384; 95 = 17294.22.
  const CASE cases[] = {{0, 15474}, {11, 15474}, {5, 16384}, {10, 17294}, {21, 17294}, {1, 15656}};
  for (const CASE& c : cases) EXPECT_EQ(Actor_GetRulesSpotOffset(c.value), c.units) << c.value;
  for (uint32_t v = 0; v < 11; ++v) {
    const double exact = (85.0 + v) * 65536.0 / 360.0;
    EXPECT_EQ(Actor_GetRulesSpotOffset(v), static_cast<int32_t>(std::floor(exact + 0.5)));
  }
}

TEST_F(RESTART_PLACEMENT_TEST, FaceRulesSpotTurnsOnceWithOneDraw) {
  GAME_ACTOR* p = Slot(Home(), 4);
  Place(p, 0.0f, 0.0f);
  float* spot = Rules_GetState()->inbound_spot;
  spot[0] = 0.0f, spot[2] = 500.0f;  // straight ahead: angle 0
  p->controller->buttons = 0xff;
  p->controller->stick_magnitude = 1.0f;
  RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
  Actor_FaceRulesSpot(p);
  const uint32_t v = static_cast<uint32_t>(model.Next());
  EXPECT_EQ(p->anim_player->heading, Actor_GetRulesSpotOffset(v));
  // The push of the spot row also clears button bits 1 and 3.
  EXPECT_EQ(p->controller->buttons, 0xffu & ~(1u << 5) & ~BEHAVIOR_PUSH_CLEARED_BUTTONS);
  EXPECT_FLOAT_EQ(p->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(Behavior_GetTop(p)->row, &Behavior_RulesSpot);
  Actor_FaceRulesSpot(p);
  EXPECT_EQ(p->behavior_stack->count, 1) << "a second call finds the row";
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), model.Next()) << "and draws nothing";
}

TEST_F(RESTART_PLACEMENT_TEST, SpotDelaysByKind) {
  GAME_ACTOR* bench = Actor_GetFirstBench();
  const float expected[] = {0.5f, 2.0f, 0.0f, 1.0f, 3.0f, 0.0f, 2.0f, 0.0f};
  for (int32_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(Actor_GetSpotDelay(bench, i), expected[i]) << i;
  EXPECT_FLOAT_EQ(Actor_GetSpotDelay(bench, -1), 0.0f);
  EXPECT_FLOAT_EQ(Actor_GetSpotDelay(Actor_GetKindHead(ACTOR_KIND_SECOND_COACH), 0), 3.0f);
  EXPECT_FLOAT_EQ(Actor_GetSpotDelay(Actor_GetKindHead(ACTOR_KIND_COACH), 1), 0.0f);
}

TEST_F(RESTART_PLACEMENT_TEST, SpotAnimationFillsItsParametersAndPlacesWithPlace) {
  BEHAVIOR_SPOT_TEMPLATE spot{};
  spot.point[0] = 700.0f, spot.point[2] = -900.0f, spot.point[3] = 1.0f;
  spot.heading = 0x2000;
  GAME_ACTOR* bench = Actor_GetFirstBench();
  const float point[4] = {1.0f, 2.0f, 3.0f, 1.0f};
  Actor_StartSpotAnimation(bench, &spot, 4, 1, point, 1);
  BEHAVIOR_SPOT_ANIMATION_PARAMS* p = Behavior_GetParams<BEHAVIOR_SPOT_ANIMATION_PARAMS>(Behavior_GetTop(bench));
  ASSERT_EQ(Behavior_GetTop(bench)->row, &Behavior_SpotAnimation);
  EXPECT_FLOAT_EQ(p->delay, 2.0f);
  EXPECT_EQ(p->value, 4);
  EXPECT_EQ(p->player_or_bench, 1);
  EXPECT_EQ(p->word_a, 1);
  EXPECT_EQ(p->word_b, 1);
  EXPECT_FLOAT_EQ(p->point[2], 3.0f);
  EXPECT_EQ(p->done[0], 1);
  EXPECT_EQ(p->done[1], 1);
  EXPECT_FLOAT_EQ(Pos(bench)[0], 700.0f);
  EXPECT_FLOAT_EQ(Pos(bench)[2], -900.0f);
  EXPECT_EQ(bench->anim_player->heading, 0x2000);

  // A set flag word gives no delay; without place nothing moves.
  GAME_ACTOR* cheer = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER);
  Behavior_ClearStack(cheer);  // the performers' start froze it
  cheer->anim_state->flag_word = 1;
  Place(cheer, 11.0f, 12.0f);
  RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
  Actor_StartSpotAnimation(cheer, &spot, 0, 0, point, 0);
  BEHAVIOR_STACK* st = cheer->behavior_stack;
  ASSERT_EQ(st->count, 2);
  p = Behavior_GetParams<BEHAVIOR_SPOT_ANIMATION_PARAMS>(&st->entries[0]);
  EXPECT_FLOAT_EQ(p->delay, 0.0f);
  EXPECT_EQ(p->variant, static_cast<int32_t>(static_cast<uint32_t>(model.Next()) & 3u));
  EXPECT_EQ(p->cheer_chance, U(model) < 0.65f ? 1 : 0);
  EXPECT_EQ(p->done[0], 0);
  EXPECT_EQ(st->entries[1].row, &Behavior_Cheer);
  EXPECT_EQ(*Behavior_GetParams<int32_t>(&st->entries[1]), p->variant);
  EXPECT_FLOAT_EQ(Pos(cheer)[0], 11.0f);
}

// A spot that names its animation by hash plays the clip loaded under that
// name; a name nothing loaded starts no clip, and the direct animation is
// only taken by a spot that names none.
TEST_F(RESTART_PLACEMENT_TEST, ASpotNamingItsAnimationPlaysTheLoadedClip) {
  using namespace package_test;
  constexpr uint32_t kNamed = 0x5A17C0DEu;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  test_support::ResetResourceRegistry();
  Anim_RegisterClipHandlers();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ClipWriter_Build(clip_fixture::Plain(16), &bytes));
  std::vector<uint8_t> file;
  ASSERT_TRUE(BuildAlignedPackage({{Item(kNamed, ANM_SINGLE_ACTOR_RESOURCE_TYPE, {}), bytes}}, &file));
  files.Add("spots.iff", file);
  KZSTATICCONTEXT context;
  std::vector<uint8_t> work(256 * 1024);
  ASSERT_EQ(LoadPackage(&context, ANIM_PACKAGE_GROUP_HASH, "spots.iff", &heap, &work), 1);
  const ANIM_CLIP* named = Anim_FindSingleActorAnim(kNamed, ANIM_PACKAGE_GROUP_HASH, 1);
  ASSERT_NE(named, nullptr);
  clip_fixture::WINDOW_CLIP direct(clip_fixture::Plain(8));
  const struct {
    uint32_t hash;
    const ANIM_CLIP* played;
  } cases[] = {{kNamed, named}, {0x0BADF00Du, nullptr}, {0, direct.Clip()}};
  GAME_ACTOR* bench = Actor_GetFirstBench();
  for (const auto& c : cases) {
    BEHAVIOR_SPOT_TEMPLATE spot{};
    spot.point[3] = 1.0f;
    spot.direct_animation = direct.Clip();
    spot.animation_hash = c.hash;
    bench->anim_player->layer_a->clip = nullptr;
    Behavior_ClearStack(bench);
    Actor_StartSpotAnimation(bench, &spot, 0, 1, nullptr, 0);
    EXPECT_EQ(bench->anim_player->layer_a->clip, c.played) << std::hex << c.hash;
  }
  context.Unload();
  Anim_GetSingleActorHandler().Unlink();
  Anim_GetMultipleActorHandler().Unlink();
  Anim_GetPoseTableHandler().Unlink();
}

TEST_F(RESTART_PLACEMENT_TEST, MomentWithoutASpotDoesNothing) {
  GAME_ACTOR* p = Slot(Home(), 1);
  Behavior_Push(p, &Behavior_Spot);
  Place(p, 1.0f, 2.0f);
  Actor_SendToMomentSpot(0, p, 3, 0);
  EXPECT_EQ(p->behavior_stack->count, 1);
  EXPECT_FLOAT_EQ(Pos(p)[0], 1.0f);
}

std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}
void Record(const char* name, const GAME_ACTOR* actor) {
  Trace().push_back(std::string(name) + (actor ? ":" + std::to_string(actor->kind) : ""));
}

TEST_F(RESTART_PLACEMENT_TEST, StandResetFollowsItsOrder) {
  MATCH_COUNTS c;
  c.home_bench = c.away_bench = 1;
  c.cheerleaders = 1;
  c.camera_operators = 1;
  c.mop_boys = 2;
  c.ball_boys = 0;  // none is ready without a venue
  c.spectators = 2;
  ReleaseActors();
  Start(c);
  GAME_ACTOR* skipped = Actor_GetKindHead(ACTOR_KIND_MOP_BOY);
  skipped->flags |= ACTOR_FLAG_SKIP;
  Trace().clear();
  Actor_SetStandResetTrace(Record);
  Actor_ResetToStandPositions();
  // The all-actor list runs from the last allocated actor to the first.
  const std::vector<std::string> expected = {
      "team event",  "team event",    "coach event:4",     "coach reset:4",     "coach event:4",
      "coach reset:4", "bench defaults", "bench reset:2",   "bench reset:2",     "stand:9",
      "stand:8",     "stand:6",       "spectator reset:14", "spectator reset:14", "actor states"};
  EXPECT_EQ(Trace(), expected);
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_COACH); a; a = Actor_GetNextOfKind(a))
    EXPECT_EQ(Actor_AsCoach(a)->reset_done, 1);
  EXPECT_EQ(Anim_IsInStandState(Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR)), 1);
  EXPECT_TRUE(Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR)->controller->buttons & (1u << 5));
  EXPECT_EQ(Anim_IsInStandState(skipped), 0) << "flag bit 0 keeps it out";
  EXPECT_EQ(Anim_IsInStandState(Actor_GetNextOfKind(skipped)), 1);
  EXPECT_EQ(Anim_IsInStandState(Slot(Home(), 1)), 0);
}

TEST_F(RESTART_PLACEMENT_TEST, StadiumIntroExitReleasesTheBallAndRestoresTheBody) {
  Actor_AttachCollisionBodies(0);
  GAME_ACTOR* p = Slot(Home(), 5);
  GAME_ACTOR* q = Slot(Home(), 4);
  COLLISION_BODY* b = p->body;
  ASSERT_NE(b, nullptr);
  b->flags = (b->flags | (1u << 5)) & ~(1u << 2);
  b->radius = b->capped_radius = 0.0f;
  b->kind_mask = 0;
  b->linked_actor = q;
  q->body->linked_actor = p;
  Ball_SetHolder(Ball_GetCurrentBall(), p);
  Actor_ExitStadiumIntroState(p);
  EXPECT_FALSE(b->flags & (1u << 5));
  EXPECT_TRUE(b->flags & (1u << 2));
  EXPECT_EQ(b->linked_actor, nullptr) << "the link ring is cleared";
  EXPECT_FLOAT_EQ(b->radius, Actor_GetCollisionRadius(p));
  EXPECT_FLOAT_EQ(b->capped_radius, std::fmin(b->radius, p->scale * 30.48f));
  EXPECT_EQ(b->kind_mask, Actor_GetBodyKindMask(ACTOR_KIND_PLAYER));
  EXPECT_EQ(Ball_GetCurrentBall()->holder, nullptr);
  EXPECT_EQ(Ball_GetCurrentBall()->state, 8);
  EXPECT_EQ(Actor_IsHoldingBall(p), 0);
}

}  // namespace restart_placement_test
