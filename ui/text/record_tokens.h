// Token expanders of small records that dialogs and lists name: a plain
// string record, a member of an online lobby and an injury type. Each takes
// (pipe, cell holding the record or its address, rest of the token). Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

// Either text may be null.
struct GAMETEXT_STRING_RECORD {
  const char16_t* wide;
  const char* narrow;
};

// A member of a lobby the online services keep; the lobby is only read
// through the services below.
struct GAMETEXT_LOBBY_MEMBER {
  const void* lobby;
  int32_t index;
};

// What the lobby texts need of the online services, filled by the shell; an
// unset entry reads as no online game and a lobby without members.
struct GAMETEXT_LOBBY_SERVICES {
  int32_t (*is_game_in_progress)();
  int32_t (*member_limit)(const void* lobby);
  int32_t (*member_count)(const void* lobby);
  const char* (*member_name)(const void* lobby, int32_t index);  // narrow, null when none
};
void GameText_SetLobbyServices(const GAMETEXT_LOBBY_SERVICES* services);
const GAMETEXT_LOBBY_SERVICES* GameText_GetLobbyServices();

// "STRING": the wide text, else the narrow one; a record with neither reads
// no name.
// An object a list shows by its own display text (a wide text that stays
// valid while it is written).
class GAMETEXT_DISPLAY_OBJECT {
 public:
  virtual ~GAMETEXT_DISPLAY_OBJECT() = default;
  virtual const char16_t* DisplayText() const = 0;
};
// Value: cell of a GAMETEXT_DISPLAY_OBJECT: its display text as it stands;
// the token text is not read. A null object or text writes nothing.
void GameText_WriteObjectText(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

void GameText_ExpandStringToken(KZSTRINGBUFFER* pipe, const GAMETEXT_STRING_RECORD* const* cell,
                                const char16_t** cursor);
// "NAME" writes the member's own name whatever case the text set; the
// prompts name writes the four online prompt glyphs while an online game
// runs. A member index at or past the lobby's limit writes nothing.
void GameText_ExpandLobbyMemberToken(KZSTRINGBUFFER* pipe, const GAMETEXT_LOBBY_MEMBER* const* cell,
                                     const char16_t** cursor);
// "NAME" only: the injury type's localized name in its one-argument text.
void GameText_WriteInjuryName(KZSTRINGBUFFER* pipe, const int32_t* type, const char16_t* format);
