#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound/voice.h"
#include "engine/core/system.h"
#include "engine/file/file_system.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/heap.h"
#include "engine/memory/window.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/startup/engine_start.h"
#include "engine/time/timer.h"
#include "frontend/menus/front_end_menu.h"
#include "shell/bootup/bootup.h"
#include "shell/main/run/main_run.h"
#include "shell/platform_update/platform_update.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_language.h"

namespace bootup_test {

// A world whose layouts, movie and sounds the test steers, on a clock the
// test sets.
struct WORLD {
  int intro_present = 1;
  int logos_present = 1;
  int intro_done = 0;
  int logos_done = 0;
  int movie_state = 2;  // 0 closed, 1 preparing, 2 ready, 3 playing
  int sounds_present = 1;
  uint64_t now = 0;
  float movie_volume = -1.0f;
  int opens = 0;
  int releases = 0;
  int logos_syncs = 0;
  std::vector<uint32_t> played;  // sound hashes, in order
  std::vector<SOUND_VOICE*> stopped;
  struct VOICE {
    SOUND_VOICE entry;
    const AUDIO_SOUND* sound;
    int held, playing;
    float mix_level_a, mix_level_b, volume;
    void (*end_callback)(int32_t, void*);
    void* end_argument;
  } voices[8] = {};
  int voice_count = 0;
};
WORLD* world = nullptr;
int intro_object = 0;
int logos_object = 0;
uint32_t sound_names[2] = {MAIN_BOOTUP_MUSIC_HASH, MAIN_BOOTUP_LOGOS_SOUND_HASH};

void* FindLayout(uint32_t name) {
  if (name == MAIN_BOOTUP_INTRO_LAYOUT_HASH) return world->intro_present ? &intro_object : nullptr;
  if (name == MAIN_BOOTUP_LOGOS_LAYOUT_HASH) return world->logos_present ? &logos_object : nullptr;
  return nullptr;
}
void BindLayout(void*, const VELKO_LAYOUT_BINDINGS*) {}
void SyncLayout(void* layout, MENU_PROCESS*) {
  if (layout == &logos_object) ++world->logos_syncs;
}
int IsLayoutFinished(void* layout) { return layout == &intro_object ? world->intro_done : world->logos_done; }
void DrawLayout(void*, MENU_PROCESS*) {}
void ReleaseLayout(void*) { ++world->releases; }
void SetMovieHeap(KZHEAPINTERFACE*) {}
int OpenMovie(const char*) {
  ++world->opens;
  return world->movie_state != 0;
}
void SetSlot(int32_t) {}
void Fit() {}
int IsMovieOpen() { return world->movie_state != 0; }
int IsMovieReady() { return world->movie_state == 2; }
int StartMovie() {
  world->movie_state = 3;
  return 1;
}
int IsMoviePlaying() { return world->movie_state == 3; }
void StopMovie() { world->movie_state = 0; }
void SetMovieVolume(float level) { world->movie_volume = level; }
void DrawMovie(int32_t) {}
AUDIO_SOUND* FindSound(uint32_t context, uint32_t name) {
  if (!world->sounds_present || context != MAIN_BOOTUP_AUDIO_CONTEXT_HASH) return nullptr;
  for (uint32_t& known : sound_names)
    if (known == name) return reinterpret_cast<AUDIO_SOUND*>(&known);
  return nullptr;
}
using VOICE = WORLD::VOICE;
VOICE* Of(SOUND_VOICE* v) {
  for (VOICE& f : world->voices)
    if (&f.entry == v) return &f;
  return nullptr;
}
SOUND_VOICE* StartVoice(AUDIO_SOUND* sound, int32_t) {
  VOICE* v = &world->voices[world->voice_count++];
  v->sound = sound;
  world->played.push_back(*reinterpret_cast<uint32_t*>(sound));
  return &v->entry;
}
void Hold(SOUND_VOICE* v) { Of(v)->held = 1; }
void Unhold(SOUND_VOICE* v) { Of(v)->held = 0; }
void SetMix(SOUND_VOICE* v, float a, float b) {
  Of(v)->mix_level_a = a;
  Of(v)->mix_level_b = b;
}
void SetEnd(SOUND_VOICE* v, void (*callback)(int32_t, void*), void* argument) {
  Of(v)->end_callback = callback;
  Of(v)->end_argument = argument;
}
void Play(SOUND_VOICE* v) { Of(v)->playing = 1; }
void SetVolume(SOUND_VOICE* v, float level) { Of(v)->volume = level; }
// A stop ends the voice: its end callback runs with the release code.
void Stop(SOUND_VOICE* v) {
  world->stopped.push_back(v);
  VOICE* f = Of(v);
  if (!f->playing) return;
  f->playing = 0;
  if (f->end_callback) f->end_callback(AUDIO_VOICE_RELEASED, f->end_argument);
}
int IsIdle(uint32_t) { return 1; }
uint64_t ReadTimer() { return world->now; }

const MAIN_BOOTUP_SERVICES kServices = {
    &FindLayout,   &BindLayout,      &SyncLayout,   &IsLayoutFinished, &DrawLayout,     &ReleaseLayout,
    &SetMovieHeap, &OpenMovie,       &SetSlot,      &Fit,              &IsMovieOpen,    &IsMovieReady,
    &StartMovie,   &IsMoviePlaying,  &StopMovie,    &SetMovieVolume,   &DrawMovie,      &FindSound,
    &StartVoice,   &Hold,            &Unhold,       &SetMix,           &SetEnd,         &Play,
    &SetVolume,    &Stop,    &IsIdle,       &ReadTimer,
};

uint64_t Ticks(double seconds) { return static_cast<uint64_t>(seconds * static_cast<double>(Util_TimerFrequency)); }

struct BootUp : ::testing::Test {
  WORLD w;
  MENU_PROCESS* process = nullptr;

