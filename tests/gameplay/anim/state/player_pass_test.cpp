#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/actor_pass.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/anim_crossfade_run.h"
#include "tests/support/anim_pass_clips.h"
#include "tests/support/match_fixture.h"

namespace player_pass_test {

using match_fixture::MATCH_TEST;

struct TRACE_LINE {
  std::string step;
  const GAME_ACTOR* actor;
};
std::vector<TRACE_LINE>* g_trace = nullptr;
void Record(const char* step, const GAME_ACTOR* actor) { g_trace->push_back({step, actor}); }

// Runs the pass with the trace on.
std::vector<TRACE_LINE> Traced(void (*pass)()) {
  std::vector<TRACE_LINE> trace;
  g_trace = &trace;
  Anim_SetPassTrace(Record);
  pass();
  Anim_SetPassTrace(nullptr);
  g_trace = nullptr;
  return trace;
}
std::vector<std::string> PreludeOf(const std::vector<TRACE_LINE>& t) {
  std::vector<std::string> out;
  for (const TRACE_LINE& l : t)
    if (!l.actor) out.push_back(l.step);
  return out;
}
std::vector<const GAME_ACTOR*> SteppedOf(const std::vector<TRACE_LINE>& t) {
  std::vector<const GAME_ACTOR*> out;
  for (const TRACE_LINE& l : t)
    if (l.step == "Anim_StepActor") out.push_back(l.actor);
  return out;
}
// The on-court list from a, wrapping once.
std::vector<const GAME_ACTOR*> ListFrom(const GAME_ACTOR* a) {
  std::vector<const GAME_ACTOR*> list;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) list.push_back(p);
  std::rotate(list.begin(), std::find(list.begin(), list.end(), a), list.end());
  return list;
}

class PLAYER_PASS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_AttachAiRecords();
    GameTimer_ResetTree();
    GameTimer_StepRoot(0.05f);
    *Anim_GetPendingPassRelease() = PendingPassRelease{};
  }
  void TearDown() override {
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    GameMode_SetOverrideEnabled(0);
    CourtEval_GetDrillBlock()->index = 0;
    CourtEval_GetDrillBlock()->flags = 0;
    *Anim_GetPendingPassRelease() = PendingPassRelease{};
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    MATCH_TEST::TearDown();
  }
};

TEST_F(PLAYER_PASS_TEST, ThePreludeRunsInOrderUnderItsConditions) {
  const std::vector<std::string> base = {"first player",
                                         "Ball_TryAIReboundTips",
                                         "MultiAnim_StartContestedGather",
                                         "Ball_UpdatePendingTips",
                                         "Ball_UpdateInterceptReactions",
                                         "Ball_TryInterceptLobPass",
                                         "TeamAI_UpdateOffencePartnerActions",
                                         "TeamAI_UpdateDefenceAgainstHandler",
                                         "Anim_ScanTeamForLooseStarts",
                                         "MultiAnim_FireDelayedPass"};
  struct CASE {
    const char* name;
    int32_t play_type, variant, override_on;
    uint32_t drill_word2;
    int32_t game_state, inbound_phase, armed;
    bool reach, assist, release;
  };
  const CASE cases[] = {
      {"outside play", 0, 0, 0, 0, 0, 0, 0, true, false, false},
      {"live play assists user defenders", 0, 0, 0, 0, 10, 0, 0, true, true, false},
      {"a throw-in while receivers get open", 0, 0, 0, 0, 8, 3, 0, true, true, false},
      {"a throw-in in another phase", 0, 0, 0, 0, 8, 2, 0, true, false, false},
      {"the local variant 2 skips reach and assist", 4, 2, 0, 0, 10, 0, 0, false, false, false},
      {"play type 4 variant 1 skips the reach", 4, 1, 0, 0, 10, 0, 0, false, true, false},
      {"override bit 29 skips the reach", 0, 0, 1, 1u << 29, 0, 0, 0, false, false, false},
      {"override without bit 29", 0, 0, 1, 1u << 28, 0, 0, 0, true, false, false},
      {"bit 29 without the override", 0, 0, 0, 1u << 29, 0, 0, 0, true, false, false},
      {"an armed pass release", 0, 0, 0, 0, 0, 0, 1, true, false, true},
  };
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    GameMode_SetPlayVariant(c.variant);
    GameMode_SetOverrideEnabled(c.override_on);
    CourtEval_GetDrillBlock()->index = 0;
    CourtEval_GetDrillBlock()->flags = c.drill_word2;
    GameType_SetState(c.game_state);
    Rules_GetState()->inbound_phase = c.inbound_phase;
    Anim_GetPendingPassRelease()->armed = c.armed;
    std::vector<std::string> want;
    for (const std::string& s : base) {
      if (s == "Ball_TryAIReboundTips" && !c.reach) continue;
      if (s == "MultiAnim_FireDelayedPass" && c.release) want.push_back("PendingPassRelease");
      want.push_back(s);
      if (s == "TeamAI_UpdateOffencePartnerActions" && c.assist) want.push_back("TeamAI_AssistHumanDefenders");
    }
    EXPECT_EQ(PreludeOf(Traced(Anim_StepPlayers)), want) << c.name;
  }
}

