/*
 * Describes the dress material as one block of values and builds scenes whose nodes each own a
 * zeroed copy of that block. The definition places the texture slots first, then the vectors, then
 * the floats, with a running byte offset carried through the three loops. The hash lists are the
 * single source of both the names and the layout, so adding or moving an entry shifts what comes
 * after it.
 */
#include "tools/players/dress_material_writer.h"

#include "engine/hash/name_hash.h"

namespace dress_material_writer_local {

// A slot's binding (20 bytes) and its sampler states (14 words).
constexpr uint16_t kSlotBytes = 80;

}  // namespace dress_material_writer_local

const std::vector<uint32_t>& DressMaterialWriter_Slots() {
  static const std::vector<uint32_t> slots = {
      0x65347cf4u, 0x6096ed02u, 0x9ab4ba40u, 0xeb549571u, 0x3054b91du, 0x8269ac09u, 0xa37d3e73u, 0x3f430383u,
      0x3f7fb963u, 0xfa43c64au, 0x340a7a42u, 0xad237800u, 0x2f98f9abu, 0x422526e7u, 0x59b49df7u, 0xf7bdac0bu,
      0xa4dac081u, 0xb6e7ae40u, 0x6b7bcfb6u, 0x41430a5fu, 0x33cf711au, 0xff4cb518u, 0xda65e3acu, 0xec94627bu};
  return slots;
}

const std::vector<uint32_t>& DressMaterialWriter_Floats() {
  static const std::vector<uint32_t> floats = {0xbba84f49u, 0x14a8acd1u, 0x8d8e73e4u, 0x619ade9du, 0xe2434d9au,
                                               0xc19bd796u, 0xf073cd0bu, 0xb7167da9u};
  return floats;
}

const std::vector<uint32_t>& DressMaterialWriter_Vectors() {
  static const std::vector<uint32_t> vectors = {
      0xea2e68efu, 0xa79767edu, 0x61a6f1eau, 0xf97e64ebu, 0xa37598cdu, 0x324d7d28u, 0x0b1200a2u, 0xe4b37569u,
      0x03056d4fu, 0xd7415fd3u, 0x0fabd032u, 0x78ace0a4u, 0xe1a5b11eu, 0x6c2bfdf5u, 0x3d922bd3u, 0x2e701834u,
      0xefa03e4bu, 0x45b9b864u, 0x022a0d7cu, 0xc06bd6efu, 0x21038408u, 0xd3bea165u, 0x951d65fau, 0x336a6e4eu,
      0x028274d3u, 0xa4f57f67u, 0x615241e9u, 0xc7254a5du, 0xf6cd50c0u, 0x50ba5b74u};
  return vectors;
}

scene_writer::DEFINITION DressMaterialWriter_Definition() {
  using namespace dress_material_writer_local;
  scene_writer::DEFINITION d;
  d.name_hash = Util_HashWideString(u"player dress", KZHASH_NO_LIMIT);
  // The offsets are 16-bit, so the whole block must stay below 65536 bytes. With the present
  // lists, 24 slots end at 1920, 30 vectors at 2400 and 8 floats at 2432.
  uint16_t offset = 0;
  for (uint32_t name : DressMaterialWriter_Slots()) {
    scene_writer::SLOT slot;
    slot.name_hash = name;
    slot.binding_offset = offset;
    // The sampler states start right behind the 20-byte binding: the first slot has 0 and 20, the
    // second 80 and 100.
    slot.sampler_offset = static_cast<uint16_t>(offset + 20);
    d.slots.push_back(slot);
    offset = static_cast<uint16_t>(offset + kSlotBytes);
  }
  // The slots take 80 bytes each, a multiple of 16, so each vector starts on a 16-byte boundary.
  // Putting the 4-byte floats ahead of them could break that.
  for (uint32_t name : DressMaterialWriter_Vectors()) {
    scene_writer::PARAMETER p;
    p.name_hash = name;
    p.type_hash = 0x0f14fd0cu;
    p.flags = scene_writer::Flags(0, 1);
    p.stride = 16;
    p.value_offset = offset;
    p.format = 0x00c30204u;
    d.parameters.push_back(p);
    offset = static_cast<uint16_t>(offset + 16);
  }
  for (uint32_t name : DressMaterialWriter_Floats()) {
    scene_writer::PARAMETER p;
    p.name_hash = name;
    p.value_offset = offset;
    d.parameters.push_back(p);
    offset = static_cast<uint16_t>(offset + 4);
  }
  // Rounds up to a whole 16 bytes: 2432 stays as it is, and a ninth float would take 2436 to 2448.
  d.data_size = static_cast<uint16_t>((offset + 15) & ~15);
  return d;
}

scene_writer::SCENE DressMaterialWriter_Scene(const std::vector<uint32_t>& node_names) {
  scene_writer::SCENE s;
  s.name = u"player dress scene";
  s.definitions.push_back(DressMaterialWriter_Definition());
  for (uint32_t name : node_names) {
    scene_writer::NODE n;
    n.name_hash = name;
    n.definition = 0;
    // The size is read back from the definition just added, so the definition must go in before
    // the nodes. An empty name list gives a scene with the definition and no nodes.
    n.data.assign(s.definitions[0].data_size, 0);
    s.nodes.push_back(n);
  }
  return s;
}
