/*
 * Turns one dialog token into text. The hash of the token's first name is looked up in tables
 * whose order mirrors the parameter block, which yields a word index; the kind of table decides
 * whether that word is a record pointer, a text hash or a number. Record kinds hand the cursor to
 * their own expander to read the remaining names, while hashes and numbers are written straight
 * away. The button help is the exception: it builds several lines from a menu process instead of
 * writing one value.
 */
#include "ui/menu/dialogs/dialog_tokens.h"

#include <cstring>

#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "engine/text/format_braces.h"
#include "engine/text/pipe.h"
#include "league/records/player_data.h"
#include "ui/layout/navigation.h"
#include "ui/menu/dialogs/dialog_parameters.h"
#include "ui/menu/menu_process.h"
#include "ui/text/coach_text.h"
#include "ui/text/contract_offer_text.h"
#include "ui/text/date_text.h"
#include "ui/text/record_parameters.h"
#include "ui/text/record_tokens.h"
#include "ui/text/tokens/text_writers.h"
#include "ui/text/user_tokens.h"

namespace dialog_tokens_local {

// The TEXT_ hashes are looked up as localized formats, while the NAME_ hashes are compared with
// names read from a token.
constexpr uint32_t TEXT_ONE_VALUE = 0xC586BBFDu;
constexpr uint32_t TEXT_LOBBY_MEMBER = 0x575FA3E1u;
constexpr uint32_t TEXT_MENU_TITLE = 0xC04540ABu;
constexpr uint32_t TEXT_BUTTON_HELP = 0x2861E5BCu;
constexpr uint32_t NAME_HOLDER_TEXT = 0x68B693B2u;
constexpr uint32_t NAME_DATE = 0xAA0CF5B7u;
constexpr uint32_t NAME_CONTRACT = 0x76150FEAu;
constexpr uint32_t NAME_INJURY = 0x925338D5u;
constexpr uint32_t NAME_HELP = 0x45CB9D09u;
constexpr uint32_t NAME_NOTHING = 0x98B4D378u;
constexpr int32_t HELP_BUTTONS = 22;
constexpr int32_t SKIPPED_BUTTON = 19;

// A name's position in its table is its offset from the group's first word, so reordering a table
// redirects tokens to other slots. The third entry here has index 2 and reads word 0 + 2 = 2; the
// third of TEAMS reads word 6 + 2 = 8.
constexpr uint32_t PLAYERS[] = {0x31233252u, 0x462402C4u, 0xDF2D537Eu, 0xA82A63E8u, 0x364EF64Bu, 0x4149C6DDu};
constexpr uint32_t TEAMS[] = {0xD7FA547Bu, 0xA0FD64EDu, 0x39F43557u, 0x4EF305C1u};
constexpr uint32_t USERS[] = {0xF23EE663u, 0x8539D6F5u, 0x1C30874Fu, 0x6B37B7D9u, 0xF553227Au,
                              0x825412ECu, 0x1B5D4356u, 0x6C5A73C0u, 0xFCE56E51u};
constexpr uint32_t STAFF[] = {0x82E2F1C6u, 0xF5E5C150u, 0x6CEC90EAu};
constexpr uint32_t HOLDERS_A[] = {0xDEDA4F7Eu, 0xA9DD7FE8u};
constexpr uint32_t HOLDERS_B[] = {0xBA7FAD0Cu, 0xCD789D9Au};
constexpr uint32_t HOLDERS_C[] = {0x48D4A973u, 0x3FD399E5u, 0xA6DAC85Fu, 0xD1DDF8C9u, 0x4FB96D6Au,
                                  0x38BE5DFCu, 0xA1B70C46u, 0xD6B03CD0u, 0x460F2141u, 0x310811D7u};
constexpr uint32_t HASHES_A[] = {0x5A5D1289u, 0x2D5A221Fu, 0xB45373A5u, 0xC3544333u, 0x5D30D690u, 0x2A37E606u};
constexpr uint32_t HASHES_B[] = {0x4E84C4BDu, 0x3983F42Bu, 0xA08AA591u, 0xD78D9507u,
                                 0x49E900A4u, 0x3EEE3032u, 0xA7E76188u, 0xD0E0511Eu};
constexpr uint32_t HASHES_C[] = {0x73B797C5u, 0x04B0A753u, 0x9DB9F6E9u, 0xEABEC67Fu, 0x74DA53DCu,
                                 0x03DD634Au, 0x9AD432F0u, 0xEDD30266u, 0x7D6C1FF7u, 0x0A6B2F61u};
// INTEGERS and MONEY both count from word 48, so the name chooses the formatting and not the
// storage: the first entry of either table reads the same word.
constexpr uint32_t INTEGERS[] = {0x3518CADCu, 0x421FFA4Au, 0xDB16ABF0u, 0xAC119B66u};
constexpr uint32_t MONEY[] = {0x08EB8BECu, 0x7FECBB7Au, 0xE6E5EAC0u};
constexpr uint32_t LOBBY[] = {0x6329A0A8u, 0x142E903Eu};
constexpr uint32_t ONLINE[] = {0xA8669C02u, 0xDF61AC94u, 0x4668FD2Eu, 0x316FCDB8u, 0xAF0B581Bu,
                               0xD80C688Du, 0x41053937u, 0x360209A1u, 0xA6BD1430u, 0xD1BA24A6u};
// Both string tables cover words 86 to 89. A name from the first passes the record to the string
// expander, one from the second writes its wide text directly.
constexpr uint32_t STRING_EXPANDS[] = {0x96AC49D1u, 0xE1AB7947u, 0x78A228FDu, 0x0FA5186Bu};
constexpr uint32_t STRING_DIRECT[] = {0x780BA50Cu, 0x0F0C959Au, 0x9605C420u, 0xE102F4B6u};

// Starts with null entries, so online items write nothing until an expander is installed.
DIALOG_TOKEN_EXPANDERS expanders{};

// Returns -1 for a name not in the table. Callers therefore test for >= 0, as index 0 is a valid
// match.
template <size_t N>
int32_t IndexOf(const uint32_t (&names)[N], uint32_t name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int32_t>(i);
  return -1;
}

// A hash without a localized string writes nothing.
void Plain(KZSTRINGBUFFER* pipe, uint32_t hash) {
  if (const char16_t* text = Util_GetLocalize().FindString(hash)) pipe->WriteWideText(text);
}

// A localized format with the one argument.
void WithArgument(KZSTRINGBUFFER* pipe, uint32_t format_hash, const void* value, FORMAT_ARG_WRITER writer) {
  const char16_t* format = Util_GetLocalize().FindString(format_hash);
  if (!format) return;
  // The entry, the list and the pointer to it live on this stack frame, so the formatter may use
  // them only during the call. The value must stay alive just as long.
  FORMAT_ARGUMENT entry{value, writer};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  FORMAT_ARGUMENT_LIST* lists = &list;
  Util_FormatBracesCore(pipe, format, &lists);
}

// The value is the address of a 32-bit text hash and not of a string; this lets a format argument
// be a localized text itself.
void WriteLocalizedArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  uint32_t id;
  std::memcpy(&id, value, sizeof id);
  const char16_t* text = Util_GetLocalize().FindString(id);
  Util_WriteArgWideText(pipe, &text, format);
}

