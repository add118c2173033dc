#include "Shared/src/Links/PageLinkScanner.h"

// Runs of bytes that leave the machine's state as it is go over in one
// piece; every other byte is stepped alone.
void PageLinkScanner::Feed(const char* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length;) {
        ScanEvent event = ScanEvent::eMarkup;
        std::size_t run = _machine.Unchanged(bytes + i, length - i, event);
        if (run == 0) {
            Take(bytes[i]);
            ++i;
            continue;
        }
        if (event == ScanEvent::eValueByte)
            _value.append(bytes + i, run);
        else
            EmitRun(std::string_view(bytes + i, run));
        i += run;
    }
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

// A run reaches the sink in the same pieces as its bytes emitted one by one.
void PageLinkScanner::EmitRun(std::string_view bytes) {
    while (_output.size() + bytes.size() > kPieceLimit) {
        std::size_t fill = kPieceLimit + 1 - _output.size();
        _output.append(bytes.substr(0, fill));
        bytes.remove_prefix(fill);
        Flush();
    }
    _output += bytes;
}
