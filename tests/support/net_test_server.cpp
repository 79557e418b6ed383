// kz_test_net_server: the online services of net_test_server.h in a
// process of their own, for tools that play a session between processes.
// A control server that takes any number of clients at once (each on its
// own thread: seed, keep-alive answers, the login with its challenge, the
// account and friends replies, server settings, and discovery of the
// services below), the match-making service, a relay and the two NAT
// address services. It prints "port <control port>" once everything
// listens and ends with its parent, on SIGTERM or after its time limit.
//
// Usage: kz_test_net_server [--time-limit SECONDS]
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/digest.h"
#include "net/account/user_account.h"
#include "net/discovery/service_discovery.h"
#include "net/session/game_session.h"
#include "net/session/relay_service.h"
#include "tests/support/net_test_server.h"

namespace kz_test_net_server {

// The password every loopback account answers its challenge with.
constexpr char kPassword[] = "kznet-loopback";
// Two cipher blocks of eight bytes, so it is enciphered without padding. Both login steps use
// these same plain bytes.
constexpr uint8_t kChallenge[16] = {'l', 'o', 'o', 'p', 'b', 'a', 'c', 'k', ' ', 'c', 'h', 'a', 'l', 'l', '!', 0};

// The NAT address services A and B by name.
constexpr uint32_t kNatServiceA = 0xa4de8f8fu, kNatServiceB = 0x3dd7de35u;

// Set by the signal handlers and by main, and polled by each client's thread. The handlers do
// nothing but this atomic store.
std::atomic<int> g_stop{0};

// An account id of its own for every user name (never 0).
uint64_t IdOf(const char* name) {
  uint8_t digest[KZSHA1_DIGEST_SIZE];
  KZSHA1_CONTEXT sha;
  File_Sha1(&sha, name, std::strlen(name), digest);
  uint64_t id = 0;
  std::memcpy(&id, digest, 8);
  // The top byte is forced to 1 and the other seven come from the digest, so the same name gets
  // the same id in every run: 0xFF23456789ABCDEF becomes 0x0123456789ABCDEF.
  return (id & 0x00FFFFFFFFFFFFFFull) | 0x0100000000000000ull;
}

struct SERVICES {
  uint16_t matchmaking_port, relay_directory_port, nat_a_port, nat_b_port, game_port;
};

// One connected client, on its own thread.
class CLIENT {
 public:
  explicit CLIENT(const SERVICES& services) : services_(services) {}
  // The accepted connection's stream: talked to once Start runs.
  KZSOCKETSTREAM* Socket() { return &socket_; }
  // Call only after the listener has filled the socket, since Talk sends on it at once. The
  // directory socket is opened before the thread that uses it exists.
  void Start() {
    directory_.OpenDatagram(KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0}, KZSOCKETADDRESS{});
    thread_ = std::thread([this] { Talk(); });
  }
  // Joins before releasing the sockets, because Talk still uses them. A client that was never
  // started has no thread to join; a started one blocks here until its peer leaves, its stream
  // breaks or g_stop is set.
  ~CLIENT() {
    if (thread_.joinable()) thread_.join();
    socket_.Close(0.0f);
    socket_.Release();
    directory_.Release();
  }
  bool Done() const { return done_.load() != 0; }

 private:
  // Enciphers the whole frame, header included. Each call moves the send keystream on, so frames
  // must go out in the order they are enciphered, and only from Talk's thread.
  void Send(uint8_t channel, uint8_t kind, const net_test_server::LIST& body) {
    std::vector<uint8_t> f = net_test_server::Frame(channel, kind, body.Wire());
    Audio_XorKeystream(&send_, f.data(), f.data(), static_cast<uint32_t>(f.size()));
    socket_.SendAll(f.data(), static_cast<uint32_t>(f.size()), nullptr, 0, 5.0f);
  }
  // For bodies already in wire form: the relay directory's answers and the empty keep-alive.
  void SendRaw(uint8_t channel, uint8_t kind, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> f = net_test_server::Frame(channel, kind, body);
    Audio_XorKeystream(&send_, f.data(), f.data(), static_cast<uint32_t>(f.size()));
    socket_.SendAll(f.data(), static_cast<uint32_t>(f.size()), nullptr, 0, 5.0f);
  }

