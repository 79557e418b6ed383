/*
 * Folds a finished match into the record kept in a user's slot, and turns user tokens into text.
 * At a match's end GameText_UpdateUserMatchRecords walks the controllers and hands their slots to
 * GameText_UpdateUserMatchRecord, which compares the profile's game total with the record's before
 * it moves the streak and the averages. GameText_ExpandUserToken reads the first name of a token
 * and answers from the services, the rules' live counters or the stored record. Record tokens
 * therefore show the state of the last update, live tokens the current counters. The update sets
 * the shared VIP context for its reads and clears it afterwards.
 */
#include "ui/text/user_tokens.h"

#include <cstring>

#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "engine/text/format_braces.h"
#include "engine/text/pipe.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/vip_profile.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/user_setup.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"
#include "ui/text/vip_context.h"
#include "ui/text/vip_report.h"
#include "ui/text/vip_stats.h"

namespace user_tokens_local {

// All pointers are null until services are installed, so a caller tests the pointer before it
// calls through it.
GAMETEXT_USER_RECORD_SERVICES services{};

// First names.
constexpr uint32_t kName = 0x68B693B2u, kLockPosition = 0x801F78B9u, kGamesA = 0xA02F9AF2u, kGamesB = 0x95637A48u,
                   kLevelTitle = 0xA09A3A92u, kLevel = 0xAE411BFCu, kLiveGrade = 0xAE0E6C84u, kZero = 0xBEEC0551u,
                   kTime = 0xEB3AB9C2u, kLive = 0x162D1295u, kRecord = 0x4CD4A94Fu;
// Names after kLive: counters 0..21, 24 and 25, then the ratio and the pair.
constexpr uint32_t kLiveNames[24] = {
    0x543D85BFu, 0xFA70AD55u, 0x2EEA71B1u, 0x3E1552FEu, 0x8577FD4Eu, 0x163FFE83u, 0x6D1285A1u, 0x78B59B53u,
    0xBE7690CCu, 0xC0126A9Eu, 0x6102A231u, 0x4468BC30u, 0x0C69C04Eu, 0x3860EB24u, 0xABA3D54Au, 0x4B1CC51Au,
    0xD48C7613u, 0x8B37E2A9u, 0xD74249AFu, 0x1C81C0E6u, 0xB6DEDBC3u, 0xE59F31E0u, 0x2C627EF9u, 0x46735946u};
// Runs parallel to kLiveNames: name k reads counter kLiveCounters[k]. The two part from the plain
// index at the end, where names 22 and 23 read counters 24 and 25.
constexpr int32_t kLiveCounters[24] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                       12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25};
constexpr uint32_t kShootingRatio = 0x2628D703u, kMadeAttempted = 0x662C1F0Au;
// Names after kRecord.
constexpr uint32_t kSentence = 0x2571104Du, kMove = 0xB24AB337u, kAveragePoints = 0x16681DEFu,
                   kAverageSecond = 0x629B191Cu, kGamesPair = 0x6BCC5817u, kShare = 0xB06ADC69u,
                   kPerformanceGrade = 0x09A2AD83u, kGradeD = 0x221C2448u, kGradeE = 0x6722C63Cu,
                   kTestShare = 0xBE8D1943u, kStreak = 0xE972DCAFu, kDifferential = 0xCC203AD0u;
// Names after kSentence: category-1 sentences 0..2, then category-0 ones.
constexpr uint32_t kSentenceNames[6] = {0x54498060u, 0xCD40D1DAu, 0xBA47E14Cu, 0x5893195Eu, 0xC19A48E4u, 0xB69D7872u};
constexpr uint32_t kTestNames[4] = {0x9F49373Fu, 0x6C1F8139u, 0xD709B644u, 0x0FD14A62u};
// Test numbers for VipProfile_TestPlayRecord. Index k here, in kTestNames and in the record's
// test_counts means the same test, so the three must keep one order.
constexpr int32_t kTests[4] = {5, 6, 7, 8};
// The player lock (USER_SETUP word 6) to a position; 5 is none.
constexpr int32_t kLockPositions[6] = {5, 0, 1, 2, 3, 4};
constexpr int32_t kUnrankedGrade = 6;

// Mean over n games from the mean over the first n - 1 and the newest value, so no list of past
// values is stored. With average 10, value 16 and n = 3 it gives 2/3 * 10 + 16/3 = 12. At n = 1
// the old average has weight 0 and drops out; n of 0 or less gives 0 instead of dividing.
float Running(float average, float value, int32_t n) {
  return n > 0 ? (static_cast<float>(n - 1) / static_cast<float>(n)) * average + value / static_cast<float>(n) : 0.0f;
}

