/*
 * Formatted text collects in the inline buffer, and each flush folds it into the caller's word,
 * which holds the inverted hash; HashFrom wraps this for both entry points.
 */
#include "engine/hash/checksum_pipe.h"

#include "engine/hash/name_hash.h"

KZCHECKSUM_PIPE::KZCHECKSUM_PIPE(uint32_t* word) : word_(word) {
  SetBuffer(inline_, kCapacity);
  length_ = 0;
  Terminate();
}

// Text still held at destruction reaches the word here, so the word must outlive the pipe.
KZCHECKSUM_PIPE::~KZCHECKSUM_PIPE() { KZCHECKSUM_PIPE::Flush(0); }

void KZCHECKSUM_PIPE::Flush(int32_t) {
  if (length_ >= 1 && word_) {
    // Continuing a hash runs the same wide rule from the word's state (and
    // stops early at a NUL).
    *word_ = ~Util_ContinueHashWideString(~*word_, inline_, length_);
  }
  length_ = 0;
  Terminate();
}

namespace checksum_pipe_local {

uint32_t HashFrom(uint32_t word, const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  if (arguments) arguments->cursor = 0;
  {
    KZCHECKSUM_PIPE pipe(&word);
    Util_FormatToPipe(&pipe, format, &arguments);
    pipe.Flush(0);
  }
  return ~word;
}

}  // namespace checksum_pipe_local

uint32_t Util_HashFormatted(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  return checksum_pipe_local::HashFrom(0xFFFFFFFFu, format, arguments);
}

uint32_t Util_ContinueHashFormatted(uint32_t previous, const char16_t* format,
                                    FORMAT_ARGUMENT_LIST* arguments) {
  // A previous hash of 0 inverts to 0xFFFFFFFF, the same state as a fresh start.
  return checksum_pipe_local::HashFrom(~previous, format, arguments);
}
