#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/floor_spot_fixture.h"
#include "tests/support/match_fixture.h"

namespace passer_follow_up_test {

class PasserFollowUp : public floor_spot_fixture::FLOOR_SPOT_TEST {
 protected:
  void SetUp() override {
    FLOOR_SPOT_TEST::SetUp();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Util_GetGameRandomGenerator().Seed(121);
  }
  // Rolls out of n tries from the passer at one spot to a posted receiver.
  int32_t Rolls(int32_t passer_spot, int32_t receiver_spot, int32_t n) {
    GAME_ACTOR* p = Slot(Home(), 1);
    GAME_ACTOR* r = Slot(Home(), 5);
    AtSpot(p, passer_spot, false);
    AtSpot(r, receiver_spot, false);
    TeamAI_GetSlotRecord(r)->post_mark = 1;
    int32_t rolls = 0;
    for (int32_t i = 0; i < n; ++i) {
      Behavior_ClearStack(p);
      rolls += CourtEval_TryPostCutFollowUp(p, r);
    }
    return rolls;
  }
};

TEST_F(PasserFollowUp, AWingPassIntoTheSamePostRollsAboutHalfTheTime) {
  const int32_t same = Rolls(6, 19, 400);
  EXPECT_GT(same, 150);
  EXPECT_LT(same, 250);
  EXPECT_EQ(Rolls(7, 19, 100), 0) << "across the court";
  CourtEval_SetFollowUpLock(1);
  EXPECT_EQ(Rolls(6, 19, 50), 0) << "the lock";
  CourtEval_SetFollowUpLock(0);
}

TEST_F(PasserFollowUp, TheAlternativeRollNeedsBothWithin457To914) {
  GAME_ACTOR* p = Slot(Home(), 1);
  GAME_ACTOR* r = Slot(Home(), 2);
  RosterRecord_SetAttribute(Actor_GetPlayerRow(p), 37, 100);  // always rolls when allowed
  const float basket = 1274.445f;
  struct CASE {
    float passer, receiver;
    int32_t rolls;
  };
  for (const CASE& c : {CASE{600.0f, 600.0f, 1}, CASE{450.0f, 600.0f, 0}, CASE{920.0f, 600.0f, 0},
                        CASE{600.0f, 450.0f, 0}, CASE{900.0f, 460.0f, 1}}) {
    Behavior_ClearStack(p);
    Place(p, 0.0f, basket - c.passer);
    Place(r, 0.0f, basket - c.receiver);
    EXPECT_EQ(CourtEval_TryRollAfterPass(p, r), c.rolls) << c.passer << " " << c.receiver;
  }
}

TEST_F(PasserFollowUp, AMateInAPostBehaviourIsNeverTheEntry) {
  GAME_ACTOR* p = Slot(Home(), 1);
  Place(p, 0.0f, 600.0f);
  for (int32_t slot = 2; slot <= 5; ++slot) {
    Place(Slot(Home(), slot), 900.0f, 0.0f);  // out of range
    RosterRecord_SetAttribute(Actor_GetPlayerRow(Slot(Home(), slot)), 34, 50);
  }
  GAME_ACTOR* q = Slot(Home(), 4);
  Place(q, 100.0f, 700.0f);
  EXPECT_EQ(CourtEval_FindPostEntryMate(p), q);
  Behavior_Push(q, &Behavior_LeaveLane);  // a fixed (post) behaviour
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(CourtEval_FindPostEntryMate(p), nullptr);
}

// The pass states against recording seams: what each step hands on, in
// order.
class PassStates : public match_fixture::MATCH_TEST {
 protected:
  struct CALL {
    char what;  // 'm' move hook, 'r' release state, 'c' receiver choice, 's' pass start
    GAME_ACTOR* actor;
    int32_t a, b;
    float value;
    const void* pointer;
  };
  static inline std::vector<CALL>* calls = nullptr;
  static inline GAME_ACTOR* chosen = nullptr;
  static inline GAME_ACTOR* refused = nullptr;
  static inline const int32_t kTarget = 11;
  std::vector<CALL> log;

  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    calls = &log;
    COURTEVAL_PASS_STATE_SEAMS seams{};
    seams.Ball_ChoosePassReceiver = [](GAME_ACTOR* a, int32_t move, int32_t arg, float value, const void* pointer,
                                       int32_t flag) {
      calls->push_back({'c', a, move, arg + flag * 1000, value, pointer});
      return chosen;
    };
    seams.MultiAnim_StartPass = [](GAME_ACTOR* a, GAME_ACTOR* r, uint32_t flags) {
      calls->push_back({'s', r, static_cast<int32_t>(flags), 0, 0.0f, a});
      return 1;
    };
    seams.Anim_EnterPassRelease = [](GAME_ACTOR* a) { calls->push_back({'r', a, 0, 0, 0.0f, nullptr}); };
    seams.Anim_GetPassTarget = [](GAME_ACTOR*, float* value, const void** pointer) {
      *value = 1.25f;
      *pointer = &kTarget;
    };
    CourtEval_SetPassStateSeams(&seams);
    MULTIANIM_PASS_CHECKS checks{};
    checks.can_pass_to = [](GAME_ACTOR*, GAME_ACTOR* r) { return r != refused ? 1 : 0; };
    MultiAnim_SetPassChecks(&checks);
  }
  void TearDown() override {
    CourtEval_SetPassStateSeams(nullptr);
    MultiAnim_SetPassChecks(nullptr);
    calls = nullptr;
    chosen = refused = nullptr;
    MATCH_TEST::TearDown();
  }
};

