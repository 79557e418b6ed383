#include "ui/text/game_text_language.h"

#include "engine/core/system.h"
#include "engine/hash/name_hash.h"

uint32_t GameText_GetCurrentLanguage() { return Util_GetSystem()->user_language; }

int32_t GameText_IsLocalisationReady() { return 0; }

int32_t GameText_IsEnglishLanguage(uint32_t system_language) {
  return system_language == "English"_kzhash ? 1 : 0;
}
