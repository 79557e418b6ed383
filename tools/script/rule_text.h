// The rule compiler's text form, one statement a line ('#' starts a
// comment):
//
//   database v1|v2 identity N stack N spare N
//   expression OP...        programs in index order; OP is push N, float X,
//                           global N, field N, arg N, add, sub, mul, div,
//                           pct, neg, mod, skip N (a byte the interpreter
//                           passes over); the end opcode is added
//   string "TEXT"           the string table in index order (\" \\ \uXXXX)
//   event ID slots K bits B...      opens an event table; bits are hex bytes
//     condition EXPR at ENTRY       conditions in index order
//     compare FLAGS THRESHOLD [-> ENTRY...]   the stream's entries in order
//     handover FLAGS TARGET RANGE...          RANGE: rS (slot) or rF+L (run)
//     fire FLAGS CHANCE RANGE...
//     stop                                    the end entry (0xFF)
//     owners C...  extra R...
//     rule priority P cooldown N repeat N unit N channels MASK [stamp N]
//     action NATIVE VALUE...        values as the native's class decodes
//                                   them: integers, floats (~HEX for the
//                                   bits of one that is not finite), @S
//   end
//
// Printing a model gives text that parses back to the same model.
#pragma once
#include <string>

#include "tools/script/rule_writer.h"

// 1 with the model; 0 with "line N: reason" in error.
int32_t RuleText_Parse(const std::string& text, RULE_WRITER_DATABASE* model, std::string* error);
std::string RuleText_Print(const RULE_WRITER_DATABASE& model);
