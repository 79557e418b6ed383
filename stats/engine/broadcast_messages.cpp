#include "stats/engine/broadcast_messages.h"

namespace broadcast_messages_local {
STATS_BROADCAST_MESSAGE queue[STATS_BROADCAST_MESSAGES] = {};
}  // namespace broadcast_messages_local

namespace BML = broadcast_messages_local;

int32_t Stats_PostBroadcastMessage(int32_t id, int32_t subject, int32_t priority, const uint8_t style[4], float due) {
  if (id <= 0) return 0;
  for (STATS_BROADCAST_MESSAGE& m : BML::queue) {
    if (m.id) continue;
    m = STATS_BROADCAST_MESSAGE{id, subject, priority, {}, due};
    for (int32_t i = 0; style && i < 4; ++i) m.style[i] = style[i];
    return 1;
  }
  return 0;
}

void Stats_ExpireDueBroadcastMessages(float now) {
  for (STATS_BROADCAST_MESSAGE& m : BML::queue)
    if (m.id && m.due <= now) m = STATS_BROADCAST_MESSAGE{};
}

void Stats_ExpireAllBroadcastMessages() {
  for (STATS_BROADCAST_MESSAGE& m : BML::queue) m = STATS_BROADCAST_MESSAGE{};
}

int32_t Stats_CountBroadcastMessages() {
  int32_t n = 0;
  for (const STATS_BROADCAST_MESSAGE& m : BML::queue) n += m.id ? 1 : 0;
  return n;
}

const STATS_BROADCAST_MESSAGE* Stats_GetBroadcastMessage(int32_t index) {
  if (index < 0 || index >= STATS_BROADCAST_MESSAGES || !BML::queue[index].id) return nullptr;
  return &BML::queue[index];
}
