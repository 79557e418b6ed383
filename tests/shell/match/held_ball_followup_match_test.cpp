// A default match through the program's frame step: a live holder's
// holding clip ends in the ball-holding state and starts his held-ball
// follow-up from the shipped rows, whose clip's end chains the next; the
// rows answer the holder's size and stick as the selection says, and a
// search that finds nothing with the stick and height bits finds a row
// without them; an opponent at the ball starts the reach-in pair; the
// rules' dead-ball hand-over starts the thrower-in's follow-up, and his
// turn to the receiver lets him throw the ball in.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/hold_states.h"
#include "gameplay/ball/handling/held_ball_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/held_ball_followup.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "tests/shell/match/default_match.h"

namespace held_ball_followup_match_test {
namespace {

using default_match::DEFAULT_MATCH;

class HELD_BALL_FOLLOW_UP_MATCH : public match_fixture::GAME_START_TEST {};

// The clip a started row plays on its holder: the pair's first channel
// for a two-actor row started with its partner, else the row's own.
const ANIM_CLIP* RowClip(const MULTIANIM_FOLLOW_UP_REQUEST& r) {
  if (r.row->two_actor && r.count > 0)
    return Anim_GetMultiClipActorClip(reinterpret_cast<const ANIM_MULTI_CLIP*>(r.row->refs[1].animation.get()), 0);
  return r.row->refs[0].animation.get();
}

bool Holding(const GAME_ACTOR* a) { return a->anim_state->desc == &ANIM_STATE_STANDING_WITH_BALL; }

TEST_F(HELD_BALL_FOLLOW_UP_MATCH, TheHoldingClipsEndStartsAFollowUpRowAndItsEndTheNext) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  const MULTIANIM_FOLLOW_UP_REQUEST* r = MultiAnim_GetFollowUpRequest();
  ASSERT_EQ(r->player, nullptr) << "the game start clears the request";
  // The first holder in live play, put in the ball-holding state near the
  // end of its holding clip.
  GAME_ACTOR* p = nullptr;
  for (int32_t f = 0; f < 4 * 7200 && !p; ++f) {
    DEFAULT_MATCH::Step();
    GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && h && h->kind == ACTOR_KIND_PLAYER &&
        !(h->anim_state->state_flags & ANIM_STATE_MOVE_LOCK))
      p = h;
  }
  ASSERT_NE(p, nullptr) << "no holder in live play";
  EXPECT_EQ(r->player, nullptr) << "nothing in play enters the holding state";
  Anim_SwitchState(p, &ANIM_STATE_STANDING_WITH_BALL);
  *Anim_StandingWords(p->anim_state) = ANIM_STANDING_WORDS{};
  const ANIM_CLIP* chin = Anim_FindSingleActorAnim(ANIM_CLIP_HOLD_CHIN, 0, 1);
  ASSERT_NE(chin, nullptr);
  Anim_PlayOnActorSimple(p, chin, chin->duration - 0.05f, 0.0f, 1.0f, 0, 1, 0, nullptr);
  // A holder who asks for nothing keeps the state (a turn or any request
  // but a held one lets him go): a user's idle pad.
  p->controller->user_slot = 0;
  for (int32_t f = 0; f < 30 && !r->player && Holding(p); ++f) DEFAULT_MATCH::Step();
  ASSERT_EQ(r->player, p) << "the holding clip's finish started no follow-up";
  ASSERT_NE(r->row, nullptr);
  EXPECT_GE(r->row, std::begin(MULTIANIM_FOLLOW_UP_TABLE));
  EXPECT_LT(r->row, std::end(MULTIANIM_FOLLOW_UP_TABLE));
  // His record is the started row's, and he plays its clip holding the ball.
  const MULTIANIM_FOLLOW_UP_PARTICIPANT* q = MultiAnim_GetFollowUpParticipant(p);
  EXPECT_EQ(q->rows, MULTIANIM_FOLLOW_UP_TABLE);
  EXPECT_EQ(q->request.player, p);
  EXPECT_EQ(q->request.row, r->row);
  EXPECT_TRUE(Holding(p));
  EXPECT_EQ(Ball_GetCurrentBall()->holder, p);
  const ANIM_CLIP* first = RowClip(*r);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(p->anim_player->layer_a->clip, first);

