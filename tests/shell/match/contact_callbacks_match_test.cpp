// The contact callbacks a default match arms from the ball's situation: the
// rebounders' running contact while a shot is up (the running box-out pair
// with its clips, the call on a runner from behind) and the defenders'
// handler contact while a shooter has the ball (the contact measure and the
// shooting foul it draws), and a push in the lane that starts the post-up
// pair.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/courtside/single_clip_states.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/pairs/contact_callbacks.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/contact/defender_contact.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "stats/trackers/stat_trackers.h"
#include "tests/shell/match/default_match.h"

namespace contact_callbacks_match_test {
namespace {

using default_match::DEFAULT_MATCH;

class CONTACT_CALLBACKS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameMode_SetScaleLevel(0, 0, 0);
    match_fixture::GAME_START_TEST::TearDown();
  }
};

bool OnCourt(const GAME_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && Actor_GetCourtSlot(a) >= 1; }
bool Live() { return GameType_GetCurrentStateId() == GAME_STATE_LIVE; }
bool ShotUp(const GAME_BALL* b) { return b->state == 3 || b->state == 4; }
bool InRunningPair(const GAME_ACTOR* a) { return a->anim_state && Anim_GetStateCategory(a) == 0x33; }
BODY_CONTACT_HANDLER Handler(const GAME_ACTOR* a) { return a->body ? a->body->handler : nullptr; }

// Over the first minutes of a default match: what the players carry while
// a shot is up and while it is not, and the running box-outs that start in
// play with both players on the clip of their pair list.
struct REBOUND_PLAY {
  int32_t shot_frames = 0, armed_in_shot = 0, unarmed_in_shot = 0;
  int32_t armed_outside = 0;
  int32_t pairs_started = 0, started_in_shot = 0, clips_played = 0;
};
REBOUND_PLAY PlayRebounds(uint32_t seed, int32_t frames) {
  REBOUND_PLAY out;
  DEFAULT_MATCH::Start(seed);
  bool in_pair[ACTOR_PLAYER_POOL] = {};
  for (int32_t f = 0; f < frames; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    const bool up = Live() && ShotUp(b);
    out.shot_frames += up;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (!OnCourt(p)) continue;
      const BODY_CONTACT_HANDLER h = Handler(p);
      if (up && p != b->shooter) {
        out.armed_in_shot += h == &Anim_OnRunningContact;
        out.unarmed_in_shot += h == nullptr;
      }
      if (!up && h == &Anim_OnRunningContact) ++out.armed_outside;
      const int32_t slot = static_cast<PLAYER_ACTOR*>(p)->pool_index;
      const bool now = InRunningPair(p);
      if (now && !in_pair[slot]) {
        const ANIM_BOX_OUT_WORDS* w = Anim_BoxOutWords(p->anim_state);
        if (w->side == 0) {
          ++out.pairs_started;
          // The ball is stepped after the players: the pair began while it was up.
          out.started_in_shot += b->state == 3 || b->state == 4 || b->state == 7 || b->state == 1;
          ANIM_BOX_OUT_PAIR_LIST* list = Anim_GetBoxOutPairList(w->list_index);
          ANIM_MULTI_CLIP* m = list ? Anim_GetRefMultiAnimation(&list->clips[0]) : nullptr;
          GAME_ACTOR* q = w->partner;
          out.clips_played += m && q && p->anim_player->layer_a->clip == Anim_GetMultiClipActorClip(m, 0) &&
                              q->anim_player->layer_a->clip == Anim_GetMultiClipActorClip(m, 1);
        }
      }
      in_pair[slot] = now;
    }
  }
  return out;
}

