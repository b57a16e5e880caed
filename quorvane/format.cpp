/*
 * Runs a pattern and a date through internal::EngineText and hands the outcome back as a result.
 * The UTF-8 calls decode the pattern to UTF-16 first and encode the text afterwards. A value call
 * first tries TextWithoutEngine, which either supplies the finished text or leaves the fields in a
 * tm record for the time call of the same encoding. A std::bad_alloc on the way becomes
 * not_enough_memory.
 */
#include <quorvane/format.h>

#include <iterator>
#include <new>
#include <optional>

#include <quorvane/datetime/internal/text_without_engine.h>
#include <quorvane/internal/engine_text.h>
#include <quorvane/platform/failure.h>
#include <quorvane/platform/internal/utf8.h>

namespace quorvane {

namespace {

constexpr Failure kNoMemory{std::errc::not_enough_memory};

// The pattern with the terminator that the engine reads it up to: on the stack when it is short.
class TerminatedPattern {
public:
    explicit TerminatedPattern(std::u16string_view pattern)
    {
        // Strictly less, so that the terminator has a place: 127 characters fit the 128 places,
        // 128 go to the heap.
        if (pattern.size() < std::size(m_local)) {
            pattern.copy(m_local, pattern.size());
            m_local[pattern.size()] = u'\0';
            m_text = m_local;
        } else {
            m_heap.assign(pattern);
            m_text = m_heap.c_str();
        }
    }
    // m_text can point into the object's own m_local, so a copied pointer would still refer to the
    // source object.
    TerminatedPattern(const TerminatedPattern&) = delete;
    TerminatedPattern& operator=(const TerminatedPattern&) = delete;

    const char16_t* c_str() const noexcept { return m_text; }

private:
    char16_t m_local[128];
    std::u16string m_heap;
    const char16_t* m_text;
};

// The engine's text, made into the result by `make`.
template <class Make>
auto Formatted(std::u16string_view pattern, const std::tm& time, Make make)
    -> Result<decltype(make(std::u16string_view()))>
{
    try {
        const TerminatedPattern terminated(pattern);
        internal::EngineText text;
        if (const std::errc error = text.Format(terminated.c_str(), time); error != std::errc{}) {
            return Failure{error};
        }
        // The view points into `text`, which ends with this block, so `make` must return something
        // that owns its characters, or a plain number.
        return make(text.View());
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

std::u16string Utf16(std::u16string_view text)
{
    return std::u16string(text);
}

std::string Utf8(std::u16string_view text)
{
    return internal::ToUtf8(text);
}

// The text of a value that Format gives without the engine, made into the result by `make`;
// nothing when the engine formats `time`.
template <class Text>
std::optional<Result<Text>> ValueTextWithoutEngine(const CAutomationDate& value, std::tm& time,
                                                   Text (*make)(std::u16string_view))
{
    try {
        if (std::optional<CWideText> text = internal::TextWithoutEngine(value, time)) {
            return Result<Text>(make(text->View()));
        }
        // No text here means `time` is what the caller must format.
        return std::nullopt;
    } catch (const CMemoryException&) {
        return Result<Text>(kNoMemory);
    } catch (const std::bad_alloc&) {
        return Result<Text>(kNoMemory);
    }
}

}  // namespace

Result<std::u16string> FormatTime(std::u16string_view pattern, const std::tm& time)
{
    return Formatted(pattern, time, &Utf16);
}

Result<std::string> FormatTimeUtf8(std::string_view pattern, const std::tm& time)
{
    try {
        const std::optional<std::u16string> wide = internal::FromUtf8(pattern);
        if (!wide) {
            return Failure{std::errc::illegal_byte_sequence};
        }
        return Formatted(*wide, time, &Utf8);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

Result<std::size_t> FormattedLength(std::u16string_view pattern, const std::tm& time)
{
    // Takes the size from the view without building a string; an empty text is a successful 0.
    return Formatted(pattern, time, [](std::u16string_view text) { return text.size(); });
}

Result<std::u16string> FormatValue(std::u16string_view pattern, const CAutomationDate& value)
{
    std::tm time{};
    if (std::optional<Result<std::u16string>> text = ValueTextWithoutEngine(value, time, &Utf16)) {
        return *std::move(text);
    }
    return FormatTime(pattern, time);
}

Result<std::string> FormatValueUtf8(std::string_view pattern, const CAutomationDate& value)
{
    std::tm time{};
    // The optional is also filled when memory ran out, so that failure returns here too. The
    // pattern is not yet decoded: for a null value even malformed UTF-8 goes unreported.
    if (std::optional<Result<std::string>> text = ValueTextWithoutEngine(value, time, &Utf8)) {
        return *std::move(text);
    }
    return FormatTimeUtf8(pattern, time);
}

}  // namespace quorvane
