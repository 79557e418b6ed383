// A human's moves in the program's match: user 0 plays in live play of a
// default match, and his scripted presses run through his control
// machine, the program's gameplay answers and the gameplay step. Each
// move is also played without the press from the same seed, so what
// follows is the press's doing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/player_call.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/states/dribble_transitions.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/arena/control/control_machine.h"
#include "presentation/arena/control/control_world.h"
#include "tests/shell/match/default_match.h"

namespace user_moves_match_test {
namespace {

using default_match::DEFAULT_MATCH;

constexpr float kDt = 1.0f / 60.0f;
constexpr uint32_t kSeed = 3;
uint32_t g_held = 0;
float g_axis[2] = {};  // user 0's first stick, x and y
// The default profile's slot bits: column 40 (the team-mate selection) bit
// 7; columns 34..38 (court slots 1..5) bits 2, 3, 4, 5, 8; column 8 (the
// shot) bit 4; column 1 bit 9; column 18 bit 6.
constexpr uint32_t kSelection = 1u << 7;
constexpr uint32_t kSlotBits[5] = {1u << 2, 1u << 3, 1u << 4, 1u << 5, 1u << 8};
constexpr uint32_t kShot = 1u << 4;
constexpr uint32_t kAction1 = 1u << 9;
constexpr uint32_t kAction18 = 1u << 6;
constexpr uint32_t kAction10 = 1u << 5;
constexpr uint32_t kAction29 = 1u << 6;  // column 29 shares column 18's bit
constexpr int32_t kShootingCategory = 39;
constexpr int32_t kShotInFlight = 3;
constexpr int32_t kPassInFlight = 5;

KZUSER_INPUT_SERVICES Services() {
  KZUSER_INPUT_SERVICES s{};
  s.slot_has_device = [](int32_t slot) { return slot == 0 ? 1 : 0; };
  s.slot_held = [](int32_t slot) { return slot == 0 ? g_held : 0u; };
  s.slot_axis = [](int32_t slot, int32_t channel) { return slot == 0 && channel < 2 ? g_axis[channel] : 0.0f; };
  s.first_actor = &Actor_GetFirstPlayer;
  s.next_actor = [](GAME_ACTOR* a) { return Actor_GetNextOfKind(a); };
  s.actor_controller = [](GAME_ACTOR* a) { return Actor_GetController(a); };
  s.gameplay_time = &GameTimer_GetRootSeconds;
  s.ball_holder = &Rules_GetBallHolder;
  s.reset_machines = &Controller_ResetMachines;
  s.build_machine = &Controller_BuildMachine;
  s.free_machine = &Controller_FreeUserMachine;
  s.run_states = &Controller_RunStates;
  return s;
}

// One press pattern: the buttons held in each frame (a frame past the list
// holds nothing).
struct PRESSES {
  std::vector<uint32_t> frames;
  uint32_t At(size_t f) const { return f < frames.size() ? frames[f] : 0u; }
};

class USER_MOVES_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Release();
    match_fixture::GAME_START_TEST::TearDown();
  }
  static void Release() {
    g_held = 0;
    g_axis[0] = g_axis[1] = 0.0f;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (p->controller) p->controller->user_slot = -1;
    Controller_StartMatchInput();
    Controller_SetUserInputServices(nullptr);
    Controller_SetWorldServices(nullptr);
    GameMode_ResetUserSetups();
  }
  // The seeded default match to live play; user 0 takes the holder, or
  // with off_ball his first on-court team-mate. Null: no live holder.
  static GAME_ACTOR* UserPlayer(bool off_ball) {
    GameMode_ResetUserSetups();
    GAME_ACTOR* h = DEFAULT_MATCH::ToLiveHolder(kSeed);
    if (!h) return nullptr;
    GAME_ACTOR* p = off_ball ? Mate(h) : h;
    static const KZUSER_INPUT_SERVICES services = Services();
    Controller_SetUserInputServices(&services);
    Controller_InstallWorldServices();
    GameMode_SetUserSide(0, h->team == Home() ? 1 : 2);
    Actor_AssignToUser(p, 0);
    Actor_RefreshControlMode(p);
    Controller_StartMatchInput();
    return p;
  }
  static void Frame(uint32_t held) {
    g_held = held;
    Controller_UpdateUserInput(kDt);
    DEFAULT_MATCH::Step();
  }
  static GAME_ACTOR* Mate(GAME_ACTOR* h) {
    for (GAME_ACTOR* a = h->team->first_player; a; a = Actor_GetNextTeammate(a))
      if (a != h && Actor_GetCourtSlot(a) > 0) return a;
    return nullptr;
  }
  // The holder 400 cm out from the basket he attacks, his back to it, and
  // his man 70 cm nearer it, both at rest: answers his man.
  static GAME_ACTOR* SetUpPost(GAME_ACTOR* h) {
    GAME_ACTOR* d = Rules_GetState()->defence->first_player;
    while (d && Actor_GetCourtSlot(d) != Actor_GetCourtSlot(h)) d = Actor_GetNextTeammate(d);
    if (!d) return nullptr;
    const float dir = static_cast<float>(Player_GetAttackDirection(h));
    Place(h, 0.0f, dir * (1274.445f - 400.0f));
    Place(d, 0.0f, dir * (1274.445f - 330.0f));
    const int32_t away = (Rules_GetAngleToBasket(h) + 0x8000) & 0xFFFF;
    for (GAME_ACTOR* a : {h, d}) {
      a->physics->facing = away;
      Anim_SetHeading(a->anim_player, away);
    }
    return d;
  }
  // Plays the presses for n frames; the moves user 0's record requested,
  // in order, go to moves.
  static void Play(const PRESSES& p, size_t n, std::vector<int32_t>* moves = nullptr) {
    for (size_t f = 0; f < n; ++f) {
      Frame(p.At(f));
      const int32_t m = Controller_GetActionRecord(0)->requested_move;
      if (moves && m) moves->push_back(m);
    }
  }
};

