// A web service on a loopback port for the service-request tests: accepts
// connections on its own thread, reads one request each (the header up to
// its empty line, then Content-Length bytes), deciphers and reads its field
// list, and answers as told: a sound reply with a RESULT field, or one of
// the broken replies a hostile server might send. Every wait is bounded.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/blowfish.h"
#include "engine/net/socket.h"
#include "net/fields/field_list.h"
#include "net/service/service.h"

namespace loopback_service {

constexpr char kKey[] = "0123456789abcdefghijklmnopqrstuv";  // 32 characters

enum REPLY {
  SOUND,            // RESULT "SUCCESS" and ECHO = the request's count of fields
  FAILED_RESULT,    // a sound reply whose RESULT is "FAILED"
  NO_HEADER_END,    // 2100 bytes without an empty line
  NO_LENGTH,        // no Content-Length header
  TOO_BIG,          // Content-Length 4294967296
  TOO_SMALL,        // Content-Length 8
  CUT_SHORT,        // promises 64 bytes, sends 16 and closes
  NOT_BLOCKS,       // Content-Length 20
  LOWER_CASE,       // "content-length:24", no space
  SPLIT_HEADER,     // a sound reply whose header comes in three pieces
  BAD_OFFSET,       // a body whose binary field points past its data
  CLOSE_AT_ONCE,    // closes without a byte
};

struct SEEN {
  std::string request_line;
  std::string header;
  std::vector<uint8_t> body;  // deciphered
  uint32_t field_count = 0;
  std::vector<uint8_t> file;  // the FILE field's bytes
  int32_t read_result = -1;
};

class SERVER {
 public:
  SERVER() {
    Util_StartSockets();
    EXPECT_EQ(listener_.OpenListener(0), KZSOCKET_OK);
    port_ = listener_.local_address.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~SERVER() {
    stop_.store(1);
    listener_.Interrupt();
    thread_.join();
    listener_.Release();
  }
  uint16_t Port() const { return port_; }
  void Answer(REPLY reply) { reply_.store(reply); }
  // Bytes a sound reply carries as its FILE field (none when empty).
  void AnswerFile(std::vector<uint8_t> file) {
    std::lock_guard<std::mutex> lock(file_mutex_);
    file_ = std::move(file);
  }
  int Served() const { return served_.load(); }
  SEEN Last() {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_;
  }

  // Fills a service record as discovery would: this server's address, its
  // key, service id 1 and the path "/svc" under the path key UPLOAD.
  void Describe(KZTANGLER::SERVICE* service) const {
    service->service_address = KZSOCKETADDRESS{KZSOCKET_LOOPBACK, port_, 0};
    service->host_address = KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0};
    service->service_id = 1;
    std::memcpy(service->key, kKey, 32);
    Tangler_ClearFieldList(&service->directory);
    Tangler_AddStringField(&service->directory, "UPLOAD"_kzhash, "/svc", 0);
  }

 private:
  static bool ReadAll(KZSOCKETSTREAM& s, uint8_t* p, uint32_t n) {
    while (n) {
      uint32_t got = 0;
      if (s.Receive(p, n, &got, 5.0f, 0.0f) != KZSOCKET_OK || got == 0) return false;
      p += got;
      n -= got;
    }
    return true;
  }
  static void Send(KZSOCKETSTREAM& s, const std::string& text) {
    s.SendAll(text.data(), static_cast<uint32_t>(text.size()), nullptr, 0, 5.0f);
  }
  static void SendBytes(KZSOCKETSTREAM& s, const std::vector<uint8_t>& bytes) {
    s.SendAll(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, 0, 5.0f);
  }

  std::vector<uint8_t> Body(REPLY reply, uint32_t echo) {
    FIELD_ENTRY entries[8];
    std::vector<uint8_t> file;
    {
      std::lock_guard<std::mutex> lock(file_mutex_);
      file = file_;
    }
    std::vector<uint8_t> data(256 + file.size());
    FIELD_LIST list;
    Tangler_InitFieldList(&list, entries, 8, data.data(), static_cast<uint32_t>(data.size()));
    Tangler_AddIntField(&list, FIELD_RESULT,
                        static_cast<int32_t>(reply == FAILED_RESULT ? "FAILED"_kzhash : TANGLER_RESULT_SUCCESS), 0);
    Tangler_AddIntField(&list, "ECHO"_kzhash, static_cast<int32_t>(echo), 0);
    if (!file.empty() && reply == SOUND)
      Tangler_AddBinaryField(&list, FIELD_FILE, file.data(), static_cast<uint32_t>(file.size()), 0);
    const uint32_t room = static_cast<uint32_t>(512 + file.size());
    std::vector<uint8_t> body(room);
    body.resize(Tangler_WriteFieldList(&list, body.data(), room));
    if (reply == BAD_OFFSET) {
      // A third entry naming bytes past the data: the table grows by one.
      std::vector<uint8_t> grown(body.begin(), body.begin() + 32);
      const uint8_t bad[16] = {0, 0, 0, 9, 0x36, 0x18, 0x2e, 0x83, 0, 0, 1, 0, 0, 0, 0, 4};
      grown.insert(grown.end(), bad, bad + 16);
      grown.resize(grown.size() + 16, 0);
      body = grown;
    }
    KZBLOWFISH_CONTEXT cipher;
    File_BlowfishSetKey(&cipher, kKey, 32);
    File_BlowfishEncipher(&cipher, body.data(), body.size(), body.data(), body.size());
    return body;
  }

