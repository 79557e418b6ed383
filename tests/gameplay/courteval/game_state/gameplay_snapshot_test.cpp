#include "gameplay/courteval/game_state/gameplay_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_snapshot.h"
#include "gameplay/ball/handling/dribble_drive.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/modules/module_routines.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/frame_words.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/state/rules_snapshot.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/general_options.h"
#include "tests/support/match_fixture.h"

namespace gameplay_snapshot_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Where each section starts in the stream.
struct OFFSETS {
  uint32_t players, bench, states, coaches, rules, ball, tail, size;
};
OFFSETS Offsets() {
  OFFSETS o{};
  o.players = 4;
  o.bench = o.players + 4 * ACTOR_PLAYER_POOL;
  o.states = o.bench + 4 * ACTOR_BENCH_POOL;
  o.coaches = o.states + Player_GetGameStateStreamSize();
  o.rules = o.coaches + BEHAVIOR_TEAMAI_SNAPSHOT_BYTES;
  o.ball = o.rules + Rules_GetSnapshotSize();
  o.tail = o.ball + Ball_GetSnapshotSectionSize();
  o.size = o.tail + 136;
  return o;
}

void PutWord(Bytes* b, uint32_t at, int32_t v) {
  for (int32_t i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

GAMEPLAY_SNAPSHOT_SETTINGS g_settings;
int32_t g_match_state = 0;
int32_t g_prepared = 0;

class GAMEPLAY_SNAPSHOT_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    for (uint32_t i = 0; i < sizeof g_settings.bytes; ++i) g_settings.bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    g_match_state = 0;
    g_prepared = 0;
    COURTEVAL_SNAPSHOT_SERVICES s{};
    s.Main_GetMatchState = [] { return g_match_state; };
    s.GameMode_MatchTeamSettings = [] { return &g_settings; };
    s.GameType_PrepareSnapshot = [] { ++g_prepared; };
    CourtEval_SetSnapshotServices(&s);
  }
  void TearDown() override {
    CourtEval_SetSnapshotServices(nullptr);
    CourtEval_ResetSnapshotKeeper();
    CourtEval_ClearSnapshot();
    GameMode_SetLocalOptionB(0);
    Ball_SetDribbleServices(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    GAME_START_TEST::TearDown();
  }
  // A live possession with rules and ball words set away from their start.
  static void StartPlay(uint32_t seed) {
    TEAM_GAME_RECORD* o = StartLivePossession(seed);
    match_fixture::SetClock(3, 171.5f);
    RULES_STATE* r = Rules_GetState();
    r->inbound_team = o;
    r->restart_actor = Slot(o, 2);
    r->contest_members[0] = Slot(o, 3);
    r->contest_count = 1;
    r->exempt_player = Actor_GetPlayerRow(Slot(o->opponent, 4));
    Ball_GetCurrentBall()->velocity[0] = 12.5f;
    Ball_GetCurrentBall()->shooter = Slot(o, 5);
  }
  static Bytes Write(int32_t* ok = nullptr) {
    Bytes b(GAMEPLAY_SNAPSHOT_CAPACITY, 0xEE);
    GAMEPLAY_SNAPSHOT s{b.data(), b.data(), GAMEPLAY_SNAPSHOT_WRITE, GAMEPLAY_SNAPSHOT_CAPACITY};
    const int32_t r = CourtEval_SerializeGameplay(&s);
    if (ok) *ok = r;
    b.resize(static_cast<size_t>(s.cursor - b.data()));
    return b;
  }
  // Reads the bytes with the given capacity; the cursor's advance.
  static int64_t Read(Bytes* b, uint32_t capacity, int32_t* ok) {
    GAMEPLAY_SNAPSHOT s{b->data(), b->data(), GAMEPLAY_SNAPSHOT_READ, capacity};
    *ok = CourtEval_SerializeGameplay(&s);
    return s.cursor - b->data();
  }
};

TEST_F(GAMEPLAY_SNAPSHOT_TEST, MeasureWriteAndReadAdvanceTheSameInAMatch) {
  StartPlay(3);
  const OFFSETS o = Offsets();
  ASSERT_EQ(CourtEval_GetSnapshotSize(), o.size);
  ASSERT_LE(o.size, GAMEPLAY_SNAPSHOT_CAPACITY);

  Bytes measure(GAMEPLAY_SNAPSHOT_CAPACITY);
  GAMEPLAY_SNAPSHOT m{measure.data(), measure.data(), GAMEPLAY_SNAPSHOT_MEASURE, GAMEPLAY_SNAPSHOT_CAPACITY};
  ASSERT_EQ(CourtEval_SerializeGameplay(&m), 1);
  EXPECT_EQ(m.cursor - measure.data(), static_cast<int64_t>(o.size));

  int32_t ok = 0;
  Bytes written = Write(&ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(written.size(), o.size);
  EXPECT_EQ(std::memcmp(written.data(), "esV1", 4), 0);
  EXPECT_EQ(std::memcmp(written.data() + o.tail, g_settings.bytes, 136), 0);

  EXPECT_EQ(Read(&written, o.size, &ok), static_cast<int64_t>(o.size));
  EXPECT_EQ(ok, 1);
  // A stream that begins further in keeps its own offset.
  Bytes shifted(o.size + 8, 0);
  std::memcpy(shifted.data() + 8, written.data(), o.size);
  GAMEPLAY_SNAPSHOT s{shifted.data(), shifted.data() + 8, GAMEPLAY_SNAPSHOT_READ, o.size + 8};
  EXPECT_EQ(CourtEval_SerializeGameplay(&s), 1);
  EXPECT_EQ(s.cursor - shifted.data(), static_cast<int64_t>(o.size + 8));
}

TEST_F(GAMEPLAY_SNAPSHOT_TEST, TenPlayerSnapshotReadIntoAFreshMatchWritesTheSameBytes) {
  StartPlay(11);
  int32_t ok = 0;
  Bytes first = Write(&ok);
  ASSERT_EQ(ok, 1);
  GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  ASSERT_NE(holder, nullptr);
  const int32_t holder_id = holder->id;

  // A fresh match of the same teams: the ball with a referee, the clocks at
  // the start.
  Player_StartGame(1);
  GameType_SetState(10);
  std::memset(g_settings.bytes, 0, sizeof g_settings.bytes);
  ASSERT_NE(Ball_GetCurrentBall()->holder, holder);
  ASSERT_NE(Write(), first);

  ASSERT_EQ(Read(&first, GAMEPLAY_SNAPSHOT_CAPACITY, &ok), static_cast<int64_t>(first.size()));
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Write(), first);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball->holder, nullptr);
  EXPECT_EQ(ball->holder->id, holder_id);
  EXPECT_TRUE(Actor_IsHoldingBall(ball->holder));
  EXPECT_EQ(Rules_GetState()->period, 3);
  EXPECT_EQ(Rules_GetState()->contest_count, 1);
  EXPECT_EQ(Rules_GetState()->inbound_team, Home());
  EXPECT_EQ(std::memcmp(g_settings.bytes, first.data() + Offsets().tail, 136), 0);
}

