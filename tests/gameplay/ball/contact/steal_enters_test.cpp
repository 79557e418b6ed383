#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/actor_services.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace steal_enters_test {

using clip_fixture::WINDOW_CLIP;

struct WORLD {
  int32_t choose = 1, catches = 0, grabs = 0, setups = 0, early = -1;
  float distance = 50.0f, since_jump = 1.0f, target_time = 0.0f;
  BALL_HIT_CHOICE hit{};
  int32_t hit_found = 0;
  const ANIM_CLIP* reach_clip = nullptr;
};
WORLD w;

// One second of a plain clip with the events given.
CLIP_DESCRIPTION WithEvents(std::vector<CLIP_WRITER_EVENT> events) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = std::move(events);
  return d;
}

const ANIM_STATE_DESC kRebound = {0x34000000u, nullptr, nullptr, nullptr, nullptr};
const ANIM_STATE_DESC kHit = {0x3c000000u, nullptr, nullptr, nullptr, nullptr};
const ANIM_STATE_DESC kPlain = {0x01000000u, nullptr, nullptr, nullptr, nullptr};

// A live match (the program's game start) whose seams answer the enters'
// choices from the world above.
class STEAL_ENTERS : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    w = WORLD{};
    StartLiveGame(5);
    holder = Slot(Home(), 1);
    actor = Slot(Away(), 1);
    ball = Ball_GetCurrentBall();
    Place(holder, 0.0f, 300.0f);
    Place(actor, 0.0f, 360.0f);
    Ball_AttachToActor(ball, holder);
    w.reach_clip = reach.Clip();
    BALL_STEAL_ENTER_SEAMS es{};
    es.Ball_ChooseStealReach = [](GAME_ACTOR*, BALL_STEAL_REACH_CHOICE* out) {
      out->reach.animations[0] = out->reach.animations[1] = w.reach_clip;
      out->reach.min_rate = 0.5f;
      out->reach.move_flags = 0x30u;
      out->distance = w.distance;
      return w.choose;
    };
    es.Anim_GetTimeSinceSlotJump = [](const GAME_ACTOR*) { return w.since_jump; };
    es.Anim_GetTargetTime = [](const GAME_ACTOR*) { return w.target_time; };
    es.MultiAnim_StartBallGrab = [](GAME_ACTOR*, GAME_BALL*, const TEAMAI_TOUCH_RECORD*) { ++w.grabs; };
    es.Ball_ChooseFallbackReaction = [](GAME_ACTOR*, int32_t, BALL_HIT_CHOICE* out) {
      *out = w.hit;
      return w.hit_found;
    };
    es.hit_state = &kHit;
    Ball_SetStealEnterSeams(&es);
    BALL_TIP_SEAMS ts{};
    ts.Ball_SetupCatch = [](GAME_ACTOR*, const BALL_TIP_SEARCH*, int32_t early) {
      ++w.setups;
      w.early = early;
    };
    Ball_SetTipSeams(&ts);
  }
  void TearDown() override {
    Ball_SetStealEnterSeams(nullptr);
    Ball_SetStealSeams(nullptr);
    Ball_SetTipSeams(nullptr);
    Ball_InstallStumbleClips(nullptr, 0);
    Ball_InstallBumpClips(nullptr, 0);
    GAME_START_TEST::TearDown();
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  static void Frames(int32_t n) {
    for (int32_t f = 0; f < n; ++f) Player_StepGameFrame(1.0f / 60.0f);
  }
  WINDOW_CLIP reach{clip_fixture::Plain(31)};
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* actor = nullptr;
  GAME_BALL* ball = nullptr;
};

