// The clipboard manager: the open state, the formats "Text", "BitM" and the application
// formats, and the line-end conversion of text.
#include "picture/clp_clipboard.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "picture/bit_bitmap.h"
#include "picture/bit_convert.h"
#include "picture/pic_picture.h"
#include "window/toolkit/xvt_clipboard.h"

namespace {

// Texts of this many bytes or more do not go onto the clipboard, nor come from it.
constexpr unsigned kTextLimit = 32767;
// The application block's length word.
constexpr unsigned kLengthSize = 4;

// 1 from a successful ClpOpen until ClpClose; while it is set, ClpOpen refuses a second open.
int32_t openFlag = 0;
// Set by ClpPicturePut and cleared by an open for writing; ClpSuspendConvert does nothing while it
// is 0.
int16_t picturePut = 0;
int16_t convertOnSuspend = 1;
int16_t pictureScale[2] = {1, 1};

bool isText(const char* name) {
    return std::strcmp(name, "Text") == 0;
}
bool isBitmap(const char* name) {
    return std::strcmp(name, "BitM") == 0;
}

// Replaces every `pattern` of the source by `replacement` into a new block of the exact length:
// false (traced) when the block cannot be made. Without source text the block is null and its
// length 0. A pattern counts only where all of it remains, so a lone carriage return at the
// end stays as it is.
bool linesConvert(const char* source, unsigned size, const char* pattern, const char* replacement,
                  char** out, unsigned* outSize) {
    *out = nullptr;
    *outSize = 0;
    if (!source || size == 0)
        return true;
    const size_t p = std::strlen(pattern);
    const size_t r = std::strlen(replacement);
    // The first pass counts the matches so that the block can be made at its exact length; the
    // second must match in just the same way, or the copy would not fit the block.
    size_t count = 0;
    for (size_t i = 0; i < size;) {
        if (size - i >= p && std::memcmp(source + i, pattern, p) == 0) {
            ++count;
            i += p;
        } else {
            ++i;
        }
    }
    // Turning line feeds into carriage return and line feed in a 4-byte text with 2 line feeds
    // gives 4 + 2 * 2 - 2 * 1 = 6 bytes.
    const size_t length = size + count * r - count * p;
    char* block = static_cast<char*>(std::malloc(length > 0 ? length : 1));
    if (!block) {
        DbgTrace("Clp", "... unable to duplicate text");
        return false;
    }
    size_t o = 0;
    for (size_t i = 0; i < size;) {
        if (size - i >= p && std::memcmp(source + i, pattern, p) == 0) {
            std::memcpy(block + o, replacement, r);
            o += r;
            i += p;
        } else {
            block[o++] = source[i++];
        }
    }
    *out = block;
    *outSize = static_cast<unsigned>(length);
    return true;
}

// A plain copy of clipboard data, the caller's.
void* duplicate(const void* data, unsigned size, unsigned* outSize) {
    *outSize = 0;
    // malloc(0) may return null, which would look like a failure; with at least one byte asked
    // for, an empty payload gives a block that the caller can tell from null and must free.
    void* copy = std::malloc(size > 0 ? size : 1);
    if (!copy) {
        DbgTrace("Clp", "... unable to duplicate data");
        return nullptr;
    }
    if (size > 0)
        std::memcpy(copy, data, size);
    *outSize = size;
    return copy;
}

short textPut(const char* name, const char* text, unsigned size) {
    if (size >= kTextLimit) {
        DbgTrace("Clp", "... unable to put more than 32K of %s to clipboard", name);
        return 0;
    }
    char* converted = nullptr;
    unsigned length = 0;
    if (!linesConvert(text, size, "\n", "\r\n", &converted, &length)) {
        DbgTrace("Clp", "... unable to convert %s for clipboard", name);
        return 0;
    }
    // The block belongs to the toolkit. xvt_cb_put_data gets no pointer to it, only the length, so
    // it must be filled before the put, and it is freed afterwards whether or not the put worked.
    char* block = xvt_cb_alloc(static_cast<int32_t>(length));
    if (!block) {
        DbgTrace("Clp", "... unable to allocate clipboard memory");
        std::free(converted);
        return 0;
    }
    // Null or empty text leaves converted null and length 0; the copy is skipped and an empty text
    // is put.
    if (length > 0)
        std::memcpy(block, converted, length);
    const short put = xvt_cb_put_data(CB_TEXT, nullptr, static_cast<int32_t>(length), NULL_PICT);
    if (!put)
        DbgTrace("Clp", "... unable to put %s to clipboard", name);
    xvt_cb_free_data();
    std::free(converted);
    return put;
}

// Here data is a BitBitmap, not bytes, which is why ClpFormatPut passes no size on. The cast drops
// const because BitPictureMake is not a const method.
short bitmapPut(const char* name, const void* data) {
    if (!data)
        return 0;
    BitBitmap* bitmap = static_cast<BitBitmap*>(const_cast<void*>(data));
    const PICTURE picture = bitmap->BitPictureMake();
    if (picture == NULL_PICT)
        return 0;
    // The toolkit takes the picture over.
    const short put = xvt_cb_put_data(CB_PICT, nullptr, 0, picture);
    if (!put)
        DbgTrace("Clp", "... unable to put %s to clipboard", name);
    return put;
}

short applicationPut(const char* name, const void* data, unsigned size) {
    // The block's length must fit in an int32_t with the 4-byte prefix added; a larger size gets
    // no block and ends in the failure below.
    char* block = size <= static_cast<unsigned>(INT32_MAX) - kLengthSize
                      ? xvt_cb_alloc(static_cast<int32_t>(size + kLengthSize))
                      : nullptr;
    if (!block) {
        DbgTrace("Clp", "... unable to allocate clipboard memory");
        return 0;
    }
    // Writing byte by byte fixes the order whatever the machine's own: a size of 300 (0x12C) is
    // stored as 2C 01 00 00.
    for (unsigned i = 0; i < kLengthSize; ++i)
        block[i] = static_cast<char>((size >> (8 * i)) & 0xFFu);
    // Without data the payload is zeros, never what the block held before.
    if (data && size > 0)
        std::memcpy(block + kLengthSize, data, size);
    else if (size > 0)
        std::memset(block + kLengthSize, 0, size);
    const short put =
        xvt_cb_put_data(CB_APPL, name, static_cast<int32_t>(size + kLengthSize), NULL_PICT);
    if (!put)
        DbgTrace("Clp", "... unable to put %s to clipboard", name);
    xvt_cb_free_data();
    return put;
}

char* textGet(const char* name, unsigned* size) {
    if (xvt_cb_has_format(CB_TEXT, nullptr) != 1)
        return nullptr;
    int32_t length = 0;
    const char* data = xvt_cb_get_data(CB_TEXT, nullptr, &length);
    if (length < 0 || static_cast<unsigned>(length) >= kTextLimit) {
        DbgTrace("Clp", "... unable to get more than 32K of %s from clipboard", name);
        return nullptr;
    }
    *size = 0;
    char* text = nullptr;
    unsigned converted = 0;
    // An empty clipboard text counts as a successful conversion but has no block, so the result is
    // null with size 0.
    if (!linesConvert(data, static_cast<unsigned>(length), "\r\n", "\n", &text, &converted))
        return nullptr;
    *size = converted;
    return text;
}

void* bitmapGet(const char* name, unsigned* size) {
    int32_t length = 0;
    const char* data = xvt_cb_get_data(CB_PICT, name, &length);
    if (!data || length <= 0) {
        *size = 0;
        return nullptr;
    }
    return duplicate(data, static_cast<unsigned>(length), size);
}

void* applicationGet(const char* name, unsigned* size) {
    int32_t length = 0;
    const unsigned char* data =
        reinterpret_cast<const unsigned char*>(xvt_cb_get_data(CB_APPL, name, &length));
    // Lengths under 4, negative ones included, stop here; otherwise the subtraction in the payload
    // check would wrap round and let a bad block pass.
    if (!data || length < static_cast<int32_t>(kLengthSize)) {
        DbgTrace("Clp", "... bad internal format");
        return nullptr;
    }
    // The bytes are read as unsigned, so one of 0x80 or more does not spread its sign over the
    // higher bits. In a block of 10 bytes a payload of 6 is accepted and one of 7 refused; spare
    // bytes behind the payload are ignored.
    uint32_t payload = 0;
    for (unsigned i = 0; i < kLengthSize; ++i)
        payload |= static_cast<uint32_t>(data[i]) << (8 * i);
    // A block from another program may claim more than it holds: nothing past it is read.
    if (payload > static_cast<uint32_t>(length) - kLengthSize) {
        DbgTrace("Clp", "... bad internal format");
        return nullptr;
    }
    // The copy belongs to the caller, who may go on using it after ClpClose, as ClpSuspendConvert
    // does.
    return duplicate(data + kLengthSize, payload, size);
}

// The format name of an application type.
struct ApplicationName {
    // The longest name, ZK-32768, takes 9 bytes with its terminator and fits in the 16.
    explicit ApplicationName(eClpType type) { std::snprintf(text, sizeof text, "ZK%d", type); }
    char text[16];
};

} // namespace

