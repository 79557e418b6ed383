// What the ball code's contact and side-state tables do in a default match
// once the program installs them: a bumped player plays the bump and the
// bumper pays its stamina; a computer player who watches the play turns
// to the basket; a reach arm on the holder's body touches him; the
// contact moment of a holder bound to his defender is his offensive foul;
// a steal reacher's touch of the held ball that his armed hand's callback
// does not hear knocks it loose; a driver who meets a defender set in his
// stance is no drive contact of his.
#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/contact/ball_ai_routines.h"
#include "gameplay/ball/reactions/ball_event_anims.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/event_tallies.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/pairs/contact_calls.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "tests/shell/match/default_match.h"

namespace ball_contacts_wiring_test {
namespace {

using default_match::DEFAULT_MATCH;

class BALL_CONTACTS_WIRING : public match_fixture::GAME_START_TEST {};

bool OnCourt(const GAME_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && Actor_GetCourtSlot(a) >= 1; }

// Steps the started match, at most a minute, to the first live frame with
// a held ball and a defender of the holder moving in the action state;
// null when none comes.
GAME_ACTOR* FindActionStateDefender(GAME_ACTOR** holder) {
  GAME_ACTOR* defender = nullptr;
  for (int32_t f = 0; f < 3600 && !defender; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || ball->state != 1 || !ball->holder) continue;
    *holder = ball->holder;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !defender; p = Actor_GetNextOfKind(p))
      if (OnCourt(p) && p->team == (*holder)->team->opponent && MultiAnim_GetActionBlock(p)) defender = p;
  }
  return defender;
}

// Steps the seeded match until live play with a held ball.
GAME_ACTOR* LiveHolder(uint32_t seed) {
  DEFAULT_MATCH::Start(seed);
  for (int32_t f = 0; f < 1800; ++f) {
    DEFAULT_MATCH::Step();
    GAME_BALL* b = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && b && b->holder && b->state == 1) return b->holder;
  }
  return nullptr;
}

// The on-court player of the team, other than the one given, standing
// still and free of any contact state.
GAME_ACTOR* StandingPlayer(const TEAM_GAME_RECORD* team, const GAME_ACTOR* not_this) {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!OnCourt(p) || p == not_this || p->team != team || !p->anim_state || !p->physics) continue;
    const int32_t c = Anim_GetStateCategory(p);
    if ((c >= 0x2c && c <= 0x2e) || c == 0x38 || c == 0x39) continue;
    return p;
  }
  return nullptr;
}

// A contact's bump reaction turns the bumped player into the bump state,
// which plays its clip and holds him; a bump with the ball costs the
// bumper stamina while fatigue is on.
TEST_F(BALL_CONTACTS_WIRING, ABumpedPlayerPlaysTheBumpAndTheBumperPaysStamina) {
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = LiveHolder(7);
  ASSERT_NE(holder, nullptr) << "no live play with a holder";
  GAME_ACTOR* bumped = StandingPlayer(holder->team, holder);
  ASSERT_NE(bumped, nullptr);
  bumped->physics->velocity[0] = bumped->physics->velocity[2] = 0.0f;
  ASSERT_EQ(Ball_PlayBumpReaction(bumped, holder, 0x4000), 1);
  EXPECT_EQ(bumped->anim_state->desc, &BALL_BUMP_STATE);
  EXPECT_TRUE(bumped->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) << "the bump's clip plays";
  DEFAULT_MATCH::Step();
  EXPECT_EQ(Anim_GetStateCategory(bumped), 0x2c) << "held through a frame";

  ASSERT_TRUE(GameType_TestRuleBit(2, 4)) << "fatigue is on in the default game";
  GAME_ACTOR* defender = StandingPlayer(holder->team->opponent, nullptr);
  ASSERT_NE(defender, nullptr);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(defender);
  ASSERT_NE(s, nullptr);
  s->energy = s->sprint_energy = 0.9f;
  ASSERT_EQ(Ball_StartBump(defender, holder, 0, 1, 0), 1);
  EXPECT_LT(s->energy, 0.9f);
  EXPECT_GT(s->energy, 0.98f * 0.9f) << "a small cost, not a drain";
}