// With no expander installed the rest of the token stays unread.
void HandOn(DIALOG_TOKEN_EXPANDER expander, KZSTRINGBUFFER* pipe, const void* cell, const char16_t** cursor) {
  if (expander) expander(pipe, cell, cursor);
}

// A text holder: a word that holds a wide text pointer.
void WriteHolder(KZSTRINGBUFFER* pipe, uintptr_t slot, const char16_t** cursor) {
  const auto* holder = reinterpret_cast<const char16_t* const*>(slot);
  // Both levels are tested before the field name is read, so an empty holder leaves the cursor
  // where it was.
  if (!holder || !*holder) return;
  // A holder has one field; another name is consumed but writes nothing.
  if (Util_ReadTokenNameHash(cursor) != NAME_HOLDER_TEXT) return;
  const char16_t* text = *holder;
  int32_t n = 0;
  while (text[n]) ++n;
  pipe->WriteWide(text, n);
}

}  // namespace dialog_tokens_local

namespace DTL = dialog_tokens_local;

// The table is copied, so the caller's may be temporary, and null resets the entries. The
// parameter hides the stored table of the same name, hence the qualified access.
void GameText_SetDialogTokenExpanders(const DIALOG_TOKEN_EXPANDERS* expanders) {
  DTL::expanders = expanders ? *expanders : DIALOG_TOKEN_EXPANDERS{};
}
// The table pointer is never null, but an entry in it can be.
const DIALOG_TOKEN_EXPANDERS* GameText_GetDialogTokenExpanders() { return &DTL::expanders; }

void GameText_ExpandDialogToken(KZSTRINGBUFFER* pipe, const DIALOG_PARAMETER_BLOCK* const* cell,
                                const char16_t** cursor) {
  using namespace dialog_tokens_local;
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  // Reading the name advances the text position behind cursor, so the second function starts at
  // what follows the first name.
  GameText_ExpandDialogName(pipe, cell, Util_ReadTokenNameHash(cursor), cursor);
}