// Without the slot service the answer is 0 for any controller, so the match update touches no
// record and UserController finds none.
int32_t ControllerInUse(int32_t c) {
  // In use: a controller of this machine.
  const auto free = VelkoMenu_GetUserSlotServices().Online_IsControllerSlotFree;
  return free && free(c) ? 1 : 0;
}

// The first in-use controller whose user slot is this one, as the rules
// number it (-1 none).
int32_t UserController(const USER_SLOT* slot) {
  for (int32_t c = 0; c < USER_RECORD_CONTROLLERS; ++c)
    if (ControllerInUse(c) && VelkoMenu_GetUserSlotForController(c) == slot) return Rules_MapNoneToMinusOne(c);
  return -1;
}

int32_t UserIndex(const USER_SLOT* slot) { return VelkoMenu_GetUserSlotIndex(slot); }

// Role 0 and anything outside 0 to 5 give 5 (none); role 3, for example, gives position 2. The
// range test keeps an unexpected role from indexing past the table.
int32_t LockPosition(const USER_SLOT* slot) {
  const int32_t lock = GameMode_GetUserRole(GameText_FindUserController(slot));
  return lock >= 0 && lock <= 5 ? kLockPositions[lock] : 5;
}

// Shared by the tokens that print a bare value: USER_TEXT_VALUE is the text their argument is put
// into.
void Value(KZSTRINGBUFFER* pipe, GAMETEXT_ARGS& args) { args.Write(pipe, USER_TEXT_VALUE); }

void IntegerValue(KZSTRINGBUFFER* pipe, int32_t v) {
  GAMETEXT_ARGS a;
  Value(pipe, a.Int(v));
}

void TextValue(KZSTRINGBUFFER* pipe, uint32_t text) {
  GAMETEXT_ARGS a;
  Value(pipe, a.Text(text));
}

void WithInteger(KZSTRINGBUFFER* pipe, uint32_t text, int32_t v) { GAMETEXT_ARGS().Int(v).Write(pipe, text); }

void WithReal(KZSTRINGBUFFER* pipe, uint32_t text, float v) { GAMETEXT_ARGS().Real(v).Write(pipe, text); }

// Expands the name after kLive from the current game's counters, without touching the stored
// record. A name that matches nothing writes nothing.
void ExpandLive(KZSTRINGBUFFER* pipe, const USER_SLOT* slot, uint32_t next) {
  const int32_t user = UserIndex(slot);
  for (int32_t k = 0; k < 24; ++k)
    if (next == kLiveNames[k]) return IntegerValue(pipe, Rules_GetPlayerGameStat(user, kLiveCounters[k]));
  if (next == kShootingRatio) {
    GAMETEXT_ARGS a;
    return Value(pipe, a.Real(GameText_GetUserShootingRatio(user)));
  }
  // Counters 20 and 21 are the same two that GameText_GetUserShootingRatio divides, so the pair
  // and the ratio agree.
  if (next == kMadeAttempted)
    GAMETEXT_ARGS().Int(Rules_GetPlayerGameStat(user, 20)).Int(Rules_GetPlayerGameStat(user, 21)).Write(pipe, 0x5E615666u);
}

