#include "Shared/src/Links/PageLinkScanner.h"

namespace {

// Bytes that go to the output as they were read.
bool IsCopied(ScanEvent event) {
    return event == ScanEvent::eMarkup || event == ScanEvent::eText || event == ScanEvent::eTagDone ||
           event == ScanEvent::eValueOpen;
}

}  // namespace

// Runs of bytes that leave the machine's state as it is go over in one
// piece; every other byte is stepped alone. Bytes copied as they are wait
// in the input until something else must be written, and then go out as
// one block.
void PageLinkScanner::Feed(const char* bytes, std::size_t length) {
    std::size_t copyFrom = 0;
    for (std::size_t i = 0; i < length;) {
        ScanEvent event = ScanEvent::eMarkup;
        std::size_t run = _machine.Unchanged(bytes + i, length - i, event);
        if (run == 0) {
            event = _machine.Step(bytes[i]);
            run = 1;
        }
        if (IsCopied(event)) {
            if (event == ScanEvent::eValueOpen)
                _value.clear();
        } else {
            EmitRun(std::string_view(bytes + copyFrom, i - copyFrom));
            Take(event, std::string_view(bytes + i, run));
            // The byte after a value is written after the value, as it is.
            copyFrom = event == ScanEvent::eValueEnd ? i : i + run;
        }
        i += run;
    }
    EmitRun(std::string_view(bytes + copyFrom, length - copyFrom));
}

void PageLinkScanner::Finish() {
    Flush();
    _sink.Finish();
}

// White space between "=" and a value is dropped; a value is held back
// until it ends and then written before the byte that ended it.
void PageLinkScanner::Take(ScanEvent event, std::string_view bytes) {
    switch (event) {
        case ScanEvent::eValueFirst:
            _value.assign(bytes);
            break;
        case ScanEvent::eValueByte:
            _value.append(bytes);
            break;
        case ScanEvent::eValueEnd:
            OnLink(_machine.Tag(), _machine.Attribute(), _value);
            Emit(_value);
            break;
        default:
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
