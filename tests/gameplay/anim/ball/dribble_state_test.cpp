/*
 * Steps one ball handler's dribble state and checks what each update does with the requested move,
 * the row he is on and the defender beside him. The fixture owns a single row, and EnterDribble
 * links the handler's dribble words to it, so a test can edit the row in place and the code under
 * test sees the change. Stub services answer from a shared object and log their arguments in it;
 * most tests set an answer, run one update or helper, then read the log. The post and commit marks
 * live outside the fixture and are cleared in SetUp so that one test cannot affect the next.
 */
#include "gameplay/anim/ball/dribble_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/dribble_moves.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/post_up.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace dribble_state_test {

using match_fixture::MATCH_TEST;

// Holds two kinds of value. The defender, side test, choose, chance and continue fields are
// answers a test sets before the call, and the vectors, the turn count and the advanced situation
// are what the stubs logged during it.
struct WORLD {
  GAME_ACTOR* defender = nullptr;
  std::vector<GAME_ACTOR*> chosen_with;  // the defender of each choice asked for
  std::vector<int32_t> offsets;
  int32_t side_test = 0;
  int32_t choose = 1;
  std::vector<int32_t> callbacks;  // value, argument pairs
  std::vector<int32_t> phases;     // -exit, +enter
  int32_t chance = 0;
  std::vector<int32_t> control_values;
  // The angle serves both ways: the turn-angle service answers with it, and the turn service
  // overwrites it with the angle it was given. A test that sets it as input has to read it back as
  // output after the call.
  int32_t turns = 0, turn_angle = 0;
  float turn_window = 0.0f;
  int32_t continue_dribble = 0;
  ANIM_DRIBBLE_SITUATION advanced{};  // what the row advance was handed
};
WORLD world;
const MULTIANIM_POST_CHOICE kChoice = {4u};