// The team-mate selection then a court slot's button: move 10 to that
// slot, and gameplay throws the pass and the team-mate catches it.
TEST_F(USER_MOVES_MATCH, ASelectedSlotsPassLeavesTheUsersHandsAndItsTeamMateCatchesIt) {
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = UserPlayer(false);
    ASSERT_NE(h, nullptr);
    GAME_ACTOR* mate = Mate(h);
    const int32_t slot = Actor_GetCourtSlot(mate);
    PRESSES p{{0, 0, 0}};
    if (press) p.frames.insert(p.frames.end(), {kSelection, 0, kSlotBits[slot - 1]});
    std::vector<int32_t> moves;
    GAME_BALL* ball = Ball_GetCurrentBall();
    bool passed = false;
    for (size_t f = 0; f < 90 && !passed; ++f) {
      Play(PRESSES{{p.At(f)}}, 1, &moves);
      passed = ball->state == kPassInFlight && ball->receiver == mate;
    }
    EXPECT_EQ(passed, press) << "the pass flies to the chosen team-mate only after the presses";
    if (!press) continue;
    EXPECT_EQ(moves, std::vector<int32_t>{10});
    EXPECT_EQ(h->controller->move_arg, slot);
    for (int32_t f = 0; f < 90 && ball->holder != mate; ++f) Frame(0);
    EXPECT_EQ(ball->holder, mate) << "caught";
    Release();
  }
}

// Column 8 held past 0.15 s: a shot move of the situation table, its
// release on letting go; gameplay enters a shooting state and the ball
// flies.
TEST_F(USER_MOVES_MATCH, AHeldShotButtonShootsOnRelease) {
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = UserPlayer(false);
    ASSERT_NE(h, nullptr);
    PRESSES p{{0, 0, 0}};
    if (press) p.frames.insert(p.frames.end(), 20, kShot);
    std::vector<int32_t> moves;
    GAME_BALL* ball = Ball_GetCurrentBall();
    bool shooting = false, flying = false;
    for (size_t f = 0; f < 120 && !flying; ++f) {
      Play(PRESSES{{p.At(f)}}, 1, &moves);
      shooting = shooting || Anim_GetStateCategory(h) == kShootingCategory;
      flying = ball->state == kShotInFlight && ball->last_holder == h;
    }
    EXPECT_EQ(shooting, press);
    EXPECT_EQ(flying, press);
    if (!press) continue;
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_TRUE(moves[0] == 17 || (moves[0] >= 20 && moves[0] <= 41)) << moves[0];
    EXPECT_EQ(moves[1], 18) << "the release";
    Release();
  }
}

