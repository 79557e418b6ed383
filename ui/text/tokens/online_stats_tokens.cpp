/*
 * Expands the text tokens of an online user by reading hashed names one after another from the
 * token text. The user-level function picks the name, the level, one position's record or the
 * whole record, and passes the rest of the token to the matching record expander. Both record
 * expanders test the validity word first, handle a few names themselves and leave the others to
 * one table-driven row writer. Computed statistics come through a shared table of function
 * pointers, and a missing table or entry reads as 0.
 */
#include "ui/text/tokens/online_stats_tokens.h"

#include <cstring>

#include "gameplay/rules/stats/rules_queries.h"
#include "league/records/ratings/overall_rating.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace online_stats_tokens_local {

// Holds the caller's own table, not a copy, so the table must stay alive until it is replaced or
// removed with null.
const GAMETEXT_ONLINE_STATS_SERVICES* services = nullptr;

constexpr uint32_t kValue = 0xC747BF58u, kRealA = 0x808C2D08u, kRealB = 0xE265EBF7u, kNoValue = 0x52431FAFu;

// How a name writes: a counter's low word at an offset, a statistic
// truncated, a statistic as a real in one of two texts, a signed real.
enum FORM : uint8_t { COUNTER, STAT_INT, STAT_REAL_A, STAT_REAL_B, STAT_POSITIVE };
// The form decides how the last field is read: a byte offset into the record for COUNTER, a
// statistic number for the other forms.
struct ROW {
  uint32_t name;
  FORM form;
  int32_t at;  // byte offset or statistic number
};

// The same name can sit at another offset in the other table: 0x3C03CC8F is byte 56 here and byte
// 48 in kPosition. Rows can't be copied between the two without checking.
constexpr ROW kUser[] = {
    {0x944D3C8Du, COUNTER, 24},  {0xDBD52F87u, COUNTER, 32},  {0x394A595Au, COUNTER, 40},
    {0x6C7CC0A7u, COUNTER, 48},  {0x3C03CC8Fu, COUNTER, 56},  {0x35B580A4u, COUNTER, 64},
    {0x6BBAE2A2u, COUNTER, 72},  {0x620CAE89u, COUNTER, 80},  {0x5DEC8D1Du, COUNTER, 88},
    {0x545AC136u, COUNTER, 96},  {0xBF486FBCu, COUNTER, 104}, {0x11B12943u, COUNTER, 112},
    {0x7389A59Fu, COUNTER, 120}, {0x85A5B830u, COUNTER, 128}, {0xF5850B9Fu, COUNTER, 136},
    {0x3006DC10u, COUNTER, 144}, {0x319D18ADu, COUNTER, 152}, {0x25F82827u, COUNTER, 160},
    {0x796DD6AEu, COUNTER, 168}, {0xF27B149Au, COUNTER, 176}, {0x0877E981u, STAT_INT, 25},
    {0x5F05A056u, STAT_REAL_A, 32}, {0x08BC8E7Bu, STAT_REAL_A, 33}, {0x3EEAE1C4u, STAT_REAL_A, 34},
    {0xC1FE7EC5u, STAT_REAL_B, 27}, {0xDC1AB782u, STAT_REAL_B, 28}, {0xC27AAAABu, STAT_REAL_B, 29},
    {0xC3B8C09Cu, STAT_REAL_B, 30}, {0xDE5C09DBu, STAT_REAL_B, 31}, {0x4CEE0473u, STAT_REAL_B, 35},
    {0xC912BE2Eu, STAT_REAL_B, 36}, {0x631B76A5u, STAT_REAL_B, 37}, {0xCC203AD0u, STAT_POSITIVE, 39},
    {0xC45C949Cu, STAT_POSITIVE, 41},
};
// The counters start at byte 8, because the word at byte 4 holds the position that the expander
// below reads.
constexpr ROW kPosition[] = {
    {0x944D3C8Du, COUNTER, 8},   {0xDBD52F87u, COUNTER, 16},  {0x394A595Au, COUNTER, 24},
    {0x6C7CC0A7u, COUNTER, 32},  {0x3C03CC8Fu, COUNTER, 48},  {0x35B580A4u, COUNTER, 56},
    {0x6BBAE2A2u, COUNTER, 64},  {0x620CAE89u, COUNTER, 72},  {0x5DEC8D1Du, COUNTER, 80},
    {0x545AC136u, COUNTER, 88},  {0xBF486FBCu, COUNTER, 96},  {0x7389A59Fu, COUNTER, 104},
    {0x85A5B830u, COUNTER, 112}, {0x98D7F655u, COUNTER, 120}, {0x3006DC10u, COUNTER, 128},
    {0x319D18ADu, COUNTER, 136}, {0x25F82827u, COUNTER, 144}, {0x796DD6AEu, COUNTER, 152},
    {0x621B6E30u, COUNTER, 160}, {0x63D90407u, COUNTER, 168}, {0x9F2EB4B9u, STAT_INT, 24},
    {0x0877E981u, STAT_INT, 25}, {0x5F05A056u, STAT_REAL_A, 32}, {0x08BC8E7Bu, STAT_REAL_A, 33},
    {0x3EEAE1C4u, STAT_REAL_A, 34}, {0xC1FE7EC5u, STAT_REAL_B, 27}, {0xDC1AB782u, STAT_REAL_B, 28},
    {0xC27AAAABu, STAT_REAL_B, 29}, {0xC3B8C09Cu, STAT_REAL_B, 30}, {0xDE5C09DBu, STAT_REAL_B, 31},
    {0x4CEE0473u, STAT_REAL_B, 35}, {0xDF08E4CEu, STAT_REAL_B, 42}, {0xD5004EE6u, STAT_REAL_B, 43},
};

