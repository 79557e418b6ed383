#include "net/fields/field_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace field_list_test {
namespace {

struct LIST {
  FIELD_ENTRY entries[32];
  uint8_t data[512];
  FIELD_LIST list;
  LIST(uint32_t capacity = 32, uint32_t data_size = 512) {
    Tangler_InitFieldList(&list, entries, capacity, data, data_size);
  }
};

std::vector<uint8_t> Write(const FIELD_LIST& list, uint32_t size = 2048) {
  std::vector<uint8_t> out(size, 0xEE);
  out.resize(Tangler_WriteFieldList(&list, out.data(), size));
  return out;
}

}  // namespace

TEST(FieldList, WireFormOfTheEdgeCases) {
  LIST empty;
  EXPECT_EQ(Write(empty.list), std::vector<uint8_t>(16, 0)) << "one zero entry, no data";

  LIST text;
  ASSERT_EQ(Tangler_AddString16Field(&text.list, 0x11, u"AB", 0), 1);
  std::vector<uint8_t> body = Write(text.list);
  ASSERT_EQ(body.size(), 40u);  // two entries, six data bytes, padded to 8
  const std::vector<uint8_t> letters(body.begin() + 32, body.begin() + 38);
  EXPECT_EQ(letters, (std::vector<uint8_t>{0x00, 0x41, 0x00, 0x42, 0x00, 0x00}));
  LIST back;
  ASSERT_EQ(Tangler_ReadFieldList(&back.list, body.data(), static_cast<uint32_t>(body.size())), 1);
  const char16_t* read = reinterpret_cast<const char16_t*>(Tangler_GetStringField(&back.list, 0x11));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::u16string(read), u"AB");
  EXPECT_EQ(Tangler_GetFieldType(&back.list, 0x11), FIELD_TAG_STRING16);

  LIST wide;
  Tangler_AddMessageField(&wide.list, 0x22, 0x0102030405060708ull, 0);
  body = Write(wide.list);
  EXPECT_EQ(std::vector<uint8_t>(body.begin() + 8, body.begin() + 16),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(FieldList, EveryKindRoundTripsAndDuplicatesAreKeptFirstOneAnswering) {
  LIST a;
  Tangler_AddIntField(&a.list, 1, -7, 0);
  Tangler_AddBoolField(&a.list, 2, 1, 0);
  Tangler_AddF32Field(&a.list, 3, 2.5f, 0);
  Tangler_AddMessageField(&a.list, 4, 1ull << 40, 0);
  Tangler_AddAddressField(&a.list, 5, KZSOCKETADDRESS{0x7F000001u, 8080, 3}, 0);
  Tangler_AddStringField(&a.list, 6, "hello", 0);
  const uint8_t bytes[3] = {9, 8, 7};
  Tangler_AddBinaryField(&a.list, 7, bytes, 3, 0);
  Tangler_AddIntField(&a.list, 1, 99, 1);  // a second field of the same name
  std::vector<uint8_t> body = Write(a.list);
  LIST b;
  ASSERT_EQ(Tangler_ReadFieldList(&b.list, body.data(), static_cast<uint32_t>(body.size())), 1);
  EXPECT_EQ(b.list.count, 8u);
  EXPECT_EQ(Tangler_GetIntField(&b.list, 1), -7);
  EXPECT_EQ(Tangler_GetBoolField(&b.list, 2), 1);
  EXPECT_EQ(Tangler_GetF32Field(&b.list, 3), 2.5f);
  EXPECT_EQ(Tangler_GetU64Field(&b.list, 4), 1ull << 40);
  EXPECT_EQ(Tangler_Get64BitField(&b.list, 4), 1ull << 40);
  EXPECT_EQ(Tangler_GetAddressField(&b.list, 5), (KZSOCKETADDRESS{0x7F000001u, 8080, 3}));
  EXPECT_STREQ(Tangler_GetStringField(&b.list, 6), "hello");
  const void* got = nullptr;
  uint32_t length = 0;
  ASSERT_EQ(Tangler_GetBinaryFieldAndSize(&b.list, 7, &got, &length), 1);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(std::memcmp(got, bytes, 3), 0);
  // Getters answer only their own kind.
  EXPECT_EQ(Tangler_GetIntField(&b.list, 2), 0);
  EXPECT_EQ(Tangler_GetU64Field(&b.list, 1), 0u);
  EXPECT_EQ(Tangler_GetStringField(&b.list, 7), nullptr);
  // Without keep-duplicates the old field goes first.
  Tangler_AddIntField(&b.list, 1, 5, 0);
  EXPECT_EQ(Tangler_GetIntField(&b.list, 1), 99) << "the first remaining field of that name";
}

TEST(FieldList, RemovingAByteFieldMovesTheLaterBytesDown) {
  LIST a;
  Tangler_AddStringField(&a.list, 1, "first", 0);
  Tangler_AddBinaryField(&a.list, 2, "xyz", 3, 0);
  Tangler_AddStringField(&a.list, 3, "third", 0);
  const uint8_t* cursor = a.list.cursor;
  ASSERT_EQ(Tangler_RemoveField(&a.list, 1), 1);
  EXPECT_EQ(a.list.cursor, cursor - 6);
  EXPECT_EQ(a.list.count, 2u);
  EXPECT_EQ(Tangler_FindField(&a.list, 2)->value.words[0], 0u);
  EXPECT_STREQ(Tangler_GetStringField(&a.list, 3), "third");
  EXPECT_EQ(Tangler_RemoveField(&a.list, 1), 0) << "absent";
}

TEST(FieldList, FullListsAndDataAreasRefuse) {
  LIST small(2, 8);
  EXPECT_EQ(Tangler_AddStringField(&small.list, 1, "too long", 0), 0) << "nine bytes into eight";
  EXPECT_EQ(small.list.count, 0u);
  EXPECT_EQ(Tangler_AddIntField(&small.list, 1, 1, 0), 1);
  EXPECT_EQ(Tangler_AddIntField(&small.list, 2, 2, 0), 1);
  EXPECT_EQ(Tangler_AddIntField(&small.list, 3, 3, 0), 0) << "capacity 2";
}

TEST(FieldList, MalformedBodiesKeepTheirSoundFields) {
  // Entry 1 is sound, entry 2 names bytes past the data area, entry 3 has
  // an unknown kind, entry 4 a text without terminator.
  std::vector<uint8_t> body(5 * 16 + 8, 0);
  auto entry = [&](int i, uint32_t name, uint32_t tag, uint32_t a, uint32_t b) {
    uint8_t* p = body.data() + i * 16;
    const uint32_t words[4] = {name, tag, a, b};
    for (int w = 0; w < 4; ++w)
      for (int k = 0; k < 4; ++k) p[w * 4 + k] = static_cast<uint8_t>(words[w] >> (24 - 8 * k));
  };
  entry(0, 1, FIELD_TAG_INT, 42, 0);
  entry(1, 2, FIELD_TAG_BINARY, 4, 100);
  entry(2, 3, 0x12345678, 0xAABBCCDD, 0x11223344);
  entry(3, 4, FIELD_TAG_STRING, 0, 0);
  std::memcpy(body.data() + 80, "nonulls!", 8);
  LIST a;
  EXPECT_EQ(Tangler_ReadFieldList(&a.list, body.data(), static_cast<uint32_t>(body.size())), 0);
  EXPECT_EQ(Tangler_GetIntField(&a.list, 1), 42);
  EXPECT_EQ(Tangler_FindField(&a.list, 2), nullptr);
  EXPECT_EQ(Tangler_GetU64Field(&a.list, 3), 0xAABBCCDD11223344ull) << "unknown kinds come in as U64";
  EXPECT_EQ(Tangler_FindField(&a.list, 4), nullptr);
  // A table that never ends, and one with more entries than the list holds.
  std::vector<uint8_t> open(32, 0xFF);
  EXPECT_EQ(Tangler_ReadFieldList(&a.list, open.data(), 32), 0);
  LIST tiny(1, 8);
  entry(1, 2, FIELD_TAG_INT, 1, 0);
  EXPECT_EQ(Tangler_ReadFieldList(&tiny.list, body.data(), static_cast<uint32_t>(body.size())), 0);
  EXPECT_EQ(tiny.list.count, 0u);
}

TEST(FieldList, RandomEditsMatchAByteModelOfTheBody) {
  // The model: fields in order, each with its kind and value bytes; the
  // expected body is built independently from it.
  struct FIELD {
    uint32_t name, tag;
    std::vector<uint8_t> bytes;  // byte kinds: the data; others: 8 value bytes on the wire
  };
  std::mt19937 rng(1234);
  for (int round = 0; round < 200; ++round) {
    LIST a;
    std::vector<FIELD> model;
    for (int op = 0; op < 40; ++op) {
      const uint32_t name = 1 + rng() % 12;
      if (rng() % 4 == 0) {
        const int removed = Tangler_RemoveField(&a.list, name);
        auto it = std::find_if(model.begin(), model.end(), [&](const FIELD& f) { return f.name == name; });
        EXPECT_EQ(removed, it != model.end());
        if (it != model.end()) model.erase(it);
        continue;
      }
      const bool keep = rng() % 2;
      FIELD f{name, 0, {}};
      int added = 0;
      if (!keep) {
        auto it = std::find_if(model.begin(), model.end(), [&](const FIELD& g) { return g.name == name; });
        if (it != model.end()) model.erase(it);
      }
      if (rng() % 2) {
        std::string text(rng() % 9, 'a' + static_cast<char>(rng() % 26));
        f.tag = FIELD_TAG_STRING;
        f.bytes.assign(text.begin(), text.end());
        f.bytes.push_back(0);
        added = Tangler_AddStringField(&a.list, name, text.c_str(), keep);
      } else {
        const uint32_t v = rng();
        f.tag = FIELD_TAG_INT;
        f.bytes = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                   static_cast<uint8_t>(v), 0, 0, 0, 0};
        added = Tangler_AddIntField(&a.list, name, static_cast<int32_t>(v), keep);
      }
      if (added) model.push_back(f);
    }
    std::vector<uint8_t> expected;
    std::vector<uint8_t> data;
    auto put32 = [&](uint32_t v) {
      for (int k = 0; k < 4; ++k) expected.push_back(static_cast<uint8_t>(v >> (24 - 8 * k)));
    };
    for (const FIELD& f : model) {
      put32(f.name);
      put32(f.tag);
      if (f.tag == FIELD_TAG_STRING) {
        put32(static_cast<uint32_t>(data.size()));
        put32(static_cast<uint32_t>(f.bytes.size()));
        data.insert(data.end(), f.bytes.begin(), f.bytes.end());
      } else {
        expected.insert(expected.end(), f.bytes.begin(), f.bytes.end());
      }
    }
    expected.resize(expected.size() + 16, 0);
    expected.insert(expected.end(), data.begin(), data.end());
    expected.resize((expected.size() + 7) / 8 * 8, 0);
    const std::vector<uint8_t> body = Write(a.list);
    ASSERT_EQ(body, expected) << "round " << round;
    LIST b;
    std::vector<uint8_t> copy = body;
    ASSERT_EQ(Tangler_ReadFieldList(&b.list, copy.data(), static_cast<uint32_t>(copy.size())), 1);
    EXPECT_EQ(Write(b.list), expected) << "read back and written again";
  }
}

