#include "Kiv/src/SyncDialogs/ChooserState.h"

std::uint32_t NextOverride(std::uint32_t override) {
    if (override == kKeepOption)
        return kOptionOff;
    if (override == kOptionOff)
        return kOptionOn;
    return kKeepOption;
}

void ChooserState::PenDown(Win::Point point) {
    _penDown = true;
    _downIn = AreaAt(point);
}

std::optional<ChooserArea> ChooserState::PenUp(Win::Point point) {
    const std::optional<ChooserArea> down = _penDown ? _downIn : std::nullopt;
    _penDown = false;
    _downIn.reset();
    if (!down || AreaAt(point) != down)
        return std::nullopt;
    Act(*down);
    return down;
}

std::optional<ChooserArea> ChooserState::AreaAt(Win::Point point) const {
    for (std::size_t i = 0; i < kChooserAreaCount; ++i) {
        if (_areas[i].Contains(point))
            return static_cast<ChooserArea>(i);
    }
    return std::nullopt;
}

void ChooserState::Act(ChooserArea area) {
    switch (area) {
        case ChooserArea::eExpired:
            _options.choice = ChannelChoice::eDue;
            break;
        case ChooserArea::eChecked:
            _options.choice = ChannelChoice::eChecked;
            break;
        case ChooserArea::eAll:
            _options.choice = ChannelChoice::eAll;
            break;
        case ChooserArea::eImages:
            _options.images = NextOverride(_options.images);
            break;
        case ChooserArea::eFiles:
            _options.files = NextOverride(_options.files);
            break;
    }
}
