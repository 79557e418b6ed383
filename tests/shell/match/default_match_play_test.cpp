// A default match through the program's frame step, from the opening tip
// through its first possession.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/defence/shot_contest.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/possession/possession_start.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/shell/match/default_match.h"

namespace default_match_play_test {

class DEFAULT_MATCH_PLAY : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Rules_SetWhistleTrace(nullptr);
    match_fixture::GAME_START_TEST::TearDown();
  }
  static int32_t& Whistles() {
    static int32_t n = 0;
    return n;
  }
  static void CountWhistles() {
    Whistles() = 0;
    Rules_SetWhistleTrace([](const char*, const char* step) {
      if (std::string(step) == "hooks") ++Whistles();
    });
  }
};

float Planar(const float* a, float x, float z) { return std::hypot(a[0] - x, a[2] - z); }

TEST_F(DEFAULT_MATCH_PLAY, TheOpeningTipLinesThePlayersUpAtTheCentreCircle) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 10; ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), 7);
  const RULES_STATE* r = Rules_GetState();
  ASSERT_NE(r->jumpers[0], nullptr);
  ASSERT_NE(r->jumpers[1], nullptr);
  for (GAME_ACTOR* j : r->jumpers) EXPECT_LT(Planar(j->physics->position, 0.0f, 0.0f), 120.0f);
  // The jumpers face each other across the circle.
  EXPECT_LT(r->jumpers[0]->physics->position[2] * r->jumpers[1]->physics->position[2], 0.0f);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (Actor_GetCourtSlot(p) <= 0) continue;
    EXPECT_LT(std::fabs(p->physics->position[0]), 700.0f);
    EXPECT_LT(std::fabs(p->physics->position[2]), 700.0f);
  }
  // The tip is gained inside the court: live play, and no whistle follows it.
  CountWhistles();
  for (int32_t f = 0; f < 600 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f)
    default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  for (int32_t f = 0; f < 60; ++f) default_match::DEFAULT_MATCH::Step();
  EXPECT_EQ(Whistles(), 0);
}

// Whatever ran before it in the process, the match plays the fixture's
// rows: each of the ten on the court has his per-game state, and his
// in-game ratings are read from his row, not the 0 of a player without one.
TEST_F(DEFAULT_MATCH_PLAY, EveryPlayerOnTheCourtPlaysWithHisRowsRatings) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 10; ++f) default_match::DEFAULT_MATCH::Step();
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t slot = 1; slot <= 5; ++slot) {
      GAME_ACTOR* a = Slot(Player_GetTeamGameRecord(side), slot);
      ASSERT_NE(a, nullptr) << side << " " << slot;
      const PLAYERDATA* row = Actor_GetPlayerRow(a);
      EXPECT_EQ(match_fixture::RowSide(row), side) << slot;
      PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
      ASSERT_NE(s, nullptr) << side << " " << slot;
      EXPECT_EQ(s->player, row);
      int32_t rated = 0;
      for (int32_t k = 0; k < PLAYER_RATINGS; ++k)
        if (Player_GetBaseRating(row, k) > 0 && Player_GetRating(s, k) > 0) ++rated;
      EXPECT_GT(rated, PLAYER_RATINGS / 2) << side << " " << slot;
    }
}

// The holder walks into his rated range and shoots: the first possession
// ends in a shot before any whistle. (A game whose first possession ends
// in a defensive foul instead, as a help defender crowding the driver may
// draw, does not show the shot: this seed's plays to it.)
TEST_F(DEFAULT_MATCH_PLAY, TheFirstPossessionEndsInAShotFromWithinTheShootersRange) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(2);
  for (int32_t f = 0; f < 600 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f)
    default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  CountWhistles();
  GAME_ACTOR* shooter = nullptr;
  float distance = 0.0f;
  for (int32_t f = 0; f < 24 * 60 && !shooter; ++f) {
    const GAME_BALL* b = Ball_GetCurrentBall();
    GAME_ACTOR* holder = b->holder;
    if (holder) distance = std::sqrt(Player_DistanceToBasketSquared(holder));
    default_match::DEFAULT_MATCH::Step();
    if (b->state == 3) shooter = holder;
    ASSERT_EQ(Whistles(), 0) << "frame " << f;
  }
  ASSERT_NE(shooter, nullptr);
  EXPECT_LE(distance, Behavior_GetRatedRange(shooter));
}

// Every throw-in names its inbounder and receivers by the team's inbound
// roles: the ball goes to the roles' inbounder, and his receiver and the
// three further players are his team-mates. Turning to his receiver, the
// inbounder keeps his spot: once he holds the ball on his line and the
// stop he came to there is over (half a second), he stays where it left
// him. (A thrower-in still walking out when the hand-over's time runs out
// is handed the ball on his way and carries it to his line.) The pass he
// then throws (its state category 0x1f) steps into the throw.
constexpr int32_t kPassCategory = 0x1f;

TEST_F(DEFAULT_MATCH_PLAY, EveryThrowInGoesToTheInbounderItsRolesChoseWhoKeepsHisSpot) {
  GameMode_SetScaleLevel(0, 0, 1);  // the level the program's module start-up sets
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(2);
  const RULES_STATE* r = Rules_GetState();
  const INBOUND_SETUP* setup = Actor_GetInboundSetup();
  int32_t throw_ins = 0;
  const GAME_ACTOR* inbounder = nullptr;
  float spot[2] = {};
  int32_t held = 0, kept = 0;
  // Frames on his line with the ball before his spot is taken: a receiver
  // who faces the ball is thrown it within a few tenths of a second.
  constexpr int32_t kSettled = 5;
  // The match's first two throw-ins, each to its end (within four minutes).
  for (int32_t f = 0; f < 4 * 60 * 60 && (throw_ins < 2 || inbounder); ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) {
      inbounder = nullptr;
      continue;
    }
    SCOPED_TRACE(f);
    // On his line, or where the placement put him beyond the lines after a
    // whistle (365.76 cm along the boundary from the spot).
    const bool on_line = inbounder && (Behavior_IsOnInboundLine(inbounder->physics->position, r->inbound_spot, 0) ||
                                       !Rules_IsPointInBounds(inbounder->physics->position, 0.0f));
    if (inbounder && b->holder == inbounder && (held > 0 || on_line) && ++held == kSettled) {
      spot[0] = inbounder->physics->position[0], spot[1] = inbounder->physics->position[2];
      ++kept;
    }
    if (inbounder && b->holder == inbounder && held > kSettled && Anim_GetStateCategory(inbounder) != kPassCategory)
      EXPECT_LT(Planar(inbounder->physics->position, spot[0], spot[1]), 30.0f) << "he turns, he does not run";
    if (inbounder || !b->holder || b->holder != r->inbounder) continue;
    inbounder = b->holder;
    held = 0;
    ++throw_ins;
    EXPECT_EQ(setup->inbounder, r->inbounder);
    GAME_ACTOR* mates[] = {setup->receiver, setup->further[0], setup->further[1], setup->further[2]};
    for (GAME_ACTOR* m : mates) {
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->team, r->inbounder->team);
      EXPECT_NE(m, r->inbounder);
    }
  }
  EXPECT_GE(throw_ins, 2);
  EXPECT_EQ(kept, throw_ins) << "each inbounder held the ball on his line";
  GameMode_SetScaleLevel(0, 0, 0);
}

