/*
 * Keeps the language table, one availability flag per row and the current row index, and answers
 * key and hash questions from them. The flags must be filled from a context set by
 * GameText_SetAvailableLanguages before GameText_ChooseStartLanguage can find a row, and its
 * result takes effect only when passed to GameText_SetLanguageIndex. The getters then read the
 * current row. Member lookups can run earlier, because they fall back on the system language and
 * then on English.
 */
#include "ui/text/game_text_language.h"

#include "engine/core/system.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/context_set.h"

namespace game_text_language_local {

// A row's position in the table is the language index used throughout. The key has two uses: it
// names the row's member in the set, and it is the starting value from which longer member names
// are hashed.
struct LANGUAGE_ROW {
  uint32_t name_text;
  uint32_t key;
  const char16_t* stem;
  int32_t defaults[7];
  uint32_t wide_script;
};

constexpr LANGUAGE_ROW LANGUAGES[GAMETEXT_LANGUAGE_COUNT] = {
    {0xFA075DD4u, 0x2C830200u, u"english", {0, 0, 0, 0, 0, 0, 0}, 0},
    {0xCA09805Du, 0xA77782DFu, u"finnish", {2, 1, 1, 0, 0, 1, 1}, 0},
    {0x615A163Du, 0xAF75CE5Eu, u"french", {2, 1, 1, 0, 0, 1, 1}, 0},
    {0x1B1D9609u, 0xA23440A1u, u"german", {2, 1, 1, 0, 0, 1, 1}, 0},
    {0xD6E3F3C0u, 0x57B969CFu, u"italian", {2, 1, 1, 0, 0, 1, 1}, 0},
    {0x2D096AC8u, 0x707AD165u, u"norwegian", {2, 1, 1, 0, 0, 1, 1}, 0},
    {0xDA4630CAu, 0x3418F534u, u"spanish", {2, 1, 1, 0, 0, 1, 1}, 0},
    {0xD546406Fu, 0xB3208328u, u"swedish", {2, 1, 1, 0, 0, 1, 1}, 0},
    {0xB97F09DBu, 0xEB66F175u, u"russian", {2, 1, 1, 0, 0, 1, 1}, 0},
    {0x7B4D80D4u, 0x2BCCB869u, u"tchinese", {2, 1, 0, 0, 0, 1, 1}, 1},
    {0x6832AE2Eu, 0x2109B170u, u"schinese", {2, 1, 0, 0, 0, 1, 1}, 1},
    {0x608FF0FAu, 0x0A97416Eu, u"japanese", {2, 1, 0, 0, 0, 1, 1}, 1},
};
// GameText_IsWideScriptLanguage passes over row 0 without reading its flag, so the default
// language has to stay there.
static_assert(LANGUAGES[0].key == GAMETEXT_DEFAULT_LANGUAGE_KEY, "English comes first");

// All 0 until a set has been examined, so choosing a start language before that gives -1.
int32_t available[GAMETEXT_LANGUAGE_COUNT] = {};
// Either a valid row or -1, since the setter turns every other value into -1.
int32_t current = -1;

// The system language (the hash of its English name) to the member key.
struct SYSTEM_ROW {
  uint32_t system_language;
  uint32_t key;
};
// Several system values may share a member key: two hashes lead to "schinese" and two to
// "tchinese". A key here need not have a language row; 0x9155C9C3, given for Korean, has none, and
// the callers that need a row then go on to English.
constexpr SYSTEM_ROW SYSTEM_LANGUAGES[] = {
    {"English"_kzhash, "english"_kzhash},     {"Japanese"_kzhash, "japanese"_kzhash},
    {"German"_kzhash, "german"_kzhash},       {"French"_kzhash, "french"_kzhash},
    {"Spanish"_kzhash, "spanish"_kzhash},     {"Italian"_kzhash, "italian"_kzhash},
    {"Dutch"_kzhash, "dutch"_kzhash},         {0x17C2EABAu, "schinese"_kzhash},
    {0xEEB488ECu, "schinese"_kzhash},         {0x1D07E3A3u, "tchinese"_kzhash},
    {0xE47181F5u, "tchinese"_kzhash},         {"Korean"_kzhash, 0x9155C9C3u},
    {"Portuguese"_kzhash, 0x3B8110E6u},       {"Russian"_kzhash, "russian"_kzhash},
    {"Finnish"_kzhash, "finnish"_kzhash},     {"Swedish"_kzhash, "swedish"_kzhash},
    {0x5ADD04E4u, 0x5D7101D2u},               {"Norwegian"_kzhash, "norwegian"_kzhash},
    {0xD7A33283u, 0xD00F37B5u},
};
static_assert(sizeof SYSTEM_LANGUAGES / sizeof SYSTEM_LANGUAGES[0] == GAMETEXT_LANGUAGE_TABLE_SIZE, "19 pairs");

struct PATCH_ROW {
  uint32_t key;
  const char16_t* file;
};
// English, Finnish, Norwegian, Swedish and Russian have no entry, so GameText_GetPatchFile gives
// them the English package.
constexpr PATCH_ROW PATCHES[] = {
    {0x0A97416Eu, u"japanesepatch.iff"}, {0x2109B170u, u"schinesepatch.iff"}, {0x2BCCB869u, u"tchinesepatch.iff"},
    {0x3418F534u, u"spanishpatch.iff"},  {0x57B969CFu, u"italianpatch.iff"},  {0xA23440A1u, u"germanpatch.iff"},
    {0xAF75CE5Eu, u"frenchpatch.iff"},
};

bool InRange(int32_t i) { return i >= 0 && i < GAMETEXT_LANGUAGE_COUNT; }

// The candidates: the system language's key (English when it has none),
// then English.
uint32_t SystemKey() {
  // Only an unmapped system language is replaced here. A mapped key without a language row comes
  // back unchanged, so callers still have to check it.
  const uint32_t key = GameText_MapSystemLanguage(GameText_GetCurrentLanguage());
  return key ? key : GAMETEXT_DEFAULT_LANGUAGE_KEY;
}

}  // namespace game_text_language_local

