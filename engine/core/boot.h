// The process boot block.
//
// One block per process holds the exit code, the quit flag, the instance and
// window handles, the diagnostic switches and a keyed list through which
// modules share one instance of a record (the assertion handlers, the
// graphics module data, the view state). The first code that needs it
// creates it and publishes its address in the environment variable
// "__KZBOOT_GLOBAL_MODULE_DATA"; no module reads an existing block back.
//
// The keyed list changes only on the main thread during start-up. The quit
// flag is written by the main thread and read by workers as a stop signal.
#pragma once
#include <atomic>
#include <cstdint>

struct KZBOOT_ENTRY {
  KZBOOT_ENTRY* next;
  uint32_t key;
  void* value;
};

struct KZBOOT_GLOBAL_MODULE_DATA {
  int32_t exit_code;
  std::atomic<int32_t> quit_flag;
  void* instance_handle;
  void* game_window;
  int32_t initialised;
  int32_t console;     // diagnostics to the standard output when set
  int32_t stay_alive;  // a failed assertion does not end the process when set
  KZBOOT_ENTRY* entries;
};

constexpr const char* KZBOOT_ENVIRONMENT_VARIABLE = "__KZBOOT_GLOBAL_MODULE_DATA";

// Creates and publishes the block on the first call.
KZBOOT_GLOBAL_MODULE_DATA* Util_GetBootModuleData();
// The address in the variable, or 0 when it is missing or malformed.
uintptr_t Util_ReadBootBlockAddress(const char* variable_name);
// Address 0 writes the empty text.
void Util_PublishBootBlockAddress(uintptr_t address, const char* variable_name);
void* Util_FindBootEntry(KZBOOT_GLOBAL_MODULE_DATA* block, uint32_t key);
// Replaces the value of an existing entry, else adds one at the head.
KZBOOT_ENTRY* Util_SetBootEntry(KZBOOT_GLOBAL_MODULE_DATA* block, uint32_t key, void* value);
