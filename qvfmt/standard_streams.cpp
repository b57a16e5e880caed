/*
 * Hands the block's pending text to its stream and keeps the first failure.
 */
#include "qvfmt/standard_streams.h"

namespace quorvane {

bool COutputBlock::Flush()
{
    if (!m_text.empty() && !m_failed) {
        m_failed = !WriteStandardStream(m_stream, m_text.data(), m_text.size(), &m_failure);
    }
    m_text.clear();
    return !m_failed;
}

}  // namespace quorvane
