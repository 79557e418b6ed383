// Field setters and getters of the roster records, generated from one
// descriptor list per record kind: each entry names the field and its
// {offset, bit, width, signed}. A setter runs its record kind's guard,
// stores the value's low bits into the field (higher bits are dropped, so
// an out-of-range value wraps; no clamp) and runs the mark step; a getter
// sign-extends the signed fields. The rating setters that take a rating
// value are in rating_scheme.h.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"

// PLAYERDATA bit fields (name, offset, bit, width, signed).
#define KZ_PLAYER_FIELDS(X)                        \
  X(FirstNameTextId, 8, 0, 32, 1)                  \
  X(Flag32Bit8, 32, 8, 1, 0)                       \
  X(Flag32Bit10, 32, 10, 1, 0)                     \
  X(Flag32Bit11, 32, 11, 1, 0)                     \
  X(Flag32Bit12, 32, 12, 1, 0)                     \
  X(Value32Bits20, 32, 20, 6, 0)                   \
  X(Value32Bits26, 32, 26, 6, 0)                   \
  X(Flag52Bit14, 52, 14, 1, 0)                     \
  X(Value52Bits15, 52, 15, 2, 0)                   \
  X(Value52Bits24, 52, 24, 7, 0)                   \
  X(Value116Bits10, 116, 10, 2, 0)                 \
  X(Flag116Bit12, 116, 12, 1, 0)                   \
  X(Value116Bits14, 116, 14, 5, 0)                 \
  X(Value116Bits27, 116, 27, 5, 0)                 \
  X(ShoeEditor17, 152, 17, 3, 1)                   \
  X(ShoeEditor20, 152, 20, 3, 1)                   \
  X(ShoeEditor23, 152, 23, 3, 1)                   \
  X(ShoeEditor26, 152, 26, 3, 1)                   \
  X(ShoeFlag29, 152, 29, 1, 0)                     \
  X(ShoeFlag30, 152, 30, 1, 0)                     \
  X(EditorValue156, 156, 0, 7, 0)                  \
  X(Flag156Bit7, 156, 7, 1, 0)                     \
  X(Flag156Bit8, 156, 8, 1, 0)                     \
  X(EditorSwitch156, 156, 12, 1, 0)                \
  X(EditorValue160Bits26, 160, 26, 2, 0)           \
  X(EditorValue160Bits28, 160, 28, 4, 1)           \
  X(RightElbowItem, 164, 0, 4, 1)                  \
  X(LeftWristItem, 164, 4, 4, 0)                   \
  X(EditorSwitch164, 164, 9, 1, 0)                 \
  X(EditorValue164Bits10, 164, 10, 3, 0)           \
  X(EditorValue164Bits13, 164, 13, 3, 0)           \
  X(RightWristItem, 164, 16, 4, 0)                 \
  X(LeftFingerItem, 164, 20, 3, 0)                 \
  X(RightFingerItem, 164, 23, 3, 0)                \
  X(EditorValue164Bits26, 164, 26, 4, 1)           \
  X(EditorValue168, 168, 0, 4, 1)                  \
  X(LeftKneeItem, 168, 4, 3, 0)                    \
  X(RightKneeItem, 168, 7, 3, 0)                   \
  X(LeftAnkleItem, 168, 10, 2, 0)                  \
  X(RightAnkleItem, 168, 16, 2, 0)                 \
  X(ShoulderTattoo1, 176, 23, 5, 0)                \
  X(ShoulderTattoo2, 180, 0, 5, 0)                 \
  X(UpperArmTattoo1, 180, 5, 7, 1)                 \
  X(UpperArmTattoo2, 180, 12, 7, 1)                \
  X(ForearmTattoo1, 180, 19, 7, 1)                 \
  X(ForearmTattoo2, 184, 0, 7, 1)                  \
  X(NeckTattoo, 184, 7, 6, 0)                      \
  X(EditorValue184Bits25, 184, 25, 2, 0)           \
  X(Value184Bits27, 184, 27, 3, 0)                 \
  X(Value188Bits5, 188, 5, 3, 0)                   \
  X(Value188Bits18, 188, 18, 9, 0)                 \
  X(Flag208Bit29, 208, 29, 1, 0)                   \
  X(Flag208Bit30, 208, 30, 1, 0)                   \
  X(Value284Bits0, 284, 0, 2, 0)                   \
  X(TeamFlags284, 284, 2, 30, 0)                   \
  X(TeamFlags288, 288, 0, 30, 0)                   \
  X(FlagBits30, 288, 30, 2, 0)                     \
  X(StyleChoice292, 292, 26, 6, 1)                 \
  X(StyleChoice296, 296, 0, 6, 0)                  \
  X(RetiredState296, 296, 26, 3, 0)                \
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
  X(PlayerSlot, 312, 0, 16, 0)                     \
  X(Value192Bits0, 192, 0, 8, 0)                   \
  X(Value192Bits8, 192, 8, 8, 0)                   \
  X(Counter192Bits17, 192, 17, 8, 0)               \
  X(Counter192Bits25, 192, 25, 7, 0)               \
  X(Counter196Bits0, 196, 0, 7, 0)                 \
  X(Counter196Bits7, 196, 7, 5, 0)                 \
  X(Counter196Bits12, 196, 12, 5, 0)               \
  X(Counter196Bits17, 196, 17, 5, 0)               \
  X(Counter196Bits22, 196, 22, 5, 0)               \
  X(Counter196Bits27, 196, 27, 5, 0)               \
  X(Counter200Bits0, 200, 0, 5, 0)                 \
  X(Counter200Bits5, 200, 5, 6, 0)                 \
  X(Counter200Bits11, 200, 11, 6, 0)               \
  X(Counter200Bits17, 200, 17, 5, 0)               \
  X(Counter200Bits22, 200, 22, 5, 0)               \
  X(Counter200Bits27, 200, 27, 5, 0)               \
  X(Counter204Bits0, 204, 0, 8, 0)                 \
  X(Counter204Bits8, 204, 8, 7, 0)                 \
  X(Counter204Bits15, 204, 15, 7, 0)               \
  X(Counter204Bits22, 204, 22, 5, 0)               \
  X(Counter204Bits27, 204, 27, 5, 0)               \
  X(Counter208Bits0, 208, 0, 5, 0)                 \
  X(Counter208Bits5, 208, 5, 6, 0)                 \
  X(Counter208Bits11, 208, 11, 6, 0)               \
  X(Counter208Bits17, 208, 17, 6, 0)               \
  X(Counter208Bits23, 208, 23, 6, 0)               \
  X(Style212Bits0, 212, 0, 2, 0)                   \
  X(Style212Bits2, 212, 2, 2, 0)                   \
  X(StyleCategory0, 212, 4, 8, 0)                  \
  X(StyleCategory1Slot0, 212, 12, 5, 0)            \
  X(StyleCategory1Slot1, 212, 17, 5, 0)            \
  X(StyleCategory1Slot2, 212, 22, 5, 0)            \
  X(StyleCategory1Slot3, 212, 27, 5, 0)            \
  X(StyleCategory1Slot4, 216, 0, 5, 0)             \
  X(StyleCategory1Slot5, 216, 5, 5, 0)             \
  X(StyleCategory1Slot6, 216, 10, 5, 0)            \
  X(StyleCategory1Slot7, 216, 15, 5, 0)            \
  X(Style216Bits20, 216, 20, 5, 0)                 \
  X(Style216Bits25, 216, 25, 5, 0)                 \
  X(StyleCategory13, 216, 30, 2, 0)                \
  X(StyleCategory16, 220, 0, 8, 0)                 \
  X(StyleCategory17, 220, 8, 8, 1)                 \
  X(StyleCategory18, 220, 16, 6, 0)                \
  X(StyleCategory19, 220, 22, 5, 1)                \
  X(StyleCategory20, 220, 27, 5, 1)                \
  X(StyleCategory2, 224, 0, 4, 0)                  \
  X(StyleCategory3, 224, 4, 3, 0)                  \
  X(StyleCategory4, 224, 7, 3, 0)                  \
  X(StyleCategory5, 224, 10, 3, 0)                 \
  X(StyleCategory6, 224, 13, 4, 0)                 \
  X(StyleCategory10, 224, 17, 5, 0)                \
  X(StyleCategory9, 224, 22, 5, 0)                 \
  X(StyleCategory24, 224, 27, 5, 1)                \
  X(Style228Bit0, 228, 0, 1, 0)                    \
  X(Style228Bits1, 228, 1, 6, 0)                   \
  X(StyleCategory7, 228, 7, 6, 0)                  \
  X(StyleCategory8, 228, 13, 4, 0)                 \
  X(StyleCategory21, 228, 17, 5, 1)                \
  X(StyleCategory22, 228, 22, 5, 1)                \
  X(StyleCategory23, 228, 27, 5, 0)                \
  X(StyleCategory27, 232, 0, 4, 0)                 \
  X(StyleCategory26, 232, 4, 5, 0)                 \
  X(StyleCategory28, 232, 9, 4, 0)                 \
  X(StyleCategory25, 232, 13, 3, 0)                \
  X(StyleCategory11, 232, 16, 6, 1)                \
  X(StyleCategory12, 232, 22, 6, 1)                \
  X(StyleCategory14, 232, 28, 2, 0) /* and 15 */   \
  X(Style232Bits30, 232, 30, 2, 0)                 \
  X(Value292Bits0, 292, 0, 5, 0)                   \
  X(Value292Bits5, 292, 5, 7, 0)                   \
  X(Value292Bits12, 292, 12, 7, 0)                 \
  X(Value292Bits19, 292, 19, 7, 0)                 \
  X(Value296Bits6, 296, 6, 6, 0)                   \
  X(Counter296Bits12, 296, 12, 7, 0)               \
  X(Counter296Bits19, 296, 19, 7, 0)               \
  X(Value296Bits29, 296, 29, 3, 0)                 \
  X(Counter316Bits0, 316, 0, 6, 0)                 \
  X(Counter316Bits6, 316, 6, 6, 0)                 \
  X(Value316Bits12, 316, 12, 4, 0)                 \
  X(Byte318, 316, 16, 8, 0)                        \
  X(Byte319, 316, 24, 8, 0)                        \
  X(Byte320, 320, 0, 8, 0)                         \
  X(Byte321, 320, 8, 8, 0)                         \
  X(Value320Bits16, 320, 16, 6, 0)                 \
  X(Value320Bits22, 320, 22, 2, 0)                 \
  X(Value320Bits24, 320, 24, 2, 0)                 \
  X(Value320Bits26, 320, 26, 2, 0)                 \
  X(Value320Bits28, 320, 28, 2, 0)                 \
  X(Value320Bits30, 320, 30, 2, 0)                 \
  X(Value324Bits0, 324, 0, 2, 0)                   \
  X(Value324Bits2, 324, 2, 2, 0)                   \
  X(Value324Bits4, 324, 4, 2, 0)                   \
  X(Value324Bits6, 324, 6, 2, 0)                   \
  X(Value324Bits8, 324, 8, 2, 0)                   \
  X(Value324Bits10, 324, 10, 2, 0)                 \
  X(Value324Bits12, 324, 12, 2, 0)                 \
  X(Value324Bits14, 324, 14, 2, 0)                 \
  X(Flag324Bit16, 324, 16, 1, 0)

