// kzcontacts: writes the contact-pair table "contactpairs.dat" into a
// folder.
//   kzcontacts <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/anim/contact_pair_writer.h"
#include "tools/app/staged_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzcontacts <folder>\n");
    return 2;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/contactpairs.dat", ContactPairWriter_Build(), "kzcontacts")
             ? 0
             : 1;
}