namespace GTL = game_text_language_local;

uint32_t GameText_GetCurrentLanguage() { return Util_GetSystem()->user_language; }

// An unmapped system language gives 0 here, because the map returns 0 and not the default key,
// even though the game falls back on English for it.
int32_t GameText_IsEnglishLanguage(uint32_t system_language) {
  return GameText_MapSystemLanguage(system_language) == GAMETEXT_DEFAULT_LANGUAGE_KEY ? 1 : 0;
}

uint32_t GameText_MapSystemLanguage(uint32_t system_language) {
  for (const GTL::SYSTEM_ROW& row : GTL::SYSTEM_LANGUAGES)
    if (row.system_language == system_language) return row.key;
  return 0;
}

// Not an exact inverse: 0xEEB488EC maps to the "schinese" key, but that key maps back to
// 0x17C2EABA, the earlier pair.
uint32_t GameText_MapLanguageToSystem(uint32_t key) {
  for (const GTL::SYSTEM_ROW& row : GTL::SYSTEM_LANGUAGES)
    if (row.key == key) return row.system_language;
  return 0;
}

int32_t GameText_GetLanguageIndex() { return GTL::current; }
uint32_t GameText_GetLanguageKey() { return GTL::InRange(GTL::current) ? GTL::LANGUAGES[GTL::current].key : 0u; }
const char16_t* GameText_GetLanguageFileStem() {
  return GTL::InRange(GTL::current) ? GTL::LANGUAGES[GTL::current].stem : nullptr;
}
// With no current row the key is 0 and the answer is 0, whereas GameText_IsDefaultLanguage follows
// the fallbacks and may answer 1.
int32_t GameText_IsEnglish() { return GameText_GetLanguageKey() == GAMETEXT_DEFAULT_LANGUAGE_KEY ? 1 : 0; }
uint32_t GameText_GetDefaultLanguageKey() { return GAMETEXT_DEFAULT_LANGUAGE_KEY; }
int32_t GameText_IsWideScriptLanguage() {
  return GTL::current >= 1 && GTL::current < GAMETEXT_LANGUAGE_COUNT ? static_cast<int32_t>(GTL::LANGUAGES[GTL::current].wide_script) : 0;
}
uint32_t GameText_GetLanguageKeyAt(int32_t i) { return GTL::InRange(i) ? GTL::LANGUAGES[i].key : 0u; }
uint32_t GameText_GetLanguageNameText(int32_t i) { return GTL::InRange(i) ? GTL::LANGUAGES[i].name_text : 0u; }
int32_t GameText_IsLanguageAvailable(int32_t i) { return GTL::InRange(i) ? GTL::available[i] : 0; }
const int32_t* GameText_GetLanguageDefaults(int32_t i) { return GTL::InRange(i) ? GTL::LANGUAGES[i].defaults : nullptr; }