  void SetUp() override {
    if (Util_TimerFrequency == 0) Util_InitTimer();
    world = &w;
    test_support::ResetResourceRegistry();
    Loading_GetService().Init();
    Main_SetBootUpServices(&kServices);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(MAIN_PROCESS_KIND_HASH, Main_GetBootUpMenu()));
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override {
    Main_UnloadBootUp();
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    Main_SetBootUpServices(nullptr);
    Loading_GetService().WaitForAll();
    world = nullptr;
  }
  void Start() {
    Main_StartBootUp(nullptr, nullptr);
    Main_ShowBootUpScreen();
  }
  // Frames of the loading pump: an update pass, then one boot-up step.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Util_UpdateEngine();
      Main_UpdateBootUp(1.0f / 60.0f);
    }
  }
  // The intro plays out, the movie is ready: the next frame starts it.
  void StartMovieAt(double seconds) {
    w.intro_done = 1;
    w.now = Ticks(seconds);
    Frames(2);
    ASSERT_TRUE(Main_GetBootUpView().movie_started);
  }
  const MENU_DEFINITION* Top() { return VelkoMenu_GetCurrentMenu(process); }
};

TEST_F(BootUp, APressBeforeTheMarkLetsTheMusicRunOutAndALaterPressDoesNotStopIt) {
  Start();
  Main_OnBootUpTimeline(0.5f);
  ASSERT_EQ(w.played, std::vector<uint32_t>{MAIN_BOOTUP_MUSIC_HASH});
  VOICE* music = Of(Main_GetBootUpView().voice);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->playing && music->held);
  EXPECT_EQ(music->mix_level_a, 0.0f);
  EXPECT_EQ(music->mix_level_b, 1.0f);

  Main_OnBootUpTimeline(5.0f);
  Main_OnBootUpButton(process);
  EXPECT_TRUE(Main_GetBootUpView().music_over);
  Main_OnBootUpTimeline(9.0f);
  EXPECT_TRUE(Main_GetBootUpView().mark_passed);
  Main_OnBootUpButton(process);
  EXPECT_TRUE(w.stopped.empty());
  EXPECT_TRUE(music->playing);
  EXPECT_EQ(Of(Main_GetBootUpView().voice), music);
}