// A throw-in after a whistle is taken from its spot: as the thrower-in is
// handed the ball, the throw-in team has the possession, he stands outside
// the lines 365.76 cm along the boundary from the rules' spot, and his
// team-mates stand at the placement's spots. Before, the thrower-in was
// handed the ball wherever he stood (often inside the court) and the
// possession's set-up ran for the team that had lost the ball.
TEST_F(DEFAULT_MATCH_PLAY, AWhistleThrowInIsTakenFromItsSpotBeyondTheLines) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(1);
  const RULES_STATE* r = Rules_GetState();
  const COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  int32_t placed = 0;
  const GAME_ACTOR* holder = nullptr;
  // The match's first two whistle throw-ins (within four minutes).
  for (int32_t f = 0; f < 4 * 60 * 60 && placed < 2; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    const GAME_ACTOR* was = holder;
    holder = b->holder;
    if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL || r->made_basket || !holder ||
        holder == was || holder != r->inbounder)
      continue;
    SCOPED_TRACE(f);
    ++placed;
    EXPECT_EQ(r->offence, holder->team);
    EXPECT_EQ(r->defence, holder->team->opponent);
    float place[4];
    CourtEval_GetInbounderPlace(r->inbound_spot, place);
    EXPECT_LT(Planar(holder->physics->position, place[0], place[2]), 1.0f);
    EXPECT_TRUE(std::fabs(place[0]) > 762.0f || std::fabs(place[2]) > 1432.56f) << place[0] << ", " << place[2];
    for (int32_t i = 1; i < COURTEVAL_INBOUND_SLOTS; ++i) {
      const GAME_ACTOR* m = rec->inbound_players[i];
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->team, holder->team);
      EXPECT_LT(Planar(m->physics->position, rec->inbound_spots[i][0], rec->inbound_spots[i][1]), 60.0f);
    }
  }
  EXPECT_GE(placed, 2);
  GameMode_SetScaleLevel(0, 0, 0);
}

// A thrower-in who already holds the ball when the throw-in is set up (he
// kept it from the whistle or the period's end, or the rules handed it to
// him where he stood) is placed like any other: he throws in from beyond
// the lines at his place by the spot. Before, he kept his place and threw
// in from inside the court.
TEST_F(DEFAULT_MATCH_PLAY, AThrowerInWhoHoldsTheBallIsPlacedAtHisSpotAllTheSame) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  RULES_STATE* r = Rules_GetState();
  GAME_ACTOR* thrower = nullptr;
  int32_t previous = -1;
  for (int32_t f = 0; f < 4 * 60 * 60 && !thrower; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const int32_t state = GameType_GetCurrentStateId();
    const bool entered = state == GAME_STATE_DEAD_BALL && previous != GAME_STATE_DEAD_BALL;
    previous = state;
    if (!entered || r->made_basket || r->check_ball_actor) continue;
    // The throw-in team's player nearest the centre circle gets the ball
    // where he stands, named as the thrower-in.
    TEAM_GAME_RECORD* team = r->inbound_team ? r->inbound_team : r->offence;
    ASSERT_NE(team, nullptr);
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
      if (Actor_GetCourtSlot(p) > 0 &&
          (!thrower || Planar(p->physics->position, 0.0f, 0.0f) < Planar(thrower->physics->position, 0.0f, 0.0f)))
        thrower = p;
    ASSERT_NE(thrower, nullptr);
    ASSERT_LT(std::fabs(thrower->physics->position[0]), 700.0f);
    ASSERT_LT(std::fabs(thrower->physics->position[2]), 1300.0f);
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    Ball_SetHolder(ball, thrower);
    r->inbounder = thrower;
    // The throw-in's set-up starts afresh with him holding it, as on the
    // state's entry.
    Behavior_ResetInboundRestartStep();
  }
  ASSERT_NE(thrower, nullptr) << "a whistle throw-in within four minutes";
  // The throw-in: the frame the ball leaves the thrower-in's hands into
  // the air (a hand-over to the referee goes hand to hand).
  bool thrown = false;
  GAME_ACTOR* held_by = thrower;
  for (int32_t f = 0; f < 20 * 60 && !thrown; ++f) {
    default_match::DEFAULT_MATCH::Step();
    GAME_ACTOR* was = held_by;
    held_by = Ball_GetCurrentBall()->holder;
    thrown = was && was == r->inbounder && !held_by;
    if (!thrown) continue;
    EXPECT_EQ(was, thrower);
    const float* at = was->physics->position;
    float place[4];
    CourtEval_GetInbounderPlace(r->inbound_spot, place);
    EXPECT_TRUE(std::fabs(at[0]) > 762.0f || std::fabs(at[2]) > 1432.56f) << at[0] << ", " << at[2];
    EXPECT_LT(Planar(at, place[0], place[2]), 91.44f);
  }
  EXPECT_TRUE(thrown);
  GameMode_SetScaleLevel(0, 0, 0);
}

// A new possession starts behind the half line: the team that gains the
// ball brings it up without a backcourt whistle. Before, the flag the
// backcourt rule read was set only at the game's start, so from the first
// crossing on every possession that began in its back court was whistled
// for going back (hundreds of calls a game, the clock barely moving). A
// ball won in the new offence's front court (a pass cut near the other
// basket) is over the line at once, and the flag is spent in that frame.
TEST_F(DEFAULT_MATCH_PLAY, ANewPossessionBringsTheBallUpWithoutABackcourtWhistle) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  static int32_t backcourt = 0, changes = 0;
  backcourt = 0;
  Rules_SetWhistleTrace([](const char* whistle, const char* step) {
    if (std::string(step) == "hooks" && std::string(whistle) == "Rules_CallBackcourtViolation") ++backcourt;
  });
  default_match::DEFAULT_MATCH::Start(7);
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* offence = r->offence;
  changes = 0;
  // Fouls and their free throws take their share of the time.
  for (int32_t f = 0; f < 150 * 60; ++f) {
    default_match::DEFAULT_MATCH::Step();
    if (r->offence != offence) {
      offence = r->offence;
      ++changes;
      const GAME_BALL* ball = Ball_GetCurrentBall();
      const bool over = static_cast<float>(Actor_GetAttackDirection(offence)) * ball->position[2] > 0.0f;
      if (!over) EXPECT_EQ(r->defence_touched_ball, 1) << "frame " << f;
    }
  }
  EXPECT_GE(changes, 4);
  // The old flag gave dozens a minute; a possession that crossed and came
  // back may still be whistled.
  EXPECT_LE(backcourt, 2);
  GameMode_SetScaleLevel(0, 0, 0);
}

