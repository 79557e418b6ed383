// Heartbeats, membership, leaving and host migration.
#include <cstring>

#include "engine/memory/heap.h"
#include "engine/time/timer.h"
#include "net/log/tangler_log.h"
#include "net/session/game_session.h"

namespace session_heartbeat_local {

// A tick at or after now gives 0 and not a wrapped, huge time. A tick of 0 gives the timer's whole
// count, which is why storing 0 in last_heartbeat_sent makes the next heartbeat due.
float SecondsSince(uint64_t tick) {
  const uint64_t now = Util_ReadTimer();
  return now > tick ? static_cast<float>(now - tick) * Util_SecondsPerTick : 0.0f;
}

}  // namespace session_heartbeat_local

namespace KZTANGLER {

void GAME_SESSION::SendEmptyAcknowledgement(uint64_t destination) {
  // The 24 bytes of a reply header and one bitmap byte, enough to pass the size check in the reply
  // handler.
  uint8_t packet[25];
  Tangler_StartPacket(packet, sizeof packet, RELIABLE_TRANSFER_REPLY_PACKET_KIND);
  SendPacket(packet, destination, 0);
}

// For the host only, since it writes our value into entry 0. Both callers hold machine_lock, so
// the copied state is consistent.
void GAME_SESSION::FillHeartbeat(HOST_HEARTBEAT_PACKET* packet) {
  Tangler_StartPacket(packet, sizeof *packet, HOST_HEARTBEAT_PACKET_KIND);
  session_state.Machine[0].application_value = ApplicationValue();
  std::memcpy(&packet->state, &session_state, sizeof session_state);
  packet->host_state = static_cast<uint32_t>(GetState());
}

// The periodic duty of both roles: the host drops silent clients and sends the state to the rest,
// and a client watches for a silent host. Clients start no heartbeat themselves; they only answer
// one.
void GAME_SESSION::Heartbeat() {
  using namespace session_heartbeat_local;
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Heartbeat";
  const int32_t s = GetState();
  const uint32_t count = session_state.machine_count;
  if (!is_party && s >= SESSION_PLAYING) {
    bool all_playing = true;
    for (uint32_t i = 1; i < count && i < SESSION_MAX_MACHINES; ++i)
      all_playing = all_playing && (remote[i].reported_state == 0 || remote[i].reported_state == SESSION_PLAYING);
    if (all_playing && !IsDirty()) {
      const uint64_t now = Util_ReadTimer();
      // Once all are playing and the state is clean, heartbeats stop. The clocks are moved on
      // meanwhile, or everyone would look silent as soon as heartbeats resumed.
      last_heartbeat_sent.store(now);
      last_host_heartbeat = now;
      for (REMOTE_MACHINE& r : remote) r.last_heard = now;
      return;
    }
  }
  // Past PLAYING, heartbeats go on only when a rematch is possible.
  if (!(params.rematch || s <= SESSION_PLAYING)) return;
  // At most one round a second, however often this is called.
  if (SecondsSince(last_heartbeat_sent.load()) < 1.0f) return;
  last_heartbeat_sent.store(Util_ReadTimer());
  if (IsHost()) {
    for (uint32_t i = 1; i < session_state.machine_count && i < SESSION_MAX_MACHINES;) {
      const float silent = SecondsSince(remote[i].last_heard);
      if (silent > MaxMissingHeartbeatTime) {
        TANGLER_LOG(label, "FAILED", "SecondsSinceLastClientReply > MaxMissingHeartbeatTime", silent, MaxMissingHeartbeatTime,
                    session_state.Machine[i].Id);
        RemoveRemoteMachine(session_state.Machine[i].Id);
        // The next client now holds this place; it is looked at next time.
        break;
      }
      ++i;
    }
    // The count is read again because the loop above may have removed the last client. A host left
    // alone on a relay still has to keep its place there.
    if (session_state.machine_count >= 2) {
      UTIL_SCOPED_LOCK hold(machine_lock);
      HOST_HEARTBEAT_PACKET packet;
      FillHeartbeat(&packet);
      BroadcastPacket(&packet, 0, 0);
    } else if (IsUsingRelay()) {
      RelayHeartbeat();
    }
  } else if (platform_session && session_state.machine_count >= 2 &&
             SecondsSince(last_host_heartbeat) > MaxMissingHeartbeatTime) {
    TANGLER_LOG(label, "FAILED", "SecondsSinceLastHostHeartbeat > MaxMissingHeartbeatTime",
                SecondsSince(last_host_heartbeat), MaxMissingHeartbeatTime, session_state.Machine[0].Id);
    StartHostMigration();
  }
}

// Takes the host's state as our own and answers with the result. Malformed packets are dropped
// without a word, while a session mismatch is answered with an error code. The order matters:
// check, drop and add members, copy the state, follow the host's phase, reply.
void GAME_SESSION::Process_Host_Heartbeat_Packet(const uint8_t* bytes, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Process_Host_Heartbeat_Packet";
  if (size != sizeof(HOST_HEARTBEAT_PACKET)) {
    TANGLER_LOG(label, "INVALID", "PacketSize");
    return;
  }
  HOST_HEARTBEAT_PACKET packet;
  std::memcpy(&packet, bytes, sizeof packet);
  const uint64_t sender = packet.header.sender_id;
  HOST_HEARTBEAT_REPLY_PACKET reply;
  Tangler_StartPacket(&reply, sizeof reply, HOST_HEARTBEAT_REPLY_PACKET_KIND);
  // An error code makes the host remove us from its list, as its reply handler does for any result
  // but success.
  auto refuse = [&](uint32_t code, const char* why) {
    TANGLER_LOG(label, "FAILED", TANGLER_NAME(why));
    reply.result = code;
    SendPacket(&reply, sender, 0);
  };
  if (!platform_session) return refuse(JOIN_REPLY_NO_SESSION, "Session already destroyed");
  if (IsHost()) return refuse(HEARTBEAT_REPLY_WE_ARE_HOST, "We are a host");
  // With an empty list there is no recorded host, and the first one whose sender id matches its
  // own entry 0 is accepted.
  const uint64_t recorded_host = session_state.machine_count ? session_state.Machine[0].Id : 0;
  // Only the recorded host speaks for the session: its claimed sender id
  // must be the list's first entry as well.
  if ((packet.state.Machine[0].Id != recorded_host && recorded_host != 0) || sender != packet.state.Machine[0].Id)
    return refuse(HEARTBEAT_REPLY_UNKNOWN_HOST, "unknown host");
  const uint32_t count = packet.state.machine_count;
  // Must come before the loops below, which use the count as an index bound.
  if (count == 0 || count > SESSION_MAX_MACHINES) {
    TANGLER_LOG(label, "INVALID", "machine count");
    return;
  }
  for (uint32_t i = 0; i < count; ++i)
    if (packet.state.Machine[i].Id == 0) return;
  // Every entry is kept, also those past the count: none keeps an unended name.
  for (SESSION_MACHINE& m : packet.state.Machine) m.name[SESSION_NAME_BYTES - 1] = 0;
  // Set only after the checks, so a refused packet does not put off host migration.
  last_host_heartbeat = Util_ReadTimer();
  UTIL_SCOPED_LOCK hold(machine_lock);
  TANGLER_LOG(label, "DIRTY", "Host says Dirty:", static_cast<int32_t>(packet.state.dirty), 0);
  TANGLER_LOG(label, "DIRTY", "we   say  Dirty:", static_cast<int32_t>(session_state.dirty), 0);
  // The flags are merged before the compare. If ours is 1 and the host's is 0, the merged 1 makes
  // the states differ, and the copy below then brings in the host's 0. If the host's is 1 and all
  // else matches, we just keep 1.
  session_state.dirty = (packet.state.dirty || session_state.dirty) ? 1u : 0u;
  if (std::memcmp(&packet.state, &session_state, sizeof session_state) != 0) {
    auto in_host_list = [&](uint64_t id) {
      for (uint32_t i = 0; i < count; ++i)
        if (packet.state.Machine[i].Id == id) return true;
      return false;
    };
    // Drops members the host no longer lists. The index stays put after a removal because the next
    // entry has moved into its place, and the remote records shift along with the list to keep
    // their indexes paired.
    for (uint32_t i = 0; i < session_state.machine_count && i < SESSION_MAX_MACHINES;) {
      const uint64_t id = session_state.Machine[i].Id;
      if (in_host_list(id)) {
        ++i;
        continue;
      }
      if (XSessionLeaveRemote(platform_session, 1, &id) != XSESSION_OK)
        TANGLER_LOG(label, "FAILED", "XSessionLeaveRemote()");
      for (uint32_t j = i; j + 1 < SESSION_MAX_MACHINES; ++j) {
        session_state.Machine[j] = session_state.Machine[j + 1];
        remote[j] = remote[j + 1];
      }
      std::memset(&session_state.Machine[SESSION_MAX_MACHINES - 1], 0, sizeof(SESSION_MACHINE));
      remote[SESSION_MAX_MACHINES - 1].Fresh();
      --session_state.machine_count;
    }
    // Newcomers are added before the copy, because AddRemoteMachine also joins them to the
    // platform session and sets up their remote records. What it changes in session_state is
    // overwritten by the host's version right after.
    for (uint32_t i = 0; i < count; ++i) {
      const SESSION_MACHINE& m = packet.state.Machine[i];
      if (FindMachine(m.Id) < 0) AddRemoteMachine(m.private_slot, m.Id, m.user_byte, m.name, &m.address);
    }
    std::memcpy(&session_state, &packet.state, sizeof session_state);
    if (FindMachine(own_id) < 0) {
      TANGLER_LOG(label, "FAILED", "host does not think we are part of the session");
      // The host has dropped us, so our session ends and no reply is sent.
      StartDestroy(SESSION_REASON_NOT_MEMBER);
      return;
    }
  }
  // Entries follow the host's list; a record the list moved is found by id.
  if (remote[0].primary.address == 0) {
    remote[0].primary = KZSOCKETADDRESS{session_state.Machine[0].address.public_address, packet.header.port, 0};
    remote[0].address_state = 1;
  }
  switch (packet.host_state) {
    case SESSION_READY: break;
    case SESSION_STARTED:
      TANGLER_LOG(label, "RARE", "host used to be a client and migration must have happened after STARTING");
      [[fallthrough]];
    case SESSION_STARTING:
      // ChangeState takes the state we must be in and the new one, so a repeated heartbeat does
      // not start arbitration twice.
      if (ChangeState(SESSION_READY, SESSION_STARTED)) StartArbitration();
      break;
    case SESSION_PLAYING:
      // Play starts only from STARTED and with a clean state, so a client does not enter it with a
      // member list that is still changing.
      if (!IsDirty() && ChangeState(SESSION_STARTED, SESSION_PLAYING)) StartPlayingSession();
      break;
    case SESSION_FINISHING:
    case SESSION_FINISHED:
    case SESSION_DESTROYING: ChangeState(SESSION_PLAYING, SESSION_FINISHING); break;
    default: TANGLER_LOG(label, "UNEXPECTED", "host should never request this state");
  }
  // Our whole copy goes back so that the host can compare it with its own and tell whether we are
  // up to date.
  std::memcpy(&reply.state, &session_state, sizeof session_state);
  reply.client_state = static_cast<uint32_t>(GetState());
  reply.worst_peer_ping = GetWorstPeerPing();
  reply.worst_relay_ping = GetWorstRelayPing();
  reply.lowest_bandwidth = GetLowestBandwidth();
  reply.application_value = ApplicationValue();
  reply.result = SESSION_RESULT_SUCCESS;
  GetLocalAddress(&reply.address);
  reply.data_id_received = host_data_id;
  SendPacket(&reply, sender, 0);
  // Pings and the sending of our data wait for this count, so only accepted heartbeats add to it.
  ++client_heartbeat_count;
}

// Records what a client reports, decides whether the session is clean, and moves the host's phase
// when the clients are ready.
void GAME_SESSION::Process_Host_Heartbeat_Reply_Packet(const uint8_t* bytes, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Process_Host_Heartbeat_Reply_Packet";
  if (size != sizeof(HOST_HEARTBEAT_REPLY_PACKET)) {
    TANGLER_LOG(label, "INVALID", "PacketSize");
    return;
  }
  HOST_HEARTBEAT_REPLY_PACKET reply;
  std::memcpy(&reply, bytes, sizeof reply);
  const uint64_t sender = reply.header.sender_id;
  if (reply.state.machine_count > SESSION_MAX_MACHINES) {
    TANGLER_LOG(label, "INVALID", "machine count");
    return;
  }
  if (!platform_session) {
    TANGLER_LOG(label, "FAILED", "Session already destroyed");
    return;
  }
  if (!IsHost()) {
    TANGLER_LOG(label, "FAILED", "We are not the host");
    return;
  }
  // RemoveRemoteMachine takes this lock again further down, so it must be one that its holder can
  // re-enter.
  UTIL_SCOPED_LOCK hold(machine_lock);
  const int32_t index = FindMachine(sender);
  // Index 0 is the host itself, so it is turned away like an unknown sender.
  if (index <= 0) {
    TANGLER_LOG(label, "FAILED", "not a machine we recognize");
    return;
  }
  if (reply.result != SESSION_RESULT_SUCCESS) {
    TANGLER_LOG(label, "FAILED", "client replied with error", TANGLER_CODE{reply.result});
    RemoveRemoteMachine(sender);
    return;
  }
  SESSION_MACHINE& m = session_state.Machine[index];
  REMOTE_MACHINE& r = remote[index];
  // This and the application value change the shared state before the compare below. A client
  // whose copy still has the old values counts as out of date until it has answered another
  // heartbeat.
  m.data_id = reply.data_id_received;
  r.reported_peer_ping = reply.worst_peer_ping;
  r.reported_relay_ping = reply.worst_relay_ping;
  r.reported_bandwidth = reply.lowest_bandwidth;
  m.application_value = reply.application_value;
  // The session's figures are the worst of all clients: the largest pings and the smallest
  // bandwidth. One client without a value makes the figure 0, meaning unknown: pings of 0.05 and
  // 0.12 give 0.12, but 0.05 and 0 give 0.
  float peer = 0.0f, relay = 0.0f, bandwidth = 0.0f;
  bool peer_zero = false, relay_zero = false, bandwidth_zero = false;
  for (uint32_t i = 1; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i) {
    const REMOTE_MACHINE& c = remote[i];
    if (c.reported_peer_ping <= 0.0f) peer_zero = true;
    else if (c.reported_peer_ping > peer) peer = c.reported_peer_ping;
    if (c.reported_relay_ping <= 0.0f) relay_zero = true;
    else if (c.reported_relay_ping > relay) relay = c.reported_relay_ping;
    if (c.reported_bandwidth <= 0.0f) bandwidth_zero = true;
    else if (i == 1 || c.reported_bandwidth < bandwidth) bandwidth = c.reported_bandwidth;
  }
  session_state.peer_ping = peer_zero ? 0.0f : peer;
  session_state.relay_ping = relay_zero ? 0.0f : relay;
  session_state.bandwidth = bandwidth_zero ? 0.0f : bandwidth;
  TANGLER_LOG(label, "DIRTY", "Client says Dirty:", static_cast<int32_t>(reply.state.dirty), 0);
  TANGLER_LOG(label, "DIRTY", "we     say  Dirty:", static_cast<int32_t>(session_state.dirty), 0);
  // Kept apart because the flag may be cleared below, and the code there still has to know that
  // the session was dirty until now.
  const uint32_t remembered = (reply.state.dirty || session_state.dirty) ? 1u : 0u;
  session_state.dirty = remembered;
  // A byte compare of everything, the dirty flag included. While ours is 1, a client matches only
  // after it has taken over a heartbeat that carried the 1.
  if (std::memcmp(&reply.state, &session_state, sizeof session_state) != 0) {
    session_state.dirty = 1;
    r.needs_state = 1;
  } else {
    r.needs_state = 0;
    // One matching client is not enough; the session is clean once no client needs the state.
    bool any = false;
    for (uint32_t i = 1; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i) any = any || remote[i].needs_state;
    if (!any) {
      TANGLER_LOG(label, "Host now says session is clean");
      session_state.dirty = 0;
      if (remembered) {
        TANGLER_LOG(label, "1 more heartbeat reply is needed");
        // The increment at the end turns this into 0, so this client's heartbeat count starts
        // over.
        r.heartbeat_count = -1;
      }
    }
  }
  // Stored before the switch, because the STARTED case checks the reported states of all clients,
  // this one included.
  r.reported_state = static_cast<int32_t>(reply.client_state);
  if (r.primary.address == 0) {
    r.primary = KZSOCKETADDRESS{reply.address.public_address, reply.header.port, 0};
    r.address_state = 1;
  }
  switch (reply.client_state) {
    case SESSION_READY:
    case SESSION_PLAYING: break;
    case SESSION_STARTED: {
      if (IsDirty()) break;
      const int32_t s = GetState();
      if (s == SESSION_STARTING || s == SESSION_STARTED) {
        bool all = true;
        for (uint32_t i = 1; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i)
          all = all && remote[i].reported_state == SESSION_STARTED;
        // The last client to report STARTED moves the host into play. Arbitration is set up first,
        // and the cleared time stamp makes the next heartbeat due so that the clients soon follow.
        if (all && !IsDirty() && ChangeState(s, SESSION_PLAYING)) {
          StartArbitration();
          StartPlayingSession();
          last_heartbeat_sent.store(0);
        }
      }
      // Covers a client that is ahead of us: a host still in READY is moved to STARTING.
      if (ChangeState(SESSION_READY, SESSION_STARTING)) last_heartbeat_sent.store(0);
      break;
    }
    case SESSION_FINISHING:
    case SESSION_FINISHED:
    case SESSION_DESTROYING: ChangeState(SESSION_PLAYING, SESSION_FINISHING); break;
    default: TANGLER_LOG(label, "UNEXPECTED", "client should never request this state");
  }
  ++r.heartbeat_count;
  r.last_heard = Util_ReadTimer();
}

// Adds a member or, when the id is already listed, refreshes it and resets its remote record.
// Returns 0 for a zero id, a full list or a failed platform join; in all three cases the list is
// unchanged.
int GAME_SESSION::AddRemoteMachine(int32_t private_flag, uint64_t user_id, uint8_t user_byte, const char* name,
                                   const MACHINE_ADDRESS* address) {
  if (user_id == 0) return 0;
  UTIL_SCOPED_LOCK hold(machine_lock);
  int32_t index = FindMachine(user_id);
  if (index < 0) {
    if (session_state.machine_count >= SESSION_MAX_MACHINES) return 0;
    const int32_t flag = private_flag;
    // The platform join comes before the list grows, so a failure leaves nothing to undo.
    if (XSessionJoinRemote(platform_session, 1, &user_id, &flag) != XSESSION_OK) {
      TANGLER_LOG("KZTANGLER::GAME_SESSION::AddRemoteMachine", "FAILED", "XSessionJoinRemote()");
      return 0;
    }
    index = static_cast<int32_t>(session_state.machine_count);
    remote[index].Fresh();
    ++session_state.machine_count;
  }
  SESSION_MACHINE& m = session_state.Machine[index];
  if (address) m.address = *address;
  else std::memset(&m.address, 0, sizeof m.address);
  m.Id = user_id;
  m.user_byte = user_byte;
  m.private_slot = private_flag != 0;
  Tangler_CopySessionName(m.name, name);
  REMOTE_MACHINE& r = remote[index];
  const REMOTE_MACHINE fresh = [] {
    REMOTE_MACHINE f;
    f.Fresh();
    return f;
  }();
  // Old pings, states and counts must not carry over, since they may belong to an earlier stay or
  // to another machine that held this index.
  r = fresh;
  r.needs_state = 0;
  r.last_heard = Util_ReadTimer();
  r.pings_left = pings_per_address;
  // Clients learn one another only from this record: without it (and
  // with no relay) two clients could never reach each other.
  if (address && address->public_address) {
    r.primary = KZSOCKETADDRESS{address->public_address, address->public_port, 0};
    r.alternate = KZSOCKETADDRESS{address->lan_address, address->public_port, 0};
    r.address_state = 1;
  }
  // Nothing has been measured for the new member yet, so the session's figures return to 0,
  // meaning unknown.
  session_state.relay_ping = session_state.peer_ping = session_state.bandwidth = 0.0f;
  SetDirty();
  return 1;
}

// Closes the gap so that the order of the others stays the same. That order decides who takes
// over: removing B from A, B, C, D leaves A, C, D, and C is then next in line. An unknown id only
// has its receive slots reset.
void GAME_SESSION::RemoveRemoteMachine(uint64_t user_id) {
  for (RELIABLE_RECEIVE& slot : receive_slots)
    if (slot.sender_id == user_id) slot.Reset();
  UTIL_SCOPED_LOCK hold(machine_lock);
  const int32_t index = FindMachine(user_id);
  if (index < 0) return;
  // Called with the lock held and the member still in the list.
  if (params.removed_callback) params.removed_callback(params.removed_user, user_id);
  if (XSessionLeaveRemote(platform_session, 1, &user_id) != XSESSION_OK)
    TANGLER_LOG("KZTANGLER::GAME_SESSION::RemoveRemoteMachine", "FAILED", "XSessionLeaveRemote()");
  --session_state.machine_count;
  for (uint32_t j = static_cast<uint32_t>(index); j + 1 < SESSION_MAX_MACHINES; ++j) {
    session_state.Machine[j] = session_state.Machine[j + 1];
    remote[j] = remote[j + 1];
  }
  // States are compared as raw bytes, so the freed entry must be zero here just as in the other
  // machines' copies.
  std::memset(&session_state.Machine[SESSION_MAX_MACHINES - 1], 0, sizeof(SESSION_MACHINE));
  remote[SESSION_MAX_MACHINES - 1].Fresh();
  SetDirty();
}

// The packet names no member: a client can only ask for its own removal.
void GAME_SESSION::Process_Remove_Remote_Machine_Packet(const uint8_t* bytes, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Process_Remove_Remote_Machine_Packet";
  if (size != PACKET_HEADER_BYTES) {
    TANGLER_LOG(label, "INVALID", "PacketSize");
    return;
  }
  if (!platform_session) {
    TANGLER_LOG(label, "FAILED", "Session already destroyed");
    return;
  }
  if (!IsHost()) {
    TANGLER_LOG(label, "FAILED", "We are not the host");
    return;
  }
  const uint64_t sender = Tangler_ReadPacketHeader(bytes).sender_id;
  if (sender == own_id) return;
  RemoveRemoteMachine(sender);
}

// Makes Machine[1] the host. Every machine works from the same list, so all reach the same choice
// without a vote. The new host migrates the platform session and announces it; the others reset
// what they knew of the old host and wait.
void GAME_SESSION::StartHostMigration() {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::StartHostMigration";
  UTIL_SCOPED_LOCK hold(machine_lock);
  if (session_state.machine_count < 2) return;
  const uint64_t old_host = session_state.Machine[0].Id;
  const uint64_t next_host = session_state.Machine[1].Id;
  TANGLER_LOG(label, "START", old_host, next_host, own_id);
  if (next_host == own_id) {
    if (XUserSetPropertyEx(0, params.PropertyId_Relay_HostId, 8, &own_id) != XSESSION_OK)
      TANGLER_LOG(label, "FAILED", "XUserSetPropertyEx()");
    // Done before the list changes; if it fails, the session is destroyed with the old host still
    // in entry 0.
    if (XSessionMigrateHost(params.user_index, &info) != XSESSION_OK) {
      TANGLER_LOG(label, "FAILED", "XSessionMigrateHost()");
      StartDestroy(SESSION_REASON_MIGRATION_FAILED);
      return;
    }
    if (XUserSetPropertyEx(0, params.PropertyId_Relay_HostId, 8, &own_id) != XSESSION_OK)
      TANGLER_LOG(label, "FAILED", "XUserSetPropertyEx()");
  }
  // Moves entry 1 to entry 0, which is what makes the next machine the host.
  RemoveRemoteMachine(old_host);
  SetDirty();
  if (session_state.Machine[0].Id == own_id) {
    UpdateRelaySearchKey();
    // No transfer goes from the host to itself, so its own data is handed straight to the callback
    // that takes the clients' data.
    if (params.machine_data_callback)
      params.machine_data_callback(params.client_data, params.client_data_size, own_id, params.machine_data_user);
    if (session_state.machine_count >= 2) {
      HOST_MIGRATION_PACKET packet;
      Tangler_StartPacket(&packet, sizeof packet, HOST_MIGRATION_PACKET_KIND);
      packet.info = info;
      packet.old_host = old_host;
      packet.new_host = own_id;
      BroadcastPacket(&packet, 0, 0);
      TANGLER_LOG(label, "send new session info to all clients");
      const uint64_t now = Util_ReadTimer();
      // The clients have been answering the old host until now. Without a new start they could be
      // dropped as silent at the first heartbeat.
      for (uint32_t i = 1; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i) remote[i].last_heard = now;
      last_host_heartbeat = now;
    }
  } else {
    TANGLER_LOG(label, "SessionState.Machine[ 0 ].Id != OurId", session_state.Machine[0].Id, own_id);
    // Each sender numbers its transfers from 1, so the new host's id may equal the old one's.
    // Without this reset its data would be taken for a late copy and not delivered.
    host_data_id = 0;
    last_host_heartbeat = Util_ReadTimer();
    // Pings and our own data wait again until the new host's heartbeats have been counted.
    client_heartbeat_count = 0;
  }
}

void GAME_SESSION::Process_Host_Leaving_Packet(const uint8_t* bytes, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Process_Host_Leaving_Packet";
  if (size != sizeof(HOST_LEAVING_PACKET)) {
    TANGLER_LOG(label, "INVALID", "PacketSize");
    return;
  }
  HOST_LEAVING_PACKET packet;
  std::memcpy(&packet, bytes, sizeof packet);
  if (!platform_session) {
    TANGLER_LOG(label, "FAILED", "Session already destroyed");
    return;
  }
  if (IsHost()) {
    TANGLER_LOG(label, "FAILED", "We are already host");
    return;
  }
  // Only the recorded host may announce its own leaving.
  if (session_state.machine_count < 2 || packet.old_host != session_state.Machine[0].Id ||
      packet.header.sender_id != packet.old_host) {
    TANGLER_LOG(label, "FAILED", "not the same old host");
    return;
  }
  // Both sides must agree on who comes next; with differing lists, two machines could each take
  // over or none at all.
  if (packet.next_host != session_state.Machine[1].Id) {
    TANGLER_LOG(label, "FAILED", "not the same new host");
    return;
  }
  StartHostMigration();
  for (REMOTE_MACHINE& r : remote) r.heartbeat_count = 0;
}

void GAME_SESSION::Process_Host_Migration_Packet(const uint8_t* bytes, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Process_Host_Migration_Packet";
  if (size != sizeof(HOST_MIGRATION_PACKET)) {
    TANGLER_LOG(label, "INVALID", "PacketSize");
    return;
  }
  HOST_MIGRATION_PACKET packet;
  std::memcpy(&packet, bytes, sizeof packet);
  if (!platform_session) {
    TANGLER_LOG(label, "FAILED", "Session already destroyed");
    return;
  }
  if (IsHost()) {
    TANGLER_LOG(label, "FAILED", "We are a host");
    return;
  }
  // Only the new host may announce itself.
  if (packet.header.sender_id != packet.new_host) {
    TANGLER_LOG(label, "UNEXPECTED", packet.new_host, packet.old_host);
    return;
  }
  // This packet may arrive before we notice the loss ourselves, so the list is migrated here
  // first. If that has already happened, the test fails and the next one applies.
  if (session_state.machine_count >= 2 && packet.old_host == session_state.Machine[0].Id &&
      packet.new_host == session_state.Machine[1].Id)
    StartHostMigration();
  if (session_state.machine_count && packet.new_host == session_state.Machine[0].Id) {
    uint32_t migrated;
    {
      UTIL_SCOPED_LOCK hold(machine_lock);
      // The new host's session info replaces ours before the platform call that uses it.
      info = packet.info;
      migrated = XSessionMigrateHost(-1, &info);
    }
    if (migrated != XSESSION_OK) {
      StartDestroy(SESSION_REASON_MIGRATION_FAILED);
      return;
    }
    last_host_heartbeat = Util_ReadTimer();
  } else {
    TANGLER_LOG(label, "UNEXPECTED", packet.new_host, packet.old_host);
  }
}

// A client tells the host it is leaving; a host with clients left hands the session over if play
// had not begun.
void GAME_SESSION::LeaveSession() {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::LeaveSession";
  if (!platform_session) return;
  const int32_t user = params.user_index;
  if (XSessionLeaveLocal(platform_session, &user) != XSESSION_OK) TANGLER_LOG(label, "FAILED", "XSessionLeaveLocal()");
  if (session_state.machine_count == 0) return;
  if (!IsHost()) {
    uint8_t packet[PACKET_HEADER_BYTES];
    Tangler_StartPacket(packet, sizeof packet, REMOVE_REMOTE_MACHINE_PACKET_KIND);
    TANGLER_LOG(label, "send REMOVE_REMOTE_MACHINE_PACKET to host");
    if (!SendPacket(packet, session_state.Machine[0].Id, 0)) TANGLER_LOG(label, "FAILED", "SendPacket()");
    return;
  }
  // The state is DESTROYING by now; the state it replaced decides.
  if (session_state.machine_count >= 2 && state_before_destroy.load() <= SESSION_READY) {
    UTIL_SCOPED_LOCK hold(machine_lock);
    HOST_HEARTBEAT_PACKET heartbeat;
    // Sent before the leaving packet, because clients check the named successor against their own
    // entry 1 and need the final list for that.
    FillHeartbeat(&heartbeat);
    BroadcastPacket(&heartbeat, 0, 0);
    TANGLER_LOG(label, "send final heartbeat to all clients");
    HOST_LEAVING_PACKET leaving;
    Tangler_StartPacket(&leaving, sizeof leaving, HOST_LEAVING_PACKET_KIND);
    leaving.old_host = own_id;
    leaving.next_host = session_state.Machine[1].Id;
    BroadcastPacket(&leaving, 0, 0);
    TANGLER_LOG(label, "send HOST_LEAVING_PACKET to all remaining clients");
  }
}

int GAME_SESSION::StartArbitration() {
  if (!params.arbitrated) return 1;
  KZHEAPINTERFACE* heap = params.allocator;
  // The block is held until EndArbitration frees it with the same tag and number. A missing
  // allocator is handled like a failed allocation.
  arbitration = heap ? heap->Alloc(1, 4, 4, 0x932c28deu, 669) : nullptr;
  if (!arbitration) {
    TANGLER_LOG("KZTANGLER::GAME_SESSION::StartArbitration", "FAILED", "Heap->Allocate()");
    last_result = SESSION_RESULT_NO_MEMORY;
    return 0;
  }
  return 1;
}

int GAME_SESSION::StartPlayingSession() {
  finish_requested.store(0);
  // The relay is left only when the session's peer ping is known, and one client without a direct
  // ping keeps that at 0.
  if (!params.AlwaysUseRelay && session_state.peer_ping > 0.0f && IsUsingRelay()) {
    TANGLER_LOG("KZTANGLER::GAME_SESSION::StartPlayingSession", "Playing peer to peer");
    LeaveRelay();
  }
  if (XSessionStart(platform_session) != XSESSION_OK) {
    TANGLER_LOG("KZTANGLER::GAME_SESSION::StartPlayingSession", "FAILED", "XSessionStart()");
    return 0;
  }
  return 1;
}

int GAME_SESSION::EndArbitration() {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::EndArbitration";
  if (params.arbitrated) {
    SESSION_STATS_VIEW view;
    // Stored as whole hundredths with the rest cut off: 12.5 becomes 1250 and 0.375 becomes 37.
    // The stats are written before XSessionEnd closes the play period.
    view.values[0] = static_cast<int64_t>(end_values[0] * 100.0f);
    view.values[1] = static_cast<int64_t>(end_result);
    view.values[2] = static_cast<int64_t>(end_values[1] * 100.0f);
    if (XSessionWriteStats(platform_session, own_id, &view) != XSESSION_OK) TANGLER_LOG(label, "FAILED", "XSessionWriteStats()");
  }
  if (XSessionEnd(platform_session) != XSESSION_OK) TANGLER_LOG(label, "FAILED", "XSessionEnd()");
  if (arbitration && params.allocator) params.allocator->Free(arbitration, 0x932c28deu, 669);
  // Cleared so that a second call does not free the block again.
  arbitration = nullptr;
  return 1;
}

}  // namespace KZTANGLER
