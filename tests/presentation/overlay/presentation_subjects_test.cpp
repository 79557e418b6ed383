// Presentation subjects: the name table and kinds, the subject registers
// and the PT_SUBJECT text parameter, and the look-ups against a match whose
// actors, ball and possessions move between calls.
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "presentation/overlay/presentation_script.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/presentation_subjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/team_control.h"
#include "engine/font/text.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/events/substitution_events.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/overlay/subject_resolvers.h"
#include "presentation/overlay/subject_table.h"
#include "presentation/replay/director_events.h"
#include "presentation/teaser/teaser.h"
#include "stats/ids/stat_ids.h"
#include "tests/support/replay_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/layout/layout.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"

namespace presentation_subjects_test {

// Runs a writer on a zeroed buffer and returns the text up to the terminator, so a writer that
// prints nothing gives an empty string.
std::u16string Written(void (*write)(KZSTRINGBUFFER*, const void*), const void* argument) {
  char16_t buffer[256] = {};
  KZSTRINGBUFFER pipe(buffer, 256);
  write(&pipe, argument);
  return std::u16string(buffer);
}

// A subject is named by hash and handled by id. Id 0 is the answer for an unknown name, and
// passing it on is allowed: its kind is 5 and the four look-ups give null, so a caller need not
// test for it first.
TEST(SubjectTable, NamesGiveTheirIdsAndUnknownHashesNothing) {
  // Every row is found by its own hash.
  for (const OVERLAY_SUBJECT_ROW& r : kOverlaySubjectRows) ASSERT_EQ(Overlay_FindSubjectId(r.hash), r.id) << r.id;
  // Ids 1 and 1315 are the two ends of the range; 1316 is already outside it below.
  EXPECT_EQ(Overlay_FindSubjectId(0x7DB10271u), 1);
  EXPECT_EQ(Overlay_FindSubjectId(0x6B4EE0F5u), 1315);
  // A token's name is read in upper case, whatever its case.
  const char16_t* token = u"team_Defense:";
  EXPECT_EQ(Overlay_FindSubjectId(Util_ReadTokenNameHash(&token)), 1106);
  const uint32_t unknown = "NO_SUCH_SUBJECT"_kzhash;
  const int32_t id = Overlay_FindSubjectId(unknown);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(Overlay_GetSubjectKind(id), 5);
  EXPECT_EQ(Overlay_GetSubjectObject(id), nullptr);
  EXPECT_EQ(Overlay_GetSubjectActor(id), nullptr);
  EXPECT_EQ(Overlay_GetSubjectValue(id), nullptr);
  EXPECT_EQ(Overlay_GetSubjectCoach(id), nullptr);
  // One below the range, one past its end and the largest int32, so the range has to be checked
  // before an id is used as an index.
  for (int32_t outside : {-1, 1316, 0x7fffffff}) {
    EXPECT_EQ(Overlay_GetSubjectKind(outside), 5) << outside;
    EXPECT_EQ(Overlay_GetSubjectObject(outside), nullptr) << outside;
    EXPECT_EQ(Overlay_GetSubjectActor(outside), nullptr) << outside;
    EXPECT_EQ(Overlay_GetSubjectValue(outside), nullptr) << outside;
    EXPECT_EQ(Overlay_GetSubjectCoach(outside), nullptr) << outside;
  }
  EXPECT_EQ(Overlay_GetSubjectKind(1274), 0) << "the director's actor, a player to callers";
}

// The setters replace a value out of range with 0 instead of refusing it, so an old value does not
// survive a bad one. 223 is the highest statistic kept and 38 the highest scope: 224 and 39 are
// stored as 0, as is -1.
TEST(SubjectRegisters, RangesCoachCopiesAndTheStatAlias) {
  Overlay_ClearSubjectRegisters();
  struct CASE {
    int32_t stat, stored_stat, scope, stored_scope;
  } cases[] = {{223, 223, 38, 38}, {224, 0, 39, 0}, {-1, 0, -1, 0}, {55, 55, 0, 0}};
  for (const CASE& c : cases) {
    Overlay_SetStatRegister(c.stat);
    Overlay_SetScopeRegister(c.scope);
    EXPECT_EQ(Overlay_GetStatRegister(), c.stored_stat) << c.stat;
    EXPECT_EQ(Overlay_GetScopeRegister(), c.stored_scope) << c.scope;
  }
  // The statistics engine's alias 218 is the stat register.
  const STATS_ALIAS_SERVICES saved = Stats_GetAliasServices();
  // Only the stat register's service is replaced; the featured one is carried over from the saved
  // table.
  const STATS_ALIAS_SERVICES aliases = {&Overlay_GetStatRegister, saved.featured_stat};
  Stats_SetAliasServices(&aliases);
  // Category 7's statistic goes into the register, comes out through alias 218 and is found again
  // as column 7.
  Overlay_SetStatRegister(Stats_LeaderCategories[7].stat_id);
  EXPECT_EQ(Stats_ResolveAlias(218), Stats_LeaderCategories[7].stat_id);
  EXPECT_EQ(Overlay_GetStatRegisterColumn(), 7);
  Overlay_SetStatRegister(218);  // the alias itself resolves through the register: no column
  // The alias table is global, so it goes back as soon as the register checks are done.
  Stats_SetAliasServices(&saved);

  OVERLAY_SUBJECT_REGISTERS* r = Overlay_GetSubjectRegisters();
  // The coach pointer is compared and handed on but never read through.
  COACHDATA* coach = reinterpret_cast<COACHDATA*>(r);  // any address stands for a record here
  r->coach1 = coach;
  // Subject 1306 is coach register 1 and 1307 is register 2, so setting a register from a subject
  // id can copy one register into another.
  Overlay_SetCoachRegister2(1306);
  EXPECT_EQ(r->coach2, coach) << "register 2 copies register 1";
  Overlay_SetCoachRegister1(1306);
  EXPECT_EQ(r->coach1, coach) << "register 1 from itself is unchanged";
  EXPECT_EQ(Overlay_GetSubjectCoach(1307), coach);
  Overlay_ClearSubjectRegisters();
}

// Attaching is counted. Two attaches put the handler into the ring once, and it leaves at the
// second detach. A further detach must not bring the count below zero, or the next attach would
// not link it.
TEST(SubjectText, AttachNestsAndUnknownOrActorSubjectsPrintNothing) {
  PT_SUBJECT_PARAMETER_HANDLER* h = Overlay_GetSubjectTextHandler();
  ASSERT_FALSE(h->IsLinked());
  Overlay_AttachSubjectTextHandler();
  Overlay_AttachSubjectTextHandler();
  EXPECT_EQ(KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL.next, h) << "first after the ring head";
  Overlay_DetachSubjectTextHandler();
  EXPECT_TRUE(h->IsLinked()) << "one attach left";
  // A mascot and a referee are actors without a player, and the last name is unknown; none of them
  // may leave text behind.
  for (const char16_t* token : {u"MASCOT:NAME}", u"REFEREE_1:NAME}", u"NO_SUCH_SUBJECT:NAME}"}) {
    const std::u16string out = Written(
        [](KZSTRINGBUFFER* pipe, const void* t) {
          const char16_t* cursor = static_cast<const char16_t*>(t);
          // Goes through the ring by namespace, as a text with this parameter would, and so also
          // shows that the handler can be reached there.
          KZLOCALIZE_PARAMETER_HANDLER::Dispatch(&KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL, pipe,
                                                 PT_SUBJECT_NAMESPACE, &cursor);
        },
        token);
    // The token is printed as an address, since a char stream has no text output for char16_t
    // strings.
    EXPECT_EQ(out, u"") << static_cast<const void*>(token);
  }
  Overlay_DetachSubjectTextHandler();
  EXPECT_FALSE(h->IsLinked());
  Overlay_DetachSubjectTextHandler();  // one too many leaves it out
  EXPECT_FALSE(h->IsLinked());
}

// A started match on window-held rows whose in-match teams list their
// twelve players, with the director-event history open.
class SubjectMatch : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    saved_ = RosterData_GetScheduleServices();
    // Starts from the saved services, so those not replaced here keep their answers.
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return &Copies()[0]; };
    s.get_away_game_team = [] { return &Copies()[1]; };
    RosterData_SetScheduleServices(&s);
    StartReplayMatch();
    // The match teams and the schedule services have to name the same two copies, since the tests
    // compare team pointers that may come by either way.
    GAMEPLAY_MATCH_TEAMS teams = replay_fixture::Teams();
    teams.home_team = [] { return &Copies()[0]; };
    teams.away_team = [] { return &Copies()[1]; };
    Player_SetMatchTeams(&teams);
    for (int32_t side = 0; side < 2; ++side) {
      Copies()[side] = TEAMDATA{};
      Copies()[side].team_id = static_cast<uint16_t>(40 + side);
      Copies()[side].player_count = match_fixture::kSideRows;
      for (int32_t i = 0; i < match_fixture::kSideRows; ++i)
        Copies()[side].players[i] = replay_fixture::Rows().rows[side] + i;
    }
    // The teams' names, window-held as the roster's texts are.
    names_ = static_cast<char16_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(names_, nullptr);
    const char16_t* given[2] = {u"Comets", u"Herons"};
    for (int32_t side = 0; side < 2; ++side) {
      char16_t* name = names_ + 16 * side;
      // The loop stops before the terminator, so the name ends where the page still reads zero.
      for (int32_t k = 0; given[side][k]; ++k) name[k] = given[side][k];
      Copies()[side].name = name;
    }
    Overlay_ClearSubjectRegisters();
    // The history is emptied before the director events are opened, so a test begins without any
    // event from the one before.
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
  }
  void TearDown() override {
    Replay_ResetHistory();
    Overlay_ClearSubjectRegisters();
    RosterData_SetScheduleServices(&saved_);
    Rules_ResetState();
    // Without NamePlayers the kept rows are empty and would wipe two players, hence the flag. The
    // rows go back before the pages are freed, because their name pointers lead into those pages.
    if (named_) *Row(0, 0) = kept_[0], *Row(0, 7) = kept_[1];
    for (int32_t side = 0; side < 2; ++side) Copies()[side] = TEAMDATA{};
    if (names_) Window_FreePages(names_, KZWINDOW_GRANULE);
    REPLAY_TEST::TearDown();
  }
  // Two home players with names of their own (the rows get theirs back).
  void NamePlayers() {
    // Whole rows are kept, not just the names, so TearDown can put them back by plain assignment.
    kept_[0] = *Row(0, 0);
    kept_[1] = *Row(0, 7);
    named_ = true;
    const char16_t* given[2][2] = {{u"Ada", u"Quill"}, {u"Bo", u"Marsh"}};
    for (int32_t k = 0; k < 2; ++k) {
      PLAYERDATA* p = Row(0, k == 0 ? 0 : 7);
      for (int32_t part = 0; part < 2; ++part) {
        // Player texts start at unit 64, 32 units apart: row 0 uses 64 and 96, row 7 uses 128 and
        // 160. The team names at 0 and 16 are not touched.
        char16_t* at = names_ + 64 + 32 * (2 * k + part);
        for (int32_t c = 0; given[k][part][c]; ++c) at[c] = given[k][part][c];
        (part == 0 ? p->first_name : p->last_name) = at;
      }
      p->first_name_text_id = 0;
    }
  }
  char16_t* names_ = nullptr;
  PLAYERDATA kept_[2] = {};
  bool named_ = false;
  // A function static, so the copies keep their addresses from test to test and the services'
  // lambdas can reach them without a capture.
  static TEAMDATA* Copies() {
    static TEAMDATA copies[2] = {};
    return copies;
  }
  static PLAYERDATA* Row(int32_t side, int32_t i) { return replay_fixture::Rows().rows[side] + i; }
  SCHEDULE_SERVICES saved_ = {};
};