TEST_F(BootUp, APressAfterTheMarkStopsTheMusicAndItsEndMarksItOver) {
  Start();
  Main_OnBootUpTimeline(0.5f);
  VOICE* music = Of(Main_GetBootUpView().voice);
  Main_OnBootUpTimeline(8.333333f);
  EXPECT_FALSE(Main_GetBootUpView().mark_passed) << "the mark lies beyond 8.333333 s";
  Main_OnBootUpTimeline(8.4f);
  ASSERT_TRUE(Main_GetBootUpView().mark_passed);
  Main_OnBootUpButton(process);
  EXPECT_EQ(w.stopped, std::vector<SOUND_VOICE*>{&music->entry});
  EXPECT_FALSE(music->held);
  EXPECT_TRUE(Main_GetBootUpView().music_over);
  EXPECT_EQ(Main_GetBootUpView().voice, nullptr);
}

TEST_F(BootUp, APressBeforeSkippingIsAllowedNeverLeaves) {
  Start();
  Frames(3);
  ASSERT_FALSE(Main_IsBootUpSkippable());
  for (float t : {0.5f, 6.0f, 9.0f, 13.9f}) {
    Main_OnBootUpTimeline(t);
    Main_OnBootUpButton(process);
    EXPECT_EQ(Top(), Main_GetBootUpMenu()) << t;
    EXPECT_TRUE(Main_IsBootUpScreenActive()) << t;
  }
  Main_OnBootUpTimeline(14.0f);
  EXPECT_TRUE(Main_IsBootUpSkippable());
  Main_OnBootUpButton(process);
  EXPECT_EQ(Top(), FrontEnd_GetFrontEndMenu());
  EXPECT_FALSE(Main_IsBootUpScreenActive());
}

TEST_F(BootUp, TheConfirmEventsOfTheMenuAreTheButton) {
  Start();
  Main_OnBootUpTimeline(14.0f);
  VelkoMenu_DispatchEvent(process, 12);
  EXPECT_EQ(Top(), FrontEnd_GetFrontEndMenu());
}

TEST_F(BootUp, TheVolumeFadesThroughThePlatformCurveFromTheMoviesStart) {
  Start();
  Main_OnBootUpTimeline(0.5f);
  VOICE* music = Of(Main_GetBootUpView().voice);
  ASSERT_NE(music, nullptr);
  StartMovieAt(100.0);
  const struct {
    double t;
    float factor;
  } cases[] = {{0.0, 1.0f}, {60.0, 1.0f}, {71.5, 1.0f}, {73.5, 0.6f}, {76.5, 0.0f}, {90.0, 0.0f}};
  for (const auto& c : cases) {
    w.now = Ticks(100.0 + c.t);
    Main_UpdateBootUpVolume();
    const float level = Main_GetWindowVolumeScale(c.factor);
    EXPECT_NEAR(w.movie_volume, level, 1e-5f) << c.t;
    EXPECT_NEAR(music->volume, level, 1e-5f) << c.t;
  }
  EXPECT_GT(w.movie_volume, -1.0f);
  EXPECT_NEAR(Main_GetWindowVolumeScale(1.0f), 0.5011872f, 1e-6f);
}

TEST_F(BootUp, TheLogosSoundPlaysOnceAfterIntroAndMovie) {
  Start();
  StartMovieAt(1.0);
  Frames(3);
  EXPECT_TRUE(w.played.empty()) << "not while the movie plays";
  w.movie_state = 0;  // it has played out
  Frames(5);
  EXPECT_EQ(w.played, std::vector<uint32_t>{MAIN_BOOTUP_LOGOS_SOUND_HASH});
  EXPECT_FALSE(Main_IsBootUpFinished());
  w.logos_done = 1;
  Frames(1);
  EXPECT_EQ(w.played.size(), 1u);
  EXPECT_TRUE(Main_IsBootUpFinished());
  // The finished sequence hands the process to the front end.
  Main_OnBootUpMenuUpdate(process);
  EXPECT_EQ(Top(), FrontEnd_GetFrontEndMenu());
  EXPECT_FALSE(Main_IsBootUpScreenActive());
}

