#include "ui/text/tokens/history_tokens.h"

#include "engine/text/pipe.h"
#include "league/roster/roster_lookup.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace history_tokens_local {

constexpr uint32_t kNone = 0xBA1D139Fu;
constexpr uint32_t kListNames[19] = {0xEF45476Cu, 0xB767FE94u, 0x6D92B2E5u, 0xACD4037Bu, 0x040E8CEBu,
                                     0x326DD991u, 0x41CE307Fu, 0xF65A1A41u, 0xAB3381CEu, 0xBE003C77u,
                                     0x359F1723u, 0x50FE4AFCu, 0x5DDB18C2u, 0x2D1D8050u, 0x57080D01u,
                                     0xE80332A6u, 0xC1EFF335u, 0x32592253u, 0x0751292Au};

template <typename T>
const T* Row(const void* value) {
  return value ? *static_cast<const T* const*>(value) : nullptr;
}
bool Filled(const char16_t* t) { return t && *t; }

// "first second", each part written as it is stored.
void Pair(KZSTRINGBUFFER* pipe, const char16_t* first, const char16_t* second) {
  GameText_WriteText(pipe, first ? first : u"");
  pipe->WriteWide(u" ", 1);
  GameText_WriteText(pipe, second ? second : u"");
}

void Team(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandTeamToken(pipe, static_cast<const TEAMDATA* const*>(value), &cursor);
}
void Player(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandPlayerToken(pipe, static_cast<const PLAYERDATA* const*>(value), &cursor);
}

}  // namespace history_tokens_local
namespace HTL = history_tokens_local;

void GameText_ExpandSeasonAverageToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const SEASON_AVERAGE_ROW* row = HTL::Row<SEASON_AVERAGE_ROW>(value);
  if (!pipe || !row || !format) return;
  const char16_t* cursor = format;
  const int32_t games = static_cast<int32_t>((row->word16 >> 18) & 0xFFFu);
  // No games: every average is 0, not a division by zero.
  auto average = [&](uint32_t total) {
    const float a = games ? static_cast<float>(total) / static_cast<float>(games) : 0.0f;
    GAMETEXT_ARGS().Real(a).Write(pipe, 0x3DBD8E28u);
  };
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x1C81C0E6u: return average(row->total_a);
    case 0x2EEA71B1u: return average(row->word12 & 0x7FFFu);
    case 0x3E1552FEu: return average((row->word12 >> 15) & 0x1FFFu);
    case 0x8577FD4Eu: return average((row->word16 >> 5) & 0x1FFFu);
    case 0xD74249AFu: return average(row->total_d);
    case 0xF46A500Du: GAMETEXT_ARGS().Int(games).Write(pipe, 0x189FDA87u); return;
    case 0x801F78B9u: {
      const int32_t position = static_cast<int32_t>((row->word24 >> 11) & 7u);
      return GameText_ExpandPositionToken(pipe, &position, cursor);
    }
    case 0x68B693B2u: {
      const char16_t* first = row->first_name.get();
      if (!HTL::Filled(first)) return GameText_WriteTextId(pipe, 0x15A22EE7u);
      const uint32_t form = Util_ReadTokenNameHash(&cursor);
      if (form == 0x65252CE7u) return GameText_WriteText(pipe, first);
      if (form == 0x7C4E4414u) return GameText_WriteText(pipe, row->surname.get() ? row->surname.get() : u"");
      return HTL::Pair(pipe, first, row->surname.get());
    }
    default: return;
  }
}

void GameText_ExpandRecordHolderToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const RECORD_HOLDER_ROW* row = HTL::Row<RECORD_HOLDER_ROW>(value);
  if (!pipe || !row || !format) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x0AC1BB96u: {
      const bool second = Util_ReadTokenNameHash(&cursor) == 0x5F916AFAu;
      const auto& texts = second ? row->second_side : row->first_side;
      const int32_t team_id = second ? row->second_team_id : row->first_team_id;
      if (HTL::Filled(texts[0].get())) return HTL::Pair(pipe, texts[1].get(), texts[0].get());
      if (team_id == -1) return GameText_WriteTextId(pipe, HTL::kNone);
      GAMETEXT_ARGS().Cell(RosterData_FindTeamById(team_id, nullptr), &HTL::Team).Write(pipe, 0x68013905u);
      return;
    }
    case 0xB0FB93D9u:
      if (HTL::Filled(row->player[0].get())) return HTL::Pair(pipe, row->player[0].get(), row->player[1].get());
      if (row->player_id == -1) return GameText_WriteTextId(pipe, HTL::kNone);
      if (row->player_id == 0) return;
      GAMETEXT_ARGS().Cell(RosterData_FindPlayerById(row->player_id), &HTL::Player).Write(pipe, 0xD7D46299u);
      return;
    default: return;
  }
}

void GameText_ExpandNumberedListToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const NUMBERED_LIST_ROW* row = HTL::Row<NUMBERED_LIST_ROW>(value);
  if (!pipe || !row || !format) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68B693B2u: {
      const uint32_t name = row->custom                                      ? row->custom_name
                            : row->name_index >= 0 && row->name_index < 19 ? HTL::kListNames[row->name_index]
                                                                             : 0u;
      GAMETEXT_ARGS().Text(name).Write(pipe, 0x70422213u);
      return;
    }
    case 0x545C2AC7u: {
      // A count past the row's values reads only the values it has.
      const int32_t n = row->count < 0 ? 0 : row->count > NUMBERED_LIST_VALUES ? NUMBERED_LIST_VALUES : row->count;
      GAMETEXT_ARGS().Int(n).Write(pipe, 0x772AAF76u);
      for (int32_t i = 0; i < n; ++i) {
        if (row->values[i] == 0) return GameText_WriteTextId(pipe, 0x73AA895Fu);
        GAMETEXT_ARGS().Int(row->values[i] + 1).Write(pipe, i == n - 1 ? 0x70422213u : 0x2252641Bu);
      }
      return;
    }
    default: return;
  }
}

void GameText_WriteMonthName(int32_t month, KZSTRINGBUFFER* pipe) {
  if (!pipe) return;
  const GAMETEXT_DATE date{0, 0, 0, 0, month, 0};
  GAMETEXT_ARGS().Cell(&date, &GameText_ExpandDate).Write(pipe, 0xA3C0FCDEu);
}
