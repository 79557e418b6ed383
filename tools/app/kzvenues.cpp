// kzvenues: writes the special-venue table "specialvenues.dat" into a
// folder. The shipped set names no special venue dates, so the table has
// no rows.
//   kzvenues <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/venue/special_venue_writer.h"
#include "tools/app/staged_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzvenues <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!SpecialVenueWriter_Build({}, &bytes)) return 1;
  return Tool_WriteStagedFile(std::string(argv[1]) + "/specialvenues.dat", bytes, "kzvenues") ? 0 : 1;
}
