#include "gameplay/anim/services/behavior_services.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/anim/pairs/pair_searches.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace behavior_services_test {

using match_fixture::MATCH_TEST;

// The eased offset by mode at half the window; a window under the float
// epsilon applies all of it at once.
TEST(BehaviorServicesEase, EasedOffsetByModeAndAnEmptyWindow) {
  ACTOR_PHYSICS physics{};
  GAME_ACTOR a{};
  a.physics = &physics;
  const struct {
    int32_t mode;
    float window, f;
  } cases[] = {{0, 2.0f, 0.5f}, {1, 2.0f, 0.25f}, {2, 2.0f, 0.70710678f}, {3, 2.0f, 0.5f}, {0, 1e-8f, 1.0f}};
  for (const auto& c : cases) {
    physics.position[0] = physics.position[2] = 0.0f;
    float cell = 0.0f;
    Anim_ApplyEasedOffset(&a, c.mode, 1.0f, c.window, 10.0f, -4.0f, &cell);
    EXPECT_NEAR(cell, c.f, 1e-6f) << c.mode;
    EXPECT_NEAR(physics.position[0], 10.0f * c.f, 1e-5f) << c.mode;
    EXPECT_NEAR(physics.position[2], -4.0f * c.f, 1e-5f) << c.mode;
  }
  float cell = 0.0f;
  physics.position[0] = 0.0f;
  Anim_ApplyEasedOffset(&a, 3, 0.5f, 2.0f, 10.0f, 0.0f, &cell);
  EXPECT_NEAR(cell, 0.15625f, 1e-6f) << "smoothstep at a quarter";
  Anim_ApplyEasedOffset(&a, 3, 3.0f, 2.0f, 10.0f, 0.0f, &cell);
  EXPECT_NEAR(physics.position[0], 10.0f, 1e-5f) << "past the window the whole offset, once";
}

TEST(BehaviorServicesMirror, InjuryMirrorExchangesTheSidePairs) {
  const struct {
    uint32_t in, out;
  } cases[] = {
      {0x40u, 0x80u},       {0x80u, 0x40u},        {0x100u, 0x200u},  {0x400u, 0x800u},
      {0x2000u, 0x4000u},   {0x4000u, 0x2000u},    {0x1000u, 0x1000u},  // bit 12 has no partner
      {0x8003fu, 0x8003fu}, {0x6fc0u, 0x6fc0u},  // both of each pair stay both
  };
  for (const auto& c : cases) EXPECT_EQ(MultiAnim_GetInjuryUtil()->MirrorFlags(c.in), c.out) << std::hex << c.in;
}

class BEHAVIOR_SERVICES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    actor = Slot(Home(), 1);
    Place(actor, 0.0f, 0.0f);
    actor->anim_state->stick_idle_time = 1.0f;
    actor->anim_state->state_flags = 0;
    Util_GetGameRandomGenerator().Seed(7);
  }
  void TearDown() override {
    Anim_SetBehaviorServices(nullptr);
    Anim_SetMoveToPointRows(nullptr, 0);
    Anim_SetPickerServices(nullptr);
    Anim_SetRefTables(nullptr);
    MATCH_TEST::TearDown();
  }
  void SetRating(int32_t index, int32_t value) {
    Player_SetGameFlags(0, 1);
    Player_GetActorGameState(actor)->rating_cache[index] = value;
  }
  GAME_ACTOR* actor = nullptr;
};

TEST_F(BEHAVIOR_SERVICES_TEST, TuningValuesByRating) {
  const int32_t by_kind[17] = {58, 58, 58, 60, 60, 60, 61, 62, 57, 56, 0, 0, 0, 0, 0, 0, 0};
  for (int32_t r : {56, 57, 58, 60, 61, 62}) SetRating(r, r + 10);
  for (int32_t k = 0; k <= 16; ++k) EXPECT_EQ(Anim_GetKindRating(actor, k), by_kind[k] ? by_kind[k] + 10 : 0) << k;
  const struct {
    int32_t r41, flag;
    float factor;
  } speeds[] = {{40, 0, 3.0f}, {40, 1, 4.0f}, {85, 0, 1.5f}, {130, 1, 2.0f}, {20, 0, 3.0f}};
  for (const auto& c : speeds) {
    SetRating(41, c.r41);
    EXPECT_FLOAT_EQ(Anim_GetSpeedFactor(actor, c.flag), c.factor) << c.r41;
  }
  const struct {
    int32_t r8, band;
  } bands[] = {{59, 1}, {60, 2}, {79, 2}, {80, 3}};
  for (const auto& c : bands) {
    SetRating(8, c.r8);
    for (int32_t b = 1; b <= 3; ++b) EXPECT_EQ(Anim_IsRatingInBand(actor, b), b == c.band ? 1 : 0) << c.r8;
  }
}