// A quick tap of column 1 (not facing up): move 80, which the holder's
// dribble takes as a dribble move: his dribble entry becomes a move kind.
TEST_F(USER_MOVES_MATCH, ATapOfColumnOneStartsADribbleMove) {
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = UserPlayer(false);
    ASSERT_NE(h, nullptr);
    PRESSES p{{0, 0, 0}};
    if (press) p.frames.insert(p.frames.end(), {kAction1, kAction1, kAction1});
    std::vector<int32_t> moves;
    int32_t kind = -1;
    for (size_t f = 0; f < 30; ++f) {
      Play(PRESSES{{p.At(f)}}, 1, &moves);
      const DRIBBLE_SCRATCH* d = TeamAI_DribbleScratch(h->anim_state);
      if (h->anim_state->desc == &DRIBBLE_STATE && d->entry && TeamAI_IsDribbleMoveKind(d->entry->kind))
        kind = d->entry->kind;
    }
    if (!press) {
      EXPECT_EQ(kind, -1) << "no dribble move of its own";
      continue;
    }
    EXPECT_EQ(moves, std::vector<int32_t>{80});
    EXPECT_NE(kind, -1) << "the dribble played a move";
    Release();
  }
}

// Off the ball, column 18: move 98, the team's play call for the user's
// court slot; the offence's coach record takes the call into the set-play
// phase.
TEST_F(USER_MOVES_MATCH, OffTheBallColumnEighteenCallsAPlayTheOffenceTakesUp) {
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press);
    DEFAULT_MATCH match;
    GAME_ACTOR* p = UserPlayer(true);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->controller->mode, 1) << "the without-ball mode";
    const uint32_t word = (static_cast<uint32_t>(Actor_GetCourtSlot(p)) << 20) | 0x33u;
    std::vector<int32_t> moves;
    Play(PRESSES{{0, 0, 0, press ? kAction18 : 0u}}, 6, &moves);
    const TeamCoachRecord* coach = p->team->control;
    ASSERT_NE(coach, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(coach->called_play) == word, press);
    if (!press) continue;
    EXPECT_EQ(moves, std::vector<int32_t>{98});
    EXPECT_EQ(coach->phase, 3) << "the set play";
    Release();
  }
}

// User 0's first stick pushed toward a court heading (the input layer's
// heading is atan2(-x, y)).
void PushStick(int32_t heading, float magnitude) {
  const float rad = static_cast<float>(heading) * 9.58738e-5f;
  g_axis[0] = -std::sin(rad) * magnitude;
  g_axis[1] = std::cos(rad) * magnitude;
}

// Column 10 in free movement: move 53, and gameplay posts the holder up on
// his man (the post and post-defence states, linked both ways). Without
// the press both stay in free movement.
TEST_F(USER_MOVES_MATCH, ColumnTenPostsTheHolderUpOnHisMan) {
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = UserPlayer(false);
    ASSERT_NE(h, nullptr);
    GAME_ACTOR* d = SetUpPost(h);
    ASSERT_NE(d, nullptr);
    std::vector<int32_t> moves;
    Play(PRESSES{{0, 0, 0, press ? kAction10 : 0u}}, 8, &moves);
    EXPECT_EQ(h->anim_state->desc == &Player_PostState, press);
    EXPECT_EQ(d->anim_state->desc == &Player_PostDefenceState, press);
    if (!press) {
      EXPECT_TRUE(moves.empty());
      continue;
    }
    EXPECT_EQ(moves, std::vector<int32_t>{53});
    EXPECT_EQ(Anim_PostWords(h->anim_state)->post_opponent, d);
    EXPECT_EQ(Anim_PostWords(d->anim_state)->post_opponent, h);
    EXPECT_EQ(h->anim_state->backdown.contact_opponent, d);
    Release();
  }
}