TEST_F(PassStates, PassToActorFlagsByMoveAndTheNamedReceiver) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 2);
  const uint32_t handle = Actor_GetHandle(mate);
  struct CASE {
    int32_t move;
    uint32_t argument;
    GAME_ACTOR* receiver;
    uint32_t flags;
  };
  for (const CASE& c : {CASE{2, handle, mate, 0x4u}, CASE{3, handle, mate, 0x8u}, CASE{4, handle, mate, 0x80u},
                        CASE{9, handle, mate, 0x10000u}, CASE{5, handle, mate, 0u}, CASE{1, handle, mate, 0u},
                        CASE{2, 42u, nullptr, 0x4u}, CASE{2, ACTOR_HANDLE_BASE | 0xFFFFFFu, nullptr, 0x4u}}) {
    log.clear();
    a->controller->requested_move = c.move;
    a->controller->move_arg = static_cast<int32_t>(c.argument);
    PASS_TO_ACTOR_STATE.enter(a);
    ASSERT_EQ(log.size(), 1u) << c.move;
    EXPECT_EQ(log[0].actor, c.receiver) << c.move;
    EXPECT_EQ(static_cast<uint32_t>(log[0].a), c.flags) << c.move;
  }
  log.clear();
  refused = mate;
  a->controller->move_arg = static_cast<int32_t>(handle);
  PASS_TO_ACTOR_STATE.enter(a);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].actor, nullptr) << "a receiver the pass checks refuse is dropped, the pass still starts";
  EXPECT_EQ(PASS_TO_ACTOR_STATE.id, 0x1f000000u);
}

TEST_F(PassStates, TheStoredPassStartsOnTheUpdateUnlessHeldAndAlwaysOnTheFinish) {
  GAME_ACTOR* a = Slot(Home(), 1);
  chosen = Slot(Home(), 3);
  static int32_t heard = -1;
  auto* const hook = a->controller->on_move_changed;
  a->controller->on_move_changed = [](ACTOR_CONTROLLER*, int32_t move) {
    heard = move;
    calls->push_back({'m', nullptr, move, 0, 0.0f, nullptr});
  };
  static const int32_t target = 7;
  const PASS_START_SCRATCH stored{1u, 0x80u, 4, 33, 2.5f, &target};
  auto arm = [&](uint32_t flag_word) {
    std::memcpy(a->anim_state->params, &stored, sizeof(stored));
    a->anim_state->flag_word = flag_word;
    a->controller->requested_move = 0;
    a->controller->move_arg = 0;
    log.clear();
  };
  arm(PASS_START_NO_RELEASE);
  EXPECT_EQ(PASS_START_STATE.update(a), 0);
  EXPECT_TRUE(log.empty()) << "the no-release flag holds the pass";
  PASS_START_STATE.finish(a, nullptr);
  ASSERT_EQ(log.size(), 4u) << "the finish starts it all the same";
  arm(0u);
  PASS_START_STATE.update(a);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].what, 'm');
  EXPECT_EQ(heard, 4);
  EXPECT_EQ(log[1].what, 'r') << "the state switches before the receiver is chosen";
  EXPECT_EQ(log[2].what, 'c');
  EXPECT_EQ(log[2].a, 4);
  EXPECT_EQ(log[2].b, 33 + 1000) << "the stored argument and the flag 1";
  EXPECT_EQ(log[2].value, 2.5f);
  EXPECT_EQ(log[2].pointer, &target);
  EXPECT_EQ(log[3].what, 's');
  EXPECT_EQ(log[3].actor, chosen);
  EXPECT_EQ(log[3].a, 0x80);
  EXPECT_EQ(a->controller->requested_move, 4);
  EXPECT_EQ(a->controller->move_arg, 33);
  a->controller->on_move_changed = hook;
  EXPECT_EQ(PASS_START_STATE.id, 0x01000000u);
  EXPECT_EQ(PASS_START_STATE.enter, nullptr);
}

TEST_F(PassStates, WithoutSeamsNothingStarts) {
  CourtEval_SetPassStateSeams(nullptr);
  GAME_ACTOR* a = Slot(Home(), 1);
  a->anim_state->flag_word = 0;
  const PASS_START_SCRATCH stored{1u, 0x4u, 2, 0, 0.0f, nullptr};
  std::memcpy(a->anim_state->params, &stored, sizeof(stored));
  PASS_START_STATE.update(a);
  EXPECT_EQ(a->controller->requested_move, 2) << "the controller still takes the stored move";
  EXPECT_TRUE(log.empty());
}

