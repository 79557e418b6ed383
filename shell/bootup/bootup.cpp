#include "shell/bootup/bootup.h"

#include <new>

#include "audio/sound/voice.h"
#include "engine/core/hooks.h"
#include "engine/core/system.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/mutex_heap.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/startup/engine_start.h"
#include "engine/thread/thread.h"
#include "engine/time/timer.h"
#include "frontend/menus/front_end_menu.h"
#include "presentation/overlay/media/movie.h"
#include "presentation/replay/heap_allocators.h"
#include "shell/platform_update/platform_update.h"
#include "ui/layout/layout.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_language.h"

namespace bootup_local {

// Cleared at start and at unload.
struct BOOTUP_STATE {
  int32_t started;
  int32_t screen_active;
  int32_t intro_finished;
  int32_t movie_finished;
  int32_t logos_finished;
  int32_t complete;
  int32_t skip_allowed;
  MENU_PROCESS screen;
  void* intro_layout;
  void* logos_layout;
  int32_t music_started;
  int32_t mark_passed;
  int32_t movie_started;
  int32_t logos_sound_started;
  int32_t music_over;
  uint64_t movie_start_tick;
  KZHEAPINTERFACE* boot_heap;
  // The boot package's load (the set and its language member) has ended:
  // a layout not found by then will not come.
  int32_t package_done;
};

BOOTUP_STATE state;
// Kept outside the cleared record.
AUDIO_SOUND* sound = nullptr;
SOUND_VOICE* voice = nullptr;
void* block = nullptr;

// The boot scene's word; nothing sets it.
int32_t boot_sequence_flag = 0;

KZCONTEXTSET boot_set;
KZSTATICCONTEXT boot_member;
KZSTATICCONTEXT boot_audio;
HEAP_ALLOCATOR_LIST boot_allocators;
HEAP_ALLOCATOR_LIST audio_allocators;
// The heap over the block lives only while the block does.
alignas(KZHEAP2_THREADSAFE) unsigned char small_heap_storage[sizeof(KZHEAP2_THREADSAFE)];
KZHEAP2_THREADSAFE* small_heap = nullptr;

const MAIN_BOOTUP_SERVICES* services = nullptr;
const MAIN_BOOTUP_SERVICES& S() { return *services; }

// The program's services.
void* FindLayout(uint32_t name_hash) {
  return Util_FindResource(MAIN_BOOTUP_LAYOUT_DATA_KIND, MAIN_BOOTUP_CONTEXT_HASH, name_hash,
                           MAIN_BOOTUP_LAYOUT_TYPE_HASH, 0, nullptr, 0);
}
void BindLayout(void* layout, const VELKO_LAYOUT_BINDINGS* bindings) {
  VelkoMenu_BindLayoutElements(layout, bindings, 1, 0);
}
// Autoplay off: the boot starts the movie itself once it is ready.
int OpenMovie(const char* name) { return Overlay_PlayMovie(name, 0, 0, 0, 1); }
AUDIO_SOUND* FindSound(uint32_t context_hash, uint32_t sound_hash) {
  return Audio_LoadSoundByHash(context_hash, sound_hash, 0, nullptr, nullptr);
}
SOUND_VOICE* StartVoice(AUDIO_SOUND* s, int32_t volume) { return Audio_StartSoundVoice(s, volume, -1, 0); }
void HoldVoice(SOUND_VOICE* v) { Audio_ProtectSoundVoice(v); }
void ReleaseVoiceHold(SOUND_VOICE* v) { Audio_UnprotectSoundVoice(v); }
// The two mix levels are the chain's pan and front-back balance.
void SetMixLevels(SOUND_VOICE* v, float a, float b) {
  if (!v || !v->voice) return;
  Audio_SetVoicePan(v->voice, a);
  Audio_SetVoiceBalance(v->voice, b);
}
// The boot's end callbacks take (status, argument); one pair per entry.
struct END_PAIR {
  void (*callback)(int32_t, void*);
  void* argument;
};
END_PAIR end_pairs[AUDIO_SOUND_VOICE_COUNT];
void OnVoiceEnd(AUDIO_VOICE*, int32_t code, void* pair) {
  const END_PAIR p = *static_cast<END_PAIR*>(pair);
  if (p.callback) p.callback(code, p.argument);
}
void SetEndCallback(SOUND_VOICE* v, void (*callback)(int32_t, void*), void* argument) {
  if (!v) return;
  END_PAIR* p = &end_pairs[v - Audio_GetSoundVoices()];
  *p = {callback, argument};
  Audio_SetSoundVoiceEndCallback(v, &OnVoiceEnd, p);
}
int IsAudioContextIdle(uint32_t context_hash) {
  KZRESOURCECONTEXT* context = Util_FindContext(&Util_GetResourceRegistry().contexts, context_hash);
  // A package that is not loaded has nothing playing.
  return context ? Audio_StopSounds(context) : 1;
}

const MAIN_BOOTUP_SERVICES kDefaultServices = {
    &FindLayout,          &BindLayout,           &VelkoMenu_SyncItemClock, &VelkoMenu_IsLayoutFinished,
    &VelkoMenu_InitScreenObject, &VelkoMenu_ReleaseLayout, &Overlay_SetMovieDataHeap, &OpenMovie,
    &Overlay_SetMovieScreenMode, &Overlay_FitMovieToView, &Overlay_IsMoviePlaying, &Overlay_IsMovieReady,
    &Overlay_StartMoviePlayback, &Overlay_IsMoviePlaying, &Overlay_StopMovie, &Overlay_SetMovieVolume,
    &Overlay_DrawMovie,   &FindSound,            &StartVoice,             &HoldVoice,
    &ReleaseVoiceHold,    &SetMixLevels,         &SetEndCallback,         &Audio_PlaySoundVoice,
    &Audio_SetSoundVoiceVolume, &Audio_StopSoundVoice,     &IsAudioContextIdle,     &Util_ReadTimer,
};

// The intro layout's element rows and its timeline.
constexpr VELKO_ELEMENT_BINDING kIntroElements[] = {
    {MAIN_BOOTUP_INTRO_LAYOUT_HASH, 0xCD07F0A7u, &Main_OnBootUpRegionalElement, 0},
    {MAIN_BOOTUP_INTRO_LAYOUT_HASH, 0x59D43D7Bu, &Main_OnBootUpRegionalElement, 0},
    {MAIN_BOOTUP_INTRO_LAYOUT_HASH, 0x68EB535Au, &Main_OnBootUpRegionalElement, 2},
    {MAIN_BOOTUP_INTRO_LAYOUT_HASH, 0x9103EDB4u, &Main_OnBootUpRegionalElement, 2},
    {MAIN_BOOTUP_INTRO_LAYOUT_HASH, 0xC698475Bu, &Main_OnBootUpRegionalElement, 1},
    {MAIN_BOOTUP_INTRO_LAYOUT_HASH, 0xE61888D7u, &Main_OnBootUpHiddenElement, 0},
    {MAIN_BOOTUP_INTRO_LAYOUT_HASH, 0x82B35843u, &Main_OnBootUpHiddenElement, 0},
};
constexpr VELKO_TIMELINE_BINDING kIntroTimeline[] = {{MAIN_BOOTUP_INTRO_LAYOUT_HASH, &Main_OnBootUpTimeline}};
constexpr VELKO_LAYOUT_BINDINGS kIntroBindings = {kIntroElements, 7, kIntroTimeline, 1};
static_assert(sizeof kIntroElements / sizeof kIntroElements[0] == 7, "seven intro elements");

// 0 once a quit was asked for: the request thread stops on a quit, so the
// loads a wait is for never end and the wait must end with it.
int RunUpdates() {
  if (Util_UpdateEngine()) return 0;
  KZTHREAD_PLATFORM::Yield();
  return 1;
}

int OnPackageDone(int, uintptr_t) {
  state.package_done = 1;
  return 0;
}

// After the set's load: choose its language member; the package's load
// ends when that member has loaded (or when there is none to load).
void SelectMember() {
  uint32_t key = GameText_GetLanguageMemberKey(&boot_set, u"bootup");
  if (!Loading_GetService().SelectContextSetMember(&boot_set, key, &boot_member, &OnPackageDone, 0, 0,
                                                   MAIN_BOOTUP_FILE_HASH, __LINE__))
    state.package_done = 1;
}

float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

int PlayBootSound(uint32_t sound_hash) {
  AUDIO_SOUND* found = S().find_sound(MAIN_BOOTUP_AUDIO_CONTEXT_HASH, sound_hash);
  if (!found) return 0;
  SOUND_VOICE* started = S().start_voice(found, 100);
  if (!started) return 0;
  sound = found;
  voice = started;
  S().set_voice_held(started);
  S().set_voice_mix_levels(started, 0.0f, 1.0f);
  Main_SetBootUpVolume(1.0f);
  S().set_voice_end_callback(started, &Main_OnBootUpVoiceEnd, started);
  S().play_voice(started);
  return 1;
}

void GoToFrontEnd(MENU_PROCESS* process) {
  VelkoMenu_ResetStack(process, FrontEnd_GetFrontEndMenu());
  state.screen_active = 0;
}

void OnMenuDraw(MENU_PROCESS*) { Main_DrawBootUp(); }

constexpr MENU_EVENT kMenuEvents[] = {
    {MENU_EVENT_UPDATE, MENU_CALLS<&Main_OnBootUpMenuUpdate>}, {MENU_EVENT_DRAW, MENU_CALLS<&OnMenuDraw>},
    {11, MENU_CALLS<&Main_OnBootUpButton>},                    {12, MENU_CALLS<&Main_OnBootUpButton>},
    {MENU_EVENT_POINTER_SELECT, MENU_CALLS<&Main_OnBootUpButton>}, {0, nullptr},
};
constexpr MENU_DEFINITION kMenu = {0, 0, 0, MAIN_BOOTUP_MENU_HASH, 0, kMenuEvents};

}  // namespace bootup_local