#define KZ_DECLARE_FIELD(Name, offset, bit, width, is_signed)                                                     \
  inline constexpr RECORD_FIELD PLAYER_FIELD_##Name = {offset, bit, width, is_signed};                           \
  inline void RosterRecord_SetPlayer##Name(PLAYERDATA* p, int32_t v) {                                         \
    RosterRecord_StorePlayerField(p, PLAYER_FIELD_##Name, v);                                                   \
  }                                                                                                             \
  inline int32_t RosterRecord_GetPlayer##Name(const PLAYERDATA* p) { return RosterRecord_ReadField(p, PLAYER_FIELD_##Name); }
KZ_PLAYER_FIELDS(KZ_DECLARE_FIELD)
#undef KZ_DECLARE_FIELD

// The option rows' getters of the birth date: the packed fields as they
// stand, unchecked (the rows clamp what they offer).
inline uint32_t RosterRecord_GetBirthYear(const PLAYERDATA* p) { return p->word28 >> 16 & 0xFFFu; }
inline uint32_t RosterRecord_GetBirthMonth(const PLAYERDATA* p) { return p->word28 >> 28; }
inline uint32_t RosterRecord_GetBirthDay(const PLAYERDATA* p) { return p->word32 & 0x1Fu; }
// The option rows' 3-bit code of word 156 (bits 13-15, offered 0..5).
inline constexpr RECORD_FIELD PLAYER_FIELD_Bits156 = {156, 13, 3, 0};
inline uint32_t RosterRecord_GetPlayerBits156(const PLAYERDATA* p) { return p->appearance[0] >> 13 & 7u; }
inline void RosterRecord_SetPlayerBits156(PLAYERDATA* p, int32_t v) { RosterRecord_StorePlayerField(p, PLAYER_FIELD_Bits156, v); }

