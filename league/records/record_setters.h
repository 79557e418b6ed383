// Field setters and getters of the roster records, generated from one
// descriptor list per record kind: each entry names the field and its
// {offset, bit, width, signed}. A setter runs its record kind's guard,
// stores the value's low bits into the field (higher bits are dropped, so
// an out-of-range value wraps; no clamp) and runs the mark step; a getter
// sign-extends the signed fields. The rating setters that take a rating
// value are in rating_scheme.h.
#pragma once
#include <cstdint>

#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/team_data.h"

// PLAYERDATA bit fields (name, offset, bit, width, signed).
#define KZ_PLAYER_FIELDS(X)                        \
  X(FirstNameTextId, 8, 0, 32, 1)                  \
  X(Value24, 24, 0, 32, 1)                         \
  X(IdKey, 28, 0, 16, 0)                           \
  X(BirthYear, 28, 16, 12, 0)                      \
  X(BirthMonth, 28, 28, 4, 0)                      \
  X(BirthDay, 32, 0, 5, 0)                         \
  X(SlotKind, 32, 5, 2, 0)                         \
  X(Active, 32, 7, 1, 0)                           \
  X(Flag32Bit9, 32, 9, 1, 0)                       \
  X(Value32, 32, 13, 7, 0)                         \
  X(InjuryType, 52, 0, 8, 0)                       \
  X(Position, 52, 8, 3, 0)                         \
  X(Value52, 52, 11, 3, 0)                         \
  X(Number, 52, 17, 7, 0)                          \
  X(Handedness, 52, 31, 1, 0)                      \
  X(Value116, 116, 0, 7, 0)                        \
  X(Code116, 116, 7, 3, 0)                         \
  X(Flag116Bit13, 116, 13, 1, 0)                   \
  X(ContractStatus, 116, 19, 3, 0)                 \
  X(ContractYears, 116, 22, 5, 0)                  \
  X(EditorValue128, 128, 0, 32, 1)                 \
  X(EditorValue132, 132, 0, 32, 1)                 \
  X(EditorValue136, 136, 0, 32, 1)                 \
  X(EditorValue140, 140, 0, 32, 1)                 \
  X(EditorValue144, 144, 0, 32, 1)                 \
  X(EditorValue148, 148, 0, 32, 1)                 \
  X(ShoeId, 152, 0, 12, 0)                         \
  X(ShoeKind, 152, 12, 3, 0)                       \
  X(ShoeClass, 152, 15, 2, 0)                      \
  X(AppearanceU, 156, 9, 3, 0)                     \
  X(SkinTone, 156, 13, 3, 0)                       \
  X(HairStyle, 156, 16, 6, 0)                      \
  X(HairColour, 156, 22, 4, 0)                     \
  X(AppearanceT, 156, 26, 3, 0)                    \
  X(EyebrowStyle, 160, 0, 4, 0)                    \
  X(FaceTextureOption, 160, 4, 4, 0)               \
  X(EditorValue160, 160, 8, 2, 1)                  \
  X(MoustacheStyle, 160, 10, 3, 0)                 \
  X(FacialHairColour, 160, 13, 4, 0)               \
  X(BeardStyle, 160, 17, 4, 0)                     \
  X(GoateeStyle, 160, 21, 5, 0)                    \
  X(Flag164Bit8, 164, 8, 1, 0)                     \
  X(SockKind, 168, 12, 4, 0)                       \
  X(Historic, 176, 12, 1, 0)                       \
  X(Role, 188, 0, 5, 0)                            \
  X(MatchFlag, 188, 17, 1, 0)                      \
  X(BestPositionRequest, 192, 16, 1, 0)            \
  X(Half280Low, 280, 0, 9, 0)                      \
  X(UniqueId, 280, 16, 16, 0)                      \
  X(TeamFlags300, 300, 0, 30, 0)                   \
  X(PlayerSlot, 312, 0, 16, 0)

#define KZ_DECLARE_FIELD(Name, offset, bit, width, is_signed)                                                     \
  inline constexpr RECORD_FIELD PLAYER_FIELD_##Name = {offset, bit, width, is_signed};                           \
  inline void RosterRecord_SetPlayer##Name(PLAYERDATA* p, int32_t v) {                                         \
    RosterRecord_StorePlayerField(p, PLAYER_FIELD_##Name, v);                                                   \
  }                                                                                                             \
  inline int32_t RosterRecord_GetPlayer##Name(const PLAYERDATA* p) { return RosterRecord_ReadField(p, PLAYER_FIELD_##Name); }
KZ_PLAYER_FIELDS(KZ_DECLARE_FIELD)
#undef KZ_DECLARE_FIELD

// Floats, halfwords and references have their own plain stores.
void RosterRecord_SetPlayerHeight(PLAYERDATA* player, float cm);
void RosterRecord_SetPlayerWeight(PLAYERDATA* player, float pounds);
void RosterRecord_SetPlayerInjuryDays(PLAYERDATA* player, int32_t days);
void RosterRecord_SetPlayerTeam(PLAYERDATA* player, TEAMDATA* team);
// Season-stat slot 0..23.
void RosterRecord_SetPlayerStatSlot(PLAYERDATA* player, int32_t slot, int32_t value);
void RosterRecord_SetPlayerContract(PLAYERDATA* player, int32_t year, int32_t amount);

// COACHDATA: the tendency bytes +92..+112 (0..20), the 40 stat slots, the
// staff bit fields.
void RosterRecord_SetStaffTendency(COACHDATA* staff, int32_t n, int32_t value);
int32_t RosterRecord_GetStaffTendency(const COACHDATA* staff, int32_t n);
// Under the staff guard: nothing at 100 or more (resp. at 0); else the
// byte +1 (-1) through its setter and the staff mark once more.
void RosterRecord_IncrementStaffTendency(COACHDATA* staff, int32_t n);
void RosterRecord_DecrementStaffTendency(COACHDATA* staff, int32_t n);
void RosterRecord_SetStaffRole(COACHDATA* staff, int32_t role);
void RosterRecord_SetStaffStatus(COACHDATA* staff, int32_t status);
void RosterRecord_SetStaffTeamId(COACHDATA* staff, int32_t id);

// TEAMDATA division (+756 bits 23-26).
void RosterRecord_SetTeamDivision(TEAMDATA* team, int32_t division);

// The player editor's availability test: a current player-model object and
// either the menu player ready or the model slot not empty.
int32_t RosterRecord_IsEditorPreviewReady();