const MAIN_BOOTUP_SERVICES* Main_GetDefaultBootUpServices() { return &bootup_local::kDefaultServices; }

void Main_SetBootUpServices(const MAIN_BOOTUP_SERVICES* services) {
  bootup_local::services = services ? services : &bootup_local::kDefaultServices;
}
// Unset, the program's services stand in at first use.
const MAIN_BOOTUP_SERVICES* Main_GetBootUpServices() {
  return bootup_local::services ? bootup_local::services : &bootup_local::kDefaultServices;
}

void Main_StartBootUp(KZHEAPINTERFACE* boot_heap, KZHEAPINTERFACE*) {
  namespace L = bootup_local;
  if (!L::services) L::services = &L::kDefaultServices;
  if (L::state.started) return;
  L::state = {};
  L::state.boot_heap = boot_heap;
  KZHEAPINTERFACE* heap = boot_heap ? boot_heap : Main_GetMainHeap();

  // The audio package's main blocks come from a thread-safe heap over a
  // small block when it can be had, else from the boot heap.
  L::block = heap ? heap->Alloc(MAIN_BOOTUP_BLOCK_SIZE, 16, 3, MAIN_BOOTUP_FILE_HASH, 429) : nullptr;
  if (L::block) {
    L::small_heap = new (L::small_heap_storage) KZHEAP2_THREADSAFE();
    L::small_heap->Init(0, nullptr, 0, u"BootUp");
    if (!L::small_heap->AddRegion(L::block, MAIN_BOOTUP_BLOCK_SIZE, MAIN_BOOTUP_FILE_HASH, 435)) {
      L::small_heap->~KZHEAP2_THREADSAFE();
      L::small_heap = nullptr;
      heap->Free(L::block, MAIN_BOOTUP_FILE_HASH, 460);
      L::block = nullptr;
    }
  }
  Replay_AddHeapAllocators(&L::boot_allocators, boot_heap, boot_heap, boot_heap, 3);
  Replay_AddHeapAllocators(&L::audio_allocators, L::small_heap ? L::small_heap : boot_heap, boot_heap, nullptr, 3);

  LOADING_THREAD& loading = Loading_GetService();
  loading.LoadContextSet(&L::boot_set, MAIN_BOOTUP_CONTEXT_HASH, u"bootup.iff", nullptr, nullptr,
                         &L::boot_allocators.head, nullptr, 0, 0, MAIN_BOOTUP_FILE_HASH, __LINE__);
  while (!loading.IsIdle() && L::RunUpdates()) {
  }
  L::SelectMember();

  L::S().set_movie_heap(boot_heap);
  L::S().open_movie(MAIN_BOOTUP_MOVIE);
  L::S().set_movie_draw_slot(MAIN_BOOTUP_MOVIE_DRAW_SLOT);
  L::S().fit_movie_to_display();

  loading.LoadStaticContext(&L::boot_audio, MAIN_BOOTUP_AUDIO_CONTEXT_HASH, u"bootup_audio.iff", nullptr, nullptr,
                            &L::audio_allocators.head, nullptr, 0, 0, MAIN_BOOTUP_FILE_HASH, __LINE__);
  L::state.started = 1;
}

