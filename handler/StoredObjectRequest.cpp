#include "handler/StoredObjectRequest.h"

#include <new>

#include "Shared/src/Url/ChannelPrefix.h"
#include "handler/RequestPath.h"
#include "handler/StatusPages.h"
#include "handler/StoredObjectSource.h"

void ServeStoredObject(std::string_view path, const KivDb& db, RequestAnswer& answer) {
    StoredObjectAddress address = SplitStoredPath(path);
    std::string key = std::move(address.key);
    for (int followed = 0;; ++followed) {
        std::unique_ptr<StoredObjectSource> source(new (std::nothrow)
                                                       StoredObjectSource(db, address.id, key));
        if (!source) {
            answer.ServeStatusPage(OutOfMemoryPage());
            return;
        }
        const ObjStm& reader = source->Reader();
        if (reader.Error() || (reader.Redirected() && followed == kMostRedirections)) {
            answer.ServeStatusPage(DocumentNotAvailablePage());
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
