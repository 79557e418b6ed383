// The commentary package as kzspeech writes it (here with made-up tones
// in place of the synthesiser's recordings), loaded through the package
// loader with the index handler: its lookups attached to the commentary
// slots, a generic line asked as a rule native asks it heard from the
// bank file, a team line by the league's team id, and a package whose
// index was damaged refused at bind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "audio/crowd/crowd_loop_set.h"
#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handle.h"
#include "audio/sound/sound_handlers.h"
#include "audio/speech/commentary_player.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/commentary_speech.h"
#include "audio/speech/crowd_chatter.h"
#include "audio/speech/speech_cache.h"
#include "audio/speech/speech_index.h"
#include "audio/speech/speech_lookup.h"
#include "audio/speech/take_selectors.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_system.h"
#include "audio/system/response_resources.h"
#include "engine/math/random.h"
#include "engine/thread/async_thread.h"
#include "league/game_mode/settings/game_settings.h"
#include "platform/audio/audio_device.h"
#include "tests/audio/crowd/crowd_loop_fixture.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/package_test_fixture.h"
#include "tools/audio/speech_content_writer.h"

namespace commentary_package_test {
namespace {

using voice_fixture::VoiceTest;

constexpr uint32_t kContext = 0xC0FFEEu;
int g_team = 0;

class CommentaryPackage : public VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    Audio_InitMixBuses();
    Audio_GetResourceHandlerInstance()->Init();
    index_handler.LinkFront(&handlers);
    cache_handler.LinkFront(&handlers);
    Audio_GetRawDataHandler()->LinkFront(&handlers);
    Util_GetGameRandomGenerator().Seed(2);
    Audio_GetMatchSoundRandom().Seed(2);
    Util_SeedRandom(1);
    GameMode_SetPlayType(0);
  }
  void TearDown() override {
    Audio_StopCommentary();
    Audio_DetachCommentarySpeech();
    // A load refused part-way keeps what it bound until it is unloaded.
    if (context.IsLinked())
      Util_UnloadContextByHash(kContext);
    else
      context.Unload();
    index_handler.Unlink();
    cache_handler.Unlink();
    Audio_GetRawDataHandler()->Unlink();
    KZAUDIO_RESOURCEHANDLER_INSTANCE* i = Audio_GetResourceHandlerInstance();
    i->sound.Unlink();
    i->stream_bank.Unlink();
    i->permanent.Unlink();
    i->temporary.Unlink();
    Audio_SetServices(nullptr);
    Audio_ResetFades();
    VoiceTest::TearDown();
  }
  // Each recording a tone of its own pitch, a fifth of a second long.
  void Write(int damage_index) {
    const std::vector<SPEECH_CONTENT_LINE> lines = SpeechContent_Lines();
    std::vector<std::vector<uint8_t>> pcm(lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
      const uint32_t frames = SPEECH_CONTENT_RATE / 5;
      pcm[n].resize(frames * 2);
      for (uint32_t i = 0; i < frames; ++i) {
        const int16_t v =
            int16_t(std::lround(12000.0 * std::sin(2.0 * 3.14159265358979 * (180.0 + 7.0 * n) * i / SPEECH_CONTENT_RATE)));
        std::memcpy(pcm[n].data() + i * 2, &v, 2);
      }
    }
    std::vector<uint8_t> bank, file;
    PACKAGE_DESCRIPTION p = SpeechContent_Package(lines, pcm, &bank, package_test::Path("commentary.bnk"));
    if (damage_index)
      for (const PACKAGE_WRITER_ITEM& item : p.items)
        if (item.type_hash == 0x2AA494E0u) p.blocks[0].data[item.offsets[0] + 25] = 200;  // B records
    ASSERT_TRUE(PackageWriter_Build(p, &file));
    files.Add("commentary.bnk", bank);
    files.Add("commentary.iff", file);
    loaded = Util_LoadContext(&context, kContext, package_test::Path("commentary.iff").c_str(), 0, &heap.list,
                              &handlers, work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__);
  }
  // The whole package written and loaded, its speech attached and the
  // commentary started in mono at the recordings' rate.
  void Start() {
    Write(0);
    ASSERT_EQ(loaded, 1);
    ASSERT_TRUE(Audio_AttachCommentarySpeech(kContext));
    const AUDIO_STREAM_FORMAT mono = {1, SPEECH_CONTENT_RATE, 0, 1};
    Audio_StartCommentary(&mono);
  }
  // pull: mix here; else the device mixes on its own thread.
  std::vector<float> Frame(float dt = 1.0f / 60.0f, bool pull = true) {
    Audio_UpdateCommentaryPlayers(dt);
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateFades(dt);
    Audio_UpdateStreams();
    GiveReadTime(Audio_GetCommentaryPlayer()->stream.audio);
    Util_GetGlobalAsyncThread()->Update();
    Service(dt);
    if (!pull) return {};
    return Render(uint32_t(std::lround(dt * PLATFORM_AUDIO_MIX_RATE)));
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZRESOURCEHANDLER_SENTINEL handlers;
  SPEECHINDEX_NEW_RESOURCE_HANDLER index_handler;
  SPEECHPREBUILTCACHE_RESOURCE_HANDLER cache_handler;
  KZSTATICCONTEXT context;
  int loaded = -1;
};

TEST_F(CommentaryPackage, AGenericLineIsHeardFromTheBankAndATeamLineByItsId) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Audio_IsCommentaryEnabled());

  ASSERT_EQ(Audio_PlayGenericLine(7003, -1, -1, -1, -1), 1);
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  ASSERT_TRUE(SEQUENCE_STREAM::IsBusy(&p->stream));
  EXPECT_EQ(p->stream.sequence.segments[0].line_id, 7003);
  // Team 4's recording through the mapping table, queued behind it.
  static AUDIO_SERVICES s{};
  s.Overlay_GetSubjectObject = [](int32_t id) -> const void* { return id == 1261 ? &g_team : nullptr; };
  s.Team_GetId = [](const void*) { return 4; };
  Audio_SetServices(&s);
  ASSERT_EQ(Audio_PlayTeamLine(SPEECH_CONTENT_TEAM_LINE, 1261, COMMENTARY_TEAM_OPTIONS{100, 0, -1, 0, 0}), 1);
  ASSERT_EQ(p->queue_count, 1);
  const AUDIOSTREAM_SEGMENT& team = p->Queued(0)->sequence.segments[0];
  EXPECT_NEAR(team.range.seconds, 0.2f, 1e-4);

  double energy = 0;
  int frames = 0;
  for (; frames < 120 && Audio_IsCommentaryBusy(); ++frames)
    for (float v : Frame()) energy += double(v) * v;
  EXPECT_FALSE(Audio_IsCommentaryBusy());
  // Both lines, one after the other; reads finish on their own thread.
  EXPECT_GE(frames / 60.0, 0.4);
  EXPECT_LT(frames / 60.0, 1.5);
  EXPECT_GT(energy, 1.0);
  EXPECT_EQ(Audio_GetStreamStarveCount(&p->stream.audio), 0u);
}

