#include "Shared/src/Links/PageLinkScanner.h"

namespace {

// Bytes that go to the output as they were read.
bool IsCopied(ScanEvent event) {
    return event == ScanEvent::eMarkup || event == ScanEvent::eText || event == ScanEvent::eTagDone ||
           event == ScanEvent::eValueOpen;
}

}  // namespace

// The machine hands over markup and runs of bytes that leave its state as
// it is in one piece. Bytes copied as they are wait in the input until
// something else must be written, and then go out as one block.
void PageLinkScanner::Feed(const char* bytes, std::size_t length) {
    std::size_t copyFrom = 0;
    for (std::size_t i = 0; i < length;) {
        ScanRun run = _machine.Advance(bytes + i, length - i);
        if (IsCopied(run.event)) {
            if (run.event == ScanEvent::eValueOpen)
                _value.clear();
        } else {
            std::size_t from = i + run.markup;
            EmitRun(std::string_view(bytes + copyFrom, from - copyFrom));
            Take(run.event, std::string_view(bytes + from, run.length - run.markup));
            // The byte after a value is written after the value, as it is.
            copyFrom = run.event == ScanEvent::eValueEnd ? from : i + run.length;
        }
        i += run.length;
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