TEST_F(GAMEPLAY_SNAPSHOT_TEST, BadBytesFailTheReadAndChangeNothing) {
  StartPlay(5);
  const OFFSETS o = Offsets();
  const Bytes good = Write();
  ASSERT_EQ(good.size(), o.size);
  // Another live state, which a refused read must leave as it is.
  Player_StartGame(1);
  GameType_SetState(10);
  std::memset(g_settings.bytes, 0x5A, sizeof g_settings.bytes);
  const Bytes live = Write();

  struct CASE {
    const char* what;
    uint32_t at;
    int32_t value;
  };
  const CASE cases[] = {
      {"tag", 0, 0x32567365},
      {"player pool slot past 23", o.players + 4, 24},
      {"bench slot below -1", o.bench, -2},
      {"coach record slot", o.coaches, 99},
      {"offence index 2", o.rules + 4 * 20, 2},
      {"inbound team index -2", o.rules + 4 * 91, -2},
      {"exempt player slot", o.rules + 4 * 107, 40},
      {"actor id of no actor", o.rules + 4 * 93, 5000},
      {"contest count past its array", o.rules + 4 * 140, 11},
      {"contest count below 0", o.rules + 4 * 140, -1},
      {"ball holder", o.ball, 9999},
  };
  for (const CASE& c : cases) {
    Bytes bad = good;
    PutWord(&bad, c.at, c.value);
    int32_t ok = 1;
    EXPECT_EQ(Read(&bad, GAMEPLAY_SNAPSHOT_CAPACITY, &ok), 0) << c.what;
    EXPECT_EQ(ok, 0) << c.what;
    EXPECT_EQ(Write(), live) << c.what;
    EXPECT_EQ(CourtEval_GetSnapshotTagCell(), GAMEPLAY_SNAPSHOT_TAG) << c.what;
    EXPECT_EQ(CourtEval_LoadSnapshotFrom(bad.data(), o.size), 0) << c.what;
  }
  // A stream shorter than its sections: by its capacity, by what is left
  // after its cursor, or a load of fewer bytes.
  Bytes shortened = good;
  int32_t ok = 1;
  EXPECT_EQ(Read(&shortened, o.size - 1, &ok), 0);
  EXPECT_EQ(ok, 0);
  GAMEPLAY_SNAPSHOT late{shortened.data(), shortened.data() + 1, GAMEPLAY_SNAPSHOT_READ, o.size};
  EXPECT_EQ(CourtEval_SerializeGameplay(&late), 0);
  GAMEPLAY_SNAPSHOT past{shortened.data(), shortened.data() + 2, GAMEPLAY_SNAPSHOT_READ, 1};
  EXPECT_EQ(CourtEval_SerializeGameplay(&past), 0);
  GAMEPLAY_SNAPSHOT other{shortened.data(), shortened.data(), 3, o.size};
  EXPECT_EQ(CourtEval_SerializeGameplay(&other), 0);
  EXPECT_EQ(CourtEval_LoadSnapshotFrom(good.data(), o.size - 1), 0);
  EXPECT_EQ(Write(), live);
  // The held buffer was never touched.
  for (uint32_t i = 0; i < o.size; ++i) ASSERT_EQ(CourtEval_GetHeldSnapshot()[i], 0) << i;

  // The good bytes still load and save back whole.
  ASSERT_EQ(CourtEval_LoadSnapshotFrom(good.data(), o.size), 1);
  Bytes saved(o.size);
  EXPECT_EQ(CourtEval_SaveSnapshotTo(saved.data(), o.size - 1), 0);
  ASSERT_EQ(CourtEval_SaveSnapshotTo(saved.data(), o.size), 1);
  EXPECT_EQ(saved, good);
  CourtEval_ClearSnapshot();
  EXPECT_EQ(CourtEval_GetHeldSnapshot()[0], 0);
}