TEST_F(BootUp, ASecondStartAndAnUnloadWithoutAStartDoNothing) {
  Main_UnloadBootUp();
  EXPECT_EQ(w.releases, 0);
  EXPECT_EQ(w.movie_state, 2) << "the movie was not stopped";
  EXPECT_TRUE(Main_IsBootUpFinished()) << "never started";
  Start();
  Main_OnBootUpTimeline(15.0f);
  Main_StartBootUp(nullptr, nullptr);
  EXPECT_EQ(w.opens, 1);
  EXPECT_TRUE(Main_IsBootUpSkippable()) << "the state was not cleared again";
}

TEST_F(BootUp, WithoutAnyContentTheSequenceEndsOnceThePackageHasEnded) {
  w.intro_present = 0;
  w.logos_present = 0;
  w.movie_state = 0;  // the movie cannot open
  Start();
  Main_UpdateBootUp(0.1f);
  // "bootup.iff" is missing: its load ends in the update passes.
  Frames(50);
  EXPECT_TRUE(Main_IsBootUpSkippable());
  EXPECT_TRUE(Main_IsBootUpFinished());
  const MAIN_BOOTUP_VIEW v = Main_GetBootUpView();
  EXPECT_TRUE(v.intro_finished && v.movie_finished && v.logos_finished);
}

TEST_F(BootUp, AMovieStillPreparingIsWaitedForAndOneThatGivesUpCountsAsFinished) {
  w.movie_state = 1;
  Start();
  w.intro_done = 1;
  w.logos_present = 0;
  Frames(20);
  EXPECT_FALSE(Main_GetBootUpView().movie_finished);
  EXPECT_FALSE(Main_IsBootUpFinished());
  w.movie_state = 0;
  Frames(1);
  EXPECT_TRUE(Main_GetBootUpView().movie_finished);
  EXPECT_FALSE(Main_GetBootUpView().movie_started);
  EXPECT_TRUE(Main_IsBootUpFinished());
}

TEST_F(BootUp, TheRegionalElementsShowOnlyForTheDefaultLanguageAndCountryCode1) {
  const uint32_t saved_language = Util_GetSystem()->user_language;
  const int32_t saved_country = Main_GetPlatform().country_code_1;
  const struct {
    uint32_t language;
    int32_t country_code_1;
    int32_t code;
    int32_t state;
  } cases[] = {
      {"English"_kzhash, 1, 0, -1}, {"English"_kzhash, 1, 1, 0}, {"English"_kzhash, 1, 2, 0},
      {"English"_kzhash, 0, 0, 0},  {"French"_kzhash, 1, 0, 0},
  };
  for (const auto& c : cases) {
    Util_GetSystem()->user_language = c.language;
    Main_GetPlatform().country_code_1 = c.country_code_1;
    int32_t state = 7;
    Main_OnBootUpRegionalElement(&state, c.code);
    EXPECT_EQ(state, c.state) << c.code << " " << c.country_code_1;
  }
  int32_t state = 7;
  Main_OnBootUpHiddenElement(&state, 0);
  EXPECT_EQ(state, 0);
  Util_GetSystem()->user_language = saved_language;
  Main_GetPlatform().country_code_1 = saved_country;
}

