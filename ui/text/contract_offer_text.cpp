/*
 * Writes the text of one token about a contract offer. It first unpacks the flags and small fields
 * of the offer's word and looks up its player, then the token's name hash picks a case. The player
 * and team cases pass the remaining cursor to those tokens' own writers, while years, amounts and
 * states go to the localizer. The f2 flag replaces or silences several of the values, and two
 * answers come from a replaceable services table.
 */
#include "ui/text/contract_offer_text.h"

#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_scores.h"
#include "league/records/record_setters.h"
#include "ui/menu/dialogs/dialog_tokens.h"
#include "ui/text/record_parameters.h"
#include "ui/text/tokens/text_writers.h"

namespace contract_offer_text_local {

constexpr uint32_t STATUS_TEXTS[10] = {0xB22D444Fu, 0x3B9D403Fu, 0x7116233Au, 0x4774FCBFu, 0x3B9D403Fu,
                                       0xC7877C6Cu, 0x57D1AAAEu, 0x0E8FD22Du, 0x421E816Bu, 0u};
// Indexed by level + 4: the first row is level -4 and the last is level 3.
constexpr uint32_t LEVEL_TEXTS[8] = {0x214FDDF2u, 0x0EAAA711u, 0xD2404EE5u, 0x1556D5A0u,
                                     0x2FAFF4A1u, 0x387487B8u, 0xD898159Eu, 0x12E04E9Du};
constexpr uint32_t TEXT_AMOUNT = 0x806C8873u;
constexpr uint32_t TEXT_NOT_OFFERED = 0x59ADF639u;

GAMETEXT_OFFER_SERVICES services{};

// The offer's word +4 as the row texts read it.
struct FIELDS {
  bool f1, f2;
  int32_t status, code, raise, level, index;
};
// For example 0x00C02C00 gives f2 set, status 5 and level 6 - 8 = -2, with every other field 0.
FIELDS Read(uint32_t w) {
  FIELDS f;
  f.f1 = (w >> 8) & 1u;
  f.f2 = (w >> 10) & 1u;
  f.status = static_cast<int32_t>((w >> 11) & 15u);
  f.code = static_cast<int32_t>((w >> 15) & 7u);
  f.raise = static_cast<int32_t>((w >> 18) & 7u);
  const int32_t level = static_cast<int32_t>((w >> 21) & 7u);
  // The three bits are signed: 4..7 stand for -4..-1, which keeps level in -4..3 and level + 4
  // inside LEVEL_TEXTS.
  f.level = level >= 4 ? level - 8 : level;
  f.index = static_cast<int32_t>((w >> 24) & 7u);
  return f;
}

// Id 0 means no text. The status table and the choices below rely on this to write nothing.
void Text(KZSTRINGBUFFER* pipe, uint32_t id) {
  if (id) Util_GetLocalize().FormatString(pipe, id, nullptr);
}
void WithInteger(KZSTRINGBUFFER* pipe, uint32_t id, int32_t n) {
  FORMAT_ARGUMENT entry{&n, &GameText_WriteInteger};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, id, &list);
}
void WithMoney(KZSTRINGBUFFER* pipe, uint32_t id, int32_t amount) {
  // The money writer takes a pointer to a pointer to the amount, hence the extra step.
  const int32_t* cell = &amount;
  FORMAT_ARGUMENT entry{&cell, &GameText_WriteMoney};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, id, &list);
}
void WriteTeamArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* rest = format ? format : u"";
  GameText_ExpandTeamToken(pipe, static_cast<const TEAMDATA* const*>(value), &rest);
}

}  // namespace contract_offer_text_local

namespace COL = contract_offer_text_local;

// The packed status has four bits and can reach 15, past the table's ten rows, so the range test
// is needed for values read from an offer.
uint32_t Franchise_GetOfferStatusText(int32_t status) {
  return status >= 0 && status < 10 ? COL::STATUS_TEXTS[status] : 0u;
}

void GameText_SetOfferServices(const GAMETEXT_OFFER_SERVICES* services) {
  COL::services = services ? *services : GAMETEXT_OFFER_SERVICES{};
}
const GAMETEXT_OFFER_SERVICES* GameText_GetOfferServices() { return &COL::services; }