// COACHDATA bit fields (name, offset, bit, width, signed).
#define KZ_STAFF_FIELDS(X)            \
  X(Value116, 116, 0, 7, 0)           \
  X(Value116Bits8, 116, 8, 24, 0)     \
  X(Value120Bits8, 120, 8, 11, 1)     \
  X(Value120Bits19, 120, 19, 13, 0)   \
  X(Value124, 124, 0, 4, 0)           \
  X(Value124Bits4, 124, 4, 3, 1)      \
  X(Flag124Bit7, 124, 7, 1, 0)        \
  X(StaffId, 124, 8, 13, 0)           \
  X(TeamId, 128, 0, 13, 1)            \
  X(Value128Bits13, 128, 13, 3, 0)    \
  X(Role, 128, 16, 3, 0)              \
  X(Value128Bits19, 128, 19, 6, 0)    \
  X(Status, 128, 25, 2, 0)            \
  X(CoachLevelA, 128, 27, 3, 0)       \
  X(CoachLevelB, 132, 0, 3, 0)        \
  X(Value132Bits3, 132, 3, 3, 0)      \
  X(Value132Bits6, 132, 6, 3, 0)      \
  X(Value132Bits9, 132, 9, 3, 0)

#define KZ_DECLARE_STAFF_FIELD(Name, offset, bit, width, is_signed)                                          \
  inline constexpr RECORD_FIELD STAFF_FIELD_##Name = {offset, bit, width, is_signed};                      \
  inline void RosterRecord_SetStaff##Name(COACHDATA* s, int32_t v) {                                      \
    RosterRecord_StoreStaffField(s, STAFF_FIELD_##Name, v);                                                \
  }                                                                                                        \
  inline int32_t RosterRecord_GetStaff##Name(const COACHDATA* s) { return RosterRecord_ReadField(s, STAFF_FIELD_##Name); }
