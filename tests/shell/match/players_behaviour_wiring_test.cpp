// The players' animation-event handlers in a default match reach the built
// animation and multi-actor routines they name: a move's end finishes the
// state it closes, a guarding step aims its clip, a contact in a move
// window drops the ball rather than batting it; a cutter of the spot offence
// sees the floor spot the holder stands on; 21 counts a three as 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/courteval/defence/guard_spot_zone.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/states/synced_multi.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/twenty_one.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/street_fixture.h"

namespace players_behaviour_wiring_test {
namespace {

using HANDLER = void (*)(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR*);

class PLAYERS_BEHAVIOUR_WIRING : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameType_DestroyCurrent();
    match_fixture::GAME_START_TEST::TearDown();
  }
  // Plays the seeded default match to live play with a holder; his ball.
  static GAME_BALL* PlayToAHolder(uint32_t seed) {
    default_match::DEFAULT_MATCH::Start(seed);
    for (int32_t f = 0; f < 2 * 60 * 60; ++f) {
      default_match::DEFAULT_MATCH::Step();
      GAME_BALL* b = Ball_GetCurrentBall();
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && b->holder && b->holder->team &&
          b->holder->anim_state && b->holder->anim_player)
        return b;
    }
    return nullptr;
  }
  // A state descriptor of the given category, otherwise the actor's own.
  static ANIM_STATE_DESC OfCategory(const ANIM_STATE_DESC* own, uint32_t category) {
    ANIM_STATE_DESC d = *own;
    d.id = category << 24;
    return d;
  }
};

// Each event, with the actor put in a state of its category for the call,
// does the state routine's work on the actor's own animation state.
TEST_F(PLAYERS_BEHAVIOUR_WIRING, MoveEndAndGuardingEventsFinishTheirStates) {
  default_match::DEFAULT_MATCH match;
  GAME_BALL* ball = PlayToAHolder(7);
  ASSERT_NE(ball, nullptr);
  // An off-ball player: the events must not touch the ball.
  GAME_ACTOR* a = nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !a; p = Actor_GetNextOfKind(p))
    if (p != ball->holder && p->anim_state && p->anim_player && p->anim_player->layer_a->clip) a = p;
  ASSERT_NE(a, nullptr);
  ANIM_STATE* s = a->anim_state;
  const ANIM_STATE_DESC* own = s->desc;
  const ANIM_STATE_DESC category5 = OfCategory(own, 0x05), category14 = OfCategory(own, 0x14);
  struct CASE {
    const char* name;
    int32_t event;
    HANDLER handler;
    const ANIM_STATE_DESC* desc;
    int32_t ANIM_STATE::*word;
  } const cases[] = {
      {"move end in the turn in place", 14, &Player_OnAnimEvent14, &ANIM_STATE_TURN_IN_PLACE, &ANIM_STATE::done_word},
      {"move end in category 5", 14, &Player_OnAnimEvent14, &category5, &ANIM_STATE::done_word},
      {"catch step in category 0x14", 6, &Player_OnAnimEvent5To7, &category14, &ANIM_STATE::timed_layer},
      {"guarding step in a landing", 6, &Player_OnAnimEvent5To7, &ANIM_STATE_SINGLE_LANDING,
       &ANIM_STATE::root_sampling},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const ANIM_STATE saved = *s;
    s->desc = c.desc;
    s->pair_partner = nullptr;
    s->*c.word = 0;
    const ANIM_EVENT e{c.event, 0.0f, {}};
    c.handler(&e, a->anim_player->layer_a->clip, a);
    EXPECT_EQ(s->*c.word, 1);
    *s = saved;
  }
  EXPECT_EQ(s->desc, own);
  // The match plays on from the restored states.
  for (int32_t f = 0; f < 60; ++f) default_match::DEFAULT_MATCH::Step();
}

// A holder whose state is in a move-window category (a post or back-down
// move) loses the ball where it is: it comes loose with its own velocity.
// In any other category the contact bats it away.
TEST_F(PLAYERS_BEHAVIOUR_WIRING, AContactInAMoveWindowDropsTheBallLoose) {
  struct CASE {
    uint32_t category;
    bool batted;
  } const cases[] = {{0x0a, false}, {0x26, false}, {0x02, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "category " << c.category);
    default_match::DEFAULT_MATCH match;
    GAME_BALL* ball = PlayToAHolder(7);
    ASSERT_NE(ball, nullptr);
    GAME_ACTOR* h = ball->holder;
    const ANIM_STATE_DESC* own = h->anim_state->desc;
    const ANIM_STATE_DESC d = OfCategory(own, c.category);
    h->anim_state->desc = &d;
    const float before[3] = {ball->velocity[0], ball->velocity[1], ball->velocity[2]};
    const ANIM_EVENT e{102, 0.0f, {}};
    Player_OnAnimEvent102(&e, h->anim_player->layer_a->clip, h);
    h->anim_state->desc = own;
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(ball->state, 7);
    const float change = std::hypot(ball->velocity[0] - before[0], ball->velocity[1] - before[1],
                                    ball->velocity[2] - before[2]);
    if (c.batted)
      EXPECT_GT(change, 50.0f);
    else
      EXPECT_LT(change, 1.0f);
  }
}

