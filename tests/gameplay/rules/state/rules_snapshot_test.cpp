// The rules' state in the snapshot: its words in stream order, a read into
// another state writing back the same bytes, and the refused reads that
// must leave the state and the cursor as they were.
#include "gameplay/rules/state/rules_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "tests/support/match_fixture.h"

namespace rules_snapshot_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Word positions in the record: the head's twenty words, offence and
// defence, then the 21 clock nodes, three words each (value, rate, flags),
// the game clock first.
constexpr uint32_t kPeriod = 6, kDefenceTouched = 8, kOffence = 20, kGameClock = 22, kGameClockRate = 23,
                   kClockFlags = 24, kShotClock = 25, kLaneFlags = 39, kInboundTeam = 91, kShooter = 93,
                   kFreeThrowsLeft = 94, kAttempts = 95, kThreeValue = 102, kExempt = 107, kContestCount = 140;

int32_t WordAt(const Bytes& b, uint32_t word) {
  uint32_t v = 0;
  for (int32_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[4 * word + i]) << (8 * i);
  return static_cast<int32_t>(v);
}
void PutWord(Bytes* b, uint32_t word, int32_t value) {
  for (int32_t i = 0; i < 4; ++i) (*b)[4 * word + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

class RULES_SNAPSHOT : public match_fixture::GAME_START_TEST {
 protected:
  // A possession with the rules' words away from their start.
  static void StartPlay() {
    TEAM_GAME_RECORD* o = StartLivePossession(7);
    match_fixture::SetClock(2, 171.5f);
    Rules_StopGameClock();
    RULES_STATE* r = Rules_GetState();
    r->inbound_team = o->opponent;
    r->restart_actor = Slot(o, 2);
    r->restart_count_left = 3;
    r->free_throw_attempts[0] = 1;
    r->exempt_player = Actor_GetPlayerRow(Slot(o->opponent, 4));
    r->contest_members[0] = Slot(o, 3);
    r->contest_count = 1;
    Rules_SetThreePointValue(4);
    r->defence_touched_ball = 1;
    r->last_defending_team = o;
    r->pending_condition = 2;
    // A free-throw trip under way: the second of two shots to come.
    RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
    award = RULES_FREE_THROW_AWARD{Slot(o, 2), 0, 2, 1, 1};
    Rules_SetFreeThrowKind(2);
  }
  // The award's four words (shooter, kind, awarded, left) end the stream.
  static uint32_t AwardWord() { return Rules_GetSnapshotSize() / 4 - 4; }
  // The defence the change of possession left: the rules record's third word from its end.
  static uint32_t LastDefendingWord() { return AwardWord() - 3; }
  static Bytes Write() {
    Bytes b(Rules_GetSnapshotSize() + 8, 0xEE);
    TEAMAI_STREAM s{b.data(), b.data() + b.size(), TEAMAI_STREAM_WRITE};
    EXPECT_EQ(Rules_SnapshotRulesState(&s), 1);
    EXPECT_EQ(s.cursor - b.data(), static_cast<int64_t>(Rules_GetSnapshotSize()));
    b.resize(Rules_GetSnapshotSize());
    return b;
  }
  // Reads the first size bytes; the cursor's advance.
  static int64_t Read(Bytes* b, uint32_t size, int32_t* ok) {
    TEAMAI_STREAM s{b->data(), b->data() + size, TEAMAI_STREAM_READ};
    *ok = Rules_SnapshotRulesState(&s);
    return s.cursor - b->data();
  }
};

TEST_F(RULES_SNAPSHOT, WritesReferencesAsIndexesAndClocksAsValueAndFlags) {
  StartPlay();
  const Bytes b = Write();
  const RULES_STATE* r = Rules_GetState();
  EXPECT_EQ(WordAt(b, kPeriod), 2);
  EXPECT_EQ(WordAt(b, kDefenceTouched), 1);
  EXPECT_EQ(WordAt(b, kOffence), 0);
  EXPECT_EQ(WordAt(b, kOffence + 1), 1);
  float clock = 0.0f;
  std::memcpy(&clock, b.data() + 4 * kGameClock, 4);
  EXPECT_EQ(clock, r->game_clock.value);
  float rate = 0.0f;
  std::memcpy(&rate, b.data() + 4 * kGameClockRate, 4);
  EXPECT_EQ(rate, 1.0f);
  EXPECT_EQ(static_cast<uint32_t>(WordAt(b, kClockFlags)), r->game_clock.timerFlags);
  EXPECT_EQ(static_cast<uint32_t>(WordAt(b, kClockFlags)), GAMETIMER_LIVE | GAMETIMER_HELD);
  std::memcpy(&clock, b.data() + 4 * kShotClock, 4);
  EXPECT_EQ(clock, Rules_GetShotClock());
  EXPECT_EQ(static_cast<uint32_t>(WordAt(b, kLaneFlags)), GAMETIMER_LIVE | GAMETIMER_HELD_BY_ANCESTOR)
      << "lane clock 0 runs, stopped by the game clock";
  EXPECT_EQ(WordAt(b, kInboundTeam), 1);
  EXPECT_EQ(WordAt(b, kShooter), r->restart_actor->id);
  EXPECT_EQ(WordAt(b, kFreeThrowsLeft), 3);
  EXPECT_EQ(WordAt(b, kThreeValue), 4);
  EXPECT_EQ(WordAt(b, kExempt), TeamAI_GetGameSlot(r->exempt_player));
  EXPECT_EQ(WordAt(b, kContestCount), 1);
  EXPECT_EQ(WordAt(b, AwardWord()), Slot(Home(), 2)->id);
  EXPECT_EQ(WordAt(b, AwardWord() + 1), 2);
  EXPECT_EQ(WordAt(b, AwardWord() + 2), 2);
  EXPECT_EQ(WordAt(b, AwardWord() + 3), 1);
}

TEST_F(RULES_SNAPSHOT, ReadIntoAFreshStateWritesTheSameBytes) {
  StartPlay();
  Bytes first = Write();
  const GAME_ACTOR* shooter = Rules_GetState()->restart_actor;
  Rules_ResetState();
  Rules_ResetScoringState();
  ASSERT_NE(Write(), first);
  int32_t ok = 0;
  ASSERT_EQ(Read(&first, Rules_GetSnapshotSize(), &ok), static_cast<int64_t>(Rules_GetSnapshotSize()));
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Write(), first);
  const RULES_STATE* r = Rules_GetState();
  EXPECT_EQ(r->offence, Home());
  EXPECT_EQ(r->inbound_team, Away());
  EXPECT_EQ(r->restart_actor, shooter);
  EXPECT_EQ(r->last_defending_team, Home());
  EXPECT_EQ(r->defence_touched_ball, 1);
  EXPECT_EQ(r->pending_condition, 2);
  EXPECT_EQ(r->period, 2);
  EXPECT_EQ(Rules_AreClocksRunning(), 0);
  EXPECT_EQ(Rules_GetThreePointValue(), 4);
  // The trip resumes: its award, the kind kept in step in the rules state.
  const RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
  EXPECT_EQ(award.shooter, Slot(Home(), 2));
  EXPECT_EQ(award.left, 1);
  EXPECT_EQ(r->free_throw_kind, 2);
}

TEST_F(RULES_SNAPSHOT, BadBytesAreRefusedWithNothingChanged) {
  StartPlay();
  const Bytes good = Write();
  Rules_ResetState();
  Rules_GetState()->period = 4;
  const Bytes live = Write();
  struct CASE {
    const char* what;
    uint32_t word;
    int32_t value;
  };
  const CASE cases[] = {
      {"offence index 2", kOffence, 2},          {"defence with no team", kOffence + 1, -1},
      {"inbound team index 2", kInboundTeam, 2}, {"inbound team below -1", kInboundTeam, -2},
      {"slot 24", kExempt, 24},                  {"slot -2", kExempt, -2},
      {"actor id of no actor", kShooter, 5000},  {"four free throws left", kFreeThrowsLeft, 4},
      {"four attempts", kAttempts + 1, 4},       {"contest count past its array", kContestCount, 11},
      {"last defence index 2", LastDefendingWord(), 2},
      {"a clock flag the tree has no use for", kClockFlags, 0x13},
      {"an award of four shots left", AwardWord() + 3, 4},
      {"an award shooter no actor is", AwardWord(), 5000},
  };
  for (const CASE& c : cases) {
    Bytes bad = good;
    PutWord(&bad, c.word, c.value);
    int32_t ok = 1;
    EXPECT_EQ(Read(&bad, Rules_GetSnapshotSize(), &ok), 0) << c.what;
    EXPECT_EQ(ok, 0) << c.what;
    EXPECT_EQ(Write(), live) << c.what;
  }
  // A block one byte short, and the limits themselves, which pass.
  Bytes bytes = good;
  int32_t ok = 1;
  EXPECT_EQ(Read(&bytes, Rules_GetSnapshotSize() - 1, &ok), 0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(Write(), live);
  PutWord(&bytes, kExempt, -1);
  PutWord(&bytes, kInboundTeam, -1);
  PutWord(&bytes, kAttempts + 1, 3);
  EXPECT_EQ(Read(&bytes, Rules_GetSnapshotSize(), &ok), static_cast<int64_t>(Rules_GetSnapshotSize()));
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(Rules_GetState()->exempt_player, nullptr);
  EXPECT_EQ(Rules_GetState()->inbound_team, nullptr);
  EXPECT_EQ(Rules_GetState()->free_throw_attempts[1], 3);
}

TEST_F(RULES_SNAPSHOT, MeasureAndCheckOnlyAdvance) {
  StartPlay();
  Bytes b = Write();
  const Bytes live = b;
  PutWord(&b, kFreeThrowsLeft, 0);
  for (int32_t mode : {TEAMAI_STREAM_MEASURE, TEAMAI_STREAM_CHECK}) {
    TEAMAI_STREAM s{b.data(), b.data() + b.size(), mode};
    EXPECT_EQ(Rules_SnapshotRulesState(&s), 1) << mode;
    EXPECT_EQ(s.cursor, b.data() + b.size()) << mode;
    EXPECT_EQ(Write(), live) << mode;
  }
}

}  // namespace
}  // namespace rules_snapshot_test