TEST_F(PLAYER_PASS_TEST, EachPlayerRunsTheThirteenStepsInOrder) {
  const std::vector<TRACE_LINE> trace = Traced(Anim_StepPlayers);
  const std::vector<std::string> steps = {
      "pre-update hook", "Anim_UpdateFootFlags",    "foot contacts", "decay record",
      "shot queue",      "stay in action",          "Anim_StepActor", "state stamps",
      "exposed handler", "ball-outside-zone timer", "stick timers",   "Anim_UpdateOutOfBoundsStickTimer",
      "timed flag",      "frame scratch"};
  std::vector<TRACE_LINE> per_player;
  for (const TRACE_LINE& l : trace)
    if (l.actor) per_player.push_back(l);
  const std::vector<const GAME_ACTOR*> order = ListFrom(Actor_GetFirstPlayer());
  ASSERT_EQ(per_player.size(), order.size() * steps.size());
  for (size_t i = 0; i < per_player.size(); ++i) {
    EXPECT_EQ(per_player[i].step, steps[i % steps.size()]) << i;
    EXPECT_EQ(per_player[i].actor, order[i / steps.size()]) << i;
  }
  // The presentation's frame: this pass, then every other actor.
  const std::vector<TRACE_LINE> both = Traced(Anim_StepAllForPresentation);
  size_t last_player = 0, first_other = both.size();
  for (size_t i = 0; i < both.size(); ++i) {
    if (both[i].step == "one-frame flag") first_other = std::min(first_other, i);
    if (both[i].step == "frame scratch") last_player = i;
  }
  EXPECT_LT(last_player, first_other);
}

TEST_F(PLAYER_PASS_TEST, EveryOnCourtPlayerIsSteppedOnceFromTheHolderOrTheHead) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = Slot(Away(), 3);
  GAME_ACTOR* head = Actor_GetFirstPlayer();
  struct CASE {
    const char* name;
    GAME_ACTOR* holder;
    int32_t local;
    GAME_ACTOR* first;
  };
  const CASE cases[] = {
      {"no holder: the head", nullptr, 0, head},
      {"the holder first", holder, 0, holder},
      {"the local variant 2: the head", holder, 1, head},
      {"a bench holder: the head", Actor_GetFirstBench(), 0, head},
  };
  for (const CASE& c : cases) {
    Ball_SetHolder(ball, c.holder);
    GameMode_SetPlayType(c.local ? 4 : 0);
    GameMode_SetPlayVariant(c.local ? 2 : 0);
    EXPECT_EQ(Anim_GetFirstSteppedPlayer(), c.first) << c.name;
    EXPECT_EQ(SteppedOf(Traced(Anim_StepPlayers)), ListFrom(c.first)) << c.name;
  }
  // A kind-1 holder that is not on the list would never be met again: the
  // walk takes each member once from the head.
  Ball_SetHolder(ball, nullptr);
  GameMode_SetPlayType(0);
  GameMode_SetPlayVariant(0);
  GAME_ACTOR stray{};
  stray.kind = ACTOR_KIND_PLAYER;
  ball->holder = &stray;
  EXPECT_EQ(SteppedOf(Traced(Anim_StepPlayers)), ListFrom(head));
  ball->holder = nullptr;
  // A player without a team record is left to the all-actor pass.
  GAME_ACTOR* loner = Slot(Home(), 4);
  loner->team = nullptr;
  std::vector<const GAME_ACTOR*> want = ListFrom(head);
  want.erase(std::find(want.begin(), want.end(), loner));
  EXPECT_EQ(SteppedOf(Traced(Anim_StepPlayers)), want);
  const std::vector<const GAME_ACTOR*> others = SteppedOf(Traced(Anim_StepAllActors));
  EXPECT_EQ(std::count(others.begin(), others.end(), loner), 1);
}

