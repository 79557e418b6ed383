// The current text language of the game's text: the localisation module
// picks its tables' language member from the system object's user
// language, so until other tables exist that is the language in use.
#pragma once
#include <cstdint>

// Name hash of the current text language.
uint32_t GameText_GetCurrentLanguage();

// 1 once the localisation tables are bound. None are before the
// localisation module exists.
int32_t GameText_IsLocalisationReady();
// 1 when the system language maps to the English text language.
int32_t GameText_IsEnglishLanguage(uint32_t system_language);
