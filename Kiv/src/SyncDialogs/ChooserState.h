#pragma once
// What the chooser (dialog 106) has chosen and how taps change it: five
// tap areas, "Expired", "Checked" and "All" choosing the channels, "Images"
// and "Files" stepping their override 0, 2, 1, 0. An area acts only when
// the pen goes down and up inside it. A plain value; one thread.

#include <array>
#include <optional>

#include "Kiv/src/Sync/SyncOptions.h"
#include "WinLib2/Window/Geometry.h"

enum class ChooserArea { eExpired = 0, eChecked = 1, eAll = 2, eImages = 3, eFiles = 4 };
inline constexpr std::size_t kChooserAreaCount = 5;

// The override after one tap: 0 gives 2, 2 gives 1, and 1 (or any other
// value) gives 0.
std::uint32_t NextOverride(std::uint32_t override);

class ChooserState {
public:
    explicit ChooserState(const SyncOptions& options) : _options(options) {}

    // The places of the areas, in the order of ChooserArea.
    void SetAreas(const std::array<Win::Rect, kChooserAreaCount>& areas) { _areas = areas; }
    const Win::Rect& Place(ChooserArea area) const { return _areas[static_cast<std::size_t>(area)]; }

    void PenDown(Win::Point point);
    // The area that acted, if any; the pen is up again either way.
    std::optional<ChooserArea> PenUp(Win::Point point);

    const SyncOptions& Options() const { return _options; }

private:
    std::optional<ChooserArea> AreaAt(Win::Point point) const;
    void Act(ChooserArea area);

    SyncOptions _options;
    std::array<Win::Rect, kChooserAreaCount> _areas{};
    std::optional<ChooserArea> _downIn;
    bool _penDown = false;
};
