/*
 * Runs one multiplayer session as a state machine driven by a session thread. Start resets the
 * object, leaves SESSION_NONE and starts the thread, which searches, hosts or joins, then loops
 * over heartbeats, pings, reliable transfers and one datagram per pass until the state leaves the
 * running range and Exit clears everything. Received bytes go from GetPackets through
 * DispatchPackets to a packet handler or, for other kinds, into a queue that the library's update
 * hook empties into the application callback. Sends go through the relay or straight to each
 * machine, as IsUsingRelay decides. Four locks divide the shared data: state, machine rows,
 * application queue and sockets.
 */
#include "net/session/game_session.h"

#include <cstring>

#include "engine/time/timer.h"
#include "net/account/user_account.h"
#include "net/control/control_session.h"
#include "net/control/status_overlay.h"
#include "net/fields/field_list.h"
#include "net/log/tangler_log.h"
#include "net/session/party_session.h"

namespace game_session_local {

// Indexed directly by the state's number, so the order has to match the state constants; a new
// state needs its name at the same position. Number 4, for example, reads as "READY".
constexpr const char* STATE_NAMES[] = {"NONE",  "SEARCHING", "CREATING", "CREATING_FROM_INVITE",
                                       "READY", "STARTING",  "STARTED",  "PLAYING",
                                       "FINISHING", "FINISHED", "DESTROYING"};

// Built before the main routine and kept for the whole program.
KZTANGLER::GAME_SESSION& Global() {
  // The local static is built once, at the first call, even if two threads arrive together.
  // Nothing here deletes the object, so its destructor, which would join the session thread, does
  // not run for it at program exit.
  static KZTANGLER::GAME_SESSION* session = new KZTANGLER::GAME_SESSION;
  return *session;
}

// A value of 0 counts as not set. A server value of 0 for the ping interval therefore yields the
// fallback 0.25, and no setting read this way can be turned to 0; switches that need only be
// present go through Tangler_HasServerSetting.
float SettingOr(uint32_t key, float fallback) {
  const float v = Tangler_GetServerSetting(key);
  return v != 0.0f ? v : fallback;
}

int32_t IntSettingOr(uint32_t key, int32_t fallback) {
  const uint64_t v = Tangler_GetServerSettingU64(key);
  return v != 0 ? static_cast<int32_t>(v) : fallback;
}

// An all-zero address stands for "no direct address known"; the direct senders pass over such a
// machine.
bool IsZero(const KZSOCKETADDRESS& a) { return a.address == 0 && a.port == 0 && a.extra == 0; }

}  // namespace game_session_local

const char* Tangler_GetSessionStateName(int32_t state) {
  if (state < 0 || state > SESSION_DESTROYING) return "UNKNOWN";
  return game_session_local::STATE_NAMES[state];
}

KZTANGLER::GAME_SESSION* Tangler_GetGameSession() { return &game_session_local::Global(); }

// 0 selects the game session and 1 the party session; any other number leaves an emptied record
// named "NONE". Each getter takes its own lock, so the values may come from slightly different
// moments.
void Tangler_GetSessionOverlay(int32_t which, TANGLER_OVERLAY_SESSION* out) {
  *out = TANGLER_OVERLAY_SESSION{};
  out->state_name = "NONE";
  if (which != 0 && which != 1) return;
  KZTANGLER::GAME_SESSION* s = which == 0 ? Tangler_GetGameSession() : Tangler_GetPartySession();
  out->state_name = Tangler_GetSessionStateName(s->GetState());
  // One array shared by all calls, so two calls must not overlap.
  static MACHINE_INFO machines[SESSION_MAX_MACHINES];
  out->machine_count = s->GetMachines(SESSION_MAX_MACHINES, machines, 1);
  for (uint32_t i = 0; i < out->machine_count; ++i) {
    out->machines[i].name = machines[i].name;
    out->machines[i].id = machines[i].user_id;
    out->machines[i].local = machines[i].local;
    out->machines[i].counters[0] = machines[i].application_value;
    out->machines[i].counters[1] = machines[i].data_id;
    out->machines[i].counters[2] = machines[i].data_id_received;
  }
  out->data = s->GetDataProgress();
  out->relay = s->IsUsingRelay();
  out->host = s->IsHost();
  out->dirty = s->IsDirty();
  out->relay_ping = s->GetRelayPing();
  out->peer_ping = s->GetPeerPing();
  out->bandwidth = s->GetBandwidth();
  out->session_id = s->GetSessionId();
  uint8_t relay[16];
  s->GetRelaySessionId(relay);
  std::memcpy(out->relay_session_id, relay, 16);
}

// A key's presence in the server settings, whatever its value.
int Tangler_HasServerSetting(uint32_t key) {
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  // The pointer found is reduced to 0 or 1 while the lock is still held, so nothing refers into
  // the settings list once another thread may change it.
  const int present = Tangler_FindField(&s.settings, key) != nullptr;
  s.lock.Leave();
  return present;
}

