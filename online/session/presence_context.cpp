/*
 * Each store, even of an unchanged value, puts the timer back to 15 seconds; before the first one
 * both values read 0.
 */
#include "online/session/presence_context.h"

namespace presence_context_local {
int32_t context = 0;
float resend = 0.0f;
}  // namespace presence_context_local

void Online_SetPresenceContext(int32_t value) {
  presence_context_local::context = value;
  presence_context_local::resend = ONLINE_PRESENCE_RESEND_SECONDS;
}
int32_t Online_GetPresenceContext() { return presence_context_local::context; }
float Online_GetPresenceResendTimer() { return presence_context_local::resend; }