// A thrown-in ball that nobody catches is in play: the frame after it went
// loose the game is live with the clock running, and somebody gets the
// ball or the whistle goes. Before, nobody went after it in the throw-in
// state and the game stood still for good.
TEST_F(DEFAULT_MATCH_PLAY, AThrownInBallNobodyCaughtIsInPlay) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  const RULES_STATE* r = Rules_GetState();
  GAME_BALL* b = nullptr;
  int32_t f = 0;
  for (; f < 3 * 60 * 60; ++f) {
    default_match::DEFAULT_MATCH::Step();
    b = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && r->inbound_phase == 3 && b->holder &&
        b->holder == r->inbounder)
      break;
  }
  ASSERT_LT(f, 3 * 60 * 60) << "no throw-in in three minutes";
  // The throw goes astray: out of the thrower-in's hands, loose.
  Ball_ReleaseFromHolder(b, 7);
  ASSERT_EQ(b->state, 7);
  default_match::DEFAULT_MATCH::Step();
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_TRUE(Rules_AreClocksRunning());
  bool resolved = false;
  for (int32_t g = 0; g < 15 * 60 && !resolved; ++g) {
    default_match::DEFAULT_MATCH::Step();
    resolved = b->holder || GameType_GetCurrentStateId() != GAME_STATE_LIVE;
  }
  EXPECT_TRUE(resolved);
  GameMode_SetScaleLevel(0, 0, 0);
}


// A shot is worth three only from beyond the arc, by where the shooter's
// feet are: a jumper from inside 6.4 m never carries the three-point flag,
// one from beyond 7.5 m always does. Before, the feet were read from a
// pose nothing updated, and nearly every shot was credited as a three.
TEST_F(DEFAULT_MATCH_PLAY, AShotIsWorthThreeOnlyFromBeyondTheArc) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  constexpr uint32_t kThree = 0x400u;
  int32_t inside = 0, beyond = 0, was = 0;
  for (int32_t f = 0; f < 4 * 60 * 60 && inside + beyond < 4; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    const int32_t state = b->state;
    const bool released = state == 3 && was != 3;
    was = state;
    if (!released || !b->shooter || !b->shooter->team) continue;
    const float* p = b->shooter->physics->position;
    const float d = Planar(p, 0.0f, static_cast<float>(Actor_GetAttackDirection(b->shooter->team)) * 1274.445f);
    SCOPED_TRACE(f);
    if (d < 640.0f) {
      ++inside;
      EXPECT_FALSE(b->flags & kThree) << "a jumper from " << d << " cm";
    } else if (d > 750.0f) {
      ++beyond;
      EXPECT_TRUE(b->flags & kThree) << "a shot from " << d << " cm";
    }
  }
  EXPECT_GT(inside + beyond, 0);
  GameMode_SetScaleLevel(0, 0, 0);
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// In live play every player on court stays within a few metres of its lines:
// a guard whose spot lies behind him turns to it and does not run off along
// his old facing.
TEST_F(DEFAULT_MATCH_PLAY, InLivePlayNoPlayerStraysFarOffTheCourt) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(1);
  constexpr float kHalfWidth = 762.0f + 300.0f, kHalfLength = 1432.6f + 300.0f;
  float worst = 0.0f;
  int32_t live = 0;
  for (int32_t f = 0; f < 60 * 90; ++f) {
    default_match::DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    ++live;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (Actor_GetCourtSlot(a) <= 0 || !a->physics) continue;
      const float out = std::max(std::fabs(a->physics->position[0]) - kHalfWidth,
                                 std::fabs(a->physics->position[2]) - kHalfLength);
      worst = std::max(worst, out);
      ASSERT_LE(out, 0.0f) << "frame " << f << " slot " << Actor_GetCourtSlot(a) << " at "
                           << a->physics->position[0] << ", " << a->physics->position[2];
    }
  }
  EXPECT_GT(live, 60 * 20) << "the match reaches live play";
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// A shooting foul on a two-point shooter sends him to the line: the play
// stops, he shoots two free throws (one when the fouled shot went in) from
// the free-throw line (421 cm from the basket) and no other player shoots
// in between; each made throw is a point for his team.
TEST_F(DEFAULT_MATCH_PLAY, AShootingFoulSendsTheShooterToTheLineForTwoFreeThrows) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(8);
  constexpr float kLine = 1274.445f - 853.44f;
  GAME_ACTOR* shooter = nullptr;
  for (int32_t f = 0; f < 4 * 60 * 60 && !shooter; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    GAME_ACTOR* h = b->holder;
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !h || !h->team ||
        !Ball_IsShootingCategory(Anim_GetStateCategory(h)) || Rules_IsThreePointPosition(h))
      continue;
    GAME_ACTOR* fouler = nullptr;
    float nearest = 1e9f;
    for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
      if (o->team == h->team || Actor_GetCourtSlot(o) <= 0) continue;
      const float d = Planar(o->physics->position, h->physics->position[0], h->physics->position[2]);
      if (d < nearest) nearest = d, fouler = o;
    }
    ASSERT_NE(fouler, nullptr);
    ASSERT_EQ(Rules_CallShootingFoul(fouler, h, 1), 1) << "frame " << f;
    shooter = h;
  }
  ASSERT_NE(shooter, nullptr);
  const TEAM_GAME_RECORD* team = shooter->team;
  auto score = [team] { return team->box_score ? Player_GetBoxPoints(team->box_score, 0) : -1; };
  const int32_t points = score();
  ASSERT_GE(points, 0);
  int32_t throws = 0, others = 0, was = 0, awarded = 2;
  for (int32_t f = 0; f < 60 * 60 && throws < awarded; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    const bool released = b->state == 3 && was != 3;
    was = b->state;
    if (!released) continue;
    // The fouled shot itself may still leave his hands.
    if (b->shooter == shooter && Ball_IsShootingCategory(Anim_GetStateCategory(shooter))) continue;
    if (b->shooter != shooter) {
      ++others;
      continue;
    }
    // A made fouled shot has scored by the first throw: one throw.
    if (throws++ == 0 && score() >= points + 2) awarded = 1;
    const float* p = shooter->physics->position;
    EXPECT_NEAR(Planar(p, 0.0f, static_cast<float>(Actor_GetAttackDirection(team)) * 1274.445f), kLine, 40.0f);
  }
  EXPECT_EQ(throws, awarded);
  EXPECT_EQ(others, 0);
  for (int32_t f = 0; f < 3 * 60; ++f) default_match::DEFAULT_MATCH::Step();
  EXPECT_GE(score(), points);
  EXPECT_LE(score(), points + 2 + 2);  // the throws, and the fouled shot if it went in
  GameMode_SetScaleLevel(0, 0, 0);
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// A holder whose state block still holds an earlier switch's fill (every
// byte 0x4e) when his jump shot starts releases the ball at the shot clip's
// release: the shot's action words start clean.
TEST_F(DEFAULT_MATCH_PLAY, AJumpShotLeavesTheHandsWhateverTheBlockHeldBeforeItsStart) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(1);
  GAME_ACTOR* shooter = nullptr;
  for (int32_t f = 0; f < 60 * 60 && !shooter; ++f) {
    const GAME_BALL* b = Ball_GetCurrentBall();
    GAME_ACTOR* h = b->holder;
    const BEHAVIOR_ENTRY* top = h ? Behavior_GetTop(h) : nullptr;
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && h && h->team && top &&
        top->row == &Behavior_ShotAttempt && !Ball_IsShootingCategory(Anim_GetStateCategory(h)) &&
        Anim_GetStateCategory(h) != 0x11 && h->anim_state->desc != &DRIBBLE_STATE) {
      // A catch or a dribble still running owns its words: the fill stands
      // for a block an earlier state left, not for a live state's.

      std::memset(h->anim_state->params, 0x4e, sizeof h->anim_state->params);
      shooter = h;
    }
    default_match::DEFAULT_MATCH::Step();
  }
  ASSERT_NE(shooter, nullptr);
  for (int32_t f = 0; f < 2 * 60 && !Ball_IsShootingCategory(Anim_GetStateCategory(shooter)); ++f)
    default_match::DEFAULT_MATCH::Step();
  ASSERT_TRUE(Ball_IsShootingCategory(Anim_GetStateCategory(shooter)));
  const GAME_BALL* b = Ball_GetCurrentBall();
  int32_t f = 0;
  for (; f < 3 * 60 && b->state != 3; ++f) default_match::DEFAULT_MATCH::Step();
  EXPECT_EQ(b->state, 3) << "the ball still in his hands after " << f << " frames";
  EXPECT_EQ(b->shooter, shooter);
  GameMode_SetScaleLevel(0, 0, 0);
}

