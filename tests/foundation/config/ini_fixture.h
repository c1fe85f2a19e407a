// A configuration test places the executable's directory, and so both configuration files, in
// a fresh directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/config/ini.h"
#include "foundation/config/ini_p.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "foundation/paths/file_path.h"
#include "tests/foundation/paths/scratch_dir.h"

// Gives each test its own initialised directories and configuration, with helpers that write and
// read whole files directly, past the configuration code. SetUp places the executable's directory
// before IniInit, and TearDown undoes the two initialisations in reverse order.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        DirInit();
        DirStandardSet(eDirExecutable, dir.c_str());
        ASSERT_EQ(IniInit(), 1);
    }
    void TearDown() override {
        IniExit();
        DirExit();
        unsetenv("XDG_CONFIG_HOME");
    }

    std::string settings() const { return dir + "/zk.ini"; }
    // The temporary stream is closed at the end of the statement, so the content is in the file
    // before the next call reads it.
    static void write(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, just like an empty one.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The value read back, or "<default>" when it was not found.
    static std::string get(const char* section, const char* key, eIniFile file = eIniFileSettings) {
        char value[1024];
        return IniGetString(file, section, key, "<default>", value, sizeof value) ? value
                                                                                  : "<default>";
    }

    // Must stay above dir, which is bound to its path: members are initialised in the order of
    // declaration.
    ScratchDir scratch;
    const std::string& dir = scratch.path;
};