// A pass request: the move is the controller's, else the state's pending
// one; it starts at once, or with the no-release flag it is stored and the
// stored-pass state starts it.
TEST_F(PassStates, APassRequestStartsAtOnceOrIsStoredForTheStoredPassState) {
  GAME_ACTOR* a = Slot(Home(), 1);
  chosen = Slot(Home(), 4);
  struct CASE {
    int32_t requested, pending, move;
    uint32_t flags;
  };
  for (const CASE& c : {CASE{9, 0, 9, 0x10000u}, CASE{2, 4, 2, 0x4u}, CASE{0, 3, 3, 0x8u}, CASE{0, 4, 4, 0x80u},
                        CASE{0, -1, 0, 0u}, CASE{7, 0, 7, 0u}}) {
    for (const uint32_t held : {0u, PASS_START_NO_RELEASE}) {
      log.clear();
      const ANIM_STATE_DESC* before = a->anim_state->desc;
      a->controller->requested_move = c.requested;
      a->controller->move_arg = 21;
      a->anim_state->pending_move = c.pending;
      a->anim_state->flag_word = held;
      CourtEval_HandlePassRequest(a);
      if (!held) {
        ASSERT_EQ(log.size(), 2u) << c.requested << "/" << c.pending;
        EXPECT_EQ(log[0].what, 'c');
        EXPECT_EQ(log[0].a, c.move);
        EXPECT_EQ(log[0].b, 21 + 1000) << "the controller's argument and the flag 1";
        EXPECT_EQ(log[0].value, 1.25f);
        EXPECT_EQ(log[0].pointer, &kTarget);
        EXPECT_EQ(log[1].actor, chosen);
        EXPECT_EQ(static_cast<uint32_t>(log[1].a), c.flags);
        EXPECT_EQ(a->anim_state->desc, before) << "an immediate pass keeps the state";
        continue;
      }
      EXPECT_TRUE(log.empty()) << "a held request starts nothing yet";
      ASSERT_EQ(a->anim_state->desc, &PASS_START_STATE);
      PASS_START_SCRATCH stored;
      std::memcpy(&stored, a->anim_state->params, sizeof(stored));
      EXPECT_EQ(stored.stored & 1u, 1u);
      EXPECT_EQ(stored.flags, c.flags);
      EXPECT_EQ(stored.move, c.move);
      EXPECT_EQ(stored.argument, 21);
      EXPECT_EQ(stored.pointer, &kTarget);
      // The stored-pass state's finish starts it with what was stored.
      PASS_START_STATE.finish(a, nullptr);
      ASSERT_EQ(log.size(), 3u);
      EXPECT_EQ(log[1].a, c.move);
      EXPECT_EQ(log[1].value, 1.25f);
      EXPECT_EQ(static_cast<uint32_t>(log[2].a), c.flags);
    }
  }
  // Control mode 6 ignores the request.
  log.clear();
  const int32_t mode = a->controller->mode;
  a->controller->mode = 6;
  a->anim_state->flag_word = PASS_START_NO_RELEASE;
  const ANIM_STATE_DESC* before = a->anim_state->desc;
  CourtEval_HandlePassRequest(a);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(a->anim_state->desc, before);
  a->controller->mode = mode;
}

// In a started match the frame's animation pass runs the stored-pass
// state's update: the pass starts in the first frame, to the receiver the
// ball code names, with the stored flags.
using PassStatesInAMatch = match_fixture::GAME_START_TEST;

TEST_F(PassStatesInAMatch, TheFramesAnimationPassStartsTheStoredPass) {
  Util_GetGameRandomGenerator().Seed(121);
  Player_StartGame(1);
  GameType_SetState(10);
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  GAME_ACTOR* passer = home->first_player;
  static GAME_ACTOR* receiver = nullptr;
  static int32_t starts = 0;
  static uint32_t flags = 0;
  receiver = Actor_GetNextTeammate(passer);
  starts = 0;
  COURTEVAL_PASS_STATE_SEAMS seams{};
  seams.Ball_ChoosePassReceiver = [](GAME_ACTOR*, int32_t, int32_t, float, const void*, int32_t) { return receiver; };
  seams.MultiAnim_StartPass = [](GAME_ACTOR*, GAME_ACTOR* r, uint32_t f) {
    starts += r == receiver ? 1 : 0;
    flags = f;
    return 1;
  };
  CourtEval_SetPassStateSeams(&seams);
  ASSERT_EQ(Anim_SwitchState(passer, &PASS_START_STATE), 1);
  const PASS_START_SCRATCH stored{1u, 0x8u, 3, 0, 0.0f, nullptr};
  std::memcpy(passer->anim_state->params, &stored, sizeof(stored));
  passer->anim_state->flag_word &= ~PASS_START_NO_RELEASE;
  passer->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;  // the wind-up holds the state
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(flags, 0x8u);
  CourtEval_SetPassStateSeams(nullptr);
}

}  // namespace passer_follow_up_test
