#include "shell/match/match_services.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/file/file_system.h"
#include "engine/file/fileinfo_cache_device.h"
#include "engine/hash/name_hash.h"
#include "engine/input/user_input.h"
#include "gameplay/anim/clip/shared_animations.h"
#include "gameplay/anim/services/situation_goals.h"
#include "gameplay/ball/ball_end.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/gametype/game_type_save.h"
#include "gameplay/gametype/normal_game_rules.h"
#include "gameplay/gametype/game_type_starts.h"
#include "gameplay/players/clips/appearance_feeds.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/match_frame_hooks.h"
#include "gameplay/teamai/team_ai_save.h"
#include "league/game_mode/season/living_season.h"
#include "presentation/overlay/sequence_screen.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/unlocks.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/screen_transition.h"
#include "stats/ranking/leader_tables.h"

namespace match_services_local {

int32_t Zero() { return 0; }
int32_t One() { return 1; }
int32_t ZeroOf(int32_t) { return 0; }
int32_t ZeroOf2(int32_t, int32_t) { return 0; }

// A network device serves the game's files; else the "DVD:" device answers.
int32_t GameMediaPresent() {
  KZFILE& files = File_GetFileSystem();
  if (files.FindDevice(FILEINFOCACHEDEVICE_NETWORK_DEVICE_HASH)) return 1;
  KZFILEDEVICE* dvd = files.FindDevice("DVD:"_kzhash);
  return dvd ? dvd->IsDevicePresent() : 1;
}

MATCH_SERVICES MakeEmptyWorld() {
  MATCH_SERVICES w{};
  w.play_type = &Zero;
  w.set_play_type = [](int32_t) {};
  w.play_type_option = &Zero;
  w.play_variant = &Zero;
  w.variant_size = &Zero;
  w.league_mode = &Zero;
  w.is_local_variant2 = &Zero;
  w.is_override_enabled = &Zero;
  w.override_team = [](int32_t) -> const TEAMDATA* { return nullptr; };
  w.local_option = &ZeroOf;
  w.career_option = &Zero;
  w.career_flag_b = &Zero;
  w.user_side = &ZeroOf;
  w.side_option = &ZeroOf2;
  w.is_online_game = &Zero;
  w.is_fatigue_carry_over = &Zero;
  w.is_living_season_game = &GameMode_IsLivingSeasonGame;
  w.match_setting = &ZeroOf;
  w.set_match_setting = [](int32_t, int32_t) {};
  w.is_settings_changed = &Zero;
  w.clear_settings_changed = [] {};
  w.rule_value = &ZeroOf;
  w.set_rule_value = [](int32_t, int32_t) {};
  w.detail_level = &One;
  w.menu_setting = &Zero;
  w.home_model_count = &Zero;
  w.away_model_count = &Zero;
  w.venue_word12 = &Zero;
  w.is_crowd_excited = &Zero;
  w.run_pending_match_action = [](float) -> int32_t { return 0; };
  // The league has no stamina accessors yet (RosterRecord_GetStamina and
  // RosterRecord_SetStamina): the carried fatigue has nothing to lower.
  w.stamina = [](const PLAYERDATA*) -> int32_t { return 0; };
  w.set_stamina = [](PLAYERDATA*, int32_t) {};
  w.player_team = [](const PLAYERDATA*) -> const TEAMDATA* { return nullptr; };
  w.historic_team = [](const PLAYERDATA*) -> const TEAMDATA* { return nullptr; };
  w.historic_player_count = &Zero;
  w.apply_staff_to_row = [](PLAYERDATA*, const COACHDATA*) {};
  w.game_type_rule_bit = &ZeroOf2;
  w.is_drill_running = &Zero;
  w.is_teaser_bound = &Zero;
  w.is_teaser_active = &Zero;
  w.is_reel_maker_busy = &Zero;
  w.is_capture_list_running = &Zero;
  w.historic_game_value = &Zero;
  w.is_event_page_active = &Zero;
  w.is_demonstration_running = &Zero;
  w.is_waiting_for_peers = &Zero;
  w.is_dynamic_goals_holding = &Zero;
  w.is_transition_pending = &Zero;
  w.is_look_active = &Zero;
  w.largest_free_block = []() -> uint32_t { return 0; };
  w.history_size = []() -> uint32_t { return 0; };
  w.is_pause_requested = &Zero;
  w.is_input_held = [](int32_t) -> int32_t { return 1; };
  w.drill_user_mask = []() -> uint32_t { return 0; };
  w.last_active_slot = []() -> int32_t { return -1; };
  w.is_slot_in_match = &ZeroOf;
  w.input_pressed = [](int32_t) -> uint32_t { return 0; };
  w.is_input_allowed = &One;
  w.autosave_queue_count = &Zero;
  w.test_franchise_play_types = &Zero;
  w.online_franchise = &Zero;
  w.period_word = &Zero;
  w.close_loading_screen = &One;
  w.is_quitting = &Zero;
  w.is_game_media_present = &GameMediaPresent;
  w.find_backdrop = [](uint32_t) -> MATCH_BACKDROP_SCENE* { return nullptr; };
  w.call = nullptr;
  return w;
}

// The fixed-list calls whose subsystems exist: each name runs its own
// function, whatever the services' catch-all call does with the rest.
struct BOUND_CALL {
  const char* name;
  void (*call)();
  void (*timed)(float seconds);
  void (*with)(int32_t argument);
};
constexpr BOUND_CALL BOUND_CALLS[] = {
    {"Anim_UnloadAnimationPackage", &Anim_UnloadAnimationPackage, nullptr, nullptr},
    {"Controller_StartMatchInput", &Controller_StartMatchInput, nullptr, nullptr},
    {"Controller_UpdateUserInput", nullptr, &Controller_UpdateUserInput, nullptr},
    {"GameMode_RestoreSettings", &GameMode_RestoreSettings, nullptr, nullptr},
    // The league's end-of-match handler of play types 1, 2 and 8: by the
    // match state it records the finished match.
    {"GameMode_EndExhibitionMatch", &GameMode_OnMatchEnded, nullptr, nullptr},
    {"GameMode_SelectHomeUniform", nullptr, nullptr,
     [](int32_t flags) { GameMode_SelectHomeUniform(static_cast<uint32_t>(flags)); }},
    {"GameMode_SelectAwayUniform", nullptr, nullptr,
     [](int32_t flags) { GameMode_SelectAwayUniform(static_cast<uint32_t>(flags)); }},
    {"GameType_ResetSituationGoals", [] { GameType_ResetSituationGoals(); }, nullptr, nullptr},
    // A match entered without a game type (no front end built one) runs as
    // a normal game with the settings' rules.
    {"GameType_StartAndRestore",
     [] {
       if (!GameType_GetCurrent()) GameType_StartSettingsGame();
       GameType_StartAndRestore();
     },
     nullptr, nullptr},
    {"GameType_DestroyCurrent", &GameType_DestroyCurrent, nullptr, nullptr},
    {"GameType_ClearDunkContestActive", &GameType_ClearDunkContestActive, nullptr, nullptr},
    {"GameType_ReleaseRackScenes", &GameType_ReleaseRackScenes, nullptr, nullptr},
    // The three-point racks' palettes: stage 0 applies, stage 1 submits.
    {"GameType_StepRackStage", nullptr, nullptr, [](int32_t stage) { GameType_StepRackStage(stage); }},
    {"GameType_ResetTimeoutRules", &GameType_ResetTimeoutRules, nullptr, nullptr},
    {"GameType_ResetModeState",
     [] {
       if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->ResetModeState();
     },
     nullptr, nullptr},
    {"GameType_SaveSnapshot", &GameType_SaveSnapshot, nullptr, nullptr},
    {"Gfx_ApplyFullScreenEffects", &Gfx_ApplyFullScreenEffects, nullptr, nullptr},
    {"Gfx_BeginFullScreenEffects", nullptr, nullptr, &Gfx_BeginFullScreenEffects},
    {"Gfx_InitScreenTransitions", [] { Gfx_InitScreenTransitions(); }, nullptr, nullptr},
    {"Gfx_ShutdownScreenTransitions", &Gfx_ShutdownScreenTransitions, nullptr, nullptr},
    {"Gfx_UpdateScreenTransition", nullptr, &Gfx_UpdateScreenTransition, nullptr},
    {"Gfx_DrawScreenTransition", &Gfx_DrawScreenTransition, nullptr, nullptr},
    // The full-screen look layer is the deferred look, drawn once its frame
    // deferred it.
    {"Gfx_DrawFullScreenLook", &Gfx_ApplyDeferredLook, nullptr, nullptr},
    // The gameplay markers: play art, the dunk contest's prompts, the
    // contest prompt, the three-point meters and the HORSE aim.
    {"Player_DrawGameplayMarkers", &Player_DrawGameplayMarkers, nullptr, nullptr},
    // The game type's overlay: a coached practice lesson's screen.
    {"Overlay_StartGameTypeOverlay", &Overlay_StartGameTypeOverlay, nullptr, nullptr},
    {"Overlay_UpdateGameTypeOverlay", nullptr, &Overlay_UpdateGameTypeOverlay, nullptr},
    {"Overlay_EndGameTypeOverlay", &Overlay_EndGameTypeOverlay, nullptr, nullptr},
    {"Player_StartGame", nullptr, nullptr, &Player_StartGame},
    {"Player_StepGameFrame", nullptr, &Player_StepGameFrame, nullptr},
    {"Rules_RunMatchFrameHooks", &Rules_RunMatchFrameHooks, nullptr, nullptr},
    // The leader tables: cleared on entering the match screen, filled in
    // each match frame's spare time.
    {"Stats_EnsureLeaderTables", &Stats_EnsureLeaderTables, nullptr, nullptr},
    {"Stats_UpdateRankingTables", &Stats_UpdateRankingTables, nullptr, nullptr},
    {"Ball_EndGameplay", nullptr, nullptr, &Ball_EndGameplay},
    // The team AI's match start: the saved in-game state is read back when
    // the resume option is set, and the resume buffer cleared.
    {"TeamAI_ResetMatch", [] { TeamAI_RestoreSavedStateAtStart(); }, nullptr, nullptr},
};

// A match frame asks for names here dozens of times: they are found by
// their hash in a table a quarter full, which holds the first entry of each
// name, as a scan in order would find it.
constexpr uint32_t kBoundSlots = 256;
constexpr uint32_t kBoundCount = sizeof BOUND_CALLS / sizeof BOUND_CALLS[0];
static_assert(kBoundCount * 4 <= kBoundSlots, "a quarter full at most");

struct BOUND_INDEX {
  int16_t entry[kBoundSlots];  // -1: empty
};

// The first sixteen characters, one step of the hash: names that share
// them only probe further.
uint32_t BoundSlot(const char* name) { return Util_HashString(name, 16) & (kBoundSlots - 1); }

BOUND_INDEX MakeBoundIndex() {
  BOUND_INDEX index;
  for (int16_t& e : index.entry) e = -1;
  for (uint32_t i = 0; i < kBoundCount; ++i) {
    uint32_t s = BoundSlot(BOUND_CALLS[i].name);
    for (; index.entry[s] >= 0; s = (s + 1) & (kBoundSlots - 1))
      if (std::strcmp(BOUND_CALLS[index.entry[s]].name, BOUND_CALLS[i].name) == 0) break;
    if (index.entry[s] < 0) index.entry[s] = static_cast<int16_t>(i);
  }
  return index;
}

const BOUND_CALL* LookUpBound(const char* name) {
  static const BOUND_INDEX index = MakeBoundIndex();
  for (uint32_t s = BoundSlot(name); index.entry[s] >= 0; s = (s + 1) & (kBoundSlots - 1))
    if (std::strcmp(BOUND_CALLS[index.entry[s]].name, name) == 0) return &BOUND_CALLS[index.entry[s]];
  return nullptr;
}

// The frame passes the same two hundred or so literals every frame: each
// address keeps its last answer with a copy of the text it was given, so a
// changed text behind a reused address is looked up again. Two addresses a
// set, the older replaced; longer names are not kept. Main thread, as the
// calls are.
constexpr uint32_t kMemoSetBits = 9;
constexpr size_t kMemoText = 40;
struct BOUND_MEMO {
  const char* name;
  const BOUND_CALL* bound;
  char text[kMemoText];
};
struct BOUND_MEMO_SET {
  BOUND_MEMO ways[2];
  uint32_t older;
};
BOUND_MEMO_SET memo_sets[1u << kMemoSetBits] = {};

const BOUND_CALL* FindBound(const char* name) {
  const uint64_t address = reinterpret_cast<uintptr_t>(name);
  BOUND_MEMO_SET& set = memo_sets[(address * 0x9E3779B97F4A7C15ull) >> (64 - kMemoSetBits)];
  for (uint32_t w = 0; w < 2; ++w) {
    const BOUND_MEMO& m = set.ways[w];
    if (m.name == name && std::strcmp(m.text, name) == 0) {
      set.older = 1 - w;
      return m.bound;
    }
  }
  const BOUND_CALL* bound = LookUpBound(name);
  const size_t length = std::strlen(name);
  if (length < kMemoText) {
    BOUND_MEMO& m = set.ways[set.older];
    m.name = name;
    m.bound = bound;
    std::memcpy(m.text, name, length + 1);
    set.older = 1 - set.older;
  }
  return bound;
}

MATCH_SERVICES g_services = MakeEmptyWorld();
void (*g_trace)(const char*) = nullptr;

}  // namespace match_services_local

