// kzmodel: writes the default model package "models.iff" into a folder;
// with --fuzz-seeds also the model bind fuzz target's seeds (the default
// model, and a variant with its data in the GPU data block) into another.
//   kzmodel <folder> [--fuzz-seeds <folder>]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/model/model_writer.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--fuzz-seeds") == 0)) {
    std::fprintf(stderr, "usage: kzmodel <folder> [--fuzz-seeds <folder>]\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!model_writer::ModelWriter_BuildPackage(&bytes)) return 1;
  if (!Tool_WriteStagedFile(std::string(argv[1]) + "/models.iff", bytes, "kzmodel")) return 1;
  if (argc == 4) {
    model_writer::MODEL m = model_writer::ModelWriter_DefaultModel();
    if (!Tool_WriteStagedFile(std::string(argv[3]) + "/bar",
                              model_writer::ModelWriter_FuzzInput(model_writer::ModelWriter_Build(m)), "kzmodel"))
      return 1;
    for (auto& set : m.sets)
      for (auto& stream : set.streams) stream.in_gpu_block = 1;
    m.indices_in_gpu_block = 1;
    if (!Tool_WriteStagedFile(std::string(argv[3]) + "/bar_gpu_block",
                              model_writer::ModelWriter_FuzzInput(model_writer::ModelWriter_Build(m)), "kzmodel"))
      return 1;
  }
  return 0;
}
