// zkrc, the resource compiler: turns a resource source into the C++ source that carries a
// library's resources, and prints a resource image back in the source form.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "zkrc_model.h"

namespace {

// Reads command-line options and then takes one of two paths. The compile path parses each source,
// merges them all into the first one's model, encodes the image and writes the requested outputs.
// The dump path decodes an existing image and prints it as source text. Failures anywhere travel
// as exceptions up to main, which turns them into one message on the error stream and exit status
// 1.
const char usage[] =
    "usage: zkrc [options] SOURCE...\n"
    "       zkrc --dump IMAGE [-o TEXT]\n"
    "\n"
    "Compiles the resource sources into one library's resources.\n"
    "  -o FILE          write the C++ source carrying the resources to FILE\n"
    "  --image FILE     write the binary resource image to FILE\n"
    "  --symbol NAME    name of the function that returns the table (zelkor_resources)\n"
    "  --hidden         do not export that function from the library\n"
    "  --chunk BYTES    size of the raw-data chunks holding the image (512)\n"
    "  --depfile FILE   write the files the output depends on, in make's form\n"
    "--dump prints the resource image IMAGE in the source form.\n";

// Binary mode keeps the platform from translating line ends, which would shift the offsets stored
// in an image.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw zkrc::Error("cannot read '" + path + "'");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes the file beside its place and renames it over the old one, so that an interrupted run
// never leaves half a file.
void writeFile(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename below moves the file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Flushing here brings out a failed write, such as a full disk, while the old file is
        // still in place.
        if (!out.flush())
            throw zkrc::Error("cannot write '" + temporary + "'");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw zkrc::Error("cannot write '" + path + "'");
}

std::string escapeMake(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

// Returns 0 on success and 2 when no source is given; other failures are thrown.
int run(int argc, char** argv) {
    std::vector<std::string> sources;
    std::string output;
    std::string imageFile;
    std::string depfile;
    std::string dump;
    std::string symbol = "zelkor_resources";
    bool hidden = false;
    uint32_t chunk = 512;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances the loop's own index, so the option's value is not looked at again as an
        // argument, even when it begins with a dash.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw zkrc::Error(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "-o") {
            output = value();
        } else if (arg == "--image") {
            imageFile = value();
        } else if (arg == "--symbol") {
            symbol = value();
        } else if (arg == "--hidden") {
            hidden = true;
        } else if (arg == "--chunk") {
            // std::stoul throws on text that is not a number; main reports that like any other
            // error.
            chunk = uint32_t(std::stoul(value()));
        } else if (arg == "--depfile") {
            depfile = value();
        } else if (arg == "--dump") {
            dump = value();
        } else if (arg == "-h" || arg == "--help") {
            std::cout << usage;
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            throw zkrc::Error("unknown option " + arg);
        } else {
            sources.push_back(arg);
        }
    }
    // A dump needs no source; any sources given along with it are not read.
    if (!dump.empty()) {
        std::string image = readAll(dump);
        zkrc::Source decoded = zkrc::decodeImage(image);
        std::string text = zkrc::printSource(decoded);
        // Encoding again reveals images whose index order, index position or gaps between bodies
        // differ from what encodeImage produces. The warning goes to the error stream so that it
        // never mixes with text printed on standard output.
        if (zkrc::encodeImage(decoded) != image)
            std::cerr << "zkrc: " << dump
                      << ": warning: laid out differently from zkrc's images; compiling the "
                         "dump gives the same resources in other bytes\n";
        if (output.empty())
            std::cout << text;
        else
            writeFile(output, text);
        return 0;
    }
    if (sources.empty()) {
        std::cerr << usage;
        return 2;
    }
    // The first source is the base; the later ones are added in command-line order.
    zkrc::Source parsed = zkrc::parseSource(sources[0]);
    for (size_t i = 1; i < sources.size(); ++i)
        zkrc::mergeSource(parsed, zkrc::parseSource(sources[i]));
    // Sources with only library resources have no image, and an empty byte string stands for that
    // from here on.
    bool hasImage = parsed.imageDeclared || !parsed.image.empty();
    std::string image = hasImage ? zkrc::encodeImage(parsed) : std::string();
    if (!imageFile.empty())
        writeFile(imageFile, image);
    if (!output.empty())
        writeFile(output, zkrc::emitLibrary(parsed, image, chunk, symbol, hidden, sources[0]));
    if (!depfile.empty()) {
        // The rule names a single target: the C++ file if there is one, otherwise the image.
        std::string target = !output.empty() ? output : imageFile;
        std::string rule = escapeMake(target) + ":";
        for (const std::string& source : sources)
            rule += " " + escapeMake(source);
        // Files named inside the sources count as prerequisites too, so that changing a bitmap
        // triggers a rebuild.
        for (const std::string& input : parsed.inputs)
            rule += " \\\n  " + escapeMake(input);
        writeFile(depfile, rule + "\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "zkrc: " << error.what() << "\n";
        return 1;
    }
}
