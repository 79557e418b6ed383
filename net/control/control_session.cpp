/*
 * Keeps one connection to a control server and carries framed messages over a cypher stream.
 * Update drives three states: OFFLINE waits out a random delay and starts an attempt, STARTING
 * polls the stream, and ONLINE runs the keep-alive, the two clients and at most one incoming
 * message per call. GoOffline is the common way back and resets the clients whenever it runs.
 * SendMessage and HandleMessage share one header layout. Clients, online services and the setting
 * reader are held outside the session and are optional: a null function is skipped or replaced by
 * a default.
 */
#include "net/control/control_session.h"

#include <cstring>

#include "engine/file/file_handle.h"
#include "engine/file/file_system.h"
#include "engine/input/controller.h"
#include "engine/math/random.h"
#include "engine/thread/thread.h"
#include "engine/time/timer.h"
#include "net/control/status_overlay.h"
#include "net/log/tangler_log.h"
#include "platform/registry.h"
#include "render/display/display.h"
#include "render/frame/debug_overlays.h"

namespace control_local {

TANGLER_CONTROL_CLIENT clients[2] = {};
TANGLER_ONLINE_SERVICES services = {};
TANGLER_SETTING_READER setting_reader = nullptr;
KZSOCKETADDRESS local_address;
// Per thread: another thread's discovery may wait on a reply this update
// reads; only a call nested in the update itself could not.
thread_local int32_t update_depth = 0;

// Gives 0 when now is not later than tick; the unsigned difference would otherwise wrap to a huge
// time.
float SecondsSince(uint64_t tick, uint64_t now) {
  return now > tick ? static_cast<float>(now - tick) * Util_SecondsPerTick : 0.0f;
}

// Runs on each GoOffline, and a session waiting to reconnect may call that on every update, so a
// reset function must accept being called again with nothing to undo.
void ResetClients() {
  for (const TANGLER_CONTROL_CLIENT& c : clients)
    if (c.reset) c.reset();
}

uint32_t StreamAvailable(void* context) {
  return Tangler_GetCypherStreamBytesAvailable(static_cast<KZCYPHERSTREAM*>(context));
}
int StreamRead(void* context, void* buffer, uint32_t length, float timeout) {
  return Tangler_ReadCypherStream(static_cast<KZCYPHERSTREAM*>(context), buffer, length, timeout, timeout);
}

}  // namespace control_local

// Numbers are big-endian, and total counts the header itself: bytes 00 00 01 38 give 312. length
// and payload stay zero here; HandleMessage fills them once it has read the payload.
CONTROL_MESSAGE Tangler_ReadControlHeader(const uint8_t h[TANGLER_CONTROL_HEADER_BYTES], uint32_t* total) {
  *total = (uint32_t{h[0]} << 24) | (uint32_t{h[1]} << 16) | (uint32_t{h[2]} << 8) | h[3];
  CONTROL_MESSAGE m{};
  m.protocol = static_cast<uint16_t>((h[4] << 8) | h[5]);
  m.spare_a = h[6];
  m.sequence = h[7];
  m.checksum = h[8];
  m.channel = h[9];
  m.kind = h[10];
  m.spare_b = h[11];
  return m;
}

// XOR of the bytes over a start of 0xFF: an empty payload gives 0xFF, and the bytes 01 02 give
// 0xFC.
uint8_t Tangler_ControlChecksum(const void* payload, uint32_t length) {
  uint8_t sum = 0xFF;
  const uint8_t* p = static_cast<const uint8_t*>(payload);
  for (uint32_t i = 0; i < length; ++i) sum ^= p[i];
  return sum;
}

// Copies the callbacks, so the caller's struct may go away; null empties the slot. A client set
// while the session is online gets no attach call until the session next comes online.
void Tangler_SetControlClient(int32_t slot, const TANGLER_CONTROL_CLIENT* client) {
  if (slot < 0 || slot > 1) return;
  control_local::clients[slot] = client ? *client : TANGLER_CONTROL_CLIENT{};
}