class DRIBBLE_STATE_TEST : public MATCH_TEST {
 protected:
  // The handler and his defender must exist before the services and the dribble are set up. The
  // tests start from the same position: a bounce row, the ball in the handler's hands and a live
  // game. Tests that need another row or no holder change that themselves.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    GameTimer_InitRoot();
    GameTimer_StepRoot(1.0f / 60.0f);
    handler = Slot(Home(), 1);
    defender = Slot(Away(), 1);
    world.defender = defender;
    handler->body = &bodies[0];
    defender->body = &bodies[1];
    ANIM_DRIBBLE_SERVICES sv{};
    sv.MultiAnim_FindBackDownDefender = [](GAME_ACTOR*) { return world.defender; };
    sv.MultiAnim_PostMoveNeedsSpin = [](GAME_ACTOR*, int32_t) { return world.side_test; };
    sv.MultiAnim_ChooseBackDown = [](GAME_ACTOR*, GAME_ACTOR* d, int32_t, int32_t, int32_t, int32_t,
                                     int32_t offset) -> const MULTIANIM_POST_CHOICE* {
      world.chosen_with.push_back(d);
      world.offsets.push_back(offset);
      return world.choose ? &kChoice : nullptr;
    };
    sv.TeamAI_DribbleTrackCallback = [](GAME_ACTOR*, int32_t v, int32_t arg) {
      world.callbacks.push_back(v);
      world.callbacks.push_back(arg);
    };
    sv.CourtEval_ExitPhase = [](GAME_ACTOR*, int32_t p) { world.phases.push_back(-p); };
    sv.CourtEval_EnterPhase = [](GAME_ACTOR*, int32_t p) { world.phases.push_back(p); };
    sv.Ball_RollRowChance = [](GAME_ACTOR*, int32_t) { return world.chance; };
    sv.TeamAI_ApplyControlChange = [](GAME_ACTOR*, int32_t v) { world.control_values.push_back(v); };
    sv.MultiAnim_GetTurnAngle = [](GAME_ACTOR*) { return world.turn_angle; };
    sv.Ball_TurnActor = [](GAME_ACTOR*, int32_t angle, float window) {
      ++world.turns;
      world.turn_angle = angle;
      world.turn_window = window;
    };
    sv.Ball_ContinueDribble = [](GAME_ACTOR*) { return world.continue_dribble; };
    sv.TeamAI_AdvanceDribbleRow = [](GAME_ACTOR*, const ANIM_DRIBBLE_SITUATION* s,
                                     int32_t) -> const ANIM_DRIBBLE_ROW* {
      // The situation is copied so that a test can look at it after the update has returned.
      // Answering null offers no next row, which keeps the row under test in place.
      world.advanced = *s;
      return nullptr;
    };
    Anim_SetDribbleServices(&sv);
    Player_ClearPostStartedThisFrame();
    Anim_ClearCommitMark();
    EnterDribble(ANIM_DRIBBLE_ROW_BOUNCE);
    Ball_SetHolder(Ball_GetCurrentBall(), handler);
    GameType_SetState(GAME_STATE_LIVE);
  }
  // The ball is taken from the handler and the services withdrawn before the base teardown. The
  // bodies are members of this fixture, so both actors have to drop them before it is destroyed.
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    Anim_SetDribbleServices(nullptr);
    Player_ClearPostStartedThisFrame();
    GameTimer_DetachRoot();
    handler->body = defender->body = nullptr;
    MATCH_TEST::TearDown();
  }
  // Besides entering the state this clears the dribble words, including the partner link and the
  // duel, and writes the kind both to the row and to the pair. Other fields of the shared row are
  // not reset, so a value a test has put there stays through a second call.
  void EnterDribble(int32_t kind) {
    Anim_SwitchState(handler, &ANIM_STATE_DRIBBLE);
    ANIM_DRIBBLE_WORDS* w = Anim_DribbleWords(handler);
    *w = ANIM_DRIBBLE_WORDS{};
    row.kind = kind;
    w->row = &row;
    w->pair.row_kind = kind;
  }
  // The handler at distance d from the basket he attacks, on the +x side.
  void AtDistance(float d) {
    // Both actors stand at x = 0, so the distance lies along z alone, and the attack direction
    // mirrors the setup for either basket. The defender is 60 nearer the basket: for d = 900 he is
    // at 840.
    const float dir = static_cast<float>(Player_GetAttackDirection(handler));
    Place(handler, 0.0f, dir * (ACTOR_BASKET_Z - d));
    Place(defender, 0.0f, dir * (ACTOR_BASKET_Z - d + 60.0f));
  }
  void PlayClip(const ANIM_CLIP* clip, float time) {
    // The layer is written directly, so the clip time is exactly the one given and no player step
    // advances it.
    handler->anim_player->layer_a->clip = clip;
    handler->anim_player->layer_a->time = time;
    handler->anim_player->layer_a->rate = 1.0f;
  }
  GAME_ACTOR* handler = nullptr;
  GAME_ACTOR* defender = nullptr;
  ANIM_DRIBBLE_ROW row{};
  COLLISION_BODY bodies[2] = {};
};

// A row's blend length is the pace time of its flag word (the third word),
// not of its second flag word; no row gives none.
TEST(DribbleRowLength, IsThePaceTimeOfTheRowsFlagWord) {
  MULTIANIM_DRIBBLE_ROW row{};
  row.words[2] = 0xffff9fffu;  // pace bits 1
  EXPECT_EQ(Anim_GetRowLength(&row), 1.6f);
  row.words[2] = 0;
  // The third word is zero while the fourth is not, so an infinite length shows that the fourth is
  // not consulted.
  row.words[3] = 0x2000u;
  EXPECT_EQ(Anim_GetRowLength(&row), INFINITY);
  EXPECT_EQ(Anim_GetRowLength(nullptr), INFINITY);
}

