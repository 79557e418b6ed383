/*
 * Turns career timeline records into text. The token expander reads a name hash from the format,
 * finds the current page's entry and hands it to the title or sentence writer, or writes paging
 * and loading texts itself. The sentence writer picks a text id by entry type and collects that
 * text's arguments in an ARGS, whose order must follow the text's placeholders. The reward and
 * stored career texts come from a service table set from outside, which may be absent.
 */
#include "ui/text/timeline_text.h"

#include "engine/font/text.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/history/record_book.h"
#include "league/roster/league_date.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/schedule_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace timeline_text_local {

// Only the pointer is kept, so the table must outlive its use here; null is accepted and means no
// services.
const GAMETEXT_TIMELINE_SERVICES* services = nullptr;

constexpr int32_t kTypes = 39;
// Indexed by entry type, so its length and the range checks in both writers hang on kTypes.
constexpr uint32_t kTitles[kTypes] = {
    0x47832719u, 0xCC6352CAu, 0x7ACC9417u, 0x2FB96419u, 0x79FC52C9u, 0x6AD2EF13u, 0xEA8FE143u, 0xCFC329D1u,
    0x8BF73D19u, 0x79FC52C9u, 0x79FC52C9u, 0x40F610BBu, 0x69344969u, 0x29959E5Cu, 0xB482DA07u, 0xECFC795Au,
    0xBA30EE6Eu, 0x3EE11F65u, 0x62B85D8Cu, 0x3FA29093u, 0x74C5AB37u, 0x4B7CE935u, 0x99701B2Eu, 0x5E95504Au,
    0xCCD1E3E0u, 0x889E61BFu, 0x8FB8011Cu, 0xCE64DC14u, 0x8A2B5E4Bu, 0x021FB95Fu, 0x46503B00u, 0xB439D607u,
    0x0A8530C2u, 0x714EFB98u, 0xE48EB050u, 0xE63851EDu, 0x5903E8B7u, 0x0ABEFD0Au, 0x15F8B8C8u};
// Text ids selected by an entry's first word through ARGS::N.
constexpr uint32_t kNamed[3] = {0x705DD256u, 0xCC2C2432u, 0x87274C26u};
// Types 18..30: the career player and a date.
constexpr uint32_t kDated[13] = {0x084C8FD8u, 0xAA095373u, 0xA4953C3Du, 0xC8A5B3BDu, 0x805EB4F4u,
                                 0x14E2A191u, 0x5EC05E8Bu, 0xDCDA6A2Cu, 0x5A769846u, 0xF50CCFA4u,
                                 0x7716FB03u, 0x5551CD5Du, 0xD74BF9FAu};

// Adapts the token expander to the argument writer's signature. The expander wants a cursor it can
// advance, so a local one is supplied, and a null format becomes an empty string.
void Player(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandPlayerToken(pipe, static_cast<const PLAYERDATA* const*>(value), &cursor);
}
void Team(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandTeamToken(pipe, static_cast<const TEAMDATA* const*>(value), &cursor);
}

// The sentence's arguments, in order.
struct ARGS {
  // Cells are given to the list as pointers, so whatever they point to must stay alive until Write
  // has run.
  GAMETEXT_ARGS list;
  // Dates and numbers live here for the list's lifetime.
  uint32_t dates[3] = {};
  int32_t ordinals[2] = {};
  // The list receives a pointer to the number, not the number itself, so each ordinal has its own
  // storage and i must be 0 or 1.
  const int32_t* ordinal_cells[2] = {};
  int32_t date_count = 0;
  ARGS& P() { return list.Cell(GameMode_GetCareerPlayer(), &Player), *this; }
  ARGS& T(int32_t slot) { return list.Cell(GameMode_GetTeamBySlot(slot), &Team), *this; }
  ARGS& D(uint32_t date) {
    // Each date needs its own slot because the list keeps the address. Slots 0 and 1 are used in
    // turn and anything later goes to slot 2; the sentences below add at most two dates.
    uint32_t* d = &dates[date_count < 2 ? date_count++ : 2];
    *d = date;
    return list.Cell(d, &GameText_ExpandLeagueDate), *this;
  }
  // An index outside 0..2 still adds an argument, with text id 0, so the arguments after it keep
  // their positions.
  ARGS& N(int32_t k) { return list.Text(k >= 0 && k < 3 ? kNamed[k] : 0u), *this; }
  ARGS& Ordinal(int32_t i, int32_t v) {
    ordinals[i] = v;
    ordinal_cells[i] = &ordinals[i];
    return list.Cell(ordinal_cells[i], &GameText_WriteOrdinal), *this;
  }
};

