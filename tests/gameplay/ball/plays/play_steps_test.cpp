/*
 * Runs encoded play words through the step objects and checks what they leave in a play state. The
 * kind in the first word selects an object from the factory, Decode fills that object and returns
 * the number of words used, and Apply writes its roles, paths, targets and branches into the
 * state. The objects are shared and are overwritten by the next decode, so Apply and the field
 * checks have to follow the decode they belong to. The last test covers the bounded decode, which
 * returns -1 for words that break a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/ball/plays/play_steps.h"
#include "tests/support/play_table_rows.h"
#include "tools/play/play_data_writer.h"

namespace play_steps_test {

namespace {

// Words copied into the window (path requests keep window offsets), an idle
// state with every slot at a start spot.
class PlaySteps : public ::testing::Test {
 protected:
  // One zeroed record is installed so that the table's word area is available to Put. Initialising
  // from a null record with scales of 1 gives the idle state.
  void SetUp() override {
    const PLAY_RECORD one[1] = {};
    PlayTableRows_Set(one, 1);
    Ball_InitPlayState(&state, nullptr, 1.0f, 1.0f);
  }
  void TearDown() override { PlayTableRows_Set(nullptr, 0); }
  // Copies to the start of the same area each time, so a later call replaces the words that an
  // earlier path still refers to.
  const uint32_t* Put(const std::vector<uint32_t>& words) {
    uint32_t* w = PlayTableRows_Words();
    std::memcpy(w, words.data(), 4u * words.size());
    return w;
  }
  // Decodes the words with the kind's object; the count used.
  int32_t Decode(const std::vector<uint32_t>& words, float xs = 1.0f, float zs = 1.0f) {
    // Reads the first word, so the list may not be empty. The member keeps the selected object for
    // the Apply that follows.
    step = Ball_GetPlayStep(Ball_PlayWordKind(words[0]));
    return step->Decode(Put(words), xs, zs);
  }
  PLAY_STATE state;
  PLAY_STEP* step = nullptr;
};

}  // namespace

TEST_F(PlaySteps, TheFactoryHasElevenObjectsAndRefusesOtherKinds) {
  EXPECT_EQ(Ball_GetPlayStep(3), Ball_GetPlayStep(6));
  EXPECT_EQ(Ball_GetPlayStep(4), Ball_GetPlayStep(5));
  // Objects are counted by address because several kinds are served by the same one.
  std::vector<PLAY_STEP*> distinct;
  for (int32_t k = 0; k < PLAY_KINDS; ++k) {
    PLAY_STEP* s = Ball_GetPlayStep(k);
    ASSERT_NE(s, nullptr) << k;
    if (std::find(distinct.begin(), distinct.end(), s) == distinct.end()) distinct.push_back(s);
  }
  EXPECT_EQ(distinct.size(), 11u);
  // The kind is a signed six-bit field, so -32 and 31 are its two extremes; -1 and 14 lie just
  // outside the valid range.
  for (int32_t k : {-1, 14, 31, -32}) EXPECT_EQ(Ball_GetPlayStep(k), nullptr) << k;
  SetPlayState play{};
  EXPECT_EQ(Ball_GetPlayStep(PLAY_KIND_END)->Execute(&play), 3);
  EXPECT_EQ(Ball_GetPlayStep(PLAY_KIND_SPOT_UP)->Execute(&play), 0);
}

TEST_F(PlaySteps, TheStartDelayIsSixteenthsOfASecond) {
  const struct {
    uint32_t bits;
    float seconds;
  } cases[] = {{0, 0.0f}, {1, 0.0625f}, {16, 1.0f}, {127, 7.9375f}};
  // The delay sits from bit 15 upward: 127 gives 127 / 16 = 7.9375 seconds. The other bits are 0,
  // so the word is a step of kind 0, which takes one word.
  for (const auto& c : cases) {
    EXPECT_EQ(Decode({c.bits << 15}), 1);
    EXPECT_FLOAT_EQ(step->start_time, c.seconds) << c.bits;
  }
}

// n points take n + 2 words; the end point is the last point, scaled, and
// the origin is the old target times the scales truncated toward zero.
TEST_F(PlaySteps, AMoveGivesTheSlotItsPathEndAndATruncatedOrigin) {
  std::vector<uint32_t> w;
  PlayWriter_Move(&w, 2, 0.0f, {{100, 200}, {-300, 400}, {50, -60}});
  w.push_back(0xDEADu);  // the next step's word is not read
  // The old target has to be set before Apply, which takes the path origin from it and then
  // replaces it with the path's end. For z, 12.9 x -1 = -12.9 truncates to -12.
  state.slots[2].target[0] = -0.7f;
  state.slots[2].target[2] = 12.9f;
  // Three points, the head and the count make 5, so the extra word at the end is not counted.
  EXPECT_EQ(Decode(w, 2.0f, -1.0f), 5);
  EXPECT_EQ(step->Apply(&state), 1);
  const PLAY_SLOT& s = state.slots[2];
  EXPECT_EQ(s.role_state, PLAY_ROLE_ACTING);
  // The last point (50, -60) under the scales 2 and -1 gives (100, 60).
  EXPECT_FLOAT_EQ(s.target[0], 100.0f);
  EXPECT_FLOAT_EQ(s.target[2], 60.0f);
  EXPECT_EQ(s.path[0].count, 3);
  EXPECT_EQ(s.path[0].origin_x, -1) << "2 x -0.7 truncates to -1";
  EXPECT_EQ(s.path[0].origin_z, -12);
  // The path refers to the loaded words by window offset instead of copying them; the points start
  // after the head and the count.
  EXPECT_EQ(s.path[0].points, Window_ToOffset(PlayTableRows_Words() + 2));
  EXPECT_EQ(s.path_active, 1);
  EXPECT_EQ(s.path_mode, 1);
  // With scales 1 an origin of -0.7 is 0.
  Ball_InitPlayState(&state, nullptr, 1.0f, 1.0f);
  state.slots[2].target[0] = -0.7f;
  Decode(w);
  step->Apply(&state);
  EXPECT_EQ(state.slots[2].path[0].origin_x, 0);
}

TEST_F(PlaySteps, ApplyOverAHeldRoleOverwritesItAndReturnsZero) {
  std::vector<uint32_t> w;
  // Slot 1 passes to slot 3. Only the receiver holds a role beforehand, which is enough to make
  // Apply return 0.
  PlayWriter_Pass(&w, 1, 3, 0.0f, 1, 2);
  state.slots[3].role_state = PLAY_ROLE_ACTING;
  state.slots[3].step_value = 4.0f;
  EXPECT_EQ(Decode(w), 1);
  EXPECT_EQ(step->Apply(&state), 0);
  EXPECT_EQ(state.slots[1].role_state, PLAY_ROLE_PASSER);
  EXPECT_EQ(state.slots[3].role_state, PLAY_ROLE_RECEIVER);
  // The leftover 4.0 is cleared too, so a return of 0 reports the conflict but does not mean that
  // the step was skipped.
  EXPECT_EQ(state.slots[3].step_value, 0.0f);
  EXPECT_EQ(state.ball_slot, 3);
  EXPECT_EQ(step->Apply(&state), 0) << "both hold roles now";
}

TEST_F(PlaySteps, PassOptionsSetThePhaseRolesAndBranches) {
  {  // no option: one word, phase 1, only the passer takes a role
    std::vector<uint32_t> w;
    PlayWriter_PassOption(&w, 2, 0.0f, {});
    EXPECT_EQ(Decode(w), 1);
    EXPECT_EQ(step->Apply(&state), 1);
    EXPECT_EQ(state.option_phase, PLAY_OPTION_PASS);
    EXPECT_EQ(state.option_owner, 2);
    EXPECT_EQ(state.option_time, PLAY_NEVER);
    for (int32_t i = 0; i < PLAY_SLOTS; ++i) EXPECT_EQ(state.slots[i].role_state, i == 2 ? PLAY_ROLE_PASSER : 0) << i;
  }
  {  // only the keep option: phase 2 and the passer's branch, nobody else moves
    Ball_InitPlayState(&state, nullptr, 1.0f, 1.0f);
    std::vector<uint32_t> w;
    PlayWriter_PassOption(&w, 0, 0.0f, {{PLAY_KEEP_TARGET, 17, 0, 0}});
    EXPECT_EQ(Decode(w), 2);
    EXPECT_EQ(step->Apply(&state), 1);
    EXPECT_EQ(state.option_phase, PLAY_OPTION_KEEP);
    EXPECT_EQ(state.branch[0], 17);
    for (int32_t i = 1; i < PLAY_SLOTS; ++i) EXPECT_EQ(state.slots[i].role_state, 0) << i;
  }
  {  // two receivers; in the preview the first one takes the ball
    Ball_InitPlayState(&state, nullptr, 1.0f, 1.0f);
    // With this flag set, Apply hands the ball to the first option's target at once.
    state.first_receiver = 1;
    std::vector<uint32_t> w;
    // An option lists its target slot, branch, pass kind and lead. The -5 shows that branches are
    // signed and may point backwards.
    PlayWriter_PassOption(&w, 0, 0.0f, {{3, 9, 1, 2}, {4, -5, 0, 0}});
    EXPECT_EQ(Decode(w), 3);
    EXPECT_EQ(step->Apply(&state), 1);
    EXPECT_EQ(state.slots[3].role_state, PLAY_ROLE_RECEIVER);
    EXPECT_EQ(state.slots[4].role_state, PLAY_ROLE_RECEIVER);
    EXPECT_EQ(state.branch[3], 9);
    EXPECT_EQ(state.branch[4], -5);
    // Slot 3 gets the ball because it is the first option listed, though slot 4 is a receiver as
    // well.
    EXPECT_EQ(state.ball_slot, 3);
    const auto* o = static_cast<PLAY_STEP_PASS_OPTION*>(step);
    EXPECT_EQ(o->options[0].pass_kind, 1);
    EXPECT_EQ(o->options[0].lead, 2);
  }
}

TEST_F(PlaySteps, PartnerDegreesBecomeBinaryAnglesMirroredByTheScales) {
  // A full turn is 65536 units, so 90 degrees is 16384 and 1 degree is 182.04, cut to 182. A
  // negative x scale negates the angle, a negative z scale gives 0x8000 minus it (45 degrees:
  // 32768 - 8192 = 24576), and both together give 0x8000 plus it.
  const struct {
    int32_t degrees;
    float xs, zs;
    int32_t angle;
  } cases[] = {{90, 1, 1, 16384}, {45, 1, 1, 8192}, {1, 1, 1, 182}, {90, -1, 1, -16384},
               {45, 1, -1, 0x8000 - 8192}, {90, -1, -1, 0x8000 + 16384}};
  for (const auto& c : cases) {
    std::vector<uint32_t> w;
    PlayWriter_Screen(&w, PLAY_KIND_SCREEN, 4, 0.0f, 0, {{10, 10}}, {{1, 0, c.degrees, -3, {{20, 20}}, {}}});
    EXPECT_EQ(Decode(w, c.xs, c.zs), static_cast<int32_t>(w.size()));
    const auto* s = static_cast<PLAY_STEP_SCREEN*>(step);
    EXPECT_EQ(s->partners[0].angle, c.angle) << c.degrees << " " << c.xs << " " << c.zs;
    // The partner's value is no direction, so mirroring leaves it at -3.
    EXPECT_EQ(s->partners[0].value, -3);
  }
}

// Kinds 3 and 4 read no hand-off parts even with bits 29-31 set; 5 reads
// the hand-off path, its partners and the branch word.
TEST_F(PlaySteps, OnlyHandOffScreensReadTheHandOffParts) {
  std::vector<uint32_t> w;
  // Slot 1 screens with slot 2 as its screen partner; the second group adds a path for the
  // hand-off, slot 0 as its partner and the branches 11 and 12.
  PlayWriter_Screen(&w, PLAY_KIND_SCREEN_HANDOFF, 1, 0.0f, 0, {{10, 10}}, {{2, 3, 0, 0, {{30, 30}}, {{40, 40}}}},
                    {{50, 50}, {60, 60}}, {{0, 5, 0, 0, {{70, 70}}, {{80, 80}, {90, 90}}}}, 11, 12);
  EXPECT_EQ(Decode(w), static_cast<int32_t>(w.size()));
  auto* s = static_cast<PLAY_STEP_SCREEN*>(step);
  EXPECT_EQ(s->handoff_count, 1);
  EXPECT_EQ(s->handoff_path.count, 2);
  EXPECT_EQ(s->first_branch, 11);
  EXPECT_EQ(s->second_branch, 12);
  // Hand-off partners are stored after the screen partners in the same array, so with one of each
  // the hand-off partner is entry 1.
  EXPECT_FLOAT_EQ(s->partners[1].second_point[0], 90.0f);
  for (int32_t kind : {3, 4}) {
    std::vector<uint32_t> v = w;
    // Replaces just the six kind bits, leaving the hand-off words in place to show that they are
    // ignored.
    v[0] = (v[0] & ~0x3Fu) | static_cast<uint32_t>(kind);
    // Screener path (2 words) and one partner (word, path of 2, one point).
    EXPECT_EQ(Decode(v), 1 + 2 + 4) << kind;
    // `s` still points at the object decoded as kind 5, so this check relies on the kinds sharing
    // it. A decode has to reset the hand-off fields, or the earlier values would leak into a plain
    // screen.
    EXPECT_EQ(s->handoff_count, 0);
    EXPECT_EQ(s->handoff_path.count, 0);
    EXPECT_EQ(s->first_branch, 0);
  }
  // Applied with its hand-off: two paths for the screener, the option phase,
  // the partner's point in its second target.
  Decode(w);
  state.slots[0].target[0] = 5.0f;
  EXPECT_EQ(step->Apply(&state), 1);
  EXPECT_EQ(state.option_phase, PLAY_OPTION_SCREEN);
  EXPECT_EQ(state.option_owner, 1);
  EXPECT_EQ(state.slots[1].path_mode, 2);
  // The screener's second target is the end of the hand-off path, (60, 60).
  EXPECT_FLOAT_EQ(state.slots[1].second_target[0], 60.0f);
  EXPECT_EQ(state.slots[2].role_state, PLAY_ROLE_SCREEN_PARTNER);
  EXPECT_FLOAT_EQ(state.slots[2].target[0], 30.0f) << "the partner's path end";
  EXPECT_FLOAT_EQ(state.slots[2].second_target[0], 40.0f) << "a type-3 point with hand-off partners";
  EXPECT_EQ(state.slots[0].role_state, PLAY_ROLE_HANDOFF_PARTNER);
  EXPECT_EQ(state.slots[0].screener_slot, 1);
  // This partner has two extra points: the first, 80, becomes the second target, while the second,
  // 90, is the one kept in second_point.
  EXPECT_FLOAT_EQ(state.slots[0].second_target[0], 80.0f);
}

TEST_F(PlaySteps, PassOrDribbleAndOffBallPostUpRecordTheirTargets) {
  std::vector<uint32_t> w;
  PlayWriter_PassDribble(&w, 0, 2, 0.0f, 90, {{150, 880}, {260, 1000}}, 6, 8);
  EXPECT_EQ(Decode(w), 5);
  EXPECT_EQ(step->Apply(&state), 1);
  EXPECT_EQ(state.option_phase, PLAY_OPTION_DRIBBLE);
  EXPECT_EQ(state.ball_slot, 2);
  EXPECT_EQ(state.branch[0], 6);
  // The second branch goes to entry 1 of the array, not to the entry of the receiver, slot 2.
  EXPECT_EQ(state.branch[1], 8);
  EXPECT_EQ(state.slots[0].path_mode, 2);
  EXPECT_FLOAT_EQ(state.slots[0].dribble_radius, 90.0f);
  // The first dribble point belongs to the first path and the second, (260, 1000), becomes the
  // second target.
  EXPECT_FLOAT_EQ(state.slots[0].second_target[2], 1000.0f);
  w.clear();
  PlayWriter_PostUpOffBall(&w, 4, 0.0f, {180, 1200});
  // Set beforehand so that the check below proves that Apply ends an earlier path.
  state.slots[4].path_mode = 1;
  EXPECT_EQ(Decode(w, -1.0f, 1.0f), 2);
  EXPECT_EQ(step->Apply(&state), 1);
  EXPECT_FLOAT_EQ(state.slots[4].target[0], -180.0f);
  EXPECT_EQ(state.slots[4].no_wait, 1);
  EXPECT_EQ(state.slots[4].path_mode, 0);
  w.clear();
  PlayWriter_SlotStep(&w, PLAY_KIND_SPOT_UP, 3, 0.0f, 1.5f);
  Decode(w);
  EXPECT_EQ(step->Apply(&state), 1);
  EXPECT_FLOAT_EQ(state.slots[3].step_value, 1.5f);
  // A spot-up records its value without taking a role, so it does not block a later step for the
  // slot.
  EXPECT_EQ(state.slots[3].role_state, 0);
}

// Loaded words can break every limit the objects have: the bounded decode
// refuses them and never reads past its limit.
TEST_F(PlaySteps, TheBoundedDecodeRefusesBrokenLimits) {
  std::vector<uint32_t> screen;
  PlayWriter_Screen(&screen, PLAY_KIND_SCREEN, 4, 0.0f, 0, {{10, 10}}, {{1, 0, 0, 0, {{20, 20}}, {}}});
  std::vector<uint32_t> move;
  PlayWriter_Move(&move, 1, 0.0f, {{1, 1}, {2, 2}});
  // The cases set single fields in otherwise good words. Bits 26 and up of the head count the
  // partners: 1 | 5 = 5. A partner's type starts at bit 17 of word 3 and its slot at bit 29 of
  // word 4. Setting the low eleven bits of a path count makes it negative. Six options come with
  // all 7 words they need, so the refusal is due to the option limit and not to a lack of words;
  // the last case needs 4 words and gets 3.
  const struct {
    const char* name;
    std::vector<uint32_t> words;
    uint32_t available;
  } cases[] = {
      {"six options", {PlayWriter_Head(PLAY_KIND_PASS_OPTION, 0, 0, 0, 6), 0, 0, 0, 0, 0, 0}, 7},
      {"five partners", {screen[0] | 5u << 26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 13},
      {"partner type 7", {screen[0], screen[1], screen[2], screen[3] | 7u << 17, screen[4], screen[5]}, 6},
      {"partner slot 6", {screen[0], screen[1], screen[2], screen[3], screen[4] | 6u << 29, screen[5]}, 6},
      {"a slot of 6", {PlayWriter_Head(PLAY_KIND_PASS, 6, 1, 0, 0)}, 1},
      {"option target 7", {PlayWriter_Head(PLAY_KIND_PASS_OPTION, 0, 0, 0, 1), 7u << 29}, 2},
      {"negative count", {move[0], move[1] | 0x7FFu, move[2], move[3]}, 4},
      {"path past the limit", move, 3},
  };
  for (const auto& c : cases) {
    PLAY_STEP* s = Ball_GetPlayStep(Ball_PlayWordKind(c.words[0]));
    EXPECT_EQ(s->DecodeChecked(Put(c.words), c.available, 1.0f, 1.0f), -1) << c.name;
  }
  // A limit equal to the exact length is accepted, which separates running past the end from
  // ending on it.
  EXPECT_EQ(Ball_GetPlayStep(1)->DecodeChecked(Put(move), 4, 1.0f, 1.0f), 4);
  EXPECT_EQ(Ball_GetPlayStep(3)->DecodeChecked(Put(screen), static_cast<uint32_t>(screen.size()), 1.0f, 1.0f),
            static_cast<int32_t>(screen.size()));
}

}  // namespace play_steps_test
