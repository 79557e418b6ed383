/*
 * Plays resident sounds from a generated sound package and checks the records, voices, replay
 * captures and mixed output they lead to. The fixture installs fake replay services, loads the
 * package and selects bank group 4, so a play call goes from a filled record to a voice that Mix
 * can render. The fakes keep their state in the globals below, which SetUp clears before the
 * replay channels are linked. A test that inspects captures calls TakeCapture after each recorded
 * play, because the next reservation reuses the same area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "audio/macro/audio_macro.h"
#include "audio/mix/mix_buses.h"
#include "audio/resident/resident_sounds.h"
#include "audio/sound/positioned_sounds.h"
#include "audio/sound/sound_handle.h"
#include "audio/sound/sound_handlers.h"
#include "audio/sound/sound_requests.h"
#include "audio/sound/voice.h"
#include "audio/system/audio_modules.h"
#include "audio/system/audio_services.h"
#include "audio/system/replay_channels.h"
#include "engine/core/system.h"
#include "engine/time/timer.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/audio/sound_set_writer.h"

namespace resident_sounds_test {
using namespace voice_fixture;

// What the replay capture was handed: the channel tag and the bytes.
struct CAPTURED {
  std::string tag;
  // Stays empty between the reservation and TakeCapture; that emptiness is how TakeCapture
  // recognises a pending capture.
  std::vector<uint8_t> bytes;
};
std::vector<CAPTURED> captured;
// One area serves each reservation in turn, so a capture not yet taken is overwritten by the next
// one.
uint8_t capture_area[256];
// Answers for the fake services. With capturing at 0, Reserve refuses; the other two are returned
// as they stand by the lambdas in SetUp. They are globals because plain function pointers cannot
// carry captured state.
int32_t capturing = 1, instant_replay = 0, replay_audio = 0;
// Channels in the order they were linked. TakeCapture finds a channel's size here by its tag.
std::vector<AUDIO_REPLAY_CHANNEL*> linked;

// Only records the tag, because the caller writes its bytes after this returns. Null is returned
// when capturing is off or the request exceeds the 256-byte area.
void* Reserve(void* clip, int32_t size) {
  if (!capturing || size > int32_t(sizeof capture_area)) return nullptr;
  auto* c = static_cast<AUDIO_REPLAY_CHANNEL*>(clip);
  // The explicit length of 2 takes just the tag's two characters, so no terminator is needed.
  captured.push_back({std::string(c->tag, 2), {}});
  // The fill replaces what the previous capture left, so stale bytes cannot pass for newly written
  // ones.
  std::memset(capture_area, 0xCD, sizeof capture_area);
  return capture_area;
}
// The area is read back once the call that reserved it has returned.
void TakeCapture() {
  // Only the newest capture is considered, and a second call changes nothing once its bytes are
  // filled in.
  if (!captured.empty() && captured.back().bytes.empty()) {
    const AUDIO_REPLAY_CHANNEL* c = nullptr;
    for (AUDIO_REPLAY_CHANNEL* l : linked)
      if (std::string(l->tag, 2) == captured.back().tag) c = l;
    // With no linked channel of that tag the bytes stay empty, as there is no size to copy by.
    if (c) captured.back().bytes.assign(capture_area, capture_area + c->size);
  }
}

struct END_LOG {
  int calls = 0;
  SOUND_HANDLE* handle = nullptr;
};
// The data pointer given to the play call comes back here, so it must be an END_LOG that lives
// until the voice has ended.
void OnEnd(void* data, SOUND_HANDLE* h) {
  auto* log = static_cast<END_LOG*>(data);
  ++log->calls;
  log->handle = h;
}

int32_t VoicesInUse() {
  int32_t n = 0;
  for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) n += Audio_GetVoices()[i].in_use ? 1 : 0;
  return n;
}

class Residents : public VoiceTest {
 protected:
  // The order matters: services are installed before the channels are linked through them, the
  // handlers are ready before the package is loaded with them, and the bank groups are chosen once
  // the package's sounds can be found.
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL);
    captured.clear();
    linked.clear();
    capturing = 1;
    instant_replay = replay_audio = 0;
    services = {};
    services.Replay_LinkClip = [](void* clip) { linked.push_back(static_cast<AUDIO_REPLAY_CHANNEL*>(clip)); };
    services.Replay_ReserveCaptureData = &Reserve;
    services.Replay_IsInstantReplayActive = [] { return instant_replay; };
    services.Replay_IsReplayAudioOn = [] { return replay_audio; };
    Audio_SetServices(&services);
    Audio_ResetSlotLists();
    Audio_FillFreeLists();
    Audio_ResetMacros();
    Audio_ResetTrackedSounds();
    Audio_ResetSoundRequests();
    Audio_ResetStaticSounds();
    // Fills linked through Replay_LinkClip, so it has to follow both Audio_SetServices and
    // linked.clear().
    Audio_LinkResidentReplayChannels();
    Audio_InitMixBuses();
    Audio_GetResourceHandlerInstance()->Init();
    // Joins the handler list that Util_LoadContext receives below, so it must be linked before the
    // load.
    macro_handler.LinkFront(&handlers);
    std::vector<uint8_t> file;
    // A failed assertion here leaves SetUp early and skips the test body, but TearDown still runs;
    // it therefore checks whether the context was linked.
    ASSERT_TRUE(PackageWriter_Build(SoundSetWriter_DefaultPackage(), &file));
    files.Add("audio.iff", file);
    ASSERT_EQ(Util_LoadContext(&context, 0xA1D11u, package_test::Path("audio.iff").c_str(), 0, &heap.list,
                               &handlers, work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__),
              1);
    Audio_InitResidentBankGroups();
    Audio_SetResidentBankGroups(4);
  }
  // Macros and voices stop before the package is unloaded, since voices read their samples from
  // it. The services are removed only after the unload.
  void TearDown() override {
    Audio_StopMacros();
    Audio_ReleaseAllVoices();
    Audio_ResetStaticSounds();
    // One test unloads the context itself, so unloading depends on the link still being there.
    if (context.IsLinked()) Util_UnloadContextByHash(0xA1D11u);
    macro_handler.Unlink();
    KZAUDIO_RESOURCEHANDLER_INSTANCE* i = Audio_GetResourceHandlerInstance();
    i->sound.Unlink();
    i->stream_bank.Unlink();
    i->permanent.Unlink();
    i->temporary.Unlink();
    Audio_SetServices(nullptr);
    // A system-wide word that the rear-speaker test changes; resetting it here also covers a test
    // that stopped at a failed assertion.
    Util_GetSystem()->platform_words[1] = 0;
    VoiceTest::TearDown();
  }
  // Services the audio once, renders, and returns the root mean square of the left and right
  // channels. Samples are interleaved, left first: a steady 0.5 on the left over 2205 frames sums
  // to 551.25, and sqrt(551.25 / 2205) gives 0.5 back.
  std::pair<double, double> Mix(uint32_t frames) {
    Service(0.0f);
    const std::vector<float> out = Render(frames);
    double l = 0, r = 0;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
      l += double(out[i]) * out[i];
      r += double(out[i + 1]) * out[i + 1];
    }
    return {std::sqrt(l / frames), std::sqrt(r / frames)};
  }
  // Handles and end records outlive the voices told through them: the
  // tear-down releases every voice first.
  SOUND_HANDLE& NewHandle() { return handles.emplace_back(SOUND_HANDLE{}); }
  END_LOG& NewLog() { return logs.emplace_back(); }
  // A deque keeps references to its elements valid when more are appended, so a voice can hold a
  // handle's address while later handles are made. A vector could move them.
  std::deque<SOUND_HANDLE> handles;
  std::deque<END_LOG> logs;
  // Audio_SetServices receives this member's address, so TearDown withdraws it before the fixture
  // goes away.
  AUDIO_SERVICES services;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZRESOURCEHANDLER_SENTINEL handlers;
  AUDIOMACRORESOURCE_HANDLER macro_handler;
  KZSTATICCONTEXT context;
};

TEST(ResidentPlacement, DistanceAndDirection) {
  // The expected gains follow 609.6 / distance, capped at 1: 609.6 / 1219.2 is 0.5, while 609.6 /
  // 500 is 1.22 and becomes 1. The point (60, 60) is about 84.9 cm away, under the 91.44 cm limit,
  // so its direction is ignored.
  const float listener[4] = {0, 0, 0, 1};
  struct CASE {
    float x, z;
    // Pan runs from 0 at the left to 1 at the right, front_rear from 0 behind to 1 ahead; 0.5 is
    // the middle of either.
    float gain, pan, front_rear;
  } cases[] = {
      {0, -609.6f, 1.0f, 0.5f, 1.0f},       // straight ahead at the reference distance
      {0, -1219.2f, 0.5f, 0.5f, 1.0f},      // twice as far: half
      {500, 0, 1.0f, 1.0f, 0.5f},           // to the right (the listener faces -z)
      {-500, 0, 1.0f, 0.0f, 0.5f},          // to the left
      {0, 800, 609.6f / 800, 0.5f, 0.0f},   // behind
      {60, 60, 1.0f, 0.5f, 0.5f},           // inside 91.44 cm: centred
  };
  for (const CASE& c : cases) {
    const float at[4] = {c.x, 0, c.z, 1};
    const AUDIO_SOUND_PLACEMENT p = Audio_ComputeSoundPlacement(at, listener, 0x8000);
    EXPECT_NEAR(p.gain, c.gain, 2e-3f) << c.x << "," << c.z;
    EXPECT_NEAR(p.pan, c.pan, 1e-3f) << c.x << "," << c.z;
    EXPECT_NEAR(p.front_rear, c.front_rear, 1e-3f) << c.x << "," << c.z;
  }
}

TEST(ResidentIndexClasses, FrontRearAndRecorded) {
  for (int32_t i = 0; i < AUDIO_RESIDENT_COUNT; ++i) {
    // The front range 51 to 56 and the rear range 57 to 62 adjoin without overlap. Index 56 is a
    // front sound and also one of the two that are not recorded.
    EXPECT_EQ(Audio_IsFrontResident(i), i >= 51 && i <= 56) << i;
    EXPECT_EQ(Audio_IsRearResident(i), i >= 57 && i <= 62) << i;
    EXPECT_EQ(Audio_IsResidentPlayRecorded(i), i != 56 && i != 85) << i;
  }
  EXPECT_EQ(Audio_GetResidentRecord(99), nullptr);
  EXPECT_EQ(Audio_GetResidentRecord(-1), nullptr);
}

TEST_F(Residents, BankGroupsFillAndEmptyTheirRecords) {
  EXPECT_EQ(Audio_GetResidentBankGroups(), 4u);
  for (int32_t i : {3, 43, 48, 50, 75, 76, 78, 51, 62, 74, 85}) {
    const AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(i);
    EXPECT_EQ(r->state, 1) << i;
    EXPECT_NE(r->sound.data, nullptr) << i;
  }
  EXPECT_EQ(Audio_GetResidentRecord(43)->looping, 1);
  EXPECT_EQ(Audio_GetResidentRecord(78)->looping, 0);
  EXPECT_EQ(std::u16string(Audio_GetResidentRecord(43)->sound.name), u"crowd-cheer-loop");
  // Group 4 leaves record 0 empty; the play test below relies on that for its refused play.
  EXPECT_EQ(Audio_GetResidentRecord(0)->state, 0);
  // The loops' tuning levels reach their chains: 0.868 under the crowd bus.
  EXPECT_NEAR(Audio_GetBusLevel(Audio_GetResidentRecord(43)->volume_chain, 1.0f),
              0.868f * Audio_GetBusLevel(Audio_GetCrowdBus(), 1.0f), 1e-5f);
  // Group 2 keeps only the ticker; the crowd records are emptied.
  Audio_SetResidentBankGroups(2);
  EXPECT_EQ(Audio_GetResidentRecord(43)->state, 0);
  EXPECT_EQ(Audio_GetResidentRecord(53)->state, 0);
  EXPECT_EQ(Audio_GetResidentRecord(85)->state, 1);
  // An emptied record refuses the play with 0 and starts no voice.
  EXPECT_EQ(Audio_PlayResident(43, nullptr, 1.0f, nullptr, nullptr, -1), 0);
  Audio_SetResidentBankGroups(8);
  // Emptying is not final: selecting a group that includes the record fills it again.
  EXPECT_EQ(Audio_GetResidentRecord(43)->state, 1);
}


TEST_F(Residents, APlayFillsTheHandleAndItsEndIsToldOnce) {
  SOUND_HANDLE& handle = NewHandle();
  END_LOG& log = NewLog();
  ASSERT_EQ(Audio_PlayResident(78, &handle, 0.8f, &OnEnd, &log, -1), 1);
  EXPECT_EQ(handle.playing, 1);
  EXPECT_EQ(handle.volume, 0.8f);
  EXPECT_EQ(handle.volume_chain, Audio_GetResidentRecord(78)->volume_chain);
  // Asserted, not just expected, because the next line reads through the pointer.
  ASSERT_NE(handle.voice, nullptr);
  EXPECT_EQ(handle.voice->protected_flag, 0);  // a one-shot is not kept
  EXPECT_EQ(Audio_GetResidentRecord(78)->index, 78);
  // Mixed to its end: the handle hears once.
  for (int i = 0; i < 200 && log.calls == 0; ++i) Mix(2205);
  // The loop allows 200 mixes of 2205 frames, 441000 in all, so an end that is never told fails
  // here instead of hanging the run.
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.handle, &handle);
  EXPECT_EQ(handle.playing, 0);
  // An empty record tells the caller at once.
  END_LOG& none = NewLog();
  // The handle may be null, and the end callback runs before the refused call returns: no mix lies
  // between this and the count below.
  EXPECT_EQ(Audio_PlayResident(0, nullptr, 1.0f, &OnEnd, &none, -1), 0);
  EXPECT_EQ(none.calls, 1);
  // A looping record stays protected.
  SOUND_HANDLE& loop = NewHandle();
  ASSERT_EQ(Audio_PlayResident(43, &loop, 1.0f, nullptr, nullptr, -1), 1);
  EXPECT_EQ(loop.voice->protected_flag, 1);
  EXPECT_EQ(loop.looping, 1);
}

// With rear speakers, front indices get balance 1, rear indices -1 and the rest 0. Both edges, 56
// and 62, are among the cases.
TEST_F(Residents, FrontRearBalanceFollowsTheIndexWithRearSpeakers) {
  Util_GetSystem()->platform_words[1] = 2;
  struct CASE {
    int32_t index;
    float balance;
  } cases[] = {{53, 1.0f}, {56, 1.0f}, {59, -1.0f}, {62, -1.0f}, {63, 0.0f}, {78, 0.0f}};
  for (const CASE& c : cases) {
    SOUND_HANDLE& h = NewHandle();
    ASSERT_EQ(Audio_PlayResident(c.index, &h, 1.0f, nullptr, nullptr, -1), 1) << c.index;
    EXPECT_FLOAT_EQ(h.voice->balance, c.balance) << c.index;
  }
  // Without rear speakers everything plays at the front.
  Util_GetSystem()->platform_words[1] = 0;
  SOUND_HANDLE& h = NewHandle();
  ASSERT_EQ(Audio_PlayResident(59, &h, 1.0f, nullptr, nullptr, -1), 1);
  // The same index 59 gave -1 in the loop above.
  EXPECT_FLOAT_EQ(h.voice->balance, 1.0f);
}

TEST_F(Residents, PlaysAreCapturedExceptFiftySixAndEightyFiveAndReplayWithoutRecapture) {
  std::string tags;
  for (const AUDIO_REPLAY_CHANNEL* c : linked) tags += std::string(c->tag, 2) + " ";
  // The macro channel comes first; the other three follow in the order
  // Audio_GetResidentReplayChannel numbers them, 0 to 2.
  EXPECT_EQ(tags, "AM Aa Ae As ");
  Audio_PlayResident(56, nullptr, 1.0f, nullptr, nullptr, -1);
  Audio_PlayResident(85, nullptr, 1.0f, nullptr, nullptr, -1);
  EXPECT_TRUE(captured.empty());
  Audio_PlayResident(78, nullptr, 0.25f, nullptr, nullptr, -1);
  TakeCapture();
  const float at[4] = {500, 0, 0, 1}, listener[4] = {0, 0, 0, 1};
  Audio_PlayResidentAt(75, at, 0.5f, listener, 0x8000);
  TakeCapture();
  Audio_PlaySoundItemAt(at, u"ref-whistle_01", 0.75f, 100.0f, listener, 0x8000);
  TakeCapture();
  ASSERT_EQ(captured.size(), 3u);
  EXPECT_EQ(captured[0].tag, "Aa");
  RESIDENT_REPLAY_RECORD aa;
  // Copied out because a byte vector is not a record object. The channel's size must be at least
  // the record's, or this would read past the captured bytes.
  std::memcpy(&aa, captured[0].bytes.data(), sizeof aa);
  EXPECT_EQ(aa.index, 78);
  EXPECT_EQ(aa.volume, 0.25f);
  EXPECT_EQ(captured[1].tag, "Ae");
  RESIDENT_REPLAY_AT_RECORD ae;
  std::memcpy(&ae, captured[1].bytes.data(), sizeof ae);
  EXPECT_EQ(ae.index, 75);
  EXPECT_EQ(ae.position[0], 500.0f);
  EXPECT_EQ(captured[2].tag, "As");
  SOUND_ITEM_REPLAY_RECORD as;
  std::memcpy(&as, captured[2].bytes.data(), sizeof as);
  EXPECT_EQ(std::u16string(as.name), u"ref-whistle_01");
  EXPECT_EQ(as.pitch, 100.0f);

  // Played back: a voice starts and nothing is captured again.
  captured.clear();
  for (int which = 0; which < 3; ++which) {
    const void* record = which == 0 ? static_cast<const void*>(&aa) : which == 1 ? static_cast<const void*>(&ae)
                                                                                 : static_cast<const void*>(&as);
    // The last argument is the skip flag; 0 lets the record play.
    Audio_PlayReplayRecord(Audio_GetResidentReplayChannel(which), record, 0);
  }
  EXPECT_TRUE(captured.empty());
  EXPECT_EQ(Audio_IsReplayPlayback(), 0);
  // An instant replay without its audio plays no "Aa" record; skip plays nothing.
  instant_replay = 1;
  // No mix runs between the counts, so a difference can only come from the replay calls.
  const int32_t used = VoicesInUse();
  Audio_PlayReplayRecord(Audio_GetResidentReplayChannel(0), &aa, 0);
  Audio_PlayReplayRecord(Audio_GetResidentReplayChannel(1), &ae, 1);
  EXPECT_EQ(VoicesInUse(), used);
  // The instant replay is still active; turning its audio on is enough to let the same record
  // through.
  replay_audio = 1;
  Audio_PlayReplayRecord(Audio_GetResidentReplayChannel(0), &aa, 0);
  EXPECT_GT(VoicesInUse(), used);
}

TEST_F(Residents, EveryPlayAsksForTheCurrentVariationWhichStaysAtTheFirst) {
  // This is the live record, not a copy, so the edits below change what the next play sees.
  AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(78);
  AUDIO_SOUND_DATA* first = r->sound.data;
  r->sound.data = nullptr;  // as if the first request had been late
  ASSERT_EQ(Audio_PlayResident(78, nullptr, 1.0f, nullptr, nullptr, -1), 1);
  EXPECT_EQ(r->sound.data, first);
  EXPECT_EQ(r->sound.current_variation, 0);
  // A variation with no item falls back to the first.
  r->sound.current_variation = 4;
  ASSERT_EQ(Audio_PlayResident(78, nullptr, 1.0f, nullptr, nullptr, -1), 1);
  EXPECT_EQ(r->sound.current_variation, 0);
  // The rejected 4 is kept as the previous variation, which is what makes the reload below come
  // back empty.
  EXPECT_EQ(r->sound.previous_variation, 4);
  // The reload goes back to the previous variation: no item, no slot.
  KZRESOURCECONTEXT* ctx = nullptr;
  RESOURCE_ITEM* item = nullptr;
  EXPECT_EQ(Audio_ReloadResidentVariation(78, u"ref-whistle", &ctx, &item), nullptr);
  EXPECT_EQ(item, nullptr);
  r->sound.current_variation = 0;
  AUDIO_SOUND* slot = Audio_LoadResidentVariation(78, u"ref-whistle", &ctx, &item);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->data, first);
  // The caller holds the slot that a successful load returns and has to give it back.
  Audio_ReleaseSoundSlot(slot);
}

TEST_F(Residents, UnloadingTheSetEndsItsLoopingResidentVoicesAtOnce) {
  SOUND_HANDLE& loop = NewHandle();
  END_LOG& log = NewLog();
  ASSERT_EQ(Audio_PlayResident(43, &loop, 1.0f, &OnEnd, &log, -1), 1);
  ASSERT_EQ(Audio_PlayResident(3, nullptr, 1.0f, nullptr, nullptr, -1), 1);  // a stereo one-shot
  // Both voices are mixed once, so the unload meets voices already reading the package's samples.
  Mix(2205);
  const uint64_t start = Util_ReadTimer();
  ASSERT_EQ(Util_UnloadContextByHash(0xA1D11u), 1);
  EXPECT_LT(float(Util_ReadTimer() - start) * Util_SecondsPerTick, 2.0f) << "no wait for a loop that never ends";
  // The end is told from within the unload, as no mix has run since. The stereo one-shot is gone
  // too, as the voice count shows.
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(loop.playing, 0);
  EXPECT_EQ(VoicesInUse(), 0);
  Mix(2205);  // nothing reads the freed samples
}

TEST_F(Residents, MixedAWhistleIsHeardAndAHornFiveMetresRightIsLouderOnTheRight) {
  ASSERT_EQ(Audio_PlayResident(78, nullptr, 1.0f, nullptr, nullptr, -1), 1);
  auto [l, r] = Mix(2205);
  EXPECT_GT(l, 0.005);
  EXPECT_NEAR(l, r, 1e-3);
  // Silences the whistle so that the next levels come from the horn alone.
  Audio_ReleaseAllVoices();
  const float at[4] = {500, 0, 0, 1}, listener[4] = {0, 0, 0, 1};
  ASSERT_EQ(Audio_PlayResidentAt(75, at, 1.0f, listener, 0x8000), 1);
  std::tie(l, r) = Mix(2205);
  // At 500 cm the distance gain is still 1, so the difference between the sides comes from the
  // pan.
  EXPECT_GT(r, 2.0 * l);
  Audio_ReleaseAllVoices();
  ASSERT_EQ(Audio_PlaySoundItemAt(at, u"horn-period_01", 1.0f, 0.0f, listener, 0x8000), 1);
  std::tie(l, r) = Mix(2205);
  EXPECT_GT(r, 2.0 * l);
  EXPECT_EQ(Audio_PlaySoundItemAt(at, u"no-such-sound_01", 1.0f, 0.0f, listener, 0x8000), 0);
}

TEST_F(Residents, AMacroStartIsCapturedAndReplayedWithItsVariations) {
  const AUDIO_MACRO* m = Audio_FindMacro(0x6a8bee9cu);
  ASSERT_NE(m, nullptr);
  const float at[4] = {100, 0, 0, 1}, still[4] = {0, 0, 0, 0};
  MACRO_INSTANCE* in = Audio_StartMacro(m, at, still, 0.5f, nullptr, nullptr);
  ASSERT_NE(in, nullptr);
  TakeCapture();
  ASSERT_EQ(captured.size(), 1u);
  ASSERT_EQ(captured[0].tag, "AM");
  MACRO_REPLAY_RECORD rec;
  std::memcpy(&rec, captured[0].bytes.data(), sizeof rec);
  EXPECT_EQ(rec.name_hash, 0x6a8bee9cu);
  EXPECT_EQ(rec.positioned, 1);
  Audio_StopMacros();
  // Changed from what was captured, so finding 1 in the new instance shows that variations come
  // from the record.
  rec.variations[0] = 1;
  captured.clear();
  MACRO_INSTANCE* again = Audio_ReplayMacroStart(&rec, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->variations[0], 1);
  EXPECT_EQ(again->position[0], 100.0f);
  EXPECT_EQ(again->end_callback, nullptr);
  EXPECT_TRUE(captured.empty());
  Audio_StopMacros();
  EXPECT_EQ(Audio_ReplayMacroStart(&rec, 1), nullptr);
  instant_replay = 1;
  EXPECT_EQ(Audio_ReplayMacroStart(&rec, 0), nullptr);
  replay_audio = 1;
  // This instance is left running for TearDown to stop.
  EXPECT_NE(Audio_ReplayMacroStart(&rec, 0), nullptr);
}

}  // namespace resident_sounds_test
