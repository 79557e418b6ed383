/*
 * Packs an autograph animation for each listed name into a single block, every one behind an
 * eight-byte head. The name list decides the resource hashes, the animations and their order in
 * the block.
 */
#include "tools/overlay/signature_writer.h"

#include <cstdio>

#include "engine/hash/name_hash.h"
#include "presentation/hud/signature_slots.h"
#include "tools/flic/flic_writer.h"
#include "tools/package/package_writer.h"

std::vector<std::string> SignatureWriter_Names() {
  std::vector<std::string> names;
  char name[32];
  for (int32_t id = 1; id <= SIGNATURE_WRITER_PLAYERS; ++id) {
    Presentation_FormatSignatureName(id, name, sizeof name);
    names.emplace_back(name);
  }
  names.emplace_back("signature_dv");
  return names;
}

int SignatureWriter_BuildPackage(std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const std::string& name : SignatureWriter_Names()) {
    const std::vector<uint8_t> flc = FlicWriter_Signature(name, SIGNATURE_WRITER_FRAMES);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = Util_HashString(name.c_str(), KZHASH_NO_LIMIT);
    item.type_hash = PRESENTATION_SIGNATURE_TYPE;
    // Taken before the head is appended, so the item starts at its head and not at the FLC bytes.
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    d.items.push_back(item);
    // The raw data's size, then its reference: the bytes 4 on, plus one.
    const uint32_t head[2] = {static_cast<uint32_t>(flc.size()), 5};
    const auto* h = reinterpret_cast<const uint8_t*>(head);
    block.data.insert(block.data.end(), h, h + sizeof head);
    block.data.insert(block.data.end(), flc.begin(), flc.end());
    // Padding to 16 bytes keeps the next item's offset aligned: an end at 100 moves to 112.
    block.data.resize((block.data.size() + 15) & ~size_t{15}, 0);
  }
  d.blocks = {block};
  return PackageWriter_Build(d, out);
}
