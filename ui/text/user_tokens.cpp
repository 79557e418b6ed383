#include "ui/text/user_tokens.h"

#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "engine/text/format_braces.h"
#include "engine/text/pipe.h"
#include "ui/text/date_text.h"

namespace user_tokens_local {

GAMETEXT_USER_RECORD_SERVICES services{};

// First names.
constexpr uint32_t kGamesA = 0xA02F9AF2u, kGamesB = 0x95637A48u, kZero = 0xBEEC0551u, kTime = 0xEB3AB9C2u,
                   kRecord = 0x4CD4A94Fu;
// Names after kRecord.
constexpr uint32_t kStreak = 0xE972DCAFu, kDifferential = 0xCC203AD0u, kGamesPair = 0x6BCC5817u,
                   kSentence = 0x2571104Du, kTestShare = 0xBE8D1943u;
constexpr uint32_t kTestNames[4] = {0x9F49373Fu, 0x6C1F8139u, 0xD709B644u, 0x0FD14A62u};

void WithArguments(KZSTRINGBUFFER* pipe, uint32_t format_hash, FORMAT_ARGUMENT* arguments, int32_t count) {
  const char16_t* format = Util_GetLocalize().FindString(format_hash);
  if (!format) return;
  FORMAT_ARGUMENT_LIST list{0, count, arguments};
  FORMAT_ARGUMENT_LIST* lists = &list;
  Util_FormatBracesCore(pipe, format, &lists);
}

void Integer(KZSTRINGBUFFER* pipe, uint32_t format_hash, int32_t value) {
  FORMAT_ARGUMENT a{&value, &Util_WriteArgInt32};
  WithArguments(pipe, format_hash, &a, 1);
}

void Real(KZSTRINGBUFFER* pipe, uint32_t format_hash, float value) {
  FORMAT_ARGUMENT a{&value, &Util_WriteArgFloat};
  WithArguments(pipe, format_hash, &a, 1);
}

void Plain(KZSTRINGBUFFER* pipe, uint32_t hash) {
  if (const char16_t* text = Util_GetLocalize().FindString(hash)) pipe->WriteWideText(text);
}

float Running(float average, float value, int32_t n) {
  return n > 0 ? (static_cast<float>(n - 1) / static_cast<float>(n)) * average + value / static_cast<float>(n) : 0.0f;
}

}  // namespace user_tokens_local

namespace UTL = user_tokens_local;

void GameText_SetUserRecordServices(const GAMETEXT_USER_RECORD_SERVICES* services) {
  UTL::services = services ? *services : GAMETEXT_USER_RECORD_SERVICES{};
}

const GAMETEXT_USER_RECORD_SERVICES& GameText_GetUserRecordServices() { return UTL::services; }

USER_MATCH_RECORD* GameText_GetUserMatchRecord(USER_SLOT* slot) {
  return slot ? reinterpret_cast<USER_MATCH_RECORD*>(UserSlot_GetRecordBlock(slot)) : nullptr;
}

void GameText_UpdateUserMatchRecord(int32_t home, USER_SLOT* slot, int32_t locked, int32_t controller) {
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  int32_t a = 0, b = 0;
  if (!m || !UTL::services.profile_games || !UTL::services.profile_games(slot, &a, &b)) return;
  if (a + b == 0 || a + b == m->games_a + m->games_b) return;  // no new game
  m->games_a = a;
  m->games_b = b;
  const int32_t n = a + b;
  m->ranked = n >= 2 ? 1 : 0;
  const int32_t home_score = UTL::services.team_score ? UTL::services.team_score(1) : 0;
  const int32_t away_score = UTL::services.team_score ? UTL::services.team_score(0) : 0;
  const bool won = (home_score > away_score) == (home != 0);
  if (won)
    m->streak = m->streak > 0 ? m->streak + 1 : 1;
  else
    m->streak = m->streak < 0 ? m->streak - 1 : -1;
  if (locked) {
    const float score = UTL::services.performance_score && controller >= 0 ? UTL::services.performance_score(controller) : 0.0f;
    m->performance_average = UTL::Running(m->performance_average, score, n);
    return;
  }
  m->point_differential += home ? home_score - away_score : away_score - home_score;
  const int32_t own = home ? home_score : away_score;
  const int32_t second = UTL::services.team_second_counter ? UTL::services.team_second_counter(home ? 1 : 0) : 0;
  m->average_points = UTL::Running(m->average_points, static_cast<float>(own), n);
  m->average_second = UTL::Running(m->average_second, static_cast<float>(second), n);
  if (!m->move_name) m->move_name = USER_NO_MOVE;
}

void GameText_ExpandUserToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format || !format[0]) return;
  USER_SLOT* slot = *static_cast<USER_SLOT* const*>(value);
  if (!slot) return;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  const uint32_t next = Util_ReadTokenNameHash(&cursor);
  const uint32_t third = Util_ReadTokenNameHash(&cursor);
  GameText_ExpandUserTokenName(pipe, slot, name, next, third);
}

void GameText_ExpandUserTokenName(KZSTRINGBUFFER* pipe, USER_SLOT* slot, uint32_t name, uint32_t next,
                                  uint32_t third) {
  if (!pipe || !slot) return;
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  switch (name) {
    case UTL::kGamesA: UTL::Integer(pipe, USER_TEXT_VALUE, m->games_a); return;
    case UTL::kGamesB: UTL::Integer(pipe, USER_TEXT_VALUE, m->games_b); return;
    case UTL::kZero: UTL::Integer(pipe, USER_TEXT_VALUE, 0); return;
    case UTL::kTime: {
      // Hours and minutes of the seconds played.
      const int32_t t = UserSlot_GetTimeWord(slot);
      const GAMETEXT_DATE date{0, (t / 60) % 60, t / 3600, 0, 0, 0};
      const GAMETEXT_DATE* pointer = &date;
      FORMAT_ARGUMENT a{&pointer, &GameText_ExpandDate};
      UTL::WithArguments(pipe, 0x1C44C85Bu, &a, 1);
      return;
    }
    case UTL::kRecord: break;
    default: return;
  }
  switch (next) {
    case UTL::kStreak:
      if (m->streak > 0) UTL::Integer(pipe, 0x1729F169u, m->streak);
      else if (m->streak < 0) UTL::Integer(pipe, 0x4CEE3B3Du, -m->streak);
      else UTL::Plain(pipe, 0xB7C8724Bu);
      return;
    case UTL::kDifferential:
      UTL::Integer(pipe, m->point_differential >= 0 ? 0x4C121DF5u : USER_TEXT_VALUE, m->point_differential);
      return;
    case UTL::kGamesPair: {
      FORMAT_ARGUMENT a[2] = {{&m->games_a, &Util_WriteArgInt32}, {&m->games_b, &Util_WriteArgInt32}};
      UTL::WithArguments(pipe, 0x18AE63E6u, a, 2);
      return;
    }
    case UTL::kSentence:
      if (!m->ranked) UTL::Plain(pipe, 0x438BE747u);
      return;  // the ranked sentences come with the profile's summary
    case UTL::kTestShare: {
      for (int32_t k = 0; k < 4; ++k)
        if (third == UTL::kTestNames[k])
          UTL::Real(pipe, 0x1BE0E0F9u,
                    m->test_total ? static_cast<float>(m->test_counts[k]) * 100.0f / static_cast<float>(m->test_total)
                                  : 0.0f);
      return;
    }
    default: return;
  }
}
