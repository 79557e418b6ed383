#include <gtest/gtest.h>

#include <cstdlib>

#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/events/reaction_modes.h"
#include "tests/gameplay/multianim/post_up/back_down_fixture.h"
#include "engine/math/angle.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"

namespace post_contact_test {

using back_down_fixture::Heard;

class PostContact : public back_down_fixture::BACK_DOWN_TEST {};

TEST_F(PostContact, BindingWritesBothRecordsAndTheDrillHearsEvenWithoutAPartner) {
  StartPair(400.0f);
  Heard().drill_active = 1;
  GameType_SetDrillRunning(1);
  C(defender).contact_slot = 3;
  MultiAnim_BindContact(post, nullptr, 4, 0);
  EXPECT_EQ(C(post).contact_slot, 4);
  EXPECT_EQ(C(post).contact_partner, nullptr);
  EXPECT_EQ(C(defender).contact_slot, 3) << "no partner: only the actor's record";
  ASSERT_EQ(Heard().drill.size(), 1u);
  EXPECT_EQ(Heard().drill[0].partner, nullptr);
  EXPECT_EQ(Heard().drill[0].slot, 4);

  C(post).contact_flags = ANIM_CONTACT_STICK_HOLD;
  MultiAnim_BindContact(post, defender, 5, 0);
  EXPECT_EQ(C(post).contact_slot, 5);
  EXPECT_EQ(C(defender).contact_slot, 5);
  EXPECT_EQ(C(post).contact_partner, defender);
  EXPECT_EQ(C(defender).contact_partner, post);
  EXPECT_EQ(C(post).contact_flags & ANIM_CONTACT_STICK_HOLD, 0u) << "every binding clears the stick hold";

  Heard().drill_active = 0;
  MultiAnim_BindContact(post, defender, 4, 0);
  EXPECT_EQ(Heard().drill.size(), 2u) << "no active tutorial drill, no notification";
}

TEST_F(PostContact, TheSlotRowSwitchesTheAiMode) {
  StartPair(400.0f);
  ActorReactionRecord* r = Actor_GetReactionRecord(post);
  ASSERT_TRUE(r);
  struct CASE {
    int32_t slot, mode;
  } cases[] = {{12, 17}, {7, 16}, {22, 16}, {15, 16}, {4, 0}, {20, 0},
               // A slot outside 0..23 reads no row.
               {24, 0}, {-1, 0}, {99, 0}};
  for (const CASE& c : cases) {
    *r = ActorReactionRecord{};
    MultiAnim_BindContact(post, defender, c.slot, 0);
    EXPECT_EQ(r->state_code, c.mode) << c.slot;
    EXPECT_EQ(r->mode_record != nullptr, c.mode != 0) << c.slot;
  }
  // Already in mode 16: only the descriptor is recorded.
  *r = ActorReactionRecord{};
  r->state_code = 16;
  r->mode_record = &REACTION_MODE_COURTSIDE_RUNNER;
  MultiAnim_BindContact(post, defender, 8, 0);
  EXPECT_EQ(r->mode_record, &REACTION_MODE_COURTSIDE_RUNNER);
  EXPECT_EQ(r->state_record, post->anim_state->desc);
  // A record locked into the future takes the index but keeps its row.
  *r = ActorReactionRecord{};
  r->mode_record = &REACTION_MODE_COURTSIDE_RUNNER;
  r->blocked_until = GameTimer_GetRootSeconds() + 5.0f;
  MultiAnim_BindContact(post, defender, 12, 0);
  EXPECT_EQ(r->state_code, 17);
  EXPECT_EQ(r->mode_record, &REACTION_MODE_COURTSIDE_RUNNER);
}

TEST_F(PostContact, FeedbackOnlyInLivePlay) {
  StartPair(400.0f);
  static const int kRecord = 1;
  Heard().attention = &kRecord;
  MultiAnim_BindContact(post, defender, 14, 0);
  const ANIM_CONTACT_FEEDBACK f = C(post).contact_feedback;
  EXPECT_FLOAT_EQ(f.strength, 0.65f);
  EXPECT_FLOAT_EQ(f.until, GameTimer_GetRootSeconds() + 0.8f);
  EXPECT_EQ(f.kind, 5);
  EXPECT_EQ(Heard().slot12_kinds, std::vector<int32_t>{5});

  C(post).contact_feedback = ANIM_CONTACT_FEEDBACK{};
  GameType_SetState(GAME_STATE_DEAD_BALL);
  MultiAnim_BindContact(post, defender, 14, 0);
  EXPECT_EQ(C(post).contact_feedback.kind, 0);
  EXPECT_EQ(Heard().slot12_kinds.size(), 1u);
  EXPECT_EQ(Actor_GetReactionRecord(post)->state_code, 16) << "the AI mode follows in any game state";
}

TEST_F(PostContact, AnEndedContactAnimationRebindsTheBaseContact) {
  StartPair(400.0f);
  C(post).contact_opponent = defender;
  struct CASE {
    int32_t slot, after;
  } cases[] = {{0, 1}, {22, 1}, {3, 4}, {16, 16}, {20, 20}, {-3, -3}};
  for (const CASE& c : cases) {
    C(post).contact_slot = c.slot;
    C(post).contact_partner = nullptr;
    C(defender).contact_slot = -9;
    C(post).contact_flags = ANIM_CONTACT_NOTICE_PENDING;
    MultiAnim_RebindAfterContactAnimation(post);
    EXPECT_EQ(C(post).contact_slot, c.after) << c.slot;
    const bool rebound = c.after != c.slot;
    EXPECT_EQ(C(defender).contact_slot, rebound ? c.after : -9) << c.slot;
    EXPECT_EQ(C(post).contact_partner, rebound ? defender : nullptr);
    EXPECT_EQ((C(post).contact_flags & ANIM_CONTACT_NOTICE_PENDING) == 0, rebound) << "the notice goes with a rebind";
  }
}

TEST_F(PostContact, PairRecordHeadingsTurnEachSideFromTheBasketLine) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartPair(400.0f);
  MULTIANIM_PAIR_RECORD r{};
  r.head.refs[0].name_hash = r.head.refs[1].name_hash = ANIM_CLIP_IDLE;
  r.angles[0] = 145, r.angles[1] = -145;
  r.times[0] = 0.25f;
  for (int32_t side = 0; side < 2; ++side) {
    MultiAnim_PlayPairRecord(post, nullptr, side, 0, 0.0f, &r);
    EXPECT_EQ(MultiAnim_Signed16(Anim_GetActorFacing(post) - BasketLine()), side ? -26396 : 26396);
    EXPECT_EQ(C(post).current_pair_record, &r);
  }
  MultiAnim_PlayPairRecord(post, nullptr, 0, 0x100, 0.0f, &r);
  EXPECT_EQ(MultiAnim_Signed16(Anim_GetActorFacing(post) - BasketLine()), 26396 + 0x100) << "the extra heading adds";
}