short ClpInit() {
    DbgTrace("Clp", "Initializing");
    return 1;
}

void ClpExit() {
    DbgTrace("Clp", "Exited");
    ClpSuspendConvert();
}

short ClpOpen(short forWriting) {
    DbgTrace("Clp", "Opening");
    if (openFlag == 1)
        return 0;
    const short opened = xvt_cb_open(forWriting ? 1 : 0);
    if (opened == 1)
        openFlag = 1;
    else
        DbgTrace("Clp", "... unable to open clipboard");
    // An open for writing empties the clipboard, so a picture put earlier no longer needs
    // converting.
    if (forWriting)
        picturePut = 0;
    return opened;
}

void ClpClose() {
    DbgTrace("Clp", "Closing");
    xvt_cb_close();
    openFlag = 0;
}

short ClpClear() {
    DbgTrace("Clp", "Clearing");
    const short opened = ClpOpen(1);
    ClpClose();
    return opened;
}

short ClpFormatAvailable(const char* name) {
    if (!name)
        return 0;
    if (isText(name))
        return xvt_cb_has_format(CB_TEXT, nullptr);
    if (isBitmap(name))
        return xvt_cb_has_format(CB_PICT, nullptr);
    return xvt_cb_has_format(CB_APPL, name);
}

short ClpFormatPut(const char* name, const void* data, unsigned size) {
    if (!name)
        return 0;
    DbgTrace("Clp", "Put %s to clipboard", name);
    if (isText(name))
        return textPut(name, static_cast<const char*>(data), size);
    if (isBitmap(name))
        return bitmapPut(name, data);
    // The two names above match exactly; Pict and the ZK names come here and travel in a
    // length-prefixed block.
    return applicationPut(name, data, size);
}

