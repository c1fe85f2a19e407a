// The framework's formatting engine, in front of three kinds of output.
//
// Conversions: d u o x X c s, p (a length-prefixed string), r (a module pointer and a resource
// number: the module's string resource, empty when missing) and %%. Flags '-' '0' '+' ' ' '#',
// a width, a precision, '*' for either, and the size letters l then h (which change nothing:
// every argument is 32 bits). Any other conversion character, or a format ending in '%', stops
// the call, which then returns -1. There is no floating-point conversion.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// Stream forms: the number of characters written, or -1 for a null stream or a refused
// conversion (what was produced before it has been written).
int Strprintf(const char* format, ...);
int Strvprintf(const char* format, va_list args);
int Strfprintf(FILE* stream, const char* format, ...);
int Strvfprintf(FILE* stream, const char* format, va_list args);

// Buffer forms: the caller provides room for the whole result. They write the characters and a
// terminator and return the number of characters plus one ('abc' gives 4), or -1 on a refused
// conversion (the buffer then holds, terminated, what was produced before it).
int Strsprintf(char* buffer, const char* format, ...);
int Strvsprintf(char* buffer, const char* format, va_list args);

// Bounded buffer forms: at most size - 1 characters and always a terminator when size > 0; a
// longer result is cut at the buffer's end. They return the number of characters written plus
// one, or -1 on a refused conversion (the buffer then holds what was produced, terminated).
int Strsnprintf(char* buffer, size_t size, const char* format, ...);
int Strvsnprintf(char* buffer, size_t size, const char* format, va_list args);
