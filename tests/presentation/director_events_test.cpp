#include "presentation/replay/director_events.h"

#include "engine/memory/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <vector>

namespace director_events_test {
namespace {

constexpr int32_t kPass = 22;         // part 1: 80 bytes
constexpr int32_t kShotOutcome = 102; // part 0: 32 bytes
constexpr int32_t kRebound = 103;     // part 0: 8, part 1: 52
constexpr int32_t kShotClock = 30;    // part 1: 4
constexpr int32_t kNoPayload = 5;
constexpr int32_t kPi = DIRECTOR_EVENT_POSSESSION_INFO;

// Payloads carry the event's serial in every word, so a part read back
// shows whose bytes it holds.
struct POSTER {
  uint32_t payload[2][32];
  void Post(int32_t id, uint32_t serial) {
    for (auto& part : payload)
      for (uint32_t& w : part) w = serial;
    DIRECTOR_EVENT e{};
    e.id = id;
    Replay_SetEventPart(&e, 0, payload[0]);
    Replay_SetEventPart(&e, 1, payload[1]);
    ASSERT_EQ(Replay_AppendDirectorEvent(&e), 1);
  }
};

uint32_t SerialOf(const DIRECTOR_EVENT* n, int32_t part) {
  uint32_t v = 0;
  std::memcpy(&v, n->part[part], sizeof v);
  return v;
}

struct HistoryTest : ::testing::Test {
  POSTER poster;
  void SetUp() override {
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
  }
  void TearDown() override {
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
  }
};

TEST_F(HistoryTest, PossessionsOpenAndSearchesStopAtTheirOpener) {
  EXPECT_EQ(Replay_GetPossessionIndex(), -1);
  EXPECT_EQ(Replay_GetPossessionOpener(-1), nullptr);
  poster.Post(kPass, 1);  // the first event opens possession 0 whatever its id
  EXPECT_EQ(Replay_GetPossessionIndex(), 0);
  poster.Post(kShotClock, 2);
  poster.Post(kPi, 3);
  EXPECT_EQ(Replay_GetPossessionIndex(), 1);
  DIRECTOR_EVENT* opener = Replay_GetNewestEvent();
  EXPECT_EQ(Replay_GetPossessionOpener(-1), opener);
  EXPECT_EQ(Replay_FindEventInPossession(kPi), opener);
  EXPECT_EQ(Replay_FindFirstEventInPossession(kPi), nullptr);
  EXPECT_EQ(Replay_FindFirstEventOfPossession(kPi, 1), opener);
  // Only the opener in possession 1: the pass of possession 0 is not its own.
  EXPECT_EQ(Replay_FindLastEventOfPossession(kPass, 1), nullptr);
  EXPECT_EQ(Replay_FindEventInPossession(kPass), nullptr);
  EXPECT_NE(Replay_FindEvent(kPass), nullptr);
  EXPECT_EQ(Replay_FindLastEventOfPossession(kShotClock, 0), Replay_FindEvent(kShotClock));
  // Toward newer from the oldest node; the searches accept none.
  EXPECT_EQ(Replay_FindEventAfter(Replay_GetOldestEvent(), kShotClock), Replay_FindEvent(kShotClock));
  EXPECT_EQ(Replay_FindEventAfter(nullptr, kPass), nullptr);
  EXPECT_EQ(Replay_FindOlderEvent(nullptr, kPass), nullptr);
  EXPECT_EQ(Replay_GetPossessionOfEvent(nullptr), 0);
}

TEST_F(HistoryTest, TheWindowHoldsTheLastEightPossessions) {
  poster.Post(kPi, 0);
  DIRECTOR_EVENT* first_openers[12] = {};
  first_openers[0] = Replay_GetNewestEvent();
  for (uint32_t k = 1; k < 12; ++k) {
    poster.Post(kPi, k);
    first_openers[k] = Replay_GetNewestEvent();
  }
  const int32_t current = Replay_GetPossessionIndex();
  EXPECT_EQ(current, 11);
  EXPECT_EQ(Replay_GetPossessionOpener(current - 8), nullptr);
  EXPECT_EQ(Replay_GetPossessionOpener(current - 7), first_openers[current - 7]);
  EXPECT_EQ(Replay_GetPossessionOpener(current + 1), nullptr);
}

TEST_F(HistoryTest, EqualStampsAtAPossessionStartGoByListOrder) {
  Replay_AdvanceHistoryClocks(1, 5.0f);
  poster.Post(kPass, 1);  // possession 0
  DIRECTOR_EVENT* before = Replay_GetNewestEvent();
  poster.Post(kPi, 2);    // possession 1, same stamp
  poster.Post(kShotClock, 3);
  DIRECTOR_EVENT* after = Replay_GetNewestEvent();
  EXPECT_EQ(Replay_GetPossessionOfEvent(before), 0);
  EXPECT_EQ(Replay_GetPossessionOfEvent(after), 1);
  // Two more possessions open at the same stamp (the clock stopped at the
  // line): each event keeps the possession it was stored in.
  poster.Post(kPi, 4);  // possession 2
  poster.Post(kPass, 5);
  DIRECTOR_EVENT* second = Replay_GetNewestEvent();
  poster.Post(kPi, 6);  // possession 3
  poster.Post(kPass, 7);
  EXPECT_EQ(Replay_GetPossessionOfEvent(before), 0);
  EXPECT_EQ(Replay_GetPossessionOfEvent(after), 1);
  EXPECT_EQ(Replay_GetPossessionOfEvent(second), 2);
  EXPECT_EQ(Replay_GetPossessionOfEvent(Replay_GetNewestEvent()), 3);
}

TEST_F(HistoryTest, PruningDropsShortLivedPartsAfterFortySeconds) {
  Replay_AdvanceHistoryClocks(1, 10.0f);
  poster.Post(kShotOutcome, 1);
  poster.Post(kPass, 2);
  DIRECTOR_EVENT* pass = Replay_GetNewestEvent();
  ASSERT_NE(pass->part[1], nullptr);
  // A stopped clock prunes nothing; the elapsed time still runs.
  Replay_AdvanceHistoryClocks(0, 100.0f);
  EXPECT_FLOAT_EQ(Replay_GetEventClock(), 10.0f);
  EXPECT_FLOAT_EQ(Replay_GetElapsedTime(), 110.0f);
  EXPECT_EQ(Replay_FindEvent(kPass), pass);
  Replay_AdvanceHistoryClocks(1, 40.0f);  // 50 s: not yet past
  EXPECT_EQ(Replay_FindEvent(kPass), pass);
  Replay_AdvanceHistoryClocks(1, 0.5f);
  EXPECT_EQ(Replay_FindEvent(kPass), nullptr);
  Replay_AdvanceHistoryClocks(1, 10000.0f);
  DIRECTOR_EVENT* shot = Replay_FindEvent(kShotOutcome);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(SerialOf(shot, 0), 1u);
}

TEST_F(HistoryTest, TheGameClockStopsAtThePeriodEnd) {
  REPLAY_HISTORY_SERVICES s{};
  s.period = [] { return 5; };
  s.period_length = [] { return 720.0f; };
  s.overtime_length = [] { return 300.0f; };
  s.play_type = [] { return 0; };
  Replay_SetHistoryServices(&s);
  Replay_SetEventClock(3170.0f);
  Replay_AdvanceHistoryClocks(1, 20.0f);
  EXPECT_FLOAT_EQ(Replay_GetEventClock(), 4 * 720.0f + 300.0f);
  Replay_AdvanceHistoryClocks(1, 20.0f);
  EXPECT_FLOAT_EQ(Replay_GetEventClock(), 4 * 720.0f + 300.0f);
}

TEST_F(HistoryTest, TheNodeAfterTheLastRecyclesTheFirst) {
  for (uint32_t i = 0; i < REPLAY_HISTORY_NODES; ++i) poster.Post(kRebound, i);
  EXPECT_EQ(SerialOf(Replay_GetOldestEvent(), 0), 0u);
  poster.Post(kRebound, 5000);
  EXPECT_EQ(SerialOf(Replay_GetOldestEvent(), 0), 1u);
  EXPECT_EQ(SerialOf(Replay_GetNewestEvent(), 0), 5000u);
}

TEST_F(HistoryTest, ClearingLeavesNothing) {
  poster.Post(kPass, 1);
  Replay_ClearHistory();
  EXPECT_EQ(Replay_GetPossessionIndex(), 0);
  EXPECT_EQ(Replay_GetNewestEvent(), nullptr);
  DIRECTOR_EVENT e{};
  e.id = kPass;
  EXPECT_EQ(Replay_AppendDirectorEvent(&e), 0);  // reset first
}

// The history against a plain list over random posts, clock steps and
// possession changes: order, ids, stamps, payload bytes, window and
// searches agree; arena 1 wraps and the node pool recycles on the way.
struct MODEL_EVENT {
  int32_t id;
  uint32_t serial;
  float stamp;
  bool part1;
};

TEST_F(HistoryTest, AgreesWithAListModel) {
  std::mt19937 rng(7);
  std::deque<MODEL_EVENT> model;
  std::vector<uint32_t> openers;  // serial of the opener of possession k
  const int32_t ids[] = {kPass, kPass, kPass, kShotOutcome, kRebound, kShotClock, kNoPayload, kPi};
  float clock = 0.0f;
  bool recycled = false;
  bool wrapped = false;
  for (uint32_t serial = 1; serial <= 6000; ++serial) {
    const int32_t id = ids[rng() % 8];
    if (model.size() == REPLAY_HISTORY_NODES) {
      model.pop_front();
      recycled = true;
    }
    poster.Post(id, serial);
    model.push_back({id, serial, clock, Replay_GetEventPartSize(id, 1) > 0});
    if (openers.empty() || id == kPi) openers.push_back(serial);
    const uint8_t* newest_part1 = static_cast<const uint8_t*>(Replay_GetNewestEvent()->part[1].get());
    if (newest_part1 && Replay_GetOlderEvent(Replay_GetNewestEvent()) &&
        Replay_GetOlderEvent(Replay_GetNewestEvent())->part[1] > newest_part1)
      wrapped = true;
    if (rng() % 4 == 0) {
      const int32_t running = rng() % 5 != 0;
      const float dt = static_cast<float>(rng() % 300) * 0.01f;
      Replay_AdvanceHistoryClocks(running, dt);
      if (running) clock += dt;
      const float t1 = std::max(clock - REPLAY_PRUNE_AGE, 0.0f);
      for (MODEL_EVENT& m : model)
        if (t1 > m.stamp) m.part1 = false;
      std::erase_if(model, [&](const MODEL_EVENT& m) {
        return Replay_GetEventPartSize(m.id, 0) == 0 && t1 > m.stamp;
      });
    }
    if (serial % 97 != 0) continue;
    // Walk the whole list against the model.
    std::vector<const DIRECTOR_EVENT*> nodes;
    for (const DIRECTOR_EVENT* n = Replay_GetOldestEvent(); n; n = Replay_GetNewerEvent(n)) nodes.push_back(n);
    ASSERT_EQ(nodes.size(), model.size()) << serial;
    for (size_t i = 0; i < nodes.size(); ++i) {
      ASSERT_EQ(nodes[i]->id, model[i].id);
      ASSERT_FLOAT_EQ(nodes[i]->game_time, model[i].stamp);
      if (Replay_GetEventPartSize(model[i].id, 0)) {
        ASSERT_NE(nodes[i]->part[0], nullptr);
        ASSERT_EQ(SerialOf(nodes[i], 0), model[i].serial);
      }
      if (!model[i].part1) ASSERT_EQ(nodes[i]->part[1], nullptr);
      else if (nodes[i]->part[1]) ASSERT_EQ(SerialOf(nodes[i], 1), model[i].serial);
    }
    const int32_t current = static_cast<int32_t>(openers.size()) - 1;
    ASSERT_EQ(Replay_GetPossessionIndex(), current);
    for (int32_t k = std::max(current - 7, 0); k <= current; ++k) {
      const DIRECTOR_EVENT* o = Replay_GetPossessionOpener(k);
      ASSERT_NE(o, nullptr);
      if (o->part[0]) EXPECT_EQ(SerialOf(o, 0), openers[k]);
    }
    // Newest-first searches and the walks from a node.
    for (int32_t id : {kPass, kShotOutcome, kShotClock, kNoPayload}) {
      int64_t found = -1, in_possession = -1;
      for (int64_t i = static_cast<int64_t>(model.size()) - 1; i >= 0; --i) {
        if (model[i].id == id) {
          found = i;
          break;
        }
      }
      for (int64_t i = static_cast<int64_t>(model.size()) - 1; i >= 0; --i) {
        if (model[i].id == id) {
          in_possession = i;
          break;
        }
        if (model[i].id == kPi) break;
      }
      EXPECT_EQ(Replay_FindEvent(id), found < 0 ? nullptr : nodes[found]);
      EXPECT_EQ(Replay_FindEventInPossession(id), in_possession < 0 ? nullptr : nodes[in_possession]);
      const size_t from = rng() % nodes.size();
      int64_t after = -1, older = -1;
      for (size_t i = from + 1; i < model.size(); ++i)
        if (model[i].id == id) {
          after = static_cast<int64_t>(i);
          break;
        }
      for (int64_t i = static_cast<int64_t>(from) - 1; i >= 0; --i)
        if (model[i].id == id) {
          older = i;
          break;
        }
      EXPECT_EQ(Replay_FindEventAfter(nodes[from], id), after < 0 ? nullptr : nodes[after]);
      EXPECT_EQ(Replay_FindOlderEvent(nodes[from], id), older < 0 ? nullptr : nodes[older]);
      // The cursor walks every event of the id, newest first.
      std::vector<const DIRECTOR_EVENT*> walked, expected;
      REPLAY_EVENT_CURSOR cursor{};
      for (Replay_FindEventOut(&cursor, id); Replay_IsEventSet(&cursor); Replay_FindNextEventOut(&cursor, id))
        walked.push_back(cursor.event);
      for (int64_t i = static_cast<int64_t>(model.size()) - 1; i >= 0; --i)
        if (model[i].id == id) expected.push_back(nodes[i]);
      EXPECT_EQ(walked, expected);
    }
  }
  EXPECT_TRUE(recycled);
  EXPECT_TRUE(wrapped);
}

// The hooks hear each record in slot order up to the first empty slot; the
// rules hear a possession-info event before the index and the window move;
// the clear empties the hooks and refuses every append until a reset.
std::vector<int32_t> g_heard;
int32_t g_index_at_raise = -9;
const DIRECTOR_EVENT* g_opener_at_raise = nullptr;

TEST_F(HistoryTest, HooksThenTheRaiseThenThePossessionAndNothingAfterAClear) {
  Replay_SetAppendHook(0, [](DIRECTOR_EVENT* e) { g_heard.push_back(e->id); });
  Replay_SetAppendHook(1, [](DIRECTOR_EVENT* e) { g_heard.push_back(-e->id); });
  Replay_SetAppendHook(3, [](DIRECTOR_EVENT*) { g_heard.push_back(999); });  // after an empty slot
  REPLAY_HISTORY_SERVICES s{};
  s.raise_history_event = [](const void* node, int32_t) -> int32_t {
    if (static_cast<const DIRECTOR_EVENT*>(node)->id == kPi) {
      g_index_at_raise = Replay_GetPossessionIndex();
      g_opener_at_raise = Replay_GetPossessionOpener(-1);
    }
    g_heard.push_back(1000);
    return 1;
  };
  Replay_SetHistoryServices(&s);
  g_heard.clear();
  poster.Post(kPass, 1);
  poster.Post(kPi, 2);
  EXPECT_EQ(g_heard, std::vector<int32_t>({kPass, -kPass, 1000, kPi, -kPi, 1000}));
  EXPECT_EQ(g_index_at_raise, 0);
  EXPECT_EQ(g_opener_at_raise, Replay_GetOldestEvent());
  EXPECT_EQ(Replay_GetPossessionIndex(), 1);

  // Cursors: newest, one older, the id, and the walk back toward newer.
  REPLAY_EVENT_CURSOR cursor{};
  Replay_SetCursorNewest(&cursor);
  EXPECT_EQ(Replay_GetCursorEventId(&cursor), kPi);
  Replay_StepCursorOlder(&cursor);
  EXPECT_EQ(Replay_GetCursorEventId(&cursor), kPass);
  EXPECT_EQ(Replay_FindNewerEventUntilOut(&cursor, kPi, kNoPayload), 1);
  EXPECT_EQ(cursor.event, Replay_GetNewestEvent());
  EXPECT_EQ(Replay_FindNewerEventUntilOut(&cursor, kPi, kNoPayload), 0);
  EXPECT_EQ(Replay_IsEventSet(&cursor), 0);
  Replay_StepCursorOlder(&cursor);  // an empty cursor stays empty
  EXPECT_EQ(Replay_GetCursorEventId(&cursor), 0);

  Replay_ClearHistory();
  g_heard.clear();
  DIRECTOR_EVENT e{};
  e.id = kPass;
  EXPECT_EQ(Replay_AppendDirectorEvent(&e), 0);
  EXPECT_EQ(Replay_GetNewestEvent(), nullptr);
  EXPECT_TRUE(g_heard.empty());
  Replay_ResetHistory();
  poster.Post(kPass, 3);
  EXPECT_EQ(g_heard, std::vector<int32_t>({1000})) << "the clear emptied the hooks";
}

// A snapshot made relative, copied out, the block zeroed, restored and made
// absolute equals the original byte for byte (its window included); one
// that names memory outside its block is dropped whole.
TEST_F(HistoryTest, ASnapshotRestoresByteForByteAndADamagedOneIsDropped) {
  std::mt19937 rng(9);
  const int32_t ids[] = {kPass, kShotOutcome, kRebound, kShotClock, kNoPayload, kPi};
  for (uint32_t i = 0; i < 1500; ++i) {
    poster.Post(ids[rng() % 6], i);
    if (i % 50 == 0) Replay_AdvanceHistoryClocks(1, 3.0f);
  }
  uint8_t* block = static_cast<uint8_t*>(Replay_GetHistoryBlock());
  const uint32_t size = Replay_GetHistoryBlockSize();
  const std::vector<uint8_t> original(block, block + size);
  Replay_MakeHistoryRelative();
  const std::vector<uint8_t> snapshot(block, block + size);
  EXPECT_NE(snapshot, original);
  ASSERT_EQ(Replay_MakeHistoryAbsolute(), 1);
  EXPECT_EQ(std::vector<uint8_t>(block, block + size), original);

  std::memset(block, 0, size);
  Replay_RestoreHistoryBlock(snapshot.data(), size);
  ASSERT_EQ(Replay_MakeHistoryAbsolute(), 1);
  EXPECT_EQ(std::vector<uint8_t>(block, block + size), original);
  EXPECT_NE(Replay_GetNewestEvent(), nullptr);

  // A node link moved off the pool.
  std::vector<uint8_t> damaged = snapshot;
  for (size_t at = size / 2; at < size; ++at)
    if (damaged[at] != 0) {
      damaged[at] ^= 0x40;
      break;
    }
  Replay_RestoreHistoryBlock(damaged.data(), size);
  const int32_t fixed = Replay_MakeHistoryAbsolute();
  if (!fixed) {
    EXPECT_EQ(Replay_GetNewestEvent(), nullptr);
    EXPECT_EQ(Replay_GetPossessionIndex(), -1);
  }
  // Whatever was flipped, the walks stay inside the block.
  EXPECT_EQ(Replay_FindEvent(999), nullptr);
}

// The block is the saved layout, inside the address window: 32-bit window
// offsets at their places, 32-byte nodes, and in the saved form every
// reference but the window's is target - field + 1.
TEST_F(HistoryTest, TheBlockIsItsSavedLayoutInsideTheWindow) {
  poster.Post(kPi, 1);
  poster.Post(kPass, 2);
  poster.Post(kShotOutcome, 3);
  poster.Post(kPi, 4);
  uint8_t* block = static_cast<uint8_t*>(Replay_GetHistoryBlock());
  ASSERT_EQ(Replay_GetHistoryBlockSize(), 131160u);
  ASSERT_TRUE(Window_Contains(block, 131160));
  const uint32_t at = Window_ToOffset(block);
  auto word = [&](uint32_t offset) {
    uint32_t v;
    std::memcpy(&v, block + offset, 4);
    return v;
  };
  // The arenas' descriptors: base, read, write, size.
  EXPECT_EQ(word(98304), at);
  EXPECT_EQ(word(98304 + 12), 65536u);
  EXPECT_EQ(word(98320), at + 65536);
  EXPECT_EQ(word(98320 + 12), 32768u);
  EXPECT_EQ(word(98320 + 8), at + 65536 + 80) << "the pass's 80 bytes placed at the start of arena 1";
  EXPECT_EQ(word(98304 + 8), at + 80 + 32 + 80) << "two possession records and a shot outcome in arena 0";
  EXPECT_EQ(word(131124), 1u) << "possession index";
  const DIRECTOR_EVENT* newest = Replay_GetNewestEvent();
  EXPECT_EQ(word(131112), Window_ToOffset(newest));
  EXPECT_EQ(word(131108), Window_ToOffset(Replay_GetOldestEvent()));
  EXPECT_EQ(word(131104), at + 98336 + 4 * 32) << "the fifth node heads the free list";
  EXPECT_EQ(word(131128 + 4), Window_ToOffset(newest)) << "window slot 1 opened possession 1";
  // The pass's node: the second of the pool.
  const uint32_t pass = 98336 + 32;
  EXPECT_EQ(word(pass), static_cast<uint32_t>(kPass));
  EXPECT_EQ(word(pass + 16), at + 98336 + 64) << "newer link";
  EXPECT_EQ(word(pass + 20), at + 98336) << "older link";
  EXPECT_EQ(word(pass + 24), 0u) << "no part 0";
  EXPECT_EQ(word(pass + 28), at + 65536);
  EXPECT_EQ(SerialOf(Replay_GetNewerEvent(Replay_GetOldestEvent()), 1), 2u);

  Replay_MakeHistoryRelative();
  EXPECT_EQ(word(pass + 16), 98336u + 64 - (pass + 16) + 1);
  EXPECT_EQ(word(pass + 28), 65536u - (pass + 28) + 1) << "backwards, wrapping in 32 bits";
  EXPECT_EQ(word(98304), 0u - 98304u + 1u);
  EXPECT_EQ(word(131124), 1u);
  EXPECT_EQ(word(131128 + 4), at + 98336 + 3 * 32) << "the window stays absolute";
  ASSERT_EQ(Replay_MakeHistoryAbsolute(), 1);
  EXPECT_EQ(word(pass + 28), at + 65536);
}

// A poster's payload on its own stack is copied into the window; a part the
// event's id does not keep stays none.
TEST_F(HistoryTest, APostersPayloadIsCopiedIntoTheWindow) {
  uint32_t payload[20] = {};
  for (uint32_t i = 0; i < 20; ++i) payload[i] = 100 + i;
  DIRECTOR_EVENT e{};
  e.id = kPass;
  Replay_SetEventPart(&e, 0, payload);
  Replay_SetEventPart(&e, 1, payload);
  EXPECT_FALSE(e.part[0]);
  ASSERT_TRUE(Window_Contains(e.part[1], 80));
  EXPECT_EQ(std::memcmp(e.part[1], payload, 80), 0);
  payload[0] = 7;  // the copy is taken when set
  ASSERT_EQ(Replay_AppendDirectorEvent(&e), 1);
  EXPECT_EQ(SerialOf(Replay_GetNewestEvent(), 1), 100u);
  EXPECT_NE(Replay_GetNewestEvent()->part[1].get(), e.part[1].get()) << "the node's part is its own";
}

}  // namespace
}  // namespace director_events_test
