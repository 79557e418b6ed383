/*
 * Keeps the registers, stored objects and slots set by subject id, and expands subject and actor
 * tokens into text. Most setters resolve the id when called and keep the resulting pointer, so a
 * register does not follow its subject until it is set again; the five slots keep the id itself.
 * For text, the handler turns a token's name into a subject id, and the expander picks the player,
 * team or coach form by the subject's kind. The handler is linked into the localizer's list only
 * while its attach count is above zero.
 */
#include "presentation/overlay/subject_registers.h"

#include "gameplay/actors/core/game_actor.h"
#include "league/records/player_data.h"
#include "presentation/overlay/presentation_subjects.h"
#include "stats/ids/stat_ids.h"
#include "ui/text/coach_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"

namespace subject_registers_local {

OVERLAY_SUBJECT_REGISTERS registers = {};
PT_SUBJECT_PARAMETER_HANDLER handler;

constexpr uint32_t kStatIdCount = 224;
constexpr uint32_t kScopeCount = 39;
constexpr uint32_t kActorPlayerText = 0x13DAF264u;

void* stored_objects[2] = {};
// Ids are narrowed to 16 bits, so one beyond that range reads back changed: 70000 would return as
// 4464.
int16_t subject_slots[5] = {};

// The coach a setter or the coach expander takes: the registers for the
// two register ids, else the coach of the subject's actor.
COACHDATA* CoachOf(int32_t id) {
  if (id == 1306) return registers.coach1;
  if (id == 1307) return registers.coach2;
  return static_cast<COACHDATA*>(Overlay_GetSubjectCoach(id));
}

// Adapts the player expander to a format argument. It advances a local copy of the cursor, so the
// caller's format pointer does not move.
void ExpandPlayerArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format;
  GameText_ExpandPlayerToken(pipe, static_cast<const PLAYERDATA* const*>(value), &cursor);
}

}  // namespace subject_registers_local

namespace SRG = subject_registers_local;

OVERLAY_SUBJECT_REGISTERS* Overlay_GetSubjectRegisters() { return &SRG::registers; }
// The text handler and its attach count are left alone, so clearing during an attachment does not
// unlink it.
void Overlay_ClearSubjectRegisters() {
  SRG::registers = {};
  for (void*& o : SRG::stored_objects) o = nullptr;
  for (int16_t& id : SRG::subject_slots) id = 0;
}

void Script_SetStoredSubjectObject(int32_t id) { SRG::stored_objects[0] = Overlay_GetSubjectObject(id); }
void Script_SetStoredSubjectObject2(int32_t id) { SRG::stored_objects[1] = Overlay_GetSubjectObject(id); }
// Slots are numbered from 1: slot 1 reads the first entry, while 0 or 3 gives null.
void* Overlay_GetStoredSubjectObject(int32_t slot) {
  return slot >= 1 && slot <= 2 ? SRG::stored_objects[slot - 1] : nullptr;
}
void Script_SetSubjectSlot(int32_t id) { SRG::subject_slots[0] = static_cast<int16_t>(id); }
void Script_SetSubjectSlot2(int32_t id) { SRG::subject_slots[1] = static_cast<int16_t>(id); }
void Script_SetSubjectSlot3(int32_t id) { SRG::subject_slots[2] = static_cast<int16_t>(id); }
void Script_SetSubjectSlot4(int32_t id) { SRG::subject_slots[3] = static_cast<int16_t>(id); }
void Script_SetSubjectSlot5(int32_t id) { SRG::subject_slots[4] = static_cast<int16_t>(id); }
int32_t Overlay_GetSubjectSlot(int32_t slot) { return slot >= 1 && slot <= 5 ? SRG::subject_slots[slot - 1] : 0; }

// The cast is unchecked here and in the other register setters, so the id has to name a subject of
// the register's type. An id that resolves to null empties the register.
TEAMDATA* Overlay_SetTeamRegister1(int32_t id) {
  return SRG::registers.team1 = static_cast<TEAMDATA*>(Overlay_GetSubjectValue(id));
}
TEAMDATA* Overlay_SetTeamRegister2(int32_t id) {
  return SRG::registers.team2 = static_cast<TEAMDATA*>(Overlay_GetSubjectValue(id));
}
TEAMDATA* Overlay_SetTeamRegister3(int32_t id) {
  return SRG::registers.team3 = static_cast<TEAMDATA*>(Overlay_GetSubjectValue(id));
}
void Overlay_SetPlayerRegister1(int32_t id) {
  SRG::registers.player1 = static_cast<PLAYERDATA*>(Overlay_GetSubjectObject(id));
}
void Overlay_SetPlayerRegister2(int32_t id) {
  SRG::registers.player2 = static_cast<PLAYERDATA*>(Overlay_GetSubjectObject(id));
}
void Overlay_SetPlayerRegister3(int32_t id) {
  SRG::registers.player3 = static_cast<PLAYERDATA*>(Overlay_GetSubjectObject(id));
}
// Ids 1306 and 1307 read the coach registers themselves, so passing 1307 here copies the second
// register into the first.
void Overlay_SetCoachRegister1(int32_t id) { SRG::registers.coach1 = SRG::CoachOf(id); }
void Overlay_SetCoachRegister2(int32_t id) { SRG::registers.coach2 = SRG::CoachOf(id); }

