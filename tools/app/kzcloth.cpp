// kzcloth: writes the cloth packages of the uniform models into a folder,
// each jersey and shorts cloth name's made-up garment, and in the
// two shorts packages the shorts scenes of their contexts; with
// --fuzz-seeds also the cloth bind fuzz target's seeds (the garment, its
// model-space form, one with a rest place that is not a number, an
// all-pinned strip, the baskets' net, and items each broken in one way)
// into another.
//   kzcloth <folder> [--fuzz-seeds <folder>]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/arena/hoop_writer.h"
#include "tools/cloth/cloth_writer.h"
#include "tools/players/uniform_scenes.h"

namespace {

void Word(std::vector<uint8_t>* b, uint32_t at, uint32_t value) { std::memcpy(b->data() + at, &value, 4); }
uint32_t Word(const std::vector<uint8_t>& b, uint32_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
// The stored target of a self-relative field.
uint32_t Target(const std::vector<uint8_t>& b, uint32_t field) { return field + Word(b, field) - 1; }

int WriteSeeds(const std::string& folder) {
  using namespace cloth_writer;
  const GARMENT garment = ClothWriter_DefaultGarment();
  const std::vector<uint8_t> item = ClothWriter_Build(garment);
  GARMENT model = garment;
  model.model_space = 1;
  GARMENT strip;
  strip.substep_rate = 60.0f;
  strip.pinned = 8;
  for (uint32_t i = 0; i < 8; ++i) {
    strip.rest.insert(strip.rest.end(), {static_cast<float>(i), 0.0f, 0.0f, 1.0f});
    strip.skin.push_back(SKIN{{i, 0, 0}, {1024, 0, 0}});
  }
  GARMENT nan = garment;
  nan.rest[4 * 20] = std::nanf("");  // a free particle's rest place
  std::vector<uint8_t> version = item, distance = item, run = item, vertex = item, pinned = item, overlap = item;
  Word(&version, 0xa4, 0x019957A2u);
  Word(&distance, Target(distance, 0x8c), (Word(distance, Target(distance, 0x8c)) & 0x3FFFFFu) | 0x3FFu << 22);
  Word(&run, Target(run, 0x84) + 8, 0xFFF80008u);  // a free run of 8 from 65528
  Word(&vertex, Target(vertex, 0x7c) + 32, Word(vertex, Target(vertex, 0x7c) + 32) | 0x1FFu << 22);
  Word(&pinned, Target(pinned, 0x88), 63);
  Word(&overlap, 0x84, static_cast<uint32_t>(0x70 - 0x84 + 1));  // capsules over the pointer words
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> seeds = {
      {"garment", item},
      {"garment_model_space", ClothWriter_Build(model)},
      {"rest_position_not_a_number", ClothWriter_Build(nan)},
      {"strip_all_pinned", ClothWriter_Build(strip)},
      {"net", HoopWriter_NetCloth()},
      {"other_version", version},
      {"distance_past_count", distance},
      {"free_run_past_list", run},
      {"vertex_offset_past_count", vertex},
      {"pinned_entry_free_particle", pinned},
      {"capsules_over_header", overlap},
      {"header_cut", std::vector<uint8_t>(item.begin(), item.begin() + 200)},
      {"free_list_cut", std::vector<uint8_t>(item.begin(), item.end() - 16)},
  };
  for (const auto& [name, bytes] : seeds)
    if (bytes.empty() || !Tool_WriteStagedFile(folder + "/" + name, bytes, "kzcloth")) return 0;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--fuzz-seeds") == 0)) {
    std::fprintf(stderr, "usage: kzcloth <folder> [--fuzz-seeds <folder>]\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (const cloth_writer::PACKAGE_FILE& f : cloth_writer::ClothWriter_DefaultPackages()) {
    // The shorts models are looked up in their packages' contexts.
    std::vector<cloth_writer::PACKAGE_EXTRA_ITEM> scenes;
    if (f.context_hash)
      for (const UNIFORM_CONTENT_ITEM& i : UniformScenes_ShortsItems())
        if (i.context_hash == f.context_hash) scenes.push_back({i.name_hash, i.type_hash, i.record});
    std::vector<uint8_t> bytes;
    if (!cloth_writer::ClothWriter_BuildPackage(f.names, &bytes, scenes)) return 1;
    if (!Tool_WriteStagedFile(folder + "/" + f.file, bytes, "kzcloth")) return 1;
  }
  return argc == 4 && !WriteSeeds(argv[3]) ? 1 : 0;
}
