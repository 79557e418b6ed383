// TEMPORARY: stand-ins until the hash, pipe and hook modules land on main.
#pragma once
#include <cstdint>
#if __has_include("engine/hash/name_hash.h")
#include "engine/hash/name_hash.h"
#else
// TEMPORARY stand-in until the name hash lands on main.
constexpr int32_t KZHASH_NO_LIMIT = 0x7FFFFFFF;
inline uint32_t Util_HashString(const char* t, int32_t) {
  if (!t || !t[0]) return 0;
  uint32_t s = 0xFFFFFFFFu;
  for (; *t; ++t) {
    s ^= static_cast<uint8_t>(*t);
    for (int k = 0; k < 8; ++k) s = (s & 1) ? (s >> 1) ^ 0xEDB88320u : s >> 1;
  }
  return ~s;
}
inline uint32_t Util_HashWideString(const char16_t* t, int32_t maximum) {
  if (!t || !t[0] || maximum <= 0) return 0;
  uint32_t s = 0xFFFFFFFFu;
  auto feed = [&](uint8_t b) {
    s ^= b;
    for (int k = 0; k < 8; ++k) s = (s & 1) ? (s >> 1) ^ 0xEDB88320u : s >> 1;
  };
  for (int32_t i = 0; i < maximum && t[i]; ++i) {
    if (t[i] < 256) feed(static_cast<uint8_t>(t[i]));
    else { feed(static_cast<uint8_t>(t[i])); feed(static_cast<uint8_t>(t[i] >> 8)); }
  }
  return ~s;
}
#endif
#if __has_include("engine/text/pipe.h")
#include "engine/text/pipe.h"
#else
// TEMPORARY stand-in until the output pipes land on main.
class KZSTRINGBUFFER {
 public:
  KZSTRINGBUFFER(char* b, int32_t c) : n_(b), cap_(c) { if (c > 0) b[0] = 0; }
  KZSTRINGBUFFER(char16_t* b, int32_t c) : w_(b), cap_(c) { if (c > 0) b[0] = 0; }
  virtual ~KZSTRINGBUFFER() = default;
  KZSTRINGBUFFER& WriteNarrowText(const char* t) {
    for (; t && *t; ++t) Put(static_cast<uint8_t>(*t));
    return *this;
  }
  KZSTRINGBUFFER& WriteWideText(const char16_t* t) {
    for (; t && *t; ++t) Put(*t);
    return *this;
  }
  char16_t* WideBuffer() { return w_; }
  char* NarrowBuffer() { return n_; }
  int32_t Length() const { return len_; }
  bool Overflowed() const { return over_; }

 private:
  void Put(char16_t c) {
    if (len_ + 1 >= cap_) { over_ = true; return; }
    if (w_) { w_[len_++] = c; w_[len_] = 0; } else { n_[len_++] = static_cast<char>(c); n_[len_] = 0; }
  }
  char* n_ = nullptr;
  char16_t* w_ = nullptr;
  int32_t cap_ = 0, len_ = 0;
  bool over_ = false;
};
class KZFILEHANDLE_OUTPUT {
 public:
  virtual uint64_t GetPosition() const = 0;
  virtual int Write(const void* buffer, uint64_t offset, uint32_t count) = 0;
 protected:
  ~KZFILEHANDLE_OUTPUT() = default;
};
#endif

#if __has_include("engine/core/hooks.h")
#include "engine/core/hooks.h"
#else
namespace KZLIBRARY {
class INIT_FUNCTION {
 public:
  virtual void Init() = 0;
  virtual ~INIT_FUNCTION() = default;
};
inline INIT_FUNCTION* RegisterInitFunction(INIT_FUNCTION* hook, int32_t) { return hook; }
}  // namespace KZLIBRARY
#endif