// Expects the cursor just behind kRecord and reads the next name from it. Sentences and test
// shares take one more name, read in their own case, so the names must be consumed in this order.
// The caller's cursor is a separate copy and does not move.
void ExpandRecord(KZSTRINGBUFFER* pipe, USER_SLOT* slot, USER_MATCH_RECORD* m, const char16_t* cursor) {
  const uint32_t next = Util_ReadTokenNameHash(&cursor);
  switch (next) {
    case kSentence: {
      // Below two games one fixed text stands for all sentences, and the name that follows is not
      // even read.
      if (!m->ranked) return GameText_WriteTextId(pipe, 0x438BE747u);
      const uint32_t which = Util_ReadTokenNameHash(&cursor);
      for (int32_t k = 0; k < 6; ++k) {
        // Name k belongs to sentences[k]; GameText_StoreVipSummary fills 0 to 2 from category 1
        // and 3 to 5 from category 0, and both sides must keep that order.
        if (which != kSentenceNames[k]) continue;
        // Each sentence names its statistic through the first argument.
        static const int32_t kFirstStat = 0;
        GAMETEXT_ARGS().Cell(&kFirstStat, &GameText_WriteVipStat).Write(pipe, m->sentences[k]);
      }
      return;
    }
    case kMove:
      if (!m->ranked) return GameText_WriteTextId(pipe, 0x60454D9Eu);
      return TextValue(pipe, m->move_name);
    // The cast cuts the fraction off: an average of 12.9 is shown as 12.
    case kAveragePoints: return WithInteger(pipe, 0x7EDD78DBu, static_cast<int32_t>(m->average_points));
    case kAverageSecond: return WithInteger(pipe, 0x7EDD78DBu, static_cast<int32_t>(m->average_second));
    case kGamesPair: GAMETEXT_ARGS().Int(m->games_a).Int(m->games_b).Write(pipe, 0x18AE63E6u); return;
    // The share is stored as a fraction, so 0.25 is written as 25. GameText_GetUserTestShare below
    // already returns a percentage and is not scaled again.
    case kShare: return WithReal(pipe, 0xFCF169D7u, m->share * 100.0f);
    case kPerformanceGrade: return TextValue(pipe, GameText_GetUserPerformanceGrade(slot));
    case kGradeD: return TextValue(pipe, GameText_GetUserGradeD(slot));
    case kGradeE: return TextValue(pipe, GameText_GetUserGradeE(slot));
    case kTestShare: {
      const uint32_t which = Util_ReadTokenNameHash(&cursor);
      for (int32_t k = 0; k < 4; ++k)
        if (which == kTestNames[k]) WithReal(pipe, 0x1BE0E0F9u, GameText_GetUserTestShare(slot, k));
      return;
    }
    // The sign picks the text and the number goes in without it: -3 uses the losing text with 3. A
    // streak of 0, as before the first counted game, has a text of its own.
    case kStreak:
      if (m->streak > 0) return WithInteger(pipe, 0x1729F169u, m->streak);
      if (m->streak < 0) return WithInteger(pipe, 0x4CEE3B3Du, -m->streak);
      return GameText_WriteTextId(pipe, 0xB7C8724Bu);
    // Zero and above go into a separate text; a negative sum is written as a bare value and brings
    // its own minus sign.
    case kDifferential:
      if (m->point_differential >= 0) return WithInteger(pipe, 0x4C121DF5u, m->point_differential);
      return IntegerValue(pipe, m->point_differential);
    default: return;
  }
}

}  // namespace user_tokens_local

namespace UTL = user_tokens_local;

// The struct is copied, so the caller's need not outlive the call, but later changes to it have no
// effect until it is set again. Null empties all pointers.
void GameText_SetUserRecordServices(const GAMETEXT_USER_RECORD_SERVICES* services) {
  UTL::services = services ? *services : GAMETEXT_USER_RECORD_SERVICES{};
}

const GAMETEXT_USER_RECORD_SERVICES& GameText_GetUserRecordServices() { return UTL::services; }

// The result is a view of the slot's own block, so writes through it change the slot directly. The
// size assertion in the header is what keeps this cast inside the block.
USER_MATCH_RECORD* GameText_GetUserMatchRecord(USER_SLOT* slot) {
  return slot ? reinterpret_cast<USER_MATCH_RECORD*>(UserSlot_GetRecordBlock(slot)) : nullptr;
}

void GameText_UpdateUserMatchRecords() {
  // A missing service counts as a recorded match.
  if (UTL::services.Presentation_IsUnrecordedMatch && UTL::services.Presentation_IsUnrecordedMatch()) return;
  for (int32_t c = 0; c < USER_RECORD_CONTROLLERS; ++c) {
    if (!UTL::ControllerInUse(c)) continue;
    USER_SLOT* slot = VelkoMenu_GetUserSlotForController(c);
    if (!slot) continue;
    // Side 1 is home, and any role other than 0 means locked to one player. When two controllers
    // share a slot, the second call finds the game total already stored and returns.
    GameText_UpdateUserMatchRecord(GameMode_GetUserSide(c) == 1 ? 1 : 0, slot, GameMode_GetUserRole(c) != 0 ? 1 : 0);
  }
}

