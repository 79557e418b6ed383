/*
 * Runs string-check jobs against a loopback server and checks how texts are split into requests,
 * which ones are refused locally and what the callback reports. The fixture sets g_server and
 * installs kSeams, through which FindVerifier points the verify service at that server. Requests
 * advance only while the library's update functions run, so each test starts a job and then pumps
 * them until the callback has counted itself in an OUTCOME.
 */
#include "net/verify/verify_strings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/hooks.h"
#include "tests/net/loopback_service.h"

namespace verify_strings_test {
namespace {

using loopback_service::SERVER;

SERVER* g_server = nullptr;
// Answers for the verify service alone, and only while a fixture's server is set; other lookups
// end as unknown.
uint32_t FindVerifier(KZTANGLER::SERVICE* service, uint32_t name, uint64_t) {
  if (!g_server || name != VERIFY_SERVICE_NAME) return TANGLER_RESULT_UNKNOWN;
  g_server->Describe(service);
  Tangler_AddStringField(&service->directory, VERIFY_PATH_KEY, "/check", 0);
  return TANGLER_RESULT_SUCCESS;
}
const TANGLER_SERVICE_SEAMS kSeams = {&FindVerifier, nullptr};

struct OUTCOME {
  int calls = 0;
  uint32_t status = 0;
};
void OnJob(uint32_t status, int32_t, const char16_t* const*, const int32_t*, void* user) {
  auto* o = static_cast<OUTCOME*>(user);
  ++o->calls;
  o->status = status;
}

// The names of a request body's fields, in order.
std::vector<uint32_t> Names(std::vector<uint8_t> body) {
  FIELD_ENTRY entries[16];
  uint8_t data[2048];
  FIELD_LIST list;
  Tangler_InitFieldList(&list, entries, 16, data, sizeof data);
  Tangler_ReadFieldList(&list, body.data(), static_cast<uint32_t>(body.size()));
  std::vector<uint32_t> names;
  for (uint32_t i = 0; i < list.count; ++i) names.push_back(list.entries[i].name);
  return names;
}

class VerifyStrings : public ::testing::Test {
 protected:
  void SetUp() override {
    g_server = &server;
    Tangler_SetServiceSeams(&kSeams);
    Tangler_GetServiceInstance().Init();
  }
  void TearDown() override {
    Tangler_SetServiceSeams(nullptr);
    g_server = nullptr;
  }
  // Stops at the first callback or after 5000 rounds. The result is false for no call and also for
  // two calls in one round, so a job that reports twice can be caught.
  bool Run(const OUTCOME& o) {
    for (int i = 0; i < 5000 && o.calls == 0; ++i) {
      KZLIBRARY::RunUpdateFunctions();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return o.calls == 1;
  }
  SERVER server;
};

TEST_F(VerifyStrings, TwentyThreeTextsGoInBatchesOfTenTenAndThree) {
  std::vector<std::u16string> store(23, u"name");
  std::vector<const char16_t*> texts;
  // The pointers stay valid because store is not changed after this loop; the job reads the texts
  // while it runs.
  for (const auto& s : store) texts.push_back(s.c_str());
  // Filled with 7, so the zeros expected at the end show that each result was really written.
  std::vector<int32_t> results(23, 7);
  VERIFY_STRINGS_JOB job;
  OUTCOME o;
  ASSERT_EQ(Tangler_StartStringCheck(&job, 23, 5, 0, texts.data(), results.data(), &OnJob, &o), 1);
  ASSERT_TRUE(Run(o));
  EXPECT_EQ(server.Served(), 3);
  const std::vector<uint32_t> last = Names(server.Last().body);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last[0], "STRING0"_kzhash) << "positions restart in every batch";
  EXPECT_EQ(last[2], "STRING2"_kzhash);
  // The service answered no text as acceptable: a missing answer rejects.
  EXPECT_EQ(o.status, TANGLER_RESULT_FAILED);
  EXPECT_EQ(results, std::vector<int32_t>(23, 0));
  EXPECT_EQ(job.done, 23);
}

TEST_F(VerifyStrings, LongTextsAreRefusedHereAndTheDataAreaBoundsABatch) {
  struct CASE {
    const char* what;
    std::vector<uint32_t> lengths;
    size_t first_batch_fields;
    int requests;
  };
  // 60 units and a terminator take 122 bytes. Eight texts make 976, a ninth would make 1098 and
  // pass 1024, so the last two go in a second request.
  const CASE cases[] = {
      {"ten of 60 units: 8 fit", std::vector<uint32_t>(10, 60), 8, 2},
      // 511 units fill the 1024 bytes with their terminator exactly.
      {"512 units is refused, 511 sent", {512, 511}, 1, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // The server is shared by the cases, so each one counts requests from here.
    const int before = server.Served();
    std::vector<std::u16string> store;
    for (uint32_t n : c.lengths) store.emplace_back(n, u'a');
    std::vector<const char16_t*> texts;
    for (const auto& s : store) texts.push_back(s.c_str());
    std::vector<int32_t> results(texts.size());
    VERIFY_STRINGS_JOB job;
    OUTCOME o;
    ASSERT_EQ(Tangler_StartStringCheck(&job, static_cast<int32_t>(texts.size()), 5, 0, texts.data(), results.data(),
                                       &OnJob, &o),
              1);
    // The first batch's list, before it was sent on.
    if (c.requests == 1) {
      EXPECT_EQ(job.fields.count, c.first_batch_fields);
      EXPECT_EQ(job.fields.entries[0].name, "STRING1"_kzhash) << "the refused text has no field";
    } else {
      // Two requests are expected here, and the size of the first shows where the data area ran
      // out.
      EXPECT_EQ(job.batch_size, static_cast<int32_t>(c.first_batch_fields));
    }
    ASSERT_TRUE(Run(o));
    EXPECT_EQ(server.Served() - before, c.requests);
    EXPECT_EQ(o.status, TANGLER_RESULT_FAILED);
  }
}

TEST_F(VerifyStrings, RefusalsThatEndAtOnce) {
  const char16_t* texts[] = {u"a"};
  int32_t results[1];
  VERIFY_STRINGS_JOB job;
  OUTCOME o;
  EXPECT_EQ(Tangler_StartStringCheck(&job, 1, 0, 0, texts, results, &OnJob, &o), 0);
  EXPECT_EQ(o.calls, 0) << "a zero user id is refused without a callback";

  // While a direct request is in flight the job's batch is refused.
  FIELD_ENTRY e[2];
  uint8_t d[64];
  FIELD_LIST own;
  Tangler_InitFieldList(&own, e, 2, d, sizeof d);
  Tangler_AddString16Field(&own, "LEAGUE"_kzhash, u"Name", 0);
  // The callback is a lambda without captures and its user pointer is null, so it reports through
  // statics. They are cleared before use because they outlive a repeated run of the test.
  static int direct = 0;
  static uint32_t direct_result = 0;
  direct = 0;
  ASSERT_EQ(Tangler_VerifyStrings(&own, [](uint32_t r, const FIELD_LIST*, const FIELD_LIST*, void*) {
              ++direct;
              direct_result = r;
            }, 5, 0, nullptr),
            1);
  EXPECT_EQ(Tangler_StartStringCheck(&job, 1, 5, 0, texts, results, &OnJob, &o), 0);
  // Unlike the zero user id, this refusal does reach the callback, before the start call has
  // returned.
  EXPECT_EQ(o.calls, 1);
  EXPECT_EQ(o.status, TANGLER_RESULT_FAILED);
  for (int i = 0; i < 5000 && !direct; ++i) {
    KZLIBRARY::RunUpdateFunctions();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(direct, 1);
  EXPECT_EQ(direct_result, TANGLER_RESULT_SUCCESS);
  // The server's last request is still the direct one, so the refused batch did not follow it.
  EXPECT_EQ(Names(server.Last().body), std::vector<uint32_t>{"LEAGUE"_kzhash});
}

}  // namespace
}  // namespace verify_strings_test
