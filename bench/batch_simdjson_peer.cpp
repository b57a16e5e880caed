// The C++ peer of qvfmt --batch for engine lines: the same work done as a careful C++ program
// would do it. The whole input is read into one padded buffer and parsed by simdjson as a stream
// of documents; each record is formatted by glibc's strftime in the "C" locale; the replies go
// into one buffer, written once at the end.
//
// Reads {"tm": [sec, min, hour, mday, mon, year, wday, yday, isdst], "pattern": S} lines on
// standard input and writes {"text": S, "result": N, "errno": null, "reports": 0} for each, as
// qvfmt writes them for valid records whose text fits: printable ASCII as itself, '"' and '\\'
// escaped, every other character as \uXXXX of its UTF-16 code units.
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include <simdjson.h>

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnit(std::string& out, std::uint32_t unit)
{
    char escape[6] = {'\\',
                      'u',
                      kHex[(unit >> 12) & 0xF],
                      kHex[(unit >> 8) & 0xF],
                      kHex[(unit >> 4) & 0xF],
                      kHex[unit & 0xF]};
    out.append(escape, sizeof escape);
}

// The text (UTF-8 from strftime) as a JSON string of ASCII; returns its count of UTF-16 code units,
// which is what qvfmt's "result" counts.
std::size_t AppendJsonString(std::string& out, const char* text, std::size_t length)
{
    out += '"';
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < length) {
        // A run of printable ASCII that needs no escape goes in one append.
        std::size_t run = i;
        while (run < length) {
            auto c = static_cast<unsigned char>(text[run]);
            if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
                break;
            }
            ++run;
        }
        out.append(text + i, run - i);
        units += run - i;
        i = run;
        if (i == length) {
            break;
        }
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
            ++units;
            continue;
        }
        std::uint32_t code = c;
        std::size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80) {
            code = c & (0x3F >> extra);
        }
        ++i;
        for (std::size_t k = 0; k < extra && i < length; ++k, ++i) {
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            AppendUnit(out, 0xD800 + (code >> 10));
            AppendUnit(out, 0xDC00 + (code & 0x3FF));
            units += 2;
        } else {
            AppendUnit(out, code);
            ++units;
        }
    }
    out += '"';
    return units;
}

void AppendDecimal(std::string& out, std::size_t value)
{
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) {
        out += digits[--count];
    }
}

// Reads all of standard input into `input`, keeping simdjson's padding free after it: a file's
// size is known at once, a pipe's buffer grows by doubling.
bool ReadAll(std::string& input)
{
    struct stat status {};
    std::size_t capacity = 1 << 20;
    if (fstat(0, &status) == 0 && S_ISREG(status.st_mode)) {
        capacity = static_cast<std::size_t>(status.st_size) + 1;
    }
    std::size_t size = 0;
    for (;;) {
        if (input.size() < capacity + simdjson::SIMDJSON_PADDING) {
            input.resize(capacity + simdjson::SIMDJSON_PADDING);
        }
        ssize_t count = read(0, input.data() + size, capacity - size);
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            input.resize(size);
            return true;
        }
        size += static_cast<std::size_t>(count);
        if (size == capacity) {
            capacity *= 2;
        }
    }
}

}  // namespace

int main()
{
    std::setlocale(LC_ALL, "C");
    std::string input;
    if (!ReadAll(input)) {
        std::fputs("batch_simdjson_peer: standard input cannot be read\n", stderr);
        return 1;
    }
    // The string's storage holds simdjson's padding beyond its size, so no copy is made.
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document_stream documents;
    if (parser.iterate_many(input.data(), input.size(), simdjson::dom::DEFAULT_BATCH_SIZE).get(documents) !=
        simdjson::SUCCESS) {
        std::fputs("batch_simdjson_peer: the input cannot be parsed\n", stderr);
        return 1;
    }

    std::string out;
    out.reserve(input.size() + input.size() / 2);
    std::string pattern;
    char text[1024];
    for (auto document : documents) {
        simdjson::ondemand::object object;
        simdjson::ondemand::array fields;
        std::string_view patternText;
        if (document.get_object().get(object) != simdjson::SUCCESS ||
            object["tm"].get_array().get(fields) != simdjson::SUCCESS) {
            std::fputs("batch_simdjson_peer: a line is not an engine line\n", stderr);
            return 1;
        }
        int values[9] = {};
        int count = 0;
        for (auto field : fields) {
            std::int64_t value = 0;
            if (count == 9 || field.get_int64().get(value) != simdjson::SUCCESS) {
                std::fputs("batch_simdjson_peer: \"tm\" is not nine integers\n", stderr);
                return 1;
            }
            values[count++] = static_cast<int>(value);
        }
        if (count != 9 || object["pattern"].get_string().get(patternText) != simdjson::SUCCESS) {
            std::fputs("batch_simdjson_peer: a line is not an engine line\n", stderr);
            return 1;
        }
        std::tm time{};
        time.tm_sec = values[0];
        time.tm_min = values[1];
        time.tm_hour = values[2];
        time.tm_mday = values[3];
        time.tm_mon = values[4];
        time.tm_year = values[5];
        time.tm_wday = values[6];
        time.tm_yday = values[7];
        time.tm_isdst = values[8];
        pattern.assign(patternText);  // strftime takes terminated text
        std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &time);

        out += "{\"text\":";
        std::size_t units = AppendJsonString(out, text, length);
        out += ",\"result\":";
        AppendDecimal(out, units);
        out += ",\"errno\":null,\"reports\":0}\n";
    }

    std::size_t written = 0;
    while (written < out.size()) {
        ssize_t count = write(1, out.data() + written, out.size() - written);
        if (count <= 0) {
            std::fputs("batch_simdjson_peer: standard output cannot be written\n", stderr);
            return 1;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}