TEST_F(DRIBBLE_STATE_TEST, PassRequestWaitsAsTheQueuedMoveUntilTheStateUnlocks) {
  ANIM_STATE* s = handler->anim_state;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  // The update moves the request and its argument from the controller into the state's queue. The
  // controller's copy must be cleared in the same step, or the next update would issue the pass
  // again.
  handler->controller->requested_move = 3;
  handler->controller->move_arg = 2;
  Anim_UpdateDribbleState(handler);
  EXPECT_EQ(s->queued_move, 3);
  EXPECT_EQ(s->queued_move_argument, 2);
  EXPECT_EQ(handler->controller->requested_move, 0) << "held back, not issued twice";

  Anim_StepPlayers();
  EXPECT_EQ(s->desc, &ANIM_STATE_DRIBBLE) << "locked: the pass waits";
  EXPECT_EQ(s->queued_move, 3);

  // Nothing is requested anew here; dropping the lock is enough for the player pass to issue the
  // queued move and empty the queue.
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_StepPlayers();
  EXPECT_EQ(s->queued_move, 0);
  EXPECT_EQ(s->desc, Anim_GetMoveState(3)) << "issued by the player pass once unlocked";
}

// The normal step duels the handler with his partner: a requested move 75
// against a defender who is an on-court player draws outcome 1 or 2 with
// its selection bits; a partner who is not a player, or none, gives
// outcome 1 without bits. The row advance reads all three in the situation.
TEST_F(DRIBBLE_STATE_TEST, NormalStepDuelsThePartnerForTheRowAdvance) {
  GAME_ACTOR* referee = nullptr;
  // A referee has an animation state but is not a player, which makes him a partner the duel must
  // turn down for his kind rather than for a missing state.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && !referee; a = a->next_actor)
    if (a->kind == ACTOR_KIND_REFEREE && a->anim_state) referee = a;
  ASSERT_NE(referee, nullptr);
  EnterDribble(3);
  struct CASE {
    GAME_ACTOR* partner;
    bool duels;
  } cases[] = {{defender, true}, {referee, false}, {nullptr, false}};
  for (const CASE& c : cases) {
    Anim_DribbleWords(handler)->pair.partner_link = c.partner;
    handler->controller->stick_magnitude = 1.0f;
    handler->controller->stick_angle = 0;  // along the standing handler's heading
    handler->controller->requested_move = 75;
    // Cleared on each pass, so values from the previous partner cannot satisfy the checks if the
    // row advance is not reached.
    world.advanced = {};
    Anim_UpdateDribbleState(handler);
    const uint32_t bits = static_cast<uint32_t>(world.advanced.words[0]);
    const uint32_t selection = static_cast<uint32_t>(world.advanced.words[1]);
    const int32_t outcome = world.advanced.words[2];
    EXPECT_EQ(bits, 0x4000u) << "move 75 asks the move";
    EXPECT_EQ(Anim_DribbleWords(handler)->duel.partner, c.partner);
    if (c.duels) {
      ASSERT_TRUE(outcome == 1 || outcome == 2);
      // The mask covers bits 7 to 9. Outcome 1 sets bits 8 and 9 (0x300) and outcome 2 sets bits 7
      // and 9 (0x280). The outcome is drawn, so either is accepted, but the bits must match the
      // one that came up.
      EXPECT_EQ(selection & 0x380u, outcome == 1 ? 0x300u : 0x280u);
    } else {
      EXPECT_EQ(outcome, 1);
      EXPECT_EQ(selection & 0x380u, 0u) << "no outcome bits without two players";
    }
  }
}

