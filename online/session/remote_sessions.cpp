/*
 * Gives the same answers for every argument: index -1, identity 0, not flagged.
 */
#include "online/session/remote_sessions.h"

int32_t Online_GetRemoteIndex(int32_t) { return -1; }

uint64_t Online_GetRemoteInfo(int32_t) { return 0; }

int32_t Online_IsRemoteFlagged(uint64_t) { return 0; }
