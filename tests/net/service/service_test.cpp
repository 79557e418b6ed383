/*
 * Runs service requests against a real server on a loopback port, in the blocking form and in the
 * queued one. Test seams replace discovery, so each test decides whether a service is found, where
 * it listens and which paths it has. The blocking tests build a request, connect, send it and read
 * the reply into the same field list. The queued tests submit a request and then run update passes
 * on their own thread, since that is where its callback is called. Reply header parsing is also
 * checked alone, without a socket.
 */
#include "net/service/service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/hooks.h"
#include "net/log/tangler_log.h"
#include "net/service/reply_header.h"
#include "tests/net/loopback_service.h"
#include "tests/support/match_fixture.h"

namespace service_test {
namespace {

using loopback_service::REPLY;
using loopback_service::SERVER;

// Discovery answers with the test's server, or finds nothing.
SERVER* g_server = nullptr;
// Shows whether a connect asked discovery again or used the address it already had. Lookups that
// find nothing count too.
int g_lookups = 0;
uint32_t FindTestService(KZTANGLER::SERVICE* service, uint32_t, uint64_t) {
  ++g_lookups;
  if (!g_server) return TANGLER_RESULT_UNKNOWN;
  g_server->Describe(service);
  return TANGLER_RESULT_SUCCESS;
}
uint64_t NoUser(int32_t) { return 0; }
const TANGLER_SERVICE_SEAMS kSeams = {&FindTestService, &NoUser};

// The message keeps its entries and data in the fixture's arrays, while body_ holds first the
// outgoing request and then the incoming reply.
class ServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    g_server = &server_;
    g_lookups = 0;
    Tangler_SetServiceSeams(&kSeams);
    Tangler_InitFieldList(&service_.message, entries_, 16, data_, sizeof data_);
  }
  // Runs before the members are destroyed, so the seams and g_server are cleared while server_
  // still exists.
  void TearDown() override {
    Tangler_SetServiceSeams(nullptr);
    g_server = nullptr;
  }
  // One whole exchange on this thread; the reply's fields in the message.
  int Exchange(REPLY reply) {
    // Set before the request goes out, because the server's thread picks its reply as soon as it
    // has read one. The result is -1 when the connect fails, -2 when the send is refused, and
    // otherwise what GetFieldListReply returns.
    server_.Answer(reply);
    // A sound reply leaves its own fields in the message; without this they would go out with the
    // next request and change the count that ECHO returns.
    Tangler_ClearFieldList(&service_.message);
    Tangler_AddIntField(&service_.message, "N"_kzhash, 7, 0);
    Tangler_AddStringField(&service_.message, "NAME"_kzhash, "player", 0);
    if (!service_.Connect()) return -1;
    if (!service_.SendFieldListRequest(body_, sizeof body_, "UPLOAD"_kzhash, 1, 0, FIELD_FILE)) return -2;
    return service_.GetFieldListReply(body_, sizeof body_, 1, 5.0f);
  }
  SERVER server_;
  KZTANGLER::SERVICE service_;
  FIELD_ENTRY entries_[16];
  uint8_t data_[512];
  uint8_t body_[1024];
};

}  // namespace

TEST_F(ServiceTest, ARequestGoesOutAsThePartsGiveItAndItsReplyIsRead) {
  ASSERT_EQ(Exchange(loopback_service::SOUND), 1);
  const loopback_service::SEEN seen = server_.Last();
  EXPECT_EQ(seen.request_line, "POST /svc?x=72057594037927936 HTTP/1.1") << "service id 1 is 2^56";
  EXPECT_NE(seen.header.find("\r\nHost: 127.0.0.1\r\n"), std::string::npos);
  EXPECT_NE(seen.header.find("\r\nContent-Type: application/octet-stream\r\n"), std::string::npos);
  EXPECT_NE(seen.header.find("\r\nContent-Transfer-Encoding: binary\r\n"), std::string::npos);
  // Two entries and the zero entry, 7 data bytes, padded: 56.
  EXPECT_NE(seen.header.find("\r\nContent-Length: 56\r\n\r\n"), std::string::npos);
  EXPECT_EQ(seen.read_result, 1) << "the deciphered body is the field list";
  EXPECT_EQ(seen.field_count, 2u);
  EXPECT_EQ(static_cast<uint32_t>(Tangler_GetIntField(&service_.message, FIELD_RESULT)), TANGLER_RESULT_SUCCESS);
  EXPECT_EQ(Tangler_GetIntField(&service_.message, "ECHO"_kzhash), 2);
  EXPECT_FALSE(service_.socket.IsOpen()) << "one connection per exchange";
  // Close forgets the address: the next connect looks the service up again.
  EXPECT_EQ(g_lookups, 1);
  service_.Close();
  ASSERT_EQ(Exchange(loopback_service::SOUND), 1);
  EXPECT_EQ(g_lookups, 2);
}

