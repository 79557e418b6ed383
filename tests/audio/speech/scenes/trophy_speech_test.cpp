// The trophy presenter over the scene package's speech list: phrases
// queued as the ceremony script queues them, spoken one after another
// into the mix, each phrase's lip-sync hand-over before its samples, its
// events once it has played, skips, the pending event, and no player
// without a set. The timer is a fake millisecond count stepped with the
// frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio/speech/scenes/trophy_speech.h"
#include "audio/speech/speech_names.h"
#include "engine/time/timer.h"
#include "tests/audio/speech/scenes/scene_fixture.h"
#include "tests/support/disk_audio.h"

namespace trophy_speech_test {
namespace {

using scene_fixture::SceneTest;

uint32_t g_ms = 1000;
uint32_t FakeTicks() { return g_ms; }

struct LOG {
  std::vector<std::string> entries;
  std::vector<uint32_t> lip_hashes;
  std::vector<size_t> lip_samples;  // rendered frames when handed over
  size_t rendered = 0;
};
LOG g_log;

class TEST_ALLOCATOR final : public SCENE_ALLOCATOR {
 public:
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t) override {
    ++live;
    aligned = alignment == 16;
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  }
  void Free(void* block, uint32_t) override {
    --live;
    std::free(block);
  }
  int live = 0;
  bool aligned = false;
};

int g_team = 0;

class TrophySpeech : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    g_ms = 1000;
    Util_SetTimerTickSource(&FakeTicks, 1);
    g_log = LOG{};
    services = {};
    services.ScriptBind_RaiseGameEvent = [](int32_t e) { g_log.entries.push_back("event " + std::to_string(e)); };
    services.Career_QueueLipSync = [](uint32_t hash) {
      g_log.lip_hashes.push_back(hash);
      g_log.lip_samples.push_back(g_log.rendered);
    };
    services.Arena_GetTeamSpeechNumber = [](const void*) { return 2; };
    Audio_SetServices(&services);
  }
  void TearDown() override {
    Audio_EndTrophySpeech();
    Util_SetTimerTickSource(nullptr, 0);
    SceneTest::TearDown();
  }
  // A frame of the ceremony: the player, then the stream world; the mono
  // samples rendered are kept.
  void Step() {
    g_ms += 16;
    Audio_UpdateTrophySpeech(0.016f);
    const std::vector<float> out = Frame(0.016f);
    for (size_t i = 0; i + 1 < out.size(); i += 2) mono.push_back(out[i]);
    g_log.rendered = mono.size();
  }
  void Run(int frames) {
    for (int f = 0; f < frames; ++f) Step();
  }
  // Three generic phrases as the script queues them, each with an event.
  void QueueCeremony() {
    Audio_ResetTrophySpeech();
    for (int32_t i = 0; i < 3; ++i) {
      ASSERT_EQ(Audio_QueueTrophyLine(300 + i, 0, -1), 1);
      Audio_SetTrophyPhraseEvent(900 + i);
    }
  }
  size_t RecordingOf(int32_t line) const {
    for (size_t n = 0; n < lines.size(); ++n)
      if (lines[n].set == SCENE_SET_DRAFT_PHRASES && lines[n].line == line) return n;
    return 0;
  }
  AUDIO_SERVICES services{};
  TEST_ALLOCATOR allocator;
  std::vector<float> mono;
};

TEST_F(TrophySpeech, WithoutAnySetThePlayerEndsItselfAndEveryOperationIsInert) {
  Load([](int32_t set) { return set < SCENE_SET_DRAFT_PHRASES; });
  Audio_StartTrophySpeech(&allocator);
  EXPECT_EQ(Audio_GetTrophySpeechPlayer(), nullptr);
  EXPECT_EQ(allocator.live, 0) << "the block went back";
  EXPECT_EQ(Audio_QueueTrophyLine(300, 0, -1), 0);
  EXPECT_EQ(Audio_IsTrophySpeaking(), 0);
  EXPECT_EQ(Audio_GetTrophySpeechRemaining(), 0.0f);
}

// A list whose row count runs past it is refused at bind: no set loads and
// the player ends itself, though every bank of the package is there.
TEST_F(TrophySpeech, ADamagedSpeechListLoadsNoSet) {
  Load(nullptr, 0.2f, [](PACKAGE_DESCRIPTION* p) {
    for (const PACKAGE_WRITER_ITEM& item : p->items)
      if (item.type_hash == SCENE_SPEECH_LIST_TYPE) p->blocks[0].data[item.offsets[0]] = 0xF0;
  });
  Audio_StartTrophySpeech(&allocator);
  EXPECT_EQ(Audio_GetTrophySpeechPlayer(), nullptr);
  EXPECT_EQ(allocator.live, 0);
}

