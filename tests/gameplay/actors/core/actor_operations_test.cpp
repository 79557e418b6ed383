#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/clip/collision_ops.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/game_state_rows.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace actor_operations_test {

using match_fixture::MATCH_TEST;
using generator_checks::SameGenerator;


// A started match whose away rows carry the away side bit, as the match
// session marks its in-match copies; the rows' flag words are put back.
class OperationsTest : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    for (int32_t side = 0; side < 2; ++side)
      for (PLAYERDATA& r : match_fixture::Rows().rows[side]) saved_flags_.push_back(r.word116);
    for (PLAYERDATA& r : match_fixture::Rows().rows[0]) r.word116 &= ~(3u << 10);
    for (PLAYERDATA& r : match_fixture::Rows().rows[1]) r.word116 = (r.word116 & ~(3u << 10)) | (1u << 10);
    Start();
    GameTimer_InitRoot();
    Util_GetGameRandomGenerator().Seed(2024);
  }
  void TearDown() override {
    size_t n = 0;
    for (int32_t side = 0; side < 2; ++side)
      for (PLAYERDATA& r : match_fixture::Rows().rows[side]) r.word116 = saved_flags_[n++];
    Actor_ResetPendingEvent();
    MATCH_TEST::TearDown();
  }
  std::vector<uint32_t> saved_flags_;
};

// ------------------------------------------------- weighted pick

TEST_F(OperationsTest, WeightedPickFollowsTheWeights) {
  TEAM_GAME_RECORD* team = Home();
  GAME_ACTOR* slot1 = Slot(team, 1);
  GAME_ACTOR* a = Slot(team, 3);
  GAME_ACTOR* b = Slot(team, 5);
  Actor_GetPlayerRow(a)->word116 |= ACTOR_PICK_CANDIDATE_FLAG;
  Actor_GetPlayerRow(b)->word116 |= ACTOR_PICK_CANDIDATE_FLAG;
  auto weight = [](GAME_ACTOR* p, float bonus) {
    const PLAYERDATA* r = Actor_GetPlayerRow(p);
    return static_cast<float>(RosterRecord_GetRating14(r) + RosterRecord_GetRating29(r)) * 0.5f + bonus;
  };
  const float w[3] = {weight(slot1, 5.0f), weight(a, 0.0f), weight(b, 0.0f)};
  const float total = w[0] + w[1] + w[2];
  int32_t counts[3] = {};
  constexpr int32_t kTrials = 3000;
  for (int32_t t = 0; t < kTrials; ++t) {
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    GAME_ACTOR* pick = Actor_PickWeightedPlayer(team);
    // One draw per candidate.
    for (int32_t k = 0; k < 3; ++k) model.Next();
    ASSERT_TRUE(SameGenerator(model, Util_GetGameRandomGenerator()));
    ASSERT_EQ(team->control->weighted_pick, pick);
    counts[pick == slot1 ? 0 : (pick == a ? 1 : (pick == b ? 2 : 3))]++;
  }
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(static_cast<double>(counts[k]) / kTrials, w[k] / total, 0.03);
  }
  // Without other candidates the slot-1 player, after its one draw.
  Actor_GetPlayerRow(a)->word116 &= ~ACTOR_PICK_CANDIDATE_FLAG;
  Actor_GetPlayerRow(b)->word116 &= ~ACTOR_PICK_CANDIDATE_FLAG;
  RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
  model.Next();
  EXPECT_EQ(Actor_PickWeightedPlayer(team), slot1);
  EXPECT_TRUE(SameGenerator(model, Util_GetGameRandomGenerator()));
}

// ------------------------------------------------- grab chance