// The program's own services: no layout, movie or sound can be had yet, so
// the boot runs straight through, and the small block goes back to the boot
// heap.
TEST(BootUpProgram, RunsThroughOnTheProgramsServicesAndGivesItsBlockBack) {
  test_support::ResetResourceRegistry();
  Loading_GetService().Init();
  constexpr uint32_t kBytes = 1u << 20;
  void* region = Window_AllocPages(kBytes, 1);
  ASSERT_NE(region, nullptr);
  {
    KZHEAP2 heap;
    heap.Init(0, nullptr, 0, u"boot test");
    ASSERT_TRUE(heap.AddRegion(region, kBytes, 1, 1));
    const uint32_t before = heap.GetAllocatedCount();
    Main_SetBootUpServices(nullptr);
    Main_StartBootUp(&heap, &heap);
    EXPECT_TRUE(Main_GetBootUpView().has_block);
    EXPECT_EQ(heap.GetAllocatedCount(), before + 1);
    Main_ShowBootUpScreen();
    for (int i = 0; i < 1000 && !Main_IsBootUpFinished(); ++i) {
      Util_UpdateEngine();
      Main_UpdateBootUp(1.0f / 60.0f);
    }
    EXPECT_TRUE(Main_IsBootUpFinished());
    Main_UnloadBootUp();
    EXPECT_EQ(heap.GetAllocatedCount(), before);
    EXPECT_FALSE(Main_GetBootUpView().has_block);
    EXPECT_FALSE(Main_GetBootUpView().started);
  }
  Window_FreePages(region, kBytes);
}

// A real "bootup.iff" on the default device: a context set whose language
// member holds the layouts the test names.
struct BootUpPackage : ::testing::Test {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HANDLER audio_handler;
  KZFILEDEVICE* previous_default = nullptr;

  void SetUp() override {
    if (Util_TimerFrequency == 0) Util_InitTimer();
    test_support::ResetResourceRegistry();
    Loading_GetService().Init();
    Main_SetBootUpServices(nullptr);
    previous_default = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&files.device);
    VelkoMenu_RegisterLayoutHandlers();
    Util_RegisterResourceHandler(&audio_handler);
  }
  void TearDown() override {
    Main_UnloadBootUp();
    Loading_GetService().WaitForAll();
    File_GetFileSystem().SetDefaultDevice(previous_default);
    audio_handler.Unlink();
  }
  void AddPackage(std::vector<uint32_t> layouts) {
    PACKAGE_DESCRIPTION m;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.storage = PACKAGE_STORE_PLAIN;
    // Empty layouts as the layout writer stores them.
    for (uint32_t name : layouts) {
      while (b.data.size() % 16) b.data.push_back(0);
      m.items.push_back(package_test::Item(name, MAIN_BOOTUP_LAYOUT_TYPE_HASH, {static_cast<uint32_t>(b.data.size())}));
      const std::vector<uint8_t> empty = layout_writer::LayoutWriter_Build(layout_writer::LAYOUT{});
      b.data.insert(b.data.end(), empty.begin(), empty.end());
    }
    if (b.data.empty()) b.data.assign(64, 0);
    m.blocks.push_back(b);
    std::vector<uint8_t> member;
    ASSERT_TRUE(PackageWriter_Build(m, &member));
    files.Add("bootup_member.iff", member);
    PACKAGE_DESCRIPTION d;
    d.magic = KZPACKAGE_SET_MAGIC;
    PACKAGE_WRITER_BLOCK set_block;
    set_block.allocator_kind = package_test::kPermanentKind;
    set_block.size_override = 4096;
    d.blocks = {set_block};
    d.members = {{GameText_GetLanguageMemberKey(nullptr, u"bootup"), u"bootup_member.iff"}};
    d.member_header_size = Util_PackageHeaderArenaBytes(PackageWriter_HeaderSize(member), 1, 0);
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("bootup.iff", file);
  }
  // A small "bootup_audio.iff": its header and data come from the heap over
  // the 1,024-byte block.
  void AddAudioPackage() {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.data.assign(32, 7);
    b.storage = PACKAGE_STORE_PLAIN;
    d.blocks.push_back(b);
    d.items.push_back(package_test::Item(package_test::Hash("BOOT_SOUND"), package_test::kType, {0}));
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("bootup_audio.iff", file);
  }
  RESOURCE_ITEM* AudioItem() {
    return Util_FindResourceItem(MAIN_BOOTUP_AUDIO_CONTEXT_HASH, package_test::Hash("BOOT_SOUND"),
                                 package_test::kType, nullptr);
  }
  void* Layout(uint32_t name) {
    return Util_FindResource(MAIN_BOOTUP_LAYOUT_DATA_KIND, MAIN_BOOTUP_CONTEXT_HASH, name,
                             MAIN_BOOTUP_LAYOUT_TYPE_HASH, 0, nullptr, 0);
  }
  int RunUntilFinished() {
    for (int i = 0; i < 100000 && !Main_IsBootUpFinished(); ++i) {
      Util_UpdateEngine();
      KZTHREAD_PLATFORM::Yield();
      Main_UpdateBootUp(0.25f);
    }
    return Main_IsBootUpFinished();
  }
};

