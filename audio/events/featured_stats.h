// The commentary stat leaders: a short list of stat ids that a commentary
// rule begins for a presentation subject and a scope, fills with up to five
// ids below 224 and sorts by the subject's own values in that scope
// (largest first, or smallest first with order flag 1). The statistics
// engine's aliases 219..223 read the sorted list; until it is sorted every
// position reads 0. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_STAT_LEADER_COUNT = 5;

// 0 (nothing changes) for an order flag above 1 or a scope above 38; else
// the list is emptied for the subject's player record (player subjects)
// or team record (team subjects) and 1.
int32_t Audio_BeginStatLeaders(int32_t order_flag, int32_t scope, int32_t subject_id);
// Ids of 224 and above, and a sixth id, are ignored.
void Audio_AddStatLeader(int32_t stat_id);
// Sorts by the subject's stats-table values; without a player or team
// record nothing happens (an unsorted list stays unreadable).
void Audio_SortStatLeaders();
// The id at position 0..4 of the sorted list, else 0.
int32_t Audio_GetStatLeader(int32_t index);