void Tangler_SetOnlineServices(const TANGLER_ONLINE_SERVICES* services) {
  control_local::services = services ? *services : TANGLER_ONLINE_SERVICES{};
}
const TANGLER_ONLINE_SERVICES& Tangler_GetOnlineServices() { return control_local::services; }

void Tangler_SetSettingReader(TANGLER_SETTING_READER reader) { control_local::setting_reader = reader; }
// A setting of 0 counts as not set and gives the fallback, so a setting cannot ask for a time of
// zero.
float Tangler_GetFloatSetting(uint32_t key, float fallback) {
  if (!control_local::setting_reader) return fallback;
  const float v = control_local::setting_reader(key, fallback);
  return v == 0.0f ? fallback : v;
}

int32_t Tangler_IsInControlUpdate() { return control_local::update_depth > 0; }

const KZSOCKETADDRESS& Tangler_GetLocalAddress() { return control_local::local_address; }

KZSOCKETADDRESS Tangler_ParseAddressText(const char* text, uint32_t length) {
  // Blanks and line ends may stand between any two parts; the engine's
  // parser takes them only around the dots, so they go first.
  char kept[32];
  uint32_t n = 0;
  for (uint32_t i = 0; text && i < length && i < 31 && text[i]; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    kept[n++] = c;
  }
  kept[n] = 0;
  KZSOCKETADDRESS a;
  a.Parse(kept);
  return a;
}

void Tangler_LoadLocalAddress() {
  char text[64] = {};
  control_local::local_address = KZSOCKETADDRESS{};
  if (PlatformRegistry_ReadString(TANGLER_SETTINGS_KEY, "LocalAddress", text, sizeof text))
    control_local::local_address = Tangler_ParseAddressText(text, sizeof text);
}

int Tangler_GetControlKey(char key[CYPHERSTREAM_KEY_LENGTH]) {
  // One character more than key and terminator need, so that a value one too long still fails the
  // length test below. The key is copied out without a terminator.
  char text[CYPHERSTREAM_KEY_LENGTH + 2] = {};
  if (!PlatformRegistry_ReadString(TANGLER_SETTINGS_KEY, "ControlKey", text, sizeof text)) return 0;
  if (std::strlen(text) != CYPHERSTREAM_KEY_LENGTH) return 0;
  std::memcpy(key, text, CYPHERSTREAM_KEY_LENGTH);
  return 1;
}

// The file wins over the ControlHost setting, but only if it yields a non-zero address; otherwise
// the setting is tried. The file's port is optional, while a host name gets TANGLER_CONTROL_PORT.
// StartAttempt calls this anew each time, so a change takes effect at the next attempt.
KZSOCKETADDRESS Tangler_GetControlServerAddress() {
  KZFILEHANDLE handle;
  if (File_GetFileSystem().OpenForRead(&handle, u"tangler_win32dx.dbg")) {
    char text[32] = {};
    const uint32_t count = handle.size < 32 ? static_cast<uint32_t>(handle.size) : 32u;
    const int read = handle.Read(text, 0, count);
    handle.Close();
    if (read) {
      KZSOCKETADDRESS a = Tangler_ParseAddressText(text, count);
      if (a.address) {
        if (!a.port) a.port = TANGLER_CONTROL_PORT;
        return a;
      }
    }
  }
  char host[TANGLER_CONTROL_HOST_CHARS] = {};
  if (!PlatformRegistry_ReadString(TANGLER_SETTINGS_KEY, "ControlHost", host, sizeof host) || !host[0])
    return KZSOCKETADDRESS{};
  KZSOCKETADDRESS a = Util_ResolveHostName(host);
  if (!a.address) return KZSOCKETADDRESS{};
  a.port = TANGLER_CONTROL_PORT;
  return a;
}

float Tangler_RandomBetween(float low, float high) {
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetRandomGenerator().Next()));
  return low + r * (high - low);
}

