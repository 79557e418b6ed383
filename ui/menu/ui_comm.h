// The UI-editor link: an editor on this machine uploads and replaces
// element trees, loads UI packages, shows, hides, parks and renames trees,
// sets element values, sends element events, changes the runtime's flags
// and time scale, and asks for values and the displayed trees.
//
// Commands arrive on TCP port 7626, replies leave on 7636, each frame a
// 12-byte header {marker 0x35F5D8FB, version 1, payload length, command
// hash} and its payload, little-endian. A thread per port accepts one
// connection at a time; the command thread only fills a 65,536-byte ring,
// and the main thread runs every complete frame once per frame before the
// UI runtime's update.
//
// A listening command port is an open door, so the link starts only when
// the environment variable KZ_UI_EDITOR is set, listens on 127.0.0.1 only
// and drops any peer that is not 127.0.0.1. A frame shorter than the
// fields its command reads is skipped; package paths open through the file
// devices, whose path rules apply. The window-embedding command has no
// counterpart with this platform layer: it is answered by changing nothing.
#pragma once
#include <cstdint>

#include "engine/thread/thread.h"

class KZUIDYNAMICCONTEXT;
struct KZSOCKETADDRESS;

constexpr uint32_t KZUICOMM_MARKER = 0x35F5D8FBu;
constexpr uint16_t KZUICOMM_COMMAND_PORT = 7626;
constexpr uint16_t KZUICOMM_REPLY_PORT = 7636;
constexpr uint32_t KZUICOMM_RING_BYTES = 65536;
constexpr uint32_t KZUICOMM_HEADER_BYTES = 12;
constexpr const char* KZUICOMM_ENVIRONMENT_VARIABLE = "KZ_UI_EDITOR";

// The strings the editor stored into element values (UI heap), sorted by
// address; adding one already there changes nothing, removing one frees it.
// The array doubles when full (2 at least), halves when at most half is used
// and more than 2 remain, and is freed when empty. Main thread only.
class KZUICOMM_STRING_SET {
 public:
  void Add(const char16_t* s);
  void Remove(const char16_t* s);
  int32_t Contains(const char16_t* s) const;
  int32_t Count() const { return count; }
  int32_t Capacity() const { return capacity; }

 private:
  int32_t Find(const char16_t* s) const;  // index, or -(insertion point) - 1
  void Resize(int32_t to);
  const char16_t** items = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
};

// The command port's thread: accepts one connection at a time and fills the
// receive ring. The reply port's thread: accepts one connection and closes it
// when the command connection drops.
class KZUICOMM_THREAD final : public KZTHREAD {
 public:
  uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
};
class KZUICOMM_THREAD_OUT final : public KZTHREAD {
 public:
  uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
};

namespace KZUICOMM {
// Once, at start-up: makes the link's context; starts the threads only
// when KZ_UI_EDITOR is set. Later calls only count.
void InitModule();
// Starts both threads whatever the environment says; 1 when running.
// Other ports than 7626 and 7636 (0: any free one) serve tests that run
// side by side.
int32_t Start(uint16_t command_port = KZUICOMM_COMMAND_PORT, uint16_t reply_port = KZUICOMM_REPLY_PORT);
// The ports the threads listen on, 0 until they listen.
uint16_t CommandPort();
uint16_t ReplyPort();
// Ends both threads and closes their streams (tests and shutdown).
void Stop();
// The per-frame pump.
void ProcessCommands();
int32_t SendFrame(uint32_t command, uint32_t length, const void* payload);
int32_t SendBytes(uint32_t length, const void* data);
// Puts received bytes into the ring as the command thread does; returns
// how many fitted.
uint32_t FeedBytes(const void* bytes, uint32_t length);
// Bytes received and not yet parsed.
uint32_t BufferedBytes();
// Forgets a pending header and empties the ring.
void ResetRing();
int32_t IsPeerAllowed(const KZSOCKETADDRESS& peer);
int32_t IsCommandLinkLive();
int32_t IsReplyLinkLive();
// Connections the command port accepted and then dropped for their peer.
int32_t RefusedPeerCount();
KZUIDYNAMICCONTEXT* GetLinkContext();
}  // namespace KZUICOMM