TEST_F(OperationsTest, GrabChanceDrawsOnceInEveryCall) {
  // A referee has no player row: both ratings clamp to 25, chance 0.625.
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  static ANIM_STATE_DESC category49 = {49u << 24};
  static ANIM_STATE_DESC category50 = {50u << 24};
  static ANIM_STATE_DESC category51 = {51u << 24};
  struct CASE {
    float value, threshold;
    const ANIM_STATE_DESC* desc;
    float chance;
  };
  const CASE cases[] = {
      {1.0f, 2.0f, nullptr, 0.0f},     // below the threshold: never by the draw
      {2.0f, 2.0f, nullptr, 0.625f},   // at the threshold counts
      {3.0f, 2.0f, &category51, 0.625f},
      {1.0f, 2.0f, &category49, 1.0f},  // the category always grabs
      {1.0f, 2.0f, &category50, 1.0f},
  };
  for (const CASE& c : cases) {
    referee->anim_state->desc = c.desc;
    for (int32_t t = 0; t < 200; ++t) {
      RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
      const float draw = Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next()));
      ASSERT_EQ(Actor_RollGrabChance(referee, c.value, c.threshold), draw < c.chance ? 1 : 0) << c.value;
      ASSERT_TRUE(SameGenerator(model, Util_GetGameRandomGenerator()));
    }
  }
  referee->anim_state->desc = nullptr;
  // A player's chance comes from ratings 14 and 29.
  GAME_ACTOR* p = Slot(Home(), 2);
  const PLAYERDATA* r = Actor_GetPlayerRow(p);
  const float chance = std::fmin(1.0f, 0.5f + static_cast<float>(RosterRecord_GetRating14(r) +
                                                                 RosterRecord_GetRating29(r)) * 0.0025f);
  for (int32_t t = 0; t < 200; ++t) {
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    const float draw = Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next()));
    ASSERT_EQ(Actor_RollGrabChance(p, 5.0f, 1.0f), draw < chance ? 1 : 0);
  }
}

// ------------------------------------------------- throw-in line

class BoundaryTest : public OperationsTest {
 protected:
  void SetUp() override {
    OperationsTest::SetUp();
    GameType_SetState(GAME_STATE_DEAD_BALL);
    defender = Slot(Away(), 3);
    SpotAt(0.0f, 1500.0f);
  }
  static void SpotAt(float x, float z) {
    float* s = Rules_GetState()->inbound_spot;
    s[0] = x;
    s[2] = z;
  }
  // Places the defender d beyond the far baseline and steers.
  uint32_t SteerAt(float d, int32_t angle = 0x8000, float magnitude = 1.0f) {
    Place(defender, 0.0f, 1432.56f + d);
    defender->controller->stick_angle = angle;
    defender->controller->stick_magnitude = magnitude;
    Actor_SteerStickAtBoundary(defender);
    return defender->controller->buttons & (ACTOR_BUTTON_LINE_HOLD | ACTOR_BUTTON_LINE_NEAR);
  }
  GAME_ACTOR* defender = nullptr;
};

TEST_F(BoundaryTest, HoldHasHysteresis) {
  constexpr uint32_t H = ACTOR_BUTTON_LINE_HOLD, N = ACTOR_BUTTON_LINE_NEAR;
  struct STEP {
    float d;
    uint32_t bits;
  };
  // Coming in, held within 76.2; held out to 121.92; steered out to 182.88.
  const STEP steps[] = {
      {-150.0f, 0},   {-130.0f, N},     {-100.0f, N}, {-70.0f, N | H}, {-100.0f, N | H},
      {-125.0f, N},   {-150.0f, N},     {-190.0f, 0}, {-150.0f, 0},    {-80.0f, N},
  };
  for (const STEP& s : steps) EXPECT_EQ(SteerAt(s.d), s.bits) << s.d;
}

TEST_F(BoundaryTest, StickTurnsIntoTheCourt) {
  ACTOR_CONTROLLER* c = defender->controller;
  // Held: the stick points into the court, scaled by the cosine of the turn.
  c->requested_move = 110;
  SteerAt(-10.0f, 0x8000 + 0x1000, 1.0f);
  EXPECT_EQ(c->stick_angle, 0x8000);
  EXPECT_NEAR(c->stick_magnitude, std::cos(22.5 * M_PI / 180.0), 1e-5);
  EXPECT_EQ(c->requested_move, 0);
  c->requested_move = 111;
  SteerAt(-10.0f, 0, 1.0f);  // straight out: clamped to 0.45
  EXPECT_FLOAT_EQ(c->stick_magnitude, 0.45f);
  EXPECT_EQ(c->requested_move, 111);

  // Steered: more than 80 degrees off turns to 80 degrees on its own side.
  c->buttons = 0;
  defender->anim_state->speed = 0.0f;
  SteerAt(-130.0f, 0x8000 + 0x5000, 1.0f);
  EXPECT_EQ(c->stick_angle, 0x8000 + ACTOR_LINE_TURN_LIMIT);
  const float expect = static_cast<float>(std::cos((0x5000 - ACTOR_LINE_TURN_LIMIT) * 2.0 * M_PI / 65536.0));
  EXPECT_NEAR(c->stick_magnitude, expect, 1e-5);
  EXPECT_EQ(defender->anim_state->move_angle, c->stick_angle);
  EXPECT_NEAR(defender->anim_state->speed, expect, 1e-5);
  SteerAt(-130.0f, 0x8000 - 0x5000, 1.0f);
  EXPECT_EQ(c->stick_angle, 0x8000 - ACTOR_LINE_TURN_LIMIT);
  // Within 80 degrees nothing turns.
  SteerAt(-130.0f, 0x8000 + 0x2000, 0.7f);
  EXPECT_EQ(c->stick_angle, 0x8000 + 0x2000);
  EXPECT_FLOAT_EQ(c->stick_magnitude, 0.7f);
}

