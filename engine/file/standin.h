// TEMPORARY: stand-ins until the hash, pipe and hook modules land on main.
#pragma once
#include <cstdint>
#include "engine/hash/name_hash.h"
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
