/*
 * Writes the text of one token about a staff record: the name hash read from the cursor picks a
 * case, which takes a value from the record and sends it to the localizer or to another token
 * writer. Some cases read a second hash from the same cursor to choose a form, and the team case
 * hands the remaining cursor on. Franchise figures come through a services table that is tested
 * entry by entry before each call.
 */
#include "ui/text/coach_text.h"

#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/record_fields.h"
#include "league/records/record_setters.h"
#include "league/roster/keyed_names.h"
#include "league/roster/roster_lookup.h"
#include "ui/menu/dialogs/dialog_tokens.h"
#include "ui/text/record_parameters.h"
#include "ui/text/tokens/text_writers.h"

namespace coach_text_local {

constexpr uint32_t LEVEL_TEXTS[5] = {0x32BD8123u, 0x697E5056u, 0x45634853u, 0x853A23C9u, 0x1EA09926u};
constexpr uint32_t ROLE_TEXTS[7] = {0x8843874Bu, 0x8A0F30F4u, 0xD7BAFBBAu, 0x8F23A478u,
                                    0xD7660D23u, 0x2727790Au, 0xC190FA41u};
constexpr uint32_t TEXT_ONE_VALUE = 0x9936193Bu;
constexpr RECORD_FIELD CONTRACT_YEARS = {132, 12, 4, 0};
constexpr int32_t FRANCHISE_LEAGUE = 1;
constexpr int32_t SLOT_ROLE = 2;

GAMETEXT_STAFF_SERVICES services{};

void Text(KZSTRINGBUFFER* pipe, uint32_t id) { Util_GetLocalize().FormatString(pipe, id, nullptr); }
// Only 0..4 have a text; a level outside writes nothing, so a field wider than the table cannot
// read past it.
void Level(KZSTRINGBUFFER* pipe, int32_t level) {
  if (level >= 0 && level < 5) Text(pipe, LEVEL_TEXTS[level]);
}
void WithInteger(KZSTRINGBUFFER* pipe, uint32_t id, int32_t n) {
  FORMAT_ARGUMENT entry{&n, &GameText_WriteInteger};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, id, &list);
}
// Adapter that lets a localized text hold a staff member as its argument: value is the cell, and
// the format the text gives becomes the token to expand. The cursor moved is the local one, so the
// format itself stays put.
void WriteStaffArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* rest = format ? format : u"";
  GameText_ExpandCoachToken(pipe, static_cast<const COACHDATA* const*>(value), &rest);
}

}  // namespace coach_text_local

namespace CTL = coach_text_local;

// The table is copied, so the caller's struct need not outlive the call; null puts back a table of
// unset entries.
void GameText_SetStaffServices(const GAMETEXT_STAFF_SERVICES* services) {
  CTL::services = services ? *services : GAMETEXT_STAFF_SERVICES{};
}
const GAMETEXT_STAFF_SERVICES* GameText_GetStaffServices() { return &CTL::services; }

void GameText_WriteStaffRole(KZSTRINGBUFFER* pipe, const int32_t* role, const char16_t**) {
  if (!pipe || !role || *role < 0 || *role > 6) return;
  const uint32_t text = CTL::ROLE_TEXTS[*role];
  FORMAT_ARGUMENT entry{&text, &KZLOCALIZE::WriteTextArgument};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, CTL::TEXT_ONE_VALUE, &list);
}

