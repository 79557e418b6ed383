// Highlight-moment availability: Replay_IsMomentAvailable for all 85 rows
// (each asked with subjects of its kind) over a full store of 300 play and
// 50 ambient captures, against one plain pass per row over the play
// captures that tests kind and category only, alternated. Goal: 4 times the
// reference's time or less.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_ratio.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "presentation/packages/package_table.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/replay_captures.h"

namespace {

constexpr int32_t kPlayers = 10;
PLAYERDATA rows[kPlayers];
PLAYER_ACTOR actors[kPlayers];
TEAMDATA teams[2];
int32_t available = 0, plain = 0;

// A full store: every play and ambient slot holds a complete capture of a
// random category, period, player and up to three participants.
void FillStore() {
  Replay_ResetCaptures();
  RANDOM_GENERATOR g;
  g.Seed(11);
  const auto u = [&](int32_t n) { return static_cast<int32_t>(g.Next() % static_cast<uint64_t>(n)); };
  for (int32_t i = 0; i < kPlayers; ++i) actors[i].kind = ACTOR_KIND_PLAYER, actors[i].player = &rows[i];
  const int32_t categories[] = {3, 7, 8, 9, 10, 12, 16, 18, 19, 20, 21, 22};
  REPLAY_CAPTURE_STORE_BLOCK& b = Replay_GetCaptureBlock();
  for (int32_t i = 0; i < REPLAY_PLAY_SLOTS; ++i) {
    REPLAY_CAPTURE_PLAY& c = b.plays[i];
    c.Reset();
    c.state = REPLAY_CAPTURE_COMPLETE;
    c.SetFileNumber(i);
    c.SetCategory(categories[u(12)]);
    c.period = 1 + u(4);
    c.event_clock = static_cast<float>(i) * 9.0f;
    c.value = 1.0f + static_cast<float>(u(5));
    const int32_t p = u(kPlayers);
    c.player = &actors[p];
    c.team = &teams[p / 5];
    for (int32_t t = u(4); t > 0; --t) {
      const int32_t q = u(kPlayers);
      c.participants[c.participant_count++] = REPLAY_CAPTURE_PARTICIPANT{1 + u(25), &actors[q], &teams[q / 5], 0.0f};
    }
  }
  b.play_wrapped = 1;
  for (int32_t i = 0; i < REPLAY_AMBIENT_SLOTS; ++i) {
    REPLAY_CAPTURE_AMBIENT& a = b.ambients[i];
    a.Reset();
    a.state = REPLAY_CAPTURE_COMPLETE;
    a.SetKind(REPLAY_CAPTURE_KIND_AMBIENT);
    a.SetCategory(REPLAY_CATEGORY_AMBIENT);
    a.period = 1 + u(4);
    for (int32_t r = 1 + u(4); r > 0; --r) {
      REPLAY_CAPTURE_RECORD& rec = a.records[a.record_count++];
      const int32_t q = u(kPlayers);
      rec.flags = static_cast<uint32_t>(1 + u(5)) | static_cast<uint32_t>(u(22)) << 4 | REPLAY_CAPTURE_ACTIVE;
      rec.value = static_cast<uint16_t>(1 + u(400));
      rec.start_time = static_cast<float>(u(600));
      rec.end_time = rec.start_time + 2.0f;
      rec.object = &actors[q];
      rec.team = &teams[q / 5];
    }
  }
  b.ambient_wrapped = 1;
}

// Every row asked once with subjects of its kind.
void AskEveryRow() {
  for (int32_t r = 1; r < PACKAGE_ROW_COUNT; ++r) {
    const int32_t mode = Presentation_GetPackageRow(r)->mode;
    const TEAMDATA* team = mode == PACKAGE_MODE_TEAM ? &teams[0] : nullptr;
    const PLAYERDATA* player = mode == PACKAGE_MODE_PLAYER || mode == PACKAGE_MODE_PAIR ? &rows[1] : nullptr;
    const PLAYERDATA* second = mode == PACKAGE_MODE_PAIR ? &rows[2] : nullptr;
    available += Replay_IsMomentAvailable(team, player, second, r);
  }
}

// The reference: per row one pass over the play captures that tests their
// validity and the row's first condition's kind against the category.
void PlainPassPerRow() {
  for (int32_t r = 1; r < PACKAGE_ROW_COUNT; ++r) {
    const int32_t kind = Presentation_GetPackageRow(r)->criteria[0].clip_kind;
    int32_t n = 0;
    for (int32_t i = 0; i < REPLAY_PLAY_SLOTS; ++i) {
      const REPLAY_CAPTURE* c = Replay_FindCapture(REPLAY_CAPTURE_KIND_PLAY, i);
      n += c && (kind == 0 || Replay_GetCaptureCategory(c) == kind) ? 1 : 0;
    }
    plain += n;
  }
}

void BM_MomentAvailability(benchmark::State& state) {
  FillStore();
  if (Replay_GetPlayClipCount() != REPLAY_PLAY_SLOTS || Replay_GetAmbientClipCount() != REPLAY_AMBIENT_SLOTS)
    std::abort();
  available = 0;
  AskEveryRow();
  if (available == 0) std::abort();  // a full store makes some moment available
  bench_ratio::Alternate(state, {{"moments",
                                  [] {
                                    AskEveryRow();
                                    benchmark::DoNotOptimize(available);
                                  }},
                                 {"plain", [] {
                                    PlainPassPerRow();
                                    benchmark::DoNotOptimize(plain);
                                  }}});
  Replay_ResetCaptures();
}
BENCHMARK(BM_MomentAvailability);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to one plain pass per row (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.0f ns and %.0f ns a pass of 85 rows",
                reporter.PassTime("BM_MomentAvailability", "moments"),
                reporter.PassTime("BM_MomentAvailability", "plain"));
  bench_ratio::PrintRatio(reporter, "moment availability of 85 rows vs a kind-and-category pass",
                          "BM_MomentAvailability", "moments", "plain", bench_ratio::RATIO_TIME, "<= 4", note);
  benchmark::Shutdown();
  return 0;
}