const GAMETEXT_TIMELINE_ENTRY* Current(const GAMETEXT_TIMELINE* t) {
  const GAMETEXT_TIMELINE_PAGES* pages = t->pages;
  // Null covers both a missing page list and a current page out of range, for example page 0 of 0.
  if (!pages || !pages->entries || pages->current_page < 0 || pages->current_page >= pages->page_count)
    return nullptr;
  return pages->entries[pages->current_page];
}

}  // namespace timeline_text_local
namespace TLL = timeline_text_local;

void GameText_SetTimelineServices(const GAMETEXT_TIMELINE_SERVICES* services) { TLL::services = services; }
const GAMETEXT_TIMELINE_SERVICES* GameText_GetTimelineServices() { return TLL::services; }

void GameText_WriteTimelineTitle(KZSTRINGBUFFER* pipe, const void* value) {
  // The value is the address of an entry pointer, so either level may be null and the title is
  // then left out.
  const auto* e = value ? *static_cast<const GAMETEXT_TIMELINE_ENTRY* const*>(value) : nullptr;
  if (pipe && e && e->type >= 0 && e->type < TLL::kTypes) GameText_WriteTextId(pipe, TLL::kTitles[e->type]);
}

void GameText_WriteTimelineEntry(KZSTRINGBUFFER* pipe, const void* value) {
  const auto* e = value ? *static_cast<const GAMETEXT_TIMELINE_ENTRY* const*>(value) : nullptr;
  // This check also protects the default case below, which indexes kDated without a test of its
  // own.
  if (!pipe || !e || e->type < 0 || e->type >= TLL::kTypes) return;
  TLL::ARGS args;
  uint32_t text = 0;
  const RECORDDATA* record = nullptr;
  switch (const int32_t type = e->type) {
    case 0:
      text = 0x0EAF38ADu;
      // The second word packs two 16-bit numbers, low half first: 0x00020005 gives 5 and then 2.
      // The unsigned cast keeps the sign bit from spreading when the high half is shifted down.
      args.P().T(e->a).Ordinal(0, e->b & 0xFFFF).Ordinal(1, static_cast<int32_t>(static_cast<uint32_t>(e->b) >> 16));
      args.D(e->date);
      break;
    case 1: {
      text = 0x70EC752Eu;
      // Without the service the argument is text id 0; the sentence is still written.
      const uint32_t reward =
          TLL::services && TLL::services->Career_GetRewardText ? TLL::services->Career_GetRewardText(e->a) : 0u;
      args.list.Text(reward);
      break;
    }
    case 2: text = 0x8A79874Eu, args.P(); break;
    case 3: {
      text = 0x62863013u;
      args.P();
      const char16_t* stored = TLL::services && TLL::services->career_text ? TLL::services->career_text() : nullptr;
      args.list.Wide(stored);
      break;
    }
    case 4: case 5: case 6: case 7: {
      static constexpr uint32_t kTexts[4] = {0x6F910005u, 0x7271AA34u, 0xFAE3C0A2u, 0xCB8400C7u};
      text = kTexts[type - 4], args.P().T(e->a);
      break;
    }
    case 8: text = 0x7D0D8835u, args.P().T(e->a).T(e->b); break;
    case 9: case 10: case 11: case 12: {
      static constexpr uint32_t kTexts[4] = {0xA1B1AF6Cu, 0xF196B39Eu, 0x60D2E582u, 0x9D9E6C44u};
      text = kTexts[type - 9], args.P().T(e->a);
      break;
    }
    case 13: {
      const LEAGUE_DATE b = static_cast<uint32_t>(e->b), c = static_cast<uint32_t>(e->c);
      // Two dates in the same month of the same year select a different sentence from dates
      // further apart. Both dates are passed either way.
      const bool same = RosterData_GetDateYear(b) == RosterData_GetDateYear(c) &&
                        RosterData_GetDateMonth(b) == RosterData_GetDateMonth(c);
      text = same ? 0x0AA6C9FDu : 0x75CA63F8u;
      args.P().N(e->a).D(b).D(c);
      break;
    }
    case 14: case 15: text = type == 14 ? 0x0C276CA7u : 0x7B47D40Bu, args.P().N(e->a).D(static_cast<uint32_t>(e->b)); break;
    case 16: text = 0x882A39C1u, args.P().D(static_cast<uint32_t>(e->b)); break;
    // The date comes before the name here, the reverse of types 14 and 15.
    case 17: text = 0x2DB4EAFCu, args.P().D(static_cast<uint32_t>(e->b)).N(e->a); break;
    case 31: case 32: {
      // The third word is the team's league slot, and the first two select the entry in that
      // team's record book. Type 31 also names the team as an argument, type 32 doesn't.
      record = RosterData_GetRecordEntry(GameMode_GetTeamBySlot(e->c), e->a, e->b);
      text = type == 31 ? 0xE3302D78u : 0x27F0AF17u;
      args.P();
      if (type == 31) args.T(e->c);
      args.list.Cell(record, &GameText_ExpandRecordEntryToken);
      break;
    }
    case 33: case 35: case 36:
      text = type == 33 ? 0x949825A1u : type == 35 ? 0x6D25512Fu : 0xF468D4A4u, args.P().T(e->a);
      break;
    case 34: case 38: text = type == 34 ? 0x45F950DBu : 0x99B22F1Au, args.P(); break;
    case 37: text = 0x40252729u, args.P().T(e->a).T(e->b); break;
    // Type 18 maps to the first element, so type 20 takes kDated[2], 0xA4953C3D.
    default: text = TLL::kDated[type - 18], args.P().D(static_cast<uint32_t>(e->b)); break;  // 18..30
  }
  // The list is written while args is still in scope, since its date and ordinal cells point into
  // args.
  args.list.Write(pipe, text);
}