void GameText_ExpandContractOfferToken(KZSTRINGBUFFER* pipe, const CONTRACT_OFFER* const* cell,
                                       const char16_t** cursor) {
  using namespace contract_offer_text_local;
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const CONTRACT_OFFER& offer = **cell;
  const FIELDS f = Read(offer.word4);
  // Index 0xFFFF marks an offer without a player and is never looked up.
  const PLAYERDATA* player = offer.player != 0xFFFFu ? RosterData_GetPlayerOrNull(offer.player) : nullptr;
  const int32_t years = offer.years;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x68E1BDE3u:
      if (player) GameText_ExpandPlayerToken(pipe, &player, cursor);
      break;
    case 0xF2754BABu: {
      // Slot 255 means no team; the token then writes nothing.
      const TEAMDATA* team = offer.slot != 255 ? GameMode_GetTeamBySlot(offer.slot) : nullptr;
      if (team) GameText_ExpandTeamToken(pipe, &team, cursor);
      break;
    }
    case 0x545C2AC7u: {
      // With f2 set the fixed text is written and the form is left unread. Otherwise one form
      // words the years, with a text of its own for 1, the other writes the bare number, and an
      // unknown form writes nothing.
      if (f.f2) {
        Text(pipe, 0x3AC7A625u);
        break;
      }
      const uint32_t form = Util_ReadTokenNameHash(cursor);
      if (form == 0x0D0244DCu) {
        if (years == 1)
          Text(pipe, 0x50F62D07u);
        else
          WithInteger(pipe, 0x61C98A85u, years);
      } else if (form == 0x6668D8D2u) {
        WithInteger(pipe, TEXT_AMOUNT, years);
      }
      break;
    }
    case 0xBF48632Du: WithMoney(pipe, TEXT_AMOUNT, offer.amount); break;
    case 0x64EB7CF7u: {
      if (f.f2) {
        Text(pipe, TEXT_NOT_OFFERED);
        break;
      }
      if (Util_ReadTokenNameHash(cursor) != 0x357B23EEu) break;
      int64_t total = 0;
      // Each year is projected from the first amount, the year's index and the raise code, and
      // added in 64 bits. Five years at a steady 500,000,000 make 2,500,000,000, which is more
      // than 32 bits hold, so 2,147,483,647 is shown.
      for (int32_t y = 0; y < years; ++y)
        total += RosterRecord_ProjectContractAmount(offer.amount, y, player, f.raise);
      // The money writer takes 32 bits: a sum past them shows its limit.
      const int32_t shown = total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : static_cast<int32_t>(total);
      WithMoney(pipe, TEXT_AMOUNT, shown);
      break;
    }
    case 0x087D1939u: {
      if (f.f2) break;
      // Level 0 writes nothing and level 3 gives 2; the others, negative ones included, give 1.
      const int32_t n = f.level == 0 ? 0 : f.level == 3 ? 2 : 1;
      if (n) WithInteger(pipe, 0x0766D7CDu, n);
      break;
    }
    case 0xAA7EC736u: Text(pipe, f.f2 ? TEXT_NOT_OFFERED : LEVEL_TEXTS[f.level + 4]); break;
    case 0x59C2C6CFu:
      // The player is tested before his record is read. Only a value above 7 lets f1 choose
      // between the two texts; otherwise the not-offered text is written.
      if (!f.f2 && player && RosterRecord_GetPlayerValue116Bits14(player) > 7)
        Text(pipe, f.f1 ? 0xE92084BBu : 0xFFF550E8u);
      else
        Text(pipe, TEXT_NOT_OFFERED);
      break;
    case 0x61FC67DEu:
      // Both the league option and the service are needed; the index comes from three bits, so it
      // stays in 0..7.
      if (GameMode_GetFranchiseOption5() && services.Franchise_GetOfferIndexText)
        Text(pipe, services.Franchise_GetOfferIndexText(f.index));
      break;
    case 0xC7326A87u:
      // Statuses other than 1, 2 and 7 give id 0 and so write nothing.
      Text(pipe, f.status == 1 ? 0x89A5742Cu : f.status == 2 ? 0xD0BB7463u : f.status == 7 ? 0x411C3653u : 0u);
      break;
    case 0xF8DA6231u: {
      // Status 5 with code 5 has its own text and must be tested before the team search, which
      // would otherwise take it. Any other status 5 names the team the service finds, and falls
      // back to the plain status text when there is none.
      if (f.status == 5 && f.code == 5) {
        Text(pipe, 0x3A8A882Eu);
        break;
      }
      const TEAMDATA* team = f.status == 5 && services.Franchise_FindStatusEightOfferTeam
                                 ? services.Franchise_FindStatusEightOfferTeam(player)
                                 : nullptr;
      if (team) {
        FORMAT_ARGUMENT entry{&team, &WriteTeamArgument};
        FORMAT_ARGUMENT_LIST list{0, 1, &entry};
        Util_GetLocalize().FormatString(pipe, 0xFE8B1641u, &list);
      } else {
        Text(pipe, Franchise_GetOfferStatusText(f.status));
      }
      break;
    }
    default: break;
  }
}