// Within 91.44 cm the steal reach arms the steal on the choice's hand and
// plays the reach at the rate of rating 26; farther off it finishes and
// the state it finishes into restarts in place, unarmed. From the second
// attempt on the next waits 3 s.
TEST_F(STEAL_ENTERS, AStealReachArmsWithinRangeAndRestartsBeyondIt) {
  SetRating(actor, 26, 65);  // rate (65 - 30) x 0.5 / 70 + 0.5 = 0.75
  const struct {
    float distance;
    bool armed;
  } cases[] = {{50.0f, true}, {91.44f, true}, {91.5f, false}};
  int32_t attempts = 0;
  for (const auto& c : cases) {
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor);
    *r = TEAMAI_CONTACT_RECORD{};
    w.distance = c.distance;
    const float now = GameTimer_GetRootSeconds();
    Anim_SwitchState(actor, &BALL_STEAL_REACH_STATES[0]);
    ++attempts;
    ANIM_STATE* s = actor->anim_state;
    EXPECT_EQ(s->steal_attempts.count, attempts);
    EXPECT_FLOAT_EQ(s->steal_attempts.next_allowed, attempts > 1 ? now + 3.0f : now);
    if (c.armed) {
      ASSERT_EQ(s->desc, &BALL_STEAL_REACH_STATES[0]) << c.distance;
      EXPECT_EQ(r->callback, &Ball_OnStealContact) << c.distance;
      EXPECT_NE(r->flags & BALL_CONTACT_STEAL_ARMED, 0u);
      EXPECT_NE(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
      const BALL_REACH_WORDS* rw = Anim_StateParams<BALL_REACH_WORDS>(s);
      EXPECT_EQ(rw->contact_pending, 1);
      EXPECT_EQ(rw->side, 1) << "not mirrored";
      EXPECT_EQ(rw->move_flags, 0x30u);
      EXPECT_EQ(actor->anim_player->layer_a->clip, reach.Clip());
      EXPECT_NEAR(actor->anim_player->layer_a->rate, 0.75f, 1e-5f);
    } else {
      EXPECT_EQ(r->callback, nullptr) << "no reach beyond 91.44 cm";
      // The finish's state (the requested move's) restarts in place: a
      // reach state without its reach would never end.
      EXPECT_NE(Anim_GetStateCategory(actor), 0x2a) << std::hex << s->desc->id;
      EXPECT_EQ(s->prev_desc, s->desc) << "restarted in place";
      EXPECT_EQ(s->move_index, -1);
      EXPECT_FLOAT_EQ(s->time_in_state, 0.0f);
    }
  }
  Frames(5);
  // Without a choice the reach gives way to the requested move.
  w.choose = 0;
  Anim_SwitchState(actor, &BALL_STEAL_REACH_STATES[0]);
  EXPECT_NE(actor->anim_state->desc, &BALL_STEAL_REACH_STATES[0]);
  Frames(5);
}

