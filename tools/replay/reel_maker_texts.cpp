/*
 * Pairs the reel maker's text ids with their English words in one flat list. The tables hold words
 * only: a word's position in its table is the row number from which a Replay_Get function works
 * out its id. Texts whose ids are plain numbers, and three camera names, come from a fixed list
 * added at the end. The list carries pointers, not copies, so the words behind them are literals
 * or strings kept for the whole process.
 */
#include "tools/replay/reel_maker_texts.h"

#include <iterator>
#include <string>

#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_events.h"

namespace reel_maker_texts {

namespace {

// The position here is the tool number handed to Replay_GetToolNameText, so inserting or
// reordering a name moves the later ones to other tools' ids.
constexpr const char16_t* kTools[] = {u"Play / Pause", u"Add Clip", u"Caption",     u"Sound Effect",
                                      u"Camera",       u"Speed",    u"Pause",       u"Select Part",
                                      u"Overlay",      u"Fade",     u"Save / Export"};
// Help lines 0..10 are the tools'; the pages set the rest.
constexpr const char16_t* kHelp[REEL_HELP_TEXTS] = {
    u"Play or pause the reel",
    u"Add a clip from a saved replay of this game",
    u"Place a caption on the screen",
    u"Play a sound effect",
    u"Choose the camera from here on",
    u"Change the speed from here on",
    u"Hold the picture for a moment",
    u"Select a part of this clip",
    u"Show an overlay",
    u"Fade the picture to a colour and back",
    u"Save the reel or export it",
    u"", u"",
    u"Mark the start of the part",
    u"Mark the end of the part",
    u"Choose what to do with the part",
    u"Choose the fade's colour",
    u"Set the fade's length",
    u"Choose the caption's style",
    u"Set how long the caption shows",
    u"Set the caption's size",
    u"Move the caption, then accept",
    u"Choose a sound effect",
    u"Choose a camera",
    u"Move the camera freely",
    u"Set the speed",
    u"Set the pause's length",
    u"Choose an overlay",
    u"",
    u"Stop the export? Accept stops, back goes on"};
// The second six are not in the order of the first six: Blue is row 0 but Blue II is row 11. Keep
// each name on its own row.
constexpr const char16_t* kCaptions[] = {u"Blue",   u"Black",  u"Gold",    u"Purple", u"Silver",  u"Green",
                                         u"Black II", u"Silver II", u"Green II", u"Purple II", u"Gold II", u"Blue II"};
// The count of these names is also the step at which SoundNames starts repeating, so adding one
// renames the rows after it as well.
constexpr const char16_t* kSounds[] = {u"Swish", u"Rim",   u"Crowd",   u"Whistle", u"Horn",    u"Bounce",
                                       u"Clap",  u"Cheer", u"Boo",     u"Drum",    u"Chime",   u"Buzzer",
                                       u"Sneaker squeak"};
constexpr const char16_t* kOverlays[] = {u"Score line", u"Player card", u"Home colours", u"Away colours",
                                         u"Both teams"};
constexpr const char16_t* kFades[] = {u"Black", u"White", u"Dark red", u"Dark blue"};
constexpr const char16_t* kSides[] = {u"This side", u"Other side"};

// The 78 rows name the made-up sound set's cues, repeated with a number
// past its end; built once, kept for the process.
const std::vector<std::u16string>& SoundNames() {
  // The lambda runs on the first call only. The vector is const from then on, so its strings stay
  // put and pointers to their characters remain good.
  static const std::vector<std::u16string> names = [] {
    std::vector<std::u16string> v;
    const int32_t n = static_cast<int32_t>(std::size(kSounds));
    for (int32_t row = 0; row < REEL_SOUND_COUNT; ++row) {
      // With 13 cues, row 12 is "Sneaker squeak", row 13 comes round to "Swish 2" and row 77 ends
      // the list as "Sneaker squeak 6" (77 / 13 + 1).
      std::u16string name = kSounds[row % n];
      // The first round keeps its plain names. The suffix is a space and decimal digits, so
      // widening it one char at a time gives correct UTF-16.
      if (row >= n)
        for (char c : " " + std::to_string(row / n + 1)) name += static_cast<char16_t>(c);
      v.push_back(name);
    }
    return v;
  }();
  return names;
}

}  // namespace

// Makes a new list on each call, in the order tools, help, captions, sounds, overlays, fades,
// sides, fixed texts. Nothing here looks for an id that occurs twice, so a new text needs an id of
// its own.
std::vector<TEXT> ReelMakerContent_Texts() {
  std::vector<TEXT> out;
  for (int32_t t = 0; t < static_cast<int32_t>(std::size(kTools)); ++t) out.push_back({Replay_GetToolNameText(t), kTools[t]});
  // Empty help lines (11, 12 and 28) get no entry at all rather than an empty text. The test reads
  // the first character, so every slot of kHelp must hold a string: a slot left out of the table
  // would be a null pointer.
  for (int32_t h = 0; h < REEL_HELP_TEXTS; ++h)
    if (kHelp[h][0]) out.push_back({Replay_GetHelpText(h), kHelp[h]});
  for (int32_t r = 0; r < static_cast<int32_t>(std::size(kCaptions)); ++r)
    out.push_back({Replay_GetReelMakerText("CAPTION", r), kCaptions[r]});
  // The pointer is taken from the kept vector that SoundNames returns by reference. Taken from a
  // local copy, it would dangle once this function returned.
  for (int32_t r = 0; r < REEL_SOUND_COUNT; ++r)
    out.push_back({Replay_GetReelMakerText("SOUND", r), SoundNames()[static_cast<size_t>(r)].c_str()});
  for (int32_t r = 0; r < static_cast<int32_t>(std::size(kOverlays)); ++r)
    out.push_back({Replay_GetReelMakerText("OVERLAY", r), kOverlays[r]});
  for (int32_t r = 0; r < static_cast<int32_t>(std::size(kFades)); ++r)
    out.push_back({Replay_GetReelMakerText("FADE", r), kFades[r]});
  for (int32_t r = 0; r < static_cast<int32_t>(std::size(kSides)); ++r)
    out.push_back({Replay_GetReelMakerText("SIDE", r), kSides[r]});
  // Filled once and then copied into each call's list. The ids are written out here because these
  // texts belong to no numbered table, and the same words may stand under two ids, as "Cancel"
  // does. The parts in braces are places for values to be filled in, so a rewording has to keep
  // them exactly.
  static const TEXT kFixed[] = {
      // Cameras with names of their own; the pickers' titles and labels.
      {Replay_GetCameraChoiceText(0), u"Follow camera"},
      {Replay_GetCameraChoiceText(1), u"Player camera"},
      {Replay_GetCameraChoiceText(2), u"Player close-up"},
      {0x7FB30933u, u"Captions"}, {0x7164D084u, u"Sound Effects"}, {0x859C7C1Au, u"Cameras"},
      {0x94BADCB2u, u"Overlays"}, {0x68D03844u, u"Fade Colours"},
      {0x0110FDFFu, u"Pause"}, {0xF2712679u, u"Play"},
      {0x6A1B501Au, u"Pause length"}, {0xF810CC8Fu, u"Caption time"}, {0xC0DF8C1Eu, u"Caption size"},
      {0x52D92FCBu, u"Fade length"}, {0xF0D1E12Bu, u"Speed"},
      // An overlay picker row: its player's name through the player token.
      {0x1648B895u, u"{0:REELMAKER:PICKED_PLAYER_DPDIIMC:NAME:FIRST_LAST}"},
      // The status line's formats.
      {0xD05CC4AFu, u"{0}"}, {0x681581CAu, u"{0}"}, {0xB22F76EBu, u"{0}"},
      {0x9B751872u, u"{0} MB"}, {0x54EA3731u, u"{0} bytes"}, {0xC23B116Eu, u"{0} KB"},
      // Messages and questions.
      // Shown as the opening picker first comes up while the reel is empty.
      {0x2F583FC7u, u"Your reel has no clips yet: choose a saved replay to start it."},
      {0x31F64BD5u, u"There is not enough memory for the reel maker."},
      {0x7B9FF76Fu, u"Only the player who opened the reel maker can do that."},
      {0x7E9A723Du, u"The reel holds as many clips as it can."},
      {0x673A7E73u, u"There is not enough room left for another clip."},
      {0x094F1723u, u"The replay is too long: mark the part to keep."},
      {0x6691FFEAu, u"The part is too long for the room left."},
      {0x0A156607u, u"Add this part to the reel?"},
      {0x6257C070u, u"Delete this clip?"},
      {0x4B3C5A8Cu, u"Delete this replayed part?"},
      {0x53B9250Cu, u"Delete this event?"},
      {0xF37698DFu, u"A clip with replayed parts cannot be trimmed."},
      {0x49B5A4DEu, u"Trim the clip to the selection?"},
      {0x8FF4FCD3u, u"Mark the start and the end of the part."},
      {0xD19B4999u, u"Only reels of 30 seconds or less can be shared."},
      {0x0D1BE1A4u, u"Leave the reel maker?"},
      {0xA99C8E6Bu, u"Save the reel"}, {0x22CD726Eu, u"Export TGA frames"},
      {0xC22EE4C1u, u"Export JPEG frames"}, {0x98285C15u, u"Cancel"},
      {0xFCE03B39u, u"Photo"}, {0xF17D87BFu, u"Keep as a snapshot"}, {0xB6FE779Eu, u"Save to the computer"},
      {0x1C342CA9u, u"Leave photo mode"}, {0xE6CF0B06u, u"Cancel"},
  };
  // Copies the pairs only; the texts themselves stay shared between the lists of all calls.
  out.insert(out.end(), std::begin(kFixed), std::end(kFixed));
  return out;
}

}  // namespace reel_maker_texts