void GameText_ExpandCoachToken(KZSTRINGBUFFER* pipe, const COACHDATA* const* cell, const char16_t** cursor) {
  using namespace coach_text_local;
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const COACHDATA* staff = *cell;
  // Read once up front because the role, salary, slot and team cases all need it.
  const int32_t role = RosterRecord_GetStaffRole(staff);
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x60732D3Bu: Level(pipe, RosterRecord_GetStaffCoachLevelA(staff)); break;
    case 0xE4E00B6Fu: Level(pipe, RosterRecord_GetStaffCoachLevelB(staff)); break;
    case 0x8FB358CFu: Level(pipe, RosterRecord_GetStaffValue132Bits3(staff)); break;
    case 0x6DBE0EA3u: Level(pipe, RosterRecord_GetStaffValue132Bits6(staff)); break;
    case 0xED182670u: Level(pipe, RosterRecord_GetStaffValue132Bits9(staff)); break;
    case 0x2FBCB415u: {
      const int32_t years = RosterRecord_ReadField(staff, CONTRACT_YEARS);
      // Status 2 is tested before the years, so such a record gets its own text even with years
      // left. Otherwise 0 years has a fixed text, and 3 years writes the third text with 3 as its
      // argument.
      if (RosterRecord_GetStaffStatus(staff) == 2)
        Text(pipe, 0xFFFCA9EDu);
      else if (years == 0)
        Text(pipe, 0x13B2EDD4u);
      else
        WithInteger(pipe, 0x9493340Bu, years);
      break;
    }
    case 0x170FDA9Bu: {
      const int32_t c = RosterRecord_GetStaffValue128Bits19(staff);
      // This form words the count: 1 takes one text, while 0 and 2 upward share the other. With
      // another form, or none, the bare number is written.
      if (Util_ReadTokenNameHash(cursor) == 0x0D0244DCu)
        WithInteger(pipe, c == 1 ? 0xE01CC84Bu : 0x3E202663u, c);
      else
        WithInteger(pipe, TEXT_ONE_VALUE, c);
      break;
    }
    case 0x801F78B9u: GameText_WriteStaffRole(pipe, &role, cursor); break;
    case 0x68B693B2u: {
      // The record starts with two 32-bit pointers to its name strings, so this cast depends on
      // those staying its first two words.
      const auto* names = reinterpret_cast<const KZPTR32<char16_t>*>(staff);
      const GAMETEXT_NAME_PARTS parts{names[0].get(), 0, names[1].get(), 0, u"", 0, 0, 0};
      const GAMETEXT_NAME_PARTS* record = &parts;
      GameText_WriteNameParts(pipe, &record, *cursor);
      break;
    }
    case 0xBF48632Du: {
      const uint32_t form = Util_ReadTokenNameHash(cursor);
      // The record's own amount stands unless the form asks for one of the two franchise figures.
      // An unset service gives 0, which is still written as money.
      int32_t amount = RosterRecord_GetStaffValue116Bits8(staff);
      if (form == 0xCF17DC50u)
        amount = services.Franchise_GetStaffSalary ? services.Franchise_GetStaffSalary(staff, role) : 0;
      else if (form == 0x9B0D3584u)
        amount = services.Franchise_GetDefaultStaffSalary ? services.Franchise_GetDefaultStaffSalary(role) : 0;
      // This cell hides the parameter of the same name: the money writer expects a pointer to a
      // pointer to the amount.
      const int32_t* cell = &amount;
      FORMAT_ARGUMENT entry{&cell, &GameText_WriteMoney};
      FORMAT_ARGUMENT_LIST list{0, 1, &entry};
      Util_GetLocalize().FormatString(pipe, 0x0921F347u, &list);
      break;
    }
    case 0xF0C9E2C1u: {
      if (role != SLOT_ROLE || GameMode_GetLeagueMode() != FRANCHISE_LEAGUE || !services.Franchise_GetUserTeam) break;
      const TEAMDATA* team = services.Franchise_GetUserTeam();
      if (!team) break;
      // The first of the user team's three slots that holds this very record decides the text; a
      // staff member in none of them writes nothing.
      for (int32_t i = 0; i < 3; ++i) {
        if (RosterData_GetTeamStaff(team, SLOT_ROLE, i) != staff) continue;
        const bool open = services.Franchise_IsStaffSlotOpen && services.Franchise_IsStaffSlotOpen(i);
        // Here cell is the parameter again. The text expands this same staff member through
        // GameText_ExpandCoachToken, so it must not name this token itself, or the expansion would
        // never end.
        FORMAT_ARGUMENT entry{cell, &WriteStaffArgument};
        FORMAT_ARGUMENT_LIST list{0, 1, &entry};
        Util_GetLocalize().FormatString(pipe, open ? 0xAD6E8829u : 0x036DFEB1u, &list);
        break;
      }
      break;
    }
    case 0x9E9CD648u: {
      const int32_t key = RosterRecord_GetStaffValue116(staff);
      if (key >= RosterData_CountKeyedEntries()) break;
      if (const ROSTERDATA_KEYED_ENTRY* entry = RosterData_FindKeyedEntry(static_cast<uint32_t>(key))) {
        // A localized text wins; the entry's own string is used only when its hash is 0.
        if (entry->text_hash)
          Text(pipe, entry->text_hash);
        else
          GameText_WriteText(pipe, entry->text);
      }
      break;
    }
    case 0xF2754BABu: {
      const TEAMDATA* team = RosterData_FindTeamOfRecord(staff, role, nullptr);
      if (team) GameText_ExpandTeamToken(pipe, &team, cursor);
      break;
    }
    default: break;
  }
}