namespace KZTANGLER {

// A row starts with its state unconfirmed, which makes IsDirty answer 1 on the host for that
// machine until needs_state is cleared and a heartbeat has been counted.
void REMOTE_MACHINE::Fresh() {
  *this = REMOTE_MACHINE{};
  needs_state = 1;
  pings_left = 10;
}

// Reads no server settings itself: Start does that through Reset, so the port copied here is the
// field's own initial value. The session begins dirty.
GAME_SESSION::GAME_SESSION() {
  std::memset(&session_state, 0, sizeof session_state);
  std::memset(&info, 0, sizeof info);
  std::memset(&invite, 0, sizeof invite);
  std::memset(queue, 0, sizeof queue);
  for (REMOTE_MACHINE& r : remote) r.Fresh();
  for (RELIABLE_RECEIVE& slot : receive_slots) slot.Reset();
  sender.Reset(this);
  state_lock.Init();
  machine_lock.Init();
  queue_lock.Init();
  socket_lock.Init();
  session_state.dirty = 1;
  cached_public_port = game_port;
}

// The order matters. The thread works on this object, so it is told to stop and joined before
// anything is torn down; Reset and CloseGameSocket take the locks, so the locks are destroyed
// last.
GAME_SESSION::~GAME_SESSION() {
  if (thread.handle) {
    StartDestroy(SESSION_REASON_DROPPED_SELF);
    thread.Join();
  }
  Reset();
  hook.Unlink();
  thread.Close();
  CloseGameSocket();
  relay.socket.Release();
  nat_a.socket.Release();
  nat_b.socket.Release();
  state_lock.Destroy();
  machine_lock.Destroy();
  queue_lock.Destroy();
  socket_lock.Destroy();
}

int GAME_SESSION::IsControlAvailable() { return Tangler_GetControlSession().IsAvailable(); }

// Moves the state only if it is still the expected one, with test and store under one hold. If
// StartDestroy comes while the thread is still searching, the later change from SESSION_SEARCHING
// to SESSION_READY returns 0 and the destroy request stands. Each state entered also sets its own
// bit in states_entered: state 4 sets 0x10.
int GAME_SESSION::ChangeState(int32_t from, int32_t to) {
  UTIL_SCOPED_LOCK hold(state_lock);
  if (state.load() != from) return 0;
  state.store(to, std::memory_order_release);
  states_entered.fetch_or(1 << to);
  return 1;
}

// Runs from Reset, so the values are read at each start and again when the session ends.
void GAME_SESSION::ReadSettings() {
  using namespace game_session_local;
  join_receive_timeout = SettingOr(SESSION_SETTING_JOIN_RECEIVE_TIMEOUT, 1.0f);
  // The default of one sixtieth is the longest the main loop waits for a datagram, and so sets its
  // pace when nothing arrives.
  session_receive_timeout = SettingOr(SESSION_SETTING_SESSION_RECEIVE_TIMEOUT, 1.0f / 60.0f);
  join_timeout = SettingOr(SESSION_SETTING_JOIN_TIMEOUT, 10.0f);
  game_port = static_cast<uint16_t>(
      IntSettingOr(is_party ? SESSION_SETTING_PARTY_PORT : SESSION_SETTING_GAME_PORT, SESSION_GAME_PORT));
  ping_interval = SettingOr(SESSION_SETTING_PING_INTERVAL, 0.25f);
  heartbeats_before_data = IntSettingOr(SESSION_SETTING_HEARTBEATS_BEFORE_DATA, 2);
  heartbeats_before_pings = IntSettingOr(SESSION_SETTING_HEARTBEATS_BEFORE_PINGS, 1);
  nat_reply_timeout = SettingOr(SESSION_SETTING_NAT_REPLY_TIMEOUT, 5.0f);
  sender.resend_interval = SettingOr(SESSION_SETTING_RESEND_INTERVAL, 5.0f);
  const float acknowledge = SettingOr(SESSION_SETTING_ACKNOWLEDGE_INTERVAL, 1.0f);
  for (RELIABLE_RECEIVE& slot : receive_slots) slot.acknowledge_interval = acknowledge;
}

// Only presence counts here, so a key sent with the value 0 still switches the flag on. The flags
// are only ever raised: one the caller already set in the parameters stays set when the key is
// absent.
void GAME_SESSION::ApplyRelayKeys() {
  if (Tangler_HasServerSetting(SESSION_SETTING_NEVER_RELAY)) params.NeverUseRelay = 1;
  if (Tangler_HasServerSetting(SESSION_SETTING_ALWAYS_RELAY)) params.AlwaysUseRelay = 1;
}

// Brings the object back to SESSION_NONE with fresh settings. It drops the platform handle without
// deleting the platform session, so whoever holds a live one has to delete it first, as Exit does.
void GAME_SESSION::Reset() {
  state.store(SESSION_NONE, std::memory_order_release);
  states_entered.fetch_or(1 << SESSION_NONE);
  LeaveRelay();
  CloseGameSocket();
  own_id = 0;
  std::memset(own_name, 0, sizeof own_name);
  log_tag = SESSION_LOG_TAG;
  arbitration = nullptr;
  {
    // SetDirty and IsHost take this same lock again below, so it has to be one that its holder can
    // enter repeatedly.
    UTIL_SCOPED_LOCK hold(machine_lock);
    for (REMOTE_MACHINE& r : remote) r.Fresh();
    SetDirty();
    std::memset(&info, 0, sizeof info);
    session_state.relay_ping = session_state.peer_ping = session_state.bandwidth = 0.0f;
    session_state.nonce = 0;
    session_state.machine_count = 0;
    session_state.dirty = 1;
  }
  end_result = 0;
  end_values[0] = end_values[1] = 0.0f;
  host_data_id = 0;
  uses_presence = 0;
  last_result = 0;
  SetPlatformSession(nullptr);
  last_host_heartbeat = 0;
  last_heartbeat_sent.store(0);
  {
    UTIL_SCOPED_LOCK hold(queue_lock);
    queue_count = 0;
  }
  finish_requested.store(0);
  dirty_requested.store(0);
  pings_disabled = 0;
  MaxMissingHeartbeatTime = 10.0f;
  // Comes after SetDirty, which can start a transfer on this sender; the progress is put back to 1
  // afterwards for the same reason.
  sender.Reset(this);
  data_progress.store(1.0f);
  // Has to come before cached_public_port is filled below, because that copies the game_port read
  // here.
  ReadSettings();
  ping_timer = 0.0f;
  std::memset(relay_session_id, 0, sizeof relay_session_id);
  cached_public_address = 0;
  cached_public_port = game_port;
  cached_public_extra = 0;
}

// Common start of both public entry points; they differ in the invite and the first state. Returns
// 0 if a session is still running, if nobody with a user id and a name is signed in, or if the
// thread does not start. A refusal for a missing id or name leaves the state at SESSION_NONE, so
// the caller can try again.
int GAME_SESSION::Start(const GAME_SESSION_PARAMS& given, const INVITE_RECORD* invite_record, int32_t first_state) {
  if (GetState() != SESSION_NONE) return 0;
  // A previous run may still be finishing its exit: let it end first.
  thread.Close();
  // Tested before Reset, which would overwrite the handle and leave the platform session with
  // nobody to delete it.
  if (platform_session) return 0;
  Reset();
  const uint64_t id = Tangler_GetAccountU64(FIELD_USERID);
  if (id == 0) {
    TANGLER_LOG("KZTANGLER::GAME_SESSION::StartSession", "FAILED", "USERID");
    return 0;
  }
  const char* name = Tangler_GetAccountString(FIELD_GAMERTAG);
  if (!name || !name[0]) {
    TANGLER_LOG("KZTANGLER::GAME_SESSION::StartSession", "FAILED", "GAMERTAG");
    return 0;
  }
  own_id = id;
  Tangler_CopySessionName(own_name, name);
  if (invite_record) invite = *invite_record;
  params = given;
  params.user_index = 0;
  start_time = Util_ReadTimer();
  create_time = 0;
  join_attempts = 0;
  search_result_count = 0;
  // The history of states begins anew with each start: only the bit of SESSION_NONE is set, and
  // ChangeState adds the first state.
  states_entered.store(1 << SESSION_NONE);
  // The state has to leave SESSION_NONE before the thread starts, since both ThreadMain and the
  // update hook take SESSION_NONE as the sign that the session is over and stop.
  if (!ChangeState(SESSION_NONE, first_state)) {
    ready_time = Util_ReadTimer();
    return 0;
  }
  thread.session = this;
  return thread.Start("GameSessionThread", 0, reinterpret_cast<uintptr_t>(this), 1, 65536, 0, 1);
}

int GAME_SESSION::StartSession(const GAME_SESSION_PARAMS& given) { return Start(given, nullptr, SESSION_SEARCHING); }

int GAME_SESSION::StartSessionFromInvite(const INVITE_RECORD& record, const GAME_SESSION_PARAMS& given) {
  return Start(given, &record, SESSION_CREATING_FROM_INVITE);
}

// Only marks the session. The session thread notices the state on a later pass and does the
// leaving and clearing in Exit, so the session is not gone when this returns 1. With no session,
// or one already being destroyed, it returns 0.
int GAME_SESSION::StartDestroy(uint32_t reason) {
  const int32_t s = GetState();
  if (s == SESSION_NONE || s == SESSION_DESTROYING) return 0;
  TANGLER_LOG("KZTANGLER::GAME_SESSION::StartDestroy", "DESTROYING", TANGLER_CODE{reason});
  UTIL_SCOPED_LOCK hold(state_lock);
  // Saved before the store below overwrites it, so that it remains known how far the session had
  // got.
  state_before_destroy.store(state.load());
  state.store(SESSION_DESTROYING, std::memory_order_release);
  states_entered.fetch_or(1 << SESSION_DESTROYING);
  return 1;
}

// The test for the own id comes first, so a host that drops itself ends its session instead of
// starting a migration. Row 0 is the host, and losing it calls for a new one; any other id is
// simply removed. The return is 1 in all three cases.
int GAME_SESSION::DropMachine(uint64_t machine_id) {
  if (machine_id == own_id) {
    StartDestroy(SESSION_REASON_DROPPED_SELF);
  } else if (session_state.machine_count && machine_id == session_state.Machine[0].Id) {
    StartHostMigration();
  } else {
    RemoveRemoteMachine(machine_id);
  }
  return 1;
}

// The machine lock is held across the test and the change, so the host row cannot change in
// between. The host goes to SESSION_STARTING and sets its last heartbeat back to time 0; a client
// goes directly to SESSION_STARTED and starts its arbitration. Once the session was seen as ready
// the return is 1, whether or not the change itself succeeded.
int GAME_SESSION::StartGame() {
  if (GetState() != SESSION_READY) return 0;
  UTIL_SCOPED_LOCK hold(machine_lock);
  if (IsHost()) {
    if (ChangeState(SESSION_READY, SESSION_STARTING)) last_heartbeat_sent.store(0);
    return 1;
  }
  if (ChangeState(SESSION_READY, SESSION_STARTED)) StartArbitration();
  return 1;
}

// The results are stored before finish_requested is raised, because the session thread goes on
// from SESSION_FINISHING as soon as it sees that flag. Returns 1 only if this call entered
// SESSION_FINISHING.
int GAME_SESSION::EndGame(uint32_t result, float first, float second) {
  end_result = result;
  end_values[0] = first;
  end_values[1] = second;
  finish_requested.store(1);
  int entered = ChangeState(SESSION_PLAYING, SESSION_FINISHING);
  // A machine alone in the session need not wait for play to begin: from SESSION_STARTING or
  // SESSION_STARTED it goes directly to finishing. In any other state, a session that is not
  // private is destroyed, and the return stays 0.
  if (!entered && session_state.machine_count <= 1) {
    const int32_t s = GetState();
    if (s == SESSION_STARTING || s == SESSION_STARTED) {
      entered = ChangeState(s, SESSION_FINISHING);
    } else if (!params.is_private) {
      StartDestroy(SESSION_RESULT_FINISHED);
    }
  }
  if (entered) last_heartbeat_sent.store(0);
  return entered;
}

void GAME_SESSION::SetInfo(SESSION_INFO value) {
  UTIL_SCOPED_LOCK hold(machine_lock);
  info = value;
}

// Reset and Exit clear info with a memset under this lock, so reading it under the lock keeps a
// half-cleared value from being returned.
uint64_t GAME_SESSION::GetSessionId() const {
  UTIL_SCOPED_LOCK hold(machine_lock);
  return info.session_id;
}
float GAME_SESSION::GetRelayPing() const {
  UTIL_SCOPED_LOCK hold(machine_lock);
  return session_state.relay_ping;
}
float GAME_SESSION::GetPeerPing() const {
  UTIL_SCOPED_LOCK hold(machine_lock);
  return session_state.peer_ping;
}
float GAME_SESSION::GetBandwidth() const {
  UTIL_SCOPED_LOCK hold(machine_lock);
  return session_state.bandwidth;
}

// Swaps the handle and nothing more: the platform session behind the old one is not deleted here.
void GAME_SESSION::SetPlatformSession(XSESSION_HANDLE handle) {
  UTIL_SCOPED_LOCK hold(machine_lock);
  platform_session = handle;
}

// The host is whoever stands in row 0. Before there is a platform session or a first row the
// answer is 0, so 0 does not by itself mean that this machine is a client of somebody.
int GAME_SESSION::IsHost() {
  UTIL_SCOPED_LOCK hold(machine_lock);
  return platform_session && session_state.machine_count != 0 && session_state.Machine[0].Id == own_id;
}

// Declares the shared state out of date: each machine must confirm it again, heartbeat counts
// start over, and the session data is sent anew. The host asks its callback for the data, while a
// client offers the block from its parameters.
void GAME_SESSION::SetDirty() {
  // The machine rows are read on the main thread (GetMachines, IsDirty)
  // while the session thread marks them: both sides hold the machine lock.
  {
    UTIL_SCOPED_LOCK hold(machine_lock);
    session_state.dirty = 1;
    // Row 0 is the host, the source of the state, so it has nothing to confirm.
    remote[0].needs_state = 0;
    for (uint32_t i = 1; i < SESSION_MAX_MACHINES; ++i) remote[i].needs_state = 1;
    ping_timer = ping_interval;
    client_heartbeat_count = 0;
    for (REMOTE_MACHINE& r : remote) r.heartbeat_count = 0;
  }
  // States are compared by number, so this covers playing and everything after it. A game session
  // starts no new data transfer from then on; a party does.
  if (GetState() >= SESSION_PLAYING && !is_party) return;
  if (IsHost()) {
    if (params.host_data_callback) {
      const void* data = nullptr;
      uint32_t size = 0;
      params.host_data_callback(&data, &size, params.host_data_user);
      if (data) {
        // Id 0 means that no transfer is under way. IsDirty relies on this: an id of 0 in row 1
        // counts as data not yet received.
        const uint16_t id = sender.Start(this, 0, data, size) ? sender.transfer_id : 0;
        UTIL_SCOPED_LOCK hold(machine_lock);
        session_state.Machine[0].data_id = id;
        host_data_id = id;
      }
    }
  } else if (params.client_data && params.client_data_size) {
    sender.Start(this, 1, params.client_data, params.client_data_size);
  }
  PublishDataProgress();
}

// Answers 1 until the machines agree and the connection has been measured. With host_data_id 7 and
// rows holding 7, 7 and 0, the third row differs from row 0 and the session is dirty. A party is
// done once state and heartbeats are settled; a game session also needs a bandwidth and a ping,
// where 0 means not measured.
int GAME_SESSION::IsDirty() {
  UTIL_SCOPED_LOCK hold(machine_lock);
  const SessionState& s = session_state;
  if (params.host_data_callback && s.machine_count >= 2) {
    if (s.Machine[1].data_id == 0 || s.Machine[1].data_id != host_data_id) return 1;
    for (uint32_t i = 1; i < s.machine_count && i < SESSION_MAX_MACHINES; ++i)
      if (s.Machine[i].data_id != s.Machine[0].data_id || s.Machine[i].application_value != s.Machine[0].application_value)
        return 1;
  }
  if (s.dirty) return 1;
  if (IsHost())
    for (uint32_t i = 1; i < s.machine_count && i < SESSION_MAX_MACHINES; ++i)
      if (remote[i].needs_state || remote[i].heartbeat_count <= 0) return 1;
  if (is_party) return 0;
  if (s.bandwidth == 0.0f) return 1;
  if (GetPing() == 0.0f) return 1;
  return 0;
}

void GAME_SESSION::GetRelaySessionId(uint8_t out[16]) const { std::memcpy(out, relay_session_id, 16); }

// The direct ping wins when there is one and the relay is not forced. With 0.03 direct and 0.05 by
// relay the result is 0.03, or 0.05 under AlwaysUseRelay.
float GAME_SESSION::GetPing() const {
  UTIL_SCOPED_LOCK hold(machine_lock);
  if (session_state.peer_ping > 0.0f && !params.AlwaysUseRelay) return session_state.peer_ping;
  return session_state.relay_ping;
}

// 0 while any other machine has no direct round trip: one pair of clients
// that cannot reach each other keeps the session's peer ping at 0, and so
// the relay, even though each reaches the host.
float GAME_SESSION::GetWorstPeerPing() const {
  UTIL_SCOPED_LOCK hold(machine_lock);
  float worst = 0.0f;
  for (uint32_t i = 0; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i) {
    // The own row has no round trip to measure. With nobody else in the session the loop finds
    // nothing and the result is 0 as well.
    if (session_state.Machine[i].Id == own_id) continue;
    if (remote[i].measured_peer_ping <= 0.0f) return 0.0f;
    if (remote[i].measured_peer_ping > worst) worst = remote[i].measured_peer_ping;
  }
  return worst;
}

// Unlike the direct version, this passes over machines without a measurement: 0.08 and 0 give
// 0.08, not 0.
float GAME_SESSION::GetWorstRelayPing() const {
  UTIL_SCOPED_LOCK hold(machine_lock);
  float worst = 0.0f;
  for (uint32_t i = 0; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i)
    if (session_state.Machine[i].Id != own_id && remote[i].measured_relay_ping > worst)
      worst = remote[i].measured_relay_ping;
  return worst;
}

float GAME_SESSION::GetLowestBandwidth() const {
  UTIL_SCOPED_LOCK hold(machine_lock);
  float lowest = 0.0f;
  // Tells "no slot counted yet" from a real rate of 0. With rates 0 and then 5000 the result stays
  // 0; testing lowest for 0 instead would let 5000 replace it.
  bool any = false;
  for (const RELIABLE_RECEIVE& slot : receive_slots) {
    if (slot.sender_id == 0 || FindMachine(slot.sender_id) < 0) continue;
    if (!any || slot.best_rate < lowest) lowest = slot.best_rate;
    any = true;
  }
  return lowest;
}


// Copies the rows out so the caller can use them without the lock. Rows without a public address
// are left out unless include_all is set; from then on the place in out falls behind the row
// number, which is why remote is indexed by i and out by written. The caller's array must hold
// maximum entries.
uint32_t GAME_SESSION::GetMachines(uint32_t maximum, MACHINE_INFO* out, int include_all) {
  UTIL_SCOPED_LOCK hold(machine_lock);
  uint32_t written = 0;
  const uint32_t count = session_state.machine_count < SESSION_MAX_MACHINES ? session_state.machine_count
                                                                            : SESSION_MAX_MACHINES;
  for (uint32_t i = 0; i < count && i < maximum; ++i) {
    const SESSION_MACHINE& m = session_state.Machine[i];
    if (!include_all && m.address.public_address == 0) continue;
    MACHINE_INFO& o = out[written++];
    o = MACHINE_INFO{};
    o.user_id = m.Id;
    o.application_value = m.application_value;
    o.user_byte = m.user_byte;
    o.local = m.Id == own_id;
    o.data_id = m.data_id;
    o.data_id_received = remote[i].data_id_received;
    std::memcpy(o.name, m.name, SESSION_NAME_BYTES);
    // A name that fills the whole field would have no end, so the last byte is forced to 0.
    o.name[SESSION_NAME_BYTES - 1] = 0;
  }
  return written;
}

// The packet is copied because the receive buffer is used again on the next pass. Without a
// callback it is dropped, as nobody would empty the queue. When the queue is full the new packet
// is the one lost, and those waiting keep their order.
int GAME_SESSION::AddPacketToApplicationPacketQueue(const uint8_t* packet, uint32_t size) {
  UTIL_SCOPED_LOCK hold(queue_lock);
  if (!params.application_packet_callback) return 0;
  if (queue_count >= SESSION_QUEUE_ENTRIES) {
    TANGLER_LOG("KZTANGLER::GAME_SESSION::AddPacketToApplicationPacketQueue", "queue full",
                TANGLER_NAME(Tangler_ReadPacketHeader(packet).kind), static_cast<int32_t>(size), 0);
    return 0;
  }
  std::memcpy(queue[queue_count].bytes, packet, size);
  ++queue_count;
  return 1;
}

// Hands the packets over in the order of arrival. The lock is held during the callbacks, so the
// session thread waits if it wants to queue another packet meanwhile. The payload pointer is good
// only during the callback, since the entries are filled again afterwards.
void GAME_SESSION::DeliverApplicationPacketQueue() {
  UTIL_SCOPED_LOCK hold(queue_lock);
  if (!params.application_packet_callback) return;
  for (uint32_t i = 0; i < queue_count; ++i) {
    const PACKET h = Tangler_ReadPacketHeader(queue[i].bytes);
    params.application_packet_callback(h.kind, queue[i].bytes + PACKET_HEADER_BYTES, h.PacketSize - PACKET_HEADER_BYTES,
                                       params.application_packet_user);
  }
  queue_count = 0;
}

namespace {
// Builds an application packet; 0 when it would pass 1264 bytes.
uint32_t BuildApplicationPacket(uint8_t* packet, uint32_t kind, const void* payload, uint32_t length) {
  // Keeps the copy within the caller's array. The 0 returned cannot be mistaken for an empty
  // packet, whose length is still PACKET_HEADER_BYTES.
  if (length > PACKET_MAX_APPLICATION_PAYLOAD) return 0;
  Tangler_StartPacket(packet, PACKET_HEADER_BYTES + length, kind);
  // With a length of 0 the payload may be null, and memcpy must not be given a null pointer even
  // for no bytes.
  if (length) std::memcpy(packet + PACKET_HEADER_BYTES, payload, length);
  return PACKET_HEADER_BYTES + length;
}
}  // namespace

int GAME_SESSION::BroadcastApplicationPacket(uint32_t kind, const void* payload, uint32_t length, int include_self,
                                             int relay) {
  uint8_t packet[PACKET_MAX_BYTES];
  if (!BuildApplicationPacket(packet, kind, payload, length)) return 0;
  // BroadcastPacket walks the machine rows without taking this lock itself. The sender id and port
  // are still unset here; PrepareSend writes them.
  UTIL_SCOPED_LOCK hold(machine_lock);
  return BroadcastPacket(packet, include_self, relay);
}

int GAME_SESSION::SendApplicationPacket(uint32_t kind, const void* payload, uint32_t length, uint32_t count,
                                        const uint64_t* machine_ids) {
  uint8_t packet[PACKET_MAX_BYTES];
  if (!BuildApplicationPacket(packet, kind, payload, length)) return 0;
  UTIL_SCOPED_LOCK hold(machine_lock);
  // A failed send does not stop the others; it only turns the result to 0. An empty list gives 1.
  int all = 1;
  for (uint32_t i = 0; i < count; ++i) all &= SendPacket(packet, machine_ids[i], 0);
  return all;
}

int GAME_SESSION::SendApplicationPeerPacket(uint32_t kind, uint64_t machine_id, const void* payload, uint32_t length) {
  uint8_t packet[PACKET_MAX_BYTES];
  if (!BuildApplicationPacket(packet, kind, payload, length)) return 0;
  // Goes directly even while the session uses the relay, and so fails for a machine whose direct
  // address is not known.
  UTIL_SCOPED_LOCK hold(machine_lock);
  return SendPeerPacket(packet, machine_id);
}

int GAME_SESSION::InvitePeerToJoin(const void* friend_record, const char16_t* text) {
  // Both limits count: the fixed number of rows and the slots of this session. With 4 public and 2
  // private slots, a session of 6 invites nobody further.
  if (GetState() != SESSION_READY || session_state.machine_count >= SESSION_MAX_MACHINES ||
      static_cast<int32_t>(session_state.machine_count) >= params.public_slots + params.private_slots ||
      params.invite_data_size > SESSION_INVITE_DATA_MAX)
    return 0;
  return Tangler_InviteFriend(static_cast<const FRIEND*>(friend_record), text) == 0;
}

// The result is also the index into remote, whose rows run parallel to the machine rows. The loop
// stops at the array's size even if the count, which is shared state, were larger. Id 0 belongs to
// no user and matches nothing.
int32_t GAME_SESSION::FindMachine(uint64_t user_id) const {
  if (user_id == 0) return -1;
  for (uint32_t i = 0; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i)
    if (session_state.Machine[i].Id == user_id) return static_cast<int32_t>(i);
  return -1;
}

uint32_t GAME_SESSION::ApplicationValue() {
  return params.application_value_callback ? params.application_value_callback(params.application_value_user) : 0;
}

// --- transport ---

int GAME_SESSION::OpenGameSocket() {
  UTIL_SCOPED_LOCK hold(socket_lock);
  // The direct senders and GetPackets call this each time, so a socket that was closed is opened
  // again at its next use.
  if (game_socket.IsOpen()) return 1;
  game_socket.Release();
  const KZSOCKETADDRESS local{Tangler_GetLocalAddress().address, game_port, 0};
  if (game_socket.OpenDatagram(local, KZSOCKETADDRESS{}) != KZSOCKET_OK) {
    TANGLER_LOG("KZTANGLER::GAME_SESSION::OpenGameSocket", "FAILED", TANGLER_NAME(game_socket.error_hash));
    return 0;
  }
  return 1;
}

void GAME_SESSION::CloseGameSocket() {
  UTIL_SCOPED_LOCK hold(socket_lock);
  game_socket.Release();
}

// Throws away datagrams left in the socket. It ends at the first short wait that brings nothing,
// and after 256 at the latest, so a steady stream cannot hold it. The lock is taken anew on each
// pass, which lets a sender in between.
void GAME_SESSION::DrainGameSocket() {
  uint8_t scratch[PACKET_MAX_BYTES];
  for (int i = 0; i < 256; ++i) {
    UTIL_SCOPED_LOCK hold(socket_lock);
    if (!game_socket.IsOpen()) return;
    KZSOCKETSTREAM* s = &game_socket;
    uint32_t index = 0;
    if (Util_WaitForSockets(1, &s, &index, 0.001f) != KZSOCKET_OK) return;
    KZSOCKETADDRESS from;
    uint32_t got = 0;
    if (game_socket.ReceiveFrom(&from, scratch, sizeof scratch, &got, 0.0f, 0.0f) != KZSOCKET_OK) return;
  }
}

namespace {
// Writes the sender fields the send operations own.
int PrepareSend(void* packet, uint64_t own_id, uint16_t port) {
  PACKET h = Tangler_ReadPacketHeader(packet);
  // The send functions size their datagram arrays by PACKET_MAX_BYTES plus the frame, so a larger
  // size must not get past here.
  if (h.PacketSize > PACKET_MAX_BYTES || h.PacketSize < PACKET_HEADER_BYTES) return 0;
  h.sender_id = own_id;
  h.port = port;
  // The header is changed in a copy and written back bytewise, so the packet need not be aligned.
  std::memcpy(packet, &h, sizeof h);
  return h.PacketSize;
}
}  // namespace

// One packet framed for a direct send, the application's piggy-back bytes
// after it where there is room, sent to one machine's address.
int GAME_SESSION::SendDirect(void* packet, int size, uint64_t destination, const KZSOCKETADDRESS& address,
                             const char* label) {
  uint8_t datagram[PACKET_MAX_BYTES + PACKET_DIRECT_FRAME_BYTES];
  uint32_t length = Tangler_FrameDirectPacket(packet, datagram, sizeof datagram);
  if (static_cast<uint32_t>(size) <= PACKET_PIGGYBACK_LIMIT && params.piggyback_send_callback) {
    // The subtraction is unsigned: PACKET_PIGGYBACK_LIMIT must not be larger than
    // PACKET_PIGGYBACK_ROOM, or the room would wrap to a huge number.
    const uint32_t room = PACKET_PIGGYBACK_ROOM - size;
    const uint32_t n = params.piggyback_send_callback(datagram + length, room, destination, params.piggyback_send_user);
    // The callback's count is not taken beyond the room offered: with room for 100 bytes and an
    // answer of 130, 100 are sent.
    length += n < room ? n : room;
  }
  // Taken only after the callback has run, so application code does not run under this hold of the
  // socket lock.
  UTIL_SCOPED_LOCK hold(socket_lock);
  uint32_t sent = 0;
  if (game_socket.SendTo(datagram, address, length, &sent, 0.0f) != KZSOCKET_OK) {
    TANGLER_LOG(label, "FAILED", TANGLER_CODE{static_cast<uint32_t>(game_socket.system_error_code)});
    return 0;
  }
  if (sent != length) {
    TANGLER_LOG(label, "FAILED", "BytesSent != p->PacketSize");
    return 0;
  }
  return 1;
}

int GAME_SESSION::SendPeerPacket(void* packet, uint64_t destination) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::SendPeerPacket";
  const int size = PrepareSend(packet, own_id, cached_public_port);
  if (!size) {
    TANGLER_LOG(label, "FAILED", "PacketSize");
    return 0;
  }
  const int32_t index = FindMachine(destination);
  // GetPackets keeps primary up to date from the source of the machine's own datagrams. While it
  // is still zero there is nowhere to send, and the call fails without a log entry.
  if (index < 0 || game_session_local::IsZero(remote[index].primary)) return 0;
  if (!OpenGameSocket()) return 0;
  return SendDirect(packet, size, destination, remote[index].primary, label);
}