// A hand-over value waiting for the next row is the pending partner
// animation; a queued request of the old pair does not follow into a new one.
TEST_F(DRIBBLE_STATE_TEST, DuelScratchStartsClearForANewPartner) {
  EnterDribble(3);
  ANIM_DRIBBLE_WORDS* w = Anim_DribbleWords(handler);
  handler->controller->stick_magnitude = 1.0f;
  handler->controller->stick_angle = 0;
  w->pair.partner_link = defender;
  // A nonzero hand-over value turns into request bit 0x400000. This first update also records the
  // defender as the duel's partner, so that the later change of partner is noticed.
  w->partner_row_value = 5;
  Anim_UpdateDribbleState(handler);
  EXPECT_EQ(static_cast<uint32_t>(world.advanced.words[0]), 0x400000u);
  // The hand-over value has to go back to zero, or it would raise its request again and hide what
  // the new partner does to the queued one.
  w->partner_row_value = 0;
  w->duel.pending_request = 0x4000u;  // queued in the old pair (kind 0's mask takes 0x100000 only)
  w->duel.entry = nullptr;
  w->duel.gesture_word = 3;
  // The link alone changes, with no new state entry, so the clearing checked below is done by the
  // update itself when it finds a different partner.
  w->pair.partner_link = Slot(Away(), 2);
  Anim_UpdateDribbleState(handler);
  EXPECT_EQ(w->duel.partner, Slot(Away(), 2));
  EXPECT_EQ(w->duel.pending_request, 0u);
  EXPECT_EQ(w->duel.gesture_word, 0) << "the new pair starts clear";
  EXPECT_EQ(static_cast<uint32_t>(world.advanced.words[0]), DRIBBLE_REQ_KEEP);
}

