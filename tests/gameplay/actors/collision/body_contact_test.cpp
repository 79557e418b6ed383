/*
 * These tests build a match with collision bodies and check contact radii, push factors, the push
 * back inside the court, the rectangle clamp and blocking against the world. Expected values are
 * computed by hand from literal distances in the game's own units. Tests put actors at chosen
 * spots, set sticks, flags or overrides directly, call one function and read back the position,
 * body flags and newest history entry. Bodies exist only after StartWithBodies, so settings read
 * at the start must come before it. Several tests reuse one actor for successive cases, so a case
 * may depend on the position, stick or holder left by the one above.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/match_input.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/contact_switch.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/body_fixture.h"

namespace body_contact_test {

using body_fixture::BODY_TEST;

GAME_ACTOR* FirstOfKind(int32_t kind) { return Actor_GetKindHead(kind); }

// Body records lie in actor list order, so the running count n doubles as the record index. The
// loop covers the whole list because links, priority and the contact flag depend on the actor's
// kind.
TEST_F(BODY_TEST, EveryActorGetsABodyByItsKind) {
  StartWithBodies();
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++n) {
    ASSERT_NE(a->body, nullptr) << n;
    EXPECT_EQ(a->body, Actor_GetBodyRecord(n));
    ASSERT_NE(a->body->link, nullptr);
    EXPECT_NE(a->body->link->contact, nullptr);
    EXPECT_NE(a->body->limb, nullptr);
    ASSERT_NE(a->body->reactions, nullptr);
    EXPECT_EQ(a->body->reactions->kind_word, 141);
    // A negative value means that no override is set; the push factor test writes -1 back to
    // switch one off again.
    EXPECT_EQ(a->body->push_overrides[0], -1.0f);
    EXPECT_EQ(a->body->push_overrides[3], -1.0f);
    EXPECT_EQ(a->body->kind_mask, Actor_GetBodyKindMask(a->kind));
    const bool team_kind = a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH;
    EXPECT_EQ(a->body->priority, team_kind ? 0 : -100) << a->kind;
    EXPECT_EQ(a->body->flags & COLLISION_BODY_CONTACTS, a->kind == ACTOR_KIND_CAMERA_OPERATOR ? 0u : 1u)
        << "camera operators never take part in contacts";
    EXPECT_LE(a->body->capped_radius, a->body->radius);
    // The capped radius is the smaller of the full radius and 30.48 times the scale. An actor of
    // scale 1 with radius 33.528 would be capped at 30.48, and one with radius 20 would keep 20.
    EXPECT_FLOAT_EQ(a->body->capped_radius, std::fmin(a->body->radius, a->scale * 30.48f));
  }
  GAME_ACTOR* p = FirstOfKind(ACTOR_KIND_PLAYER);
  EXPECT_FLOAT_EQ(p->body->radius, 30.48f * p->scale);
  struct ROW {
    int32_t kind;
    uint16_t mask;
  };
  // Kinds and masks are spelled out as numbers, so a change in the lookup shows up here even if
  // the named constants move with it. Kind 0 gets an empty mask.
  for (const ROW& r : {ROW{0, 0x0}, ROW{1, 0xfe}, ROW{2, 0xb8}, ROW{5, 0xb8}, ROW{6, 0xa6}, ROW{10, 0xa6},
                       ROW{11, 0xfe}, ROW{14, 0xfe}})
    EXPECT_EQ(Actor_GetBodyKindMask(r.kind), r.mask) << r.kind;
}

TEST_F(BODY_TEST, BenchPlayersLeaveContactsInPlayType3) {
  // The play type is set before the bodies are made, since nothing between the start and the
  // checks would update the flags afterwards. The referee below shows that only the bench is taken
  // out.
  GameMode_SetPlayType(3);
  StartWithBodies();
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b))
    EXPECT_EQ(b->body->flags & COLLISION_BODY_CONTACTS, 0u);
  EXPECT_EQ(FirstOfKind(ACTOR_KIND_REFEREE)->body->flags & COLLISION_BODY_CONTACTS, COLLISION_BODY_CONTACTS);
}

TEST_F(BODY_TEST, TheMatchEndReleaseLeavesScaleAndRadiiZero) {
  StartWithBodies();
  // The release must reset the records in place: the loop still walks the actor list and reads
  // each body through its actor.
  match_fixture::ReleaseActors();
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    EXPECT_EQ(a->scale, 0.0f) << a->kind;
    EXPECT_EQ(a->body->radius, 0.0f) << a->kind;
    EXPECT_EQ(a->body->capped_radius, 0.0f) << a->kind;
  }
}

TEST_F(BODY_TEST, ThePlayersRadiusFollowsItsState) {
  StartWithBodies();
  GAME_ACTOR* p = Slot(Home(), 1);
  // Scale and radius are set by hand so that the first refresh has a known value to keep. The cap
  // is then 1.0 x 30.48, equal to the radius.
  p->scale = 1.0f;
  p->body->radius = 30.48f;
  Actor_RefreshBodyRadius(p);
  EXPECT_FLOAT_EQ(p->body->radius, 30.48f) << "no state: the radius keeps its value";
  EXPECT_FLOAT_EQ(p->body->capped_radius, 30.48f);
  // The states are static because the actor's anim state stores their addresses.
  static const ANIM_STATE_DESC kPost{0x0d000000u}, kScripted{0x16000000u}, kContact{0x35000000u};
  struct ROW {
    const ANIM_STATE_DESC* desc;
    bool linked;
    float radius;
  };
  p->scale = 0.9f;
  // Being linked to another actor matters for the second state: alone it gives 33.528, linked
  // 30.48. At scale 0.9 these become 30.1752 and 27.432, while the capped radius stays 27.432 in
  // every row.
  for (const ROW& r : {ROW{&kPost, false, 33.528f}, ROW{&kScripted, false, 33.528f}, ROW{&kScripted, true, 30.48f},
                       ROW{&kContact, false, 33.528f}}) {
    p->anim_state->desc = r.desc;
    p->body->linked_actor = r.linked ? Slot(Home(), 2) : nullptr;
    Actor_RefreshBodyRadius(p);
    EXPECT_FLOAT_EQ(p->body->radius, 0.9f * r.radius) << std::hex << r.desc->id;
    EXPECT_FLOAT_EQ(p->body->capped_radius, 0.9f * 30.48f);
  }
  p->anim_state->desc = nullptr;
  p->body->linked_actor = nullptr;
}

// Stick of full magnitude along +x: (sin a, cos a) = (1, 0).
void StickAlongX(GAME_ACTOR* a, float magnitude) {
  // Angles run to 65536 for a full turn, so 16384 is a quarter turn. The 49152 used further down
  // is three quarters, where the sine is -1 and the stick points along -x.
  a->controller->stick_angle = 16384;
  a->controller->stick_magnitude = magnitude;
}

TEST_F(BODY_TEST, PushFactorsOfTeammatesAndOpponents) {
  StartWithBodies();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 2);
  GAME_ACTOR* opp = Slot(Away(), 1);
  // Both others stand at the same spot, 50 along +x from A, so one stick direction heads straight
  // at either of them and only the team differs.
  Put(a, 0.0f, 0.0f);
  Put(mate, 50.0f, 0.0f);
  Put(opp, 50.0f, 0.0f);
  // No stick: the factor is 1 whatever the base.
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 1), 1.0f);
  StickAlongX(a, 1.0f);
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, mate, 0), 1.0f);
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 0), 0.9f);
  // The contact switch lowers the base against an opponent from 0.9 to 0.4. It stays on for the
  // rest of the test, so the later factors build on 0.4.
  Player_SetContactSwitch(1);
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 0), 0.4f);
  a->body->push_overrides[1] = 0.7f;
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 1), 0.7f);
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 0), 0.4f) << "overrides need the pair switch";
  a->body->push_overrides[1] = -1.0f;
  // Half the stick toward B: half-way between 1 and the base.
  StickAlongX(a, 0.5f);
  // 1 - 0.5 x (1 - 0.4) = 0.7.
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 0), 0.7f);
  // The opponent giving way as fast cancels the approach; pushing back
  // toward A adds to it.
  StickAlongX(opp, 0.5f);
  // The approach is the difference of both sticks along the line between them: 0.5 - 0.5 = 0 gives
  // 1. With the opponent's stick reversed it is 0.5 + 0.5 = 1, which gives the full base of 0.4.
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 0), 1.0f);
  opp->controller->stick_angle = 49152;  // along -x
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 0), 0.4f);
  opp->controller->stick_magnitude = 0.0f;

  // From here A holds the ball, which replaces the plain base with limits of its own for
  // team-mates and opponents.
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  StickAlongX(a, 1.0f);
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, mate, 1), 0.95f) << "a team-mate holding the ball keeps at least 0.95";
  // The ball handler far from the basket he attacks keeps at most 0.6,
  // near it at least 0.1.
  const int32_t dir = Actor_GetAttackDirection(a->team);
  Put(a, 0.0f, dir * (1274.445f - 600.0f));
  Put(opp, 50.0f, dir * (1274.445f - 600.0f));
  // At 600 from the basket's z the ramp gives 142.8 x 0.5 x 0.0046869144 + 0.1, about 0.435. It
  // starts from 0.1 at 457.2 and reaches 0.6 at about 670.56, so the two cases below, at 0 and
  // about 2549, land on the limits.
  EXPECT_NEAR(Actor_GetPushFactor(a, opp, 0), (600.0f - 457.2f) * 0.5f * 0.0046869144f + 0.1f, 1e-5f);
  Put(a, 0.0f, dir * 1274.445f);
  Put(opp, 50.0f, dir * 1274.445f);
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 0), 0.1f);
  Put(a, 0.0f, -dir * 1274.445f);
  Put(opp, 50.0f, -dir * 1274.445f);
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 0), 0.6f);
  // With the ball the override is taken from entry 0; entry 1 applied earlier, when A did not hold
  // it.
  a->body->push_overrides[0] = 0.25f;
  EXPECT_FLOAT_EQ(Actor_GetPushFactor(a, opp, 1), 0.25f);
}

// A computer or human player standing beyond the sideline band.
struct COURT_PUSH_TEST : BODY_TEST {
  GAME_ACTOR* p = nullptr;
  // The order matters: the slot can only be looked up once the base fixture is up and the match
  // has its actors.
  void SetUp() override {
    BODY_TEST::SetUp();
    StartWithBodies();
    p = Slot(Home(), 3);
    p->scale = 1.0f;
  }
};

TEST_F(COURT_PUSH_TEST, TheSidelinePushAndItsStickRelief) {
  // Margin 27.432 at mid-court: the line lies at 734.568.
  Put(p, 770.0f, 0.0f);
  // The flag is raised first so that the check below proves the push clears it.
  p->body->flags |= COLLISION_BODY_HOLD_CHECK;
  Actor_PushBackInsideCourt(p, nullptr, p->body, 1.0f);
  EXPECT_NEAR(p->physics->position[0], 734.568f, 1e-3f) << "a computer player is always pushed";
  EXPECT_EQ(p->body->history[0].flags & BODY_HISTORY_PUSHED_IN, BODY_HISTORY_PUSHED_IN);
  EXPECT_EQ(p->body->flags & COLLISION_BODY_HOLD_CHECK, 0u);

  Put(p, 770.0f, 0.0f);
  Actor_PushBackInsideCourt(p, nullptr, p->body, 0.25f);
  // The full push would be 770 - 734.568 = 35.432, but a rate of 0.25 allows 15.24, leaving x at
  // 754.76. The allowance of 10 in the next case is added on top of that cap, giving 744.76.
  EXPECT_NEAR(p->physics->position[0], 770.0f - 0.25f * 60.96f, 1e-3f) << "capped by the rate";
  BODY_CONTACT_RECORD frame{};
  frame.court_allowance[0] = 10.0f;
  Put(p, 770.0f, 0.0f);
  Actor_PushBackInsideCourt(p, &frame, p->body, 0.25f);
  EXPECT_NEAR(p->physics->position[0], 770.0f - 0.25f * 60.96f - 10.0f, 1e-3f) << "and the feet's allowance";

  // A user slot of 0 makes the player human, and only then does the stick reduce the push. The
  // slot goes back to -1 at the end.
  p->controller->user_slot = 0;
  Controller_SetUserInputHeld(0, 0);
  StickAlongX(p, 1.0f);
  Put(p, 770.0f, 0.0f);
  Actor_PushBackInsideCourt(p, nullptr, p->body, 1.0f);
  EXPECT_FLOAT_EQ(p->physics->position[0], 770.0f) << "a human pushing fully outward is left alone";
  // The player was left at 770 by the case above, so he needs no new placement. Half of 35.432 is
  // 17.716, which puts him at 752.284.
  StickAlongX(p, 0.9f);  // f = 1 - 5 x 0.1 = 0.5
  Actor_PushBackInsideCourt(p, nullptr, p->body, 1.0f);
  EXPECT_NEAR(p->physics->position[0], 770.0f - 0.5f * (770.0f - 734.568f), 1e-3f);
  Controller_SetUserInputHeld(0, 1);
  Put(p, 770.0f, 0.0f);
  Actor_PushBackInsideCourt(p, nullptr, p->body, 1.0f);
  EXPECT_NEAR(p->physics->position[0], 734.568f, 1e-3f) << "a held control state gets no relief";
  Controller_SetUserInputHeld(0, 0);
  p->controller->user_slot = -1;
}

TEST_F(COURT_PUSH_TEST, PushesOfATenthOrLessDoNothing) {
  struct ROW {
    float x, z;
    bool moves;
  };
  // The baseline lies at 1432.56; the sideline margin near it is 9.144.
  for (const ROW& r : {ROW{734.648f, 0.0f, false}, ROW{734.688f, 0.0f, true}, ROW{0.0f, 1432.64f, false},
                       ROW{0.0f, -1432.68f, true}, ROW{-752.976f, 1200.0f, true}, ROW{-752.936f, 1200.0f, false}}) {
    Put(p, r.x, r.z);
    // Cleared for each row, or a flag from an earlier push would count for this one.
    p->body->history[0] = BODY_HISTORY_ENTRY{};
    Actor_PushBackInsideCourt(p, nullptr, p->body, 1.0f);
    const bool moved = p->physics->position[0] != r.x || p->physics->position[2] != r.z;
    EXPECT_EQ(moved, r.moves) << r.x << " " << r.z;
    EXPECT_EQ((p->body->history[0].flags & BODY_HISTORY_PUSHED_IN) != 0, r.moves) << r.x << " " << r.z;
  }
}

TEST_F(COURT_PUSH_TEST, ClampSnapsACrossingAndWalksAnOutsiderBack) {
  // The limits are given as x, then z. Put also sets the previous position, so writing only the
  // current one afterwards makes this frame's step.
  const float max[2] = {100.0f, 200.0f}, min[2] = {-100.0f, -200.0f};
  Put(p, 90.0f, 0.0f);
  p->physics->position[0] = 104.0f;  // crossed this frame
  Actor_ClampIntoRectangle(p, max, min);
  EXPECT_FLOAT_EQ(p->physics->position[0], 100.0f);
  EXPECT_EQ(p->body->history[0].flags & BODY_HISTORY_CLAMPED, BODY_HISTORY_CLAMPED);

  // Already outside and stepping on outward and along z: back in by the
  // step's size, its z blended.
  Put(p, 110.0f, 0.0f);
  p->physics->position[0] = 112.0f;
  p->physics->position[2] = 3.0f;
  Actor_ClampIntoRectangle(p, max, min);
  // The step is (2, 3) from 110. The result is measured from the previous position: x falls to
  // about 107.879 and z rises to about 2.121, a move of length 3, like the z part of the step.
  const float s = std::sqrt(9.0f / 2.0f);
  EXPECT_NEAR(p->physics->position[0], 110.0f - s, 1e-4f) << "not snapped to the side";
  EXPECT_NEAR(p->physics->position[2], s, 1e-4f);

  // Outside on the minimum z side, stepping inward faster than sideways.
  Put(p, 0.0f, -210.0f);
  // The step is 1 sideways and 5 inward. He is still outside at -205, but already coming back fast
  // enough, so the clamp leaves his position alone.
  p->physics->position[0] = 1.0f;
  p->physics->position[2] = -205.0f;
  Actor_ClampIntoRectangle(p, max, min);
  EXPECT_FLOAT_EQ(p->physics->position[2], -205.0f);
  EXPECT_FLOAT_EQ(p->physics->position[0], 1.0f);

  p->body->history[0] = BODY_HISTORY_ENTRY{};
  Put(p, 0.0f, 0.0f);
  Actor_ClampIntoRectangle(p, max, min);
  EXPECT_EQ(p->body->history[0].flags, 0u) << "inside: nothing";
}

// A wall at x = 100: any motion ending beyond it is stopped at x = 100 - r.
namespace wall {
int32_t calls = 0;
// Returns 1 and the stopped centre on a hit, or 0 with end untouched. From x = 60 with motion 15
// and radius 30, 75 + 30 passes 100, so the centre stops at 70; y and z keep their full motion.
int32_t Sweep(uint16_t, uint8_t, float radius, const float start[4], const float motion[4], float end[4]) {
  ++calls;
  const float to = start[0] + motion[0];
  if (to + radius <= 100.0f) return 0;
  end[0] = 100.0f - radius;
  end[1] = start[1] + motion[1];
  end[2] = start[2] + motion[2];
  end[3] = 1.0f;
  return 1;
}
}  // namespace wall

TEST_F(BODY_TEST, ABlockedPlayerIsFreedOnlyAfterHalfASecondWithoutAHit) {
  StartWithBodies();
  Actor_SetBodyWorldSweep(&wall::Sweep);
  GAME_ACTOR* p = Slot(Away(), 2);
  p->scale = 1.0f;
  p->body->radius = 30.0f;
  p->body->flags |= COLLISION_BODY_HOLD_ACTIVE;
  const float dt = 0.1f;
  // Plays one frame: time moves on first, then the old position becomes the previous one, so the
  // motion swept is the way from there to to_x.
  auto frame = [&](float to_x) {
    GameTimer_StepRoot(dt);
    for (int32_t c = 0; c < 4; ++c) p->physics->previous_position[c] = p->physics->position[c];
    p->physics->position[0] = to_x;
    return Actor_UpdateBlockedMovement(p);
  };
  Put(p, 60.0f, 0.0f);
  EXPECT_EQ(frame(75.0f) & COLLISION_BODY_BLOCKED, COLLISION_BODY_BLOCKED);
  EXPECT_FLOAT_EQ(p->physics->position[0], 70.0f) << "held at the contact point";
  EXPECT_EQ(p->body->history[0].flags & BODY_HISTORY_BLOCKED, BODY_HISTORY_BLOCKED);
  EXPECT_EQ(p->body->flags & COLLISION_BODY_POSITION_SET, COLLISION_BODY_POSITION_SET);
  // Away from the wall for 0.5 s: still blocked; a hit in between starts
  // the wait again.
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(frame(60.0f) & COLLISION_BODY_BLOCKED) << i;
  EXPECT_TRUE(frame(80.0f) & COLLISION_BODY_BLOCKED);
  // Without a restart the wait would run out during these frames, since the first free frame
  // before the hit lies 0.8 s before the last of them.
  for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(frame(60.0f) & COLLISION_BODY_BLOCKED) << i;
  // The result is not checked here, because repeated steps of 0.1f need not add up to exactly 0.5.
  frame(60.0f);  // 0.5 s after the first free frame
  EXPECT_FALSE(frame(60.0f) & COLLISION_BODY_BLOCKED) << "0.6 s after it";

  // Off, or before the next check time, nothing is swept.
  const int32_t calls = wall::calls;
  // The check time is put a full second ahead, beyond the 0.1 s step. Then it is set to 0, already
  // past, so that only the cleared flag can stop the second sweep. A sweep would have pulled x
  // back from 90 to 70.
  p->body->next_check_time = GameTimer_GetRootSeconds() + 1.0f;
  frame(90.0f);
  p->body->next_check_time = 0.0f;
  p->body->flags &= ~COLLISION_BODY_HOLD_ACTIVE;
  frame(90.0f);
  EXPECT_EQ(wall::calls, calls);
  EXPECT_FLOAT_EQ(p->physics->position[0], 90.0f);
}

}  // namespace body_contact_test
