#include "gameplay/gametype/street_event_start.h"

#include <initializer_list>
#include <new>

#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/gametype/ladder_battle.h"
#include "gameplay/gametype/street_games.h"
#include "gameplay/gametype/twenty_one.h"

static_assert(sizeof(GAMETYPE_HALFCOURT_LEGENDS) <= GAMETYPE_STORAGE_SIZE &&
                  sizeof(GAMETYPE_NORMAL_LEGENDS) <= GAMETYPE_STORAGE_SIZE,
              "the legends games fit the storage block");

namespace street_event_start_local {
const char* error = "";
void Bit(uint32_t* word, int32_t bit, int32_t on) {
  if (on) *word |= 1u << bit;
  else *word &= ~(1u << bit);
}
// Word 2 of the street presets: the listed bits set, 4 and 6 clear, 3 kept.
void StreetWord2(GameTypeRules* r, std::initializer_list<int32_t> bits) {
  for (int32_t b : bits) Bit(&r->words[2], b, 1);
  Bit(&r->words[2], 4, 0);
  Bit(&r->words[2], 6, 0);
}
int32_t Fail(const char* why) {
  error = why;
  return 0;
}
template <typename T, typename... A>
void Install(A... args) {
  GameType_SetCurrent(new (GameType_GetObjectStorage(sizeof(T))) T(args...));
}
}  // namespace street_event_start_local

namespace SES = street_event_start_local;

GameTypeRules* GameTypeRules_SetLadderBattle(GameTypeRules* r, int32_t n, int32_t fouls, int32_t take_back) {
  GameType_InitRules(r);
  r->words[0] = 0;
  for (int32_t b : {1, 2, 13, 15, 17, 18, 20, 21}) SES::Bit(&r->words[0], b, fouls);
  SES::Bit(&r->words[0], 22, 1);
  SES::Bit(&r->words[0], 25, 1);
  SES::Bit(&r->words[0], 27, take_back);
  r->words[1] = 0;
  r->words[4] = static_cast<uint32_t>(n);
  SES::StreetWord2(r, {1, 5, 15, 16, 17, 18});
  if (n == 1) SES::Bit(&r->words[2], 10, 1);
  r->words[5] = 4;
  return r;
}

GameTypeRules* GameTypeRules_SetLegends(GameTypeRules* r, int32_t n, int32_t fouls, int32_t take_back,
                                        int32_t plain_scoring) {
  GameTypeRules_SetLadderBattle(r, n, fouls, take_back);
  SES::Bit(&r->words[0], 25, !plain_scoring);
  SES::Bit(&r->words[2], 5, n < 4);
  return r;
}

GameTypeRules* GameTypeRules_SetTwentyOne(GameTypeRules* r, int32_t n, int32_t take_back) {
  GameType_InitRules(r);
  r->words[0] = 0;
  for (int32_t b : {13, 15, 17, 18, 20, 21, 22}) SES::Bit(&r->words[0], b, 1);
  SES::Bit(&r->words[0], 27, take_back);
  r->words[1] = 0;
  r->words[3] = 0;
  r->words[4] = static_cast<uint32_t>(n);
  SES::StreetWord2(r, {1, 5, 10, 15, 16, 17, 18});
  r->words[5] = 12;
  return r;
}

int32_t GameType_StartStreetEvent(int32_t kind, const GAMETYPE_STREET_OPTIONS& o) {
  GameTypeRules r;
  switch (kind) {
    case 0:
    case 1:
      GameTypeRules_SetLadderBattle(&r, kind + 2, o.fouls, o.take_back);
      if (!GameType_InstallLadderBattle(&r, o.ladder, o.win_by_two)) return SES::Fail(GameType_GetLadderError());
      return 1;
    case 2:
      return SES::Fail("HORSE events are not built");
    case 3: {
      GameTypeRules_SetTwentyOne(&r, o.participants, o.take_back);
      const int32_t f = o.free_throw_option;
      const int32_t ft = f >= 1 && f <= 5 ? f : f == 6 ? TWENTYONE_NO_LIMIT : 0;
      SES::Install<GAMETYPE_21>(r, ft, o.bust_rule);
      return 1;
    }
    case 4:
    case 5:
    case 6:
      GameTypeRules_SetLegends(&r, kind - 3, o.fouls, o.take_back, o.plain_scoring);
      SES::Install<GAMETYPE_HALFCOURT_LEGENDS>(r, o.target_score, o.win_by_two);
      return 1;
    case 7:
    case 8:
      GameTypeRules_SetLegends(&r, kind - 3, o.fouls, o.take_back, o.plain_scoring);
      SES::Install<GAMETYPE_NORMAL_LEGENDS>(r, o.target_score, o.win_by_two);
      return 1;
    default:
      return SES::Fail("street event kind outside 0..8");
  }
}

const char* GameType_GetStreetStartError() { return SES::error; }