TEST(FieldList, AFieldWhoseBytesPassTheBufferIsLeftOut) {
  LIST a;
  Tangler_AddIntField(&a.list, 1, 5, 0);
  Tangler_AddStringField(&a.list, 2, "0123456789012345678901234567890", 0);  // 32 bytes
  Tangler_AddIntField(&a.list, 3, 6, 0);
  std::vector<uint8_t> out(64, 0xEE);
  const uint32_t n = Tangler_WriteFieldList(&a.list, out.data(), 64);
  ASSERT_EQ(n, 48u);  // three entries, no data
  LIST b;
  ASSERT_EQ(Tangler_ReadFieldList(&b.list, out.data(), n), 1);
  EXPECT_EQ(b.list.count, 2u);
  EXPECT_EQ(Tangler_GetIntField(&b.list, 3), 6);
  EXPECT_EQ(Tangler_WriteFieldList(&a.list, out.data(), 63), 0u) << "not even the table fits";
}

TEST(FieldList, SwapString16WorksInPlace) {
  char16_t text[] = {0x4142, 0x0043, 0};
  EXPECT_EQ(Tangler_SwapString16(text, text), 2u);
  EXPECT_EQ(text[0], 0x4241);
  EXPECT_EQ(text[1], 0x4300);
  EXPECT_EQ(text[2], 0);
}

}  // namespace field_list_test
