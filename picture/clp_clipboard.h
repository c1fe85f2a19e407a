// The clipboard: text, pictures and the modules' own formats, exchanged with other programs.
// Text is held with line feeds in the program and with carriage return and line feed on the
// clipboard, at most 32766 bytes. A caller opens the clipboard, gets (open for reading) or puts
// (open for writing) any number of formats, and closes it; the availability queries work
// whether or not it is open. Blocks a get returns are the caller's, freed with free(); texts
// are byte runs with their length, not terminated.
#pragma once

#include <cstdint>

// A module's application format, by number: its format name is "ZK" and the number in signed
// decimal (ZK0, ZK12, ZK-1). The meaning of the numbers is the modules' own.
typedef int16_t eClpType;

// Start-up (the last manager started) and shutdown (the first stopped).
short ClpInit();
void ClpExit();

// Opens the clipboard for reading (0) or writing (non-zero); opening for writing empties it.
// 0 while it is open already (the first open goes on) or when the system refuses.
short ClpOpen(short forWriting);
void ClpClose();
// Opens for writing and closes: the open's result.
short ClpClear();

// The format "Text".
short ClpTextAvailable();
char* ClpTextGet(unsigned* size);
// 0 for a text of 32767 bytes or more.
short ClpTextPut(const char* text, unsigned size);

// The format "ZK" and the type's number: a block of the payload's length (4 bytes, least
// significant first) and the payload.
short ClpApplicationAvailable(eClpType type);
// The payload; null (and a trace) when the format is missing or its block is shorter than its
// length says.
void* ClpApplicationGet(eClpType type, unsigned* size);
short ClpApplicationPut(eClpType type, const void* data, unsigned size);

// Whether a suspend of the application, and the shutdown, add a bitmap rendering of a picture
// this program put (on by default).
void ClpPictureToBitmapOnAppSwap(short on);
// Stores the picture scale pair; no operation uses it.
void ClpPictureScaleSet(short a, short b);

// ---- The generic operations under the format names ----
// "Text", "BitM" (a toolkit picture; data is a BitBitmap* to put, and a get answers the
// picture's bytes) and any other name, an application format.
short ClpFormatAvailable(const char* name);
short ClpFormatPut(const char* name, const void* data, unsigned size);
void* ClpFormatGet(const char* name, unsigned* size);