// Subject ids are resolved at the call. Ids 1 to 5 and 13 to 17 are the home court slots, 7 to 11
// and 18 to 22 the away ones; others name referees, coaches, a cheerleader or the first bench
// actor. One id can be asked for its actor, its player and its team, and a look-up that does not
// apply gives null.
TEST_F(SubjectMatch, IdsNameTheMatchsActorsAndPlayersAtTheMomentOfTheCall) {
  struct CASE {
    int32_t id;
    GAME_ACTOR* actor;
  };
  const CASE actors[] = {
      {1, Slot(Home(), 1)},   {5, Slot(Home(), 5)},   {13, Slot(Home(), 1)},  {17, Slot(Home(), 5)},
      {7, Slot(Away(), 1)},   {11, Slot(Away(), 5)},  {18, Slot(Away(), 1)},  {22, Slot(Away(), 5)},
      {1209, Overlay_GetListedActor(1)}, {1211, Overlay_GetListedActor(3)},
      {1218, Actor_GetKindHead(ACTOR_KIND_CHEERLEADER)}, {1197, Actor_GetSideHead(ACTOR_KIND_COACH, 0)},
      {43, Home()->first_bench}, {51, Away()->first_bench}, {1240, nullptr},
  };
  for (const CASE& c : actors) EXPECT_EQ(Overlay_GetSubjectActor(c.id), c.actor) << c.id;
  ASSERT_NE(Overlay_GetListedActor(3), nullptr);
  EXPECT_EQ(Overlay_GetListedActor(4), nullptr) << "three referees";
  // Null against null would pass the table above, so these ids must really name an actor.
  for (int32_t id : {1197, 1209, 1218, 43}) EXPECT_NE(Overlay_GetSubjectActor(id), nullptr) << id;
  EXPECT_EQ(Overlay_GetSubjectKind(1209), 4);

  // Starters are the in-match lists' first five; a court player's subject
  // without a resolver answer is his actor's player.
  for (int32_t k = 0; k < 5; ++k) {
    // Ids 33 to 37 are the home starters and 38 to 42 the away ones, in list order: 35 is the home
    // list's third entry.
    EXPECT_EQ(Overlay_GetSubjectObject(33 + k), Row(0, k)) << 33 + k;
    EXPECT_EQ(Overlay_GetSubjectObject(38 + k), Row(1, k)) << 38 + k;
  }
  EXPECT_EQ(Overlay_GetSubjectObject(1), Actor_GetPlayerRow(Slot(Home(), 1)));
  EXPECT_EQ(Overlay_GetSubjectObject(1240), nullptr) << "no resolver answer and no actor, and no endless recursion";
  // The look-up for a player may fall back on the one for an actor and the other way round; the
  // guard in the registers stops that circle and has to be back at 0 afterwards, or later look-ups
  // would be cut short.
  EXPECT_EQ(Overlay_GetSubjectRegisters()->guard, 0);
  EXPECT_EQ(Overlay_GetSubjectObject(1280), nullptr) << "outside career mode";

  // Home and away: the in-match copies during a match.
  EXPECT_EQ(Overlay_GetSubjectValue(1260), &Copies()[0]);
  EXPECT_EQ(Overlay_GetSubjectValue(1261), &Copies()[1]);
  EXPECT_EQ(Overlay_GetSubjectValue(1), &Copies()[0]) << "a player subject's team is his actor's";
  EXPECT_EQ(Overlay_GetSubjectValue(9), &Copies()[1]);
  EXPECT_EQ(Overlay_GetSubjectValue(1198), &Copies()[1]) << "the away coach's team";
  // Without this check a missing cheerleader could not be told from a wrong team below.
  ASSERT_NE(Overlay_GetSubjectActor(1218), nullptr);
  EXPECT_EQ(Overlay_GetSubjectValue(1218), &Copies()[0]) << "a cheerleader counts as home";
  EXPECT_EQ(Overlay_GetSubjectValue(1209), nullptr) << "a referee has no team";
  // Neither side 0 nor side 1, so no clipboard is shown, and subject 1196 falls back to the away
  // team.
  EXPECT_EQ(Overlay_GetClipboardShownSide(), 2);
  EXPECT_EQ(Overlay_GetSubjectValue(1196), &Copies()[1]) << "no clipboard shown: the away team";

  // 222..226: team register 1's slots 1, 2, 4, 3, 5.
  const int32_t order[] = {1, 2, 4, 3, 5};
  // The ids follow team register 1, so the same five are tried with either team in it. Slots 3 and
  // 4 are exchanged: 224 gives slot 4 and 225 gives slot 3.
  for (int32_t side : {0, 1}) {
    Overlay_SetTeamRegister1(side == 0 ? 1260 : 1261);
    for (int32_t k = 0; k < 5; ++k)
      EXPECT_EQ(Overlay_GetSubjectActor(222 + k), Slot(side == 0 ? Home() : Away(), order[k])) << side << " " << k;
    EXPECT_EQ(Overlay_GetSubjectValue(1302), &Copies()[1 - side]) << "the other team of register 1";
  }

  // On the court list: an on-court actor's player, not a bench actor's.
  EXPECT_EQ(Overlay_IsPlayerOnCourtList(Actor_GetPlayerRow(Slot(Away(), 4))), 1);
  EXPECT_EQ(Overlay_IsPlayerOnCourtList(Actor_GetPlayerRow(Home()->first_bench)), 0);
  EXPECT_EQ(Overlay_IsPlayerOnCourtList(nullptr), 0);

  // The fixed table's players: one the match holds resolves to his match
  // record and actor; 270 (unique id 1436) is not in the match.
  EXPECT_EQ(Overlay_GetFixedPlayerId(270), 1436);
  EXPECT_EQ(Overlay_GetFixedPlayerId(1102), 2288);
  // Two ids may name the same player, so a unique id does not lead back to a single subject id.
  EXPECT_EQ(Overlay_GetFixedPlayerId(416), Overlay_GetFixedPlayerId(444));
  EXPECT_EQ(Overlay_GetSubjectObject(270), nullptr);
  EXPECT_EQ(Overlay_GetSubjectActor(270), nullptr);
  PLAYERDATA* fielded = Actor_GetPlayerRow(Slot(Away(), 2));
  int32_t fixed_id = 0;
  // Searches for an id whose fixed player is on the floor and stops at the first; if several name
  // him, any will do for the checks below.
  for (int32_t id = 270; id <= 1102 && !fixed_id; ++id)
    if (Overlay_GetFixedPlayerId(id) == fielded->unique_id) fixed_id = id;
  ASSERT_NE(fixed_id, 0) << "the table names the league's players";
  EXPECT_EQ(Overlay_GetSubjectObject(fixed_id), fielded);
  EXPECT_EQ(Overlay_GetSubjectActor(fixed_id), Slot(Away(), 2));

  // A roster player not in the match has no in-match form.
  PLAYERDATA stranger = *Row(0, 0);
  // The copy is a match player in everything but the unique id, and that is enough for no in-match
  // form to be found.
  stranger.unique_id = 60000;
  EXPECT_EQ(Overlay_GetMatchPlayer(&stranger), nullptr);
  EXPECT_EQ(Overlay_GetMatchPlayer(Row(1, 3)), Row(1, 3));
}

