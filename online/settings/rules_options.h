// The match rules' option rows: an option item bound to one bit of the game
// settings' first rule word, and the eighteen rows of the rules menu that
// use one each. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/options/option_items.h"
#include "ui/menu/options/option_rows.h"

// Next and previous both flip the bit (a two-state switch, 1 each time);
// the value text is "on" while it is set and "off" while it is clear.
class GAMESETTINGS_RULES_OPTIONS_INTERFACE : public MENU_OPTION_ITEM_INTERFACE {
 public:
  explicit GAMESETTINGS_RULES_OPTIONS_INTERFACE(int32_t bit) : bit_(bit & 31) {}
  int32_t Increment(MENU_OPTION_ARGUMENT* argument) override;
  int32_t Decrement(MENU_OPTION_ARGUMENT* argument) override;
  void ValueText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) override;
  int32_t Bit() const { return bit_; }

 private:
  int32_t bit_;
};

constexpr uint32_t RULES_OPTION_ON_TEXT = 0x5810BA37u;
constexpr uint32_t RULES_OPTION_OFF_TEXT = 0xB37B7376u;
constexpr uint32_t RULES_OPTIONS_MENU = 0x7ADCC1A0u;
constexpr int32_t RULES_OPTION_ROWS = 18;

// The rules menu's rows in their order (toggle rows). Rows 3 to 6 are left
// out for play types 4 and 5 without a play variant, row 10 for those play
// types or while the match frame update runs.
MENU_OPTION_DESCRIPTION* Online_GetRuleOptionRows(int32_t* count);

void OptionRow_HideForPlayTypeWithoutVariant(MENU_PROCESS* process, MENU_OPTION_DESCRIPTION* description);
void OptionRow_HideForPlayTypeOrMatch(MENU_PROCESS* process, MENU_OPTION_DESCRIPTION* description);