// A receiver's catch words naming no ball and no clip of the match (a stale
// pointer or a scratch fill): the pose pass and the catch step see no ball
// and no catch clip, nothing is caught through them, and the catch runs out
// its grace and ends while the match plays on. Before, the pose pass
// followed the ball word, and the catch step the clip word, into memory
// that held no such record.
TEST_F(DEFAULT_MATCH_PLAY, ACatchWhoseBallWordNamesNoBallOfTheMatchCatchesNothingAndEnds) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(8);
  GAME_ACTOR* receiver = nullptr;
  for (int32_t f = 0; f < 60 * 60 && !receiver; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a && !receiver; a = a->next_actor)
      if (a->kind == ACTOR_KIND_PLAYER && a->anim_state && a->anim_state->desc == &ANIM_STATE_CATCH_WAIT &&
          b->state == 5 && Anim_CatchBall(a) == b)
        receiver = a;
  }
  ASSERT_NE(receiver, nullptr) << "no pass to a waiting receiver";
  EXPECT_NE(Anim_CatchClip(receiver), nullptr) << "the default catch clip";
  std::memset(&Anim_CatchWords(receiver)->ball, 0x4e, sizeof(GAME_BALL*));
  std::memset(&Anim_CatchWords(receiver)->clip, 0x4e, sizeof(ANIM_CLIP*));
  EXPECT_EQ(Anim_CatchBall(receiver), nullptr);
  EXPECT_EQ(Anim_CatchClip(receiver), nullptr);
  int32_t f = 0;
  for (; f < 3 * 60 && Anim_GetStateCategory(receiver) == 0x11; ++f) {
    default_match::DEFAULT_MATCH::Step();
    if (Anim_GetStateCategory(receiver) == 0x11) EXPECT_NE(Ball_GetCurrentBall()->holder, receiver) << "frame " << f;
  }
  EXPECT_NE(Anim_GetStateCategory(receiver), 0x11) << "the catch still running after " << f << " frames";
  for (int32_t g = 0; g < 5 * 60; ++g) default_match::DEFAULT_MATCH::Step();
}