void Main_ShowBootUpScreen() { bootup_local::state.screen_active = 1; }

void Main_UpdateBootUp(float seconds) {
  namespace L = bootup_local;
  L::BOOTUP_STATE& s = L::state;
  if (!s.screen_active) return;
  Main_UpdateBootUpVolume();
  s.screen.frame_seconds = seconds;

  // Intro layout.
  if (!s.intro_layout) {
    s.intro_layout = L::S().find_layout(MAIN_BOOTUP_INTRO_LAYOUT_HASH);
    if (s.intro_layout) {
      L::S().bind_layout(s.intro_layout, &L::kIntroBindings);
    } else {
      if (!s.package_done) return;
      // The package has ended without it: there is no intro to wait for.
      s.intro_finished = 1;
      s.skip_allowed = 1;
    }
  } else {
    L::S().sync_layout(s.intro_layout, &s.screen);
    s.intro_finished = L::S().is_layout_finished(s.intro_layout) ? 1 : 0;
    if (s.intro_finished) s.skip_allowed = 1;
  }

  // Logos layout.
  if (!s.logos_layout) {
    s.logos_layout = L::S().find_layout(MAIN_BOOTUP_LOGOS_LAYOUT_HASH);
    if (s.logos_layout) L::S().bind_layout(s.logos_layout, nullptr);
    else if (s.package_done) s.logos_finished = 1;
  } else if (s.intro_finished && s.movie_finished && !s.logos_finished) {
    if (!s.logos_sound_started) {
      s.logos_sound_started = 1;
      L::PlayBootSound(MAIN_BOOTUP_LOGOS_SOUND_HASH);
    }
    L::S().sync_layout(s.logos_layout, &s.screen);
    s.logos_finished = L::S().is_layout_finished(s.logos_layout) ? 1 : 0;
  }

  // Movie.
  if (s.intro_finished && !s.movie_started) {
    if (L::S().is_movie_ready()) {
      L::S().start_movie();
      s.movie_started = 1;
      s.movie_start_tick = L::S().read_timer();
    } else if (!L::S().is_movie_open()) {
      // It could not open (or gave up preparing): nothing will play.
      s.movie_finished = 1;
    }
  } else if (s.movie_started && !s.movie_finished) {
    if (!L::S().is_movie_playing()) s.movie_finished = 1;
  }

  s.complete = s.intro_finished && s.movie_finished && s.logos_finished ? 1 : 0;
}

