// kznet: one machine of a game session over real sockets, for playing a
// session between two processes on one host. `kznet host` and `kznet join`
// sign in to a control server, find the match-making service through it,
// create (host) or search and join (join) a game session, send their set-up
// data by reliable transfer (the joiner its client data, the host its host
// data), start the game, exchange application packets, end it and leave.
// Each prints its steps and session states and the SHA-1 digests of what
// it sent and received, and exits 0 only when every blob and every packet
// arrived; at the time-out it exits 3 naming the step and state it was
// stuck in, and 4 when the other machine left first.
//
// Usage: kznet host|join --server ADDRESS:PORT --local ADDRESS --user NAME
//          [--client-bytes N] [--host-bytes N] [--packets N]
//          [--packet-bytes N] [--timeout SECONDS]
// Its settings go to a temporary config folder of its own, removed at exit.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/crypto/digest.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "net/account/user_account.h"
#include "net/control/control_session.h"
#include "net/discovery/service_discovery.h"
#include "net/session/game_session.h"
#include "platform/registry.h"

namespace kznet {

// Sent with each packet in PLAYING and compared in OnPacket, so both processes must hash the same
// name or their packets count as bad.
constexpr uint32_t kPacketKind = "KZNET_PACKET"_kzhash;
constexpr char kPassword[] = "kznet-loopback";
constexpr uint16_t kProtocol = 12307;

// Both processes need the same byte and packet counts: the arrival checks compare what came from
// the other machine with this machine's own options. A joiner run with 20000 client bytes and a
// host expecting 30000 would leave the host in TRANSFER until its time-out.
struct OPTIONS {
  bool host = false;
  std::string server, local, user;
  uint32_t client_bytes = 20000, host_bytes = 60000, packets = 100, packet_bytes = 64;
  double timeout = 60.0;
};

class MALLOC_HEAP final : public KZHEAPINTERFACE {
 public:
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t, uint32_t, uint32_t) override {
    const uint32_t a = alignment < 8 ? 8 : alignment;
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 20 bytes at alignment 8 become (20 + 7) / 8 * 8 = 24.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
  }
  void Free(void* block, uint32_t, uint32_t) override { std::free(block); }
};

// Global because the session's callbacks are plain functions that reach their state through g_run.
// Run() fills the buffers before it starts a session, and the session keeps raw pointers into
// them, so they must not be resized while one is running.
struct RUN {
  OPTIONS options;
  const char* role = "kznet";
  uint64_t own_id = 0;
  std::vector<uint8_t> client_data, host_data, host_in, client_area;
  // The data callbacks run on the game session's thread: what they keep
  // (and the host data the session wrote before its callback) is read
  // under this lock.
  std::mutex received_lock;
  std::vector<uint8_t> client_received;
  bool client_arrived = false, host_arrived = false;
  // One slot per expected packet, indexed by the number in its first four bytes; an empty slot
  // means that packet has not come yet.
  std::vector<std::vector<uint8_t>> packets_in;
  uint32_t packets_distinct = 0, packets_bad = 0;
} g_run;

std::string Hex(const void* bytes, size_t count) {
  uint8_t digest[KZSHA1_DIGEST_SIZE];
  KZSHA1_CONTEXT sha;
  File_Sha1(&sha, bytes, count, digest);
  char text[2 * KZSHA1_DIGEST_SIZE + 1];
  // Each snprintf writes two hex digits and a terminator, and the next call overwrites that
  // terminator; the last one ends the string, which is why the buffer has one extra byte.
  for (uint32_t i = 0; i < KZSHA1_DIGEST_SIZE; ++i) std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
  return text;
}

// Repeatable filler: the seed's hash starts the generator and each output byte is the low byte of
// one draw. The same seed and size give the same bytes again, which lets PLAYING rebuild its sent
// packets for the digest instead of storing them.
std::vector<uint8_t> Blob(const std::string& seed, uint32_t size) {
  std::vector<uint8_t> out(size);
  std::mt19937 random(Util_HashString(seed.c_str(), KZHASH_NO_LIMIT));
  for (uint8_t& b : out) b = static_cast<uint8_t>(random());
  return out;
}

// The packet of that index from this machine: the index, then bytes that
// follow from it and the sender's name.
std::vector<uint8_t> PacketOf(const std::string& sender, uint32_t index, uint32_t size) {
  // The size is raised to at least 4 so that the index copied over the front fits.
  std::vector<uint8_t> out = Blob(sender + "#" + std::to_string(index), size < 4 ? 4 : size);
  std::memcpy(out.data(), &index, 4);
  return out;
}