TEST_F(BoundaryTest, EachLineAndTheCasesWithoutSteering) {
  struct LINE {
    float spot_x, spot_z;
    float x, z;  // 20 inside the line
    int32_t into;
  };
  const LINE lines[] = {
      {0.0f, 1500.0f, 0.0f, 1412.56f, 0x8000},
      {0.0f, -1500.0f, 0.0f, -1412.56f, 0},
      {800.0f, 0.0f, 742.0f, 0.0f, 0xC000},
      {-800.0f, 0.0f, -742.0f, 0.0f, 0x4000},
  };
  for (const LINE& l : lines) {
    SCOPED_TRACE(l.into);
    SpotAt(l.spot_x, l.spot_z);
    defender->controller->buttons = 0;
    defender->controller->stick_angle = 0x1234;
    Place(defender, l.x, l.z);
    Actor_SteerStickAtBoundary(defender);
    EXPECT_EQ(defender->controller->stick_angle, l.into);
    EXPECT_TRUE(defender->controller->buttons & ACTOR_BUTTON_LINE_HOLD);
  }
  // A spot inside the court, another state and an attacker: untouched.
  auto untouched = [&](GAME_ACTOR* a) {
    a->controller->buttons = 0;
    a->controller->stick_angle = 0x1234;
    Place(a, 0.0f, 1432.0f);
    Actor_SteerStickAtBoundary(a);
    return a->controller->buttons == 0 && a->controller->stick_angle == 0x1234;
  };
  SpotAt(0.0f, 1400.0f);
  EXPECT_TRUE(untouched(defender));
  SpotAt(0.0f, 1500.0f);
  EXPECT_TRUE(untouched(Slot(Home(), 3)));
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_TRUE(untouched(defender));
}

// ------------------------------------------------- snapshot references

constexpr int32_t kRefBytes = 4 * (ACTOR_PLAYER_POOL + ACTOR_BENCH_POOL);

int32_t WriteSnapshot(uint8_t* buffer, size_t size) {
  TEAMAI_STREAM s{buffer, buffer + size, TEAMAI_STREAM_WRITE};
  const int32_t a = Actor_SerializePlayerRefs(&s);
  const int32_t b = Actor_SerializeBenchPlayerRefs(&s);
  return a && b && s.cursor == buffer + kRefBytes ? 1 : 0;
}
int32_t SlotAt(const uint8_t* buffer, int32_t n) {
  int32_t v;
  std::memcpy(&v, buffer + 4 * n, 4);
  return v;
}
void PutSlot(uint8_t* buffer, int32_t n, int32_t v) { std::memcpy(buffer + 4 * n, &v, 4); }

struct POOLS {
  PLAYERDATA* players[ACTOR_PLAYER_POOL];
  PLAYERDATA* bench[ACTOR_BENCH_POOL];
  bool operator==(const POOLS& o) const {
    return std::memcmp(players, o.players, sizeof players) == 0 && std::memcmp(bench, o.bench, sizeof bench) == 0;
  }
};
POOLS Pools() {
  POOLS p;
  for (int32_t i = 0; i < ACTOR_PLAYER_POOL; ++i) p.players[i] = Actor_GetPlayerPoolRecord(i)->player;
  for (int32_t i = 0; i < ACTOR_BENCH_POOL; ++i) p.bench[i] = Actor_GetBenchPoolRecord(i)->player;
  return p;
}
void ClearPools() {
  for (int32_t i = 0; i < ACTOR_PLAYER_POOL; ++i) Actor_GetPlayerPoolRecord(i)->player = nullptr;
  for (int32_t i = 0; i < ACTOR_BENCH_POOL; ++i) Actor_GetBenchPoolRecord(i)->player = nullptr;
}