// The profile must already contain the match when this runs, because its game total is what
// reveals a new game.
void GameText_UpdateUserMatchRecord(int32_t home, USER_SLOT* slot, int32_t locked) {
  const TEAM_HISTORY_RECORD* p = GameText_GetSlotVipProfile(slot);
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  if (!p || !m) return;
  const int32_t a = VipProfile_GetGamesA(p), b = VipProfile_GetGamesB(p);
  // With 3 + 2 games stored and 4 + 2 in the profile, 6 differs from 5 and the update goes on with
  // n = 6. Running it again for the same match stops here, which keeps the streak and sums from
  // counting it twice.
  if (a + b == 0 || a + b == m->games_a + m->games_b) return;  // no new game
  m->games_a = a;
  m->games_b = b;
  const int32_t n = a + b;
  m->ranked = n >= 2 ? 1 : 0;
  const int32_t home_score = Rules_GetSideScore(0);
  const int32_t away_score = Rules_GetSideScore(1);
  // Compares "home scored more" with "the user was home": at home 98, away 102 and an away user
  // both are false, so he won.
  const bool won = (home_score > away_score) == (home != 0);
  // A result against the current streak restarts it: a win at -3 gives 1, and a loss at 4 gives
  // -1.
  if (won)
    m->streak = m->streak > 0 ? m->streak + 1 : 1;
  else
    m->streak = m->streak < 0 ? m->streak - 1 : -1;
  // A locked user's match moves his performance average and then stops. Games, ranked and streak
  // have changed by now, while points, tests, shares and sentences stay as they were. Without a
  // controller in use the score counts as 0.
  if (locked) {
    const int32_t controller = UTL::UserController(slot);
    const float score = controller >= 0 ? Rules_GetPlayerPerformanceScore(controller) : 0.0f;
    m->performance_average = UTL::Running(m->performance_average, score, n);
    return;
  }
  // Must come before the profile, statistic and summary calls below, which work on the VIP
  // context.
  GameText_SetVipContext(slot);
  // A running sum over matches, seen from the user's side: home 98, away 102 adds 4 for an away
  // user and takes 4 from a home user.
  m->point_differential += home ? home_score - away_score : away_score - home_score;
  const int32_t own = home ? home_score : away_score;
  // Without the service the counter is 0, and that 0 still enters the average.
  const int32_t second = UTL::services.Main_GetTeamSecondCounter ? UTL::services.Main_GetTeamSecondCounter(home ? 1 : 0) : 0;
  m->average_points = UTL::Running(m->average_points, static_cast<float>(own), n);
  m->average_second = UTL::Running(m->average_second, static_cast<float>(second), n);
  m->move_name = USER_NO_MOVE;
  if (const VIP_PROFILE* vp = GameText_GetVipProfile()) {
    for (const VIP_PLAY_RECORD& record : vp->plays) {
      if (!VipProfile_IsRecordUsed(record)) continue;
      for (int32_t k = 0; k < 4; ++k) {
        // A play that passes several tests counts once for each of them, and test_total rises
        // along with it. The total thus grows as the sum of the four counts, which is what makes
        // the shares add up to 100.
        if (!VipProfile_TestPlayRecord(vp, &record, UTL::kTests[k])) continue;
        ++m->test_counts[k];
        ++m->test_total;
      }
    }
  }
  m->share = GameText_GetVipStat(4);
  // Kept as raw values; GameText_GetUserGradeD and GameText_GetUserGradeE turn them into grade
  // texts when asked.
  m->stat_87 = GameText_GetVipStat(87);
  m->stat_90 = GameText_GetVipStat(90);
  // Needs the context still set, so it stays ahead of the clearing call.
  GameText_StoreVipSummary(slot);
  GameText_SetVipContext(nullptr);
}

// Unlike UserController this does not ask whether the controller is in use, and it returns the
// plain controller number.
int32_t GameText_FindUserController(const USER_SLOT* slot) {
  if (!slot) return -1;
  for (int32_t c = 0; c < USER_RECORD_CONTROLLERS; ++c)
    if (VelkoMenu_GetUserSlotForController(c) == slot) return c;
  return -1;
}

// A fraction, not a percentage: 7 of 20 gives 0.35. No attempts give 0 instead of a division by
// zero.
float GameText_GetUserShootingRatio(int32_t user) {
  const int32_t attempted = Rules_GetPlayerGameStat(user, 21);
  return attempted ? static_cast<float>(Rules_GetPlayerGameStat(user, 20)) / static_cast<float>(attempted) : 0.0f;
}

// The texts before and after the name are written even when the slot has no default name.
void GameText_WriteQuotedDefaultName(KZSTRINGBUFFER* pipe, const USER_SLOT* slot) {
  if (!pipe) return;
  GameText_WriteTextId(pipe, 0x1F95228Fu);
  if (const char16_t* name = VelkoMenu_GetDefaultText(slot)) pipe->WriteWideText(name);
  GameText_WriteTextId(pipe, 0x8D735A7Fu);
}

// Until the record is ranked the grade is a fixed table entry, index 5, whatever the average
// holds.
uint32_t GameText_GetUserPerformanceGrade(USER_SLOT* slot) {
  const USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  if (!m) return 0;
  return m->ranked ? Rules_GetRatingGradeText(m->performance_average) : Rules_GetHashTableEntry(UTL::kUnrankedGrade - 1);
}