// The tie-up of a held rebound: only within 0.125 s after the pickup (not
// in its instant), and by a rating margin of 10, or 20 against a holder in
// the strong hold (his ball-hand event 25).
TEST_F(STEAL_ENTERS, ATieUpNeedsItsMarginInsideThePickupWindow) {
  WINDOW_CLIP strong(WithEvents({{25, 0.0f, {}}}));
  const float now = GameTimer_GetRootSeconds();
  struct CASE {
    float since_pickup;
    int32_t diff;
    bool holder_strong;
    int32_t answer;
  } const cases[] = {
      {0.05f, 15, false, 0}, {0.05f, 9, false, 2},  {0.05f, 15, true, 2}, {0.05f, 20, true, 0},
      {0.2f, 30, false, 2},  {0.0f, 30, false, 2},  {0.125f, 30, false, 0},
  };
  for (const CASE& c : cases) {
    Ball_AttachToActor(ball, holder);
    ball->state = 1;
    ball->take_time = now - c.since_pickup;
    Anim_SwitchState(holder, &kRebound);
    Anim_SwitchState(actor, &kRebound);
    Anim_PlayOnActorSimple(holder, c.holder_strong ? strong.Clip() : reach.Clip(), 0.5f, 0.0f, 1.0f, 0, 1, 0,
                           nullptr);
    Anim_PlayOnActorSimple(actor, reach.Clip(), 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
    for (GAME_ACTOR* a : {holder, actor}) {
      BALL_TIP_WORDS* tw = Anim_StateParams<BALL_TIP_WORDS>(a->anim_state);
      tw->allowed_joints = BALL_CONTACT_EVERY_JOINT;
      tw->grab = 1;
      tw->target_catch = 1;
    }
    // Rating 22 for the offence's holder, 23 for the defence's actor.
    SetRating(holder, 22, 50);
    SetRating(actor, 23, 50 + c.diff);
    w.grabs = 0;
    TEAMAI_TOUCH_RECORD touch{};
    touch.part = 14;
    EXPECT_EQ(Ball_OnReboundContact(actor, ball, 0.0f, 0, &touch), c.answer)
        << c.since_pickup << " " << c.diff << " " << c.holder_strong;
    if (c.answer == 0) {
      EXPECT_EQ(ball->holder, nullptr) << "tied up: released";
      EXPECT_EQ(w.grabs, 1) << "the two-player grab";
      EXPECT_EQ(Anim_StateParams<BALL_TIP_WORDS>(holder->anim_state)->grab, 0);
    } else {
      EXPECT_EQ(ball->holder, holder);
    }
  }
  Frames(5);
}

// A free ball the touch meets: the caught target takes it (flag 0x2000000);
// a touch off the allowed joints is ignored but allowed (1); without the
// grab word nothing counts.
TEST_F(STEAL_ENTERS, AFreeReboundIsCaughtByTheAllowedJoints) {
  Ball_ReleaseFromHolder(ball, 7);
  Anim_SwitchState(actor, &kRebound);
  BALL_TIP_WORDS* tw = Anim_StateParams<BALL_TIP_WORDS>(actor->anim_state);
  tw->allowed_joints = BALL_CONTACT_ONE_HAND;
  tw->grab = 1;
  tw->target_catch = 1;
  TEAMAI_TOUCH_RECORD touch{};
  touch.part = 20;
  EXPECT_EQ(Ball_OnReboundContact(actor, ball, 0.0f, 0, &touch), 1);
  touch.part = 14;
  tw->grab = 0;
  EXPECT_EQ(Ball_OnReboundContact(actor, ball, 0.0f, 0, &touch), 1);
  tw->grab = 1;
  ball->state = 9;
  EXPECT_EQ(Ball_OnReboundContact(actor, ball, 0.0f, 0, &touch), 2) << "a dead ball";
  ball->state = 7;
  EXPECT_EQ(Ball_OnReboundContact(actor, ball, 0.0f, 0, &touch), 0);
  EXPECT_EQ(ball->holder, actor);
  EXPECT_NE(ball->flags & 0x2000000u, 0u);
  Frames(5);
}

// The rebound jump's enter takes the pre-chosen tip, arms the rebound
// touch on every joint with the tip's body contact, sets the catch up and
// runs the action timer 601, or 600 for a jump started early (flag bit
// 0x8000000 and under 0.5 s since the slot's last jump).
TEST_F(STEAL_ENTERS, TheReboundJumpArmsEveryJointAndTimesTheJump) {
  Ball_ReleaseFromHolder(ball, 7);
  const struct {
    uint32_t flag;
    float since;
    int32_t timer;
  } cases[] = {{0u, 0.2f, 601}, {0x8000000u, 0.2f, 600}, {0x8000000u, 0.5f, 601}};
  for (const auto& c : cases) {
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    *TeamAI_GetContactRecord(actor) = TEAMAI_CONTACT_RECORD{};
    actor->anim_state->flag_word1 = (actor->anim_state->flag_word1 & ~0x8000000u) | c.flag;
    w.since_jump = c.since;
    BALL_TIP_SEARCH move{};
    move.found = 1;
    ASSERT_EQ(Ball_SetSlotRequest(actor, &move, static_cast<int32_t>(sizeof move), 52), 1);
    Anim_SwitchState(actor, &BALL_TIP_STATE);
    ASSERT_EQ(actor->anim_state->desc, &BALL_TIP_STATE);
    const TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor);
    EXPECT_EQ(r->callback, &Ball_OnReboundContact);
    EXPECT_EQ(r->catch_hands, BALL_CONTACT_EVERY_JOINT);
    EXPECT_NE(r->pair_callback, nullptr);
    EXPECT_EQ(Actor_GetAiRecord(actor)->action_timer, c.timer) << c.flag << " " << c.since;
    EXPECT_EQ(w.early, c.timer == 600 ? 1 : 0);
    EXPECT_EQ(Ball_GetSlotRequest(actor)->category, 0) << "consumed";
  }
  // Nothing chosen and nothing found: the requested move.
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  Anim_SwitchState(actor, &BALL_TIP_STATE);
  EXPECT_NE(actor->anim_state->desc, &BALL_TIP_STATE);
  Frames(5);
}

