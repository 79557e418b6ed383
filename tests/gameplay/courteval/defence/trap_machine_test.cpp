#include "gameplay/courteval/defence/trap_machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "tests/support/match_fixture.h"

namespace trap_machine_test {

using match_fixture::MATCH_TEST;

float g_double_team = 0.0f;
float g_pressure = 0.0f;
float g_team_points = 0.0f;
float g_player_points = 0.0f;

const ANIM_STATE_DESC kPost2 = {0x25000000u};
const ANIM_STATE_DESC kFront = {0x4B000000u};

// Home (attacking +z) has the ball with its slot-1 player B near the
// basket; away defends man-to-man by slot. The match settings and the
// points come from installed entries.
class TRAP_MACHINE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_rows_ = match_fixture::Rows();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetRuleWord(4, 5);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(10.0f);
    Util_GetGameRandomGenerator().Seed(84);
    CourtEval_ResetTrapMachine();
    g_double_team = g_pressure = g_team_points = g_player_points = 0.0f;
    COURTEVAL_TRAP_SERVICES s{};
    s.GameMode_GetDoubleTeamSetting = [](int32_t) { return g_double_team; };
    s.GameMode_GetDefensivePressure = [](int32_t) { return g_pressure; };
    s.Stats_GetPoints = [](const TEAM_GAME_RECORD*, const GAME_ACTOR* p) { return p ? g_player_points : g_team_points; };
    CourtEval_SetTrapServices(&s);
    TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
    for (int32_t slot = 1; slot <= 5; ++slot) {
      c->assigned_opponents[slot] = Slot(Home(), slot);
      Place(Slot(Home(), slot), 100.0f * slot - 300.0f, 600.0f);
      Place(Slot(Away(), slot), 100.0f * slot - 300.0f, 550.0f);
    }
    B = Slot(Home(), 1);
    Place(B, 0.0f, 1000.0f);
    // Without a pose the arc test reads his position (the fixture's poses
    // are all at the court's centre).
    saved_pose_ = B->pose;
    B->pose = nullptr;
    Player_SetGameFlags(0, 1);  // ratings come from the cache
    Ball_SetHolder(Ball_GetCurrentBall(), B);
    Rules_GetState()->period = 2;
  }
  void TearDown() override {
    B->pose = saved_pose_;
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    CourtEval_SetTrapServices(nullptr);
    CourtEval_ResetTrapMachine();
    CourtEval_ResetTeamControls();
    GameMode_SetPlayType(0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
    match_fixture::Rows() = saved_rows_;
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  match_fixture::TEAM_ROWS saved_rows_;
  GAME_ACTOR* B = nullptr;
  ACTOR_MATRIX* saved_pose_ = nullptr;
};

// The threshold is 2 (1 - h) - 1: a double-team setting of 1 arms on any
// desire of -1 or more, 0 only on 1 and 2. B's team has scored nothing, so
// his desire is -1; with a third of 60 points his star desire is -0.2.
TEST_F(TRAP_MACHINE_TEST, TheDoubleTeamSettingSetsTheThreshold) {
  struct CASE {
    float setting, team_points, player_points;
    int32_t armed;
  };
  const CASE cases[] = {
      {1.0f, 0.0f, 0.0f, 1},
      {0.0f, 0.0f, 0.0f, 0},
      {0.7f, 60.0f, 20.0f, 1},  // -0.2 against -0.4
      {0.5f, 60.0f, 20.0f, 0},  // against 0
  };
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) SetRating(a, 67, 70);
  for (const CASE& c : cases) {
    CourtEval_ResetTrapMachine();
    g_double_team = c.setting;
    g_team_points = c.team_points;
    g_player_points = c.player_points;
    CourtEval_UpdateTrap(Away());
    EXPECT_EQ(CourtEval_GetTrapRecord()->state, c.armed ? TRAP_STATE_ARMED : TRAP_STATE_IDLE) << c.setting;
    EXPECT_FLOAT_EQ(CourtEval_GetTrapRecord()->timer, 3.0f);
    if (c.armed) EXPECT_EQ(CourtEval_GetTrapRecord()->trapped, B);
  }
}