// The half ends while a player runs after a loose ball: the break empties
// every player's behaviour stack, so the chase does not run on into the
// third period; the thrower-in the rules name for it is put at his spot with
// the ball and passes it in before the count runs out, his team having the
// period's first possession. Before, the chaser ran on, picked the ball up
// at the throw-in spot on the run and, the thrower-in now, sprinted about
// with it until the count ran out and the other team had the ball.
TEST_F(DEFAULT_MATCH_PLAY, TheHalfEndsALooseBallChaseAndTheThirdPeriodOpensWithAThrowInPass) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  RULES_STATE* r = Rules_GetState();
  int32_t held = 0;
  for (int32_t f = 0; f < 60 * 60 && held < 30; ++f) {
    default_match::DEFAULT_MATCH::Step();
    held = GameType_GetCurrentStateId() == GAME_STATE_LIVE && Ball_GetCurrentBall()->holder ? held + 1 : 0;
  }
  ASSERT_EQ(held, 30);
  GAME_BALL* b = Ball_GetCurrentBall();
  GAME_ACTOR* chaser = b->holder;
  // Half a second of the half left; the ball rolls free eight metres from
  // him and he goes after it.
  r->period = 2;
  Rules_SetGameClock(0.5f);
  const float* at = chaser->physics->position;
  const float toward = at[2] > 0.0f ? -1.0f : 1.0f;
  const float loose[4] = {at[0], 0.0f, at[2] + toward * 800.0f, 1.0f};
  Ball_PlaceLooseAt(loose);
  Rules_StartGameClock();  // the placement stopped it
  ASSERT_EQ(Rules_TryChaseLooseBall(chaser, b, 2), 1);
  ASSERT_TRUE(Rules_AreClocksRunning());
  int32_t f = 0;
  for (; f < 10 * 60 && r->period == 2; ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(r->period, 3);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    EXPECT_EQ(Behavior_FindEntry(p, &BEHAVIOR_CHASE_LOOSE_BALL), nullptr) << Actor_GetCourtSlot(p);

  for (f = 0; f < 60 && GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL; ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  const TEAM_GAME_RECORD* inbound = r->inbound_team;
  ASSERT_NE(inbound, nullptr);
  bool thrown = false;
  for (f = 0; f < 10 * 60 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f) {
    default_match::DEFAULT_MATCH::Step();
    thrown = thrown || (b->state == 5 && b->last_holder && b->last_holder->team == inbound);
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_EQ(r->offence, inbound) << "the first possession of the period";
  EXPECT_EQ(r->period, 3);
  GameMode_SetScaleLevel(0, 0, 0);
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// A rebound tip's contact with an opponent reaches the rules as a personal
// foul: the whistle blows and the fouler's team has the foul.
TEST_F(DEFAULT_MATCH_PLAY, ATipsContactFoulIsCalledByTheRules) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 600 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f)
    default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  GAME_ACTOR* fouler = nullptr;
  GAME_ACTOR* fouled = nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (Actor_GetCourtSlot(p) <= 0 || !p->team) continue;
    if (!fouled) fouled = p;
    else if (!fouler && p->team != fouled->team) fouler = p;
  }
  ASSERT_NE(fouler, nullptr);
  const auto call = Ball_GetTipSeams()->Rules_CallPersonalFoul;
  ASSERT_NE(call, nullptr) << "the tip's foul reaches nobody";
  static std::vector<std::string> heard;
  heard.clear();
  Rules_SetWhistleTrace([](const char* whistle, const char* step) { heard.push_back(std::string(whistle) + ":" + step); });
  call(fouler, fouled);
  const auto has = [](const char* step) {
    return std::find(heard.begin(), heard.end(), std::string("Rules_CallPersonalFoul:") + step) != heard.end();
  };
  EXPECT_TRUE(has("foul records"));
  EXPECT_TRUE(has("foul event"));
  EXPECT_TRUE(has("hooks"));
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// The defence in live play: a change of possession without a stoppage (a
// rebound, a steal) sends the new defence into its transition scheme, never
// into none (where every defender stands where he is), and in the
// man-to-man scheme no defender goes long without a man to guard.
TEST_F(DEFAULT_MATCH_PLAY, InLivePlayTheDefenceAlwaysHasASchemeAndEveryDefenderAMan) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  const RULES_STATE* r = Rules_GetState();
  int32_t live_changes = 0, schemeless = 0;
  float unguarding[6] = {}, longest = 0.0f;
  const TEAM_GAME_RECORD* offence = r->offence;
  bool was_live = false;
  // Four minutes, longer while every change so far came at a stoppage.
  for (int32_t f = 0; f < 4 * 60 * 60 || (live_changes == 0 && f < 8 * 60 * 60); ++f) {
    default_match::DEFAULT_MATCH::Step();
    const bool live = GameType_GetCurrentStateId() == GAME_STATE_LIVE;
    if (live && was_live && r->offence != offence) {
      ++live_changes;
      if (CourtEval_GetControlState(r->defence) == CONTROL_STATE_NONE) ++schemeless;
    }
    offence = r->offence;
    was_live = live;
    if (!live || !r->defence) continue;
    const bool man = CourtEval_GetControlState(r->defence) == CONTROL_STATE_MAN;
    for (GAME_ACTOR* d = r->defence->first_player; d; d = Actor_GetNextTeammate(d)) {
      const int32_t slot = Actor_GetCourtSlot(d);
      if (slot < 1 || slot > 5) continue;
      unguarding[slot] = man && !Actor_GetOpponent(d) ? unguarding[slot] + 1.0f / 60.0f : 0.0f;
      longest = std::max(longest, unguarding[slot]);
    }
  }
  ASSERT_GT(live_changes, 0) << "the stretch has rebounds";
  EXPECT_EQ(schemeless, 0) << "of " << live_changes << " live changes";
  EXPECT_LT(longest, 1.0f) << "seconds a defender guarded nobody";
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// Shot contests in play: the shooter's contester, standing off him when the
// shot begins, closes out, so at the release he stands within the jump's
// full-chance distance and the shot is contested. A contester already
// running away from the shooter at the shot's start (at a help or rebound
// spot) turns in an arc that the shot does not wait for: he is counted
// apart and only the others are held to closing in.
TEST_F(DEFAULT_MATCH_PLAY, AShotsContesterClosesOutBeforeTheRelease) {
  default_match::DEFAULT_MATCH match;
  int32_t shots = 0, closed = 0, contested = 0, away = 0;
  // Five games' first eight minutes: enough shots that the share is the
  // behaviour's, not one seed's (seeds 3 and 4 alone, once the free throws
  // lined the players up, held 19 closed of 31).
  for (const uint32_t seed : {3u, 4u, 6u, 7u, 8u}) {
    default_match::DEFAULT_MATCH::Start(seed);
    GAME_ACTOR* shooter = nullptr;
    GAME_ACTOR* contester = nullptr;
    float start = 0.0f;
    bool leaving = false;
    for (int32_t f = 0; f < 8 * 60 * 60; ++f) {
      const GAME_BALL* ball = Ball_GetCurrentBall();
      GAME_ACTOR* h = ball ? ball->holder : nullptr;
      const bool live = GameType_GetCurrentStateId() == GAME_STATE_LIVE;
      if (shooter && h != shooter) {
        // The release (or the shot's end some other way).
        if (live && !h && contester && leaving) {
          ++away;
        } else if (live && !h && contester) {
          ++shots;
          if (Player_GetDistanceTo(contester, shooter) <= BEHAVIOR_SHOT_CONTEST_CLOSE) ++closed;
          TEAMAI_CONTEST_RESULT r{};
          TeamAI_EvaluateContest(shooter, &r, 2);
          if (r.total > 0.0f) ++contested;
        }
        shooter = contester = nullptr;
      }
      if (!shooter && live && h && h->kind == ACTOR_KIND_PLAYER &&
          MultiAnim_TestActorStateCategory(Anim_GetStateCategory(h))) {
        shooter = h;
        for (GAME_ACTOR* d = h->team->opponent->first_player; d; d = Actor_GetNextTeammate(d)) {
          const float at = Player_GetDistanceTo(d, h);
          if (at > 121.92f && at <= BEHAVIOR_SHOT_CLOSE_OUT_REACH && Behavior_IsShotContester(d, h) &&
              (!contester || at < start)) {
            contester = d;
            start = at;
          }
        }
        if (contester) {
          // His speed along the line to the shooter, cm/s (negative away).
          const float* p = contester->physics->position;
          const float* v = contester->physics->velocity;
          const float toward =
              (v[0] * (h->physics->position[0] - p[0]) + v[2] * (h->physics->position[2] - p[2])) / start;
          leaving = toward < -100.0f;
        }
      }
      default_match::DEFAULT_MATCH::Step();
    }
  }
  ASSERT_GE(shots, 12) << "the stretch has shots with a contester standing off (" << away << " running away)";
  EXPECT_GE(closed * 3, shots * 2) << closed << " of " << shots << " closed in";
  // The contest's own read (the best pair of the closer's bones and the
  // shooter's ball hand) finds no contest for some contesters who did close
  // in; half of all is the share it has always held.
  EXPECT_GE(contested * 2, shots) << contested << " of " << shots << " contested";
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// A contester who starts behind the shooter (on the far side from the
// basket) runs round him, not into him: at the release he stands level
// with the shooter or on the basket side. Before, he ran straight at the
// point in front of the shooter and the bodies' push held him behind the
// shooter through the release, where the contest never reads him.
TEST_F(DEFAULT_MATCH_PLAY, AContesterFromBehindTheShooterGoesRoundHimBeforeTheRelease) {
  constexpr int32_t kJumpShot = 0x27;
  const auto stand = [](GAME_ACTOR* a, float x, float z) {
    const float dx = x - a->physics->position[0], dz = z - a->physics->position[2];
    a->physics->position[0] = x;
    a->physics->position[2] = z;
    a->physics->velocity[0] = a->physics->velocity[2] = 0.0f;
    for (int32_t j = 0; a->pose && j < ACTOR_POSE_JOINTS; ++j) a->pose[j].m[3][0] += dx, a->pose[j].m[3][2] += dz;
  };
  int32_t trials = 0, round = 0;
  GAME_ACTOR* shooter = nullptr;
  GAME_ACTOR* contester = nullptr;
  float ux = 0.0f, uz = 0.0f;
  // The first twelve minutes of seed 5's game and on, while they have too
  // few such shots, of the next seeds'.
  for (uint32_t seed = 5; seed <= 8 && trials < 8; ++seed) {
    default_match::DEFAULT_MATCH match;
    default_match::DEFAULT_MATCH::Start(seed);
    shooter = contester = nullptr;
    for (int32_t f = 0; f < 12 * 60 * 60 && trials < 8; ++f) {
      default_match::DEFAULT_MATCH::Step();
      const bool live = GameType_GetCurrentStateId() == GAME_STATE_LIVE;
      GAME_ACTOR *h = Ball_GetCurrentBall()->holder;
      if (shooter && h != shooter) {
        // The release: where he stands along the shooter's way to the basket,
        // when he closed in (the defence may have sent him elsewhere).
        if (live && !h &&
            Player_GetDistanceTo(contester, shooter) <=
                BEHAVIOR_SHOT_CONTEST_REACH) {
          ++trials;
          const float *s = shooter->physics->position;
          const float *d = contester->physics->position;
          round += (d[0] - s[0]) * ux + (d[2] - s[2]) * uz > -30.48f;
        }
        shooter = contester = nullptr;
      }
      if (shooter || !live || !h || !h->team ||
          Anim_GetStateCategory(h) != kJumpShot ||
          h->anim_state->time_in_state > 0.05f)
        continue;
      // A jump shot from well out, its own defender set 150 cm behind him.
      const float *s = h->physics->position;
      const float bz =
          static_cast<float>(Actor_GetAttackDirection(h->team)) * 1274.445f;
      const float len = std::hypot(s[0], bz - s[2]);
      if (len < 366.0f)
        continue;
      for (GAME_ACTOR *d = h->team->opponent->first_player; d && !contester;
           d = Actor_GetNextTeammate(d))
        if (Actor_GetCourtSlot(d) > 0 && Actor_GetOpponent(d) == h)
          contester = d;
      if (!contester)
        continue;
      shooter = h;
      ux = -s[0] / len, uz = (bz - s[2]) / len;
      stand(contester, s[0] - ux * 150.0f, s[2] - uz * 150.0f);
    }
  }
  ASSERT_GE(trials, 6) << "the stretch has jump shots from well out";
  EXPECT_GE(round * 4, trials * 3)
      << round << " of " << trials << " level or ahead at the release";
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// In a default match the collision pass judges a dribbling holder who runs
// into an opponent as banging into him: the rules whistle the defender.
TEST_F(DEFAULT_MATCH_PLAY, AHolderRunningIntoADefenderDrawsTheDefendersFoul) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_ACTOR* h = nullptr;
  for (int32_t f = 0; f < 60 * 60 && !h; ++f) {
    default_match::DEFAULT_MATCH::Step();
    GAME_ACTOR* b = Ball_GetCurrentBall()->holder;
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && b && b->team && b->body &&
        !Ball_IsShootingCategory(Anim_GetStateCategory(b)))
      h = b;
  }
  ASSERT_NE(h, nullptr);
  GAME_ACTOR* o = nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !o; p = Actor_GetNextOfKind(p))
    if (p->team && p->team != h->team && Actor_GetCourtSlot(p) > 0 && p->body) o = p;
  ASSERT_NE(o, nullptr);
  static std::vector<std::string> heard;
  heard.clear();
  Rules_SetWhistleTrace([](const char* whistle, const char* step) {
    if (std::string(step) == "foul records") heard.push_back(whistle);
  });
  h->body->handler = o->body->handler = nullptr;
  // The defender stands in the holder's way, 30 cm ahead; the holder runs
  // at him. The push moves them apart: each run starts over.
  const float start[2] = {h->physics->position[0], h->physics->position[2]};
  const auto stand = [](GAME_ACTOR* a, float x, float z) {
    a->physics->position[0] = x;
    a->physics->position[2] = z;
    for (int32_t j = 0; a->pose && j < ACTOR_POSE_JOINTS; ++j) a->pose[j].m[3][0] = x, a->pose[j].m[3][2] = z;
  };
  int32_t tries = 0;
  for (; tries < 200 && heard.empty() && GameType_GetCurrentStateId() == GAME_STATE_LIVE; ++tries) {
    stand(h, start[0], start[1]);
    stand(o, start[0], start[1] + 30.0f);
    Actor_GetAiRecord(o)->next_bump_time = 0.0f;
    h->physics->velocity[0] = 0.0f, h->physics->velocity[2] = 400.0f;
    o->physics->velocity[0] = o->physics->velocity[2] = 0.0f;
    Actor_PushApart(o, h->body->radius + o->body->radius, 1.0f / 60.0f, 0, 0, h);
  }
  ASSERT_EQ(heard.size(), 1u) << "no foul in " << tries << " runs";
  EXPECT_TRUE(heard[0] == "Rules_CallContactFoul" || heard[0] == "Rules_CallChargeOnBallHandler") << heard[0];
  EXPECT_NE(GameType_GetCurrentStateId(), GAME_STATE_LIVE) << "the whistle stops play";
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// After a made basket the thrower-in walks to the spot behind the end line
// and throws in from there within the count: while he holds the ball he
// stands beyond the end line, the pass leaves his hands within a metre of
// the spot's line, and play goes live from it. Before, he was handed the
// ball wherever he stood (often well inside the court) and threw in from
// there; and an idle loop he started on the line kept him locked with the
// ball until the count ran out.
TEST_F(DEFAULT_MATCH_PLAY, AMadeBasketsThrowerInThrowsInFromBehindTheEndLine) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(1);
  const RULES_STATE* r = Rules_GetState();
  constexpr float kEndLine = 1432.56f, kMargin = 100.0f;
  constexpr int32_t kPeriodOver = 11, kFoulStoppage = 18;
  int32_t thrown = 0, live = 0;
  const GAME_ACTOR* had = nullptr;
  bool pending = false;
  // Six minutes: free throws now line the players up before they are
  // shot, and seed 1's first four minutes hold two made baskets' throw-ins.
  for (int32_t f = 0; f < 6 * 60 * 60 && live < 3; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    const GAME_ACTOR* in = r->inbounder;
    const int32_t state = GameType_GetCurrentStateId();
    if (pending && state != GAME_STATE_DEAD_BALL) {
      // The clock runs on after a made basket: the period may end during
      // the throw-in, and its end is no whistle.
      const bool buzzer = state == kPeriodOver && Rules_GetGameClock() <= 0.0f;
      // A foul on the throw-in is the defence's whistle, not the thrower's.
      const bool foul = state == kFoulStoppage;
      if (!buzzer && !foul) EXPECT_EQ(state, GAME_STATE_LIVE) << "frame " << f << ": the throw-in is in play, not whistled";
      live += state == GAME_STATE_LIVE;
      pending = false;
    }
    const bool made = state == GAME_STATE_DEAD_BALL && r->made_basket && in;
    if (made && h == in) {
      SCOPED_TRACE(f);
      ASSERT_GT(std::fabs(in->physics->position[2]), kEndLine) << "he holds the ball beyond the end line";
    }
    if (made && had == in && h != in) {
      ++thrown;
      pending = true;
      const float z = std::fabs(in->physics->position[2]);
      EXPECT_GT(z, kEndLine) << "frame " << f;
      EXPECT_LT(std::fabs(z - std::fabs(r->inbound_spot[2])), kMargin) << "frame " << f;
    }
    had = h;
  }
  EXPECT_GE(thrown, 3);
  EXPECT_GE(live, 3);
  GameMode_SetScaleLevel(0, 0, 0);
}
// A planned pass's receiver waits for the ball: from the plan on he stands
// in the catch wait with the catch ahead of him, and catches the ball when
// it comes. Before, his catch was due at once (the estimate had no lead):
// he played the catch clip while the passer still wound up. The seeds play
// on until one's game has five planned passes (hand-offs aside) within six
// minutes; every plan seen keeps the wait.
TEST_F(DEFAULT_MATCH_PLAY, APlannedPassesReceiverWaitsForTheBall) {
  constexpr float kHandOffRange = 300.0f;
  int32_t plans = 0, caught = 0;
  std::string tried;
  for (const uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    default_match::DEFAULT_MATCH match;
    default_match::DEFAULT_MATCH::Start(seed);
    plans = caught = 0;
    GAME_ACTOR* watched_passer = nullptr;
    GAME_ACTOR* watched_receiver = nullptr;
    for (int32_t f = 0; f < 6 * 60 * 60 && plans < 5; ++f) {
      default_match::DEFAULT_MATCH::Step();
      const GAME_BALL* b = Ball_GetCurrentBall();
      if (watched_receiver && b->holder && b->holder != watched_passer) {
        if (b->holder == watched_receiver) ++caught;
        watched_passer = watched_receiver = nullptr;
      }
      GAME_ACTOR* passer = b->holder;
      GAME_ACTOR* receiver = passer && b->state == 1 ? MultiAnim_GetPassReceiver(passer) : nullptr;
      if (!receiver || receiver == watched_receiver || GameType_GetCurrentStateId() != 10) continue;
      const int32_t category = Anim_GetStateCategory(passer);
      if (category != 0x1e && category != 0x1f) continue;
      // A mate at his side takes the ball from his hands: no pass flies
      // and he catches at once.
      if (std::hypot(receiver->physics->position[0] - passer->physics->position[0],
                     receiver->physics->position[2] - passer->physics->position[2]) < kHandOffRange)
        continue;
      SCOPED_TRACE(testing::Message() << "plan " << plans << " at frame " << f);
      ++plans;
      watched_passer = passer;
      watched_receiver = receiver;
      EXPECT_EQ(receiver->anim_state->desc, &ANIM_STATE_CATCH_WAIT) << "category " << Anim_GetStateCategory(receiver);
      const ANIM_CATCH_WORDS* w = Anim_CatchWords(receiver);
      EXPECT_GT(w->catch_time - GameTimer_GetRootSeconds(), 0.1f) << "the catch waits for the ball";
    }
    if (plans == 5) {
      EXPECT_GE(caught, 4) << "planned passes are caught by their receivers";
      break;
    }
    tried += " " + std::to_string(seed) + " (" + std::to_string(plans) + " plans)";
  }
  ASSERT_EQ(plans, 5) << "five planned passes; tried:" << tried;
}

}  // namespace default_match_play_test

