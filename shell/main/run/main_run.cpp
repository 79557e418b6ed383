/*
 * Carries the process from its command line to its exit. Main_Entry stores the arguments, installs
 * services and reads the options, then Main_Run walks the run steps with one MAIN_RUN record that
 * holds the config path and the flags later steps test. One of those steps is the main loop, which
 * calls Main_UpdateFrame until it returns 0. Main_Shutdown follows and does not return; a run
 * ended early by a failed step skips it and goes back to Main_Entry for the exit code.
 */
#include "shell/main/run/main_run.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/system/audio_system.h"
#include "engine/core/boot.h"
#include "engine/startup/engine_start.h"
#include "engine/core/hooks.h"
#include "engine/core/system.h"
#include "ui/menu/menu_process.h"
#include "engine/diag/assert.h"
#include "engine/file/file_system.h"
#include "engine/file/game_devices.h"
#include "engine/hash/name_hash.h"
#include "engine/net/socket.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "render/display/display.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/config/config.h"
#include "shell/display/display_setup.h"
#include "shell/folders/user_folders.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/module_init.h"
#include "shell/main/run/program_shots.h"
#include "shell/main/run/screen_calls.h"
#include "shell/main/run/seams.h"

namespace main_run_local {

char command_line[4096] = "";
uint8_t features_recorded = 0;
uint8_t has_sse2 = 0;
int32_t main_process = -1;  // the id: a destroyed process is found no more

void (*trace)(const char*) = nullptr;

}  // namespace main_run_local

// Joins the arguments with single spaces and adds no quotes, so "game" and "/safemode" become
// "game /safemode". That is why the safe mode test searches for the switch with a space in front.
void Main_SetCommandLine(int argc, char** argv) {
  char* line = main_run_local::command_line;
  size_t used = 0;
  line[0] = 0;
  for (int i = 0; i < argc; ++i) {
    int n = std::snprintf(line + used, sizeof(main_run_local::command_line) - used, "%s%s", i ? " " : "",
                          argv[i] ? argv[i] : "");
    // snprintf returns the length it wanted to write, so a value reaching the end of the buffer
    // means the text was cut. The cut text stays, still terminated, and the remaining arguments
    // are dropped.
    if (n < 0 || used + n >= sizeof(main_run_local::command_line)) break;
    used += n;
  }
}

const char* Main_GetCommandLine() { return main_run_local::command_line; }

// A plain substring search: " /safe" would also match " /safemode", and an empty text matches any
// line. Null gives 0.
int Main_HasCommandLineSwitch(const char* text) {
  return text && std::strstr(main_run_local::command_line, text) ? 1 : 0;
}

void Main_Report(const char* format, ...) {
  char line[1024];
  int n = std::snprintf(line, sizeof(line), "%s: ", MAIN_PRODUCT_NAME);
  va_list arguments;
  va_start(arguments, format);
  // One byte less than the space left is offered, so an overlong message is cut at 1022 characters
  // in total, leaving room for the newline and the terminator that strcat adds.
  std::vsnprintf(line + n, sizeof(line) - n - 1, format, arguments);
  va_end(arguments);
  std::strcat(line, "\n");
  std::fputs(line, stderr);
  if (Util_GetBootModuleData()->console) Util_DebugPrintA(0, line);
}