// One relay datagram for the packet, sent on the relay socket.
int GAME_SESSION::SendThroughRelay(void* packet, uint32_t mode, uint64_t destination, int relay_flag,
                                   const char* label) {
  if (!PrepareSend(packet, own_id, cached_public_port)) {
    TANGLER_LOG(label, "FAILED", "PacketSize");
    return 0;
  }
  uint8_t datagram[PACKET_MAX_BYTES + 16];
  // Held from framing to sending, so that the relay's address and connection are the same ones
  // throughout.
  UTIL_SCOPED_LOCK hold(socket_lock);
  const uint32_t length = Tangler_FrameRelayPacket(packet, relay_flag ? 3 : 4, mode, relay.service_address.extra,
                                                   destination, datagram, sizeof datagram);
  if (!length || !Tangler_IsRelayConnected(relay.socket) ||
      !RELAY_SERVICE::Send(&relay.socket, datagram, relay.service_address)) {
    TANGLER_LOG(label, "FAILED", "KZTANGLER::RELAY_SERVICE::Send()");
    NoteRelayState();
    return 0;
  }
  return 1;
}

// An id is enough for either way: the relay receives it in the frame, and the direct way looks up
// the address in the machine's row. The relay flag has no effect on a direct send.
int GAME_SESSION::SendPacket(void* packet, uint64_t destination, int relay_flag) {
  if (IsUsingRelay())
    return SendThroughRelay(packet, RELAY_TO_ONE, destination, relay_flag, "KZTANGLER::GAME_SESSION::SendPacket");
  return SendPeerPacket(packet, destination);
}

