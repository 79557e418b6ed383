#include "stats/names/stat_names.h"

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "league/roster/history/player_stats.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_by_scope.h"

namespace stat_names_local {

// The localisation package names each text form "STAT<id>_<form>" and each
// scope text "SCOPE<scope>_<style>"; the ids are the names' hashes.
struct NAME_BUFFER {
  char text[24] = {};
  int32_t length = 0;
  constexpr void Add(const char* s) {
    while (*s) text[length++] = *s++;
  }
  constexpr void Add(int32_t n) {
    char digits[12] = {};
    int32_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    while (count) text[length++] = digits[--count];
  }
};
constexpr uint32_t TextName(const char* head, int32_t number, int32_t form) {
  NAME_BUFFER b;
  b.Add(head);
  b.Add(number);
  b.Add("_");
  b.Add(form);
  return Util_HashNameConst(b.text);
}

// Forms a row fills: all six; 178 four; the rows from 78 on three.
enum FORMS : uint8_t { kAll, kFour, kThree };
constexpr STAT_TEXT_ROW Row(int32_t id, FORMS forms = kAll) {
  STAT_TEXT_ROW row = {id, {}};
  for (int32_t f = 1; f <= STATS_TEXT_FORMS; ++f) {
    const bool filled = forms == kAll || f == 1 || f == 2 || f == 5 || (forms == kFour && f == 6);
    if (filled) row.text[f - 1] = TextName("STAT", id, f);
  }
  return row;
}
constexpr STAT_SCOPE_TEXT_ROW ScopeRow(int32_t scope) {
  return {scope, TextName("SCOPE", scope, 1), scope == 0 ? 0u : TextName("SCOPE", scope, 2)};
}

// Only the first row of a scope is ever read, so the table keeps those.
constexpr STAT_SCOPE_TEXT_ROW kScopeTexts[] = {
    ScopeRow(0),  ScopeRow(24), ScopeRow(19), ScopeRow(21), ScopeRow(28), ScopeRow(29), ScopeRow(30), ScopeRow(31),
    ScopeRow(37), ScopeRow(12), ScopeRow(32), ScopeRow(33), ScopeRow(34), ScopeRow(35), ScopeRow(36), ScopeRow(38),
    ScopeRow(1),  ScopeRow(2),  ScopeRow(3),  ScopeRow(4),  ScopeRow(5),  ScopeRow(7),  ScopeRow(8),  ScopeRow(11),
};

}  // namespace stat_names_local
namespace SNL = stat_names_local;

