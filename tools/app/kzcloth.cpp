// kzcloth: writes the cloth packages of the uniform models into a folder,
// the made-up garment under every jersey and shorts cloth name.
//   kzcloth <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/cloth/cloth_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzcloth <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (const cloth_writer::PACKAGE_FILE& f : cloth_writer::ClothWriter_DefaultPackages()) {
    std::vector<uint8_t> bytes;
    if (!cloth_writer::ClothWriter_BuildPackage(f.names, &bytes)) return 1;
    if (!Tool_WriteStagedFile(folder + "/" + f.file, bytes, "kzcloth")) return 1;
  }
  return 0;
}