TEST_F(DRIBBLE_STATE_TEST, HandlerWithoutTheBallLeavesOnlyFromABounceRow) {
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  // Without the ball a hold row keeps the handler in the dribble. A bounce row ends it at once,
  // even under a move lock, which is removed on the way out.
  EnterDribble(ANIM_DRIBBLE_ROW_HOLD);
  Anim_UpdateDribbleState(handler);
  EXPECT_EQ(handler->anim_state->desc, &ANIM_STATE_DRIBBLE);
  EnterDribble(ANIM_DRIBBLE_ROW_BOUNCE);
  handler->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Anim_UpdateDribbleState(handler);
  EXPECT_NE(handler->anim_state->desc, &ANIM_STATE_DRIBBLE);
  EXPECT_EQ(handler->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

TEST_F(DRIBBLE_STATE_TEST, BackDownByDistanceToTheBasket) {
  // At 900 the handler is inside the 914.4 limit and backs down against the defender. At 920 he is
  // just beyond it and goes into the post alone. At 150 he is too near the basket, and the choice
  // service is not even asked.
  struct CASE {
    float distance;
    bool starts;
    bool with_defender;
  } cases[] = {{900.0f, true, true}, {920.0f, true, false}, {150.0f, false, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.distance);
    world.chosen_with.clear();
    Player_ClearPostStartedThisFrame();
    // The first case leaves the defender in the post defence state. He is put back here, or the
    // second case would find him there and fail its check that a free back-down leaves him alone.
    Anim_SwitchState(defender, &ANIM_STATE_MOVE);
    EnterDribble(ANIM_DRIBBLE_ROW_BOUNCE);
    AtDistance(c.distance);
    handler->controller->requested_move = ANIM_DRIBBLE_BACK_DOWN_MOVE;
    Anim_UpdateDribbleState(handler);
    ANIM_STATE* s = handler->anim_state;
    if (!c.starts) {
      EXPECT_TRUE(world.chosen_with.empty()) << "nothing is even chosen";
      EXPECT_EQ(s->desc, &ANIM_STATE_DRIBBLE);
      continue;
    }
    // This has to be an assertion that stops the test, because the lines below read the post words
    // of whatever state the handler is in.
    ASSERT_EQ(s->desc, &Player_PostState);
    EXPECT_EQ(world.chosen_with.at(0), c.with_defender ? defender : nullptr);
    EXPECT_TRUE(s->state_flags & ANIM_STATE_MOVE_LOCK);
    EXPECT_EQ(Anim_PostWords(s)->post_from_drive, c.with_defender ? 1 : 0) << "the distance flag";
    EXPECT_EQ(handler->body->priority, ANIM_BACK_DOWN_HANDLER_PRIORITY);
    EXPECT_EQ(Player_GetPostStartedThisFrame(), 1) << "the running mark";
    if (c.with_defender) {
      EXPECT_EQ(defender->anim_state->desc, &Player_PostDefenceState);
      EXPECT_EQ(Anim_PostWords(s)->post_opponent, defender);
      EXPECT_EQ(Anim_PostWords(defender->anim_state)->post_opponent, handler);
      // The defender's clock is set ten seconds before the current time, not to the time of entry.
      EXPECT_FLOAT_EQ(Anim_PostWords(defender->anim_state)->post_clock, GameTimer_GetRootSeconds() - 10.0f);
      EXPECT_EQ(defender->body->priority, ANIM_BACK_DOWN_DEFENDER_PRIORITY);
    } else {
      EXPECT_NE(defender->anim_state->desc, &Player_PostDefenceState);
      EXPECT_EQ(Anim_PostWords(s)->post_opponent, nullptr);
    }
  }
}

TEST_F(DRIBBLE_STATE_TEST, BackDownRetriesWithoutTheDefenderAndKeepsOneAFrame) {
  AtDistance(600.0f);
  world.side_test = 1;
  // With the choice refused, the service is asked twice, first with the defender and then without
  // him. At 600 the handler is inside the distance limit, so the second try has no offset either.
  world.choose = 0;
  handler->controller->requested_move = ANIM_DRIBBLE_BACK_DOWN_MOVE;
  Anim_UpdateDribbleState(handler);
  ASSERT_EQ(world.chosen_with.size(), 2u);
  EXPECT_EQ(world.chosen_with[0], defender);
  EXPECT_EQ(world.offsets[0], 0) << "no offset with a defender";
  EXPECT_EQ(world.chosen_with[1], nullptr);
  EXPECT_EQ(world.offsets[1], 0) << "the distance flag keeps the offset at 0";

  // Beyond 914.4 the free back-down turns by the side: 34 degrees, 60 wide.
  world.chosen_with.clear();
  world.offsets.clear();
  world.choose = 1;
  AtDistance(1000.0f);
  // The test is strict, so a product of zero counts as the negative side. AtDistance puts the
  // handler at x = 0, which gives -1 here.
  const int32_t sign = Player_GetAttackDirection(handler) * Player_GetX(handler) > 0.0f ? 1 : -1;
  // No request is written for this update, so the one from the refused attempt must still stand.
  // Beyond the limit the defender is left out from the start, hence a single choice.
  Anim_UpdateDribbleState(handler);
  ASSERT_EQ(world.offsets.size(), 1u);
  EXPECT_EQ(world.offsets[0], sign * ANIM_BACK_DOWN_OFFSET_NARROW);
  EXPECT_EQ(handler->anim_state->desc, &Player_PostState);

  // Leaving the post state ends the back-down; while another one runs no
  // new one starts.
  EnterDribble(ANIM_DRIBBLE_ROW_BOUNCE);
  EXPECT_EQ(Player_GetPostStartedThisFrame(), 0);
  // The mark is raised by hand to stand for another back-down in progress. The request that
  // follows must be stopped before a choice is asked for.
  Player_MarkPostStarted();
  handler->controller->requested_move = ANIM_DRIBBLE_BACK_DOWN_MOVE;
  world.chosen_with.clear();
  Anim_UpdateDribbleState(handler);
  EXPECT_TRUE(world.chosen_with.empty()) << "a back-down already runs";
}

TEST_F(DRIBBLE_STATE_TEST, EventTrackFiresEachRepeatOnceAsItsFrameComes) {
  clip_fixture::WINDOW_CLIP clip{clip_fixture::Plain(31)};
  // Two repeats at 60 a second from frame 6: 0.1 s and 0.1167 s.
  const ANIM_DRIBBLE_TRACK_ROW track[] = {
      {0, 0, 0, 2u << 9, 6, 0, 7, 10},
      {0, 3, 0, 1u << 9, 6, 0, 0, 0},                   // a phase row
      {0, 0, 0, 1u << 9, 6, ANIM_DRIBBLE_SIT_KIND3, 9, 0},  // its condition fails
  };
  row.track = track;
  // The repeat count sits from bit 9 upwards in the fourth field, so the first row fires twice and
  // the others once at most. All three start at frame 6, which is 0.1 s at 60 a second.
  row.track_count = 3;
  row.phase_value = -1;
  ANIM_DRIBBLE_WORDS* w = Anim_DribbleWords(handler);
  w->phase = 1;
  ANIM_DRIBBLE_SITUATION sit = Anim_BuildDribbleSituation(handler);
  EXPECT_EQ(sit.flags & ANIM_DRIBBLE_SIT_KIND3, 0u);

  // Each call looks ahead by the step it is given. From 0.05 it reaches 0.067 and finds nothing.
  // From 0.09 it reaches 0.107 and finds the first repeat at 0.1. From 0.105 it reaches 0.122,
  // which takes in the second at 0.1167 but no longer the first. That is how a repeat fires once
  // although the calls overlap.
  PlayClip(clip.Clip(), 0.05f);
  EXPECT_EQ(Anim_RunDribbleEventTrack(handler, w, 1.0f / 60.0f, &sit), 0) << "not yet";
  PlayClip(clip.Clip(), 0.09f);
  EXPECT_EQ(Anim_RunDribbleEventTrack(handler, w, 1.0f / 60.0f, &sit), 1);
  EXPECT_EQ(world.callbacks, (std::vector<int32_t>{7, 10}));
  EXPECT_EQ(world.phases, (std::vector<int32_t>{-1, 3})) << "the old phase's exit, then the new one's entry";
  PlayClip(clip.Clip(), 0.105f);
  Anim_RunDribbleEventTrack(handler, w, 1.0f / 60.0f, &sit);
  EXPECT_EQ(world.callbacks, (std::vector<int32_t>{7, 10, 7, 12})) << "the second repeat: argument + 2";
  EXPECT_EQ(world.phases.size(), 2u) << "the phase is already 3";
  EXPECT_EQ(w->last_callback_value, 7);
}

TEST_F(DRIBBLE_STATE_TEST, SituationFlags) {
  const float dir = static_cast<float>(Player_GetAttackDirection(handler));
  Place(handler, dir * 300.0f, dir * (ACTOR_BASKET_Z - 500.0f));
  handler->physics->facing = dir > 0 ? 0 : 0x8000;  // facing the basket
  // Only the row's kind is changed, not the pair's, so the kind 3 flag follows the row. The flags
  // are compared as a whole, which also proves that no other flag is set.
  row.kind = 3;
  ANIM_DRIBBLE_SITUATION sit = Anim_BuildDribbleSituation(handler);
  EXPECT_EQ(sit.flags, ANIM_DRIBBLE_SIT_BASKET_AHEAD | ANIM_DRIBBLE_SIT_STRONG_SIDE | ANIM_DRIBBLE_SIT_KIND3 |
                           ANIM_DRIBBLE_SIT_NO_ROW_TEST | ANIM_DRIBBLE_SIT_NEAR);
  // Everything is mirrored: the other side of the court, a half turn of the facing, and 1300
  // instead of 500 short of the basket along z.
  Place(handler, -dir * 300.0f, dir * (ACTOR_BASKET_Z - 1300.0f));
  handler->physics->facing ^= 0x8000;
  row.kind = 25;
  sit = Anim_BuildDribbleSituation(handler);
  EXPECT_EQ(sit.flags, ANIM_DRIBBLE_SIT_BASKET_BEHIND | ANIM_DRIBBLE_SIT_WEAK_SIDE | ANIM_DRIBBLE_SIT_NO_ROW_TEST |
                           ANIM_DRIBBLE_SIT_FAR);
}

TEST_F(DRIBBLE_STATE_TEST, MarkedWindowTurnsOnlyBetweenItsEvents) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{146, 0.2f, {}}, {147, 0.6f, {}}};
  clip_fixture::WINDOW_CLIP clip{d};
  ANIM_DRIBBLE_WORDS* w = Anim_DribbleWords(handler);
  row.target_heading = 0x1000;
  handler->physics->facing = 0;
  PlayClip(clip.Clip(), 0.1f);
  Anim_TurnInMarkedWindow(handler, w);
  PlayClip(clip.Clip(), 0.7f);
  Anim_TurnInMarkedWindow(handler, w);
  EXPECT_EQ(world.turns, 0) << "before the window and after it closed";

  // At 0.4 s, between the events at 0.2 and 0.6, the turn gets the 0.2 s left until the closing
  // event. The facing is 0, so the full target of 0x1000 remains to be turned.
  PlayClip(clip.Clip(), 0.4f);
  Anim_TurnInMarkedWindow(handler, w);
  EXPECT_EQ(world.turns, 1);
  EXPECT_EQ(world.turn_angle, 0x1000) << "a clip without root turn leaves the whole target";
  EXPECT_NEAR(world.turn_window, 0.2f, 1e-5f);

  row.kind = 6;
  // The service's answer is set to 0x3000, and less the stored 0x1000 the turn is 0x2000. That
  // differs from both inputs, so an angle passed through unchanged would show.
  world.turn_angle = 0x3000;
  handler->anim_state->stored_facing = 0x1000;
  Anim_TurnInMarkedWindow(handler, w);
  EXPECT_EQ(world.turn_angle, 0x2000) << "kinds 4, 6, 7: the pair's turn angle minus the stored facing";
}

