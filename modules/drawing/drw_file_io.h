// Reading and writing whole files.
#pragma once

#include <string>

// The file's bytes; false when it cannot be read or holds more than 64 MiB, which no design
// or picture of this module comes near.
bool DrwFileRead(const std::string& path, std::string* bytes);

// Writes the bytes beside the file and puts them in its place, so that a failure never leaves
// half a file; false when that failed (the old file is then as it was).
bool DrwFileWrite(const std::string& path, const std::string& bytes);

// The working directory; empty when it cannot be told.
std::string DrwWorkingDirectory();