  // While he keeps holding it, the row's clip's end starts the next row.
  bool chained = false;
  float last = p->anim_player->layer_a->time;
  for (int32_t f = 0; f < 180 && !chained && Holding(p) && Ball_GetCurrentBall()->holder == p; ++f) {
    DEFAULT_MATCH::Step();
    const float now = p->anim_player->layer_a->time;
    chained = Holding(p) && now < last && r->player == p && p->anim_player->layer_a->clip == RowClip(*r);
    last = now;
  }
  EXPECT_TRUE(chained);
  EXPECT_EQ(MultiAnim_StartHeldBallFollowUp(p, 0), 1);
}

// The rules hand the thrower-in the ball as a held ball: his follow-up row
// starts in the ball-holding state. His turn to the receiver lets him go,
// and he throws the ball in while the count still runs; live play is his
// team's. Before, the holding state kept him until the count ran out.
TEST_F(HELD_BALL_FOLLOW_UP_MATCH, TheDeadBallHandOverStartsAFollowUpAndTheThrowInIsThrown) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  const RULES_STATE* rs = Rules_GetState();
  const MULTIANIM_FOLLOW_UP_REQUEST* r = MultiAnim_GetFollowUpRequest();
  int32_t hand_overs = 0;
  GAME_ACTOR* before = nullptr;
  for (int32_t f = 0; f < 8 * 7200 && hand_overs < 4; ++f) {
    DEFAULT_MATCH::Step();
    GAME_ACTOR* in = Ball_GetCurrentBall()->holder;
    const bool handed = GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && in && in == rs->inbounder &&
                        in != before && r->player == in && Holding(in);
    before = in;
    if (!handed) continue;
    SCOPED_TRACE(testing::Message() << "hand-over " << hand_overs << " frame " << f);
    ++hand_overs;
    ASSERT_NE(r->row, nullptr);
    EXPECT_EQ(MultiAnim_GetFollowUpParticipant(in)->request.row, r->row);
    EXPECT_EQ(in->anim_player->layer_a->clip, RowClip(*r));
    bool thrown = false;
    for (int32_t g = 0; g < 10 * 60 && !thrown; ++g, ++f) {
      DEFAULT_MATCH::Step();
      const GAME_BALL* b = Ball_GetCurrentBall();
      ASSERT_GE(Rules_GetThrowInClock()->value, 0.0f) << "the count ran out with the ball in his hands";
      thrown = b->holder != in && b->last_holder == in;
    }
    ASSERT_TRUE(thrown);
    EXPECT_FALSE(Holding(in));
    for (int32_t g = 0; g < 5 * 60 && GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL; ++g, ++f)
      DEFAULT_MATCH::Step();
    EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
    EXPECT_EQ(rs->offence, in->team);
    before = Ball_GetCurrentBall()->holder;
  }
  EXPECT_GE(hand_overs, 2) << "no hand-over started a follow-up";
}

// The selection's edge cases on the shipped rows, the holder facing the
// basket he attacks: a computer steers (the stick bit of a zero offset),
// a human only with the stick at 0.8 or more; size by 205.64 cm and 231.
// With only one row kept, the first search finds none and the second,
// without the stick bits and the height bit's value, finds it.
float g_stick = 0.0f;