// Rebounders carry the running contact only while a shot is up in live
// play, and meeting under the basket they start the running box-out pair,
// both on the two parts of their list's clip.
TEST_F(CONTACT_CALLBACKS_MATCH, ReboundersCarryTheRunningContactAndBoxOutWhileTheShotIsUp) {
  DEFAULT_MATCH match(12);
  // Running box-outs come a few times a game: the first of four seeds'
  // six minutes that holds one.
  REBOUND_PLAY r;
  for (uint32_t seed = 1; seed <= 4 && r.pairs_started == 0; ++seed) {
    SCOPED_TRACE(seed);
    r = PlayRebounds(seed, 6 * 60 * 60);
    EXPECT_EQ(r.unarmed_in_shot, 0) << "a rebounder with no callback of his state's carries the running contact";
    EXPECT_EQ(r.armed_outside, 0) << "taken back once the shot is over";
  }
  ASSERT_GT(r.shot_frames, 0);
  EXPECT_GT(r.armed_in_shot, 0);
  EXPECT_GT(r.pairs_started, 0) << "running box-outs start in play";
  EXPECT_EQ(r.clips_played, r.pairs_started);
}

// Plays to a shot in flight in live play with a rebounder of each side not
// locked; false when none comes.
bool PlayToShotUp(uint32_t seed, GAME_ACTOR** runner, GAME_ACTOR** rebounder) {
  DEFAULT_MATCH::Start(seed);
  for (int32_t f = 0; f < 6 * 60 * 60; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (!Live() || b->state != 3 || Rules_GetState()->free_throw_in_flight) continue;
    GAME_ACTOR* shooter = b->shooter;
    if (!shooter || !shooter->team || !shooter->team->opponent) continue;
    for (GAME_ACTOR* o = shooter->team->first_player; o; o = Actor_GetNextTeammate(o)) {
      GAME_ACTOR* d = Actor_GetOpponent(o);
      if (o == shooter || !d || d == shooter || Handler(o) != &Anim_OnRunningContact ||
          Handler(d) != &Anim_OnRunningContact || (o->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) ||
          (d->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) || InRunningPair(o) || InRunningPair(d))
        continue;
      *runner = o;
      *rebounder = d;
      return true;
    }
  }
  return false;
}

void Face(GAME_ACTOR* a, int32_t heading) {
  a->anim_player->heading = heading & 0xffff;
  a->physics->facing = heading & 0xffff;
}

// Moves the actor and the joints of its pose in the floor plane.
void MoveBy(GAME_ACTOR* a, float dx, float dz) {
  a->physics->position[0] += dx;
  a->physics->position[2] += dz;
  for (int32_t j = 0; j < ACTOR_CONTACT_JOINTS; ++j) {
    a->pose[j].m[3][0] += dx;
    a->pose[j].m[3][2] += dz;
  }
}

// Moves a so that one joint of its mask meets the joint of b's mask at the
// nearest height.
void MeetJoints(GAME_ACTOR* a, uint32_t mask_a, const GAME_ACTOR* b, uint32_t mask_b) {
  int32_t ja = -1, jb = -1;
  float best = 1e9f;
  for (int32_t i = 0; i < ACTOR_CONTACT_JOINTS; ++i)
    for (int32_t k = 0; k < ACTOR_CONTACT_JOINTS; ++k) {
      if (!(mask_a >> i & 1u) || !(mask_b >> k & 1u)) continue;
      const float dy = std::fabs(a->pose[i].m[3][1] - b->pose[k].m[3][1]);
      if (dy < best) best = dy, ja = i, jb = k;
    }
  ASSERT_GE(ja, 0);
  MoveBy(a, b->pose[jb].m[3][0] - a->pose[ja].m[3][0], b->pose[jb].m[3][2] - a->pose[ja].m[3][2]);
}

