// Posting a director event: 100,000 posts of a shot's 72-byte event
// through the dispatcher (stored, stamped, its payload copied, two
// listeners called) against a plain copy of the record and payload into a
// ring, alternated (the history's clock advanced every ten posts, as game
// frames do). Goal: 3 times the reference's time or less.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/replay/director_events.h"

namespace {

constexpr int kPosts = 100000;
int posts = kPosts;
int64_t heard = 0;

void Heard(int32_t, const DIRECTOR_EVENT* node) { heard += node->id; }
DIRECTOR_EVENT_LISTENER first{&Heard, nullptr}, second{&Heard, nullptr};

void BM_PostDirectorEvents(benchmark::State& state) {
  posts = bench_ratio::Smoke() ? 1000 : kPosts;
  Replay_SetHistoryServices(nullptr);
  Replay_ResetHistory();
  Presentation_ResetDirectorEvents();
  Presentation_AddDirectorEventListener(&first);
  Presentation_AddDirectorEventListener(&second);
  uint8_t payload[80] = {};
  for (int i = 0; i < 80; ++i) payload[i] = static_cast<uint8_t>(i * 7);
  // Open the history: the first stored event opens possession 0.
  DIRECTOR_EVENT opener{};
  opener.id = DIRECTOR_EVENT_POSSESSION_INFO;
  Replay_AppendDirectorEvent(&opener);
  if (Replay_GetPossessionIndex() != 0) std::abort();

  // The reference: the record and its 72 bytes into a ring of the
  // history's size.
  struct SLOT {
    DIRECTOR_EVENT record;
    uint8_t bytes[72];
  };
  std::vector<SLOT> ring(REPLAY_HISTORY_NODES);
  size_t next = 0;
  auto reference = [&] {
    for (int i = 0; i < posts; ++i) {
      DIRECTOR_EVENT e{};
      e.id = DIRECTOR_EVENT_SHOOT;
      Replay_SetEventPart(&e, 1, payload);
      SLOT& s = ring[next++ % ring.size()];
      std::memcpy(&s.record, &e, sizeof e);
      std::memcpy(s.bytes, payload, sizeof s.bytes);
    }
  };
  // A game frame posts a few events and then advances the history's clock,
  // which releases the payloads 40 s old: ten posts a frame of 5 s here, so
  // the arenas never fill.
  auto ours = [&] {
    for (int i = 0; i < posts; ++i) {
      if (i % 10 == 9) Replay_AdvanceHistoryClocks(1, 5.0f);
      DIRECTOR_EVENT e{};
      e.id = DIRECTOR_EVENT_SHOOT;
      Replay_SetEventPart(&e, 1, payload);
      Presentation_PostDirectorEvent(&e);
    }
  };
  heard = 0;
  ours();
  if (heard != static_cast<int64_t>(posts) * 2 * DIRECTOR_EVENT_SHOOT) std::abort();
  const DIRECTOR_EVENT* newest = Replay_GetNewestEvent();
  if (!newest || !newest->part[1] || std::memcmp(newest->part[1], payload, 72) != 0) std::abort();
  bench_ratio::Alternate(state, {{"post",
                                  [&] {
                                    ours();
                                    benchmark::DoNotOptimize(heard);
                                  }},
                                 {"memcpy", [&] {
                                    reference();
                                    benchmark::DoNotOptimize(ring.data());
                                  }}});
  Presentation_ResetDirectorEvents();
  Replay_ResetHistory();
}
BENCHMARK(BM_PostDirectorEvents);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to a plain copy into a ring (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.0f ns and %.0f ns a pass of %d posts",
                reporter.PassTime("BM_PostDirectorEvents", "post"),
                reporter.PassTime("BM_PostDirectorEvents", "memcpy"), posts);
  bench_ratio::PrintRatio(reporter, "director-event posts with two listeners vs memcpy into a ring",
                          "BM_PostDirectorEvents", "post", "memcpy", bench_ratio::RATIO_TIME, "<= 3", note);
  benchmark::Shutdown();
  return 0;
}
