#include "handler/StoredObjectRequest.h"

#include <new>

#include "Shared/src/Links/ServedPageRewriter.h"
#include "Shared/src/Protocol/MediaType.h"
#include "Shared/src/Store/StoreErrors.h"
#include "Shared/src/Url/ChannelPrefix.h"
#include "Shared/src/Url/HighEscapes.h"
#include "handler/IndexPageSource.h"
#include "handler/RequestPath.h"
#include "handler/StatusPages.h"
#include "handler/StoredObjectSource.h"

namespace {

std::unique_ptr<StoredObjectSource> NewSource(const KivDb& db, ChannelId id, const std::string& key) {
    return std::unique_ptr<StoredObjectSource>(new (std::nothrow) StoredObjectSource(db, id, key));
}

// The object under key as asked for; when nothing is stored there and key
// escapes bytes above 127, the object under the name with those bytes
// written out, as a page in UTF-8 had them stored. key becomes the name
// that was found.
std::unique_ptr<StoredObjectSource> OpenStored(const KivDb& db, ChannelId id, std::string& key) {
    std::unique_ptr<StoredObjectSource> source = NewSource(db, id, key);
    if (!source || !source->Reader().Error().Holds(kObjectNotFound))
        return source;
    std::string decoded = WithHighEscapesDecoded(key);
    if (decoded.empty())
        return source;
    std::unique_ptr<StoredObjectSource> second = NewSource(db, id, decoded);
    if (!second || second->Reader().Error())
        return source;
    key = std::move(decoded);
    return second;
}

// A style sheet is read whole and served with its references rewritten,
// so that what it imports and names is read from the store too.
void ServeStyleSheet(StoredObjectSource& source, ChannelId id, std::string_view key, RequestAnswer& answer) {
    std::string sheet(source.Size(), '\0');
    std::size_t read = 0;
    ULONG piece = 0;
    while (read < sheet.size() &&
           source.Read(sheet.data() + read, static_cast<ULONG>(sheet.size() - read), &piece) == S_OK)
        read += piece;
    if (read != sheet.size()) {
        answer.ServeStatusPage(DocumentNotAvailablePage());
        return;
    }
    std::unique_ptr<DataSource> served(new (std::nothrow)
                                           IndexPageSource(RewriteServedStyleSheet(sheet, id, key)));
    if (served)
        answer.ReportMimeType(source.Reader().ContentType());
    answer.Serve(std::move(served));
}

}  // namespace

void ServeStoredObject(std::string_view path, const KivDb& db, RequestAnswer& answer) {
    StoredObjectAddress address = SplitStoredPath(path);
    std::string key = std::move(address.key);
    for (int followed = 0;; ++followed) {
        std::unique_ptr<StoredObjectSource> source = OpenStored(db, address.id, key);
        if (!source) {
            answer.ServeStatusPage(OutOfMemoryPage());
            return;
        }
        const ObjStm& reader = source->Reader();
        if (reader.Error() || (reader.Redirected() && followed == kMostRedirections)) {
            answer.ServeStatusPage(DocumentNotAvailablePage());
            return;
        }
        if (!reader.Redirected() && IsMediaType(reader.ContentType(), "text/css")) {
            ServeStyleSheet(*source, address.id, key, answer);
            return;
        }
        if (!reader.Redirected()) {
            answer.ReportMimeType(reader.ContentType());
            answer.Serve(std::move(source));
            return;
        }
        key = reader.RedirectTarget();
        answer.ReportRedirect("kiv:" + ChannelPrefix(address.id) + key);
    }
}