// Through SDL's disk driver: the file holds both lines, the second (its
// bus turned down while it plays) at that bus's level.
TEST_F(CommentaryPackage, TheDiskDriverHoldsBothLinesAtTheCommentaryVoiceLevel) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  Audio_InitSequenceStreams();
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(Audio_PlayGenericLine(7003, 1, -1, 0, -1), 1);
  ASSERT_EQ(Audio_PlayGenericLine(7004, 1, -1, 0, -1), 1);
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  float level[2] = {0, 0};
  for (int f = 0; f < 240 && Audio_IsCommentaryBusy(); ++f) {
    const int32_t second = p->queue_count == 0;
    Audio_SetBusLevel(Audio_GetCommentaryVoiceBus(), second ? 0.5f : 1.0f);
    Frame(1.0f / 60.0f, false);
    if (SEQUENCE_STREAM::IsBusy(&p->stream)) level[second] = p->stream.effective;
    usleep(17000);  // the device mixes in real time
  }
  EXPECT_FALSE(Audio_IsCommentaryBusy());
  for (int f = 0; f < 10; ++f) {
    Frame(1.0f / 60.0f, false);
    usleep(17000);
  }
  Audio_StopCommentary();
  const std::vector<float> mix = disk.Close();  // the device closed: the file is complete

  // The lines' tones, a fifth of a second each at 48 kHz stereo: the
  // sounding frames, and the peaks of the first and the last tenth.
  std::vector<float> sounding;
  for (size_t i = 0; i + 1 < mix.size(); i += 2)
    if (std::fabs(mix[i]) > 1e-4f || std::fabs(mix[i + 1]) > 1e-4f) sounding.push_back(std::fabs(mix[i]));
  ASSERT_GT(sounding.size(), size_t(48000 * 3 / 10)) << "both lines reached the file";
  double first = 0, last = 0;
  for (size_t i = 0; i < 4800; ++i) first = std::max(first, double(sounding[i + 960]));
  for (size_t i = sounding.size() - 4800 - 960; i < sounding.size() - 960; ++i) last = std::max(last, double(sounding[i]));
  ASSERT_GT(level[1], 0.0f);
  EXPECT_NEAR(last / first, Audio_MapLevel(level[1]) / Audio_MapLevel(level[0]), 0.08);
}

