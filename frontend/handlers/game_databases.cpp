/*
 * Answers the keys by which UI scenes ask about a game, its players and a user's skill, from one
 * set of database objects built on first use. A lookup in the game or subject database binds a
 * shared nested object to a record and returns that object; later lookups on it read whatever was
 * bound last. A return of 1 does not prove that a value was written: several lookups give it for a
 * key they do not know and leave out untouched.
 */
#include "frontend/handlers/game_databases.h"

#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "frontend/create_player/user_level.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/presentation_subjects.h"
#include "ui/menu/user_slots.h"

namespace game_databases_local {

struct DATABASES {
  UIDB_GAMEINFO game_info;
  UIDB_PTSUBJECTS subjects;
  UIDB_SCORE score;
  UIDB_GAMEINFO_SPECIFIC specific;
  UIDB_PLAYER player;
  UIDB_SKILL_LEVEL skill_level;
};
DATABASES* databases = nullptr;

DATABASES& Get() {
  // Kept once built, so the addresses the getters return stay good for later calls.
  if (!databases) databases = new (Window_AllocPages(sizeof(DATABASES), 1)) DATABASES();
  return *databases;
}

constexpr uint32_t kNotOvertime = 0x358C84F9u;
constexpr uint32_t kOvertime = 0x3EA18E67u;
// The third entry of kSkillBandKeys has the same value; the two do not clash because different
// databases answer them.
constexpr uint32_t kPhase1 = 0x4483B650u;
constexpr uint32_t kPlayoff = 0x57EF0BD4u;
constexpr uint32_t kPlayoffGame4 = 0xA93BED57u;
constexpr uint32_t kPlayoffNotGame4 = 0xD0BDC875u;
constexpr uint32_t kPlayoffOrSpecialDate = 0xBC6B0BC2u;
constexpr uint32_t kNotPlayoff = 0xE933FA92u;
constexpr uint32_t kEraColour = 0x13CA653Eu;
constexpr uint32_t kOutsideSeventies = 0x1C29058Fu;
constexpr uint32_t kInsideSeventies = 0xE9E5A81Au;

constexpr uint32_t kIsFeaturedSubject = 0x86ADF9A1u;
constexpr uint32_t kComputerControlled = 0xCBFB8394u;
constexpr uint32_t kUserControlled = 0xE6E42976u;
constexpr int32_t kFeaturedSubject = 94;
constexpr int32_t kPlayoffKind = 3;
constexpr int32_t kOvertimePeriod = 5;

// Keys every skill level answers 1 for.
constexpr uint32_t kSkillConstantKeys[22] = {
    0x0FFD1031u, 0xEDFFE69Eu, 0x74F6B724u, 0x03F187B2u, 0x9D951211u, 0xEA922287u, 0x880E74A3u, 0x11072519u,
    0x6600158Fu, 0xF864802Cu, 0x8F63B0BAu, 0xB59D5C30u, 0x2C940D8Au, 0x5B933D1Cu, 0xC5F7A8BFu, 0xB2F09829u,
    0x1567A5D1u, 0x8C6EF46Bu, 0xFB69C4FDu, 0x650D515Eu, 0x120A61C8u, 0x371DE7A3u};
// The band keys of levels 1..5, 6..10, 11..15 and 16..20.
constexpr uint32_t kSkillBandKeys[4] = {0xB292ACDEu, 0xFD139475u, 0x4483B650u, 0x508912C0u};

// A null out still gives 1, so a key can be tested without taking its value.
int32_t Answer(UI_VALUE* out, int32_t value) {
  if (out) *out = UI_VALUE::Int(value);
  return 1;
}
int32_t AnswerDatabase(UI_VALUE* out, const KZUIDATABASE* database) {
  if (out) *out = UI_VALUE::Database(database);
  return 1;
}

// Without a game the answers are those of an ordinary one: not overtime, not a playoff. The era
// keys are known only here; for a bound game they end in the default case.
int32_t LookupUnbound(uint32_t key, UI_VALUE* out) {
  const int32_t era = GameMode_GetHistoricEra(GameMode_GetHistoricGameIndex());
  const bool seventies = era >= 3 && era <= 5;
  switch (key) {
    case kEraColour:
      // The cast carries the ARGB bits unchanged; with alpha 0xA5 the stored integer is negative.
      return Answer(out, static_cast<int32_t>(seventies ? GAMEINFO_COLOUR_SEVENTIES : GAMEINFO_COLOUR_OTHER_ERA));
    case kOutsideSeventies: return Answer(out, !seventies);
    case kInsideSeventies: return Answer(out, seventies);
    case kNotOvertime:
    case kNotPlayoff: return Answer(out, 1);
    case kOvertime:
    case kPhase1:
    case kPlayoff:
    case kPlayoffGame4:
    case kPlayoffOrSpecialDate:
    case kPlayoffNotGame4: return Answer(out, 0);
    default: return 1;
  }
}

// The player's actor is the featured subject's.
int32_t IsFeatured(const void* actor) {
  const auto* featured = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(kFeaturedSubject));
  // The null tests come first, otherwise two players without an actor would match each other.
  return featured && actor && Overlay_GetPlayerActor(featured) == actor;
}

}  // namespace game_databases_local

namespace GDL = game_databases_local;
static_assert("PROMO"_kzhash == GAMEINFO_KEY_PROMO && "ACTIVE"_kzhash == GAMEINFO_KEY_ACTIVE, "keys are name hashes");

