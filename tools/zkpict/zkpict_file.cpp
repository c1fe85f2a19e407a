// Picture files: finding the picture behind an optional file header, reading and writing, and
// the conversion command.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "picture/pic_op_table.h"
#include "picture/pic_transmogrify.h"
#include "tools/zkpict/zkpict.h"

namespace {

// Loads a whole file into memory, finds where its picture starts and walks the records from there,
// either to learn the byte order or to change it. Offsets from a walk count from the start of the
// picture, so pictureAt has to be added to get a place in the file. PictFileRead must have
// succeeded before anything else uses a PictFileBytes, because it sets that start and ensures that
// the picture has at least 12 bytes. Conversion changes the loaded bytes in place and writes them
// out only after a complete walk.
constexpr size_t fileHeader = 512;

// The size is tested first, so a file too short for a picture at this place gives false without a
// read past its end.
bool versionAt(const std::vector<char>& bytes, size_t at) {
    return bytes.size() >= at + 12 && bytes[at + 10] == 0x11 && bytes[at + 11] == 1;
}

} // namespace

bool PictFileRead(const std::string& path, PictFileBytes& file, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    // A PICT file begins with a header of 512 bytes that belongs to the program that wrote
    // it; a picture from a resource or the clipboard begins at once. Either way the picture's
    // bytes 10 and 11 are the Version opcode and the number 1.
    const bool atStart = versionAt(file.bytes, 0);
    const bool behindHeader = versionAt(file.bytes, fileHeader);
    if (!atStart && !behindHeader) {
        error = path + ": no version 1 picture at offset 0 or after a 512-byte file header "
                       "(bytes 10 and 11 of a picture are 11 01)";
        return false;
    }
    // Offset 0 wins when both places look like a picture. The start is 512 only if versionAt found
    // at least 524 bytes, so pictureSize cannot wrap below zero.
    file.pictureAt = behindHeader && !atStart ? fileHeader : 0;
    return true;
}

std::string PictFileLayout(const PictFileBytes& file) {
    if (file.pictureAt)
        return "file header of 512 bytes: the picture starts at offset 512";
    return "no file header: the picture starts at offset 0";
}

bool PictFileOpen(const std::string& path, PictFileBytes& file) {
    std::string error;
    if (!PictFileRead(path, file, error)) {
        std::fprintf(stderr, "zkpict: %s\n", error.c_str());
        return false;
    }
    std::printf("%s: %s\n", path.c_str(), PictFileLayout(file).c_str());
    return true;
}

bool PictFileWrite(const std::string& path, const std::vector<char>& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing flushes what is still buffered, so a disk that fills up at the end is noticed here.
    // A file that could not be opened also shows up in this one test.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

PicWalkResult PictWalk(PictFileBytes& file, bool& macintosh, std::vector<uint32_t>* offsets) {
    auto walk = [&](bool inMacintoshOrder) {
        // Every walk starts with an empty list, otherwise the offsets of a failed attempt would
        // stay in front of those of the next.
        if (offsets)
            offsets->clear();
        return PicStreamWalk(
            file.picture(), file.pictureSize(), inMacintoshOrder, false,
            [](void* user, uint32_t offset, uint8_t) {
                // The callback captures nothing, so the list reaches it through the user pointer,
                // which is null when the caller wants no offsets.
                if (user)
                    static_cast<std::vector<uint32_t>*>(user)->push_back(offset);
            },
            offsets);
    };
    macintosh = true;
    const PicWalkResult asMacintosh = walk(true);
    if (asMacintosh.complete)
        return asMacintosh;
    const PicWalkResult asInternal = walk(false);
    if (asInternal.complete) {
        macintosh = false;
        return asInternal;
    }
    // Neither order reached the end. The walk in the Macintosh order is repeated because the
    // internal one has replaced its offsets, and result and offsets must belong together.
    return walk(true);
}

const char* PictOrderName(bool macintosh) {
    return macintosh ? "Macintosh" : "internal";
}

std::string PictBreakMessage(const PictFileBytes& file, uint32_t record, uint32_t end) {
    char text[320];
    const uint32_t size = file.pictureSize();
    // Records begin behind the ten bytes of size word and frame, so a smaller offset, or one at
    // the end of the picture, names no record. With a file header, a record at offset 40 is
    // reported with file offset 552.
    if (record < size && record >= 10) {
        const uint8_t opcode = static_cast<uint8_t>(file.bytes[file.pictureAt + record]);
        std::snprintf(text, sizeof text,
                      "the picture breaks at offset %u (file offset %zu): the record %02X : %s "
                      "there does not fit in the %u bytes of the picture",
                      record, record + file.pictureAt, opcode, PicOpLookup(opcode).name, size);
    } else {
        std::snprintf(text, sizeof text,
                      "the picture breaks at offset %u (file offset %zu): it ends before its "
                      "end opcode",
                      end, end + file.pictureAt);
    }
    return text;
}

void PictBreakReport(const std::string& path, const PictFileBytes& file,
                     const PicWalkResult& walk) {
    // Standard output may be buffered while the error output is not. Without the flush the message
    // could appear before the listing it refers to.
    std::fflush(stdout);
    std::fprintf(stderr, "zkpict: %s: %s\n", path.c_str(),
                 PictBreakMessage(file, walk.record, walk.end).c_str());
}

int PictConvert(const std::string& target, const std::string& in, const std::string& out) {
    const bool toMacintosh = target == "mac" || target == "macintosh";
    if (!toMacintosh && target != "internal") {
        std::fprintf(stderr, "zkpict: convert --to takes internal or mac, not '%s'\n",
                     target.c_str());
        return 2;
    }
    PictFileBytes file;
    if (!PictFileOpen(in, file))
        return 1;
    // The order to read in is the opposite of the target; it follows from the argument and is not
    // detected as in PictWalk. The last argument makes the walk convert the bytes as it goes, so
    // after a break they are partly converted and must not be written.
    const PicWalkResult walk =
        PicStreamWalk(file.picture(), file.pictureSize(), !toMacintosh, true);
    if (!walk.complete) {
        PictBreakReport(in, file, walk);
        return 1;
    }
    std::string error;
    // All loaded bytes are written, including a file header and anything behind the end opcode.
    // The input was read completely and closed before, so both paths may name the same file.
    if (!PictFileWrite(out, file.bytes, error)) {
        std::fprintf(stderr, "zkpict: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %u bytes of picture in the %s order\n", out.c_str(), walk.end,
                toMacintosh ? "Macintosh" : "internal");
    return 0;
}
