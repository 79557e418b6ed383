#include "shell/main/main_run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "audio/system/audio_system.h"
#include "engine/core/boot.h"
#include "engine/startup/engine_start.h"
#include "engine/core/hooks.h"
#include "engine/core/system.h"
#include "engine/file/file_system.h"
#include "engine/file/game_devices.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heaps.h"
#include "engine/net/socket.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/signals.h"
#include "platform/volume.h"
#include "platform/window.h"
#include "render/display/display.h"
#include "shell/config/config.h"
#include "shell/display/display_setup.h"
#include "shell/main/frame.h"
#include "shell/main/module_init.h"
#include "shell/main/seams.h"

namespace main_run_local {

char command_line[4096] = "";
uint8_t features_recorded = 0;
uint8_t has_sse2 = 0;
MENU_PROCESS* main_process = nullptr;

struct FOLDER_CACHE {
  const char* name;
  char path[MAIN_PATH_CAPACITY];
  int32_t ready;
};
FOLDER_CACHE folders[4] = {{"Saves", "", 0}, {"Cache", "", 0}, {"shoes", "", 0}, {"Online Data", "", 0}};
char executable_folder[MAIN_PATH_CAPACITY] = "";
int32_t executable_ready = 0;

int MakeFolders(const char* path) {
  char partial[1024];
  size_t length = std::strlen(path);
  if (length == 0 || length >= sizeof(partial)) return 0;
  for (size_t i = 1; i <= length; ++i) {
    if (i < length && path[i] != '/') continue;
    std::memcpy(partial, path, i);
    partial[i] = 0;
    if (mkdir(partial, 0700) != 0 && errno != EEXIST) return 0;
  }
  return 1;
}

const char* CachedFolder(FOLDER_CACHE& cache) {
  if (cache.ready) return cache.path;
  char path[MAIN_PATH_CAPACITY];
  if (!Main_GetUserFolder(path, cache.name, MAIN_PATH_CAPACITY)) return nullptr;
  if (!MakeFolders(path)) return nullptr;
  std::memcpy(cache.path, path, sizeof(path));
  cache.ready = 1;
  return cache.path;
}

int AppDataFolder(char* out, size_t capacity) {
  const char* data = getenv("XDG_DATA_HOME");
  int n;
  if (data && *data) {
    n = std::snprintf(out, capacity, "%s", data);
  } else {
    const char* home = getenv("HOME");
    if (!home || !*home) return 0;
    n = std::snprintf(out, capacity, "%s/.local/share", home);
  }
  return n > 0 && static_cast<size_t>(n) < capacity && MakeFolders(out);
}

void (*trace)(const char*) = nullptr;

inline void Note(const char* call) {
  if (trace) trace(call);
}

void WriteConfigWhenSavesKnown(const char16_t* config_path) {
  if (!*config_path) return;
  Note("Main_WriteConfigFile");
  Main_WriteConfigFile(config_path);
}

}  // namespace main_run_local

void Main_SetCommandLine(int argc, char** argv) {
  char* line = main_run_local::command_line;
  size_t used = 0;
  line[0] = 0;
  for (int i = 0; i < argc; ++i) {
    int n = std::snprintf(line + used, sizeof(main_run_local::command_line) - used, "%s%s", i ? " " : "",
                          argv[i] ? argv[i] : "");
    if (n < 0 || used + n >= sizeof(main_run_local::command_line)) break;
    used += n;
  }
}

const char* Main_GetCommandLine() { return main_run_local::command_line; }

int Main_HasCommandLineSwitch(const char* text) {
  return text && std::strstr(main_run_local::command_line, text) ? 1 : 0;
}

int Main_EnsureSingleInstance() {
  int32_t result = PlatformInstanceLock_Acquire(MAIN_PRODUCT_NAME);
  if (result == PLATFORM_INSTANCE_LOCK_ACQUIRED) return 1;
  if (result == PLATFORM_INSTANCE_LOCK_HELD_ELSEWHERE) {
    PlatformInstanceLock_SignalHolder(MAIN_PRODUCT_NAME);
    std::fflush(nullptr);
    std::_Exit(0);
  }
  std::fprintf(stderr, "%s: %s\n", MAIN_PRODUCT_NAME, PlatformInstanceLock_GetError());
  Util_GetBootModuleData()->exit_code = 1;
  return 0;
}