// The package's cache answers its line from memory, and the next request
// hears the other take once the reader thread has brought it in.
TEST_F(CommentaryPackage, TheCachedLineStartsFromMemoryWithANewTakeEachTime) {
  ASSERT_NO_FATAL_FAILURE(Start());
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  std::vector<std::vector<uint8_t>> data;
  const SPEECH_PREBUILT_CACHE* cache = nullptr;
  for (SPEECH_LOOKUP* l = Audio_GetOwnSpeechLookup(0)->children; l; l = l->next)
    if (auto* found = dynamic_cast<SPEECH_PREBUILT_CACHE*>(l)) cache = found;
  ASSERT_NE(cache, nullptr) << "the package's cache is bound and attached";
  for (int use = 0; use < 3; ++use) {
    ASSERT_EQ(Audio_PlayGenericLine(SPEECH_CONTENT_CACHED_LINE, -1, -1, 0, -1), 1);
    const AUDIOSTREAM_SEGMENT& g = p->stream.sequence.segments[0];
    ASSERT_EQ(g.kind, AUDIOSTREAM_SEGMENT_BUFFER) << "a resident line, use " << use;
    data.emplace_back(static_cast<const uint8_t*>(g.data), static_cast<const uint8_t*>(g.data) + g.size);
    // The immediate slot keeps the line until the next one takes it; the
    // refill (read on its thread) is copied in after that.
    ASSERT_EQ(Audio_PlayGenericLine(7003, 1, -1, 0, -1), 1);
    for (int f = 0; f < 4000; ++f) {
      Frame();
      Audio_UpdateSpeechCaches();
      if (!Audio_IsCommentaryBusy() && cache->GetReadState() == SPEECH_CACHE_IDLE && !cache->Entry(0)->refill) break;
      usleep(200);
    }
    ASSERT_FALSE(Audio_IsCommentaryBusy());
    ASSERT_EQ(cache->Entry(0)->refill, 0);
  }
  EXPECT_NE(data[0], data[1]) << "the second take";
  EXPECT_EQ(data[0], data[2]) << "and back to the first";
}