TEST_F(PostContact, TheBackDownEndsFarOutNeverNearTheBasket) {
  StartPair(400.0f);
  struct CASE {
    float post, defender;  // distances from the basket
    float defender_x;
    int32_t ends;
  } cases[] = {
      {762.0f, 702.0f, 0.0f, 1},
      {761.0f, 701.0f, 0.0f, 0},    // the defender between him and the basket
      {500.0f, 440.0f, 400.0f, 1},  // 400 cm apart (when he guards him)
      {213.0f, 600.0f, 500.0f, 0},  // inside 7 ft whatever the defender does
  };
  for (const CASE& c : cases) {
    PlaceAt(post, 0.0f, c.post);
    PlaceAt(defender, c.defender_x, c.defender);
    const int32_t guarded = Actor_GetOpponent(defender) == post;
    EXPECT_EQ(MultiAnim_ShouldEndBackDown(post), c.defender_x > 0.0f && c.post > 300.0f ? guarded : c.ends) << c.post;
  }
  PlaceAt(post, 0.0f, 800.0f);
  GameType_SetDrillRunning(1);
  EXPECT_EQ(MultiAnim_ShouldEndBackDown(post), 0) << "never while a drill runs";
}

TEST_F(PostContact, FaceUpHoldsForThreeTenthsOfASecond) {
  StartPair(400.0f);
  C(post).contact_opponent = defender;
  const float t = GameTimer_GetRootSeconds();
  Stick(post, 1.0f, BasketLine() + 0x8000);
  EXPECT_EQ(MultiAnim_UpdateFaceUpFlag(post, t), 1);
  EXPECT_TRUE(C(post).contact_flags & ANIM_CONTACT_FACE_UP);
  Stick(post, 1.0f, BasketLine());
  EXPECT_EQ(MultiAnim_UpdateFaceUpFlag(post, t + 0.3f), 1) << "kept until T + 0.3 s";
  EXPECT_EQ(MultiAnim_UpdateFaceUpFlag(post, t + 0.31f), 0) << "an engaged defender wants it clear";
  EXPECT_FALSE(C(post).contact_flags & ANIM_CONTACT_FACE_UP);
  EXPECT_FLOAT_EQ(C(post).face_up_since, t + 0.31f);
}