// Returns 1 with the lock held. If another instance holds it, that one is signalled and this
// process ends here with code 0. If the lock cannot be taken for another reason, the error is
// reported, the exit code becomes 1 and the 0 returned ends the run.
int Main_EnsureSingleInstance() {
  int32_t result = PlatformInstanceLock_Acquire(MAIN_PRODUCT_NAME);
  if (result == PLATFORM_INSTANCE_LOCK_ACQUIRED) return 1;
  if (result == PLATFORM_INSTANCE_LOCK_HELD_ELSEWHERE) {
    PlatformInstanceLock_SignalHolder(MAIN_PRODUCT_NAME);
    // _Exit runs no exit handlers and need not flush open streams, so they are flushed by hand
    // first.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  Main_Report("%s", PlatformInstanceLock_GetError());
  Util_GetBootModuleData()->exit_code = 1;
  return 0;
}

void Main_InstallCrashHandling() { PlatformSignals_Install(); }

int32_t Main_RecordProcessorFeatures() {
  // Fills in the processor data that __builtin_cpu_supports reads.
  __builtin_cpu_init();
  main_run_local::has_sse2 = __builtin_cpu_supports("sse2") ? 1 : 0;
  main_run_local::features_recorded = 1;
  return main_run_local::has_sse2;
}

// Answers 0 until Main_RecordProcessorFeatures has run, even on a processor that has SSE2.
int32_t Main_HasSse2() { return main_run_local::features_recorded && main_run_local::has_sse2 ? 1 : 0; }

// Turns the first eight hex digits of the file into a number, most significant first: "12ab34cd"
// gives 0x12AB34CD. A null path, a file that cannot be opened, fewer than eight bytes or a
// character that is no hex digit gives 0, which a file starting with eight zeros gives as well.
uint32_t Main_ReadMachineSerial(const char* path) {
  FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return 0;
  char digits[8];
  const size_t got = std::fread(digits, 1, sizeof digits, file);
  std::fclose(file);
  if (got != sizeof digits) return 0;
  uint32_t serial = 0;
  for (char c : digits) {
    uint32_t v;
    if (c >= '0' && c <= '9') v = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') v = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') v = static_cast<uint32_t>(c - 'A' + 10);
    else return 0;
    // Eight digits of four bits fill the 32-bit value exactly, so nothing is shifted out.
    serial = serial << 4 | v;
  }
  return serial;
}

void Main_GetSystemVolumeSerial(uint32_t* serial) {
  if (serial) *serial = Main_ReadMachineSerial("/etc/machine-id");
}

// The labels are hashes computed at compile time, so two languages with the same hash would be
// refused by the compiler as duplicate cases. A language not listed gets the English text.
const char* Main_GetColorDepthRefusal(uint32_t language_hash) {
  switch (language_hash) {
    case "German"_kzhash:
      return "Dieses Spiel erfordert eine Farbtiefe von mindestens 16 bit, um im Fenstermodus gestartet "
             "werden zu können.";
    case "Italian"_kzhash:
      return "Questo gioco richiede che la profondità di colore del tuo desktop sia impostata sui 16 bit "
             "per la modalità a finestra.";
    case "French"_kzhash:
      return "Ce jeu nécéssite que la résolution couleur de votre bureau soit réglée sur 16 bits afin de "
             "lancer le mode fenêtre.";
    case "Spanish"_kzhash:
      return "Este juego requiere que la calidad de color de tu escritorio esté ajustada en un mínimo de "
             "16 bits para ejecutar el modo ventana.";
    default:
      return "This game requires that your desktop color quality be set to a minimum of 16 bits.";
  }
}

// At 8 bits, for example, the user sees the message box and the 0 returned ends the run before the
// engine starts.
int Main_CheckDesktopColorDepth() {
  int32_t bits = PlatformWindow_GetDesktopBitsPerPixel();
  // No display at all is the display module's to report when it starts.
  if (bits == 0 || bits >= 16) return 1;
  PlatformMessageBox_Show(nullptr, Main_GetColorDepthRefusal(Util_GetSystem()->user_language));
  return 0;
}

MENU_PROCESS* Main_GetMainProcess() { return VelkoMenu_FindProcess(main_run_local::main_process); }
// The menu framework takes a null process for this one.
void Main_SetMainProcess(MENU_PROCESS* process) {
  // The id is kept twice, here for Main_GetMainProcess and in the menu framework for its null
  // process, so both have to be set together.
  main_run_local::main_process = VelkoMenu_GetProcessId(process);
  VelkoMenu_SetMainProcessId(main_run_local::main_process);
}

void Main_InstallProgramServices() {
  Main_InstallUserFolders();
  Main_InstallScreenCalls();
  KZLIBRARY::RunInitFunctions();
}

// Returns to its caller only when the seed option is rejected or a run step ended the run. After a
// normal session the process exits inside Main_Run.
int Main_Entry(int argc, char** argv) {
  Main_SetCommandLine(argc, argv);
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  boot->instance_handle = nullptr;
  // The executable carries no icon resource on this platform.
  Gfx_SetWindowTitle(MAIN_PRODUCT_NAME);
  boot->console = 0;
  Main_InstallProgramServices();
  if (const std::string shots = Main_GetShotsFolder(argc, argv); !shots.empty()) Main_StartProgramShots(shots);
  uint32_t seed = 0;
  const int32_t seeded = Main_GetSeedOption(argc, argv, &seed);
  // A negative result ends the program with code 2 before any run step, so the instance lock has
  // not been taken yet. Zero means no seed was given, and the match seed is left alone.
  if (seeded < 0) return 2;
  if (seeded) Main_SetMatchSeed(seed);
  Main_Run();
  return boot->exit_code;
}

