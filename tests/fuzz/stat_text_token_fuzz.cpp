// Stat fields and stat tokens as localized texts give them: any wide text
// as the field's format or the token's rest, through the three stat format
// callbacks and the token expanders, for requests of any id, scope, kind
// and numbers, with hostile split records as the scope-17 subjects. The
// number texts are bound, so every writer's arguments reach the formatter.
// Nothing may crash, read past the text or write past the pipe.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "league/season/split_stats.h"
#include "stats/availability/stat_availability.h"
#include "stats/names/stat_names.h"
#include "stats/text/stat_text.h"
#include "tools/localize/localize_writer.h"

namespace {

struct READER {
  const uint8_t* data;
  size_t size, at;
  uint32_t Word() {
    uint32_t w = 0;
    for (int32_t i = 0; i < 4; ++i) w |= static_cast<uint32_t>(at < size ? data[at++] : 0) << (8 * i);
    return w;
  }
  template <typename T>
  void Fill(T* record) {
    for (size_t i = 0; i < sizeof(T); ++i) reinterpret_cast<uint8_t*>(record)[i] = at < size ? data[at++] : 0;
  }
};

// Every text a stat writer names, each with two fields.
void BindTexts() {
  static bool bound = false;
  if (bound) return;
  bound = true;
  std::vector<LOCALIZE_WRITER_TEXT> texts;
  for (uint32_t id : {0xb6519d8du, 0x8dcc3ba7u, 0xaf4d4868u, 0x01360355u, 0x48dfae4au, 0x504f290eu, 0x2ebe3fe6u,
                      0x64904f18u, 0x5f79cd09u, 0x4ffa2e4eu, 0xe98e39bcu, 0xcd6c63c4u, 0x68cd0436u, 0xb6b041c8u,
                      0x9efc3e20u, 0x91c9e9f4u, STATS_MADE_ATTEMPTED_TEXT})
    texts.push_back({id, u"{0}|{1:G}"});
  for (const STAT_TEXT_ROW& row : Stats_StatTextTable)
    for (uint32_t id : row.text)
      if (id) texts.push_back({id, u"n"});
  std::vector<uint8_t> table;
  if (!LocalizeWriter_Build(texts, &table) || table.size() > KZWINDOW_GRANULE) return;
  uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  if (!block) return;
  std::memcpy(block, table.data(), table.size());
  Util_GetLocalize().BindTable(block, table.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BindTexts();
  READER r{data, size, 0};
  SPLIT_PLAYER_LINE player_record;
  SPLIT_TEAM_LINE team_record;
  r.Fill(&player_record);
  r.Fill(&team_record);
  Stats_SetPlayerRecordContext(&player_record);
  Stats_SetTeamRecordContext(&team_record);
  const uint32_t flags = r.Word();
  STATS_TEXT_SERVICES services = {};
  services.active_match = flags & 1 ? +[] { return 1; } : +[] { return 0; };
  Stats_SetTextServices(&services);

  StatTextArgument request = {};
  request.stat_id = static_cast<int32_t>(r.Word());
  request.scope = static_cast<int32_t>(r.Word());
  request.token_kind = flags & 2 ? r.Word() : 0;
  for (float& n : request.numbers) {
    const uint32_t bits = r.Word();
    std::memcpy(&n, &bits, sizeof n);
  }
  const StatValueArgument value = {request.stat_id, request.numbers[0]};
  // A subject the records stand for: only scope 17 reads it.
  alignas(8) static uint8_t subject[1024];
  if (flags & 4) request.player = reinterpret_cast<const PLAYERDATA*>(subject);
  if (flags & 8) request.team = reinterpret_cast<const TEAMDATA*>(subject);
  if (request.scope != 17) request.player = nullptr, request.team = nullptr;

  // The rest is the token text, as the formatter hands it: not terminated
  // at a brace, only at the text's end.
  std::vector<char16_t> text;
  for (; r.at + 1 < r.size; r.at += 2) text.push_back(static_cast<char16_t>(data[r.at] | data[r.at + 1] << 8));
  text.push_back(0);
  const char16_t* format = text.data();

  char16_t buffer[64];
  KZSTRINGBUFFER pipe(buffer, 64);
  Stats_FormatStatIdArgument(&pipe, &request.stat_id, format);
  Stats_FormatStatValueArgument(&pipe, &value, format);
  Stats_FormatStatTextArgument(&pipe, &request, format);
  Stats_WriteStatValue(&pipe, request.stat_id, request.numbers[1], format, request.token_kind);
  Stats_WriteScopeTextToken(&pipe, request.scope, &format);
  format = text.data();
  Stats_ExpandStatToken(&pipe, &request, &format);
  format = text.data();
  Stats_ExpandPlayerStatToken(&pipe, request.player, &format);
  format = text.data();
  Stats_ExpandTeamStatToken(&pipe, request.team, &format);

  Stats_SetTextServices(nullptr);
  Stats_SetPlayerRecordContext(nullptr);
  Stats_SetTeamRecordContext(nullptr);
  return 0;
}
