#include "engine/startup/registration.h"

#include <cstring>

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/core/system.h"
#include "engine/diag/assert.h"
#include "engine/file/file_system.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/loading/loading_thread.h"
#include "engine/localize/localize.h"
#include "engine/net/debug_client.h"
#include "engine/resource/resource_registry.h"
#include "engine/time/timer.h"

namespace registration_local {

int32_t done = 0;

void RegisterSystemModule() { KZLIBRARY::RegisterInitFunction(&Util_GetSystemInitModule(), 0); }

// Start-up hooks in registration order; all priority 0 except the file
// system's -10, which therefore runs last. Owners above the engine fill
// their slot before the registration (Util_FillStaticHookSlot). The avatar
// pictures' registry keeps its place without a function: the avatar
// service's own start-up links that registry's allocators to its heaps.
KZSTATIC_HOOK_SLOT HOOKS[] = {
    {"LOADING_THREAD", &Loading_RegisterService},
    {"KZAUDIO_RESOURCEHANDLER_INSTANCE", nullptr},
    {"KZTANGLER::ASYNC_SERVICE_INSTANCE", nullptr},
    {"KZRESOURCE_GLOBAL::BOOT_TIME_INIT (avatar pictures)", nullptr},
    {"KZTANGLER::AVATAR_SERVICE_INIT_FUNCTION", nullptr},
    {"KZTANGLER::PRIVATE_CONTROL_SESSION", nullptr},
    {"KZUI_RESOURCEHANDLER_INSTANCE", nullptr},
    {"KZRESOURCE_GLOBAL::BOOT_TIME_INIT", &Util_RegisterResourceRegistry},
    {"KZSYSTEM_WIN32DX_INIT_MODULE", &RegisterSystemModule},
    {"KZTEXTURE_RESOURCEHANDLER_INSTANCE", nullptr},
    {"KZGFXPIPELINE_INIT", nullptr},
    {"KZLOCALIZE", &Util_RegisterLocalize},
    {"KZFILE", &File_RegisterFileSystem},
    {"KZSCENE_RESOURCEHANDLER_INSTANCE", nullptr},
    {"KZKEYBOARD_INIT", &Controller_RegisterKeyboardInit},
    {"KZFONT_RESOURCEHANDLER_INSTANCE", nullptr},
    {"KZMOUSE_INIT", &Controller_RegisterMouseInit},
    {"KZDEBUGCLIENT", &Util_RegisterDebugClient},
};

}  // namespace registration_local

const KZSTATIC_HOOK_SLOT* Util_GetStaticHookSlots(int* count) {
  if (count) *count = static_cast<int>(sizeof registration_local::HOOKS / sizeof registration_local::HOOKS[0]);
  return registration_local::HOOKS;
}

int Util_FillStaticHookSlot(const char* name, void (*register_hook)()) {
  if (registration_local::done || !name) return 0;
  for (KZSTATIC_HOOK_SLOT& slot : registration_local::HOOKS) {
    if (std::strcmp(slot.name, name) != 0) continue;
    if (slot.register_hook && slot.register_hook != register_hook) return 0;
    slot.register_hook = register_hook;
    return 1;
  }
  return 0;
}

void Util_RegisterStaticObjects() {
  if (registration_local::done) return;
  registration_local::done = 1;
  // The engine core's own objects first: the timer frequency, the boot
  // block with the assertion handlers, then the entries that reach them.
  Util_InitTimer();
  Util_GetBootModuleData();
  Util_InstallDiagnosticEntries();
  for (const KZSTATIC_HOOK_SLOT& slot : registration_local::HOOKS) {
    if (slot.register_hook) slot.register_hook();
  }
}
