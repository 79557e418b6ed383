// Creating, searching and joining a game session, and the invite-data
// queries of the invite flow.
#include <cstring>

#include "engine/memory/heap.h"
#include "engine/time/timer.h"
#include "net/account/user_account.h"
#include "net/fields/field_list.h"
#include "net/log/tangler_log.h"
#include "net/session/game_session.h"
#include "net/session/party_session.h"

namespace session_join_local {

// Clamps to zero when tick lies ahead of the timer. With now 100 and tick 103 the unsigned
// difference would wrap to a huge number, and the wait loops that compare this with join_timeout
// would end at once.
float SecondsSince(uint64_t tick) {
  const uint64_t now = Util_ReadTimer();
  return now > tick ? static_cast<float>(now - tick) * Util_SecondsPerTick : 0.0f;
}

// A failed write is only logged, so session creation goes on without that property. The 8 is the
// byte size of value.
void SetProperty(uint32_t id, uint64_t value, const char* failure) {
  if (KZTANGLER::XUserSetPropertyEx(0, id, 8, &value) != XSESSION_OK)
    TANGLER_LOG("KZTANGLER::GAME_SESSION::CreateSessionAsHost", "FAILED", TANGLER_NAME(failure));
}

}  // namespace session_join_local

// Sorts one packet that arrives while AskHostIfWeCanJoin waits. The outcome tells that loop
// whether to stop, and note is filled in only for packets worth logging, so expected traffic
// passes without a log line.
JOIN_WAIT_PACKET Tangler_ReadJoinWaitPacket(const uint8_t* packet, uint32_t size, uint64_t session_id) {
  JOIN_WAIT_PACKET w{};
  // The length has to be checked before Tangler_ReadPacketHeader looks at the bytes.
  if (size < PACKET_HEADER_BYTES) {
    w.note = "PacketSize";
    return w;
  }
  const PACKET h = Tangler_ReadPacketHeader(packet);
  switch (h.kind) {
    // These kinds can turn up during the wait and mean nothing for the join, so they return
    // without a note.
    case PEER_PING_PACKET_KIND:
    case RELAY_PING_PACKET_KIND:
    case HOST_HEARTBEAT_PACKET_KIND:
    case 0xe7fb583bu:
    case 0xebcfcc88u:
    case 0x9de74c19u:
      return w;
    case ADD_REMOTE_MACHINE_REPLY_PACKET_KIND:
      break;
    default:
      w.note = "not the reply";
      return w;
  }
  // The copy below reads the full struct from the packet, so a shorter packet would be read past
  // its end.
  if (size != sizeof(ADD_REMOTE_MACHINE_REPLY_PACKET)) {
    w.note = "reply size";
    return w;
  }
  ADD_REMOTE_MACHINE_REPLY_PACKET reply;
  std::memcpy(&reply, packet, sizeof reply);
  w.result = reply.result;
  if (reply.result != SESSION_RESULT_SUCCESS) {
    w.outcome = JOIN_WAIT_REFUSED;
    return w;
  }
  // The sender id becomes the Id of the host in Machine[0], so a reply with id zero cannot be
  // accepted any more than one for another session.
  if (reply.session_id != session_id || h.sender_id == 0) {
    w.note = "wrong sessionId";
    return w;
  }
  w.outcome = JOIN_WAIT_ACCEPTED;
  w.host_id = h.sender_id;
  w.host_port = h.port;
  w.host = reply.host;
  return w;
}

// Returns 1 for a reply that names the asked session, whatever its result, and 0 for everything
// else, which lets GetInviteData keep waiting. out is cleared first, so it holds no old values
// when 0 comes back.
int Tangler_ReadInviteWaitPacket(const uint8_t* packet, uint32_t size, uint64_t session_id, void* buffer,
                                 uint32_t capacity, INVITE_WAIT_PACKET* out) {
  *out = INVITE_WAIT_PACKET{};
  // The fixed part of the reply is 32 bytes and the invite data follows it. The lower bound keeps
  // the 32-byte copy inside the packet and stops size - 32 from wrapping.
  if (size < 32 || size > sizeof(GET_INVITE_DATA_REPLY_PACKET)) return 0;
  const PACKET h = Tangler_ReadPacketHeader(packet);
  if (h.kind != GET_INVITE_DATA_REPLY_PACKET_KIND) return 0;
  GET_INVITE_DATA_REPLY_PACKET reply;
  // Only the fixed part is copied here. The data goes straight from the packet to the caller's
  // buffer further down.
  std::memcpy(&reply, packet, 32);
  if (reply.session_id != session_id) return 0;
  out->result = reply.result;
  out->sender = h.sender_id;
  if (reply.result == SESSION_RESULT_SUCCESS) {
    const uint32_t n = size - 32;
    // Data that does not fit is cut off. A 40-byte packet carries 8 data bytes, and with a
    // capacity of 6 copied becomes 6. The count is set even if buffer is null.
    out->copied = n < capacity ? n : capacity;
    if (buffer && out->copied) std::memcpy(buffer, packet + 32, out->copied);
  }
  return 1;
}

