// The four crowd loop kinds on the made-up data: resident loops loading
// one at a time from the sound set, their looping voices heard, and the
// streamed kinds over the crowd package's beds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/crowd/crowd_loop.h"
#include "audio/crowd/crowd_loop_set.h"
#include "audio/macro/audio_macro.h"
#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handlers.h"
#include "audio/sound/voice.h"
#include "audio/system/audio_modules.h"
#include "audio/system/audio_system.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/audio/crowd_package_writer.h"
#include "tools/audio/sound_set_writer.h"

namespace crowd_loop_kinds_test {

// A package whose data is handed over only when the test says so, as a
// read from the disc would be.
class DEFERRING_CONTEXT final : public KZSTATICCONTEXT {
 public:
  // What is needed to repeat a request later. The word argument isn't kept; Complete() passes 0 in
  // its place.
  struct ASKED {
    RESOURCE_ITEM* item;
    uint32_t kind;
    KZRESOURCE_DATA_CALLBACK callback;
    uintptr_t user;
  };
  // With defer set, the null return tells the caller that the data isn't there yet, and the
  // callback stays uncalled until Complete().
  void* GetData(RESOURCE_ITEM* item, uint32_t kind, uint32_t word, KZRESOURCE_DATA_CALLBACK callback,
                uintptr_t user) override {
    if (!defer) return KZSTATICCONTEXT::GetData(item, kind, word, callback, user);
    asked.push_back({item, kind, callback, user});
    return nullptr;
  }
  // The list is swapped out before the loop because a callback may ask for more data: that request
  // lands in the emptied list, without invalidating the iteration, and waits for the next
  // Complete(). The base GetData is named explicitly, since the override would only defer the
  // requests again.
  void Complete() {
    std::vector<ASKED> now;
    now.swap(asked);
    for (const ASKED& a : now) KZSTATICCONTEXT::GetData(a.item, a.kind, 0, a.callback, a.user);
  }
  // Off by default, so the package load in SetUp goes straight through; a test turns it on before
  // it plays a loop.
  int defer = 0;
  std::vector<ASKED> asked;
};

class LoopKinds : public voice_fixture::VoiceTest {
 protected:
  // The resource handlers are set up before audio.iff is loaded, because the load is given the
  // handlers list to pass its resources to. The crowd package is loaded with no handler list.
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    Audio_ResetSlotLists();
    Audio_FillFreeLists();
    Audio_InitMixBuses();
    Audio_ResetFades();
    Audio_GetResourceHandlerInstance()->Init();
    // Constant excitement leaves a loop's volume to the levels that the test sets.
    Audio_SetCrowdExcitementSource([] { return 0.0f; });
    Audio_ResetMacros();
    macro_handler.LinkFront(&handlers);
    Audio_RegisterEventResponseHandlers();
    std::vector<uint8_t> sounds, crowd;
    ASSERT_TRUE(PackageWriter_Build(SoundSetWriter_DefaultPackage(), &sounds));
    ASSERT_TRUE(PackageWriter_Build(CrowdPackageWriter_DefaultPackage(), &crowd));
    files.Add("audio.iff", sounds);
    files.Add(CROWD_PACKAGE_FILE, crowd);
    ASSERT_EQ(Util_LoadContext(&context, 0xA0D1u, package_test::Path("audio.iff").c_str(), 0, &heap.list, &handlers,
                               work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__),
              1);
    ASSERT_EQ(Util_LoadContext(&crowd_context, 0xC0D1u, package_test::Path(CROWD_PACKAGE_FILE).c_str(), 0,
                               &heap.list, nullptr, work2.data(), uint32_t(work2.size()), 0, package_test::kTag,
                               __LINE__),
              1);
  }
  // Order matters: the voices are released while the sounds they play still exist, the packages
  // are unloaded while their handlers are still linked, and the handlers are unlinked before the
  // base class tears the audio system down.
  void TearDown() override {
    Audio_ReleaseAllVoices();
    Audio_SetCrowdExcitementSource(nullptr);
    // A fatal ASSERT in SetUp skips the test body but not TearDown, so a package may not have been
    // loaded here.
    if (context.IsLinked()) Util_UnloadContextByHash(0xA0D1u);
    if (crowd_context.IsLinked()) Util_UnloadContextByHash(0xC0D1u);
    macro_handler.Unlink();
    Audio_GetEventResponseHandler()->Unlink();
    Audio_GetEventResponseBeatTableHandler()->Unlink();
    KZAUDIO_RESOURCEHANDLER_INSTANCE* i = Audio_GetResourceHandlerInstance();
    i->sound.Unlink();
    i->stream_bank.Unlink();
    i->permanent.Unlink();
    i->temporary.Unlink();
    VoiceTest::TearDown();
  }
  // Runs the given number of 1/60 second frames and returns the sum of the squared samples, so
  // silence gives 0. The sum grows with the length: compare only results of equal frame counts.
  // Fades and voices are brought up to date before a frame is rendered, so a level change is heard
  // in that same frame.
  double Mix(int frames) {
    double e = 0;
    for (int i = 0; i < frames; ++i) {
      Audio_UpdateFades(1.0f / 60);
      Service(1.0f / 60);
      for (float v : Render(PLATFORM_AUDIO_MIX_RATE / 60)) e += double(v) * v;
    }
    return e;
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  // Both packages are loaded at the same time, so they can't share one work buffer.
  std::vector<uint8_t> work2 = std::vector<uint8_t>(1 << 16);
  KZRESOURCEHANDLER_SENTINEL handlers;
  AUDIOMACRORESOURCE_HANDLER macro_handler;
  // Only the sound set can be deferred; the streamed beds come from the plain context.
  DEFERRING_CONTEXT context;
  KZSTATICCONTEXT crowd_context;
};

// Only one resident loop may load at a time. A loop that finds the place taken stays at REQUESTED
// with its start pending, and tries again in its own Update.
TEST_F(LoopKinds, TwoResidentLoopsInOneFrameLoadOneAfterTheOther) {
  CROWD_LOOP_STEREOEVENT cheer(Audio_GetCrowdLoopsBus(), u"crowd-cheer-loop");
  CROWD_LOOP_STEREOEVENT boo(Audio_GetCrowdLoopsBus(), u"crowd-boo-loop");
  context.defer = 1;
  cheer.RequestPlay(0.0f);
  boo.RequestPlay(0.0f);
  EXPECT_EQ(cheer.load_state[0], CROWD_LOAD_LOADING);
  EXPECT_EQ(Audio_GetLoadingCrowdLoop(), &cheer);
  EXPECT_EQ(boo.load_state[0], CROWD_LOAD_REQUESTED) << "waits for the loading loop";
  EXPECT_EQ(boo.start_pending, 1);
  boo.Update(1.0f / 60);
  EXPECT_EQ(boo.load_state[0], CROWD_LOAD_REQUESTED);
  // The arriving data marks cheer as loaded and frees the loading place, but starts nothing: both
  // the pending start and boo's load wait for the loops' next Update calls.
  context.Complete();
  EXPECT_EQ(cheer.load_state[0], CROWD_LOAD_LOADED);
  EXPECT_EQ(Audio_GetLoadingCrowdLoop(), nullptr);
  cheer.Update(1.0f / 60);
  EXPECT_EQ(cheer.playing, 1) << "the pending start ran";
  boo.Update(1.0f / 60);
  EXPECT_EQ(boo.load_state[0], CROWD_LOAD_LOADING) << "its turn";
  context.Complete();
  boo.Update(1.0f / 60);
  EXPECT_EQ(boo.playing, 1);
  EXPECT_EQ(boo.start_pending, 0);
}

TEST_F(LoopKinds, ALoopDestroyedWhileItLoadsIsNotToldOfItsData) {
  context.defer = 1;
  {
    // The inner scope runs the destructor while the request is still open. It has to give up the
    // loading place, or boo would wait at REQUESTED for good and the late callback would reach a
    // dead object.
    CROWD_LOOP_STEREOEVENT cheer(Audio_GetCrowdLoopsBus(), u"crowd-cheer-loop");
    cheer.RequestPlay(0.0f);
    ASSERT_EQ(Audio_GetLoadingCrowdLoop(), &cheer);
  }
  EXPECT_EQ(Audio_GetLoadingCrowdLoop(), nullptr);
  context.Complete();  // the data arrives for a slot nobody waits on
  CROWD_LOOP_STEREOEVENT boo(Audio_GetCrowdLoopsBus(), u"crowd-boo-loop");
  boo.RequestPlay(0.0f);
  EXPECT_EQ(boo.load_state[0], CROWD_LOAD_LOADING) << "nothing holds the one load";
  context.Complete();
  EXPECT_EQ(boo.load_state[0], CROWD_LOAD_LOADED);
}

TEST_F(LoopKinds, AResidentLoopsVoiceStartsSilentAndFollowsItsVolume) {
  CROWD_LOOP_STEREOEVENT cheer(Audio_GetCrowdLoopsBus(), u"crowd-cheer-loop");
  // Nothing is deferred here, so the load finishes inside RequestPlay and the voice exists as soon
  // as it returns.
  cheer.RequestPlay(0.0f);
  ASSERT_EQ(cheer.playing, 1);
  ASSERT_NE(cheer.handles[0].voice, nullptr);
  EXPECT_EQ(cheer.handles[0].looping, 1);
  EXPECT_NEAR(Mix(5), 0.0, 1e-9) << "silent until the loop's update";
  cheer.SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.8f, 0, 0);
  cheer.Update(1.0f / 60);
  const double loud = Mix(20);
  EXPECT_GT(loud, 0.1);
  cheer.SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.2f, 0, 0);
  cheer.Update(1.0f / 60);
  // Mixes 20 frames like the loud measurement, so that the ratio of the two energies depends on
  // the level alone.
  const double quiet = Mix(20);
  // A quarter of the level; the voice layer takes levels by their square
  // root, so a quarter of the energy.
  EXPECT_NEAR(quiet / loud, 0.25, 0.05);
  cheer.FadeOut(0.0f);
  EXPECT_EQ(cheer.playing, 0);
  // Two frames are mixed and thrown away, so the end of the stopped voice isn't counted in the
  // measurement below.
  Mix(2);
  EXPECT_NEAR(Mix(5), 0.0, 1e-9);
}