// Through the relay this is a single datagram, with the mode saying whether the sender gets it
// too. Directly it is one datagram for each machine with a known address, and the first one that
// fails ends the round with 0.
int GAME_SESSION::BroadcastPacket(void* packet, int include_self, int relay_flag) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::BroadcastPacket";
  if (IsUsingRelay()) return SendThroughRelay(packet, include_self ? RELAY_TO_ALL : RELAY_TO_OTHERS, 0, relay_flag, label);
  const int size = PrepareSend(packet, own_id, cached_public_port);
  if (!size) return 0;
  if (!OpenGameSocket()) return 0;
  for (uint32_t i = 0; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i) {
    const uint64_t id = session_state.Machine[i].Id;
    if (id == own_id && !include_self) continue;
    if (game_session_local::IsZero(remote[i].primary)) continue;
    if (!SendDirect(packet, size, id, remote[i].primary, label)) return 0;
  }
  return 1;
}

// For a machine that need not be in the rows yet, which is why the address comes from the caller
// instead of FindMachine. Through the relay, an id of 0 addresses all the others.
int GAME_SESSION::SendExternalPacket(const MACHINE_ADDRESS& destination, uint64_t destination_id, void* packet,
                                     int relay_flag) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::SendExternalPacket";
  if (IsUsingRelay())
    return SendThroughRelay(packet, destination_id ? RELAY_TO_ONE : RELAY_TO_OTHERS, destination_id, relay_flag, label);
  if (!PrepareSend(packet, own_id, cached_public_port)) return 0;
  if (!OpenGameSocket()) return 0;
  uint8_t datagram[PACKET_MAX_BYTES + PACKET_DIRECT_FRAME_BYTES];
  const uint32_t length = Tangler_FrameDirectPacket(packet, datagram, sizeof datagram);
  // The address record's port is not used: peers share the game port.
  const KZSOCKETADDRESS to{destination.public_address, game_port, 0};
  UTIL_SCOPED_LOCK hold(socket_lock);
  uint32_t sent = 0;
  if (game_socket.SendTo(datagram, to, length, &sent, 0.0f) != KZSOCKET_OK) {
    TANGLER_LOG(label, "FAILED", TANGLER_CODE{static_cast<uint32_t>(game_socket.system_error_code)});
    return 0;
  }
  if (sent != length) {
    TANGLER_LOG(label, "FAILED", "BytesSent != ActualSize");
    return 0;
  }
  return 1;
}

