// kzmodel: writes the default model package "models.iff" and the
// three-point contest's rack package "three_pt_shootout.iff" into a folder;
// with --fuzz-seeds also the model bind fuzz target's seeds (the default
// model, a variant with its data in the GPU data block and one whose draw
// entries carry bone maps) into another, and with a third folder the scene
// bind fuzz target's seeds there (the default model's and the marker's
// scene forms, and the contest's rack scene).
//   kzmodel <folder> [--fuzz-seeds <folder> [<scene folder>]]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/model/model_writer.h"

namespace {

int WriteSeed(const std::string& path, const std::vector<uint8_t>& bytes) {
  return Tool_WriteStagedFile(path, bytes, "kzmodel");
}

// The scene target's input: byte 0 (the scene case), then the record.
std::vector<uint8_t> SceneSeed(const model_writer::MODEL& model, const model_writer::SCENE_FORM& form) {
  std::vector<uint8_t> out(1, 0);
  const std::vector<uint8_t> scene = model_writer::ModelWriter_BuildScene(model, form).bytes;
  out.insert(out.end(), scene.begin(), scene.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !((argc == 4 || argc == 5) && std::strcmp(argv[2], "--fuzz-seeds") == 0)) {
    std::fprintf(stderr, "usage: kzmodel <folder> [--fuzz-seeds <folder> [<scene folder>]]\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!model_writer::ModelWriter_BuildPackage(&bytes)) return 1;
  if (!WriteSeed(std::string(argv[1]) + "/models.iff", bytes)) return 1;
  std::vector<uint8_t> racks;
  if (!model_writer::ModelWriter_BuildContestRackPackage(&racks)) return 1;
  if (!WriteSeed(std::string(argv[1]) + "/three_pt_shootout.iff", racks)) return 1;
  if (argc >= 4) {
    const std::string folder = argv[3];
    model_writer::MODEL m = model_writer::ModelWriter_DefaultModel();
    if (!WriteSeed(folder + "/bar", model_writer::ModelWriter_FuzzInput(model_writer::ModelWriter_Build(m)))) return 1;
    model_writer::MODEL mapped = m;
    mapped.side_words = {1};
    for (auto& d : mapped.draws) {
      d.bone_map = 1;
      d.bone_entries = {1, 0};
    }
    mapped.draws[1].bone_first = 2;
    if (!WriteSeed(folder + "/bar_bone_maps", model_writer::ModelWriter_FuzzInput(model_writer::ModelWriter_Build(mapped))))
      return 1;
    for (auto& set : m.sets)
      for (auto& stream : set.streams) stream.in_gpu_block = 1;
    m.indices_in_gpu_block = 1;
    if (!WriteSeed(folder + "/bar_gpu_block", model_writer::ModelWriter_FuzzInput(model_writer::ModelWriter_Build(m))))
      return 1;
  }
  if (argc == 5) {
    const std::string folder = argv[4];
    model_writer::SCENE_FORM bar;
    bar.name = u"bar";
    model_writer::SCENE_FORM marker;
    marker.name = u"marker";
    marker.part = u"ball";
    std::vector<uint8_t> rack(1, 0);
    const std::vector<uint8_t> rack_scene = model_writer::ModelWriter_BuildContestRackScene();
    rack.insert(rack.end(), rack_scene.begin(), rack_scene.end());
    if (!WriteSeed(folder + "/scene_contest_rack", rack) ||
        !WriteSeed(folder + "/scene_model_bar", SceneSeed(model_writer::ModelWriter_DefaultModel(), bar)) ||
        !WriteSeed(folder + "/scene_model_marker", SceneSeed(model_writer::ModelWriter_MarkerModel(), marker)))
      return 1;
  }
  return 0;
}