// The instant replay's hold pauses the set's playing loops and its resume
// starts exactly those again: a loop stopped in between stays silent.
TEST_F(LoopKinds, TheReplaysHoldSilencesTheSetsLoopsAndItsResumeBringsBackThePlayingOnes) {
  CROWD_LOOP_STEREOEVENT cheer(Audio_GetCrowdLoopsBus(), u"crowd-cheer-loop");
  // The remaining entries are null, which the set accepts as absent loops.
  CROWD_LOOP* loops[AUDIO_CROWD_LOOP_COUNT] = {&cheer};
  Audio_StartCrowdLoops(loops);
  ASSERT_EQ(cheer.playing, 1);
  cheer.SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.8f, 0, 0);
  cheer.Update(1.0f / 60);
  const double heard = Mix(20);
  ASSERT_GT(heard, 0.1);
  Audio_HoldSoundObjects();
  Mix(2);
  EXPECT_NEAR(Mix(10), 0.0, 1e-9) << "held";
  Audio_ResumeSoundObjects();
  EXPECT_GT(Mix(20), 0.5 * heard) << "resumed";
  Audio_HoldSoundObjects();
  // Stopping clears playing while the hold is on, so the resume finds nothing to start.
  cheer.FadeOut(0.0f);
  Audio_ResumeSoundObjects();
  Mix(2);
  EXPECT_NEAR(Mix(10), 0.0, 1e-9) << "a loop stopped while held is not started again";
  // The set still points at cheer, a local of this test, so it has to let go before the test
  // returns.
  Audio_StopCrowdLoops();
}