// The face-up turn toward the stick: only a faced-up post player without
// an engaged defender, not after a reaction of kind 6; at most 150
// degrees a second, the root turn his clip still makes taken off.
TEST_F(PostContact, TheFaceUpTurnFollowsTheStickWhenFacedUpAndFree) {
  CLIP_DESCRIPTION turn = clip_fixture::Plain(31);  // 1 s whose root turns 0x1000
  for (int32_t k = 0; k < 31; ++k) turn.root_keys[k].heading = 0x1000 * k / 30 / 8 * 8;
  clip_fixture::WINDOW_CLIP turning(turn);
  struct CASE {
    const char* what;
    bool opponent, face_up;
    int32_t kind;
    float magnitude;
    int32_t wanted;  // stick minus facing
    bool clip;
    int32_t turn;
  };
  const int32_t limit = static_cast<int32_t>(static_cast<float>(Util_DegreesToAngle16(150.0f)) / 60.0f);
  const CASE cases[] = {
      {"an engaged defender", true, true, 0, 1.0f, 300, false, 0},
      {"not faced up", false, false, 0, 1.0f, 300, false, 0},
      {"after a kind-6 reaction", false, true, 6, 1.0f, 300, false, 0},
      {"a stick at 0.45 wants no turn", false, true, 0, 0.45f, 300, false, 0},
      {"a small turn whole", false, true, 0, 1.0f, 300, false, 300},
      {"a wide turn limited", false, true, 0, 1.0f, 0x4000, false, limit},
      {"the wide turn the other way", false, true, 0, 1.0f, -0x4000, false, -limit},
      {"the clip's remaining turn taken off", false, true, 0, 1.0f, 0x1000 + 300, true, 300},
  };
  StartPair(400.0f);
  GameTimer_StepRoot(1.0f / 60.0f);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Anim_SetClip(post, c.clip ? turning.Clip() : nullptr, 0.0f, 1.0f);
    C(post).contact_opponent = c.opponent ? defender : nullptr;
    C(post).contact_flags = c.face_up ? ANIM_CONTACT_FACE_UP : 0u;
    MultiAnim_GetLastContact()->reaction_kind = c.kind;
    const int32_t before = post->physics->facing;
    Stick(post, c.magnitude, Anim_GetActorFacing(post) + c.wanted);
    MultiAnim_TurnFaceUpTowardStick(post);
    EXPECT_NEAR(MultiAnim_Signed16(post->physics->facing - before), c.turn, 2);
  }
}

// The face-up plays the octant of the stick on the post player alone,
// from that octant's phase offset, looping (the playback's user word),
// and lets the defender go.
TEST_F(PostContact, TheFaceUpPlaysItsOctantLoopingAndFreesTheDefender) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.flags |= ANIM_CLIP_LOOPS;
  clip_fixture::WINDOW_CLIP cycle(d);
  StartPair(400.0f);
  MULTIANIM_BLEND_ROW* rows = MultiAnim_GetContactTables()->blend;
  MULTIANIM_BLEND_ROW saved[8];
  for (int32_t k = 0; k < 8; ++k) {
    saved[k] = rows[k];
    rows[k].head.refs[0].name_hash = rows[k].head.refs[1].name_hash = 0x7e57u;
    rows[k].head.refs[0].animation = rows[k].head.refs[1].animation = cycle.Clip();
    rows[k].head.multi_word = 0;
  }
  Anim_SwitchState(defender, &Player_PostDefenceState);
  C(post).contact_opponent = defender;
  Stick(post, 1.0f, BasketLine() + 0x2000 * 2 + 0x100);  // octant 2, phase offset 0.2
  MultiAnim_PlayFaceUp(post);
  const ANIM_LAYER* l = post->anim_player->layer_a;
  EXPECT_EQ(l->clip, cycle.Clip());
  EXPECT_NEAR(l->time, 0.2f * cycle.Clip()->duration, 1e-4f);
  EXPECT_EQ(post->anim_player->user_word, 1) << "looping";
  EXPECT_NE(defender->anim_state->desc, &Player_PostDefenceState) << "the defender goes free";
  for (int32_t k = 0; k < 8; ++k) rows[k] = saved[k];
}