void GameText_ExpandTimelineToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const auto* t = value ? *static_cast<const GAMETEXT_TIMELINE* const*>(value) : nullptr;
  if (!pipe || !t || !format || !*format) return;
  const char16_t* cursor = format;
  const GAMETEXT_TIMELINE_ENTRY* entry = TLL::Current(t);
  // Zero when there is no page list, so the pages > 1 tests below also guard the access to
  // t->pages.
  const int32_t pages = t->pages ? t->pages->page_count : 0;
  // Reading the name advances the cursor; what remains is passed on as the format of the date
  // token.
  switch (Util_ReadTokenNameHash(&cursor)) {
    // The local pointer's address forms the cell the writers expect. A null entry needs no test
    // here because both writers check for it.
    case 0xDC62BADBu: return GameText_WriteTimelineTitle(pipe, &entry);
    case 0xE0E7D2CEu: return GameText_WriteTimelineEntry(pipe, &entry);
    case 0x9C0BDACEu:
      if (entry) {
        const uint32_t* date = &entry->date;
        GameText_ExpandLeagueDate(pipe, &date, cursor);
      }
      return;
    case 0x4BC741F3u:
      // Pages count from 0 but are shown from 1: current page 0 of 12 is written with the
      // arguments 1 and 12. A single page writes nothing.
      if (pages > 1) GAMETEXT_ARGS().Int(t->pages->current_page + 1).Int(pages).Write(pipe, 0xA7EF05EDu);
      return;
    case 0xD04212E2u: if (pages > 1) GameText_WriteTextId(pipe, 0x23D130D8u); return;
    case 0x51A5B9D2u: if (pages > 1) GameText_WriteTextId(pipe, 0xDE3B1F46u); return;
    case 0x0011F406u: if (t->loaded != t->wanted) GameText_WriteTextId(pipe, 0xE16D20F3u); return;
    case 0x59AC09D2u: if (t->loaded != t->wanted) GameText_WriteTextId(pipe, 0xCB0D9FE4u); return;
    case 0x7737F032u: if (t->selection == -1) GameText_WriteTextId(pipe, 0x0C0D1089u); return;
    case 0x8D179E83u: GAMETEXT_ARGS().Int(t->count).Write(pipe, 0x1524A9E9u); return;
    default: return;
  }
}

void GameText_PrintTeamName(KZTEXT* text, const TEAMDATA* team) {
  if (!text) return;
  // The parameter's own address is the cell, giving the Team writer the pointer to a team pointer
  // that it reads through.
  FORMAT_ARGUMENT entry{&team, &TLL::Team};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  text->PrintText(0xA7EF01CAu, &list);
}
