// The Drawing module's design files: a small text format of its own, one element a line
// (modules/drawing/README.md describes it).
#pragma once

#include <string>

#include "drw_design.h"

// The first line of every design file.
extern const char* const DrwFormatSignature;

// The design as the file's text.
std::string DrwDesignWrite(const DrwDesign& design);

// Reads a design file's text into `design` (replacing what it held). False, with the line and
// what is wrong with it in `error`, when the text is not a design or any line is damaged;
// `design` is then left as it was.
bool DrwDesignRead(const std::string& text, DrwDesign* design, std::string* error);

// Whether the bytes begin as a design file does.
bool DrwDesignLooksLike(const std::string& bytes);
