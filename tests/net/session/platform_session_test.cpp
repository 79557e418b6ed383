/*
 * Exercises the platform's session calls against a match-making service inside the process, then
 * the parser for search replies on its own. The service records its requests, which lets the tests
 * tell calls that reach it from those that only change local records. A session is created with an
 * id of 0 to have the service register it, or with a known id for a purely local registration. The
 * parser tests need no service: they build the reply's field list by hand and read the results
 * back from the output buffer.
 */
#include "net/session/platform_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/fields/field_list.h"
#include "tests/net/session/session_fixture.h"

namespace platform_session_test {
namespace {

using namespace KZTANGLER;

// The service is a member, so each test starts with an empty request record and counts from zero.
class PlatformSession : public ::testing::Test {
 protected:
  void SetUp() override {
    session_fixture::Service() = &service;
    session_fixture::BecomeMachine(0xA1, "Alpha", session_fixture::kHostAddress, session_fixture::FreePort());
  }
  void TearDown() override {
    session_fixture::ForgetMachine();
    session_fixture::Service() = nullptr;
  }
  net_test_server::MATCHMAKING service;
};

TEST_F(PlatformSession, CreationRegistersWithTheServiceAndLocalRegistrationsDoNot) {
  // Set before the creation, because the user's contexts travel with the create request as
  // properties.
  EXPECT_EQ(Tangler_SetUserContext(0, 0x800B, -3), XSESSION_OK);
  SESSION_INFO info{};
  XSESSION_HANDLE handle = nullptr;
  ASSERT_EQ(XSessionCreate(0x42F, 12, 2, nullptr, &info, &handle), XSESSION_OK);
  // The handle is the address of the caller's SESSION_INFO, so that object has to live as long as
  // the handle is used.
  ASSERT_EQ(handle, &info);
  EXPECT_NE(info.session_id, 0u);
  EXPECT_EQ(info.host.lan_address, session_fixture::kHostAddress);
  EXPECT_EQ(info.host.public_port, 0);
  const std::vector<net_test_server::MATCHMAKING::REQUEST> requests = service.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // Twelve public slots are asked for and 10 announced. The private slots are not what lowers it:
  // the search test below asks for three and one and finds 3 open.
  EXPECT_EQ(requests[0].fields.at(MM_FIELD_OPEN_PUBLIC), 10u);
  EXPECT_EQ(requests[0].fields.at(MM_FIELD_FLAGS), 0x42Fu);
  EXPECT_EQ(requests[0].fields.at(0x800B), 0xFFFFFFFFFFFFFFFDull);  // sign-extended
  EXPECT_EQ(Tangler_FindPlatformSession(handle)->owner, 1);

  // A second presence session is refused without a request; a joiner's
  // registration of a known id sends nothing.
  SESSION_INFO other{};
  XSESSION_HANDLE second = nullptr;
  EXPECT_EQ(XSessionCreate(0x2, 4, 0, nullptr, &other, &second), XSESSION_FAILED);
  // The nonzero id turns the call into a joiner's registration, which gets owner 0 and needs no
  // service.
  other.session_id = 77;
  ASSERT_EQ(XSessionCreate(0x0, 4, 0, nullptr, &other, &second), XSESSION_OK);
  EXPECT_EQ(Tangler_FindPlatformSession(second)->owner, 0);
  EXPECT_EQ(service.Requests().size(), 1u);
  SESSION_INFO third{};
  third.session_id = 78;
  XSESSION_HANDLE none = nullptr;
  // A known id and no flags rule out the presence check and the service as reasons for the
  // failure.
  EXPECT_EQ(XSessionCreate(0, 4, 0, nullptr, &third, &none), XSESSION_FAILED);  // both records taken

  // Start and end reach the service only for the registration not owned.
  EXPECT_EQ(XSessionStart(handle), XSESSION_OK);
  EXPECT_EQ(service.Count(MM_COMMAND_START), 0);
  EXPECT_EQ(XSessionStart(second), XSESSION_OK);
  EXPECT_EQ(service.Count(MM_COMMAND_START), 1);
  EXPECT_EQ(XSessionDelete(second), XSESSION_OK);
  EXPECT_EQ(Tangler_FindPlatformSession(second), nullptr);
}

// Covers who takes a member entry, and the limit of the user's property table.
TEST_F(PlatformSession, MembersSlotsAndTheUserTable) {
  SESSION_INFO info{};
  XSESSION_HANDLE handle = nullptr;
  ASSERT_EQ(XSessionCreate(0x42E, 2, 0, nullptr, &info, &handle), XSESSION_OK);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(handle);
  const int32_t user = 0, private_one = 1, public_one = 0;
  EXPECT_EQ(XSessionJoinLocal(handle, 1, &user, &private_one), XSESSION_OK);
  EXPECT_EQ(record->members[0].key, PLATFORM_NO_KEY);  // private joiners take no entry
  EXPECT_EQ(XSessionJoinLocal(handle, 1, &user, &public_one), XSESSION_OK);
  EXPECT_EQ(record->members[0].key, 0u);
  const uint64_t ids[] = {5, 6};
  EXPECT_EQ(XSessionJoinRemote(handle, 2, ids, &public_one), XSESSION_OK);
  EXPECT_EQ(XLive_UpdateNumberOfPublicSlots(handle), 1);  // owner: stored, not sent
  // Two public slots with three public joiners give a count of 0.
  EXPECT_EQ(record->last_public_count, 0);
  EXPECT_EQ(service.Count(MM_COMMAND_PUBLIC_SLOTS), 0);
  EXPECT_EQ(XSessionLeaveRemote(handle, 1, &ids[0]), XSESSION_OK);
  // The id went with the first call, so leaving a second time fails.
  EXPECT_EQ(XSessionLeaveRemote(handle, 1, &ids[0]), XSESSION_FAILED);
  EXPECT_EQ(XSessionLeaveLocal(handle, &user), XSESSION_OK);
  EXPECT_EQ(XLive_UpdateNumberOfPublicSlots(nullptr), 0);

  // Ten different ids fill the table. After that an id already present can still be replaced, but
  // a new one is refused. Contexts share the table, so a new context fails as well.
  for (uint32_t id = 1; id <= 10; ++id) EXPECT_EQ(XUserSetPropertyEx(0, 0x1000 + id, 8, &ids[0]), XSESSION_OK);
  const uint64_t replaced = 9;
  EXPECT_EQ(XUserSetPropertyEx(0, 0x1001, 8, &replaced), XSESSION_OK);
  EXPECT_EQ(XUserSetPropertyEx(0, 0x2000, 8, &replaced), XSESSION_FAILED);
  EXPECT_EQ(Tangler_SetUserContext(0, 0x800A, 1), XSESSION_FAILED);
}

TEST_F(PlatformSession, AFailedResultOrAMissingServiceFailsTheCommand) {
  service.Fail(MM_COMMAND_CREATE, true);
  SESSION_INFO info{};
  XSESSION_HANDLE handle = nullptr;
  EXPECT_EQ(XSessionCreate(0x42E, 4, 0, nullptr, &info, &handle), XSESSION_FAILED);
  // A failed creation leaves the caller's handle null.
  EXPECT_EQ(handle, nullptr);
  session_fixture::Service() = nullptr;
  // Drops the local registrations, so only the absence of the service is tested from here on.
  Tangler_ResetPlatformSessions();
  // The size and the buffer are valid, so the failure cannot come from the size check.
  uint32_t size = SEARCH_EX_BUFFER_BYTES;
  std::vector<uint8_t> buffer(size);
  EXPECT_EQ(XSessionSearchEx(0, 0, 10, 1, 0, 0, nullptr, nullptr, &size, buffer.data()), XSESSION_FAILED);
}

TEST_F(PlatformSession, SearchesAskTheSizeFirstThenReadTheSessions) {
  uint32_t size = 0;
  // Without a buffer the call fails on purpose and stores the size to allocate.
  EXPECT_EQ(XSessionSearchEx(0, 0, 10, 1, 0, 0, nullptr, nullptr, &size, nullptr), XSESSION_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, SEARCH_EX_BUFFER_BYTES);
  EXPECT_EQ(XSessionSearchByID(1, &size, nullptr), XSESSION_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, SEARCH_BY_ID_BUFFER_BYTES);

  size = SEARCH_EX_BUFFER_BYTES;
  // Filled with 0xCC so the test can see that the search clears bytes it does not use.
  std::vector<uint8_t> buffer(size, 0xCC);
  ASSERT_EQ(XSessionSearchEx(0, 0, 10, 1, 0, 0, nullptr, nullptr, &size, buffer.data()), XSESSION_OK);
  EXPECT_EQ(Tangler_SearchResultCount(buffer.data(), size), 0u);  // none yet, and the buffer cleared
  EXPECT_EQ(buffer[100], 0);

  // Has to precede the creation: it is the one property the search result carries.
  Tangler_SetUserContext(0, 0x800B, 2);
  SESSION_INFO info{};
  XSESSION_HANDLE handle = nullptr;
  ASSERT_EQ(XSessionCreate(0x42F, 3, 1, nullptr, &info, &handle), XSESSION_OK);
  ASSERT_EQ(XSessionSearchEx(0, 0, 10, 1, 0, 0, nullptr, nullptr, &size, buffer.data()), XSESSION_OK);
  ASSERT_EQ(Tangler_SearchResultCount(buffer.data(), size), 1u);
  const SEARCH_RESULT* r = Tangler_SearchResult(buffer.data(), size, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->info.session_id, info.session_id);
  EXPECT_EQ(r->info.host.public_address, session_fixture::kHostAddress);
  EXPECT_EQ(r->open_public, 3u);
  ASSERT_EQ(r->property_count, 1u);
  EXPECT_EQ(Tangler_SearchResultProperty(buffer.data(), size, r, 0)->id, 0x800Bu);
  // An index at or past the property count gives null.
  EXPECT_EQ(Tangler_SearchResultProperty(buffer.data(), size, r, 1), nullptr);

  uint32_t by_id = SEARCH_BY_ID_BUFFER_BYTES;
  std::vector<uint8_t> one(by_id);
  ASSERT_EQ(XSessionSearchByID(info.session_id, &by_id, one.data()), XSESSION_OK);
  EXPECT_EQ(Tangler_SearchResult(one.data(), by_id, 0)->info.session_id, info.session_id);
}

// Builds a search reply in arrays of its own. The largest reply below takes 1 + 11 * (4 + 10) =
// 155 of the 400 entries.
struct REPLY {
  FIELD_ENTRY entries[400];
  uint8_t data[64];
  FIELD_LIST list;
  REPLY() { Tangler_InitFieldList(&list, entries, 400, data, sizeof data); }
  // Adds one result, starting with its session id. Property values encode where they belong:
  // result 3, property 4 holds 304, so a value filed under the wrong result or index would show.
  void Result(uint64_t id, uint32_t open_public, uint32_t filled_public, uint32_t properties) {
    Tangler_AddMessageField(&list, MM_FIELD_SESSION_ID, id, 1);
    Tangler_AddMessageField(&list, MM_FIELD_OPEN_PUBLIC, open_public, 1);
    Tangler_AddMessageField(&list, MM_FIELD_FILLED_PUBLIC, filled_public, 1);
    Tangler_AddMessageField(&list, MM_FIELD_IGNORED, 1, 1);
    for (uint32_t p = 0; p < properties; ++p) Tangler_AddMessageField(&list, 0x9000 + p, id * 100 + p, 1);
  }
};

TEST(SearchParser, ResultsThatFitWholeAreKeptAndSanitised) {
  struct CASE {
    const char* what;
    uint32_t buffer, results, properties, kept;
  } cases[] = {
      {"ten of ten properties fill the 2968 bytes", 2968, 11, 10, 10},
      {"a result whose properties do not fit is left out", 8 + 2 * 56 + 15 * 24, 3, 10, 1},
      {"no room for one result", 60, 2, 0, 0},
      {"no result in the reply", 2968, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    REPLY reply;
    Tangler_AddIntField(&reply.list, FIELD_RESULT, 1, 1);
    for (uint32_t i = 0; i < c.results; ++i) reply.Result(i + 1, 3, 2, c.properties);
    // The fill makes sure a count of 0 was written by the parser and not found there.
    std::vector<uint8_t> buffer(c.buffer, 0xCC);
    EXPECT_EQ(Tangler_ParseSearchReply(&reply.list, buffer.data(), c.buffer), c.kept);
    EXPECT_EQ(Tangler_SearchResultCount(buffer.data(), c.buffer), c.kept);
    for (uint32_t i = 0; i < c.kept; ++i) {
      const SEARCH_RESULT* r = Tangler_SearchResult(buffer.data(), c.buffer, i);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->info.session_id, i + 1);
      ASSERT_EQ(r->property_count, c.properties);
      for (uint32_t p = 0; p < c.properties; ++p)
        EXPECT_EQ(Tangler_SearchResultProperty(buffer.data(), c.buffer, r, p)->value, (i + 1) * 100 + p);
    }
  }

  REPLY reply;
  // Values out of range are zeroed while the result itself is kept. Eleven properties become none
  // instead of being cut to ten, and 5 filled slots beside 8 open ones become 0.
  reply.Result(1, 8, 5, 11);
  // Eleven open slots are too many, so the count reads 0 below.
  reply.Result(2, 11, 0, 0);
  std::vector<uint8_t> buffer(2968);
  ASSERT_EQ(Tangler_ParseSearchReply(&reply.list, buffer.data(), 2968), 2u);
  const SEARCH_RESULT* first = Tangler_SearchResult(buffer.data(), 2968, 0);
  EXPECT_EQ(first->open_public, 8u);
  EXPECT_EQ(first->filled_public, 0u);
  EXPECT_EQ(first->property_count, 0u);
  EXPECT_EQ(Tangler_SearchResult(buffer.data(), 2968, 1)->open_public, 0u);
}

}  // namespace
}  // namespace platform_session_test
