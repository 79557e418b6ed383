// The league header, state and bracket loaders and the bit-stream readers
// of the records the online franchise requests carry, on hostile bytes. Input: a
// selector byte, then a whole saved block (when long enough) or (offset,
// value) word pairs written over the saved form of a set-up league. A
// refused block must leave the league byte for byte; an accepted one must
// save back to the bytes it was loaded from (the header: answer its team
// walks, since its load rewrites slots by mode). The stream readers take the
// rest as a received message, with and without a refill callback, and must
// read only inside it. Accepted brackets are walked by their queries and
// by a finished game whose key comes from the input, under the roster write
// lock: every walk stays inside the records (the group table ends at 870
// entries, a series at seven games) and nothing is written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/state/bit_stream.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/roster/roster_data.h"
#include "league/schedule/schedule_block.h"

namespace {

struct SETUP {
  std::vector<uint8_t> state;
  std::vector<uint8_t> brackets;
  std::vector<uint8_t> header;
  SETUP() {
    GameMode_ClearLeagueHeader();
    GameMode_SetLeagueMode(1);
    GameMode_SetLeagueTeamCount(2);
    header.resize(static_cast<size_t>(GameMode_GetLeagueHeaderSaveSize()));
    GameMode_SaveLeagueHeader(header.data());
    GameMode_ClearLeagueState();
    GameMode_SetFreePlayerStatCount(4);
    LEAGUE_STATE* s = GameMode_GetLeagueState();
    GameMode_SetStateValue(&s->league_event_count, 3);
    GameMode_SetStateValue(&s->draft_round_count, 2);
    GameMode_SetStateValue(&GameMode_GetBracket(0)->value4064, 16);
    state.resize(static_cast<size_t>(GameMode_GetLeagueStateSize()));
    GameMode_SaveLeagueState(state.data());
    brackets.resize(static_cast<size_t>(GameMode_GetBracketsSize()));
    GameMode_SaveBrackets(brackets.data());
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

std::vector<uint8_t> Candidate(const std::vector<uint8_t>& base, const uint8_t* data, size_t size) {
  if (size >= base.size()) return std::vector<uint8_t>(data, data + base.size());
  std::vector<uint8_t> out = base;
  for (size_t at = 0; at + 8 <= size; at += 8) {
    uint32_t offset, value;
    std::memcpy(&offset, data + at, 4);
    std::memcpy(&value, data + at + 4, 4);
    offset %= static_cast<uint32_t>(base.size() - 3);
    std::memcpy(out.data() + offset, &value, 4);
  }
  return out;
}

void CheckLoad(const std::vector<uint8_t>& base, const uint8_t* data, size_t size, int32_t (*load)(const void*),
               void (*save)(void*)) {
  const std::vector<uint8_t> candidate = Candidate(base, data, size);
  std::vector<uint8_t> before(base.size()), after(base.size());
  save(before.data());
  if (!load(candidate.data())) {
    save(after.data());
    if (after != before) abort();
    return;
  }
  save(after.data());
  if (after != candidate) abort();
  if (!load(base.data())) abort();
}

void WalkBrackets(const uint8_t* data, size_t size) {
  SCHEDULE_GAME game;
  std::memset(&game, 0, sizeof game);
  if (size >= 4) std::memcpy(&game.key, data + size - 4, 4);
  RosterData_PushWriteLock(1);
  for (int32_t b = 0; b < GAMEMODE_BRACKET_COUNT; ++b) {
    for (int32_t s = 0; s < GAMEMODE_BRACKET_SERIES_COUNT; ++s) {
      const GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(b, s);
      (void)GameMode_GetSeriesNextGameDate(series);
      (void)GameMode_GetSeriesTeamA(series);
      (void)GameMode_GetSeriesWinner(series);
    }
    (void)GameMode_HasBracketStarted(b);
    (void)GameMode_GetEarliestSeriesGameDate(b);
    (void)GameMode_ShowSeriesGames(nullptr, b);
    GameMode_UpdateGroupStandings(b);
  }
  (void)GameMode_FindSeriesOfGame(&game);
  (void)GameMode_GetRoundOfGame(&game);
  (void)GameMode_OnBracketGameFinished(&game);
  RosterData_PopWriteLock();
}

void CheckBrackets(const std::vector<uint8_t>& base, const uint8_t* data, size_t size) {
  const std::vector<uint8_t> candidate = Candidate(base, data, size);
  std::vector<uint8_t> before(base.size()), after(base.size());
  GameMode_SaveBrackets(before.data());
  if (!GameMode_LoadBrackets(candidate.data())) {
    GameMode_SaveBrackets(after.data());
    if (after != before) abort();
    return;
  }
  WalkBrackets(data, size);
  GameMode_SaveBrackets(after.data());
  if (after != candidate) abort();
  if (!GameMode_LoadBrackets(base.data())) abort();
}

void CheckHeader(const std::vector<uint8_t>& base, const uint8_t* data, size_t size) {
  const std::vector<uint8_t> candidate = Candidate(base, data, size);
  std::vector<uint8_t> before(base.size()), after(base.size());
  GameMode_SaveLeagueHeader(before.data());
  if (!GameMode_LoadLeagueHeader(candidate.data())) {
    GameMode_SaveLeagueHeader(after.data());
    if (after != before) abort();
    return;
  }
  for (int32_t i = 0; i < GameMode_GetLeagueTeamCount(); ++i) (void)GameMode_GetTeamSlot(GameMode_GetTeamBySlot(i));
  (void)GameMode_GetUserTeam();
  (void)GameMode_CountUserTeams();
  GameMode_SaveLeagueHeader(after.data());
  if (!GameMode_LoadLeagueHeader(base.data())) abort();
}

struct REFILL_STATE {
  int32_t calls;
};

int32_t RefillNothing(uint8_t*, int32_t, void* arg) {
  ++static_cast<REFILL_STATE*>(arg)->calls;
  return 0;
}

void ReadRecords(const uint8_t* data, size_t size, int32_t with_refill) {
  // A copy, since a refill callback owns the buffer.
  std::vector<uint8_t> message(data, data + size);
  REFILL_STATE refill = {0};
  BIT_STREAM s = GameMode_MakeReadStream(message.data(), static_cast<int32_t>(message.size()),
                                         with_refill ? RefillNothing : nullptr, &refill);
  TRADE_PROPOSAL p;
  CONTRACT_OFFER o;
  std::memset(&p, 0, sizeof p);
  std::memset(&o, 0, sizeof o);
  GameMode_ReadTradeProposal(&s, &p);
  GameMode_ReadContractOffer(&s, &o);
  if (TRADE_PROPOSAL_STATE::Get(p.word0) < -32 || TRADE_PROPOSAL_STATE::Get(p.word0) > 31) abort();
  // What was read writes back to the same bits.
  uint8_t out[128];
  BIT_STREAM w = GameMode_MakeWriteStream(out, sizeof out, nullptr, nullptr);
  GameMode_WriteTradeProposal(&w, &p);
  GameMode_WriteContractOffer(&w, &o);
  const int32_t length = w.Finish();
  const size_t whole = (536 + 91) / 8;
  if (size >= whole + 1 && std::memcmp(out, data, whole) != 0) abort();
  (void)length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  SETUP& setup = Setup();
  const uint8_t selector = data[0] % 5;
  ++data;
  --size;
  switch (selector) {
    case 0:
      CheckLoad(setup.state, data, size, GameMode_LoadLeagueState, GameMode_SaveLeagueState);
      break;
    case 1:
      CheckBrackets(setup.brackets, data, size);
      break;
    case 4:
      CheckHeader(setup.header, data, size);
      break;
    default:
      ReadRecords(data, size, selector == 3);
      break;
  }
  return 0;
}
