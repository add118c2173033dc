/*
 * Builds two texts afresh on each call from the header's constants; the help address also depends
 * on the folder the running program lies in.
 */
#include "Kiv/src/App/AboutText.h"

#include "Platform/Process/ModulePath.h"

std::u16string AboutText() {
    std::u16string text = u"Larkvale ";
    text += kProgramVersion;
    text +=
        u"\n\nLarkvale downloads the web sites of your channels so that you can read them off-line."
        u"\n\nWritten in C++ for Linux with Qt";
    return text;
}

std::u16string HelpAddress() {
    std::u16string address = u"file:" + Platform::ExecutableFolder() + u"/" + kHelpFileName;
    return address + u"#" + kHelpAnchor;
}
