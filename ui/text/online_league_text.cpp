/*
 * Expands one token about an online league listing. The token's hash selects the part to write,
 * and each branch reads the listing in place and writes straight to the pipe. Only the settings
 * are byte-swapped; id, date, slot bits and time are used as stored. The first four settings then
 * index the text tables, while the fifth picks between two texts.
 */
#include "ui/text/online_league_text.h"

#include <cstring>

#include "engine/text/pipe.h"
#include "league/game_mode/state/league_header.h"
#include "ui/text/date_text.h"
#include "ui/text/franchise_time_text.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace online_league_text_local {

// In these four tables the setting's value is the index, so the order of the entries carries
// meaning and must not change.
constexpr uint32_t kTextsA[9] = {0xE452BDA8u, 0x5947F84Eu, 0xE3AE56D5u, 0x27D7B6FEu, 0xF818AD46u,
                                 0x162FB1DFu, 0xEF5E21E1u, 0x53122C2Du, 0x35F3B3C1u};
constexpr uint32_t kTextsB[4] = {0u, 0xC470C6C5u, 0xC5864B28u, 0xF16926A6u};
constexpr uint32_t kTextsC[5] = {0x57684A13u, 0x7DC93ED1u, 0x16C4A473u, 0x92EF3F5Du, 0xD4A037E0u};
constexpr uint32_t kTextsD[13] = {0xA2BFCABEu, 0xC7870C39u, 0xDEEB7264u, 0xD630A7AFu, 0xEC338EDEu,
                                  0xE4E85B15u, 0xFD842548u, 0xF55FF083u, 0x898277AAu, 0x8159A261u,
                                  0x7FCC4354u, 0x7717969Fu, 0x6E7BE8C2u};
constexpr uint32_t kOneValue = 0x700668D0u;
// Bits 30 and 31 of the taken mask are never looked at.
constexpr int32_t kSlots = 30;

// Reverses the four bytes. Big-endian bytes 00 00 00 05 load as 0x05000000 on a little-endian
// machine and come out as 5.
uint32_t Swap(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// A setting's text; nothing past its list.
void Setting(KZSTRINGBUFFER* pipe, uint32_t value, const uint32_t* texts, uint32_t count) {
  // The comparison is unsigned, so a value such as 0xFFFFFFFF fails it too; with a count of 9,
  // value 8 is the last one written.
  if (value < count) GAMETEXT_ARGS().Text(texts[value]).Write(pipe, kOneValue);
}

}  // namespace online_league_text_local
namespace OLTL = online_league_text_local;

void GameText_ExpandOnlineLeagueToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const auto* l = *static_cast<const ONLINE_LEAGUE_LISTING* const*>(value);
  if (!l) return;
  // Parsing moves a local copy, so the caller's format pointer stays where it was.
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68B693B2u: {
      // The name may fill all its bytes with no terminator, so the search is bounded: "ABC" and a
      // zero give 3, a full field gives 32.
      const void* end = std::memchr(l->name, 0, sizeof l->name);
      const int32_t length = end ? static_cast<int32_t>(static_cast<const char*>(end) - l->name)
                                 : static_cast<int32_t>(sizeof l->name);
      pipe->WriteNarrow(l->name, length);
      GAMETEXT_ARGS().Int(l->id).Write(pipe, 0xA15AB643u);
      return;
    }
    case 0x31DE3808u: GAMETEXT_ARGS().Cell(&l->date, &GameText_ExpandLeagueDate).Write(pipe, 0x8F181AC6u); return;
    case 0x5F796883u: {
      const GAMETEXT_ONLINE_TIME_SERVICES* online = GameText_GetOnlineTimeServices();
      const GAMETEXT_TIME_PAIR pair{static_cast<int64_t>(l->time),
                                    online && online->Online_GetServerTime ? online->Online_GetServerTime() : 0};
      GAMETEXT_ARGS().Cell(&pair, &GameText_WriteTimeRemaining).Write(pipe, 0xB651E814u);
      return;
    }
    case 0x63585ADBu: {
      int32_t open = 0;
      // A clear bit is an open slot: a mask of 0x7 leaves 27 open.
      for (int32_t s = 0; s < OLTL::kSlots; ++s) open += (l->taken >> s) & 1u ? 0 : 1;
      GAMETEXT_ARGS().Int(open).Write(pipe, OLTL::kOneValue);
      return;
    }
    case 0x76FC2D3Eu: {
      bool first = true;
      for (int32_t s = 0; s < OLTL::kSlots; ++s) {
        if ((l->taken >> s) & 1u) continue;
        const TEAMDATA* team = GameMode_GetTeamBySlot(s);
        // An open slot without a team is skipped, so fewer teams may be written than the open
        // count says.
        if (!team) continue;
        GAMETEXT_ARGS().Cell(team, &GameText_WriteTeamArgument).Write(pipe, first ? 0x27DD8520u : 0x6BE9ED22u);
        // Cleared only once a team is written, so the leading text goes to the first team shown:
        // with mask 0x3 that is slot 2 at the earliest.
        first = false;
      }
      return;
    }
    // The count passed with each table must equal its length, since it is the only bound on the
    // index.
    case 0xB0F472D0u: return OLTL::Setting(pipe, OLTL::Swap(l->settings[0]), OLTL::kTextsA, 9);
    case 0x6A479516u: return OLTL::Setting(pipe, OLTL::Swap(l->settings[1]), OLTL::kTextsB, 4);
    case 0x001C9C2Fu: return OLTL::Setting(pipe, OLTL::Swap(l->settings[2]), OLTL::kTextsC, 5);
    case 0x522DBD3Cu: return OLTL::Setting(pipe, OLTL::Swap(l->settings[3]), OLTL::kTextsD, 13);
    // Unlike the other settings this one writes for any value: 1 takes the first text, everything
    // else the second.
    case 0xA3C4B1AEu: GameText_WriteTextId(pipe, OLTL::Swap(l->settings[4]) == 1 ? 0xD3F48641u : 0x9B9E15CEu); return;
    default: return;
  }
}
