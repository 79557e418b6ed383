#include <map>
#include <memory>
#include <random>
#include <set>

#include "tests/audio/voice/voice_fixture.h"

namespace voice_pool_test {
using namespace voice_fixture;

struct CALLS {
  std::vector<std::pair<int, int>> list;  // (voice index, code)
};
CALLS* calls = nullptr;
void Record(AUDIO_VOICE* v, int32_t code, uint32_t) {
  if (calls) calls->list.push_back({v->index, code});
}

class VoicePool : public VoiceTest {
 protected:
  void SetUp() override { Open(PLATFORM_AUDIO_MODE_NONE); }
  // A chain of n voices of one priority, holding the given set of n samples.
  AUDIO_VOICE* Take(int n, int priority) {
    samples.push_back(std::make_unique<std::vector<AUDIO_SAMPLE_DESC>>(n, sample->desc));
    AUDIO_SAMPLE_SET set{uint32_t(n), samples.back()->data()};
    return Audio_CreateVoiceList(&set, priority, -1, 0);
  }
  static int InUse() {
    int n = 0;
    for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) n += Audio_GetVoices()[i].in_use;
    return n;
  }
  std::unique_ptr<SAMPLE> sample{new SAMPLE(1, 44100, 64)};
  std::vector<std::unique_ptr<std::vector<AUDIO_SAMPLE_DESC>>> samples;
};

TEST_F(VoicePool, RefusalsChangeNothing) {
  EXPECT_EQ(Take(129, 5), nullptr);
  EXPECT_EQ(InUse(), 0);
  // 127 voices of priority 9 and a protected one of priority 0.
  AUDIO_VOICE* big = Take(127, 9);
  AUDIO_VOICE* guarded = Take(1, 0);
  ASSERT_TRUE(big && guarded);
  Audio_ProtectVoices(guarded);
  EXPECT_EQ(InUse(), 128);
  // Priority 8 may steal neither; nothing changes.
  EXPECT_EQ(Take(1, 8), nullptr);
  EXPECT_STRNE(Audio_GetLastError(), "");
  EXPECT_EQ(Audio_CountVoices(big), 127);
  EXPECT_TRUE(guarded->in_use && guarded->chain_head);
  // Priority 9 steals the big chain, but 129 voices are never given.
  EXPECT_EQ(Take(129, 9), nullptr);
  EXPECT_EQ(Audio_CountVoices(big), 127);
}

TEST_F(VoicePool, StealingByPriorityAndChainSize) {
  CALLS c;
  calls = &c;
  AUDIO_VOICE* low = Take(125, 1);
  AUDIO_VOICE* three = Take(3, 4);
  ASSERT_TRUE(low && three);
  Audio_ProtectVoices(low);
  Audio_SetVoiceCallback(three, &Record, 7);
  Audio_PlayVoices(three);
  // p + 1 is not stolen by p.
  EXPECT_EQ(Take(1, 3), nullptr);
  EXPECT_TRUE(c.list.empty());
  // Equal priority is stolen: one voice taken, two freed, one callback.
  const int head = three->index;
  AUDIO_VOICE* one = Take(1, 4);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->index, head);
  EXPECT_EQ(Audio_CountVoices(one), 1);
  ASSERT_EQ(c.list.size(), 1u);
  EXPECT_EQ(c.list[0], std::make_pair(head, AUDIO_VOICE_STOLEN));
  EXPECT_EQ(InUse(), 126);
  calls = nullptr;
}

TEST_F(VoicePool, StealsTheLowestPriorityThenTheShorterChain) {
  AUDIO_VOICE* a = Take(60, 3);
  AUDIO_VOICE* b = Take(2, 2);
  AUDIO_VOICE* c = Take(65, 2);
  AUDIO_VOICE* d = Take(1, 2);
  ASSERT_TRUE(a && b && c && d);
  EXPECT_EQ(InUse(), 128);
  const int d_index = d->index;
  AUDIO_VOICE* got = Take(1, 5);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->index, d_index);  // priority 2, the chain of one
  EXPECT_EQ(Audio_CountVoices(a), 60);
  EXPECT_EQ(Audio_CountVoices(b), 2);
}

