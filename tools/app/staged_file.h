// The writer programs' one way to write a file: beside the target and
// renamed over it, so a failed run leaves the old file whole.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// true when the file stands written; on failure the temporary is removed
// and, with a program name, "<program>: cannot write <path>" goes to stderr.
inline bool Tool_WriteStagedFile(const std::string& path, const std::vector<uint8_t>& bytes, const char* program) {
  const std::string temporary = path + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = f && std::fclose(f) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    if (program) std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
    return false;
  }
  return true;
}
