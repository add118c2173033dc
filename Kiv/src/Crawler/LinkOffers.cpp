/*
 * Stores wanted links as owned copies and replays them later; wanting is settled at scan time, so
 * HandTo does not ask again.
 */
#include "Kiv/src/Crawler/LinkOffers.h"

bool LinkOffers::ShouldFetch(std::uint32_t level, ObjectKind kind) const {
    return _settings.ShouldFetch(level, kind);
}

void LinkOffers::OfferUrl(std::string_view url, std::uint32_t level, ObjectKind kind, Win::ErrorHolder&) {
    _offers.push_back(Offer{std::string(url), level, kind});
}

void LinkOffers::HandTo(LinkQueue& queue) {
    for (const Offer& offer : _offers) {
        Win::ErrorHolder ignored;
        queue.OfferUrl(offer.url, offer.level, offer.kind, ignored);
    }
    _offers.clear();
}
