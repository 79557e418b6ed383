// Passes cut in a default match: a pass thrown across a defender who stands
// in its lane at the right distance, facing it, is intercepted (caught for
// a steal and the passer's turnover, or knocked loose); the same pass with
// him well off its lane reaches its receiver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "tests/shell/match/default_match.h"

namespace interception_match_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;
using default_match::DEFAULT_MATCH;

constexpr int32_t kPass = 5, kLoose = 7;
constexpr float kAhead = 0.35f;  // s: where the defender meets it

class INTERCEPTION_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  static void Face(GAME_ACTOR* a, const float at[4]) {
    const int32_t angle = static_cast<int32_t>(
        Util_Atan2Angle16(at[0] - a->physics->position[0], at[2] - a->physics->position[2]));
    a->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
    a->anim_state->own_facing = angle & 0xffff;
    a->physics->facing = angle & 0xffff;
  }
  // The turnovers recorded against one player, counted on the way to the
  // program's own recorder.
  struct LOST {
    static inline GAME_ACTOR* of = nullptr;
    static inline int32_t count = 0;
    static inline void (*record)(GAME_ACTOR*, int32_t) = nullptr;
    RULES_SCORING_SERVICES saved = *Rules_GetScoringServices();
    LOST() {
      record = saved.Rules_RecordTurnover;
      RULES_SCORING_SERVICES s = saved;
      s.Rules_RecordTurnover = [](GAME_ACTOR* player, int32_t kind) {
        if (player == of) ++count;
        if (record) record(player, kind);
      };
      Rules_SetScoringServices(&s);
    }
    ~LOST() { Rules_SetScoringServices(&saved); }
  };
  struct OUTCOME {
    bool thrown = false;    // a pass to cut was found
    bool reached = false;   // the defender went into his interception
    bool caught = false;    // he holds the ball
    bool knocked = false;   // loose off his touch
    bool received = false;  // the receiver holds it
    int32_t steals = 0, turnovers = 0;
  };
  // Plays the seeded match to its first pass in live play with 0.6 s or
  // more of flight left and still low 0.35 s on; there an opponent of the
  // passer is put beside the flight 0.35 s ahead of the ball, off it by the
  // given distance and facing the ball, and his team-mates leave the lane.
  // Then the frames run on until the pass ends.
  static OUTCOME Cut(uint32_t seed, float off_lane) {
    OUTCOME o;
    DEFAULT_MATCH::Start(seed);
    GAME_BALL* ball = Ball_GetCurrentBall();
    for (int32_t f = 0; f < 4 * 60 * 60 && !o.thrown; ++f) {
      DEFAULT_MATCH::Step();
      ball = Ball_GetCurrentBall();
      float ahead[4];
      Ball_PredictState(ball, ahead, kAhead);
      o.thrown = GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball->state == kPass && ball->receiver &&
                 ball->last_holder && ball->position[1] < 240.0f && ahead[1] < 230.0f &&
                 ball->catch_time - GameTimer_GetRootSeconds() >= 0.6f;
    }
    if (!o.thrown) return o;
    GAME_ACTOR* passer = ball->last_holder;
    GAME_ACTOR* receiver = ball->receiver;
    GAME_ACTOR* d = nullptr;
    const float vx = ball->velocity[0], vz = ball->velocity[2], v = std::hypot(vx, vz);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (Actor_GetCourtSlot(p) <= 0 || p->team == passer->team) continue;
      if (!d) {
        d = p;
        continue;
      }
      // Far off the flight's line on its side of the court.
      const float side = p->physics->position[0] >= 0.0f ? 1.0f : -1.0f;
      Place(p, side * 700.0f, p->physics->position[2]);
    }
    const float along = kAhead * v;
    Place(d, ball->position[0] + vx / v * along - vz / v * off_lane, ball->position[2] + vz / v * along + vx / v * off_lane);
    Face(d, ball->position);
    const int32_t steals = TeamAI_GetStealCount();
    LOST::of = passer;
    LOST::count = 0;
    const ANIM_CLIP* cut = LOADED_CLIPS::Clip(ANIM_CLIP_INTERCEPT);
    const ANIM_CLIP* high = LOADED_CLIPS::Clip(ANIM_CLIP_INTERCEPT_HIGH);
    const ANIM_CLIP* low = LOADED_CLIPS::Clip(ANIM_CLIP_INTERCEPT_LOW);
    for (int32_t f = 0; f < 120 && ball->state == kPass; ++f) {
      DEFAULT_MATCH::Step();
      const ANIM_CLIP* playing = d->anim_player->layer_a->clip;
      o.reached = o.reached || (Anim_GetStateCategory(d) == 0x29 && (playing == cut || playing == high || playing == low));
    }
    o.caught = ball->holder == d;
    o.received = ball->holder == receiver;
    o.knocked = ball->state == kLoose && ball->last_holder == d;
    o.steals = TeamAI_GetStealCount() - steals;
    if (o.steals) EXPECT_EQ(TeamAI_GetLastStealer(), d);
    o.turnovers = LOST::count;
    return o;
  }
};