std::vector<int32_t> g_moves;
void RecordMove(ACTOR_CONTROLLER*, int32_t move) { g_moves.push_back(move); }

TEST_F(PLAYER_PASS_TEST, AShotRequestedInTheWindowIsRequestedAgainOnceItClosesUnlocked) {
  GAME_ACTOR* p = Slot(Home(), 1);
  ANIM_STATE* s = p->anim_state;
  ACTOR_CONTROLLER* c = p->controller;
  c->on_move_changed = RecordMove;
  g_moves.clear();
  struct FRAME {
    const char* name;
    int32_t window, locked, request, argument;
    int32_t queued, queued_argument, requested_after;
  };
  const FRAME frames[] = {
      {"a shot in the window is held", 1, 0, 20, 5, 20, 5, 0},
      {"18 in the window turns it into 19", 1, 0, 18, 9, 19, 9, 0},
      {"another request outside the shot moves stays", 1, 0, 50, 4, 19, 9, 50},
      {"closed but locked: still held", 0, 1, 0, 0, 19, 9, 0},
      {"closed and unlocked: requested again", 0, 0, 0, 0, 0, 0, 19},
  };
  std::vector<int32_t> hook_saw;
  for (const FRAME& f : frames) {
    s->flag_word2 = f.window ? (s->flag_word2 | ANIM_FLAG_WORD2_SHOT_QUEUE) : (s->flag_word2 & ~ANIM_FLAG_WORD2_SHOT_QUEUE);
    s->state_flags = f.locked ? (s->state_flags | ANIM_STATE_MOVE_LOCK) : (s->state_flags & ~ANIM_STATE_MOVE_LOCK);
    c->requested_move = f.request;
    c->move_arg = f.argument;
    g_moves.clear();
    GameTimer_StepRoot(1.0f / 60.0f);
    Anim_StepPlayers();
    EXPECT_EQ(s->queued_move, f.queued) << f.name;
    EXPECT_EQ(s->queued_move_argument, f.queued_argument) << f.name;
    EXPECT_EQ(c->requested_move, f.requested_after) << f.name;
    hook_saw.push_back(g_moves.empty() ? -1 : g_moves.front());
  }
  EXPECT_EQ(hook_saw, (std::vector<int32_t>{0, 0, -1, -1, 19}));
  EXPECT_EQ(c->move_arg, 9) << "the queued argument";
  // The shot state, which a player without the ball leaves at once.
  EXPECT_EQ(s->prev_desc, &StateMoves17) << "the step switched through the move table";
  EXPECT_EQ(s->move_index, 19);

  // A queued 18 never comes back.
  s->queued_move = 18;
  s->queued_move_argument = 3;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  s->flag_word2 &= ~ANIM_FLAG_WORD2_SHOT_QUEUE;
  c->requested_move = 19;
  for (int32_t i = 0; i < 3; ++i) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Anim_StepPlayers();
  }
  EXPECT_EQ(s->queued_move, 18);
  EXPECT_EQ(c->move_arg, 9);
  c->on_move_changed = nullptr;
}

