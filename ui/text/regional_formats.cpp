/*
 * Rebuilds the text formatter's regional record from the settings and keeps the weekday and month
 * names in static storage. GameText_ApplyLanguageDefaults first writes the language's defaults
 * into the settings and then runs the same rebuild.
 */
#include "ui/text/regional_formats.h"

#include <cstdint>

#include "engine/text/format_info.h"
#include "league/game_mode/settings/general_options.h"
#include "ui/text/game_text_language.h"

namespace regional_formats_local {

constexpr int32_t kNameCapacity = 32;
// Full and short weekday names, then full and short month names.
char16_t names[2 * 7 + 2 * 12][kNameCapacity];

// Cuts a name to 31 characters plus the terminator, and stores null as an empty text. A name that
// already points at its own slot is copied onto itself unchanged.
const char16_t* Keep(int32_t slot, const char16_t* text) {
  char16_t* kept = names[slot];
  int32_t i = 0;
  for (; text && text[i] && i < kNameCapacity - 1; ++i) kept[i] = text[i];
  kept[i] = 0;
  return kept;
}

}  // namespace regional_formats_local

void GameText_ApplyRegionalFormats() {
  namespace RFL = regional_formats_local;
  // Starts from the current record, so whatever the builder does not set carries over.
  FORMAT_INFO info = *Util_GetFormatInfo();
  GameMode_BuildRegionalFormats(&info);
  // The slot runs on through all four loops: full days from 0, short days from 7, full months from
  // 14, short months from 26 to 37. A fixed order gives each name the same slot on every call.
  int32_t slot = 0;
  for (const char16_t*& name : info.day_names) name = RFL::Keep(slot++, name);
  for (const char16_t*& name : info.abbreviated_day_names) name = RFL::Keep(slot++, name);
  for (const char16_t*& name : info.month_names) name = RFL::Keep(slot++, name);
  for (const char16_t*& name : info.abbreviated_month_names) name = RFL::Keep(slot++, name);
  Util_SetFormatInfo(&info);
}

void GameText_ApplyLanguageDefaults() {
  const int32_t* d = GameText_GetLanguageDefaults(GameText_GetLanguageIndex());
  if (d) {
    GameMode_SetRegionalOption0(d[0]);
    GameMode_SetRegionalOption1(d[1]);
    GameMode_SetRegionalOption2(d[2]);
    GameMode_SetRegionalOption3(d[3]);
    GameMode_SetRegionalOption4(d[4]);
    GameMode_SetRegionalOption5(d[5]);
    GameMode_SetRegionalOption6(d[6]);
  }
  // Runs after the options are set because the formats are built from them, and also when the
  // language has no defaults.
  GameText_ApplyRegionalFormats();
}
