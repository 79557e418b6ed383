/*
 * Draws each team's logo as a square of texels and packs the results into a texture package. The
 * default teams come out of a freshly written default league; LogoWriter_BuildPackage rasterises
 * each one and passes the texels to AddTexture under a name hash. That helper either appends to
 * two shared blocks, records and pixels, or gives a streamed item its own copy of both. The blocks
 * enter the description only after the last texture, because AddTexture keeps growing them until
 * then.
 */
#include "tools/ui/logo_writer.h"

#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_handler.h"
#include "league/records/teams/team_data.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "tools/package/package_writer.h"
#include "tools/roster/roster_writer.h"
#include "ui/text/game_text_front_end.h"
#include "tools/package/texture_record.h"

namespace logo_writer {

// Both lists run small, medium, large in step with LOGOWRITER_SIZES, so one index picks a file,
// its path and its texel size.
const char* const LOGOWRITER_FILES[3] = {"logos_small.iff", "logos_medium.iff", "logos_large.iff"};
const char16_t* const LOGOWRITER_PATHS[3] = {u"logos_small.iff", u"logos_medium.iff", u"logos_large.iff"};

namespace {

constexpr uint32_t kA8R8G8B8 = 21;

// One 240-byte texture record over its pixels: in the two blocks, or (a
// streamed package) as the item's own share of each.
void AddTexture(PACKAGE_DESCRIPTION* d, PACKAGE_WRITER_BLOCK* records, PACKAGE_WRITER_BLOCK* pixels, uint32_t hash,
                uint32_t size, const std::vector<uint32_t>& texels, int32_t streamed) {
  int32_t made = 0;
  const GFX_TEXTURE t = TextureRecord_Stored(kA8R8G8B8, size, size, 1, hash, 1, 0, &made);
  // Nothing has been appended yet, so a record that cannot be made leaves the description and both
  // blocks unchanged.
  if (!made) return;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = hash;
  item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
  const auto* at = reinterpret_cast<const uint8_t*>(&t);
  if (streamed) {
    // A streamed item brings its own bytes, record first and pixels second, so its offsets are
    // zero and the shared blocks stay empty.
    item.offsets = {0, 0};
    std::vector<uint8_t> texel_bytes(texels.size() * 4);
    std::memcpy(texel_bytes.data(), texels.data(), texel_bytes.size());
    item.streamed = {std::vector<uint8_t>(at, at + sizeof t), texel_bytes};
    d->items.push_back(item);
    return;
  }
  while (records->data.size() % 16) records->data.push_back(0);
  item.offsets = {static_cast<uint32_t>(records->data.size()), static_cast<uint32_t>(pixels->data.size())};
  d->items.push_back(item);
  records->data.insert(records->data.end(), at, at + sizeof t);
  const size_t start = pixels->data.size();
  // Each texel run is rounded up to 16 bytes, which keeps the next texture's pixel offset aligned
  // without separate padding.
  pixels->data.resize(start + ((texels.size() * 4 + 15u) & ~size_t{15}));
  std::memcpy(&pixels->data[start], texels.data(), texels.size() * 4);
}

uint32_t Grey(uint32_t c) {
  // The weights add up to 256, so the shift keeps full range: white stays 255, and pure red gives
  // 255 * 77 >> 8 = 76.
  const uint32_t y = ((c >> 16 & 0xFF) * 77 + (c >> 8 & 0xFF) * 150 + (c & 0xFF) * 29) >> 8;
  return 0xFF000000u | y << 16 | y << 8 | y;
}

uint32_t H(const std::u16string& text) { return Util_HashWideString(text.c_str(), KZHASH_NO_LIMIT); }

}  // namespace

std::vector<LOGO_TEAM> LogoWriter_DefaultTeams() {
  ROSTER_WRITER w;
  std::vector<LOGO_TEAM> out;
  if (!RosterWriter_WriteDefaultLeague(&w, ROSTER_WRITER_DEFAULT_SEED)) return out;
  const ROSTER_WRITER_LEAGUE league;
  for (int32_t t = 0; t < league.teams; ++t) {
    TEAMDATA* team = w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, t);
    // The name is found relative to the address of its own offset field, so the record has to be
    // read in place, not from a copy.
    const uint8_t* text = Util_SelfRelativeTarget(&team->name.offset, team->name.offset);
    LOGO_TEAM l;
    // Units are assembled low byte first up to a zero unit; a null target leaves the name empty,
    // and LogoWriter_BuildPackage then passes over that team.
    for (; text && (text[0] || text[1]); text += 2) l.name.push_back(static_cast<char16_t>(text[0] | text[1] << 8));
    const auto colour = [](const uint8_t* c) { return 0xFF000000u | uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]; };
    l.primary = colour(team->primary_colour);
    l.secondary = colour(team->secondary_colour);
    out.push_back(l);
  }
  return out;
}

