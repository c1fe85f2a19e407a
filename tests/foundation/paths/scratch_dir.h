// A fresh directory of its own for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zkXXXXXX").string();
        std::vector<char> text(pattern.begin(), pattern.end());
        text.push_back('\0');
        const char* made = mkdtemp(text.data());
        path = made ? made : "";
    }
    ~ScratchDir() {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    void touch(const std::string& name) const { std::ofstream(path + "/" + name) << "x"; }

    std::string path;
};