// The keeper in a played match, run by the gameplay frame: refreshed every
// frame while the match plays, frozen at the first stoppage (the game
// type's pre-snapshot work runs then) and unchanged while it lasts, cleared
// when the match leaves play; the next start reads it back.
TEST_F(GAMEPLAY_SNAPSHOT_TEST, PlayedMatchKeepsFreezesAndRestoresAtTheNextStart) {
  StartPlay(7);
  const uint32_t size = CourtEval_GetSnapshotSize();
  auto held = [size] { return Bytes(CourtEval_GetHeldSnapshot(), CourtEval_GetHeldSnapshot() + size); };
  auto frame = [](float dt) { Player_StepGameFrame(dt); };

  // Match state 2 is leaving with the set-up kept, not play.
  for (int32_t state : {1, 2}) {
    g_match_state = state;
    frame(1.0f / 60.0f);
    EXPECT_EQ(held(), Bytes(size, 0)) << state;
  }

  g_match_state = GAMEPLAY_SNAPSHOT_MATCH_STATE;
  for (int32_t f = 0; f < 3; ++f) {
    frame(1.0f / 60.0f);
    EXPECT_EQ(held(), Write()) << f;
  }
  EXPECT_EQ(CourtEval_IsSnapshotFrozen(), 0);
  Ball_GetCurrentBall()->velocity[0] = 99.0f;
  frame(0.0f);  // a paused frame still keeps it
  EXPECT_EQ(held(), Write());

  GameType_SetState(8);
  frame(1.0f / 60.0f);
  EXPECT_EQ(CourtEval_IsSnapshotFrozen(), 1);
  EXPECT_EQ(g_prepared, 1);
  const Bytes frozen = held();
  EXPECT_EQ(frozen, Write());
  for (int32_t f = 0; f < 20; ++f) {
    Rules_GetState()->game_clock.value -= 0.5f;
    Ball_GetCurrentBall()->velocity[0] = static_cast<float>(f);
    frame(1.0f / 60.0f);
  }
  EXPECT_EQ(held(), frozen);
  EXPECT_NE(Write(), frozen);
  EXPECT_EQ(g_prepared, 1);

  // The next start with the resume option reads the frozen state back.
  Player_StartGame(1);
  EXPECT_EQ(CourtEval_IsSnapshotFrozen(), 0);
  GameType_SetState(10);
  ASSERT_NE(Write(), frozen);
  GameMode_SetLocalOptionB(1);
  EXPECT_EQ(TeamAI_RestoreSavedStateAtStart(), 1);
  EXPECT_EQ(Write(), frozen);
  EXPECT_EQ(held(), Bytes(size, 0));
  EXPECT_EQ(GameMode_GetLocalOptionB(), 0);

  // A frozen snapshot is cleared once the match leaves play.
  GameType_SetState(8);
  frame(1.0f / 60.0f);
  ASSERT_EQ(CourtEval_IsSnapshotFrozen(), 1);
  g_match_state = 3;
  frame(1.0f / 60.0f);
  EXPECT_EQ(held(), Bytes(size, 0));
  EXPECT_EQ(CourtEval_IsSnapshotFrozen(), 1);
}