// Joins the packets in index order before hashing, so the digest does not depend on the order in
// which they arrived and can be compared with the one the sender prints.
std::string Digest(const std::vector<std::vector<uint8_t>>& packets) {
  std::vector<uint8_t> all;
  for (const std::vector<uint8_t>& p : packets) all.insert(all.end(), p.begin(), p.end());
  return Hex(all.data(), all.size());
}

// Answers for slot 0 only; another slot gets 0 and its buffers are left untouched. The id is given
// as 0 here, and the real one is read from the account once sign-in has succeeded.
int GetCredentials(int32_t slot, char* name, uint32_t name_size, char* password, uint32_t password_size, uint64_t* id) {
  if (slot != 0) return 0;
  std::snprintf(name, name_size, "%s", g_run.options.user.c_str());
  std::snprintf(password, password_size, "%s", kPassword);
  *id = 0;
  return 1;
}
void StoreCredentials(int32_t, const char*, const char*) {}
uint16_t Protocol() { return kProtocol; }
const TANGLER_ONLINE_SERVICES kServices = {&Protocol, nullptr, &GetCredentials, &StoreCredentials, nullptr};

void OnMachineData(const void* data, uint32_t size, uint64_t machine_id, void*) {
  // This machine's own client data can be reported too; it must not be taken for the other
  // machine's. The test relies on own_id, which SIGN_IN sets before JOINING starts a session.
  if (machine_id == g_run.own_id) return;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  std::lock_guard<std::mutex> hold(g_run.received_lock);
  g_run.client_received.assign(p, p + size);
  // Arrival means the exact expected length. The content is not judged here; it shows in the SHA-1
  // that TRANSFER prints.
  g_run.client_arrived = size == g_run.options.client_bytes;
}
// Hands out a pointer into g_run.host_data rather than a copy, so that vector must stay unchanged
// for as long as the session may read it.
void OnHostData(const void** data, uint32_t* size, void*) {
  *data = g_run.host_data.data();
  *size = static_cast<uint32_t>(g_run.host_data.size());
}
// Only the size is used: the bytes themselves are already in host_in, which was given to the
// session as params.host_data_buffer.
void OnHostDataReceived(const void*, uint32_t size, void*) {
  std::lock_guard<std::mutex> hold(g_run.received_lock);
  g_run.host_arrived = size == g_run.options.host_bytes;
}
// Sorts packets into their slots by index. A wrong kind, a wrong length or an index past the
// expected count raises packets_bad, which turns an otherwise complete run into exit code 5.
void OnPacket(uint32_t kind, const void* payload, uint32_t length, void*) {
  uint32_t index = 0;
  if (kind != kPacketKind || length != g_run.options.packet_bytes || length < 4) {
    ++g_run.packets_bad;
    return;
  }
  std::memcpy(&index, payload, 4);
  if (index >= g_run.packets_in.size()) {
    ++g_run.packets_bad;
    return;
  }
  // A repeated packet refills its slot without being counted: indices 0, 1, 1 give
  // packets_distinct 2. An accepted payload has at least 4 bytes, so a filled slot can't look
  // empty.
  if (g_run.packets_in[index].empty()) ++g_run.packets_distinct;
  const uint8_t* p = static_cast<const uint8_t*>(payload);
  g_run.packets_in[index].assign(p, p + length);
}

bool Parse(int argc, char** argv, OPTIONS* o) {
  if (argc < 2) return false;
  const std::string role = argv[1];
  if (role != "host" && role != "join") return false;
  o->host = role == "host";
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--server") o->server = v;
    else if (k == "--local") o->local = v;
    else if (k == "--user") o->user = v;
    else if (k == "--client-bytes") o->client_bytes = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
    else if (k == "--host-bytes") o->host_bytes = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
    else if (k == "--packets") o->packets = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
    else if (k == "--packet-bytes") o->packet_bytes = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
    else if (k == "--timeout") o->timeout = std::atof(v.c_str());
    else return false;
  }
  // A byte count that strtoul cannot read becomes 0 and is refused here, while a packet count of 0
  // is allowed. Packets need 4 bytes to hold their index.
  return !o->server.empty() && !o->local.empty() && !o->user.empty() && o->client_bytes && o->host_bytes &&
         o->client_bytes <= TRANSFER_MAX_BYTES && o->host_bytes <= TRANSFER_MAX_BYTES && o->packet_bytes >= 4 &&
         o->packet_bytes <= PACKET_MAX_APPLICATION_PAYLOAD && o->timeout > 0.0;
}

