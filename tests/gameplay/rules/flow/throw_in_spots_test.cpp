// Throw-in spots: the floor and court-side box clamps, the frontcourt flag
// and baseline permission, the spots by kind, the check ball and the
// restart after a score.
#include <gtest/gtest.h>

#include "gameplay/anim/choice/choice_records.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace throw_in_spots_test {

using match_fixture::GAME_START_TEST;
using match_fixture::MATCH_TEST;

// The boxes a case puts on the court side; none when the count is 0.
struct BOXES {
  RULES_SIDE_BOX box[2];
  int32_t count;
};
BOXES g_boxes{};

int32_t IterateBoxes(int32_t index, uint32_t class_mask, RULES_SIDE_BOX* out) {
  if (class_mask != RULES_SIDE_BOX_CLASS || index >= g_boxes.count) return 0;
  *out = g_boxes.box[index];
  return 1;
}

class THROW_IN_SPOTS : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    RULES_THROW_IN_SERVICES s{};
    s.Actor_IterateCourtSideObstacles = IterateBoxes;
    Rules_SetThrowInServices(&s);
  }
  void TearDown() override {
    g_boxes = BOXES{};
    Rules_SetThrowInServices(nullptr);
    Anim_SetRecordServices(nullptr);
    Anim_ReadFloorExtents();
    GameMode_SetPlayType(0);
    GameType_SetRuleWord(3, 0);
    MATCH_TEST::TearDown();
  }
};

struct SPOT_CASE {
  const char* what;
  BOXES boxes;
  int32_t away;  // the away team throws in
  // x, and z along the throw-in team's attack direction (its front half
  // positive).
  float requested[2];
  float spot[2];
  int32_t frontcourt;
};

// The default floor: W 871.728, L 1645.92, so the spot stays within
// 841.248 and 1615.44.
TEST_F(THROW_IN_SPOTS, SpotsAreClampedToTheFloorAndBesideTheBoxes) {
  const RULES_SIDE_BOX table{900.0f, {400.0f, 1200.0f}};   // 60.96 inside: 339.04
  const RULES_SIDE_BOX low{900.0f, {-50.0f, 900.0f}};      // nearer end inside the margin
  const SPOT_CASE cases[] = {
      {"the baseline throw-in stays", {}, 0, {-335.28f, 1537.56f}, {-335.28f, 1537.56f}, 1},
      {"behind the arena's end", {}, 0, {0.0f, 1700.0f}, {0.0f, 1615.44f}, 1},
      {"beyond the floor's side", {}, 1, {-900.0f, 2000.0f}, {-841.248f, 1615.44f}, 1},
      {"beside the table box", {{table}, 1}, 0, {867.0f, 600.0f}, {841.248f, 339.04f}, 1},
      {"on the sideline itself", {{table}, 1}, 0, {762.0f, -600.0f}, {762.0f, -339.04f}, 0},
      {"inside the sideline", {{table}, 1}, 0, {761.0f, 600.0f}, {761.0f, 600.0f}, 1},
      {"the other sideline", {{table}, 1}, 0, {-867.0f, 600.0f}, {-841.248f, 600.0f}, 1},
      {"short of the box's end", {{table}, 1}, 0, {841.0f, 300.0f}, {841.0f, 300.0f}, 1},
      {"each box sees the last one's spot", {{table, low}, 2}, 0, {867.0f, 600.0f}, {841.248f, -10.96f}, 1},
      {"depth 1.5 is frontcourt though moved", {{low}, 1}, 0, {867.0f, 1.5f}, {841.248f, -10.96f}, 1},
      {"depth 1.0 is not", {}, 0, {867.0f, 1.0f}, {841.248f, 1.0f}, 0},
      {"the ball side's 867 is inside the floor's side", {}, 0, {-867.0f, 0.0f}, {-841.248f, 0.0f}, 0},
      {"the away team's front half", {}, 1, {0.0f, 1.5f}, {0.0f, 1.5f}, 1},
  };
  for (const SPOT_CASE& c : cases) {
    g_boxes = c.boxes;
    TEAM_GAME_RECORD* team = c.away ? Away() : Home();
    const float d = static_cast<float>(Actor_GetAttackDirection(team));
    const float spot[4] = {c.requested[0], 0.0f, d * c.requested[1], 1.0f};
    Rules_SetThrowInSpot(team, spot);
    const RULES_STATE* r = Rules_GetState();
    EXPECT_EQ(r->inbound_team, team) << c.what;
    EXPECT_NEAR(r->inbound_spot[0], c.spot[0], 1e-3f) << c.what;
    EXPECT_NEAR(r->inbound_spot[2], d * c.spot[1], 1e-3f) << c.what;
    EXPECT_EQ(r->throw_in_in_frontcourt, c.frontcourt) << c.what;
  }
}

