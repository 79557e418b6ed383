// The remote session entries of an online game (one per user of the other
// machine, bound to his user slot) and the flagged identities the ability
// badges mark. An offline machine has no remote entry and an empty flagged
// list. Main thread only.
#pragma once
#include <cstdint>

// The index of the remote entry bound to the user slot; -1 when none.
int32_t Online_GetRemoteIndex(int32_t user_slot);
// The 64-bit identity of that entry; 0 outside the table.
uint64_t Online_GetRemoteInfo(int32_t index);
// 1 when the identity is in the flagged list.
int32_t Online_IsRemoteFlagged(uint64_t identity);