const STAT_NAME_PAIR Stats_NameTable[STATS_NAME_COUNT] = {
    {0x9a8191acu, 1}, {0x54856b06u, 2}, {0x94855596u, 3}, {0xdfb13722u, 4}, {0x1e13b23bu, 5}, {0x245ca107u, 6},
    {0xb6b65fa6u, 7}, {0x90b27229u, 8}, {0x0c69c04eu, 9}, {0x7ab55cedu, 10}, {0x3860eb24u, 11}, {0x77c9c5eau, 12},
    {0xfaf893d4u, 13}, {0x66ba333cu, 14}, {0x8577fd4eu, 15}, {0x3e1552feu, 16}, {0x163ffe83u, 17}, {0x2eea71b1u, 18},
    {0x6d1285a1u, 19}, {0x4c5e77fdu, 20}, {0xbe008cfeu, 21}, {0x522e2cc4u, 22}, {0x0766d07eu, 23}, {0x248d18f4u, 24},
    {0x85e90be4u, 25}, {0x2fc8a6a9u, 26}, {0x7b1bbf01u, 27}, {0x7d97e45eu, 28}, {0x1fa54758u, 29}, {0x2bdfe60au, 30},
    {0x67edfd14u, 31}, {0x05396ed9u, 32}, {0x48e3fb6eu, 33}, {0x7a4cce99u, 34}, {0x84aab8d2u, 35}, {0x86e8a914u, 36},
    {0x346e3e68u, 37}, {0x0a223bccu, 38}, {0x7cea2533u, 39}, {0x5f01edb9u, 40}, {0x47698b40u, 41}, {0xaad9cf7cu, 42},
    {0xa86c058eu, 43}, {0x52793728u, 44}, {0xd68df0a7u, 45}, {0x3b3db49bu, 46}, {0x39887e69u, 47}, {0xdab65db7u, 48},
    {0x721e5af4u, 49}, {0x97fa58a0u, 50}, {0xee17ccadu, 51}, {0xe6d0d02du, 52}, {0x3e8928eeu, 53}, {0x79010f52u, 54},
    {0xe3f3666fu, 55}, {0x5f43df0fu, 56}, {0xcdd0a918u, 57}, {0xaf53d80eu, 58}, {0x0b10e34du, 59}, {0x24a75e89u, 60},
    {0xdb078c5cu, 61}, {0xaa73d147u, 62}, {0x3dc18ac2u, 63}, {0xacd23520u, 64}, {0x2c500e1fu, 65}, {0x7291d8dau, 66},
    {0x45774af6u, 67}, {0x212e6789u, 68}, {0x3d1613afu, 69}, {0x94e6a3fcu, 70}, {0x1abfd7fcu, 71}, {0xc5559a78u, 72},
    {0x0c41c40bu, 73}, {0x944d3c8du, 74}, {0xdbd52f87u, 75}, {0xa4bf846bu, 76}, {0xadfa5738u, 77}, {0x7382f92bu, 78},
    {0xd285b43au, 79}, {0x26385cf0u, 80}, {0x00896ca7u, 81}, {0xefee1a39u, 82}, {0x76e74b83u, 83}, {0x01e07b15u, 84},
    {0x734d96fbu, 85}, {0xea44c741u, 86}, {0xafe22b30u, 87}, {0x36eb7a8au, 88}, {0x4483b650u, 89}, {0x8370e2f8u, 90},
    {0x5f5bc595u, 91}, {0xf0505760u, 92}, {0x0e269360u, 93}, {0x47fda0c1u, 94}, {0xb6b8669eu, 95}, {0xc4b185f0u, 96},
    {0x184bbce9u, 97}, {0xb97993a2u, 98}, {0xffad365du, 99}, {0xd4b2d38cu, 100}, {0xe97b483bu, 101}, {0xd0beba26u, 102},
    {0xb06202a3u, 103}, {0x2e291173u, 104}, {0xc7c717e1u, 105}, {0x9789c7a7u, 106}, {0x1c81c0e6u, 108}, {0xc8c47a89u, 109},
    {0xf44caa04u, 110}, {0x833b4358u, 111}, {0x5f59a044u, 112}, {0xd6bb147bu, 113}, {0x970140b3u, 114}, {0x4e45a375u, 115},
    {0xea37c619u, 116}, {0xf3f0af9au, 117}, {0xebc88414u, 118}, {0xc2e49c7du, 119}, {0x3e1230d6u, 120}, {0x70d4ce05u, 121},
    {0xbb484cacu, 122}, {0x5af64d81u, 123}, {0x57609d8bu, 124}, {0x3861091eu, 125}, {0xaf1ef613u, 126}, {0x1fc3fb7du, 127},
    {0x475f61e2u, 128}, {0x86a138e1u, 129}, {0xd95080a0u, 130}, {0x8320e69cu, 131}, {0xa9dfc20au, 132}, {0x48a8ddc8u, 133},
    {0xa916dce5u, 134}, {0xcbf29a76u, 135}, {0x37f88897u, 136}, {0x12eebc39u, 137}, {0xad6a7a03u, 138}, {0x29248ecau, 139},
    {0xc05c2261u, 140}, {0x83667dbeu, 141}, {0xc06b3589u, 142}, {0x2b22e82du, 143}, {0x5d6d09f4u, 144}, {0x8137ff28u, 145},
    {0x6184aac4u, 146}, {0xbcf5bd5au, 147}, {0x9ae28e94u, 148}, {0xa4dcab18u, 149}, {0x9ff88cb4u, 150}, {0x045dc0dbu, 151},
    {0x93c809d2u, 152}, {0xd63ec205u, 153}, {0x2cf469d6u, 154}, {0x0867512bu, 155}, {0x85c8a552u, 156}, {0x0c7aa1cau, 157},
    {0xab8f5f2du, 158}, {0x9f4fd687u, 159}, {0x5c8d58ccu, 160}, {0xe938821du, 161}, {0x5251d4ffu, 162}, {0xfde5bcb1u, 163},
    {0xab0849f0u, 164}, {0x1b5bdae4u, 165}, {0xca3f2de8u, 166}, {0x0b1e7483u, 167}, {0x3d5154f8u, 168}, {0xef8a9d1bu, 169},
    {0xf1b29ed5u, 170}, {0x1f2df984u, 171}, {0x251a310du, 172}, {0x956d25e6u, 173}, {0xf215c31bu, 174}, {0xbff47063u, 175},
    {0x6469cb71u, 176}, {0xddc91da5u, 177}, {0x5bfa36afu, 178}, {0x11df2caau, 179}, {0x34606354u, 180}, {0x9eea0890u, 181},
    {0xe75a0cbeu, 182}, {0x1ac73163u, 183}, {0xc060b9c2u, 184}, {0x533acd89u, 185}, {0x9669c7feu, 186}, {0x66b7c86eu, 187},
    {0xb964f36au, 188}, {0xadc3f2bfu, 189}, {0xd7abeeb1u, 190}, {0x888cc085u, 191}, {0xc448f174u, 192}, {0x56db8763u, 193},
    {0xe7ac7d16u, 194}, {0xad66dc17u, 195}, {0x27ce9d65u, 196}, {0x6fdd7306u, 197}, {0x9fa5f7b2u, 198}, {0x3ea2baa3u, 199},
    {0xb2492d76u, 200}, {0x0c8a60ebu, 201}, {0xf1628bf3u, 202}, {0xeeb263efu, 203}, {0x47910d3bu, 205}, {0x3894f55fu, 206},
    {0xe9a0fc6bu, 207}, {0x4895c4b0u, 208}, {0x88779160u, 209}, {0x35432121u, 210}, {0xa3fbad2cu, 212}, {0xee794996u, 214},
    {0x2eed62c1u, 215}, {0xf917b228u, 216},
};