// In the spot offence a cutter's row marks the holder as past the passing
// spots once the holder stands on one (a right-side spot by its mirror
// partner), and ends the cut when he then reaches an end spot.
TEST_F(PLAYERS_BEHAVIOUR_WIRING, ACutterSeesTheHoldersFloorSpot) {
  default_match::DEFAULT_MATCH match;
  GAME_BALL* ball = PlayToAHolder(7);
  ASSERT_NE(ball, nullptr);
  GAME_ACTOR* h = ball->holder;
  OFFENCE_SLOT_RECORD* slot = TeamAI_GetSlotRecord(h);
  ASSERT_NE(slot, nullptr);
  GAME_ACTOR* a = nullptr;
  for (GAME_ACTOR* m = h->team->first_player; m && !a; m = Actor_GetNextTeammate(m))
    if (m != h && m->physics && m->behavior_stack) a = m;
  ASSERT_NE(a, nullptr);
  const int32_t side = h->team->side_index, kind = TeamAI_GetRecordKind(side), spot = slot->spot;
  TeamAI_SetRecordKind(side, 6);
  struct CASE {
    int32_t spot;
    int32_t passed_before;
    int32_t passed_after;
    bool popped;
  } const cases[] = {
      {0, 0, 0, false},   // no floor spot
      {7, 0, 1, false},   // a passing spot
      {6, 0, 1, false},   // mirrored to one
      {3, 0, 0, false},   // an end spot before the pass
      {3, 1, 1, true},    // and after it
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "spot " << c.spot << ", passed " << c.passed_before);
    Behavior_ClearStack(a);
    auto* p = Behavior_GetParams<BEHAVIOR_SET_PLAY_CUT_PARAMS>(Behavior_Push(a, &BEHAVIOR_SET_PLAY_CUT));
    p->holder_passed = c.passed_before;
    slot->spot = c.spot;
    const int32_t result = Behavior_UpdateSetPlayCut(a, p);
    EXPECT_EQ(p->holder_passed, c.passed_after);
    if (c.popped) EXPECT_EQ(result, BEHAVIOR_POP);
  }
  slot->spot = spot;
  TeamAI_SetRecordKind(side, kind);
  Behavior_ClearStack(a);
  for (int32_t f = 0; f < 60; ++f) default_match::DEFAULT_MATCH::Step();
}

// A counting basket in 21 is worth 3 with the ball's three-point flag and 2
// without it.
TEST_F(PLAYERS_BEHAVIOUR_WIRING, TwentyOneCountsAThreeAsThree) {
  default_match::DEFAULT_MATCH match;
  GAMETYPE_STREET_OPTIONS options = street_fixture::Options();
  options.participants = 10;
  ASSERT_EQ(street_fixture::Start(3, options), 1);  // the street event of 21
  GAME_BALL* ball = PlayToAHolder(7);
  ASSERT_NE(ball, nullptr);
  auto* type = static_cast<GAMETYPE_21*>(GameType_GetCurrent());
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->GetKind(), 7);
  GAME_ACTOR* scorer = ball->holder;
  const int32_t key = GameType_Get21Key(scorer);
  const uint32_t flags = ball->flags;
  for (const auto& [three, points] : {std::pair{true, 3}, std::pair{false, 2}}) {
    SCOPED_TRACE(three ? "three" : "two");
    type->free_throws = 0;
    type->remaining = 0;
    GameType_SetState(GAME_STATE_LIVE);
    ball->flags = (flags & ~0x400u) | BALL_FLAG_COUNTING | (three ? 0x400u : 0u);
    const int32_t before = type->GetScoreOfKey(key);
    type->OnBasketMade(ball, scorer);
    EXPECT_EQ(type->GetScoreOfKey(key) - before, points);
  }
  ball->flags = flags;
}

