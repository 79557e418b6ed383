// Verification of typed texts by the online verification service: each text
// goes as a STRING16 field and comes back as a BOOL of the same name, non-zero
// when acceptable. One global request, so one verification is in flight at a
// time: a direct request for a caller's list, or a job that checks any number
// of texts in batches of ten.
#pragma once
#include <cstdint>

#include "net/fields/field_list.h"
#include "net/service/service.h"

constexpr uint32_t VERIFY_SERVICE_NAME = 0xF2096925u;
constexpr uint32_t VERIFY_PATH_KEY = "CHECK_STRINGS"_kzhash;  // 0x2DBC44C6
constexpr uint32_t VERIFY_ENTRIES = 11;
// Room for a whole batch: the job's data area and its body on the wire.
constexpr uint32_t VERIFY_DATA_BYTES = 1024;
constexpr uint32_t VERIFY_BODY_BYTES = 1232;
constexpr uint32_t VERIFY_BATCH = 10;
// Texts this long or longer are refused here, never sent.
constexpr uint32_t VERIFY_MAX_UNITS = 512;
constexpr uint32_t TANGLER_RESULT_FAILED = "FAILED"_kzhash;

using VERIFY_CALLBACK = void (*)(uint32_t result, const FIELD_LIST* caller_list, const FIELD_LIST* reply,
                                 void* user_data);
using VERIFY_JOB_CALLBACK = void (*)(uint32_t status, int32_t count, const char16_t* const* texts,
                                     const int32_t* results, void* user_data);

namespace KZTANGLER::VERIFY_STRINGS {

class REQUEST final : public ASYNC_SERVICE_REQUEST {
 public:
  REQUEST();
  const FIELD_LIST* caller_list = nullptr;
  VERIFY_CALLBACK caller_callback = nullptr;
  void* caller_user_data = nullptr;
  FIELD_ENTRY own_entries[VERIFY_ENTRIES];
  uint8_t own_data[VERIFY_DATA_BYTES];
  uint8_t own_body[VERIFY_BODY_BYTES];
};

}  // namespace KZTANGLER::VERIFY_STRINGS

struct VERIFY_STRINGS_JOB {
  uint64_t user_id;
  uint32_t status;
  int32_t done;
  int32_t count;
  int32_t remaining;
  int32_t batch_size;
  const char16_t* const* texts;
  int32_t* results;
  VERIFY_JOB_CALLBACK callback;
  void* user_data;
  FIELD_LIST fields;
  FIELD_ENTRY entries[VERIFY_ENTRIES];
  uint8_t data[VERIFY_DATA_BYTES];
};

KZTANGLER::VERIFY_STRINGS::REQUEST& Tangler_GetVerifyRequest();
int Tangler_VerifyStrings(const FIELD_LIST* fields, VERIFY_CALLBACK callback, uint32_t user_id_low,
                          uint32_t user_id_high, void* user_data);
int Tangler_SubmitVerifyStrings(KZTANGLER::VERIFY_STRINGS::REQUEST* request, const FIELD_LIST* fields,
                                uint32_t user_id_low, uint32_t user_id_high, VERIFY_CALLBACK callback,
                                void* user_data);
// The job is the caller's and must live until its callback; it is
// initialised here.
int Tangler_StartStringCheck(VERIFY_STRINGS_JOB* job, int32_t count, uint32_t user_id_low, uint32_t user_id_high,
                             const char16_t* const* texts, int32_t* results, VERIFY_JOB_CALLBACK callback,
                             void* user_data);