// There are two ways from a player to his actor. The link holds for the match's own row alone, so
// a copy gives null; the mapped look-up compares unique ids and accepts the copy. Code holding a
// copied record needs the second.
TEST_F(SubjectMatch, ActorLinksGameTeamRecordsAndTheModelsHeadingAndRoot) {
  GAME_ACTOR* actor = Slot(Home(), 2);
  PLAYERDATA* row = Actor_GetPlayerRow(actor);
  ASSERT_NE(row, nullptr);
  PLAYERDATA copy = *row;
  EXPECT_EQ(Overlay_GetPlayerActorLink(row), actor);
  EXPECT_EQ(Overlay_GetPlayerActorLink(&copy), nullptr);
  EXPECT_EQ(Overlay_GetPlayerActor(&copy), actor) << "the mapped look-up matches by unique id";
  EXPECT_EQ(Overlay_GetPlayerActorLink(nullptr), nullptr);
  // A game team's record: the home one for the home in-match team only.
  EXPECT_EQ(Overlay_GetTeamRecordOfGameTeam(Player_GetHomeGameTeam()), Home());
  EXPECT_EQ(Overlay_GetTeamRecordOfGameTeam(Player_GetAwayGameTeam()), Away());
  EXPECT_EQ(Overlay_GetTeamRecordOfGameTeam(nullptr), nullptr);
  // The model's heading word and root position.
  ASSERT_NE(actor->anim_player, nullptr);
  ASSERT_NE(actor->pose, nullptr);
  const int32_t kept_heading = actor->anim_player->heading;
  // The heading is written straight into the animation player to show that the word is read from
  // there, and is put back because the actor belongs to the running match.
  actor->anim_player->heading = 0x2345;
  EXPECT_EQ(Overlay_GetActorRootWord(actor), 0x2345);
  actor->anim_player->heading = kept_heading;
  // Filled with -1 so that a component left unwritten would show up against the pose.
  float root[4] = {-1, -1, -1, -1};
  EXPECT_EQ(Overlay_GetSubjectRootPosition(actor, root), 1);
  // The root position is the last row of the pose matrix, copied with its fourth component.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(root[i], actor->pose->m[3][i]) << i;
  EXPECT_EQ(Overlay_GetSubjectRootPosition(nullptr, root), 0);
  EXPECT_EQ(Overlay_GetActorRootWord(nullptr), 0);
}

