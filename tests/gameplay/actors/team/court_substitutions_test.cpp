/*
 * Tests how a coach's pending requests become lineup changes. Actor_ApplyPendingSubstitutions
 * turns requests into leaving and entering pairs and announces them, Actor_SwapPendingPlayers
 * moves player rows between actors, and Actor_ExchangeActors trades the bodies of two actors. A
 * final test covers the search for a new player in a changed lineup. The fixture's trace callbacks
 * write what is announced into the global heard, and Pend fills the coach's record, so a test
 * calls StartFive first, then Pend, then the function under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/team/court_substitutions.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/teamai/core/substitutions.h"
#include "tests/support/body_fixture.h"

namespace court_substitutions_test {

// The defaulted comparison lets whole event lists be compared at once, order included.
struct EVENT {
  const GAME_ACTOR* actor;
  int32_t event;
  bool operator==(const EVENT&) const = default;
};
// Entries hold the latest announcement alone, because they are assigned anew, while events pile up
// over the whole test.
struct HEARD {
  const TEAM_GAME_RECORD* team = nullptr;
  std::vector<ACTOR_SUBSTITUTION_REPORT> entries;
  int32_t announcements = 0;
  std::vector<EVENT> events;
};
HEARD heard;

bool SameEntry(const ACTOR_SUBSTITUTION_REPORT& a, const ACTOR_SUBSTITUTION_REPORT& b) {
  return a.court_slot == b.court_slot && a.outgoing == b.outgoing && a.incoming == b.incoming;
}

class CourtSubstitutions : public body_fixture::BODY_TEST {
 protected:
  void SetUp() override {
    BODY_TEST::SetUp();
    heard = HEARD{};
    const TEAMAI_ANNOUNCE_TRACE trace = {
        [](const TEAM_GAME_RECORD* team, int32_t count, const ACTOR_SUBSTITUTION_REPORT* entries) {
          // The entries are copied, so the checks made after the call do not depend on how long
          // the caller's array lives.
          heard.team = team;
          heard.entries.assign(entries, entries + count);
          ++heard.announcements;
        },
        [](const GAME_ACTOR* actor, int32_t event) { heard.events.push_back({actor, event}); }};
    TeamAI_SetAnnounceTrace(&trace);
  }
  void TearDown() override {
    TeamAI_SetAnnounceTrace(nullptr);
    // CheckExchange may have installed a camera service, which must not reach the next test.
    Actor_SetSubstitutionServices(nullptr);
    BODY_TEST::TearDown();
  }
  void StartFive(const match_fixture::MATCH_COUNTS& counts = match_fixture::MATCH_COUNTS{}) {
    StartWithBodies(counts);
    GameType_SetRuleWord(4, 5);
  }
  // The index counts from 0, unlike the court slots, which count from 1.
  static PLAYERDATA* Row(int32_t side, int32_t i) { return &match_fixture::Rows().rows[side][i]; }
  // Reads the row the slot's actor carries at this moment, so a test that needs the player from
  // before a swap must save it first.
  static PLAYERDATA* At(int32_t slot) { return Actor_GetPlayerRow(Slot(Home(), slot)); }
  // Returns null when no bench actor of the team carries the row.
  static GAME_ACTOR* BenchOf(const TEAM_GAME_RECORD* team, const PLAYERDATA* p) {
    for (GAME_ACTOR* b = team->first_bench; b; b = Actor_GetNextTeammate(b))
      if (Actor_GetPlayerRow(b) == p) return b;
    return nullptr;
  }
  static std::vector<GAME_ACTOR*> BenchActors(const TEAM_GAME_RECORD* team) {
    std::vector<GAME_ACTOR*> v;
    for (GAME_ACTOR* b = team->first_bench; b; b = Actor_GetNextTeammate(b)) v.push_back(b);
    return v;
  }
  void CheckExchange(int32_t camera);
  // Slot 1 goes to index 0. The count rises even if the slot already had a request, so a slot
  // should be filled once between resets.
  static void Pend(TeamCoachRecord* r, int32_t slot, PLAYERDATA* p) {
    r->requested[slot - 1] = p;
    ++r->request_count;
  }
};

TEST_F(CourtSubstitutions, ApplyKeepsTheProtectedEntryAndAnnouncesTheRealSwaps) {
  StartFive();
  TeamCoachRecord* r = Home()->control;
  // The null at index 0 lets the saved rows be indexed by slot number.
  PLAYERDATA* const court[6] = {nullptr, At(1), At(2), At(3), At(4), At(5)};
  // Together with the protect argument of 1, these two values hold back the request for slot 2.
  Rules_GetState()->restart_actor = Slot(Home(), 2);
  Rules_GetState()->restart_count_left = 2;
  Pend(r, 1, Row(0, 7));
  Pend(r, 2, Row(0, 8));     // the free-throw shooter's slot
  Pend(r, 3, court[3]);      // already his player
  Pend(r, 4, Row(0, 9));
  Pend(r, 5, court[1]);      // a trade of slots between two players on the floor
  r->notify_all = 1;

  // Of five requests, slots 1, 4 and 5 become pairs. Slot 2 is held back and slot 3 is dropped
  // because it asks for the player already there.
  EXPECT_EQ(Actor_ApplyPendingSubstitutions(r, 1), 3);
  EXPECT_EQ(r->pair_count, 3);
  EXPECT_EQ(r->pairs[0].leaving, Slot(Home(), 1));
  EXPECT_EQ(r->pairs[0].entering, Row(0, 7));
  EXPECT_EQ(r->pairs[1].leaving, Slot(Home(), 4));
  EXPECT_EQ(r->pairs[1].entering, Row(0, 9));
  EXPECT_EQ(r->pairs[2].leaving, Slot(Home(), 5));
  EXPECT_EQ(r->pairs[2].entering, court[1]);
  // The protected request stays pending and is the one still counted in request_count; the dropped
  // one for slot 3 is cleared like the applied ones.
  EXPECT_EQ(r->requested[1], Row(0, 8));
  for (int32_t i : {0, 2, 3, 4}) EXPECT_EQ(r->requested[i], nullptr) << i;
  EXPECT_EQ(r->request_count, 1);
  EXPECT_EQ(r->notify_all, 0);
  // Nobody changed actors: the swaps wait for the team AI.
  for (int32_t slot = 1; slot <= 5; ++slot) EXPECT_EQ(At(slot), court[slot]);

  ASSERT_EQ(heard.announcements, 1);
  EXPECT_EQ(heard.team, Home());
  const ACTOR_SUBSTITUTION_REPORT expected[] = {{1, court[1], Row(0, 7)}, {4, court[4], Row(0, 9)}, {5, court[5], court[1]}};
  ASSERT_EQ(heard.entries.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(SameEntry(heard.entries[i], expected[i])) << i;
  // Three pairs give four events: the slot-5 pair is in the report but raises none, since its
  // incoming player is already on the floor. The entering actor is the bench actor who still
  // carries the row.
  const std::vector<EVENT> events = {{Slot(Home(), 1), TEAMAI_EVENT_LEAVING},
                                     {BenchOf(Home(), Row(0, 7)), TEAMAI_EVENT_ENTERING},
                                     {Slot(Home(), 4), TEAMAI_EVENT_LEAVING},
                                     {BenchOf(Home(), Row(0, 9)), TEAMAI_EVENT_ENTERING}};
  EXPECT_EQ(heard.events, events);
}

TEST_F(CourtSubstitutions, ProtectionHoldsOnlyWhileEveryConditionDoes) {
  StartFive();
  // The first row meets all conditions, with 1 as the lowest count that still protects. Each later
  // row breaks one: protection off, no count left, no restart actor, an exempt player, or the
  // shooter himself requested for another slot.
  struct CASE {
    int32_t protect, count_left;
    bool shooter, exempt, shooter_pending, kept;
  } cases[] = {
      {1, 1, true, false, false, true},   {0, 2, true, false, false, false}, {1, 0, true, false, false, false},
      {1, 2, false, false, false, false}, {1, 2, true, true, false, false},  {1, 2, true, false, true, false},
  };
  for (const CASE& c : cases) {
    TeamCoachRecord* r = Home()->control;
    RULES_STATE* rules = Rules_GetState();
    GAME_ACTOR* shooter = Slot(Home(), 2);
    rules->restart_actor = c.shooter ? shooter : nullptr;
    rules->restart_count_left = c.count_left;
    rules->exempt_player = c.exempt ? At(2) : nullptr;
    r->request_count = 0;
    Pend(r, 2, Row(0, 8));
    // Asks for the shooter in slot 4 as well, which ends the protection of his own slot; both
    // requests are then consumed and the count drops to 0.
    if (c.shooter_pending) Pend(r, 4, At(2));
    Actor_ApplyPendingSubstitutions(r, c.protect);
    EXPECT_EQ(r->requested[1], c.kept ? Row(0, 8) : nullptr) << c.protect << c.count_left << c.shooter << c.exempt;
    EXPECT_EQ(r->request_count, c.kept ? 1 : 0);
    // A kept request would otherwise still be pending in the next case.
    for (PLAYERDATA*& p : r->requested) p = nullptr;
  }
}

TEST_F(CourtSubstitutions, NothingToSwapOrGameStateEightAnnouncesNoEvent) {
  StartFive();
  TeamCoachRecord* r = Home()->control;
  // Only the current player pending: cleared, no swap, no announcement.
  Pend(r, 3, At(3));
  // The return value counts pairs, not requests, so a request that changes nothing yields 0
  // although it is cleared.
  EXPECT_EQ(Actor_ApplyPendingSubstitutions(r, 0), 0);
  EXPECT_EQ(r->requested[2], nullptr);
  EXPECT_EQ(r->request_count, 0);
  EXPECT_EQ(heard.announcements, 0);

  // In game state 8 the entries are reported, but nobody hears an event.
  GameType_SetState(8);
  Pend(r, 1, Row(0, 7));
  EXPECT_EQ(Actor_ApplyPendingSubstitutions(r, 0), 1);
  EXPECT_EQ(heard.announcements, 1);
  EXPECT_EQ(heard.entries.size(), 1u);
  EXPECT_TRUE(heard.events.empty());

  // A record no team owns is refused untouched.
  TeamCoachRecord loose{};
  // All three fields are filled so that a partial change would show; an accepted call would have
  // cleared notify_all too.
  loose.requested[0] = Row(0, 7);
  loose.request_count = 1;
  loose.notify_all = 1;
  EXPECT_EQ(Actor_ApplyPendingSubstitutions(&loose, 0), 0);
  EXPECT_EQ(loose.requested[0], Row(0, 7));
  EXPECT_EQ(loose.notify_all, 1);
  EXPECT_EQ(Actor_ApplyPendingSubstitutions(nullptr, 0), 0);
  EXPECT_EQ(Actor_SwapPendingPlayers(nullptr), 0);
}

// Random pending sets against a model of who plays where: 5 on the floor,
// 4 on the bench and 3 rows without an actor.
TEST_F(CourtSubstitutions, SwapPendingPlayersMatchesTheModel) {
  match_fixture::MATCH_COUNTS counts;
  counts.home_bench = 4;
  StartFive(counts);
  TEAM_GAME_RECORD* team = Home();
  TeamCoachRecord* r = team->control;
  // The actors stay the same through all rounds while the rows move between them, so the lists of
  // actors are taken once.
  const std::vector<GAME_ACTOR*> bench = BenchActors(team);
  ASSERT_EQ(bench.size(), 4u);
  GAME_ACTOR* court_actor[5];
  PLAYERDATA* court[5];
  PLAYERDATA* benched[4];
  for (int32_t i = 0; i < 5; ++i) court[i] = Actor_GetPlayerRow(court_actor[i] = Slot(team, i + 1));
  for (int32_t i = 0; i < 4; ++i) benched[i] = Actor_GetPlayerRow(bench[i]);

  // A fixed seed makes a failing round repeatable with the same standard library.
  std::mt19937 rng(20261217u);
  int32_t seen[3] = {};
  for (int32_t round = 0; round < 200; ++round) {
    std::vector<PLAYERDATA*> rows;
    for (int32_t i = 0; i < match_fixture::kSideRows; ++i) rows.push_back(Row(0, i));
    // Shuffling all rows and taking entries 1 to 5 means no player is requested for two slots in
    // the same round.
    std::shuffle(rows.begin(), rows.end(), rng);
    r->request_count = 0;
    bool any = false;
    for (int32_t slot = 1; slot <= 5; ++slot)
      if (rng() % 2) {
        Pend(r, slot, rows[slot]);
        any = true;
      }
    // The model, slot by slot.
    for (int32_t i = 0; i < 5; ++i) {
      // Slots are handled in rising order and each sees the result of those before it. If slot 1
      // asks for the slot-2 player, the two trade, and a request for slot 2 then replaces the man
      // who came from slot 1.
      PLAYERDATA* s = r->requested[i];
      if (!s) continue;
      PLAYERDATA** on = std::find(court, court + 5, s);
      PLAYERDATA** off_bench = std::find(benched, benched + 4, s);
      if (on != court + 5) {
        // A player requested for the slot he already holds lands here too, and the swap with
        // himself changes nothing.
        std::swap(*on, court[i]);
        ++seen[0];
      } else if (off_bench != benched + 4) {
        // The outgoing player takes the bench place of the one who enters.
        std::swap(*off_bench, court[i]);
        ++seen[1];
      } else {
        // The incoming row had no actor, so there is no place to trade: the outgoing row is
        // overwritten and ends up without an actor.
        court[i] = s;
        ++seen[2];
      }
    }
    // A round without requests must return 0. The checks stop at the first mismatch, because the
    // model and the game would drift further apart in later rounds.
    ASSERT_EQ(Actor_SwapPendingPlayers(team), any ? 1 : 0) << round;
    EXPECT_EQ(r->request_count, 0);
    for (PLAYERDATA* p : r->requested) EXPECT_EQ(p, nullptr);
    for (int32_t i = 0; i < 5; ++i) ASSERT_EQ(Actor_GetPlayerRow(court_actor[i]), court[i]) << round << " slot " << i + 1;
    for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(Actor_GetPlayerRow(bench[i]), benched[i]) << round << " bench " << i;
    for (int32_t i = 0; i < match_fixture::kSideRows; ++i) {
      PLAYERDATA* p = Row(0, i);
      // Counting instead of searching means a row that appeared twice in the model would not pass
      // as present.
      const bool on = std::count(court, court + 5, p) == 1;
      const bool sits = std::count(benched, benched + 4, p) == 1;
      int32_t carriers = 0;
      GAME_ACTOR* carrier = nullptr;
      // The comma expression remembers the actor and adds 1, so one pass yields both the number of
      // carriers and the last one found.
      for (GAME_ACTOR* a : court_actor) carriers += Actor_GetPlayerRow(a) == p ? (carrier = a, 1) : 0;
      for (GAME_ACTOR* a : bench) carriers += Actor_GetPlayerRow(a) == p ? (carrier = a, 1) : 0;
      ASSERT_EQ(carriers, on || sits ? 1 : 0) << round << " row " << i;
      const PLAYER_GAME_STATE* s = Player_GetGameState(p);
      ASSERT_NE(s, nullptr);
      ASSERT_EQ((s->game_flags & PLAYER_GAME_ON_COURT) != 0, on) << round << " row " << i;
      // The game state names the actor of every player on the floor.
      if (on) {
        ASSERT_EQ(s->actor, carrier) << round << " row " << i;
      }
    }
  }
  // Guards the test itself: a run that never reached one of the three kinds of swap would prove
  // nothing about it.
  for (int32_t c = 0; c < 3; ++c) EXPECT_GT(seen[c], 0) << "case " << c;
}

TEST_F(CourtSubstitutions, SwapRefusesAPlayerTheTeamDoesNotCarry) {
  StartFive();
  TeamCoachRecord* r = Home()->control;
  PLAYERDATA* before[5];
  for (int32_t i = 0; i < 5; ++i) before[i] = At(i + 1);
  PLAYERDATA* away_court = Actor_GetPlayerRow(Slot(Away(), 1));
  PLAYERDATA* away_bench = Actor_GetPlayerRow(Away()->first_bench);
  Pend(r, 1, away_court);  // on the other team's floor
  Pend(r, 2, away_bench);  // on the other team's bench
  // Refused requests are cleared all the same, so they do not come up again on the next call, and
  // the result is 0 because no row moved.
  EXPECT_EQ(Actor_SwapPendingPlayers(Home()), 0);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(At(i + 1), before[i]);
  EXPECT_EQ(Actor_GetPlayerRow(Slot(Away(), 1)), away_court);
  EXPECT_EQ(Actor_GetPlayerRow(Away()->first_bench), away_bench);
  EXPECT_EQ(Player_GetGameState(away_bench)->game_flags & PLAYER_GAME_ON_COURT, 0u);
  EXPECT_EQ(r->requested[0], nullptr);
  EXPECT_EQ(r->requested[1], nullptr);
  EXPECT_EQ(r->request_count, 0);
}

// Shared by the two camera tests. It gives a court actor and a bench actor opposite values in each
// field of interest, exchanges them, and then checks which values followed the actor and which
// stayed with the body. A nonzero camera installs a service that returns 1; zero leaves no
// service.
void CourtSubstitutions::CheckExchange(int32_t camera) {
  {
    StartFive();
    GameTimer_SetRootSeconds(12.5f);
    if (camera) {
      const ACTOR_SUBSTITUTION_SERVICES s = {[] { return 1; }};
      Actor_SetSubstitutionServices(&s);
    } else {
      Actor_SetSubstitutionServices(nullptr);
    }
    GAME_ACTOR* a = Slot(Home(), 1);
    GAME_ACTOR* b = Home()->first_bench;
    // The setup below writes through all of these pointers, so a missing one must stop the test
    // here.
    ASSERT_TRUE(a->controller && b->controller && a->anim_state && b->anim_state && a->body && b->body);
    a->flags |= 1u << 2;
    b->flags &= ~(1u << 2);
    a->move_mask = 0x11;
    b->move_mask = 0x22;
    a->scale = 1.25f;
    b->scale = 0.75f;
    a->controller->user_slot = 3;
    a->controller->stick_angle = 0x1234;
    b->controller->user_slot = -1;
    b->controller->stick_angle = 0x4321;
    // Both move freely, as players between actions do.
    a->anim_state->desc = b->anim_state->desc = &ANIM_STATE_LOCOMOTION;
    a->anim_state->state_flags = 0x10;
    a->anim_state->speed = 0.25f;
    a->anim_state->move_angle = 100;
    a->anim_state->routine_block[0] = 7;
    a->anim_state->flag_word = 1;
    b->anim_state->state_flags = 0x20;
    b->anim_state->speed = 0.75f;
    b->anim_state->move_angle = 200;
    b->anim_state->routine_block[0] = 9;
    b->anim_state->flag_word = 0;
    a->anim_player->heading = 0x2000;
    b->anim_player->heading = 0x6000;
    Ball_SetHolder(Ball_GetCurrentBall(), a);
    // Copies of the actors keep the old pointers, but the records behind them are rewritten by the
    // exchange, so the controllers are copied by value as well.
    const GAME_ACTOR a0 = *a, b0 = *b;
    const ACTOR_CONTROLLER ca = *a->controller, cb = *b->controller;

    Actor_ExchangeActors(a, b);
    // The body's references changed hands.
    EXPECT_EQ(a->attachments, b0.attachments);
    EXPECT_EQ(b->attachments, a0.attachments);
    EXPECT_EQ(a->pose, b0.pose);
    EXPECT_EQ(a->pose2, b0.pose2);
    EXPECT_EQ(a->scale, 0.75f);
    EXPECT_EQ(b->scale, 1.25f);
    EXPECT_EQ(a->anim_player, b0.anim_player);
    EXPECT_EQ(a->physics, b0.physics);
    EXPECT_EQ(b->physics, a0.physics);
    EXPECT_EQ(a->controller, b0.controller);
    EXPECT_EQ(a->anim_state, b0.anim_state);
    // The ball stayed in the hand of the body that held it.
    EXPECT_EQ(Ball_GetCurrentBall()->holder, b);
    EXPECT_TRUE(Actor_IsHoldingBall(b));
    // Each actor kept its control and animation state ...
    EXPECT_EQ(a->controller->user_slot, ca.user_slot);
    EXPECT_EQ(a->controller->stick_angle, ca.stick_angle);
    EXPECT_EQ(b->controller->user_slot, cb.user_slot);
    EXPECT_EQ(a->anim_state->state_flags, 0x10u);
    EXPECT_EQ(b->anim_state->state_flags, 0x20u);
    // ... except what stays with the body's record.
    EXPECT_EQ(a->anim_state->speed, 0.75f);
    EXPECT_EQ(a->anim_state->move_angle, 200);
    EXPECT_EQ(a->anim_state->routine_block[0], 9);
    EXPECT_EQ(a->anim_state->flag_word, 0u);
    EXPECT_EQ(b->anim_state->flag_word, 1u);
    // B's new body asked for the stand state, but the closing restore puts
    // both back in the default state.
    EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_LOCOMOTION);
    EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_LOCOMOTION);
    EXPECT_EQ(b->anim_state->speed, 0.25f);
    EXPECT_EQ(b->anim_state->routine_block[0], 7);
    // Each target equals the heading of the body just received: a takes over the animation player
    // that was set to 0x6000.
    EXPECT_EQ(a->anim_state->facing_target, 0x6000);
    EXPECT_EQ(b->anim_state->facing_target, 0x2000);
    EXPECT_EQ(a->move_mask, 0x22u);
    EXPECT_EQ(b->move_mask, 0x11u);
    // Flag bit 2 moves only while the gameplay camera is off.
    EXPECT_EQ((a->flags >> 2) & 1u, camera ? 1u : 0u) << camera;
    EXPECT_EQ((b->flags >> 2) & 1u, camera ? 0u : 1u) << camera;
    // The root clock stood at 12.5, so the body b received is protected for 3 seconds, until 15.5.
    // The one a received gets no protection.
    EXPECT_FLOAT_EQ(b->body->protected_until, 15.5f);
    EXPECT_EQ(a->body->protected_until, 0.0f);

    // One actor alone, or a missing one, changes nothing.
    const GAME_ACTOR same = *a;
    Actor_ExchangeActors(a, a);
    Actor_ExchangeActors(a, nullptr);
    EXPECT_EQ(a->physics, same.physics);
    EXPECT_EQ(a->move_mask, same.move_mask);
  }
}

TEST_F(CourtSubstitutions, ExchangeWithTheGameplayCameraOff) { CheckExchange(0); }
TEST_F(CourtSubstitutions, ExchangeWithTheGameplayCameraOnKeepsFlagBitTwo) { CheckExchange(1); }

// The entering player of a changed slot is the next one of the new lineup
// that the old lineup did not have, from the index the caller has reached.
TEST(CourtSubstitutionsLists, FindEnteringPlayerSkipsPlayersAlreadyOnTheCourt) {
  // All rows are zeroed and so alike in content; they can be told apart by address alone.
  PLAYERDATA p[7] = {};
  const ACTOR_LINEUP_ENTRY before[5] = {{&p[0], 1}, {&p[1], 2}, {&p[2], 3}, {&p[3], 4}, {&p[4], 5}};
  // Players 5 and 6 replace players 1 and 3, so the new entries are at indexes 1 and 3.
  const ACTOR_LINEUP_ENTRY after[5] = {{&p[0], 1}, {&p[5], 2}, {&p[2], 3}, {&p[6], 4}, {&p[4], 5}};
  struct CASE {
    int32_t start, found;
  };
  // The search includes the start index, so 1 finds 1. From 4 nothing new is left and the result
  // is the count, 5. A start of -3 acts like 0, and 9 gives the count as well.
  for (const CASE& c : {CASE{0, 1}, CASE{1, 1}, CASE{2, 3}, CASE{4, 5}, CASE{-3, 1}, CASE{9, 5}})
    EXPECT_EQ(Actor_FindEnteringPlayer(c.start, before, 5, after, 5), c.found) << c.start;
  EXPECT_EQ(Actor_FindEnteringPlayer(0, before, 5, before, 5), 5);
  // Against an empty old lineup the first entry is already new.
  EXPECT_EQ(Actor_FindEnteringPlayer(0, before, 0, after, 3), 0);
}

}  // namespace court_substitutions_test