void Main_InstallCrashHandling() { PlatformSignals_Install(); }

int32_t Main_RecordProcessorFeatures() {
  __builtin_cpu_init();
  main_run_local::has_sse2 = __builtin_cpu_supports("sse2") ? 1 : 0;
  main_run_local::features_recorded = 1;
  return main_run_local::has_sse2;
}

int32_t Main_HasSse2() { return main_run_local::features_recorded && main_run_local::has_sse2 ? 1 : 0; }

int Main_GetUserFolder(char* output, const char* folder_name, int32_t capacity) {
  if (!output || !folder_name || !*folder_name || capacity <= 1) return 0;
  if (PlatformRegistry_ReadString(MAIN_REGISTRY_KEY, folder_name, output, static_cast<uint32_t>(capacity)) &&
      *output) {
    size_t length = std::strlen(output);
    if (output[length - 1] == '/') return 1;
    if (length + 2 <= static_cast<size_t>(capacity)) {
      output[length] = '/';
      output[length + 1] = 0;
      return 1;
    }
  }
  char data[512];
  if (!main_run_local::AppDataFolder(data, sizeof(data))) return 0;
  char product[64];
  size_t kept = 0;
  for (const char* c = MAIN_PRODUCT_NAME; *c && kept + 1 < sizeof(product); ++c)
    if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '_' ||
        *c == '-' || *c == ' ')
      product[kept++] = *c;
  product[kept] = 0;
  char path[1024];
  int n = std::snprintf(path, sizeof(path), "%s/RI Radadi/%s/%s/", data, product, folder_name);
  if (n < 0 || static_cast<size_t>(n) >= sizeof(path) || n + 1 > capacity) return 0;
  std::memcpy(output, path, n + 1);
  PlatformRegistry_WriteString(MAIN_REGISTRY_KEY, folder_name, output);
  return 1;
}

const char* Main_GetSavesFolder() { return main_run_local::CachedFolder(main_run_local::folders[0]); }
const char* Main_GetCacheFolder() { return main_run_local::CachedFolder(main_run_local::folders[1]); }
const char* Main_GetShoesFolder() { return main_run_local::CachedFolder(main_run_local::folders[2]); }
const char* Main_GetOnlineDataFolder() { return main_run_local::CachedFolder(main_run_local::folders[3]); }

const char* Main_GetExecutableFolder() {
  namespace L = main_run_local;
  if (L::executable_ready) return L::executable_folder;
  char path[MAIN_PATH_CAPACITY];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0 || n >= 258) return nullptr;
  path[n] = 0;
  char* slash = std::strrchr(path, '/');
  if (!slash) return nullptr;
  *slash = 0;
  std::memcpy(L::executable_folder, path, sizeof(path));
  L::executable_ready = 1;
  return L::executable_folder;
}

void Main_GetSystemVolumeSerial(uint32_t* serial) {
  if (!serial) return;
  const char* drive = getenv("SYSTEMDRIVE");
  *serial = PlatformVolume_GetSerial(drive && *drive ? drive : "/");
}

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

int Main_CheckDesktopColorDepth() {
  int32_t bits = PlatformWindow_GetDesktopBitsPerPixel();
  // No display at all is the display module's to report when it starts.
  if (bits == 0 || bits >= 16) return 1;
  PlatformMessageBox_Show(nullptr, Main_GetColorDepthRefusal(Util_GetSystem()->user_language));
  return 0;
}

MENU_PROCESS* Main_GetMainProcess() { return main_run_local::main_process; }
void Main_SetMainProcess(MENU_PROCESS* process) { main_run_local::main_process = process; }

int Main_Entry(int argc, char** argv) {
  Main_SetCommandLine(argc, argv);
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  boot->instance_handle = nullptr;
  // The executable carries no icon resource on this platform.
  Gfx_SetWindowTitle(MAIN_PRODUCT_NAME);
  boot->console = 0;
  KZLIBRARY::RunInitFunctions();
  Main_Run();
  return boot->exit_code;
}

