// Writer of the match's presentation sound sets: "animaudio.iff", a context
// set of eight members "animaudio000.iff".."animaudio007.iff", each holding
// the six players' vocal sounds in both voices ("wooo_p00" .. "yell4_p01",
// short made-up noise shouts, a little higher in every member) as sound
// items and a macro bank named by their upper-case hashes; and
// "pa_audio_set.iff", the public-address set whose one member,
// "pa_audio_999.iff", holds a made-up chime. The same bytes on every run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* PRESENTATION_ANIMATION_SET_FILE = "animaudio.iff";
constexpr const char* PRESENTATION_PA_SET_FILE = "pa_audio_set.iff";
constexpr const char* PRESENTATION_PA_MEMBER_FILE = "pa_audio_999.iff";
constexpr int32_t PRESENTATION_ANIMATION_MEMBERS = 8;

struct PRESENTATION_FILE {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The animation audio set then its members, or empty when a package cannot
// be built.
std::vector<PRESENTATION_FILE> PresentationWriter_AnimationAudio();
// The public-address set then its member.
std::vector<PRESENTATION_FILE> PresentationWriter_PublicAddress();
// The vocal sound names of a member, "wooo_p00" first.
std::vector<std::string> PresentationWriter_VocalNames();
