// Writer of stored scene expressions: the 16-byte header, the instructions
// with their operand slots (operation and external variable names as name
// hashes, locals as self-relative offsets), the terminator and the locals
// block, as a scene package carries a program before binding.
//
// Instructions are named by their index in the description. By default an
// instruction runs on to the next one and sends its result to the
// terminator's slot, so a program is its last instruction's value.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct EXPRESSION_WRITER_OP {
  std::string operation;         // lower-case name ("add", "smoothstep" is stored as its hash)
  std::vector<double> operands;  // the stored slot values
  int32_t local = -1;            // the local record whose double is the variable
  std::string external;          // or the host's variable by name
  uint32_t operation_hash = 0;   // stored in place of the operation's name hash when not 0
  uint32_t external_hash = 0;    // the host's variable by its hash
  int32_t next = -1;             // instruction run next; -1 the following one, the terminator after the last
  int32_t result_op = -1;        // instruction whose slot takes the result; -1 the terminator
  int32_t result_slot = 0;
  // The two next targets of "bneqz"/"beqz" (taken, not taken), packed into
  // operand 1 (which the description must provide).
  int32_t branch_taken = -1;
  int32_t branch_other = -1;
};

struct EXPRESSION_DESCRIPTION {
  std::vector<EXPRESSION_WRITER_OP> ops;
  uint16_t local_count = 0;
  std::vector<double> local_values;  // the first double of each record
  double terminator_value = 0.0;     // what a program that ends at once answers
};

// The stored bytes; empty when a named instruction does not exist.
std::vector<uint8_t> ExpressionWriter_Write(const EXPRESSION_DESCRIPTION& description);
// Byte offset of instruction i (the terminator is ops.size()) in the stored program.
uint32_t ExpressionWriter_OpOffset(const EXPRESSION_DESCRIPTION& description, int32_t i);
