#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/handling/dribble_move_kinds.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/multianim/locomotion/dribble_moves.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace dribble_move_kinds_test {

using clip_fixture::WINDOW_CLIP;

// What the locomotion's play and choice saw.
struct PLAYED {
  const ANIM_CLIP* animation;
  float start, blend, turn;
  int32_t one, loop;
};
struct WORLD {
  std::vector<PLAYED> plays;
  int32_t ends = 0, protect_ends = 0;
  const MULTIANIM_DRIBBLE_ROW* crossover = nullptr;
};
WORLD w;

const ANIM_STATE_DESC kCrossover = {0x01000001u, nullptr, nullptr, nullptr, nullptr};

CLIP_DESCRIPTION Looping(bool loops) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(61);  // 2 s
  if (loops) d.flags |= ANIM_CLIP_LOOPS;
  return d;
}

// A live match whose ball carrier (the home point guard) runs his moves
// through the kind table, the locomotion's answers recorded.
class DRIBBLE_MOVES : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    w = WORLD{};
    StartLivePossession(3);
    carrier = Slot(Home(), 1);
    MULTIANIM_DRIBBLE_SEAMS s{};
    s.MultiAnim_ChooseDribbleAnim = [](GAME_ACTOR*, const MULTIANIM_DRIBBLE_ROW*, uint32_t, int32_t) { return 1; };
    s.MultiAnim_PlayDribble = [](GAME_ACTOR*, const ANIM_CLIP* a, float start, float blend, float turn, const void*,
                                 int32_t one, int32_t loop) { w.plays.push_back({a, start, blend, turn, one, loop}); };
    s.MultiAnim_EndDribbleStep = [](const void*, GAME_ACTOR*) { ++w.ends; };
    s.MultiAnim_IsCrossover = [](const MULTIANIM_DRIBBLE_ROW* r) { return r && r == w.crossover ? 1 : 0; };
    s.crossover_state = &kCrossover;
    MultiAnim_SetDribbleSeams(&s);
    BALL_CONTACT_SEAMS cs{};
    cs.MultiAnim_GetProtectRow = [](const GAME_ACTOR*) { return 3; };
    cs.MultiAnim_PlayPostProtect = [](GAME_ACTOR*, int32_t, int32_t) { ++w.protect_ends; };
    Ball_SetContactSeams(&cs);
  }
  void TearDown() override {
    MultiAnim_SetDribbleSeams(nullptr);
    Ball_SetContactSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  // The locomotion's pick: the new record of the kind on the row.
  uint32_t Move(int32_t kind, const MULTIANIM_DRIBBLE_ROW* row, uint32_t flags = 0, const void* second = nullptr) {
    ANIM_DRIBBLE_MOVE& next = carrier->anim_state->dribble.next;
    next = ANIM_DRIBBLE_MOVE{};
    next.kind = kind;
    next.row = row;
    next.second = second;
    return Ball_StartDribbleMove(carrier, flags);
  }
  static void Frames(int32_t n) {
    for (int32_t f = 0; f < n; ++f) Player_StepGameFrame(1.0f / 60.0f);
  }
  GAME_ACTOR* carrier = nullptr;
};

// A looping clip whose row gives no second frame starts at a random time
// between the start frame and its end (and its turn shifts within 0.15);
// with a second frame, or a clip that does not loop, at the start frame.
TEST_F(DRIBBLE_MOVES, ALoopWithoutASecondFrameStartsAtARandomTime) {
  WINDOW_CLIP loops(Looping(true)), once(Looping(false));
  MULTIANIM_DRIBBLE_ROW row{};
  row.words[6] = 30;  // start frame 30: 0.5 s
  const struct {
    const ANIM_CLIP* clip;
    uint32_t second_frame;
    bool random;
  } cases[] = {{loops.Clip(), 0, true}, {loops.Clip(), 40, false}, {once.Clip(), 0, false}};
  for (const auto& c : cases) {
    row.animations[0] = c.clip;
    row.words[6] = 30u | (c.second_frame << 16);
    w.plays.clear();
    EXPECT_EQ(Move(0, &row, 0x20u), 0x20u) << "the flags pass through";
    ASSERT_EQ(w.plays.size(), 1u);
    const PLAYED& p = w.plays[0];
    EXPECT_EQ(p.animation, c.clip);
    if (c.random) {
      EXPECT_GE(p.start, 0.5f);
      EXPECT_LE(p.start, 2.0f);
      EXPECT_NE(p.start, 0.5f);
      EXPECT_LE(std::fabs(p.turn), 0.15f);
    } else {
      EXPECT_FLOAT_EQ(p.start, 0.5f);
    }
    EXPECT_EQ(p.loop, 1);
    EXPECT_EQ(carrier->anim_state->dribble.current.row, &row) << "the new record is the current one";
  }
  Frames(5);
}