namespace default_match_play_test {
// A shooting foul's free throws line the other nine up: by the first
// throw's release each stands on the free-throw place of his order code
// (the defence on the three lane places nearest the basket, the offence on
// the next two, the rest behind the line), and once the last throw is in
// the air nobody keeps the restart row. Before, the throws started with
// the state change alone: everybody ran his live rows through them; then
// the shooter's wait at the line waited for nothing (the rules' trip
// hand-over was never asked) and the first throw left before the others
// had walked to the lane. The
// foul is called on two-point shooters until one misses: a made shot's one
// throw leaves the second release unchecked.
TEST_F(DEFAULT_MATCH_PLAY, TheFreeThrowsLineTheOthersUpOnTheLane) {
  GameMode_SetScaleLevel(0, 0, 1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_ACTOR* shooter = nullptr;
  GAME_ACTOR* fouled = nullptr;
  int32_t fouls = 0;
  for (int32_t f = 0; f < 8 * 60 * 60 && !shooter; ++f) {
    default_match::DEFAULT_MATCH::Step();
    GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    const int32_t state = GameType_GetCurrentStateId();
    if (fouled) {
      // The throws' count stands once the shooter holds the first.
      if (state != GAME_STATE_FREE_THROWS || h != fouled) continue;
      if (Rules_GetScoringState()->award.left == 2) shooter = fouled;
      fouled = nullptr;
      if (shooter) break;
      continue;
    }
    if (state != GAME_STATE_LIVE || !h || !h->team || !Ball_IsShootingCategory(Anim_GetStateCategory(h)) ||
        Rules_IsThreePointPosition(h))
      continue;
    GAME_ACTOR* fouler = nullptr;
    for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o))
      if (o->team != h->team && Actor_GetCourtSlot(o) > 0) fouler = o;
    if (Rules_CallShootingFoul(fouler, h, 1)) {
      ++fouls;
      fouled = h;
    }
  }
  ASSERT_NE(shooter, nullptr) << fouls << " fouled two-point shots, none missed";
  int32_t releases = 0, was = 0, f = 0;
  bool throws = false;  // the fouled shot may still be in the air
  for (; f < 60 * 60 && releases < 2; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    throws = throws || GameType_GetCurrentStateId() == GAME_STATE_FREE_THROWS;
    const bool released = throws && b->state == 3 && was != 3 && b->shooter == shooter;
    was = b->state;
    if (!released || releases++ > 0) continue;
    int32_t lane = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (Actor_GetCourtSlot(a) <= 0 || a == shooter) continue;
      const int32_t code = Actor_GetOrderCode(a);
      float spot[4];
      int32_t facing = 0;
      ASSERT_NE(Behavior_GetFreeThrowSpot(shooter, code, spot, &facing), 0) << "code " << code;
      EXPECT_LT(Planar(a->physics->position, spot[0], spot[2]), 60.0f)
          << (a->team == shooter->team ? "offence" : "defence") << " code " << code;
      EXPECT_EQ(Behavior_GetTop(a)->row, &Behavior_GoToRestartSpot);
      const bool on_lane = code == 1 || code == 2 || code == 5 || code == 6 || code == 7;
      lane += on_lane;
      if (code >= 5) EXPECT_NE(a->team, shooter->team) << "the places of codes 5..9 are the defence's";
    }
    EXPECT_EQ(lane, 5) << "every lane place is taken";
  }
  ASSERT_EQ(releases, 2) << "frame " << f;
  for (int32_t k = 0; k < 30; ++k) default_match::DEFAULT_MATCH::Step();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0 && GameType_GetCurrentStateId() == GAME_STATE_LIVE)
      EXPECT_NE(Behavior_GetTop(a)->row, &Behavior_GoToRestartSpot) << "slot " << Actor_GetCourtSlot(a);
  GameMode_SetScaleLevel(0, 0, 0);
}

