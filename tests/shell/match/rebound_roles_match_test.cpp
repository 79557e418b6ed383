// A default match through the program's frame step: a shot going up turns
// both sides to the rebound.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/crash_roles.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/defence/rebound_rows.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "tests/shell/match/default_match.h"

namespace rebound_roles_match_test {

using default_match::DEFAULT_MATCH;

class REBOUND_ROLES_MATCH : public match_fixture::GAME_START_TEST {};

const BEHAVIOR_DESC* RowOfCode(int32_t code) {
  switch (code) {
    case CRASH_BOARDS:
    case CRASH_GET_BACK:
      return &Behavior_Rebound;
    case CRASH_UNDECIDED:
      return &Behavior_DefaultRebound;
    case CRASH_SAFETY_0:
    case CRASH_SAFETY_1:
    case CRASH_SAFETY_2:
      return &Behavior_Safety;
    default:
      return nullptr;
  }
}

// A reach that sends every undecided player within 50 m: the crash places
// decide, not the fixture players' ratings. Restored on leaving.
struct FAR_REACH {
  UTIL_TABLE_POINT far{0.0f, 5000.0f};
  const UTIL_TABLE_POINT* points[2] = {&far, nullptr};
  UTIL_TABLE_ROW row{0.0f, points};
  const UTIL_TABLE_ROW* rows[2] = {&row, nullptr};
  FAR_REACH() {
    const ACTOR_CRASH_REACH reach{rows, rows, nullptr};
    Actor_SetCrashReach(&reach);
  }
  ~FAR_REACH() { Actor_SetCrashReach(nullptr); }
};

// At each of the first shots from live play every player of the shooting
// side runs the row of his crash code (the crashers' flag set), every
// player of the other side the defensive rebound; the side sends someone
// to the glass at least once.
TEST_F(REBOUND_ROLES_MATCH, EachShotSendsTheShootersToTheirCrashRolesAndTheOthersToTheDefensiveRebound) {
  const FAR_REACH reach;
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  int32_t shots = 0, crashers = 0;
  bool in_flight = false;
  for (int32_t f = 0; f < 8 * 60 * 60 && shots < 4; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    const bool up = b->state == 3 && GameType_GetCurrentStateId() == GAME_STATE_LIVE &&
                    !Rules_GetState()->free_throw_in_flight && b->shooter && b->shooter->team;
    if (!up || in_flight) {
      in_flight = up;
      continue;
    }
    in_flight = true;
    // Some releases let the ball go a frame before their shot event: look
    // a frame on, while the ball is still up.
    DEFAULT_MATCH::Step();
    if (b->state != 3) continue;
    // A block that strips the ball from a shooter's hands sends it up with
    // no release of his: no shot starts, so nobody is sent to crash.
    const RULES_SCORING_STATE* rs = Rules_GetScoringState();
    if ((b->flags & 0x800u) && rs->block_valid && rs->block_shooter == b->shooter) continue;
    ++shots;
    SCOPED_TRACE(shots);
    const TEAM_GAME_RECORD* shooting = b->last_holder && b->last_holder->team ? b->last_holder->team : b->shooter->team;
    for (GAME_ACTOR* p = shooting->first_player; p; p = Actor_GetNextTeammate(p)) {
      const int32_t code = Actor_GetCrashCode(p);
      ASSERT_NE(RowOfCode(code), nullptr) << "slot " << Actor_GetCourtSlot(p) << " code " << code;
      BEHAVIOR_ENTRY* top = Behavior_GetTop(p);
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->row, RowOfCode(code)) << "slot " << Actor_GetCourtSlot(p) << " code " << code;
      if (top->row == &Behavior_Rebound)
        EXPECT_EQ(Behavior_GetParams<BEHAVIOR_REBOUND_PARAMS>(top)->crash, code == CRASH_BOARDS ? 1 : 0);
      crashers += code == CRASH_BOARDS;
    }
    for (GAME_ACTOR* p = shooting->opponent->first_player; p; p = Actor_GetNextTeammate(p))
      EXPECT_NE(Behavior_FindEntry(p, &Behavior_RunMove114Predict), nullptr) << "slot " << Actor_GetCourtSlot(p);
  }
  ASSERT_EQ(shots, 4) << "the match shoots four times from live play";
  EXPECT_GT(crashers, 0);
}

