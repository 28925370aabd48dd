/*
 * Converts between ISO 8601 text and seconds since 1970 by way of a day count, with integer
 * arithmetic in place of the C library's time zone functions. Parsing walks one pointer through
 * the text, checks ranges, turns the date into days and then adds the time and takes off the zone
 * offset. Formatting splits the seconds into days and a rest and runs the inverse calendar
 * conversion.
 */
#include "engine/data/IsoDate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end of a year. 1970-01-01 becomes
    // year 1969, day 306, and the result is 0.
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of daysFromCivil: day 0 gives 1970-01-01.
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

// Reads exactly `n` digits at p.
bool digits(const char*& p, int n, int& out) {
    out = 0;
    for (int i = 0; i < n; ++i, ++p) {
        if (*p < '0' || *p > '9') return false;
        out = out * 10 + (*p - '0');
    }
    return true;
}

bool parseZone(const char* p, int& offsetSeconds) {
    offsetSeconds = 0;
    // No zone text counts as UTC, the same as Z.
    if (*p == '\0' || (*p == 'Z' && p[1] == '\0')) return true;
    if (*p != '+' && *p != '-') return false;
    int sign = *p++ == '-' ? -1 : 1;
    int hh = 0, mm = 0;
    if (!digits(p, 2, hh)) return false;
    if (*p == ':') ++p;
    if (*p != '\0' && !digits(p, 2, mm)) return false;
    if (*p != '\0' || hh > 23 || mm > 59) return false;
    // "+05:30" gives 19800.
    offsetSeconds = sign * (hh * 3600 + mm * 60);
    return true;
}

}  // namespace

bool IsoDate::parse(const std::string& text, double& seconds) {
    const char* p = text.c_str();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    double fraction = 0;
    if (!digits(p, 4, y) || *p++ != '-' || !digits(p, 2, mo) || *p++ != '-' || !digits(p, 2, d))
        return false;
    if (*p == 'T') {
        ++p;
        if (!digits(p, 2, h) || *p++ != ':' || !digits(p, 2, mi)) return false;
        if (*p == ':') {
            ++p;
            if (!digits(p, 2, s)) return false;
            if (*p == '.') {
                char* end = nullptr;
                // Starting at the point makes ".25" read as 0.25. With no digit after it, end
                // stays on the point and parseZone rejects the text.
                fraction = std::strtod(p, &end);
                p = end;
            }
        }
    }
    int offset = 0;
    if (!parseZone(p, offset)) return false;
    // Second 60 is let through for leap seconds and lands on the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
    long long days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // Local time minus its offset is UTC: 12:30+02:00 is stored as 10:30. On failure seconds keeps
    // the caller's value.
    seconds = static_cast<double>(days * 86400 + h * 3600 + mi * 60 + s - offset) + fraction;
    return true;
}

std::string IsoDate::format(double seconds) {
    long long total = static_cast<long long>(std::floor(seconds));
    // Rounds down for times before 1970: -1 gives day -1 and rest 86399, which is
    // 1969-12-31T23:59:59Z.
    long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    long long rest = total - days * 86400;
    long long y = 0;
    unsigned m = 0, d = 0;
    civilFromDays(days, y, m, d);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", y, m, d, rest / 3600,
                  (rest / 60) % 60, rest % 60);
    return buf;
}

}  // namespace eng