std::vector<uint32_t> LogoWriter_Texels(uint32_t size, const LOGO_TEAM& team, int32_t watermark) {
  std::vector<uint32_t> t(size * size, 0);
  const float r = 0.5f * static_cast<float>(size);
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      // Distances run from texel centres: at size 16 the radius is 8 and the corner texel lies at
      // (-7.5, -7.5), 112.5 squared against 64, so it stays clear.
      const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      const float d2 = dx * dx + dy * dy;
      if (d2 > r * r) continue;
      // The threshold is on squared distance, so the primary colour fills 60% of the disc's area,
      // out to about 0.77 of the radius.
      const uint32_t c = d2 > 0.6f * r * r ? team.secondary : team.primary;
      t[y * size + x] = watermark ? Grey(c) : c;
    }
  return t;
}

std::vector<uint16_t> LogoWriter_DefaultTeamIds() {
  ROSTER_WRITER w;
  std::vector<uint16_t> out;
  if (!RosterWriter_WriteDefaultLeague(&w, ROSTER_WRITER_DEFAULT_SEED)) return out;
  const ROSTER_WRITER_LEAGUE league;
  // Same seed and same loop as LogoWriter_DefaultTeams, so entry i here belongs to team i there.
  for (int32_t t = 0; t < league.teams; ++t) out.push_back(w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, t)->team_id);
  return out;
}

int LogoWriter_BuildPackage(uint32_t size, const std::vector<LOGO_TEAM>& teams, std::vector<uint8_t>* out,
                            const char16_t* streamed_path, const std::vector<uint16_t>* team_ids) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK records, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  const int32_t streamed = streamed_path != nullptr;
  if (streamed) {
    d.magic = KZPACKAGE_STREAMED_MAGIC;
    d.own_path = streamed_path;
    records.size_override = 256;
    pixels.size_override = size * size * 4;
  }
  const LOGO_TEAM none{u"", 0xFF808080u, 0xFF606060u};
  AddTexture(&d, &records, &pixels, GAMETEXT_DEFAULT_LOGO, size, LogoWriter_Texels(size, none, 0), streamed);
  for (size_t i = 0; i < teams.size(); ++i) {
    const LOGO_TEAM& team = teams[i];
    // The index still advances past a nameless team, which keeps team_ids in step with teams.
    if (team.name.empty()) continue;
    AddTexture(&d, &records, &pixels, H(team.name), size, LogoWriter_Texels(size, team, 0), streamed);
    AddTexture(&d, &records, &pixels, H(team.name + u"_wm"), size, LogoWriter_Texels(size, team, 1), streamed);
    if (team_ids && i < team_ids->size()) {
      char narrow[16];
      // Id 7 becomes "logo007"; the largest 16-bit id, 65535, takes nine characters and still fits
      // the buffer.
      std::snprintf(narrow, sizeof narrow, "logo%03u", static_cast<unsigned>((*team_ids)[i]));
      const std::u16string name(narrow, narrow + std::strlen(narrow));
      AddTexture(&d, &records, &pixels, H(name), size, LogoWriter_Texels(size, team, 0), streamed);
    }
  }
  d.blocks = {records, pixels};
  return PackageWriter_Build(d, out);
}

}  // namespace logo_writer
