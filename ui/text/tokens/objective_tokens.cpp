/*
 * Expands tokens for player pairs, player objectives and box-line stats. Objective kinds index the
 * name and tier tables, and the tier follows from the objective's stored progress. Objective
 * status comes from a callback set through GameText_SetObjectiveServices; without it the status
 * token writes nothing. The stat token shows one box line, or, when its cell holds a null line, a
 * total over the rows of the current UI list.
 */
#include "ui/text/tokens/objective_tokens.h"

#include "league/game_mode/settings/user_setup.h"
#include "league/schedule/box_lines.h"
#include "ui/text/spreadsheet_data.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace objective_tokens_local {

constexpr int32_t kKinds = 22;
constexpr uint32_t kNames[kKinds] = {0x4B967D56u, 0x2C4836EEu, 0xCD20A456u, 0x3F5D9680u, 0xDD0DEA3Bu, 0x79AE0596u,
                                     0xC948ADA9u, 0x1492D211u, 0x84528164u, 0xBA43ADEFu, 0x82760FACu, 0x8AD3A79Fu,
                                     0x18E8463Eu, 0x953E5822u, 0x2890D7A1u, 0x19D5B9A8u, 0x581AD42Bu, 0xB951E301u,
                                     0x9B692AF7u, 0xA7C8B1F0u, 0x227A4A1Bu, 0xD71F4BD9u};
// Three texts per kind, for tiers 0, 1 and 2, read at 3 * kind + tier. This table serves a
// non-zero direction and kTiersB a zero one; both need a new triple when kKinds grows.
constexpr uint32_t kTiersA[kKinds * 3] = {
    0x4150F1BEu, 0xE96B8180u, 0x4150F1BEu, 0xDA5F1C1Au, 0x82449540u, 0xDA5F1C1Au, 0x5EEAB044u, 0x89A91553u,
    0x5EEAB044u, 0x033E173Eu, 0x85F4F5D6u, 0x033E173Eu, 0xC9A94AC8u, 0x188A1158u, 0xC9A94AC8u, 0x408F652Eu,
    0xED8E17C1u, 0x408F652Eu, 0xA140A93Du, 0x5037D3DBu, 0xA140A93Du, 0x4731DFE5u, 0x91C82E49u, 0x4731DFE5u,
    0x272E534Fu, 0x3ECA51D6u, 0x272E534Fu, 0x685351DDu, 0xBB3B6DD6u, 0xC30A5593u, 0xAE36922Fu, 0x369E4556u,
    0xAE36922Fu, 0xAEBCBC2Du, 0xAEBCBC2Du, 0xAEBCBC2Du, 0x5CB2EBA7u, 0xB5E76EC1u, 0x5CB2EBA7u, 0x34D7D54Cu,
    0x0A0A8C20u, 0x34D7D54Cu, 0x32BFD76Du, 0xA701CB21u, 0x32BFD76Du, 0xCB832BC1u, 0xCB832BC1u, 0xCB832BC1u,
    0xC4BBFFFBu, 0xC4BBFFFBu, 0xC4BBFFFBu, 0xC0CFC03Fu, 0xC84CCD54u, 0xC0CFC03Fu, 0x7FD010F4u, 0x6874AFE3u,
    0x7FD010F4u, 0x9CD8338Du, 0xEA6E7164u, 0xEA6E7164u, 0xFAA3CC4Cu, 0xFAA3CC4Cu, 0xFAA3CC4Cu, 0x01FC04A5u,
    0x01FC04A5u, 0x01FC04A5u};
constexpr uint32_t kTiersB[kKinds * 3] = {
    0xB7F7234Fu, 0xF03A769Cu, 0xB7F7234Fu, 0x2549E340u, 0x9C74E250u, 0x2549E340u, 0xAD9E2211u, 0x43EF5588u,
    0xAD9E2211u, 0xD845002Fu, 0xF26EF74Au, 0xD845002Fu, 0xD458E6F6u, 0xCE138959u, 0xD458E6F6u, 0x64D86F70u,
    0x0982B2FBu, 0x64D86F70u, 0x10F24A2Au, 0x6CEBE758u, 0x10F24A2Au, 0xC13DCE19u, 0xE696B0DCu, 0xC13DCE19u,
    0x8B2CBA5Au, 0x2847B2B8u, 0x8B2CBA5Au, 0x2D53586Fu, 0x2BA8B95Bu, 0x2D53586Fu, 0xC7985928u, 0x9611B6DAu,
    0xC7985928u, 0xABF5688Du, 0xABF5688Du, 0xABF5688Du, 0x062EB811u, 0xF228BCEBu, 0x062EB811u, 0x96897BC2u,
    0xB2349A93u, 0x96897BC2u, 0x8AC029F4u, 0xE5AD74E2u, 0x8AC029F4u, 0x8D7F4C10u, 0x8D7F4C10u, 0x8D7F4C10u,
    0x050A4843u, 0x050A4843u, 0x050A4843u, 0xF8800CABu, 0x1151C267u, 0xF8800CABu, 0x09FD8516u, 0x7E576BC4u,
    0x09FD8516u, 0xB14F5F8Au, 0x932A7E00u, 0xB14F5F8Au, 0x9CD810F6u, 0x9CD810F6u, 0x9CD810F6u, 0x5782FD90u,
    0x5782FD90u, 0x5782FD90u};