TEST_F(PLAYER_PASS_TEST, TheClipsWindowEventsHoldTheShotUntilTheyCloseIt) {
  // Event 47 opens the window at 0.2 s of the clip, event 46 closes it at 0.5 s.
  const anim_crossfade_run::BOUND_CLIP clip(anim_pass_clips::StepClip(0, 0, 0));
  GAME_ACTOR* p = Slot(Away(), 2);
  ACTOR_CONTROLLER* c = p->controller;
  c->on_move_changed = RecordMove;
  Anim_PlayerStartClip(p->anim_player, clip.Clip(), 0.0f, 1.0f);
  constexpr float kFrame = 1.0f / 60.0f;
  bool requested = false;
  float requested_at = -1.0f, reissued_at = -1.0f;
  for (int32_t frame = 0; frame < 60 && reissued_at < 0.0f; ++frame) {
    GameTimer_StepRoot(kFrame);
    const float t = p->anim_player->layer_a->time;
    c->requested_move = 0;
    if (!requested && t > 0.3f) {
      ASSERT_TRUE(p->anim_state->flag_word2 & ANIM_FLAG_WORD2_SHOT_QUEUE);
      c->requested_move = 23;
      c->move_arg = 6;
      requested = true;
      requested_at = t;
    }
    g_moves.clear();
    Anim_StepPlayers();
    if (std::find(g_moves.begin(), g_moves.end(), 23) != g_moves.end()) reissued_at = t;
    if (t == requested_at) {
      EXPECT_EQ(p->anim_state->queued_move, 23) << "held";
      EXPECT_NE(p->anim_state->prev_desc, &StateMoves17) << "not acted on in its frame";
    }
    Anim_AdvancePlayback(p->anim_player, p, kFrame, nullptr, Anim_OnAnimationEnd, 0);
  }
  ASSERT_GT(requested_at, 0.0f);
  // The first pass after the advance that swept event 46.
  EXPECT_GT(reissued_at, 0.5f);
  EXPECT_LE(reissued_at, 0.5f + kFrame * 1.01f);
  EXPECT_EQ(c->requested_move, 23);
  EXPECT_EQ(c->move_arg, 6);
  EXPECT_EQ(p->anim_state->prev_desc, &StateMoves17) << "entered, and left at once without the ball";
  c->on_move_changed = nullptr;
}

TEST_F(PLAYER_PASS_TEST, QueueingAShotMove) {
  struct CASE {
    int32_t queued, request;
    int32_t after, after_argument;
  };
  const CASE cases[] = {
      {0, 17, 17, 7}, {0, 41, 41, 7}, {0, 42, 0, 0}, {0, 16, 0, 0}, {0, 18, 0, 0},
      {17, 18, 19, 7}, {20, 18, 19, 7}, {41, 18, 19, 7}, {19, 18, 19, 1}, {25, 30, 30, 7},
  };
  GAME_ACTOR* p = Slot(Home(), 2);
  for (const CASE& c : cases) {
    p->anim_state->queued_move = c.queued;
    p->anim_state->queued_move_argument = c.queued ? 1 : 0;
    p->controller->requested_move = c.request;
    p->controller->move_arg = 7;
    Anim_QueueShotMove(p, p->controller);
    EXPECT_EQ(p->anim_state->queued_move, c.after) << c.queued << " + " << c.request;
    EXPECT_EQ(p->anim_state->queued_move_argument, c.after_argument) << c.queued << " + " << c.request;
  }
}

