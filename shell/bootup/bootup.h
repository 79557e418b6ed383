// The boot-up screen: what the user sees while the modules start and the
// shared packages load. An intro layout plays (its timeline starts the boot
// music at 0.5 s, passes the music mark after 8.333333 s and allows
// skipping from 14 s), then a full-screen movie with the music fading out
// from 71.5 s to 76.5 s after it started, then a logos layout with its
// sound. It is the root menu of the main menu process and hands the process
// over to the front-end menu when the sequence is complete or, once
// skipping is allowed, on a confirm button.
//
// Main_StartBootUp loads the boot package "bootup.iff" (a context set whose
// member is chosen by language with the key "bootup"), opens the movie and
// queues "bootup_audio.iff", whose blocks come partly from a thread-safe
// heap over a 1,024-byte block because the loading worker allocates from
// it. Main_UnloadBootUp gives everything back.
//
// Where its content is missing the sequence still ends: a layout still
// missing once the boot package's load has ended, and a movie that cannot
// open, count as finished, so the loading frames never wait for a screen
// that cannot come.
//
// The movie player, the sounds and the layouts are reached through a table
// of services (defaults: the program's own); tests replace it. Main thread
// only.
#pragma once
#include <cstdint>

class AUDIO_SOUND;
struct SOUND_VOICE;
struct MENU_DEFINITION;
struct MENU_PROCESS;
struct VELKO_LAYOUT_BINDINGS;
class KZHEAPINTERFACE;

// Boot package and its members.
constexpr uint32_t MAIN_BOOTUP_CONTEXT_HASH = 0x2D94F3BEu;
constexpr uint32_t MAIN_BOOTUP_AUDIO_CONTEXT_HASH = 0x48F2E371u;
constexpr uint32_t MAIN_BOOTUP_INTRO_LAYOUT_HASH = 0x3951AF6Bu;
constexpr uint32_t MAIN_BOOTUP_LOGOS_LAYOUT_HASH = 0xFB02446Au;
constexpr uint32_t MAIN_BOOTUP_LAYOUT_TYPE_HASH = 0x86A1AC9Eu;
constexpr uint32_t MAIN_BOOTUP_LAYOUT_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t MAIN_BOOTUP_MUSIC_HASH = 0x7CD28BB0u;
constexpr uint32_t MAIN_BOOTUP_LOGOS_SOUND_HASH = 0x40A0CE44u;
constexpr const char* MAIN_BOOTUP_MOVIE = "boot_movie.mov";
constexpr int32_t MAIN_BOOTUP_MOVIE_DRAW_SLOT = 2;
// Timeline and fade, in seconds.
constexpr float MAIN_BOOTUP_MUSIC_START = 0.5f;
constexpr float MAIN_BOOTUP_MUSIC_MARK = 8.333333f;
constexpr float MAIN_BOOTUP_SKIP_TIME = 14.0f;
constexpr float MAIN_BOOTUP_FADE_START = 71.5f;
constexpr float MAIN_BOOTUP_FADE_RATE = 0.2f;  // per second: silent 5 s after the fade starts
// The small heap's block.
constexpr uint32_t MAIN_BOOTUP_BLOCK_SIZE = 1024;
constexpr uint32_t MAIN_BOOTUP_FILE_HASH = 0x0DFC9A7Fu;
// Menus and buttons.
constexpr uint32_t MAIN_BOOTUP_MENU_HASH = 0x9DCD7FC6u;
constexpr uint32_t MAIN_BOOTUP_SKIP_BUTTONS = 0x1000000Du;