KZ_STAFF_FIELDS(KZ_DECLARE_STAFF_FIELD)
#undef KZ_DECLARE_STAFF_FIELD

// TEAMDATA fields with setters of their own; the operations that own the
// other fields write them inline with the same protocol.
#define KZ_TEAM_FIELDS(X)                 \
  X(NameTextId, 96, 0, 32, 1)             \
  X(AbbreviationTextId, 100, 0, 32, 1)    \
  X(Value104, 104, 0, 32, 1)              \
  X(Division, 756, 23, 4, 0)              \
  X(Value756Bits27, 756, 27, 5, 0)        \
  X(Flag760Bit0, 760, 0, 1, 0)

#define KZ_DECLARE_TEAM_FIELD(Name, offset, bit, width, is_signed)                                        \
  inline constexpr RECORD_FIELD TEAM_FIELD_##Name = {offset, bit, width, is_signed};                     \
  inline void RosterRecord_SetTeam##Name(TEAMDATA* t, int32_t v) { RosterRecord_StoreTeamField(t, TEAM_FIELD_##Name, v); } \
  inline int32_t RosterRecord_GetTeam##Name(const TEAMDATA* t) { return RosterRecord_ReadField(t, TEAM_FIELD_##Name); }
KZ_TEAM_FIELDS(KZ_DECLARE_TEAM_FIELD)
#undef KZ_DECLARE_TEAM_FIELD