// The stumble plays the nearest direction's clip from its event 38 at rate
// 1.2 and throws a raised ball off (state 3, 243.84..426.72 cm/s along the
// facing, 152.4..304.8 up); the bump Ball_StartBump enters plays its
// direction, releases the holder's ball and runs its action (timer 550,
// the reach radii doubled, the deflect touch as body contact).
TEST_F(STEAL_ENTERS, TheStumbleAndTheBumpPlayTheirDirections) {
  WINDOW_CLIP c0(WithEvents({{38, 0.2f, {}}})), c1(WithEvents({})), c2(WithEvents({{38, 0.4f, {}}}));
  const ANIM_CLIP* stumbles[5] = {c0.Clip(), c1.Clip(), c2.Clip(), c1.Clip(), c1.Clip()};
  ASSERT_EQ(Ball_InstallStumbleClips(stumbles, 5), 1);
  EXPECT_EQ(Ball_InstallStumbleClips(stumbles, 6), 0) << "counts are checked";
  Anim_SwitchState(holder, &kPlain);  // no exit to move the angle
  holder->anim_state->move_angle = 0x100;  // nearest: entry 2 (angle 0)
  holder->anim_player->clip_word |= 0x1000u;
  holder->physics->facing = 0;
  Anim_SwitchState(holder, &BALL_STUMBLE_STATE);
  EXPECT_EQ(holder->anim_player->layer_a->clip, c2.Clip());
  EXPECT_NEAR(holder->anim_player->layer_a->time, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(holder->anim_player->layer_a->rate, 1.2f);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 3);
  const float along = ball->velocity[2], up = ball->velocity[1];
  EXPECT_GE(along, 243.84f);
  EXPECT_LE(along, 426.72f);
  EXPECT_GE(up, 152.4f);
  EXPECT_LE(up, 304.8f);
  Frames(5);

  const ANIM_CLIP* bumps[6] = {c1.Clip(), c1.Clip(), c1.Clip(), c1.Clip(), c0.Clip(), c2.Clip()};
  ASSERT_EQ(Ball_InstallBumpClips(bumps, 6), 1);
  Ball_AttachToActor(ball, actor);
  ball->state = 1;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memset(block, 0x4e, sizeof block);
  const BALL_BUMP_PARAMS with_ball = {0, 1, 2.0f, 0};  // a strength above every draw: the 1.37 entry
  std::memcpy(block, &with_ball, sizeof with_ball);
  ASSERT_NE(actor->body, nullptr);
  const float radius = actor->body->radius;
  ASSERT_EQ(MultiAnim_SwitchAnimState(actor, &BALL_BUMP_STATE, block), 1);
  EXPECT_FLOAT_EQ(actor->body->radius, 2.0f * radius) << "both reach radii twice the first";
  EXPECT_FLOAT_EQ(actor->body->capped_radius, 2.0f * radius);
  EXPECT_EQ(actor->anim_player->layer_a->clip, c0.Clip());
  EXPECT_FLOAT_EQ(actor->anim_player->layer_a->rate, 1.37f);
  EXPECT_EQ(ball->holder, nullptr) << "the bumped holder loses the ball";
  const BALL_BUMP_PARAMS* p = Anim_StateParams<BALL_BUMP_PARAMS>(actor->anim_state);
  EXPECT_EQ(p->with_ball, 0);
  EXPECT_FLOAT_EQ(p->strength, -1.0f);
  EXPECT_EQ(p->direction_code, 0);
  EXPECT_EQ(Actor_GetAiRecord(actor)->action_timer, 550);
  EXPECT_NE(Actor_GetAiRecord(actor)->ai_flags & BALL_AI_ACTION_RUNNING, 0u);
  EXPECT_EQ(TeamAI_GetContactRecord(actor)->pair_callback, &Anim_OnDeflectTouch);
  Frames(5);
  // Without the ball: the nearest of the four directions, code 3.
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const BALL_BUMP_PARAMS plain = {actor->physics->facing, 0, 0.0f, 0};
  std::memcpy(block, &plain, sizeof plain);
  MultiAnim_SwitchAnimState(actor, &BALL_BUMP_STATE, block);
  EXPECT_EQ(Anim_StateParams<BALL_BUMP_PARAMS>(actor->anim_state)->direction_code, 3);
  EXPECT_FLOAT_EQ(actor->anim_player->layer_a->rate, 1.0f);
  Frames(5);
}

