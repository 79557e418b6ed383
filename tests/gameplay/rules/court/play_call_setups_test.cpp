// The play-call set-ups: who the call is built around, which spots the
// principals take for each kind, the closing of a side while the rest are
// placed, and a called action moving the offence in the program's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/play_call_setups.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "league/records/play_attributes.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace play_call_setups_test {

using match_fixture::MATCH_TEST;

constexpr uint32_t Bit(int32_t s) { return 1u << s; }

class PLAY_CALL_SETUP : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    for (int32_t side = 0; side < 2; ++side) saved_[side] = match_fixture::Rows().rows[side];
    Start();
    Player_SetGameFlags(0, 1);  // ratings through the per-game cache
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    // Everyone may take a perimeter spot; the players stand in a row.
    for (int32_t slot = 1; slot <= 5; ++slot) {
      SetRating(Slot(Home(), slot), 33, 50);
      Place(Slot(Home(), slot), D() * (-400.0f + 200.0f * static_cast<float>(slot - 1)), D() * 700.0f);
    }
  }
  void TearDown() override {
    for (int32_t side = 0; side < 2; ++side) match_fixture::Rows().rows[side] = saved_[side];
    MATCH_TEST::TearDown();
  }
  static float D() { return static_cast<float>(Rules_GetOffenceDirection()); }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  static void Hold(GAME_ACTOR* a) { Ball_AttachToActor(Ball_GetCurrentBall(), a); }
  static int32_t SpotOf(GAME_ACTOR* a) { return Rules_GetPlayCallLayout()->spots[Actor_GetCourtSlot(a) - 1]; }
  static bool Placed(GAME_ACTOR* a) {
    return (Rules_GetPlayCallLayout()->occupied_slots >> (Actor_GetCourtSlot(a) - 1)) & 1u;
  }
  // The player's row keeps only the kind-0 value of the spot.
  static void PreferSpot(GAME_ACTOR* a, int32_t spot) {
    PLAYERDATA* row = Actor_GetPlayerRow(a);
    for (uint8_t& b : row->attributes) b = 0;
    if (spot >= 0) row->attributes[TeamAI_GetSpotValueAttribute(spot, 0)] = 99;
  }
  // The spot of each of the offence's five players, and the move-to target
  // the call gave him (none when he stands within reach of it).
  static void ExpectEveryoneSentToHisSpot() {
    const CourtSpotLayout* l = Rules_GetPlayCallLayout();
    EXPECT_EQ(l->occupied_slots, 0x1Fu);
    for (int32_t slot = 1; slot <= 5; ++slot) {
      GAME_ACTOR* a = Slot(Home(), slot);
      const BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
      ASSERT_TRUE(e && e->row == &Behavior_MoveTo) << slot;
      const auto* p = static_cast<const BEHAVIOR_MOVE_TO_PARAMS*>(Behavior_EntryParams(e));
      EXPECT_EQ(p->target[0], l->positions[slot - 1][0]) << slot;
      EXPECT_EQ(p->target[2], l->positions[slot - 1][2]) << slot;
    }
  }
  std::vector<PLAYERDATA> saved_[2];
};

// The isolation is built around the designated player, else slot 1; a
// team with neither sets nothing up.
TEST_F(PLAY_CALL_SETUP, IsolationOfTheDesignatedOrTheSlotOnePlayer) {
  ASSERT_EQ(Rules_SetUpPlayCall(7, RULES_CALL_ISOLATION, 0, 0), 1);
  const RulesPlayCall* call = Rules_GetPlayCall();
  EXPECT_EQ(call->first, Slot(Home(), 1));
  EXPECT_EQ(call->second, nullptr);
  EXPECT_EQ(call->starter, Slot(Home(), 1));
  EXPECT_EQ(call->start_flag, 1);
  EXPECT_EQ(call->argument, 7);
  EXPECT_NE(Bit(SpotOf(Slot(Home(), 1))) & (Bit(3) | Bit(4) | Bit(5)), 0u);
  ExpectEveryoneSentToHisSpot();

  Home()->control->designated = Slot(Home(), 3);
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_ISOLATION, 0, 0), 1);
  EXPECT_EQ(call->first, Slot(Home(), 3));
  EXPECT_NE(Bit(SpotOf(Slot(Home(), 3))) & (Bit(3) | Bit(4) | Bit(5)), 0u);
  Home()->control->designated = nullptr;
}

