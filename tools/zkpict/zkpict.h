// zkpict: lists, converts and renders version 1 pictures (Macintosh PICT), with or without the
// 512-byte file header that PICT files begin with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture/pic_transmogrify.h"

// A picture file as read: its bytes and where the picture starts in them.
struct PictFileBytes {
    std::vector<char> bytes;
    size_t pictureAt = 0; // 512 behind a file header, else 0
    // The picture's bytes, from pictureAt to the end of the file.
    char* picture() { return bytes.data() + pictureAt; }
    uint32_t pictureSize() const { return static_cast<uint32_t>(bytes.size() - pictureAt); }
};

// Reads a file and finds its picture; false (with the reason in `error`) when the file cannot be
// read or holds no version 1 picture at offset 0 or behind a file header.
bool PictFileRead(const std::string& path, PictFileBytes& file, std::string& error);
// "no file header: the picture starts at offset 0" or the same for a file header.
std::string PictFileLayout(const PictFileBytes& file);
// PictFileRead for a command: the reason goes to the error output, else the layout to the
// output.
bool PictFileOpen(const std::string& path, PictFileBytes& file);
bool PictFileWrite(const std::string& path, const std::vector<char>& bytes, std::string& error);

// Walks the picture without changing it, in the Macintosh order when that reaches the end
// opcode, else in the internal order when that does, else (broken) in the Macintosh order.
// `macintosh` tells which; every record's offset goes to `offsets` when given.
PicWalkResult PictWalk(PictFileBytes& file, bool& macintosh,
                       std::vector<uint32_t>* offsets = nullptr);
const char* PictOrderName(bool macintosh);

// Where a walk over the picture broke, as a message naming the offset.
std::string PictBreakMessage(const PictFileBytes& file, uint32_t record, uint32_t end);
// The same message on the error output, after what the output holds so far.
void PictBreakReport(const std::string& path, const PictFileBytes& file, const PicWalkResult& walk);

// The commands; each returns the exit status.
int PictDump(const std::string& path);
int PictConvert(const std::string& target, const std::string& in, const std::string& out);
int PictRender(const std::string& path, const std::string& png, int numerator, int denominator,
               int transform);