// Kinds 17..20 without a choice start nothing; another kind falls back on
// the fallback reaction, which enters the hit state, locks it and drops a
// held ball out of play (state 8).
TEST_F(STEAL_ENTERS, HitReactionsFallBackOutsideKinds17To20) {
  BALL_HIT_RECORD hit{5, 5, 0, 0.0f};
  EXPECT_EQ(Ball_StartHitReaction(holder, &hit, 18), 0);
  EXPECT_EQ(Ball_StartHitReaction(holder, &hit, 5), 0) << "no fallback choice";
  w.hit_found = 1;
  w.hit.animations[0] = reach.Clip();
  EXPECT_EQ(Ball_StartHitReaction(holder, &hit, 18), 0);
  holder->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Ball_StartHitReaction(holder, &hit, 12), 1);
  EXPECT_EQ(holder->anim_state->desc, &kHit);
  EXPECT_NE(holder->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 8);
  EXPECT_EQ(holder->anim_player->layer_a->clip, reach.Clip());
  // The behaviour's update pops once in the hit state.
  hit.time = GameTimer_GetRootSeconds();
  EXPECT_EQ(Ball_UpdateHitReaction(holder, &hit), 1);
  Frames(5);
}

// A chosen hit reaction starts with the contact scratch cleared (the 40
// history words and the two after them); the fallback reaction keeps it.
TEST_F(STEAL_ENTERS, AChosenHitReactionClearsTheContactScratch) {
  BALL_STEAL_ENTER_SEAMS es = *Ball_GetStealEnterSeams();
  es.Ball_ChooseHitReaction = [](GAME_ACTOR*, const BALL_HIT_RECORD*, int32_t kind, BALL_HIT_CHOICE* out) {
    *out = w.hit;
    return kind == 5 ? 1 : 0;
  };
  Ball_SetStealEnterSeams(&es);
  w.hit_found = 1;
  w.hit.animations[0] = reach.Clip();
  BALL_HIT_RECORD hit{5, 5, 0, 0.0f};
  for (const int32_t kind : {5, 6}) {
    ANIM_STATE* s = holder->anim_state;
    Anim_SwitchState(holder, &ANIM_STATE_MOVE);
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    for (int32_t& word : s->history_block) word = 7;
    s->history_time = 1.5f;
    s->history_move = 3;
    ASSERT_EQ(Ball_StartHitReaction(holder, &hit, kind), 1) << kind;
    EXPECT_EQ(s->desc, &kHit);
    const bool cleared = kind == 5;
    EXPECT_EQ(s->history_block[0] == 0 && s->history_block[39] == 0, cleared) << kind;
    EXPECT_EQ(s->history_time == 0.0f && s->history_move == 0, cleared) << kind;
  }
}

// The defence's user-controlled players react to their contest: kinds 1..4
// switch into the contest state with the target first in its block; the
// assist bit 0x100000, a player without a contest spot and the computer's
// players are left alone.
TEST_F(STEAL_ENTERS, UserDefendersSwitchIntoTheirContest) {
  static const ANIM_STATE_DESC contest = {0x46000000u, nullptr, nullptr, nullptr, nullptr};
  static int32_t kind = 0, spot = 1;
  BALL_STEAL_ENTER_SEAMS es = *Ball_GetStealEnterSeams();
  es.MultiAnim_FindContestSpot = [](GAME_ACTOR*, GAME_ACTOR*, float out[4], float* time) {
    out[0] = out[1] = out[2] = 0.0f;
    *time = 0.5f;
    return spot;
  };
  es.MultiAnim_ContestKind = [](float, const float*) { return kind; };
  es.contest_reaction_state = &contest;
  Ball_SetStealEnterSeams(&es);
  const struct {
    int32_t kind, spot;
    uint32_t assist;
    bool user, switched;
  } cases[] = {{1, 1, 0, true, true},   {4, 1, 0, true, true},         {5, 1, 0, true, false},
               {2, 0, 0, true, false},  {3, 1, 0x100000u, true, false}, {3, 1, 0, false, false}};
  for (const auto& c : cases) {
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    actor->controller->user_slot = c.user ? 0 : -1;
    actor->controller->assist_flags = c.assist;
    kind = c.kind;
    spot = c.spot;
    Ball_StartUserDefenderReactions();
    EXPECT_EQ(actor->anim_state->desc == &contest, c.switched) << c.kind << " " << c.spot << " " << c.assist;
    if (c.switched) {
      GAME_ACTOR* target = nullptr;
      std::memcpy(&target, actor->anim_state->params, sizeof target);
      EXPECT_NE(target, nullptr) << "the nearest offence player";
      EXPECT_EQ(target ? target->team : nullptr, Home());
    }
  }
  actor->controller->user_slot = -1;
  actor->controller->assist_flags = 0;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  Frames(5);
}

