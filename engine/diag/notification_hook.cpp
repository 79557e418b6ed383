/*
 * Stores one callback together with its context pointer and lets callers read or replace the pair.
 * Setting overwrites what was stored, so code that wants to restore or chain the old pair must
 * fetch it first.
 */
#include "engine/diag/notification_hook.h"

namespace notification_hook_local {

struct HOOK {
  KZNOTIFICATION_CALLBACK callback = nullptr;
  void* context = nullptr;
};

HOOK& Hook() {
  static HOOK hook;
  return hook;
}

}  // namespace notification_hook_local

void Util_GetNotificationHook(KZNOTIFICATION_CALLBACK* callback, void** context) {
  if (callback) *callback = notification_hook_local::Hook().callback;
  if (context) *context = notification_hook_local::Hook().context;
}

void Util_SetNotificationHook(KZNOTIFICATION_CALLBACK callback, void* context) {
  notification_hook_local::Hook().callback = callback;
  notification_hook_local::Hook().context = context;
}

uint32_t Util_CallNotificationHook(uint32_t a, uint32_t b, uint32_t c, uint32_t d,
                                   KZNOTIFICATION_CALLBACK callback, void* context) {
  // Calls the callback passed in, not the stored one; null gives 0.
  return callback ? callback(a, b, c, d, context) : 0;
}
