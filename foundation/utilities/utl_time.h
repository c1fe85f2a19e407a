// The current time and its text forms in the user's regional format.
//
// The regional settings are read from section "intl" of the settings file the first time a
// date or a time is formatted, and kept for the life of the process:
//   "sLongDate"  (default "dddd', 'MMMM' 'd', 'yyyy")  the long date format
//   "sShortDate" (default "yy/mm/dd")                  the short date format
//   "iTime"      (default 0)                           nonzero: the 24-hour clock
//   "sTime"      (default ":")                         the time separator
//   "s1159"      (default "am")                        suffix of morning times (12-hour clock)
//   "s2359"      (default "pm")                        suffix of afternoon times, and of every
//                                                      time on the 24-hour clock
//
// Output rule of UtlDate and UtlTime: a negative capacity copies the whole text (the caller
// provides room for 1024 bytes); a capacity of 1 or more copies at most capacity - 1
// characters and terminates; a capacity of 0 writes nothing.
#pragma once

#include <cstdint>

// The current calendar time: seconds since 1 January 1970.
int32_t UtlTimeGet();

// The date of `time` in local time, in the short format (form nonzero) or the long format
// (form 0). In a format, a single quote switches literal text on and off; otherwise the tokens
// yyyy, yy, mmmm (month name), mmm (short month name), mm, m, dddd (weekday name), ddd (short
// weekday name), dd and d are replaced, in any letter case, and other characters are copied.
void UtlDate(short form, int32_t time, char* out, short capacity);

// The time of day of `time` in local time: hour (without a leading zero), separator, minutes,
// separator, seconds, suffix; as in "1:05:09pm".
void UtlTime(int32_t time, char* out, short capacity);