// Counts how often a handle was told that its voice ended; the handle carries a pointer to it in
// end_data.
struct END_LOG {
  int32_t calls = 0;
};
void OnHandleEnd(void* data, SOUND_HANDLE*) { ++static_cast<END_LOG*>(data)->calls; }

TEST_F(LoopKinds, ALoopVoiceSendsAtTheFloorAndItsEndTellsTheHandle) {
  KZRESOURCECONTEXT* holder = nullptr;
  // Looks the sound up by hash and also yields the context that holds it, which Audio_LoadSound
  // needs. The voice is then started on a bare handle, with no loop object around it.
  RESOURCE_ITEM* item =
      Util_FindResourceItem(0, SoundSetWriter_NameHash("crowd-boo-loop_01"), AUDIO_SOUND_RESOURCE_TYPE, &holder);
  ASSERT_NE(item, nullptr);
  AUDIO_SOUND* sound = Audio_LoadSound(holder, item, 0, nullptr, nullptr);
  ASSERT_NE(sound, nullptr);
  SOUND_HANDLE handle{};
  ASSERT_EQ(Audio_StartLoopVoice(sound, &handle, Audio_GetCrowdLoopsBus(), 0), 1);
  ASSERT_NE(handle.voice, nullptr);
  EXPECT_EQ(handle.playing, 1);
  EXPECT_EQ(handle.looping, 1);
  EXPECT_EQ(handle.volume, 0.0f);
  EXPECT_EQ(handle.volume_chain, Audio_GetCrowdLoopsBus());
  // The voice starts at volume 0, yet its send level is held at the minimum; the scaled value that
  // goes with it is still 0.
  EXPECT_FLOAT_EQ(handle.voice->send_level[0], AUDIO_MIN_SEND_LEVEL);
  EXPECT_EQ(handle.voice->send_scaled[0], 0);
  EXPECT_EQ(handle.voice->protected_flag, 1) << "kept from stealing";
  END_LOG log;
  handle.end_callback = &OnHandleEnd;
  handle.end_data = &log;
  // The end handler is called by hand. Code 3 reports the end: it runs the callback once, clears
  // playing and drops the protection against stealing. The handle keeps its voice pointer, which
  // is why the voice can still be read and has to be released below.
  Audio_OnLoopVoiceEnd(handle.voice, 0, &handle);
  EXPECT_EQ(log.calls, 0) << "code 0 does nothing";
  Audio_OnLoopVoiceEnd(handle.voice, 3, &handle);
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(handle.playing, 0);
  EXPECT_EQ(handle.voice->protected_flag, 0);
  EXPECT_EQ(Audio_StartLoopVoice(nullptr, &handle, nullptr, -1), 0) << "no sound, no voice";
  EXPECT_EQ(Audio_GetSendBusIndex(3), -1);
  // The voice tells its end to the handle: released while the handle lives.
  handle.end_callback = nullptr;
  // Checked for null because the failed start above was given this same handle.
  if (handle.voice) Audio_ReleaseVoiceList(handle.voice);
}

