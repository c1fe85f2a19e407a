// The string toolkit: texts held in caller buffers with a 16-bit capacity beside the pointer.
//
// The text in a buffer is the run of characters before the first NUL within the capacity, or all
// capacity characters when there is none. No operation writes past a capacity; a result that
// exactly fills its capacity has no terminator, a shorter one is always terminated. Operations
// that had to cut a result or refused their arguments set the process-wide string error flag
// (read and cleared with StrStringError). Characters compare as signed bytes.
//
// A length-prefixed string holds its character count (0 to 255) in byte 0 and the characters
// from byte 1; its capacity counts the length byte.
//
// Allocated results (StrNew, StrRes, StrTok's state) come from malloc; free them with free().
#pragma once

#include "foundation/base/zk_types.h"
#include "window/toolkit/xvt.h"

// Life cycle. StrInit returns 1 on its first call (which clears the error flag), 0 afterwards.
short StrInit();
void StrExit();
// The string error flag (0 or 1); reading it clears it.
short StrStringError();

// A new copy of a terminated text; null for a null text or when memory runs out.
char* StrNew(const char* text);
// A new copy of the module's string resource `number` (the framework's own when module is null);
// at most 511 characters. Null when the library or the string is missing, or the string is empty.
char* StrRes(TskVezoModule* module, short number);
// A toolkit string list of the module's strings first..last (inclusive); missing numbers are
// skipped, each element's data is its number. Null when the list cannot be created.
SLIST StrResList(TskVezoModule* module, short first, short last);
// Successive fields of `text` split at `separator`. A call with a text starts over and returns
// the first field; a call with a null text returns the next one. After the last field the next
// call releases the state, sets *state to null and returns null. Fields point into a private
// copy and stay valid until that call.
char* StrTok(const char* text, char separator, void** state);

// Buffer operations.
short StrLength(const char* text, short capacity);
void StrAssign(const char* source, short sourceCapacity, char* destination,
               short destinationCapacity);
void StrAppend(const char* source, short sourceCapacity, char* destination,
               short destinationCapacity);
void StrInsert(const char* source, short sourceCapacity, char* destination,
               short destinationCapacity, short position);
void StrDelete(char* text, short capacity, short position, short count);
// Copies exactly `count` characters from source + position (the source's terminator is not
// looked at), cut to the destination capacity.
void StrCopy(const char* source, short position, short count, char* destination, short capacity);
// destination = first followed by second; the destination may be either source buffer.
void StrConcat(const char* first, short firstCapacity, const char* second, short secondCapacity,
               char* destination, short destinationCapacity);
void StrMod2Pas(const char* text, short capacity, char* destination, short destinationCapacity);
void StrPas2Mod(const char* source, char* destination, short capacity);
void StrBin2Dec(short value, short zeroFill, char* destination, short capacity);

// Search and comparison.
short StrPos(const char* pattern, short patternCapacity, const char* text, short textCapacity);
short StrVerify(const char* text, short textCapacity, const char* set, short setCapacity);
short StrCompare(const char* a, short aCapacity, const char* b, short bCapacity);
// With exact 0 the letters a to z count as A to Z.
short StrEqualStr(const char* a, short aCapacity, const char* b, short bCapacity, short exact);
// '?' one character, '*' any run, '#' one or more digits; the whole text must match.
short StrComparePattern(const char* pattern, short patternCapacity, const char* text,
                        short textCapacity, short exact);
// Natural order (digit runs compare as numbers). With ignoreCase nonzero a to z count as A to Z.
short StrCompareName(const char* a, short aCapacity, const char* b, short bCapacity,
                     short ignoreCase);

// Numbers and names.
short StrDec2Bin(char* text, short capacity);
void StrSplitName(const char* name, short nameCapacity, char* base, short baseCapacity,
                  char* suffix, short suffixCapacity, short* number, short* digits);
// Adds `increment` (-10 to 10) to the number inside the name: 'U9' becomes 'U10'.
void StrIncName(char* name, short capacity, short increment, short keepWidth);
