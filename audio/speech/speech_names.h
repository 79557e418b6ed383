// Recording names: the text that names one recording by kind, and its name
// hash (the CRC-32 of the wide text, all ones in and inverted out), by which
// data belonging to a recording (its lip-sync) is found.
#pragma once
#include <cstdint>

enum SPEECH_NAME_KIND : int32_t {
  SPEECH_NAME_GENERIC = 0,         // "%05d%s-%05d": line, "AS"/"DS", take
  SPEECH_NAME_SECOND_SPEAKER = 1,  // "%04d%sP-%03d"
  SPEECH_NAME_PLAYER = 2,          // "%05d-P%04d-%02d": line, speech id, take
  SPEECH_NAME_TEAM = 3,            // "%05d-T%03d-%02d": line, team speech id, take
};

// The name text into out (at most capacity characters with the NUL); any
// other kind uses the generic form. The characters written.
int32_t Audio_FormatSpeechLineText(int32_t kind, int32_t line, int32_t number, int32_t flag, int32_t take,
                                   char16_t* out, int32_t capacity);
// The name hash of that text, hashed while it is formatted.
uint32_t Audio_FormatSpeechLineName(int32_t kind, int32_t line, int32_t number, int32_t flag, int32_t take);
