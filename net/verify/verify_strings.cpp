/*
 * Sends texts to a verification service through one shared request and hands the answers to a
 * callback. A job goes round a loop: NextBatch packs the next texts into the job's field list and
 * submits it, OnRequestDone passes the reply to OnBatchDone, which stores the answers and calls
 * NextBatch again until nothing remains. A direct caller uses the same request with its own field
 * list and callback, so a submission is refused while another is in flight.
 */
#include "net/verify/verify_strings.h"

#include <cstdio>
#include <cstring>

namespace verify_local {

// Counts up to the terminator but stops at 512, so a result of 512 means "512 or longer"; null
// counts as 0.
uint32_t Units(const char16_t* text) {
  uint32_t n = 0;
  if (text)
    while (text[n] && n < VERIFY_MAX_UNITS) ++n;
  return n;
}

// The position is relative to the batch, so names run from STRING0 to STRING9 and repeat in the
// next batch. Packing and reading both come here, which keeps question and answer under one name.
uint32_t PositionName(int32_t i) {
  char name[24];  // "STRING" and any 32-bit number
  std::snprintf(name, sizeof name, "STRING%u", static_cast<unsigned>(i));
  return Util_HashString(name, KZHASH_NO_LIMIT);
}

void OnRequestDone(KZTANGLER::ASYNC_SERVICE_REQUEST* base, void*) {
  auto* r = static_cast<KZTANGLER::VERIFY_STRINGS::REQUEST*>(base);
  if (!r->caller_callback) return;
  const uint32_t result = static_cast<uint32_t>(Tangler_GetIntField(&r->service.message, FIELD_RESULT));
  r->caller_callback(result, r->caller_list, &r->service.message, r->caller_user_data);
}

int NextBatch(VERIFY_STRINGS_JOB* job);

void OnBatchDone(uint32_t result, const FIELD_LIST*, const FIELD_LIST* reply, void* user_data) {
  auto* job = static_cast<VERIFY_STRINGS_JOB*>(user_data);
  if (result != TANGLER_RESULT_SUCCESS) job->status = TANGLER_RESULT_FAILED;
  // Answers are read even after a failed result. One 0 fails the job's status for good, but later
  // batches are still sent.
  for (int32_t i = 0; i < job->batch_size; ++i) {
    const int32_t v = Tangler_GetBoolField(reply, PositionName(i));
    job->results[job->done + i] = v;
    if (!v) job->status = TANGLER_RESULT_FAILED;
  }
  // For 25 short texts, done goes 10, 20, 25 while remaining goes 15, 5, 0.
  job->done += job->batch_size;
  job->remaining -= job->batch_size;
  NextBatch(job);
}

int NextBatch(VERIFY_STRINGS_JOB* job) {
  if (job->remaining <= 0) {
    // The callback is the last use of the job on this path, and it also runs at once for a count
    // of 0 or less, with the status still SUCCESS.
    if (job->callback) job->callback(job->status, job->count, job->texts, job->results, job->user_data);
    return 1;
  }
  std::memset(job->entries, 0, sizeof job->entries);
  std::memset(job->data, 0, sizeof job->data);
  Tangler_InitFieldList(&job->fields, job->entries, VERIFY_ENTRIES, job->data, sizeof job->data);
  job->batch_size = job->remaining < static_cast<int32_t>(VERIFY_BATCH) ? job->remaining : VERIFY_BATCH;
  for (int32_t i = 0; i < job->batch_size; ++i) {
    const char16_t* t = job->texts[job->done + i];
    const uint32_t units = Units(t);
    // A text too long to judge is refused here: no field, so its answer
    // reads 0 and the job fails.
    if (!t || units >= VERIFY_MAX_UNITS) continue;
    const uint64_t free = job->fields.data_end > job->fields.cursor ? job->fields.data_end - job->fields.cursor : 0;
    // The terminator is counted too. Texts of 300 units need 602 bytes each: the first fits the
    // 1024, the second finds at most 422 left, so the batch shrinks to one and the second opens
    // the next batch.
    if (2ull * (units + 1) > free) {
      job->batch_size = i;
      break;
    }
    Tangler_AddString16Field(&job->fields, PositionName(i), t, 1);
  }
  if (!Tangler_SubmitVerifyStrings(&Tangler_GetVerifyRequest(), &job->fields, static_cast<uint32_t>(job->user_id),
                                   static_cast<uint32_t>(job->user_id >> 32), &OnBatchDone, job)) {
    // A refused submission ends the job: texts not yet answered keep the 0 they were given at the
    // start.
    if (job->callback) job->callback(TANGLER_RESULT_FAILED, job->count, job->texts, job->results, job->user_data);
    return 0;
  }
  return 1;
}

}  // namespace verify_local

namespace KZTANGLER::VERIFY_STRINGS {

REQUEST::REQUEST() {
  std::memset(own_entries, 0, sizeof own_entries);
  std::memset(own_data, 0, sizeof own_data);
  std::memset(own_body, 0, sizeof own_body);
  Tangler_InitFieldList(&service.message, own_entries, VERIFY_ENTRIES, own_data, sizeof own_data);
}

}  // namespace KZTANGLER::VERIFY_STRINGS

KZTANGLER::VERIFY_STRINGS::REQUEST& Tangler_GetVerifyRequest() {
  static KZTANGLER::VERIFY_STRINGS::REQUEST request;
  return request;
}

int Tangler_SubmitVerifyStrings(KZTANGLER::VERIFY_STRINGS::REQUEST* request, const FIELD_LIST* fields,
                                uint32_t user_id_low, uint32_t user_id_high, VERIFY_CALLBACK callback,
                                void* user_data) {
  // Tested before the caller fields are written, so a refused call leaves the pending caller's
  // callback and data intact.
  if (!request->IsDone()) return 0;
  request->caller_list = fields;
  request->caller_callback = callback;
  request->caller_user_data = user_data;
  request->Setup(VERIFY_SERVICE_NAME, user_id_low, user_id_high, VERIFY_PATH_KEY, request->own_entries,
                 VERIFY_ENTRIES, request->own_data, sizeof request->own_data, request->own_body,
                 sizeof request->own_body);
  if (fields) Tangler_AppendFieldList(&request->service.message, fields, 0);
  return request->Submit(&verify_local::OnRequestDone, request);
}

int Tangler_VerifyStrings(const FIELD_LIST* fields, VERIFY_CALLBACK callback, uint32_t user_id_low,
                          uint32_t user_id_high, void* user_data) {
  return Tangler_SubmitVerifyStrings(&Tangler_GetVerifyRequest(), fields, user_id_low, user_id_high, callback,
                                     user_data);
}

int Tangler_StartStringCheck(VERIFY_STRINGS_JOB* job, int32_t count, uint32_t user_id_low, uint32_t user_id_high,
                             const char16_t* const* texts, int32_t* results, VERIFY_JOB_CALLBACK callback,
                             void* user_data) {
  // Low 5 and high 1 make 0x100000005; NextBatch splits it again. An id of 0 returns 0 without
  // calling the callback.
  const uint64_t id = uint64_t{user_id_low} | (uint64_t{user_id_high} << 32);
  if (!id || !job) return 0;
  job->user_id = id;
  job->status = TANGLER_RESULT_SUCCESS;
  job->done = 0;
  job->count = count;
  job->remaining = count;
  job->batch_size = 0;
  job->texts = texts;
  job->results = results;
  job->callback = callback;
  job->user_data = user_data;
  // The results array must hold count entries.
  for (int32_t i = 0; i < count; ++i) results[i] = 0;
  return verify_local::NextBatch(job);
}