// The range includes both its ends, so the rows try 181 and 182, then 262 and 263. Id 94 lies well
// outside it, and shows that the test for one given state does not depend on celebrating.
TEST_F(SubjectMatch, CelebratingIsAnAnimationStateFrom182To262OfTheActorOrAnyActor) {
  GAME_ACTOR* actor = Slot(Away(), 3);
  ASSERT_NE(actor, nullptr);
  ANIM_STATE own{};
  ANIM_STATE* kept = actor->anim_state;
  const ANIM_STATE_DESC* kept_desc = kept ? kept->desc : nullptr;
  // An actor without an animation state borrows the local one for this test.
  ANIM_STATE* state = kept ? kept : &own;
  actor->anim_state = state;
  // No other actor celebrates in the fixture's frame.
  state->desc = nullptr;
  // If somebody else celebrated already, the checks over any actor would pass without proving
  // anything.
  ASSERT_EQ(Overlay_IsAnyActorCelebrating(), 0);
  struct CASE {
    uint32_t id;
    int32_t celebrating;
  };
  for (const CASE& c : {CASE{181, 0}, CASE{182, 1}, CASE{262, 1}, CASE{263, 0}, CASE{94, 0}}) {
    ANIM_STATE_DESC desc{};
    desc.id = c.id;
    // The descriptor lives for one pass of the loop. The next pass replaces the pointer before
    // anything reads it, and the kept one goes back after the last.
    state->desc = &desc;
    EXPECT_EQ(Overlay_IsActorCelebrating(actor), c.celebrating) << c.id;
    EXPECT_EQ(Overlay_IsAnyActorCelebrating(), c.celebrating) << c.id;
    EXPECT_EQ(Overlay_GetSubjectActor(158), c.celebrating ? actor : nullptr) << "the celebrating court actor";
    EXPECT_EQ(Overlay_IsActorInState(actor, c.id), 1) << c.id;
    EXPECT_EQ(Overlay_IsActorInState(actor, c.id + 1), 0) << c.id;
  }
  // When the actor had no state this writes to the local one, and the next line takes that off the
  // actor before it goes out of scope.
  state->desc = kept_desc;
  actor->anim_state = kept;
  EXPECT_EQ(Overlay_IsActorCelebrating(nullptr), 0);
  EXPECT_EQ(Overlay_IsActorInState(nullptr, 94), 0);
}

// The same ids are asked before and after a turnover. 64 is the ball holder, 1105 and 1106 the
// attacking and the defending team, 1103 and 1104 the leading and the trailing one; a level score
// counts as a home lead.
TEST_F(SubjectMatch, TheBallHolderAndTheDefendingTeamFollowThePlay) {
  GAME_ACTOR* first = Slot(Home(), 1);
  GAME_ACTOR* second = Slot(Away(), 2);
  StageHomePass();
  // The defending team is taken from the event history, so staging the pass is not enough: with an
  // empty history 1106 is null.
  Presentation_PostChangeOfPossessionEvent(0);
  EXPECT_EQ(Overlay_GetSubjectActor(64), first);
  EXPECT_EQ(Overlay_GetSubjectObject(64), Actor_GetPlayerRow(first));
  EXPECT_EQ(Overlay_GetSubjectValue(1106), &Copies()[1]) << "home attacks: the away team defends";
  EXPECT_EQ(Overlay_GetSubjectValue(1105), &Copies()[0]);
  EXPECT_EQ(Overlay_GetSubjectValue(1103), &Copies()[0]) << "level: home leads";
  EXPECT_EQ(Overlay_GetSubjectValue(1104), &Copies()[1]) << "level: away trails";

  // The text parameter prints the live objects' fields: the defending
  // team's name and the home starter's, through the handler's ring.
  const std::u16string team_name = text_token_fixture::Rest({0x68B693B2u, 0x0D0244DCu});     // name, its first form
  const std::u16string player_name = text_token_fixture::Rest({0x68B693B2u, 0x777724AFu});   // name, given and family
  // Expands a whole token, subject name, colon and field, through the handler ring.
  auto text = [](const std::u16string& token) {
    char16_t buffer[128] = {};
    KZSTRINGBUFFER pipe(buffer, 128);
    const char16_t* cursor = token.c_str();
    KZLOCALIZE_PARAMETER_HANDLER::Dispatch(&KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL, &pipe, PT_SUBJECT_NAMESPACE,
                                           &cursor);
    return std::u16string(buffer);
  };
  // Expands the field on a player directly. This gives the expected text without fixing how a full
  // name is put together.
  auto player_text = [&](const PLAYERDATA* p) {
    char16_t buffer[128] = {};
    KZSTRINGBUFFER pipe(buffer, 128);
    const char16_t* cursor = player_name.c_str();
    GameText_ExpandPlayerToken(&pipe, &p, &cursor);
    return std::u16string(buffer);
  };
  // Rows 0 and 7 are the old and the new home starter 1, so their names have to differ for the
  // change below to be seen.
  NamePlayers();
  Overlay_AttachSubjectTextHandler();
  EXPECT_EQ(text(u"TEAM_DEFENSE:" + team_name), u"Herons");
  EXPECT_EQ(text(u"team_defense:" + team_name), u"Herons") << "the name in any case";
  const std::u16string starter = player_text(Row(0, 0));
  EXPECT_NE(starter.find(u"Quill"), std::u16string::npos) << "the starter's own name";
  EXPECT_EQ(text(u"HOME_STARTER_1:" + player_name), starter);
  EXPECT_EQ(text(u"MASCOT:" + player_name), u"");

  // The ball changes hands and possession: the same ids follow.
  Ball_AttachToActor(Ball_GetCurrentBall(), second);
  Rules_GetState()->offence = Away();
  Rules_GetState()->defence = Home();
  Presentation_PostChangeOfPossessionEvent(1);
  EXPECT_EQ(Overlay_GetSubjectActor(64), second);
  EXPECT_EQ(Overlay_GetSubjectValue(1106), &Copies()[0]) << "away attacks: home defends";
  EXPECT_EQ(Overlay_GetSubjectActor(23), Slot(Away(), 1)) << "offence slot 1";
  EXPECT_EQ(Overlay_GetSubjectActor(28), Slot(Home(), 1)) << "defence slot 1";
  EXPECT_EQ(text(u"TEAM_DEFENSE:" + team_name), u"Comets") << "after the change of possession";
  // The list's first entry changes: the home starter 1 is the new one.
  Copies()[0].players[0] = Row(0, 7);
  EXPECT_EQ(text(u"HOME_STARTER_1:" + player_name), player_text(Row(0, 7)));
  EXPECT_NE(player_text(Row(0, 7)), starter);
  // Matches the one attach above, which keeps the count even for other tests.
  Overlay_DetachSubjectTextHandler();
}

