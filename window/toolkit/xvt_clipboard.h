// The toolkit's clipboard: text, toolkit pictures and named application formats, exchanged with
// other programs through the system's clipboard.
#pragma once

#include <cstdint>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"

// Formats: text (Windows-1252, lines ended by carriage return and line feed), toolkit pictures
// (their bytes when read), and named application formats of raw bytes.
enum CB_FORMAT : int32_t { CB_TEXT = 0, CB_PICT = 1, CB_APPL = 2 };
// Opens the clipboard for reading (0) or writing (1); writing empties it. What is put between
// an open for writing and the close reaches the system's clipboard at the close. 0 while it is
// open already or without an application.
short xvt_cb_open(short writing);
// Closes it; the data a get answered is released.
short xvt_cb_close(void);
// 1 when the clipboard holds the format (an application format by its name); works whether or
// not the clipboard is open.
short xvt_cb_has_format(CB_FORMAT format, const char* name);
// The clipboard block for the next put: `size` bytes of the toolkit's, kept until
// xvt_cb_free_data. Null when memory runs out.
char* xvt_cb_alloc(int32_t size);
void xvt_cb_free_data(void);
// Puts a format while the clipboard is open for writing: text and application formats take
// the first `size` bytes of the block from xvt_cb_alloc; a picture format takes `picture`,
// which the toolkit owns from then on. 0 when nothing was put.
short xvt_cb_put_data(CB_FORMAT format, const char* name, int32_t size, PICTURE picture);
// The data of a format while the clipboard is open for reading, its length in *size; owned by
// the toolkit and valid until the next get or the close. Null (and *size 0) when the format is
// not there. Pictures come as the bytes of a toolkit picture (xvt_pict_create reads them).
char* xvt_cb_get_data(CB_FORMAT format, const char* name, int32_t* size);
