// The first value of the online presence string, as the league saves set
// it after a read (10 a career, 11 a pre-built career, ...). Storing it
// restarts the 15-second resend timer. Main thread only.
#pragma once
#include <cstdint>

constexpr float ONLINE_PRESENCE_RESEND_SECONDS = 15.0f;

void Online_SetPresenceContext(int32_t value);
int32_t Online_GetPresenceContext();
// Seconds until the presence is sent again.
float Online_GetPresenceResendTimer();
