#pragma once
// What kivctl writes: UTF-16 texts in the system code page, and errors as
// the Exception's text on standard error.

#include <string>

#include "Base/Exception.h"

namespace kivctl {

void PrintLine(const std::u16string& text);
// Writes the error's text (or, with a sentence, "SENTENCE: TEXT") to
// standard error and answers eFailure.
int ReportError(const Win::ErrorHolder& err);
int ReportError(const std::string& sentence, const Win::ErrorHolder& err);
// Writes text to standard error and answers eFailure.
int ReportMessage(const std::string& text);

}  // namespace kivctl
