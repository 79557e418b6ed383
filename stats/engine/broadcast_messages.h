// The broadcast message queue: messages the broadcast posts about the
// match (79 a score milestone, 80 a rebound, 81 the third kind) with their
// subject, priority and four style bytes, each due at the game time given
// when it is posted. Dropping the due messages frees those whose time has
// been reached; a full queue drops the new message. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t STATS_BROADCAST_MESSAGES = 8;

struct STATS_BROADCAST_MESSAGE {
  int32_t id;  // 0: a free slot
  int32_t subject;
  int32_t priority;
  uint8_t style[4];
  float due;  // game seconds
};

// 1 when queued; 0 when the queue is full or the id is not positive.
int32_t Stats_PostBroadcastMessage(int32_t id, int32_t subject, int32_t priority, const uint8_t style[4], float due);
// Frees the messages due at or before now.
void Stats_ExpireDueBroadcastMessages(float now);
void Stats_ExpireAllBroadcastMessages();
int32_t Stats_CountBroadcastMessages();
// The queued message at index (0..STATS_BROADCAST_MESSAGES - 1), null for a
// free slot or outside.
const STATS_BROADCAST_MESSAGE* Stats_GetBroadcastMessage(int32_t index);
