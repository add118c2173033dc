/*
 * Drives one request through a handler's COM object and turns a failure at any step into an
 * HRESULT in the answer plus a fixed error. The handler speaks through the sink, whose reports
 * decide whether reading takes place and are then copied into the answer. Nothing here waits, so
 * the handler must have reported its result by the time Start returns.
 */
#include "Shared/src/Protocol/ProtocolClient.h"

#include "Shared/src/Protocol/ComReference.h"
#include "Shared/src/Protocol/RecordingSink.h"
#include "Shared/src/Protocol/RequestBindInfo.h"

namespace {

// The result the handler reported; E_FAIL when it reported none.
HRESULT ReportedResult(const std::vector<SinkReport>& reports) {
    // The first result report counts; later ones are ignored.
    for (const SinkReport& report : reports)
        if (report.call == SinkCall::eResult)
            return report.result;
    return E_FAIL;
}

// Reads until S_FALSE into bytes; S_OK then, else the failure.
HRESULT ReadAll(IInternetProtocol& protocol, std::string& bytes) {
    char buffer[ProtocolClient::kReadChunk];
    for (;;) {
        ULONG count = 0;
        HRESULT hr = protocol.Read(buffer, ProtocolClient::kReadChunk, &count);
        if (FAILED(hr))
            return hr;
        // S_OK without bytes would repeat for ever, and a count above the chunk would make append
        // read past buffer. The total is checked by subtraction, which cannot wrap because bytes
        // never grows beyond kMostBytes.
        bool faulty = (hr != S_OK && hr != S_FALSE) || count > ProtocolClient::kReadChunk ||
                      (hr == S_OK && count == 0) || count > ProtocolClient::kMostBytes - bytes.size();
        if (faulty)
            return E_FAIL;
        bytes.append(buffer, count);
        if (hr == S_FALSE)
            return S_OK;
    }
}

void Summarize(const std::vector<SinkReport>& reports, ProtocolAnswer& answer) {
    answer.reports = reports;
    for (const SinkReport& report : reports) {
        if (report.call != SinkCall::eProgress)
            continue;
        if (report.statusCode == BINDSTATUS_REDIRECTING)
            answer.redirects.push_back(report.text);
        else if (report.statusCode == BINDSTATUS_MIMETYPEAVAILABLE)
            answer.mimeType = report.text;
    }
}

void Fail(ProtocolAnswer& answer, HRESULT result, Win::ErrorHolder& err, const Win::FixedException& error) {
    answer.result = result;
    Win::RaiseFixedError(err, error);
}

}  // namespace

std::u16string ProtocolAnswer::FinalUrl(std::u16string_view url) const {
    return redirects.empty() ? std::u16string(url) : redirects.back();
}

ProtocolClient::ProtocolClient(IClassFactory& factory) : _factory(factory) {
    _factory.AddRef();
}

void ProtocolClient::Fetch(std::u16string_view url, std::string_view method, ProtocolAnswer& answer,
                           Win::ErrorHolder& err) const {
    // Clears what an earlier Fetch left; ReadAll appends and so relies on empty bytes.
    answer = ProtocolAnswer{};
    ComReference<IInternetProtocol> protocol;
    HRESULT created = _factory.CreateInstance(nullptr, IID_IInternetProtocol, protocol.Out());
    if (FAILED(created) || !protocol) {
        Fail(answer, FAILED(created) ? created : E_FAIL, err, kNoProtocolObject);
        return;
    }
    ComReference<RecordingSink> sink(RecordingSink::Create());
    ComReference<RequestBindInfo> bindInfo(RequestBindInfo::Create(method));
    if (!sink || !bindInfo) {
        Fail(answer, E_OUTOFMEMORY, err, Win::kOutOfMemory);
        return;
    }
    // Start takes a terminated string, which a view does not promise.
    const std::u16string urlText(url);
    HRESULT started = protocol->Start(urlText.c_str(), sink.Get(), bindInfo.Get(), 0, 0);
    if (FAILED(started)) {
        Summarize(sink->Reports(), answer);
        Fail(answer, started, err, kRequestRefused);
        return;
    }
    HRESULT reported = ReportedResult(sink->Reports());
    // S_OK stands in when nothing is read, so the reported failure is the one raised below.
    HRESULT read = SUCCEEDED(reported) ? ReadAll(*protocol, answer.bytes) : S_OK;
    // Follows each successful Start, even when the request or the reading failed. The summary
    // comes after it, so reports made during Read or Terminate are included.
    protocol->Terminate(0);
    Summarize(sink->Reports(), answer);
    if (FAILED(reported))
        Fail(answer, reported, err, kRequestFailed);
    else if (FAILED(read))
        Fail(answer, read, err, kAnswerReadFailed);
}