// Random allocations, steals and frees against a model of the pool: every
// voice is in at most one chain, and a refused allocation changes nothing.
TEST_F(VoicePool, RandomRunAgainstAModel) {
  std::mt19937 rng(11);
  std::map<int, int> priority_of;  // head index -> priority
  for (int step = 0; step < 3000; ++step) {
    const int op = int(rng() % 3);
    if (op < 2) {
      const int n = 1 + int(rng() % 12), p = int(rng() % 6);
      std::vector<int> before(AUDIO_VOICE_COUNT);
      for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) before[i] = Audio_GetVoices()[i].in_use;
      AUDIO_VOICE* head = Take(n, p);
      if (!head) {
        for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) ASSERT_EQ(Audio_GetVoices()[i].in_use, before[i]) << step;
      } else {
        ASSERT_EQ(Audio_CountVoices(head), n);
      }
    } else {
      std::vector<AUDIO_VOICE*> heads;
      for (int i = 0; i < AUDIO_VOICE_COUNT; ++i)
        if (Audio_GetVoices()[i].in_use && Audio_GetVoices()[i].chain_head) heads.push_back(&Audio_GetVoices()[i]);
      if (!heads.empty()) Audio_FreeVoiceList(heads[rng() % heads.size()]);
    }
    if (samples.size() > 64) samples.erase(samples.begin(), samples.begin() + 32);
    // Every voice in use lies on exactly one chain from a head.
    std::vector<int> seen(AUDIO_VOICE_COUNT, 0);
    for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) {
      AUDIO_VOICE& v = Audio_GetVoices()[i];
      if (!v.in_use || !v.chain_head) continue;
      for (AUDIO_VOICE* p = &v; p; p = Audio_FindVoiceByIndex(p->next)) {
        ASSERT_TRUE(p->in_use);
        ASSERT_EQ(seen[p->index]++, 0) << "voice " << p->index << " in two chains, step " << step;
      }
    }
    for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) ASSERT_EQ(seen[i], Audio_GetVoices()[i].in_use) << step;
  }
  (void)priority_of;
}

TEST_F(VoicePool, RefusedSampleDescriptions) {
  struct CASE {
    const char* what;
    uint32_t kind, rate, loop_end;
    int outside;
  };
  const CASE cases[] = {
      {"kind above 10", 11, 44100, 0, 0},
      {"rate 0", 1, 0, 0, 0},
      {"loop end past the length", 1, 44100, 33, 0},
      {"data past its block", 1, 44100, 0, 1},
      {"xWMA without a decoder", 9, 44100, 0, 0},
      {"XMA without a decoder", 5, 44100, 0, 0},
  };
  for (const CASE& c : cases) {
    AUDIO_SAMPLE_DESC d = sample->desc;  // 64 bytes: 32 frames
    d.kind = c.kind;
    d.sample_rate = c.rate;
    d.loop_end = c.loop_end;
    if (c.outside) d.size = 0xFFFFFFF0u;
    AUDIO_SAMPLE_SET set{1, &d};
    EXPECT_EQ(Audio_CreateVoiceList(&set, 5, -1, 0), nullptr) << c.what;
    EXPECT_STRNE(Audio_GetLastError(), "") << c.what;
    EXPECT_EQ(InUse(), 0) << c.what;
  }
  AUDIO_SAMPLE_DESC d = sample->desc;
  d.kind = 9;
  AUDIO_SAMPLE_SET set{1, &d};
  Audio_CreateVoiceList(&set, 5, -1, 0);
  EXPECT_NE(std::string(Audio_GetLastError()).find("kind 9"), std::string::npos) << Audio_GetLastError();
  // With a decoding factory the kind is taken.
  PlatformAudio_SetVoiceFactory(&RecordingFactory);
  EXPECT_NE(Audio_CreateVoiceList(&set, 5, -1, 0), nullptr);
}

TEST_F(VoicePool, CreateVoiceListSetsEachVoiceFromItsSample) {
  AUDIO_SAMPLE_DESC two[2] = {sample->desc, sample->desc};
  two[1].sample_rate = 22050;
  AUDIO_SAMPLE_SET set{2, two};
  AUDIO_VOICE* head = Audio_CreateVoiceList(&set, 3, 1, 1);
  ASSERT_NE(head, nullptr);
  AUDIO_VOICE* second = Audio_GetSecondVoice(head);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->sample_rate, 22050u);
  EXPECT_EQ(head->send_level[1], 1.0f);
  EXPECT_EQ(head->send_level[0], 0.0f);
  EXPECT_TRUE(head->looping && second->looping);
  EXPECT_EQ(second->chain_head, 0);
  EXPECT_EQ(head->matrix[5][7], 1.0f);
  EXPECT_EQ(head->balance, 1.0f);
  EXPECT_EQ(head->max_distance, AUDIO_MAX_DISTANCE);
  CALLS c;
  calls = &c;
  Audio_SetVoiceCallback(head, &Record, 0);
  Audio_ReleaseAllVoices();
  EXPECT_EQ(c.list.size(), 1u);
  EXPECT_EQ(InUse(), 0);
  EXPECT_EQ(head->request, AUDIO_REQUEST_STOP);
  calls = nullptr;
}

TEST_F(VoicePool, AudioMemoryComesFromTheAudioBlockAligned) {
  ASSERT_NE(Audio_GetMutexHeap(), nullptr);
  void* a = Audio_AllocAudioMemory(1000, 0);
  void* b = Audio_AllocAudioMemory(AUDIO_MEMORY_BYTES, 0);  // more than is left
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 2048, 0u);
  EXPECT_EQ(b, nullptr);
  EXPECT_TRUE(Audio_GetMutexHeap()->Contains(a));
  Audio_FreeAudioMemory(a);
  EXPECT_NE(Audio_AllocAudioMemory(AUDIO_MEMORY_BYTES - 4096, 0), nullptr);
}

}  // namespace voice_pool_test
