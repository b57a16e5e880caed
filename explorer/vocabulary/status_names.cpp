/*
 * Maps statuses to names and back; the reverse search compares against StatusName, so each
 * spelling is written once.
 */
#include "explorer/vocabulary/status_names.h"

#include <array>

namespace quorvane {

namespace {

// FindStatus finds only the statuses listed here.
constexpr std::array<DateStatus, 3> kStatuses{DateStatus::valid, DateStatus::invalid, DateStatus::null};

}  // namespace

std::string_view StatusName(DateStatus status) noexcept
{
    switch (status) {
    case DateStatus::valid: return "valid";
    case DateStatus::invalid: return "invalid";
    case DateStatus::null: return "null";
    }
    // Reached only by a value outside the three enumerators; FindStatus does not read this word
    // back.
    return "unknown";
}

std::optional<DateStatus> FindStatus(std::string_view text) noexcept
{
    for (DateStatus status : kStatuses) {
        if (text == StatusName(status)) {
            return status;
        }
    }
    return std::nullopt;
}

}  // namespace quorvane
