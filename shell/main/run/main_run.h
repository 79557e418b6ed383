// The process from its entry to the last presented frame: the boot block,
// the start-up hooks, the single instance, the crash behaviour, the
// configuration, the display, heap and engine, the module initialisation,
// the main loop and the shutdown. Also the main process slot that other
// code asks for; the user folders are shell/folders/user_folders.h.
#pragma once
#include <cstdint>

#include "shell/config/config.h"
#include "shell/main/run/steps.h"

struct MENU_PROCESS;

constexpr const char* MAIN_PRODUCT_NAME = "KAV ZQ12";
constexpr uint32_t MAIN_PROCESS_KIND_HASH = 0x1F1A625A;

// The window entry routine: returns the process's exit code.
int Main_Entry(int argc, char** argv);
// The entry's installers in their order: the user folders (before the file
// system's hook mounts the game devices), the screen calls with every
// installer after them, then the start-up hooks. The headless game and the
// tests that start the program's services take the same path.
void Main_InstallProgramServices();
// The run's steps; when one of them fails the run ends there and the
// shutdown does not run.
void Main_Run();
// The shutdown's steps. Does not return.
[[noreturn]] void Main_Shutdown();
// Hears the name of every run and shutdown step as it is reached; null
// turns it off.
void Main_SetStartupTrace(void (*trace)(const char* call));
void (*Main_GetStartupTrace())(const char* call);

// What the run's steps hand on to each other.
struct MAIN_RUN {
  char16_t config_path[MAIN_CONFIG_PATH_CAPACITY];  // "" until the saves folder is known
  int32_t config_known;  // the saves folder and the path of "Config.cfg" in it
  int32_t config_read;
  int32_t ended;  // the process ends with the boot block's exit code
};
struct MAIN_SHUTDOWN {
  int32_t ended;
};

constexpr int32_t MAIN_RUN_STEP_COUNT = 26;
constexpr int32_t MAIN_SHUTDOWN_STEP_COUNT = 4;
MAIN_STEP_LIST<MAIN_RUN> Main_GetRunSteps();
MAIN_STEP_LIST<MAIN_SHUTDOWN> Main_GetShutdownSteps();

// The process command line as one text: the program and its arguments
// separated by blanks.
void Main_SetCommandLine(int argc, char** argv);
const char* Main_GetCommandLine();
int Main_HasCommandLineSwitch(const char* text);  // case-sensitive substring

// 1 when this is the only instance. The instance holding the lock is asked
// to raise its window and this process ends with 0. A lock that cannot be
// made is reported on stderr and gives 0 with the boot block's exit code 1.
int Main_EnsureSingleInstance();
// One line "KAV ZQ12: <text>" on stderr and in the debug output (which is
// stderr too unless the boot block's console flag is set).
void Main_Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A fatal signal prints what happened and ends the process non-zero.
void Main_InstallCrashHandling();
int32_t Main_RecordProcessorFeatures();
int32_t Main_HasSse2();

// The machine's serial: the first 8 hex digits of "/etc/machine-id" as a
// number, 0 when it cannot be read. It keys the stored online login.
void Main_GetSystemVolumeSerial(uint32_t* serial);
// The same from any file: 0 unless it starts with 8 hex digits.
uint32_t Main_ReadMachineSerial(const char* path);

// 1 when the desktop has at least 16 bits per pixel; otherwise shows the
// refusal in the user's language and gives 0.
int Main_CheckDesktopColorDepth();
const char* Main_GetColorDepthRefusal(uint32_t language_hash);

MENU_PROCESS* Main_GetMainProcess();
void Main_SetMainProcess(MENU_PROCESS* process);
