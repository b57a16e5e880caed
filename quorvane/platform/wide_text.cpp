/*
 * Implements replacement by assembling a new string from the unmatched stretches and the
 * replacements, then swapping it in.
 */
#include <quorvane/platform/wide_text.h>

namespace quorvane {

std::size_t CWideText::ReplaceAll(std::u16string_view searched, std::u16string_view replacement)
{
    // An empty match would never advance `copied`, and the loop below would not end.
    if (searched.empty()) {
        return 0;
    }
    std::size_t position = m_text.find(searched);
    if (position == Storage::npos) {
        return 0;
    }
    // Build the result once instead of shifting the tail for every occurrence.
    Storage result;
    std::size_t count = 0;
    std::size_t copied = 0;
    while (position != Storage::npos) {
        result.append(m_text, copied, position - copied);
        result.append(replacement);
        copied = position + searched.size();
        ++count;
        position = m_text.find(searched, copied);
    }
    result.append(m_text, copied);
    // m_text stays unchanged until here, so both arguments may be views into it.
    m_text.swap(result);
    return count;
}

}  // namespace quorvane