TEST_F(DRIBBLE_STATE_TEST, RowMarkRaisesAttentionAndSetsTheBallsChanceBit) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  row.flag_byte = 1;
  row.value = 4;
  row.phase_value = 2;
  world.chance = 1;
  Anim_SetRowMark(handler, &row);
  EXPECT_TRUE(handler->anim_state->flag_word1 & ANIM_ATTENTION_REQUESTED);
  EXPECT_EQ(Anim_IsCommitMarkRaised(), 1);
  EXPECT_TRUE(ball->flags & ANIM_BALL_FLAG_ROW_CHANCE);
  // The same row is marked again with the chance failing, which must clear the bit left by the
  // first call and not just refrain from setting it.
  world.chance = 0;
  Anim_SetRowMark(handler, &row);
  EXPECT_FALSE(ball->flags & ANIM_BALL_FLAG_ROW_CHANCE);
  Ball_SetHolder(ball, nullptr);
  Anim_SetRowMark(handler, &row);
  EXPECT_EQ(world.control_values, (std::vector<int32_t>{2, 2, 4})) << "the phase value with the ball, else the row's";
}

TEST_F(DRIBBLE_STATE_TEST, FinishContinuesTheDribbleOrHandsBack) {
  // Both hand modes start nonzero, so the first half can show that continuing leaves them alone
  // and the second that handing back clears the two of them.
  handler->anim_state->hand_modes[0] = handler->anim_state->hand_modes[1] = 5;
  world.continue_dribble = 1;
  Anim_FinishDribbleState(handler, nullptr);
  EXPECT_EQ(handler->anim_state->desc, &ANIM_STATE_DRIBBLE);
  EXPECT_EQ(handler->anim_state->hand_modes[0], 5);
  world.continue_dribble = 0;
  handler->controller->requested_move = 0;
  Anim_FinishDribbleState(handler, nullptr);
  EXPECT_EQ(handler->anim_state->hand_modes[0], 0);
  EXPECT_EQ(handler->anim_state->hand_modes[1], 0);
  EXPECT_NE(handler->anim_state->desc, &ANIM_STATE_DRIBBLE) << "the state of the requested move";
}

}  // namespace dribble_state_test