int32_t UIDB_GAMEINFO::Lookup(uint32_t key, UI_VALUE* out) {
  if (key != GAMEINFO_KEY_PROMO && key != GAMEINFO_KEY_ACTIVE) return 1;
  UIDB_GAMEINFO_SPECIFIC& specific = GDL::Get().specific;
  // A null game is a valid binding: the nested lookup then turns to LookupUnbound.
  specific.game = key == GAMEINFO_KEY_PROMO ? Overlay_GetPresentationGame() : RosterData_GetCurrentScheduledGame();
  return GDL::AnswerDatabase(out, &specific);
}

int32_t UIDB_GAMEINFO_SPECIFIC::Lookup(uint32_t key, UI_VALUE* out) {
  if (!game) return GDL::LookupUnbound(key, out);
  const bool current = game == RosterData_GetCurrentScheduledGame();
  // The current game is judged by the live period, another game by its mark.
  const bool overtime = current ? Rules_GetCurrentPeriod() == GDL::kOvertimePeriod : RosterData_IsGameMarked(game) != 0;
  const bool playoff = RosterData_GetGameKind(game) == GDL::kPlayoffKind;
  switch (key) {
    case GDL::kNotOvertime: return GDL::Answer(out, !overtime);
    case GDL::kOvertime: return GDL::Answer(out, overtime);
    case GDL::kPhase1: return GDL::Answer(out, RosterData_IsGamePhase1(game) != 0);
    case GDL::kPlayoff: return GDL::Answer(out, playoff);
    // Both series keys need a playoff, so they are not opposites: game 4 of a series answers 1 and
    // 0, game 2 answers 0 and 1, and a game outside the playoffs 0 and 0.
    case GDL::kPlayoffGame4: return GDL::Answer(out, playoff && Overlay_GetSeriesGameNumber(game) == 4);
    case GDL::kPlayoffNotGame4: return GDL::Answer(out, playoff && Overlay_GetSeriesGameNumber(game) != 4);
    case GDL::kPlayoffOrSpecialDate:
      return GDL::Answer(out, playoff || Overlay_IsSpecialDate(RosterData_GetGameDate(game)) != 0);
    case GDL::kNotPlayoff: return GDL::Answer(out, !playoff);
    default: return 1;
  }
}

int32_t UIDB_SCORE::Lookup(uint32_t key, UI_VALUE* out) {
  if (key == GDL::kNotOvertime) return GDL::Answer(out, 1);
  if (key == GDL::kOvertime) return GDL::Answer(out, 0);
  return 1;
}

int32_t UIDB_PTSUBJECTS::Lookup(uint32_t key, UI_VALUE* out) {
  // Id 0 means not found; the kind 5 put in its place fails the test below, so the player bound
  // earlier stays.
  const int32_t id = Overlay_FindSubjectId(key);
  // Kind 0 (the director's actor) counts as a player wherever kinds branch.
  const int32_t kind = id ? Overlay_GetSubjectKind(id) : 5;
  if (kind != 0 && kind != 1) return 1;
  UIDB_PLAYER& player = GDL::Get().player;
  player.player = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id));
  return GDL::AnswerDatabase(out, &player);
}

int32_t UIDB_PLAYER::Lookup(uint32_t key, UI_VALUE* out) {
  GAME_ACTOR* actor = Overlay_GetPlayerActor(player);
  // A negative slot means that no user drives the actor; slot 0 already counts as a user.
  const int32_t computer = Overlay_GetActorUserSlot(actor) < 0;
  switch (key) {
    case PLAYERDB_KEY_SKILL_LEVEL: {
      UIDB_SKILL_LEVEL& skill = GDL::Get().skill_level;
      skill.profile = Overlay_GetPlayerUserProfile(player);
      return GDL::AnswerDatabase(out, &skill);
    }
    case GDL::kIsFeaturedSubject: return GDL::Answer(out, GDL::IsFeatured(actor));
    case GDL::kComputerControlled: return GDL::Answer(out, computer);
    case GDL::kUserControlled: return GDL::Answer(out, !computer);
    // An unknown key returns 0 here, where the game and subject lookups return 1.
    default: return 0;
  }
}

int32_t UIDB_SKILL_LEVEL::Lookup(uint32_t key, UI_VALUE* out) {
  // Checked before the level, so these keys answer 1 even without a profile.
  for (uint32_t k : GDL::kSkillConstantKeys)
    if (k == key) return GDL::Answer(out, 1);
  // A missing profile counts as -1, which gives level 0 and so no answer below.
  const int32_t level = PlayerCreate_GetUserLevel(profile ? profile->experience : -1);
  // Level 21 must be turned away as well as 0: (21 - 1) / 5 is 4, one past the last band key.
  if (level < 1 || level > 20) return 0;
  // Level 7 gives 6 / 5 = 1, so only the second band key answers 1; other keys that get this far
  // answer 0.
  return GDL::Answer(out, key == GDL::kSkillBandKeys[(level - 1) / 5]);
}

KZUIDATABASE* FrontEndPage_GetGameInfoDatabase() { return &GDL::Get().game_info; }
KZUIDATABASE* FrontEndPage_GetSubjectDatabase() { return &GDL::Get().subjects; }
KZUIDATABASE* FrontEndPage_GetScoreDatabase() { return &GDL::Get().score; }
UIDB_GAMEINFO_SPECIFIC* FrontEndPage_GetGameInfoSpecificDatabase() { return &GDL::Get().specific; }
UIDB_PLAYER* FrontEndPage_GetPlayerDatabase() { return &GDL::Get().player; }
UIDB_SKILL_LEVEL* FrontEndPage_GetSkillLevelDatabase() { return &GDL::Get().skill_level; }
