// Desktop helpers started on a file: a sound player, the file opener of the release notes.
#pragma once

#include <string>

// The executable of that program name: the name itself when it holds a '/', else the first
// match on PATH; empty when there is none.
std::string UtlProgramFind(const std::string& name);

// Starts the program on the file without waiting for it: the file is one argument of the
// program, never part of a command line. The program runs as a grandchild with its standard
// streams on /dev/null, so no zombie is left behind.
void UtlProgramLaunch(const std::string& program, const std::string& file);