// A computer player whose tip search finds nothing leaves the rebound jump
// by the default finish (clearing the routine pair) when the search's best
// candidate met the ball out of reach (below -7.62 or above 30.48 cm, or
// farther than 30.48 cm on the floor), else by the requested move
// (clearing the pending move); a user-controlled player always by the
// requested move.
TEST_F(STEAL_ENTERS, AComputerReboundJumpOutOfReachEndsAtOnce) {
  static float offset[4] = {};
  BALL_TIP_SEAMS ts = *Ball_GetTipSeams();
  ts.TeamAI_SearchTipAnimation = [](BALL_TIP_SEARCH* record, const BALL_TIP_QUERY*) {
    for (int32_t i = 0; i < 4; ++i) record->offset[i] = offset[i];
    return 0;
  };
  Ball_SetTipSeams(&ts);
  Ball_ReleaseFromHolder(ball, 7);
  const struct {
    float x, y, z;
    bool user, finished;
  } cases[] = {{0.0f, 0.0f, 0.0f, false, false},   {0.0f, -7.62f, 30.48f, false, false},
               {0.0f, -8.0f, 0.0f, false, true},   {0.0f, 31.0f, 0.0f, false, true},
               {22.0f, 0.0f, 22.0f, false, true},  {0.0f, 40.0f, 0.0f, true, false}};
  for (const auto& c : cases) {
    offset[0] = c.x, offset[1] = c.y, offset[2] = c.z;
    actor->controller->user_slot = c.user ? 0 : -1;
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    actor->anim_state->routine_words[0] = 7;
    Anim_SwitchState(actor, &BALL_TIP_STATE);
    actor->anim_state->pending_move = 5;
    // The enter ran before the marks were set: run it again on the state.
    actor->anim_state->routine_words[0] = 7;
    Ball_EnterReboundJump(actor);
    EXPECT_EQ(actor->anim_state->routine_words[0] == 0, c.finished) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(actor->anim_state->pending_move == 0, !c.finished) << c.x << " " << c.y << " " << c.z;
  }
  actor->controller->user_slot = -1;
  Frames(5);
}