// Copies the bytes, as a byte array promises no alignment for a 32-bit read. There is no bounds
// check: the offset must leave four bytes inside the record, so 188 is the last usable one.
int32_t Word(const uint8_t* bytes, int32_t at) {
  int32_t w;
  std::memcpy(&w, bytes + at, 4);
  return w;
}

// The row's output; false when no row has the name.
template <typename RECORD, size_t N>
bool WriteRow(KZSTRINGBUFFER* pipe, const ROW (&rows)[N], uint32_t name, const RECORD* r,
              float (*stat)(const RECORD*, int32_t)) {
  for (const ROW& row : rows) {
    if (row.name != name) continue;
    // A counter is read from the record itself, so the statistic callback isn't called for it.
    const float v = row.form == COUNTER ? 0.0f : stat ? stat(r, row.at) : 0.0f;
    switch (row.form) {
      case COUNTER: GAMETEXT_ARGS().Int(Word(r->bytes, row.at)).Write(pipe, kValue); break;
      // The cast drops the fraction: 12.9 writes 12.
      case STAT_INT: GAMETEXT_ARGS().Int(static_cast<int32_t>(v)).Write(pipe, kValue); break;
      case STAT_REAL_A: GAMETEXT_ARGS().Real(v).Write(pipe, kRealA); break;
      case STAT_REAL_B: GAMETEXT_ARGS().Real(v).Write(pipe, kRealB); break;
      // A value above zero has a text of its own; zero and negative values share the text of
      // STAT_REAL_B.
      case STAT_POSITIVE: GAMETEXT_ARGS().Real(v).Write(pipe, v > 0.0f ? 0x9A299611u : kRealB); break;
    }
    // The first matching row ends the search. Both expanders ignore the result, so an unlisted
    // name simply writes nothing.
    return true;
  }
  return false;
}

// Tests the table and then the entry, so the texts still expand, with zeros, before any services
// are set.
float UserStat(const ONLINE_USER_STATS_RECORD* r, int32_t n) {
  return services && services->OnlineStats_GetUserStat ? services->OnlineStats_GetUserStat(r, n) : 0.0f;
}
float PositionStat(const ONLINE_POSITION_STATS* r, int32_t n) {
  return services && services->OnlineStats_GetPositionStat ? services->OnlineStats_GetPositionStat(r, n) : 0.0f;
}

}  // namespace online_stats_tokens_local
namespace OSL = online_stats_tokens_local;

void GameText_SetOnlineStatsServices(const GAMETEXT_ONLINE_STATS_SERVICES* services) { OSL::services = services; }
const GAMETEXT_ONLINE_STATS_SERVICES* GameText_GetOnlineStatsServices() { return OSL::services; }

