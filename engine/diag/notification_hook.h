// The process-wide notification hook: one callback and its context. The
// global resource registry chains it: it saves the previous pair, installs
// its own and calls the saved one from it. Main thread only.
#pragma once
#include <cstdint>

using KZNOTIFICATION_CALLBACK = uint32_t (*)(uint32_t a, uint32_t b, uint32_t c, uint32_t d,
                                             void* context);
void Util_GetNotificationHook(KZNOTIFICATION_CALLBACK* callback, void** context);
void Util_SetNotificationHook(KZNOTIFICATION_CALLBACK callback, void* context);
// Calls the callback when it is set and returns its result, else 0.
uint32_t Util_CallNotificationHook(uint32_t a, uint32_t b, uint32_t c, uint32_t d,
                                   KZNOTIFICATION_CALLBACK callback, void* context);