// Its own config folder: the settings store and the folder the control
// server's address file is read from.
struct CONFIG_FOLDER {
  CONFIG_FOLDER() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal. If it fails, path stays empty and Run() stops.
    char pattern[] = "/tmp/kznet-XXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~CONFIG_FOLDER() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, as a destructor needs. It runs on
    // each return from Run(), early failures included.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// The order matters: StepName indexes its table by these values, so a new step needs its name at
// the same position.
enum STEP { SIGN_IN, FIND_SERVICE, JOINING, TRANSFER, STARTING, PLAYING, ENDING, LEFT };
const char* StepName(STEP s) {
  static const char* names[] = {"SIGN_IN", "FIND_SERVICE", "JOINING", "TRANSFER", "STARTING", "PLAYING", "ENDING", "LEFT"};
  return names[s];
}

// Sets up a private configuration and the session's buffers, then polls a small state machine
// about every 10 ms. `code` stays negative while the run goes on; a step or the time-out sets the
// exit code, and the session is then taken down whatever the outcome.
int Run() {
  RUN& r = g_run;
  const OPTIONS& o = r.options;
  r.role = o.host ? "kznet host" : "kznet join";
  CONFIG_FOLDER folder;
  if (folder.path.empty()) {
    std::fprintf(stderr, "%s: no temporary config folder\n", r.role);
    return 2;
  }
  // Set before the registry writes below, so that the settings land in the temporary folder
  // instead of the user's own.
  setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
  {
    FILE* f = std::fopen((folder.path + "/tangler_win32dx.dbg").c_str(), "w");
    if (!f) return 2;
    std::fputs(o.server.c_str(), f);
    std::fclose(f);
  }
  // A local object registered as the default device; it has to be unregistered at the end of Run()
  // before it goes out of scope.
  KZWIN32FILEDEVICE disk;
  const std::string root = folder.path + "/";
  const KZWIN32FILEDEVICE_MOUNT mount{KZWIN32FILEDEVICE_MOUNT_MAGIC, Util_HashString("KZNET:", KZHASH_NO_LIMIT), nullptr,
                                      root.c_str()};
  if (!disk.Mount(&mount) || !File_GetFileSystem().SetDefaultDevice(&disk)) {
    std::fprintf(stderr, "%s: cannot mount %s\n", r.role, root.c_str());
    return 2;
  }
  PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "ControlKey", "0123456789abcdefghijklmnopqrstuv");
  PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "LocalAddress", o.local.c_str());
  std::printf("%s: settings in %s, control server %s, local address %s\n", r.role, folder.path.c_str(), o.server.c_str(),
              o.local.c_str());

  Tangler_SetOnlineServices(&kServices);
  Tangler_InstallAccountService();
  Tangler_InstallDiscoveryService();
  KZTANGLER::PRIVATE_CONTROL_SESSION& control = Tangler_GetControlSession();
  control.Init();

  r.client_data = Blob(o.user + "/client", o.client_bytes);
  r.host_data = Blob(o.user + "/host", o.host_bytes);
  r.host_in.assign(o.host_bytes, 0);
  // One client_bytes area per possible machine. The cast makes the multiplication happen in
  // size_t, so a large blob does not wrap at 32 bits.
  r.client_area.assign(static_cast<size_t>(o.client_bytes) * SESSION_MAX_MACHINES, 0);
  r.packets_in.assign(o.packets, {});
  // The session allocates through this local, so its thread is joined before Run() returns.
  MALLOC_HEAP heap;
  GAME_SESSION_PARAMS params;
  params.public_slots = 2;
  params.client_data = r.client_data.data();
  params.client_data_size = o.client_bytes;
  params.client_data_area = r.client_area.data();
  params.host_data_buffer = r.host_in.data();
  params.host_data_capacity = o.host_bytes;
  params.machine_data_callback = &OnMachineData;
  params.host_data_callback = &OnHostData;
  params.host_data_received_callback = &OnHostDataReceived;
  params.application_packet_callback = &OnPacket;
  params.allocator = &heap;
  params.search_result_count = 10;
  // The properties under which a host publishes its relay, as the online
  // set-up names them.
  params.PropertyId_Relay_1 = "KZNET_RELAY_ADDRESS"_kzhash;
  params.PropertyId_Relay_2 = "KZNET_RELAY_SESSION_LOW"_kzhash;
  params.PropertyId_Relay_3 = "KZNET_RELAY_SESSION_HIGH"_kzhash;
  params.PropertyId_Relay_HostId = "KZNET_RELAY_HOST"_kzhash;

  KZTANGLER::GAME_SESSION* session = Tangler_GetGameSession();
  STEP step = SIGN_IN;
  int32_t shown_state = -1;
  uint64_t other = 0;
  uint32_t sent = 0;
  int code = -1;
  const auto start = std::chrono::steady_clock::now();
  // Equal to the start time, so the first attempt in JOINING is not delayed.
  auto next_try = start;
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  auto to = [&](STEP next) {
    step = next;
    std::printf("%s: step %s at %.1f s\n", r.role, StepName(step), elapsed());
    std::fflush(stdout);
  };
  while (code < 0) {
    control.Update();
    Tangler_UpdateServiceCache();
    KZLIBRARY::RunUpdateFunctions();
    // Read once per pass, so the decisions of one pass rest on the same state even if the
    // session's thread moves on meanwhile.
    const int32_t state = session->GetState();
    if (state != shown_state) {
      shown_state = state;
      std::printf("%s: session %s\n", r.role, Tangler_GetSessionStateName(state));
      std::fflush(stdout);
    }
    MACHINE_INFO machines[SESSION_MAX_MACHINES];
    // Below SESSION_READY the count is 0, so a session that falls back to an earlier state also
    // reads as "the other machine left" in the later steps.
    const uint32_t count = state >= SESSION_READY ? session->GetMachines(SESSION_MAX_MACHINES, machines, 1) : 0;
    switch (step) {
      case SIGN_IN:
        if (Tangler_GetAccountState() == ACCOUNT_VALID && Tangler_GetAccountString(FIELD_GAMERTAG)) {
          r.own_id = Tangler_GetAccountU64(FIELD_USERID);
          std::printf("%s: signed in as %s (id %016llx)\n", r.role, Tangler_GetAccountString(FIELD_GAMERTAG),
                      static_cast<unsigned long long>(r.own_id));
          to(FIND_SERVICE);
        }
        break;
      case FIND_SERVICE: {
        // Only the result matters: a successful copy shows that the service is in the cache, and
        // the probe itself is dropped.
        KZTANGLER::SERVICE probe;
        if (Tangler_CopyCachedService(&probe, MATCHMAKING_SERVICE_NAME, r.own_id) == TANGLER_RESULT_SUCCESS)
          to(JOINING);
        break;
      }
      case JOINING:
        if (state == SESSION_NONE && std::chrono::steady_clock::now() >= next_try) {
          session->thread.Close();
          // Both roles start with the same parameters; which machine became host is known only
          // afterwards and is checked in the next branch. After a refused start next_try is
          // unchanged, so the next pass tries again if the state is still SESSION_NONE.
          if (!session->StartSession(params)) std::printf("%s: the session did not start\n", r.role);
        } else if (state == SESSION_READY && session->IsHost() != (o.host ? 1 : 0)) {
          // The two machines met the other way round: leave and look again.
          std::printf("%s: met as %s, leaving to try again\n", r.role, o.host ? "a client" : "the host");
          session->StartDestroy(1);
          // The host waits 50 ms and the joiner 400 to 699 ms, so after a mix-up the host starts
          // well ahead and its session can be there when the joiner looks. The random part keeps
          // the retries from falling into step.
          next_try = std::chrono::steady_clock::now() + std::chrono::milliseconds(o.host ? 50 : 400 + std::random_device{}() % 300);
        } else if (state == SESSION_READY && count == 2) {
          // With exactly two machines, whichever entry is not this one is the peer that packets
          // are addressed to.
          other = machines[0].user_id == r.own_id ? machines[1].user_id : machines[0].user_id;
          to(TRANSFER);
        }
        break;
      case TRANSFER: {
        // A copy under the lock: no session call is made while it is held.
        bool client_arrived = false, host_arrived = false;
        std::vector<uint8_t> client_received, host_in;
        {
          std::lock_guard<std::mutex> hold(r.received_lock);
          client_arrived = r.client_arrived;
          host_arrived = r.host_arrived;
          if (client_arrived) client_received = r.client_received;
          if (host_arrived) host_in = r.host_in;
        }
        if (count < 2) {
          std::fprintf(stderr, "%s: FAILED: the other machine left in step TRANSFER (session %s) before its %s data arrived\n",
                       r.role, Tangler_GetSessionStateName(state), o.host ? "client" : "host");
          // Code 4 marks the peer's departure, so it can be told apart from a time-out.
          code = 4;
        } else if (o.host && client_arrived && !session->IsDirty()) {
          std::printf("%s: received client data %u bytes sha1 %s\n", r.role, o.client_bytes,
                      Hex(client_received.data(), client_received.size()).c_str());
          std::printf("%s: sent host data %u bytes sha1 %s\n", r.role, o.host_bytes,
                      Hex(r.host_data.data(), r.host_data.size()).c_str());
          // Only the host starts the game; the joiner goes to STARTING by itself and waits there
          // for the state to become SESSION_PLAYING.
          session->StartGame();
          to(STARTING);
        } else if (!o.host && host_arrived && session->GetDataProgress() >= 1.0f) {
          std::printf("%s: received host data %u bytes sha1 %s\n", r.role, o.host_bytes,
                      Hex(host_in.data(), host_in.size()).c_str());
          std::printf("%s: sent client data %u bytes sha1 %s\n", r.role, o.client_bytes,
                      Hex(r.client_data.data(), r.client_data.size()).c_str());
          to(STARTING);
        }
        break;
      }
      case STARTING:
        if (count < 2) {
          std::fprintf(stderr, "%s: FAILED: the other machine left in step STARTING (session %s)\n", r.role,
                       Tangler_GetSessionStateName(state));
          code = 4;
        } else if (state == SESSION_PLAYING) {
          to(PLAYING);
        }
        break;
      case PLAYING:
        if (sent < o.packets) {
          const std::vector<uint8_t> p = PacketOf(o.user, sent, o.packet_bytes);
          // `sent` moves on only when the session accepts the packet; a refused one is rebuilt and
          // offered again on the next pass. At one packet per 10 ms pass, the default 100 take at
          // least about a second.
          if (session->SendApplicationPacket(kPacketKind, p.data(), o.packet_bytes, 1, &other)) ++sent;
        }
        // Tested before the machine count, so a peer that leaves after its last packet has arrived
        // does not turn a complete exchange into a failure. With 0 packets the condition holds at
        // once.
        if (sent == o.packets && r.packets_distinct == o.packets) {
          std::vector<std::vector<uint8_t>> mine;
          for (uint32_t i = 0; i < o.packets; ++i) mine.push_back(PacketOf(o.user, i, o.packet_bytes));
          std::printf("%s: sent packets %u sha1 %s\n", r.role, o.packets, Digest(mine).c_str());
          std::printf("%s: received packets %u sha1 %s\n", r.role, o.packets, Digest(r.packets_in).c_str());
          // The host waits in FINISHED for the client to finish too.
          session->EndGame(SESSION_RESULT_SUCCESS, 0.0f, o.host ? 1.0f : 0.0f);
          to(ENDING);
        } else if (count < 2) {
          std::fprintf(stderr, "%s: FAILED: the other machine left in step PLAYING (%u of %u packets received)\n",
                       r.role, r.packets_distinct, o.packets);
          code = 4;
        }
        break;
      case ENDING:
        // A shrinking machine count is expected here, so only the return to SESSION_NONE is
        // awaited.
        if (state == SESSION_NONE) {
          to(LEFT);
          code = r.packets_bad ? 5 : 0;
          if (r.packets_bad) std::fprintf(stderr, "%s: FAILED: %u packets were not ours\n", r.role, r.packets_bad);
        }
        break;
      case LEFT: break;
    }
    // The test on `code` keeps the time-out from replacing a result reached in this same pass.
    if (code < 0 && elapsed() > o.timeout) {
      std::fprintf(stderr, "%s: FAILED: timed out after %.0f s in step %s (session %s, %u machines)\n", r.role,
                   o.timeout, StepName(step), Tangler_GetSessionStateName(state), count);
      code = 3;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Needed after a failure or time-out, when the session may still be up. The wait is bounded at
  // 500 passes of 10 ms, about 5 s; after a normal end the state is already SESSION_NONE and the
  // loop stops at once.
  session->StartDestroy(1);
  for (int i = 0; i < 500 && session->GetState() != SESSION_NONE; ++i) {
    KZLIBRARY::RunUpdateFunctions();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The thread uses the callbacks, the buffers and the local heap, so it must have ended before
  // they go away.
  session->thread.Join();
  File_GetFileSystem().SetDefaultDevice(nullptr);
  std::printf("%s: %s\n", r.role, code == 0 ? "done" : "failed");
  return code;
}

}  // namespace kznet

int main(int argc, char** argv) {
  if (!kznet::Parse(argc, argv, &kznet::g_run.options)) {
    std::fprintf(stderr,
                 "usage: kznet host|join --server ADDRESS:PORT --local ADDRESS --user NAME [--client-bytes N]\n"
                 "         [--host-bytes N] [--packets N] [--packet-bytes N] [--timeout SECONDS]\n");
    // The same code as the set-up failures in Run(): 2 means that no session was attempted.
    return 2;
  }
  return kznet::Run();
}
