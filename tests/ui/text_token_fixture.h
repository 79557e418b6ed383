// Helpers of the token and writer tests: names that read back as a given
// name hash, and a recording string table whose texts write their own hash
// and arguments, so a test sees which text a writer chose and with what.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "tools/localize/localize_writer.h"

namespace text_token_fixture {

// A token name (upper-case, no ':' or '}') whose name hash is the given one:
// three prefix letters and four bytes solved backwards through the CRC.
inline std::u16string TokenName(uint32_t hash) {
  const auto& table = KZCRC32_TABLE.entry;
  uint8_t by_top[256];
  for (int i = 0; i < 256; ++i) by_top[table[i] >> 24] = static_cast<uint8_t>(i);
  auto ok = [](uint32_t c) { return c >= 0x20 && c < 0x7F && c != ':' && c != '}' && c != '{' && !(c >= 'a' && c <= 'z'); };
  for (uint32_t a = 'A'; a <= 'Z'; ++a)
    for (uint32_t b = 'A'; b <= 'Z'; ++b)
      for (uint32_t c3 = 'A'; c3 <= 'Z'; ++c3) {
      uint32_t s = 0xFFFFFFFFu;
      for (uint32_t c : {a, b, c3}) s = (s >> 8) ^ table[(s ^ c) & 0xFF];
      uint32_t r = ~hash;
      for (int k = 0; k < 4; ++k) {
        const uint8_t idx = by_top[r >> 24];
        r = ((r ^ table[idx]) << 8) | idx;
      }
      const uint32_t bytes = r ^ s;
      std::u16string name{static_cast<char16_t>(a), static_cast<char16_t>(b), static_cast<char16_t>(c3)};
      bool good = true;
      for (int k = 0; k < 4 && good; ++k) {
        const uint32_t c = (bytes >> (8 * k)) & 0xFF;
        good = ok(c);
        name += static_cast<char16_t>(c);
      }
      if (good && Util_HashWideStringUpper(name.c_str(), 64) == hash) return name;
    }
  ADD_FAILURE() << "no name for " << std::hex << hash;
  return u"";
}

// "N1:N2:...}" for the hashes (0 is an empty part).
inline std::u16string Rest(std::initializer_list<uint32_t> hashes) {
  std::u16string out;
  bool first = true;
  for (uint32_t h : hashes) {
    if (!first) out += u':';
    first = false;
    if (h) out += TokenName(h);
  }
  return out + u'}';
}

inline std::u16string Hex(uint32_t h) {
  char text[12];
  std::snprintf(text, sizeof text, "%08X", h);
  return std::u16string(text, text + 8);
}

// The expected record of a text: "HASH" or "HASH(a,b,...)".
inline std::u16string Rec(uint32_t h, std::initializer_list<std::u16string> args = {}) {
  std::u16string out = Hex(h);
  if (args.size() == 0) return out;
  out += u'(';
  bool first = true;
  for (const auto& a : args) {
    if (!first) out += u',';
    first = false;
    out += a;
  }
  return out + u')';
}

struct RECORDED_TEXT {
  uint32_t hash;
  int32_t arguments;
};

// Binds a table holding each text as its record; the one-argument text
// 0xC871649E is written "<{0}>". Extra texts are bound as they are given.
class RECORDING_TEXTS {
 public:
  void Bind(std::initializer_list<RECORDED_TEXT> texts, std::vector<LOCALIZE_WRITER_TEXT> extra = {}) {
    std::vector<LOCALIZE_WRITER_TEXT> all = std::move(extra);
    all.push_back({0xC871649Eu, u"<{0}>"});
    for (const RECORDED_TEXT& t : texts) {
      std::u16string text = Hex(t.hash);
      if (t.arguments) {
        text += u'(';
        for (int32_t i = 0; i < t.arguments; ++i) {
          if (i) text += u',';
          text += u'{';
          text += static_cast<char16_t>(u'0' + i);
          text += u'}';
        }
        text += u')';
      }
      all.push_back({t.hash, text});
    }
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(all, &table));
    pages_ = static_cast<int64_t>((table.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE);
    block_ = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE * pages_, 1));
    ASSERT_NE(block_, nullptr);
    std::memcpy(block_, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block_, static_cast<uint32_t>(table.size())), 1);
  }
  void Unbind() {
    if (!block_) return;
    Util_GetLocalize().UnbindTable(block_);
    Window_FreePages(block_, KZWINDOW_GRANULE * pages_);
    block_ = nullptr;
  }
  ~RECORDING_TEXTS() { Unbind(); }

 private:
  uint8_t* block_ = nullptr;
  int64_t pages_ = 1;
};

// What a writer or expander wrote.
template <typename F>
std::u16string Written(F&& write) {
  char16_t out[512];
  KZSTRINGBUFFER pipe(out, 512);
  write(&pipe);
  return std::u16string(out, pipe.Length());
}

}  // namespace text_token_fixture
