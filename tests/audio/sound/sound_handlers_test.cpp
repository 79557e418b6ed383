#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "audio/sound/sound_handlers.h"
#include "audio/system/audio_modules.h"
#include "audio/sound/voice.h"
#include "engine/resource/resource_lookup.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/audio/sound_set_writer.h"

namespace sound_handlers_test {
using namespace voice_fixture;
using package_test::PACKAGE_FILES;
using package_test::TEST_HEAP;

SOUND_SET_SOUND Tone(const char* name, uint32_t rate, uint32_t channels) {
  SOUND_SET_SOUND s;
  s.name = name;
  s.synth = SOUND_SYNTH_TONE;
  s.seconds = 0.25f;
  s.rate = rate;
  s.channels = channels;
  s.pitch = 1000.0f;
  return s;
}

// A stored set and its PCM copied into the window, as a package holds them.
struct STORED {
  std::vector<uint8_t> set, samples;
  explicit STORED(const SOUND_SET_SOUND& s) {
    samples = SoundSetWriter_Synthesize(s);
    set = SoundSetWriter_SampleSet(s, 0, uint32_t(samples.size()));
  }
};

TEST(SampleSets, BindAndUnbindGiveBackTheStoredBytes) {
  for (const SOUND_SET_SOUND& s : {Tone("a_01", 22050, 1), Tone("b_01", 44100, 2)}) {
    STORED st(s);
    const std::vector<uint8_t> before = st.set;
    ASSERT_EQ(Audio_CheckSampleSet(st.set.data(), uint32_t(st.set.size()), uint32_t(st.samples.size())), 1);
    Audio_FixUpSampleSet(st.set.data(), st.samples.data());
    const auto* data = reinterpret_cast<const AUDIO_SOUND_DATA*>(st.set.data());
    ASSERT_EQ(data->count, 1u);
    const AUDIO_SAMPLE_DESC& d = data->samples.get()[0];
    EXPECT_EQ(d.data.get(), st.samples.data());
    EXPECT_EQ(d.size, st.samples.size());
    EXPECT_EQ(d.sample_rate, s.rate);
    EXPECT_EQ(d.kind, s.channels == 2 ? 4u : 1u);
    EXPECT_NEAR(Audio_GetSampleSetDuration(&(const AUDIO_SAMPLE_SET&)Audio_GetSampleSet(data)), 0.25f, 1e-4f);
    Audio_UnfixSampleSet(st.set.data(), st.samples.data());
    EXPECT_EQ(st.set, before);
  }
}

TEST(SampleSets, DamagedSetsAreRefused) {
  struct CASE {
    const char* what;
    size_t at;
    uint32_t value;
    int bytes;  // 4 or 2
  };
  const CASE cases[] = {
      {"no descriptions", 0, 0, 4},          {"more than the voices", 0, 129, 4},
      {"two descriptions in room for one", 0, 2, 4}, {"null pointer", 4, 0, 4},
      {"pointer past the set", 4, 200, 4},    {"pointer onto the head", 4, 1, 4},
      {"unknown kind", 8, 11, 4},             {"data past the samples", 8 + 12, 1, 4},
      {"size past the samples", 8 + 16, 0x7FFFFFFF, 4}, {"buffers counted", 8 + 22, 3, 2},
  };
  STORED st(Tone("a_01", 22050, 1));
  EXPECT_EQ(Audio_CheckSampleSet(st.set.data(), 7, uint32_t(st.samples.size())), 0);
  for (const CASE& c : cases) {
    std::vector<uint8_t> set = st.set;
    std::memcpy(set.data() + c.at, &c.value, size_t(c.bytes));
    EXPECT_EQ(Audio_CheckSampleSet(set.data(), uint32_t(set.size()), uint32_t(st.samples.size())), 0) << c.what;
  }
}

// A package written by the sound set writer, loaded with the audio
// handlers and blocks from the audio heap, played and unloaded.
class SoundPackage : public VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL);
    Audio_ResetSlotLists();
    Audio_FillFreeLists();
    Audio_GetResourceHandlerInstance()->Init();
    PACKAGE_DESCRIPTION d = SoundSetWriter_Package({Tone("tone_01", 22050, 1), Tone("wide_01", 44100, 2)});
    // A third item whose set is damaged: refused, the others stay bound.
    PACKAGE_WRITER_ITEM bad = d.items[0];
    bad.name_hash = SoundSetWriter_NameHash("bad_01");
    bad.offsets[0] = uint32_t(d.blocks[0].data.size());
    std::vector<uint8_t> broken = SoundSetWriter_SampleSet(Tone("bad_01", 22050, 1), 0, 1u << 30);
    d.blocks[0].data.insert(d.blocks[0].data.end(), broken.begin(), broken.end());
    d.items.push_back(bad);
    std::sort(d.items.begin(), d.items.end(),
              [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("sounds.iff", file);
    loaded = Util_LoadContext(&context, kName, package_test::Path("sounds.iff").c_str(), 0, &heap.list, nullptr,
                              work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__);
  }
  void TearDown() override {
    if (context.InUse()) context.Unload();
    KZAUDIO_RESOURCEHANDLER_INSTANCE* i = Audio_GetResourceHandlerInstance();
    i->sound.Unlink();
    i->stream_bank.Unlink();
    i->permanent.Unlink();
    i->temporary.Unlink();
    VoiceTest::TearDown();
  }
  static constexpr uint32_t kName = 0x50D5u;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  int loaded = -1;
};