int32_t GameText_FindLanguageRow(uint32_t key) {
  for (int32_t i = 0; i < GAMETEXT_LANGUAGE_COUNT; ++i)
    if (GTL::LANGUAGES[i].key == key) return i;
  return -1;
}

const char16_t* GameText_GetPatchFile(uint32_t key) {
  for (const GTL::PATCH_ROW& row : GTL::PATCHES)
    if (row.key == key) return row.file;
  return u"englishpatch.iff";
}

// Every flag is rewritten on each call, so nothing carries over from an earlier set. The current
// index is left alone.
void GameText_SetAvailableLanguages(const KZCONTEXTSET* set) {
  for (int32_t i = 0; i < GAMETEXT_LANGUAGE_COUNT; ++i)
    GTL::available[i] = set && set->HasMember(GTL::LANGUAGES[i].key) ? 1 : 0;
}

int32_t GameText_ChooseStartLanguage() {
  const uint32_t candidates[3] = {GTL::SystemKey(), GAMETEXT_DEFAULT_LANGUAGE_KEY, GAMETEXT_DEFAULT_LANGUAGE_KEY};
  for (uint32_t key : candidates) {
    // For a Korean system the first key has no row (-1), so the loop moves on to English and
    // returns row 0 if that is available.
    const int32_t row = GameText_FindLanguageRow(key);
    if (row >= 0 && GTL::available[row]) return row;
  }
  return -1;
}

// Availability is not checked here; only the range is.
void GameText_SetLanguageIndex(int32_t index) { GTL::current = GTL::InRange(index) ? index : -1; }

uint32_t GameText_FindLanguageMember(const KZCONTEXTSET* set, const char16_t* name) {
  if (!set) return 0;
  const uint32_t candidates[3] = {GTL::SystemKey(), GAMETEXT_DEFAULT_LANGUAGE_KEY, GAMETEXT_DEFAULT_LANGUAGE_KEY};
  for (uint32_t key : candidates) {
    // Hashing goes on from the language key, so one name gives a different member for each
    // language.
    const uint32_t hash = name && name[0] ? Util_ContinueHashWideString(key, name, KZHASH_NO_LIMIT) : key;
    if (set->HasMember(hash)) return hash;
  }
  return 0;
}

uint32_t GameText_GetLanguageMemberKey(KZCONTEXTSET*, const char16_t* text) {
  uint32_t key = GameText_GetLanguageKey();
  if (key == 0) {
    // Before a language is current the system's key stands in, but only if it has a row. No set is
    // consulted, so the returned key may name a member that a given set lacks.
    key = GTL::SystemKey();
    if (GameText_FindLanguageRow(key) < 0) key = GAMETEXT_DEFAULT_LANGUAGE_KEY;
  }
  if (text) key = Util_ContinueHashWideString(key, text, KZHASH_NO_LIMIT);
  return key;
}

int32_t GameText_IsDefaultLanguage() {
  return GameText_GetLanguageMemberKey(nullptr, nullptr) == GAMETEXT_DEFAULT_LANGUAGE_KEY ? 1 : 0;
}
