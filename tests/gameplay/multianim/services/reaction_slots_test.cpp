/*
 * Exercises the pools that carry happenings to actors: a record is taken, posted into numbered
 * slots of actors' tables through one node per post, and counted once for each node that holds it.
 * Withdrawing or clearing a slot gives back its node, and the record is released when its last
 * node goes; a record posted to nobody waits for the collection pass. The first fixture needs just
 * actors and freshly initialised pools, while the second runs a real game frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "tests/support/match_fixture.h"

namespace reaction_slots_test {

class ReactionSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    Actor_ClearActorList();
    const int32_t id = Player_AllocatePlayerActors(10, 0);
    Actor_AllocateReferees(3, id);
    MultiAnim_InitReactionSlots();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) players.push_back(a);
  }
  void TearDown() override {
    Actor_ReleaseReferees();
    Actor_ReleasePlayerActors();
    Actor_ClearActorList();
    // The pools outlive the fixture, so they are emptied again for whichever test follows.
    MultiAnim_InitReactionSlots();
  }
  std::vector<GAME_ACTOR*> players;
};

// Both pools stay consistent with a plain model through random posts,
// withdrawals and clears: the slot contents, every live record's reference
// count, the in-use counts and the dense positions 1..n.
TEST_F(ReactionSlots, PostsAndWithdrawalsKeepBothPoolsAsAModelDoes) {
  // The fixed seed makes a failing step number repeatable.
  std::mt19937 rng(7);
  // The key allows one record per player and slot, the same rule the tables keep, and the map's
  // size is the expected node count.
  std::map<std::pair<int32_t, int32_t>, HAPPENING_RECORD*> held;  // (player, slot) -> record
  auto count_refs = [&](const HAPPENING_RECORD* r) {
    int32_t n = 0;
    for (const auto& [key, rec] : held) n += rec == r ? 1 : 0;
    return n;
  };
  for (int32_t step = 0; step < 3000; ++step) {
    const int32_t op = static_cast<int32_t>(rng() % 10);
    // Of the ten draws, 0 to 4 post, 5 to 7 withdraw one record, 8 clears one actor's slot and 9
    // empties one slot number for all players.
    if (op < 5) {
      HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
      if (!r) {
        EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), REACTION_RECORD_POOL);
      } else {
        // Zero to three posts: zero leaves the record with no references, and a target already in
        // use exercises the refusal.
        for (int32_t k = static_cast<int32_t>(rng() % 4); k > 0; --k) {
          const int32_t p = static_cast<int32_t>(rng() % players.size());
          const int32_t s = static_cast<int32_t>(rng() % REACTION_SLOTS);
          // A post needs both a free slot and a free node; a refusal returns -1 and must leave the
          // model as it was.
          const bool room = !held.count({p, s}) && static_cast<int32_t>(held.size()) < REACTION_NODE_POOL;
          EXPECT_EQ(MultiAnim_PostToActor(players[p], s, r), room ? s : -1);
          if (room) held[{p, s}] = r;
        }
      }
      // Without this pass an unreferenced record would stay in use, and the live count below would
      // exceed the distinct records in the model.
      Rules_CollectReactionArguments();  // a record that reached nobody goes
    } else if (!held.empty()) {
      auto it = held.begin();
      std::advance(it, rng() % held.size());
      const int32_t p = it->first.first;
      const int32_t s = it->first.second;
      if (op < 8) {
        MultiAnim_WithdrawFromSlot(MultiAnim_GetReactionTable(players[p]), s, it->second);
        held.erase(it);
      } else if (op == 8) {
        MultiAnim_ClearActorSlot(nullptr, s, players[p]);
        held.erase(it);
      } else {
        MultiAnim_WithdrawSlotEverywhere(s);
        std::erase_if(held, [s](const auto& e) { return e.first.second == s; });
      }
    }
    ASSERT_EQ(MultiAnim_GetReactionNodesInUse(), static_cast<int32_t>(held.size())) << "step " << step;
    std::vector<const HAPPENING_RECORD*> live;
    // One record can sit in several slots, so it is listed once here: three posts of one record
    // give three nodes but one live record.
    for (const auto& [key, rec] : held)
      if (std::find(live.begin(), live.end(), rec) == live.end()) live.push_back(rec);
    ASSERT_EQ(MultiAnim_GetReactionRecordsInUse(), static_cast<int32_t>(live.size())) << "step " << step;
    // Releasing a record from the middle must close the gap: positions start at 1, and each
    // record's own index has to agree with where it is found.
    for (int32_t n = 1; n <= MultiAnim_GetReactionRecordsInUse(); ++n) {
      const HAPPENING_RECORD* r = MultiAnim_GetReactionRecordAt(n);
      ASSERT_EQ(r->index, n);
      ASSERT_EQ(r->ref_count, count_refs(r)) << "step " << step;
    }
    for (const auto& [key, rec] : held) {
      const REACTION_NODE* node = MultiAnim_GetReactionTable(players[key.first])->heads[key.second];
      ASSERT_NE(node, nullptr);
      ASSERT_EQ(node->record, rec);
      ASSERT_EQ(node->next, nullptr) << "a slot holds one node";
    }
  }
}

TEST_F(ReactionSlots, AnOccupiedSlotAndAFullNodePoolTakeNoPost) {
  HAPPENING_RECORD* first = MultiAnim_TakeReactionRecord();
  HAPPENING_RECORD* second = MultiAnim_TakeReactionRecord();
  ASSERT_EQ(MultiAnim_PostToActor(players[0], 3, first), 3);
  EXPECT_EQ(MultiAnim_PostToActor(players[0], 3, second), -1);
  EXPECT_EQ(second->ref_count, 0) << "the refused record is not counted";
  EXPECT_EQ(MultiAnim_GetReactionTable(players[0])->heads[3]->record, first);
  // With an infinite due time, passing time alone never makes the node due.
  EXPECT_TRUE(std::isinf(MultiAnim_GetReactionTable(players[0])->heads[3]->due_time));

  // Fill the node pool: 10 players x 10 slots.
  for (GAME_ACTOR* p : players)
    for (int32_t s = 10; s < 20; ++s) MultiAnim_PostToActor(p, s, second);
  // Player 0's slot 3 already uses a node, so of the hundred posts above 99 succeed and the last
  // one, slot 19 of the last player, is refused.
  ASSERT_EQ(MultiAnim_GetReactionNodesInUse(), REACTION_NODE_POOL);
  EXPECT_EQ(MultiAnim_PostToActor(players[1], 0, first), -1) << "the hundredth node is the last";
  MultiAnim_ClearReactionTable(MultiAnim_GetReactionTable(players[2]));
  EXPECT_EQ(MultiAnim_PostToActor(players[1], 0, first), 0) << "a released node is taken again";
  EXPECT_EQ(MultiAnim_PostToActor(players[0], 25, first), -1) << "slots are 0..24";
}

TEST_F(ReactionSlots, ARecordLivesUntilItsLastNodeGoes) {
  HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
  // A null team posts to all ten players; a real team, as in the frame test below, reaches its
  // five.
  MultiAnim_PostToTeam(nullptr, 5, r);
  EXPECT_EQ(r->ref_count, 10);
  EXPECT_EQ(r->slot, 5);
  for (size_t i = 0; i + 1 < players.size(); ++i) {
    MultiAnim_WithdrawFromSlot(MultiAnim_GetReactionTable(players[i]), 5, r);
    ASSERT_EQ(MultiAnim_GetReactionRecordsInUse(), 1) << "still held by " << players.size() - 1 - i;
  }
  MultiAnim_WithdrawFromSlot(MultiAnim_GetReactionTable(players.back()), 5, r);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0);
  EXPECT_EQ(MultiAnim_GetReactionNodesInUse(), 0);
}

TEST_F(ReactionSlots, EveryListedActorHasItsOwnTable) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    ASSERT_NE(MultiAnim_GetReactionTable(a), nullptr) << "actor " << a->id;
    for (GAME_ACTOR* b = a->next_actor; b; b = b->next_actor)
      EXPECT_NE(MultiAnim_GetReactionTable(a), MultiAnim_GetReactionTable(b));
  }
}

// In a played frame the slots wait (no slot rule fires yet), and a
// happening that reached nobody is released by the frame's follow-up.
class ReactionSlotsFrame : public match_fixture::GAME_START_TEST {};

TEST_F(ReactionSlotsFrame, PostedHappeningsWaitAndUnreachedOnesAreReleased) {
  StartLivePossession(3);
  ASSERT_EQ(MultiAnim_GetReactionRecordsInUse(), 0) << "the game start empties the pools";
  HAPPENING_RECORD* posted = MultiAnim_TakeReactionRecord();
  MultiAnim_PostToTeam(Home(), 2, posted);
  MultiAnim_TakeReactionRecord();  // reaches nobody
  ASSERT_EQ(MultiAnim_GetReactionRecordsInUse(), 2);
  // The frame drops the record with no references and keeps the one with five, which must then be
  // found at position 1.
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 1);
  EXPECT_EQ(MultiAnim_GetReactionRecordAt(1), posted);
  EXPECT_EQ(posted->ref_count, 5);
  EXPECT_EQ(MultiAnim_GetReactionNodesInUse(), 5);
}

}  // namespace reaction_slots_test