TEST_F(SoundPackage, ItsSoundsPlayAndAPausedVoiceDoesNotHoldTheUnload) {
  EXPECT_EQ(loaded, 0);  // one item refused: the load reports it
  ASSERT_TRUE(context.InUse());
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = context.FindItem(SoundSetWriter_NameHash("tone_01"), AUDIO_SOUND_RESOURCE_TYPE, &holder);
  ASSERT_NE(item, nullptr);
  AUDIO_SOUND* tone = Audio_LoadSound(&context, item, 0, nullptr, nullptr);
  ASSERT_NE(tone, nullptr);
  ASSERT_NE(tone->data, nullptr);
  const AUDIO_SAMPLE_DESC& d = tone->data->samples.get()[0];
  EXPECT_EQ(d.sample_rate, 22050u);
  // The PCM lives in the audio heap's block.
  EXPECT_NE(Audio_GetMutexHeap(), nullptr);

  SOUND_VOICE* e = Audio_StartSoundVoice(tone, 0, -1, 1);
  ASSERT_NE(e, nullptr);
  Audio_SetSoundVoiceVolume(e, 1.0f);
  Audio_PlaySoundVoice(e);
  Service(0.0f);
  const std::vector<float> out = Render(2205);
  double sum = 0;
  for (float v : out) sum += double(v) * v;
  EXPECT_GT(std::sqrt(sum / double(out.size())), 0.05);

  // Paused, its buffers stay queued; the unload stops it and returns.
  Audio_PauseVoiceHandle(e->voice);
  Service(0.0f);
  EXPECT_GT(d.use_count, 0);
  EXPECT_EQ(context.Unload(), 1);
  EXPECT_EQ(e->voice, nullptr);
  Audio_UpdateSounds(0.0f);
  EXPECT_EQ(Audio_GetActiveSlotList()->next, Audio_GetActiveSlotList());
}

}  // namespace sound_handlers_test

namespace sound_handlers_test {

TEST(FilterTable, TheNamedTableIsHeldWhileBoundAndAShortOneRefused) {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 16);
  KZRESOURCEHANDLER_SENTINEL handlers;
  AUDIOFILTER_RESOURCE_HANDLER filter;
  filter.LinkFront(&handlers);
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  b.data.assign(16 + 4 + 8064 + 16, 0);
  b.data[0] = 1;           // the table: one entry
  b.data[16 + 4 + 8064] = 9;  // a second item claiming nine entries
  d.blocks = {b};
  d.items = {{AUDIOFILTER_TABLE_NAME, AUDIOFILTER_RESOURCE_TYPE, {0}, {}, 0},
             {AUDIOFILTER_TABLE_NAME + 1, AUDIOFILTER_RESOURCE_TYPE, {16 + 4 + 8064}, {}, 0}};
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("filters.iff", file);
  KZSTATICCONTEXT context;
  EXPECT_EQ(context.Load(0xF17u, package_test::Path("filters.iff").c_str(), &heap.list, nullptr, &handlers, nullptr,
                         work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__),
            0);
  ASSERT_NE(Audio_GetFilterTable(), nullptr);
  uint32_t count = 0;
  std::memcpy(&count, Audio_GetFilterTable(), 4);
  EXPECT_EQ(count, 1u);
  context.Unload();
  EXPECT_EQ(Audio_GetFilterTable(), nullptr);
  filter.Unlink();
}

}  // namespace sound_handlers_test
