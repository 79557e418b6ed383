/*
 * Builds the menu rows that toggle match rules held as bits in the first word of the option mask.
 * One table gives each row its name, help and visibility callback, and a parallel array of items
 * gives it its bit, so both must keep the same order. The items store no on/off value: they read
 * or flip the mask at each call, so a change made elsewhere shows up at once.
 */
#include "online/settings/rules_options.h"

#include "engine/font/text.h"
#include "league/game_mode/settings/game_settings.h"
#include "ui/menu/menu_process.h"

namespace rules_options_local {

struct ROW {
  uint32_t name, help;
  MENU_OPTION_VISIBILITY visible;
};
// In the order of the items' bits below. Rows 1 and 7 are shown by the
// franchise's own predicates, which this table does not hold.
constexpr ROW kRows[RULES_OPTION_ROWS] = {
    {0x067E789Eu, 0xD7595355u, nullptr},
    {0x1EE6AACEu, 0x7A9334A3u, nullptr},
    {0xBA55EFAFu, 0xC3F7181Cu, &OptionRow_HideForPlayTypeWithoutVariant},
    {0xE4CB15DCu, 0xE719BAABu, &OptionRow_HideForPlayTypeWithoutVariant},
    {0x05A7135Eu, 0x9A9F6B63u, &OptionRow_HideForPlayTypeWithoutVariant},
    {0xF290228Au, 0x543C033Au, &OptionRow_HideForPlayTypeWithoutVariant},
    {0x4FC57171u, 0x1BD7BABEu, nullptr},
    {0xE65E3A0Du, 0xDA553C53u, nullptr},
    {0x9AD69193u, 0x305FC3E8u, nullptr},
    {0x3F805DFEu, 0xDF3F47ADu, &OptionRow_HideForPlayTypeOrMatch},
    {0x46153640u, 0x3B293D98u, nullptr},
    {0x588F2296u, 0x01DB68FAu, nullptr},
    {0x4CF8C2A8u, 0x9542DDBEu, nullptr},
    {0x45FB8D36u, 0x0ADE2A08u, nullptr},
    {0x0F9AA90Cu, 0xB45F516Cu, nullptr},
    {0x42D9C35Cu, 0x5620EC91u, nullptr},
    {0x3460DFD2u, 0x72B6EE36u, nullptr},
    {0xDBA689ADu, 0x5BBD1FE5u, nullptr},
};

bool PlayTypeWithoutRules() {
  const int32_t type = GameMode_GetPlayType();
  return type == 4 || type == 5;
}

}  // namespace rules_options_local

namespace ROL = rules_options_local;

int32_t GAMESETTINGS_RULES_OPTIONS_INTERFACE::Increment(MENU_OPTION_ARGUMENT*) {
  uint32_t* words = GameMode_GetOptionMask();
  // The constructor keeps the bit within 0 to 31, so the shift is defined. The XOR touches no
  // other rule: for bit 3, a word of 0x0A becomes 0x02, and the next press restores 0x0A.
  words[0] ^= 1u << bit_;
  return 1;
}
int32_t GAMESETTINGS_RULES_OPTIONS_INTERFACE::Decrement(MENU_OPTION_ARGUMENT* argument) { return Increment(argument); }

void GAMESETTINGS_RULES_OPTIONS_INTERFACE::ValueText(MENU_OPTION_ARGUMENT*, KZTEXT* text) {
  if (!text) return;
  const bool on = (GameMode_GetOptionMask()[0] >> bit_) & 1u;
  text->PrintText(on ? RULES_OPTION_ON_TEXT : RULES_OPTION_OFF_TEXT, nullptr);
}

void OptionRow_HideForPlayTypeWithoutVariant(MENU_PROCESS*, MENU_OPTION_DESCRIPTION* description) {
  // The flag is only ever added here, so a hidden row returns only once its flags have been
  // cleared elsewhere.
  if (description && ROL::PlayTypeWithoutRules() && GameMode_GetPlayVariant() == 0)
    description->flags |= MENU_OPTION_HIDDEN_FLAG;
}

// Unlike the callback above, this one ignores the play variant: with play type 4 and variant 2 the
// rows using that callback stay, while this row is hidden.
void OptionRow_HideForPlayTypeOrMatch(MENU_PROCESS*, MENU_OPTION_DESCRIPTION* description) {
  if (!description) return;
  const MENU_PROCESS_SERVICES* s = VelkoMenu_GetProcessServices();
  // The service table and its entry may each be null; the row then counts as outside a match.
  const bool in_match = s && s->is_match_updating && s->is_match_updating();
  if (ROL::PlayTypeWithoutRules() || in_match) description->flags |= MENU_OPTION_HIDDEN_FLAG;
}

MENU_OPTION_DESCRIPTION* Online_GetRuleOptionRows(int32_t* count) {
  // Static items built once with their bits (4 and 8 have no row; 15 comes
  // before 14); the rows' flag words are rewritten by every build.
  using ITEM = GAMESETTINGS_RULES_OPTIONS_INTERFACE;
  // Position ties an item to its kRows entry, not the bit number: the eighth item is ITEM(18), so
  // the eighth row toggles 1 << 18, or 0x40000.
  static ITEM items[RULES_OPTION_ROWS] = {ITEM(0),  ITEM(1),  ITEM(2),  ITEM(3),  ITEM(5),  ITEM(6),
                                          ITEM(7),  ITEM(18), ITEM(19), ITEM(9),  ITEM(10), ITEM(11),
                                          ITEM(12), ITEM(13), ITEM(15), ITEM(14), ITEM(16), ITEM(17)};
  static MENU_OPTION_DESCRIPTION rows[RULES_OPTION_ROWS];
  // The initialiser runs on the first call only and stores pointers into the static items. Later
  // calls return the same array, so callers share one set of flags.
  static const bool built = [] {
    for (int32_t i = 0; i < RULES_OPTION_ROWS; ++i)
      rows[i] = {MENU_OPTION_TOGGLE, ROL::kRows[i].name, ROL::kRows[i].help, &items[i], ROL::kRows[i].visible, {}, 0};
    return true;
  }();
  (void)built;
  if (count) *count = RULES_OPTION_ROWS;
  return rows;
}
