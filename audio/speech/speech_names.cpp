/*
 * Turns the numbers that identify a recording into its name, as text in a caller's buffer or
 * directly as a hash. Both functions switch over the kind with the same four patterns, so a
 * pattern changed in one must be changed in the other, or text and hash stop agreeing.
 */
#include "audio/speech/speech_names.h"

#include "engine/hash/checksum_pipe.h"
#include "engine/text/format.h"

namespace speech_names_local {
const char16_t* FlagText(int32_t flag) { return flag ? u"AS" : u"DS"; }
}  // namespace speech_names_local

int32_t Audio_FormatSpeechLineText(int32_t kind, int32_t line, int32_t number, int32_t flag, int32_t take,
                                   char16_t* out, int32_t capacity) {
  const char16_t* f = speech_names_local::FlagText(flag);
  switch (kind) {
    case SPEECH_NAME_SECOND_SPEAKER: return Util_Format(out, capacity, u"%04d%sP-%03d", line, f, take);
    case SPEECH_NAME_PLAYER: return Util_Format(out, capacity, u"%05d-P%04d-%02d", line, number, take);
    case SPEECH_NAME_TEAM: return Util_Format(out, capacity, u"%05d-T%03d-%02d", line, number, take);
    default: return Util_Format(out, capacity, u"%05d%s-%05d", line, f, take);
  }
}

uint32_t Audio_FormatSpeechLineName(int32_t kind, int32_t line, int32_t number, int32_t flag, int32_t take) {
  const char16_t* f = speech_names_local::FlagText(flag);
  switch (kind) {
    case SPEECH_NAME_SECOND_SPEAKER: return Util_HashFormatted(u"%04d%sP-%03d", line, f, take);
    case SPEECH_NAME_PLAYER: return Util_HashFormatted(u"%05d-P%04d-%02d", line, number, take);
    case SPEECH_NAME_TEAM: return Util_HashFormatted(u"%05d-T%03d-%02d", line, number, take);
    default: return Util_HashFormatted(u"%05d%s-%05d", line, f, take);
  }
}