TEST_F(PLAYER_PASS_TEST, TheExposedHandlerFlag) {
  static const LOCOMOTION_ENTRY record = {};
  struct CASE {
    const char* name;
    const ANIM_STATE_DESC* state;
    int32_t move;  // requested and current, so that the step keeps the state
    int32_t action_kind;
    bool primary;
    float open_value, speed;
    uint32_t clip_word;
    bool locked, ball;
    float x;
    int32_t kind_value;
    bool standing, exposed;
  };
  const CASE cases[] = {
      {"a holder standing in a pass state", &StateMoves1, 1, 0, false, 0, 0, 0, false, true, 0, 0, true, false},
      {"the holder in the action state with sub-kind 3", &ANIM_STATE_ACTION, 0, 3, true, 0, 300, 0, false, true, 0, 0,
       true, true},
      {"action kind 5 moves; inside the zone", &ANIM_STATE_ACTION, 0, 5, true, 0, 0, 0, false, true, 0, 0, false, false},
      {"moving with the ball outside the zone", &ANIM_STATE_ACTION, 0, 5, true, 0, 0, 0, false, true, 680, 0, false, true},
      {"no record, 0.2 s open: standing", &ANIM_STATE_ACTION, 0, 5, false, 0.2f, 0, 0, false, true, 0, 0, true, true},
      {"no record, 0.3 s open: moving", &ANIM_STATE_ACTION, 0, 0, false, 0.3f, 0, 0, false, true, 0, 0, false, false},
      {"slower than 45.72 stands", &StateMove95, 95, 0, false, 0, 45.0f, 0, false, false, 0, 0, true, false},
      {"at 50 without a standing clip moves", &StateMove95, 95, 0, false, 0, 50.0f, 0, false, false, 0, 0, false, false},
      {"a standing clip unlocked stands at any speed", &StateMove95, 95, 0, false, 0, 300.0f, 0x10, false, false, 0, 0,
       true, false},
      {"a standing clip locked stands below 91.44", &StateMove95, 95, 0, false, 0, 90.0f, 0x10, true, false, 0, 0, true,
       false},
      {"a standing clip locked at 100 moves", &StateMove95, 95, 0, false, 0, 100.0f, 0x10, true, false, 0, 0, false,
       false},
      {"standing with the ball in another category", &StateMove95, 95, 0, false, 0, 0, 0, false, true, 0, 0, true, true},
      {"kind value 2 without a ball", &StateMove95, 95, 0, false, 0, 200.0f, 0, false, false, 0, 2, false, true},
      {"kind value 7 is not", &StateMove95, 95, 0, false, 0, 200.0f, 0, false, false, 0, 7, false, false},
  };
  GAME_ACTOR* p = Slot(Home(), 3);
  ANIM_STATE* s = p->anim_state;
  Actor_AttachCollisionBodies(0);
  COLLISION_BODY* body = p->body;
  ASSERT_NE(body, nullptr);
  // A ball carrier stays in the action state only in game states 8 and 14.
  GameType_SetState(8);
  for (const CASE& c : cases) {
    s->desc = c.state;
    s->move_index = p->controller->requested_move = c.move;
    std::memset(s->params, 0, sizeof s->params);
    LOCOMOTION_BLOCK* block = MultiAnim_LocomotionBlock(s);
    block->active.kind = c.action_kind;
    block->active.entry = c.primary ? &record : nullptr;
    block->measure[2].speed = c.open_value;
    // The frame after enter skips the evaluation, so the open value (the
    // measured speed) stays the case's.
    block->pending_move = LOCOMOTION_MOVE_SKIP_EVALUATION;
    p->physics->velocity[0] = c.speed * 0.6f;
    p->physics->velocity[2] = c.speed * 0.8f;
    p->physics->position[0] = c.x;
    p->anim_player->clip_word = c.clip_word;
    s->state_flags = c.locked ? ANIM_STATE_MOVE_LOCK : 0u;
    s->kind_value = c.kind_value;
    Ball_SetHolder(Ball_GetCurrentBall(), c.ball ? p : nullptr);
    s->stand_still_time = s->moving_time = 0.0f;
    body->flags = ANIM_AI_EXPOSED_HANDLER | 1u;
    Anim_StepPlayers();
    ASSERT_EQ(s->desc, c.state) << c.name;
    EXPECT_EQ(s->stand_still_time > 0.0f, c.standing) << c.name;
    EXPECT_EQ(s->moving_time > 0.0f, !c.standing) << c.name;
    EXPECT_EQ((body->flags & ANIM_AI_EXPOSED_HANDLER) != 0, c.exposed) << c.name;
    EXPECT_EQ(body->flags & 1u, 1u) << c.name;
  }
}