void* ClpFormatGet(const char* name, unsigned* size) {
    // Gives the getters a place to write the size, so they need no null test of their own.
    unsigned ignored = 0;
    if (!size)
        size = &ignored;
    if (!name)
        return nullptr;
    DbgTrace("Clp", "Get %s from clipboard", name);
    if (isText(name))
        return textGet(name, size);
    if (isBitmap(name))
        return bitmapGet(name, size);
    return applicationGet(name, size);
}

short ClpTextAvailable() {
    return ClpFormatAvailable("Text");
}

char* ClpTextGet(unsigned* size) {
    return static_cast<char*>(ClpFormatGet("Text", size));
}

short ClpTextPut(const char* text, unsigned size) {
    return ClpFormatPut("Text", text, size);
}

short ClpApplicationAvailable(eClpType type) {
    return ClpFormatAvailable(ApplicationName(type).text);
}

void* ClpApplicationGet(eClpType type, unsigned* size) {
    return ClpFormatGet(ApplicationName(type).text, size);
}

short ClpApplicationPut(eClpType type, const void* data, unsigned size) {
    return ClpFormatPut(ApplicationName(type).text, data, size);
}

void ClpPictureToBitmapOnAppSwap(short on) {
    convertOnSuspend = on;
}

void ClpPictureScaleSet(short a, short b) {
    pictureScale[0] = a;
    pictureScale[1] = b;
}

short ClpPictureAvailable() {
    return ClpFormatAvailable("Pict") ? 1 : ClpFormatAvailable("BitM");
}