TEST_F(THROW_IN_SPOTS, FloorExtentsComeFromTheVenueOrThePlayType) {
  const float far[4] = {2000.0f, 0.0f, 0.0f, 1.0f};
  GameMode_SetPlayType(4);
  Rules_SetThrowInSpot(Home(), far);
  EXPECT_NEAR(Rules_GetState()->inbound_spot[0], 856.488f - 30.48f, 1e-3f);
  ANIM_RECORD_SERVICES s{};
  s.Arena_GetFloorExtents = [](float* w, float* l) {
    *w = 1800.0f;
    *l = 3000.0f;
    return 1;
  };
  Anim_SetRecordServices(&s);
  Anim_ReadFloorExtents();
  const float deep[4] = {2000.0f, 0.0f, -2000.0f, 1.0f};
  Rules_SetThrowInSpot(Home(), deep);
  EXPECT_NEAR(Rules_GetState()->inbound_spot[0], 900.0f - 30.48f, 1e-3f) << "the venue's extents win";
  EXPECT_NEAR(Rules_GetState()->inbound_spot[2], -1500.0f + 30.48f, 1e-3f);
}

// The set-up restarts the count, the scratch block and the inbounder (the
// last throw-in's); the baseline permission survives only at or behind the
// team's own baseline.
TEST_F(THROW_IN_SPOTS, SetUpRestartsTheCountAndKeepsTheBaselinePermissionBehindItsBaseline) {
  const struct {
    float depth;
    int32_t kept;
  } cases[] = {{-1537.56f, 1}, {-1432.56f, 1}, {-1432.0f, 0}, {0.0f, 0}, {1537.56f, 0}};  // along its attack
  const float d = static_cast<float>(Actor_GetAttackDirection(Away()));
  for (const auto& c : cases) {
    RULES_STATE* r = Rules_GetState();
    r->run_baseline_allowed = 1;
    Rules_RestartThrowInCount();
    r->throw_in_clock.value = 0.5f;
    r->play_phase = 3;
    r->restart_scratch[24] = 7;
    r->check_ball_actor = Slot(Home(), 1);
    r->inbounder = Slot(Away(), 3);
    const float spot[4] = {0.0f, 0.0f, d * c.depth, 1.0f};
    Rules_SetThrowInSpot(Away(), spot);
    EXPECT_EQ(r->run_baseline_allowed, c.kept) << c.depth;
    EXPECT_EQ(r->throw_in_clock.value, 6.0f);
    EXPECT_FALSE(Rules_IsTimerRunning(&r->throw_in_clock));
    EXPECT_EQ(r->play_phase, 0);
    EXPECT_EQ(r->restart_scratch[24], 0);
    EXPECT_EQ(r->check_ball_actor, nullptr);
    EXPECT_EQ(r->inbounder, nullptr);
  }
}