TEST_F(PLAYER_PASS_TEST, TimersStampsAndTheDecayRecord) {
  GAME_ACTOR* p = Slot(Away(), 1);
  ANIM_STATE* s = p->anim_state;
  GameTimer_SetRootSeconds(10.0f);
  auto frame = [](float dt) {
    GameTimer_StepRoot(dt);
    Anim_StepPlayers();
  };
  // Stick timers and the ball-outside-zone timer.
  p->controller->stick_magnitude = 0.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), p);
  p->anim_player->clip_word = 0x100u;
  frame(0.1f);
  frame(0.1f);
  EXPECT_NEAR(s->stick_idle_time, 0.2f, 1e-5f);
  EXPECT_NEAR(s->idle_with_ball_time, 0.2f, 1e-5f);
  EXPECT_NEAR(s->ball_outside_zone_time, 0.2f, 1e-5f);
  EXPECT_EQ(s->stick_active_time, 0.0f);
  p->controller->stick_magnitude = 0.3f;
  p->anim_player->clip_word = 0x10u;
  frame(0.1f);
  EXPECT_NEAR(s->stick_active_time, 0.1f, 1e-5f);
  EXPECT_EQ(s->stick_idle_time, 0.0f);
  EXPECT_EQ(s->idle_with_ball_time, 0.0f);
  EXPECT_EQ(s->ball_outside_zone_time, 0.0f);

  // The timed flag lapses at its end time, or at once without the ball.
  s->flag_word1 |= ANIM_FLAG_WORD1_TIMED;
  s->timed_flag_end_time = GameTimer_GetRootSeconds() + 0.15f;
  frame(0.1f);
  EXPECT_TRUE(s->flag_word1 & ANIM_FLAG_WORD1_TIMED);
  frame(0.1f);
  EXPECT_FALSE(s->flag_word1 & ANIM_FLAG_WORD1_TIMED);
  s->flag_word1 |= ANIM_FLAG_WORD1_TIMED;
  s->timed_flag_end_time = 1e9f;
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  frame(0.1f);
  EXPECT_FALSE(s->flag_word1 & ANIM_FLAG_WORD1_TIMED);

  // The level falls towards 0 at its end time, by level / (end - now) per
  // second, now being this frame's time.
  const float now = GameTimer_GetRootSeconds();
  s->decay.level = 1.0f;
  s->decay.level_active = 1;
  s->decay.level_end_time = now + 1.0f;
  frame(0.25f);
  EXPECT_NEAR(s->decay.level, 1.0f - 0.25f / 0.75f, 1e-5f);
  frame(0.25f);
  EXPECT_NEAR(s->decay.level, (1.0f - 0.25f / 0.75f) * 0.5f, 1e-5f);
  frame(0.6f);
  EXPECT_EQ(s->decay.level, 0.0f);
  EXPECT_EQ(s->decay.level_active, 0);
  // A frozen frame at the end time spends it too, without dividing by 0.
  s->decay.level = 0.4f;
  s->decay.level_active = 1;
  s->decay.level_end_time = GameTimer_GetRootSeconds();
  frame(0.0f);
  EXPECT_EQ(s->decay.level, 0.0f);

  // The counter holds while in the category-0x37 state and 3 s after its stamp.
  s->decay.counter = 2;
  s->desc = &State37A;
  s->move_index = p->controller->requested_move = 0;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  frame(0.1f);
  const float stamp = s->decay.counter_stamp;
  EXPECT_NEAR(stamp, GameTimer_GetRootSeconds() + 3.0f, 1e-4f);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  s->desc = &StateMove95;
  s->move_index = p->controller->requested_move = 95;
  GameTimer_SetRootSeconds(stamp + 2.99f);
  frame(0.0f);
  EXPECT_EQ(s->decay.counter, 2);
  frame(0.02f);
  EXPECT_EQ(s->decay.counter, 0);

  // The stamps of the action state and of the category-0x11 states.
  s->desc = &ANIM_STATE_ACTION;
  s->move_index = 0;
  p->controller->requested_move = 0;
  frame(0.1f);
  EXPECT_EQ(s->last_move_choice_time, GameTimer_GetRootSeconds());
  s->desc = &ANIM_STATE_CATCHING_SECOND;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  frame(0.1f);
  EXPECT_EQ(s->last_category11_time, GameTimer_GetRootSeconds());
  EXPECT_LT(s->last_move_choice_time, s->last_category11_time);
  s->frame_scratch = 5;
  frame(0.1f);
  EXPECT_EQ(s->frame_scratch, 0);
}

TEST_F(PLAYER_PASS_TEST, ThePendingPassReleaseLetsALateBallLoose) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* receiver = Slot(Home(), 5);
  struct CASE {
    const char* name;
    float now;
    int32_t early, ball_state;
    GAME_ACTOR* target;
    int32_t state_after, armed_after;
  };
  const CASE cases[] = {
      {"before release + 0.25 s", 1.24f, 0, 5, receiver, 5, 1},
      {"past release + 0.25 s", 1.26f, 0, 5, receiver, 7, 0},
      {"early: past release - 0.25 s", 0.76f, 1, 5, receiver, 7, 0},
      {"early: not yet", 0.74f, 1, 5, receiver, 5, 1},
      {"another receiver: disarmed only", 1.3f, 0, 5, Slot(Home(), 4), 5, 0},
      {"no longer in flight: disarmed only", 1.3f, 0, 3, receiver, 3, 0},
  };
  for (const CASE& c : cases) {
    ball->state = c.ball_state;
    ball->receiver = c.target;
    *Anim_GetPendingPassRelease() = PendingPassRelease{1, 1.0f, c.early, ball, receiver};
    GameTimer_SetRootSeconds(c.now);
    Anim_StepPlayers();
    EXPECT_EQ(ball->state, c.state_after) << c.name;
    EXPECT_EQ(Anim_GetPendingPassRelease()->armed, c.armed_after) << c.name;
  }
  ball->receiver = nullptr;
}