// The record becomes the handler argument of channel 1, so it has to outlive that registration.
// With these values a quiet link sends every 15 seconds and is dropped after more than 30 without
// an incoming message.
void Tangler_InitKeepAlive(KZTANGLER::CONTROL_KEEPALIVE* record, KZTANGLER::CONTROL_SESSION* session) {
  record->session = session;
  record->send_countdown = 15.0f;
  record->receive_countdown = 30.0f;
  record->send_interval = 15.0f;
  record->receive_limit = 30.0f;
  if (session) session->SetHandler(1, &Tangler_OnKeepAliveMessage, record);
}

void Tangler_UpdateKeepAlive(KZTANGLER::CONTROL_KEEPALIVE* record, float elapsed_seconds) {
  record->send_countdown -= elapsed_seconds;
  record->receive_countdown -= elapsed_seconds;
  if (!record->session) return;
  // Tested before sending, since a link past its limit is closed and has nothing to send on. The 1
  // passed to Disconnect keeps the session enabled, so it reconnects.
  if (record->receive_countdown < 0.0f) {
    record->session->Disconnect(TANGLER_REASON_KEEPALIVE, 1);
    return;
  }
  if (record->send_countdown <= 0.0f) {
    record->session->SendMessage(1, 1, 0, 0, nullptr, 0);
    record->send_countdown = record->send_interval;
  }
}

int Tangler_OnKeepAliveMessage(const CONTROL_MESSAGE* message, void* record) {
  auto* k = static_cast<KZTANGLER::CONTROL_KEEPALIVE*>(record);
  if (message->kind == 1 && k) k->receive_countdown = k->receive_limit;
  return message->kind - 1;
}

const char* Tangler_GetControlStateName(int32_t state) {
  switch (state) {
    case TANGLER_CONTROL_STARTING: return "STARTING";
    case TANGLER_CONTROL_ONLINE: return "ONLINE";
    default: return "OFFLINE";
  }
}