TEST_F(OperationsTest, SnapshotReferencesRoundTripBothPools) {
  // One on-court record without a player.
  Actor_GetPlayerPoolRecord(4)->player = nullptr;
  const POOLS before = Pools();
  uint8_t first[kRefBytes];
  ASSERT_EQ(WriteSnapshot(first, sizeof first), 1);
  for (int32_t n = 0; n < ACTOR_PLAYER_POOL + ACTOR_BENCH_POOL; ++n) {
    const PLAYERDATA* p = n < ACTOR_PLAYER_POOL ? before.players[n] : before.bench[n - ACTOR_PLAYER_POOL];
    const int32_t slot = SlotAt(first, n);
    if (!p) {
      EXPECT_EQ(slot, -1) << n;
      continue;
    }
    // Away players are 12 and up.
    EXPECT_EQ(slot >= 12, match_fixture::RowSide(p) == 1) << n;
    EXPECT_EQ(slot % 12, Player_GetGamePlayerSlot(p)) << n;
  }

  ClearPools();
  TEAMAI_STREAM in{first, first + sizeof first, TEAMAI_STREAM_READ};
  EXPECT_EQ(Actor_SerializePlayerRefs(&in), 1);
  EXPECT_EQ(Actor_SerializeBenchPlayerRefs(&in), 1);
  EXPECT_EQ(in.cursor, first + kRefBytes);
  EXPECT_TRUE(Pools() == before);
  // The records read are bound to their players again.
  for (int32_t i = 0; i < ACTOR_PLAYER_POOL; ++i) {
    if (PLAYERDATA* p = before.players[i]) {
      EXPECT_EQ(Player_GetGameState(p)->actor, Actor_GetPlayerPoolRecord(i));
    }
  }

  uint8_t second[kRefBytes];
  ASSERT_EQ(WriteSnapshot(second, sizeof second), 1);
  EXPECT_EQ(std::memcmp(first, second, kRefBytes), 0);
}

