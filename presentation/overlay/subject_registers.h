// The subject registers: the team, player and coach the broadcast talks
// about and the statistic and scope a graphic shows, set and read by the
// rule scripts; and the "PT_SUBJECT" text parameter, through which a text
// prints a field of a named subject ("{0:PT_SUBJECT:TEAM_DEFENSE:...}").
// The registers hold plain pointers into the match's records and own
// nothing; they are cleared when the match presentation begins. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct PLAYERDATA;
struct TEAMDATA;
struct COACHDATA;
struct GAME_ACTOR;

// The seventeen words, in their order.
struct OVERLAY_SUBJECT_REGISTERS {
  int32_t guard;  // 1 while a player look-up asks the actor look-up or the reverse
  TEAMDATA* team1;
  TEAMDATA* team2;
  PLAYERDATA* player1;
  PLAYERDATA* player2;
  COACHDATA* coach1;
  PLAYERDATA* player3;
  TEAMDATA* team3;
  COACHDATA* coach2;
  int32_t stat;   // 0..223
  int32_t scope;  // 0..38
  const PLAYERDATA* ranking_key;  // the player register 1 the ranked teams were found for
  TEAMDATA* ranked[5];            // subjects 1269..1273
};

OVERLAY_SUBJECT_REGISTERS* Overlay_GetSubjectRegisters();
void Overlay_ClearSubjectRegisters();

// Each setter stores the look-up of the subject id (null when it fails).
TEAMDATA* Overlay_SetTeamRegister1(int32_t subject_id);
TEAMDATA* Overlay_SetTeamRegister2(int32_t subject_id);
TEAMDATA* Overlay_SetTeamRegister3(int32_t subject_id);
void Overlay_SetPlayerRegister1(int32_t subject_id);
void Overlay_SetPlayerRegister2(int32_t subject_id);
void Overlay_SetPlayerRegister3(int32_t subject_id);
// Coach register 1 for 1306, 2 for 1307, else the coach of the subject's actor.
void Overlay_SetCoachRegister1(int32_t subject_id);
void Overlay_SetCoachRegister2(int32_t subject_id);
// Out of range (unsigned) stores 0.
void Overlay_SetStatRegister(int32_t stat_id);
void Overlay_SetScopeRegister(int32_t scope);
TEAMDATA* Overlay_GetTeamRegister1();
PLAYERDATA* Overlay_GetPlayerRegister1();
// What the statistics engine's alias 218 stands for.
int32_t Overlay_GetStatRegister();
int32_t Overlay_GetScopeRegister();
// The place (0..39) of the stat register's stat, aliases resolved, in the
// statistics engine's 40 leader columns; 0 when it has none.
int32_t Overlay_GetStatRegisterColumn();

// The rules' stored subject objects (slots 1 and 2: the look-up of the id)
// and stored subject ids (slots 1..5, kept as 16-bit ids), read back by
// subjects 196, 197 and 237..241; cleared with the registers.
void Script_SetStoredSubjectObject(int32_t subject_id);
void Script_SetStoredSubjectObject2(int32_t subject_id);
void* Overlay_GetStoredSubjectObject(int32_t slot);  // null outside 1..2
void Script_SetSubjectSlot(int32_t subject_id);
void Script_SetSubjectSlot2(int32_t subject_id);
void Script_SetSubjectSlot3(int32_t subject_id);
void Script_SetSubjectSlot4(int32_t subject_id);
void Script_SetSubjectSlot5(int32_t subject_id);
int32_t Overlay_GetSubjectSlot(int32_t slot);  // 0 outside 1..5

constexpr uint32_t PT_SUBJECT_NAMESPACE = 0xA0C10030u;  // "PT_SUBJECT"

class PT_SUBJECT_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  PT_SUBJECT_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(PT_SUBJECT_NAMESPACE) {}
  // Reads the subject's name and expands the rest of the token for it.
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
  uint32_t attach_count = 0;
};
PT_SUBJECT_PARAMETER_HANDLER* Overlay_GetSubjectTextHandler();
// Nested: the first attach links the handler right after the game's ring
// head; the detach that brings the count to 0 unlinks it.
void Overlay_AttachSubjectTextHandler();
void Overlay_DetachSubjectTextHandler();

// By the subject's kind: a player's, team's or coach's field through the
// game text's token expanders; referees, other actors and unknown names
// write nothing.
void Overlay_ExpandSubjectToken(int32_t subject_id, const char16_t** cursor, KZSTRINGBUFFER* pipe);
// Skips the token's next name; for a player actor writes text 0x13daf264
// with the rest of the token expanded for his player record.
void Overlay_ExpandActorToken(KZSTRINGBUFFER* pipe, const GAME_ACTOR* actor, const char16_t** cursor);