  void Serve() {
    while (!stop_.load()) {
      KZSOCKETSTREAM client;
      if (listener_.Accept(&client, 0.2f) != KZSOCKET_OK) continue;
      std::string header;
      uint8_t c = 0;
      while (header.size() < 4096 && (header.size() < 4 || header.compare(header.size() - 4, 4, "\r\n\r\n") != 0)) {
        if (!ReadAll(client, &c, 1)) break;
        header.push_back(static_cast<char>(c));
      }
      SEEN seen;
      seen.request_line = header.substr(0, header.find("\r\n"));
      seen.header = header;
      const size_t at = header.find("Content-Length: ");
      const uint32_t length = at == std::string::npos ? 0 : static_cast<uint32_t>(std::stoul(header.substr(at + 16)));
      std::vector<uint8_t> body(length);
      if (!body.empty() && !ReadAll(client, body.data(), length)) body.clear();
      KZBLOWFISH_CONTEXT cipher;
      File_BlowfishSetKey(&cipher, kKey, 32);
      File_BlowfishDecipher(&cipher, body.data(), body.data(), body.size());
      seen.body = body;
      FIELD_ENTRY entries[32];
      std::vector<uint8_t> data(65536);
      FIELD_LIST list;
      Tangler_InitFieldList(&list, entries, 32, data.data(), static_cast<uint32_t>(data.size()));
      std::vector<uint8_t> copy = body;
      seen.read_result = Tangler_ReadFieldList(&list, copy.data(), static_cast<uint32_t>(copy.size()));
      seen.field_count = list.count;
      const void* file = nullptr;
      uint32_t file_length = 0;
      if (Tangler_GetBinaryFieldAndSize(&list, FIELD_FILE, &file, &file_length))
        seen.file.assign(static_cast<const uint8_t*>(file), static_cast<const uint8_t*>(file) + file_length);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        last_ = seen;
      }
      // Counted before the reply goes out: a client that has its reply
      // finds the request counted.
      served_.fetch_add(1);
      const REPLY reply = static_cast<REPLY>(reply_.load());
      const std::vector<uint8_t> out = Body(reply, list.count);
      const std::string n = std::to_string(out.size());
      switch (reply) {
        case SOUND:
        case FAILED_RESULT:
        case BAD_OFFSET:
          Send(client, "HTTP/1.1 200 OK\r\nContent-Length: " + n + "\r\n\r\n");
          SendBytes(client, out);
          break;
        case SPLIT_HEADER:
          Send(client, "HTTP/1.1 200 OK\r\nConte");
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          Send(client, "nt-Length: " + n + "\r\n\r");
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          Send(client, "\n");
          SendBytes(client, out);
          break;
        case LOWER_CASE: Send(client, "HTTP/1.1 200 OK\r\ncontent-length:" + n + "\r\n\r\n"); SendBytes(client, out); break;
        case NO_HEADER_END: Send(client, std::string(2100, 'x')); break;
        case NO_LENGTH: Send(client, "HTTP/1.1 200 OK\r\n\r\n"); SendBytes(client, out); break;
        case TOO_BIG: Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\n"); break;
        case TOO_SMALL: Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n12345678"); break;
        case CUT_SHORT: Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n0123456789abcdef"); break;
        case NOT_BLOCKS: Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n01234567890123456789"); break;
        case CLOSE_AT_ONCE: break;
      }
      client.Close(0.0f);
    }
  }

  KZSOCKETSTREAM listener_;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<int> stop_{0};
  std::atomic<int> reply_{SOUND};
  std::mutex file_mutex_;
  std::vector<uint8_t> file_;
  std::atomic<int> served_{0};
  std::mutex mutex_;
  SEEN last_;
};

}  // namespace loopback_service
