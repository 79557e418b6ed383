#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/ball/pass_choice.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/court/post_up_start.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/pass_table_writer.h"

namespace post_up_start_test {

// What the post choice was asked with; a choice is found unless refused.
struct ASKED {
  GAME_ACTOR* defender;
  int32_t side, a, kind, angle;
};
struct WORLD {
  std::vector<ASKED> asked;
  bool refuse_with_defender = false;
  int32_t spin = 0;
  MULTIANIM_POST_CHOICE choice{};
  GAME_ACTOR* post_defender = nullptr;
  int32_t can_leave = 0;
};
WORLD w;

class POST_UP_START_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    w = WORLD{};
    o = StartLivePossession(7);
    holder = Slot(o, 1);
    defender = Slot(Rules_GetState()->defence, 1);
    ASSERT_TRUE(Anim_ActorHoldsBall(holder));
    PLAYER_POST_SERVICES s = Player_GetPostServices();
    s.MultiAnim_FindPostDefender = [](GAME_ACTOR*) { return w.post_defender; };
    s.MultiAnim_CanTurnToBasket = [](GAME_ACTOR*) { return w.spin; };
    s.MultiAnim_PickPostChoice = [](GAME_ACTOR*, GAME_ACTOR* d, int32_t side, int32_t a, int32_t kind, int32_t,
                                    int32_t angle) -> const MULTIANIM_POST_CHOICE* {
      w.asked.push_back({d, side, a, kind, angle});
      return d && w.refuse_with_defender ? nullptr : &w.choice;
    };
    s.MultiAnim_CanLeavePost = [](GAME_ACTOR*) { return w.can_leave; };
    s.MultiAnim_PlayPostChoice = nullptr;
    s.MultiAnim_AnnouncePost = nullptr;
    s.TeamAI_OnPostUp = nullptr;
    Player_SetPostServices(&s);
  }
  // The holder d cm from the basket he attacks (on the basket line), the
  // defender 60 cm nearer it; neither posting up.
  void At(float d) {
    Reset();
    const float dir = static_cast<float>(Actor_GetAttackDirection(o));
    Place(holder, 0.0f, dir * (1274.445f - d));
    Place(defender, 0.0f, dir * (1274.445f - d + 60.0f));
  }
  void Reset() {
    Player_ClearPostStartedThisFrame();
    // A post-up request left from the last start would start again in
    // the free-movement state's enter.
    holder->controller->requested_move = 0;
    for (GAME_ACTOR* a : {holder, defender}) {
      a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      if (Anim_GetStateCategory(a) != 1) Anim_SwitchState(a, &ANIM_STATE_MOVE);
    }
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    w.asked.clear();
  }
  TEAM_GAME_RECORD* o = nullptr;
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* defender = nullptr;
};

// By the distance to the basket and the kind: 152.4 keeps all but kind 2
// out; a drive's post-up (kind 1) beyond 914.4 is a standing one; beyond
// 762 a flagged start with a = 0 drops the defender unless from a drive.
TEST_F(POST_UP_START_TEST, TheDistanceAndTheKindDecide) {
  const struct {
    float d;
    int32_t kind;
    int32_t started, asked_kind;
    bool with_defender;
  } cases[] = {
      {140.0f, 0, 0, -1, false}, {140.0f, 2, 1, 2, true},  {140.0f, 1, 0, -1, false}, {950.0f, 1, 1, 0, false},
      {800.0f, 0, 1, 0, false},  {800.0f, 1, 1, 1, true},  {700.0f, 0, 1, 0, true},   {500.0f, 1, 1, 1, true},
  };
  for (const auto& k : cases) {
    At(k.d);
    EXPECT_EQ(Rules_StartPostUp(holder, defender, 0, 1, k.kind, 0, 0, 0, 0), k.started) << k.d << " " << k.kind;
    if (!k.started) {
      EXPECT_TRUE(w.asked.empty());
      EXPECT_NE(holder->anim_state->desc, &Player_PostState);
      continue;
    }
    ASSERT_EQ(w.asked.size(), 1u) << k.d << " " << k.kind;
    EXPECT_EQ(w.asked[0].kind, k.asked_kind) << k.d << " " << k.kind;
    EXPECT_EQ(w.asked[0].defender, k.with_defender ? defender : nullptr) << k.d << " " << k.kind;
    EXPECT_EQ(holder->anim_state->desc, &Player_PostState);
    EXPECT_EQ(defender->anim_state->desc == &Player_PostDefenceState, k.with_defender) << k.d;
    EXPECT_EQ(Anim_PostWords(holder->anim_state)->post_kind, k.asked_kind);
  }
}

