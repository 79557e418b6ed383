/*
 * Expands text tokens for three small record kinds and for objects that supply their own display
 * text. The token expanders check their pointers first, then read one name hash from the token and
 * write nothing unless it is a name they know. Lobby texts reach the online services through one
 * table of function pointers kept here, so GameText_SetLobbyServices has to run before those texts
 * can show anything. The injury and object writers take the address of a value plus a format.
 */
#include "ui/text/record_tokens.h"

#include <cstring>

#include "engine/text/format.h"
#include "engine/text/format_braces.h"
#include "engine/text/pipe.h"
#include "league/records/small_accessors.h"

namespace record_tokens_local {

constexpr uint32_t NAME_STRING = 0x6E46752Fu;
constexpr uint32_t NAME_NAME = 0x68B693B2u;
constexpr uint32_t NAME_PROMPTS = 0x1368A9BAu;
constexpr uint32_t TEXT_INJURY = 0x25105A79u;

GAMETEXT_LOBBY_SERVICES lobby{};

// The text must not be null, so callers test it first.
int32_t Length(const char16_t* text) {
  int32_t n = 0;
  while (text[n]) ++n;
  return n;
}

// The value points at a 32-bit text id, not at text. The id is turned into localized text here,
// and the address of that pointer is passed on because the wide-text writer takes a cell.
void WriteLocalizedArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  uint32_t id;
  std::memcpy(&id, value, sizeof id);
  const char16_t* text = Util_GetLocalize().FindString(id);
  Util_WriteArgWideText(pipe, &text, format);
}

}  // namespace record_tokens_local

namespace RTL = record_tokens_local;

// The table is copied, so the caller's struct may go away afterwards. Null resets every entry to
// null, which the lobby expander reads as no members and no game.
void GameText_SetLobbyServices(const GAMETEXT_LOBBY_SERVICES* services) {
  RTL::lobby = services ? *services : GAMETEXT_LOBBY_SERVICES{};
}
const GAMETEXT_LOBBY_SERVICES* GameText_GetLobbyServices() { return &RTL::lobby; }

void GameText_ExpandStringToken(KZSTRINGBUFFER* pipe, const GAMETEXT_STRING_RECORD* const* cell,
                                const char16_t** cursor) {
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const GAMETEXT_STRING_RECORD& record = **cell;
  // This comes before the name is read, so the cursor stays where it was for an empty record.
  if (!record.wide && !record.narrow) return;
  if (Util_ReadTokenNameHash(cursor) != RTL::NAME_STRING) return;
  if (record.wide)
    pipe->WriteWide(record.wide, RTL::Length(record.wide));
  else
    pipe->WriteNarrow(record.narrow, static_cast<int32_t>(std::strlen(record.narrow)));
}

void GameText_ExpandLobbyMemberToken(KZSTRINGBUFFER* pipe, const GAMETEXT_LOBBY_MEMBER* const* cell,
                                     const char16_t** cursor) {
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const GAMETEXT_LOBBY_MEMBER& member = **cell;
  const void* lobby = member.lobby;
  // Without a lobby there is no limit to be below.
  const int32_t limit = lobby && RTL::lobby.member_limit ? RTL::lobby.member_limit(lobby) : 0;
  // A limit of 0, from a missing lobby or service, stops index 0 here already, before the cursor
  // moves.
  if (member.index >= limit) return;
  const uint32_t name = Util_ReadTokenNameHash(cursor);
  if (name == RTL::NAME_PROMPTS) {
    if (RTL::lobby.is_game_in_progress && RTL::lobby.is_game_in_progress())
      pipe->WriteWideText(u"|IG_PRIMARY|").WriteWideText(u"|IG_SECONDARY|").WriteWideText(u"|IG_ONLINE|")
          .WriteWideText(u"|IG_BACK|");
  } else if (name == RTL::NAME_NAME) {
    const int32_t count = RTL::lobby.member_count ? RTL::lobby.member_count(lobby) : 0;
    // The limit is the lobby's capacity test, this one is occupancy: with a limit of 10 and 4
    // members, index 6 passes the first and stops here. Negative indices are also turned away
    // here, before the name service sees them.
    if (member.index < 0 || member.index >= count) return;
    const char* text = RTL::lobby.member_name ? RTL::lobby.member_name(lobby, member.index) : nullptr;
    if (!text) return;
    // The name keeps its own letter case whatever the surrounding text set.
    pipe->WriteWideText(u"|MIXED_CASE|");
    pipe->WriteNarrow(text, static_cast<int32_t>(std::strlen(text)));
    pipe->WriteWideText(u"|RESTORE_CASE|");
  }
}

void GameText_WriteInjuryName(KZSTRINGBUFFER* pipe, const int32_t* type, const char16_t* format) {
  if (!pipe || !type || !format) return;
  // Reads through a local cursor, since this writer gets the format by value and has no token
  // position to hand back.
  const char16_t* cursor = format;
  if (Util_ReadTokenNameHash(&cursor) != RTL::NAME_NAME) return;
  const char16_t* text = Util_GetLocalize().FindString(RTL::TEXT_INJURY);
  if (!text) return;
  const uint32_t id = RosterRecord_GetInjuryTextIdOfType(*type);
  // The outer text takes one argument, the injury's text id, which WriteLocalizedArgument looks up
  // when the argument is written. The id, entry and list are locals, so they hold only until
  // Util_FormatBracesCore returns.
  FORMAT_ARGUMENT entry{&id, &RTL::WriteLocalizedArgument};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  FORMAT_ARGUMENT_LIST* lists = &list;
  Util_FormatBracesCore(pipe, text, &lists);
}

void GameText_WriteObjectText(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  // The value is the address of an object pointer, hence the extra dereference; a null at either
  // level ends with no text.
  const auto* object = value ? *static_cast<const GAMETEXT_DISPLAY_OBJECT* const*>(value) : nullptr;
  const char16_t* text = object ? object->DisplayText() : nullptr;
  if (!pipe || !text) return;
  int32_t length = 0;
  while (text[length]) ++length;
  pipe->WriteWide(text, length);
}