  // The login takes two messages: kind 1 stores the name and sends the sealed challenge, kind 4
  // checks the answer against it. Kinds not listed here get no reply.
  void OnAccount(const net_test_server::MESSAGE& m, const FIELD_LIST* in) {
    net_test_server::LIST reply;
    if (m.kind == 1) {
      const char* name = Tangler_GetStringField(in, FIELD_USERNAME);
      // Copied because the text points into the message body, which is gone before the kind 4
      // message is handled. A missing name becomes empty and is denied there.
      name_ = name ? name : "";
      uint8_t sealed[16];
      KZBLOWFISH_CONTEXT cipher;
      // The terminating zero is not part of the key, which leaves 14 bytes.
      File_BlowfishSetKey(&cipher, kPassword, sizeof kPassword - 1);
      File_BlowfishEncipher(&cipher, sealed, 16, kChallenge, 16);
      Tangler_AddBinaryField(&reply.list, FIELD_CHALLENGE, sealed, 16, 0);
      Send(2, 4, reply);
    } else if (m.kind == 4) {
      uint8_t want[16];
      KZMD5_CONTEXT md5;
      // The expected answer is the MD5 of the plain challenge, so the client has to decipher the
      // sealed bytes before digesting them.
      File_Md5(&md5, kChallenge, 16, want);
      const void* got = nullptr;
      uint32_t n = 0;
      // An empty name means no usable kind 1 came first. The length is tested before memcmp reads
      // 16 bytes.
      const bool ok = !name_.empty() && Tangler_GetBinaryFieldAndSize(in, FIELD_CHALLENGE, &got, &n) && n == 16 &&
                      std::memcmp(got, want, 16) == 0;
      Tangler_AddIntField(&reply.list, FIELD_RESULT, static_cast<int32_t>(ok ? TANGLER_RESULT_SUCCESS : "DENIED"_kzhash), 0);
      Tangler_AddMessageField(&reply.list, FIELD_USERID, IdOf(name_.c_str()), 0);
      Tangler_AddAddressField(&reply.list, FIELD_PUBLIC_ADDRESS, socket_.remote_address, 0);
      for (uint32_t service : {MATCHMAKING_SERVICE_NAME, kNatServiceA, kNatServiceB})
        Tangler_AddIntField(&reply.list, FIELD_SERVICE, static_cast<int32_t>(service), 1);
      Send(2, 1, reply);
      // The settings: every machine of this server shares one game port.
      net_test_server::LIST settings;
      Tangler_AddMessageField(&settings.list, SESSION_SETTING_GAME_PORT, services_.game_port, 0);
      Send(2, 16, settings);
    } else if (m.kind == 14) {
      Tangler_AddIntField(&reply.list, FIELD_RESULT, static_cast<int32_t>(TANGLER_RESULT_SUCCESS), 0);
      Tangler_AddMessageField(&reply.list, FIELD_SPORTS_ID, IdOf(name_.c_str()), 0);
      Tangler_AddStringField(&reply.list, FIELD_ACCOUNT_NAME, name_.c_str(), 0);
      Send(2, 14, reply);
    } else if (m.kind == 8) {
      Send(2, 8, reply);
    }
  }