// A sender id that is in no row passes, since there is no address to compare with. A known id has
// to come from its public, its local or its last seen address; the port is not compared. Source 0
// is refused first, as it would equal an address field that was not filled in.
int GAME_SESSION::TakeFromMember(const KZSOCKETADDRESS& source, uint64_t sender) const {
  const int32_t i = FindMachine(sender);
  if (i < 0) return 1;
  const SESSION_MACHINE& m = session_state.Machine[i];
  return source.address != 0 && (source.address == m.address.public_address || source.address == m.address.lan_address ||
                                 source.address == remote[i].primary.address);
}

// Fetches one datagram, which may hold several packets, and leaves just the packets at the start
// of the buffer. Returns 0 with a count of 0 on a timeout or a refused datagram.
int GAME_SESSION::GetPackets(uint32_t buffer_size, uint8_t* buffer, float wait, float second_wait, uint32_t* count) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::GetPackets";
  *count = 0;
  if (!OpenGameSocket()) return 0;
  const bool relayed = IsUsingRelay();
  KZSOCKETSTREAM* sockets[2] = {&game_socket, &relay.socket};
  uint32_t index = 0;
  // The wait runs without the socket lock, so other threads can send meanwhile. The relay socket
  // takes part only when it is in use, so index 1 can only mean the relay. A positive second_wait
  // replaces wait.
  if (Util_WaitForSockets(relayed ? 2 : 1, sockets, &index, second_wait > 0.0f ? second_wait : wait) != KZSOCKET_OK)
    return 0;
  if (index == 1) return TakeRelayDatagram(buffer_size, buffer, count);
  KZSOCKETADDRESS source;
  uint32_t got = 0;
  {
    UTIL_SCOPED_LOCK hold(socket_lock);
    // No timeout here: the wait above has already reported data, and the lock should be held only
    // briefly.
    if (game_socket.ReceiveFrom(&source, buffer, buffer_size, &got, 0.0f, 0.0f) != KZSOCKET_OK) return 0;
  }
  SESSION_DATAGRAM d;
  if (!Tangler_ReadDirectDatagram(buffer, got, &d)) {
    TANGLER_LOG(label, TANGLER_NAME(d.error_kind), TANGLER_NAME(d.error));
    return 0;
  }
  const uint64_t sender = Tangler_ReadPacketHeader(d.packets).sender_id;
  if (!TakeFromMember(source, sender)) {
    TANGLER_LOG(label, "UNEXPECTED", "sender address", sender);
    return 0;
  }
  if (d.piggyback_bytes && params.piggyback_receive_callback)
    params.piggyback_receive_callback(d.piggyback, d.piggyback_bytes, sender, params.piggyback_receive_user);
  const uint32_t n = d.packet_bytes;
  // The packets move within one buffer and may overlap their new place, which memcpy does not
  // allow.
  std::memmove(buffer, d.packets, n);
  *count = n;
  const int32_t member = FindMachine(sender);
  if (member >= 0) {
    UTIL_SCOPED_LOCK hold(machine_lock);
    remote[member].address_state = 4;
    // Later direct sends go to the address and port the machine was really seen from, which need
    // not be those in its address record.
    remote[member].primary = source;
  }
  return 1;
}