// He always steps into the lane; his hands do not always meet the ball
// (the pass then reaches its receiver: about two in three of these seeds'
// passes get by him). Eleven seeds' passes are cut: the first eleven from
// seed 8 on whose first minutes throw one to cut. At the
// default level most are touched loose; one that is caught is his steal
// and the passer's turnover (the box lines that record them are the steal
// contact's test's: this match keeps no per-player game states).
TEST_F(INTERCEPTION_MATCH, APassAcrossADefenderInItsLaneIsIntercepted) {
  int32_t his = 0, cut = 0;
  for (uint32_t seed = 8; seed <= 60 && cut < 11; ++seed) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    LOST lost;
    const OUTCOME o = Cut(seed, 40.0f);
    // A seed whose first minutes throw no long low pass has none to cut.
    if (!o.thrown) continue;
    ++cut;
    EXPECT_TRUE(o.reached) << "he steps into the lane";
    EXPECT_NE(o.caught || o.knocked, o.received) << "the pass is his or its receiver's";
    EXPECT_EQ(o.steals, o.caught ? 1 : 0);
    EXPECT_EQ(o.turnovers, o.caught ? 1 : 0);
    his += o.caught || o.knocked ? 1 : 0;
  }
  ASSERT_EQ(cut, 11);
  EXPECT_GE(his, 4);
}

// With the catch certain (the side's adjustment makes it so) a touch of his
// hands takes the pass: his steal and the passer's turnover. Six seeds'
// passes are cut (his hands do not meet every one): the first six from
// seed 7 on whose first minutes throw one to cut.
TEST_F(INTERCEPTION_MATCH, ACaughtInterceptionIsAStealAndATurnover) {
  int32_t caught = 0, cut = 0;
  for (uint32_t seed = 7; seed <= 30 && cut < 6; ++seed) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    const BALL_CONTACT_SEAMS saved = Ball_GetContactSeams();
    BALL_CONTACT_SEAMS sure = saved;
    sure.GameMode_GetSideAdjustment = [](int32_t) { return 1.0f; };
    Ball_SetContactSeams(&sure);
    LOST lost;
    const OUTCOME o = Cut(seed, 40.0f);
    Ball_SetContactSeams(&saved);
    if (!o.thrown) continue;
    ++cut;
    EXPECT_EQ(o.steals, o.caught ? 1 : 0);
    EXPECT_EQ(o.turnovers, o.caught ? 1 : 0);
    caught += o.caught ? 1 : 0;
  }
  ASSERT_EQ(cut, 6);
  EXPECT_GE(caught, 1);
}

// The first seed from 4 on whose first minutes throw a pass to cut.
TEST_F(INTERCEPTION_MATCH, APassWideOfTheDefenderReachesItsReceiver) {
  OUTCOME o;
  for (uint32_t seed = 4; seed <= 30 && !o.thrown; ++seed) {
    DEFAULT_MATCH match;
    o = Cut(seed, 300.0f);
  }
  ASSERT_TRUE(o.thrown);
  EXPECT_FALSE(o.reached);
  EXPECT_TRUE(o.received);
}

}  // namespace
}  // namespace interception_match_test
