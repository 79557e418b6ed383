/*
 * Exercises the post-up contact code on one post player and one defender: the moves that start a
 * contact, the choice of a reaction level, the back-down stance and the defender's side of it. A
 * test places the pair, sets sticks, ratings or the clock, calls the code and reads back contact
 * slots, flags, the last-contact record and the reaction queue. Level sets, seams, drill settings
 * and the random generator are shared with that code, so tests change them in place, and outcomes
 * are steered by a forced level or a fixed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/post_up/post_defence.h"
#include "gameplay/multianim/post_up/post_moves.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "league/game_mode/season/match_situation.h"
#include "league/records/player_data.h"
#include "tests/gameplay/multianim/post_up/back_down_fixture.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/generator_checks.h"

namespace post_moves_test {

using back_down_fixture::Heard;

// A clip of 1 s carrying the given events.
CLIP_DESCRIPTION EventClip(std::vector<std::pair<int32_t, float>> events) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (auto [id, t] : events) d.events.push_back({id, t, {}});
  return d;
}

// Adds recognisable reaction rows and a forced contact outcome to the back-down fixture. Filled
// level sets point at rows that are locals of a test body, so TearDown puts the saved copies back
// before the base class cleans up.
class PostMoves : public back_down_fixture::BACK_DOWN_TEST {
 protected:
  void TearDown() override {
    for (auto& [set, saved] : saved_sets_) *set = saved;
    saved_sets_.clear();
    back_down_fixture::BACK_DOWN_TEST::TearDown();
  }
  // Every level of the set's two rows holds the one row.
  void Fill(int32_t set_index, MULTIANIM_REACTION_ROW* row) {
    MULTIANIM_LEVEL_SET* set = MultiAnim_GetPostLevelSet(set_index);
    saved_sets_.push_back({set, *set});
    for (int32_t l = 0; l < 7; ++l) set->alone[l] = set->partnered[l] = {row, 1};
  }
  // Both references get the same hash and clip, so a test finds the row whichever one is used. The
  // rate is set to 1 because value initialisation leaves it at 0.
  static MULTIANIM_REACTION_ROW Row(uint32_t hash, const ANIM_CLIP* clip = nullptr) {
    MULTIANIM_REACTION_ROW r{};
    r.head.refs[0].name_hash = r.head.refs[1].name_hash = hash;
    r.head.refs[0].animation = r.head.refs[1].animation = const_cast<ANIM_CLIP*>(clip);
    r.layer_rate = 1.0f;
    return r;
  }
  // Drill kind 3 running with flags 0x3c00 forces the outcome.
  void ForceOutcome(int32_t outcome) {
    // A lambda turned into a plain function pointer can't capture, so the value travels through a
    // static; a later call changes it for the seam already installed.
    static int32_t forced;
    forced = outcome;
    MULTIANIM_BACKDOWN_SEAMS s = MultiAnim_GetBackDownSeams();
    s.Rules_GetDrillContactOutcome = [] { return forced; };
    MultiAnim_SetBackDownSeams(&s);
    GameType_SetDrillRunning(1);
    GameType_SetDrillKind(3);
    GameType_SetDrillFlagWord(0x400u);
  }
  // Turns the drill settings off but leaves the seam installed, so later contacts in the same test
  // draw their level again.
  void EndForcing() {
    GameType_SetDrillRunning(0);
    GameType_SetDrillKind(0);
    GameType_SetDrillFlagWord(0);
  }
  std::vector<std::pair<MULTIANIM_LEVEL_SET*, MULTIANIM_LEVEL_SET>> saved_sets_;
};

TEST_F(PostMoves, MoveThreeFNeedsRoomAndBindsSlotNineWithTheDefender) {
  StartPair(100.0f);
  C(post).follow_up_move = 0x16;
  EXPECT_EQ(MultiAnim_HandlePostMove(post, defender, 0x3f, 0), 0);
  EXPECT_EQ(C(post).follow_up_move, 0) << "refused within 121.92 cm, the follow-up cleared";
  EXPECT_EQ(C(post).contact_slot, 0);

  PlaceAt(post, 0.0f, 130.0f);
  ForceOutcome(0);  // level 0, the entry the default sets fill
  EXPECT_EQ(MultiAnim_HandlePostMove(post, defender, 0x3f, 0), 1);
  EXPECT_EQ(C(post).contact_slot, 9);
  EXPECT_EQ(C(defender).contact_slot, 9);
  EXPECT_EQ(MultiAnim_GetLastContact()->event_code, 3);
  EXPECT_EQ(MultiAnim_HandlePostMove(post, defender, 0x3f, 0), 0) << "refused in slot 9";
  C(post).contact_slot = 0;
  EXPECT_EQ(MultiAnim_HandlePostMove(post, nullptr, 0x3f, 0), 1);
  EXPECT_EQ(C(post).contact_slot, 16) << "16 without the defender";
  EndForcing();
}

// The marked row sits in one side set, so its hash in the queue tells which set a move picked.
// Side 1 matches 0x37 and side 0 matches 0x38; a mismatch or a missing variant leads to another
// set.
TEST_F(PostMoves, SideMovesPickTheirSetAndFollowUpMove) {
  StartPair(200.0f);
  MULTIANIM_REACTION_ROW marked = Row(0x5151u);
  Fill(MULTIANIM_SET_SIDE + 0, &marked);  // matching, with the variant
  struct CASE {
    int32_t side, move, variant;
    float distance;
    uint32_t buttons;
    // set_marked is 1 where the marked set is expected. As follow-up, 0x37 gives 0x16 at 200 cm
    // and 0x15 at 310 cm; 0x38 gives 0x17, or 0x19 with buttons at 4.
    int32_t set_marked, follow_up;
  } cases[] = {
      {1, 0x37, 1, 200.0f, 0, 1, 0x16}, {1, 0x37, 1, 310.0f, 0, 1, 0x15}, {1, 0x37, 0, 200.0f, 0, 0, 0x16},
      {0, 0x37, 1, 200.0f, 0, 0, 0x16}, {0, 0x38, 1, 200.0f, 0, 1, 0x17}, {0, 0x38, 0, 200.0f, 4, 0, 0x19},
  };
  MultiAnim_StartReactionQueue();
  for (const CASE& c : cases) {
    PlaceAt(post, 0.0f, c.distance);
    C(post).contact_side = c.side;
    post->controller->buttons = c.buttons;
    // Wipes the 0x5151 that an earlier case may have left, so the check below sees what this case
    // queued.
    MultiAnim_GetQueuedReaction(0)->head.refs[0].name_hash = 0;
    EXPECT_EQ(MultiAnim_HandleSideMove(post, defender, c.move, c.variant), 1);
    EXPECT_EQ(MultiAnim_GetQueuedReaction(0)->head.refs[0].name_hash == 0x5151u, c.set_marked == 1)
        << std::hex << c.move << " side " << c.side << " variant " << c.variant;
    EXPECT_EQ(C(post).follow_up_move, c.follow_up);
    EXPECT_EQ(C(post).contact_slot, 15);
    EXPECT_EQ(MultiAnim_GetLastContact()->direction_code, c.move == 0x37 ? 3 : 1);
  }
  post->controller->buttons = 0;
  post->anim_state->flag_word1 |= 0x40u;
  EXPECT_EQ(MultiAnim_HandleSideMove(post, defender, 0x37, 0), 0) << "bit 6 blocks the side moves";
}

// Both rows carry a clip with event 0x5e, so the follow-up depends on the level and not on the
// clip: level 1 queues one, level 6 does not.
TEST_F(PostMoves, EmptyEntriesFallBackAndLevelSixQueuesNoFollowUp) {
  clip_fixture::WINDOW_CLIP clip(EventClip({{0x5e, 0.2f}}));
  StartPair(300.0f);
  MULTIANIM_REACTION_ROW level1 = Row(0x1111u, clip.Clip()), level0 = Row(0x1000u, clip.Clip());
  MULTIANIM_LEVEL_SET set{};
  set.partnered[0] = {&level0, 1};
  set.partnered[1] = {&level1, 1};
  set.partnered[4] = set.partnered[5] = {&level1, 1};
  set.partnered[6] = {&level0, 1};
  ForceOutcome(3);  // level 3, whose entry is empty: level 1
  MultiAnim_PlayContactReaction(post, defender, &set, 2, 16, 3, 7);
  EXPECT_EQ(MultiAnim_GetLastContact()->level, 1);
  EXPECT_EQ(MultiAnim_GetQueuedReaction(0)->head.refs[0].name_hash, 0x1111u);
  EXPECT_TRUE(MultiAnim_GetQueuedReaction(0)->behaviour_flags & 0x400u) << "the queued copy is marked";
  EXPECT_TRUE(C(post).contact_flags & ANIM_CONTACT_FOLLOW_UP_QUEUED);
  EXPECT_TRUE(C(post).contact_flags & ANIM_CONTACT_NOTICE_PENDING);
  EXPECT_TRUE(C(post).contact_flags & ANIM_CONTACT_REACTION_CUE) << "levels 0 and 1 cue the defender";
  // The follow-up is the caller's row itself, not the queued copy, so level1 has to outlive the
  // contact.
  EXPECT_EQ(C(post).follow_ups[0], &level1);
  EndForcing();
  // The top level: rating 17 at 0 gives level 6 one draw in ten.
  Rate(post, 17, 0);
  // At one draw in ten, 500 plays miss level 6 with a chance of 0.9 to the power 500, practically
  // nil; the cap ends the loop if the level can't be reached.
  Util_GetGameRandomGenerator().Seed(3);
  int32_t tries = 0;
  do {
    MultiAnim_PlayContactReaction(post, defender, &set, 2, 16, 3, 7);
  } while (MultiAnim_GetLastContact()->level != 6 && ++tries < 500);
  ASSERT_EQ(MultiAnim_GetLastContact()->level, 6);
  EXPECT_FALSE(C(post).contact_flags & ANIM_CONTACT_FOLLOW_UP_QUEUED);
  EXPECT_EQ(C(post).follow_ups[0], nullptr);
  // A level whose entry is empty without a fallback plays and records nothing.
  MULTIANIM_LEVEL_SET empty{};
  // 99 is none of the values passed in the call, so it stays if nothing is recorded. With the
  // whole set empty, the fallback to level 1 finds no row either.
  MultiAnim_GetLastContact()->event_code = 99;
  MultiAnim_PlayContactReaction(post, defender, &empty, 2, 16, 3, 7);
  EXPECT_EQ(MultiAnim_GetLastContact()->event_code, 99);
}

// The weights add up to 100, so 20, 50 and 30 must show up as shares of 0.2, 0.5 and 0.3. Over
// 10000 draws the standard deviation at 0.5 is 0.005, which makes the margin of 0.015 three
// deviations wide.
TEST_F(PostMoves, TheWeightedPick) {
  StartPair(300.0f);
  Util_GetGameRandomGenerator().Seed(5);
  const float w[7] = {20, 50, 0, 30, 0, 0, 0};
  int32_t counts[7] = {};
  constexpr int32_t kDraws = 10000;
  for (int32_t i = 0; i < kDraws; ++i) ++counts[MultiAnim_PickWeightedLevel(w)];
  EXPECT_NEAR(counts[0] / double(kDraws), 0.2, 0.015);
  EXPECT_NEAR(counts[1] / double(kDraws), 0.5, 0.015);
  EXPECT_NEAR(counts[3] / double(kDraws), 0.3, 0.015);
  EXPECT_EQ(counts[2] + counts[4] + counts[5] + counts[6], 0);
  // The -5 is treated like a weight of zero; with nothing to pick from, the result is level 1.
  const float none[7] = {0, 0, 0, 0, -5, 0, 0};
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(MultiAnim_PickWeightedLevel(none), 1);
  EXPECT_TRUE(generator_checks::AdvancedBy(before, 0)) << "no weight, no draw";
}

// Move 0x42 puts the post player in slot 14 and leaves the defender's immunity at 0; move 0x39
// binds the defender in slot 16 and gives him one second of immunity.
TEST_F(PostMoves, OnlySlotCodeFourteenLeavesTheDefenderOpen) {
  StartPair(300.0f);
  post->anim_state->desc = &Player_PostState;
  ForceOutcome(0);  // level 0, the entry the default sets fill
  const float now = GameTimer_GetRootSeconds();
  EXPECT_EQ(MultiAnim_HandlePostMove(post, defender, 0x42, 0), 1);
  EXPECT_EQ(C(post).contact_slot, 14);
  EXPECT_FLOAT_EQ(C(defender).contact_immune_until, 0.0f);
  EXPECT_EQ(MultiAnim_HandlePostMove(post, defender, 0x39, 0), 1);
  EXPECT_EQ(C(defender).contact_slot, 16);
  EXPECT_FLOAT_EQ(C(defender).contact_immune_until, now + 1.0f);
  C(post).contact_slot = 7;
  EXPECT_EQ(MultiAnim_HandlePostMove(post, defender, 0x42, 0), 0) << "a turn step blocks 0x42";
  EndForcing();
}

// ------------------------------------------------------------------ stance

class BackDownStance : public PostMoves {
 protected:
  // The defender's ratings that make the post player's size lead exactly
  // lead (a multiple of 0.25).
  void SizeLead(float lead) {
    auto hw = [](GAME_ACTOR* a, float* h, float* w) {
      const PLAYERDATA* p = Actor_GetPlayerRow(a);
      *h = static_cast<float>(GameMode_HeightToRating(p->height_cm));
      *w = static_cast<float>(GameMode_ScaleTo99(p->weight_lb));
    };
    float hp, wp, hd, wd;
    hw(post, &hp, &wp);
    hw(defender, &hd, &wd);
    Rate(post, 41, 99);
    // The lead with the defender's ratings 41 and 19 both at 0. Each point given to either of them
    // lowers it by 0.25.
    const float a0 = 0.25f * 99.0f + 0.5f * wp + 0.25f * hp - 0.25f * wd - 0.25f * hd;
    // Solves lead = a0 - sum / 4 for sum; adding 0.5 before the cast rounds to the nearest
    // integer. With a0 = 30 and lead = 0.25, sum is 4 * 29.75 = 119, split below into 99 and 20.
    const int32_t sum = static_cast<int32_t>(4.0f * (a0 - lead) + 0.5f);
    // Two ratings of at most 99 can hold up to 198. A failed assertion returns from this helper,
    // not from the test that called it.
    ASSERT_TRUE(sum >= 0 && sum <= 198) << sum;
    Rate(defender, 41, std::min(sum, 99));
    Rate(defender, 19, sum - std::min(sum, 99));
  }
  void PushInto() { Stick(defender, 1.0f, BasketLine() + 0x8000); }
};

// Holding takes a size lead of 0 or less for the post player, a push not below 0.8 and at least 5
// s on the clock. The cases step by 0.25 around 0, the finest step SizeLead can set; after them
// one condition at a time is broken.
TEST_F(BackDownStance, TheDefenderHoldsUnlessClearlySmaller) {
  StartPair(300.0f);
  match_fixture::SetClock(1, 600.0f);
  PushInto();
  struct CASE {
    float lead;
    int32_t holds;
  } cases[] = {{-0.25f, 1}, {0.0f, 1}, {0.25f, 0}};
  for (const CASE& c : cases) {
    SizeLead(c.lead);
    EXPECT_EQ(MultiAnim_DoesDefenderHold(post, defender), c.holds) << c.lead;
  }
  SizeLead(0.0f);
  Stick(defender, 0.79f, BasketLine() + 0x8000);
  EXPECT_EQ(MultiAnim_DoesDefenderHold(post, defender), 0) << "a push below 0.8";
  PushInto();
  match_fixture::SetClock(1, 4.0f);
  EXPECT_EQ(MultiAnim_DoesDefenderHold(post, defender), 0) << "under 5 s on the clock";
}

TEST_F(BackDownStance, AReleasedStickOnlySteps) {
  StartPair(300.0f);
  match_fixture::SetClock(1, 600.0f);
  C(post).contact_side = MultiAnim_GetLaneSide(post, nullptr);
  Stick(post, 0.69f, BasketLine() + 0x6000);
  MultiAnim_UpdateBackDownControl(post, defender);
  EXPECT_EQ(C(post).contact_slot, 4);
  EXPECT_EQ(C(defender).contact_slot, 4);
  PushInto();
  SizeLead(0.0f);
  MultiAnim_UpdateBackDownControl(post, defender);
  EXPECT_EQ(C(post).contact_slot, 5) << "against a defender who holds";
}

TEST_F(BackDownStance, AFaceUpStepFreesTheDefender) {
  StartPair(300.0f);
  C(post).contact_side = MultiAnim_GetLaneSide(post, nullptr);
  C(post).contact_flags = ANIM_CONTACT_FACE_UP;
  defender->anim_state->desc = &Player_PostDefenceState;
  // StepBackDown takes the address of the defender pointer and clears it, so a copy is passed; the
  // fixture's own pointer is needed for the checks after the call.
  GAME_ACTOR* d = defender;
  MultiAnim_StepBackDown(post, &d, C(post).contact_side);
  EXPECT_EQ(d, nullptr);
  EXPECT_NE(defender->anim_state->desc, &Player_PostDefenceState) << "into free movement";
  EXPECT_EQ(C(post).contact_slot, 4);
  EXPECT_EQ(C(post).contact_partner, nullptr);
}

TEST_F(BackDownStance, TheFacingTurnsAtMost0x2000AFrame) {
  StartPair(300.0f);
  C(post).facing = BasketLine();
  // The stick asks for a turn of 0x6000, three times the limit, so the long frame stops at 0x2000
  // and leaves 0x4000 for the short one, which turns by step time multiplied by rate.
  Stick(post, 1.0f, BasketLine() + 0x6000);
  GameTimer_StepRoot(0.5f);  // a long frame
  MultiAnim_UpdateBackDownFacing(post);
  EXPECT_EQ(MultiAnim_Signed16(C(post).facing - BasketLine()), 0x2000);
  GameTimer_StepRoot(1.0f / 60.0f);
  const int32_t before = C(post).facing;
  MultiAnim_UpdateBackDownFacing(post);
  EXPECT_EQ(MultiAnim_Signed16(C(post).facing - before), static_cast<int32_t>(GameTimer_GetLastStep() * MULTIANIM_FACING_TURN_RATE));
}

// Phases are in seconds. A phase is scaled by the ratio of the clip lengths, then the offset is
// added as a fraction of one cycle of the target clip, and the sum wraps at that clip's length.
TEST_F(BackDownStance, PhaseMapping) {
  ANIM_CLIP a{}, b{}, zero{};
  a.duration = b.duration = 1.2f;
  a.word_b = b.word_b = 2u << 4;  // two cycles
  EXPECT_FLOAT_EQ(MultiAnim_MapPhase(&a, &b, 0.37f, 0.0f), 0.37f);
  EXPECT_FLOAT_EQ(MultiAnim_MapPhaseInverse(&a, &b, 0.37f, 0.0f), 0.37f);
  b.duration = 2.4f;  // cycles of 1.2 s
  // A clip twice as long turns 0.3 into 0.6; a quarter of a 1.2 s cycle adds 0.3.
  EXPECT_NEAR(MultiAnim_MapPhase(&a, &b, 0.3f, 0.25f), 0.6f + 0.3f, 1e-5f);
  EXPECT_NEAR(MultiAnim_MapPhaseInverse(&a, &b, MultiAnim_MapPhase(&a, &b, 0.3f, 0.25f), 0.25f), 0.3f, 1e-5f);
  // 2.2 + 1.08 = 3.28 lies past the end at 2.4 and comes back as 0.88.
  EXPECT_NEAR(MultiAnim_MapPhase(&a, &b, 1.1f, 0.9f), std::fmod(2.2f + 1.08f, 2.4f), 1e-5f) << "wrapped";
  EXPECT_EQ(MultiAnim_MapPhase(&a, &zero, 0.5f, 0.0f), 0.0f) << "a clip of length 0 gives phase 0";
  EXPECT_EQ(MultiAnim_MapPhase(&zero, &b, 0.5f, 0.0f), 0.0f);
  EXPECT_EQ(MultiAnim_MapPhaseInverse(&zero, &b, 0.5f, 0.0f), 0.0f);
}

// ----------------------------------------------------------------- defence

class BackDownDefence : public PostMoves {
 protected:
  // Puts the defender straight into the defence state, tied to the post player. An update may free
  // him, so the loops call this again for each case.
  void Bound(int32_t slot) {
    defender->anim_state->desc = &Player_PostDefenceState;
    C(defender).contact_opponent = post;
    C(defender).contact_slot = slot;
  }
};

// In 16-bit angles 120 degrees falls between 0x5555 (119.998) and 0x5556 (120.004), so these
// offsets straddle the limit. The case at 0x7000, far beyond it, shows that a half push doesn't
// free him.
TEST_F(BackDownDefence, AHumanDefenderBreaksOffBeyond120Degrees) {
  StartPair(300.0f);
  defender->controller->user_slot = 0;
  defender->controller->assist_flags = 0;
  const int32_t to_post = static_cast<int32_t>(
      Util_Atan2Angle16(post->physics->position[0] - defender->physics->position[0],
                        post->physics->position[2] - defender->physics->position[2]));
  struct CASE {
    int32_t off;
    float magnitude;
    int32_t freed;
  } cases[] = {{0x5555, 1.0f, 0}, {-0x5555, 1.0f, 0}, {0x5556, 1.0f, 1}, {0x7000, 0.5f, 0}};
  for (const CASE& c : cases) {
    Bound(4);
    Stick(defender, c.magnitude, to_post + c.off);
    MultiAnim_UpdateBackDownDefence(defender);
    EXPECT_EQ(defender->anim_state->desc != &Player_PostDefenceState, c.freed == 1) << std::hex << c.off;
  }
  defender->controller->user_slot = -1;
}

// Slot 13 ends the defence when the opponent is gone or the ball is dead; one of the two is
// enough. Slots 12, 20 and 40 keep it even with both.
TEST_F(BackDownDefence, TheSlotRuleEndsTheDefence) {
  StartPair(300.0f);
  struct CASE {
    int32_t slot;
    bool with_post;
    int32_t state;
    bool ends;
  } cases[] = {
      {13, false, GAME_STATE_LIVE, true},      {13, true, GAME_STATE_DEAD_BALL, true},
      {13, true, GAME_STATE_LIVE, false},      {12, false, GAME_STATE_DEAD_BALL, false},
      {20, false, GAME_STATE_DEAD_BALL, false}, {40, false, GAME_STATE_DEAD_BALL, false},
  };
  for (const CASE& c : cases) {
    Bound(c.slot);
    if (!c.with_post) C(defender).contact_opponent = nullptr;
    GameType_SetState(c.state);
    MultiAnim_UpdateBackDownDefence(defender);
    EXPECT_EQ(defender->anim_state->desc != &Player_PostDefenceState, c.ends) << c.slot << " " << c.state;
  }
  // The state is still dead ball from the last case and the opponent is removed, so both reasons
  // to end apply and the flag alone keeps the defender in place.
  Bound(13);
  C(defender).contact_opponent = nullptr;
  C(defender).contact_flags = ANIM_CONTACT_DEFENCE_HOLD;
  MultiAnim_UpdateBackDownDefence(defender);
  EXPECT_EQ(defender->anim_state->desc, &Player_PostDefenceState) << "bit 3 keeps the state";
}

TEST_F(BackDownDefence, TheContactSliderMovesLevelFourButNeverBelowZero) {
  StartPair(300.0f);
  static float slider;
  MULTIANIM_BACKDOWN_SEAMS s = MultiAnim_GetBackDownSeams();
  s.GameMode_GetContactSlider = [](int32_t) { return slider; };
  MultiAnim_SetBackDownSeams(&s);
  const MULTIANIM_PRESSURE_ROW rows[2] = {{-1000.0f, {0, 50, 0, 0, 0, 0, 0}}, {1000.0f, {0, 50, 0, 0, 0, 0, 0}}};
  Util_GetGameRandomGenerator().Seed(9);
  slider = 0.5f;
  int32_t fours = 0;
  constexpr int32_t kDraws = 4000;
  for (int32_t i = 0; i < kDraws; ++i) fours += MultiAnim_DrawPressureLevel(defender, rows, 2, 0.0f) == 4;
  EXPECT_NEAR(fours / double(kDraws), 0.5, 0.03) << "50 added to level 4 against 50 on level 1";
  // At -1 the slider takes away at least the 30 that level 4 has. No weight is left, and the
  // result 1 is the same fallback as in the weighted pick.
  slider = -1.0f;
  const MULTIANIM_PRESSURE_ROW only4[2] = {{-1000.0f, {0, 0, 0, 0, 30, 0, 0}}, {1000.0f, {0, 0, 0, 0, 30, 0, 0}}};
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(MultiAnim_DrawPressureLevel(defender, only4, 2, 0.0f), 1) << "clamped at 0: nothing left to draw";
  EXPECT_TRUE(generator_checks::AdvancedBy(before, 0));
}

// The post player plays a clip with event 0x5e, so the offered row decides: without the event the
// call returns 0 and leaves the queue and his slot alone, with it the row is queued and both
// players go to slot 19.
TEST_F(BackDownDefence, AChainedRowNeedsEvent5EOnBothAnimations) {
  clip_fixture::WINDOW_CLIP with(EventClip({{0x5e, 0.2f}, {0x5e, 0.4f}, {0x5e, 0.6f}}));
  clip_fixture::WINDOW_CLIP without(EventClip({{0x0b, 0.2f}}));
  StartPair(300.0f);
  Bound(16);
  C(post).contact_opponent = defender;
  Anim_PlayOnActorSimple(post, with.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  MultiAnim_StartReactionQueue();
  MULTIANIM_REACTION_ROW plain = Row(0x2222u, without.Clip()), chained = Row(0x3333u, with.Clip());
  EXPECT_EQ(MultiAnim_PlayChainedReaction(defender, &plain, 1, 4), 0);
  EXPECT_EQ(MultiAnim_GetQueuedReactionCount(), 1) << "the queue is left as it was";
  EXPECT_EQ(C(post).contact_slot, 0);
  EXPECT_EQ(MultiAnim_PlayChainedReaction(defender, &chained, 1, 4), 1);
  EXPECT_EQ(MultiAnim_GetQueuedReactionCount(), 2);
  EXPECT_EQ(MultiAnim_GetQueuedReaction(1)->head.refs[0].name_hash, 0x3333u);
  EXPECT_EQ(C(post).contact_slot, 19);
  EXPECT_EQ(C(defender).contact_slot, 19);
  EXPECT_EQ(Heard().reaction_levels, std::vector<int32_t>{4});
  EXPECT_EQ(MultiAnim_PlayChainedReaction(defender, &chained, 3, 4), 1);
  EXPECT_EQ(MultiAnim_GetQueuedReactionCount(), 2) << "a position past the count queues nothing";
}

TEST_F(BackDownDefence, AChainedRowsRateAlignsItsEvents) {
  clip_fixture::WINDOW_CLIP a(EventClip({{0x5e, 0.2f}, {0x5e, 0.4f}, {0x5e, 0.6f}}));
  clip_fixture::WINDOW_CLIP b(EventClip({{0x5e, 0.1f}, {0x5e, 0.5f}, {0x5e, 0.9f}}));
  StartPair(300.0f);
  MultiAnim_StartReactionQueue();
  *MultiAnim_GetQueuedReaction(0) = Row(1, a.Clip());
  // s points into the queue and is refilled before each alignment, which also resets the flag and
  // the rate left by the one before.
  MULTIANIM_REACTION_ROW* s = MultiAnim_AppendQueuedReaction();
  *s = Row(2, b.Clip());
  s->start_time = 0.3f;
  MultiAnim_AlignChainedReaction(1, 0x5e, 1);
  // The end limit maps 0.3 from A's event times onto B's: 0.3 in (0.2, 0.4) -> 0.3.
  const float limit = MultiAnim_GetChainEndLimit(0);
  EXPECT_NEAR(limit, 0.3f, 1e-5f);
  EXPECT_TRUE(s->behaviour_flags & 0x8u);
  // From 0.3, A reaches its next event at 0.4 after 0.1 s, while B has 0.2 s to go to its event at
  // 0.5, so the rate is 0.2 / 0.1 = 2.
  EXPECT_NEAR(s->layer_rate, (0.5f - limit) / (0.4f - 0.3f), 1e-4f);
  // The previous event at the start time: no rate, as mode 0.
  *s = Row(2, b.Clip());
  s->start_time = 0.4f;
  MultiAnim_AlignChainedReaction(1, 0x5e, 1);
  EXPECT_FALSE(s->behaviour_flags & 0x8u);
  EXPECT_FLOAT_EQ(s->layer_rate, 1.0f);
  *s = Row(2, b.Clip());
  s->start_time = 0.3f;
  MultiAnim_AlignChainedReaction(1, 0x5e, 0);
  EXPECT_FALSE(s->behaviour_flags & 0x8u) << "mode 0 sets no rate";
}

// With both ratings at 100 a push comes with probability 0.8. Over 200 draws the standard
// deviation is about 0.028, so the margin of 0.08 allows for nearly three.
TEST_F(BackDownDefence, AComputerDefendersStickFollowsTheClassOfTheSituation) {
  StartPair(300.0f);
  Bound(4);
  MULTIANIM_BACKDOWN_SEAMS s = MultiAnim_GetBackDownSeams();
  s.Behavior_ClassifyPostDefence = [](GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR* const*, int32_t) { return 4; };  // code 2
  MultiAnim_SetBackDownSeams(&s);
  Rate(defender, 25, 100);
  Rate(defender, 19, 100);  // p = 0.8
  Util_GetGameRandomGenerator().Seed(21);
  int32_t pushed = 0;
  for (int32_t i = 0; i < 200; ++i) {
    // The wait between decisions runs on this field; setting it to 0 allows a new decision without
    // stepping the timer. The call after the loop skips this and finds the wait still running.
    C(defender).contact_immune_until = 0.0f;
    float m = 0.5f;
    int32_t angle = 0;
    MultiAnim_GetAIDefenderStick(defender, &m, &angle);
    if (m == 1.0f) {
      ++pushed;
      EXPECT_EQ(angle, MultiAnim_GetSideAngle(post, defender, 2) & 0xFFFF);
    } else {
      EXPECT_EQ(m, 0.0f);
    }
  }
  EXPECT_NEAR(pushed / 200.0, 0.8, 0.08);
  float m = 0.5f;
  int32_t angle = 0;
  MultiAnim_GetAIDefenderStick(defender, &m, &angle);
  EXPECT_EQ(m, 0.5f) << "at most once every 0.4 s";
}

// A human defender answering a kind-5 reaction along the basket line:
// side code 2, the special row from its cue event, slot 23 for the pair.
TEST_F(PostMoves, TheDefendersAnswerToAReactionCue) {
  clip_fixture::WINDOW_CLIP cue(EventClip({{0x0b, 0.25f}}));
  StartPair(300.0f);
  defender->controller->user_slot = 0;
  MULTIANIM_CONTACT_TABLES* t = MultiAnim_GetContactTables();
  // The global list points at a local row while the cases run. It is put back before the final
  // checks, which read the queued copy.
  const MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW> saved = t->plain[6];
  MULTIANIM_REACTION_ROW special = Row(0x6666u, cue.Clip());
  t->plain[6] = {&special, 1};
  C(post).contact_opponent = defender;
  *MultiAnim_GetLastContact() = {1, 5, 1, 3, 2, defender};
  struct CASE {
    float magnitude;
    int32_t relative;
    int32_t played;
  } cases[] = {
      {1.0f, 0x4000, 0},  // side code 1, as before: no answer
      {0.5f, 0, 0},       // too weak a push
      {1.0f, 0, 1},       // along the basket line: side code 2
  };
  for (const CASE& c : cases) {
    // An answer consumes the cue flag, so it is raised again for each case. The answer comes in
    // the last case, which leaves its slots, queue entry and cleared flag for the checks below.
    C(post).contact_flags = ANIM_CONTACT_REACTION_CUE;
    Stick(defender, c.magnitude, BasketLine() + c.relative);
    EXPECT_EQ(MultiAnim_UpdateReactionCue(post), c.played) << c.relative;
  }
  t->plain[6] = saved;
  defender->controller->user_slot = -1;
  EXPECT_EQ(MultiAnim_GetLastContact()->level, 3);
  EXPECT_EQ(MultiAnim_GetQueuedReaction(0)->head.refs[0].name_hash, 0x6666u);
  EXPECT_FLOAT_EQ(MultiAnim_GetQueuedReaction(0)->start_time, 0.25f) << "from the cue event";
  EXPECT_EQ(C(post).contact_slot, 23);
  EXPECT_EQ(C(defender).contact_slot, 23);
  EXPECT_FALSE(C(post).contact_flags & ANIM_CONTACT_REACTION_CUE);
}

}  // namespace post_moves_test
