/*
 * Turns a time in seconds into local date and time texts shaped by the user's regional settings.
 * UtlDate and UtlTime both convert to local fields, fetch the cached settings, build the text in a
 * local buffer and pass it through CopyOut, which applies the caller's capacity. The cache is one
 * unguarded object shared by the whole process; it fills on first use and is refilled only after
 * UtlIntlForget. A time that cannot be converted gives an empty text.
 */
#include "foundation/utilities/utl_time.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "foundation/config/ini.h"
#include "foundation/strings/str_format.h"
#include "foundation/utilities/utl_time_p.h"

namespace {

const char intlSection[] = "intl";
// Dates and times are built in a buffer of this size before they are copied out.
const size_t textSize = 1024;

// Each text has a fixed size, which is passed along with it when the setting is read.
struct Intl {
    bool read;
    char longDate[64];
    char shortDate[64];
    int twentyFourHours;
    char separator[32];
    char morning[32];
    char afternoon[32];
};

Intl intl = {};

// Fills the cache on the first call and returns the same object afterwards, so a later change to
// the settings file goes unnoticed until the flag is cleared.
const Intl& Settings() {
    if (!intl.read) {
        IniGetString(eIniFileSettings, intlSection, "sLongDate", "dddd', 'MMMM' 'd', 'yyyy",
                     intl.longDate, sizeof intl.longDate);
        IniGetString(eIniFileSettings, intlSection, "sShortDate", "yy/mm/dd", intl.shortDate,
                     sizeof intl.shortDate);
        char number[32];
        IniGetString(eIniFileSettings, intlSection, "iTime", "0", number, sizeof number);
        // Text that does not start with a number gives 0, and so the 12-hour clock.
        intl.twentyFourHours = static_cast<int>(std::strtol(number, nullptr, 10));
        IniGetString(eIniFileSettings, intlSection, "sTime", ":", intl.separator,
                     sizeof intl.separator);
        IniGetString(eIniFileSettings, intlSection, "s1159", "am", intl.morning,
                     sizeof intl.morning);
        IniGetString(eIniFileSettings, intlSection, "s2359", "pm", intl.afternoon,
                     sizeof intl.afternoon);
        intl.read = true;
    }
    return intl;
}

const char* const monthNames[12] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};
const char* const monthShortNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const dayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const dayShortNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// A text being built, cut at the buffer's end.
struct Builder {
    // Must point to at least textSize bytes, because add checks against that constant and not
    // against a size of its own.
    char* text;
    // Characters written so far, without the terminator; it stays at or below textSize - 1.
    size_t used;

    // Leaves the last byte for the terminator, so at most 1023 characters are kept and the rest is
    // dropped silently.
    void add(const char* s) {
        while (*s && used < textSize - 1) {
            text[used++] = *s++;
        }
        text[used] = '\0';
    }
    void add(char c) {
        const char s[2] = {c, '\0'};
        add(s);
    }
    // Only 4 and 2 pad with zeros: the value 7 becomes "0007" or "07", and "7" with any other
    // digits argument.
    void number(int value, int digits) {
        char s[16];
        Strsnprintf(s, sizeof s, digits == 4 ? "%04d" : digits == 2 ? "%02d" : "%d", value);
        add(s);
    }
};

// Only the text is lowered, so tokens must be given in lower case. The text's terminator matches
// no token character, which ends the comparison before it can run past the end.
bool TokenAt(const char* at, const char* token) {
    for (; *token; ++at, ++token) {
        char c = *at;
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != *token) {
            return false;
        }
    }
    return true;
}

// With capacity 5, "Monday" comes out as "Mond" and its terminator.
void CopyOut(const char* text, char* out, short capacity) {
    if (capacity < 0) {
        std::strcpy(out, text);
    } else if (capacity > 0) {
        const size_t n = std::min(std::strlen(text), static_cast<size_t>(capacity - 1));
        std::memcpy(out, text, n);
        out[n] = '\0';
    }
}

bool LocalTime(int32_t time, std::tm* tm) {
    const std::time_t t = time;
    return localtime_r(&t, tm) != nullptr;
}

} // namespace

// Clearing the flag is enough, since the next read overwrites every setting.
void UtlIntlForget() {
    intl.read = false;
}

int32_t UtlTimeGet() {
    return static_cast<int32_t>(std::time(nullptr));
}

void UtlDate(short form, int32_t time, char* out, short capacity) {
    char text[textSize] = "";
    std::tm tm;
    if (LocalTime(time, &tm)) {
        const Intl& settings = Settings();
        const char* format = form ? settings.shortDate : settings.longDate;
        Builder b{text, 0};
        const int year = tm.tm_year + 1900;
        bool literal = false;
        // Longer tokens are tested before their own prefixes; otherwise "mmmm" would be taken as
        // four single months. With the default long format, 5 March 2024 gives "Tuesday, March 5,
        // 2024".
        for (const char* p = format; *p;) {
            if (*p == '\'') {
                // The quote itself is never copied, so two in a row print nothing, and an unclosed
                // one makes the rest of the format literal.
                literal = !literal;
                ++p;
            } else if (literal) {
                b.add(*p++);
            } else if (TokenAt(p, "yyyy")) {
                b.number(year, 4);
                p += 4;
            } else if (TokenAt(p, "yy")) {
                // 2005 gives 5, padded to "05".
                b.number(year % 100, 2);
                p += 2;
            } else if (TokenAt(p, "mmmm")) {
                b.add(monthNames[tm.tm_mon]);
                p += 4;
            } else if (TokenAt(p, "mmm")) {
                b.add(monthShortNames[tm.tm_mon]);
                p += 3;
            } else if (TokenAt(p, "mm")) {
                b.number(tm.tm_mon + 1, 2);
                p += 2;
            } else if (TokenAt(p, "m")) {
                b.number(tm.tm_mon + 1, 1);
                p += 1;
            } else if (TokenAt(p, "dddd")) {
                b.add(dayNames[tm.tm_wday]);
                p += 4;
            } else if (TokenAt(p, "ddd")) {
                b.add(dayShortNames[tm.tm_wday]);
                p += 3;
            } else if (TokenAt(p, "dd")) {
                b.number(tm.tm_mday, 2);
                p += 2;
            } else if (TokenAt(p, "d")) {
                b.number(tm.tm_mday, 1);
                p += 1;
            } else {
                b.add(*p++);
            }
        }
    }
    CopyOut(text, out, capacity);
}

void UtlTime(int32_t time, char* out, short capacity) {
    char text[textSize] = "";
    std::tm tm;
    if (LocalTime(time, &tm)) {
        const Intl& settings = Settings();
        int hour = tm.tm_hour;
        // The afternoon suffix is the starting value; only a morning hour on the 12-hour clock
        // replaces it.
        const char* suffix = settings.afternoon;
        if (!settings.twentyFourHours) {
            if (hour < 12) {
                suffix = settings.morning;
            }
            // Hours 0 and 12 both become 0 here and then 12, while 13 becomes 1: midnight reads
            // "12:00:00am" and noon "12:00:00pm" with the default settings.
            hour %= 12;
            if (hour == 0) {
                hour = 12;
            }
        }
        Strsnprintf(text, sizeof text, "%d%s%02d%s%02d%s", hour, settings.separator, tm.tm_min,
                    settings.separator, tm.tm_sec, suffix);
    }
    CopyOut(text, out, capacity);
}
