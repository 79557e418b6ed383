#include "ui/text/game_text_language.h"

#include "engine/core/system.h"

uint32_t GameText_GetCurrentLanguage() { return Util_GetSystem()->user_language; }