int GAME_SESSION::TakeRelayDatagram(uint32_t buffer_size, uint8_t* buffer, uint32_t* count) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::GetPackets";
  // One byte past the caller's buffer: a longer datagram is lost whole,
  // not read cut short.
  uint8_t datagram[PACKET_MAX_BYTES + 1];
  const uint32_t room = buffer_size < PACKET_MAX_BYTES ? buffer_size + 1 : PACKET_MAX_BYTES + 1;
  uint32_t got = 0;
  int r;
  {
    UTIL_SCOPED_LOCK hold(socket_lock);
    r = relay.socket.Receive(datagram, room, &got, 0.0f, 0.0f);
    NoteRelayState();
  }
  // With a buffer of 100 bytes, room is 101; a datagram of 101 bytes or more fills it, gives got =
  // 101, and is dropped here.
  if (r != KZSOCKET_OK || got > buffer_size) return 0;
  SESSION_DATAGRAM d;
  if (!Tangler_ReadRelayDatagram(datagram, got, &d)) {
    if (d.error) TANGLER_LOG(label, TANGLER_NAME(d.error_kind), TANGLER_NAME(d.error));
    return 0;
  }
  std::memcpy(buffer, d.packets, d.packet_bytes);
  *count = d.packet_bytes;
  return 1;
}

