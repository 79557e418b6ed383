/*
 * Checks what the animation code can ask about an actor's surroundings: who holds the ball, which
 * way an actor faces, who controls it, how stiff its movement spring is and which game or drill
 * state is running. Match tests set the global state through its setters and then read the answers
 * for a home and an away player. Possession lives in two places, the ball's holder and a node in
 * the actor's attachment list, and the ball tests check that both change together. The list,
 * facing, reference and copy tests need no match and build their own records.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/actors/team/court_substitutions.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace anim_queries_test {

using match_fixture::MATCH_TEST;

// Provides a started match with one player from each team. Drill and group state are global, so
// TearDown sets them back to zero before the base takes the match down. A test that changes
// further global state has to restore it too.
class QUERIES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    player = Slot(Home(), 1);
    other = Slot(Away(), 1);
    Player_SetGameFlags(0, 1);
    Rating(player, 0);
  }
  void TearDown() override {
    Anim_SetGroupStateWords(0, 0, 0.0f);
    GameType_SetDrillRunning(0);
    GameType_SetDrillKind(0);
    GameType_SetDrillStateFlag(0);
    GameType_SetDrillFlagWord(0);
    MATCH_TEST::TearDown();
  }
  // Overwrites the cached rating with index 27, the one the spring's blend depends on, and leaves
  // the rest of the cache alone.
  static void Rating(GAME_ACTOR* a, int32_t value) { Player_GetActorGameState(a)->rating_cache[27] = value; }
  // User slot 0 makes the actor human-controlled; the tables below use -1 for the computer.
  static void Human(GAME_ACTOR* a, uint32_t assist = 0) {
    a->controller->user_slot = 0;
    a->controller->assist_flags = assist;
  }
  GAME_ACTOR* player = nullptr;
  GAME_ACTOR* other = nullptr;
};

// With rating 27 at 49 or below the rating blend h is 0 and the result is
// t at x = 0 and o - 1 at x = 1; at 99 it is o for every x.
TEST_F(QUERIES_TEST, MoveSpringStiffnessFollowsBallStickAndControl) {
  // A stick at 0.4 still counts as at rest and gives the 250 and 120 pair. Flag bit 26 and
  // guarding the holder give the same pair even at full stick. The human rows are 2.5 times their
  // computer counterparts: 240 and 50 become 600 and 125, and 220 and 100 become 550 and 250.
  struct CASE {
    const char* what;
    bool live, holder, human, guard_holder;
    uint32_t flag_word1;
    float stick;
    // For the first row, rating 40 must give 125 at x = 0 and 599 at x = 1, and rating 99 must
    // give 600 at x = 0.3.
    float o, t;
  } cases[] = {
      {"human unassisted holder", true, true, true, false, 0, 0.0f, 600.0f, 125.0f},
      {"computer holder", true, true, false, false, 0, 0.0f, 240.0f, 50.0f},
      {"flag word 1 bit 26", true, false, false, false, 1u << 26, 1.0f, 250.0f, 120.0f},
      {"guards the holder", true, false, false, true, 0, 1.0f, 250.0f, 120.0f},
      {"stick at rest", true, false, false, false, 0, 0.4f, 250.0f, 120.0f},
      {"full stick", true, false, false, false, 0, 1.0f, 220.0f, 100.0f},
      {"human at full stick", true, false, true, false, 0, 1.0f, 550.0f, 250.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one match, so game state and ball are reset first; otherwise the holder of
    // one row would carry over into the next. The reset has to come before the row's own game
    // state is set.
    GameType_ResetStates();
    GameType_SetState(c.live ? 10 : 9);
    Ball_ResetCurrentBall();
    if (c.holder) Ball_SetHolder(Ball_GetCurrentBall(), player);
    if (c.guard_holder) Ball_SetHolder(Ball_GetCurrentBall(), other);
    // Guarding the holder takes two facts: the other actor has the ball, and the behavior stack
    // names that actor as this player's matchup.
    player->behavior_stack->matchup_actor = c.guard_holder ? other : nullptr;
    player->anim_state->flag_word1 = c.flag_word1;
    player->controller->user_slot = c.human ? 0 : -1;
    player->controller->assist_flags = 0;
    player->controller->stick_magnitude = c.stick;
    Rating(player, 40);
    EXPECT_NEAR(Anim_GetMoveSpringStiffness(player, 0.0f), c.t, 1e-3f);
    EXPECT_NEAR(Anim_GetMoveSpringStiffness(player, 1.0f), c.o - 1.0f, 1e-3f);
    Rating(player, 99);
    EXPECT_NEAR(Anim_GetMoveSpringStiffness(player, 0.3f), c.o, 1e-3f);
  }
}

TEST_F(QUERIES_TEST, MoveSpringStiffnessIs250OutsideLivePlayAndForOtherKinds) {
  // In live play this human holder would get between 125 and 599 depending on x, so a flat 250
  // shows that the game state overrides control and possession.
  Human(player);
  Ball_SetHolder(Ball_GetCurrentBall(), player);
  for (const int32_t state : {0, 8, 9, 18}) {
    GameType_SetState(state);
    EXPECT_EQ(Anim_GetMoveSpringStiffness(player, 0.5f), 250.0f) << "game state " << state;
  }
  // Live play is back on, so the 250 now comes from the actor being a bench player or null.
  GameType_SetState(10);
  EXPECT_EQ(Anim_GetMoveSpringStiffness(Home()->first_bench, 0.5f), 250.0f) << "a bench player";
  EXPECT_EQ(Anim_GetMoveSpringStiffness(nullptr, 0.5f), 250.0f);
}

TEST_F(QUERIES_TEST, BallHolderAndHoldingFollowTheAttachmentList) {
  EXPECT_EQ(Anim_GetBallHolder(), nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), player);
  EXPECT_EQ(Anim_GetBallHolder(), player);
  EXPECT_EQ(Anim_ActorHoldsBall(player), 1);
  EXPECT_EQ(Anim_ActorHoldsBall(other), 0);
  // The ball has a single attachment node, so it can be in one actor's list at a time. Naming a
  // new holder must take the node out of the old list first.
  Ball_SetHolder(Ball_GetCurrentBall(), other);
  EXPECT_EQ(Anim_ActorHoldsBall(player), 0) << "the pass unlinked the ball";
  EXPECT_EQ(player->attachments, nullptr);
  EXPECT_EQ(Anim_ActorHoldsBall(other), 1);
}

// The attach puts the ball's node as a ball node in front of what the actor
// already carries; the ball's state and times are the giver's to set.
TEST_F(QUERIES_TEST, AttachingTheBallPutsItsNodeFirstAndNamesTheHolder) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // A second node is already in the list, so the test can tell insertion at the front from
  // insertion at the back.
  ACTOR_ATTACHMENT other_node{};
  Anim_LinkNode(&other_node, player);
  const int32_t state = ball->state;
  Anim_AttachBallToActor(ball, player);
  EXPECT_EQ(player->attachments, &ball->attachment);
  EXPECT_EQ(ball->attachment.next, &other_node);
  EXPECT_EQ(ball->attachment.kind, ACTOR_ATTACHMENT_BALL);
  EXPECT_EQ(ball->attachment.object, ball);
  EXPECT_EQ(ball->holder, player);
  EXPECT_EQ(ball->state, state);
  EXPECT_EQ(Anim_GetBallHolder(), player);
  Anim_AttachBallToActor(nullptr, player);
  Anim_AttachBallToActor(ball, nullptr);
  EXPECT_EQ(ball->holder, player) << "nothing without a ball or an actor";
  Ball_SetHolder(ball, nullptr);
  // The node is local to this test, so it must leave the player's list before it goes out of
  // scope, or the list would keep a dangling pointer.
  Anim_UnlinkNode(&other_node);
  EXPECT_EQ(player->attachments, nullptr);
}

TEST_F(QUERIES_TEST, AfterTwoActorsTradeBodiesTheBallLeavesTheRightList) {
  Ball_SetHolder(Ball_GetCurrentBall(), player);
  Actor_ExchangeActors(player, other);
  // Asks which of the two has the ball after the exchange and does not assume it. The release has
  // to empty that actor's list, which works only if the node's owner followed the trade.
  GAME_ACTOR* now = Anim_ActorHoldsBall(player) ? player : other;
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 2);
  EXPECT_EQ(now->attachments, nullptr) << "the ball's node names its new owner";
  EXPECT_EQ(Anim_ActorHoldsBall(player) | Anim_ActorHoldsBall(other), 0);
}

TEST(AttachmentList, LinkPushesAtTheFrontAndUnlinkJoinsTheNeighbours) {
  GAME_ACTOR owner{};
  ACTOR_ATTACHMENT a{}, b{}, c{};
  // Each push makes the new node the head and points the old head's previous link at it.
  Anim_LinkNode(&a, &owner);
  Anim_LinkNode(&b, &owner);
  Anim_LinkNode(&c, &owner);  // c, b, a
  EXPECT_EQ(owner.attachments, &c);
  EXPECT_EQ(b.previous, &c);
  EXPECT_EQ(b.owner, &owner);

  // With b in the middle, both neighbours have to be joined to each other. Its own links and owner
  // are cleared too, so it no longer refers to the list it left.
  EXPECT_EQ(Anim_UnlinkNode(&b), &a) << "the middle node returns its old next";
  EXPECT_EQ(c.next, &a);
  EXPECT_EQ(a.previous, &c);
  EXPECT_EQ(b.owner, nullptr);
  EXPECT_EQ(b.next, nullptr);
  EXPECT_EQ(b.previous, nullptr);

  // The head has no previous node to patch, so the owner's list pointer has to move on to a, whose
  // previous link becomes null.
  EXPECT_EQ(Anim_UnlinkNode(&c), &a) << "the head moves on";
  EXPECT_EQ(owner.attachments, &a);
  EXPECT_EQ(a.previous, nullptr);
  EXPECT_EQ(Anim_UnlinkNode(&a), nullptr);
  EXPECT_EQ(owner.attachments, nullptr) << "the only node leaves an empty list";
  EXPECT_EQ(Anim_UnlinkNode(&a), nullptr) << "an unlinked node is only cleared";
}

TEST(Facing, OwnFacingComesFirstThenARootDrivenClipThenTheHeading) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(4);
  d.flags = ANIM_CLIP_ROOT_FACING;
  clip_fixture::WINDOW_CLIP root_driven(d);
  ANIM_STATE state{};
  ANIM_PLAYER_RECORDS records{};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 1, 0u, nullptr);
  ACTOR_PHYSICS physics{};
  GAME_ACTOR actor{};
  actor.anim_state = &state;
  actor.anim_player = &player;
  actor.physics = &physics;
  // Each source holds a different value, so the result tells which one answered. The own facing
  // 0x13000 loses bit 16 and reads 0x3000. The steps add one stronger source at a time while the
  // weaker ones stay set.
  player.heading = 0x1000;
  physics.facing = 0x2000;
  state.own_facing = 0x13000;  // kept to 16 bits
  EXPECT_EQ(Anim_GetActorFacing(&actor), 0x1000) << "no clip";
  player.layer_a->clip = root_driven.Clip();
  EXPECT_EQ(Anim_GetActorFacing(&actor), 0x2000) << "root-driven clip";
  state.state_flags = ANIM_STATE_OWN_FACING;
  EXPECT_EQ(Anim_GetActorFacing(&actor), 0x3000) << "own facing even with a root-driven clip";
}

TEST(RefAnimation, AHashOfZeroOrNoAnimationIsNullWithoutALookup) {
  // Both hashes mean that there is no animation. The cell's hash is checked afterwards because the
  // query must leave it as it was.
  for (const uint32_t hash : {0u, ANIM_NO_ANIMATION_HASH}) {
    ANIM_REF cell{hash, {}};
    EXPECT_EQ(Anim_GetRefAnimation(&cell), nullptr) << hash;
    EXPECT_EQ(cell.name_hash, hash);
  }
  EXPECT_EQ(Anim_GetRefAnimation(nullptr), nullptr);
}

TEST(CopyWords, CopiesWholeWordsOnlyAndNothingForACountBelowOne) {
  // The count is in bytes and is rounded down to whole words of four: 10 bytes copy 2 words and 3
  // bytes copy none. Words beyond the count keep the zero they started with.
  struct CASE {
    size_t bytes;
    int32_t copied_words;
  } cases[] = {{0, 0}, {3, 0}, {4, 1}, {10, 2}, {16, 4}};
  for (const CASE& c : cases) {
    uint32_t src[4] = {1, 2, 3, 4}, dst[4] = {};
    Util_CopyWords(dst, src, c.bytes);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(dst[i], i < c.copied_words ? src[i] : 0u) << c.bytes << " bytes";
  }
}

TEST_F(QUERIES_TEST, GameStatePredicatesByStateId) {
  // Each state listed as in play is also open play, but not the other way round: 0, 2, 8 and 20
  // are open play only. The rows from 8 to 10 and from 18 to 20 pin down where the answers change.
  struct CASE {
    int32_t state, in_play, open_play;
  } cases[] = {{0, 0, 1}, {1, 0, 0}, {2, 0, 1}, {3, 0, 0}, {7, 0, 0}, {8, 0, 1},
               {9, 1, 1}, {10, 1, 1}, {18, 1, 1}, {19, 0, 0}, {20, 0, 1}};
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    EXPECT_EQ(GameType_IsInPlayState(), c.in_play) << c.state;
    EXPECT_EQ(GameType_IsOpenPlayState(), c.open_play) << c.state;
  }
}

TEST_F(QUERIES_TEST, ControlPredicatesReadSlotAssistBitsAndTheDrill) {
  // The two predicates are not opposites. Assist bit 3 gives 0 for both, while a human in a
  // running drill can get 1 for both. Without assist bits, the drill counts the human as assisted
  // unless the state flag is set and the flag word is 0; a word of 4 brings the 1 back.
  struct CASE {
    int32_t slot;
    uint32_t assist;
    bool drill;
    uint32_t drill_word;
    int32_t drill_state_flag;
    int32_t unassisted, computer_or_assisted;
  } cases[] = {
      {-1, 0, false, 0, 0, 0, 1},         {0, 0, false, 0, 0, 1, 0},
      {0, 1u << 3, false, 0, 0, 0, 0},    {0, 1u << 17, false, 0, 0, 0, 1},
      {0, 1u << 21, false, 0, 0, 0, 1},   {0, 0, true, 0, 1, 1, 0},
      {0, 0, true, 0, 0, 1, 1},           {0, 0, true, 4, 1, 1, 1},
  };
  for (const CASE& c : cases) {
    ACTOR_CONTROLLER k{};
    k.user_slot = c.slot;
    k.assist_flags = c.assist;
    GameType_SetDrillRunning(c.drill);
    GameType_SetDrillFlagWord(c.drill_word);
    GameType_SetDrillStateFlag(c.drill_state_flag);
    EXPECT_EQ(Actor_IsUnassistedHuman(&k), c.unassisted) << c.slot << " " << c.assist;
    EXPECT_EQ(Actor_IsComputerOrAssisted(&k), c.computer_or_assisted) << c.slot << " " << c.assist << " " << c.drill;
  }
}

TEST_F(QUERIES_TEST, DrillElevenNeedsARunningKind11Drill) {
  EXPECT_EQ(GameType_IsDrillEleven(), 0);
  // The steps build on each other, so their order matters. A running drill of kind 11 answers 1
  // while the state flag is clear. Setting that flag turns it to 0, and flag word 1 turns it back
  // to 1. Changing the kind to 10 alone then gives 0.
  GameType_SetDrillRunning(1);
  GameType_SetDrillKind(11);
  EXPECT_EQ(GameType_IsDrillEleven(), 1) << "drill-state flag clear";
  GameType_SetDrillStateFlag(1);
  EXPECT_EQ(GameType_IsDrillEleven(), 0);
  GameType_SetDrillFlagWord(1);
  EXPECT_EQ(GameType_IsDrillEleven(), 1);
  GameType_SetDrillKind(10);
  EXPECT_EQ(GameType_IsDrillEleven(), 0);
}

TEST_F(QUERIES_TEST, GroupStateIsTakenByItsFlagsOrAPlayerInIt) {
  static const ANIM_STATE_DESC group = {0x1a000000u};
  EXPECT_EQ(Anim_IsGroupStateFree(), 1);
  // The first word takes the group state, the second releases it again and the third is the value
  // that can be read back.
  Anim_SetGroupStateWords(1, 0, 0.75f);
  EXPECT_EQ(Anim_IsGroupStateFree(), 0);
  EXPECT_EQ(Anim_GetGroupStateValue(), 0.75f);
  Anim_SetGroupStateWords(1, 1, 0.0f);
  EXPECT_EQ(Anim_IsGroupStateFree(), 1) << "the second flag frees it";
  // The words still say free here, so the 0 comes only from a player being in category 0x1a.
  other->anim_state->desc = &group;
  EXPECT_EQ(Anim_IsGroupStateFree(), 0);
  other->anim_state->desc = nullptr;
}

}  // namespace anim_queries_test
