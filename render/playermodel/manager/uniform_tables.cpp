#include "render/playermodel/manager/uniform_tables.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/format_braces.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/player_model.h"

namespace uniform_tables_local {

constexpr int32_t kNameCapacity = 256;
const char16_t* const kCutNames[UNIFORM_JERSEY_CUTS] = {u"u",        u"v",         u"vtri",     u"tri",
                                                        u"wishbone", u"classic_u", u"classic_v"};
const char16_t* const kKindNames[UNIFORM_BODY_KINDS] = {u"thin", u"reg", u"fat", u"reg"};

UNIFORM_MODEL_TABLES tables = {};

int32_t IsClassic(int32_t cut) { return cut == 5 || cut == 6; }

// Two suffixes of a model table: the static ones for tables 1 and 2.
void Suffixes(int32_t table, const char16_t** detail, const char16_t** kind) {
  *detail = table == 1 ? u"_hi" : table == 2 ? u"_lo" : u"";
  *kind = table == 1 || table == 2 ? u"_static" : u"";
}

int32_t Copy(const char16_t* work, int32_t length, char16_t* out, int32_t capacity) {
  if (length <= 0 || length >= capacity) return 0;
  std::memcpy(out, work, sizeof(char16_t) * static_cast<size_t>(length + 1));
  return length;
}

void* Find(const char16_t* name, uint32_t context, uint32_t type) {
  return Util_FindResource(KZRESOURCE_DATA_KIND, context, Util_HashWideString(name, kNameCapacity), type, 0,
                           nullptr, 0);
}

uint32_t TypeOf(int32_t table) { return table == UNIFORM_TABLE_CLOTH ? CLOTH_RESOURCE_TYPE : PLAYERMODEL_SCENE_TYPE; }

}  // namespace uniform_tables_local

namespace UTL = uniform_tables_local;

UNIFORM_MODEL_TABLES& PlayerModel_GetUniformModelTables() { return UTL::tables; }

int32_t PlayerModel_FormatJerseyModelName(int32_t cut, int32_t kind, int32_t table, char16_t* out,
                                          int32_t capacity) {
  if (!out || capacity <= 0) return 0;
  out[0] = 0;
  if (cut < 0 || cut >= UNIFORM_JERSEY_CUTS || kind < 0 || kind >= UNIFORM_BODY_KINDS || table < 0 ||
      table >= UNIFORM_TABLES)
    return 0;
  const int32_t used = UTL::IsClassic(cut) && kind == 0 ? 1 : kind;
  const char16_t *detail, *suffix;
  UTL::Suffixes(table, &detail, &suffix);
  // A classic cut's thin body has no high-detail static model of its own.
  if (table == 1 && UTL::IsClassic(cut) && kind == 0) detail = suffix = u"";
  char16_t work[UTL::kNameCapacity];
  const int32_t length = Util_FormatBraces(work, UTL::kNameCapacity, u"jersey_{0}_{1}{2}{3}", UTL::kCutNames[cut],
                                           UTL::kKindNames[used], detail, suffix);
  return UTL::Copy(work, length, out, capacity);
}

int32_t PlayerModel_FormatShortsModelName(int32_t style, int32_t kind, int32_t table, char16_t* out,
                                          int32_t capacity) {
  if (!out || capacity <= 0) return 0;
  out[0] = 0;
  if (style < 0 || style >= UNIFORM_SHORTS_STYLES || kind < 0 || kind >= UNIFORM_BODY_KINDS || table < 0 ||
      table >= UNIFORM_TABLES)
    return 0;
  const int32_t used = kind == 0 ? 1 : kind;
  const char16_t *detail, *suffix;
  UTL::Suffixes(table, &detail, &suffix);
  // The high-detail static entry is the plain model.
  if (table == 1) detail = suffix = u"";
  char16_t work[UTL::kNameCapacity];
  const int32_t length = Util_FormatBraces(work, UTL::kNameCapacity, u"{0}{1}{2}{3}",
                                           style == 2 ? u"shortsclassic" : u"shorts", UTL::kKindNames[used], detail,
                                           suffix);
  return UTL::Copy(work, length, out, capacity);
}

uint32_t PlayerModel_ShortsContext(int32_t style) {
  return style == 1 ? UNIFORM_SHORTS_ALT_CONTEXT : UNIFORM_SHORTS_CONTEXT;
}

void PlayerModel_BuildUniformModelTables() {
  char16_t name[UTL::kNameCapacity];
  for (int32_t t = 0; t < UNIFORM_TABLES; ++t) {
    for (int32_t c = 0; c < UNIFORM_JERSEY_CUTS; ++c)
      for (int32_t k = 0; k < UNIFORM_BODY_KINDS; ++k)
        UTL::tables.jerseys[t][c][k] = PlayerModel_FormatJerseyModelName(c, k, t, name, UTL::kNameCapacity)
                                           ? UTL::Find(name, 0, UTL::TypeOf(t))
                                           : nullptr;
    for (int32_t s = 0; s < UNIFORM_SHORTS_STYLES; ++s)
      for (int32_t k = 0; k < UNIFORM_BODY_KINDS; ++k)
        UTL::tables.shorts[t][s][k] = PlayerModel_FormatShortsModelName(s, k, t, name, UTL::kNameCapacity)
                                          ? UTL::Find(name, PlayerModel_ShortsContext(s), UTL::TypeOf(t))
                                          : nullptr;
  }
}

void PlayerModel_ReleaseUniformModelTables() {
  if (UTL::tables.use_count <= 0) return;
  if (--UTL::tables.use_count == 0) UTL::tables = UNIFORM_MODEL_TABLES{};
}