void Main_OnBootUpTimeline(float seconds) {
  namespace L = bootup_local;
  L::BOOTUP_STATE& s = L::state;
  if (!s.music_started && seconds >= MAIN_BOOTUP_MUSIC_START) s.music_started = L::PlayBootSound(MAIN_BOOTUP_MUSIC_HASH);
  else if (!s.mark_passed && seconds > MAIN_BOOTUP_MUSIC_MARK) s.mark_passed = 1;
  if (seconds >= MAIN_BOOTUP_SKIP_TIME) s.skip_allowed = 1;
}

// Shown only where the text is the default language, the user's system
// language is that language too and the user's locale has country code 1.
void Main_OnBootUpRegionalElement(int32_t* state, int32_t code) {
  if (!state) return;
  const int regional = GameText_IsDefaultLanguage() &&
                       GameText_MapSystemLanguage(Util_GetSystem()->user_language) == GAMETEXT_DEFAULT_LANGUAGE_KEY &&
                       Main_GetPlatform().country_code_1;
  *state = regional && code == 0 ? -1 : 0;
}

void Main_OnBootUpHiddenElement(int32_t* state, int32_t) {
  if (state) *state = 0;
}

const VELKO_LAYOUT_BINDINGS* Main_GetBootUpIntroBindings() { return &bootup_local::kIntroBindings; }

void Main_OnBootUpVoiceEnd(int32_t status, void* ended) {
  namespace L = bootup_local;
  if (status == 0 || !ended) return;
  L::S().clear_voice_held(static_cast<SOUND_VOICE*>(ended));
  L::sound = nullptr;
  L::voice = nullptr;
  if (L::state.mark_passed && !L::state.music_over) L::state.music_over = 1;
}

void Main_DrawBootUp() {
  namespace L = bootup_local;
  L::BOOTUP_STATE& s = L::state;
  if (!s.screen_active || !s.intro_layout) return;
  L::S().draw_movie(MAIN_BOOTUP_MOVIE_DRAW_SLOT);
  if (!s.intro_finished) L::S().draw_layout(s.intro_layout, &s.screen);
  if (s.logos_layout && s.movie_finished && !s.logos_finished) L::S().draw_layout(s.logos_layout, &s.screen);
}