TEST_F(OperationsTest, DamagedSlotsFailTheBlockAndBindNothing) {
  uint8_t good[kRefBytes];
  ASSERT_EQ(WriteSnapshot(good, sizeof good), 1);
  const POOLS before = Pools();
  for (int32_t bad : {24, -2, 1000, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(bad);
    uint8_t damaged[kRefBytes];
    std::memcpy(damaged, good, sizeof damaged);
    PutSlot(damaged, 3, bad);                      // in the player block
    PutSlot(damaged, ACTOR_PLAYER_POOL + 9, bad);  // in the bench block
    // Every record first names another player, so a partial read would show.
    uint8_t shifted[kRefBytes];
    for (int32_t n = 0; n < ACTOR_PLAYER_POOL + ACTOR_BENCH_POOL; ++n)
      PutSlot(shifted, n, n == 3 || n == ACTOR_PLAYER_POOL + 9 ? bad : (SlotAt(good, n) + 1) % 24);
    TEAMAI_STREAM in{shifted, shifted + sizeof shifted, TEAMAI_STREAM_READ};
    EXPECT_EQ(Actor_SerializePlayerRefs(&in), 0);
    EXPECT_EQ(in.cursor, shifted + 4 * ACTOR_PLAYER_POOL);
    EXPECT_EQ(Actor_SerializeBenchPlayerRefs(&in), 0);
    EXPECT_TRUE(Pools() == before);
  }
  // A stream too short for the block.
  TEAMAI_STREAM shortened{good, good + 4 * ACTOR_PLAYER_POOL - 1, TEAMAI_STREAM_READ};
  ClearPools();
  EXPECT_EQ(Actor_SerializePlayerRefs(&shortened), 0);
  for (int32_t i = 0; i < ACTOR_PLAYER_POOL; ++i) EXPECT_EQ(Actor_GetPlayerPoolRecord(i)->player, nullptr);
}

TEST_F(OperationsTest, PlayerReferenceEdges) {
  uint8_t b[8] = {};
  // A player outside the match writes -1 and fails.
  PLAYERDATA stranger{};
  PLAYERDATA* ref = &stranger;
  TEAMAI_STREAM out{b, b + sizeof b, TEAMAI_STREAM_WRITE};
  EXPECT_EQ(TeamAI_SerializePlayerRef(&out, &ref), 0);
  EXPECT_EQ(SlotAt(b, 0), -1);
  // -1 reads as none, successfully; 23 is the last away player.
  PutSlot(b, 0, -1);
  PutSlot(b, 1, 23);
  TEAMAI_STREAM in{b, b + sizeof b, TEAMAI_STREAM_READ};
  EXPECT_EQ(TeamAI_SerializePlayerRef(&in, &ref), 1);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(TeamAI_SerializePlayerRef(&in, &ref), 1);
  EXPECT_EQ(ref, &match_fixture::Rows().rows[1][11]);
  // Nothing left: the cursor stays.
  EXPECT_EQ(TeamAI_SerializePlayerRef(&in, &ref), 0);
  EXPECT_EQ(in.cursor, b + sizeof b);
}

// ------------------------------------------------- small operations

TEST_F(OperationsTest, BallHolderCommitted) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  EXPECT_EQ(Actor_IsBallHolderCommitted(), 1);  // no holder
  Ball_SetHolder(ball, Actor_GetKindHead(ACTOR_KIND_REFEREE));
  EXPECT_EQ(Actor_IsBallHolderCommitted(), 1);  // not a player
  Ball_SetHolder(ball, holder);
  EXPECT_EQ(Actor_IsBallHolderCommitted(), 0);
  struct CASE {
    const char* name;
    void (*set)(GAME_ACTOR*);
    void (*undo)(GAME_ACTOR*);
  };
  const CASE cases[] = {
      {"clip word", [](GAME_ACTOR* a) { a->anim_player->clip_word = 0x1000u; },
       [](GAME_ACTOR* a) { a->anim_player->clip_word = 0; }},
      {"clip word high", [](GAME_ACTOR* a) { a->anim_player->clip_word = 0x20000000u; },
       [](GAME_ACTOR* a) { a->anim_player->clip_word = 0; }},
      {"committed move on top", [](GAME_ACTOR* a) { Behavior_Push(a, &Behavior_CommittedMove); },
       [](GAME_ACTOR* a) { Behavior_PopToLevel(a, 0); }},
      {"second committed row below", [](GAME_ACTOR* a) {
         Behavior_Push(a, &Behavior_Committed);
         Behavior_Push(a, &Behavior_PracticeOffence);
       },
       [](GAME_ACTOR* a) { Behavior_PopToLevel(a, 0); }},
      {"early offence", [](GAME_ACTOR* a) { a->team->control->phase = 2; },
       [](GAME_ACTOR* a) { a->team->control->phase = 0; }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(holder);
    EXPECT_EQ(Actor_IsBallHolderCommitted(), 1);
    c.undo(holder);
    EXPECT_EQ(Actor_IsBallHolderCommitted(), 0);
  }
  // The committed-move row below the top does not count.
  Behavior_Push(holder, &Behavior_CommittedMove);
  Behavior_Push(holder, &Behavior_PracticeOffence);
  EXPECT_EQ(Actor_IsBallHolderCommitted(), 0);
}

TEST_F(OperationsTest, PendingSubstitutionsClearOnlyWithReportAll) {
  TeamCoachRecord* r = Home()->control;
  r->requested[2] = Actor_GetPlayerRow(Slot(Home(), 3));
  r->request_count = 1;
  r->interval_hold = 9;
  EXPECT_EQ(Actor_ClearPendingSubstitutions(r), 0);
  EXPECT_EQ(r->request_count, 1);
  EXPECT_EQ(r->interval_hold, 9);
  r->notify_all = 1;
  EXPECT_EQ(Actor_ClearPendingSubstitutions(r), 1);
  EXPECT_EQ(r->requested[2], nullptr);
  EXPECT_EQ(r->request_count, 0);
  EXPECT_EQ(r->interval_hold, 0);
}

TEST_F(OperationsTest, PendingEventAndControlMode) {
  GameTimer_SetRootSeconds(4.0f);
  const float point[4] = {1, 2, 3, 1};
  Actor_GetPendingEvent()->done = 1;
  Actor_SetPendingEvent(Slot(Home(), 2), point, 0.5f, 7, 8);
  const ACTOR_PENDING_EVENT* e = Actor_GetPendingEvent();
  EXPECT_EQ(e->actor, Slot(Home(), 2));
  EXPECT_FLOAT_EQ(e->due_time, 4.5f);
  EXPECT_EQ(e->point[2], 3.0f);
  EXPECT_EQ(e->value_a, 7);
  EXPECT_EQ(e->value_b, 8);
  EXPECT_EQ(e->done, 0);
  ACTOR_CONTROLLER* c = Slot(Home(), 2)->controller;
  c->requested_move = 33;
  Actor_SetControlMode(c, 2);
  EXPECT_EQ(c->requested_move, 0);
  EXPECT_EQ(c->mode, 2);
}

TEST_F(OperationsTest, SideCountOfAPlaysSpots) {
  SetPlayState run{};
  struct CASE {
    const char* name;
    float spot_x[5], player_x[5];
    int32_t holder;  // slot index holding the ball, -1 none
    int32_t plain, with_switch;
  };
  const CASE cases[] = {
      // Two on the other side, one on their own: mirror.
      {"more across", {300, 300, -300, 0, 0}, {-300, -300, -300, 0, 0}, -1, 1, 1},
      {"ties keep", {300, -300, 0, 0, 0}, {-300, -300, 0, 0, 0}, -1, 0, 0},
      // Within 121.92 of the middle, by spot or by player, nobody counts.
      {"near the middle", {100, 300, 300, 0, 0}, {-300, -100, -121.92f, 0, 0}, -1, 0, 0},
      // The holder on his own side decides against the count.
      {"holder decides", {300, 300, -300, 0, 0}, {-300, -300, -300, 0, 0}, 2, 1, 0},
      // A holder who does not count leaves it to the count.
      {"holder in the middle", {300, 300, 50, 0, 0}, {-300, -300, -300, 0, 0}, 2, 1, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t i = 0; i < 5; ++i) {
      run.players[i] = Slot(Home(), i + 1);
      run.block.slots[i].target[0] = c.spot_x[i];
      Place(run.players[i], c.player_x[i], 0.0f);
    }
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder >= 0 ? run.players[c.holder] : nullptr);
    EXPECT_EQ(Actor_CountPlayersBySide(&run, 0), c.plain);
    EXPECT_EQ(Actor_CountPlayersBySide(&run, 1), c.with_switch);
  }
}