// A defender in the middle of a kind-6 action whose record carries bits 1
// and 31 without bit 12 may not bump: the bump is refused and costs
// nothing; any other kind, record or an action not yet started bumps.
TEST_F(BALL_CONTACTS_WIRING, ABumperInAnUncuttableActionIsRefused) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* defender = FindActionStateDefender(&holder);
  ASSERT_TRUE(holder && defender) << "a defender moves in the action state while the ball is held";
  const auto refuses = Ball_GetContactSeams().MultiAnim_RefusesBump;
  ASSERT_NE(refuses, nullptr);
  LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(defender);
  const LOCOMOTION_SELECTION kept = b->active;
  LOCOMOTION_SET set{};
  const struct {
    int32_t kind;
    uint32_t mask_low;
    float time;
    int32_t refused;
  } rows[] = {
      {6, 0x80000002u, 0.0f, 1},  {6, 0x80000003u, 0.4f, 1},  {6, 0x80001002u, 0.4f, 0},
      {6, 0x00000002u, 0.4f, 0},  {6, 0x80000000u, 0.4f, 0},  {5, 0x80000002u, 0.4f, 0},
      {6, 0x80000002u, -0.1f, 0},
  };
  for (const auto& row : rows) {
    b->active.kind = row.kind;
    set.mask_low = row.mask_low;
    b->active.set = &set;
    b->active.time = row.time;
    EXPECT_EQ(refuses(defender), row.refused) << row.kind << " " << std::hex << row.mask_low << " " << row.time;
  }
  PLAYER_GAME_STATE* s = Player_GetActorGameState(defender);
  ASSERT_NE(s, nullptr);
  s->energy = s->sprint_energy = 0.9f;
  b->active.kind = 6;
  set.mask_low = 0x80000002u;
  b->active.time = 0.2f;
  EXPECT_EQ(Ball_StartBump(defender, holder, 0, 1, 0), 0);
  EXPECT_FLOAT_EQ(s->energy, 0.9f) << "a refused bump costs nothing";
  b->active = kept;
  EXPECT_EQ(Ball_StartBump(defender, holder, 0, 1, 0), 1);
}

// A computer player on offence who watches the play with a turn asked of
// him turns to the basket instead of leaving the state.
TEST_F(BALL_CONTACTS_WIRING, AWatchingComputerPlayerTurnsToTheBasket) {
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = LiveHolder(7);
  ASSERT_NE(holder, nullptr) << "no live play with a holder";
  ASSERT_EQ(holder->team, Rules_GetState()->offence);
  GAME_ACTOR* watcher = StandingPlayer(holder->team, holder);
  ASSERT_NE(watcher, nullptr);
  ASSERT_NE(watcher->controller, nullptr);
  ASSERT_LT(watcher->controller->user_slot, 0);
  watcher->controller->assist_flags = 0;
  Anim_SwitchState(watcher, &BALL_STATE_WATCH);
  BALL_WATCH_WORDS* w = Ball_GetWatchWords(watcher);
  *w = BALL_WATCH_WORDS{};
  w->reaction = 1;
  w->turn_request = 1;
  EXPECT_EQ(Ball_UpdateWatchState(watcher), 1);
  EXPECT_EQ(watcher->anim_state->desc, &BALL_STATE_TURN_TO_BASKET);
  DEFAULT_MATCH::Step();
  EXPECT_EQ(watcher->anim_state->desc, &BALL_STATE_TURN_TO_BASKET) << "the turn plays on";
}

// A defender stood on the holder has his reach arm in the holder's body:
// the reach touches him; one across the court does not.
TEST_F(BALL_CONTACTS_WIRING, AReachArmInTheHoldersBodyTouchesHim) {
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = LiveHolder(7);
  ASSERT_NE(holder, nullptr) << "no live play with a holder";
  GAME_ACTOR* near = StandingPlayer(holder->team->opponent, nullptr);
  ASSERT_NE(near, nullptr);
  GAME_ACTOR* far = StandingPlayer(holder->team->opponent, near);
  ASSERT_NE(far, nullptr);
  bool touched = false, far_touched = false;
  for (int32_t f = 0; f < 10 && !touched; ++f) {
    for (int32_t i = 0; i < 4; ++i) near->physics->position[i] = holder->physics->position[i];
    near->physics->position[0] += 20.0f;
    for (int32_t i = 0; i < 4; ++i) far->physics->position[i] = -holder->physics->position[i];
    DEFAULT_MATCH::Step();
    touched = Ball_ReachTouchesHolder(holder, near) == 1;
    far_touched = far_touched || Ball_ReachTouchesHolder(holder, far) == 1;
  }
  EXPECT_TRUE(touched);
  EXPECT_FALSE(far_touched);
}

