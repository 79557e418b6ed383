// The crowd's sound as the program runs it: the game's excitement, side,
// period and states; the eight loops on the crowd bus handed to the audio
// layer's loop set; one-shots played from the resident sound records into
// a small pool of sound handles whose ends come back to the crowd.
#include "shell/main/run/crowd_services.h"

#include "audio/crowd/crowd_loop.h"
#include "audio/crowd/crowd_loop_set.h"
#include "audio/crowd/crowd_momentum.h"
#include "audio/mix/mix_buses.h"
#include "audio/resident/resident_sounds.h"
#include "audio/sound/sound_handle.h"
#include "audio/system/audio_core.h"
#include "engine/math/random.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "audio/speech/commentary_player.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/speech_lookup.h"
#include "presentation/overlay/clipboard/coach_settings_panels.h"
#include "presentation/overlay/presentation_subjects.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "presentation/replay/director_events.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_queries.h"
#include "presentation/overlay/presentation_gate.h"
#include "render/playermodel/match_player.h"
#include "shell/match/match_records.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "script/bind/script_bind.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/history/arena_records.h"
#include "presentation/arena/audio/crowd_cues.h"
#include "presentation/arena/audio/commentary_listener.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "presentation/arena/audio/public_address.h"
#include "presentation/arena/audio/speech_schedule.h"
#include "presentation/arena/audio/venue_ambience.h"
#include "presentation/arena/crowd/attendance.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_screen.h"

namespace crowd_sound_services_local {

// At most 16 records of two voices play at once.
SOUND_HANDLE handles[2 * ARENA_CROWD_ONE_SHOTS];
int32_t used[2 * ARENA_CROWD_ONE_SHOTS];

int32_t Slot(const SOUND_HANDLE* h) {
  const int32_t i = int32_t(h - handles);
  return i >= 0 && i < 2 * ARENA_CROWD_ONE_SHOTS ? i : -1;
}

void OnEnd(void*, SOUND_HANDLE* h) {
  const int32_t i = Slot(h);
  if (i < 0 || !used[i]) return;
  used[i] = 0;
  h->playing = 0;
  Arena_OnCrowdOneShotEnded(h);
}

AUDIO_RESIDENT_SOUND* Playable(int32_t bank) {
  AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(bank);
  return r && r->state == 1 && r->sound.data ? r : nullptr;
}

CROWD_VOICE Play(int32_t bank, int32_t, int32_t) {
  AUDIO_RESIDENT_SOUND* r = Playable(bank);
  if (!r) return nullptr;
  for (int32_t i = 0; i < 2 * ARENA_CROWD_ONE_SHOTS; ++i) {
    if (used[i]) continue;
    handles[i] = SOUND_HANDLE{};
    used[i] = 1;
    if (!Audio_StartResidentVoice(r, 0.0f, 0.5f, 1.0f, 0.0f, &handles[i], &OnEnd, nullptr, -1)) {
      used[i] = 0;
      return nullptr;
    }
    return &handles[i];
  }
  return nullptr;
}

void Stop(CROWD_VOICE v) {
  auto* h = static_cast<SOUND_HANDLE*>(v);
  const int32_t i = Slot(h);
  if (i < 0 || !used[i]) return;
  if (h->voice) Audio_StopVoiceHandle(h->voice);
  // A voice that reported no end is ended here.
  if (used[i]) OnEnd(nullptr, h);
}

// A missed shot's restart draws from the game's generator (a chance early
// in the first period and late in the fourth): only made shots are heard,
// so that play stays as it was.
void OnDirectorEvent(int32_t, const DIRECTOR_EVENT* event) {
  if (event && event->id == DIRECTOR_EVENT_MADE_SHOT) Actor_OnIntensityEvent(DIRECTOR_EVENT_MADE_SHOT);
}
DIRECTOR_EVENT_LISTENER intensity_listener{};

int32_t HomeOnOffence() {
  const RULES_STATE* r = Rules_GetState();
  return r && r->offence && r->offence == Player_GetTeamGameRecord(0) ? 1 : 0;
}

}  // namespace crowd_sound_services_local
namespace CSSL = crowd_sound_services_local;