TEST(BehaviorServicesDirection, FactorOfTheVelocityAlongADirection) {
  ACTOR_PHYSICS p{};
  const float along[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  const struct {
    float vz, factor;
  } cases[] = {{91.0f, 0.0f}, {228.6f, 0.5f}, {457.2f, 1.0f}, {900.0f, 1.0f}, {-200.0f, -0.43744528f}};
  for (const auto& c : cases) {
    p.velocity[2] = c.vz;
    EXPECT_NEAR(Anim_GetDirectionFactor(&p, along), c.factor, 1e-5f) << c.vz;
  }
}

TEST_F(BEHAVIOR_SERVICES_TEST, TargetDistanceAndAngleFromTheStickOnlyWhileScripted) {
  actor->controller->stick_magnitude = 0.7f;
  actor->controller->stick_angle = 1234;
  actor->anim_state->speed = 0.25f;
  actor->anim_state->move_angle = -400;
  float d = 0.0f;
  int32_t a = 0;
  Anim_GetTargetDistanceAndAngle(actor, &d, &a);
  EXPECT_FLOAT_EQ(d, 0.25f);
  EXPECT_EQ(a, -400);
  static const uint32_t kCommand = 0;
  Player_GetScriptRecord(actor)->next = &kCommand;
  Anim_GetTargetDistanceAndAngle(actor, &d, &a);
  EXPECT_FLOAT_EQ(d, 0.7f);
  EXPECT_EQ(a, 1234);
  Player_GetScriptRecord(actor)->next = nullptr;
}

int32_t PlacesAll(const ANIM_SPEED_ROW*, const GAME_ACTOR*, int32_t, int32_t, int32_t) { return 1; }

TEST_F(BEHAVIOR_SERVICES_TEST, MoveToPointRefusalsAndAZeroLengthEntry) {
  clip_fixture::WINDOW_CLIP still(clip_fixture::Plain(31));
  CLIP_DESCRIPTION run = clip_fixture::Plain(31);
  for (int32_t k = 0; k < 31; ++k) run.root_keys[k].z = 10.0f * k;  // 300 cm
  clip_fixture::WINDOW_CLIP moving(run);
  ANIM_SPEED_ROW rows[1] = {};
  rows[0].refs[0] = {1, still.Clip()};
  rows[0].reference_speed = 400.0f;
  Anim_SetMoveToPointRows(rows, 1);
  ANIM_PICKER_SERVICES ps{};
  ps.Anim_TestRowPlacement = PlacesAll;
  Anim_SetPickerServices(&ps);
  const float point[4] = {0.0f, 0.0f, 360.0f, 1.0f};  // ratio 0.9
  EXPECT_EQ(Anim_StartMoveToPoint(actor, point, 1, 0), 0) << "an entry of length 0";
  rows[0].refs[0] = {1, moving.Clip()};
  actor->anim_state->stick_idle_time = 0.3f;
  EXPECT_EQ(Anim_StartMoveToPoint(actor, point, 1, 0), 0) << "idle below 0.4 s";
  actor->anim_state->stick_idle_time = 1.0f;
  actor->anim_state->state_flags = ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Anim_StartMoveToPoint(actor, point, 1, 0), 0) << "locked";
  actor->anim_state->state_flags = 0;
  ASSERT_EQ(Anim_StartMoveToPointNear(actor, point, 0), 1);
  EXPECT_EQ(Anim_GetStateCategory(actor), 0x4c);
  EXPECT_NEAR(actor->physics->run_speed_ratio, 360.0f / 300.0f, 1e-3f);
}

TEST_F(BEHAVIOR_SERVICES_TEST, ApproachIsRefusedNearThePointAndPlaysTheChosenSide) {
  clip_fixture::WINDOW_CLIP a(clip_fixture::Plain(11)), b(clip_fixture::Plain(11));
  ANIM_TWO_REF_ROW rows[1] = {};
  rows[0].a = {1, a.Clip()};
  rows[0].b = {2, b.Clip()};
  ANIM_REF_TABLES tables{};
  tables.two_ref_rows = {rows, 1};
  Anim_SetRefTables(&tables);
  const float close[4] = {0.0f, 0.0f, 243.0f, 1.0f};
  const float far[4] = {0.0f, 0.0f, 400.0f, 1.0f};
  EXPECT_EQ(Anim_StartApproachMove(actor, close, 0, 0, 11), 0);
  rows[0].flags = 0;  // no bit 4: refused for exactly one of left and alternate
  EXPECT_EQ(Anim_StartApproachMove(actor, far, 1, 0, 11), 0);
  ASSERT_EQ(Anim_StartApproachMove(actor, far, 1, 1, 11), 1);
  EXPECT_EQ(actor->anim_state->desc, &ANIM_STATE_APPROACH);
  EXPECT_EQ(actor->anim_player->layer_a->clip, a.Clip());
  ASSERT_EQ(Anim_StartApproachMove(actor, far, 0, 0, 11), 1);
  EXPECT_EQ(actor->anim_player->layer_a->clip, b.Clip());
}

