// The body-contact moment in the program's own game, on the default data
// set: a shooter in the air meets a defender, both enter the contact state
// together with their ten-second contact flags set, the shooter lets the
// ball go from it as a shot, each leaves the state within the shared clip's
// length, and the game goes on to end by the rules (the participants come
// out of the group with no court push, so either may still throw in from
// beyond the lines).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/rules/state/scoring_state.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace body_contact_game_test {

struct WATCH {
  int32_t entered = 0, flagged = 0, left = 0, pushed = 0, longest = 0, shots = 0;
  std::map<const GAME_ACTOR*, int32_t> in;  // frames in the state so far
  const GAME_ACTOR* holder = nullptr;       // a holder in the state last frame

  static void OnFrame(int64_t, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (w->holder && ball && ball->state == 3 && ball->last_holder == w->holder) ++w->shots;
    w->holder = nullptr;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      const bool now = p->anim_state && p->anim_state->desc == &State50;
      auto it = w->in.find(p);
      if (now && it == w->in.end()) {
        ++w->entered;
        if (Anim_GetContactFlag(p->anim_state)) ++w->flagged;
        w->in[p] = 1;
      } else if (now) {
        ++it->second;
      } else if (it != w->in.end()) {
        ++w->left;
        if (it->second > w->longest) w->longest = it->second;
        if (p->body && (p->body->flags & COLLISION_BODY_COURT_PUSH)) ++w->pushed;
        w->in.erase(it);
      }
      if (now && Anim_ActorHoldsBall(p)) w->holder = p;
    }
  }
};

class BODY_CONTACT_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

// The seeds play on until one's game has the moment (a pair in the state
// and a shot let go from it); every game played keeps the rules of the
// state and ends by the rules.
TEST_F(BODY_CONTACT_GAME, AShooterAndHisDefenderMeetInTheAirTheShotGoesAndBothComeOutFree) {
  WATCH watch;
  std::string tried;
  for (const uint32_t seed : {4u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    watch = WATCH{};
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = seed;
    options.frame = &WATCH::OnFrame;
    options.context = &watch;
    KZMATCH_RESULT result;
    ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
    EXPECT_EQ(watch.entered % 2, 0) << "players enter in pairs";
    EXPECT_EQ(watch.flagged, watch.entered) << "each with his contact flag";
    EXPECT_EQ(watch.left, watch.entered) << "every participant leaves the state";
    EXPECT_LE(watch.longest, 60) << "within the 0.8 s shared clip and its blend";
    EXPECT_EQ(watch.pushed, 0) << "no court push after the group";
    if (watch.entered >= 2 && watch.shots >= 1) break;
    tried += " " + std::to_string(seed);
  }
  EXPECT_GE(watch.entered, 2) << "at least one moment, two players; none in the seeds' games:" << tried;
  EXPECT_GE(watch.shots, 1) << "the shooter lets the ball go from the contact";
}

// A passer's pass mark ends with his pass: in the program's game every
// shot starts unmarked, those of players who passed earlier included (a
// marked shooter would draw no shooting foul), and shooting fouls give
// their shots. The game stops once enough such shots have been seen.
struct PASS_MARKS {
  std::map<const GAME_ACTOR*, int32_t> passed, shooting;
  int32_t shots = 0, marked = 0, after_pass = 0, fouled_trips = 0;
  bool in_trip = false;

  static void OnFrame(int64_t, void* context) {
    PASS_MARKS* w = static_cast<PASS_MARKS*>(context);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (!p->anim_state || !p->anim_state->desc || Actor_GetCourtSlot(p) <= 0) continue;
      const int32_t category = static_cast<int32_t>(p->anim_state->desc->id >> 24);
      if (category == 0x1f && (p->anim_state->flag_word1 & PASS_STATE_FLAG)) w->passed[p] = 1;
      const bool shooting = Ball_IsShootingCategory(category) != 0;
      if (shooting && !w->shooting[p]) {
        ++w->shots;
        w->marked += (p->anim_state->flag_word1 & PASS_STATE_FLAG) != 0;
        w->after_pass += w->passed[p];
      }
      w->shooting[p] = shooting;
    }
    // A shooting foul's trip, counted as its award appears.
    const RULES_FREE_THROW_AWARD& a = Rules_GetScoringState()->award;
    const bool trip = a.kind == 1 && a.awarded > 0 && a.left == a.awarded;
    w->fouled_trips += trip && !w->in_trip;
    w->in_trip = trip;
  }
  static int32_t Stop(void* context) {
    const PASS_MARKS* w = static_cast<const PASS_MARKS*>(context);
    return w->after_pass >= 60 && w->fouled_trips >= 2;
  }
};

TEST_F(BODY_CONTACT_GAME, AShotAfterThePlayersOwnPassStartsUnmarkedAndShootingFoulsGiveShots) {
  PASS_MARKS watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 12;
  options.seed = 1;
  options.frame = &PASS_MARKS::OnFrame;
  options.stop = &PASS_MARKS::Stop;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  EXPECT_GE(watch.after_pass, 60) << "shots by players who passed earlier";
  EXPECT_EQ(watch.marked, 0) << "of " << watch.shots << " shots";
  EXPECT_GE(watch.fouled_trips, 2) << "shooting-foul trips";
}

}  // namespace body_contact_game_test