void GameText_ExpandDialogName(KZSTRINGBUFFER* pipe, const DIALOG_PARAMETER_BLOCK* const* cell, uint32_t name,
                               const char16_t** cursor) {
  using namespace dialog_tokens_local;
  // Repeated here because callers that have already read the name enter at this point.
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const DIALOG_PARAMETER_BLOCK& b = **cell;
  auto slot = [&b](int32_t word) { return b.words[word]; };
  int32_t i;
  // The first table that contains the name settles the branch, and a name in none of them falls
  // through without output.
  if ((i = IndexOf(PLAYERS, name)) >= 0) {
    const auto* player = reinterpret_cast<const PLAYERDATA*>(slot(DIALOG_SLOT_PLAYERS + i));
    // The expander expects the address of a record pointer, so the word is copied into a local
    // whose address is passed. That address is valid only during the call.
    if (player) GameText_ExpandPlayerToken(pipe, &player, cursor);
  } else if ((i = IndexOf(TEAMS, name)) >= 0) {
    const auto* team = reinterpret_cast<const TEAMDATA*>(slot(DIALOG_SLOT_TEAMS + i));
    if (team) GameText_ExpandTeamToken(pipe, &team, cursor);
  } else if ((i = IndexOf(USERS, name)) >= 0) {
    const uintptr_t v = slot(DIALOG_SLOT_USERS + i);
    // The user expander gets the text position by value, so unlike the player and team branches
    // this one does not move the caller's cursor.
    if (v) GameText_ExpandUserToken(pipe, &v, *cursor);
  } else if ((i = IndexOf(STAFF, name)) >= 0) {
    const auto* staff = reinterpret_cast<const COACHDATA*>(slot(DIALOG_SLOT_STAFF + i));
    if (staff) GameText_ExpandCoachToken(pipe, &staff, cursor);
  } else if ((i = IndexOf(HOLDERS_A, name)) >= 0) {
    WriteHolder(pipe, slot(DIALOG_SLOT_HOLDERS_A + i), cursor);
  } else if ((i = IndexOf(HOLDERS_B, name)) >= 0) {
    WriteHolder(pipe, slot(DIALOG_SLOT_HOLDERS_B + i), cursor);
  } else if ((i = IndexOf(HOLDERS_C, name)) >= 0) {
    WriteHolder(pipe, slot(DIALOG_SLOT_HOLDERS_C + i), cursor);
  } else if (name == NAME_DATE) {
    // The slot points to the date word: its address is the writer's cell.
    if (slot(DIALOG_SLOT_DATE)) GameText_ExpandLeagueDate(pipe, &b.words[DIALOG_SLOT_DATE], *cursor);
  } else if ((i = IndexOf(HASHES_A, name)) >= 0) {
    // Hash 0 marks an empty slot. The setters widen a 32-bit hash into the word, so narrowing it
    // again loses nothing.
    if (slot(DIALOG_SLOT_HASHES_A + i)) Plain(pipe, static_cast<uint32_t>(slot(DIALOG_SLOT_HASHES_A + i)));
  } else if ((i = IndexOf(HASHES_B, name)) >= 0) {
    if (slot(DIALOG_SLOT_HASHES_B + i)) Plain(pipe, static_cast<uint32_t>(slot(DIALOG_SLOT_HASHES_B + i)));
  } else if ((i = IndexOf(HASHES_C, name)) >= 0) {
    if (slot(DIALOG_SLOT_HASHES_C + i)) Plain(pipe, static_cast<uint32_t>(slot(DIALOG_SLOT_HASHES_C + i)));
  } else if ((i = IndexOf(INTEGERS, name)) >= 0) {
    // A value of 0 is written like any other.
    const int32_t v = static_cast<int32_t>(slot(DIALOG_SLOT_VALUES + i));
    WithArgument(pipe, TEXT_ONE_VALUE, &v, &GameText_WriteInteger);
  } else if ((i = IndexOf(MONEY, name)) >= 0) {
    const int32_t v = static_cast<int32_t>(slot(DIALOG_SLOT_VALUES + i));
    // The money writer is given a pointer to a pointer to the amount, one level more than the
    // integer writer above.
    const int32_t* amount = &v;
    WithArgument(pipe, TEXT_ONE_VALUE, &amount, &GameText_WriteMoney);
  } else if ((i = IndexOf(LOBBY, name)) >= 0) {
    // The member's field is chosen by the localized format and not by the token: the writer
    // expands the text that the format supplies for its argument.
    const uintptr_t v = slot(DIALOG_SLOT_LOBBY + i);
    if (v)
      WithArgument(pipe, TEXT_LOBBY_MEMBER, &v, [](KZSTRINGBUFFER* p, const void* value, const char16_t* format) {
        // The expander moves its cursor, so it works on a local copy of the format pointer.
        const char16_t* rest = format;
        GameText_ExpandLobbyMemberToken(p, static_cast<const GAMETEXT_LOBBY_MEMBER* const*>(value), &rest);
      });
  } else if ((i = IndexOf(ONLINE, name)) >= 0) {
    const uintptr_t v = slot(DIALOG_SLOT_ONLINE + i);
    if (v) HandOn(expanders.online_item, pipe, &v, cursor);
  } else if (name == NAME_CONTRACT) {
    if (slot(DIALOG_SLOT_CONTRACT))
      GameText_ExpandContractOfferToken(pipe, reinterpret_cast<const CONTRACT_OFFER* const*>(&b.words[DIALOG_SLOT_CONTRACT]),
                                        cursor);
  } else if (name == NAME_INJURY) {
    // There is no test for 0 here, so an unset word is passed to the writer as injury 0.
    const int32_t injury = static_cast<int32_t>(slot(DIALOG_SLOT_INJURY));
    GameText_WriteInjuryName(pipe, &injury, *cursor);
  } else if (name == NAME_HELP) {
    GameText_WriteMenuButtonHelp(pipe, cell);
  } else if (name == NAME_NOTHING) {
    // The name only ends the placeholder.
  } else if ((i = IndexOf(STRING_EXPANDS, name)) >= 0) {
    const auto* record = reinterpret_cast<const DIALOG_STRING_RECORD*>(slot(DIALOG_SLOT_STRINGS + i));
    // Either text will do here, whereas the direct branch below needs the wide one and writes
    // nothing for a record with a narrow text alone.
    if (record && (record->wide || record->narrow)) GameText_ExpandStringToken(pipe, &record, cursor);
  } else if ((i = IndexOf(STRING_DIRECT, name)) >= 0) {
    const auto* record = reinterpret_cast<const DIALOG_STRING_RECORD*>(slot(DIALOG_SLOT_STRINGS + i));
    if (record && record->wide) pipe->WriteWideText(record->wide);
  }
}