TEST_F(PostContact, MoveFiltersOfTheBackDown) {
  StartPair(400.0f);
  ANIM_STATE* s = post->anim_state;
  s->desc = &Player_PostState;
  struct CASE {
    int32_t slot;
    uint32_t contact_flags;
    int32_t follow_up;
    int32_t move, in_post;
  } cases[] = {
      {0, 0, 0, 0x10, 1},  {0, 0, 0, 0x3f, 1},  {9, 0, 0, 0x3f, 0}, {0, 0, 5, 0x3d, 0},   {0, 0, 0x17, 0x3d, 1},
      {7, 0, 0, 0x42, 0},  {4, 0, 0, 0x42, 1},  {4, ANIM_CONTACT_FACE_UP, 0, 0x44, 0},   {0, 0, 0, 0x30, 0},
      {0, 0, 0, 0x49, 0},
  };
  for (const CASE& c : cases) {
    C(post).contact_slot = c.slot;
    C(post).contact_flags = c.contact_flags;
    C(post).follow_up_move = c.follow_up;
    EXPECT_EQ(MultiAnim_IsMoveAllowedInPost(s, c.move), c.in_post) << std::hex << c.move << " slot " << c.slot;
  }
  C(post) = ANIM_BACKDOWN_CONTACT{};
  EXPECT_EQ(MultiAnim_IsMoveAllowedInBackDown(post, 0x39), 1);
  C(post).lane_reference = defender;
  EXPECT_EQ(MultiAnim_IsMoveAllowedInBackDown(post, 0x39), 0) << "a lane reference locks the post moves";
  EXPECT_EQ(MultiAnim_IsMoveAllowedInPost(s, 0x39), 0);
  s->flag_word1 |= 0x20u;
  EXPECT_EQ(MultiAnim_IsMoveAllowedInBackDown(post, 0x39), 1) << "bit 5 frees the filter";
}

// ---------------------------------------------------------------- geometry

TEST_F(PostContact, StickSectorsAgainstTheBasketLine) {
  StartPair(400.0f);
  struct CASE {
    int32_t relative, sector;
  } cases[] = {{0, 3}, {-0x1000, 3}, {0x1000, 4}, {-0x5000, 1}, {-0x5001, 0}, {0x5000, 6}, {0x4fff, 5}, {0x7fff, 6}};
  for (const CASE& c : cases) {
    Stick(post, 1.0f, BasketLine() + c.relative);
    int32_t r = 99;
    EXPECT_EQ(MultiAnim_GetStickSector(post, &r, 0), c.sector) << c.relative;
    EXPECT_EQ(r, c.relative);
  }
  // A released stick keeps the held angle only when asked with the hold.
  C(post).contact_flags = ANIM_CONTACT_STICK_HOLD;
  C(post).held_stick_angle = (BasketLine() + 0x5000) & 0xFFFF;
  Stick(post, 0.69f, BasketLine());
  EXPECT_EQ(MultiAnim_GetStickSector(post, nullptr, 1), 6);
  EXPECT_EQ(MultiAnim_GetStickSector(post, nullptr, 0), 3);
  EXPECT_EQ(MultiAnim_IsStickPushed(post, 1), 1);
  EXPECT_EQ(MultiAnim_IsStickPushed(post, 0), 0);
  C(post).contact_flags = 0;
  EXPECT_EQ(MultiAnim_IsStickPushed(post, 1), 0);
  Stick(post, 0.7f, 0);
  EXPECT_EQ(MultiAnim_IsStickPushed(post, 0), 1);
}