// Subject 65 looks for a defender in two steps: the one matched up with the holder, and failing
// that the nearest within 182.88 cm, with those in his facing preferred. Subject 151 is tried with
// and without a matchup, and gives null without one.
TEST_F(SubjectMatch, TheHoldersDefenderIsHisMatchupElseTheNearestInFacingWithinReach) {
  StageHomePass();
  GAME_ACTOR* holder = Slot(Home(), 1);
  ASSERT_EQ(Overlay_GetSubjectActor(64), holder);
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
  ASSERT_NE(control, nullptr);
  const TEAM_CONTROL_RECORD kept = *control;
  // With no matchups left, the search by distance is reached.
  for (GAME_ACTOR*& a : control->assigned_opponents) a = nullptr;
  EXPECT_EQ(Overlay_GetSubjectActor(65), nullptr) << "the away side waits far off";
  EXPECT_EQ(Overlay_GetSubjectActor(151), nullptr);
  // Two defenders 150 cm off: one along the holder's facing, one behind him.
  const float a = static_cast<float>(Anim_GetActorFacing(holder)) * 3.14159265f / 32768.0f;
  const float* at = holder->physics->position;
  const float x = at[0], z = at[2];
  GAME_ACTOR* ahead = Slot(Away(), 3);
  GAME_ACTOR* behind = Slot(Away(), 4);
  // 150 cm is within reach, so even a defender behind the holder is taken while he is alone.
  Place(behind, x - 150.0f * std::sin(a), z - 150.0f * std::cos(a));
  EXPECT_EQ(Overlay_GetSubjectActor(65), behind) << "the only one within reach";
  Place(ahead, x + 150.0f * std::sin(a), z + 150.0f * std::cos(a));
  // Both now stand 150 cm away, so facing decides and not distance.
  EXPECT_EQ(Overlay_GetSubjectActor(65), ahead) << "the one in his facing";
  // 190 cm is beyond the reach of 182.88, so being in front no longer helps.
  Place(ahead, x + 190.0f * std::sin(a), z + 190.0f * std::cos(a));
  EXPECT_EQ(Overlay_GetSubjectActor(65), behind) << "182.88 cm is the reach";
  // A matched opponent comes first, wherever he stands.
  control->assigned_opponents[Actor_GetCourtSlot(Slot(Away(), 5))] = holder;
  EXPECT_EQ(Overlay_GetSubjectActor(65), Slot(Away(), 5));
  EXPECT_EQ(Overlay_GetSubjectActor(151), Slot(Away(), 5));
  *control = kept;
}

// These ids read the newest event of their kind at each call. The possession event posted first is
// not one they read, so they stay null until a fitting event arrives.
TEST_F(SubjectMatch, EventIdsReadTheNewestEventsPlayersAndNothingWithoutHistory) {
  StageHomePass();
  Presentation_PostChangeOfPossessionEvent(0);
  const int32_t event_ids[] = {66, 67, 68, 70, 72, 73, 77, 78, 79, 81, 82, 85, 90, 91, 148, 150};
  for (int32_t id : event_ids) EXPECT_EQ(Overlay_GetSubjectObject(id), nullptr) << id << ": no such event yet";
  // A foul: the fouler is the secondary payload, the fouled player the main.
  GAME_ACTOR* fouler = Slot(Away(), 2);
  GAME_ACTOR* fouled = Slot(Home(), 1);
  Presentation_PostFoulEvent(1, fouler, fouled, 0, 0);
  ASSERT_NE(Replay_FindEvent(DIRECTOR_EVENT_FOUL), nullptr);
  EXPECT_EQ(Overlay_GetSubjectObject(77), Actor_GetPlayerRow(fouler));
  EXPECT_EQ(Overlay_GetSubjectObject(78), Actor_GetPlayerRow(fouled));
  EXPECT_EQ(Overlay_GetSubjectActor(77), fouler) << "the object's actor";
  // The fouler plays for the away side, so his coach is the one of side 1 and the fouled player's
  // is that of side 0.
  EXPECT_EQ(Overlay_GetSubjectActor(1202), Actor_GetSideHead(ACTOR_KIND_COACH, 1)) << "the fouler's coach";
  EXPECT_EQ(Overlay_GetSubjectActor(1203), Actor_GetSideHead(ACTOR_KIND_COACH, 0));
  PLAYERDATA* fallback = Row(1, 9);
  // The newest event is a foul with no second player of a made shot, so the caller's fallback
  // comes back unchanged.
  EXPECT_EQ(Overlay_FindMadeShotSecondPlayer(Overlay_GetSubjectEvent(), fallback), fallback) << "none found";
  // Without any history every event id is null.
  Replay_ResetHistory();
  for (int32_t id : {66, 67, 77, 78, 90, 1202}) {
    EXPECT_EQ(Overlay_GetSubjectObject(id), nullptr) << id;
  }
  EXPECT_EQ(Overlay_GetSubjectValue(1106), nullptr) << "no event, no defending team";
}

