#include "drw_pict_file.h"

#include <cstring>

namespace {

// A PICT file begins with a header of this many bytes that belongs to no picture.
constexpr size_t kFileHeader = 512;

// The picture of the bytes in the Macintosh order, if they are one; its length into *size.
bool measured(const unsigned char* bytes, size_t count, unsigned* size) {
    if (count < PicHeaderSize || count > 0x7FFFFFFF)
        return false;
    PicPicture picture(nullptr, ePicFormatMacintosh);
    char* buffer = picture.PicBufferAlloc(static_cast<unsigned>(count));
    if (!buffer)
        return false;
    std::memcpy(buffer, bytes, count);
    if (picture.PicVersionGet() != 1)
        return false;
    *size = picture.PicSize();
    return *size > 0 && *size <= count;
}

} // namespace

bool DrwPictFromFile(const std::string& bytes, std::vector<unsigned char>* pict) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Files from other programs carry the header; a bare picture is taken as well.
    for (size_t start : {kFileHeader, size_t(0)}) {
        unsigned size = 0;
        if (bytes.size() > start && measured(data + start, bytes.size() - start, &size)) {
            pict->assign(data + start, data + start + size);
            return true;
        }
    }
    return false;
}

std::shared_ptr<PicPicture> DrwPictPlayable(TskVezoModule* module,
                                            const std::vector<unsigned char>& pict) {
    if (pict.empty())
        return nullptr;
    auto picture = std::make_shared<PicPicture>(module, ePicFormatMacintosh);
    char* buffer = picture->PicBufferAlloc(static_cast<unsigned>(pict.size()));
    if (!buffer)
        return nullptr;
    std::memcpy(buffer, pict.data(), pict.size());
    if (picture->PicTransmogrify(ePicFormatInternal) != ePicErrNone)
        return nullptr;
    return picture;
}

std::vector<unsigned char> DrwPictBytes(PicPicture* picture) {
    std::vector<unsigned char> bytes;
    if (!picture || picture->PicTransmogrify(ePicFormatMacintosh) != ePicErrNone)
        return bytes;
    const unsigned size = picture->PicSize();
    const auto* buffer = reinterpret_cast<const unsigned char*>(picture->PicBufferGet());
    if (size > 0 && buffer)
        bytes.assign(buffer, buffer + size);
    picture->PicTransmogrify(ePicFormatInternal);
    return bytes;
}
