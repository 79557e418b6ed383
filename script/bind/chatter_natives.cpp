/*
 * Script calls become queued speech lines here: a native works out its subject number where it has
 * one, converts the delay and, in the Ex forms, the balance and a drawn level, then hands the
 * result to an audio service. The Ex forms share QueueEx, while the plain forms call their service
 * directly. Services are optional function pointers tested before use, so without the audio
 * service a line is dropped silently. The installer puts the same six functions into both
 * registries.
 */
#include "script/bind/chatter_natives.h"

#include "engine/math/random.h"
#include "league/records/teams/team_data.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/natives/native_call.h"

namespace chatter_natives_local {

constexpr int32_t kNoSubject = 9999;

const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }

// The player's speech number, or nothing (false) without a player.
bool PlayerNumber(int32_t subject, int32_t* number) {
  // False means there is no player object. A player found while the number service is missing
  // still returns true, with -1, so callers must test the number as well.
  const SCRIPT_SUBJECT_SERVICES& subjects = Script_GetSubjectServices();
  const void* player = subjects.Overlay_GetSubjectObject ? subjects.Overlay_GetSubjectObject(subject) : nullptr;
  if (!player) return false;
  *number = S().Player_GetSpeechNumber ? S().Player_GetSpeechNumber(player) : -1;
  return true;
}

int32_t TeamNumber(int32_t subject) {
  const SCRIPT_SUBJECT_SERVICES& subjects = Script_GetSubjectServices();
  const auto* team =
      static_cast<const TEAMDATA*>(subjects.Overlay_GetSubjectValue ? subjects.Overlay_GetSubjectValue(subject) : nullptr);
  // Without a team the result is -1, and the callers queue the line with it rather than stop.
  return team ? team->team_id : -1;
}

void QueueEx(int32_t subject, int32_t line, int32_t delay_ms, int32_t attempts, float balance, float level_b) {
  if (S().Audio_QueueChatterLineEx)
    S().Audio_QueueChatterLineEx(subject, line, ScriptBind_ChatterDelaySeconds(delay_ms), attempts,
                                 ScriptBind_ChatterBalanceLevel(balance), level_b);
}

template <class F>
SCRIPT_NATIVE_FN N(F f) {
  // The cast drops the signature, so the pointer must be cast back to the function's real type
  // before it is called.
  return reinterpret_cast<SCRIPT_NATIVE_FN>(f);
}

}  // namespace chatter_natives_local

namespace CNL = chatter_natives_local;

float ScriptBind_ChatterDelaySeconds(int32_t delay_ms) { return static_cast<float>(delay_ms) * 0.001f; }
// Not clamped: -1 gives 0, 0 gives 0.5 and 1 gives 1, but 3 would give 2.
float ScriptBind_ChatterBalanceLevel(float balance) { return balance * 0.5f + 0.5f; }

float ScriptBind_DrawChatterLevel(int32_t min_percent, int32_t max_percent) {
  // A maximum below the minimum is raised to it, so 80 and 60 draw exactly 80. With the cap below,
  // 120 and 150 draw exactly 100.
  int32_t hi = max_percent < min_percent ? min_percent : max_percent;
  if (hi >= 100) hi = 100;
  const int32_t lo = min_percent > hi ? hi : min_percent;
  const uint32_t r = static_cast<uint32_t>(Util_GetRandomGenerator().Next());
  // The + 1 makes both ends reachable and keeps the divisor at 1 when they are equal. For 40 to 60
  // with r = 50, 50 % 21 is 8, so the percentage is 48 and the level 0.48.
  const int32_t percent = lo + static_cast<int32_t>(r % static_cast<uint32_t>(hi - lo + 1));
  return static_cast<float>(percent) * 0.01f;
}

void ScriptBind_SayChatterLineEx(int32_t line, int32_t delay_ms, int32_t attempts, float balance, uint8_t min_percent,
                                 uint8_t max_percent) {
  const float level = ScriptBind_DrawChatterLevel(min_percent, max_percent);
  CNL::QueueEx(CNL::kNoSubject, line, delay_ms, attempts, balance, level);
}

void ScriptBind_SayPlayerChatterLineEx(int32_t subject, int32_t line, int32_t delay_ms, int32_t attempts,
                                       float balance, uint8_t min_percent, uint8_t max_percent) {
  // Drawn before the player check, so a call that queues nothing still uses up one number of the
  // generator. Moving it below the return would shift later draws.
  const float level = ScriptBind_DrawChatterLevel(min_percent, max_percent);
  int32_t number = -1;
  if (!CNL::PlayerNumber(subject, &number) || number == -1) return;
  CNL::QueueEx(number, line, delay_ms, attempts, balance, level);
}

void ScriptBind_SayTeamChatterLineEx(int32_t subject, int32_t line, int32_t delay_ms, int32_t attempts, float balance,
                                     uint8_t min_percent, uint8_t max_percent) {
  const float level = ScriptBind_DrawChatterLevel(min_percent, max_percent);
  CNL::QueueEx(CNL::TeamNumber(subject), line, delay_ms, attempts, balance, level);
}

void ScriptBind_SayChatterLine(int32_t line, int32_t extra, int32_t delay_ms, int32_t attempts) {
  if (CNL::S().Audio_QueueChatterLineNoSubject)
    CNL::S().Audio_QueueChatterLineNoSubject(line, extra, ScriptBind_ChatterDelaySeconds(delay_ms), attempts);
}

// The script passes extra before line, but the audio service takes line first; the swap in the
// call is needed.
void ScriptBind_SayPlayerChatterLine(int32_t subject, int32_t extra, int32_t line, int32_t delay_ms, int32_t attempts) {
  int32_t number = -1;
  // Any negative number stops the line here, while the Ex form stops at -1 alone.
  if (!CNL::PlayerNumber(subject, &number) || number < 0) return;
  if (CNL::S().Audio_QueueChatterLine)
    CNL::S().Audio_QueueChatterLine(number, line, extra, ScriptBind_ChatterDelaySeconds(delay_ms), attempts);
}

void ScriptBind_SayTeamChatterLine(int32_t subject, int32_t extra, int32_t line, int32_t delay_ms, int32_t attempts) {
  if (CNL::S().Audio_QueueChatterLine)
    CNL::S().Audio_QueueChatterLine(CNL::TeamNumber(subject), line, extra, ScriptBind_ChatterDelaySeconds(delay_ms),
                                    attempts);
}

void ScriptBind_InstallChatterNatives() {
  using CNL::N;
  // The order fixes the row numbers: the first entry lands on 1407 and 1408, the last on 1412 and
  // 1413.
  const SCRIPT_NATIVE_FN natives[6] = {N(&ScriptBind_SayChatterLineEx),     N(&ScriptBind_SayPlayerChatterLineEx),
                                       N(&ScriptBind_SayTeamChatterLineEx),   N(&ScriptBind_SayChatterLine),
                                       N(&ScriptBind_SayPlayerChatterLine), N(&ScriptBind_SayTeamChatterLine)};
  for (uint32_t i = 0; i < 6; ++i) {
    Script_SetNativeRow(1, 1407 + i, natives[i], nullptr);
    Script_SetNativeRow(0, 1408 + i, natives[i], nullptr);
  }
}
