// The layers show in the includes: the foundation builds on nothing above it (the toolkit's
// interface is the platform underneath every layer), Qt is seen only by the toolkit layer, and
// the installed headers include no private one. The checks read the #include lines of every
// source of the framework, the host, the modules and the tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/foundation/paths/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The folders whose sources are read; tests and benchmarks may use Qt's test functions.
const char* const sourceRoots[] = {"foundation", "task",  "window", "graphics", "picture",
                                   "editor",     "sheet", "host",   "modules",  "tools"};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isQtHeader(const std::string& header) {
    static const std::regex qt("^(Qt\\w*/.*|Q[A-Z]\\w*|q\\w+\\.h)$");
    return std::regex_match(header, qt);
}

// The foundation may include itself, the toolkit's interface and anything outside the
// framework (system and standard headers), but no other layer.
bool foundationMayInclude(const std::string& header) {
    if (startsWith(header, "window/toolkit/"))
        return header.find("_p.h") == std::string::npos;
    for (const char* top : sourceRoots)
        if (startsWith(header, std::string(top) + "/"))
            return startsWith(header, "foundation/");
    return true;
}

// The headers a source includes, in their order.
std::vector<std::string> includesOf(const fs::path& source) {
    static const std::regex include("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]");
    std::vector<std::string> headers;
    std::ifstream in(source);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, include))
            headers.push_back(match[1]);
    return headers;
}

// Every source under the source roots, relative to `root`.
std::vector<std::string> sourcesUnder(const fs::path& root) {
    std::vector<std::string> sources;
    for (const char* top : sourceRoots) {
        if (!fs::is_directory(root / top))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                sources.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

// Every include that breaks the layering under `root`, as "file: header".
std::vector<std::string> layeringFaults(const fs::path& root) {
    std::vector<std::string> faults;
    for (const std::string& file : sourcesUnder(root)) {
        const bool inFoundation = startsWith(file, "foundation/");
        const bool inToolkit = startsWith(file, "window/toolkit/");
        for (const std::string& header : includesOf(root / file))
            if ((isQtHeader(header) && !inToolkit) ||
                (inFoundation && !foundationMayInclude(header)))
                faults.push_back(file + ": " + header);
    }
    return faults;
}

TEST(Layering, TheSourcesKeepTheirLayers) {
    ASSERT_TRUE(fs::is_directory(fs::path(ZELKOR_SOURCE_DIR) / "foundation"));
    EXPECT_EQ(std::vector<std::string>{}, layeringFaults(ZELKOR_SOURCE_DIR));
}

// The check itself, on a small tree holding one source of each kind.
TEST(Layering, EveryKindOfFaultIsFound) {
    ScratchDir tree;
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"foundation/strings/str.cpp",
         "#include \"foundation/errors/err.h\"\n#include <cstring>\n#include <sys/stat.h>\n"
         "#include \"window/toolkit/xvt.h\"\n#include \"task/tsk_module.h\"\n"},
        {"foundation/errors/err.cpp",
         "  #  include \"window/alerts/msg_alert.h\"\n#include \"window/toolkit/xvt_app_p.h\"\n"},
        {"foundation/config/ini_font.h", "#include \"graphics/fonts/win_font.h\"\n"},
        {"window/toolkit/xvt_app.cpp", "#include <QApplication>\n#include <QtGui/QImage>\n"},
        {"window/win_window.cpp", "#include <QWidget>\n#include \"task/tsk_module.h\"\n"},
        {"host/main.cpp", "#include <qglobal.h>\n"},
        {"tests/window/x_test.cpp", "#include <QTest>\n"},
    };
    for (const auto& [file, text] : sources) {
        fs::create_directories((fs::path(tree.path) / file).parent_path());
        std::ofstream(fs::path(tree.path) / file) << text;
    }
    std::vector<std::string> faults = layeringFaults(tree.path);
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ((std::vector<std::string>{
                  "foundation/config/ini_font.h: graphics/fonts/win_font.h",
                  "foundation/errors/err.cpp: window/alerts/msg_alert.h",
                  "foundation/errors/err.cpp: window/toolkit/xvt_app_p.h",
                  "foundation/strings/str.cpp: task/tsk_module.h",
                  "host/main.cpp: qglobal.h",
                  "window/win_window.cpp: QWidget",
              }),
              faults);
}

// The headers listed as private besides those ending in _p.h (comments and blank lines left out).
std::vector<std::string> listedPrivate(const fs::path& root) {
    std::vector<std::string> listed;
    std::ifstream in(root / "cmake/private_headers.txt");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            listed.push_back(line);
    return listed;
}

TEST(Layering, InstalledHeadersIncludeOnlyInstalledHeaders) {
    const fs::path root = ZELKOR_SOURCE_DIR;
    const std::vector<std::string> listed = listedPrivate(root);
    ASSERT_FALSE(listed.empty());
    for (const std::string& header : listed)
        EXPECT_TRUE(fs::is_regular_file(root / header)) << "listed as private, missing: " << header;

    const auto isPublic = [&](const std::string& header) {
        return header.size() > 2 && header.compare(header.size() - 2, 2, ".h") == 0 &&
               header.find("_p.h") == std::string::npos &&
               std::find(listed.begin(), listed.end(), header) == listed.end();
    };
    std::vector<std::string> faults;
    for (const std::string& file : sourcesUnder(root)) {
        const bool framework = !startsWith(file, "host/") && !startsWith(file, "modules/") &&
                               !startsWith(file, "tools/");
        if (!framework || !isPublic(file))
            continue;
        for (const std::string& header : includesOf(root / file))
            if (fs::is_regular_file(root / header) && !isPublic(header))
                faults.push_back(file + ": " + header);
    }
    EXPECT_EQ(std::vector<std::string>{}, faults);
}

} // namespace
