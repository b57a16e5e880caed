// Random patterns, records and day counts for the column tests' differential loops: drawn so that
// every outcome of the engine turns up often, fixed seeds so that a failure repeats.
#pragma once

#include <cmath>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <limits>
#include <random>
#include <string>

namespace quorvane::testing {

class RandomCases {
public:
    explicit RandomCases(std::uint32_t seed) : m_random(seed) {}

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    bool OneIn(int chances) { return Below(chances) == 0; }

    // A pattern of literals and conversions, mostly known ones, sometimes with '#', an unknown
    // character, a character above U+00FF or a trailing '%'.
    std::u16string Pattern()
    {
        static constexpr char16_t kConversions[] = u"aAbBcdHIjmMpSUwWxXyYZz%";
        static constexpr char16_t kLiterals[] = u" /:-.,#Tx9";
        std::u16string pattern;
        const int pieces = OneIn(20) ? 60 + Below(200) : Below(12);
        for (int i = 0; i < pieces; ++i) {
            const int kind = Below(20);
            if (kind < 10) {
                pattern += u'%';
                if (OneIn(4)) {
                    pattern += u'#';
                }
                pattern += kConversions[Below(static_cast<int>(std::size(kConversions)) - 1)];
            } else if (kind < 17) {
                const int run = 1 + Below(OneIn(10) ? 30 : 4);
                for (int j = 0; j < run; ++j) {
                    pattern += kLiterals[Below(static_cast<int>(std::size(kLiterals)) - 1)];
                }
            } else if (kind == 17) {
                pattern += OneIn(2) ? u"\u00E9" : u"%\r";
            } else if (kind == 18) {
                pattern += OneIn(8) ? u"%Q" : u"%%";
            } else if (OneIn(10)) {
                pattern += u"\u20AC";
            }
        }
        if (OneIn(40)) {
            pattern += u'%';
        }
        return pattern;
    }

    // A record: usually every field in range, sometimes one or more outside it.
    std::tm Record()
    {
        std::tm time{};
        time.tm_sec = Field(0, 59);
        time.tm_min = Field(0, 59);
        time.tm_hour = Field(0, 23);
        time.tm_mday = Field(1, 31);
        time.tm_mon = Field(0, 11);
        time.tm_year = OneIn(10) ? Below(20000) - 1000 : Field(0, 300);
        time.tm_wday = Field(0, 6);
        time.tm_yday = Field(0, 365);
        time.tm_isdst = Below(3) - 1;
        return time;
    }

    // A day count: whole and fractional, negative, near half seconds, out of range, not finite.
    double Days()
    {
        switch (Below(12)) {
        case 0: return 0.0;
        case 1: return -0.0;
        case 2: return std::numeric_limits<double>::quiet_NaN();
        case 3:
            return OneIn(2) ? std::numeric_limits<double>::infinity()
                            : -std::numeric_limits<double>::infinity();
        case 4: return OneIn(2) ? 2958466.0 + Below(1000) : -657435.0 - Below(1000);
        case 5: {
            // Next to a half second: the nearest second is decided exactly.
            const double half = (Below(86400) + 0.5) / 86400.0;
            const double day = Below(80000) - 20000;
            double days = day + (day < 0 ? -half : half);
            const int steps = Below(5) - 2;
            for (int i = 0; i < std::abs(steps); ++i) {
                days = std::nextafter(days, steps > 0 ? INFINITY : -INFINITY);
            }
            return days;
        }
        case 6: return Below(2) == 0 ? 2958465.99999 + Below(2) * 1e-6 : -657434.99999;
        case 7: return std::uniform_real_distribution<double>(-1.0, 1.0)(m_random);
        default: return std::uniform_real_distribution<double>(-700000.0, 3000000.0)(m_random);
        }
    }

    std::mt19937& Engine() { return m_random; }

private:
    int Field(int lowest, int highest)
    {
        if (!OneIn(25)) {
            return lowest + Below(highest - lowest + 1);
        }
        return OneIn(2) ? lowest - 1 - Below(3) : highest + 1 + Below(3);
    }

    std::mt19937 m_random;
};

}  // namespace quorvane::testing