TEST_F(PostContact, DirectionClassesAndSideCodesOfTheDefendersPush) {
  StartPair(400.0f);
  struct CASE {
    int32_t relative, klass;
  } cases[] = {{0, 0}, {0x1fff, 0}, {0x2000, 3}, {0x5fff, 3}, {0x6000, 2}, {0x8000, 2}, {-0x2000, 0}, {-0x2001, 1},
               {-0x6000, 1}, {-0x6001, 2}};
  for (const CASE& c : cases) {
    Stick(defender, 0.9f, BasketLine() + c.relative);
    float strength = 0.0f;
    int32_t k = -1;
    MultiAnim_GetContactGeometry(post, defender, &strength, &k);
    EXPECT_EQ(k, c.klass) << c.relative;
    EXPECT_FLOAT_EQ(strength, 0.9f);
  }
  Stick(defender, 0.9f, BasketLine());
  EXPECT_EQ(MultiAnim_GetPairSideCode(post, defender, 3, 0), 0) << "the wanted class";
  EXPECT_EQ(MultiAnim_GetPairSideCode(post, defender, 3, 2), 2) << "its opposite";
  EXPECT_EQ(MultiAnim_GetPairSideCode(post, defender, 3, 1), 1);
  EXPECT_EQ(MultiAnim_GetPairSideCode(post, nullptr, 3, 0), 1);
  Stick(defender, 0.5f, BasketLine());
  EXPECT_EQ(MultiAnim_GetPairSideCode(post, defender, 3, 0), 1) << "a push of 0.5 or less counts for nothing";
}

TEST_F(PostContact, HoldLevelsAtTheEndsOfTheRatingDifference) {
  StartPair(400.0f);
  EXPECT_EQ(MultiAnim_GetHoldLevel(post, nullptr), 0);
  struct CASE {
    int32_t post_r41, defender_r41, defender_r19;
    int32_t relative;  // the defender's stick
    int32_t level;
  } cases[] = {
      {0, 99, 99, 0x8000, 3},  // at or below -25, pushing into him: always 3
      {99, 0, 0, 0, 0},        // at or above +25, giving ground: always 0
  };
  for (const CASE& c : cases) {
    Rate(post, 41, c.post_r41);
    Rate(defender, 41, c.defender_r41);
    Rate(defender, 19, c.defender_r19);
    const float diff = MultiAnim_GetReachRating(post, 5, 1) - MultiAnim_GetReachRating(defender, 5, 0);
    ASSERT_GE(std::abs(diff), 25.0f) << "the fixture's players reach the end of the table";
    Stick(defender, 1.0f, BasketLine() + c.relative);
    Util_GetGameRandomGenerator().Seed(7);
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(MultiAnim_GetHoldLevel(post, defender), c.level);
  }
}

TEST_F(PostContact, TheLevelDrawInterpolatesBetweenRows) {
  StartPair(400.0f);
  const float diff = MultiAnim_GetReachRating(post, 5, 1) - MultiAnim_GetReachRating(defender, 5, 0);
  // The hold-level rows moved so that the difference lies at 12.5: half
  // way between the middle and the last row of column 1.
  MULTIANIM_LEVEL_ROW rows[3];
  for (int32_t i = 0; i < 3; ++i) {
    rows[i] = MULTIANIM_HOLD_LEVEL_TABLE[i];
    rows[i].threshold += diff - 12.5f;
  }
  Util_GetGameRandomGenerator().Seed(11);
  int32_t counts[7] = {};
  constexpr int32_t kDraws = 6000;
  for (int32_t i = 0; i < kDraws; ++i) ++counts[MultiAnim_DrawContactLevel(5, post, 1, defender, rows, 3)];
  EXPECT_NEAR(counts[0] / double(kDraws), 0.6, 0.03);
  EXPECT_NEAR(counts[1] / double(kDraws), 0.3, 0.03);
  EXPECT_NEAR(counts[3] / double(kDraws), 0.1, 0.02);
  EXPECT_EQ(counts[2] + counts[4] + counts[5] + counts[6], 0);
}

class BackDownTurnStep : public back_down_fixture::BACK_DOWN_TEST {
 protected:
  MULTIANIM_PAIR_RECORD* Grid(int32_t array, int32_t level, int32_t with, int32_t sector) {
    return &MultiAnim_GetContactTables()->grid[array][level * 14 + with * 7 + sector];
  }
  // The post player on the lane side other than his contact side.
  void LaneChange() {
    post->physics->position[0] = 120.0f;
    C(post).contact_side = 1 - MultiAnim_GetLaneSide(post, nullptr);
  }
};