TEST_F(ServiceTest, RepliesAreReadWhateverTheirHeaderLooksLike) {
  // One header has a lower-case name and no space after the colon. The other arrives in three
  // pieces, the last a lone newline, so even the empty line that ends the header is split between
  // receives.
  for (REPLY reply : {loopback_service::LOWER_CASE, loopback_service::SPLIT_HEADER}) {
    ASSERT_EQ(Exchange(reply), 1) << reply;
    EXPECT_EQ(Tangler_GetIntField(&service_.message, "ECHO"_kzhash), 2) << reply;
  }
  // Malformed fields in a sound reply: the reader says 0, the reply stands.
  ASSERT_EQ(Exchange(loopback_service::BAD_OFFSET), 1);
  // The malformed entry comes third, after RESULT and ECHO, so the fields read before it stay in
  // the list and only entry 9 is missing.
  EXPECT_EQ(Tangler_GetIntField(&service_.message, "ECHO"_kzhash), 2);
  EXPECT_EQ(Tangler_FindField(&service_.message, 9), nullptr);
}

TEST_F(ServiceTest, EachBrokenReplyFailsWithItsTextAndLeavesTheListAlone) {
  // TOO_BIG announces 4294967296, which is 2^32: kept in 32 bits it would wrap to 0 and be
  // reported as too small instead.
  const struct {
    REPLY reply;
    const char* text;
  } cases[] = {
      {loopback_service::NO_HEADER_END, "no HeaderEnd"},
      {loopback_service::NO_LENGTH, "no Content-Length:"},
      {loopback_service::TOO_BIG, "packet too big"},
      {loopback_service::TOO_SMALL, "packet too small"},
      {loopback_service::CUT_SHORT, "receive failed"},
      {loopback_service::NOT_BLOCKS, "( PayloadSize % sizeof(u64) ) != 0"},
  };
  // The texts reach the output through the log, whose call sites build nothing while the switch is
  // off.
  Tangler_SetOnlineLoggingOn(1);
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Exchange(c.reply), 0) << c.text;
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("KZTANGLER::SERVICE::GetFieldListReply: ")), std::string::npos) << c.text;
    EXPECT_NE(said.find(std::string("ERROR ") + c.text), std::string::npos) << said;
    // The request's own fields are still there: the reply never replaced them.
    EXPECT_EQ(Tangler_GetIntField(&service_.message, "N"_kzhash), 7) << c.text;
    EXPECT_FALSE(service_.socket.IsOpen()) << c.text;
  }
  Tangler_SetOnlineLoggingOn(0);
  Tangler_GetLogBuffer().Reset();
  // Only the result is checked here, not a text.
  EXPECT_EQ(Exchange(loopback_service::CLOSE_AT_ONCE), 0);
}

TEST(ReplyHeader, TheChecksAndTheirOrder) {
  TANGLER_REPLY_HEADER h{};
  // Several rows break two rules at once to fix the order. A header without its empty line fails
  // even with a good length; 65 is over the 64-byte buffer and 15 is too short, and both are
  // reported that way although neither is a multiple of 8. The multiple is required only when
  // deciphering, so 20 passes in the last row. In the second row the name matches in upper case,
  // the tab and space are skipped, and the number ends at the x.
  const struct {
    const char* text;
    uint32_t buffer;
    int decipher;
    const char* error;
    uint32_t length;
  } cases[] = {
      {"HTTP/1.1 200\r\nContent-Length: 16\r\n\r\n", 64, 1, nullptr, 16},
      {"HTTP/1.1 200\r\nCONTENT-LENGTH:\t 24x\r\n\r\n", 64, 1, nullptr, 24},
      {"HTTP/1.1 200\r\nContent-Length: 16\r\n", 64, 1, "no HeaderEnd", 0},
      {"HTTP/1.1 200\r\n\r\nContent-Length: 16", 64, 1, "no Content-Length:", 0},
      {"Content-Length: 99999999999999999999999\r\n\r\n", 64, 1, "packet too big", 0},
      {"Content-Length: 65\r\n\r\n", 64, 1, "packet too big", 0},
      {"Content-Length: 15\r\n\r\n", 64, 1, "packet too small", 0},
      {"Content-Length: 20\r\n\r\n", 64, 1, "( PayloadSize % sizeof(u64) ) != 0", 0},
      {"Content-Length: 20\r\n\r\n", 64, 0, nullptr, 20},
  };
  for (const auto& c : cases) {
    const char* error =
        Tangler_ParseReplyHeader(c.text, static_cast<uint32_t>(std::strlen(c.text)), c.buffer, c.decipher, &h);
    if (c.error) {
      ASSERT_NE(error, nullptr) << c.text;
      EXPECT_STREQ(error, c.error) << c.text;
    } else {
      ASSERT_EQ(error, nullptr) << c.text << " " << error;
      EXPECT_EQ(h.content_length, c.length) << c.text;
      // The four bytes of the empty line count as header, so this is also the offset of the first
      // body byte. In the first row it is 14 + 18 + 4 = 36.
      EXPECT_EQ(h.header_length, static_cast<uint32_t>(std::strstr(c.text, "\r\n\r\n") - c.text + 4));
    }
  }
}

