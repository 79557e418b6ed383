// kzvenues: writes the special-venue table "specialvenues.dat" into a
// folder. The shipped set names no special venue dates, so the table has
// no rows.
//   kzvenues <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/venue/special_venue_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzvenues <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!SpecialVenueWriter_Build({}, &bytes)) return 1;
  // Written beside the target and renamed over it, so a failed run leaves
  // the old file whole.
  const std::string path = std::string(argv[1]) + "/specialvenues.dat";
  const std::string temporary = path + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = f && std::fclose(f) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "kzvenues: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
