// The "PT_SUBJECT" text parameter on hostile token text: the subject's
// name read from the token, then the rest expanded for the subject the name
// gives (the registers' player and team are blank records). Every name and
// rest must be read within the text and the output kept within the pipe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/text/pipe.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/subject_registers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<char16_t> token(size / 2 + 1, 0);
  if (size >= 2) std::memcpy(token.data(), data, size & ~size_t{1});
  static PLAYERDATA player{};
  static TEAMDATA team{};
  OVERLAY_SUBJECT_REGISTERS* r = Overlay_GetSubjectRegisters();
  Overlay_ClearSubjectRegisters();
  r->player1 = &player;
  r->team1 = &team;
  char16_t out[64] = {};
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* cursor = token.data();
  Overlay_GetSubjectTextHandler()->Expand(nullptr, &pipe, &cursor);
  if (cursor < token.data() || cursor > token.data() + token.size()) abort();
  if (pipe.Length() >= 64) abort();
  Overlay_ClearSubjectRegisters();
  return 0;
}
