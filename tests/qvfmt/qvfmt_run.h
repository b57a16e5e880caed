// Runs the qvfmt built beside the tests.
#pragma once

#include "program_run.h"

namespace quorvane::testing {

inline ProgramResult Qvfmt(const std::vector<std::string>& arguments, std::string_view input = {})
{
    return RunProgram(QVFMT_PROGRAM, arguments, input);
}

// The record of 1900-12-29 23:59:59, a Saturday, as --tm takes it.
inline const char* const kSubstituteFields = "59,59,23,29,11,0,6,362,0";

}  // namespace quorvane::testing
