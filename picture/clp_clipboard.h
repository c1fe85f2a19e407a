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

class PicPicture;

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

// Pictures: "Pict", a picture in the Macintosh format in an application block, else "BitM".
short ClpPictureAvailable();
// A new picture without a module, the caller's: Macintosh format from "Pict", internal format
// from "BitM"; null when neither is there or what is there does not decode.
PicPicture* ClpPictureGet();
// Converts the caller's picture to the Macintosh format in place and puts it as "Pict"; the
// picture stays in that format. 0 when it cannot be converted or put.
short ClpPicturePut(PicPicture* picture);

// Whether a suspend of the application, and the shutdown, add a bitmap rendering of a picture
// this program put (on by default).
void ClpPictureToBitmapOnAppSwap(short on);
// Stores the picture scale pair; no operation uses it.
void ClpPictureScaleSet(short a, short b);

// ---- Internal operations of the framework ----
// When this program put a picture since the clipboard was last opened for writing, and the
// conversion is on: the clipboard is rewritten with its text, picture and application types 0
// and 1, and a bitmap rendering of the picture as "BitM" for programs that do not read "Pict".
// The native hook calls it when the application is suspended, ClpExit at shutdown.
void ClpSuspendConvert();

// The generic operations under the format names:
// "Text", "BitM" (a toolkit picture; data is a BitBitmap* to put, and a get answers the
// picture's bytes) and any other name, an application format.
short ClpFormatAvailable(const char* name);
short ClpFormatPut(const char* name, const void* data, unsigned size);
void* ClpFormatGet(const char* name, unsigned* size);