std::vector<std::pair<int32_t, int32_t>> prompts;
int32_t promptable_side = -1;

TEST_F(OperationsTest, FouledOutPromptGoesToTheTeamsUser) {
  const ACTOR_PROMPT_SERVICES services = {[](int32_t side) { return side == promptable_side ? 1 : 0; },
                                          [](int32_t id, int32_t user) { prompts.emplace_back(id, user); }};
  Actor_SetPromptServices(&services);
  prompts.clear();
  RULES_STATE* rules = Rules_GetState();
  INBOUND_STOPPAGE_BLOCK* stoppage = Actor_GetStoppageBlock();
  GAME_ACTOR* fouled = Slot(Away(), 3);
  struct CASE {
    const char* name;
    int32_t fouled_out, promptable, own_user, mate_user;
    int32_t prompted_user;  // -1: the side checks run instead
  };
  const CASE cases[] = {
      {"nobody fouled out", 0, 1, -1, 4, -1},
      {"a team-mate's user", 1, 1, -1, 4, 4},
      {"his own user", 1, 1, 2, 4, 2},
      {"side not promptable", 1, 0, 2, 4, -1},
      {"no user on the team", 1, 1, -1, -1, -1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) a->controller->user_slot = -1;
    Player_GetGameState(Actor_GetPlayerRow(fouled))->fouled_out = c.fouled_out;
    promptable_side = c.promptable ? 1 : -1;
    fouled->controller->user_slot = c.own_user;
    Slot(Away(), 5)->controller->user_slot = c.mate_user;
    prompts.clear();
    rules->prompt_timer = 1.0f;
    stoppage->side_check_done = 0;
    Actor_PromptFouledOutUser();
    if (c.prompted_user >= 0) {
      EXPECT_EQ(prompts, (std::vector<std::pair<int32_t, int32_t>>{{ACTOR_FOULED_OUT_PROMPT, c.prompted_user}}));
      EXPECT_FLOAT_EQ(rules->prompt_timer, 6.0f);
      EXPECT_EQ(stoppage->side_check_done, 0);
    } else {
      EXPECT_TRUE(prompts.empty());
      EXPECT_FLOAT_EQ(rules->prompt_timer, 1.0f);
      EXPECT_EQ(stoppage->side_check_done, 1);
    }
  }
  Player_GetGameState(Actor_GetPlayerRow(fouled))->fouled_out = 0;
  Actor_SetPromptServices(nullptr);
}

