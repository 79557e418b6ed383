// The shot's contact pair in a default match: every defender a shot's
// start finds as its contact partner stands within the shot row's 40 in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/ball_utilities.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/shell/match/default_match.h"

namespace shot_contact_pair_match_test {
namespace {

constexpr float kCmPerInch = 2.54f;

class SHOT_CONTACT_PAIR_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameMode_SetScaleLevel(0, 0, 0);
    match_fixture::GAME_START_TEST::TearDown();
  }
  // The partners the shots' starts find: how many and the farthest.
  static int32_t& Found() {
    static int32_t n = 0;
    return n;
  }
  static float& Farthest() {
    static float d = 0.0f;
    return d;
  }
  static int32_t Find(GAME_ACTOR* shooter, int32_t kind, BALL_CONTACT_MATCH* out) {
    const int32_t r = Ball_FindContactPartner(shooter, kind, out);
    if (r && out && out->defender) {
      const float* p = shooter->physics->position;
      const float* q = out->defender->physics->position;
      ++Found();
      Farthest() = std::max(Farthest(), std::hypot(q[0] - p[0], q[2] - p[2]));
    }
    return r;
  }
};

TEST_F(SHOT_CONTACT_PAIR_MATCH, EveryShotsContactPartnerStandsWithinTheRow) {
  default_match::DEFAULT_MATCH match;
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH::Start(3);
  Found() = 0;
  Farthest() = 0.0f;
  const BALL_CONTACT_SEAMS saved = Ball_GetContactSeams();
  BALL_CONTACT_SEAMS s = saved;
  s.Ball_FindContactPartner = &Find;
  Ball_SetContactSeams(&s);
  for (int32_t f = 0; f < 10 * 60 * 60 && Found() < 12; ++f) default_match::DEFAULT_MATCH::Step();
  Ball_SetContactSeams(&saved);
  ASSERT_GT(Found(), 0) << "the stretch has shots met by a defender";
  EXPECT_LE(Farthest(), BALL_CONTACT_PAIR_LONG * kCmPerInch + 0.01f) << Found() << " partners found";
}

}  // namespace
}  // namespace shot_contact_pair_match_test
