#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "audio/sound/voice.h"
#include "audio/system/audio_modules.h"
#include "audio/system/audio_services.h"
#include "engine/resource/resource_registry.h"
#include "engine/time/timer.h"
#include "tests/audio/voice/voice_fixture.h"

namespace sound_slots_test {
using namespace voice_fixture;

uint32_t fake_ms = 1;
uint32_t FakeTicks() { return fake_ms; }

// A package that answers its one sound item's data at once.
class SOUND_CONTEXT final : public KZRESOURCECONTEXT {
 public:
  RESOURCE_ITEM item{0x5EEDu, AUDIO_SOUND_RESOURCE_TYPE, 0, {0}};
  AUDIO_SOUND_DATA* set = nullptr;
  uint32_t items = 1;
  int Unload() override { return 1; }
  int Load(const KZLOAD_REQUEST&) override { return 0; }
  uint32_t GetItemCount() override { return items; }
  RESOURCE_ITEM* FindItem(uint32_t name, uint32_t type, KZRESOURCECONTEXT** out) override {
    if (name != item.name_hash || type != item.type_hash) return nullptr;
    if (out) *out = this;
    return &item;
  }
  void* GetData(RESOURCE_ITEM* it, uint32_t kind, uint32_t, KZRESOURCE_DATA_CALLBACK callback,
                uintptr_t user) override {
    if (callback) callback(set, kind, this, it, user);
    return set;
  }
};

int CountList(AUDIO_SOUND* head) {
  int n = 0;
  for (AUDIO_SOUND* s = head->next; s != head; s = s->next) ++n;
  return n;
}
bool OnList(AUDIO_SOUND* head, const AUDIO_SOUND* slot) {
  for (AUDIO_SOUND* s = head->next; s != head; s = s->next)
    if (s == slot) return true;
  return false;
}
int VoiceCount(AUDIO_SOUND* slot) {
  int n = 0;
  for (SOUND_VOICE_LINK* e = slot->voices.next; e != &slot->voices; e = e->next) ++n;
  return n;
}

class SoundSlots : public VoiceTest {
 protected:
  void SetUp() override {
    Util_SetTimerTickSource(&FakeTicks, 1);
    Open(PLATFORM_AUDIO_MODE_NONE);
    Audio_ClearSoundClock();
    Audio_ResetSlotLists();
    Audio_FillFreeLists();
    sample.reset(SAMPLE::Sine(22050, 440.0f, 22050 * 2));  // 2 s
    data = {1, &sample->desc};
    context.set = &data;
  }
  void TearDown() override {
    Audio_StopSounds(nullptr);
    sample->desc.use_count = 0;
    Audio_StopSounds(nullptr);
    Audio_SetServices(nullptr);
    VoiceTest::TearDown();
    Util_SetTimerTickSource(nullptr, 0);
  }
  AUDIO_SOUND* Load() { return Audio_LoadSound(&context, &context.item, 0, nullptr, nullptr); }
  SOUND_VOICE* Start(AUDIO_SOUND* s, int loop = 0) {
    SOUND_VOICE* e = Audio_StartSoundVoice(s, 0, -1, loop);
    Audio_PlaySoundVoice(e);
    return e;
  }
  std::unique_ptr<SAMPLE> sample;
  AUDIO_SOUND_DATA data{};
  SOUND_CONTEXT context;
};

TEST_F(SoundSlots, LoadFillsTheSlotAndTheDataReadyCallbackRuns) {
  static AUDIO_SOUND* seen = nullptr;
  AUDIO_SOUND* s = Audio_LoadSound(
      &context, &context.item, 0, [](AUDIO_SOUND* slot, uint32_t kind, KZRESOURCECONTEXT*, RESOURCE_ITEM*, void* d) {
        seen = slot;
        EXPECT_EQ(kind, AUDIO_SOUND_DATA_KIND);
        EXPECT_EQ(d, reinterpret_cast<void*>(7));
      },
      reinterpret_cast<void*>(7));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(seen, s);
  EXPECT_TRUE(s->IsLoaded());
  EXPECT_EQ(s->data, &data);
  EXPECT_EQ(s->owner, &context);
  EXPECT_TRUE(OnList(Audio_GetActiveSlotList(), s));
  EXPECT_EQ(Audio_LoadSound(nullptr, &context.item, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(Audio_AcquireSoundSlot(&context, nullptr, nullptr), nullptr);

  // By hash through the registry's context list.
  context.name_hash = 0xC0FFEEu;
  context.siblings.LinkFront(&Util_GetResourceRegistry().contexts);
  AUDIO_SOUND* by_hash = Audio_LoadSoundByHash(0xC0FFEEu, 0x5EEDu, 0, nullptr, nullptr);
  AUDIO_SOUND* any = Audio_LoadSoundByHash(0, 0x5EEDu, 0, nullptr, nullptr);
  AUDIO_SOUND* missing = Audio_LoadSoundByHash(0, 0x0BADu, 0, nullptr, nullptr);
  context.UnlinkSibling();
  ASSERT_NE(by_hash, nullptr);
  EXPECT_EQ(by_hash->data, &data);
  EXPECT_NE(any, nullptr);
  EXPECT_EQ(missing, nullptr);
}

TEST_F(SoundSlots, The129thSlotFailsAndTwoVoicesHoldOneSlot) {
  std::vector<AUDIO_SOUND*> taken;
  for (int i = 0; i < AUDIO_SOUND_SLOT_COUNT; ++i) taken.push_back(Load());
  EXPECT_EQ(std::set<AUDIO_SOUND*>(taken.begin(), taken.end()).size(), 128u);
  EXPECT_EQ(std::count(taken.begin(), taken.end(), nullptr), 0);
  EXPECT_EQ(Load(), nullptr);
  // A retiring slot still counts.
  SOUND_VOICE* e = Start(taken[0]);
  sample->desc.use_count = 2;
  Audio_StopSoundVoice(e);
  EXPECT_TRUE(OnList(Audio_GetRetiringSlotList(), taken[0]));
  EXPECT_EQ(Load(), nullptr);
  sample->desc.use_count = 0;
  for (int i = 1; i < AUDIO_SOUND_SLOT_COUNT; ++i) Audio_ReleaseSoundSlot(taken[i]);
  Audio_UpdateSounds(0.0f);
  EXPECT_EQ(CountList(Audio_GetFreeSlotList()), 128);

  AUDIO_SOUND* s = Load();
  SOUND_VOICE* a = Start(s);
  SOUND_VOICE* b = Start(s);
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(VoiceCount(s), 2);
  Audio_StopSoundVoice(a);
  EXPECT_TRUE(OnList(Audio_GetActiveSlotList(), s));
  EXPECT_EQ(VoiceCount(s), 1);
  Audio_StopSoundVoice(b);
  EXPECT_TRUE(OnList(Audio_GetFreeSlotList(), s));
}

TEST_F(SoundSlots, TheWatchdogStopsOnlyStuckOneShots) {
  ASSERT_FLOAT_EQ(Util_SecondsPerTick, 0.001f);
  struct CASE {
    uint32_t seconds;
    int loop;
    float before, after;  // elapsed seconds: kept, then stopped
  };
  for (CASE c : {CASE{2, 0, 6.9f, 7.1f}, CASE{100, 0, 109.9f, 110.1f}, CASE{2, 1, 1000.0f, 0.0f}}) {
    sample->desc.length = c.seconds * 22050;
    const uint32_t base = fake_ms;  // the fallback timer counts a step back as a wrap
    AUDIO_SOUND* s = Load();
    SOUND_VOICE* e = Start(s, c.loop);
    // Another running voice's clock restarts when the stuck one is stopped.
    SOUND_VOICE* other = Start(s, 1);
    fake_ms = base + uint32_t(c.before * 1000);
    Audio_UpdateSounds(0.0f);
    EXPECT_NE(e->voice, nullptr) << c.seconds;
    if (c.loop) {
      Audio_StopSounds(nullptr);
      continue;
    }
    fake_ms = base + uint32_t(c.after * 1000);
    Audio_UpdateSounds(0.0f);
    EXPECT_EQ(e->voice, nullptr) << c.seconds;
    EXPECT_EQ(other->start_tick, Util_ReadTimer()) << c.seconds;
    EXPECT_NEAR(Audio_GetSoundVoiceTime(other), 0.0f, 1e-6f);
    Audio_StopSounds(nullptr);
  }
}

TEST_F(SoundSlots, StopSoundsAnswersOneOnlyOnceBuffersAreDone) {
  SOUND_CONTEXT other_context;
  other_context.set = &data;
  AUDIO_SOUND* mine = Load();
  AUDIO_SOUND* theirs = Audio_LoadSound(&other_context, &other_context.item, 0, nullptr, nullptr);
  AUDIO_SOUND* idle = Load();
  Start(mine);
  SOUND_VOICE* kept = Start(theirs);
  sample->desc.use_count = 3;
  EXPECT_EQ(Audio_StopSounds(&context), 0);  // a voice was still playing
  EXPECT_TRUE(OnList(Audio_GetFreeSlotList(), idle));
  EXPECT_TRUE(OnList(Audio_GetRetiringSlotList(), mine));
  EXPECT_NE(kept->voice, nullptr);  // another context's voice plays on
  EXPECT_EQ(Audio_StopSounds(&context), 0);  // buffers still queued
  sample->desc.use_count = 0;
  EXPECT_EQ(Audio_StopSounds(&context), 1);
  EXPECT_TRUE(OnList(Audio_GetFreeSlotList(), mine));
  // An unloaded package's slot does not wait for its buffers.
  sample->desc.use_count = 1;
  other_context.items = 0;
  Audio_StopSoundVoice(kept);
  EXPECT_TRUE(OnList(Audio_GetFreeSlotList(), theirs));
}

TEST_F(SoundSlots, PollingTheReleaseForcesQueuedBuffersAfterFiveSeconds) {
  AUDIO_SOUND* s = Load();
  sample->desc.use_count = 4;
  Audio_StopSoundVoice(Start(s));
  static int opened = 0;
  static int (*poll)() = nullptr;
  AUDIO_SERVICES sv{};
  sv.VelkoMenu_OpenPopup = [](uint32_t text, int32_t kind, int (*p)()) {
    ++opened;
    EXPECT_EQ(text, AUDIO_RELEASE_POPUP_TEXT);
    EXPECT_EQ(kind, AUDIO_RELEASE_POPUP_KIND);
    poll = p;
  };
  Audio_SetServices(&sv);
  Audio_UpdateSounds(9.0f);
  Audio_WaitForSoundsReleased();
  EXPECT_EQ(Audio_GetAudioClock(), 0.0f);
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(poll(), 0);
  Audio_UpdateSounds(4.9f);
  EXPECT_EQ(poll(), 0);
  EXPECT_EQ(sample->desc.use_count, 4);
  Audio_UpdateSounds(0.2f);
  EXPECT_EQ(poll(), 1);
  EXPECT_EQ(sample->desc.use_count, 0);
  EXPECT_TRUE(OnList(Audio_GetFreeSlotList(), s));
}

TEST_F(SoundSlots, PauseCountAndTheReelMenu) {
  AUDIO_SOUND* s = Load();
  SOUND_VOICE* e = Start(s);
  Audio_Resume();
  EXPECT_EQ(Audio_GetPauseCount(), 0);
  fake_ms += 1000;
  Audio_Pause();
  Audio_Pause();
  EXPECT_TRUE(e->voice->paused);
  EXPECT_EQ(e->start_tick, 0u);
  EXPECT_NEAR(e->play_time, 1.0f, 1e-4f);
  Audio_Resume();
  EXPECT_TRUE(Audio_IsPaused());
  EXPECT_TRUE(e->voice->paused);
  Audio_Resume();
  EXPECT_FALSE(Audio_IsPaused());
  EXPECT_FALSE(e->voice->paused);
  EXPECT_EQ(e->start_tick, Util_ReadTimer());

  static int32_t reel = 1, music_pauses = 0, music_resumes = 0;
  AUDIO_SERVICES sv{};
  sv.Replay_IsReelMenuOpen = [] { return reel; };
  sv.Audio_PauseMusic = [] { ++music_pauses; };
  sv.Audio_ResumeMusicForContext = [] { ++music_resumes; };
  Audio_SetServices(&sv);
  Audio_Pause();
  EXPECT_EQ(Audio_GetPauseCount(), 1);
  EXPECT_FALSE(e->voice->paused);
  EXPECT_EQ(music_pauses, 0) << "the reel menu holds audio: only the count moves";
  reel = 0;
  Audio_Pause();
  Audio_ForceResume();
  EXPECT_EQ(Audio_GetPauseCount(), 0);
  EXPECT_EQ(music_resumes, 1);
  // The music pauses and resumes at the count's edges only.
  Audio_Pause();
  Audio_Pause();
  Audio_Resume();
  EXPECT_EQ(music_pauses, 1);
  EXPECT_EQ(music_resumes, 1);
  Audio_Resume();
  EXPECT_EQ(music_resumes, 2);
}

// Random acquire, start, end and stop against a model of the three lists.
TEST_F(SoundSlots, EverySlotIsOnExactlyOneList) {
  std::mt19937 rng(175);
  std::vector<SOUND_VOICE*> live;
  for (int step = 0; step < 4000; ++step) {
    switch (rng() % 6) {
      case 0:
        Load();
        break;
      case 1: {
        AUDIO_SOUND* a = Audio_GetActiveSlotList()->next;
        if (a != Audio_GetActiveSlotList())
          if (SOUND_VOICE* e = Start(a, int(rng() % 2))) live.push_back(e);
        break;
      }
      case 2:
      case 3:
        if (!live.empty()) {
          size_t i = rng() % live.size();
          if (live[i]->voice) Audio_StopSoundVoice(live[i]);
          live.erase(live.begin() + long(i));
        }
        break;
      case 4:
        sample->desc.use_count = uint16_t(rng() % 2);
        Audio_UpdateSounds(0.0f);
        break;
      case 5:
        if (rng() % 8 == 0) Audio_StopSounds(nullptr);
        break;
    }
    std::vector<int> lists(AUDIO_SOUND_SLOT_COUNT, 0);
    for (AUDIO_SOUND* head : {Audio_GetFreeSlotList(), Audio_GetActiveSlotList(), Audio_GetRetiringSlotList()})
      for (AUDIO_SOUND* s = head->next; s != head; s = s->next) ++lists[s - Audio_GetSoundSlots()];
    for (int i = 0; i < AUDIO_SOUND_SLOT_COUNT; ++i) ASSERT_EQ(lists[i], 1) << "slot " << i << " step " << step;
    int entries = 0;
    for (SOUND_VOICE_LINK* e = Audio_GetFreeSoundVoiceList()->next; e != Audio_GetFreeSoundVoiceList(); e = e->next)
      ++entries;
    for (AUDIO_SOUND* s = Audio_GetActiveSlotList()->next; s != Audio_GetActiveSlotList(); s = s->next) {
      EXPECT_TRUE(s->owner && s->item);
      entries += VoiceCount(s);
    }
    ASSERT_EQ(entries, AUDIO_SOUND_VOICE_COUNT) << step;
    for (AUDIO_SOUND* s = Audio_GetFreeSlotList()->next; s != Audio_GetFreeSlotList(); s = s->next)
      ASSERT_TRUE(!s->owner && !s->data && s->voices.Empty());
  }
}

}  // namespace sound_slots_test
