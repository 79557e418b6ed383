/*
 * Connects the street games, sound cues and announcer lines to the audio, overlay, arena, camera
 * and match code by filling function tables. The sound and announcer tables are changed in place
 * through references, while the scoring table is copied, edited and set back. Most entries point
 * straight at a function; the lambdas adapt signatures, mainly turning the void* sequence handles
 * back into their audio type.
 */
#include "shell/main/wiring/street_services.h"

#include <cmath>

#include "audio/announcer/announcer_sequencer.h"
#include "audio/sound/positioned_sounds.h"
#include "camera/core/camera_system.h"
#include "gameplay/coach/announcer_lines.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/gametype/street/street_builders.h"
#include "gameplay/rules/state/scoring_state.h"
#include "presentation/arena/audio/lip_sync.h"
#include "presentation/overlay/presentation_subjects.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"

namespace street_services_local {
// The cast is unchecked, so a handle must be one that open_sequence or begin_sequence returned.
AUDIO_ANNOUNCER_SEQUENCE* Sequence(void* s) { return static_cast<AUDIO_ANNOUNCER_SEQUENCE*>(s); }
}  // namespace street_services_local

namespace SSV = street_services_local;

void Main_InstallStreetServices() {
  // The street event start builds the street game types.
  GameType_SetStreetBuilders(&GameType_GetStreetGameBuilders());

  GAMETYPE_SOUND_SERVICES& sound = GameType_GetSoundServices();
  sound.play = [](uint32_t hash, const GAME_ACTOR* actor, const GAME_BALL* ball, float volume, GAMETYPE_SOUND_END end,
                  void* argument) -> int32_t {
    // The game type's end callbacks take (status, argument): one pair per
    // tracked sound, taken in turn.
    struct END_PAIR {
      GAMETYPE_SOUND_END end;
      void* argument;
    };
    // The pairs are static because the audio layer keeps a pointer to one after this call returns.
    // A pair is overwritten once AUDIO_TRACKED_SOUND_COUNT further plays have come round to it.
    static END_PAIR pairs[AUDIO_TRACKED_SOUND_COUNT];
    static int32_t next = 0;
    END_PAIR* pair = &pairs[next];
    // The turn moves on with every play, even one without an end callback or one that fails to
    // start. With a count of 4, for example, next would run 0, 1, 2, 3, 0.
    next = (next + 1) % AUDIO_TRACKED_SOUND_COUNT;
    *pair = {end, argument};
    // Audio hands back a single pointer, so the pair carries both the callback and its argument;
    // the status passed on is always 0.
    auto ended = [](void* data) {
      const END_PAIR* p = static_cast<END_PAIR*>(data);
      if (p->end) p->end(0, p->argument);
    };
    return Audio_PlaySound(hash, GameType_GetSoundPosition(actor, ball), nullptr, volume, nullptr, nullptr,
                           end ? +ended : nullptr, pair)
               ? 1
               : 0;
  };

  // The listener: a match and the current camera; no replay camera
  // exists yet (replay_listener stays empty).
  sound.is_match_active = [] { return Main_GetActiveMatch() ? 1 : 0; };
  sound.camera_heading = &Camera_GetHeading;

  // The referees' whistle is the game type's whistle cue.
  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  // This changes a local copy, so the whistle takes effect only with the set call below, and the
  // other entries keep their installed values.
  scoring.GameType_PlayWhistle = &GameType_PlayWhistle;
  Rules_SetScoringServices(&scoring);

  GAMETYPE_ANNOUNCER_SERVICES& a = GameType_GetAnnouncerServices();
  a.has_line = &Audio_HasAnnouncerLine;
  a.subject_kind = &Overlay_GetSubjectKind;
  a.subject_object = &Overlay_GetSubjectObject;
  a.subject_value = &Overlay_GetSubjectValue;
  a.subject_record = &Overlay_GetSubjectCoach;
  a.name_line_id = &Audio_GetNameLineId;
  a.home_game_team = &Main_GetHomeGameTeam;
  a.away_game_team = &Main_GetAwayGameTeam;
  a.start_lip_sync = &Arena_StartLipSync;
  a.announcer_on = &Audio_IsAnnouncerOn;
  a.open_sequence = []() -> void* { return Audio_GetOpenAnnouncerSequence(); };
  a.begin_sequence = []() -> void* { return Audio_BeginAnnouncerSequence(); };
  a.set_sequence_hook = [](void* s, int32_t (*hook)(void*, void*), void* context) {
    Audio_SetAnnouncerHook(SSV::Sequence(s), hook, context);
  };
  a.queue_entry = [](void* s, int32_t argument, int32_t id, int32_t x, int32_t y, int32_t z) {
    Audio_QueueAnnouncerEntry(SSV::Sequence(s), argument, id, x, y, z);
  };
  a.play_sequence = [](void* s) { Audio_PlayAnnouncerSequence(SSV::Sequence(s)); };
  a.next_entry = [](const void* s, int32_t* kind, int32_t* bank, int32_t* line) {
    return Audio_GetNextAnnouncerEntry(static_cast<const AUDIO_ANNOUNCER_SEQUENCE*>(s), kind, bank, line);
  };
  a.reset_sequencer = &Audio_ResetAnnouncerSequence;
}
