// The franchise notices waiting for the notice painter: each is the four
// text ids of the notice layout's text parts. Queued first in, first out;
// taking one makes its texts the shown notice texts. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t FRANCHISE_NOTICE_TEXTS = 4;
constexpr int32_t FRANCHISE_NOTICE_QUEUE = 16;

// 0 when the queue is full (the notice is dropped, the queue unchanged).
int32_t FranchiseMenu_QueueNotice(const uint32_t texts[FRANCHISE_NOTICE_TEXTS]);
// Moves the next queued notice into the shown texts; 1 when there was one,
// 0 (the shown texts unchanged) when none is queued.
int32_t FranchiseMenu_TakeQueuedNotice();
int32_t FranchiseMenu_CountQueuedNotices();
// The four shown texts (all 0 before the first notice).
const uint32_t* FranchiseMenu_GetNoticeTexts();
void FranchiseMenu_ClearNotices();