// A runner whose 10-second contact flag is set (a shooter crashing his own
// shot) who runs into a rebounder from behind draws the loose-ball call: the
// runner's personal foul. Coming at his face, he draws none.
TEST_F(CONTACT_CALLBACKS_MATCH, ARunnerIntoARebounderFromBehindIsCalledForTheFoul) {
  GameMode_SetScaleLevel(0, 0, 1);
  struct CASE {
    const char* what;
    int32_t from_behind;
    int32_t fouls;
  } const cases[] = {{"from behind", 1, 1}, {"face to face", 0, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    DEFAULT_MATCH match;
    GAME_ACTOR *runner = nullptr, *rebounder = nullptr;
    ASSERT_TRUE(PlayToShotUp(7, &runner, &rebounder));
    // The rebounder faces along +z; the runner 30 cm behind (or ahead of)
    // him runs at him.
    const float side = c.from_behind ? -1.0f : 1.0f;
    Face(rebounder, 0);
    Face(runner, c.from_behind ? 0 : 0x8000);
    const float* rp = rebounder->physics->position;
    const float* op = runner->physics->position;
    MoveBy(runner, rp[0] - op[0], rp[2] + side * 30.0f - op[2]);
    runner->physics->velocity[0] = 0.0f;
    runner->physics->velocity[2] = -side * 400.0f;
    runner->anim_state->moving_time = 1.0f;
    ASSERT_EQ(Actor_CollisionShapesOverlap(rebounder, runner, 0x7fffffffu, 0x7fe79fffu), 1);
    PLAYER_GAME_STATE* s = Player_GetActorGameState(runner);
    ASSERT_NE(s, nullptr);
    const int32_t before = s->fouls;
    for (int32_t t = 0; t < 200 && s->fouls == before && Live(); ++t) {
      Anim_SetContactFlag(runner, GameTimer_GetRootSeconds());
      Handler(rebounder)(rebounder, runner, nullptr, nullptr);
    }
    EXPECT_EQ(s->fouls - before, c.fouls);
    if (c.fouls) EXPECT_FALSE(Live()) << "the whistle stops play";
  }
}

// Plays to a shooter with the ball in his shot in live play; null when none
// shoots within six minutes.
GAME_ACTOR* PlayToAShooter(uint32_t seed) {
  DEFAULT_MATCH::Start(seed);
  for (int32_t f = 0; f < 6 * 60 * 60; ++f) {
    DEFAULT_MATCH::Step();
    GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    if (Live() && h && h->team && Ball_IsShootingCategory(Anim_GetStateCategory(h))) return h;
  }
  return nullptr;
}

// The shooting fouls the ball code calls, each still called on.
struct FOULS {
  BALL_FRAME_SEAMS saved = *Ball_GetFrameSeams();
  FOULS() {
    calls() = 0;
    original() = saved.Rules_CallShootingFoul;
    BALL_FRAME_SEAMS s = saved;
    s.Rules_CallShootingFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* shooter, int32_t flag) {
      ++calls();
      if (original()) original()(fouler, shooter, flag);
    };
    Ball_SetFrameSeams(&s);
  }
  ~FOULS() { Ball_SetFrameSeams(&saved); }
  static int32_t& calls() {
    static int32_t n = 0;
    return n;
  }
  using CALL = void (*)(GAME_ACTOR*, GAME_ACTOR*, int32_t);
  static CALL& original() {
    static CALL c = nullptr;
    return c;
  }
};

// While a shooter has the ball his opponents carry the handler contact; a
// defender with his contact flag set whose body meets the jumping shooter
// raises his contact measure and draws the shooting foul. With his flag
// clear nothing is measured or called.
TEST_F(CONTACT_CALLBACKS_MATCH, ADefenderHoldingTheShooterDrawsTheShootingFoul) {
  GameMode_SetScaleLevel(0, 0, 1);
  for (const int32_t flagged : {1, 0}) {
    SCOPED_TRACE(flagged ? "defender flagged" : "defender clear");
    DEFAULT_MATCH match;
    GAME_ACTOR* shooter = PlayToAShooter(7);
    ASSERT_NE(shooter, nullptr);
    GAME_ACTOR* d = nullptr;
    for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
      if (!OnCourt(o)) continue;
      if (o->team != shooter->team) {
        // Each carries the handler contact, or a callback his own state armed.
        EXPECT_TRUE(Handler(o) && Handler(o) != &Anim_OnRunningContact);
        if (!d && Handler(o) == &Anim_OnHandlerContact) d = o;
      } else if (o != shooter) {
        EXPECT_EQ(Handler(o), nullptr) << "the shooter's team-mates carry none while he has the ball";
      }
    }
    ASSERT_NE(d, nullptr);
    // On the shooter's line to the basket, his body against the shooter's.
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter->team));
    MoveBy(d, shooter->physics->position[0] - d->physics->position[0],
           shooter->physics->position[2] + dir * 40.0f - d->physics->position[2]);
    MeetJoints(d, d->body->kind_mask, shooter, 0x1ffe00u);
    ASSERT_EQ(Actor_CollisionShapesOverlap(d, shooter, d->body->kind_mask, 0x1ffe00u), 1);
    FOULS fouls;
    float p[4] = {3.0f, 0.0f, 4.0f, 0.0f}, q[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float measure = d->anim_state->contact_measure;
    for (int32_t t = 0; t < 400 && FOULS::calls() == 0 && Live(); ++t) {
      const float now = GameTimer_GetRootSeconds();
      Anim_SetContactFlag(shooter, now);
      if (flagged) Anim_SetContactFlag(d, now);
      d->anim_state->decay_counted = 0;
      Handler(d)(d, shooter, p, q);
    }
    EXPECT_EQ(d->anim_state->contact_measure > measure, flagged == 1);
    EXPECT_EQ(FOULS::calls(), flagged);
  }
}

