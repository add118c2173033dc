#pragma once
// Blanks out the XML declarations and script elements of an HTML page, in
// place, before its links are read and it is stored. Thread-safe.

#include <cstddef>

// page holds length bytes and one spare byte, which receives a zero. Every
// "<?xml" through its ">" and every "<script" through its "</script>"
// (letter case ignored; to the end of the page when unclosed) become spaces.
void CleanPage(char* page, std::size_t length);