// A home side without on-court players: no designated and no slot-1 player.
class NO_HOME_PLAYERS : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    match_fixture::MATCH_COUNTS counts;
    counts.home_court = 0;
    Start(counts);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }
};

TEST_F(NO_HOME_PLAYERS, IsolationSetsNothingUp) {
  EXPECT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_ISOLATION, 0, 0), 0);
  EXPECT_EQ(Rules_GetPlayCall()->first, nullptr);
  EXPECT_EQ(Rules_GetPlayCallLayout()->occupied_slots, 0u);
  EXPECT_EQ(Rules_GetState()->play_call_started, 0);
}

// Kind 2 around a given handler: his spot drawn by his spot values picks
// the template, and the slot-1 player cuts to the template's spot.
TEST_F(PLAY_CALL_SETUP, CutterGoesToTheTemplateSpotOfTheHandlersSpot) {
  struct CASE {
    int32_t handler_spot, template_index, cutter_spot;
  };
  const CASE cases[] = {{13, 1, 3}, {6, 1, 3}, {7, 2, 3}, {14, 2, 3}, {3, 0, 6}};
  GAME_ACTOR* h = Slot(Home(), 2);
  GAME_ACTOR* cutter = Slot(Home(), 1);
  Home()->control->call_flag = 1;  // no running play decides for him
  for (const CASE& c : cases) {
    PreferSpot(h, c.handler_spot);
    ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_CUTTER, 2, 0), 1) << c.handler_spot;
    const RulesPlayCall* call = Rules_GetPlayCall();
    EXPECT_EQ(SpotOf(h), c.handler_spot);
    EXPECT_EQ(call->template_index, c.template_index) << c.handler_spot;
    EXPECT_EQ(SpotOf(cutter), c.cutter_spot) << c.handler_spot;
    EXPECT_EQ(call->first, h);
    EXPECT_EQ(call->second, cutter);
    EXPECT_EQ(call->starter, cutter) << "the call starts with the cutter";
    EXPECT_EQ(call->step_count, 3);
    EXPECT_EQ(call->start_flag, 1) << "a given handler";
    // The plan walks the handler over the template's three spots.
    const PossessionSituation& plan = call->situation;
    EXPECT_EQ(plan.kind, 1);
    EXPECT_EQ(plan.last_step, 2);
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(plan.steps[i].actor, h) << i;
      EXPECT_EQ(plan.steps[i].kind, i == 0 ? SITUATION_START : SITUATION_KEEP) << i;
      float spot[4] = {}, at[4] = {};
      Rules_GetCourtSpot(Rules_GetCallTemplate(c.template_index)[i], spot);
      Rules_CourtFeetToWorld(plan.steps[i].target, at);
      EXPECT_NEAR(at[0], D() * spot[0], 30.48f) << i;
      EXPECT_NEAR(at[2], D() * spot[2], 30.48f) << i;
    }
    // Only the two principals take spots; nobody else is placed.
    EXPECT_EQ(Rules_GetPlayCallLayout()->occupied_slots, Bit(0) | Bit(1));
  }
  // No spot value at all: a random spot of the five.
  PreferSpot(h, -1);
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_CUTTER, 2, 0), 1);
  EXPECT_NE(Bit(SpotOf(h)) & (Bit(6) | Bit(3) | Bit(7) | Bit(13) | Bit(14)), 0u);
  Home()->control->call_flag = 0;
}

