// The current text language of the game's text: the localisation module
// picks its tables' language member from the system object's user
// language, so until other tables exist that is the language in use.
#pragma once
#include <cstdint>

// Name hash of the current text language.
uint32_t GameText_GetCurrentLanguage();

// 1 once a language member of "loc.iff" is bound (GameText_LoadLocalisation,
// game_text_init.h).
int32_t GameText_IsLocalisationReady();
// 1 when the system language maps to the English text language.
int32_t GameText_IsEnglishLanguage(uint32_t system_language);

class KZCONTEXTSET;

// The member key of the default text language ("english").
constexpr uint32_t GAMETEXT_DEFAULT_LANGUAGE_KEY = 0x2C830200u;
constexpr int32_t GAMETEXT_LANGUAGE_TABLE_SIZE = 19;

// The member key of a system language through the language table: the hash
// of its lower-case name; 0 when the table has no entry for it.
uint32_t GameText_MapLanguageKey(uint32_t system_language);
// The member key of the current language (the default language's when the
// table has none), continued with the hash of text when one is given: the
// key by which a package's language member is selected.
uint32_t GameText_GetLanguageMemberKey(KZCONTEXTSET* set, const char16_t* text);
// 1 when the text language the game loads is the default language.
int32_t GameText_IsDefaultLanguage();
