// The game's twelve UI languages: their file stems, "loc.iff" member keys,
// localized names, regional defaults and script widths; which of them
// "loc.iff" holds; the current one; and the map from the operating
// system's user language (the system object's, from LANG / LC_MESSAGES) to
// a member key. A system language that maps to no row of the table, or to
// a row whose member "loc.iff" lacks, starts the game in English.
#pragma once
#include <cstdint>

class KZCONTEXTSET;

constexpr int32_t GAMETEXT_LANGUAGE_COUNT = 12;
// The member key of the default text language ("english").
constexpr uint32_t GAMETEXT_DEFAULT_LANGUAGE_KEY = 0x2C830200u;
constexpr int32_t GAMETEXT_LANGUAGE_TABLE_SIZE = 19;  // pairs of the system-language map

// Name hash of the operating system's user language.
uint32_t GameText_GetCurrentLanguage();
// 1 once a language member of "loc.iff" is bound (GameText_InitLocalisation,
// game_text_init.h).
int32_t GameText_IsLocalisationReady();
// 1 when the system language maps to the English text language.
int32_t GameText_IsEnglishLanguage(uint32_t system_language);

// System language hash to member key and back (first match); 0 when absent.
uint32_t GameText_MapSystemLanguage(uint32_t system_language);
uint32_t GameText_MapLanguageToSystem(uint32_t key);

// The current row (-1 until the first switch) and its fields.
int32_t GameText_GetLanguageIndex();
uint32_t GameText_GetLanguageKey();
const char16_t* GameText_GetLanguageFileStem();
int32_t GameText_IsEnglish();
uint32_t GameText_GetDefaultLanguageKey();
// The current row's flag; 0 for row 0 and when no row is current.
int32_t GameText_IsWideScriptLanguage();
// Row fields by index (0 outside the table).
uint32_t GameText_GetLanguageKeyAt(int32_t index);
uint32_t GameText_GetLanguageNameText(int32_t index);
int32_t GameText_IsLanguageAvailable(int32_t index);
// The seven regional defaults of a row (null outside the table).
const int32_t* GameText_GetLanguageDefaults(int32_t index);
// The row carrying a key, or -1.
int32_t GameText_FindLanguageRow(uint32_t key);
// The patch package of a key ("englishpatch.iff" for every key not listed).
const char16_t* GameText_GetPatchFile(uint32_t key);

// Marks each row available when the set has its member (null: none).
void GameText_SetAvailableLanguages(const KZCONTEXTSET* set);
// The row to start in: the system language's row, else English, when that
// row is available; -1 when none is.
int32_t GameText_ChooseStartLanguage();
void GameText_SetLanguageIndex(int32_t index);

// The member of a package set for the language: each candidate (system
// language key, else English; then English) continued as a CRC over the
// name (the bare key for no name); the first the set has, else 0.
uint32_t GameText_FindLanguageMember(const KZCONTEXTSET* set, const char16_t* name);
// The member key of the current language (the system language's before
// the first switch, English when neither has a row), continued with the
// name when one is given.
uint32_t GameText_GetLanguageMemberKey(KZCONTEXTSET* set, const char16_t* text);
// 1 when the text language the game loads is the default language.
int32_t GameText_IsDefaultLanguage();