// A player leaning into an opponent who pushes toward him starts the
// body-contact pair of the row the search finds: both leave for the pair
// states and play the two parts of the row's two-player clip through the
// shell's pair playback. The default set ships no body-contact rows; the
// test installs one naming the box-out clip.
TEST_F(CONTACT_CALLBACKS_MATCH, APushIntoAnOpponentStartsTheBodyContactPairOfItsRow) {
  DEFAULT_MATCH match;
  GAME_ACTOR *pusher = nullptr, *man = nullptr;
  ASSERT_TRUE(PlayToShotUp(7, &pusher, &man));
  GAME_ACTOR* leaned = nullptr;
  for (GAME_ACTOR* o = man->team->first_player; o && !leaned; o = Actor_GetNextTeammate(o))
    if (o != man && !(o->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) && !InRunningPair(o)) leaned = o;
  ASSERT_NE(leaned, nullptr);
  // The pusher stands 60 cm ahead of the one he leans into, his stick on him.
  Face(leaned, 0);
  MoveBy(pusher, leaned->physics->position[0] - pusher->physics->position[0],
         leaned->physics->position[2] + 60.0f - pusher->physics->position[2]);
  pusher->physics->velocity[0] = pusher->physics->velocity[2] = 0.0f;
  pusher->controller->user_slot = -1;
  pusher->controller->stick_angle = 0x8000;
  pusher->controller->stick_magnitude = 0.5f;
  pusher->controller->buttons &= ~0x400u;

  CONTACT_CALLBACK_SERVICES sv{};
  sv.Anim_SearchContactRows = [](BODY_CONTACT_ROW*, int32_t, uint32_t, int32_t, int32_t, int32_t* mirror,
                                 const float*) {
    *mirror = 0;
    return 0;
  };
  sv.MultiAnim_StartPlayback = &MultiAnim_StartPairPlayback;
  Anim_SetContactCallbackServices(&sv);
  BODY_CONTACT_ROWS[0] = BODY_CONTACT_ROW{};
  BODY_CONTACT_ROWS[0].animation.name_hash = ANIM_GROUP_BOX_OUT;
  ANIM_MULTI_CLIP* clip = Anim_GetRefMultiAnimation(&BODY_CONTACT_ROWS[0].animation);
  ASSERT_NE(clip, nullptr);

  EXPECT_EQ(Anim_OnBodyContact(leaned, pusher, nullptr, nullptr), 1);
  EXPECT_EQ(leaned->anim_state->desc, &ANIM_STATE_PAIR_LEAD_TURN);
  EXPECT_EQ(pusher->anim_state->desc, &ANIM_STATE_PAIR_LEAD);
  EXPECT_EQ(Anim_BodyContactWords(leaned->anim_state)->partner, pusher);
  EXPECT_EQ(Anim_BodyContactWords(pusher->anim_state)->partner, leaned);
  EXPECT_EQ(leaned->anim_player->layer_a->clip, Anim_GetMultiClipActorClip(clip, 0));
  EXPECT_EQ(pusher->anim_player->layer_a->clip, Anim_GetMultiClipActorClip(clip, 1));
  BODY_CONTACT_ROWS[0] = BODY_CONTACT_ROW{};
  Main_InstallGameplayServices();
}