TEST_F(TrophySpeech, ThreePhrasesSpeakInOrderEachHandedOverBeforeItsSamplesAndRaisingItsEventAfterward) {
  Load();
  Audio_StartTrophySpeech(&allocator);
  ASSERT_NE(Audio_GetTrophySpeechPlayer(), nullptr);
  EXPECT_TRUE(allocator.aligned);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(Audio_GetTrophySpeechPlayer()) % 16, 0u);
  QueueCeremony();
  Audio_StartTrophyLines(nullptr, nullptr);
  Step();
  EXPECT_TRUE(g_log.entries.empty()) << "no event when a phrase begins";
  std::vector<size_t> event_frames;
  for (int f = 0; f < 150 && (Audio_IsTrophySpeaking() || f < 20); ++f) {
    const size_t before = g_log.entries.size();
    Step();
    if (g_log.entries.size() > before) event_frames.push_back(mono.size());
  }
  Run(20);
  ASSERT_EQ(g_log.entries, (std::vector<std::string>{"event 900", "event 901", "event 902"})) << "each once";
  ASSERT_EQ(g_log.lip_hashes.size(), 3u);
  // Three sounding stretches, each phrase's tone, each handed over before
  // its first sample.
  const auto runs = scene_fixture::SoundingRuns(mono);
  ASSERT_EQ(runs.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g_log.lip_hashes[i], Audio_FormatSpeechLineName(SPEECH_NAME_GENERIC, 300 + i, 0, 0, 1));
    EXPECT_GT(scene_fixture::ToneLevel(mono, runs[i].first + 480, 4800, scene_fixture::ToneOf(RecordingOf(300 + i)),
                                       48000),
              0.05)
        << "stretch " << i << " is phrase " << i;
    EXPECT_LE(g_log.lip_samples[i], runs[i].first) << "phrase " << i << " handed over before its samples";
    // Raised once the phrase has played its 0.2 s from its hand-over.
    EXPECT_GE(event_frames[i], g_log.lip_samples[i] + size_t(0.2 * 48000) - 800) << "phrase " << i;
  }
}

// Through SDL's disk driver in real time: the file holds the three
// phrases' tones one after another, in the order queued.
TEST_F(TrophySpeech, TheDiskOutputHoldsTheThreePhrasesInOrder) {
  Util_SetTimerTickSource(nullptr, 0);
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open());
  Audio_InitSequenceStreams();
  Load();
  Audio_StartTrophySpeech(&allocator);
  QueueCeremony();
  Audio_StartTrophyLines(nullptr, nullptr);
  for (int f = 0; f < 150 && (Audio_IsTrophySpeaking() || f < 10); ++f) {
    Audio_UpdateTrophySpeech(1.0f / 60.0f);
    Frame(1.0f / 60.0f, false);
    usleep(16000);
  }
  for (int f = 0; f < 20; ++f) {
    Frame(1.0f / 60.0f, false);
    usleep(16000);
  }
  EXPECT_EQ(g_log.entries.size(), 3u);
  Audio_EndTrophySpeech();
  const std::vector<float> mix = disk.Close();
  mono.clear();
  for (size_t i = 0; i + 1 < mix.size(); i += 2) mono.push_back(mix[i]);
  const auto runs = scene_fixture::SoundingRuns(mono);
  ASSERT_EQ(runs.size(), 3u) << "three phrases, one after another";
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_GT(scene_fixture::ToneLevel(mono, runs[i].first + 480, 4800, scene_fixture::ToneOf(RecordingOf(300 + i)),
                                       48000),
              0.05)
        << "stretch " << i << " is phrase " << i;
}

TEST_F(TrophySpeech, ASkippedPhraseRaisesNoneAndThePendingEventFollowsTheEndCallback) {
  Load();
  Audio_StartTrophySpeech(&allocator);
  QueueCeremony();
  Audio_SetTrophyPendingEvent(77);
  Audio_StartTrophyLines(nullptr, nullptr);
  Run(2);
  ASSERT_EQ(g_log.lip_hashes.size(), 1u);
  Audio_SkipTrophyPhrase(nullptr, nullptr);
  for (int f = 0; f < 150 && g_log.lip_hashes.size() < 3; ++f) Step();
  ASSERT_EQ(g_log.lip_hashes.size(), 3u) << "the phrases after the skip still speak";
  // The last phrase skipped with an end callback: the callback, then the
  // pending event, in one frame.
  Audio_SkipTrophyPhrase([](void*) { g_log.entries.push_back("end"); }, nullptr);
  Run(30);
  EXPECT_EQ(g_log.entries, (std::vector<std::string>{"event 901", "end", "event 77"}));
}

TEST_F(TrophySpeech, TeamAndPlayerLinesNeedTheirRecordAndAFullSequenceRefuses) {
  Load();
  Audio_StartTrophySpeech(&allocator);
  Audio_ResetTrophySpeech();
  EXPECT_EQ(Audio_QueueTrophyTeamLine(5030, nullptr, 0, -1), 0);
  EXPECT_EQ(Audio_GetTrophySpeechPlayer()->prepared.count, 0);
  EXPECT_EQ(Audio_QueueTrophyTeamLine(5030, &g_team, 0, -1), 1) << "team speech number 2";
  EXPECT_EQ(Audio_QueueTrophyPlayerPhrase(5011, 4, 0, -1), 1);
  EXPECT_EQ(Audio_QueueTrophyPlayerPhrase(5011, 40, 0, -1), 0) << "no such prospect";
  while (Audio_GetTrophySpeechPlayer()->prepared.count < AUDIOSTREAM_SEQUENCE_SEGMENTS)
    ASSERT_EQ(Audio_QueueTrophyLine(302, 0, -1), 1);
  EXPECT_EQ(Audio_QueueTrophyLine(302, 0, -1), 0);
  // Starting twice without a reset does nothing the second time.
  Audio_StartTrophyLines(nullptr, nullptr);
  EXPECT_TRUE(Audio_IsTrophySpeaking());
  Audio_StopTrophySpeech();
  Audio_StartTrophyLines(nullptr, nullptr);
  EXPECT_FALSE(Audio_IsTrophySpeaking());
}

}  // namespace
}  // namespace trophy_speech_test