// The ball step offers a held ball to the players who may touch it: a
// steal reacher (his hand A armed) whose hand B meets the ball makes a
// touch no callback takes, and the program's touch resolution knocks the
// ball from its holder (loose, nobody holding it); an opponent who is not
// reaching is no candidate and the ball stays held.
TEST_F(BALL_CONTACTS_WIRING, AReachersUnarmedHandOnTheHeldBallKnocksItLoose) {
  const struct {
    const char* what;
    bool reaching;
    bool loose;
  } cases[] = {{"a steal reacher", true, true}, {"an opponent not reaching", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DEFAULT_MATCH match;
    GAME_ACTOR* holder = LiveHolder(7);
    ASSERT_NE(holder, nullptr) << "no live play with a holder";
    GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* reacher = StandingPlayer(holder->team->opponent, nullptr);
    ASSERT_NE(reacher, nullptr);
    ASSERT_NE(reacher->pose, nullptr);
    // Nobody else may touch the held ball this step.
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(p)) r->flags &= ~TEAMAI_CONTACT_HELD_BALL;
    if (c.reaching) Ball_ArmStealContact(reacher, 1);
    const TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(reacher);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ((r->flags & TEAMAI_CONTACT_HELD_BALL) != 0, c.reaching);
    ASSERT_EQ(r->catch_hands & (1u << ANIM_JOINT_HAND_B), 0u) << "hand B is not the armed one";
    // His pose: hand B on the ball, every other joint well away from it.
    for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j)
      for (int32_t i = 0; i < 3; ++i)
        reacher->pose[j].m[3][i] = ball->position[i] + (j == ANIM_JOINT_HAND_B ? 0.0f : (i == 1 ? 0.0f : 400.0f));
    ASSERT_EQ(ball->holder, holder);
    TeamAI_ResolveBallContact(ball, ball->position, 1.0f / 60.0f, 0);
    EXPECT_EQ(ball->holder == nullptr, c.loose);
    EXPECT_EQ(ball->state, c.loose ? 7 : 1);
  }
}

}  // namespace
// A holder and his defender bound to each other in their contact states
// (category 3, the holder dribbling into him): the holder's contact moment
// (event 105) is his offensive foul, a turnover and a foul of his; the
// same moment of a holder bound to nobody calls nothing.
TEST_F(BALL_CONTACTS_WIRING, AHoldersContactMomentAgainstHisDefenderIsHisOffensiveFoul) {
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = LiveHolder(7);
  ASSERT_NE(holder, nullptr) << "no live play with a holder";
  ASSERT_EQ(holder->team, Rules_GetState()->offence);
  GAME_ACTOR* defender = StandingPlayer(holder->team->opponent, nullptr);
  ASSERT_NE(defender, nullptr);
  ASSERT_TRUE(GameType_TestRuleBit(0, 19)) << "offensive fouls are called in the default game";
  ASSERT_GE(Rules_GetRuleChance11(holder), 0.5f) << "the roll of twice the level is sure";
  holder->anim_state->desc = &ANIM_STATE_DRIBBLE;
  defender->anim_state->desc = &ANIM_STATE_CONTACT_SLIDE;
  const int32_t turnovers = Ball_GetEventTally(holder, 13), fouls = Ball_GetEventTally(holder, 14);
  const int32_t drawn = Ball_GetEventTally(defender, 15);

  holder->body->linked_actor = nullptr;
  Ball_OnAnimEvent105(nullptr, nullptr, holder);
  EXPECT_EQ(Ball_GetEventTally(holder, 13), turnovers) << "no partner, no call";

  holder->body->linked_actor = defender;
  defender->body->linked_actor = holder;
  Ball_OnAnimEvent105(nullptr, nullptr, holder);
  EXPECT_EQ(Ball_GetEventTally(holder, 13), turnovers + 1);
  EXPECT_EQ(Ball_GetEventTally(holder, 14), fouls + 1);
  EXPECT_EQ(Ball_GetEventTally(defender, 15), drawn + 1) << "the defender drew it";
}

// A driver who meets a defender standing in his stance in the drive path
// (the action state's contact-stance row) is not judged by the drive
// contact; the same defender in his plain defence row is.
TEST_F(BALL_CONTACTS_WIRING, ADriverMeetingADefenderSetInHisStanceIsNoDriveContact) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* defender = FindActionStateDefender(&holder);
  ASSERT_TRUE(holder && defender) << "a defender moves in the action state while the ball is held";
  LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(defender);
  const LOCOMOTION_SELECTION kept = b->active;
  const ANIM_STATE_DESC* kept_state = holder->anim_state->desc;
  // The driver 300 cm out on his line to the basket at 400 cm/s, the
  // defender 70 cm ahead of him on it.
  float basket[4];
  Player_GetTeamAttackBasket(basket, holder);
  const float dir = basket[2] > 0.0f ? 1.0f : -1.0f;
  holder->physics->position[0] = defender->physics->position[0] = 0.0f;
  holder->physics->position[2] = basket[2] - dir * 300.0f;
  defender->physics->position[2] = basket[2] - dir * 230.0f;
  holder->physics->velocity[0] = 0.0f;
  holder->physics->velocity[2] = dir * 400.0f;
  LOCOMOTION_SET set{};
  const struct {
    uint32_t mask_low;
    int32_t judged;
  } rows[] = {{0x80000002u, 0}, {0x80001002u, 1}, {0x00000002u, 1}};
  for (const auto& row : rows) {
    set.mask_low = row.mask_low;
    b->active.set = &set;
    holder->anim_state->desc = &State17B;
    holder->anim_state->drive_contact_mark = 0;
    Anim_OnShooterContact(holder, defender);
    EXPECT_EQ(holder->anim_state->drive_contact_mark, row.judged) << std::hex << row.mask_low;
  }
  holder->anim_state->desc = kept_state;
  b->active = kept;
}

}  // namespace ball_contacts_wiring_test