void GameText_ExpandUserStatsToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  // The value is the address of a record pointer, hence the extra dereference; a null at either
  // level writes nothing.
  const auto* r = value ? *static_cast<const ONLINE_USER_STATS_RECORD* const*>(value) : nullptr;
  if (!pipe || !r || !format) return;
  // Tested before the name is read, so an empty record gives the no-value text for every name,
  // listed or not.
  if (OSL::Word(r->bytes, 0) != 1) return GameText_WriteTextId(pipe, OSL::kNoValue);
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  if (name == 0x6BCC5817u) {
    // One text takes two numbers: the counter at byte 24 and statistic 26 with its fraction
    // dropped.
    GAMETEXT_ARGS().Int(OSL::Word(r->bytes, 24)).Int(static_cast<int32_t>(OSL::UserStat(r, 26))).Write(pipe, 0x5529CDFBu);
    return;
  }
  OSL::WriteRow(pipe, OSL::kUser, name, r, &OSL::UserStat);
}

void GameText_ExpandPositionStatsToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const auto* r = value ? *static_cast<const ONLINE_POSITION_STATS* const*>(value) : nullptr;
  if (!pipe || !r || !format) return;
  if (OSL::Word(r->bytes, 0) != 1) return GameText_WriteTextId(pipe, OSL::kNoValue);
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  if (name == 0x801F78B9u) {
    const int32_t position = OSL::Word(r->bytes, 4);
    // A position outside 0..5 is shown as 5, so a bad record can't pass a wild index to the name
    // lookup.
    GAMETEXT_ARGS().Text(RosterRecord_GetPositionNameText(position >= 0 && position <= 5 ? position : 5)).Write(pipe, OSL::kValue);
    return;
  }
  if (name == 0xAE0E6C84u) {
    const float grade = OSL::PositionStat(r, 23);
    // PositionStat gives 0 when its service is missing, so that case ends in the no-value text
    // too.
    if (grade > 0.0f) GAMETEXT_ARGS().Text(Rules_GetRatingGradeText(grade)).Write(pipe, OSL::kValue);
    else GameText_WriteTextId(pipe, OSL::kNoValue);
    return;
  }
  OSL::WriteRow(pipe, OSL::kPosition, name, r, &OSL::PositionStat);
}

void GameText_ExpandOnlineUserToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const auto* user = value ? *static_cast<const ONLINE_USER_STATS* const*>(value) : nullptr;
  if (!pipe || !user || !format) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68B693B2u: {
      GameText_WriteTextId(pipe, 0x106CA7B9u);
      // The name is stored in place: a full buffer ends at its end.
      int32_t n = 0;
      while (n < 44 && user->name[n]) ++n;
      pipe->WriteWide(user->name, n);
      GameText_WriteTextId(pipe, 0xC1DF67D4u);
      return;
    }
    case 0x761CC978u: {
      // Without the level service the level is 0, and level 0 is still given to level_text;
      // without level_text the argument is text id 0.
      const int32_t level = OSL::services && OSL::services->OnlineStats_GetLevelOfPoints
                                ? OSL::services->OnlineStats_GetLevelOfPoints(user->level_points)
                                : 0;
      const uint32_t text = OSL::services && OSL::services->level_text ? OSL::services->level_text(level) : 0u;
      GAMETEXT_ARGS().Text(text).Write(pipe, OSL::kValue);
      return;
    }
    case 0x4183E555u: {
      static constexpr uint32_t kPositions[6] = {0x13DA9B98u, 0x38F7C85Bu, 0x4FF0F8CDu,
                                                 0x64DDAB0Eu, 0x3DD7FFA7u, 0x357B23EEu};
      const uint32_t which = Util_ReadTokenNameHash(&cursor);
      // The index found here also selects the record in positions, so the order of kPositions must
      // match that array.
      for (int32_t k = 0; k < 6; ++k)
        if (kPositions[k] == which) {
          // The expander wants the address of a record pointer, so a local one is made. The cursor
          // is already past both names, and the expander reads the statistic's name next.
          const ONLINE_POSITION_STATS* record = &user->positions[k];
          return GameText_ExpandPositionStatsToken(pipe, &record, cursor);
        }
      return;
    }
    case 0xC15663EFu: {
      const ONLINE_USER_STATS_RECORD* record = &user->user;
      return GameText_ExpandUserStatsToken(pipe, &record, cursor);
    }
    default: return;
  }
}