// The star desire by his share of the team's points (below 20 team points,
// never); one third gives exactly -0.2.
TEST_F(TRAP_MACHINE_TEST, TheStarDesireFollowsHisShareOfThePoints) {
  SetRating(B, 8, 50);
  struct CASE {
    float team, player, desire;
  };
  const CASE cases[] = {
      {60.0f, 20.0f, -0.2f}, {60.0f, 0.0f, -1.0f}, {60.0f, 30.0f, 0.1f}, {19.0f, 19.0f, -1.0f},
      {60.0f, 10.0f, 10.0f / 60.0f * 2.4f - 1.0f},
  };
  for (const CASE& c : cases) {
    g_team_points = c.team;
    g_player_points = c.player;
    EXPECT_NEAR(CourtEval_GetStarTrapDesire(B, Away()), c.desire, 1e-6f) << c.team << " " << c.player;
  }
  SetRating(B, 8, 82);
  g_player_points = 24.0f;
  EXPECT_EQ(CourtEval_GetStarTrapDesire(B, Away()), 1.0f) << "a scorer with 40 percent";
  Rules_GetState()->period = 1;
  EXPECT_EQ(CourtEval_GetStarTrapDesire(B, Away()), -1.0f) << "never in the first period";
}

// A trap that would leave a man rated 10 above B in rating 67 is never
// armed by the computer, and the next try waits 3 s.
TEST_F(TRAP_MACHINE_TEST, ABetterManIsNotLeftFree) {
  g_double_team = 1.0f;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) SetRating(a, 67, 70);
  SetRating(B, 67, 60);
  CourtEval_UpdateTrap(Away());
  EXPECT_EQ(CourtEval_GetTrapRecord()->state, TRAP_STATE_IDLE);
  EXPECT_FLOAT_EQ(CourtEval_GetTrapRecord()->timer, 3.0f);
  // The timer runs down by the frame time before the next try.
  GameTimer_StepRoot(1.0f);
  CourtEval_UpdateTrap(Away());
  EXPECT_FLOAT_EQ(CourtEval_GetTrapRecord()->timer, 2.0f);
  SetRating(B, 67, 61);
  CourtEval_GetTrapRecord()->timer = 0.0f;
  CourtEval_UpdateTrap(Away());
  EXPECT_EQ(CourtEval_GetTrapRecord()->state, TRAP_STATE_ARMED) << "a gap of 9 is trapped";
}

// The big-lead roll: each roll stamps now + 3 s; rolls go on while the time
// is below the stamp, none once it has passed, until the record is reset.
TEST_F(TRAP_MACHINE_TEST, TheBigLeadRollsOncePerStampCycle) {
  for (int32_t r = 0; r <= 3; ++r) SetRating(B, r, 90);
  match_fixture::SetMargin(-6);  // the defence leads by 6
  Rules_GetState()->period = 3;
  RosterRecord_StoreField(Player_GetMatchPlayerOf(B), PLAYERDATA_ROLE, 4);
  B->physics->velocity[2] = 10.0f;
  struct STEP {
    float time;
    float stamp;
  };
  const STEP steps[] = {{10.0f, 13.0f}, {12.0f, 15.0f}, {15.5f, 15.0f}, {20.0f, 15.0f}};
  for (const STEP& s : steps) {
    GameTimer_SetRootSeconds(s.time);
    CourtEval_GetStarTrapDesire(B, Away());
    EXPECT_FLOAT_EQ(CourtEval_GetTrapRecord()->late_stamp, s.stamp) << s.time;
  }
  CourtEval_SetTrapState(TRAP_STATE_ARMED);  // a state change clears the stamps
  CourtEval_GetStarTrapDesire(B, Away());
  EXPECT_FLOAT_EQ(CourtEval_GetTrapRecord()->late_stamp, 23.0f);
}