void Overlay_SetStatRegister(int32_t stat_id) {
  // The unsigned cast catches negative ids with the same test: -1 becomes a huge number and is
  // stored as 0, as is 224, while 223 is kept.
  SRG::registers.stat = static_cast<uint32_t>(stat_id) < SRG::kStatIdCount ? stat_id : 0;
}
void Overlay_SetScopeRegister(int32_t scope) {
  SRG::registers.scope = static_cast<uint32_t>(scope) < SRG::kScopeCount ? scope : 0;
}
TEAMDATA* Overlay_GetTeamRegister1() { return SRG::registers.team1; }
PLAYERDATA* Overlay_GetPlayerRegister1() { return SRG::registers.player1; }
int32_t Overlay_GetStatRegister() { return SRG::registers.stat; }
int32_t Overlay_GetScopeRegister() { return SRG::registers.scope; }

// The stat's alias is resolved first, because the leader categories are searched by the resolved
// id. A stat without a category also gives 0, so 0 does not prove that the first column matched.
int32_t Overlay_GetStatRegisterColumn() {
  const int32_t stat = Stats_ResolveAlias(SRG::registers.stat);
  for (int32_t i = 0; i < STATS_LEADER_CATEGORY_COUNT; ++i)
    if (Stats_LeaderCategories[i].stat_id == stat) return i;
  return 0;
}

intptr_t PT_SUBJECT_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                              const char16_t** cursor) {
  if (!cursor || !*cursor) return 0;
  // The name has to be read before the expander runs, since the expander is given the same cursor
  // to read what follows the name.
  const int32_t id = Overlay_FindSubjectId(Util_ReadTokenNameHash(cursor));
  Overlay_ExpandSubjectToken(id, cursor, pipe);
  return 0;
}

PT_SUBJECT_PARAMETER_HANDLER* Overlay_GetSubjectTextHandler() { return &SRG::handler; }

void Overlay_AttachSubjectTextHandler() {
  // Only the first attach links the handler; linking a node that is already in the list would
  // corrupt it. After two attaches, one detach leaves it linked and the second removes it.
  if (SRG::handler.attach_count++ == 0) SRG::handler.LinkFront(&KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL);
}
void Overlay_DetachSubjectTextHandler() {
  // A surplus detach is ignored, so the count cannot drop below zero and spoil the next attach.
  if (SRG::handler.attach_count == 0) return;
  if (--SRG::handler.attach_count == 0) SRG::handler.Unlink();
}

void Overlay_ExpandSubjectToken(int32_t id, const char16_t** cursor, KZSTRINGBUFFER* pipe) {
  switch (Overlay_GetSubjectKind(id)) {
    case 0:
    case 1: {
      const auto* player = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id));
      // The expanders take the address of a pointer, so a subject without a record still passes a
      // valid address that holds null.
      GameText_ExpandPlayerToken(pipe, &player, cursor);
      return;
    }
    case 2: {
      const auto* team = static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(id));
      GameText_ExpandTeamToken(pipe, &team, cursor);
      return;
    }
    case 3: {
      const COACHDATA* coach = SRG::CoachOf(id);
      GameText_ExpandCoachToken(pipe, &coach, cursor);
      return;
    }
    // Other kinds write nothing and leave the cursor where it was.
    default:
      return;
  }
}

void Overlay_ExpandActorToken(KZSTRINGBUFFER* pipe, const GAME_ACTOR* actor, const char16_t** cursor) {
  if (!cursor || !*cursor) return;
  // The hash is not used; the call is there to move the cursor past the name, even when the actor
  // then turns out not to be of class 0.
  Util_ReadTokenNameHash(cursor);
  if (Overlay_GetActorClass(actor) != 0) return;
  const PLAYERDATA* player = Overlay_GetActorPlayer(actor);
  // The entry points at the local player variable, so the list is good only for the FormatString
  // call below and must not be kept.
  FORMAT_ARGUMENT entry{&player, &SRG::ExpandPlayerArgument};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, SRG::kActorPlayerText, &list);
}
