#include "Shared/src/Links/PageLinkScanner.h"

void PageLinkScanner::Feed(const char* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        Take(bytes[i]);
}

void PageLinkScanner::Finish() {
    Flush();
    _sink.Finish();
}

// White space between "=" and a value is dropped; a value is held back
// until it ends and then written before the byte that ended it.
void PageLinkScanner::Take(char c) {
    switch (_machine.Step(c)) {
        case ScanEvent::eSpaceBeforeValue:
            break;
        case ScanEvent::eValueOpen:
            _value.clear();
            Emit(std::string_view(&c, 1));
            break;
        case ScanEvent::eValueFirst:
            _value.assign(1, c);
            break;
        case ScanEvent::eValueByte:
            _value += c;
            break;
        case ScanEvent::eValueEnd:
            OnLink(_machine.Tag(), _machine.Attribute(), _value);
            Emit(_value);
            Emit(std::string_view(&c, 1));
            break;
        case ScanEvent::eMarkup:
        case ScanEvent::eText:
        case ScanEvent::eTagDone:
            Emit(std::string_view(&c, 1));
            break;
    }
}

void PageLinkScanner::Emit(std::string_view bytes) {
    _output += bytes;
    if (_output.size() > kPieceLimit)
        Flush();
}

void PageLinkScanner::Flush() {
    if (!_output.empty())
        _sink.Write(_output.data(), _output.size());
    _output.clear();
}