// Random state requests against the model of the machine: arming only from
// 0 (1 by the computer, 2 by a call), disarming only from 1 or 2, a set
// state always; the trap step outside live play always returns to 0.
TEST_F(TRAP_MACHINE_TEST, TheStatesFollowTheirModel) {
  Util_GetGameRandomGenerator().Seed(7);
  int32_t model = 0;
  for (int32_t i = 0; i < 400; ++i) {
    const int32_t op = Util_RandomIntInRange(0, 4);
    switch (op) {
      case 0:
        CourtEval_ArmTrap();
        if (model == 0) model = 1;
        break;
      case 1:
        CourtEval_ArmTrapByCall();
        if (model == 0) model = 2;
        break;
      case 2:
        CourtEval_DisarmTrap();
        if (model == 1 || model == 2) model = 0;
        break;
      case 3: {
        const int32_t s = Util_RandomIntInRange(0, 3);
        CourtEval_SetTrapState(s);
        model = s;
        break;
      }
      default:
        GameType_SetState(8);
        CourtEval_UpdateTrap(Away());
        GameType_SetState(GAME_STATE_LIVE);
        model = 0;
    }
    ASSERT_EQ(CourtEval_GetTrapRecord()->state, model) << "step " << i << " op " << op;
    if (model == 1 || model == 2) ASSERT_EQ(CourtEval_GetTrapRecord()->trapped, B);
    if (model == 0) ASSERT_EQ(CourtEval_GetTrapRecord()->second_trapper, nullptr);
  }
}

// The kind-4 (post double) reactor in a category-0x25 state is skipped by a
// 0.2 draw; otherwise he attempts at 0.875 (the kind's 0.5 at the top of
// the rating gap under full pressure).
TEST_F(TRAP_MACHINE_TEST, ThePostReactorIsSkippedOneTimeInFive) {
  g_pressure = 100.0f;
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 0.0f, 900.0f);
  d->anim_player->heading = static_cast<int32_t>(Util_Atan2Angle16(0.0f, 100.0f));
  for (int32_t r : {14, 25}) SetRating(d, r, 99);
  for (int32_t r : {24, 8, 9}) SetRating(B, r, 0);
  auto Rate = [&](bool post) {
    d->anim_state->desc = post ? &kPost2 : d->anim_state->desc;
    int32_t n = 0;
    for (int32_t i = 0; i < 4000; ++i) n += CourtEval_FindReactingDefender(B, 4) == d ? 1 : 0;
    return static_cast<float>(n) / 4000.0f;
  };
  EXPECT_NEAR(Rate(false), 0.875f, 0.02f);
  EXPECT_NEAR(Rate(true), 0.8f * 0.875f, 0.02f);
}

// A fronting defender's deny roll: the chance of his stance's class (the
// direction code through the class table {0, 3, 1, 2, 0}), times the
// receiver's energy factor and energy; no stance, or a spent receiver,
// rolls nothing.
TEST_F(TRAP_MACHINE_TEST, TheDenyRollFollowsTheStanceClassAndTheReceiversEnergy) {
  GAME_ACTOR* d = Slot(Away(), 1);
  ANIM_SITUATION_ROW row{};
  row.valid = 1;
  d->anim_state->desc = &kFront;
  d->anim_state->situation_row = &row;
  struct CASE {
    int32_t direction;
    float energy;
    float chance;
  };
  const CASE cases[] = {
      {0, 1.0f, 0.05f}, {1, 1.0f, 0.4f}, {2, 1.0f, 0.2f}, {3, 1.0f, 0.3f},
      {4, 1.0f, 0.05f}, {1, 0.5f, 0.4f * 1.2f * 0.5f}, {1, 0.0f, 0.0f},
  };
  for (const CASE& c : cases) {
    row.direction = c.direction;
    Player_GetActorGameState(B)->energy = c.energy;
    int32_t n = 0;
    for (int32_t i = 0; i < 4000; ++i) n += CourtEval_RollDenyReaction(d, B);
    EXPECT_NEAR(static_cast<float>(n) / 4000.0f, c.chance, 0.02f) << "direction " << c.direction << " energy " << c.energy;
  }
  d->anim_state->situation_row = nullptr;
  EXPECT_EQ(CourtEval_RollDenyReaction(d, nullptr), 0);
}