// In a running match the inbound pressure and the options wait see a man's
// scripted move, the synchronised pair and the inbound pressure read his
// move's target and the back-down gathers his nearby team-mates.
TEST_F(PLAYERS_BEHAVIOUR_WIRING, TheStackTargetsReachTheirReaders) {
  default_match::DEFAULT_MATCH match;
  GAME_BALL* ball = PlayToAHolder(7);
  ASSERT_NE(ball, nullptr);
  GAME_ACTOR* h = ball->holder;
  GAME_ACTOR* mate = Actor_GetNextTeammate(h) ? Actor_GetNextTeammate(h) : h->team->first_player;
  ASSERT_NE(mate, h);
  const COURTEVAL_INBOUND_PRESSURE_SEAMS& inbound = CourtEval_GetInboundPressureSeams();
  ASSERT_NE(inbound.Behavior_HasScriptedEntry, nullptr);
  ASSERT_NE(Behavior_GetRouteWaitServices().has_scripted_entry, nullptr);
  const int32_t level = h->behavior_stack->count;
  EXPECT_EQ(inbound.Behavior_HasScriptedEntry(h), 0);
  Behavior_Push(h, &Behavior_ScriptedMove);
  EXPECT_EQ(inbound.Behavior_HasScriptedEntry(h), 1);
  EXPECT_EQ(Behavior_GetRouteWaitServices().has_scripted_entry(h), 1);
  BEHAVIOR_ENTRY* run = Behavior_Push(h, &BEHAVIOR_RUN_TO_SPOT);
  ASSERT_NE(run, nullptr);
  const float spot[4] = {120.0f, 0.0f, -340.0f, 1.0f};
  std::memcpy(run->params, spot, sizeof(spot));
  float out[4] = {};
  ASSERT_NE(TeamAI_GetSyncSeams().Behavior_GetMoveTarget, nullptr);
  EXPECT_EQ(TeamAI_GetSyncSeams().Behavior_GetMoveTarget(h, out), 1);
  EXPECT_EQ(out[2], -340.0f);
  ASSERT_NE(inbound.Behavior_GetMoveTargetPoint, nullptr);
  EXPECT_EQ(inbound.Behavior_GetMoveTargetPoint(h, out), 1);
  EXPECT_EQ(out[0], 120.0f);
  Behavior_PopToLevel(h, level);

  const auto gather = MultiAnim_GetBackDownSeams().Behavior_GatherNearbyPlayers;
  ASSERT_NE(gather, nullptr);
  GAME_ACTOR* near[5] = {};
  const float* at = h->physics->position;
  mate->physics->position[0] = at[0] + 100.0f;
  mate->physics->position[2] = at[2];
  const int32_t n = gather(h, 487.68f, 0.2f, near, 5);
  EXPECT_GE(n, 1);
  EXPECT_NE(std::find(near, near + n, mate), near + n);
  EXPECT_EQ(std::find(near, near + n, h), near + n);
  for (int32_t i = 0; i < n; ++i) EXPECT_EQ(near[i]->team, h->team);
  for (int32_t f = 0; f < 60; ++f) default_match::DEFAULT_MATCH::Step();
}

// The referee nearest the play looks from the ball holder, not from the
// ball: with the ball put far from him, the rules still choose the referee
// nearest the holder.
TEST_F(PLAYERS_BEHAVIOUR_WIRING, TheNearestRefereeIsTheHoldersNotTheBalls) {
  default_match::DEFAULT_MATCH match;
  GAME_BALL* ball = PlayToAHolder(7);
  ASSERT_NE(ball, nullptr);
  const float* at = ball->holder->physics->position;
  auto nearest = [](const float* p) {
    GAME_ACTOR* best = nullptr;
    float best_d = 0.0f;
    for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
      if (!r->physics) continue;
      const float dx = r->physics->position[0] - p[0], dz = r->physics->position[2] - p[2];
      if (!best || dx * dx + dz * dz < best_d) best = r, best_d = dx * dx + dz * dz;
    }
    return best;
  };
  GAME_ACTOR* by_holder = nearest(at);
  ASSERT_NE(by_holder, nullptr);
  // The ball moved onto another referee, where one stands.
  const float saved[4] = {ball->position[0], ball->position[1], ball->position[2], ball->position[3]};
  GAME_ACTOR* other = nullptr;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r && !other; r = Actor_GetNextOfKind(r))
    if (r != by_holder && r->physics) other = r;
  ASSERT_NE(other, nullptr);
  ball->position[0] = other->physics->position[0];
  ball->position[2] = other->physics->position[2];
  EXPECT_EQ(nearest(ball->position), other);
  EXPECT_EQ(Rules_FindNearestReferee(24), by_holder);
  for (int32_t k = 0; k < 4; ++k) ball->position[k] = saved[k];
}

}  // namespace
}  // namespace players_behaviour_wiring_test
