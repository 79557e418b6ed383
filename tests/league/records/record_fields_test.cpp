// The descriptor-built setters and getters of the player counters, style
// selections and late words, the uniform colours and selectors, the college
// and name values and the references of the draft, online-update and
// special-team rows: each field lands at its offset and bits, keeps every
// other bit of its word, wraps a value wider than the field, reads back with
// its sign, and sets its record kind's mark.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory/window.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"

namespace record_fields_test {

using SET_FN = void (*)(void*, int32_t);
using GET_FN = int32_t (*)(const void*);

template <typename R, void (*Set)(R*, int32_t)>
void SetAs(void* r, int32_t v) {
  Set(static_cast<R*>(r), v);
}
template <typename R, int32_t (*Get)(const R*)>
int32_t GetAs(const void* r) {
  return Get(static_cast<const R*>(r));
}
// References go through the table as window offsets.
template <typename R, typename T, void (*Set)(R*, T*)>
void SetRefAs(void* r, int32_t v) {
  Set(static_cast<R*>(r), static_cast<T*>(Window_FromOffset(static_cast<uint32_t>(v))));
}
template <typename R, typename T, T* (*Get)(const R*)>
int32_t GetRefAs(const void* r) {
  return static_cast<int32_t>(Window_ToOffset(Get(static_cast<const R*>(r))));
}

struct FIELD_CASE {
  const char* name;
  SET_FN set;
  GET_FN get;
  RECORD_FIELD field;  // where the layout puts it
  RECORD_FIELD mark;
  bool reference;
};

constexpr RECORD_FIELD kSpecialMark = {52, 0, 32, 0};

#define PLAYER(Name, o, b, w, s)                                                                       \
  FIELD_CASE{#Name, SetAs<PLAYERDATA, RosterRecord_SetPlayer##Name>, GetAs<PLAYERDATA, RosterRecord_GetPlayer##Name>, \
             {o, b, w, s}, PLAYERDATA_MODIFIED, false}
#define SMALL(Kind, Record, Name, o, b, w, s, mark)                                                    \
  FIELD_CASE{#Kind #Name, SetAs<Record, RosterRecord_Set##Kind##Name>, GetAs<Record, RosterRecord_Get##Kind##Name>, \
             {o, b, w, s}, mark, false}
#define REF(Kind, Record, Target, Name, o, mark)                                                       \
  FIELD_CASE{#Kind #Name, SetRefAs<Record, Target, RosterRecord_Set##Kind##Name>,                      \
             GetRefAs<Record, Target, RosterRecord_Get##Kind##Name>, {o, 0, 32, 0}, mark, true}
#define UNIFORM(Name, o, b, w, s) SMALL(Uniform, UNIFORMDATA, Name, o, b, w, s, UNIFORMDATA_MODIFIED)

const FIELD_CASE kCases[] = {
    PLAYER(Value192Bits0, 192, 0, 8, 0),       PLAYER(Value192Bits8, 192, 8, 8, 0),
    PLAYER(Counter192Bits17, 192, 17, 8, 0),   PLAYER(Counter192Bits25, 192, 25, 7, 0),
    PLAYER(Counter196Bits0, 196, 0, 7, 0),     PLAYER(Counter196Bits7, 196, 7, 5, 0),
    PLAYER(Counter196Bits12, 196, 12, 5, 0),   PLAYER(Counter196Bits17, 196, 17, 5, 0),
    PLAYER(Counter196Bits22, 196, 22, 5, 0),   PLAYER(Counter196Bits27, 196, 27, 5, 0),
    PLAYER(Counter200Bits0, 200, 0, 5, 0),     PLAYER(Counter200Bits5, 200, 5, 6, 0),
    PLAYER(Counter200Bits11, 200, 11, 6, 0),   PLAYER(Counter200Bits17, 200, 17, 5, 0),
    PLAYER(Counter200Bits22, 200, 22, 5, 0),   PLAYER(Counter200Bits27, 200, 27, 5, 0),
    PLAYER(Counter204Bits0, 204, 0, 8, 0),     PLAYER(Counter204Bits8, 204, 8, 7, 0),
    PLAYER(Counter204Bits15, 204, 15, 7, 0),   PLAYER(Counter204Bits22, 204, 22, 5, 0),
    PLAYER(Counter204Bits27, 204, 27, 5, 0),   PLAYER(Counter208Bits0, 208, 0, 5, 0),
    PLAYER(Counter208Bits5, 208, 5, 6, 0),     PLAYER(Counter208Bits11, 208, 11, 6, 0),
    PLAYER(Counter208Bits17, 208, 17, 6, 0),   PLAYER(Counter208Bits23, 208, 23, 6, 0),
    PLAYER(Style212Bits0, 212, 0, 2, 0),       PLAYER(Style212Bits2, 212, 2, 2, 0),
    PLAYER(StyleCategory0, 212, 4, 8, 0),      PLAYER(StyleCategory1Slot0, 212, 12, 5, 0),
    PLAYER(StyleCategory1Slot1, 212, 17, 5, 0), PLAYER(StyleCategory1Slot2, 212, 22, 5, 0),
    PLAYER(StyleCategory1Slot3, 212, 27, 5, 0), PLAYER(StyleCategory1Slot4, 216, 0, 5, 0),
    PLAYER(StyleCategory1Slot5, 216, 5, 5, 0), PLAYER(StyleCategory1Slot6, 216, 10, 5, 0),
    PLAYER(StyleCategory1Slot7, 216, 15, 5, 0), PLAYER(Style216Bits20, 216, 20, 5, 0),
    PLAYER(Style216Bits25, 216, 25, 5, 0),     PLAYER(StyleCategory13, 216, 30, 2, 0),
    PLAYER(StyleCategory16, 220, 0, 8, 0),     PLAYER(StyleCategory17, 220, 8, 8, 1),
    PLAYER(StyleCategory18, 220, 16, 6, 0),    PLAYER(StyleCategory19, 220, 22, 5, 1),
    PLAYER(StyleCategory20, 220, 27, 5, 1),    PLAYER(StyleCategory2, 224, 0, 4, 0),
    PLAYER(StyleCategory3, 224, 4, 3, 0),      PLAYER(StyleCategory4, 224, 7, 3, 0),
    PLAYER(StyleCategory5, 224, 10, 3, 0),     PLAYER(StyleCategory6, 224, 13, 4, 0),
    PLAYER(StyleCategory10, 224, 17, 5, 0),    PLAYER(StyleCategory9, 224, 22, 5, 0),
    PLAYER(StyleCategory24, 224, 27, 5, 1),    PLAYER(Style228Bit0, 228, 0, 1, 0),
    PLAYER(Style228Bits1, 228, 1, 6, 0),       PLAYER(StyleCategory7, 228, 7, 6, 0),
    PLAYER(StyleCategory8, 228, 13, 4, 0),     PLAYER(StyleCategory21, 228, 17, 5, 1),
    PLAYER(StyleCategory22, 228, 22, 5, 1),    PLAYER(StyleCategory23, 228, 27, 5, 0),
    PLAYER(StyleCategory27, 232, 0, 4, 0),     PLAYER(StyleCategory26, 232, 4, 5, 0),
    PLAYER(StyleCategory28, 232, 9, 4, 0),     PLAYER(StyleCategory25, 232, 13, 3, 0),
    PLAYER(StyleCategory11, 232, 16, 6, 1),    PLAYER(StyleCategory12, 232, 22, 6, 1),
    PLAYER(StyleCategory14, 232, 28, 2, 0),    PLAYER(Style232Bits30, 232, 30, 2, 0),
    PLAYER(Value292Bits0, 292, 0, 5, 0),       PLAYER(Value292Bits5, 292, 5, 7, 0),
    PLAYER(Value292Bits12, 292, 12, 7, 0),     PLAYER(Value292Bits19, 292, 19, 7, 0),
    PLAYER(Value296Bits6, 296, 6, 6, 0),       PLAYER(Counter296Bits12, 296, 12, 7, 0),
    PLAYER(Counter296Bits19, 296, 19, 7, 0),   PLAYER(Value296Bits29, 296, 29, 3, 0),
    PLAYER(Counter316Bits0, 316, 0, 6, 0),     PLAYER(Counter316Bits6, 316, 6, 6, 0),
    PLAYER(Value316Bits12, 316, 12, 4, 0),     PLAYER(Byte318, 316, 16, 8, 0),
    PLAYER(Byte319, 316, 24, 8, 0),            PLAYER(Byte320, 320, 0, 8, 0),
    PLAYER(Byte321, 320, 8, 8, 0),             PLAYER(Value320Bits16, 320, 16, 6, 0),
    PLAYER(Value320Bits22, 320, 22, 2, 0),     PLAYER(Value320Bits24, 320, 24, 2, 0),
    PLAYER(Value320Bits26, 320, 26, 2, 0),     PLAYER(Value320Bits28, 320, 28, 2, 0),
    PLAYER(Value320Bits30, 320, 30, 2, 0),     PLAYER(Value324Bits0, 324, 0, 2, 0),
    PLAYER(Value324Bits2, 324, 2, 2, 0),       PLAYER(Value324Bits4, 324, 4, 2, 0),
    PLAYER(Value324Bits6, 324, 6, 2, 0),       PLAYER(Value324Bits8, 324, 8, 2, 0),
    PLAYER(Value324Bits10, 324, 10, 2, 0),     PLAYER(Value324Bits12, 324, 12, 2, 0),
    PLAYER(Value324Bits14, 324, 14, 2, 0),     PLAYER(Flag324Bit16, 324, 16, 1, 0),

    UNIFORM(Value4Bits9, 4, 9, 3, 0),          UNIFORM(Flag4Bit13, 4, 13, 1, 0),
    UNIFORM(Flag4Bit14, 4, 14, 1, 0),          UNIFORM(ColourWord0, 24, 0, 32, 0),
    UNIFORM(ColourWord1, 28, 0, 32, 0),            UNIFORM(ColourWord2, 32, 0, 32, 0),
    UNIFORM(ColourWord3, 36, 0, 32, 0),            UNIFORM(ColourWord4, 40, 0, 32, 0),
    UNIFORM(ColourWord5, 44, 0, 32, 0),            UNIFORM(Value48, 48, 0, 8, 0),
    UNIFORM(Selector48Bits8, 48, 8, 3, 0),     UNIFORM(Selector48Bits11, 48, 11, 3, 0),
    UNIFORM(Selector48Bits14, 48, 14, 3, 0),   UNIFORM(Selector48Bits17, 48, 17, 3, 0),
    UNIFORM(Selector48Bits20, 48, 20, 3, 0),   UNIFORM(Selector48Bits23, 48, 23, 3, 0),
    UNIFORM(Selector48Bits26, 48, 26, 3, 0),   UNIFORM(Selector48Bits29, 48, 29, 3, 0),
    UNIFORM(Selector52Bits0, 52, 0, 3, 0),     UNIFORM(Selector52Bits3, 52, 3, 3, 0),
    UNIFORM(Selector52Bits6, 52, 6, 3, 0),     UNIFORM(Selector52Bits9, 52, 9, 3, 0),
    UNIFORM(Selector52Bits12, 52, 12, 3, 0),   UNIFORM(Selector52Bits15, 52, 15, 3, 0),
    UNIFORM(Selector52Bits18, 52, 18, 3, 0),   UNIFORM(Selector52Bits21, 52, 21, 3, 0),
    UNIFORM(Selector52Bits24, 52, 24, 3, 0),   UNIFORM(Selector52Bits27, 52, 27, 3, 0),
    UNIFORM(Value52Bits30, 52, 30, 2, 0),      UNIFORM(Selector56Bits0, 56, 0, 3, 0),
    UNIFORM(Selector56Bits3, 56, 3, 3, 0),     UNIFORM(Value60, 60, 0, 32, 1),
    UNIFORM(Value64, 64, 0, 32, 1),

    SMALL(College, COLLEGEDATA, Value4, 4, 0, 32, 1, COLLEGEDATA_MODIFIED),
    SMALL(College, COLLEGEDATA, Value8, 8, 0, 16, 0, COLLEGEDATA_MODIFIED),
    SMALL(College, COLLEGEDATA, Value10, 8, 16, 16, 0, COLLEGEDATA_MODIFIED),
    SMALL(College, COLLEGEDATA, Value16, 16, 0, 32, 1, COLLEGEDATA_MODIFIED),
    SMALL(Name, NAMEDATA, FirstId, 4, 0, 16, 0, NAMEDATA_MODIFIED),
    SMALL(Name, NAMEDATA, SecondId, 4, 16, 16, 0, NAMEDATA_MODIFIED),

    REF(Uniform, UNIFORMDATA, char16_t, Text8, 8, UNIFORMDATA_MODIFIED),
    REF(Uniform, UNIFORMDATA, char16_t, Text12, 12, UNIFORMDATA_MODIFIED),
    REF(College, COLLEGEDATA, char16_t, NameText, 0, COLLEGEDATA_MODIFIED),
    REF(Name, NAMEDATA, char16_t, NameText, 0, NAMEDATA_MODIFIED),
    REF(Draft, DRAFTDATA, uint8_t, First, 0, DRAFTDATA_MODIFIED),
    REF(Draft, DRAFTDATA, uint8_t, Second, 4, DRAFTDATA_MODIFIED),
    REF(OnlineTeamUpdate, ONLINETEAMUPDATA, uint8_t, First, 0, DRAFTDATA_MODIFIED),
    REF(OnlineTeamUpdate, ONLINETEAMUPDATA, uint8_t, Second, 4, DRAFTDATA_MODIFIED),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference0, 0, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference1, 4, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference2, 8, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference3, 12, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference4, 16, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference5, 20, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference6, 24, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference7, 28, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference8, 32, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference9, 36, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference10, 40, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference11, 44, kSpecialMark),
    REF(SpecialTeam, SPECIALTEAMDATA, uint8_t, Reference12, 48, kSpecialMark),
};

#undef UNIFORM
#undef REF
#undef SMALL
#undef PLAYER

uint32_t WordAt(const uint8_t* record, uint16_t offset) {
  uint32_t w;
  std::memcpy(&w, record + offset, 4);
  return w;
}

class RECORD_FIELDS : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterRecord_SetPlayerMarkSuppressed(0);
    RosterRecord_SetUniformMarkSuppressed(0);
    RosterRecord_SetSpecialTeamMarkSuppressed(0);
  }
  // A record outside the roster, every bit a known pattern but the mark.
  void Fill(const FIELD_CASE& c) {
    for (size_t i = 0; i < sizeof record; ++i) record[i] = static_cast<uint8_t>(0xA5 ^ (i * 29));
    RosterRecord_StoreField(record, c.mark, 0);
  }
  alignas(8) uint8_t record[sizeof(PLAYERDATA)];
};