// A start given a value runs the post input at once: a pass request
// leaves the post for the pass; without one the holder stays posting up.
TEST_F(POST_UP_START_TEST, AValueRunsThePostInputAtOnce) {
  At(500.0f);
  ASSERT_EQ(Rules_StartPostUp(holder, defender, 0, 1, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(holder->anim_state->desc, &Player_PostState);
  At(500.0f);
  ASSERT_EQ(Rules_StartPostUp(holder, defender, 0, 1, 0, 0, 3, 0, 0), 1);
  EXPECT_NE(holder->anim_state->desc, &Player_PostState) << "the pass out of the post";
  EXPECT_EQ(holder->controller->requested_move, 3);
}

// A second start while one is active is refused only with the flag; with
// no move for the pair the holder posts up alone (the spin's angle by the
// side and the holder's width), and none at all refuses.
TEST_F(POST_UP_START_TEST, AnActivePostUpAndTheFallbackWithoutTheDefender) {
  At(500.0f);
  ASSERT_EQ(Rules_StartPostUp(holder, defender, 0, 1, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(Rules_StartPostUp(holder, defender, 0, 1, 0, 0, 0, 0, 0), 0) << "one is active";
  EXPECT_EQ(Rules_StartPostUp(holder, defender, 0, 0, 0, 0, 0, 0, 0), 1) << "without the flag";

  At(500.0f);
  w.refuse_with_defender = true;
  w.spin = 1;
  ASSERT_EQ(Rules_StartPostUp(holder, defender, 0, 1, 0, 0, 0, 0, 0), 1);
  ASSERT_EQ(w.asked.size(), 2u);
  EXPECT_EQ(w.asked[1].defender, nullptr);
  const int32_t side = w.asked[1].side;
  EXPECT_EQ(w.asked[1].angle, side ? PLAYER_POST_TURN_NARROW : -PLAYER_POST_TURN_NARROW);
  EXPECT_NE(Anim_PostWords(holder->anim_state)->post_flags & ANIM_POST_TURN_FLAG, 0u);
  EXPECT_NE(defender->anim_state->desc, &Player_PostDefenceState);

  At(500.0f);
  holder->anim_state->flag_word1 |= 0x20u;
  ASSERT_EQ(Rules_StartPostUp(holder, nullptr, 0, 1, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(std::abs(w.asked[0].angle), PLAYER_POST_TURN_WIDE) << "a wide holder spins 60 degrees";
  holder->anim_state->flag_word1 &= ~0x20u;
}

// The request form: move 53 or forced, live play only; a wide holder whose
// stick points 75 degrees off the defender posts up alone.
TEST_F(POST_UP_START_TEST, TheRequestAndItsStickTest) {
  w.post_defender = defender;
  At(500.0f);
  EXPECT_EQ(Rules_StartPostUpOnRequest(holder, 0, 0), 0) << "no request";
  holder->controller->requested_move = PLAYER_POST_UP_MOVE;
  ASSERT_EQ(Rules_StartPostUpOnRequest(holder, 0, 0), 1);
  EXPECT_EQ(w.asked[0].defender, defender);
  EXPECT_EQ(w.asked[0].a, 0);

  At(500.0f);
  holder->anim_state->flag_word1 |= 0x20u;
  holder->controller->stick_magnitude = 0.5f;
  holder->controller->stick_angle = (Player_GetAngleTo(holder, defender) + 13653) & 0xffff;  // 75 degrees
  ASSERT_EQ(Rules_StartPostUpOnRequest(holder, 0, 1), 1);
  EXPECT_EQ(w.asked[0].defender, nullptr);
  EXPECT_EQ(w.asked[0].a, 1) << "a solo start";

  At(500.0f);
  holder->controller->stick_angle = (Player_GetAngleTo(holder, defender) + 5461) & 0xffff;  // 30 degrees
  ASSERT_EQ(Rules_StartPostUpAfterCatch(holder, 0), 1);
  EXPECT_EQ(w.asked[0].defender, defender);
  holder->anim_state->flag_word1 &= ~0x20u;

  At(500.0f);
  GameType_SetState(8);
  EXPECT_EQ(Rules_StartPostUpOnRequest(holder, 0, 1), 0) << "outside live play";
  EXPECT_EQ(Rules_StartSoloPostUp(0), 0);
  GameType_SetState(GAME_STATE_LIVE);
  ASSERT_EQ(Rules_StartSoloPostUp(0), 1);
  EXPECT_EQ(w.asked[0].defender, nullptr);
  EXPECT_EQ(Rules_StartSoloPostUp(0), 0) << "already posting up";
}

// The post input by the class of the sub-state: a pass request passes out
// of the post (the stored value its argument) in every class; class 0
// takes no shot; the shooting sub-states shoot; the stick's exit classes
// leave to the hold sub-state at a stick of 0.7 or more; a sealed holder
// alone with the stick past 0.5 returns to the default state; the face-up
// classes leave with the stick; A holds move 66 back while the phase word
// is 3. A request that started nothing stays stored, one that did is taken.
TEST_F(POST_UP_START_TEST, ThePostInputByTheClassOfTheSubState) {
  enum { kStay, kPass, kShot, kDefault };
  const struct {
    int32_t sub_state, request;
    float stick;
    int32_t phase_word, can_leave;
    int32_t outcome, sub_state_after, kept;
  } cases[] = {
      {0, 3, 0.0f, 0, 0, kPass, -1, 0},   {0, 17, 0.0f, 0, 0, kStay, 0, 1},   {0, 18, 0.8f, 0, 1, kStay, 0, 1},
      {6, 3, 0.0f, 0, 0, kPass, -1, 0},   {6, 19, 0.0f, 0, 0, kShot, -1, 0},  {6, 18, 0.8f, 0, 0, kStay, 10, 0},
      {6, 18, 0.2f, 0, 0, kStay, 6, 1},   {6, 66, 0.8f, 3, 0, kStay, 6, 1},   {7, 18, 0.8f, 0, 1, kStay, 10, 0},
      {7, 18, 0.2f, 0, 1, kStay, 7, 1},   {10, 19, 0.0f, 0, 1, kShot, -1, 0}, {10, 18, 0.0f, 0, 1, kStay, 10, 0},
      {15, 18, 0.6f, 0, 0, kDefault, -1, 0}, {15, 18, 0.4f, 0, 0, kStay, 15, 1}, {18, 18, 0.8f, 0, 0, kStay, 10, 0},
      {18, 20, 0.0f, 0, 0, kShot, -1, 0},
  };
  for (const auto& k : cases) {
    const int index = static_cast<int>(&k - cases);
    At(500.0f);
    ASSERT_EQ(Rules_StartPostUp(holder, nullptr, 1, 1, 0, 0, 0, 0, 0), 1) << index;
    ANIM_POST_WORDS* words = Anim_PostWords(holder->anim_state);
    words->post_phase = k.sub_state;
    words->post_phase_word = k.phase_word;
    words->post_values[0] = k.request;
    words->post_values[1] = 9;
    holder->controller->stick_magnitude = k.stick;
    holder->controller->requested_move = 0;
    holder->controller->move_arg = 0;
    w.can_leave = k.can_leave;
    Rules_HandlePostInput(holder);
    if (k.outcome == kDefault) {
      EXPECT_EQ(holder->anim_state->desc, &Anim_StandState) << index;
      continue;
    }
    if (k.outcome != kStay) {
      EXPECT_NE(holder->anim_state->desc, &Player_PostState) << index;
      EXPECT_EQ(holder->controller->requested_move, k.request) << index;
      EXPECT_EQ(holder->controller->move_arg, k.outcome == kPass ? 9 : 0) << index;
      continue;
    }
    ASSERT_EQ(holder->anim_state->desc, &Player_PostState) << index;
    EXPECT_EQ(words->post_phase, k.sub_state_after) << index;
    EXPECT_EQ(words->post_values[0], k.kept ? k.request : 0) << index;
  }
  holder->controller->stick_magnitude = 0.0f;
}

// The stick's exit class counts a second request within 0.1 s of the first
// as the pushed stick; one later only marks the time again.
TEST_F(POST_UP_START_TEST, ASecondRequestSoonAfterTheFirstCountsAsTheStick) {
  At(500.0f);
  ASSERT_EQ(Rules_StartPostUp(holder, nullptr, 1, 1, 0, 0, 0, 0, 0), 1);
  w.can_leave = 1;
  holder->controller->stick_magnitude = 0.2f;
  ANIM_POST_WORDS* words = Anim_PostWords(holder->anim_state);
  words->post_phase = 7;
  EXPECT_EQ(Rules_HandlePostInputB(holder, 18, 0), 0) << "the first marks the time";
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 0.2f);
  EXPECT_EQ(Rules_HandlePostInputB(holder, 18, 0), 0) << "too late: marks it again";
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 0.05f);
  EXPECT_EQ(Rules_HandlePostInputB(holder, 18, 0), 1);
  EXPECT_EQ(words->post_phase, RULES_POST_HOLD_SUB_STATE);
}

class POST_UP_START_MATCH : public match_fixture::GAME_START_TEST {};

// In a default match with the shipped clips the holder's forced request
// pairs him with his defender through the game start's own services, and
// the match frames keep both in the post states.
TEST_F(POST_UP_START_MATCH, AForcedRequestPairsTheHolderWithHisDefender) {
  default_clips_fixture::LOADED_CLIPS clips;
  TEAM_GAME_RECORD* o = StartLivePossession(7);
  GAME_ACTOR* post = Slot(o, 1);
  GAME_ACTOR* d = Slot(Rules_GetState()->defence, 1);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  Place(post, 0.0f, dir * (1274.445f - 400.0f));
  Place(d, 0.0f, dir * (1274.445f - 330.0f));
  Player_StepGameFrame(1.0f / 60.0f);
  const int32_t away = (Player_GetAngleTo(post, d) + 0x8000) & 0xffff;
  post->physics->facing = away;
  d->physics->facing = away;
  ASSERT_EQ(Rules_StartPostUpOnRequest(post, 0, 1), 1);
  EXPECT_EQ(post->anim_state->desc, &Player_PostState);
  EXPECT_EQ(d->anim_state->desc, &Player_PostDefenceState);
  EXPECT_EQ(Anim_PostWords(post->anim_state)->post_opponent, d);
  EXPECT_EQ(Anim_PostWords(d->anim_state)->post_opponent, post);
  for (int32_t f = 0; f < 20; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(post->anim_state->desc, &Player_PostState) << f;
  }
}

// In a default match a post-up started with a stored pass request passes
// out of the post at once: the holder leaves the post with the plain pass
// (kind 7) to the stored court slot requested, and his defender is let go
// of the post.
TEST_F(POST_UP_START_MATCH, AStoredPassRequestPassesOutOfThePost) {
  default_clips_fixture::LOADED_CLIPS clips;
  std::vector<uint8_t> table;
  ASSERT_EQ(PassTableWriter_Build(PassTableWriter_DefaultRows(), &table), 1);
  ASSERT_EQ(Anim_LoadPassTableBlob(table.data(), static_cast<uint32_t>(table.size())), 1);
  TEAM_GAME_RECORD* o = StartLivePossession(7);
  GAME_ACTOR* post = Slot(o, 1);
  GAME_ACTOR* mate = Slot(o, 2);
  GAME_ACTOR* d = Slot(Rules_GetState()->defence, 1);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  Place(post, 0.0f, dir * (1274.445f - 400.0f));
  Place(d, 0.0f, dir * (1274.445f - 330.0f));
  Place(mate, 300.0f, dir * (1274.445f - 700.0f));
  Player_StepGameFrame(1.0f / 60.0f);
  const int32_t away = (Player_GetAngleTo(post, d) + 0x8000) & 0xffff;
  post->physics->facing = away;
  d->physics->facing = away;
  ASSERT_EQ(Rules_StartPostUp(post, d, 0, 1, 0, 0, 7, Actor_GetCourtSlot(mate), 0), 1);
  EXPECT_NE(post->anim_state->desc, &Player_PostState);
  EXPECT_EQ(post->controller->requested_move, 7);
  EXPECT_EQ(post->controller->move_arg, Actor_GetCourtSlot(mate));
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(post->anim_state->desc, &Player_PostState);
  EXPECT_NE(d->anim_state->desc, &Player_PostDefenceState);
  Anim_ClearPassTable();
}

// Event 39 cuts an animation: a posting holder's requests go to the post
// input; a post defender whose sub-state is of class 1 returns to the
// default state; anyone else ends his animation there unless the clip's
// flag word has any of 0x7000, an idle controller first taking the state's
// pending move (none: nothing ends). The table's row, in a live match.
namespace event39 {
int32_t finishes = 0;
void Finish(GAME_ACTOR*, const ANIM_CLIP*) { ++finishes; }
const ANIM_STATE_DESC kPost = {0x24000005u, nullptr, nullptr, Finish, nullptr};
const ANIM_STATE_DESC kPostDefence = {0x25000005u, nullptr, nullptr, Finish, nullptr};
const ANIM_STATE_DESC kPlain = {0x01000007u, nullptr, nullptr, Finish, nullptr};
}  // namespace event39

TEST_F(POST_UP_START_MATCH, EventThirtyNineCutsTheAnimation) {
  namespace e = event39;
  StartLiveGame(3);
  GAME_ACTOR* a = Slot(Home(), 2);
  CLIP_DESCRIPTION plain = clip_fixture::Plain(31);
  plain.events = {{39, 0.1f, {}}};
  CLIP_DESCRIPTION uncut = plain;
  uncut.word_c |= 0x2000u;
  const clip_fixture::WINDOW_CLIP cut_clip(plain), uncut_clip(uncut);
  const struct {
    const ANIM_STATE_DESC* state;
    int32_t sub_state;
    bool uncut;
    float stick;
    int32_t pending;
    int32_t finishes, requested;
    bool to_default;
  } cases[] = {
      {&e::kPost, 0, false, 0.0f, 5, 0, 0, false},         // the post input, nothing stored
      {&e::kPostDefence, 7, false, 0.0f, 0, 0, 0, true},   // class 1: the default state
      {&e::kPostDefence, 0, false, 0.8f, 0, 1, 0, false},  // other classes: as anyone
      {&e::kPlain, 0, false, 0.0f, 0, 0, 0, false},        // idle, nothing pending
      {&e::kPlain, 0, false, 0.0f, 6, 1, 6, false},        // idle: the pending move taken
      {&e::kPlain, 0, false, 0.8f, 0, 1, 0, false},        // the stick: ends as it is
      {&e::kPlain, 0, true, 0.8f, 0, 0, 0, false},         // the clip is not cut
  };
  // The table's row 39 stops a slice and is this handler.
  const ANIM_EVENT_KIND* row = Anim_GetEventKind(39);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->handler, &Rules_OnAnimEvent39);
  EXPECT_NE(row->flags & ANIM_EVENT_STOPS_SLICE, 0u);
  for (const auto& c : cases) {
    e::finishes = 0;
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(a, c.state);
    Anim_PostWords(a->anim_state)->post_phase = c.sub_state;
    Anim_PostWords(a->anim_state)->post_values[0] = 0;
    a->anim_state->pending_move = c.pending;
    a->anim_state->pending_move_argument = 3;
    a->controller->requested_move = 0;
    a->controller->move_arg = 0;
    a->controller->stick_magnitude = c.stick;
    const ANIM_CLIP* clip = c.uncut ? uncut_clip.Clip() : cut_clip.Clip();
    Anim_PlayOnActorSimple(a, clip, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    row->handler(Anim_GetEventList(clip), clip, a);
    const int index = static_cast<int>(&c - cases);
    EXPECT_EQ(e::finishes, c.finishes) << index;
    if (c.to_default)
      EXPECT_EQ(Anim_GetStateCategory(a), 1) << index;
    else
      EXPECT_EQ(a->anim_state->desc, c.state) << index;
    if (c.requested) {
      EXPECT_EQ(a->controller->requested_move, c.requested) << index;
      EXPECT_EQ(a->controller->move_arg, 3) << index;
    }
    Player_StepGameFrame(1.0f / 60.0f);
  }
  a->controller->stick_magnitude = 0.0f;
  a->controller->requested_move = 0;
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  Player_StepGameFrame(1.0f / 60.0f);
}

// The stored request of a holder, replayed: a pass from the default state
// and stepped on, a shot kind stepped on (neither left standing), 53 the
// forced post-up; anything else, or no ball, the default state. The lock
// is cleared in every case.
TEST_F(POST_UP_START_TEST, APendingRequestIsReplayedByItsKind) {
  const struct {
    int32_t request;
    bool ball;
    int32_t requested;  // the controller's request afterwards
    bool stand, posted;
  } cases[] = {
      {4, true, 4, false, false},  {19, true, 19, false, false}, {53, true, 53, false, true},
      {60, true, 0, true, false},  {4, false, 0, true, false},
  };
  for (const auto& k : cases) {
    At(500.0f);
    w.post_defender = defender;
    if (!k.ball) Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    ANIM_STATE* s = holder->anim_state;
    s->pending_move = k.request;
    s->pending_move_argument = 3;
    s->state_flags |= ANIM_STATE_MOVE_LOCK;
    Rules_CheckPendingPostRequest(holder);
    EXPECT_EQ(holder->controller->requested_move, k.requested) << k.request << " " << k.ball;
    if (k.requested) {
      EXPECT_EQ(holder->controller->move_arg, 3) << k.request;
      EXPECT_EQ(holder->anim_state->pending_move, 0) << k.request;
    }
    EXPECT_EQ(holder->anim_state->desc == &Anim_StandState, k.stand) << k.request << " " << k.ball;
    EXPECT_EQ(holder->anim_state->desc == &Player_PostState, k.posted) << k.request;
    if (!k.posted) EXPECT_EQ(holder->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << k.request;
  }
}

}  // namespace post_up_start_test