// Without a given handler the holder takes the nearest of 6, 3 and 7 and
// there is no cutter; without a holder nothing is set up.
TEST_F(PLAY_CALL_SETUP, CutterCallAroundTheHolder) {
  EXPECT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_CUTTER, 0, 0), 0);
  GAME_ACTOR* h = Slot(Home(), 3);
  Hold(h);
  Place(h, D() * 500.0f, D() * 900.0f);
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_CUTTER, 0, 0), 1);
  const RulesPlayCall* call = Rules_GetPlayCall();
  EXPECT_NE(Bit(SpotOf(h)) & (Bit(6) | Bit(3) | Bit(7)), 0u);
  EXPECT_EQ(call->second, nullptr);
  EXPECT_EQ(call->starter, h);
  EXPECT_EQ(call->step_count, 4);
  EXPECT_EQ(call->situation.last_step, 3);
  EXPECT_EQ(call->situation.steps[3].kind, SITUATION_HOLDER_ACTION) << "without a cutter the handler acts himself";
  EXPECT_EQ(call->situation.steps[3].actor, h);
  EXPECT_EQ(Rules_GetPlayCallLayout()->occupied_slots, Bit(2));
}

// Kind 3: the handler's side of the court (x times the attack direction)
// takes away the screen spot of the other side; the screener takes the
// base spot 6, or 7 beside a negative-side handler.
TEST_F(PLAY_CALL_SETUP, ScreenSpotsFollowTheHandlersSide) {
  struct CASE {
    float x;
    int32_t handler_spot, screener_spot;
  };
  const CASE cases[] = {{200.0f, 19, 6}, {-200.0f, 20, 7}};
  GAME_ACTOR* h = Slot(Home(), 2);
  GAME_ACTOR* s = Slot(Home(), 4);
  for (const CASE& c : cases) {
    Place(h, D() * c.x, D() * 1100.0f);
    ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_SCREENER, 4, 2), 1) << c.x;
    EXPECT_EQ(SpotOf(h), c.handler_spot) << c.x;
    EXPECT_EQ(SpotOf(s), c.screener_spot) << c.x;
    EXPECT_EQ(Rules_GetPlayCall()->first, h);
    EXPECT_EQ(Rules_GetPlayCall()->second, s);
    EXPECT_EQ(Rules_GetPlayCallLayout()->free_mask & Bit(12), 0u);
    for (int32_t slot = 1; slot <= 5; ++slot)
      if (slot != 2 && slot != 4) EXPECT_NE(SpotOf(Slot(Home(), slot)), 12) << "spot 12 stays empty";
    ExpectEveryoneSentToHisSpot();
  }
  // Only the screener given: the handler is slot 1 (slot 2 for a slot-1
  // screener).
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_SCREENER, 4, 0), 1);
  EXPECT_EQ(Rules_GetPlayCall()->first, Slot(Home(), 1));
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_SCREENER, 1, 0), 1);
  EXPECT_EQ(Rules_GetPlayCall()->first, Slot(Home(), 2));
}

// Kinds 1 and 4 need the ball held; the holder is replaced by the
// designated player while the call word is 0. Kind 1's partner is the
// best low-post team-mate on spot 17 or 18; kind 4's an inside partner
// from slots 1..3.
TEST_F(PLAY_CALL_SETUP, PartnerCallsAroundTheBall) {
  for (int32_t kind : {RULES_CALL_LOW_PARTNER, RULES_CALL_INNER_PARTNER})
    EXPECT_EQ(Rules_SetUpPlayCall(0, kind, 0, 0), 0) << kind;
  GAME_ACTOR* holder = Slot(Home(), 1);
  Hold(holder);
  for (int32_t slot = 2; slot <= 5; ++slot)
    Actor_GetPlayerRow(Slot(Home(), slot))->attributes[ROSTER_PLAY_ATTRIBUTE1] = slot == 5 ? 100 : 0;
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_LOW_PARTNER, 0, 0), 1);
  const RulesPlayCall* call = Rules_GetPlayCall();
  EXPECT_EQ(call->first, holder);
  EXPECT_EQ(call->second, Slot(Home(), 5));
  const int32_t partner = SpotOf(Slot(Home(), 5));
  EXPECT_TRUE(partner == 17 || partner == 18) << partner;
  if (Bit(SpotOf(holder)) & RULES_SPOTS_POSITIVE_SIDE) EXPECT_EQ(partner, 17);
  ExpectEveryoneSentToHisSpot();

  Home()->control->designated = Slot(Home(), 4);
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_INNER_PARTNER, 0, 0), 1);
  EXPECT_EQ(call->first, Slot(Home(), 4)) << "call word 0: the designated player";
  EXPECT_NE(Bit(SpotOf(Slot(Home(), 4))) & 0xFF8u, 0u);
  const int32_t q = Actor_GetCourtSlot(call->second);
  EXPECT_TRUE(q >= 1 && q <= 3) << q;
  EXPECT_NE(Bit(SpotOf(call->second)) & 0x1FFF8u, 0u);
  Home()->control->call_flag = 1;
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_INNER_PARTNER, 0, 0), 1);
  EXPECT_EQ(call->first, holder) << "a call word keeps the holder";
  Home()->control->designated = nullptr;
  Home()->control->call_flag = 0;
  EXPECT_EQ(Rules_SetUpPlayCall(0, 5, 0, 0), 0) << "no such kind";
}