void Main_OnBootUpButton(MENU_PROCESS* process) {
  namespace L = bootup_local;
  L::BOOTUP_STATE& s = L::state;
  if (!s.music_over) {
    if (s.mark_passed) {
      // Its end callback marks the music over.
      if (L::voice) L::S().stop_voice(L::voice);
    } else {
      s.music_over = 1;
    }
  }
  if (s.skip_allowed) L::GoToFrontEnd(process);
}

void Main_OnBootUpMenuUpdate(MENU_PROCESS* process) {
  if (bootup_local::state.screen_active && Main_IsBootUpFinished()) bootup_local::GoToFrontEnd(process);
  else Main_UpdateBootUp(process ? process->frame_seconds : 0.0f);
}

void Main_LeaveBootUpScreen(MENU_PROCESS* process) { bootup_local::GoToFrontEnd(process); }

int32_t Main_IsBootUpFinished() {
  return bootup_local::state.complete || !bootup_local::state.started ? 1 : 0;
}
int32_t Main_IsBootUpSkippable() { return bootup_local::state.skip_allowed; }
int32_t Main_IsBootUpScreenActive() { return bootup_local::state.screen_active; }

int32_t Main_IsBootUpAudioIdle() {
  if (!bootup_local::services) bootup_local::services = &bootup_local::kDefaultServices;
  return bootup_local::S().is_audio_context_idle(MAIN_BOOTUP_AUDIO_CONTEXT_HASH) ? 1 : 0;
}

void Main_SetBootUpVolume(float factor) {
  namespace L = bootup_local;
  if (!L::services) L::services = &L::kDefaultServices;
  const float level = L::Clamp01(Main_GetWindowVolumeScale(factor));
  if (L::voice) L::S().set_voice_volume(L::voice, level);
  L::S().set_movie_volume(level);
}

void Main_UpdateBootUpVolume() {
  namespace L = bootup_local;
  if (!L::services) L::services = &L::kDefaultServices;
  float factor = 1.0f;
  if (L::state.movie_started) {
    const uint64_t ticks = L::S().read_timer() - L::state.movie_start_tick;
    const float t = static_cast<float>(static_cast<double>(ticks) / static_cast<double>(Util_TimerFrequency));
    factor = L::Clamp01(1.0f + (MAIN_BOOTUP_FADE_START - t) * MAIN_BOOTUP_FADE_RATE);
  }
  Main_SetBootUpVolume(factor);
}

void Main_UnloadBootUp() {
  namespace L = bootup_local;
  L::BOOTUP_STATE& s = L::state;
  if (!s.started) return;
  if (s.intro_layout) L::S().release_layout(s.intro_layout);
  if (s.logos_layout) L::S().release_layout(s.logos_layout);
  if (L::voice) L::S().stop_voice(L::voice);

  LOADING_THREAD& loading = Loading_GetService();
  while (!L::S().is_audio_context_idle(MAIN_BOOTUP_AUDIO_CONTEXT_HASH) && L::RunUpdates()) {
  }
  loading.UnloadContextByHash(MAIN_BOOTUP_AUDIO_CONTEXT_HASH, nullptr, 0);

  L::S().stop_movie();
  L::S().set_movie_heap(nullptr);
  loading.UnloadContextByHash(MAIN_BOOTUP_CONTEXT_HASH, nullptr, 0);

  Replay_RemoveHeapAllocators(&L::boot_allocators);
  Replay_RemoveHeapAllocators(&L::audio_allocators);
  if (L::block) {
    KZHEAPINTERFACE* heap = s.boot_heap ? s.boot_heap : Main_GetMainHeap();
    L::small_heap->~KZHEAP2_THREADSAFE();
    L::small_heap = nullptr;
    heap->Free(L::block, MAIN_BOOTUP_FILE_HASH, 460);
    L::block = nullptr;
  }
  s = {};
}

const MENU_DEFINITION* Main_GetBootUpMenu() { return &bootup_local::kMenu; }

int32_t Main_GetBootSequenceFlag() { return bootup_local::boot_sequence_flag; }

MAIN_BOOTUP_VIEW Main_GetBootUpView() {
  const bootup_local::BOOTUP_STATE& s = bootup_local::state;
  return {s.started,     s.intro_finished,      s.movie_finished, s.logos_finished,
          s.music_started, s.mark_passed,       s.movie_started,  s.logos_sound_started,
          s.music_over,  bootup_local::block != nullptr, bootup_local::voice,
          &bootup_local::state.screen};
}