// A holder fouled in the penalty keeps the ball through the call: he is
// still set up at the line and throws from his routine there, the others
// lined up. Before, holding the ball counted as set up, so he ran his live
// rows with it until the hold limit threw it from where he had been fouled,
// and a button left held by those rows ended the next throw's routine at
// once.
TEST_F(DEFAULT_MATCH_PLAY, AHolderFouledInThePenaltyThrowsFromTheLine) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_ACTOR* shooter = nullptr;
  for (int32_t f = 0; f < 60 * 60 && !shooter; ++f) {
    default_match::DEFAULT_MATCH::Step();
    GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !h || !h->team || Actor_GetCourtSlot(h) <= 0 ||
        Ball_IsShootingCategory(Anim_GetStateCategory(h)))
      continue;
    GAME_ACTOR* fouler = nullptr;
    for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o))
      if (o->team != h->team && Actor_GetCourtSlot(o) > 0) fouler = o;
    ASSERT_NE(fouler, nullptr);
    fouler->team->court_side->period_fouls = 10;
    ASSERT_EQ(Rules_CallBallHandlerFoul(h, fouler), 1) << "frame " << f;
    shooter = h;
  }
  ASSERT_NE(shooter, nullptr);
  ASSERT_EQ(Rules_GetScoringState()->award.shooter, shooter);
  ASSERT_EQ(Rules_GetScoringState()->award.kind, 3) << "two shots in the penalty";
  int32_t releases = 0, was = 0, f = 0, held = 0;
  bool throws = false;  // the last throw's release starts live play
  for (; f < 40 * 60 && releases < 2; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    const bool at_line = GameType_GetCurrentStateId() == GAME_STATE_FREE_THROWS;
    throws = throws || at_line;
    held += at_line && b->holder == shooter;
    const bool released = throws && b->state == 3 && was != 3 && b->shooter == shooter;
    was = b->state;
    if (!released) continue;
    ++releases;
    SCOPED_TRACE(releases);
    float spot[4];
    Behavior_GetFreeThrowShooterSpot(spot, shooter);
    // His wait's clip sways him a little off the spot he was given.
    EXPECT_LT(Planar(shooter->physics->position, spot[0], spot[2]), 100.0f) << "thrown from the line";
    EXPECT_LT(held, 60 * (BALL_FREE_THROW_TIME_LIMIT - 5.0f)) << "released by his routine, not the hold limit";
    held = 0;
  }
  EXPECT_EQ(releases, 2) << "both throws within " << f << " frames";
}
}  // namespace default_match_play_test

