/*
 * Expands the overlay's text tokens while an element draws. Each handler sits in the game's
 * parameter-handler ring while its install count is above zero, and looks up parameters in the
 * element last set on it. An expansion reads the token's fields one by one through a shared
 * cursor, tries the tokens common to both handlers, then its own, and hands the rest to the
 * subject expanders. Formats and nested texts come from a table of name hashes computed at compile
 * time.
 */
#include "presentation/overlay/overlay_text.h"

#include <cstdio>

#include "league/schedule/schedule.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/overlay/text/overlay_text_parameters.h"
#include "ui/text/date_text.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace overlay_text_local {

OVERLAY_PARAMETER_HANDLER handler;
OVERLAY_REPLAY_PARAMETER_HANDLER replay_handler;
OVERLAY_TEXT_SERVICES services;

constexpr uint32_t kTextToken = Util_HashNameConst("TEXT");
constexpr uint32_t kFinalToken = 0x9942E4FBu;
constexpr uint32_t kFinalText = 0x0CE0DD01u;
constexpr uint32_t kReplayToken = 0xB8A0308Fu;
constexpr uint32_t kReplayText = 0x90EEE631u;
constexpr uint32_t kCaptionToken = 0x81795778u;
constexpr uint32_t kGameDateToken = Util_HashNameConst("GAME_DATE");

// Links at the end of the ring (the head's previous), so the handlers the
// screens linked first keep their turn.
void LinkAtEnd(KZLOCALIZE_PARAMETER_HANDLER* h, KZLOCALIZE_PARAMETER_HANDLER* head) {
  // Unlinking first keeps the ring whole if the handler is already in one. The old tail must be
  // read from head->prev before the last line overwrites it: a ring of head, A becomes head, A, h.
  h->Unlink();
  h->prev = head->prev;
  h->next = head;
  head->prev->next = h;
  head->prev = h;
}

void Install(OVERLAY_PARAMETER_HANDLER* h) {
  // Only the step from 0 to 1 links the handler, so after two installs a single remove leaves it
  // in the ring.
  if (h->install_count++ == 0) LinkAtEnd(h, GameText_GetParameterList());
}

void Remove(OVERLAY_PARAMETER_HANDLER* h) {
  if (h->install_count <= 0) return;
  if (--h->install_count == 0) h->Unlink();
}

// The text id with the game's nested token expansion as its argument.
void WriteNested(KZSTRINGBUFFER* pipe, uint32_t text_id) {
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  // The list head goes in as the argument and Util_ExpandParameterToken as its writer, so tokens
  // inside the text are expanded by the same handler ring, this file's handlers included while
  // they are linked.
  GAMETEXT_ARGS().Cell(head, &Util_ExpandParameterToken).Write(pipe, text_id);
}

// The tokens both expanders answer alike; 1 when the hash was one of them.
int32_t ExpandShared(OVERLAY_PARAMETER_HANDLER* h, uint32_t hash, KZSTRINGBUFFER* pipe, const char16_t** cursor,
                     intptr_t* result) {
  // The return value says whether the token was recognised, and *result says what the expander
  // should return. A known token with no matching parameter gives 1 with a *result of 0, which
  // stops the caller from trying its other tokens.
  if (hash == kReplayToken) {
    GameText_WriteTextId(pipe, kReplayText);
    *result = 1;
    return 1;
  }
  if (hash == OVERLAY_TOKEN_PARAMETER || hash == OVERLAY_TOKEN_SECONDARY) {
    // The name field is read before the element is checked, so the cursor moves past it even when
    // no element is set.
    const uint32_t name = Overlay_ReadTokenField(cursor);
    const OVERLAY_PARAMETER* p = h->element ? Overlay_FindParameter(h->element->parameters, name) : nullptr;
    *result = 0;
    if (!p) return 1;
    if (hash == OVERLAY_TOKEN_PARAMETER) {
      *result = Overlay_FormatParameter(pipe, p, cursor);
    } else if (services.Online_FormatParameter) {
      services.Online_FormatParameter(pipe, p, cursor);
      *result = 1;
    }
    return 1;
  }
  return 0;
}

}  // namespace overlay_text_local

namespace OTL = overlay_text_local;

