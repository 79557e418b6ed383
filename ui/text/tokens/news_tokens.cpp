/*
 * Expands the tokens of one news entry. The entry's type selects a headline, a caption and a key
 * for the varied line, while its packed items supply the player and staff member. Captions and
 * varied lines are written with the same entry and this same expander as their argument, so their
 * own tokens can name the entry's player, staff or date.
 */
#include "ui/text/tokens/news_tokens.h"

#include "league/game_mode/state/league_state.h"
#include "ui/text/coach_text.h"
#include "ui/text/date_text.h"
#include "ui/text/string_rows.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace news_tokens_local {

// The type field is six bits and can hold up to 63, so it is checked against this before a table
// is read.
constexpr int32_t kTypes = 37;
constexpr uint32_t kHeadlines[5] = {0x5C4AE31Du, 0xEDFD13D0u, 0xE7AABD34u, 0x6B92FE04u, 0x3EFBF4BEu};
constexpr uint32_t kCaptions[13] = {0x159C115Au, 0x4E5B3660u, 0xD26DA970u, 0xB7D0CCC9u, 0x018F56B6u,
                                    0x78DA221Fu, 0xB2F174E8u, 0xB44BD4F9u, 0x2B38AAA0u, 0xAE819AA4u,
                                    0x23F08F5Cu, 0xFB6EDA89u, 0xFA026C0Cu};
// Headline and caption of types 0..21; 22..36 share the last row.
constexpr uint8_t kTypeRows[22][2] = {{2, 11}, {3, 7}, {1, 6}, {3, 7}, {3, 7}, {1, 5}, {2, 0}, {2, 0},
                                      {2, 0},  {2, 0}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 3}, {2, 0},
                                      {1, 2},  {1, 4}, {1, 5}, {1, 8}, {1, 9}, {1, 10}};
constexpr uint8_t kLateRow[2] = {4, 12};
// One key for each type, used with the entry's variant number to pick the varied line.
constexpr uint32_t kVariantKeys[kTypes] = {
    0x5CB4FA8Bu, 0xD73EFD81u, 0x220F9BAEu, 0x74E177A8u, 0x263CC617u, 0xB7489369u, 0x1AE3F237u, 0x1340AA7Au,
    0xAC07487Au, 0x29EC1E7Au, 0x4F60E762u, 0x0A9FDCF6u, 0x8E6F9914u, 0x555658B3u, 0x8C3F1FE3u, 0x04265864u,
    0x94B8AAB1u, 0xCF17DC50u, 0x3D76FD5Au, 0x894E81D6u, 0x6468D606u, 0x98EB442Du, 0xB922E44Au, 0xC12582C2u,
    0xDC549351u, 0x7CC53201u, 0x52155F49u, 0xF8A8BE07u, 0x37632852u, 0xBDD73477u, 0xEFD3AA44u, 0xD8A1436Cu,
    0x5E3FE6F3u, 0x5F0B2F0Eu, 0x8BB2C78Du, 0x3A7D5815u, 0x3B4991E8u};

// The n-th item (0 first) of the kind among the entry's items, or null.
const FRANCHISE_NEWS_ENTRY::ITEM* Item(const FRANCHISE_NEWS_ENTRY& e, int32_t kind, int32_t n) {
  uint32_t count = (e.word20 >> 22) & 0xFFu;
  if (count > FRANCHISE_NEWS_ITEMS) count = FRANCHISE_NEWS_ITEMS;
  for (uint32_t i = 0; i < count; ++i) {
    // Moves the low four bits to the top and back down to extend their sign: 0x3 stays 3, 0xF
    // becomes -1.
    const int32_t k = static_cast<int32_t>(e.items[i].word << 28) >> 28;
    // The count n drops on a matching kind alone, because the second test runs only after the
    // first succeeds. With two items of kind 3, n = 1 passes the first and returns the second.
    if (k == kind && n-- == 0) return &e.items[i];
  }
  return nullptr;
}

}  // namespace news_tokens_local
namespace NTK = news_tokens_local;

void GameText_ExpandNewsEntryToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const auto* e = value ? *static_cast<const FRANCHISE_NEWS_ENTRY* const*>(value) : nullptr;
  if (!pipe || !e || !format) return;
  const int32_t type = static_cast<int32_t>(e->word20 & 0x3Fu);
  if (type >= NTK::kTypes) return;
  // Type 5 reads {1, 5}: headline 1 and caption 5.
  const uint8_t* row = type < 22 ? NTK::kTypeRows[type] : NTK::kLateRow;
  const char16_t* cursor = format;
  switch (const uint32_t name = Util_ReadTokenNameHash(&cursor)) {
    case 0xEDA754A1u:
    case 0x74AE051Bu: {
      // Kind 3 items carry players; one name asks for the first, the other for the second. A
      // missing item or player writes nothing.
      if (const auto* item = NTK::Item(*e, 3, name == 0x74AE051Bu ? 1 : 0)) {
        const PLAYERDATA* p = RosterData_GetPlayerOrNull(item->player);
        if (p) GameText_ExpandPlayerToken(pipe, &p, &cursor);
      }
      return;
    }
    case 0xC80DAF7Cu:
      if (const auto* item = NTK::Item(*e, 7, 0)) {
        const COACHDATA* staff = RosterData_GetStaffOrNull(item->staff);
        if (staff) GameText_ExpandCoachToken(pipe, &staff, &cursor);
      }
      return;
    case 0x9C0BDACEu: {
      const uint32_t* date = &e->date;
      GAMETEXT_ARGS().Cell(date, &GameText_ExpandLeagueDate).Write(pipe, 0xE35D1469u);
      return;
    }
    case 0x8F8F4CC4u: GameText_WriteTextId(pipe, NTK::kHeadlines[row[0]]); return;
    case 0xC48BC060u: GAMETEXT_ARGS().Cell(e, &GameText_ExpandNewsEntryToken).Write(pipe, NTK::kCaptions[row[1]]); return;
    case 0xED3DE606u: {
      const int32_t variant = static_cast<int32_t>((e->word20 >> 6) & 0xFFFFu);
      const uint32_t text = Audio_PickStringRowPair(0x68F0ED58u, 0xE7927C74u, NTK::kVariantKeys[type], 0xDBA80BB2u, variant);
      // Text id 0 means no line was picked, so nothing is written.
      if (text) GAMETEXT_ARGS().Cell(e, &GameText_ExpandNewsEntryToken).Write(pipe, text);
      return;
    }
    default: return;
  }
}
