// A debug server inside the test process, on 127.0.0.1 and an ephemeral
// port: answers hello, goodbye and text requests (texts by id, an error
// reply for unknown ids, an unexpected kind for one chosen id).
#pragma once
#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/debug_client.h"
#include "engine/net/socket.h"
#include "engine/util/byte_order.h"

class TEST_DEBUG_SERVER {
 public:
  static constexpr uint32_t kUnexpectedKind = 0x11223344u;

  ~TEST_DEBUG_SERVER() { Stop(); }

  bool Start() {
    if (listener.OpenListener(0) != KZSOCKET_OK) return false;
    thread = std::thread([this] { Run(); });
    return true;
  }
  void Stop() {
    stop = true;
    if (thread.joinable()) thread.join();
    listener.Release();
  }
  uint16_t Port() const { return listener.local_address.port; }
  std::string ConfigText() const { return ":" + std::to_string(Port()); }

  // Set before Start.
  std::map<uint32_t, std::u16string> texts;
  std::string error_text = "no text with that id";
  uint32_t unexpected_id = 0xFFFFFFFFu;

  // The next request is met by closing the connection without a reply.
  std::atomic<bool> drop_next{false};

  std::atomic<int> connections{0}, hellos{0}, goodbyes{0}, text_requests{0};
  std::atomic<uint32_t> hello_magic{0}, configuration_hash{0};

 private:
  static int StopRequested(uintptr_t self, uint32_t, uint32_t) {
    return reinterpret_cast<TEST_DEBUG_SERVER*>(self)->stop.load();
  }

  bool Receive(KZSOCKETSTREAM& conn, void* buffer, uint32_t size) {
    return size == 0 ||
           conn.ReceiveAll(buffer, size, StopRequested, reinterpret_cast<uintptr_t>(this), 0.0f, 0.1f) ==
               KZSOCKET_OK;
  }

  void Reply(KZSOCKETSTREAM& conn, uint32_t kind, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> message(8);
    Util_StoreBigEndian32(message.data(), kind);
    Util_StoreBigEndian32(message.data() + 4, static_cast<uint32_t>(body.size()));
    message.insert(message.end(), body.begin(), body.end());
    conn.SendAll(message.data(), static_cast<uint32_t>(message.size()), nullptr, 0, 0.0f);
  }

  void Serve(KZSOCKETSTREAM& conn) {
    while (!stop) {
      uint8_t header[8];
      if (!Receive(conn, header, 8)) return;
      const uint32_t kind = Util_LoadBigEndian32(header), length = Util_LoadBigEndian32(header + 4);
      std::vector<uint8_t> body(length);
      if (!Receive(conn, body.data(), length)) return;
      if (drop_next.exchange(false)) {
        conn.Close(0.0f);
        return;
      }
      if (kind == KZDEBUGMSG_HELLO && length == 8) {
        hello_magic = Util_LoadBigEndian32(body.data());
        configuration_hash = Util_LoadBigEndian32(body.data() + 4);
        ++hellos;
        Reply(conn, KZDEBUGMSG_HELLO_ACCEPTED, {1, 2, 3, 4});  // a body the client skips
      } else if (kind == KZDEBUGMSG_GOODBYE) {
        ++goodbyes;
        Reply(conn, KZDEBUGMSG_GOODBYE, {});
      } else if (kind == KZDEBUGMSG_TEXT && length == 8) {
        ++text_requests;
        const uint32_t id = Util_LoadBigEndian32(body.data());
        auto found = texts.find(id);
        if (id == unexpected_id) {
          Reply(conn, kUnexpectedKind, {9, 9, 9, 9, 9});
        } else if (found != texts.end()) {
          std::vector<uint8_t> text;
          for (char16_t c : found->second) {
            text.push_back(static_cast<uint8_t>(c >> 8));
            text.push_back(static_cast<uint8_t>(c));
          }
          Reply(conn, KZDEBUGMSG_TEXT, text);
        } else {
          Reply(conn, KZDEBUGMSG_ERROR, std::vector<uint8_t>(error_text.begin(), error_text.end()));
        }
      } else {
        const char* what = "unknown request";
        Reply(conn, KZDEBUGMSG_ERROR, std::vector<uint8_t>(what, what + std::strlen(what)));
      }
    }
  }

  void Run() {
    while (!stop) {
      KZSOCKETSTREAM conn;
      if (listener.Accept(&conn, 0.1f) != KZSOCKET_OK) continue;
      ++connections;
      Serve(conn);
    }
  }

  KZSOCKETSTREAM listener;
  std::thread thread;
  std::atomic<bool> stop{false};
};

// A text request for id, asking for at most characters.
inline std::vector<uint8_t> MakeTextRequest(uint32_t id, uint32_t characters) {
  std::vector<uint8_t> m(16);
  Util_StoreBigEndian32(m.data(), KZDEBUGMSG_TEXT);
  Util_StoreBigEndian32(m.data() + 4, 8);
  Util_StoreBigEndian32(m.data() + 8, id);
  Util_StoreBigEndian32(m.data() + 12, characters);
  return m;
}