// Packets lie back to back, each giving its own size: 100 bytes may be one of 60 and one of 40. A
// size of 0 ends the walk, which also keeps the loop from standing still; the packets before that
// point have already been handled.
void GAME_SESSION::DispatchPackets(const uint8_t* bytes, uint32_t count) {
  while (count) {
    const uint32_t size = Tangler_NextPacketSize(bytes, count);
    if (!size) {
      TANGLER_LOG("KZTANGLER::GAME_SESSION::GameSessionThread", "INVALID", "BytesReceived < PacketSize");
      return;
    }
    DispatchPacket(bytes, size);
    bytes += size;
    count -= size;
  }
}

// The session's own kinds go to their handlers on the session thread and the rest are queued for
// the application. An application kind must therefore differ from those listed, or the session
// would take the packet for itself.
void GAME_SESSION::DispatchPacket(const uint8_t* packet, uint32_t size) {
  switch (Tangler_ReadPacketHeader(packet).kind) {
    case PEER_PING_PACKET_KIND: Process_Peer_Ping_Packet(packet, size); break;
    case PEER_PING_REPLY_PACKET_KIND: Process_Peer_Ping_Reply_Packet(packet, size); break;
    case RELAY_PING_PACKET_KIND: Process_Relay_Ping_Packet(packet, size); break;
    case RELAY_PING_REPLY_PACKET_KIND: Process_Relay_Ping_Reply_Packet(packet, size); break;
    case ADD_REMOTE_MACHINE_PACKET_KIND: Process_Add_Remote_Machine_Packet(packet, size); break;
    case REMOVE_REMOTE_MACHINE_PACKET_KIND: Process_Remove_Remote_Machine_Packet(packet, size); break;
    case HOST_HEARTBEAT_PACKET_KIND: Process_Host_Heartbeat_Packet(packet, size); break;
    case HOST_HEARTBEAT_REPLY_PACKET_KIND: Process_Host_Heartbeat_Reply_Packet(packet, size); break;
    case HOST_LEAVING_PACKET_KIND: Process_Host_Leaving_Packet(packet, size); break;
    case HOST_MIGRATION_PACKET_KIND: Process_Host_Migration_Packet(packet, size); break;
    case RELIABLE_TRANSFER_PACKET_KIND: Process_Reliable_Transfer_Packet(packet, size); break;
    case RELIABLE_TRANSFER_REPLY_PACKET_KIND: Process_Reliable_Transfer_Reply_Packet(packet, size); break;
    case GET_INVITE_DATA_PACKET_KIND: Process_Get_Invite_Data_Packet(packet, size); break;
    // Named here so that they are dropped instead of reaching the application through the default
    // case.
    case ADD_REMOTE_MACHINE_REPLY_PACKET_KIND:
    case GET_INVITE_DATA_REPLY_PACKET_KIND: break;
    default: AddPacketToApplicationPacketQueue(packet, size);
  }
}

// --- the thread ---

uint32_t GAME_SESSION::GAME_SESSION_THREAD::Run(uint32_t, uintptr_t user_data) {
  return reinterpret_cast<GAME_SESSION*>(user_data)->ThreadMain();
}

// Called by the library's update. It takes itself off the list once the session is over. As long
// as the control session is available it delivers packets; otherwise it asks for the end of the
// session, which has no effect when repeated.
void GAME_SESSION::GAME_SESSION_UPDATE::Update() {
  if (session->GetState() == SESSION_NONE) {
    Unlink();
    return;
  }
  if (session->IsControlAvailable()) {
    session->DeliverApplicationPacketQueue();
  } else {
    session->StartDestroy(SESSION_REASON_NETWORK_LOST);
  }
}