// Kind 9 runs kind 7: the row's angle (tenths of a degree, high half of
// its sixth word) as the turn, the step ended with the entry, and the last
// play flag 1 only for kind 7.
TEST_F(DRIBBLE_MOVES, Kind9IsKind7WithTheLastFlag0) {
  WINDOW_CLIP clip(Looping(false));
  MULTIANIM_DRIBBLE_ROW row{};
  row.animations[0] = clip.Clip();
  row.words[5] = 900u << 16;  // 90 degrees
  for (int32_t kind : {7, 9}) {
    w.plays.clear();
    w.ends = 0;
    Move(kind, &row);
    ASSERT_EQ(w.plays.size(), 1u) << kind;
    EXPECT_FLOAT_EQ(w.plays[0].turn, 16384.0f);
    EXPECT_EQ(w.plays[0].loop, kind == 7 ? 1 : 0);
    EXPECT_EQ(w.ends, 1);
  }
  // Kind 8 blends in over 0.1 s, but not after a kind-1 move.
  Move(8, &row);
  EXPECT_FLOAT_EQ(w.plays.back().blend, 0.1f);
  carrier->anim_state->dribble.current.kind = 1;
  Move(8, &row);
  EXPECT_FLOAT_EQ(w.plays.back().blend, 0.0f);
  Frames(5);
}

// A steal-exposed row (fourth word bit 30, third word bits 18-19 of 1 or
// 2) arms the steal on one hand with the reach 44.196 x the scale; a
// shield second row arms the shield touch at 106.68 cm; a plain row
// leaves the contact record disarmed.
TEST_F(DRIBBLE_MOVES, TheRowArmsTheContactsDefendersMeet) {
  WINDOW_CLIP clip(Looping(false));
  MULTIANIM_DRIBBLE_ROW exposed{}, plain{}, shield{};
  exposed.animations[0] = plain.animations[0] = clip.Clip();
  exposed.words[3] = 1u << 30;
  exposed.words[2] = 2u << 18;
  shield.words[2] = 0x80001000u;
  TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(carrier);
  ASSERT_NE(r, nullptr);
  Move(0, &exposed);
  EXPECT_EQ(r->callback, &Ball_OnStealContact);
  EXPECT_EQ(r->catch_hands, BALL_CONTACT_ONE_HAND);
  EXPECT_EQ(r->pair_callback, &Ball_OnStealBodyContact);
  EXPECT_FLOAT_EQ(carrier->body->radius, carrier->scale * BALL_DRIBBLE_STEAL_REACH);
  Move(0, &plain, 0, &shield);
  EXPECT_EQ(r->callback, nullptr) << "every move begins disarmed";
  EXPECT_FLOAT_EQ(carrier->body->radius, BALL_DRIBBLE_SHIELD_REACH);
  Frames(5);
}

// Entering a protect row (flags & 0x70332 = 0x10332) starts the solo
// post-up once (the post choice asked without a defender); staying in it
// calls nothing; leaving it, posted, notices the end.
TEST_F(DRIBBLE_MOVES, EnteringProtectStartsTheSoloPostUpOnce) {
  static int32_t solo_asks = 0;
  solo_asks = 0;
  const PLAYER_POST_SERVICES saved = Player_GetPostServices();
  PLAYER_POST_SERVICES s = saved;
  s.MultiAnim_PickPostChoice = [](GAME_ACTOR*, GAME_ACTOR* d, int32_t, int32_t, int32_t, int32_t,
                                  int32_t) -> const MULTIANIM_POST_CHOICE* {
    if (!d) ++solo_asks;
    return nullptr;
  };
  Player_SetPostServices(&s);
  MULTIANIM_DRIBBLE_ROW open{}, protect{};
  protect.words[2] = 0x10332u;
  carrier->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Move(0, &open);
  EXPECT_EQ(solo_asks, 0);
  Move(0, &protect);
  EXPECT_EQ(solo_asks, 1) << "the solo post-up";
  Move(0, &protect);
  EXPECT_EQ(solo_asks, 1) << "staying in protect starts nothing";
  static const ANIM_STATE_DESC posted = {0x24000000u, nullptr, nullptr, nullptr, nullptr};
  Anim_SwitchState(carrier, &posted);
  Move(0, &open);
  EXPECT_EQ(w.protect_ends, 1) << "leaving protect";
  EXPECT_EQ(solo_asks, 1);
  Player_SetPostServices(&saved);
  Anim_SwitchState(carrier, &ANIM_STATE_MOVE);
  Frames(5);
}

// A crossover after a move that was none points the follow-up at the
// crossover state with the move flag 0x100000; two crossovers do not.
TEST_F(DRIBBLE_MOVES, ACrossoverPointsTheFollowUp) {
  MULTIANIM_DRIBBLE_ROW plain{}, cross{};
  w.crossover = &cross;
  Move(0, &plain);
  auto& d = carrier->anim_state->dribble;
  d.move_flags = 0;
  d.follow_up = nullptr;
  Move(3, &cross);
  EXPECT_EQ(d.follow_up, &kCrossover);
  EXPECT_NE(d.move_flags & 0x100000u, 0u);
  EXPECT_NE(d.move_word & 0x100u, 0u) << "an offence player's crossover";
  d.move_flags = 0;
  d.follow_up = nullptr;
  Move(3, &cross);
  EXPECT_EQ(d.follow_up, nullptr);
  Frames(5);
}

}  // namespace dribble_move_kinds_test
