#include "render/playermodel/player_names.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/text/format_braces.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "render/playermodel/player_services.h"

namespace player_names_local {

constexpr int32_t kWork = 256;

uint32_t Word(const PLAYERDATA* p, int32_t offset) {
  uint32_t w;
  std::memcpy(&w, reinterpret_cast<const uint8_t*>(p) + offset, 4);
  return w;
}

int32_t Clear(char16_t* out, int32_t capacity) {
  if (out && capacity > 0) out[0] = 0;
  return 0;
}

// Formats through a work buffer larger than any name: a result that does
// not fit the caller's buffer is refused whole.
template <typename... A>
int32_t Format(char16_t* out, int32_t capacity, const char16_t* format, const A&... args) {
  if (!out || capacity <= 0) return 0;
  char16_t work[kWork];
  const int32_t length = Util_FormatBraces(work, kWork, format, args...);
  if (length <= 0 || length >= kWork - 1 || length >= capacity) return Clear(out, capacity);
  std::memcpy(out, work, sizeof(char16_t) * (length + 1));
  return 1;
}

constexpr int32_t kShoeBases[8] = {0, 100, 300, 500, 400, 200, 900, 900};

constexpr const char* kClothTable[7][4] = {
    {"cloth_u_thin", "cloth_u_reg", "cloth_u_fat", "cloth_u_reg"},
    {"cloth_v_thin", "cloth_v_reg", "cloth_v_fat", "cloth_v_reg"},
    {"cloth_vtri_thin", "cloth_vtri_reg", "cloth_vtri_fat", "cloth_vtri_reg"},
    {"cloth_tri_thin", "cloth_tri_reg", "cloth_tri_fat", "cloth_tri_reg"},
    {"cloth_wishbone_thin", "cloth_wishbone_reg", "cloth_wishbone_fat", "cloth_wishbone_reg"},
    {"classic_u_reg", "classic_u_reg", "classic_u_fat", "classic_u_reg"},
    {"classic_v_reg", "classic_v_reg", "classic_v_fat", "classic_v_reg"},
};

int32_t Exists(const char16_t* path) { return PlayerModel_GetPlayerServices().file_exists(path); }

// A shoe record's in-game package: the home or away one of a kind-1 record
// (side 0 home, any other away), else the plain one; numbered by number.
int32_t BuildRecordShoe(const void* record, int32_t side, int32_t number, char16_t* out, int32_t capacity) {
  const int32_t kind = PlayerModel_GetPlayerServices().shoe_record_kind(record);
  if (kind == 1)
    return Format(out, capacity, side == 0 ? u"nshoe_ingame_home_{0:D4}.iff" : u"nshoe_ingame_away_{0:D4}.iff",
                  number);
  return Format(out, capacity, u"nshoe_ingame_{0:D4}.iff", number);
}

}  // namespace player_names_local

using namespace player_names_local;

int32_t PlayerNames_IsCreated(const PLAYERDATA* p) { return (Word(p, 156) >> 8) & 1; }
int32_t PlayerNames_HairStyle(const PLAYERDATA* p) { return (Word(p, 156) >> 16) & 0x3f; }
int32_t PlayerNames_HeadBand(const PLAYERDATA* p) { return (Word(p, 160) >> 8) & 3; }
int32_t PlayerNames_BodyType(const PLAYERDATA* p) { return (Word(p, 156) >> 9) & 7; }
int32_t PlayerNames_PlayerId(const PLAYERDATA* p) { return Word(p, 28) & 0xffff; }
int32_t PlayerNames_SideBits(const PLAYERDATA* p) { return (Word(p, 116) >> 10) & 3; }
int32_t PlayerNames_ShoeNumber(const PLAYERDATA* p) { return Word(p, 152) & 0xfff; }
int32_t PlayerNames_ShoeKind(const PLAYERDATA* p) { return (Word(p, 152) >> 12) & 7; }

int32_t PlayerNames_UniformNeckStyle(const void* uniform) {
  if (!uniform) return 1;
  uint32_t w;
  std::memcpy(&w, static_cast<const uint8_t*>(uniform) + 4, 4);
  return (w >> 9) & 7;
}

int32_t PlayerNames_BuildHeadPackage(const PLAYERDATA* player, int32_t with_extension, char16_t* out,
                                     int32_t capacity) {
  const char16_t* extension = with_extension ? u".iff" : u"";
  if (PlayerNames_IsCreated(player)) {
    const char* hair = RosterRecord_GetHairStyleName(PlayerNames_HairStyle(player));
    if (!hair) return Clear(out, capacity);
    return Format(out, capacity, u"pchead_{0}{1}{2}", hair, PlayerNames_HeadBand(player) ? u"_hb" : u"", extension);
  }
  return Format(out, capacity, u"png{0:D4}{1}", static_cast<int32_t>(player->value58), extension);
}