MATCH_SERVICES Match_EmptyWorld() { return match_services_local::MakeEmptyWorld(); }

void Match_SetServices(const MATCH_SERVICES* services) {
  match_services_local::g_services = services ? *services : match_services_local::MakeEmptyWorld();
}
const MATCH_SERVICES& Match_GetServices() { return match_services_local::g_services; }

const MATCH_SERVICES& Match_Services() { return match_services_local::g_services; }

void Match_Call(const char* name) {
  namespace L = match_services_local;
  if (L::g_trace) L::g_trace(name);
  const L::BOUND_CALL* bound = L::FindBound(name);
  if (bound && bound->call) {
    bound->call();
    return;
  }
  if (L::g_services.call) L::g_services.call(name);
}

// The call's text is written only for the trace or the world's handler: a
// bound call takes the argument itself.
void Match_CallTimed(const char* name, float seconds) {
  namespace L = match_services_local;
  char text[96];
  const auto write = [&] { std::snprintf(text, sizeof text, "%s(%g)", name, static_cast<double>(seconds)); };
  if (L::g_trace) {
    write();
    L::g_trace(text);
  }
  const L::BOUND_CALL* bound = L::FindBound(name);
  if (bound && bound->timed) {
    bound->timed(seconds);
    return;
  }
  if (!L::g_services.call) return;
  if (!L::g_trace) write();
  L::g_services.call(text);
}

void Match_CallWith(const char* name, int32_t argument) {
  namespace L = match_services_local;
  char text[96];
  const auto write = [&] { std::snprintf(text, sizeof text, "%s(%d)", name, static_cast<int>(argument)); };
  if (L::g_trace) {
    write();
    L::g_trace(text);
  }
  const L::BOUND_CALL* bound = L::FindBound(name);
  if (bound && bound->with) {
    bound->with(argument);
    return;
  }
  if (!L::g_services.call) return;
  if (!L::g_trace) write();
  L::g_services.call(text);
}

void Match_SetTrace(void (*trace)(const char* name)) { match_services_local::g_trace = trace; }
