// The named-script assembler: turns a script source into the blob that the
// gameplay loads ("namedscripts.dat"): a 32-bit entry count, the entries
// {name hash, command offset}, then the command area, all little-endian.
//
// Source, one item a line ('#' starts a comment):
//   script <name>          an entry: the name's hash at the next command
//   <label>:               a label at the next word of the command area
//   <op> <argument> [operands...] [skip=<n>]
//                          a command {op << 24 | n << 16, argument}; op is a
//                          number 0..32 or a mnemonic (play, play_to_time,
//                          play_to_time_scaled, jump, end, clear_velocity,
//                          launch, scale_velocity, launch_up, jump_if,
//                          jump_if_not, stop_aligning, call, return,
//                          compare, jump_at_basket, launch_to_target,
//                          velocity_by_angle, align_height, align,
//                          or_flags, set_low_flags, clear_flags,
//                          clear_status, set_wait, set_value, read_angle,
//                          set_lock, call_condition, wait_if,
//                          set_low_flags2, wait_skip); each
//                          operand is an inline word: an
//                          integer, f:<float> or @<label> (the label's
//                          command-area offset)
// Numbers take C syntax (0x.., negative values as two's complement).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 1 with the blob in out; 0 with a message "line N: ..." in error (out is
// left as it was) for an unknown op, label or token, a label or script
// defined twice, a script without commands or a blob over 64 KiB.
int ScriptAssembler_Build(const std::string& source, std::vector<uint8_t>* out, std::string* error);
