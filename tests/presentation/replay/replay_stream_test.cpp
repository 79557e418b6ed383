// The replay stream: record sizes, the smallest stream, the setup phase,
// the ring's wrap and drops against a model of frames and window, seeking
// and stepping at the window's ends, event delivery backward, keyframe
// pairs of an extracted span, and the saved form's round trip and checks.
#include "presentation/replay/replay_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/memory/window.h"

namespace replay_stream_test {

constexpr float kFrame = 1.0f / 60.0f;

struct DELIVERY {
  uint16_t channel;
  int kind;  // 1 event, 2 state, 3 pair
  std::vector<uint8_t> a, b;
  float fraction;
  int32_t backward;
};
std::vector<DELIVERY> g_log;

std::vector<uint8_t> Bytes(const void* p, uint32_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  return std::vector<uint8_t>(b, b + n);
}
void OnEvent(REPLAY_STREAM*, const void* payload, uint32_t length, int32_t backward) {
  g_log.push_back({Replay_ChannelId('E', 'v'), 1, Bytes(payload, length), {}, 0.0f, backward});
}
void OnState(REPLAY_STREAM*, const void* payload, uint32_t length, float fraction) {
  g_log.push_back({Replay_ChannelId('S', 't'), 2, Bytes(payload, length), {}, fraction, 0});
}
void OnPlayers(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float fraction) {
  g_log.push_back({Replay_ChannelId('a', 'p'), 3, Bytes(a, la), Bytes(b, lb), fraction, 0});
}
void OnBall(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float fraction) {
  g_log.push_back({Replay_ChannelId('a', 'b'), 3, Bytes(a, la), Bytes(b, lb), fraction, 0});
}
// Saved payloads of the ball channel hold their frame number negated.
int32_t Negate(void* payload, uint32_t length) {
  if (length < 4) return 0;
  int32_t v;
  std::memcpy(&v, payload, 4);
  v = -v;
  std::memcpy(payload, &v, 4);
  return 1;
}

class STREAM : public ::testing::Test {
 protected:
  void SetUp() override {
    memory = static_cast<uint8_t*>(Window_AllocPages(kBlock, 1));
    ASSERT_NE(memory, nullptr);
    events.apply.event = OnEvent;
    states.apply.state = OnState;
    players.apply.pair = OnPlayers;
    ball.apply.pair = OnBall;
    ball.unfix = Negate;
    ball.fix = Negate;
    for (REPLAY_CHANNEL* c : {&events, &states, &players, &ball}) ASSERT_EQ(Replay_LinkChannel(c, 0), 1);
    g_log.clear();
  }
  void TearDown() override {
    for (REPLAY_CHANNEL* c : {&events, &states, &players, &ball}) Replay_UnlinkChannel(c);
    Window_FreePages(memory, kBlock);
  }
  // One recorded game frame: the players keyed every fourth frame (else
  // unchanged), the ball keyed every frame, an event every third frame.
  REPLAY_FRAME* Record(REPLAY_STREAM* s, uint32_t n, uint32_t player_bytes = 64,
                       const std::vector<REPLAY_CHANNEL>* keyed = nullptr) {
    REPLAY_FRAME* f = Replay_BeginFrame(s, n, kFrame);
    if (!f) return nullptr;
    for (size_t i = 0; keyed && i < keyed->size(); ++i) Replay_WriteKeyframeRecord(s, &(*keyed)[i], &n, 4);
    if (n % 4 == 0) {
      uint8_t* p = static_cast<uint8_t*>(Replay_WriteKeyframeRecord(s, &players, nullptr, player_bytes));
      if (p) std::memset(p, static_cast<int>(n & 0xFF), player_bytes);
    } else {
      Replay_WriteUnchangedRecord(s, &players);
    }
    const int32_t frame_number = static_cast<int32_t>(n) + 1;
    Replay_WriteKeyframeRecord(s, &ball, &frame_number, 4);
    if (n % 3 == 0) Replay_WriteEventRecord(s, &events, &n, 4);
    Replay_WriteStateRecord(s, &states, &n, 4);
    Replay_EndFrame(s);
    return f;
  }
  // The window runs from the first surviving player keyframe (frames whose
  // value is a multiple of four) to the last.
  void ExpectWindowAsKeyed(const REPLAY_STREAM* s, uint32_t n) {
    const std::vector<uint32_t> values = Values(s);
    size_t k0 = 0, k1 = values.size();
    while (k0 < values.size() && values[k0] % 4) ++k0;
    while (k1 > k0 + 1 && values[k1 - 1] % 4) --k1;
    if (k1 <= k0 + 1) return;
    ASSERT_EQ(s->window_ticks, static_cast<int32_t>(values[k1 - 1] - values[k0]) * Replay_SecondsToTicks(kFrame)) << n;
    ASSERT_EQ(Replay_GetWindowFirst(s)->value, values[k0]) << n;
    ASSERT_EQ(Replay_GetWindowLast(s)->value, values[k1 - 1]) << n;
  }
  std::vector<uint32_t> Values(const REPLAY_STREAM* s) {
    std::vector<uint32_t> out;
    for (REPLAY_FRAME* f = s->frame_head != Window_ToOffset(&s->frame_head)
                               ? static_cast<REPLAY_FRAME*>(Window_FromOffset(s->frame_head))
                               : nullptr;
         f; f = Replay_GetNextFrame(s, f))
      out.push_back(f->value);
    return out;
  }
  static constexpr uint32_t kBlock = 1 << 20;
  uint8_t* memory = nullptr;
  REPLAY_CHANNEL events{Replay_ChannelId('E', 'v')};
  REPLAY_CHANNEL states{Replay_ChannelId('S', 't')};
  REPLAY_CHANNEL players{Replay_ChannelId('a', 'p')};
  REPLAY_CHANNEL ball{Replay_ChannelId('a', 'b')};
};

TEST_F(STREAM, TheSmallestStreamRefusesEveryFrameAndRecordsRoundUpToWords) {
  EXPECT_EQ(Replay_InitStream(memory, 115), nullptr);
  REPLAY_STREAM* tiny = Replay_InitStream(memory, 116);
  ASSERT_NE(tiny, nullptr);
  EXPECT_EQ(tiny->ring_end - tiny->ring_start, 4u);
  EXPECT_EQ(Replay_BeginFrame(tiny, 1, kFrame), nullptr);

  REPLAY_STREAM* s = Replay_InitStream(memory, 4096);
  const uint8_t five[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(Replay_WriteKeyframeRecord(s, &ball, five, 5), nullptr);  // setup phase
  EXPECT_NE(Replay_WriteSetupRecord(s, &ball, five, 5), nullptr);
  ASSERT_NE(Replay_BeginFrame(s, 1, kFrame), nullptr);
  EXPECT_EQ(Replay_WriteSetupRecord(s, &ball, five, 5), nullptr);  // after the first frame
  EXPECT_EQ(Replay_BeginFrame(s, 2, kFrame), nullptr);             // one open frame at a time
  EXPECT_EQ(Replay_BeginFrame(nullptr, 2, kFrame), nullptr);
  const uint8_t* empty = static_cast<uint8_t*>(Replay_WriteEventRecord(s, &events, nullptr, 0));
  const uint8_t* padded = static_cast<uint8_t*>(Replay_WriteEventRecord(s, &events, five, 5));
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(padded, nullptr);
  uint32_t h;
  std::memcpy(&h, empty - 4, 4);
  EXPECT_EQ(Replay_RecordWords(h) * 4, 4u);
  EXPECT_EQ(Replay_RecordKind(h), REPLAY_RECORD_EVENT);
  EXPECT_EQ(Replay_RecordChannelId(h), events.id);
  std::memcpy(&h, padded - 4, 4);
  EXPECT_EQ(Replay_RecordWords(h) * 4, 12u);
  EXPECT_EQ(padded - empty, 4);
  EXPECT_EQ(std::memcmp(padded, five, 5), 0);
  EXPECT_EQ(padded[5] | padded[6] | padded[7], 0);
  // A length whose record would pass 32 bits is refused, the ring untouched.
  const uint32_t write = s->write;
  EXPECT_EQ(Replay_WriteEventRecord(s, &events, five, 0xFFFFFFFEu), nullptr);
  EXPECT_EQ(s->write, write);
  Replay_EndFrame(s);
  EXPECT_EQ(Replay_WriteEventRecord(s, &events, five, 5), nullptr);  // no open frame
}

TEST_F(STREAM, ChannelsAreRefusedTwiceOrWithATakenIdUnlessForced) {
  REPLAY_CHANNEL twin{ball.id};
  EXPECT_EQ(Replay_LinkChannel(&ball, 0), 0);
  EXPECT_EQ(Replay_LinkChannel(&ball, 1), 0);  // already linked, forced or not
  EXPECT_EQ(Replay_LinkChannel(&twin, 0), 0);
  EXPECT_EQ(Replay_FindChannel(ball.id), &ball);
  EXPECT_EQ(Replay_LinkChannel(&twin, 1), 1);
  EXPECT_EQ(Replay_FindChannel(ball.id), &twin);  // linked at the front
  EXPECT_EQ(Replay_UnlinkChannel(&twin), 1);
  EXPECT_EQ(Replay_UnlinkChannel(&twin), 0);
  EXPECT_EQ(twin.next, nullptr);
  EXPECT_EQ(Replay_FindChannel(ball.id), &ball);
}

TEST_F(STREAM, TheRingWrapsAndDropsOnlyTheOldestFramesAgainstAModel) {
  std::mt19937 rng(5);
  const uint32_t size = 6000;
  REPLAY_STREAM* s = Replay_InitStream(memory, size);
  const uint32_t ring = s->ring_end - s->ring_start;
  struct MODEL_FRAME {
    uint32_t value, bytes;
    bool key;
  };
  std::vector<MODEL_FRAME> model;
  bool wrapped = false;
  for (uint32_t n = 0; n < 600; ++n) {
    const uint32_t player_bytes = 8 + 4 * (rng() % 40);
    const uint32_t old_write = s->write;
    ASSERT_NE(Record(s, n, player_bytes), nullptr);
    if (s->write < old_write) wrapped = true;
    uint32_t bytes = 20 + 8 + (n % 3 == 0 ? 8 : 0) + 8 + (n % 4 == 0 ? 4 + player_bytes : 4);
    model.push_back({n, bytes, n % 4 == 0});
    const std::vector<uint32_t> values = Values(s);
    ASSERT_FALSE(values.empty());
    // The survivors are the newest frames, in order, and hold the ring.
    const size_t first = model.size() - values.size();
    uint32_t held = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      ASSERT_EQ(values[i], model[first + i].value);
      held += model[first + i].bytes;
    }
    ASSERT_LE(held + 4, ring);
    // Drops make room for the frame, no more: with the next older frame
    // back the survivors would not leave room for another.
    if (first > 0) {
      ASSERT_GT(held + model[first - 1].bytes + 2 * 8 + 4, ring / 2);
    }
    ExpectWindowAsKeyed(s, n);
    if (HasFailure()) return;
  }
  EXPECT_TRUE(wrapped);
  // After the wrap the events still come in stream order, from the ring start.
  ASSERT_EQ(Replay_Seek(s, 0.0f), 1);
  const uint32_t start = Replay_GetPlayFrame(s)->value;
  for (int i = 0; i < 20; ++i) Replay_Step(s, kFrame);
  g_log.clear();
  const uint32_t before = Replay_GetPlayFrame(s)->value;
  Replay_Step(s, 6 * kFrame);
  Replay_ApplyPosition(s);
  std::vector<uint32_t> delivered;
  for (const DELIVERY& d : g_log)
    if (d.kind == 1) delivered.push_back(d.a[0] | d.a[1] << 8);
  std::vector<uint32_t> expected;
  for (uint32_t v = before + 1; v <= Replay_GetPlayFrame(s)->value; ++v)
    if (v % 3 == 0) expected.push_back(v & 0xFFFF);
  EXPECT_EQ(delivered, expected);
  EXPECT_GT(before, start);
}

// What a stream hands its channels at a time: the deliveries in order.
std::vector<DELIVERY> ApplyAt(REPLAY_STREAM* s, float seconds) {
  g_log.clear();
  Replay_Seek(s, seconds);
  Replay_ApplyPosition(s);
  return g_log;
}
void ExpectSameDeliveries(const std::vector<DELIVERY>& mine, const std::vector<DELIVERY>& theirs) {
  ASSERT_EQ(mine.size(), theirs.size());
  for (size_t i = 0; i < mine.size(); ++i) {
    EXPECT_EQ(mine[i].channel, theirs[i].channel);
    EXPECT_EQ(mine[i].a, theirs[i].a);
    EXPECT_EQ(mine[i].b, theirs[i].b);
    EXPECT_EQ(mine[i].fraction, theirs[i].fraction);
  }
}

TEST_F(STREAM, LoadedAndRestoredStreamsDropAndSeekAsTheStreamTheyCameFrom) {
  std::mt19937 rng(9);
  std::vector<uint32_t> sizes;
  for (int i = 0; i < 400; ++i) sizes.push_back(8 + 4 * (rng() % 40));
  const uint32_t size = 6000;
  REPLAY_STREAM* s = Replay_InitStream(memory, size);
  for (uint32_t n = 0; n < 200; ++n) Record(s, n, sizes[n]);
  // Saved, loaded elsewhere and fixed up at home again; the live form is
  // also kept aside, to go back over the stream later.
  ASSERT_EQ(Replay_UnfixStream(s), 1);
  uint8_t* moved = memory + 256 * 1024;
  std::memcpy(moved, memory, size);
  ASSERT_EQ(Replay_FixStream(s, size), 1);
  auto* loaded = reinterpret_cast<REPLAY_STREAM*>(moved);
  ASSERT_EQ(Replay_FixStream(loaded, size), 1);
  const std::vector<uint8_t> aside(memory, memory + size);
  for (uint32_t n = 200; n < 400; ++n) {
    Record(s, n, sizes[n]);
    Record(loaded, n, sizes[n]);
    ExpectWindowAsKeyed(loaded, n);
    ASSERT_EQ(Values(loaded), Values(s)) << n;
    ASSERT_EQ(loaded->window_ticks, s->window_ticks) << n;
    const float at = Replay_GetWindowLength(s) * 0.37f;
    ExpectSameDeliveries(ApplyAt(loaded, at), ApplyAt(s, at));
    if (HasFailure()) return;
  }
  // The copy put back over the stream records the same frames again.
  Replay_Seek(s, 0.0f);
  const std::vector<uint8_t> first_run(memory, memory + size);
  ASSERT_EQ(Replay_CheckStreamCopy(reinterpret_cast<const REPLAY_STREAM*>(aside.data()), size, s), 1);
  std::memcpy(memory, aside.data(), size);
  for (uint32_t n = 200; n < 400; ++n) {
    Record(s, n, sizes[n]);
    ExpectWindowAsKeyed(s, n);
    if (HasFailure()) return;
  }
  Replay_Seek(s, 0.0f);
  EXPECT_EQ(std::vector<uint8_t>(memory, memory + size), first_run);
}

TEST_F(STREAM, AStreamFixedUpInPlaceWithOtherRecordsDropsAsACopyFixedUpElsewhere) {
  // The players' keyframes are as long as their unchanged markers, so a
  // marker turned into a keyframe leaves every place and reference as it was.
  const uint32_t size = 6000;
  REPLAY_STREAM* s = Replay_InitStream(memory, size);
  for (uint32_t n = 0; n < 200; ++n) Record(s, n, 0);
  auto* tail = static_cast<uint8_t*>(Window_FromOffset(s->frame_tail));
  ASSERT_EQ(Replay_UnfixStream(s), 1);
  uint32_t header;
  std::memcpy(&header, tail + 16, 4);
  ASSERT_EQ(header, players.id | REPLAY_RECORD_UNCHANGED << 16 | 1u << 19);
  header = players.id | REPLAY_RECORD_KEYFRAME << 16 | 1u << 19;
  std::memcpy(tail + 16, &header, 4);
  uint8_t* moved = memory + 256 * 1024;
  std::memcpy(moved, memory, size);
  ASSERT_EQ(Replay_FixStream(s, size), 1);
  auto* elsewhere = reinterpret_cast<REPLAY_STREAM*>(moved);
  ASSERT_EQ(Replay_FixStream(elsewhere, size), 1);
  for (uint32_t n = 200; n < 400; ++n) {
    Record(s, n, 0);
    Record(elsewhere, n, 0);
    ASSERT_EQ(Replay_GetWindowFirst(s)->value, Replay_GetWindowFirst(elsewhere)->value) << n;
    ASSERT_EQ(Replay_GetWindowLast(s)->value, Replay_GetWindowLast(elsewhere)->value) << n;
    ASSERT_EQ(s->window_ticks, elsewhere->window_ticks) << n;
  }
}

TEST_F(STREAM, TheWindowHoldsWithMoreFramesOrKeyedChannelsThanTheStreamsMarksKeep) {
  struct PHASE {
    const char* what;
    uint32_t frames, player_bytes, keyed_channels;
  };
  const PHASE phases[] = {
      {"over eight thousand small frames", 12000, 8, 0},
      {"then few large ones", 6000, 400, 0},
      {"forty keyed channels", 1500, 8, 40},
      {"then the usual few", 12000, 256, 0},
  };
  REPLAY_STREAM* s = Replay_InitStream(memory, 512 * 1024);
  uint32_t n = 0;
  for (const PHASE& p : phases) {
    std::vector<REPLAY_CHANNEL> keyed(p.keyed_channels);
    for (uint32_t i = 0; i < p.keyed_channels; ++i) {
      keyed[i].id = Replay_ChannelId('k', static_cast<char>('0' + i));
      ASSERT_EQ(Replay_LinkChannel(&keyed[i], 0), 1);
    }
    for (uint32_t end = n + p.frames; n < end; ++n) {
      Record(s, n, p.player_bytes, &keyed);
      if (n % 61 == 0 || n + 1 == end) ExpectWindowAsKeyed(s, n);
      if (HasFailure()) break;
    }
    for (REPLAY_CHANNEL& c : keyed) Replay_UnlinkChannel(&c);
    ASSERT_FALSE(HasFailure()) << p.what;
  }
}

TEST_F(STREAM, SeekAndStepClampAtTheWindowsEndsAndBackwardStepsDeliverThePassedEvents) {
  REPLAY_STREAM* s = Replay_InitStream(memory, 64 * 1024);
  for (uint32_t n = 0; n <= 12; ++n) Record(s, n);
  // Window: the players' keyframes at frames 0 and 12.
  EXPECT_EQ(Replay_GetWindowFirst(s)->value, 0u);
  EXPECT_EQ(Replay_GetWindowLast(s)->value, 12u);
  EXPECT_NEAR(Replay_GetWindowLength(s), 12 * kFrame, 1e-6);
  EXPECT_NEAR(Replay_GetFrameTime(s, 5), 5 * kFrame, 1e-6);
  EXPECT_EQ(Replay_GetFrameTime(s, 99), -1.0f);

  EXPECT_EQ(Replay_Seek(s, -1.0f), 0);
  EXPECT_EQ(Replay_GetPlayFrame(s)->value, 0u);
  EXPECT_EQ(s->play_offset, 0);
  EXPECT_EQ(Replay_GetPlayPosition(s), 0.0f);

  EXPECT_EQ(Replay_Step(s, 1.0f), 0);
  EXPECT_EQ(Replay_GetPlayFrame(s)->value, 11u);
  EXPECT_EQ(s->play_offset, Replay_GetPlayFrame(s)->ticks);
  EXPECT_EQ(Replay_Step(s, kFrame), 0);
  EXPECT_EQ(Replay_Step(s, 0.001f), 0);
  EXPECT_EQ(Replay_GetPlayFrame(s)->value, 11u);

  // From frame 9 back three frames to frame 6: the events of 9, 8 and 7
  // (only 9 has one), backward, none of 6.
  ASSERT_EQ(Replay_Seek(s, 9.5f * kFrame), 1);
  g_log.clear();
  EXPECT_EQ(Replay_Step(s, -3.0f * kFrame), 1);
  EXPECT_EQ(Replay_GetPlayFrame(s)->value, 6u);
  Replay_ApplyPosition(s);
  std::vector<uint32_t> events_seen;
  for (const DELIVERY& d : g_log)
    if (d.kind == 1) {
      events_seen.push_back(d.a[0]);
      EXPECT_EQ(d.backward, 1);
    }
  EXPECT_EQ(events_seen, std::vector<uint32_t>({9}));
  // Seeking delivers no events; the pairs at frame 6 + half: players between
  // the keyframes of frames 4 and 8, the ball between frames 6 and 7.
  ASSERT_EQ(Replay_Seek(s, 6.5f * kFrame), 1);
  g_log.clear();
  Replay_ApplyPosition(s);
  ASSERT_EQ(g_log.size(), 3u);  // players, ball and state in stream order
  EXPECT_EQ(g_log[0].channel, players.id);
  EXPECT_EQ(g_log[0].a[0], 4);
  EXPECT_EQ(g_log[0].b[0], 8);
  EXPECT_NEAR(g_log[0].fraction, 2.5f / 4.0f, 1e-4);
  EXPECT_EQ(g_log[1].channel, ball.id);
  EXPECT_EQ(g_log[1].a[0], 7);  // frame number + 1
  EXPECT_EQ(g_log[1].b[0], 8);
  EXPECT_NEAR(g_log[1].fraction, 0.5f, 1e-4);
  EXPECT_EQ(g_log[2].kind, 2);
  EXPECT_NEAR(g_log[2].fraction, 0.5f, 1e-4);
}

TEST_F(STREAM, AnExtractedSpanDeliversTheSamePairsAndFewerThanTwoFramesFindNoSpan) {
  REPLAY_STREAM* s = Replay_InitStream(memory, 128 * 1024);
  Replay_WriteSetupRecord(s, &events, "setup", 5);
  Record(s, 0);
  REPLAY_FRAME *first = nullptr, *after = nullptr;
  EXPECT_EQ(Replay_FindSpanFrames(s, 0, 1000, &first, &after), 0);
  for (uint32_t n = 1; n < 120; ++n) Record(s, n);
  const uint16_t excluded[1] = {states.id};
  const uint32_t need = Replay_MeasureSpan(s, 1, 0.5f, 1.2f, excluded);
  ASSERT_GT(need, 0u);
  REPLAY_STREAM* clip = Replay_InitStream(memory + 512 * 1024, need);
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(Replay_ExtractSpan(clip, s, 0.5f, 1.2f, 1, excluded), 1);
  const void* setup = nullptr;
  ASSERT_NE(Replay_FirstSetupRecord(clip, &setup), nullptr);
  EXPECT_EQ(std::memcmp(setup, "setup", 5), 0);
  const float offset = Replay_GetFrameTime(s, Replay_GetWindowFirst(clip)->value);
  ASSERT_GE(offset, 0.0f);
  EXPECT_LE(offset, 0.5f);
  EXPECT_GE(offset + Replay_GetWindowLength(clip), 1.2f - 1e-4f);
  // Off the frames' starts, where either neighbour may hold the position.
  for (float t = 0.004f; t < Replay_GetWindowLength(clip); t += 0.037f) {
    auto pairs = [](REPLAY_STREAM* stream, float at) {
      EXPECT_EQ(Replay_Seek(stream, at), 1);
      std::vector<DELIVERY> out;
      const void *a, *b;
      float f;
      for (const void* token = Replay_FirstKeyframePair(stream, &a, &b, &f); token;
           token = Replay_NextKeyframePair(stream, token, b, &a, &b, &f))
        out.push_back({0, 3, Bytes(a, 4), Bytes(b, 4), f, 0});
      return out;
    };
    const std::vector<DELIVERY> mine = pairs(clip, t), theirs = pairs(s, offset + t);
    ASSERT_EQ(mine.size(), 2u);
    ASSERT_EQ(mine.size(), theirs.size());
    for (size_t i = 0; i < mine.size(); ++i) {
      EXPECT_EQ(mine[i].a, theirs[i].a);
      EXPECT_EQ(mine[i].b, theirs[i].b);
      EXPECT_NEAR(mine[i].fraction, theirs[i].fraction, 2e-3);
    }
    const void* state;
    float fraction;
    EXPECT_EQ(Replay_FirstStateRecord(clip, &state, &fraction), nullptr);  // excluded
  }
}

TEST_F(STREAM, TheSavedFormRoundTripsByteForByteAndADamagedOneIsRefusedUntouched) {
  const uint32_t size = 8192;
  REPLAY_STREAM* s = Replay_InitStream(memory, size);
  Replay_WriteSetupRecord(s, &ball, "\x05\0\0\0", 4);
  for (uint32_t n = 0; n < 200; ++n) Record(s, n);  // wraps
  Replay_Seek(s, 0.05f);
  Replay_BeginFrame(s, 999, kFrame);  // an open frame is saved too
  const std::vector<uint8_t> live(memory, memory + size);
  ASSERT_EQ(Replay_UnfixStream(s), 1);
  const std::vector<uint8_t> saved(memory, memory + size);
  EXPECT_NE(saved, live);
  ASSERT_EQ(Replay_FixStream(s, size), 1);
  EXPECT_EQ(std::vector<uint8_t>(memory, memory + size), live);

  // Moved to another place, the saved form fixes there and plays the same.
  uint8_t* moved = memory + 256 * 1024;
  std::memcpy(moved, saved.data(), size);
  REPLAY_STREAM* copy = reinterpret_cast<REPLAY_STREAM*>(moved);
  ASSERT_EQ(Replay_FixStream(copy, size), 1);
  EXPECT_EQ(Replay_GetFrameCount(copy), Replay_GetFrameCount(s));
  EXPECT_EQ(Replay_GetPlayPosition(copy), Replay_GetPlayPosition(s));

  // Damage: each refused whole, no byte written.
  struct CASE {
    const char* what;
    uint32_t offset, value;
  };
  const CASE cases[] = {
      {"data end past the block", 4, size + 100},
      {"ring start before the setup END", 8, 8},
      {"oldest outside the ring", 16, 0x7FFF0000u},
      {"a frame link into the setup area", 56, 200},
      {"seventeen key channels", 68, 17u << 24},
      {"the END record moved", 20, 0},
  };
  for (const CASE& c : cases) {
    std::memcpy(moved, saved.data(), size);
    std::memcpy(moved + c.offset, &c.value, 4);
    const std::vector<uint8_t> damaged(moved, moved + size);
    EXPECT_EQ(Replay_FixStream(copy, size), 0) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(moved, moved + size), damaged) << c.what;
  }
  std::memcpy(moved, saved.data(), size);
  EXPECT_EQ(Replay_FixStream(copy, size - 64), 0);  // the block is smaller than the stream
  // A record length that runs past the ring.
  std::memcpy(moved, saved.data(), size);
  uint32_t oldest;
  std::memcpy(&oldest, moved + 16, 4);
  const uint32_t at = 16 + oldest - 1;
  uint32_t header;
  std::memcpy(&header, moved + at, 4);
  header |= 0xFFF80000u;
  std::memcpy(moved + at, &header, 4);
  EXPECT_EQ(Replay_FixStream(copy, size), 0);
}

}  // namespace replay_stream_test