void Overlay_SetTextServices(const OVERLAY_TEXT_SERVICES* services) {
  OTL::services = services ? *services : OVERLAY_TEXT_SERVICES{};
}

// The reference is to the live table, so a later Overlay_SetTextServices changes what its holder
// sees.
const OVERLAY_TEXT_SERVICES& Overlay_GetTextServices() { return OTL::services; }

// Successive calls walk a token. With the cursor on "TEXT:PT0012}", the first call returns the
// hash of TEXT and leaves the cursor on the P; the second returns the hash of PT0012 and stays on
// the brace, where further calls return 0.
uint32_t Overlay_ReadTokenField(const char16_t** cursor) {
  if (!cursor || !*cursor) return 0;
  const char16_t* at = *cursor;
  const char16_t* start = at;
  while (*at && *at != u':' && *at != u'}') ++at;
  uint32_t hash = 0;
  if (at > start) hash = Util_HashWideStringUpper(start, static_cast<int32_t>(at - start));
  if (*at == u':') ++at;
  *cursor = at;
  return hash;
}

int32_t Overlay_FormatParameter(KZSTRINGBUFFER* pipe, const OVERLAY_PARAMETER* p, const char16_t** cursor) {
  if (!pipe || !p) return 0;
  // A format of 0 or less means none: the record is then written directly, and for players and
  // teams the cursor's remaining fields choose the form. With a format, the record becomes that
  // text's argument and the cursor is not read.
  const uint32_t format = p->format > 0 ? Overlay_GetPresentationText(p->format) : 0;
  const void* record = Overlay_GetParameterObject(p, 0);
  switch (p->kind) {
    case 1: {
      const PLAYERDATA* player = static_cast<const PLAYERDATA*>(record);
      if (!format) GameText_ExpandPlayerToken(pipe, &player, cursor);
      else GAMETEXT_ARGS().Cell(player, &GameText_WritePlayerArgument).Write(pipe, format);
      return 1;
    }
    case 2: {
      const TEAMDATA* team = static_cast<const TEAMDATA*>(record);
      if (!format) GameText_ExpandTeamToken(pipe, &team, cursor);
      else GAMETEXT_ARGS().Cell(team, &GameText_WriteTeamArgument).Write(pipe, format);
      return 1;
    }
    case 3: {
      const char16_t* text = static_cast<const char16_t*>(record);
      if (!text) return 0;
      if (!format) {
        // WriteWide takes a length, so the terminator is searched for first.
        int32_t n = 0;
        while (text[n]) ++n;
        pipe->WriteWide(text, n);
      } else {
        GAMETEXT_ARGS().Wide(text).Write(pipe, format);
      }
      return 1;
    }
    // Kind 4 carries its text id in the parameter itself and does not use the record.
    case 4: OTL::WriteNested(pipe, p->words[0]); return 1;
    default: return 0;
  }
}

intptr_t OVERLAY_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                           const char16_t** cursor) {
  const uint32_t hash = Overlay_ReadTokenField(cursor);
  intptr_t result = 0;
  if (OTL::ExpandShared(this, hash, pipe, cursor, &result)) return result;
  if (hash == OTL::kTextToken) {
    // The second field names the text, as in TEXT:PT0012. Index 0 is the "not found" answer, so an
    // unknown name writes nothing.
    const int32_t index = Overlay_FindPresentationText(Overlay_ReadTokenField(cursor));
    if (!index) return 0;
    OTL::WriteNested(pipe, Overlay_GetPresentationText(index));
    return 1;
  }
  if (hash == OTL::kGameDateToken) {
    // The scheduled game's date, else today's, in the token's own form.
    const char16_t* rest = cursor ? *cursor : nullptr;
    if (const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame()) {
      const LEAGUE_DATE date = RosterData_GetGameDate(game);
      const LEAGUE_DATE* value = &date;
      GameText_ExpandLeagueDate(pipe, &value, rest);
    } else {
      OVERLAY_DATE_TIME now{};
      Overlay_GetSystemDateTime(&now);
      // The fields are given in the order second, minute, hour, day, month, year, the reverse of
      // the usual reading order.
      const GAMETEXT_DATE date{now.second, now.minute, now.hour, now.day, now.month, now.year};
      const GAMETEXT_DATE* value = &date;
      GameText_ExpandDate(pipe, &value, rest);
    }
    return 1;
  }
  if (hash == OTL::kFinalToken) {
    GameText_WriteTextId(pipe, OTL::kFinalText);
    return 1;
  }
  if (hash == OTL::kCaptionToken) {
    if (!OTL::services.Replay_WriteCaption) return 0;
    OTL::services.Replay_WriteCaption(pipe);
    return 1;
  }
  return Overlay_ExpandTextParameter(hash, pipe, cursor, element);
}