TEST_F(RECORD_FIELDS, EachFieldStoresAtItsBitsWrapsAndMarks) {
  // A live window address stands in for the references' targets.
  uint8_t* const target = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(target, nullptr);
  const int32_t target_offset = static_cast<int32_t>(Window_ToOffset(target + 12));

  for (const FIELD_CASE& c : kCases) {
    SCOPED_TRACE(c.name);
    const uint32_t mask = RosterRecord_FieldMask(c.field);
    const uint32_t mark_mask = c.mark.offset == c.field.offset ? RosterRecord_FieldMask(c.mark) : 0;
    const uint32_t ones = c.field.width >= 32 ? 0xFFFFFFFFu : (1u << c.field.width) - 1u;
    struct {
      int32_t value;
      uint32_t stored;
    } writes[3] = {{0, 0}, {static_cast<int32_t>(ones), ones}, {static_cast<int32_t>(ones + 2u), 1}};
    if (c.field.width >= 32) writes[2] = {0x12345678, 0x12345678u};
    if (c.reference) {
      writes[1] = {target_offset, static_cast<uint32_t>(target_offset)};
      writes[2] = {0, 0};  // null stays 0
    }
    for (const auto& w : writes) {
      Fill(c);
      const uint32_t before = WordAt(record, c.field.offset);
      c.set(record, w.value);
      const uint32_t after = WordAt(record, c.field.offset);
      EXPECT_EQ(after & ~mask & ~mark_mask, before & ~mask & ~mark_mask) << "neighbours kept";
      EXPECT_EQ((after & mask) >> (c.field.width >= 32 ? 0 : c.field.bit), w.stored);
      int32_t expected = static_cast<int32_t>(w.stored);
      if (c.field.is_signed && c.field.width < 32 && (w.stored >> (c.field.width - 1)) & 1u)
        expected = static_cast<int32_t>(w.stored | ~ones);
      EXPECT_EQ(c.get(record), expected);
      EXPECT_EQ(RosterRecord_ReadField(record, c.mark), 1) << "record marked";
    }
  }
  Window_FreePages(target, KZWINDOW_GRANULE);
}

}  // namespace record_fields_test