// Starting the principals: the partner runs to his spot and then follows
// the handler, who runs to his own; the pass variant sends the partner on
// with the argument and has the handler pass to him first, but a partner
// with the ball holds his spot and nobody passes.
TEST_F(PLAY_CALL_SETUP, PrincipalsStartForTheirSpotsAndThePass) {
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* q = Slot(Home(), 5);
  Hold(h);
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_LOW_PARTNER, 1, 5), 1);
  const RulesPlayCall* call = Rules_GetPlayCall();
  auto move_of = [](GAME_ACTOR* a) -> const BEHAVIOR_MOVE_TO_PARAMS* {
    const BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    return e && e->row == &Behavior_MoveTo ? static_cast<const BEHAVIOR_MOVE_TO_PARAMS*>(Behavior_EntryParams(e))
                                           : nullptr;
  };
  Rules_StartCallPrincipals();
  const BEHAVIOR_MOVE_TO_PARAMS* qm = move_of(q);
  ASSERT_NE(qm, nullptr);
  EXPECT_EQ(qm->target[0], call->second_spot[0]);
  EXPECT_EQ(qm->target[2], call->second_spot[2]);
  const BEHAVIOR_ENTRY* follow = Behavior_FindEntry(q, &Behavior_FollowActor);
  ASSERT_NE(follow, nullptr) << "under the move the partner follows";
  EXPECT_EQ(static_cast<GAME_ACTOR*>(static_cast<const BEHAVIOR_FOLLOW_PARAMS*>(Behavior_EntryParams(follow))->target),
            h);
  const BEHAVIOR_MOVE_TO_PARAMS* hm = move_of(h);
  ASSERT_NE(hm, nullptr);
  EXPECT_EQ(hm->target[0], call->first_spot[0]);

  Behavior_ClearStack(h);
  Behavior_ClearStack(q);
  Rules_StartCallPass(7);
  qm = move_of(q);
  ASSERT_NE(qm, nullptr);
  EXPECT_EQ(qm->word, 7);
  EXPECT_EQ(qm->wait, 0);
  ASSERT_NE(Behavior_GetTop(h), nullptr);
  EXPECT_EQ(Behavior_GetTop(h)->row, &Behavior_PassBall);
  EXPECT_NE(Behavior_FindEntry(h, &Behavior_MoveTo), nullptr) << "after the pass, to his spot";

  Behavior_ClearStack(h);
  Behavior_ClearStack(q);
  Hold(q);
  Rules_StartCallPass(7);
  qm = move_of(q);
  ASSERT_NE(qm, nullptr);
  EXPECT_EQ(qm->wait, 1) << "a partner with the ball holds his spot";
  EXPECT_EQ(Behavior_GetTop(h), nullptr) << "nobody passes to a holder";
}

