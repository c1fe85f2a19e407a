// Arbitrary bytes as a picture converted between the two byte orders, as pictures arrive from
// files, the clipboard and other programs. The first byte chooses the order the rest is taken
// to be in (even: Macintosh, odd: internal); the second is not used here (the playback target
// shares the seeds). Each picture sits in a buffer of exactly its size, so a read past it is a
// read past the allocation.
//
// Checks: measuring walks there and back; once texts are cleaned, measuring again changes no
// byte and gives the same length, a complete conversion there and back gives the bytes again,
// and a length is never beyond the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "picture/pic_picture.h"
#include "picture/pic_transmogrify.h"

namespace {

void check(bool condition) {
    if (!condition)
        abort();
}

bool same(const char* a, const char* b, size_t count) {
    return count == 0 || std::memcmp(a, b, count) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > (1u << 20))
        return 0;
    const ePicFormat format = (data[0] & 1) ? ePicFormatInternal : ePicFormatMacintosh;
    const ePicFormat other =
        format == ePicFormatInternal ? ePicFormatMacintosh : ePicFormatInternal;
    const uint32_t length = static_cast<uint32_t>(size - 2);

    std::unique_ptr<PicPicture> picture(new PicPicture(nullptr, format));
    if (length > 0)
        std::memcpy(picture->PicBufferAlloc(length), data + 2, length);

    // Reading walks in either order change nothing.
    std::vector<char> before(picture->PicBufferGet(), picture->PicBufferGet() + length);
    if (length > 0) {
        PicStreamWalk(picture->PicBufferGet(), length, true, false);
        PicStreamWalk(picture->PicBufferGet(), length, false, false);
    }
    check(same(before.data(), picture->PicBufferGet(), length));

    const unsigned first = picture->PicSize();
    check(first <= length);
    check(picture->PicFormatGet() == format);
    const std::vector<char> cleaned(picture->PicBufferGet(), picture->PicBufferGet() + length);
    check(picture->PicSize() == first);
    check(same(cleaned.data(), picture->PicBufferGet(), length));

    // A walk that ran (complete or broken) is retraced by the way back; a picture refused
    // before any walk keeps its order.
    const ePicError there = picture->PicTransmogrify(other);
    const ePicError back = picture->PicTransmogrify(format);
    check((there == ePicErrNone) == (first > 0));
    if (there == ePicErrNone || there == ePicErrFailed)
        check(back == there);
    else
        check(back == ePicErrNone);
    check(picture->PicFormatGet() == format);
    check(same(cleaned.data(), picture->PicBufferGet(), length));
    return 0;
}