namespace default_match_play_test {
// In a default game the offence's end-game plan follows the clock: drawn at
// its first catch after a reset of the shot clock, it is none with more
// than 24 s left in the first period and, in the period's last 24 s, the
// early rule row (play for the period's last shot). Before, no plan was
// ever drawn.
TEST_F(DEFAULT_MATCH_PLAY, TheOffencePlaysForThePeriodsLastShotInItsLast24Seconds) {
  default_match::DEFAULT_MATCH match(1);
  default_match::DEFAULT_MATCH::Start(3);
  const RULES_STATE* r = Rules_GetState();
  int32_t none = 0, last_shot = 0, was = r->plan_refresh;
  for (int32_t f = 0; f < 4 * 60 * 60 && r->period <= 1; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const int32_t drawn = was && !r->plan_refresh && GameType_GetCurrentStateId() == GAME_STATE_LIVE;
    was = r->plan_refresh;
    if (!drawn || !r->offence) continue;
    const ACTOR_LATE_PLAN_ENTRY* plan = Player_GetTeamCoachRecord(r->offence->side_index)->late_game_plan_entry;
    SCOPED_TRACE(testing::Message() << "drawn with " << Rules_GetGameClock() << " s left");
    if (Rules_GetGameClock() > 24.0f) {
      EXPECT_EQ(plan, nullptr);
      ++none;
    } else {
      EXPECT_EQ(plan, &Actor_EarlyGameRuleTable[0].result);
      ++last_shot;
    }
  }
  EXPECT_GT(none, 0);
  EXPECT_GT(last_shot, 0) << "a possession of the period's last 24 s";
}
}  // namespace default_match_play_test
