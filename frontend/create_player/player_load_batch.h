// The player load batch: package loads queued by the player loaders and
// the create-player editors while a scene or the match sets up, and handed
// to the loading service at once on submit, so that one shown group's
// packages load together. Also the editors' shoe records as the loaders
// see them: none exist yet, so every search answers null, and the custom
// shoes' device prefix.
//
// Main thread only. A queued path is read when its load runs: it stays
// the caller's, unchanged, until the load completes.
#pragma once
#include <cstdint>

#include "engine/loading/loading_thread.h"

class KZRESOURCECONTEXT;

constexpr int32_t PLAYERCREATE_LOAD_BATCH_ENTRIES = 128;

// 1 when queued; 0 when the file does not exist or the batch is full
// (nothing queued).
int32_t PlayerCreate_QueueStaticLoad(uint32_t name_hash, const char16_t* path, KZRESOURCECONTEXT* context,
                                     LOADING_THREAD_CALLBACK callback, uintptr_t user);
// The player-package queue as the loaders call it: `a` and `b` are the
// completion callback and its argument; asynchronous requests (flag 1) are
// not taken here (no asynchronous player context exists yet: 0, nothing
// queued). 1 when queued; 0 when the file does not exist or the batch is
// full.
int32_t PlayerCreate_QueuePackageLoad(uint32_t name_hash, const char16_t* path, KZRESOURCECONTEXT* context,
                                      KZRESOURCECONTEXT* parent, LOADING_THREAD_CALLBACK a, uintptr_t b,
                                      int32_t asynchronous);
// Drops every request not yet submitted.
void PlayerCreate_ResetLoadBatch();
// Posts every queued request to the loading service in the order queued;
// a request the service refuses completes at once with failure.
void PlayerCreate_SubmitLoadBatch();
int32_t PlayerCreate_IsLoadBatchEmpty();
int32_t PlayerCreate_GetLoadBatchCount();

const void* PlayerCreate_FindCustomShoeRecord(int32_t shoe_number);
const void* PlayerCreate_GetDefaultCustomShoeRecord();
const void* PlayerCreate_FindShoeRecordByKey(int32_t number);
const char16_t* PlayerCreate_GetShoeDevicePrefix();  // "shoes:"