// The holder's traits cap how eagerly his defender closes: trait 65 at 0.8,
// else trait 4 at 0.5. The eagerness grows with the time since the slot's
// last close, so the time at which the defender is first picked grows as
// the cap falls.
TEST_F(TRAP_MACHINE_TEST, TheHoldersTraitsCapTheCloseOnEagerness) {
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 0.0f, 1050.0f);
  d->anim_player->heading = static_cast<int32_t>(Util_Atan2Angle16(0.0f, -100.0f));
  d->controller->user_slot = -1;
  GameTimer_InitRoot();
  GameTimer_StepRoot(1.0f / 60.0f);
  for (int32_t i = 0; i < 30; ++i) CourtEval_AccumulateCloseTime(Away());
  ASSERT_GT(CourtEval_GetCloseTime(1), 0.0f);
  // The first gameplay time (to a millisecond) at which he is picked.
  auto FirstPick = [&](int32_t trait65, int32_t trait4) {
    SetRating(B, 65, trait65);
    SetRating(B, 4, trait4);
    float lo = 0.0f, hi = 1000.0f;
    GameTimer_SetRootSeconds(hi);
    if (CourtEval_PickCloseDefender(Away()) != d) return -1.0f;
    while (hi - lo > 0.001f) {
      const float mid = 0.5f * (lo + hi);
      GameTimer_SetRootSeconds(mid);
      (CourtEval_PickCloseDefender(Away()) == d ? hi : lo) = mid;
    }
    return hi;
  };
  const float none = FirstPick(50, 50), star = FirstPick(80, 50), four = FirstPick(50, 85), both = FirstPick(85, 85);
  ASSERT_GT(none, 0.0f);
  EXPECT_GT(star, none);
  EXPECT_NEAR(four / star, 0.8f / 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(both, star) << "trait 65 comes first";
  EXPECT_FLOAT_EQ(FirstPick(79, 79), none) << "below 80 neither trait holds";
}

// The post double waits for a post-up held a second (category 0x24 or 0x25).
TEST_F(TRAP_MACHINE_TEST, APostUpAllowsADoubleAfterASecond) {
  static const ANIM_STATE_DESC kPost = {0x24000000u}, kOther = {0x11000000u};
  const ANIM_STATE_DESC* saved = B->anim_state->desc;
  struct CASE {
    const ANIM_STATE_DESC* desc;
    float time;
    int32_t allows;
  } cases[] = {{&kPost, 0.99f, 0}, {&kPost, 1.0f, 1}, {&kPost2, 3.0f, 1}, {&kOther, 3.0f, 0}};
  for (const CASE& c : cases) {
    B->anim_state->desc = c.desc;
    B->anim_state->time_in_state = c.time;
    EXPECT_EQ(MultiAnim_PostAllowsDouble(B), c.allows) << std::hex << c.desc->id << " " << c.time;
  }
  B->anim_state->desc = saved;
  EXPECT_EQ(MultiAnim_PostAllowsDouble(nullptr), 0);
}

