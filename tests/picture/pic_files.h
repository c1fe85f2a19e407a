// Pictures the tests read: the outside PICT files, and pictures built from bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture/pic_picture.h"

// A PICT file: a 512-byte file header, then the picture in the Macintosh order.
struct PictFile {
    const char* name;
    bool playable; // false: playback stops by design
};

inline const PictFile outsideFiles[] = {
    {"apple-listing-a7.pict", true},
    {"graypatterns.pict", true},
    {"macdraft.pict", true},
    {"diskmode-scsi.pict", false},
};

// A test name from the file name: its stem, with '-' made '_'.
inline std::string outsideFileTestName(const ::testing::TestParamInfo<PictFile>& info) {
    std::string name = info.param.name;
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

inline std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The outside files lie beside the project's sources, in the shared test data.
inline std::string outsideFolder() {
    return std::string(ZELKOR_SOURCE_DIR) + "/../shared/testdata/pict";
}

// The picture of an outside file, without its file header.
inline std::vector<char> outsidePicture(const char* name) {
    std::vector<char> bytes = fileBytes(outsideFolder() + "/" + name);
    if (bytes.size() <= 512) {
        ADD_FAILURE() << "no picture file " << outsideFolder() << "/" << name;
        return {};
    }
    return std::vector<char>(bytes.begin() + 512, bytes.end());
}

// A picture object holding a copy of the bytes, declared in the given order.
inline PicPicture* pictureOf(const std::vector<char>& bytes, ePicFormat format) {
    PicPicture* picture = new PicPicture(nullptr, format);
    if (!bytes.empty()) {
        char* buffer = picture->PicBufferAlloc(static_cast<unsigned>(bytes.size()));
        std::memcpy(buffer, bytes.data(), bytes.size());
    }
    picture->PicFormatSet(format);
    return picture;
}

inline std::vector<char> bytesOf(PicPicture& picture, size_t count) {
    const char* buffer = picture.PicBufferGet();
    return buffer ? std::vector<char>(buffer, buffer + count) : std::vector<char>();
}

// A stream in the internal order built record by record.
class StreamBuilder {
public:
    explicit StreamBuilder(LRCT frame = {0, 0, 100, 200}) {
        word(0);
        word(frame.top);
        word(frame.left);
        word(frame.bottom);
        word(frame.right);
        byte(0x11);
        byte(1);
    }
    StreamBuilder& byte(int value) {
        bytes.push_back(static_cast<char>(value));
        return *this;
    }
    StreamBuilder& word(int value) {
        byte(value & 0xFF);
        return byte((value >> 8) & 0xFF);
    }
    StreamBuilder& longValue(uint32_t value) {
        word(static_cast<int>(value & 0xFFFF));
        return word(static_cast<int>(value >> 16));
    }
    StreamBuilder& text(const std::string& characters) {
        for (char c : characters)
            byte(static_cast<unsigned char>(c));
        return *this;
    }
    StreamBuilder& end() { return byte(0xFF); }
    std::vector<char> bytes;
};