TEST_F(HELD_BALL_FOLLOW_UP_MATCH, TheRowsAnswerSizeAndStickAndTheFallbackDropsStickAndHeight) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  GAME_ACTOR* p = Slot(Home(), 1);
  PLAYERDATA* row = Actor_GetPlayerRow(p);
  const PLAYERDATA saved_row = *row;
  const ACTOR_CONTROLLER saved_controller = *p->controller;
  MULTIANIM_SEAMS seams = *MultiAnim_GetSeams();
  const MULTIANIM_SEAMS saved_seams = seams;
  seams.Input_GetUserEntry = [](int32_t, int32_t entry) { return entry == 5 ? g_stick : 0.0f; };
  MultiAnim_SetSeams(&seams);
  MULTIANIM_FOLLOW_UP_ROW saved_table[MULTIANIM_FOLLOW_UP_ROWS];
  std::copy(std::begin(MULTIANIM_FOLLOW_UP_TABLE), std::end(MULTIANIM_FOLLOW_UP_TABLE), saved_table);

  struct CASE {
    float height, weight;
    float stick;  // -1: computer
    int32_t holding;
    float ball_height;
    int32_t keep;  // the one row kept, -1 all
    uint32_t size_bit;
    uint32_t stick_bits;
    int32_t searches;  // 2: found on the fallback
  };
  const uint32_t kSticks = HELD_BALL_STICK_POSITIVE | HELD_BALL_STICK_OTHER;
  const CASE cases[] = {
      {206.0f, 231.0f, -1.0f, 1, 0.0f, -1, HELD_BALL_BIG, HELD_BALL_STICK_OTHER, 1},
      {205.0f, 231.0f, -1.0f, 1, 0.0f, -1, HELD_BALL_NOT_BIG, HELD_BALL_STICK_OTHER, 1},
      {206.0f, 230.0f, -1.0f, 1, 0.0f, -1, HELD_BALL_NOT_BIG, HELD_BALL_STICK_OTHER, 1},
      {206.0f, 231.0f, 0.5f, 1, 0.0f, -1, HELD_BALL_BIG, 0u, 1},
      {206.0f, 231.0f, 0.9f, 1, 0.0f, -1, HELD_BALL_BIG, HELD_BALL_STICK_OTHER, 1},
      // Row 0 wants the stick's positive side: a computer's zero offset
      // is the other side, so only the fallback takes it.
      {206.0f, 231.0f, -1.0f, 1, 0.0f, 0, HELD_BALL_BIG, HELD_BALL_STICK_OTHER, 2},
      // Row 30 wants the ball low: from high only the fallback takes it.
      {206.0f, 231.0f, -1.0f, 0, 230.0f, 30, HELD_BALL_BIG, HELD_BALL_STICK_OTHER, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " " << c.weight << " stick " << c.stick << " keep " << c.keep);
    std::copy(std::begin(saved_table), std::end(saved_table), MULTIANIM_FOLLOW_UP_TABLE);
    if (c.keep >= 0)
      for (int32_t i = 0; i < MULTIANIM_FOLLOW_UP_ROWS; ++i)
        if (i != c.keep) MULTIANIM_FOLLOW_UP_TABLE[i].refs[0].animation = nullptr;
    row->height_cm = c.height;
    row->weight_lb = c.weight;
    p->controller->user_slot = c.stick < 0.0f ? -1 : 0;
    p->controller->assist_flags = 0;
    g_stick = c.stick;
    Anim_SwitchState(p, c.holding ? &ANIM_STATE_STANDING_WITH_BALL : &ANIM_STATE_MOVE);
    p->physics->height_offset = c.ball_height;
    const int32_t facing = (Anim_GetActorFacing(p) + Ball_GetFollowUpWantedTurn(p)) & 0xffff;
    p->physics->facing = facing;
    p->anim_player->heading = facing;
    ASSERT_EQ(Ball_GetFollowUpWantedTurn(p), 0);

    uint32_t mask = 0, value = 0;
    ASSERT_EQ(MultiAnim_BuildHeldBallMask(p, &mask, &value), 1);
    EXPECT_EQ(mask & (HELD_BALL_BIG | HELD_BALL_NOT_BIG), c.size_bit);
    EXPECT_EQ(mask & kSticks, c.stick_bits);
    MULTIANIM_FOLLOW_UP_REQUEST request{};
    const int32_t found =
        Ball_MatchFollowUpRow(p, &request, MULTIANIM_FOLLOW_UP_TABLE, MULTIANIM_FOLLOW_UP_ROWS, mask, value);
    EXPECT_EQ(found >= 0, c.searches == 1);
    if (found >= 0) {
      // The row taken tests the size and wants the holder's.
      const MULTIANIM_FOLLOW_UP_ROW& taken = MULTIANIM_FOLLOW_UP_TABLE[found];
      EXPECT_EQ(taken.mask & (HELD_BALL_BIG | HELD_BALL_NOT_BIG), HELD_BALL_BIG | HELD_BALL_NOT_BIG);
      EXPECT_EQ(taken.value & (HELD_BALL_BIG | HELD_BALL_NOT_BIG), c.size_bit);
    }
    ASSERT_EQ(MultiAnim_StartHeldBallFollowUp(p, 0), 1);
    if (c.keep >= 0) EXPECT_EQ(MultiAnim_GetFollowUpRequest()->row, &MULTIANIM_FOLLOW_UP_TABLE[c.keep]);
    EXPECT_TRUE(Holding(p)) << "the start takes him into the ball-holding state";
  }
  std::copy(std::begin(saved_table), std::end(saved_table), MULTIANIM_FOLLOW_UP_TABLE);
  MultiAnim_SetSeams(&saved_seams);
  *p->controller = saved_controller;
  *row = saved_row;
}