TEST_F(BEHAVIOR_SERVICES_TEST, SectorTestsCountFromTheHeading) {
  GAME_ACTOR* mate = Slot(Home(), 2);
  for (GAME_ACTOR* m = Home()->first_player; m; m = Actor_GetNextTeammate(m))
    if (m != actor) Place(m, 800.0f, 0.0f);  // off the court: never counted
  Place(mate, 0.0f, 300.0f);  // straight ahead under own facing 0: sector 0
  actor->controller->stick_angle = 0x4000;
  const struct {
    float feet;
    uint32_t mask;
    int32_t mode, hit;
  } cases[] = {{10.0f, 1u, 0, 1}, {9.0f, 1u, 0, 0}, {10.0f, 2u, 0, 0}, {10.0f, 1u << 12, 1, 1}, {10.0f, 1u, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Anim_IsTeammateInSector(actor, c.feet, c.mask, c.mode), c.hit) << c.feet << " " << c.mode;
  Place(mate, 800.0f, 0.0f);
  EXPECT_EQ(Anim_IsTeammateInSector(actor, 100.0f, 0xffffu, 0), 0);
}

TEST_F(BEHAVIOR_SERVICES_TEST, CatchContestByDistanceBasketsAndState) {
  GAME_ACTOR* other = Slot(Away(), 1);
  // z toward the basket the home side attacks; the away side attacks the other.
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  EXPECT_EQ(Anim_IsCatchUncontested(nullptr, actor), 1);
  const struct {
    float other_z;
    int32_t uncontested;
  } cases[] = {
      {-300.0f, 0},  // farther than 243.84
      {-200.0f, 1},  // nearer his basket than the receiver is to his own
      {30.0f, 1},    // 60 cm farther: still within the margin
      {100.0f, 0},   // 200 cm farther from his basket
  };
  for (const auto& c : cases) {
    Place(other, 0.0f, c.other_z * d);
    EXPECT_EQ(Anim_IsCatchUncontested(other, actor), c.uncontested) << c.other_z;
  }
  actor->anim_state->queued_move = 19;
  Place(other, 0.0f, 100.0f * d);
  EXPECT_EQ(Anim_IsCatchUncontested(other, actor), 1) << "a queued shot";
  actor->anim_state->queued_move = 0;
  EXPECT_EQ(Anim_IsCatchUncontested(Actor_GetFirstBench(), actor), 0) << "not an on-court player";
}

TEST_F(BEHAVIOR_SERVICES_TEST, ShotKindForTheBlockCode) {
  static const ANIM_STATE_DESC k30 = {0x30000000u}, k16 = {0x16000000u}, k17 = {0x17000000u}, k0a = {0x0a000000u},
                               k01 = {0x01000000u};
  const struct {
    const ANIM_STATE_DESC* desc;
    uint32_t clip_word;
    int32_t kind;
  } cases[] = {{&k30, 0, 5}, {&k01, 0x8000u, 0}, {&k16, 0, 3}, {&k17, 0, 2}, {&k0a, 0x2000u, 2},
               {&k0a, 0x4000u, 3}, {&k0a, 0, 1}};
  for (const auto& c : cases) {
    actor->anim_state->desc = c.desc;
    actor->anim_player->clip_word = c.clip_word;
    EXPECT_EQ(Anim_ClassifyShotKind(actor), c.kind) << std::hex << c.desc->id << " " << c.clip_word;
  }
}

TEST_F(BEHAVIOR_SERVICES_TEST, ContactChainUnlinksOnlyAClosedRing) {
  static const ANIM_STATE_DESC k41 = {0x41000000u}, k01 = {0x01000000u};
  GAME_ACTOR* b = Slot(Home(), 2);
  COLLISION_BODY bodies[2] = {};
  COLLISION_BODY* saved[2] = {actor->body, b->body};
  actor->body = &bodies[0];
  b->body = &bodies[1];
  GAME_ACTOR* group[2] = {actor, b};
  Actor_LinkActors(group, 2);
  b->anim_state->desc = &k01;  // the ring leaves the contact states
  actor->anim_state->state_flags = ANIM_STATE_MOVE_LOCK;
  Anim_UnlinkFromContactChain(actor);
  EXPECT_EQ(actor->body->linked_actor, b);
  EXPECT_TRUE(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  b->anim_state->desc = &k41;
  Anim_UnlinkFromContactChain(actor);
  EXPECT_EQ(actor->body->linked_actor, nullptr);
  EXPECT_FALSE(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  actor->body = saved[0];
  b->body = saved[1];
}

TEST_F(BEHAVIOR_SERVICES_TEST, LocomotionSpeedIsTheMiddleOfItsBand) {
  static const ANIM_CHOICE_BAND rows[2] = {{0, 0.0f, 0.5f, nullptr, 0}, {0, 0.5f, 1.0f, nullptr, 0}};
  static const ANIM_CHOICE_TABLE table = {rows, 1, 0, {nullptr, nullptr}, 2};
  EXPECT_FLOAT_EQ(Anim_GetLocomotionSpeed(actor, 0.3f), 0.301f) << "outside the locomotion state";
  actor->anim_state->desc = &ANIM_STATE_LOCOMOTION;
  actor->anim_state->choice_table = &table;
  EXPECT_FLOAT_EQ(Anim_GetLocomotionSpeed(actor, 0.3f), 0.251f);
  EXPECT_FLOAT_EQ(Anim_GetLocomotionSpeed(actor, 0.7f), 0.751f);
  EXPECT_FLOAT_EQ(Anim_GetLocomotionSpeed(actor, 3.0f), 0.751f) << "clamped to 1";
  ANIM_BEHAVIOR_SERVICES s{};
  s.Anim_LocomotionSideCheck = [](const GAME_ACTOR*) { return 1; };
  Anim_SetBehaviorServices(&s);
  EXPECT_FLOAT_EQ(Anim_GetLocomotionSpeed(actor, 0.3f), 0.751f) << "the side check lifts it to 0.9";
}

TEST_F(BEHAVIOR_SERVICES_TEST, ScriptedExitUnlessKept) {
  actor->anim_state->state_flags = ANIM_STATE_MOVE_LOCK;
  ANIM_BEHAVIOR_SERVICES s{};
  s.Anim_IsScriptKept = [](const GAME_ACTOR*) { return 1; };
  Anim_SetBehaviorServices(&s);
  Anim_ExitScriptedState(actor);
  EXPECT_TRUE(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  Anim_SetBehaviorServices(nullptr);
  Anim_ExitScriptedState(actor);
  EXPECT_FALSE(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  EXPECT_EQ(Anim_GetStateCategory(actor), 1);
}

TEST_F(BEHAVIOR_SERVICES_TEST, IdleActorsStartAtARandomTimeBeforeTheEnd) {
  clip_fixture::WINDOW_CLIP a(clip_fixture::Plain(31)), b(clip_fixture::Plain(31));  // 1 s each
  GAME_ACTOR* other = Slot(Home(), 2);
  ANIM_IDLE_ACTOR_ROW rows[2] = {{actor, {{1, a.Clip()}, {2, b.Clip()}}, 1}, {other, {{1, a.Clip()}, {2, b.Clip()}}, 0}};
  Anim_SetIdleActors(rows, 2);
  int32_t seen_b = 0;
  for (int32_t i = 0; i < 16; ++i) {
    Anim_StartIdleActorsAtRandomPhase();
    EXPECT_EQ(actor->anim_player->layer_a->clip, a.Clip()) << "a single row plays its first clip";
    for (GAME_ACTOR* x : {actor, other}) {
      EXPECT_GE(x->anim_player->layer_a->time, 0.0f);
      EXPECT_LT(x->anim_player->layer_a->time, 0.99f);
    }
    seen_b += other->anim_player->layer_a->clip == b.Clip();
  }
  EXPECT_GT(seen_b, 0);
  EXPECT_LT(seen_b, 16);
  Anim_SetIdleActors(nullptr, 0);
}

int32_t SpotBox(uint32_t, ANIM_OBSTACLE_BOX* out) {
  *out = ANIM_OBSTACLE_BOX{1.0f, {650.0f, 700.0f}};
  return 1;
}

TEST_F(BEHAVIOR_SERVICES_TEST, LeavingARecordedSpotWritesTheSharedRecord) {
  static const int32_t row[6] = {0, 0, 0, 0, 0, 1};
  float point[4] = {};
  int32_t turn = 0;
  Anim_SetRecordedSpots(nullptr, row);
  ANIM_PAIR_SEARCH_SERVICES ps{SpotBox};
  Anim_SetPairSearchServices(&ps);
  EXPECT_EQ(Anim_LeaveRecordedSpot(actor, 5, point, &turn), 0) << "no row for the home side";
  Anim_SetRecordedSpots(row, row);
  ASSERT_EQ(Anim_LeaveRecordedSpot(actor, 5, point, &turn), 1);
  EXPECT_FLOAT_EQ(point[0], 650.0f + 60.96f);
  EXPECT_EQ(Anim_GetSharedSpotRecord()->actor, actor);
  EXPECT_EQ(Anim_GetSharedSpotRecord()->move, 5);
  EXPECT_EQ(turn, Anim_GetSharedSpotRecord()->heading - Anim_GetActorFacing(actor));
  Anim_SetPairSearchServices(nullptr);
  Anim_SetRecordedSpots(nullptr, nullptr);
}

TEST_F(BEHAVIOR_SERVICES_TEST, TurnToPointStartsFromTheEntryAndSetsTheRunRatio) {
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(11));
  ANIM_EVENT_ROW rows[1] = {};
  rows[0] = {{1, clip.Clip()}, 3, 0, 0.0f, 100.0f, 100.0f, 0};
  ANIM_REF_TABLES tables{};
  tables.event_rows = {rows, 1};
  Anim_SetRefTables(&tables);
  const float target[4] = {0.0f, 0.0f, 100.0f, 1.0f};
  const float point[4] = {0.0f, 0.0f, 90.0f, 1.0f};
  EXPECT_EQ(Anim_StartTurnToPoint(actor, target, point, 2, 1), 0) << "no entry of kind 2";
  const float too_far[4] = {0.0f, 0.0f, 130.0f, 1.0f};
  EXPECT_EQ(Anim_StartTurnToPoint(actor, target, too_far, 3, 1), 0) << "the entry travels too little";
  ASSERT_EQ(Anim_StartTurnToPoint(actor, target, point, 3, 1), 1);
  EXPECT_EQ(actor->anim_state->desc, &ANIM_STATE_TURN_TO_POINT);
  EXPECT_EQ(std::memcmp(actor->anim_state->params, &rows[0], sizeof rows[0]), 0) << "the block holds the entry";
  EXPECT_FLOAT_EQ(actor->physics->run_speed_ratio, 0.9f);
  EXPECT_EQ(actor->anim_player->layer_a->clip, clip.Clip());
}

struct NAMED {
  static int32_t focus;
};
int32_t NAMED::focus = 0;

TEST_F(BEHAVIOR_SERVICES_TEST, NamedReactionsTryTheOwnHashThenTheGenericOne) {
  const uint32_t own = Player_GetNameHash(Actor_GetPlayerRow(actor));
  ANIM_NAMED_REACTION_ROW rows[2] = {};
  rows[0] = {{1, nullptr}, {0, 0}, 0x2u, own};
  rows[1] = {{2, nullptr}, {0, 0}, 0x0u, ANIM_GENERIC_NAME_HASH};
  Anim_SetNamedReactionRows(rows, 2);
  ANIM_BEHAVIOR_SERVICES s{};
  s.Presentation_IsFocusPlayer = [](GAME_ACTOR*) { return NAMED::focus; };
  Anim_SetBehaviorServices(&s);
  ANIM_NAMED_REACTION_PICK pick{};
  NAMED::focus = 0;  // value 0: the own row (flag 2) does not fit
  ASSERT_EQ(Anim_FindNamedReaction(actor, &pick, 1), 1);
  EXPECT_EQ(pick.index, 1);
  EXPECT_EQ(Anim_GetNamedReactionInUse(1), 1);
  NAMED::focus = 1;  // value 2
  ASSERT_EQ(Anim_FindNamedReaction(actor, &pick, 1), 1);
  EXPECT_EQ(pick.index, 0);
  const uint32_t excluded[ANIM_NAMED_REACTION_EXCLUSIONS] = {0, 0, own, 0, 0, 0, 0};
  Anim_SetNamedReactionExclusions(excluded);
  EXPECT_EQ(Anim_FindNamedReactionFiltered(actor, &pick, 1), 0);
  Anim_SetNamedReactionExclusions(nullptr);
  Anim_SetNamedReactionRows(nullptr, 0);
}

}  // namespace behavior_services_test