short ClpPicturePut(PicPicture* picture) {
    if (!picture || picture->PicTransmogrify(ePicFormatMacintosh) != ePicErrNone)
        return 0;
    // Read after the conversion, since the length put must be that of the Macintosh form.
    const unsigned size = picture->PicSize();
    if (size == 0)
        return 0;
    picturePut = 1;
    return ClpFormatPut("Pict", picture->PicBufferGet(), size);
}

PicPicture* ClpPictureGet() {
    unsigned size = 0;
    char* block = static_cast<char*>(ClpFormatGet("Pict", &size));
    if (block && size > 0) {
        PicPicture* picture = new (std::nothrow) PicPicture(nullptr, ePicFormatMacintosh);
        // A null buffer stands for either failure, of the picture or of its buffer, and the test
        // below handles both.
        char* buffer = picture ? picture->PicBufferAlloc(size) : nullptr;
        if (buffer)
            std::memcpy(buffer, block, size);
        std::free(block);
        if (!buffer) {
            delete picture;
            return nullptr;
        }
        return picture;
    }
    // An empty Pict payload still comes as an allocated block, so it is freed before the bitmap is
    // tried.
    std::free(block);

    size = 0;
    block = static_cast<char*>(ClpFormatGet("BitM", &size));
    if (!block || size == 0) {
        std::free(block);
        return nullptr;
    }
    PicPicture* picture = nullptr;
    BitBitmap* bitmap = new (std::nothrow) BitBitmap(nullptr);
    if (bitmap && bitmap->BitFromPictureData(block, static_cast<int32_t>(size)) == 1)
        picture = UtlBitmapToPicture(bitmap);
    else if (bitmap)
        DbgTrace("Clp", "... unable to decode %s from clipboard", "BitM");
    delete bitmap;
    std::free(block);
    return picture;
}

// Works in three steps: read everything that is to survive, close and render the picture, then
// open for writing and put it all back. Opening for writing empties the clipboard, so a format
// that is not read in the first step is gone afterwards. The text, the application blocks, the
// picture and the bitmap are owned here and freed whether or not the second open succeeds.
void ClpSuspendConvert() {
    if (!convertOnSuspend || !picturePut || !ClpPictureAvailable())
        return;
    DbgTrace("Clp", "App Suspend Clipboard Conversion");
    // Cleared before the first open, so a failed attempt is not repeated at the next suspend.
    picturePut = 0;
    if (!ClpOpen(0)) {
        DbgTrace("Clp", "... unable to open clipboard for reading");
        return;
    }
    const short textAvailable = ClpTextAvailable();
    unsigned textSize = 0;
    char* text = textAvailable ? ClpTextGet(&textSize) : nullptr;
    const short pictureAvailable = ClpPictureAvailable();
    PicPicture* picture = pictureAvailable ? ClpPictureGet() : nullptr;
    short applicationAvailable[2];
    void* application[2];
    unsigned applicationSize[2] = {0, 0};
    for (eClpType type = 0; type < 2; ++type) {
        applicationAvailable[type] = ClpApplicationAvailable(type);
        application[type] =
            applicationAvailable[type] ? ClpApplicationGet(type, &applicationSize[type]) : nullptr;
    }
    ClpClose();

    // Rendered while the clipboard is closed. This leaves the picture in the internal format, and
    // ClpPicturePut below turns it back into the Macintosh format.
    BitBitmap* bitmap = picture ? UtlPictureToBitmap(picture) : nullptr;
    if (!ClpOpen(1)) {
        DbgTrace("Clp", "... unable to open clipboard for writing");
        std::free(text);
        delete picture;
        for (void* data : application)
            std::free(data);
        delete bitmap;
        return;
    }
    if (textAvailable)
        ClpTextPut(text, textSize);
    std::free(text);
    if (pictureAvailable && picture)
        ClpPicturePut(picture);
    delete picture;
    for (eClpType type = 0; type < 2; ++type) {
        if (applicationAvailable[type])
            ClpApplicationPut(type, application[type], applicationSize[type]);
        std::free(application[type]);
    }
    // The size is unused for this format. When the rendering failed, bitmap is null and bitmapPut
    // puts nothing.
    if (pictureAvailable)
        ClpFormatPut("BitM", bitmap, 0);
    ClpClose();
    delete bitmap;
    // ClpPicturePut has set the flag again; left set, it would make the next suspend repeat the
    // whole conversion.
    picturePut = 0;
}
