// A started match whose in-match player rows live inside the address
// window (player identifiers are 32-bit window offsets), with a capture
// stream kept in memory: every opened entry is recorded by name. Gameplay
// tests only.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "tests/support/match_fixture.h"

namespace replay_fixture {

struct WINDOW_ROWS {
  PLAYERDATA* rows[2] = {};
};

inline WINDOW_ROWS& Rows() {
  static WINDOW_ROWS w = [] {
    WINDOW_ROWS r;
    const uint64_t bytes = 2ull * match_fixture::kSideRows * sizeof(PLAYERDATA);
    auto* block = static_cast<PLAYERDATA*>(Window_AllocPages(bytes, 1));
    if (!block) {
      ADD_FAILURE() << "no window pages";
      return r;
    }
    for (int32_t side = 0; side < 2; ++side) {
      r.rows[side] = block + side * match_fixture::kSideRows;
      std::memcpy(static_cast<void*>(r.rows[side]), match_fixture::Rows().rows[side].data(),
                  match_fixture::kSideRows * sizeof(PLAYERDATA));
    }
    return r;
  }();
  return w;
}

inline int32_t Side(const PLAYERDATA* p) {
  for (int32_t side = 0; side < 2; ++side)
    if (Rows().rows[side] && p >= Rows().rows[side] && p < Rows().rows[side] + match_fixture::kSideRows) return side;
  return -1;
}
inline PLAYERDATA* Next(const PLAYERDATA* p, int32_t side) {
  if (Side(p) != side) return nullptr;
  const int32_t i = static_cast<int32_t>(p - Rows().rows[side]) + 1;
  return i < match_fixture::kSideRows ? Rows().rows[side] + i : nullptr;
}

inline GAMEPLAY_MATCH_TEAMS Teams() {
  GAMEPLAY_MATCH_TEAMS t{};
  t.home_first = [] { return Rows().rows[0]; };
  t.home_next = [](const PLAYERDATA* p) { return Next(p, 0); };
  t.away_first = [] { return Rows().rows[1]; };
  t.away_next = [](const PLAYERDATA* p) { return Next(p, 1); };
  t.player_slot = [](const PLAYERDATA* p) {
    const int32_t side = Side(p);
    return side < 0 ? -1 : static_cast<int32_t>(p - Rows().rows[side]);
  };
  return t;
}

// The in-memory capture stream.
struct STREAM {
  std::map<uint32_t, std::vector<std::vector<uint8_t>>> entries;
  std::map<uint32_t, int32_t> markers, kept;
  int32_t open = 1;
};
inline STREAM& Stream() {
  static STREAM s;
  return s;
}

inline PLAYER_REPLAY_SERVICES StreamServices() {
  PLAYER_REPLAY_SERVICES s{};
  s.record.reserve_keyframe = [](REPLAY_CHANNEL* channel, uint32_t size) -> void* {
    if (!Stream().open || !channel) return nullptr;
    auto& list = Stream().entries[channel->id];
    // Stale bytes: encoders must clear what they write.
    list.emplace_back(static_cast<size_t>(size), uint8_t{0xA5});
    return list.back().data();
  };
  s.record.record_event = [](REPLAY_CHANNEL* channel, const void*, uint32_t) -> void* {
    ++Stream().markers[channel->id];
    return nullptr;
  };
  s.record.record_unchanged = [](REPLAY_CHANNEL* channel) -> int32_t {
    ++Stream().kept[channel->id];
    return 1;
  };
  return s;
}

class REPLAY_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Stream() = STREAM{};
    const PLAYER_REPLAY_SERVICES s = StreamServices();
    Player_SetReplayServices(&s);
    Player_ResetReplayCapture();
  }
  void TearDown() override {
    Player_SetReplayServices(nullptr);
    Player_ResetReplayCapture();
    Player_FreeReplayModelSlots();
    MATCH_TEST::TearDown();
  }
  void StartReplayMatch(const match_fixture::MATCH_COUNTS& counts = match_fixture::MATCH_COUNTS{}) {
    Start(counts);
    // The same match bound again to the window-held rows.
    const GAMEPLAY_MATCH_TEAMS teams = Teams();
    Player_SetMatchTeams(&teams);
    Player_BindTeams(counts.home_court, counts.home_bench, counts.away_court, counts.away_bench);
    Player_ResetGameState();
  }
  static std::vector<uint8_t> Frame() {
    std::vector<uint8_t> f(static_cast<size_t>(Player_GetActorFrameSize()), uint8_t{0xA5});
    EXPECT_EQ(Player_WriteActorFrame(f.data(), static_cast<int32_t>(f.size())), static_cast<int32_t>(f.size()));
    return f;
  }
  static int32_t Count(const std::vector<uint8_t>& f, int32_t group) {
    int32_t n;
    std::memcpy(&n, Player_GetReplayGroup(f.data(), group), 4);
    return n;
  }
};

}  // namespace replay_fixture
