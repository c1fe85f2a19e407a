// The command line of zkpict.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "picture/pic_picture.h"
#include "tools/zkpict/zkpict.h"

namespace {

// Turns the command line into one call of PictDump, PictRender or PictConvert and returns its
// result as the exit status. A command line that fits none of them puts the usage text on the
// error output and ends with status 2. Only render takes options; its parsers write their results
// only on success, so the defaults of scale 1/1 and no turn hold until a valid option replaces
// them.
void usage() {
    std::fputs(
        "usage: zkpict dump FILE\n"
        "       zkpict render FILE OUT.png [--scale N/D] [--mirror KIND]\n"
        "       zkpict convert --to internal|mac IN OUT\n"
        "KIND: rotate-left, rotate-right, rotate-180, none, mirror-rotate-left,\n"
        "      mirror-rotate-right, mirror-rotate-180, mirror (or their numbers 0-3, 8-11)\n",
        stderr);
}

struct TransformName {
    const char* name;
    ePicMirrorRotate value;
};

constexpr TransformName transforms[] = {
    {"rotate-left", ePicRotateLeft},
    {"rotate-right", ePicRotateRight},
    {"rotate-180", ePicRotate180},
    {"none", ePicRotateNone},
    {"mirror-rotate-left", ePicMirrorRotateLeft},
    {"mirror-rotate-right", ePicMirrorRotateRight},
    {"mirror-rotate-180", ePicMirrorRotate180},
    {"mirror", ePicMirror},
};

// Numbers are compared as text, in the form std::to_string gives them, so "8" can match where "08"
// does not.
bool transformParse(const std::string& text, int& value) {
    for (const TransformName& known : transforms) {
        if (text == known.name || text == std::to_string(known.value)) {
            value = known.value;
            return true;
        }
    }
    return false;
}

// "N/D" or "N" with both between 1 and 32.
bool scaleParse(const std::string& text, int& numerator, int& denominator) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    long d = 1;
    // strtol leaves end at the first character it did not take. For "3/2" that is the slash, so n
    // is 3 and d becomes 2; for "3" it is the terminator and d stays 1.
    if (*end == '/') {
        const char* rest = end + 1;
        d = std::strtol(rest, &end, 10);
        if (end == rest)
            return false;
    }
    // Text left over, as in "3x", fails the first test. An empty text or "/2" gives n = 0 and
    // fails the range.
    if (*end != 0 || n < 1 || n > 32 || d < 1 || d > 32)
        return false;
    numerator = static_cast<int>(n);
    denominator = static_cast<int>(d);
    return true;
}

int render(int argc, char** argv) {
    if (argc < 4) {
        usage();
        return 2;
    }
    int numerator = 1, denominator = 1, transform = ePicRotateNone;
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        const bool valued = i + 1 < argc;
        // An option whose value does not parse falls through to the last branch, so the message
        // there shows both. A repeated option overrides the earlier one.
        if (option == "--scale" && valued && scaleParse(argv[i + 1], numerator, denominator)) {
            ++i;
        } else if (option == "--mirror" && valued && transformParse(argv[i + 1], transform)) {
            ++i;
        } else {
            std::fprintf(stderr, "zkpict: bad option '%s'%s%s\n", option.c_str(), valued ? " " : "",
                         valued ? argv[i + 1] : "");
            usage();
            return 2;
        }
    }
    return PictRender(argv[2], argv[3], numerator, denominator, transform);
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump" && argc == 3)
        return PictDump(argv[2]);
    if (command == "render")
        return render(argc, argv);
    if (command == "convert" && argc == 6 && std::strcmp(argv[2], "--to") == 0)
        return PictConvert(argv[3], argv[4], argv[5]);
    usage();
    return 2;
}
