// Any bytes as the HTTP response of a site: status line, headers and body
// through the real HTTP library into the request sender and the fetcher,
// then through a whole crawl of a channel, whose response handling follows
// redirects, scans pages and stores what came. The transport is a server
// of this process on 127.0.0.1 that is every site's proxy: it reads the
// request, writes the input (the pieces of the input between "\n===\n"
// lines answer the connections in turn, the last one all later ones) and
// closes the connection, so that every response ends and no request
// leaves this machine. Each input must end its fetch and its crawl with a
// known outcome: the body never holds more than arrived, and an error is
// one line of text.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "FuzzSupport.h"
#include "Kiv/src/Crawler/ClassicCrawler.h"
#include "Kiv/src/Crawler/HttpFetcher.h"
#include "Platform/Http/ResponseHeaders.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"

namespace {

constexpr std::string_view kSeparator = "\n===\n";
// Connections of one input beyond these are closed unanswered.
constexpr int kMostAnswers = 24;
constexpr const char* kStartUrl = "http://site.test/";

// The proxy that answers every connection with the current input's pieces.
class AnsweringProxy {
public:
    AnsweringProxy() {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        fuzz::Require(_listener >= 0, "socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        fuzz::Require(bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
        fuzz::Require(listen(_listener, 64) == 0, "listen");
        socklen_t length = sizeof address;
        fuzz::Require(getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0, "port");
        _port = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    int Port() const { return _port; }

    void Answer(std::string_view input) {
        std::lock_guard<std::mutex> hold(_lock);
        _pieces.clear();
        for (std::size_t at = 0;;) {
            std::size_t end = input.find(kSeparator, at);
            _pieces.emplace_back(input.substr(at, end == input.npos ? input.npos : end - at));
            if (end == input.npos)
                break;
            at = end + kSeparator.size();
        }
        _answered = 0;
    }

private:
    void Serve() {
        for (;;) {
            int connection = accept(_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            ReadRequest(connection);
            std::string answer;
            {
                std::lock_guard<std::mutex> hold(_lock);
                if (_answered < kMostAnswers && !_pieces.empty())
                    answer = _pieces[std::min<std::size_t>(_answered, _pieces.size() - 1)];
                ++_answered;
            }
            for (std::size_t sent = 0; sent < answer.size();) {
                ssize_t count = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (count <= 0)
                    break;
                sent += static_cast<std::size_t>(count);
            }
            shutdown(connection, SHUT_WR);
            char rest[512];
            while (recv(connection, rest, sizeof rest, 0) > 0) {
            }
            close(connection);
        }
    }

    // The request's head, so that closing does not reset the connection.
    static void ReadRequest(int connection) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            ssize_t count = recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0)
                return;
            head.append(buffer, static_cast<std::size_t>(count));
        }
    }