// A tip played with a partner binds both (action timer 2000): the partner
// is locked in the partner state with the move's two values, two zero words
// and 0.1, his AI flag 0x8 cleared and 0x20 set, and the two are linked.
TEST_F(STEAL_ENTERS, ATipWithAPartnerBindsThemBoth) {
  Ball_ReleaseFromHolder(ball, 7);
  GAME_ACTOR* partner = Slot(Home(), 2);
  Actor_GetAiRecord(partner)->ai_flags = 0x8u;
  BALL_TIP_SEARCH move{};
  move.found = 1;
  move.partner = partner;
  move.partner_values[0] = 0.25f;
  move.partner_values[1] = 40.0f;
  ASSERT_EQ(Ball_SetSlotRequest(actor, &move, static_cast<int32_t>(sizeof move), 52), 1);
  ASSERT_FALSE(Actor_AreLinked(actor, partner));
  Anim_SwitchState(actor, &BALL_TIP_STATE);
  EXPECT_EQ(Actor_GetAiRecord(actor)->action_timer, 2000);
  ASSERT_EQ(partner->anim_state->desc, &BALL_TIP_PARTNER_STATE);
  EXPECT_EQ(Anim_GetStateCategory(partner), 0x34);
  EXPECT_NE(partner->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  const BALL_TIP_PARTNER_WORDS* pw = Anim_StateParams<BALL_TIP_PARTNER_WORDS>(partner->anim_state);
  EXPECT_FLOAT_EQ(pw->values[0], 0.25f);
  EXPECT_FLOAT_EQ(pw->values[1], 40.0f);
  EXPECT_EQ(pw->zero[0] | pw->zero[1], 0);
  EXPECT_FLOAT_EQ(pw->partner_word, 0.1f);
  EXPECT_TRUE(Actor_AreLinked(actor, partner));
  EXPECT_EQ(Actor_GetAiRecord(partner)->ai_flags, BALL_AI_ACTION_RUNNING);
  EXPECT_EQ(Actor_GetAiRecord(partner)->action_timer, 2000);
  Frames(5);
}

// With the default clips loaded and nothing installed, the stumble and the
// bump play the default set's staggers: the stumble nearest its move angle
// (a quarter turn: side A's), the bump the straight one for a heading
// along the facing and the with-ball one for a bumped holder.
TEST_F(STEAL_ENTERS, TheDefaultSetsStaggersPlayWhenNothingIsInstalled) {
  default_clips_fixture::LOADED_CLIPS clips;
  using default_clips_fixture::LOADED_CLIPS;
  Anim_SwitchState(holder, &kPlain);
  holder->anim_state->move_angle = 0x3f00;
  Anim_SwitchState(holder, &BALL_STUMBLE_STATE);
  ASSERT_NE(LOADED_CLIPS::Clip(ANIM_CLIP_STUMBLE_L90), nullptr);
  EXPECT_EQ(holder->anim_player->layer_a->clip, LOADED_CLIPS::Clip(ANIM_CLIP_STUMBLE_L90));
  EXPECT_NE(holder->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);

  uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memset(block, 0x4e, sizeof block);
  BALL_BUMP_PARAMS plain = {actor->physics->facing, 0, 0.0f, 0};
  std::memcpy(block, &plain, sizeof plain);
  ASSERT_EQ(MultiAnim_SwitchAnimState(actor, &BALL_BUMP_STATE, block), 1);
  EXPECT_EQ(actor->anim_player->layer_a->clip, LOADED_CLIPS::Clip(ANIM_CLIP_BUMP_OFF));
  Frames(5);
  Ball_AttachToActor(ball, actor);
  ball->state = 1;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const BALL_BUMP_PARAMS with_ball = {0, 1, 0.5f, 0};
  std::memcpy(block, &with_ball, sizeof with_ball);
  ASSERT_EQ(MultiAnim_SwitchAnimState(actor, &BALL_BUMP_STATE, block), 1);
  EXPECT_EQ(actor->anim_player->layer_a->clip, LOADED_CLIPS::Clip(ANIM_CLIP_BUMP_BALL));
  EXPECT_EQ(ball->holder, nullptr);
  Frames(10);
  Anim_SwitchState(holder, &ANIM_STATE_MOVE);
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
}

// The body contact of a reaching defender counts a touch only with the
// holder's body (on the floor, his collision radius) within the
// defender's reach radius, the second of his radii, which a dribble move
// or a bump sets.
TEST_F(STEAL_ENTERS, AReachingBodyTouchCountsWithinTheReachRadius) {
  Anim_SwitchState(actor, &BALL_STEAL_REACH_STATES[0]);
  ASSERT_EQ(actor->anim_state->desc, &BALL_STEAL_REACH_STATES[0]);
  ASSERT_NE(actor->body, nullptr);
  ASSERT_NE(holder->body, nullptr);
  actor->body->radius = 80.0f;
  actor->body->capped_radius = 60.0f;
  const float saved_radius = holder->body->radius;
  holder->body->radius = 40.0f;
  BALL_REACH_WORDS* rw = Anim_StateParams<BALL_REACH_WORDS>(actor->anim_state);
  const struct {
    float z;
    int32_t counted;
  } cases[] = {{400.0f, 1}, {399.0f, 1}, {401.0f, 0}, {460.0f, 0}};
  for (const auto& c : cases) {
    Place(actor, 0.0f, c.z);  // the holder at z 300, his body 40 about it
    EXPECT_EQ(Ball_IsWithinReach(actor, holder), c.counted) << c.z;
    rw->contact_flag = 1;
    rw->contact_time = GameTimer_GetRootSeconds() - 1.0f;
    rw->contact_count = 0;
    EXPECT_EQ(Ball_OnStealBodyContact(actor, holder), 0);
    EXPECT_EQ(rw->contact_count, c.counted) << c.z;
  }
  holder->body->radius = saved_radius;
  EXPECT_EQ(Ball_IsWithinReach(actor, nullptr), 0);
  Frames(5);
}

}  // namespace steal_enters_test