TEST(ThrowInSpots, SpotsByKindFollowTheBall) {
  Rules_ResetState();
  const struct {
    int32_t kind, side, away;
    float bx, bz, x, z;
  } cases[] = {
      {0, 0, 0, -5.0f, 2000.0f, -867.0f, 1341.12f},  {1, 0, 0, 5.0f, -900.0f, 867.0f, -853.44f},
      {2, 0, 0, 5.0f, 0.0f, 867.0f, -853.44f},       {2, 0, 0, 5.0f, 0.1f, 867.0f, 853.44f},
      {3, 0, 1, 0.0f, 800.0f, -867.0f, 579.12f},  // along the team's attack    {4, 0, 0, 1.0f, 800.0f, 867.0f, 0.0f},
      {5, 0, 0, 100.0f, 10.0f, 335.28f, 1537.56f},   {5, 0, 0, -900.0f, -10.0f, -670.56f, -1537.56f},
      {5, 0, 0, 0.0f, 0.0f, -335.28f, -1537.56f},    {5, -1, 0, 400.0f, 900.0f, 400.0f, -1537.56f},
      {5, 1, 0, -335.28f, -900.0f, -335.28f, 1537.56f},
  };
  for (const auto& c : cases) {
    const float ball[4] = {c.bx, 50.0f, c.bz, 1.0f};
    float spot[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(c.away);
    Rules_GetThrowInSpotByKind(spot, ball, c.kind, team, c.side);
    const float z = c.kind == 3 ? c.z * static_cast<float>(Actor_GetAttackDirection(team)) : c.z;
    EXPECT_FLOAT_EQ(spot[0], c.x) << "kind " << c.kind << " at " << c.bx << ", " << c.bz;
    EXPECT_FLOAT_EQ(spot[2], z) << "kind " << c.kind << " at " << c.bx << ", " << c.bz;
    EXPECT_EQ(spot[1], 0.0f);
    EXPECT_EQ(spot[3], 1.0f);
  }
}

TEST_F(THROW_IN_SPOTS, CheckBallStandsAtTheTopOfTheKey) {
  GAME_ACTOR* guard = Slot(Away(), 1);
  Rules_RestartThrowInCount();
  Rules_SetCheckBallSpot(guard, nullptr);
  EXPECT_EQ(Rules_GetState()->check_ball_actor, nullptr) << "no team, nothing set";
  EXPECT_TRUE(Rules_IsTimerRunning(Rules_GetThrowInClock()));
  Rules_SetCheckBallSpot(guard, Away());
  EXPECT_EQ(Rules_GetState()->inbound_team, Away());
  EXPECT_FLOAT_EQ(Rules_GetState()->inbound_spot[2], 609.6f * static_cast<float>(Actor_GetAttackDirection(Away())));
  EXPECT_EQ(Rules_GetState()->check_ball_actor, guard);
  GameMode_SetPlayType(6);
  Rules_SetCheckBallSpot(nullptr, Home());
  EXPECT_FLOAT_EQ(Rules_GetState()->inbound_spot[2], 731.52f * static_cast<float>(Actor_GetAttackDirection(Home())));
  EXPECT_EQ(Rules_GetState()->check_ball_actor, nullptr);
}

// A record marked for the photo restarts at the check ball once: the bit
// is spent, the photo posted for the actor, the check ball goes to the
// ball-take-only player's side with him designated, or to the defence with
// nobody when there is none.
GAME_ACTOR* g_photo = nullptr;
int32_t g_photos = 0;
TEST_F(THROW_IN_SPOTS, APhotoRecordRestartsAtTheCheckBallOnce) {
  RULES_THROW_IN_SERVICES s = Rules_GetThrowInServices();
  s.Presentation_PostPressbookPhotoEvent = [](GAME_ACTOR* actor) { g_photo = actor, ++g_photos; };
  Rules_SetThrowInServices(&s);
  g_photo = nullptr, g_photos = 0;
  RULES_STATE* rs = Rules_GetState();
  GAME_ACTOR* shooter = Slot(Home(), 2);
  GAME_ACTOR* only = Slot(Away(), 1);

  uint32_t flags = 0x1u;
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Rules_RestartAtCheckBall(shooter, &flags), 0);
  EXPECT_EQ(Rules_RestartAtCheckBall(shooter, nullptr), 0);
  EXPECT_EQ(g_photos, 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);

  flags = 0x201u;
  rs->ball_take_only_player = only;
  EXPECT_EQ(Rules_RestartAtCheckBall(shooter, &flags), 1);
  EXPECT_EQ(flags, 0x1u) << "only the photo bit is spent";
  EXPECT_EQ(g_photos, 1);
  EXPECT_EQ(g_photo, shooter);
  EXPECT_EQ(rs->inbound_team, Away());
  EXPECT_EQ(rs->check_ball_actor, only);
  EXPECT_FLOAT_EQ(rs->inbound_spot[2], 609.6f * static_cast<float>(Actor_GetAttackDirection(Away())));
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Rules_RestartAtCheckBall(shooter, &flags), 0) << "a second call finds the bit spent";
  EXPECT_EQ(g_photos, 1);

  flags = RULES_CHECK_BALL_PHOTO;
  rs->ball_take_only_player = nullptr;
  ASSERT_NE(rs->defence, nullptr);
  EXPECT_EQ(Rules_RestartAtCheckBall(shooter, &flags), 1);
  EXPECT_EQ(rs->inbound_team, rs->defence);
  EXPECT_EQ(rs->check_ball_actor, nullptr);
}