TEST_F(ServiceTest, ARequestThatDoesNotFitOrHasNoPathIsNotSent) {
  // Fills in the address, key and path directly, so this test never calls Connect.
  server_.Describe(&service_);
  Tangler_AddStringField(&service_.message, "NAME"_kzhash, "player", 0);
  // One entry and the zero entry take 32 bytes and "player" with its terminator 7. That is 39,
  // which would fit, but padding to a multiple of 8 makes it 40.
  EXPECT_EQ(service_.SendFieldListRequest(body_, 39, "UPLOAD"_kzhash, 1, 0, FIELD_FILE), 0) << "40 bytes needed";
  EXPECT_EQ(service_.SendFieldListRequest(body_, sizeof body_, "OTHER"_kzhash, 1, 0, FIELD_FILE), 0);
  // With an attachment the Content-Length counts its slot, the bytes sent
  // now do not; the list is left as it was.
  ASSERT_EQ(service_.SendFieldListRequest(body_, sizeof body_, "UPLOAD"_kzhash, 1, 10, FIELD_FILE), 1);
  // The attachment's entry is part of what was sent but must not stay in the caller's list.
  EXPECT_EQ(service_.message.count, 1u);
  uint8_t attachment[16] = {};
  uint32_t sent = 0;
  // The caller sends the attachment itself, filled up to its slot: 10 bytes round up to 16. The
  // server waits for all 72 announced bytes, so sending just 10 would leave its read incomplete.
  service_.socket.Send(attachment, 16, &sent, 1.0f);
  service_.socket.Close(0.0f);
  // The server stores what it saw before it raises Served, so a count above 0 means Last holds
  // this request.
  for (int i = 0; i < 2000 && server_.Served() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Two entries (the field and the attachment) and the zero entry, 7 data
  // bytes, padded to 56, then the 16-byte slot.
  EXPECT_NE(server_.Last().header.find("Content-Length: 72\r\n"), std::string::npos) << server_.Last().header;
}

namespace {

struct DONE {
  std::atomic<int> calls{0};
  std::thread::id thread;
  int32_t result = 0;
  int32_t echo = 0;
};

void OnDone(KZTANGLER::ASYNC_SERVICE_REQUEST* request, void* user) {
  DONE* done = static_cast<DONE*>(user);
  done->thread = std::this_thread::get_id();
  done->result = Tangler_GetIntField(&request->service.message, FIELD_RESULT);
  done->echo = Tangler_GetIntField(&request->service.message, "ECHO"_kzhash);
  // Raised last, so whoever sees the count change also finds the other members filled in.
  done->calls.fetch_add(1);
}

// A request of the async form, with its own storage.
struct ASYNC {
  // Setup gives the request the addresses of the arrays beside it, so the whole object has to stay
  // in place until the callback has run.
  KZTANGLER::ASYNC_SERVICE_REQUEST request;
  FIELD_ENTRY entries[8];
  uint8_t data[256];
  uint8_t body[1024];
  void Setup() {
    request.Setup("TEST"_kzhash, 5, 0, "UPLOAD"_kzhash, entries, 8, data, sizeof data, body, sizeof body);
    Tangler_AddIntField(&request.service.message, "N"_kzhash, 1, 0);
  }
};

// Runs update passes (the completions' place) until the request is done.
bool RunUntil(DONE& done, void (*between)() = nullptr) {
  for (int i = 0; i < 10000 && done.calls.load() == 0; ++i) {
    if (between) between();
    KZLIBRARY::RunUpdateFunctions();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // False both when the passes run out with no callback and when the callback ran more than once.
  return done.calls.load() == 1;
}

}  // namespace

TEST_F(ServiceTest, AsyncRequestsCompleteOnTheMainThreadWithTheirResult) {
  Tangler_GetServiceInstance().Init();
  ASSERT_TRUE(Tangler_GetServiceRequestThread()->IsStarted());
  struct CASE {
    REPLY reply;
    bool server;
    uint32_t result;
  } cases[] = {
      {loopback_service::SOUND, true, TANGLER_RESULT_SUCCESS},
      {loopback_service::SOUND, false, TANGLER_ASYNC_NO_SERVICE},
      {loopback_service::TOO_SMALL, true, TANGLER_ASYNC_REPLY_FAILED},
  };
  for (const CASE& c : cases) {
    g_server = c.server ? &server_ : nullptr;
    server_.Answer(c.reply);
    ASYNC a;
    a.Setup();
    DONE done;
    ASSERT_EQ(a.request.Submit(&OnDone, &done), 1);
    // This cannot race with the request thread: the callback needs an update pass, and none runs
    // on this thread before RunUntil.
    EXPECT_EQ(a.request.Submit(&OnDone, &done), 0) << "still queued: refused";
    ASSERT_TRUE(RunUntil(done));
    EXPECT_EQ(done.thread, std::this_thread::get_id());
    // Failures arrive in the same RESULT field as a server's answer, so the callback needs no
    // separate error path.
    EXPECT_EQ(static_cast<uint32_t>(done.result), c.result);
    if (c.result == TANGLER_RESULT_SUCCESS) EXPECT_EQ(done.echo, 1);
  }
}

TEST_F(ServiceTest, ConnectAndSendFailuresGiveTheirOwnResults) {
  Tangler_GetServiceInstance().Init();
  // A service that is found but listens nowhere: the connection fails.
  static uint16_t closed_port = 0;
  {
    // Port 0 lets the system choose a free port. The probe's scope ends before the port is used,
    // so nothing listens there when the request connects.
    KZSOCKETSTREAM probe;
    ASSERT_EQ(probe.OpenListener(0), KZSOCKET_OK);
    closed_port = probe.local_address.port;
  }
  const TANGLER_SERVICE_SEAMS refused = {
      [](KZTANGLER::SERVICE* s, uint32_t, uint64_t) {
        s->service_address = KZSOCKETADDRESS{KZSOCKET_LOOPBACK, closed_port, 0};
        return TANGLER_RESULT_SUCCESS;
      },
      &NoUser};
  // Found and reachable, but its directory has no path for the request.
  const TANGLER_SERVICE_SEAMS no_path = {
      [](KZTANGLER::SERVICE* s, uint32_t, uint64_t) {
        g_server->Describe(s);
        // The address and key stay valid, so the connect succeeds and the request fails only when
        // its path is looked up.
        Tangler_ClearFieldList(&s->directory);
        return TANGLER_RESULT_SUCCESS;
      },
      &NoUser};
  const struct {
    const TANGLER_SERVICE_SEAMS* seams;
    uint32_t result;
  } cases[] = {{&refused, TANGLER_ASYNC_CONNECT_FAILED}, {&no_path, TANGLER_ASYNC_SEND_FAILED}};
  for (const auto& c : cases) {
    Tangler_SetServiceSeams(c.seams);
    ASYNC a;
    a.Setup();
    DONE done;
    ASSERT_EQ(a.request.Submit(&OnDone, &done), 1);
    ASSERT_TRUE(RunUntil(done));
    EXPECT_EQ(static_cast<uint32_t>(done.result), c.result);
  }
}

class ServiceMatch : public match_fixture::GAME_START_TEST {};

TEST_F(ServiceMatch, ARequestCompletesBetweenFramesOfAMatch) {
  SERVER server;
  g_server = &server;
  Tangler_SetServiceSeams(&kSeams);
  Tangler_GetServiceInstance().Init();
  StartLiveGame(3);
  ASYNC a;
  a.Setup();
  DONE done;
  ASSERT_EQ(a.request.Submit(&OnDone, &done), 1);
  static int frames = 0;
  // The counter is static so that the lambda can reach it without a capture, as a plain function
  // pointer requires. A static is initialized only once, hence the reset for a repeated run.
  frames = 0;
  const bool finished = RunUntil(done, [] {
    Player_StepGameFrame(1.0f / 60.0f);
    ++frames;
  });
  // Undone before the assertion, because a failed ASSERT_TRUE leaves the function and destroys the
  // local server while the seams would still lead to it.
  Tangler_SetServiceSeams(nullptr);
  g_server = nullptr;
  ASSERT_TRUE(finished);
  // RunUntil steps a frame before each update pass, so at least one frame has run by the time the
  // callback can be called.
  EXPECT_GE(frames, 1);
  EXPECT_EQ(done.thread, std::this_thread::get_id());
  EXPECT_EQ(static_cast<uint32_t>(done.result), TANGLER_RESULT_SUCCESS);
}

}  // namespace service_test