// The rules' calls: the quarter's two parts join one open sequence and play
// only when it closes, a free number is picked from the engine's generator
// (the game's is untouched: what is said changes no play), a variant the
// lookup lacks asks for nothing, and a call with no sequence open plays at
// once.
TEST_F(CommentaryPackage, QueuedCallsJoinTheOpenSequenceAndLeaveTheGamesGeneratorAlone) {
  ASSERT_NO_FATAL_FAILURE(Start());
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  ASSERT_TRUE(p);
  const RANDOM_GENERATOR game = Util_GetGameRandomGenerator();

  EXPECT_FALSE(Audio_IsCommentarySequenceOpen());
  Audio_OpenCommentarySequence();
  EXPECT_TRUE(Audio_IsCommentarySequenceOpen());
  EXPECT_EQ(Audio_QueueCommentaryLine(SPEECH_CONTENT_QUARTER_LINE, -1, -1, 8, 0), 1);
  EXPECT_EQ(Audio_QueueCommentaryLine(SPEECH_CONTENT_QUARTER_LINE, 2, -1, 9, 0), 1);
  EXPECT_EQ(Audio_QueueCommentaryLine(SPEECH_CONTENT_QUARTER_LINE, -1, -1, 3, 0), 0) << "no such variant";
  EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(&p->stream)) << "nothing plays while the sequence is open";
  Audio_CloseCommentarySequence();
  EXPECT_FALSE(Audio_IsCommentarySequenceOpen());
  ASSERT_TRUE(SEQUENCE_STREAM::IsBusy(&p->stream));
  ASSERT_EQ(p->stream.sequence.count, 2);
  EXPECT_EQ(p->stream.sequence.segments[0].line_id, SPEECH_CONTENT_QUARTER_LINE);
  EXPECT_EQ(p->stream.sequence.segments[1].line_id, SPEECH_CONTENT_QUARTER_LINE);

  // No sequence open: the call is a sequence of its own, queued behind.
  EXPECT_EQ(Audio_QueueCommentaryLine(SPEECH_CONTENT_MADE_LINE, 2, -1, 4, 0), 1);
  EXPECT_FALSE(Audio_IsCommentarySequenceOpen());
  EXPECT_EQ(p->queue_count, 1);
  EXPECT_EQ(std::memcmp(&game, &Util_GetGameRandomGenerator(), sizeof game), 0);
}

