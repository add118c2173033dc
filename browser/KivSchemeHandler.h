#pragma once
// Answers the engine's kiv: requests through the protocol handler, one
// protocol object per request: reported redirections send the engine to the
// last target (unless that is where the request began), a served object
// becomes the reply with the reported MIME type (told from the data when
// none was reported, as for the status pages), and a failed request fails
// the job. Lives on the engine's user-interface thread and answers there;
// does not own the client.

#include <QString>
#include <QWebEngineUrlSchemeHandler>

class ProtocolClient;

class KivSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    // client must remain live while the handler is; null when the protocol
    // handler could not be loaded, loadError then says why and every
    // request gets a page that shows it.
    KivSchemeHandler(const ProtocolClient* client, QString loadError, QObject* parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    void ReplyUnavailable(QWebEngineUrlRequestJob* job) const;

    const ProtocolClient* _client;
    QString _loadError;
};