  // A discovery request: the relay's through its directory, the others
  // answered here.
  void OnDiscovery(const net_test_server::MESSAGE& m, const FIELD_LIST* in) {
    const uint32_t name = static_cast<uint32_t>(Tangler_GetIntField(in, FIELD_SERVICENAME));
    // Kind 4 sets a relay session's search key, and the directory treats it as a relay request
    // whatever name it carries, so it is passed on without looking at the name.
    if (name == RELAY_SERVICE_NAME || m.kind == 4) {
      std::vector<uint8_t> request(1 + m.payload.size());
      // The directory expects the kind in front of the request body, in a single datagram.
      request[0] = m.kind;
      std::memcpy(request.data() + 1, m.payload.data(), m.payload.size());
      uint32_t sent = 0, got = 0;
      const KZSOCKETADDRESS to{KZSOCKET_LOOPBACK, services_.relay_directory_port, 0};
      directory_.SendTo(request.data(), to, static_cast<uint32_t>(request.size()), &sent, 1.0f);
      std::vector<uint8_t> answer(4096);
      KZSOCKETADDRESS from;
      // This client's other messages wait while the directory is asked. If nothing arrives in
      // time, the client gets no reply at all.
      if (directory_.ReceiveFrom(&from, answer.data(), static_cast<uint32_t>(answer.size()), &got, 3.0f, 3.0f) ==
          KZSOCKET_OK) {
        answer.resize(got);
        SendRaw(3, m.kind, answer);
      }
      return;
    }
    net_test_server::LIST reply;
    // Stays 0 for an unknown name, which turns the result into UNKNOWN and leaves out the address,
    // key and paths.
    uint16_t port = 0;
    if (name == MATCHMAKING_SERVICE_NAME) port = services_.matchmaking_port;
    if (name == kNatServiceA) port = services_.nat_a_port;
    if (name == kNatServiceB) port = services_.nat_b_port;
    Tangler_AddIntField(&reply.list, FIELD_RESULT, static_cast<int32_t>(port ? TANGLER_RESULT_SUCCESS : TANGLER_RESULT_UNKNOWN), 0);
    Tangler_AddIntField(&reply.list, FIELD_SERVICENAME, static_cast<int32_t>(name), 0);
    Tangler_AddMessageField(&reply.list, FIELD_USERID, Tangler_GetU64Field(in, FIELD_USERID), 0);
    if (port) {
      Tangler_AddAddressField(&reply.list, FIELD_ADDRESS, KZSOCKETADDRESS{KZSOCKET_LOOPBACK, port, 0}, 0);
      Tangler_AddMessageField(&reply.list, FIELD_SERVICE_ID, 2, 0);
      // Must be the key MATCHMAKING deciphers its request bodies with.
      Tangler_AddStringField(&reply.list, FIELD_SERVICE_KEY, net_test_server::kKey, 0);
      // Each command's path ends in its own number in decimal, which MATCHMAKING reads back:
      // command 5 would be "/mm/5".
      if (name == MATCHMAKING_SERVICE_NAME)
        for (uint32_t command : net_test_server::MATCHMAKING::kCommands)
          Tangler_AddStringField(&reply.list, command, ("/mm/" + std::to_string(command)).c_str(), 0);
    }
    Send(3, m.kind, reply);
  }

  // Sends the sealed seed first, outside the keystream, then reads, deciphers and answers messages
  // until the peer leaves, a length is invalid or g_stop is set.
  void Talk() {
    using net_test_server::kSeed;
    // Both directions start from the same seed but need a generator each, as they advance by
    // different byte counts.
    Audio_SeedKeystreamGenerator(&send_, kSeed[0], kSeed[1], kSeed[2], kSeed[3]);
    Audio_SeedKeystreamGenerator(&receive_, kSeed[0], kSeed[1], kSeed[2], kSeed[3]);
    uint8_t seed[16];
    // Most significant byte first: 0x0BADF00D is sent as 0B AD F0 0D before sealing.
    for (int w = 0; w < 4; ++w)
      for (int b = 0; b < 4; ++b) seed[w * 4 + b] = static_cast<uint8_t>(kSeed[w] >> (24 - 8 * b));
    KZBLOWFISH_CONTEXT cipher;
    File_BlowfishSetKey(&cipher, net_test_server::kKey, 32);
    File_BlowfishEncipher(&cipher, seed, 16, seed, 16);
    socket_.SetDelay(0);
    std::vector<uint8_t> pending;
    if (socket_.SendAll(seed, 16, nullptr, 0, 5.0f) == KZSOCKET_OK) {
      while (!g_stop.load()) {
        uint8_t buffer[4096];
        uint32_t got = 0;
        // The short waits let an idle client notice g_stop soon.
        const int r = socket_.Receive(buffer, sizeof buffer, &got, 0.2f, 0.005f);
        // A time-out may still have delivered bytes; those are handled below like any others.
        if (r == KZSOCKET_TIMED_OUT && got == 0) continue;
        if ((r != KZSOCKET_OK && r != KZSOCKET_TIMED_OUT) || got == 0) break;
        // Every received byte passes through here exactly once and in order, or the rest of the
        // stream would decipher wrongly.
        Audio_XorKeystream(&receive_, buffer, buffer, got);
        pending.insert(pending.end(), buffer, buffer + got);
        bool broken = false;
        // One read may hold several messages or only part of one, so whole messages are taken off
        // the front and the remainder waits for more bytes.
        while (pending.size() >= 12) {
          const uint32_t total = (uint32_t{pending[0]} << 24) | (uint32_t{pending[1]} << 16) |
                                 (uint32_t{pending[2]} << 8) | pending[3];
          // The length counts the 12 header bytes: a total of 20 carries 8 bytes of payload. A
          // smaller value than 12 would make the payload range run backwards.
          if (total < 12 || total > 65536) {
            broken = true;
            break;
          }
          if (pending.size() < total) break;
          net_test_server::MESSAGE m;
          m.channel = pending[9];
          m.kind = pending[10];
          m.payload.assign(pending.begin() + 12, pending.begin() + total);
          pending.erase(pending.begin(), pending.begin() + total);
          // The list's texts point into the body: it lives as long.
          std::vector<uint8_t> body = m.payload;
          std::vector<FIELD_ENTRY> entries(64);
          std::vector<uint8_t> data(2048);
          FIELD_LIST in;
          Tangler_InitFieldList(&in, entries.data(), 64, data.data(), static_cast<uint32_t>(data.size()));
          Tangler_ReadFieldList(&in, body.data(), static_cast<uint32_t>(body.size()));
          if (m.channel == 1 && m.kind == 1) SendRaw(1, 1, {});
          if (m.channel == 2) OnAccount(m, &in);
          if (m.channel == 3) OnDiscovery(m, &in);
        }
        // After a bad length the start of the next message is unknown, so the connection ends.
        if (broken) break;
      }
    }
    // Last access to this object by the thread, reached on every way out, so main can then destroy
    // the client with hardly any wait in join.
    done_.store(1);
  }