void Main_SetStartupTrace(void (*trace)(const char* call)) { main_run_local::trace = trace; }

void Main_Run() {
  namespace L = main_run_local;
  using L::Note;
  Note("Main_EnsureSingleInstance");
  if (!Main_EnsureSingleInstance()) return;
  Note("Main_InstallCrashHandling");
  Main_InstallCrashHandling();
  Note("Main_RecordProcessorFeatures");
  Main_RecordProcessorFeatures();
  Note("Main_InitConfigDefaults");
  Main_InitConfigDefaults();

  char16_t config_path[MAIN_CONFIG_PATH_CAPACITY] = u"";
  Note("Main_GetSavesFolder");
  if (Main_GetSavesFolder() && Main_FormatConfigPath(config_path, MAIN_CONFIG_PATH_CAPACITY)) {
    if (Main_HasCommandLineSwitch(" /safemode")) {
      Note("delete Config.cfg");
      Main_DeleteConfigFile(config_path);
    }
    Note("Main_ReadConfigFile");
    if (!Main_ReadConfigFile(config_path)) {
      Note("Main_ResetConfigToDefaults");
      Main_ResetConfigToDefaults();
    }
  }

  Note("Main_CheckDesktopColorDepth");
  if (!Main_CheckDesktopColorDepth()) return;
  Note("Gfx_SetBufferSize0/1");
  Gfx_SetBufferSize0(16384);
  Gfx_SetBufferSize1(10240);
  Note("Main_SetupPlatform");
  Main_SetupPlatform();
  Note("Audio_SetStreamHeap(Main_GetMainHeap)");
  Audio_SetStreamHeap(Main_GetMainHeap());
  Note("Util_StartEngine");
  Util_StartEngine();
  // The engine start's display step, until the engine can reach the
  // display module itself.
  Note("Gfx_StartDisplayThreads");
  Gfx_StartDisplayThreads();
  Note("Util_StartSockets");
  Util_StartSockets();
  Note("Audio_InitMovieSystem");
  Audio_InitMovieSystem();
  Note("KZFILE::SetDefaultDevice(DVD:)");
  if (KZCHROOTFILEDEVICE* dvd = FileGame_GetDevice(0)) {
    File_GetFileSystem().SetDefaultDevice(dvd);
    File_GetFileSystem().default_device_hash = dvd->GetNameHash();
  }
  Note("Main_ValidateShaderDetail");
  Main_ValidateShaderDetail();
  Note("Main_ValidatePlayerDetail");
  Main_ValidatePlayerDetail();
  Note("Main_ApplyVideoSettings");
  Main_ApplyVideoSettings();
  Note("Main_StoreDisplayModeInConfig");
  Main_StoreDisplayModeInConfig();
  L::WriteConfigWhenSavesKnown(config_path);
  Note("Util_AddCallAllFunction(file command poll)");
  main_seam::AddFileCommandPoll();
  Note("Main_InitModule");
  Main_InitModule();

  Note("main loop");
  MENU_PROCESS* process = Main_GetMainProcess();
  while (process && Main_UpdateFrame(process)) {
  }

  Note("Main_StoreLanguageInConfig");
  Main_StoreLanguageInConfig();
  L::WriteConfigWhenSavesKnown(config_path);
  Note("release the instance lock");
  PlatformInstanceLock_Release();
  Main_Shutdown();
}

void Main_Shutdown() {
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  main_run_local::Note("Gfx_SetTerminateOnQuit(1)");
  Gfx_SetTerminateOnQuit(1);
  if (!Gfx_IsDisplayStarted()) {
    // No window will ever answer the close message.
    std::fflush(nullptr);
    std::exit(boot->exit_code);
  }
  main_run_local::Note("close the game window");
  PlatformWindow_PostClose();
  main_run_local::Note("black frames until the quit message");
  for (;;) {
    Util_UpdateEngine();
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
    Gfx_EndFrame();
  }
}