void GameText_WriteMenuButtonHelp(KZSTRINGBUFFER* pipe, const DIALOG_PARAMETER_BLOCK* const* cell) {
  using namespace dialog_tokens_local;
  if (!pipe || !cell || !*cell) return;
  auto* process = reinterpret_cast<MENU_PROCESS*>((*cell)->words[DIALOG_SLOT_PROCESS]);
  if (!process) return;
  const MENU_INSTANCE* instance = VelkoMenu_GetMenuInstance(process, 0);
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const char16_t* title = Util_GetLocalize().FindString(TEXT_MENU_TITLE);
  // The title needs the menu definition and the button lines need the instance, so either part can
  // appear without the other.
  if (menu && menu->reserved0 && title) {
    // The order fixes the argument numbers: help_text is argument 0 of the title format and
    // reserved0 is argument 1. The entries point into this array, which must outlive the format
    // call.
    const uint32_t ids[2] = {menu->help_text, menu->reserved0};
    FORMAT_ARGUMENT entries[2] = {{&ids[0], &WriteLocalizedArgument}, {&ids[1], &WriteLocalizedArgument}};
    FORMAT_ARGUMENT_LIST list{0, 2, entries};
    FORMAT_ARGUMENT_LIST* lists = &list;
    Util_FormatBracesCore(pipe, title, &lists);
  }
  const char16_t* line = Util_GetLocalize().FindString(TEXT_BUTTON_HELP);
  if (!instance || !line) return;
  // The second limit keeps the index inside the legend should it have fewer than 22 entries.
  for (int32_t b = 0; b < HELP_BUTTONS && b < MENU_LEGEND_ENTRIES; ++b) {
    if (b == SKIPPED_BUTTON) continue;
    const MENU_LEGEND_ENTRY& entry = instance->legend[b];
    // A hidden entry, or one without a text or a binding, is not listed.
    if (!entry.enabled || !entry.value) continue;
    // The glyph is itself a text hash: it goes through the same localized writer as the help text,
    // as argument 0 of the line.
    const uint32_t glyph = VelkoMenu_GetButtonGlyph(process, b);
    const uint32_t ids[2] = {glyph, entry.value};
    FORMAT_ARGUMENT entries[2] = {{&ids[0], &WriteLocalizedArgument}, {&ids[1], &WriteLocalizedArgument}};
    FORMAT_ARGUMENT_LIST list{0, 2, entries};
    FORMAT_ARGUMENT_LIST* lists = &list;
    Util_FormatBracesCore(pipe, line, &lists);
  }
}