// The rest of the team: a weak outside shooter (rating 33 of 9 or less)
// goes inside first; the others fill from the fuller side, and once a side
// holds three players it is closed to the rest.
TEST_F(PLAY_CALL_SETUP, PlacingTheRestClosesAFullSide) {
  CourtSpotLayout* l = Rules_GetPlayCallLayout();
  Rules_ResetCourtSpotLayout(l);
  ASSERT_EQ(Rules_AssignCourtSpot(l, Slot(Home(), 1), 4, 0), 1);
  ASSERT_EQ(Rules_AssignCourtSpot(l, Slot(Home(), 2), 10, 0), 1);
  // Three more all standing on the positive side of the floor.
  for (int32_t slot = 3; slot <= 5; ++slot)
    Place(Slot(Home(), slot), D() * (400.0f + 100.0f * static_cast<float>(slot)), D() * 900.0f);
  Rules_PlaceRemainingPlayers(l, Home());
  EXPECT_EQ(l->occupied_slots, 0x1Fu);
  EXPECT_EQ(l->positive_count, 3);
  int32_t positive = 0;
  for (int32_t slot = 1; slot <= 5; ++slot) positive += (Bit(l->spots[slot - 1]) & RULES_SPOTS_POSITIVE_SIDE) != 0;
  EXPECT_EQ(positive, 3) << "the third closed the side";
  EXPECT_EQ(l->free_mask & RULES_SPOTS_POSITIVE_SIDE, 0u);

  // A weak perimeter player is placed first, on 12..20.
  Rules_ResetCourtSpotLayout(l);
  SetRating(Slot(Home(), 5), 33, 9);
  Place(Slot(Home(), 5), D() * 700.0f, D() * 400.0f);  // out on the wing
  Rules_PlaceRemainingPlayers(l, Home());
  EXPECT_NE(Bit(l->spots[4]) & 0x1FF000u, 0u) << l->spots[4];
  EXPECT_EQ(l->occupied_slots, 0x1Fu);
}

// ------------------------------------------------------------ in a match

class PlayCallInAMatch : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
};

// The program's frame with the default clips: after a called isolation
// the offence's players run for their spots and stand on them within 3 s.
TEST_F(PlayCallInAMatch, TheOffenceRunsForTheCalledSpots) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_ISOLATION, 0, 0), 1);
  const CourtSpotLayout* l = Rules_GetPlayCallLayout();
  auto distance = [&](GAME_ACTOR* a) {
    const float* s = l->positions[Actor_GetCourtSlot(a) - 1];
    return std::hypot(a->physics->position[0] - s[0], a->physics->position[2] - s[2]);
  };
  float farthest = 0.0f;
  for (int32_t slot = 1; slot <= 5; ++slot) farthest = std::fmax(farthest, distance(Slot(o, slot)));
  ASSERT_GT(farthest, 300.0f) << "someone starts well off his spot";
  // Until the holder's shot goes up (which sends the others to the rebound).
  const GAME_BALL* ball = Ball_GetCurrentBall();
  for (int32_t f = 0; f < 3 * 60 && ball->holder; ++f) Player_StepGameFrame(1.0f / 60.0f);
  // The holder attacks from the ball; the others stand on their spots.
  for (int32_t slot = 2; slot <= 5; ++slot) EXPECT_LT(distance(Slot(o, slot)), 121.92f) << slot;
}

// In the program's frame the started partner runs to his low spot and
// then stays with the handler by his follow behaviour.
TEST_F(PlayCallInAMatch, TheStartedPartnerReachesHisSpotThenFollowsTheHandler) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_LOW_PARTNER, 0, 0), 1);
  const RulesPlayCall* call = Rules_GetPlayCall();
  GAME_ACTOR* p = call->first;
  GAME_ACTOR* q = call->second;
  ASSERT_TRUE(p && q);
  ASSERT_EQ(p->team, o);
  Rules_StartCallPrincipals();
  ASSERT_NE(Behavior_FindEntry(q, &Behavior_FollowActor), nullptr);
  auto to_spot = [&] {
    return std::hypot(q->physics->position[0] - call->second_spot[0], q->physics->position[2] - call->second_spot[2]);
  };
  float nearest = to_spot();
  bool following = false;
  for (int32_t f = 0; f < 6 * 60; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    nearest = std::fmin(nearest, to_spot());
    if (Behavior_IsTopRow(q, &Behavior_FollowActor)) following = true;
  }
  EXPECT_LT(nearest, 121.92f) << "he reached his spot";
  EXPECT_TRUE(following) << "then the follow behaviour ran";
}

}  // namespace play_call_setups_test