uint32_t GameText_GetUserGradeD(USER_SLOT* slot) {
  const USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  if (!m) return 0;
  return m->ranked ? GameText_GradeVipStatD(m->stat_87) : Rules_GetHashTableEntry(UTL::kUnrankedGrade - 1);
}

// There is no unranked text here. An unranked record whose statistic is exactly 0 is graded as
// 0.07 and so lands in the 0.07 row; an unranked nonzero value is graded as it stands, and a
// ranked 0 falls to the last row.
uint32_t GameText_GetUserGradeE(USER_SLOT* slot) {
  const USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  if (!m) return 0;
  return GameText_GradeVipStatE(m->stat_90 == 0.0f && !m->ranked ? 0.07f : m->stat_90);
}

// Already in percent: 3 of 12 gives 25. A record without counted plays, or k outside 0 to 3, gives
// 0.
float GameText_GetUserTestShare(USER_SLOT* slot, int32_t k) {
  const USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  if (!m || !m->test_total || k < 0 || k >= 4) return 0.0f;
  return static_cast<float>(m->test_counts[k]) * 100.0f / static_cast<float>(m->test_total);
}

// The value is the address of a slot pointer, hence the extra dereference. Names that need no
// record are answered inside the switch; the record names leave it and share one lookup below. An
// unknown name writes nothing.
void GameText_ExpandUserToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format || !format[0]) return;
  USER_SLOT* slot = *static_cast<USER_SLOT* const*>(value);
  if (!slot) return;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  const GAMETEXT_USER_RECORD_SERVICES& s = UTL::services;
  switch (name) {
    case UTL::kName: {
      // Offline the default name is written. Online there is no fallback to it: a missing member,
      // name or writer leaves the token empty.
      if (!VelkoMenu_IsOnline()) return GameText_WriteQuotedDefaultName(pipe, slot);
      const void* member = s.Online_GetMemberOfUser ? s.Online_GetMemberOfUser(UTL::UserIndex(slot)) : nullptr;
      const char* text = member && s.Online_GetMemberName ? s.Online_GetMemberName(member) : nullptr;
      if (text && s.Online_WriteNarrowText) s.Online_WriteNarrowText(pipe, text);
      return;
    }
    case UTL::kLockPosition: {
      // The position writer takes the address of the position itself.
      int32_t position = UTL::LockPosition(slot);
      FORMAT_ARGUMENT argument{&position, &GameText_ExpandPositionToken};
      FORMAT_ARGUMENT_LIST list{0, 1, &argument};
      Util_GetLocalize().FormatString(pipe, 0x4800AE25u, &list);
      return;
    }
    case UTL::kLevelTitle:
    case UTL::kLevel: {
      if (!s.OnlineStats_GetUserLevel) return;
      const int32_t level = s.OnlineStats_GetUserLevel(slot);
      const auto text = name == UTL::kLevel ? s.OnlineStats_GetLevelText : s.OnlineStats_GetLevelTitleText;
      if (text) UTL::TextValue(pipe, text(level));
      return;
    }
    // Grades the score of the current game, with no test for ranked, unlike the record's
    // performance grade. Without a controller in use the score graded is 0.
    case UTL::kLiveGrade: {
      const int32_t controller = UTL::UserController(slot);
      const float score = controller >= 0 ? Rules_GetPlayerPerformanceScore(controller) : 0.0f;
      return GameText_WriteTextId(pipe, Rules_GetRatingGradeText(score));
    }
    case UTL::kZero: return UTL::IntegerValue(pipe, 0);
    case UTL::kTime: {
      // Hours and minutes of the seconds played.
      const int32_t t = UserSlot_GetTimeWord(slot);
      // 7384 seconds give 7384 / 3600 = 2 hours and 123 % 60 = 3 minutes; the 4 seconds left over
      // are dropped.
      const GAMETEXT_DATE date{0, (t / 60) % 60, t / 3600, 0, 0, 0};
      GAMETEXT_ARGS().Cell(&date, &GameText_ExpandDate).Write(pipe, 0x1C44C85Bu);
      return;
    }
    case UTL::kLive: return UTL::ExpandLive(pipe, slot, Util_ReadTokenNameHash(&cursor));
    case UTL::kRecord:
    case UTL::kGamesA:
    case UTL::kGamesB: break;
    default: return;
  }
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  if (!m) return;
  if (name == UTL::kGamesA) return UTL::IntegerValue(pipe, m->games_a);
  if (name == UTL::kGamesB) return UTL::IntegerValue(pipe, m->games_b);
  UTL::ExpandRecord(pipe, slot, m, cursor);
}