TEST_F(BootUpPackage, TheIntroIsWaitedForUntilTheLanguageMemberHasLoadedThenPlays) {
  AddPackage({MAIN_BOOTUP_INTRO_LAYOUT_HASH, MAIN_BOOTUP_LOGOS_LAYOUT_HASH});
  Main_StartBootUp(nullptr, nullptr);
  Main_ShowBootUpScreen();
  // The member is still loading: nothing is found and nothing ends.
  Main_UpdateBootUp(0.25f);
  EXPECT_FALSE(Main_IsBootUpSkippable());
  EXPECT_FALSE(Main_IsBootUpFinished());
  ASSERT_TRUE(RunUntilFinished());
  void* intro = Layout(MAIN_BOOTUP_INTRO_LAYOUT_HASH);
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(VelkoMenu_IsLayoutBound(intro));
  EXPECT_GT(VelkoMenu_GetLayoutTime(intro), 0.0f) << "its clock ran with the frame time";
  EXPECT_TRUE(VelkoMenu_IsLayoutBound(Layout(MAIN_BOOTUP_LOGOS_LAYOUT_HASH)));
  Main_UnloadBootUp();
  EXPECT_EQ(Layout(MAIN_BOOTUP_INTRO_LAYOUT_HASH), nullptr) << "the boot package went";
}

TEST_F(BootUpPackage, TheAudioPackageLoadsFromTheSmallHeapAndAnEarlyUnloadLeavesNothing) {
  AddPackage({});
  AddAudioPackage();
  Main_StartBootUp(nullptr, nullptr);
  ASSERT_TRUE(Main_GetBootUpView().has_block);
  Main_ShowBootUpScreen();
  ASSERT_TRUE(RunUntilFinished());
  for (int i = 0; i < 100000 && !Loading_GetService().IsIdle(); ++i) Util_UpdateEngine();
  ASSERT_NE(AudioItem(), nullptr);
  KZRESOURCECONTEXT* holder = nullptr;
  Util_FindResourceItem(MAIN_BOOTUP_AUDIO_CONTEXT_HASH, package_test::Hash("BOOT_SOUND"), package_test::kType,
                        &holder);
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(Window_Contains(holder->header, 1));
  Main_UnloadBootUp();
  EXPECT_EQ(AudioItem(), nullptr);

  // Unloaded while its load is still queued: nothing of it is left to
  // complete into the heap that went.
  Main_StartBootUp(nullptr, nullptr);
  Main_UnloadBootUp();
  EXPECT_EQ(AudioItem(), nullptr);
  // The loading thread may be slow on a busy machine: a bound, not a count.
  for (int i = 0; i < 100000 && !Loading_GetService().IsIdle(); ++i) Util_UpdateEngine();
  EXPECT_TRUE(Loading_GetService().IsIdle());
  EXPECT_EQ(AudioItem(), nullptr) << "nothing is left to complete into the freed heap";
}

TEST_F(BootUpPackage, APackageWithoutTheIntroOrTheLogosStillEnds) {
  const std::vector<std::vector<uint32_t>> packages = {
      {}, {MAIN_BOOTUP_LOGOS_LAYOUT_HASH}, {MAIN_BOOTUP_INTRO_LAYOUT_HASH}};
  for (const std::vector<uint32_t>& layouts : packages) {
    AddPackage(layouts);
    Main_StartBootUp(nullptr, nullptr);
    Main_ShowBootUpScreen();
    EXPECT_TRUE(RunUntilFinished()) << layouts.size();
    EXPECT_TRUE(Main_IsBootUpSkippable());
    Main_UnloadBootUp();
  }
}

}  // namespace bootup_test