// 600 frames of a 10-player match (with the bench, the referees and the
// court-side actors) on writer clips: sticks, shot requests and the start
// phases drawn from the game generator; each frame the two passes, the
// playback advance and the joint matrices. The hash covers every actor's
// position, facing, pose, foot bits and contacts, timers and queued move.
uint64_t SeededRun(uint32_t seed, GAME_ACTOR* holder) {
  const anim_crossfade_run::BOUND_CLIP clips[3] = {
      anim_crossfade_run::BOUND_CLIP(anim_pass_clips::StepClip(0, 0, 0x20)),
      anim_crossfade_run::BOUND_CLIP(anim_pass_clips::StepClip(7, 1, -0x30)),
      anim_crossfade_run::BOUND_CLIP(anim_pass_clips::StepClip(13, 0, 0x10))};
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  g.Seed(seed);
  auto draw = [&g] { return Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())); };
  GameTimer_ResetTree();
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++n) {
    if (!a->anim_player) continue;
    a->physics->position[0] = 600.0f * draw() - 300.0f;
    a->physics->position[2] = 1000.0f * draw() - 500.0f;
    Anim_PlayerStartClip(a->anim_player, clips[n % 3].Clip(), draw(), 0.8f + 0.4f * draw());
    anim_pass_clips::PoseToJointMatrices(a);
  }
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* p, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
  };
  constexpr float kFrame = 1.0f / 60.0f;
  for (int32_t frame = 0; frame < 600; ++frame) {
    GameTimer_StepRoot(kFrame);
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      if (!a->controller) continue;
      a->controller->stick_magnitude = draw() < 0.3f ? 0.0f : draw();
      a->controller->stick_angle = static_cast<int32_t>(g.Next() & 0xFFFFu);
      a->controller->requested_move = a->kind == ACTOR_KIND_PLAYER && draw() < 0.05f ? 20 : 0;
    }
    Anim_StepPlayers();
    Anim_StepAllActors();
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      if (!a->anim_player) continue;
      Anim_AdvancePlayback(a->anim_player, a, kFrame, anim_pass_clips::MoveByRoot, Anim_OnAnimationEnd, 0);
      anim_pass_clips::PoseToJointMatrices(a);
    }
  }
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->anim_state) continue;
    const ANIM_STATE* s = a->anim_state;
    mix(a->physics->position, sizeof(float) * 3);
    mix(&a->physics->facing, sizeof(int32_t));
    mix(a->anim_player->pose, sizeof(ANIM_JOINT) * anim_pass_clips::kJoints);
    const uint32_t feet = s->flag_word2 & 0x7710u;
    mix(&feet, sizeof feet);
    mix(s->foot_contact, sizeof s->foot_contact);
    const float timers[] = {s->moving_time, s->idle_time, s->idle_with_ball_time, s->stand_still_time,
                            s->stick_active_time, s->stick_idle_time, s->out_of_bounds_stick_time};
    mix(timers, sizeof timers);
    mix(&s->queued_move, sizeof(int32_t));
  }
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  return hash;
}

TEST_F(PLAYER_PASS_TEST, TwoSeededRunsOf600FramesEndAlike) {
  const uint64_t first = SeededRun(2024, Slot(Home(), 1));
  // The feet went up and down on the way.
  int32_t contact = 0, airborne = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->anim_state) continue;
    contact += a->anim_state->foot_contact[0] + a->anim_state->foot_contact[1];
    airborne += (a->anim_state->flag_word2 & ANIM_FOOT_A_AIRBORNE) ? 1 : 0;
  }
  EXPECT_GT(contact, 0);
  EXPECT_GT(airborne, 0);
  Start();
  TeamAI_AttachAiRecords();
  EXPECT_EQ(SeededRun(2024, Slot(Home(), 1)), first);
  Start();
  TeamAI_AttachAiRecords();
  EXPECT_NE(SeededRun(2025, Slot(Home(), 1)), first) << "the draws steer the run";
}

}  // namespace player_pass_test