void Main_RegisterCrowdIntensityListener() {
  // Not cleared first: a listener still on the list keeps its link.
  CSSL::intensity_listener.callback = &CSSL::OnDirectorEvent;
  Presentation_AddDirectorEventListener(&CSSL::intensity_listener);
}

void Main_InstallCrowdSoundServices() {
  ARENA_CROWD_SOUND_SERVICES s{};
  s.excitement = &Audio_GetCrowdExcitement;
  s.excitement_curved = [] { return Actor_GetShapedIntensity(0); };
  s.momentum = &Audio_GetMomentum;
  // The surge window is the intensity's possession swell, open for its two
  // seconds.
  s.surge_window_open = &Actor_IsSwellActive;
  s.period = &Actor_GetPeriod;
  s.period_progress = &Actor_GetPeriodFractionElapsed;
  s.crowd_level = &Arena_GetCrowdLevel;
  s.home_on_offence = &CSSL::HomeOnOffence;
  s.game_state = &GameType_GetCurrentStateId;
  s.gameplay_time = &GameTimer_GetRootSeconds;
  s.in_match = &Main_GetActiveMatch;
  s.play_type = &GameMode_GetPlayType;
  s.override_enabled = &GameMode_IsOverrideEnabled;
  s.pa_chant_playing = &Arena_IsPAChantPlaying;
  s.is_playoffs = &GameMode_IsPlayoffs;
  s.create_loop = [](int32_t, const char16_t* name, int32_t) -> CROWD_LOOP* {
    return new CROWD_LOOP_STEREOEVENT(Audio_GetCrowdBus(), name);
  };
  s.register_loops = &Audio_StartCrowdLoops;
  s.release_loops = &Audio_StopCrowdLoops;
  s.update_loops = &Audio_UpdateCrowdLoops;
  s.bank_loaded = [](int32_t bank) { return CSSL::Playable(bank) ? 1 : 0; };
  s.prepare_bank = [](int32_t bank, int32_t, int32_t* choice, int32_t* variant) {
    AUDIO_RESIDENT_SOUND* r = CSSL::Playable(bank);
    if (!r) return 0;
    *choice = r->sound.current_variation;
    *variant = r->sound.previous_variation;
    return 1;
  };
  s.play_voice = &CSSL::Play;
  s.stop_voice = &CSSL::Stop;
  s.set_voice_level = [](CROWD_VOICE v, int32_t, float volume, int32_t, float) {
    Audio_SetHandleVolume(static_cast<SOUND_HANDLE*>(v), volume);
  };
  s.output_channels = [] { return 1; };
  s.random = [] { return uint32_t(Util_GetRandomGenerator().Next()); };
  // The rules' audio fade is the crowd fader's: a negative start keeps the
  // current level, and a fade to the level it has changes nothing.
  s.fade_global = &Audio_SetCrowdFader;
  Arena_SetCrowdSoundServices(&s);

  CROWD_CUE_SERVICES cues{};
  cues.excitement = &Audio_GetCrowdExcitement;
  cues.momentum = &Audio_GetMomentum;
  cues.play_type = &GameMode_GetPlayType;
  cues.random = [] { return uint32_t(Util_GetRandomGenerator().Next()); };
  Arena_SetCrowdCueServices(&cues);

  ARENA_PA_SERVICES pa{};
  pa.play_type = &GameMode_GetPlayType;
  pa.game_state = &GameType_GetCurrentStateId;
  pa.play_type_option = &GameMode_GetPlayTypeOption;
  // A subject's class (players 0 and 1, teams 2) and the player it names;
  // a player's jersey number and name variant bits from his record.
  pa.subject_category = &Overlay_GetSubjectKind;
  pa.subject_player = [](int32_t subject) -> const void* {
    const int32_t kind = Overlay_GetSubjectKind(subject);
    return kind == 0 || kind == 1 ? Overlay_GetSubjectObject(subject) : nullptr;
  };
  pa.player_jersey = [](const void* player) { return RosterRecord_ReadField(player, PLAYERDATA_JERSEY_NUMBER); };
  pa.player_variant_bits = [](const void* player) { return RosterRecord_ReadField(player, PLAYERDATA_PA_VARIANT); };
  pa.random = [] { return uint32_t(Util_GetRandomGenerator().Next()); };
  // The scorer's callout finds him among the match players (each record
  // begins with his row) by the 16-bit id of his row.
  pa.player_by_id = [](uint16_t id) -> const void* {
    for (const MATCH_PLAYER* m = Main_GetFirstGamePlayer(0); m; m = Main_GetNextGamePlayer(m))
      if (uint16_t(RosterRecord_ReadField(&m->row, PLAYERDATA_UNIQUE_ID)) == id) return &m->row;
    return nullptr;
  };
  pa.presentation_blocked = &Overlay_IsPresentationBlocked;
  // One line of the program's report per speech request, with its line.
  pa.report_request = [](const char* text) { Main_Report("%s", text); };
  Arena_SetPAServices(&pa);
  // And one per line a commentary request asks the speech voices for.
  Audio_SetCommentaryReport([](const char* text) { Main_Report("%s", text); });

  ARENA_SPEECH_SERVICES speech{};
  speech.play_type = &GameMode_GetPlayType;
  speech.play_type_option = &GameMode_GetPlayTypeOption;
  speech.drill_flag_set = &CourtEval_IsDrillFlagSet;
  Arena_SetSpeechServices(&speech);

  VENUE_AMBIENCE_SERVICES ambience{};
  ambience.play_type = &GameMode_GetPlayType;
  ambience.league_mode = &GameMode_GetLeagueMode;
  ambience.bank_entry_count = &Arena_GetLoadedAmbienceBankEntryCount;
  ambience.local_option_e_one = &GameMode_IsLocalOptionEOne;
  // The venue word: its id in bits 0-10, the ambience index and the kind above.
  ambience.venue_word = [](uint32_t* word) {
    const STADIUMDATA* venue = GameMode_GetVenue();
    if (!venue) return 0;
    *word = venue->word48;
    return 1;
  };
  Arena_SetVenueAmbienceServices(&ambience);

  // The commentary listener: game events by code with the director event
  // as their payload, the replay history's searches, the coach settings
  // panels and commentary lookup 0.
  COMMENTARY_LISTENER_SERVICES listener{};
  listener.raise_game_event = [](int32_t code, const DIRECTOR_EVENT* event) {
    ScriptBind_RaiseEventForNode(code, event);
  };
  listener.game_clock = &Rules_GetGameClock;
  listener.find_older_in_possession = [](const DIRECTOR_EVENT* node, int32_t id) -> const DIRECTOR_EVENT* {
    return Replay_FindOlderEventInPossession(node, id);
  };
  listener.find_in_possession = [](int32_t id) -> const DIRECTOR_EVENT* { return Replay_FindEventInPossession(id); };
  listener.side_coach_settings_changed = &Overlay_HaveSideCoachSettingsChanged;
  listener.has_line = [](int32_t line, int32_t number, int32_t variant) {
    return Audio_HasCommentaryLine(0, line, number, variant);
  };
  // The made shot's scorer (the second player of its payload), his flag
  // word's two bits at bit 10 (the PA's name variant bits; the match copy
  // of an away player has them set, so the PA calls home scorers) and his
  // id.
  listener.presentation_blocked = &Overlay_IsPresentationBlocked;
  listener.made_shot_player = [](const DIRECTOR_EVENT* event) -> const void* {
    return Presentation_GetEventSubject(event);
  };
  listener.player_flags = [](const void* player) {
    return uint32_t(RosterRecord_ReadField(player, PLAYERDATA_PA_VARIANT)) << 10;
  };
  listener.player_id = [](const void* player) { return uint32_t(RosterRecord_ReadField(player, PLAYERDATA_UNIQUE_ID)); };
  listener.play_player_callout = &Audio_PlayPlayerCallout;
  listener.queue_line = [](int32_t line, int32_t number, int32_t x, int32_t variant, int32_t extra) {
    Audio_QueueCommentaryLine(line, number, x, variant, extra);
  };
  listener.is_sequence_open = &Audio_IsCommentarySequenceOpen;
  listener.open_sequence = &Audio_OpenCommentarySequence;
  listener.close_sequence = &Audio_CloseCommentarySequence;
  // Its choices decide how long the commentary speaks, which holds the
  // flow: the commentary's own generator, the same in every run.
  listener.random = [] { return Audio_SpeechRandom(SPEECH_COMMENTARY_GENERATOR); };
  Arena_SetCommentaryListenerServices(&listener);
}