// In a live match the restart after a score takes the ball off its holder
// and puts the offence on its own baseline, at the check ball after its
// own shot, or beside a loose ball under rule word 3.
class BASELINE_RESTART : public GAME_START_TEST {
 protected:
  void TearDown() override {
    GameType_SetRuleWord(3, 0);
    GAME_START_TEST::TearDown();
  }
};

TEST_F(BASELINE_RESTART, ScoreRestartsFromTheOffencesBaseline) {
  // Variants 0..2 restart a free ball whose shooter the test names; in 3
  // the holder still has it, and the release makes him the shooter.
  for (int32_t variant = 0; variant < 4; ++variant) {
    TEAM_GAME_RECORD* o = StartLivePossession(17);
    GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* holder = ball->holder;
    ASSERT_NE(holder, nullptr);
    if (variant != 3) Ball_ReleaseFromHolder(ball, 8);
    ball->shooter = variant == 1 ? holder : Slot(Away(), 2);
    GameType_SetRuleWord(3, variant == 2 ? 1u : 0u);
    const float d = static_cast<float>(Actor_GetAttackDirection(o));
    Rules_SetUpBaselineRestart();
    EXPECT_EQ(ball->holder, nullptr) << variant;
    EXPECT_EQ(ball->last_holder, holder) << variant;
    EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL) << variant;
    const RULES_STATE* r = Rules_GetState();
    EXPECT_EQ(r->inbound_team, o);
    EXPECT_FALSE(Rules_IsTimerRunning(&r->throw_in_clock));
    EXPECT_EQ(ball->state, 8) << variant;
    if (variant == 1 || variant == 3) {
      EXPECT_FLOAT_EQ(r->inbound_spot[2], d * 609.6f) << "the offence's own shot: check ball";
    } else {
      EXPECT_FLOAT_EQ(r->inbound_spot[0], -335.28f) << variant;
      EXPECT_FLOAT_EQ(r->inbound_spot[2], -d * 1537.56f) << variant;
    }
    if (variant == 2) {
      EXPECT_FLOAT_EQ(ball->position[0], -335.28f) << "put loose behind the baseline";
      EXPECT_FLOAT_EQ(ball->position[2], -d * 1537.56f);
      EXPECT_FLOAT_EQ(ball->model_position[2], -d * 15.3756f);
    }
  }
}