// Play stands for a restart in the dead-ball and timeout states, and at
// the line unless the free throw flies; with the flag and a raised restart
// word in every state but 11, 13 and 18. Live play is never out of it
// but the line is.
TEST_F(GAMEPLAY_SNAPSHOT_TEST, RestartStateByGameState) {
  StartPlay(9);
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    int32_t state, ball_state, flag, restart_word, restart, out_of_play;
  };
  const CASE cases[] = {{8, 0, 0, 0, 1, 1},  {17, 0, 0, 0, 1, 1}, {14, 0, 0, 0, 1, 1},  {14, 3, 0, 0, 0, 1},
                        {14, 7, 0, 0, 1, 1}, {10, 0, 0, 0, 0, 0}, {16, 0, 0, 0, 0, 1},  {7, 0, 0, 0, 0, 1},
                        {10, 0, 1, 0, 0, 0}, {10, 0, 1, 1, 1, 0}, {13, 0, 1, 1, 0, 1},  {18, 0, 1, 1, 0, 1},
                        {11, 0, 1, 1, 0, 1}, {8, 0, 0, 1, 1, 1}};
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    ball->state = c.ball_state;
    Player_GetFrameWords()->restart_word = c.restart_word;
    EXPECT_EQ(Rules_IsRestartState(c.flag), c.restart) << c.state << " " << c.ball_state << " " << c.flag;
    EXPECT_EQ(Rules_IsOutOfLivePlay(), c.out_of_play) << c.state;
  }
  Player_GetFrameWords()->restart_word = 0;
}

}  // namespace
}  // namespace gameplay_snapshot_test