// The smaller records (kind, record, guarded store, name, offset, bit,
// width, signed).
#define KZ_SMALL_RECORD_FIELDS(X)                                               \
  X(Uniform, UNIFORMDATA, StoreUniformField, Side, 4, 0, 1, 0)                  \
  X(Uniform, UNIFORMDATA, StoreUniformField, Number, 4, 1, 8, 0)                \
  X(Uniform, UNIFORMDATA, StoreUniformField, ColoursDefined, 4, 12, 1, 0)       \
  X(Uniform, UNIFORMDATA, StoreUniformField, Value16, 16, 0, 32, 1)             \
  X(Uniform, UNIFORMDATA, StoreUniformField, Value20, 20, 0, 32, 1)             \
  X(Uniform, UNIFORMDATA, StoreUniformField, Value4Bits9, 4, 9, 3, 0)               \
  X(Uniform, UNIFORMDATA, StoreUniformField, Flag4Bit13, 4, 13, 1, 0)               \
  X(Uniform, UNIFORMDATA, StoreUniformField, Flag4Bit14, 4, 14, 1, 0)               \
  X(Uniform, UNIFORMDATA, StoreUniformField, ColourWord0, 24, 0, 32, 0)                 \
  X(Uniform, UNIFORMDATA, StoreUniformField, ColourWord1, 28, 0, 32, 0)                 \
  X(Uniform, UNIFORMDATA, StoreUniformField, ColourWord2, 32, 0, 32, 0)                 \
  X(Uniform, UNIFORMDATA, StoreUniformField, ColourWord3, 36, 0, 32, 0)                 \
  X(Uniform, UNIFORMDATA, StoreUniformField, ColourWord4, 40, 0, 32, 0)                 \
  X(Uniform, UNIFORMDATA, StoreUniformField, ColourWord5, 44, 0, 32, 0)                 \
  X(Uniform, UNIFORMDATA, StoreUniformField, Value48, 48, 0, 8, 0)                  \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector48Bits8, 48, 8, 3, 0)          \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector48Bits11, 48, 11, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector48Bits14, 48, 14, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector48Bits17, 48, 17, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector48Bits20, 48, 20, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector48Bits23, 48, 23, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector48Bits26, 48, 26, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector48Bits29, 48, 29, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits0, 52, 0, 3, 0)          \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits3, 52, 3, 3, 0)          \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits6, 52, 6, 3, 0)          \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits9, 52, 9, 3, 0)          \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits12, 52, 12, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits15, 52, 15, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits18, 52, 18, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits21, 52, 21, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits24, 52, 24, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector52Bits27, 52, 27, 3, 0)        \
  X(Uniform, UNIFORMDATA, StoreUniformField, Value52Bits30, 52, 30, 2, 0)           \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector56Bits0, 56, 0, 3, 0)          \
  X(Uniform, UNIFORMDATA, StoreUniformField, Selector56Bits3, 56, 3, 3, 0)          \
  X(Uniform, UNIFORMDATA, StoreUniformField, Value60, 60, 0, 32, 1)                 \
  X(Uniform, UNIFORMDATA, StoreUniformField, Value64, 64, 0, 32, 1)                 \
  X(College, COLLEGEDATA, StoreCollegeField, Value4, 4, 0, 32, 1)                   \
  X(College, COLLEGEDATA, StoreCollegeField, Value8, 8, 0, 16, 0)                   \
  X(College, COLLEGEDATA, StoreCollegeField, Value10, 8, 16, 16, 0)                 \
  X(College, COLLEGEDATA, StoreCollegeField, Value16, 16, 0, 32, 1)                 \
  X(Name, NAMEDATA, StoreNameField, FirstId, 4, 0, 16, 0)                           \
  X(Name, NAMEDATA, StoreNameField, SecondId, 4, 16, 16, 0)                         \
  X(College, COLLEGEDATA, StoreCollegeField, Group, 12, 0, 7, 1)                \
  X(College, COLLEGEDATA, StoreCollegeField, Id, 12, 7, 11, 1)                  \
  X(College, COLLEGEDATA, StoreCollegeField, Eligible, 12, 18, 1, 0)            \
  X(College, COLLEGEDATA, StoreCollegeField, Weight, 12, 20, 8, 0)              \
  X(Name, NAMEDATA, StoreNameField, Group, 8, 0, 15, 0)

#define KZ_DECLARE_SMALL_FIELD(Kind, Record, Store, Name, offset, bit, width, is_signed)                  \
  inline void RosterRecord_Set##Kind##Name(Record* r, int32_t v) {                                        \
    RosterRecord_##Store(r, RECORD_FIELD{offset, bit, width, is_signed}, v);                              \
  }                                                                                                       \
  inline int32_t RosterRecord_Get##Kind##Name(const Record* r) {                                          \
    return RosterRecord_ReadField(r, RECORD_FIELD{offset, bit, width, is_signed});                        \
  }
KZ_SMALL_RECORD_FIELDS(KZ_DECLARE_SMALL_FIELD)
#undef KZ_DECLARE_SMALL_FIELD