TEST_F(LoopKinds, AMissingResidentFileLeavesTheLoopSilentAndTriesAgain) {
  // A surround loop needs two files, the name with "_01" and with "_02"; one missing file keeps
  // the whole loop from playing.
  CROWD_LOOP_SURROUNDEVENT none(Audio_GetCrowdLoopsBus(), u"crowd-cheer-loop");  // no "_02"
  none.RequestPlay(1.0f);
  EXPECT_EQ(none.playing, 0);
  EXPECT_EQ(none.IsUnloaded(), 1) << "back to unloaded: the next play tries again";
  EXPECT_EQ(Audio_GetLoadingCrowdLoop(), nullptr);
  none.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(none.parameters[CROWD_LOOP_VOLUME].applied, 0.5f) << "setters only store";
}

TEST_F(LoopKinds, ASurroundStreamLoopWithoutItsSecondEntryPlaysItsFirst) {
  const uint32_t beds = SoundSetWriter_NameHash("crowd-beds");
  // Entry 1 is in the bank and entry 9 isn't. The halves are prepared and started separately, and
  // the loop counts as playing when one of them plays.
  CROWD_LOOP_SURROUNDSTREAM half(Audio_GetCrowdLoopsBus(), beds, 1, 9);
  EXPECT_EQ(half.parts[0].ready, 1);
  EXPECT_EQ(half.parts[1].ready, 0);
  EXPECT_EQ(half.parts[1].stream, nullptr) << "no stream for an entry the bank lacks";
  half.RequestPlay(0.0f);
  EXPECT_EQ(half.half_playing[0], 1);
  EXPECT_EQ(half.half_playing[1], 0);
  EXPECT_EQ(half.playing, 1);
  EXPECT_EQ(half.parts[0].sequence.count, 1);
  EXPECT_NE(half.parts[0].sequence.segments[0].loop, 0u) << "one looping segment";
  half.Abort();
  EXPECT_EQ(half.playing, 0);

  CROWD_LOOP_STEREOSTREAM bed(Audio_GetCrowdLoopsBus(), beds, 3);
  EXPECT_EQ(bed.part.ready, 1);
  EXPECT_EQ(bed.part.owns, 1);
  // An unknown bank leaves the loop without a stream, and a play request on it simply has no
  // effect.
  CROWD_LOOP_STEREOSTREAM missing(Audio_GetCrowdLoopsBus(), SoundSetWriter_NameHash("no-such-bank"), 0);
  missing.RequestPlay(0.0f);
  EXPECT_EQ(missing.playing, 0);
}

}  // namespace crowd_loop_kinds_test