// Works in two stages: the first loop brings the session to SESSION_READY, the second runs it. A
// lost control session skips whatever is left and goes to Exit.
uint32_t GAME_SESSION::ThreadMain() {
  session_thread_id.store(KZTHREAD_PLATFORM::GetCurrentThreadId());
  hook.session = this;
  KZLIBRARY::RegisterUpdateFunction(&hook, 0);
  // Only a party member who is not its host waits for the party's invite; the party's host goes on
  // to search or create by itself.
  if (params.linked_party && !params.linked_party->IsHost()) WaitForLinkedParty();
  bool lost = !IsControlAvailable();
  if (lost) StartDestroy(SESSION_REASON_NETWORK_LOST);
  OpenGameSocket();
  while (!lost) {
    const int32_t s = GetState();
    if (s == SESSION_READY || s == SESSION_DESTROYING) break;
    // A set-up that failed ends here without Exit; Reset alone clears the object.
    if (s == SESSION_NONE) {
      Reset();
      return SESSION_RESULT_FAILED;
    }
    if (s == SESSION_SEARCHING) {
      // A search without success leads to hosting, while failing to host or to join by invite ends
      // the session. If the state was changed to SESSION_DESTROYING meanwhile, neither change
      // applies and the next pass leaves the loop.
      if (CreateSessionAsClient()) ChangeState(SESSION_SEARCHING, SESSION_READY);
      else ChangeState(SESSION_SEARCHING, SESSION_CREATING);
    } else if (s == SESSION_CREATING) {
      if (CreateSessionAsHost()) ChangeState(SESSION_CREATING, SESSION_READY);
      else ChangeState(SESSION_CREATING, SESSION_NONE);
    } else if (s == SESSION_CREATING_FROM_INVITE) {
      if (CreateSessionFromInvite()) ChangeState(SESSION_CREATING_FROM_INVITE, SESSION_READY);
      else ChangeState(SESSION_CREATING_FROM_INVITE, SESSION_NONE);
    } else {
      break;
    }
    if (!IsControlAvailable()) {
      StartDestroy(SESSION_REASON_NETWORK_LOST);
      lost = true;
    }
  }
  if (!lost) {
    uint64_t loop_time = Util_ReadTimer();
    last_heartbeat_sent.store(loop_time);
    ready_time = loop_time;
    thread_running.store(1);
    uint8_t buffer[PACKET_MAX_BYTES];
    for (;;) {
      if (!IsControlAvailable()) {
        StartDestroy(SESSION_REASON_NETWORK_LOST);
        break;
      }
      const int32_t s = GetState();
      if (s == SESSION_PLAYING) {
        if (session_state.machine_count < 2 && params.arbitrated) ChangeState(SESSION_PLAYING, SESSION_FINISHING);
      } else if (s == SESSION_FINISHING) {
        // Waits for EndGame, so that EndArbitration runs after the results have been stored.
        if (finish_requested.load()) {
          EndArbitration();
          ChangeState(SESSION_FINISHING, SESSION_FINISHED);
        }
      } else if (s == SESSION_FINISHED) {
        // When its second end value is at least 1, the host waits until the clients all report one
        // and the same of the listed states. Two clients at SESSION_FINISHED let it go on; one at
        // SESSION_FINISHED and one at SESSION_READY do not. With no clients left it goes on at
        // once.
        bool go = true;
        if (IsHost() && end_values[1] >= 1.0f) {
          const int32_t wanted[] = {SESSION_FINISHING, SESSION_FINISHED, SESSION_DESTROYING, SESSION_READY};
          go = false;
          for (int32_t w : wanted) {
            bool all = true;
            for (uint32_t i = 1; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i)
              all = all && remote[i].reported_state == w;
            go = go || all;
          }
        }
        if (go) {
          if (params.rematch) ChangeState(SESSION_FINISHED, SESSION_READY);
          else StartDestroy(SESSION_RESULT_FINISHED);
        }
      } else if (s < SESSION_READY || s > SESSION_FINISHED) {
        break;
      }
      // Reads and clears the request in one step, so a request made while SetDirty runs is kept
      // for the next pass.
      if (dirty_requested.exchange(0)) {
        UTIL_SCOPED_LOCK hold(machine_lock);
        SetDirty();
      }
      Heartbeat();
      const uint64_t now = Util_ReadTimer();
      const float dt = static_cast<float>(now - loop_time) * Util_SecondsPerTick;
      loop_time = now;
      UpdatePeerPings(dt);
      // Asks again for data that has not come. With the default of 2 heartbeats before data the
      // limit is 17, so the 18th heartbeat without data triggers an empty acknowledgement, and the
      // count starts over. The host does this for each client, a client for the host in row 0.
      if (IsHost()) {
        for (uint32_t i = 1; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i)
          if (remote[i].heartbeat_count > heartbeats_before_data + 15 && remote[i].data_id_received == 0) {
            remote[i].heartbeat_count = 0;
            SendEmptyAcknowledgement(session_state.Machine[i].Id);
          }
      } else if (client_heartbeat_count > heartbeats_before_data + 15 && host_data_id == 0) {
        client_heartbeat_count = 0;
        SendEmptyAcknowledgement(session_state.Machine[0].Id);
      }
      TickReceiveSlots(dt);
      sender.Tick(dt);
      PublishDataProgress();
      uint32_t count = 0;
      // The wait in here paces the loop: when nothing arrives, a pass lasts about
      // session_receive_timeout.
      if (GetPackets(sizeof buffer, buffer, session_receive_timeout, 0.0f, &count)) DispatchPackets(buffer, count);
      if (IsHost() && platform_session) XLive_UpdateNumberOfPublicSlots(platform_session);
    }
  }
  Exit();
  return 0;
}

// Waits until the party has an invite to the game session, then makes this session join by it. The
// party object has to outlive the wait. Returns 0 if the session is destroyed first.
int GAME_SESSION::WaitForLinkedParty() {
  PARTY_SESSION* party = params.linked_party;
  auto published = [party](INVITE_RECORD* out) {
    UTIL_SCOPED_LOCK hold(party->machine_lock);
    *out = party->session_state.party_invite;
    // A non-zero inviter marks the invite as published. The record is copied under the party's
    // lock, so it is complete.
    return out->inviter_id != 0;
  };
  INVITE_RECORD record;
  while (!published(&record)) {
    if (GetState() == SESSION_DESTROYING) return 0;
    KZTHREAD_PLATFORM::Sleep(16666);
  }
  // The state is tested again under the lock, as a destroy request may have come since the last
  // poll. Invite and new state are set under the same hold.
  UTIL_SCOPED_LOCK hold(state_lock);
  if (state.load() != SESSION_SEARCHING) return 0;
  state.store(SESSION_CREATING_FROM_INVITE, std::memory_order_release);
  states_entered.fetch_or(1 << SESSION_CREATING_FROM_INVITE);
  invite = record;
  invited_host_id = record.inviter_id;
  return 1;
}

// Takes the session down in reverse: it leaves the session while relay and platform session still
// exist, then leaves the relay, then deletes the platform session, and clears the rows last.
void GAME_SESSION::Exit() {
  LeaveSession();
  LeaveRelay();
  if (platform_session) {
    if (XSessionDelete(platform_session) != XSESSION_OK)
      TANGLER_LOG("KZTANGLER::GAME_SESSION::GameSessionThread", "FAILED", "XSessionDelete()");
    // Cleared even if the deletion failed, because Start refuses to run while a handle is set.
    SetPlatformSession(nullptr);
  }
  last_host_heartbeat = 0;
  {
    UTIL_SCOPED_LOCK hold(machine_lock);
    for (REMOTE_MACHINE& r : remote) r.Fresh();
    std::memset(&info, 0, sizeof info);
    session_state.nonce = 0;
    session_state.machine_count = 0;
    session_state.relay_ping = session_state.peer_ping = session_state.bandwidth = 0.0f;
    session_state.dirty = 1;
  }
  last_result = 0;
  {
    // The hook reads the packet callback under this lock.
    UTIL_SCOPED_LOCK hold(queue_lock);
    params = GAME_SESSION_PARAMS{};
    queue_count = 0;
  }
  // The parameters are empty by now, so this marks the state without calling the host callback or
  // starting a transfer.
  SetDirty();
  thread_running.store(0);
  ChangeState(SESSION_DESTROYING, SESSION_NONE);
  Reset();
  Tangler_FlushLog();
}

}  // namespace KZTANGLER