struct MAIN_BOOTUP_SERVICES {
  // Layouts of the boot package.
  void* (*find_layout)(uint32_t name_hash);
  void (*bind_layout)(void* layout, const VELKO_LAYOUT_BINDINGS* bindings);
  void (*sync_layout)(void* layout, MENU_PROCESS* screen);
  int (*is_layout_finished)(void* layout);
  void (*draw_layout)(void* layout, MENU_PROCESS* screen);
  void (*release_layout)(void* layout);
  // The full-screen movie player.
  void (*set_movie_heap)(KZHEAPINTERFACE* heap);
  int (*open_movie)(const char* file_name);
  void (*set_movie_draw_slot)(int32_t slot);
  void (*fit_movie_to_display)();
  int (*is_movie_open)();
  int (*is_movie_ready)();
  int (*start_movie)();
  int (*is_movie_playing)();
  void (*stop_movie)();
  void (*set_movie_volume)(float level);
  void (*draw_movie)(int32_t slot);
  // Sounds of the boot audio package.
  AUDIO_SOUND* (*find_sound)(uint32_t context_hash, uint32_t sound_hash);
  SOUND_VOICE* (*start_voice)(AUDIO_SOUND* sound, int32_t volume);
  void (*set_voice_held)(SOUND_VOICE* voice);
  void (*clear_voice_held)(SOUND_VOICE* voice);
  void (*set_voice_mix_levels)(SOUND_VOICE* voice, float a, float b);
  void (*set_voice_end_callback)(SOUND_VOICE* voice, void (*callback)(int32_t status, void* voice), void* argument);
  void (*play_voice)(SOUND_VOICE* voice);
  void (*set_voice_volume)(SOUND_VOICE* voice, float level);
  void (*stop_voice)(SOUND_VOICE* voice);
  int (*is_audio_context_idle)(uint32_t context_hash);
  // The clock of the fade, in timer ticks.
  uint64_t (*read_timer)();
};

// The program's services; null restores them.
const MAIN_BOOTUP_SERVICES* Main_GetDefaultBootUpServices();
void Main_SetBootUpServices(const MAIN_BOOTUP_SERVICES* services);
const MAIN_BOOTUP_SERVICES* Main_GetBootUpServices();

// Nothing when already started. The second heap is not used.
void Main_StartBootUp(KZHEAPINTERFACE* boot_heap, KZHEAPINTERFACE* second_heap);
void Main_ShowBootUpScreen();
// One step of the sequence; nothing while the screen is not active.
void Main_UpdateBootUp(float seconds);
void Main_DrawBootUp();
// The confirm buttons: the music stops (after the mark) or is let run out
// (before it); once skipping is allowed the process goes to the front end.
void Main_OnBootUpButton(MENU_PROCESS* process);
void Main_OnBootUpMenuUpdate(MENU_PROCESS* process);
void Main_LeaveBootUpScreen(MENU_PROCESS* process);
// 1 when the sequence is complete or was never started.
int32_t Main_IsBootUpFinished();
int32_t Main_IsBootUpSkippable();
int32_t Main_IsBootUpScreenActive();
// 1 when no sound of the boot audio package plays.
int32_t Main_IsBootUpAudioIdle();
// The level is the platform's window volume curve of the factor, on the
// boot voice and the movie.
void Main_SetBootUpVolume(float factor);
void Main_UpdateBootUpVolume();
// Only when started: everything the boot loaded is given back.
void Main_UnloadBootUp();

// The main process's root menu (events 6, 7, 11, 12 and 32).
const MENU_DEFINITION* Main_GetBootUpMenu();

// The intro layout's callbacks: its timeline, and the element callbacks.
void Main_OnBootUpTimeline(float seconds);
void Main_OnBootUpRegionalElement(int32_t* state, int32_t code);
void Main_OnBootUpHiddenElement(int32_t* state, int32_t code);
// The binding set given to the intro layout.
const VELKO_LAYOUT_BINDINGS* Main_GetBootUpIntroBindings();
// The audio layer's voice-end callback of the boot sounds.
void Main_OnBootUpVoiceEnd(int32_t status, void* voice);

// The boot scene's flag word, which the main frame reads; nothing sets it.
int32_t Main_GetBootSequenceFlag();

// For tests and diagnostics.
struct MAIN_BOOTUP_VIEW {
  int32_t started;
  int32_t intro_finished;
  int32_t movie_finished;
  int32_t logos_finished;
  int32_t music_started;
  int32_t mark_passed;
  int32_t movie_started;
  int32_t logos_sound_started;
  int32_t music_over;
  int32_t has_block;       // the 1,024-byte block was obtained
  SOUND_VOICE* voice;      // the current boot voice
  MENU_PROCESS* screen;    // the boot screen object
};
MAIN_BOOTUP_VIEW Main_GetBootUpView();