// On the misses of a default match that come off the rim loose, an
// attacker whose shot role is getting back, undecided or a safety keeps it
// (the crash is not given over it), and the attackers leave the ball to
// nearer defenders: at most every other such miss sends all five after it.
TEST_F(REBOUND_ROLES_MATCH, ALooseMissLeavesTheAttackersRolesAndSendsNotAllOfThemAfterIt) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  int32_t misses = 0, role_frames = 0, all_five = 0, previous_state = -1;
  bool loose = false;
  std::set<const GAME_ACTOR*> chasers;
  for (int32_t f = 0; f < 8 * 60 * 60 && misses < 6; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    const RULES_STATE* r = Rules_GetState();
    const bool live = GameType_GetCurrentStateId() == GAME_STATE_LIVE && r->offence && !b->holder;
    if (!loose && live && b->state == 7 && (previous_state == 3 || previous_state == 4)) {
      loose = true;
      chasers.clear();
    }
    previous_state = b->state;
    if (!loose) continue;
    if (!live || (b->state != 7 && b->state != 0 && b->state != 2)) {
      loose = false;
      ++misses;
      all_five += chasers.size() == 5;
      continue;
    }
    for (GAME_ACTOR* p = r->offence->first_player; p; p = Actor_GetNextTeammate(p)) {
      const BEHAVIOR_ENTRY* top = Behavior_GetTop(p);
      if (top && top->row == &BEHAVIOR_CHASE_LOOSE_BALL) chasers.insert(p);
      if (!Behavior_FindEntry(p, &Behavior_DefaultRebound) && !Behavior_FindEntry(p, &Behavior_Safety)) continue;
      ++role_frames;
      EXPECT_EQ(Behavior_FindEntry(p, &Behavior_Rebound), nullptr) << "slot " << Actor_GetCourtSlot(p) << " miss " << misses;
    }
  }
  ASSERT_EQ(misses, 6) << "the match misses six times off the rim";
  EXPECT_GT(role_frames, 0) << "attackers held their roles under a loose ball";
  EXPECT_LE(2 * all_five, misses) << all_five << " of the loose misses sent all five attackers after the ball";
}

// Over the first three minutes of a match, once both sides have defended, a
// rebounder's box-out target is always an attacker: the picks of the last
// possession the other side defended (this defence's own players) do not
// survive into the next assignment pass.
TEST_F(REBOUND_ROLES_MATCH, TheBoxOutTargetsAfterAChangeOfPossessionAreAttackers) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  std::set<const TEAM_GAME_RECORD*> defended;
  int32_t checked = 0, attackers = 0, mates = 0;
  for (int32_t f = 0; f < 3 * 60 * 60; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    const RULES_STATE* r = Rules_GetState();
    if ((b->state != 3 && b->state != 4) || GameType_GetCurrentStateId() != GAME_STATE_LIVE ||
        r->free_throw_in_flight || !r->defence)
      continue;
    defended.insert(r->defence);
    // A pass has run since the shot went up (the rebound rows ask for one
    // each frame, at most twice a second).
    if (defended.size() < 2 || b->state_time + 0.6f > GameTimer_GetRootSeconds()) continue;
    for (GAME_ACTOR* p = r->defence->first_player; p; p = Actor_GetNextTeammate(p)) {
      if (!Behavior_FindEntry(p, &Behavior_RunMove114Predict)) continue;
      const GAME_ACTOR* g = Behavior_GetTransitionMark(Actor_GetCourtSlot(p));
      ++checked;
      attackers += g && g->team == r->offence;
      mates += g && g->team == r->defence;
    }
  }
  ASSERT_GT(checked, 0) << "shots went up after a change of possession";
  EXPECT_GT(attackers, 0) << "rebounders pick attackers up";
  EXPECT_EQ(mates, 0) << "no rebounder boxes out his own team-mate";
}

}  // namespace rebound_roles_match_test