intptr_t OVERLAY_REPLAY_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                  const char16_t** cursor) {
  const uint32_t hash = Overlay_ReadTokenField(cursor);
  intptr_t result = 0;
  if (OTL::ExpandShared(this, hash, pipe, cursor, &result)) return result;
  return Overlay_ExpandReplayTextParameter(hash, pipe, cursor, element);
}

// The presentation subjects' text parameter comes and goes with it.
void Overlay_InstallTextHandler() {
  OTL::Install(&OTL::handler);
  Overlay_AttachSubjectTextHandler();
}
void Overlay_RemoveTextHandler() {
  // The check comes before the detach so that a surplus remove cannot detach a subject handler
  // that this install never attached.
  if (OTL::handler.install_count <= 0) return;
  Overlay_DetachSubjectTextHandler();
  OTL::Remove(&OTL::handler);
}
void Overlay_InstallReplayTextHandler() {
  OTL::Install(&OTL::replay_handler);
  Overlay_AttachSubjectTextHandler();
}
void Overlay_RemoveReplayTextHandler() {
  if (OTL::replay_handler.install_count <= 0) return;
  Overlay_DetachSubjectTextHandler();
  OTL::Remove(&OTL::replay_handler);
}
void Overlay_SetTextHandlerElement(OVERLAY_ELEMENT* element) { OTL::handler.element = element; }
void Overlay_SetReplayTextHandlerElement(OVERLAY_ELEMENT* element) { OTL::replay_handler.element = element; }
OVERLAY_PARAMETER_HANDLER* Overlay_GetTextHandler() { return &OTL::handler; }
OVERLAY_REPLAY_PARAMETER_HANDLER* Overlay_GetReplayTextHandler() { return &OTL::replay_handler; }

namespace overlay_text_local {
// The presentation texts' names are "PT" and four digits; the localized
// id of each is its name's hash.
constexpr uint32_t NameHash(int32_t index) {
  // Each digit is cut out by division, so index 123 gives "PT0123". This has to match the "PT%04d"
  // of Overlay_GetPresentationTextName.
  char name[7] = {'P', 'T', static_cast<char>('0' + index / 1000 % 10), static_cast<char>('0' + index / 100 % 10),
                  static_cast<char>('0' + index / 10 % 10), static_cast<char>('0' + index % 10), 0};
  return Util_HashNameConst(name);
}
struct TEXT_TABLE {
  uint32_t ids[OVERLAY_PRESENTATION_TEXTS];
  constexpr TEXT_TABLE() : ids() {
    for (int32_t i = 0; i < OVERLAY_PRESENTATION_TEXTS; ++i) ids[i] = NameHash(i);
  }
};
constexpr TEXT_TABLE kTexts;
// Holds six characters and the terminator. It is shared, so each name returned overwrites the one
// before.
char name_buffer[8];
}  // namespace overlay_text_local

uint32_t Overlay_GetPresentationText(int32_t index) {
  return index >= 0 && index < OVERLAY_PRESENTATION_TEXTS ? OTL::kTexts.ids[index] : 0;
}

const char* Overlay_GetPresentationTextName(int32_t index) {
  if (index < 1 || index >= OVERLAY_PRESENTATION_TEXTS) return nullptr;
  std::snprintf(OTL::name_buffer, sizeof OTL::name_buffer, "PT%04d", static_cast<int>(index));
  return OTL::name_buffer;
}

int32_t Overlay_FindPresentationText(uint32_t name_hash) {
  if (!name_hash) return 0;
  // The search starts at 1 because a result of 0 means no match.
  for (int32_t i = 1; i < OVERLAY_PRESENTATION_TEXTS; ++i)
    if (OTL::kTexts.ids[i] == name_hash) return i;
  return 0;
}