TEST_F(SubjectMatch, AnActorTokenNamesAPlayerActorsPlayerAndNoOneElse) {
  NamePlayers();
  // The caption's own field names the player's field: his given and family name.
  const std::u16string field = text_token_fixture::Rest({0x68B693B2u, 0x777724AFu});
  // The caption puts the name in brackets, so a leading bracket shows that the name came by way of
  // the caption and not straight from the player token.
  text_token_fixture::RECORDING_TEXTS texts;
  texts.Bind({}, {{0x13DAF264u, u"[{0:" + field + u"]"}});
  const std::u16string rest = u"ANY}";
  auto expand = [&](const GAME_ACTOR* actor) {
    return text_token_fixture::Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      Overlay_ExpandActorToken(pipe, actor, &cursor);
    });
  };
  const std::u16string named = expand(Slot(Home(), 1));
  EXPECT_EQ(named.front(), u'[') << "the caption text";
  EXPECT_NE(named.find(u"Quill"), std::u16string::npos) << "with the player's name";
  // A referee gives no text at all, not even the caption's brackets.
  EXPECT_EQ(expand(Overlay_GetListedActor(1)), u"") << "a referee";
  EXPECT_EQ(expand(nullptr), u"");
}

// The setup stores side and role counted from 1, while the look-up takes both from 0: side 2 with
// role 2 answers to (1, 1). Setups 3 and 5 both fit and the lower index wins. Side 2 in the call
// matches nobody.
TEST_F(SubjectMatch, TheUserForAPositionIsTheFirstOfHisSideWithThatRole) {
  USER_SETUP kept[GAMEMODE_USER_SETUPS];
  // Keeps and clears in one step, so that no user set up earlier can match first.
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) kept[u] = *GameMode_GetUserSetup(u), *GameMode_GetUserSetup(u) = {};
  GameMode_GetUserSetup(3)->side = 2;  // away
  GameMode_GetUserSetup(3)->role = 2;  // position kind 1
  GameMode_GetUserSetup(5)->side = 2;
  GameMode_GetUserSetup(5)->role = 2;
  GameMode_GetUserSetup(6)->side = 1;
  GameMode_GetUserSetup(6)->role = 1;
  EXPECT_EQ(Overlay_GetUserForPosition(1, 1), GameMode_GetUserSetup(3));
  EXPECT_EQ(Overlay_GetUserForPosition(0, 0), GameMode_GetUserSetup(6));
  EXPECT_EQ(Overlay_GetUserForPosition(0, 1), nullptr);
  EXPECT_EQ(Overlay_GetUserForPosition(2, 1), nullptr);
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) *GameMode_GetUserSetup(u) = kept[u];
}

// Ids 6, 50 and 1213 pick somebody anew at each call. The draws must come from the presentation's
// generator: taking numbers from the game's would alter the course of play whenever an overlay
// asks for a name.
TEST_F(SubjectMatch, RandomIdsDrawFromThePresentationGeneratorOnEveryCall) {
  RANDOM_GENERATOR& game = Util_GetGameRandomGenerator();
  game.Seed(5);
  const RANDOM_GENERATOR before = game;
  // A fixed seed makes the draws the same on every run, so the check that they vary cannot fail by
  // chance.
  Overlay_GetPresentationRandom().Seed(9);
  bool varied = false;
  GAME_ACTOR* first = Overlay_GetSubjectActor(6);
  for (int32_t i = 0; i < 40; ++i) {
    GAME_ACTOR* a = Overlay_GetSubjectActor(6);
    EXPECT_EQ(Actor_GetCourtSlot(a) >= 1 && Actor_GetCourtSlot(a) <= 5 && a->team == Home(), true);
    // At least one draw of forty has to differ from the first, which a value kept after the first
    // call would not give.
    varied |= a != first;
    EXPECT_NE(Overlay_GetSubjectActor(1213), nullptr);
    EXPECT_NE(Overlay_GetSubjectActor(50), nullptr);
  }
  EXPECT_TRUE(varied);
  // The next number is drawn from copies, which leaves the game's generator where it was. Equal
  // results mean that nothing was drawn in between.
  RANDOM_GENERATOR after = game;
  EXPECT_EQ(after.Next(), RANDOM_GENERATOR(before).Next()) << "gameplay's sequence never moves";
}