  SERVICES services_;
  KZSOCKETSTREAM socket_;
  // One for each client, so the directory's answer returns to the client that asked.
  KZSOCKETSTREAM directory_;
  RANDOM_GENERATOR send_{}, receive_{};
  std::string name_;
  std::atomic<int> done_{0};
  std::thread thread_;
};

// Lets the system pick a port and gives it back at once, so that a game can bind it. Nothing holds
// the port after the return.
uint16_t FreeUdpPort() {
  KZSOCKETSTREAM probe;
  probe.OpenDatagram(KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0}, KZSOCKETADDRESS{});
  const uint16_t port = probe.local_address.port;
  probe.Release();
  return port;
}

}  // namespace kz_test_net_server

int main(int argc, char** argv) {
  using namespace kz_test_net_server;
  double limit = 300.0;
  // Stops one short of the end so that a value always follows the option. Text that is no number
  // gives 0, and the accept loop then never runs.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--time-limit") limit = std::atof(argv[i + 1]);
  // Read before the death signal is requested: should the parent end between the two calls, no
  // signal comes, but the loop below sees a different parent.
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  signal(SIGTERM, [](int) { g_stop.store(1); });
  signal(SIGINT, [](int) { g_stop.store(1); });
  // Otherwise writing to a client that has gone could end the whole process.
  signal(SIGPIPE, SIG_IGN);
  Util_StartSockets();
  net_test_server::MATCHMAKING matchmaking;
  net_test_server::RELAY relay;
  net_test_server::NAT nat_a(KZSOCKET_LOOPBACK, 0, 0);
  // Reports each source port one higher than service A does: a socket on port 40000 is told 40000
  // by A and 40001 by B.
  net_test_server::NAT nat_b(KZSOCKET_LOOPBACK, 0, 1);
  const SERVICES services{matchmaking.Port(), relay.DirectoryPort(), nat_a.Port(), nat_b.Port(), FreeUdpPort()};
  KZSOCKETSTREAM listener;
  if (listener.OpenListener(0) != KZSOCKET_OK) {
    std::fprintf(stderr, "kz_test_net_server: no control port\n");
    return 2;
  }
  std::printf("port %u\ngame port %u\n", listener.local_address.port, services.game_port);
  // Output to a pipe is buffered, and the tool reading the port would otherwise keep waiting.
  std::fflush(stdout);
  std::list<std::unique_ptr<CLIENT>> clients;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  while (!g_stop.load() && getppid() == parent && std::chrono::steady_clock::now() < end) {
    // Made before there is a connection because Accept fills its socket. When none comes, it is
    // dropped without having been started.
    auto client = std::make_unique<CLIENT>(services);
    if (listener.Accept(client->Socket(), 0.1f) == KZSOCKET_OK) {
      client->Start();
      clients.push_back(std::move(client));
    }
    clients.remove_if([](const std::unique_ptr<CLIENT>& c) { return c->Done(); });
  }
  // Needed when the time limit or a lost parent ended the loop: clearing the list joins every
  // thread, and those with connected peers return only once this is set.
  g_stop.store(1);
  clients.clear();
  listener.Release();
  return 0;
}