// A holder posted up by column 10 and facing up on his man: column 10
// again with the stick pushed is the angle move of the stick's sector
// (57..60) in place of the post-up, and the back-down plays it as a post
// move on the defender (contact slot 16). The same frames without the
// press play nothing.
TEST_F(USER_MOVES_MATCH, FacingUpInThePostColumnTenWithTheStickPlaysAnAngleMove) {
  DEFAULT_MATCH match;
  GAME_ACTOR* h = UserPlayer(false);
  ASSERT_NE(h, nullptr);
  GAME_ACTOR* d = SetUpPost(h);
  ASSERT_NE(d, nullptr);
  Play(PRESSES{{0, 0, 0, kAction10}}, 8);
  ASSERT_EQ(h->anim_state->desc, &Player_PostState) << "posted up by the press";
  ASSERT_EQ(Anim_PostWords(h->anim_state)->post_opponent, d);
  // Facing up on his man (the face-up flag on the back-down's step slot
  // 4), the stick at 0.6 to one side of the basket line: enough for the
  // angle sectors, short of the stance's own turn at 0.7.
  h->anim_state->backdown.contact_slot = 4;
  d->anim_state->backdown.contact_slot = 4;
  h->anim_state->backdown.contact_flags |= ANIM_CONTACT_FACE_UP;
  ASSERT_EQ(MultiAnim_IsInFaceUpHold(h), 1);
  PushStick(Rules_GetAngleToOwnBasket(h) + 0x5000, 0.6f);
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press);
    std::vector<int32_t> moves;
    Play(PRESSES{{0, press ? kAction10 : 0u, 0, 0}}, 4, &moves);
    if (!press) {
      EXPECT_TRUE(moves.empty());
      EXPECT_EQ(MultiAnim_IsInFaceUpHold(h), 1) << "still facing up";
      continue;
    }
    EXPECT_EQ(moves, std::vector<int32_t>{57}) << "the sector 20480 off his basket's heading, not the post-up 53";
    EXPECT_EQ(Anim_GetStateCategory(h), 0x24);
    EXPECT_EQ(h->anim_state->backdown.contact_slot, 16) << "the post move's contact";
  }
}

// With a team-mate's call for the ball on offer (as his own user's machine
// records it), the holder's column 29 held past 0.3 s asks for the call
// (move 102) and, released, answers it: gameplay records the user's call
// (102, the call naming no target) for the caller. The machine's state
// test reads the team-mate's call: the caller's slot column then asks for
// the caller's move 6. Without the team-mate's call neither happens.
TEST_F(USER_MOVES_MATCH, AHoldersCallAnswersATeamMatesCallAndTheMachineReadsIt) {
  for (const bool offered : {false, true}) {
    SCOPED_TRACE(offered);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = UserPlayer(false);
    ASSERT_NE(h, nullptr);
    GAME_ACTOR* mate = Mate(h);
    ASSERT_NE(mate, nullptr);
    // Column 29 is live only where the user may use the clipboard, which a
    // match without its presentation never starts.
    static CONTROL_WORLD_SERVICES world;
    world = *Controller_GetWorldServices();
    world.can_use_clipboard = [](int32_t) { return 1; };
    Controller_SetWorldServices(&world);
    if (offered) Player_RequestCall(mate, 102);
    std::vector<int32_t> moves;
    PRESSES p{{0, 0}};
    p.frames.insert(p.frames.end(), 30, kAction29);
    Play(p, 34, &moves);
    const PLAYER_CALL_RECORD* mine = Player_FindCall(h);
    EXPECT_EQ(mine != nullptr, offered) << "the user's call is recorded only as an answer";
    if (offered) {
      EXPECT_EQ(moves, std::vector<int32_t>{102}) << "the held call";
      EXPECT_EQ(mine->code, 102);
      EXPECT_EQ(mine->target, mate);
      EXPECT_EQ(Player_IsCalling(mate), 1);
    }
    moves.clear();
    // A second and more of nothing, then the caller's slot column.
    PRESSES slot{std::vector<uint32_t>(64, 0u)};
    slot.frames.push_back(kSlotBits[Actor_GetCourtSlot(mate) - 1]);
    Play(slot, 66, &moves);
    EXPECT_EQ(Player_FindCall(h), nullptr) << "the user's call ends a second after the answer";
    const bool caller_move = !moves.empty() && moves.front() == 6;
    EXPECT_EQ(caller_move, offered) << "the caller's move first";
    Release();
  }
}

}  // namespace
}  // namespace user_moves_match_test