// A holder turned well away from the basket with an opponent at his hand-A
// side, 60 degrees off his facing, takes the reach-in pair from that side
// over any row he plays alone: both play their channels of its clip, the
// opponent held in the hold state for it.
TEST_F(HELD_BALL_FOLLOW_UP_MATCH, AnOpponentAtTheBallStartsThePairFromHisSide) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  GAME_ACTOR* p = Slot(Home(), 1);
  Anim_SwitchState(p, &ANIM_STATE_STANDING_WITH_BALL);
  *Anim_StandingWords(p->anim_state) = ANIM_STANDING_WORDS{};
  const int32_t facing = (Anim_GetActorFacing(p) + Ball_GetFollowUpWantedTurn(p) - 0x6000) & 0xffff;  // 135 degrees off
  p->physics->facing = facing;
  p->anim_player->heading = facing;
  GAME_ACTOR* o = p->team && p->team->opponent ? p->team->opponent->first_player : nullptr;
  ASSERT_NE(o, nullptr);
  o->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(facing + 0x2aab, &s, &c);  // 60 degrees towards +x
  o->physics->position[0] = p->physics->position[0] + 110.0f * s;
  o->physics->position[2] = p->physics->position[2] + 110.0f * c;
  ASSERT_NEAR(Ball_GetPartnerBearing(p, o), 0x2aab, 2);

  ASSERT_EQ(MultiAnim_StartHeldBallFollowUp(p, 0), 1);
  const MULTIANIM_FOLLOW_UP_REQUEST* r = MultiAnim_GetFollowUpRequest();
  ASSERT_NE(r->row, nullptr);
  EXPECT_EQ(r->row->two_actor, 1);
  EXPECT_EQ(r->row->refs[1].name_hash, ANIM_GROUP_REACH_IN_FRONT_A);
  EXPECT_EQ(r->count, 1);
  EXPECT_EQ(r->partner, o);
  const ANIM_MULTI_CLIP* pair = reinterpret_cast<const ANIM_MULTI_CLIP*>(r->row->refs[1].animation.get());
  ASSERT_NE(pair, nullptr);
  EXPECT_TRUE(Holding(p));
  EXPECT_EQ(p->anim_player->layer_a->clip, Anim_GetMultiClipActorClip(pair, 0));
  EXPECT_EQ(o->anim_state->desc, &BALL_HOLD_STATE);
  EXPECT_EQ(o->anim_player->layer_a->clip, Anim_GetMultiClipActorClip(pair, 1));
}

}  // namespace
}  // namespace held_ball_followup_match_test