TEST_F(BackDownTurnStep, LevelTwoReadsLevelZeroOnTheSameSide) {
  StartPair(400.0f);
  C(post).contact_side = MultiAnim_GetLaneSide(post, nullptr);
  MultiAnim_PlayTurnStep(post, defender, 5, 2);
  EXPECT_EQ(C(post).current_pair_record, Grid(1, 0, 1, 5));
  EXPECT_EQ(C(post).contact_slot, 7);
  EXPECT_EQ(C(defender).contact_slot, 7);
  EXPECT_EQ(C(post).stored_sector, 5);
  EXPECT_EQ(C(post).stored_sector_angle, 2 * 0x2000);
  EXPECT_EQ(MultiAnim_GetLastTurnLevel(), 2);
  EXPECT_EQ(Actor_GetReactionRecord(post)->state_code, 16);
}

TEST_F(BackDownTurnStep, ASideSwitchKeepsLevelTwoAndBindsSlotEight) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartPair(400.0f);
  LaneChange();
  const int32_t old_side = C(post).contact_side;
  MULTIANIM_PAIR_RECORD* r = Grid(0, 2, 1, 4);
  const MULTIANIM_PAIR_RECORD saved = *r;
  r->head.refs[old_side].name_hash = ANIM_CLIP_IDLE;
  r->head.refs[old_side].animation = KZPTR32<ANIM_CLIP>{};
  r->head.multi_word = 0;
  MultiAnim_PlayTurnStep(post, defender, 4, 2);
  const MULTIANIM_PAIR_RECORD* played = C(post).current_pair_record;
  const int32_t slot = C(post).contact_slot, side = C(post).contact_side;
  *r = saved;
  EXPECT_EQ(played, r);
  EXPECT_EQ(slot, 8);
  EXPECT_EQ(side, 1 - old_side);
}

TEST_F(BackDownTurnStep, NearTheBasketALaneChangeStaysOnTheOldSide) {
  StartPair(150.0f);
  LaneChange();
  const int32_t old_side = C(post).contact_side;
  ASSERT_NE(MultiAnim_GetLaneSide(post, nullptr), old_side);
  MultiAnim_PlayTurnStep(post, defender, 3, 1);
  EXPECT_EQ(C(post).contact_slot, 7);
  EXPECT_EQ(C(post).contact_side, old_side);
  EXPECT_EQ(C(post).current_pair_record, Grid(1, 1, 1, 3));
}

TEST_F(PostContact, WantedTurnOfADefenderTowardHisMatchup) {
  StartPair(400.0f);
  defender->behavior_stack->matchup_actor = post;
  struct CASE {
    GAME_ACTOR* actor;
    int32_t turn;
    uint64_t mask;
    int32_t wanted;
  };
  const CASE cases[] = {
      {post, 0x7000, 0, 0x7000},             // an attacker keeps his turn
      {defender, 0x6000, 0, 0x6000},         // within 0x6000
      {defender, 0x7000, 0x1, -32586},       // the mask wants the other way
      {defender, 0x7000, 0x41, 0x7000},      // the mask agrees
      {defender, -0x7000, 0x41, 32586},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(MultiAnim_GetWantedTurn(c.actor, c.turn, 0, c.mask), c.wanted) << std::hex << c.turn;
}

TEST_F(PostContact, RequestedMoveMaskStraightAhead) {
  StartPair(400.0f);
  EXPECT_EQ(MultiAnim_GetRequestedMoveMask(defender), 0u) << "no requested move";
  MULTIANIM_BACKDOWN_SEAMS s = MultiAnim_GetBackDownSeams();
  s.Player_IsAssignmentMoveRequested = [](GAME_ACTOR* a, GAME_ACTOR** target, float point[4], int32_t* kind) {
    point[0] = a->physics->position[0];
    point[2] = a->physics->position[2] + 100.0f;  // 100 cm along +z
    *target = nullptr;
    *kind = 2;
    return 1;
  };
  MultiAnim_SetBackDownSeams(&s);
  MultiAnim_LocomotionBlock(defender->anim_state)->measure[2].facing = 0;
  const uint64_t m = MultiAnim_GetRequestedMoveMask(defender);
  EXPECT_EQ(static_cast<uint32_t>(m), 0x80000u | 0x1000u);
  EXPECT_EQ(static_cast<uint32_t>(m >> 32), 0x40000000u);
  MultiAnim_LocomotionBlock(defender->anim_state)->measure[2].facing = -0x2000;
  EXPECT_EQ(static_cast<uint32_t>(MultiAnim_GetRequestedMoveMask(defender)), 0x40000u | 0x1000u | 0x2000u);
}

}  // namespace post_contact_test