// The possession record's player of each side, the teaser's actor, the
// coach of the leading and of the trailing side, the players of the newest
// change's swaps, the users' court players, and another of the offence's
// court players than the ball holder, drawn on the presentation's
// generator.
TEST_F(SubjectMatch, PossessionSidesMarginCoachesSwapsUsersAndTheHoldersCourtMates) {
  StageHomePass();
  Presentation_PostChangeOfPossessionEvent(0);
  // Id 59 is the home player of the possession record and 60 the away one.
  for (int32_t side : {0, 1}) {
    const auto* p = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(59 + side));
    ASSERT_NE(p, nullptr) << side;
    GAME_ACTOR* actor = Overlay_GetPlayerActor(p);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->team, side == 0 ? Home() : Away()) << "the record's player of that side";
  }
  // The teaser's subject (outside a teaser the home five's best) and his actor.
  const TEASER_SERVICES kept_teaser = Presentation_GetTeaserServices();  // copied in and out
  TEASER_SERVICES teaser = kept_teaser;
  // The teaser gets its teams from this service, so it has to hand out the same copies as the rest
  // of the match.
  teaser.Main_GetTeamCopy = [](int32_t side) { return &Copies()[side]; };
  Presentation_SetTeaserServices(&teaser);
  const PLAYERDATA* teased = Presentation_GetTeaserSubject();
  ASSERT_NE(teased, nullptr);
  EXPECT_EQ(Overlay_GetSubjectObject(242), teased);
  ASSERT_NE(Overlay_GetSubjectActor(1253), nullptr);
  // 242 gives the teaser's player and 1253 the actor who plays him.
  EXPECT_EQ(Overlay_GetSubjectActor(1253), Overlay_GetPlayerActor(teased));
  Presentation_SetTeaserServices(&kept_teaser);
  EXPECT_EQ(Overlay_GetSubjectActor(1204), Overlay_GetSubjectActor(1197)) << "level: home leads";
  EXPECT_EQ(Overlay_GetSubjectActor(1205), Overlay_GetSubjectActor(1198));
  ASSERT_NE(Overlay_GetSubjectActor(1204), nullptr);

  // A change of two swaps: the newest swap's player in (its main payload)
  // and out, then the older one's.
  EXPECT_EQ(Overlay_GetSubjectActor(132), nullptr) << "no change yet";
  // The player going out comes first and the one coming in second: row 1 leaves for row 8, then
  // row 2 for row 9.
  Presentation_PostSinglePlayerSubstitutionEvent(Row(0, 1), Row(0, 8));
  Presentation_PostSinglePlayerSubstitutionEvent(Row(0, 2), Row(0, 9));
  // The closing event carries the number of swaps that belong to it. The four ids then walk back
  // from the newest swap: 132 is row 9, 133 row 2, 134 row 8 and 135 row 1.
  Presentation_PostSubstitutionDoneEvent(2);
  const PLAYERDATA* swapped[] = {Row(0, 9), Row(0, 2), Row(0, 8), Row(0, 1)};
  for (int32_t k = 0; k < 4; ++k) {
    ASSERT_NE(Overlay_GetPlayerActor(swapped[k]), nullptr) << k;
    EXPECT_EQ(Overlay_GetSubjectActor(132 + k), Overlay_GetPlayerActor(swapped[k])) << 132 + k;
  }
  EXPECT_EQ(Presentation_GetSubstitutionGroupEvent(Replay_FindEvent(DIRECTOR_EVENT_SUBSTITUTION_DONE), 3), nullptr)
      << "only the two it counted";

  // The users' court players in court-list order, skipping one out of play.
  GAME_ACTOR* users[2] = {Slot(Home(), 2), Slot(Away(), 3)};
  ASSERT_NE(users[0]->controller, nullptr);
  ASSERT_NE(users[1]->controller, nullptr);
  EXPECT_EQ(Overlay_GetSubjectObject(1308), nullptr) << "no user plays";
  // A user slot from 0 up marks an actor as played by a user; -1 marks one without.
  users[0]->controller->user_slot = 0;
  users[1]->controller->user_slot = 1;
  EXPECT_EQ(Overlay_GetSubjectObject(1308), Actor_GetPlayerRow(users[0]));
  // 1308 and 1309 both give the first user's player; the second follows at 1310 and a missing
  // third at 1311 is null.
  EXPECT_EQ(Overlay_GetSubjectObject(1309), Actor_GetPlayerRow(users[0]));
  EXPECT_EQ(Overlay_GetSubjectObject(1310), Actor_GetPlayerRow(users[1]));
  EXPECT_EQ(Overlay_GetSubjectObject(1311), nullptr);
  // An actor out of play is passed over and not answered with null, so the second user moves up to
  // 1308.
  users[0]->flags |= ACTOR_FLAG_SKIP;
  EXPECT_EQ(Overlay_GetSubjectObject(1308), Actor_GetPlayerRow(users[1]));
  users[0]->flags &= ~ACTOR_FLAG_SKIP;
  // The controllers belong to the match's actors, so the users are taken off again.
  for (GAME_ACTOR* a : users) a->controller->user_slot = -1;

  RANDOM_GENERATOR& game = Util_GetGameRandomGenerator();
  game.Seed(5);
  const RANDOM_GENERATOR before = game;
  const PLAYERDATA* holder = Actor_GetPlayerRow(Slot(Home(), 1));
  ASSERT_EQ(Overlay_GetSubjectObject(64), holder);
  bool varied = false;
  const void* first = Overlay_GetSubjectObject(62);
  for (int32_t i = 0; i < 40; ++i) {
    const auto* mate = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(62));
    ASSERT_NE(mate, nullptr);
    // Unique ids are compared, so a copied record of the holder would be noticed too.
    EXPECT_NE(mate->unique_id, holder->unique_id) << "never the holder";
    EXPECT_EQ(Overlay_GetPlayerActor(mate)->team, Home()) << "one of the offence's";
    varied |= mate != first;
  }
  EXPECT_TRUE(varied);
  RANDOM_GENERATOR after = game;
  EXPECT_EQ(after.Next(), RANDOM_GENERATOR(before).Next()) << "gameplay's sequence never moves";
}

// The kind-4 text callback prints its text only for a team of kind 4.
TEST_F(SubjectMatch, TheKindFourTextCallbackPrintsOnlyForATeamOfKindFour) {
  // Keeps the id of the text it is asked for and prints nothing, so 0 means that the callback
  // stayed silent.
  struct RECORDING_TEXT : KZTEXT {
    uint32_t printed = 0;
    void PrintTextArgs(uint32_t id, FORMAT_ARGUMENT_LIST**) override { printed = id; }
  } text;
  // A row pairs a text id with a team subject. Both have the same text, so only the team's kind
  // can make the difference.
  const OVERLAY_KIND4_TEXT_ROW home{0x1234u, 1260}, away{0x1234u, 1261};
  MENU_ELEMENT_CONTEXT c{};
  c.parameter = &home;
  c.text = &text;
  Overlay_SetTextForKind4TeamSubject(&c);
  EXPECT_EQ(text.printed, 0u) << "an ordinary team";
  // The kind is kept from bit 26 upwards in this word, so 4 << 26 makes the home team one of kind
  // 4.
  Copies()[0].word496 = 4u << 26;
  Overlay_SetTextForKind4TeamSubject(&c);
  EXPECT_EQ(text.printed, 0x1234u);
  // Cleared first, or the home team's id would still be there and hide that the away call printed
  // nothing.
  text.printed = 0;
  c.parameter = &away;
  Overlay_SetTextForKind4TeamSubject(&c);
  EXPECT_EQ(text.printed, 0u) << "the away team is of kind 0";
  Copies()[0].word496 = 0;
}

// The rules' stored objects and subject slots read back as subjects; a
// slot naming a slot subject again gives nothing rather than asking itself.
TEST_F(SubjectMatch, StoredObjectsAndSubjectSlotsReadBackAsSubjects) {
  // Two ways of storing a subject are tried. Ids 196 and 197 read back stored objects, here home
  // starter 1 and away starter 2. Ids 237 to 241 read five slots holding a subject id, which is
  // looked up on reading.
  Script_SetStoredSubjectObject(33);
  Script_SetStoredSubjectObject2(39);
  EXPECT_EQ(Overlay_GetSubjectObject(196), Copies()[0].players[0].get());
  EXPECT_EQ(Overlay_GetSubjectObject(197), Copies()[1].players[1].get());
  Script_SetSubjectSlot(38);
  // Just the low 16 bits are kept: 0x10000 + 34 becomes 34, home starter 2.
  Script_SetSubjectSlot5(0x10000 + 34);  // kept as a 16-bit id: 34
  EXPECT_EQ(Overlay_GetSubjectObject(237), Copies()[1].players[0].get());
  EXPECT_EQ(Overlay_GetSubjectObject(241), Copies()[0].players[1].get());
  EXPECT_EQ(Overlay_GetSubjectObject(238), nullptr) << "an empty slot";
  Script_SetSubjectSlot2(238);
  // Slot 5 holds a valid 34, yet slot 3 naming it gives null. Slot subjects are not followed from
  // another slot, so a circle of slots cannot recurse.
  Script_SetSubjectSlot3(241);
  EXPECT_EQ(Overlay_GetSubjectObject(238), nullptr) << "itself";
  EXPECT_EQ(Overlay_GetSubjectObject(239), nullptr) << "another slot subject";
  Overlay_ClearSubjectRegisters();
  EXPECT_EQ(Overlay_GetSubjectObject(196), nullptr);
  EXPECT_EQ(Overlay_GetSubjectObject(237), nullptr);
}

