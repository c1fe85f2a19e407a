// Reading a parts list from comma-separated text: one part a line, the fields reference,
// value, footprint and quantity.
#pragma once

#include <string>
#include <vector>

using PartsRow = std::vector<std::string>;

// The rows of the text. Fields are separated by commas; a field in double quotes may hold
// commas, line breaks and doubled quotes. Lines end with a line feed, a carriage return or
// both; empty lines are skipped, and so is a first line that names the columns. Text in UTF-8
// is turned into the framework's 8-bit characters (Windows-1252), with '?' for what they lack.
std::vector<PartsRow> PartsCsvRead(const std::string& text);
