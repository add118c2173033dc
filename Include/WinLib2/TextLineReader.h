#pragma once
// Reads the lines of a text file as 8-bit text (the system code page), one
// byte at a time from the file's current position. A line ends at CR, LF
// or the end of the file; CR LF and LF CR each count as one line end. The
// end of the file and a failed read look the same: the reader stops.
// The end is where the file ended when the reader was made, so that an
// input without end (a device, a file still growing) makes no line larger
// than the file was.
// The file must stay open and live while the reader is used; one thread.

#include <string>

#include "WinLib2/File.h"

namespace Win {

class TextLineReader {
public:
    explicit TextLineReader(File& file);

    // Puts the next line, without its end characters, into line (an empty
    // line gives an empty text). False when the file ends before a line
    // begins; line is then empty.
    bool ReadLine(std::string& line);

private:
    bool NextByte(char& byte);

    File& _file;
    int _pending = -1;        // a byte read ahead past a line end, or -1
    std::uint32_t _left = 0;  // bytes up to the end the file had at the start
    bool _stopped = false;
};

}  // namespace Win