constexpr uint32_t kPercentValueText = 0x8B839E0Bu;
constexpr uint32_t kPlainValueText = 0x60673203u;
constexpr uint32_t kStatusTexts[3] = {0xBDF5D885u, 0x51CDD5F1u, 0xE50A6E2Fu};
constexpr uint32_t kPackedStatText = 0x405CBAFFu;
// The field that tells whether a box line has anything to show; it can also be asked for by name
// through PackedField.
constexpr int32_t kPlayingTime = 174;

// Held as a copy, with null entries until set, so the status token tests the callback first.
GAMETEXT_OBJECTIVE_SERVICES services{};

// Fraction kinds are written with the percent text and the others with the plain one, for target
// and current value alike.
uint32_t ValueText(uint32_t kind) { return Objective_IsFractionKind(kind) ? kPercentValueText : kPlainValueText; }

// The packed field a stat name reads; -1 for a name the lines do not show.
int32_t PackedField(uint32_t name) {
  static constexpr struct {
    uint32_t name;
    int32_t field;
  } kFields[] = {{0x9A8191ACu, 1},  {0x54856B06u, 2},  {0x94855596u, 3},  {0xDFB13722u, 4},  {0xB6B65FA6u, 7},
                 {0x90B27229u, 8},  {0xFAF893D4u, 13}, {0x66BA333Cu, 14}, {0x8577FD4Eu, 15}, {0x3E1552FEu, 16},
                 {0x163FFE83u, 17}, {0x2EEA71B1u, 18}, {0x6D1285A1u, 19}, {0xE3F3666Fu, 55}, {0x3D1613AFu, 69},
                 {0x1ABFD7FCu, 71}, {0x184BBCE9u, 97}, {0x1C81C0E6u, 108}, {0xF215C31Bu, 174}};
  for (const auto& f : kFields)
    if (f.name == name) return f.field;
  // Field numbers are not negative, so -1 cannot be mistaken for one, and the caller stops on it.
  return -1;
}

}  // namespace objective_tokens_local
namespace OTL = objective_tokens_local;

// Takes the pair directly, not a cell that points at it as the two expanders further down do.
void GameText_ExpandPlayerPairToken(KZSTRINGBUFFER* pipe, const GAMETEXT_PLAYER_PAIR* pair, const char16_t* format) {
  if (!pipe || !pair || !format) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68E1BDE3u: {
      const uint32_t which = Util_ReadTokenNameHash(&cursor);
      // The second name must be one of these two; a different one leaves the player null and
      // writes nothing.
      const PLAYERDATA* p = which == 0x1B3F6DEDu ? pair->first : which == 0x70EFA21Cu ? pair->second : nullptr;
      if (p) GameText_ExpandPlayerToken(pipe, &p, &cursor);
      return;
    }
    case 0x801F78B9u:
      // Positions 0..4 have names of their own. Other numbers are written one higher, so 5 shows
      // as 6.
      if (pair->position >= 0 && pair->position <= 4) return GameText_ExpandPositionToken(pipe, &pair->position, cursor);
      GAMETEXT_ARGS().Int(pair->position + 1).Write(pipe, 0x3255EB47u);
      return;
    default: return;
  }
}

void GameText_WriteObjectiveName(KZSTRINGBUFFER* pipe, const PLAYER_OBJECTIVE* objective, const char16_t* format) {
  if (!pipe || !objective || !format || objective->kind >= OTL::kKinds) return;
  const char16_t* cursor = format;
  // Reads a name of its own, so an objective token needs a further name after the one that led
  // here.
  if (Util_ReadTokenNameHash(&cursor) == 0x68B693B2u) GameText_WriteTextId(pipe, OTL::kNames[objective->kind]);
}