namespace KZTANGLER {

void CONTROL_SESSION_INIT::Init() {
  if (session) session->Init();
}
void CONTROL_SESSION_UPDATE::Update() {
  if (session) session->Update();
}

PRIVATE_CONTROL_SESSION::PRIVATE_CONTROL_SESSION() {
  std::memset(receive_buffer, 0, sizeof receive_buffer);
  std::memset(send_buffer, 0, sizeof send_buffer);
  init_hook.session = this;
  update_hook.session = this;
}

PRIVATE_CONTROL_SESSION::~PRIVATE_CONTROL_SESSION() {
  if (last_reason == TANGLER_REASON_NONE) last_reason = TANGLER_REASON_SHUTDOWN;
  Tangler_StopCypherStream(&stream);
  control_local::ResetClients();
  state = TANGLER_CONTROL_OFFLINE;
  if (overlay_registered) Gfx_UnregisterDebugOverlay(&Tangler_DrawStatusOverlay);
  overlay_registered = 0;
  init_hook.Unlink();
  update_hook.Unlink();
}

void PRIVATE_CONTROL_SESSION::RegisterHooks() {
  KZLIBRARY::RegisterInitFunction(&init_hook, 0);
  KZLIBRARY::RegisterUpdateFunction(&update_hook, 0);
}

// The first reason is kept until Update is next online and clears it. An enabled_value of 0 holds
// the session offline until Enable is called.
void PRIVATE_CONTROL_SESSION::Disconnect(uint32_t reason, int32_t enabled_value) {
  if (last_reason == TANGLER_REASON_NONE) last_reason = reason;
  enabled = enabled_value;
  GoOffline();
}

int PRIVATE_CONTROL_SESSION::Enable() {
  // The delay is dropped only on a change from disabled, so repeated calls cannot cut a running
  // delay short.
  if (!enabled) {
    enabled = 1;
    reconnect_countdown = 0.0f;
  }
  return 1;
}

int PRIVATE_CONTROL_SESSION::SendMessage(uint8_t channel, uint8_t kind, uint8_t spare_a, uint8_t spare_b,
                                         const void* payload, uint32_t length) {
  if (length > TANGLER_CONTROL_BUFFER_BYTES - TANGLER_CONTROL_HEADER_BYTES || (length && !payload)) return 0;
  // Header and payload go in one write, so the ring takes both or neither.
  static uint8_t message[TANGLER_CONTROL_BUFFER_BYTES];
  const uint32_t total = length + TANGLER_CONTROL_HEADER_BYTES;
  const uint16_t protocol =
      control_local::services.get_protocol_number ? control_local::services.get_protocol_number() : 0;
  // Runs 1 to 254 and then starts over: 0 gives 1, 253 gives 254, 254 gives 1. It is stored only
  // after the write succeeds, so a refused message does not use up a number.
  const uint8_t next = static_cast<uint8_t>(sequence % 254 + 1);
  message[0] = static_cast<uint8_t>(total >> 24);
  message[1] = static_cast<uint8_t>(total >> 16);
  message[2] = static_cast<uint8_t>(total >> 8);
  message[3] = static_cast<uint8_t>(total);
  message[4] = static_cast<uint8_t>(protocol >> 8);
  message[5] = static_cast<uint8_t>(protocol);
  message[6] = spare_a;
  message[7] = next;
  message[8] = Tangler_ControlChecksum(payload, length);
  message[9] = channel;
  message[10] = kind;
  message[11] = spare_b;
  if (length) std::memcpy(message + TANGLER_CONTROL_HEADER_BYTES, payload, length);
  if (!Tangler_WriteCypherStream(&stream, message, total)) return 0;
  sequence = next;
  if (!length) keepalive.send_countdown = keepalive.send_interval;
  return 1;
}

// A new callback replaces the old one. BecomeOnline puts the keep-alive on channel 1 before it
// attaches the clients, so a client that takes channel 1 in its attach call displaces it.
void PRIVATE_CONTROL_SESSION::SetHandler(uint32_t channel, CONTROL_HANDLER callback, void* argument) {
  if (channel >= TANGLER_CONTROL_CHANNELS) return;
  handlers[channel].callback = callback;
  handlers[channel].argument = callback ? argument : nullptr;
}

void PRIVATE_CONTROL_SESSION::Init() {
  Util_StartSockets();
  Tangler_LoadLocalAddress();
  state = TANGLER_CONTROL_OFFLINE;
  control_local::ResetClients();
  if (!overlay_registered) {
    Gfx_RegisterDebugOverlay(&Tangler_DrawStatusOverlay, 1);
    overlay_registered = 1;
  }
  reconnect_base = 1.0f;
  reconnect_spread = 1.0f;
  reconnect_countdown = 0.0f;
  last_attempt_tick = Util_ReadTimer();
}

void PRIVATE_CONTROL_SESSION::GoOffline() {
  state = TANGLER_CONTROL_OFFLINE;
  Tangler_StopCypherStream(&stream);
  control_local::ResetClients();
}

void PRIVATE_CONTROL_SESSION::ReloadReconnectSettings() {
  reconnect_base = Tangler_GetFloatSetting(TANGLER_SETTING_RECONNECT_BASE, 1.0f);
  reconnect_spread = Tangler_GetFloatSetting(TANGLER_SETTING_RECONNECT_SPREAD, 1.0f);
}

void PRIVATE_CONTROL_SESSION::StartAttempt() {
  // Set before the address and key are checked, so an attempt that ends there waits as well
  // instead of repeating on each update.
  reconnect_countdown = reconnect_base + Tangler_RandomBetween(0.0f, reconnect_spread);
  last_attempt_tick = Util_ReadTimer();
  char key[CYPHERSTREAM_KEY_LENGTH];
  const KZSOCKETADDRESS address = Tangler_GetControlServerAddress();
  if (!address.address || !Tangler_GetControlKey(key)) return;  // nothing to reach: stays OFFLINE
  const uint64_t peer_id = control_local::services.get_peer_id ? control_local::services.get_peer_id() : 0;
  stream.local_address = control_local::local_address;
  Tangler_StartCypherStream(&stream, address, send_buffer, sizeof send_buffer, key, peer_id);
  std::memset(key, 0, sizeof key);
  state = TANGLER_CONTROL_STARTING;
}

void PRIVATE_CONTROL_SESSION::BecomeOnline() {
  state = TANGLER_CONTROL_ONLINE;
  sequence = 0;
  Tangler_InitKeepAlive(&keepalive, this);
  for (const TANGLER_CONTROL_CLIENT& c : control_local::clients)
    if (c.attach) c.attach(this);
  // Read after the attach calls, so the time they take is not charged to the keep-alive in the
  // first OnlineStep.
  last_update_tick = Util_ReadTimer();
  const GFX_DISPLAY_MODE* display = Gfx_GetDisplaySettings();
  int32_t controllers = 0;
  for (int32_t port = 0; port < 8; ++port) controllers += Controller_IsPortConnected(port) ? 1 : 0;
  const int32_t tmp_ready = File_GetFileSystem().FindDevice("TMP:"_kzhash) ? 1 : 0;
  TANGLER_LOG("KZTANGLER::PRIVATE_CONTROL_SESSION::Update", "TELEMETRY", "NumberOfControllers", tmp_ready,
              display ? display->width : 0, display ? display->height : 0, display ? display->wide : 0,
              controllers);
}

void PRIVATE_CONTROL_SESSION::OnlineStep(float elapsed) {
  Tangler_UpdateKeepAlive(&keepalive, elapsed);
  for (const TANGLER_CONTROL_CLIENT& c : control_local::clients)
    if (c.advance && state == TANGLER_CONTROL_ONLINE) c.advance(elapsed);
  // The keep-alive and the clients can end the connection from inside this step, so the state is
  // looked at again before anything is read.
  if (state != TANGLER_CONTROL_ONLINE || Tangler_GetCypherStreamState(&stream) == CYPHERSTREAM_CLOSED) {
    GoOffline();
    return;
  }
  const CONTROL_READER reader{&control_local::StreamAvailable, &control_local::StreamRead, &stream};
  if (HandleMessage(reader) < 0) GoOffline();
}

// Returns 0 when no full header has arrived, 1 when a message was consumed, handled or not, and -1
// when the stream can no longer be read in step, on which OnlineStep goes offline.
int PRIVATE_CONTROL_SESSION::HandleMessage(const CONTROL_READER& reader) {
  if (reader.available(reader.context) < TANGLER_CONTROL_HEADER_BYTES) return 0;
  read_timeout = Tangler_GetFloatSetting(TANGLER_SETTING_READ_TIMEOUT, 5.0f);
  reconnect_base = Tangler_GetFloatSetting(TANGLER_SETTING_RECONNECT_BASE, 1.0f);
  reconnect_spread = Tangler_GetFloatSetting(TANGLER_SETTING_RECONNECT_SPREAD, 1.0f);
  stream.seed_timeout = Tangler_GetFloatSetting(TANGLER_SETTING_SEED_TIMEOUT, CYPHERSTREAM_SEED_TIMEOUT);
  // Any message counts as a sign of life, not only those of the keep-alive channel.
  keepalive.receive_countdown = keepalive.receive_limit;
  uint8_t header[TANGLER_CONTROL_HEADER_BYTES];
  if (!reader.read(reader.context, header, TANGLER_CONTROL_HEADER_BYTES, 0.0f)) return -1;
  uint32_t total = 0;
  CONTROL_MESSAGE m = Tangler_ReadControlHeader(header, &total);
  // A total below the header's own size cannot be framed: the stream is
  // out of step from here on.
  if (total < TANGLER_CONTROL_HEADER_BYTES) return -1;
  const uint32_t length = total - TANGLER_CONTROL_HEADER_BYTES;
  // Too long to hold, so it is read and thrown away in buffer-sized pieces: the next header then
  // starts where it is expected. Two and a half buffers take three reads.
  if (length > TANGLER_CONTROL_BUFFER_BYTES) {
    for (uint32_t left = length; left;) {
      const uint32_t piece = left < TANGLER_CONTROL_BUFFER_BYTES ? left : TANGLER_CONTROL_BUFFER_BYTES;
      if (!reader.read(reader.context, receive_buffer, piece, read_timeout)) return -1;
      left -= piece;
    }
    return 1;
  }
  if (length && !reader.read(reader.context, receive_buffer, length, read_timeout)) return -1;
  m.length = length;
  // Points into the one receive buffer, which later messages overwrite, so a handler must copy
  // what it wants to keep and go by length.
  m.payload = receive_buffer;
  if (m.channel < TANGLER_CONTROL_CHANNELS && handlers[m.channel].callback)
    handlers[m.channel].callback(&m, handlers[m.channel].argument);
  return 1;
}

void PRIVATE_CONTROL_SESSION::Update() {
  struct DEPTH {
    DEPTH() { ++control_local::update_depth; }
    ~DEPTH() { --control_local::update_depth; }
  } depth;
  update_thread[0] = KZTHREAD_PLATFORM::GetCurrentThreadId();
  update_thread[1] = 0;
  SetPrivateAddress(control_local::local_address);
  if (!IsAvailable()) {
    if (state != TANGLER_CONTROL_OFFLINE) GoOffline();
    return;
  }
  const uint64_t now = Util_ReadTimer();
  if (state == TANGLER_CONTROL_OFFLINE) {
    if (!enabled) return;
    // Time is counted from the last attempt, connecting time included. With 1.5 seconds left, an
    // attempt that closes after 4 gives -2.5, so the next one starts in the first offline update.
    reconnect_countdown -= control_local::SecondsSince(last_attempt_tick, now);
    last_attempt_tick = now;
    if (reconnect_countdown > 0.0f) {
      // Nothing to do while the stream is closed.
      if (Tangler_GetCypherStreamState(&stream) == CYPHERSTREAM_CLOSED) GoOffline();
      return;
    }
    StartAttempt();
    if (state != TANGLER_CONTROL_STARTING) return;
  }
  if (state == TANGLER_CONTROL_STARTING) {
    const int32_t s = Tangler_GetCypherStreamState(&stream);
    if (s == CYPHERSTREAM_CONNECTING) return;
    if (s == CYPHERSTREAM_CLOSED) {
      GoOffline();
      // HandleMessage reloads these only when messages arrive, so a failed attempt has to do it
      // itself.
      ReloadReconnectSettings();
      return;
    }
    BecomeOnline();
  }
  // Reached only when online, so the reason for a lost connection stays readable through the
  // attempts that follow.
  last_reason = TANGLER_REASON_NONE;
  if (Tangler_GetCypherStreamState(&stream) == CYPHERSTREAM_CLOSED) {
    GoOffline();
    return;
  }
  const uint64_t tick = Util_ReadTimer();
  const float elapsed = control_local::SecondsSince(last_update_tick, tick);
  last_update_tick = tick;
  OnlineStep(elapsed);
}

}  // namespace KZTANGLER

KZTANGLER::PRIVATE_CONTROL_SESSION& Tangler_GetControlSession() {
  static KZTANGLER::PRIVATE_CONTROL_SESSION session;
  return session;
}
// Getting the session builds it first, and its constructor sets the hook's session pointer,
// without which the hook would do nothing.
void Tangler_RegisterControlSessionInit() { KZLIBRARY::RegisterInitFunction(&Tangler_GetControlSession().init_hook, 0); }
void Tangler_RegisterControlSessionUpdate() {
  KZLIBRARY::RegisterUpdateFunction(&Tangler_GetControlSession().update_hook, 0);
}
