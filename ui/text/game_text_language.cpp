#include "ui/text/game_text_language.h"

#include "engine/core/system.h"
#include "engine/hash/name_hash.h"

uint32_t GameText_GetCurrentLanguage() { return Util_GetSystem()->user_language; }

int32_t GameText_IsEnglishLanguage(uint32_t system_language) {
  return system_language == "English"_kzhash ? 1 : 0;
}

namespace game_text_language_local {

struct LANGUAGE_ROW {
  uint32_t system_language;
  uint32_t member_key;
};

constexpr LANGUAGE_ROW LANGUAGES[] = {
    {"English"_kzhash, "english"_kzhash},     {"French"_kzhash, "french"_kzhash},
    {"German"_kzhash, "german"_kzhash},       {"Italian"_kzhash, "italian"_kzhash},
    {"Spanish"_kzhash, "spanish"_kzhash},     {"Dutch"_kzhash, "dutch"_kzhash},
    {"Portuguese"_kzhash, "portuguese"_kzhash}, {"Swedish"_kzhash, "swedish"_kzhash},
    {"Danish"_kzhash, "danish"_kzhash},       {"Norwegian"_kzhash, "norwegian"_kzhash},
    {"Finnish"_kzhash, "finnish"_kzhash},     {"Polish"_kzhash, "polish"_kzhash},
    {"Czech"_kzhash, "czech"_kzhash},         {"Hungarian"_kzhash, "hungarian"_kzhash},
    {"Greek"_kzhash, "greek"_kzhash},         {"Russian"_kzhash, "russian"_kzhash},
    {"Turkish"_kzhash, "turkish"_kzhash},     {"Japanese"_kzhash, "japanese"_kzhash},
    {"Korean"_kzhash, "korean"_kzhash},
};
static_assert(sizeof LANGUAGES / sizeof LANGUAGES[0] == GAMETEXT_LANGUAGE_TABLE_SIZE, "one row per language");
static_assert(LANGUAGES[0].member_key == GAMETEXT_DEFAULT_LANGUAGE_KEY, "the default language comes first");

}  // namespace game_text_language_local

uint32_t GameText_MapLanguageKey(uint32_t system_language) {
  for (const game_text_language_local::LANGUAGE_ROW& row : game_text_language_local::LANGUAGES)
    if (row.system_language == system_language) return row.member_key;
  return 0;
}

uint32_t GameText_GetLanguageMemberKey(KZCONTEXTSET*, const char16_t* text) {
  uint32_t key = GameText_MapLanguageKey(GameText_GetCurrentLanguage());
  if (key == 0) key = GAMETEXT_DEFAULT_LANGUAGE_KEY;
  if (text) key = Util_ContinueHashWideString(key, text, KZHASH_NO_LIMIT);
  return key;
}

int32_t GameText_IsDefaultLanguage() {
  return GameText_GetLanguageMemberKey(nullptr, nullptr) == GAMETEXT_DEFAULT_LANGUAGE_KEY ? 1 : 0;
}