void Main_SetStartupTrace(void (*trace)(const char* call)) { main_run_local::trace = trace; }
void (*Main_GetStartupTrace())(const char* call) { return main_run_local::trace; }

namespace main_run_local {

void EnsureSingleInstance(MAIN_RUN& run) {
  if (!Main_EnsureSingleInstance()) run.ended = 1;
}

void FindConfigFile(MAIN_RUN& run) {
  // Without a saves folder the path is never formatted and stays empty from the zeroed record, so
  // ConfigPathKnown also keeps the later writes from running.
  run.config_known = Main_GetSavesFolder() && Main_FormatConfigPath(run.config_path, MAIN_CONFIG_PATH_CAPACITY);
}

int ConfigKnown(const MAIN_RUN& run) { return run.config_known; }
int SafeModeWithConfig(const MAIN_RUN& run) { return run.config_known && Main_HasCommandLineSwitch(" /safemode"); }
// True when a path is known but reading failed, as after safe mode has deleted the file. With no
// known path neither the read nor the reset runs, and the values from Main_InitConfigDefaults
// stand.
int ConfigNotRead(const MAIN_RUN& run) { return run.config_known && !run.config_read; }
int ConfigPathKnown(const MAIN_RUN& run) { return run.config_path[0] != 0; }

void CheckDesktopColorDepth(MAIN_RUN& run) {
  if (!Main_CheckDesktopColorDepth()) run.ended = 1;
}

void SetDvdDefaultDevice(MAIN_RUN&) { FileGame_MakeDvdDefault(&File_GetFileSystem()); }

// A null main process skips the loop, and the steps after it still run, so the config is written
// and the lock released. The process is looked up once, before the first frame.
void RunMainLoop(MAIN_RUN&) {
  MENU_PROCESS* process = Main_GetMainProcess();
  while (process && Main_UpdateFrame(process)) {
  }
}

// From the single instance to the main loop and what follows it. A step
// that fails ends the run there, without the shutdown.
constexpr MAIN_STEP<MAIN_RUN> RUN_STEPS[] = {
    {"Main_EnsureSingleInstance", nullptr, &EnsureSingleInstance},
    {"Main_InstallCrashHandling", nullptr, [](MAIN_RUN&) { Main_InstallCrashHandling(); }},
    {"Main_RecordProcessorFeatures", nullptr, [](MAIN_RUN&) { Main_RecordProcessorFeatures(); }},
    {"Main_InitConfigDefaults", nullptr, [](MAIN_RUN&) { Main_InitConfigDefaults(); }},
    {"Main_GetSavesFolder", nullptr, &FindConfigFile},
    {"delete Config.cfg", &SafeModeWithConfig, [](MAIN_RUN& run) { Main_DeleteConfigFile(run.config_path); }},
    {"Main_ReadConfigFile", &ConfigKnown,
     [](MAIN_RUN& run) { run.config_read = Main_ReadConfigFile(run.config_path); }},
    {"Main_ResetConfigToDefaults", &ConfigNotRead, [](MAIN_RUN&) { Main_ResetConfigToDefaults(); }},
    {"Main_CheckDesktopColorDepth", nullptr, &CheckDesktopColorDepth},
    {"Gfx_SetQuadCapacity, Gfx_SetIndexStreamCapacity", nullptr,
     [](MAIN_RUN&) {
       Gfx_SetQuadCapacity(16384);
       Gfx_SetIndexStreamCapacity(10240);
     }},
    {"Main_SetupPlatform", nullptr, [](MAIN_RUN&) { Main_SetupPlatform(); }},
    // The display threads and the audio stream heap start inside, through
    // the services their areas handed down.
    {"Util_StartEngine", nullptr, [](MAIN_RUN&) { Util_StartEngine(); }},
    {"Util_StartSockets", nullptr, [](MAIN_RUN&) { Util_StartSockets(); }},
    {"Audio_InitMovieSystem", nullptr, [](MAIN_RUN&) { Audio_InitMovieSystem(); }},
    {"KZFILE::SetDefaultDevice(DVD:)", nullptr, &SetDvdDefaultDevice},
    {"Main_ValidateShaderDetail", nullptr, [](MAIN_RUN&) { Main_ValidateShaderDetail(); }},
    {"Main_ValidatePlayerDetail", nullptr, [](MAIN_RUN&) { Main_ValidatePlayerDetail(); }},
    {"Main_ApplyVideoSettings", nullptr, [](MAIN_RUN&) { Main_ApplyVideoSettings(); }},
    {"Main_StoreDisplayModeInConfig", nullptr, [](MAIN_RUN&) { Main_StoreDisplayModeInConfig(); }},
    {"Main_WriteConfigFile", &ConfigPathKnown, [](MAIN_RUN& run) { Main_WriteConfigFile(run.config_path); }},
    {"Util_AddCallAllFunction(file command poll)", nullptr, [](MAIN_RUN&) { main_seam::AddFileCommandPoll(); }},
    // Module initialisation ends the process at once on a close (its pump
    // ends on a quit); once it is done a close takes the ordered way out,
    // so the settings of the session are written.
    {"Main_InitModule", nullptr,
     [](MAIN_RUN&) {
       Main_InitModule();
       Gfx_SetTerminateOnQuit(0);
     }},
    {"main loop", nullptr, &RunMainLoop},
    {"Main_StoreLanguageInConfig", nullptr, [](MAIN_RUN&) { Main_StoreLanguageInConfig(); }},
    {"Main_WriteConfigFile", &ConfigPathKnown, [](MAIN_RUN& run) { Main_WriteConfigFile(run.config_path); }},
    {"release the instance lock", nullptr, [](MAIN_RUN&) { PlatformInstanceLock_Release(); }},
};
static_assert(sizeof RUN_STEPS / sizeof RUN_STEPS[0] == MAIN_RUN_STEP_COUNT, "every run step once");

int DisplayStarted(const MAIN_SHUTDOWN&) { return Gfx_IsDisplayStarted(); }

// Never returns, so it has to stay the last shutdown step. Termination on quit is switched on and
// the close message posted before it, and the process then ends from within one of these calls.
// Without a display the step's condition keeps it from running.
[[noreturn]] void DrawBlackFramesUntilQuit(MAIN_SHUTDOWN&) {
  for (;;) {
    Util_UpdateEngine();
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
    Gfx_EndFrame();
  }
}

// With a display, the quit message that answers the close ends the process
// from the last step's frames. The cloth workers end first, while "pusher"
// still replays the frames that wait for their jobs.
constexpr MAIN_STEP<MAIN_SHUTDOWN> SHUTDOWN_STEPS[] = {
    {"PlayerModel_StopClothThreads", nullptr, [](MAIN_SHUTDOWN&) { PlayerModel_StopClothThreads(); }},
    {"Gfx_SetTerminateOnQuit(1)", nullptr, [](MAIN_SHUTDOWN&) { Gfx_SetTerminateOnQuit(1); }},
    {"close the game window", &DisplayStarted, [](MAIN_SHUTDOWN&) { PlatformWindow_PostClose(); }},
    {"black frames until the quit message", &DisplayStarted, &DrawBlackFramesUntilQuit},
};
static_assert(sizeof SHUTDOWN_STEPS / sizeof SHUTDOWN_STEPS[0] == MAIN_SHUTDOWN_STEP_COUNT,
              "every shutdown step once");

}  // namespace main_run_local

MAIN_STEP_LIST<MAIN_RUN> Main_GetRunSteps() { return {main_run_local::RUN_STEPS, MAIN_RUN_STEP_COUNT}; }
MAIN_STEP_LIST<MAIN_SHUTDOWN> Main_GetShutdownSteps() {
  return {main_run_local::SHUTDOWN_STEPS, MAIN_SHUTDOWN_STEP_COUNT};
}

// An ended run returns here without the shutdown; otherwise Main_Shutdown ends the process and
// this call does not come back.
void Main_Run() {
  MAIN_RUN run = {};
  Main_RunSteps(Main_GetRunSteps(), run, main_run_local::trace);
  if (run.ended) return;
  Main_Shutdown();
}

void Main_Shutdown() {
  MAIN_SHUTDOWN shutdown = {};
  Main_RunSteps(Main_GetShutdownSteps(), shutdown, main_run_local::trace);
  // No window will ever answer the close message.
  std::fflush(nullptr);
  // Reached when no display was started. Unlike the _Exit in Main_EnsureSingleInstance, this runs
  // exit handlers and the destructors of static objects.
  std::exit(Util_GetBootModuleData()->exit_code);
}