uint32_t GameText_GetObjectiveTierText(const PLAYER_OBJECTIVE* objective) {
  if (!objective || objective->kind >= OTL::kKinds) return 0u;
  // Below 0 (and not a number) reads tier 0.
  const float v = objective->current;
  const int32_t tier = v >= 2.0f ? 2 : v >= 1.0f ? 1 : 0;
  // Kind 2 with progress 1.4 is tier 1 and reads index 7. Progress of 2 or more stays at tier 2,
  // which keeps the index inside the kind's triple.
  const uint32_t at = 3 * objective->kind + static_cast<uint32_t>(tier);
  return objective->direction ? OTL::kTiersA[at] : OTL::kTiersB[at];
}

void GameText_SetObjectiveServices(const GAMETEXT_OBJECTIVE_SERVICES* services) {
  OTL::services = services ? *services : GAMETEXT_OBJECTIVE_SERVICES{};
}
const GAMETEXT_OBJECTIVE_SERVICES* GameText_GetObjectiveServices() { return &OTL::services; }

void GameText_ExpandObjectiveToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const PLAYER_OBJECTIVE* o = *static_cast<const PLAYER_OBJECTIVE* const*>(value);
  // The kind is checked once here, ahead of the table reads and value calls below.
  if (!o || o->kind >= OTL::kKinds) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x162D1295u: GameText_WriteObjectiveName(pipe, o, cursor); return;
    case 0x8BF8A29Au: {
      if (!OTL::services.Objective_GetStatus) return;
      const GAMEMODE_USER_SLOT_SERVICES& match = GameMode_GetUserSlotServices();
      // A missing match callback counts as no match running.
      const int32_t running = match.is_match_running && match.is_match_running();
      // The second argument is true when no match is running or the final-state flag is set. The
      // flag is read only while a match runs, since the first test settles the other case.
      const int32_t status = OTL::services.Objective_GetStatus(o, !running || GameMode_GetFinalStateFlag());
      // A status outside 0..2 writes nothing and keeps the table read in bounds.
      if (status >= 0 && status <= 2) GameText_WriteTextId(pipe, OTL::kStatusTexts[status]);
      return;
    }
    case 0x99E9A3FCu: GAMETEXT_ARGS().Real(Objective_GetTargetValue(o)).Write(pipe, OTL::ValueText(o->kind)); return;
    case 0xC41B9EBAu: GAMETEXT_ARGS().Real(Objective_GetCurrentValue(o)).Write(pipe, OTL::ValueText(o->kind)); return;
    case 0xDA032AB3u:
      // The tier text is chosen from the stored progress, while the number put into it comes from
      // Objective_GetCurrentValue.
      GAMETEXT_ARGS().Real(Objective_GetCurrentValue(o)).Write(pipe, GameText_GetObjectiveTierText(o));
      return;
    default: return;
  }
}

void GameText_ExpandPackedStatToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  // The cell itself must not be null, but the line inside it may be: that asks for the list total
  // in the stat branch and gives no player in the other.
  const BOX_LINE* line = *static_cast<const BOX_LINE* const*>(value);
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68E1BDE3u: {
      const PLAYERDATA* player = line ? RosterData_GetBoxLinePlayer(line) : nullptr;
      if (player) GameText_ExpandPlayerToken(pipe, &player, &cursor);
      return;
    }
    case 0x162D1295u: {
      const int32_t field = OTL::PackedField(Util_ReadTokenNameHash(&cursor));
      if (field < 0) return;
      int32_t n = 0;
      if (line) {
        // A line with zero in this field writes nothing at all, not a 0, whichever stat was asked
        // for.
        if (RosterData_GetBoxLineStat(line, OTL::kPlayingTime) == 0.0f) return;
        n = static_cast<int32_t>(RosterData_GetBoxLineStat(line, field));
      } else {
        for (int32_t i = 0, rows = UiList_GetRowCount(); i < rows; ++i) {
          const auto* cell = static_cast<const BOX_LINE* const*>(UiList_GetRow(i));
          const BOX_LINE* row = cell ? *cell : nullptr;
          // Rows with a null line or without a player are left out, so a total row does not count
          // itself. The sum is cut back to a whole number after each row: 12 and then 7 give 19.
          // With no matching rows the total is written as 0.
          if (row && RosterData_GetBoxLinePlayer(row))
            n = static_cast<int32_t>(RosterData_GetBoxLineStat(row, field) + static_cast<float>(n));
        }
      }
      GAMETEXT_ARGS().Int(n).Write(pipe, OTL::kPackedStatText);
      return;
    }
    default: return;
  }
}
