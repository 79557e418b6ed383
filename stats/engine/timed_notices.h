// The statistics engine's list of timed notices (the short stat lines a match
// shows for a while). The list is enabled by a running match's statistics,
// which the statistics engine does not keep yet, so it is never enabled:
// nothing is queued and nothing expires. Main thread only.
#pragma once
#include <cstdint>

int32_t Stats_IsTimedNoticeListEnabled();
// Queues a notice about the subject object (a player or a team); the
// result is the list's own: 0 when the list is disabled.
int32_t Stats_PostTimedNotice(uint8_t kind, uint8_t category, uint8_t slot, void* subject, uint8_t stat,
                              uint8_t style, float value, uint8_t duration, int32_t flag);
// Retires the notices whose time has come (filter null: every notice, up
// to the bound); returns time when the list is disabled.
int32_t Stats_ExpireTimedNotices(int32_t time, const void* filter, int32_t upper_bound);