// Reference fields of the smaller records (kind, record, guarded store,
// name, offset, target). The setter stores the window offset of the address
// it is handed through the record kind's guarded store; the getter answers
// the address (null for 0).
#define KZ_SMALL_RECORD_REFERENCES(X)                                                              \
  X(Uniform, UNIFORMDATA, StoreUniformField, Text8, 8, char16_t)                              \
  X(Uniform, UNIFORMDATA, StoreUniformField, Text12, 12, char16_t)                            \
  X(College, COLLEGEDATA, StoreCollegeField, NameText, 0, char16_t)                           \
  X(Name, NAMEDATA, StoreNameField, NameText, 0, char16_t)                                    \
  X(Draft, DRAFTDATA, StoreDraftField, First, 0, uint8_t)                                     \
  X(Draft, DRAFTDATA, StoreDraftField, Second, 4, uint8_t)                                    \
  X(OnlineTeamUpdate, ONLINETEAMUPDATA, StoreOnlineTeamUpdateField, First, 0, uint8_t)        \
  X(OnlineTeamUpdate, ONLINETEAMUPDATA, StoreOnlineTeamUpdateField, Second, 4, uint8_t)       \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference0, 0, uint8_t)              \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference1, 4, uint8_t)              \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference2, 8, uint8_t)              \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference3, 12, uint8_t)             \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference4, 16, uint8_t)             \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference5, 20, uint8_t)             \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference6, 24, uint8_t)             \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference7, 28, uint8_t)             \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference8, 32, uint8_t)             \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference9, 36, uint8_t)             \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference10, 40, uint8_t)            \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference11, 44, uint8_t)            \
  X(SpecialTeam, SPECIALTEAMDATA, StoreSpecialTeamField, Reference12, 48, uint8_t)

#define KZ_DECLARE_SMALL_REFERENCE(Kind, Record, Store, Name, offset, Target)                             \
  inline void RosterRecord_Set##Kind##Name(Record* r, Target* target) {                                   \
    RosterRecord_##Store(r, RECORD_FIELD{offset, 0, 32, 0}, static_cast<int32_t>(Window_ToOffset(target))); \
  }                                                                                                       \
  inline Target* RosterRecord_Get##Kind##Name(const Record* r) {                                          \
    return static_cast<Target*>(                                                                          \
        Window_FromOffset(static_cast<uint32_t>(RosterRecord_ReadField(r, RECORD_FIELD{offset, 0, 32, 0})))); \
  }
KZ_SMALL_RECORD_REFERENCES(KZ_DECLARE_SMALL_REFERENCE)
#undef KZ_DECLARE_SMALL_REFERENCE

// Floats, halfwords and references have their own plain stores.
void RosterRecord_SetPlayerHeight(PLAYERDATA* player, float cm);
void RosterRecord_SetPlayerWeight(PLAYERDATA* player, float pounds);
void RosterRecord_SetPlayerInjuryDays(PLAYERDATA* player, int32_t days);
void RosterRecord_SetPlayerTeam(PLAYERDATA* player, TEAMDATA* team);
// Season-stat slot 0..23.
void RosterRecord_SetPlayerStatSlot(PLAYERDATA* player, int32_t slot, int32_t value);
void RosterRecord_SetPlayerContract(PLAYERDATA* player, int32_t year, int32_t amount);

// COACHDATA: the tendency bytes +92..+112 (0..20) and the 40 stat slots.
void RosterRecord_SetStaffTendency(COACHDATA* staff, int32_t n, int32_t value);
int32_t RosterRecord_GetStaffTendency(const COACHDATA* staff, int32_t n);
void RosterRecord_SetStaffStatSlot(COACHDATA* staff, int32_t slot, int32_t value);
void RosterRecord_SetStaffValue8(COACHDATA* staff, float value);
// Under the staff guard: nothing at 100 or more (resp. at 0); else the
// byte +1 (-1) through its setter and the staff mark once more.
void RosterRecord_IncrementStaffTendency(COACHDATA* staff, int32_t n);
void RosterRecord_DecrementStaffTendency(COACHDATA* staff, int32_t n);

// The player editor's availability test: a current player-model object and
// either the menu player ready or the model slot not empty.
int32_t RosterRecord_IsEditorPreviewReady();