// The baseline inbound takes the ball off its holder and puts the offence,
// home or away, behind its own baseline; with no offence the ball still
// leaves its holder and the inbound stays as it was.
TEST_F(BASELINE_RESTART, TheBaselineInboundReleasesTheBallBehindTheOffencesOwnBaseline) {
  struct CASE {
    const char* what;
    int32_t offence;  // side; -1 none
  };
  const CASE cases[] = {{"home attacks", 0}, {"away attacks", 1}, {"no offence", -1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    StartLivePossession(17);
    GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* holder = ball->holder;
    ASSERT_NE(holder, nullptr);
    RULES_STATE* r = Rules_GetState();
    r->offence = c.offence < 0 ? nullptr : Player_GetTeamGameRecord(c.offence);
    r->inbound_team = nullptr;
    r->inbound_spot[0] = r->inbound_spot[2] = 7.0f;
    Rules_SetUpBaselineInbound();
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(ball->last_holder, holder);
    EXPECT_EQ(ball->state, 8);
    EXPECT_EQ(r->inbound_team, r->offence);
    if (!r->offence) {
      EXPECT_FLOAT_EQ(r->inbound_spot[0], 7.0f);
      EXPECT_FLOAT_EQ(r->inbound_spot[2], 7.0f);
      continue;
    }
    const float d = static_cast<float>(Actor_GetAttackDirection(r->offence));
    EXPECT_FLOAT_EQ(r->inbound_spot[0], -335.28f);
    EXPECT_FLOAT_EQ(r->inbound_spot[2], -d * 1537.56f);
    EXPECT_FLOAT_EQ(r->inbound_spot[3], 1.0f);
  }
}

// The restricted inbound: only in play type 4, play type 3 with option 2 or
// under rule bit 17 of word 2, and only from the inbounding team's
// frontcourt (the offence's when none is named); never under the drill
// override's flag-2 0x1.
TEST_F(THROW_IN_SPOTS, TheInboundIsRestrictedInTheFrontcourtOfTheStreetRules) {
  struct CASE {
    const char* what;
    int32_t play_type, option, rule_bit, override_flag, named;
    float depth;  // along the inbounding team's attack direction
    int32_t restricted;
  } cases[] = {
      {"play type 4, frontcourt", 4, 0, 0, 0, 1, 300.0f, 1},
      {"play type 4, backcourt", 4, 0, 0, 0, 1, -300.0f, 0},
      {"play type 3 option 2", 3, 2, 0, 0, 1, 300.0f, 1},
      {"play type 3 option 1", 3, 1, 0, 0, 1, 300.0f, 0},
      {"rule bit 17 of word 2", 1, 0, 1, 0, 1, 300.0f, 1},
      {"a normal game", 1, 0, 0, 0, 1, 300.0f, 0},
      {"no inbounding team: the offence's", 4, 0, 0, 0, 0, 300.0f, 1},
      {"the drill override", 4, 0, 0, 1, 1, 300.0f, 0},
  };
  const uint32_t word2 = GameType_GetRuleWord(2);
  for (const CASE& k : cases) {
    GameMode_SetPlayType(k.play_type);
    GameMode_SetPlayTypeOption(k.option);
    GameType_SetRuleWord(2, k.rule_bit ? (word2 | (1u << 17)) : (word2 & ~(1u << 17)));
    GameMode_SetOverrideEnabled(k.override_flag);
    if (k.override_flag) CourtEval_SetDrillFlags2(0x1u);
    RULES_STATE* r = Rules_GetState();
    r->offence = Away();
    r->defence = Home();
    TEAM_GAME_RECORD* team = k.named ? Away() : nullptr;
    const float d = static_cast<float>(Actor_GetAttackDirection(Away()));
    const float spot[4] = {100.0f, 0.0f, d * k.depth, 1.0f};
    Rules_SetInboundSpot(Away(), spot);
    r->inbound_team = team;
    EXPECT_EQ(Rules_IsInboundRestricted(), k.restricted) << k.what;
    CourtEval_ClearDrillFlags2(0x1u);
  }
  GameMode_SetOverrideEnabled(0);
  GameMode_SetPlayTypeOption(0);
  GameType_SetRuleWord(2, word2);
}

}  // namespace throw_in_spots_test