// A player running at an opponent in the lane with his push button held
// starts the post-up pair: both take the contact-pair state and play the
// pair's clip.
TEST_F(CONTACT_CALLBACKS_MATCH, APushInTheLaneStartsThePostUpPairOfBoth) {
  std::unique_ptr<DEFAULT_MATCH> match;
  GAME_ACTOR *pusher = nullptr, *man = nullptr;
  bool up = false;
  // Any shot in the air with a free pair of opponents elsewhere: the seeds
  // play on until one's game has it.
  for (const uint32_t seed : {7u, 1u, 2u, 3u}) {
    match.reset();
    match = std::make_unique<DEFAULT_MATCH>();
    if ((up = PlayToShotUp(seed, &pusher, &man))) break;
  }
  ASSERT_TRUE(up) << "no shot with a free pair in seeds 7, 1, 2 and 3";
  // The default set has no post-up pair clip: the first row takes its run.
  BALL_POST_UP_PAIR_ROW* rows = Ball_GetPostUpPairRows();
  const BALL_POST_UP_PAIR_ROW kept = rows[0];
  rows[0].clip = Ball_ResolveRowClip(ANIM_REF{ANIM_CLIP_RUN, {}});
  rows[0].scale = 180.0f;
  ASSERT_NE(rows[0].clip, nullptr);
  // The man stands in the lane of the attacked basket; the pusher runs at
  // him from 40 cm, facing him.
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  MoveBy(man, -man->physics->position[0], d * 1250.0f - man->physics->position[2]);
  MoveBy(pusher, -pusher->physics->position[0], d * 1210.0f - pusher->physics->position[2]);
  Face(man, d > 0.0f ? 0x8000 : 0);
  Face(pusher, Anim_GetRootMotionFacing(pusher));
  const int32_t h = pusher->physics->facing;
  Face(man, h + 0x8000);
  MoveBy(man, pusher->physics->position[0] + 40.0f * std::sin(h * 9.58738e-5f) - man->physics->position[0],
         pusher->physics->position[2] + 40.0f * std::cos(h * 9.58738e-5f) - man->physics->position[2]);
  // Closer where the poses the play left them in do not touch at 40 cm.
  for (int32_t k = 0; k < 8 && !Actor_CollisionShapesOverlap(man, pusher, 0x7fffffffu, 0x7fe79fffu); ++k)
    MoveBy(man, -5.0f * std::sin(h * 9.58738e-5f), -5.0f * std::cos(h * 9.58738e-5f));
  ASSERT_EQ(Actor_CollisionShapesOverlap(man, pusher, 0x7fffffffu, 0x7fe79fffu), 1) << "the two touch";
  ASSERT_TRUE(Rules_IsActorInLane(man, 60.96f) && Rules_IsActorInLane(pusher, 60.96f));
  pusher->physics->velocity[0] = 300.0f * std::sin(h * 9.58738e-5f);
  pusher->physics->velocity[2] = 300.0f * std::cos(h * 9.58738e-5f);
  pusher->anim_state->moving_time = 1.0f;
  pusher->controller->buttons |= 0x1u;
  ASSERT_NE(Handler(man), nullptr);
  EXPECT_EQ(Handler(man)(man, pusher, nullptr, nullptr), 1);
  EXPECT_EQ(pusher->anim_state->desc, &BALL_CATEGORY35_STATES[0]);
  EXPECT_EQ(man->anim_state->desc, &BALL_CATEGORY35_STATES[0]);
  EXPECT_EQ(pusher->anim_player->layer_a->clip, rows[0].clip);
  rows[0] = kept;
}

