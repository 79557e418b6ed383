// The substitutions of the program's own game (tools/app/kzmatch_game.h)
// as the history keeps them: every change's end follows the swaps it
// counts, each swap names its player out and a player in of his side
// (or none, where the lineup hands none), and the
// change's starters never outnumber its swaps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "presentation/replay/director_events.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace substitution_game_test {

constexpr int32_t kSwap = 18;
constexpr int32_t kDone = 19;

uint32_t Word(const void* part, int32_t i) {
  uint32_t w = 0;
  if (part) std::memcpy(&w, static_cast<const uint8_t*>(part) + 4 * i, 4);
  return w;
}
int32_t SideOf(uint32_t w) {
  const auto* p = static_cast<const PLAYERDATA*>(Window_FromOffset(w));
  return static_cast<int32_t>((p->word116 >> 10) & 3u);
}

struct WATCH {
  const DIRECTOR_EVENT* last_done = nullptr;
  float last_stamp = -1.0f;
  int32_t changes = 0, swaps = 0, faults = 0, pending = 0, without_in = 0;

  // A change's end: the newest swaps before it are its own, of one side.
  void Change(const DIRECTOR_EVENT* done) {
    ++changes;
    const int32_t count = static_cast<int32_t>(Word(done->part[1], 0));
    if (count < 1 || count > 5) ++faults;
    if (Word(done->part[1], 1) > static_cast<uint32_t>(count) || Word(done->part[1], 2) > static_cast<uint32_t>(count))
      ++faults;
    int32_t side = -1, n = 0;
    for (const DIRECTOR_EVENT* e = Replay_FindOlderEvent(done, kSwap); e && n < count;
         e = Replay_FindOlderEvent(e, kSwap), ++n) {
      const uint32_t out = Word(e->part[0], 0), in = Word(e->part[1], 0);
      if (!out || out == in) {
        ++faults;
        continue;
      }
      if (side < 0) side = SideOf(out);
      if (SideOf(out) != side) ++faults;
      // The lineup may hand no player in (the poster posts a null field then).
      if (!in) ++without_in;
      else if (SideOf(in) != side) ++faults;
    }
    if (n != count) ++faults;
    swaps += n;
  }

  static void OnFrame(int64_t, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    const DIRECTOR_EVENT* fresh[16];
    int32_t n = 0;
    for (const DIRECTOR_EVENT* e = Replay_FindEvent(kDone); e && n < 16; e = Replay_FindOlderEvent(e, kDone)) {
      if (e == w->last_done && e->elapsed_time == w->last_stamp) break;
      if (e->elapsed_time < w->last_stamp) break;
      fresh[n++] = e;
    }
    for (int32_t i = n - 1; i >= 0; --i) w->Change(fresh[i]);
    if (n > 0) {
      w->last_done = fresh[0];
      w->last_stamp = fresh[0]->elapsed_time;
    }
  }
};

class SUBSTITUTION_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(SUBSTITUTION_GAME, EveryChangeFollowsTheSwapsItCounts) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 6;
  options.seed = 3;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  std::printf("[ game ] %d changes of %d swaps (%d without a player in), %d faults\n", watch.changes, watch.swaps,
              watch.without_in, watch.faults);
  EXPECT_GT(watch.changes, 0);
  EXPECT_EQ(watch.faults, 0);
}

}  // namespace substitution_game_test
