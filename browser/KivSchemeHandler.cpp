#include "browser/KivSchemeHandler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

#include "Shared/src/Protocol/ProtocolClient.h"
#include "Shared/src/Protocol/SniffedMimeType.h"

namespace {

// The bytes become the reply's device, which the job owns.
void Reply(QWebEngineUrlRequestJob* job, const QByteArray& mimeType, const QByteArray& bytes) {
    auto* device = new QBuffer(job);
    device->setData(bytes);
    device->open(QIODevice::ReadOnly);
    job->reply(mimeType, device);
}

}  // namespace

KivSchemeHandler::KivSchemeHandler(const ProtocolClient* client, QString loadError, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), _client(client), _loadError(std::move(loadError)) {}

void KivSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    if (!_client) {
        ReplyUnavailable(job);
        return;
    }
    // The URL as the engine asks for it, escapes and all.
    QString url = QString::fromLatin1(job->requestUrl().toEncoded());
    ProtocolAnswer answer;
    Win::ErrorHolder err;
    _client->Fetch(url.toStdU16String(), job->requestMethod().toStdString(), answer, err);
    if (err) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    // The engine asks for the target anew; a handler that ends where it
    // began (a bounded cycle) is answered with what it served instead.
    std::u16string target = answer.FinalUrl(url.toStdU16String());
    if (target != url.toStdU16String()) {
        job->redirect(QUrl(QString::fromStdU16String(target)));
        return;
    }
    // Status pages come without a MIME type; the host tells it from the data then.
    QByteArray mimeType = answer.mimeType.empty() ? QByteArray::fromStdString(SniffedMimeType(answer.bytes))
                                                  : QString::fromStdU16String(answer.mimeType).toUtf8();
    Reply(job, mimeType, QByteArray(answer.bytes.data(), static_cast<qsizetype>(answer.bytes.size())));
}

void KivSchemeHandler::ReplyUnavailable(QWebEngineUrlRequestJob* job) const {
    QString page =
        QStringLiteral(
            "<html><head><title>kiv: is not available</title></head><body><p>The browser could not "
            "load the handler of kiv: addresses.</p><pre>%1</pre></body></html>")
            .arg(_loadError.toHtmlEscaped());
    Reply(job, "text/html;charset=utf-8", page.toUtf8());
}