// A body contact of the contact state notes the pair of the statistics:
// the actor and his team-mate with the ball, for the shot that follows; a
// contact of an opponent of the holder notes none.
TEST_F(CONTACT_CALLBACKS_MATCH, ABodyContactNotesTheActorAndHisTeamMateWithTheBall) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  GAME_ACTOR* holder = nullptr;
  for (int32_t f = 0; f < 4 * 60 * 60 && !holder; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (Live() && b && b->state == 1 && b->holder && OnCourt(b->holder)) holder = b->holder;
  }
  ASSERT_NE(holder, nullptr);
  const auto note = Anim_GetContactCallbackServices().Stats_CountBodyContact;
  ASSERT_NE(note, nullptr);
  GAME_ACTOR* mate = holder->team->first_player;
  while (mate && (mate == holder || !OnCourt(mate))) mate = Actor_GetNextTeammate(mate);
  ASSERT_NE(mate, nullptr);
  Stats_ClearPairTracking();
  note(mate);
  EXPECT_EQ(Stats_IsPairShot(holder), 1);
  EXPECT_EQ(Stats_IsPairShot(mate), 1);
  note(Actor_GetOpponent(holder) ? Actor_GetOpponent(holder) : holder->team->opponent->first_player);
  EXPECT_EQ(Stats_IsPairShot(holder), 0);
}

namespace touch_order {
GAME_ACTOR* first = nullptr;  // the pair's first: earlier in the player list
GAME_ACTOR* second = nullptr;
int32_t answers[2] = {};
std::vector<GAME_ACTOR*> heard;
int32_t result = -1;
bool OurPair(const GAME_ACTOR* x, const GAME_ACTOR* y) {
  return (x == first && y == second) || (x == second && y == first);
}
int32_t Heard(GAME_ACTOR* self, GAME_ACTOR* other, float*, float*) {
  if (!OurPair(self, other)) return 0;
  heard.push_back(self);
  return answers[self == first ? 0 : 1];
}
// Before the frame's pairs are collected: the second walks into the first
// from 40 cm, both carrying the recorder at one priority; after the
// pushes, the pair's result.
void Trace(int32_t stage, const CONTACT_STEP_RECORD* record) {
  if (stage == 3) {
    MoveBy(second, first->physics->position[0] + 40.0f - second->physics->position[0],
           first->physics->position[2] - second->physics->position[2]);
    first->physics->velocity[0] = first->physics->velocity[2] = 0.0f;
    second->physics->velocity[0] = -200.0f;
    second->physics->velocity[2] = 0.0f;
    first->body->handler = second->body->handler = &Heard;
    first->body->priority = second->body->priority = 750;
  } else if (stage == 5) {
    for (int32_t i = 0; i < record->pair_count; ++i)
      if (OurPair(record->pairs[i].first, record->pairs[i].second)) result = record->pairs[i].result;
  }
}
}  // namespace touch_order

// Two touching players in a live frame whose bodies both carry a callback
// at one priority: the contact pass asks the pair's first player's, and the
// second's only when the first did not take the touch; a taken touch
// leaves both where they were.
TEST_F(CONTACT_CALLBACKS_MATCH, TheFirstPlayersCallbackAsksFirstAndTheSecondOnlyWhenRefused) {
  namespace T = touch_order;
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 60 * 60 && !Live(); ++f) DEFAULT_MATCH::Step();
  ASSERT_TRUE(Live());
  T::first = T::second = nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !T::second; p = Actor_GetNextOfKind(p)) {
    if (!OnCourt(p)) continue;
    if (!T::first)
      T::first = p;
    else if (p->team != T::first->team && !Actor_AreLinked(T::first, p))
      T::second = p;
  }
  ASSERT_NE(T::second, nullptr);
  struct ROW {
    const char* what;
    int32_t first_answer, second_answer;
    std::vector<GAME_ACTOR*> heard;
    int32_t pushed;
  } const rows[] = {
      {"the first takes it", 1, 1, {T::first}, 0},
      {"the first refuses, the second takes it", 0, 1, {T::first, T::second}, 0},
      {"both refuse", 0, 0, {T::first, T::second}, 1},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.what);
    T::answers[0] = r.first_answer;
    T::answers[1] = r.second_answer;
    T::heard.clear();
    T::result = -1;
    Actor_SetContactStepTrace(&T::Trace);
    DEFAULT_MATCH::Step();
    Actor_SetContactStepTrace(nullptr);
    T::first->body->handler = T::second->body->handler = nullptr;
    EXPECT_EQ(T::heard, r.heard);
    EXPECT_EQ(T::result, r.pushed);
  }
}

}  // namespace
}  // namespace contact_callbacks_match_test
