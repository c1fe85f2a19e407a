// The host's command line: options (--help, --version) and the files to open, which go to every
// module. "--" ends the options, so that a file named like an option can still be opened; any
// other argument starting with '-' (a lone "-" apart) is an unknown option.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct HostCommandLine {
    enum Action { Run, Help, Version, Unknown };
    Action action = Run;
    // The unknown option.
    std::string refused;
    // What the toolkit is given: the program's name, then the files. A file starting with '-'
    // comes as "./" and its name, the same file, so that the toolkit never takes it for one of
    // its own options.
    std::vector<std::string> toolkitArguments;
};

HostCommandLine HostCommandLineRead(int argc, char** argv);

// The usage, with the files and folders this program uses and the environment it reads.
void HostUsagePrint(FILE* out);
void HostVersionPrint(FILE* out);
// The two lines for an unknown option, on standard error.
void HostRefusalPrint(FILE* out, const std::string& option);