    int _listener = -1;
    int _port = 0;
    std::mutex _lock;
    std::vector<std::string> _pieces;
    int _answered = 0;
};

AnsweringProxy* proxy = nullptr;
std::filesystem::path folder;
KivDb* db = nullptr;
ChannelId channel = 0;

void SetRegistryNumber(const char16_t* name, std::uint32_t value) {
    Win::SimpleKey key;
    fuzz::Require(key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed, "key");
    fuzz::Require(key.SetNumber(name, value), "number");
}

void SetRegistryText(const char16_t* name, const std::u16string& value) {
    Win::SimpleKey key;
    fuzz::Require(key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed, "key");
    fuzz::Require(key.SetText(name, value), "text");
}

bool IsOneLine(std::u16string_view text) {
    return !text.empty() && text.find(u'\n') == text.npos && text.find(u'\r') == text.npos;
}

// The head of the first answer through the header block, line by line.
void CheckHeaderBlock(std::string_view answer) {
    Platform::ResponseHeaders headers;
    for (std::size_t at = 0; at < answer.size();) {
        std::size_t end = answer.find('\n', at);
        std::size_t next = end == answer.npos ? answer.size() : end + 1;
        headers.AddLine(answer.substr(at, next - at));
        at = next;
    }
    for (const char* name : {"Content-Type", "Location", "Content-Length", "Date", ""}) {
        std::optional<std::string> value = headers.Value(name);
        if (!value)
            continue;
        fuzz::Check(value->find('\n') == std::string::npos, "a header value with a line break");
        fuzz::Check(value->empty() || (value->front() != ' ' && value->back() != ' '), "a value not trimmed");
    }
}

struct NoProgress final : BodyProgress {
    void Bytes(std::size_t, std::uint32_t) override {}
};

// One fetch of the start page as the crawler makes it.
void CheckFetch(std::string_view answer) {
    std::atomic<std::int32_t> abort{0};
    HttpFetcher fetcher("user", "password", abort);
    Win::ErrorHolder err;
    fetcher.OpenInternet(err);
    fuzz::Check(!err, "the Internet root did not open");
    Platform::HttpRequest request = fetcher.OpenRequest(kStartUrl, 0, err);
    if (err) {
        fuzz::Check(!request && IsOneLine(err.Text()), "a failed request without its error");
        return;
    }
    fetcher.QueryStatus(request);
    for (ResponseHeader header :
         {ResponseHeader::eContentType, ResponseHeader::eDate, ResponseHeader::eLocation}) {
        std::string value = fetcher.QueryHeader(request, header);
        fuzz::Check(value.find('\n') == std::string::npos, "a header of two lines");
    }
    std::optional<std::uint32_t> length = fetcher.QueryNumber(request, ResponseHeader::eContentLength);
    NoProgress progress;
    ResponseBody body;
    fetcher.ReadBody(request, progress, length.value_or(0), BodyLimit(), body, err);
    fuzz::Check(body.Size() <= answer.size(), "a body larger than what arrived");
    fuzz::Check(body.Data() == nullptr || body.Data()[body.Size()] == '\0', "a body without its zero byte");
    fuzz::Check(!err || IsOneLine(err.Text()), "an error that is no line of text");
}

void CheckCrawl() {
    KivDbClient writer(*db, channel);
    fuzz::Check(!writer.ConstructionError(), "the writer did not open");
    CrawlSettings settings;
    settings.startUrl = kStartUrl;
    settings.options = kCrawlImages | kCrawlFiles | kCrawlOffSiteLinks | kCrawlOffSiteImages;
    settings.maxLevel = 2;
    settings.maxOffSiteLevel = 1;
    ClassicCrawler crawler(settings, writer, StoreMode::eOnCrawlThread);
    fuzz::Check(!crawler.ConstructionError(), "the crawler was not made");
    Win::ErrorHolder err;
    crawler.Crawl(nullptr, err);
    fuzz::Check(!err || IsOneLine(err.Text()), "a crawl error that is no line of text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "larkvale-fuzz-http-XXXXXX").string();
    fuzz::Require(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    setenv("LARKVALE_REGISTRY", (folder / "registry.sqlite3").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    Win::ErrorHolder err;
    SetDataFolderPath(Win::ToWide((folder / "data").string()), err);
    fuzz::Require(!err, "data folder");
    proxy = new AnsweringProxy;
    SetRegistryText(u"Proxy", Win::ToWide("http://127.0.0.1:" + std::to_string(proxy->Port())));
    // Every answer ends when its connection closes; the limit only bounds
    // a fault.
    SetRegistryNumber(u"TimeOut", 5);
    db = new KivDb;
    fuzz::Require(!db->ConstructionError(), "store");
    ChannelInfo info;
    info.SetName(u"site");
    info.SetUrl(Win::ToWide(std::string(kStartUrl)));
    channel = db->CreateChannel(info, err);
    fuzz::Require(!err, "channel");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view first = input.substr(0, input.find(kSeparator));
    CheckHeaderBlock(first);
    proxy->Answer(input);
    CheckFetch(first);
    proxy->Answer(input);
    CheckCrawl();
    return 0;
}
