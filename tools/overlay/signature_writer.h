// The signature package "signatures.iff" of the default data set, made up:
// an autograph animation (tools/flic/flic_writer.h) for each of the first
// few default players, named "signature_%04d" by the player's unique id,
// and the one "signature_dv" that a few ids share. Each item is the
// signature type's raw data: its size and a reference to the FLC bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t SIGNATURE_WRITER_PLAYERS = 12;  // unique ids 1 .. 12
constexpr int32_t SIGNATURE_WRITER_FRAMES = 12;

// The resource names the package holds, in its order.
std::vector<std::string> SignatureWriter_Names();
int SignatureWriter_BuildPackage(std::vector<uint8_t>* out);
