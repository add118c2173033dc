/*
 * Answers a request for the index page: passes the path on for activation, reads the user's
 * channel order and the stored channels, and serves the built page from memory. The order is kept
 * between requests with a registry mark and read again when no kept answer matches the current
 * mark; the channels are enumerated afresh each time.
 */
#include "handler/IndexRequest.h"

#include <mutex>
#include <new>

#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Store/KeptRegistryAnswer.h"
#include "handler/IndexPage.h"
#include "handler/IndexPageSource.h"
#include "handler/KivActivation.h"
#include "handler/Module.h"

namespace {

// The channel order last read for an index page.
KeptRegistryAnswer<std::vector<ChannelId>>& KeptOrder() {
    static auto* kept = new KeptRegistryAnswer<std::vector<ChannelId>>;  // never destroyed: requests run until the end
    return *kept;
}

std::vector<ChannelId> LoadOrder(KivDb& db) {
    // The order object belongs to the shared KivDb, so loading and copying happen under one lock;
    // the caller then works on its own copy.
    std::lock_guard<std::mutex> hold(db.Order().Lock());
    ChannelOrder& order = db.Order();
    order.Load();
    std::vector<ChannelId> ids;
    for (std::size_t i = 0; i < order.Size(); ++i)
        ids.push_back(order[i]);
    return ids;
}

std::vector<ChannelId> ReadOrder(KivDb& db) {
    // Taken before the load: if the registry changes meanwhile, the ids are kept under the earlier
    // mark and not passed off as the newer state.
    std::optional<Platform::RegistryMark> mark = Platform::CurrentRegistryMark();
    // Without a mark nothing could tell a kept order from an outdated one, so it is loaded and not
    // kept.
    if (!mark)
        return LoadOrder(db);
    if (std::optional<std::vector<ChannelId>> kept = KeptOrder().Find(*mark))
        return *kept;
    std::vector<ChannelId> ids = LoadOrder(db);
    KeptOrder().Keep(*mark, ids);
    return ids;
}

std::vector<IndexRow> ReadChannels(const KivDb& db) {
    std::vector<IndexRow> rows;
    for (ChannelEnumerator channels(db.DataFolder()); !channels.AtEnd(); channels.Next())
        rows.push_back({channels.Id(), channels.Settings().Name(), channels.Settings().Url()});
    return rows;
}

}  // namespace

void ServeIndex(std::string_view path, RequestAnswer& answer) {
    ActivateKiv(path);
    KivDb& db = Module::Get().Db();
    std::vector<ChannelId> order = ReadOrder(db);
    std::string page = BuildIndexPage(ReadChannels(db), order);
    // When memory runs out, the non-throwing new hands Serve a null source instead of raising an
    // exception.
    answer.Serve(std::unique_ptr<DataSource>(new (std::nothrow) IndexPageSource(std::move(page))));
    answer.ReportMimeType("text/html");
}