int32_t PlayerNames_BuildStaffHeadPackage(uint32_t staff_word120, int32_t with_extension, char16_t* out,
                                          int32_t capacity) {
  return Format(out, capacity, u"png{0:D4}{1}", static_cast<int32_t>(staff_word120 >> 19),
                with_extension ? u".iff" : u"");
}

int32_t PlayerNames_ShoeKindBase(int32_t kind) { return kShoeBases[kind & 7]; }

int32_t PlayerNames_BuildStockShoePackage(int32_t number, char16_t* out, int32_t capacity) {
  return Format(out, capacity, u"shoe_{0:D3}_00.iff", number);
}

int32_t PlayerNames_BuildShoePackage(const PLAYERDATA* player, char16_t* out, int32_t capacity) {
  const PLAYERMODEL_SERVICES& s = PlayerModel_GetPlayerServices();
  const uint32_t shoe = Word(player, 152);
  const int32_t number = PlayerNames_ShoeNumber(player);
  const int32_t kind = PlayerNames_ShoeKind(player);
  const int32_t side = PlayerNames_SideBits(player);
  if (!(shoe & (1u << 30)) &&
      Format(out, capacity, u"pshoe{0:D4}.iff", PlayerNames_PlayerId(player)) && Exists(out))
    return 1;
  if (kind == 6) {
    if (Format(out, capacity, u"{0}shoe_{1:D4}.iff", s.shoe_device_prefix(), number) && Exists(out)) return 1;
    const void* record = s.find_custom_shoe_record(number);
    if (!record) record = s.default_custom_shoe_record();
    if (record && BuildRecordShoe(record, side, s.shoe_art_number(record), out, capacity) && Exists(out)) return 1;
  } else if (kind == 7) {
    if (const void* record = s.find_shoe_record_by_key(number)) {
      const int32_t n = s.shoe_record_kind(record) == 1 ? number : s.shoe_art_number(record);
      if (BuildRecordShoe(record, side, n, out, capacity) && Exists(out)) return 1;
    }
  }
  return PlayerNames_BuildStockShoePackage(number + PlayerNames_ShoeKindBase(kind), out, capacity);
}

const char* PlayerNames_ClothTableEntry(int32_t neck_style, int32_t body_type) {
  if (neck_style < 0 || neck_style > 6 || body_type < 0 || body_type > 3) return nullptr;
  return kClothTable[neck_style][body_type];
}

int32_t PlayerNames_BuildClothPackage(int32_t neck_style, int32_t body_type, int32_t detail_level, char16_t* out,
                                      int32_t capacity) {
  const char* entry = PlayerNames_ClothTableEntry(neck_style, body_type);
  if (!entry) return Clear(out, capacity);
  const char16_t* tail = detail_level == 1 ? u"_static_hi.iff" : detail_level == 2 ? u"_static_lo.iff" : u".iff";
  return Format(out, capacity, u"{0}{1}", entry, tail);
}

int32_t PlayerNames_BuildLoaderContext(const char16_t* key_word, const void* slot, char16_t* out, int32_t capacity) {
  return Format(out, capacity, u"{0}{1:X}", key_word, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(slot)));
}

int32_t PlayerNames_BuildTeamContext(const void* path, char16_t* out, int32_t capacity) {
  return Format(out, capacity, u"team{0:X}", static_cast<uint64_t>(reinterpret_cast<uintptr_t>(path)));
}

int32_t PlayerNames_BuildClothContext(const char16_t* side_word, char16_t* out, int32_t capacity) {
  return Format(out, capacity, u"CLOTH{0}", side_word);
}

int32_t PlayerNames_BuildLogoContext(const char16_t* side_word, char16_t* out, int32_t capacity) {
  return Format(out, capacity, u"{0}LOGO", side_word);
}

int32_t PlayerNames_BuildCacheSlotContext(int32_t slot, char16_t* out, int32_t capacity) {
  return Format(out, capacity, u"UniformCache_Slot{0}", slot);
}

uint32_t PlayerNames_ExtendBySlot(uint32_t base_hash, int32_t player_slot) {
  char16_t digits[16];
  if (!Format(digits, 16, u"{0:D2}", player_slot)) return base_hash;
  return Util_ContinueNameHash(base_hash, digits, 0x7fffffff);
}