// What the presentation waits on: the commentary speaks for its committed
// lines' lengths on the frames' clock, whether or not the device has played
// them (here it plays nothing: no frame is rendered).
// Every draw the match's sounds take comes from their own generator, never
// the game's: those draws fall when a line ends or a loop restarts, moments
// that follow the machine, so the game's record stays byte for byte while
// each site's pick still follows the sounds' seed.
std::string g_report;
TEST_F(CommentaryPackage, EveryMatchSoundDrawLeavesTheGamesGeneratorAlone) {
  ASSERT_NO_FATAL_FAILURE(Start());
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  ASSERT_TRUE(p);
  SPEECH_PREBUILT_CACHE* cache = nullptr;
  for (SPEECH_LOOKUP* l = Audio_GetOwnSpeechLookup(0)->children; l; l = l->next)
    if (auto* found = dynamic_cast<SPEECH_PREBUILT_CACHE*>(l)) cache = found;
  ASSERT_NE(cache, nullptr);
  crowd_loop_fixture::TEST_LOOP loops[AUDIO_CROWD_LOOP_COUNT];
  CROWD_LOOP* table[AUDIO_CROWD_LOOP_COUNT];
  for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i) table[i] = &loops[i];
  Audio_StartCrowdLoops(table);
  Audio_SetCommentaryReport([](const char* text) { g_report = text; });

  struct ROW {
    const char* site;
    std::function<int64_t()> draw;
  };
  const ROW rows[] = {
      {"commentary variant pick",
       [] {
         Audio_ClearCommentary();
         g_report.clear();
         if (!Audio_PlayEitherVariantLine(7002, 1)) return int64_t(-1);
         const size_t at = g_report.rfind("variant ");
         return at == std::string::npos ? int64_t(-2) : int64_t(std::atoi(g_report.c_str() + at + 8));
       }},
      {"take pick", [] { return int64_t(Audio_FindTakeSelector(8030)(8030)); }},
      {"random pause",
       [p] {
         Audio_ClearCommentary();
         Audio_OpenCommentarySequence();
         if (!p->pending) return int64_t(-1);
         Audio_AppendCommentaryRandomPause(0.1f, 0.9f);
         const AUDIOSTREAM_SEQUENCE& q = p->pending->sequence;
         const int64_t gap = q.count ? int64_t(std::lround(q.segments[q.count - 1].gap_seconds * 1e6f)) : -2;
         Audio_CloseCommentarySequence();
         return gap;
       }},
      {"crowd loop peak",
       [&loops] {
         Audio_SwellCrowdLoop(0, 0, 0, 10, 90, 100, 100, 100, 0.0f, 0.0f);
         return int64_t(std::lround(loops[0].parameters[CROWD_LOOP_VOLUME].curve.points[1][1] * 1e6f));
       }},
      {"chatter interval", [] { return int64_t(std::lround(Audio_DrawChatterInterval() * 1e6f)); }},
      {"speech cache begin",
       [cache] {
         cache->BeginGame();
         return int64_t(cache->Entry(0)->current);
       }},
      {"lookup take on the match's generator",
       [] {
         int32_t take = 0;
         return Audio_GetSpeechLookup(0)->PickTake(SPEECH_CONTENT_POINTS_LINE, 0, &take, 1, INT32_MIN, INT32_MAX)
                    ? int64_t(take)
                    : int64_t(-1);
       }},
  };
  for (const ROW& row : rows) {
    std::set<int64_t> picks;
    int64_t first = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      Audio_GetMatchSoundRandom().Seed(seed);
      const RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
      const RANDOM_GENERATOR sounds = Audio_GetMatchSoundRandom();
      const int64_t pick = row.draw();
      EXPECT_EQ(std::memcmp(&game, &Util_GetGameRandomGenerator(), sizeof game), 0) << row.site << " seed " << seed;
      EXPECT_NE(std::memcmp(&sounds, &Audio_GetMatchSoundRandom(), sizeof sounds), 0)
          << row.site << " draws from the sounds' own generator";
      EXPECT_GE(pick, 0) << row.site;
      if (seed == 1) first = pick;
      picks.insert(pick);
    }
    EXPECT_GE(picks.size(), 2u) << row.site << ": the pick follows the sounds' seed";
    Audio_GetMatchSoundRandom().Seed(1);
    EXPECT_EQ(row.draw(), first) << row.site << ": the same seed, the same pick";
  }
  Audio_SetCommentaryReport(nullptr);
  Audio_StopCrowdLoops();
}

TEST_F(CommentaryPackage, TheCommentarySpeaksForItsLinesLengthsOnTheFramesClock) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_FALSE(Audio_IsCommentarySpeaking());
  ASSERT_EQ(Audio_QueueCommentaryLine(SPEECH_CONTENT_MADE_LINE, 1, -1, 3, 0), 1);
  ASSERT_EQ(Audio_QueueCommentaryLine(SPEECH_CONTENT_MISS_LINE, 1, -1, 0, 0), 1);
  // Two recordings of a fifth of a second each.
  EXPECT_NEAR(Audio_GetCommentarySpeakingLeft(), 0.4f, 1e-4f);
  int32_t frames = 0;
  while (Audio_IsCommentarySpeaking() && frames < 600) {
    Audio_UpdateCommentaryPlayers(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 24);
  EXPECT_TRUE(Audio_IsCommentaryBusy()) << "the device has played none of it";
  Audio_ClearCommentary();
  EXPECT_EQ(Audio_GetCommentarySpeakingLeft(), 0.0f);
}

TEST_F(CommentaryPackage, ADamagedIndexIsRefusedAndNothingIsAttached) {
  Write(1);
  EXPECT_EQ(loaded, 0) << "the index item is refused";
  EXPECT_FALSE(Audio_AttachCommentarySpeech(kContext));
  EXPECT_FALSE(Audio_IsCommentarySpeechAttached());
  EXPECT_FALSE(Audio_GetSpeechLookup(0)->GetLine(7003, 0, 1, nullptr));
}

}  // namespace
}  // namespace commentary_package_test