const STAT_TEXT_ROW Stats_StatTextTable[STATS_TEXT_ROW_COUNT] = {
    {},           {},           SNL::Row(55),  SNL::Row(29),  SNL::Row(22),  SNL::Row(67),  SNL::Row(114),
    SNL::Row(116), SNL::Row(69),  SNL::Row(38),  SNL::Row(3),   SNL::Row(109), SNL::Row(4),   SNL::Row(214),
    SNL::Row(183), SNL::Row(7),   SNL::Row(8),   SNL::Row(112), SNL::Row(178, SNL::kFour),    SNL::Row(216),
    SNL::Row(184), SNL::Row(108), SNL::Row(13),  SNL::Row(14),  SNL::Row(121), SNL::Row(119), SNL::Row(195),
    SNL::Row(1),   SNL::Row(2),   SNL::Row(158), SNL::Row(159), SNL::Row(110), SNL::Row(215), SNL::Row(18),
    SNL::Row(19),  SNL::Row(118), SNL::Row(16),  SNL::Row(17),  SNL::Row(103), SNL::Row(117), SNL::Row(123),
    SNL::Row(122), SNL::Row(15),  SNL::Row(78, SNL::kThree),  SNL::Row(79, SNL::kThree),
    SNL::Row(189, SNL::kThree), SNL::Row(190, SNL::kThree), SNL::Row(191, SNL::kThree),
    SNL::Row(205, SNL::kThree), SNL::Row(206, SNL::kThree), SNL::Row(207, SNL::kThree),
    SNL::Row(208, SNL::kThree), SNL::Row(209, SNL::kThree), SNL::Row(210, SNL::kThree),
};

int32_t Stats_FindStatByNameHash(uint32_t name_hash) {
  for (const STAT_NAME_PAIR& pair : Stats_NameTable)
    if (pair.name_hash == name_hash) return pair.stat_id;
  return 0;
}

const STAT_TEXT_ROW* Stats_FindStatTextRow(int32_t stat_id) {
  const int32_t id = Stats_ResolveAlias(stat_id);
  for (const STAT_TEXT_ROW& row : Stats_StatTextTable)
    if (row.stat_id == id) return &row;
  return nullptr;
}

const STAT_SCOPE_TEXT_ROW* Stats_FindScopeTextRow(int32_t scope) {
  for (const STAT_SCOPE_TEXT_ROW& row : SNL::kScopeTexts)
    if (row.scope == scope) return &row;
  return nullptr;
}

int32_t Stats_WriteScopeText(KZSTRINGBUFFER* pipe, int32_t scope, uint32_t style) {
  const STAT_SCOPE_TEXT_ROW* row = Stats_FindScopeTextRow(scope);
  if (!row) return 0;
  uint32_t text = 0;
  if (style == 0 || style == "NAME"_kzhash)
    text = row->first;
  else if (style == STATS_SCOPE_STYLE_SECOND)
    text = row->second;
  else
    return 0;
  Util_GetLocalize().FormatString(pipe, text, nullptr);
  return 1;
}

int32_t Stats_WriteScopeTextToken(KZSTRINGBUFFER* pipe, int32_t scope, const char16_t** cursor) {
  if (!cursor || !*cursor) return 0;
  uint32_t style = Util_ReadTokenNameHash(cursor);
  while (style == "TIME"_kzhash) style = Util_ReadTokenNameHash(cursor);
  return Stats_WriteScopeText(pipe, scope, style);
}

float Stats_GetPlayerSeasonStatByScope(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra) {
  if (!player || stat_id < 0 || stat_id >= STATS_SEASON_FIELD_ROWS) return 0.0f;
  const int32_t field = STAT_SEASON_FIELD_TABLE[static_cast<size_t>(stat_id)].player;
  if (field == STATS_NO_PLAYER_FIELD) return 0.0f;
  if (scope == 24) return static_cast<float>(RosterData_GetPlayerSeasonStat(player, field));
  const int32_t back = scope == 21 ? 1 : scope == 23 ? extra : 0;
  return static_cast<float>(RosterData_GetPlayerSeasonStatAt(player, field, back));
}

float Stats_GetPlayerSeasonShare(const PLAYERDATA* player, int32_t scope, int32_t extra) {
  if (!player) return 0.0f;
  const float wins = Stats_GetPlayerSeasonStatByScope(player, 205, scope, extra);
  const float sum = wins + Stats_GetPlayerSeasonStatByScope(player, 206, scope, extra);
  return sum == 0.0f ? 0.0f : wins / sum;
}

float Stats_GetPlayerSeasonRecordStat(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra) {
  if (!player) return 0.0f;
  const int32_t id = Stats_ResolveAlias(stat_id);
  if (id < 0 || id >= STATS_FIRST_INVALID_ID) return 0.0f;
  if (id == 212) return Stats_GetPlayerSeasonShare(player, scope, extra);
  return Stats_GetPlayerSeasonStatByScope(player, id, scope, extra);
}
