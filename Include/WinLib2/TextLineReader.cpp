/*
 * Splits a file into lines byte by byte, from its current position up to the size it had at
 * construction. One byte of look-ahead tells paired line ends from single ones and is kept for the
 * next call when it belongs to the next line.
 */
#include "WinLib2/TextLineReader.h"

namespace Win {

namespace {

bool IsLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}

// CR LF and LF CR are one line end; CR CR and LF LF are two.
bool IsPairedEnd(char first, char second) {
    return IsLineEnd(second) && second != first;
}

}  // namespace

TextLineReader::TextLineReader(File& file) : _file(file) {
    ErrorHolder err;
    std::uint32_t position = _file.SetPosCurrent(0, err);
    std::uint32_t size = _file.Size();
    // The position check keeps the unsigned subtraction from wrapping.
    if (!err && size != File::kInvalidPosition && position <= size)
        _left = size - position;
}

bool TextLineReader::ReadLine(std::string& line) {
    line.clear();
    char byte;
    if (!NextByte(byte))
        return false;
    while (!IsLineEnd(byte)) {
        line += byte;
        // A last line without a line end still counts as a line.
        if (!NextByte(byte))
            return true;
    }
    char next;
    // In "a\r\rb" the second CR is kept back and ends an empty line of its own.
    if (NextByte(next) && !IsPairedEnd(byte, next))
        _pending = static_cast<unsigned char>(next);
    return true;
}

bool TextLineReader::NextByte(char& byte) {
    if (_pending >= 0) {
        byte = static_cast<char>(_pending);
        _pending = -1;
        return true;
    }
    if (_stopped || _left == 0)
        return false;
    ErrorHolder err;
    if (_file.Read(&byte, 1, err) == 1) {
        --_left;
        return true;
    }
    _stopped = true;
    return false;
}

}  // namespace Win
