/*
 * Walks kTimeFields, so the table alone sets the names and their order.
 */
#include "explorer/vocabulary/time_fields.h"

#include "explorer/vocabulary/integer_text.h"

namespace quorvane {

std::string RecordText(const std::tm& time)
{
    std::string text;
    for (const TimeField& field : kTimeFields) {
        // Text is empty only before the first field, so no comma leads.
        if (!text.empty()) {
            text += ", ";
        }
        text += field.name;
        text += ' ';
        AppendInteger(text, time.*field.member);
    }
    return text;
}

}  // namespace quorvane