TEST_F(SubjectMatch, RankedTeamsWithoutAPositiveValueAreNullAndCached) {
  OVERLAY_SUBJECT_REGISTERS* r = Overlay_GetSubjectRegisters();
  Overlay_SetPlayerRegister1(33);
  ASSERT_EQ(r->player1, Row(0, 0));
  // The match's player has no ranking: every rank is empty (and nothing is
  // kept when the statistics cannot be read at all).
  for (int32_t id = 1269; id <= 1273; ++id) EXPECT_EQ(Overlay_GetSubjectValue(id), nullptr) << id;
  EXPECT_TRUE(r->ranking_key == nullptr || r->ranking_key == Row(0, 0));
  // A ranking kept for player register 1 answers without a second ranking.
  r->ranking_key = r->player1;
  r->ranked[2] = &Copies()[1];
  EXPECT_EQ(Overlay_GetSubjectValue(1271), &Copies()[1]);
  EXPECT_EQ(Overlay_GetSubjectValue(1269), nullptr);
  // The key no longer fits the register, so the planted team must not be answered for the new
  // player.
  Overlay_SetPlayerRegister1(34);  // another player: ranked again
  EXPECT_EQ(Overlay_GetSubjectValue(1271), nullptr);
}

// A season runs over two calendar years, so October to December lie one year before January
// onwards. The year is taken from key 6 and the others are checked against it, which keeps the
// test independent of today's date. Keys outside 1 to 26 give 0.
TEST(SeasonDates, MonthBoundsOfTheSeason) {
  // Whatever today is, key 6 is February's last minute of the season's
  // second year and key 21 October's first of its first.
  const LEAGUE_DATE feb = Overlay_GetSeasonDateBound(6);
  const int32_t year = RosterData_GetDateYear(feb);
  EXPECT_EQ(RosterData_GetDateMonth(feb), 1);  // months count from 0
  EXPECT_EQ(RosterData_GetDateDay(feb), RosterData_IsLeapYear(year) ? 29 : 28);
  EXPECT_EQ(RosterData_GetDateHour(feb), 23);
  EXPECT_EQ(RosterData_GetDateMinute(feb), 59);
  const LEAGUE_DATE oct = Overlay_GetSeasonDateBound(21);
  EXPECT_EQ(RosterData_GetDateYear(oct), year - 1);
  EXPECT_EQ(RosterData_GetDateMonth(oct), 9);
  EXPECT_EQ(RosterData_GetDateDay(oct), 1);
  EXPECT_EQ(Overlay_GetSeasonDateBound(3), RosterData_MakeDate(year, 0, 1, 0, 0));
  // Months count from 0, so 11 is December: key 26 is the last minute of the season's first year.
  EXPECT_EQ(Overlay_GetSeasonDateBound(26), RosterData_MakeDate(year - 1, 11, 31, 23, 59));
  for (int32_t key : {0, 27, -1}) EXPECT_EQ(Overlay_GetSeasonDateBound(key), 0u) << key;
  EXPECT_EQ(Overlay_GetSeasonDateMark(0), 0u);
  EXPECT_EQ(Overlay_GetSeasonDateMark(6), feb);
}

}  // namespace presentation_subjects_test

#include "gameplay/anim/clip/anim_player.h"
#include "tests/support/clip_fixture.h"

namespace presentation_subjects_test {

// A one-second clip turning evenly by a quarter turn and a little more:
// the mean of the samples ahead, clamped to what is left, on the model's
// heading.
TEST(SubjectHeading, TheMeanHeadingAheadSamplesWhatIsLeftOfTheAnimation) {
  // The 31 keys span one second in 30 steps of 0x200, so a heading follows directly from the time:
  // 0.6 s is key 18, which is 18 * 0x200 = 0x2400.
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].heading = static_cast<int32_t>(k) * 0x200;
  clip_fixture::WINDOW_CLIP clip(d);
  ANIM_LAYER layer{clip.Clip(), 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
  ANIM_PLAYER player{};
  // The model's heading is the base to which the clip's heading is added, so 0x1000 is part of
  // each expected value.
  player.heading = 0x1000;
  player.layer_a = &layer;
  GAME_ACTOR actor{};
  actor.anim_player = &player;
  // With 0.1 s left the samples fall at 0.95 and 1.0 s. Their mean is key 29.25, and 29.25 * 0x200
  // = 0x3A80. The clip's heading counts in full, not less what was already turned at 0.9 s.
  struct CASE {
    float time, seconds;
    int32_t heading;
  } cases[] = {
      {0.0f, 1.0f, 0x1000 + 0x2400},   // five samples 0.2 s apart, centred on 0.6 s
      {0.0f, 5.0f, 0x1000 + 0x2400},   // no further than the clip's end
      {0.9f, 1.0f, 0x1000 + 0x3A80},   // 0.1 s left: two samples
      {0.0f, -1.0f, 0x1000},           // nothing ahead: the heading now
  };
  for (const CASE& c : cases) {
    layer.time = c.time;
    int32_t out = -1;
    ASSERT_EQ(Overlay_GetSubjectFutureHeading(&actor, &out, c.seconds), 1);
    // Sampling and averaging are done on fractions, so a few units of rounding are allowed.
    EXPECT_NEAR(out, c.heading, 8) << c.time << " " << c.seconds;
  }
  int32_t out = -1;
  // Without an animation player the call returns 0 and leaves the output as it was, so a caller
  // has to look at the result before using the heading.
  actor.anim_player = nullptr;
  EXPECT_EQ(Overlay_GetSubjectFutureHeading(&actor, &out, 1.0f), 0);
  EXPECT_EQ(out, -1);
}

}  // namespace presentation_subjects_test