namespace KZTANGLER {

// Builds the XSessionCreate flags shared by host and joiner. An open, unlinked, unarbitrated
// session gives 0x42E | 0x300 = 0x72E, a linked party gives 0x42C, and a private session without a
// party gives 0x426. Bit 1 is left out because only the host adds it, and callers test bit 2 again
// to set uses_presence.
uint32_t GAME_SESSION::CreationFlags() const {
  uint32_t flags = params.arbitrated ? 0x43Eu : 0x42Eu;
  if (params.linked_party) flags &= ~2u;
  if (params.is_private) flags &= ~8u;
  // This test has to follow the two lines that clear bits, since it depends on bit 2 having
  // survived the linked-party case.
  if ((flags & 2u) && !params.is_private) flags |= 0x300u;
  return flags;
}

// Callers run this before XSessionCreate, so that the contexts are in place when the platform
// session is made. Both are set for user 0.
void GAME_SESSION::SetCreationContexts(int32_t arbitrated_value) {
  Tangler_SetUserContext(0, SESSION_CONTEXT_GAME_MODE, params.game_mode);
  Tangler_SetUserContext(0, SESSION_CONTEXT_ARBITRATED, arbitrated_value);
}

// Both addresses must match. Machines behind one router share a public address, and unrelated home
// networks reuse the same LAN addresses, so either one alone could match a different machine.
int GAME_SESSION::NamesThisMachine(const MACHINE_ADDRESS& host) {
  MACHINE_ADDRESS local;
  GetLocalAddress(&local);
  return host.lan_address == local.lan_address && host.public_address == local.public_address;
}

// The handle is cleared even if the delete fails, so a second call does nothing and
// Process_Add_Remote_Machine_Packet sees that the session is gone.
void GAME_SESSION::DeletePlatformSession() {
  if (platform_session && XSessionDelete(platform_session) != XSESSION_OK)
    TANGLER_LOG("KZTANGLER::GAME_SESSION::DeletePlatformSession", "FAILED", "XSessionDelete()");
  SetPlatformSession(nullptr);
}

// Publishes the relay details as user properties first, then creates the platform session, seats
// the local user and fills the machine table. Returns 1 or 0 and leaves the reason in last_result.
// A failure after the handle is stored must go through DeletePlatformSession.
int GAME_SESSION::CreateSessionAsHost() {
  using namespace session_join_local;
  constexpr const char* label = "KZTANGLER::GAME_SESSION::CreateSessionAsHost";
  create_time = Util_ReadTimer();
  ApplyRelayKeys();
  TANGLER_LOG(label, "START");
  // These start at zero because AskHostIfWeCanJoin takes an address with both halves zero as a
  // match without a relay.
  uint32_t relay_address[2] = {}, relay_halves[4] = {};
  // The relay is sized for all slots, public and private. Failure to start one is fatal only with
  // AlwaysUseRelay, otherwise the session goes on without it.
  if (StartNewRelay(relay_address, relay_halves, static_cast<uint32_t>(params.public_slots + params.private_slots)) ==
      TANGLER_RESULT_SUCCESS) {
    TANGLER_LOG(label, "INFO", "using relay", TANGLER_IPV4{relay.service_address.address},
                TANGLER_PORT{relay.service_address.port, relay.service_address.extra});
  } else if (params.AlwaysUseRelay) {
    TANGLER_LOG(label, "FAILED", "AlwaysUseRelay set and StartNewRelay() failed");
    last_result = SESSION_RESULT_NO_RELAY;
    return 0;
  }
  // Two 32-bit halves share one 64-bit property, with element 0 in the low half. {1, 2} is stored
  // as 0x0000000200000001, and AttemptJoin splits it in the same order, so both places must change
  // together.
  SetProperty(params.PropertyId_Relay_1, uint64_t{relay_address[0]} | uint64_t{relay_address[1]} << 32,
              "unable to set PropertyId_Relay_1");
  SetProperty(params.PropertyId_Relay_2, uint64_t{relay_halves[0]} | uint64_t{relay_halves[1]} << 32,
              "unable to set PropertyId_Relay_2");
  SetProperty(params.PropertyId_Relay_3, uint64_t{relay_halves[2]} | uint64_t{relay_halves[3]} << 32,
              "unable to set PropertyId_Relay_3");
  SetProperty(params.PropertyId_Relay_HostId, own_id, "unable to set PropertyId_Relay_HostId");
  // A null extra_properties array ends the loop at once even if the count is not zero. A failed
  // write is logged and the next one is still tried.
  for (uint32_t i = 0; i < params.extra_property_count && params.extra_properties; ++i)
    if (XUserSetPropertyEx(0, params.extra_properties[i].id, 8, &params.extra_properties[i].value) != XSESSION_OK)
      TANGLER_LOG(label, "FAILED", "XUserSetPropertyEx()");
  SetCreationContexts(params.arbitrated ? 1 : 0);
  const uint32_t flags = CreationFlags();
  uint64_t nonce = 0;
  XSESSION_HANDLE handle = nullptr;
  uint32_t created;
  {
    // The create request fills the id in.
    UTIL_SCOPED_LOCK hold(machine_lock);
    // The host starts from an empty record, while the joining paths pass XSessionCreate the info
    // taken from a search result or an invite.
    std::memset(&info, 0, sizeof info);
    // Bit 1 marks the creating side as host. AttemptJoin and CreateSessionFromInvite pass
    // CreationFlags without it.
    created = XSessionCreate(flags | 1u, params.public_slots, params.private_slots, &nonce, &info, &handle);
  }
  if (created != XSESSION_OK || !handle) {
    TANGLER_LOG(label, "FAILED", "XSessionCreate()");
    last_result = SESSION_RESULT_CREATE_FAILED;
    return 0;
  }
  // The handle is stored before the local join so that DeletePlatformSession can find it if that
  // join fails.
  SetPlatformSession(handle);
  uses_presence = (flags & 2u) ? 1 : 0;
  UpdateRelaySearchKey();
  const int32_t user = params.user_index;
  const int32_t private_join = params.private_join;
  if (XSessionJoinLocal(handle, 1, &user, &private_join) != XSESSION_OK) {
    TANGLER_LOG(label, "FAILED", "XSessionJoinLocal()");
    DeletePlatformSession();
    last_result = SESSION_RESULT_LOCAL_JOIN_FAILED;
    return 0;
  }
  {
    // Held for the whole rebuild so that code taking the same lock never sees a half-filled table.
    UTIL_SCOPED_LOCK hold(machine_lock);
    remote[0].Fresh();
    std::memset(&session_state.party_invite, 0, sizeof session_state.party_invite);
    // The host sits in Machine[0]. Join checks, PublishToLinkedParty and the joiner's own table
    // all count on that place.
    session_state.machine_count = 1;
    SESSION_MACHINE& m = session_state.Machine[0];
    std::memset(&m, 0, sizeof m);
    m.Id = own_id;
    std::memcpy(m.name, own_name, SESSION_NAME_BYTES);
    GetLocalAddress(&m.address);
    m.user_byte = params.user_byte;
    m.private_slot = params.private_join != 0;
    receive_slots[0].Reset();
    // Clears the seats beyond the host so that nothing from an earlier session stays in them.
    for (uint32_t i = 1; i < SESSION_MAX_MACHINES; ++i) {
      std::memset(&session_state.Machine[i], 0, sizeof session_state.Machine[i]);
      remote[i].Fresh();
      receive_slots[i].Reset();
    }
  }
  // Runs after the table is filled and the lock released, since it reads Machine[0].Id as the host
  // id and takes machine_lock itself.
  if (params.linked_party) PublishToLinkedParty(1);
  // The host's own client data goes directly to the callback under own_id, while a joining machine
  // hands its data to sender.
  if (params.machine_data_callback)
    params.machine_data_callback(params.client_data, params.client_data_size, own_id, params.machine_data_user);
  TANGLER_LOG(label, "SUCCESS");
  last_result = SESSION_RESULT_SUCCESS;
  return 1;
}

int GAME_SESSION::HostsLinkedParty() { return params.linked_party && params.linked_party->IsHost(); }

// Needs a non-null linked_party, which the callers check. Each lock is taken in its own short
// scope, so this method does not hold the party's lock and the session's lock together, and no
// order between the two is needed here.
void GAME_SESSION::PublishToLinkedParty(int add_members) {
  PARTY_SESSION* party = params.linked_party;
  uint64_t members[SESSION_MAX_MACHINES] = {};
  uint32_t count = 0;
  {
    UTIL_SCOPED_LOCK hold(party->machine_lock);
    // Starts at 1 to skip the party's host. The ids are copied out so that the party lock is free
    // again before AddRemoteMachine runs.
    for (uint32_t i = 1; i < party->session_state.machine_count && i < SESSION_MAX_MACHINES; ++i)
      members[count++] = party->session_state.Machine[i].Id;
  }
  if (add_members)
    for (uint32_t i = 0; i < count; ++i) AddRemoteMachine(params.private_join, members[i], 0, nullptr, nullptr);
  SESSION_INFO published;
  uint64_t host = 0;
  {
    UTIL_SCOPED_LOCK hold(machine_lock);
    published = info;
    // Falls back to our own id while the machine table is still empty.
    host = session_state.machine_count ? session_state.Machine[0].Id : own_id;
  }
  {
    UTIL_SCOPED_LOCK hold(party->machine_lock);
    party->session_state.party_invite.inviter_id = host;
    party->session_state.party_invite.session = published;
  }
  // Raised only after the invite is stored, so whoever reacts to the flag finds the new session in
  // place. The zero makes the last heartbeat look long past.
  party->dirty_requested.store(1);
  party->last_heartbeat_sent.store(0);
}

// Searches with the usual two calls, one for the size and one for the data, then tries the results
// in order until one join succeeds. The result buffer must stay allocated through all attempts
// because each SEARCH_RESULT points into it.
int GAME_SESSION::CreateSessionAsClient() {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::CreateSessionAsClient";
  ApplyRelayKeys();
  // A private session or one without public slots does not search. This return leaves last_result
  // as it was.
  if (params.is_private || params.public_slots <= 0) return 0;
  uint32_t joining = 1;
  if (params.linked_party) {
    UTIL_SCOPED_LOCK hold(params.linked_party->machine_lock);
    // The search is made for the whole party. Three machines in the party ask for sessions with
    // room for 3 players rather than 1.
    joining = params.linked_party->session_state.machine_count;
  }
  uint32_t size = 0;
  // With no buffer, XSESSION_BUFFER_TOO_SMALL is the answer that means success, and size then
  // holds the bytes needed.
  if (XSessionSearchEx(params.search_procedure, params.user_index, 10, joining, 0, 0, nullptr, nullptr, &size,
                       nullptr) != XSESSION_BUFFER_TOO_SMALL ||
      size == 0) {
    TANGLER_LOG(label, "FAILED", "XSessionSearchEx()");
    last_result = SESSION_RESULT_SEARCH_FAILED;
    return 0;
  }
  KZHEAPINTERFACE* heap = params.allocator;
  // A missing allocator ends in the same out-of-memory path as a failed allocation, so heap is not
  // null from here on.
  void* buffer = heap ? heap->Alloc(size, 4, 0, 0x83fadc19u, 294) : nullptr;
  if (!buffer) {
    TANGLER_LOG(label, "FAILED", "Heap->Allocate()");
    last_result = SESSION_RESULT_NO_MEMORY;
    return 0;
  }
  // A null property array counts as no properties, and then nothing is allocated for them.
  const uint32_t count = params.search_properties ? params.search_property_count : 0;
  SEARCH_PROPERTY* properties =
      count ? static_cast<SEARCH_PROPERTY*>(heap->Alloc(count * SEARCH_PROPERTY_BYTES, 4, 0, 0x83fadc19u, 300))
            : nullptr;
  if (count && !properties) {
    // The result buffer already exists at this point and has to be released before leaving.
    heap->Free(buffer, 0x83fadc19u, 294);
    TANGLER_LOG(label, "FAILED", "Heap->Allocate()");
    last_result = SESSION_RESULT_NO_MEMORY;
    return 0;
  }
  for (uint32_t i = 0; i < count; ++i) {
    properties[i] = SEARCH_PROPERTY{};
    properties[i].id = params.search_properties[i].id;
    properties[i].type = 2;
    properties[i].value = params.search_properties[i].value;
  }
  const SESSION_CONTEXT contexts[2] = {{SESSION_CONTEXT_GAME_MODE, 0},
                                       {SESSION_CONTEXT_ARBITRATED, params.arbitrated ? 1u : 0u}};
  const uint32_t r = XSessionSearchEx(params.search_procedure, params.user_index, 10, joining, count, 2, properties,
                                      contexts, &size, buffer);
  // The properties are needed only for the search call itself, so they are released before its
  // result is examined and no later exit has to care about them.
  if (properties) heap->Free(properties, 0x83fadc19u, 300);
  // The buffer is read only if the search succeeded. Zero results are a separate failure with
  // their own code.
  const uint32_t results = r == XSESSION_OK ? Tangler_SearchResultCount(buffer, size) : 0;
  if (r != XSESSION_OK || results == 0) {
    if (r != XSESSION_OK) {
      TANGLER_LOG(label, "FAILED", "XSessionSearchEx()");
      last_result = SESSION_RESULT_SEARCH_FAILED;
    } else {
      TANGLER_LOG(label, "FAILED", "no matches");
      last_result = SESSION_RESULT_NO_MATCHES;
    }
    heap->Free(buffer, 0x83fadc19u, 294);
    return 0;
  }
  search_result_count = results;
  for (uint32_t i = 0; i < results; ++i) {
    const SEARCH_RESULT* result = Tangler_SearchResult(buffer, size, i);
    if (!result) break;
    ++join_attempts;
    // A failed attempt deletes the platform session it made, so the next result starts without
    // one.
    if (AttemptJoin(*result, buffer, size)) {
      heap->Free(buffer, 0x83fadc19u, 294);
      TANGLER_LOG(label, "SUCCESS");
      last_result = SESSION_RESULT_SUCCESS;
      return 1;
    }
    // Stops trying further matches once the session is being torn down.
    if (GetState() == SESSION_DESTROYING) break;
  }
  TANGLER_LOG(label, "FAILED", "unable to join any match");
  // Replaces the code left by the last failed attempt with one for the whole search.
  last_result = SESSION_RESULT_NONE_JOINED;
  heap->Free(buffer, 0x83fadc19u, 294);
  return 0;
}

// Tries a single search result: creates a local copy of the session, seats the local user,
// recovers the relay details from the properties and asks the host. Returns 1 when the host
// accepts. On failure the platform session is deleted again.
int GAME_SESSION::AttemptJoin(const SEARCH_RESULT& result, const void* buffer, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::AttemptJoin";
  SetInfo(result.info);
  // The search can return a session hosted here, which must not be joined. No platform session
  // exists yet, so there is nothing to undo.
  if (NamesThisMachine(info.host)) return 0;
  SetCreationContexts(params.arbitrated ? 1 : 0);
  const uint32_t flags = CreationFlags();
  uint64_t nonce = 0;
  XSESSION_HANDLE handle = nullptr;
  uint32_t created;
  {
    UTIL_SCOPED_LOCK hold(machine_lock);
    // The slot totals must match the host's, so open and filled are added. 3 open and 5 filled
    // public slots give 8.
    created = XSessionCreate(flags, static_cast<int32_t>(result.open_public + result.filled_public),
                             static_cast<int32_t>(result.open_private + result.filled_private), &nonce, &info, &handle);
  }
  if (created != XSESSION_OK || !handle) {
    last_result = SESSION_RESULT_CREATE_FAILED;
    return 0;
  }
  SetPlatformSession(handle);
  uses_presence = (flags & 2u) ? 1 : 0;
  const int32_t user = params.user_index;
  const int32_t not_private = 0;
  if (XSessionJoinLocal(handle, 1, &user, &not_private) != XSESSION_OK) {
    last_result = SESSION_RESULT_LOCAL_JOIN_FAILED;
    DeletePlatformSession();
    return 0;
  }
  uint64_t relay_1 = 0, relay_2 = 0, relay_3 = 0, host_id = 0;
  for (uint32_t i = 0; i < result.property_count; ++i) {
    const SEARCH_PROPERTY* p = Tangler_SearchResultProperty(buffer, size, &result, i);
    if (!p) break;
    // Without this, an entry with id 0 would match any PropertyId_ parameter that was left at
    // zero.
    if (p->id == 0) continue;
    if (p->id == params.PropertyId_Relay_1) relay_1 = p->value;
    else if (p->id == params.PropertyId_Relay_2) relay_2 = p->value;
    else if (p->id == params.PropertyId_Relay_3) relay_3 = p->value;
    else if (p->id == params.PropertyId_Relay_HostId) host_id = p->value;
  }
  // The published host id is used only if the server setting allows it. Otherwise zero is passed
  // on and the host is addressed by its address alone.
  if (!Tangler_HasServerSetting(SESSION_SETTING_HOST_ID_PROPERTY)) host_id = 0;
  // Reverses the packing done in CreateSessionAsHost, so 0x0000000200000001 becomes {1, 2} again.
  const uint32_t relay_address[2] = {static_cast<uint32_t>(relay_1), static_cast<uint32_t>(relay_1 >> 32)};
  const uint32_t relay_session[4] = {static_cast<uint32_t>(relay_2), static_cast<uint32_t>(relay_2 >> 32),
                                     static_cast<uint32_t>(relay_3), static_cast<uint32_t>(relay_3 >> 32)};
  if (AskHostIfWeCanJoin(info.host, relay_address, relay_session, host_id, 0)) return 1;
  TANGLER_LOG(label, "FAILED", "AskHostIfWeCanJoin()");
  last_result = SESSION_RESULT_ASK_HOST_FAILED;
  DeletePlatformSession();
  return 0;
}

// Sends the join request again and again until the host answers or join_timeout runs out. info
// must already describe the target session, because its id goes into the request and is compared
// with the reply. On failure the relay is left here, while the platform session is for the caller
// to delete.
int GAME_SESSION::AskHostIfWeCanJoin(const MACHINE_ADDRESS& host, const uint32_t relay_address[2],
                                     const uint32_t relay_session[4], uint64_t host_id, int32_t private_flag) {
  using namespace session_join_local;
  constexpr const char* label = "KZTANGLER::GAME_SESSION::AskHostIfWeCanJoin";
  TANGLER_LOG(label, "START", host_id);
  if (relay_address[0] || relay_address[1]) {
    if (JoinExistingRelay(relay_address, relay_session) != TANGLER_RESULT_SUCCESS) {
      TANGLER_LOG(label, "FAILED", "match uses a Relay JoinExistingRelay() failed");
      return 0;
    }
    TANGLER_LOG(label, "using relay");
  }
  ADD_REMOTE_MACHINE_PACKET ask;
  Tangler_StartPacket(&ask, sizeof ask, ADD_REMOTE_MACHINE_PACKET_KIND);
  // The asker has to come first, because the host refuses a request whose ids[0] differs from the
  // sender id in the header.
  ask.ids[0] = own_id;
  ask.session_id = info.session_id;
  ask.count = 1;
  // Only the party's host brings the other members along. In a party of three, ids holds our id
  // and the two others, and count ends at 3. A plain member joins for itself alone.
  if (HostsLinkedParty()) {
    PARTY_SESSION* party = params.linked_party;
    UTIL_SCOPED_LOCK hold(party->machine_lock);
    for (uint32_t i = 1; i < party->session_state.machine_count && i < SESSION_MAX_MACHINES; ++i)
      ask.ids[ask.count++] = party->session_state.Machine[i].Id;
  }
  ask.private_flag = static_cast<uint32_t>(private_flag);
  ask.user_byte = params.user_byte;
  GetLocalAddress(&ask.address);
  std::memcpy(ask.name, own_name, SESSION_NAME_BYTES);
  // Removes packets left from earlier traffic, so that an old reply is not taken for the answer to
  // this request.
  DrainGameSocket();
  const uint64_t began = Util_ReadTimer();
  uint8_t buffer[PACKET_MAX_BYTES];
  // The request is repeated on each pass because a datagram can be lost. Repeats do no harm, as
  // the host answers a machine it already has without adding it twice.
  while (SecondsSince(began) < join_timeout) {
    if (!SendExternalPacket(host, host_id, &ask, 0)) TANGLER_LOG(label, "FAILED", "SendPacket(ADD_REMOTE_MACHINE_PACKET)");
    // Two machines behind the same router may not reach each other through their public address,
    // so without a relay a second copy goes to the LAN address. The sender's address in that copy
    // is changed as well, so that a refusal can come back over the LAN.
    if (!IsUsingRelay()) {
      ADD_REMOTE_MACHINE_PACKET lan = ask;
      lan.address.public_address = lan.address.lan_address;
      MACHINE_ADDRESS to = host;
      to.public_address = host.lan_address;
      if (!SendExternalPacket(to, host_id, &lan, 0))
        TANGLER_LOG(label, "FAILED", "SendPacket(ADD_REMOTE_MACHINE_PACKET)");
    }
    uint32_t count = 0;
    const int got = GetPackets(sizeof buffer, buffer, join_receive_timeout, 0.0f, &count);
    // Checked after the blocking receive and before any packet is read, so an abort wins over a
    // reply that came in at the same time.
    if (GetState() == SESSION_DESTROYING) {
      TANGLER_LOG(label, "FAILED", "USER ABORT");
      LeaveRelay();
      return 0;
    }
    if (!got) continue;
    const uint8_t* p = buffer;
    while (count) {
      // One receive can return several packets back to back. A size of zero means the rest cannot
      // be split, and without the break the loop would never advance.
      const uint32_t size = Tangler_NextPacketSize(p, count);
      if (!size) break;
      const JOIN_WAIT_PACKET w = Tangler_ReadJoinWaitPacket(p, size, info.session_id);
      // A refusal is final and ends the wait without further requests.
      if (w.outcome == JOIN_WAIT_REFUSED) {
        TANGLER_LOG(label, "REFUSED", TANGLER_CODE{w.result});
        LeaveRelay();
        return 0;
      }
      if (w.outcome == JOIN_WAIT_IGNORED && w.note) TANGLER_LOG(label, "UNEXPECTED", TANGLER_NAME(w.note));
      if (w.outcome == JOIN_WAIT_ACCEPTED) {
        {
          UTIL_SCOPED_LOCK hold(machine_lock);
          remote[0].Fresh();
          remote[1].Fresh();
          // The joiner starts with two machines, the host in 0 and itself in 1. The other seats
          // are cleared.
          session_state.machine_count = 2;
          SESSION_MACHINE& hostm = session_state.Machine[0];
          std::memset(&hostm, 0, sizeof hostm);
          hostm.Id = w.host_id;
          hostm.address = host;
          hostm.private_slot = 1;
          SESSION_MACHINE& me = session_state.Machine[1];
          std::memset(&me, 0, sizeof me);
          me.Id = own_id;
          GetLocalAddress(&me.address);
          me.user_byte = params.user_byte;
          me.private_slot = private_flag != 0;
          std::memcpy(me.name, own_name, SESSION_NAME_BYTES);
          receive_slots[0].Reset();
          receive_slots[1].Reset();
          for (uint32_t i = 2; i < SESSION_MAX_MACHINES; ++i) {
            std::memset(&session_state.Machine[i], 0, sizeof session_state.Machine[i]);
            remote[i].Fresh();
            receive_slots[i].Reset();
          }
          // Must come after Fresh, which prepares the slot. The addresses come from the reply body
          // and the port from the packet header, with the public address first and the LAN address
          // as the alternate.
          remote[0].address_state = 1;
          remote[0].primary = KZSOCKETADDRESS{w.host.public_address, w.host_port, 0};
          remote[0].alternate = KZSOCKETADDRESS{w.host.lan_address, w.host_port, 0};
        }
        // Called outside the lock scope because it takes machine_lock itself. Party members are
        // added only if this machine hosts the party, which matches the ids sent in the request.
        if (params.linked_party) PublishToLinkedParty(HostsLinkedParty());
        if (params.client_data && params.client_data_size) sender.Start(this, 1, params.client_data, params.client_data_size);
        host_data_id = 0;
        // Silence from the host is counted from the moment of joining, not from an older value.
        last_host_heartbeat = Util_ReadTimer();
        client_heartbeat_count = 0;
        TANGLER_LOG(label, "SUCCESS", w.host_id);
        return 1;
      }
      p += size;
      count -= size;
    }
  }
  TANGLER_LOG(label, "FAILED", "host unreachable");
  LeaveRelay();
  return 0;
}

// Joins the session named in invite. Unlike AttemptJoin it has no search properties to read, so
// the relay is looked up by session id, and the local user takes a private slot.
int GAME_SESSION::CreateSessionFromInvite() {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::CreateSessionFromInvite";
  TANGLER_LOG(label, "START");
  ApplyRelayKeys();
  SetInfo(invite.session);
  if (NamesThisMachine(info.host)) {
    TANGLER_LOG(label, "FAILED", "ignore ourselves");
    return 0;
  }
  SetCreationContexts(params.arbitrated ? 1 : 0);
  uint64_t nonce = 0;
  XSESSION_HANDLE handle = nullptr;
  uint32_t created;
  {
    UTIL_SCOPED_LOCK hold(machine_lock);
    // The slot counts come from params here, where AttemptJoin derives them from the search
    // result.
    created = XSessionCreate(CreationFlags(), params.public_slots, params.private_slots, &nonce, &info, &handle);
  }
  if (created != XSESSION_OK || !handle) {
    last_result = SESSION_RESULT_CREATE_FAILED;
    return 0;
  }
  SetPlatformSession(handle);
  const int32_t user = params.user_index;
  const int32_t is_private = 1;
  if (XSessionJoinLocal(handle, 1, &user, &is_private) != XSESSION_OK) {
    last_result = SESSION_RESULT_LOCAL_JOIN_FAILED;
    DeletePlatformSession();
    return 0;
  }
  uint32_t relay_address[2] = {}, relay_session[4] = {};
  const bool found = FindExistingRelay(info.session_id, relay_address, relay_session) == TANGLER_RESULT_SUCCESS;
  // A failed lookup matters only with AlwaysUseRelay. Otherwise the host is asked with whatever
  // the arrays hold, and zeros mean a direct connection.
  if (!found && params.AlwaysUseRelay) {
    TANGLER_LOG(label, "FAILED", "AlwaysUseRelay set and no FindExistingRelay() failed");
    last_result = SESSION_RESULT_NO_RELAY;
    DeletePlatformSession();
    return 0;
  }
  // The inviter need not be the host, for example when the record was built from a friend who is a
  // guest in the session. The id that GetInviteData learned from the host's own answer is
  // therefore preferred.
  const uint64_t host_id = invited_host_id ? invited_host_id : invite.inviter_id;
  if (AskHostIfWeCanJoin(invite.session.host, relay_address, relay_session, host_id, 1)) {
    TANGLER_LOG(label, "SUCCESS");
    last_result = SESSION_RESULT_SUCCESS;
    return 1;
  }
  TANGLER_LOG(label, "FAILED", "AskHostIfWeCanJoin()");
  last_result = SESSION_RESULT_ASK_HOST_FAILED;
  DeletePlatformSession();
  return 0;
}

// Host side of AskHostIfWeCanJoin. A request is checked, its whole group of ids is seated or
// refused together, and a reply is sent. Some requests are dropped without an answer, and those
// leave the asker waiting until its own timeout.
void GAME_SESSION::Process_Add_Remote_Machine_Packet(const uint8_t* packet, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Process_Add_Remote_Machine_Packet";
  if (size != sizeof(ADD_REMOTE_MACHINE_PACKET)) {
    TANGLER_LOG(label, "INVALID", "PacketSize");
    return;
  }
  ADD_REMOTE_MACHINE_PACKET ask;
  std::memcpy(&ask, packet, sizeof ask);
  // Replies to the address inside the request, because a refused asker has no entry in the machine
  // table that SendPacket could look up.
  auto refuse = [&](uint32_t code, const char* why) {
    TANGLER_LOG(label, "REFUSED", TANGLER_NAME(why), TANGLER_CODE{code});
    ADD_REMOTE_MACHINE_REPLY_PACKET reply;
    Tangler_StartPacket(&reply, sizeof reply, ADD_REMOTE_MACHINE_REPLY_PACKET_KIND);
    reply.result = code;
    reply.session_id = info.session_id;
    SendExternalPacket(ask.address, ask.header.sender_id, &reply, 0);
  };
  if (!platform_session) return refuse(JOIN_REPLY_NO_SESSION, "Session already destroyed");
  // A machine that is not the host stays silent, since the decision belongs to the host.
  if (!IsHost()) return;
  if (GetState() != SESSION_READY) return refuse(JOIN_REPLY_WRONG_STATE, "wrong state");
  if (ask.session_id != info.session_id) return refuse(JOIN_REPLY_WRONG_SESSION, "wrong sessionId");
  // Our own request can come back to us, and the host must not be added a second time.
  if (ask.header.sender_id == session_state.Machine[0].Id) return;
  // The asker comes first and counts are checked before any id is read.
  if (ask.count == 0 || ask.count > SESSION_MAX_MACHINES || ask.ids[0] != ask.header.sender_id)
    return refuse(JOIN_REPLY_INVALID_ID, "invalid client id");
  // Counts only ids not yet seated, so a repeated request needs no free slots and passes the
  // capacity test even in a full session.
  uint32_t fresh = 0;
  for (uint32_t i = 0; i < ask.count; ++i) {
    if (ask.ids[i] == 0) return refuse(JOIN_REPLY_INVALID_ID, "invalid client id");
    if (FindMachine(ask.ids[i]) < 0) ++fresh;
  }
  // Held to the end of the method, so the number of machines cannot change between the capacity
  // test and the adds.
  UTIL_SCOPED_LOCK hold(machine_lock);
  int32_t capacity = params.public_slots + params.private_slots;
  if (capacity > static_cast<int32_t>(SESSION_MAX_MACHINES)) capacity = SESSION_MAX_MACHINES;
  // The group is taken whole or not at all. With capacity 8, 7 machines seated and 2 new ids, 9
  // exceeds 8 and both are refused.
  if (capacity < static_cast<int32_t>(session_state.machine_count + fresh)) {
    TANGLER_LOG(label, "FAILED", "session full");
    return refuse(JOIN_REPLY_FULL, "session full");
  }
  if (fresh == 0) {
    // A repeated request (the LAN copy, or a reply that was lost): answer
    // again, change nothing.
    TANGLER_LOG(label, "UNEXPECTED", "duplicate join", ask.header.sender_id);
  } else {
    for (uint32_t i = 0; i < ask.count; ++i) {
      const bool first = i == 0;
      char name[SESSION_NAME_BYTES];
      Tangler_CopySessionName(name, ask.name);
      // The request describes only the asker, so the name, user byte and address go with the first
      // id. Party members are added by id alone.
      if (!AddRemoteMachine(static_cast<int32_t>(ask.private_flag), ask.ids[i],
                            first ? static_cast<uint8_t>(ask.user_byte) : 0, first ? name : nullptr,
                            first ? &ask.address : nullptr)) {
        TANGLER_LOG(label, "FAILED", "AddRemoteMachine()", ask.ids[i]);
        // Removes the ids handled before the one that failed, so the group is not left seated in
        // part.
        for (uint32_t j = 0; j < i; ++j) RemoveRemoteMachine(ask.ids[j]);
        refuse(SESSION_RESULT_FAILED, "FAILED");
        return;
      }
    }
    // The adds above make sure the asker is found, so the index is valid. The port is taken from
    // the packet header and the addresses from the request, just as the joiner does for the host.
    const int32_t asker = FindMachine(ask.ids[0]);
    remote[asker].address_state = 1;
    remote[asker].primary = KZSOCKETADDRESS{ask.address.public_address, ask.header.port, 0};
    remote[asker].alternate = KZSOCKETADDRESS{ask.address.lan_address, ask.header.port, 0};
  }
  TANGLER_LOG(label, "SUCCESS", ask.header.sender_id);
  ADD_REMOTE_MACHINE_REPLY_PACKET reply;
  Tangler_StartPacket(&reply, sizeof reply, ADD_REMOTE_MACHINE_REPLY_PACKET_KIND);
  reply.result = SESSION_RESULT_SUCCESS;
  reply.session_id = info.session_id;
  // The joiner stores this address as its route to the host.
  GetLocalAddress(&reply.host);
  // SendPacket can work by id because the asker now has a seat. If the reply is lost, the asker
  // repeats its request and gets the same answer through the duplicate path.
  if (!SendPacket(&reply, ask.ids[0], 0)) TANGLER_LOG(label, "FAILED", "UNABLE_TO_REPLY");
}

// Answers the query sent by GetInviteData. The asker is no member of the session, so nothing is
// added to the machine table and the reply goes to the address given in the request.
void GAME_SESSION::Process_Get_Invite_Data_Packet(const uint8_t* packet, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Process_Get_Invite_Data_Packet";
  if (size != sizeof(GET_INVITE_DATA_PACKET)) {
    TANGLER_LOG(label, "INVALID", "PacketSize");
    return;
  }
  if (!IsHost()) return;
  GET_INVITE_DATA_PACKET ask;
  std::memcpy(&ask, packet, sizeof ask);
  GET_INVITE_DATA_REPLY_PACKET reply;
  // The packet starts as the 32-byte fixed part alone, which is also the length of a refusal.
  Tangler_StartPacket(&reply, 32, GET_INVITE_DATA_REPLY_PACKET_KIND);
  reply.result = SESSION_RESULT_REFUSED;
  // Invite data goes only to those who name this session.
  if (platform_session && params.invite_data && params.invite_data_size <= SESSION_INVITE_DATA_MAX &&
      ask.session_id == info.session_id) {
    reply.result = SESSION_RESULT_SUCCESS;
    reply.session_id = info.session_id;
    std::memcpy(reply.data, params.invite_data, params.invite_data_size);
    // The length grows by the data actually attached, so 100 bytes of invite data make a packet of
    // 132. Tangler_ReadInviteWaitPacket gets the data size back by subtracting 32.
    reply.header.PacketSize = static_cast<uint16_t>(32 + params.invite_data_size);
  } else {
    TANGLER_LOG(label, "REFUSED", ask.session_id);
  }
  SendExternalPacket(ask.address, ask.header.sender_id, &reply, 0);
}

// Asks a session's host for its invite data before any real join. It sets up a temporary platform
// session and socket, blocks for up to about join_timeout, and tears both down again. It runs only
// in SESSION_NONE, because it resets the object. On success invited_host_id is kept for
// CreateSessionFromInvite.
uint32_t GAME_SESSION::GetInviteData(const INVITE_RECORD& record, int32_t user_index, void* buffer, uint32_t capacity) {
  using namespace session_join_local;
  constexpr const char* label = "KZTANGLER::GAME_SESSION::GetInviteData";
  // Cleared before the first return, so a failed query cannot leave the host id of an earlier
  // invite behind.
  invited_host_id = 0;
  if (GetState() != SESSION_NONE) return INVITE_RESULT_BUSY;
  // The old thread is closed before Reset wipes the state it worked on. The identity and info are
  // filled in only afterwards.
  thread.Close();
  Reset();
  own_id = Tangler_GetAccountU64(FIELD_USERID);
  if (own_id == 0) return INVITE_RESULT_NO_ID;
  const char* name = Tangler_GetAccountString(FIELD_GAMERTAG);
  if (!name || !name[0]) return INVITE_RESULT_NO_NAME;
  Tangler_CopySessionName(own_name, name);
  SetInfo(record.session);
  if (NamesThisMachine(info.host)) return INVITE_RESULT_OURSELVES;
  Tangler_SetUserContext(user_index, SESSION_CONTEXT_GAME_MODE, params.game_mode);
  Tangler_SetUserContext(user_index, SESSION_CONTEXT_ARBITRATED, 0);
  uint64_t nonce = 0;
  XSESSION_HANDLE handle = nullptr;
  uint32_t created;
  {
    UTIL_SCOPED_LOCK hold(machine_lock);
    // One private slot and no public ones are enough, since this session only seats the local user
    // for the length of the query.
    created = XSessionCreate(0x20u, 0, 1, &nonce, &info, &handle);
  }
  if (created != XSESSION_OK || !handle) return SESSION_RESULT_CREATE_FAILED;
  SetPlatformSession(handle);
  const int32_t is_private = 1;
  if (XSessionJoinLocal(handle, 1, &user_index, &is_private) != XSESSION_OK) {
    DeletePlatformSession();
    return SESSION_RESULT_LOCAL_JOIN_FAILED;
  }
  uint32_t relay_address[2] = {}, relay_session[4] = {};
  if (FindExistingRelay(info.session_id, relay_address, relay_session) == TANGLER_RESULT_SUCCESS) {
    // A relay that exists but cannot be joined ends the query. Only a failed lookup falls back to
    // peer to peer.
    if (JoinExistingRelay(relay_address, relay_session) != TANGLER_RESULT_SUCCESS) {
      TANGLER_LOG(label, "FAILED", "unable to join relay");
      DeletePlatformSession();
      return INVITE_RESULT_NO_RELAY;
    }
    TANGLER_LOG(label, "using relay to ask host for invite data");
  } else {
    // Makes sure no earlier relay is still active, so that the loop below also sends its LAN
    // copies.
    LeaveRelay();
    TANGLER_LOG(label, "using peer to peer to ask for invite data");
  }
  OpenGameSocket();
  DrainGameSocket();
  GET_INVITE_DATA_PACKET ask;
  Tangler_StartPacket(&ask, sizeof ask, GET_INVITE_DATA_PACKET_KIND);
  ask.session_id = info.session_id;
  GetLocalAddress(&ask.address);
  const uint64_t began = Util_ReadTimer();
  uint8_t bytes[PACKET_MAX_BYTES];
  uint32_t result = SESSION_RESULT_TIMEOUT;
  bool done = false;
  while (!done && SecondsSince(began) < join_timeout) {
    // The host's id is not known yet, so zero is passed and the address has to do. The id is
    // learned from the reply.
    if (!SendExternalPacket(info.host, 0, &ask, 0)) TANGLER_LOG(label, "FAILED", "SendPacket(GET_INVITE_DATA_PACKET)");
    if (!IsUsingRelay()) {
      GET_INVITE_DATA_PACKET lan = ask;
      lan.address.public_address = lan.address.lan_address;
      MACHINE_ADDRESS to = info.host;
      to.public_address = info.host.lan_address;
      SendExternalPacket(to, 0, &lan, 0);
    }
    uint32_t count = 0;
    if (!GetPackets(sizeof bytes, bytes, join_receive_timeout, 0.0f, &count)) continue;
    const uint8_t* p = bytes;
    while (count && !done) {
      const uint32_t size = Tangler_NextPacketSize(p, count);
      if (!size) break;
      INVITE_WAIT_PACKET w;
      // Any reply for this session ends the wait, including one that reports a failure. Other
      // packets are logged and skipped.
      if (Tangler_ReadInviteWaitPacket(p, size, info.session_id, buffer, capacity, &w)) {
        done = true;
        if (w.result == SESSION_RESULT_SUCCESS) {
          // Taken from the header of the answering machine, which is the host, since other
          // machines do not reply.
          invited_host_id = w.sender;
          result = SESSION_RESULT_SUCCESS;
        } else {
          TANGLER_LOG(label, "REFUSED", TANGLER_CODE{w.result});
          result = INVITE_RESULT_REFUSED;
        }
      } else {
        TANGLER_LOG(label, "UNEXPECTED", TANGLER_CODE{Tangler_ReadPacketHeader(p).kind});
      }
      p += size;
      count -= size;
    }
  }
  // Reached on success, refusal and timeout alike, so the temporary session never outlives the
  // query. CreateSessionFromInvite creates its own.
  LeaveRelay();
  DeletePlatformSession();
  CloseGameSocket();
  return result;
}

// Builds an invite record for the session a friend is in, without an invite having been sent.
// Returns 1 when out is filled, and out is not written on any other path. Like GetInviteData it
// resets the object and so needs SESSION_NONE.
int GAME_SESSION::GetFriendOsInviteData(uint32_t friend_index, INVITE_RECORD* out, KZHEAPINTERFACE* allocator) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::GetFriendOsInviteData";
  if (GetState() != SESSION_NONE || !out) return 0;
  thread.Close();
  Reset();
  own_id = Tangler_GetAccountU64(FIELD_USERID);
  const char* name = Tangler_GetAccountString(FIELD_GAMERTAG);
  if (own_id == 0 || !name || !name[0]) return 0;
  Tangler_CopySessionName(own_name, name);
  USER_ACCOUNT* account = nullptr;
  if (Tangler_GetUserAccount(&account) != ACCOUNT_VALID || !account) return 0;
  const FRIEND* pal = account->GetFriend(friend_index);
  if (!pal) return 0;
  const uint64_t session_id = pal->GetU64Field(FRIEND_GET_EXTRA);
  // Zero means the friend has no session to look up.
  if (session_id == 0) return 0;
  uint32_t size = 0;
  // The first call only asks for the size, so XSESSION_BUFFER_TOO_SMALL is the expected answer.
  if (XSessionSearchByID(session_id, &size, nullptr) != XSESSION_BUFFER_TOO_SMALL || size == 0) {
    TANGLER_LOG(label, "FAILED", "XSessionSearchByID()");
    last_result = SESSION_RESULT_FRIEND_NOT_FOUND;
    return 0;
  }
  // A null allocator takes the out-of-memory path, so the Free at the end can use it without a
  // check.
  void* buffer = allocator ? allocator->Alloc(size, 4, 0, 0x1ff7851au, 296) : nullptr;
  if (!buffer) {
    TANGLER_LOG(label, "FAILED", "Heap->Allocate()");
    last_result = SESSION_RESULT_NO_MEMORY;
    return 0;
  }
  int filled = 0;
  if (XSessionSearchByID(session_id, &size, buffer) != XSESSION_OK) {
    TANGLER_LOG(label, "FAILED", "XSessionSearchByID()");
  } else if (const SEARCH_RESULT* first = Tangler_SearchResult(buffer, size, 0)) {
    // Cleared first so that fields not set below are zero.
    std::memset(out, 0, sizeof *out);
    out->id = own_id;
    // The friend stands in as the inviter although the friend may not be the host, which is why
    // CreateSessionFromInvite prefers invited_host_id.
    out->inviter_id = pal->GetU64Field(FIELD_USERID);
    out->friend_value = static_cast<uint32_t>(pal->GetU64Field(FRIEND_GET_INVITE_VALUE));
    // Copied by value, because first points into the buffer that is released below.
    out->session = first->info;
    filled = 1;
  }
  allocator->Free(buffer, 0x1ff7851au, 296);
  return filled;
}

}  // namespace KZTANGLER