TEST(ScoreAssignment, SearchKeepsTheLowestTotal) {
  // Three defenders, three attackers. Costs alone favour 0-1, 1-0, 2-2 (sum
  // 3, deviations 0); spreading the costs evenly matters too.
  ACTOR_ASSIGNMENT_RECORD r{};
  const float m[3][3] = {{5, 1, 9}, {1, 5, 9}, {9, 9, 1}};
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) r.matrix[i][j] = m[i][j];
  for (int32_t& c : r.current) c = -1;
  r.best = 3.4028235e38f;
  int32_t values[3];
  Actor_ForEachCombination(values, 3, 0, 0, 2, &r, &Actor_ScoreAssignment);
  EXPECT_EQ(r.best_pairing[0], 1);
  EXPECT_EQ(r.best_pairing[1], 0);
  EXPECT_EQ(r.best_pairing[2], 2);
  EXPECT_FLOAT_EQ(r.best, 3.0f);

  // Sum against spread: {4, 4} (sum 8, no spread) beats {1, 6} (sum 7,
  // deviations 2.5^2 x 2 = 12.5), and 0.9 on the kept partner's deviation
  // is not enough to change that.
  ACTOR_ASSIGNMENT_RECORD s{};
  s.matrix[0][0] = 1;
  s.matrix[1][1] = 6;
  s.matrix[0][1] = 4;
  s.matrix[1][0] = 4;
  s.current[0] = 0;
  s.current[1] = 1;
  s.best = 3.4028235e38f;
  const int32_t keep[2] = {0, 1}, swap[2] = {1, 0};
  Actor_ScoreAssignment(keep, 2, &s);
  EXPECT_FLOAT_EQ(s.best, 7.0f + 12.5f * 0.9f);
  Actor_ScoreAssignment(swap, 2, &s);
  EXPECT_FLOAT_EQ(s.best, 8.0f);
  EXPECT_EQ(s.best_pairing[0], 1);
  // A tie keeps the earlier pairing; a bad index scores nothing.
  Actor_ScoreAssignment(swap, 2, &s);
  const int32_t bad[2] = {0, 7};
  s.best = 100.0f;
  Actor_ScoreAssignment(bad, 2, &s);
  EXPECT_FLOAT_EQ(s.best, 100.0f);
}

TEST(ContactJointBits, MasksPickTheTouchingJoints) {
  COLLISION_SPHERE a_spheres[2] = {};
  COLLISION_SPHERE b_spheres[2] = {};
  a_spheres[0] = {{0, 0, 0, 1}, 10.0f, 3, {}};
  a_spheres[1] = {{100, 0, 0, 1}, 10.0f, 7, {}};
  b_spheres[0] = {{15, 0, 0, 1}, 10.0f, 5, {}};  // touches joint 3
  b_spheres[1] = {{500, 0, 0, 1}, 10.0f, 9, {}};
  COLLISION_SPHERE_SET a{2, a_spheres};
  COLLISION_SPHERE_SET b{2, b_spheres};
  EXPECT_EQ(Actor_GetContactJointBits(&a, &b, (1u << 3) | (1u << 7), 1u << 5), 1u << 3);
  EXPECT_EQ(Actor_GetContactJointBits(&a, &b, 1u << 7, 1u << 5), 0u);
  EXPECT_EQ(Actor_GetContactJointBits(&a, &b, 1u << 3, 1u << 9), 0u);
  b_spheres[0].centre.x = 300.0f;
  EXPECT_EQ(Actor_GetContactJointBits(&a, &b, ~0u, ~0u), 0u);
  // A joint id the contact words cannot hold is refused.
  b_spheres[0].centre.x = 15.0f;
  b_spheres[1].id = 40;
  EXPECT_EQ(Actor_GetContactJointBits(&a, &b, ~0u, ~0u), 0u);
}

}  // namespace actor_operations_test