// The next close time: now + k (r b + a), k by play type (8 takes 1.0 like
// the play types past the table's end), bands [0, 1) for kind 1 and
// [0.5, 2) otherwise.
TEST_F(TRAP_MACHINE_TEST, TheNextCloseTimeBandsByPlayType) {
  const float factors[9] = {1.0f, 1.0f, 0.95f, 0.7f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f};
  for (int32_t type = 0; type <= 8; ++type) {
    GameMode_SetPlayType(type);
    for (int32_t kind : {0, 1}) {
      const float lo = factors[type] * (kind == 1 ? 0.0f : 0.5f);
      const float hi = factors[type] * (kind == 1 ? 1.0f : 2.0f);
      float least = 1e9f, most = -1e9f;
      for (int32_t i = 0; i < 500; ++i) {
        const float t = CourtEval_NextCloseTime(kind) - 10.0f;
        least = std::fmin(least, t);
        most = std::fmax(most, t);
      }
      EXPECT_GE(least, lo - 1e-5f) << type << " " << kind;
      EXPECT_LT(most, hi) << type << " " << kind;
      EXPECT_LT(least, lo + 0.05f * hi) << type << " " << kind;
      EXPECT_GT(most, hi - 0.05f * hi) << type << " " << kind;
    }
  }
}

// Rotations read the defenders' per-slot help records: the defender G's
// region is left out, the candidate X's region names the chain (its first
// rotator moves into X's region, the second into the first's). With the
// man's-region flag X's man's region is that of the man's own position: an
// attacker's team keeps only stale records from its own defence (here region
// 7, whose chain would send the region-4 defender alone).
TEST_F(TRAP_MACHINE_TEST, RotationsReadTheHelpRecords) {
  GAME_ACTOR* d[6] = {};
  for (int32_t slot = 1; slot <= 5; ++slot) d[slot] = Slot(Away(), slot);
  struct SPOT {
    int32_t region;
    float x, z;
  };
  const SPOT spots[6] = {{0, 0, 0}, {1, 0.0f, 900.0f}, {4, 300.0f, 800.0f}, {5, 100.0f, 1050.0f},
                         {6, -150.0f, 1050.0f}, {7, -200.0f, 700.0f}};
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  for (int32_t slot = 1; slot <= 5; ++slot) {
    Place(d[slot], spots[slot].x, spots[slot].z);
    c->help[slot - 1] = {nullptr, 0, spots[slot].region, 0, {spots[slot].x, 0.0f, spots[slot].z, 1.0f}};
  }
  Place(Slot(Home(), 3), 0.0f, 1100.0f);  // X's man, deep in the middle: region 5
  CourtEval_GetTeamControl(Home())->help[2].region = 7;
  HELP_VALUES* v = CourtEval_GetHelpValues();
  const HELP_VALUES saved = *v;
  v->ball_region = 2;  // held by nobody: no side penalty
  v->region_mask = (1u << 1) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7);
  struct CASE {
    int32_t x, from_man, first, second;
  };
  // X = 3: chain 5-6-7 (250 + 353.6) beats 5-4-7 (320.2 + 509.9); X = 4:
  // 6-7 alone, its three-region chains need a free region or region 1;
  // X = 2: 4-5 alone (4-3-2 names region 1 in its mask).
  const CASE cases[] = {{3, 0, 4, 5}, {3, 1, 4, 5}, {4, 0, 5, 0}, {2, 0, 3, 0}};
  for (const CASE& k : cases) {
    COURTEVAL_ROTATION r{};
    const int32_t found = CourtEval_FindRotationCandidates(B, d[1], d[k.x], &r, k.from_man);
    EXPECT_EQ(found, k.first ? 1 : 0) << k.x << " " << k.from_man;
    EXPECT_EQ(r.candidate, d[k.x]);
    EXPECT_EQ(r.rotators[0], k.first ? d[k.first] : nullptr) << k.x << " " << k.from_man;
    EXPECT_EQ(r.rotators[1], k.second ? d[k.second] : nullptr) << k.x << " " << k.from_man;
  }
  *v = saved;
}

}  // namespace trap_machine_test
