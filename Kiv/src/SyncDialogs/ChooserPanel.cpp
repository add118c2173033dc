#include "Kiv/src/SyncDialogs/ChooserPanel.h"

#include "Kiv/src/SyncDialogs/ChooserLayout.h"

namespace {

constexpr Win::Colour kWhite{255, 255, 255};
constexpr Win::Colour kInk{0, 12, 123};
constexpr Win::Colour kQuietInk{110, 116, 136};
constexpr int kMarkerSize = 10;
constexpr int kTitlePoints = 12;
constexpr int kTextPoints = 8;
// The legend of the override markers, below the override rows.
constexpr int kLegendTop = 229;
struct LegendEntry {
    std::uint32_t override;
    std::u16string_view text;
    int left;
};
constexpr LegendEntry kLegend[] = {
    {kKeepOption, u"as the channel says", 18}, {kOptionOn, u"on", 140}, {kOptionOff, u"off", 180}};

bool IsChoice(ChooserArea area) {
    return area == ChooserArea::eExpired || area == ChooserArea::eChecked || area == ChooserArea::eAll;
}

ChannelChoice ChoiceOf(ChooserArea area) {
    return static_cast<ChannelChoice>(static_cast<std::uint32_t>(area));
}

Win::Point CentredText(Win::Canvas& canvas, const Win::Rect& row, int left, std::u16string_view text) {
    Win::Size size;
    Win::ErrorHolder dropped;
    canvas.GetTextSize(text, size, dropped);
    return {left, row.top + (row.Height() - size.height) / 2};
}

}  // namespace

void ChooserPanel::Attach(ChooserState& state, const ChooserPictures& pictures,
                          const std::array<std::u16string, kChooserAreaCount>& texts) {
    _state = &state;
    _pictures = &pictures;
    _texts = &texts;
    Window().Invalidate();
}

bool ChooserPanel::OnPaint() {
    Win::ErrorHolder err;
    Win::PaintCanvas canvas(Window(), err);
    if (!err)
        DrawAll(canvas);
    return true;
}

void ChooserPanel::DrawAll(Win::Canvas& canvas) const {
    Win::ErrorHolder dropped;
    canvas.SetBrushColour(kWhite);
    canvas.FilledRect(Window().ClientRect(), dropped);
    if (_state == nullptr)
        return;
    DrawPicture(canvas, _pictures->background, {0, 0});
    DrawTexts(canvas);
    DrawLegend(canvas);
    for (std::size_t i = 0; i < kChooserAreaCount; ++i)
        DrawMarker(canvas, static_cast<ChooserArea>(i));
}

void ChooserPanel::DrawTexts(Win::Canvas& canvas) const {
    Win::ErrorHolder dropped;
    canvas.SetTransparentText(true);
    const auto& headings = ChooserLayout::Headings();
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const bool title = i == 0;
        canvas.SetFont(title ? kTitlePoints : kTextPoints, true);
        canvas.SetTextColour(title ? kWhite : kInk);
        canvas.Text(headings[i].origin, headings[i].text, dropped);
    }
    canvas.SetFont(kTextPoints, false);
    canvas.SetTextColour(kInk);
    for (std::size_t i = 0; i < kChooserAreaCount; ++i) {
        const Win::Rect& place = _state->Place(static_cast<ChooserArea>(i));
        const std::u16string& text = (*_texts)[i];
        canvas.Text(CentredText(canvas, place, place.left + ChooserLayout::kTextIndent, text), text, dropped);
    }
}

void ChooserPanel::DrawLegend(Win::Canvas& canvas) const {
    Win::ErrorHolder dropped;
    canvas.SetFont(kTextPoints - 1, false);
    canvas.SetTextColour(kQuietInk);
    const Win::Rect line{0, kLegendTop, ChooserLayout::kWidth, kLegendTop + kMarkerSize};
    for (const LegendEntry& entry : kLegend) {
        DrawPicture(canvas, _pictures->OverrideMarker(entry.override), {entry.left, kLegendTop});
        canvas.Text(CentredText(canvas, line, entry.left + kMarkerSize + 4, entry.text), entry.text, dropped);
    }
}

Win::Point ChooserPanel::MarkerOrigin(ChooserArea area) const {
    const Win::Rect& place = _state->Place(area);
    return {place.left, place.top + (place.Height() - kMarkerSize) / 2};
}

const Win::DisplayBitmap& ChooserPanel::MarkerOf(ChooserArea area) const {
    const SyncOptions& options = _state->Options();
    if (IsChoice(area))
        return options.choice == ChoiceOf(area) ? _pictures->choiceOn : _pictures->choiceOff;
    return _pictures->OverrideMarker(area == ChooserArea::eImages ? options.images : options.files);
}

void ChooserPanel::DrawMarker(Win::Canvas& canvas, ChooserArea area) const {
    const Win::Point origin = MarkerOrigin(area);
    const Win::Rect spot{origin.x, origin.y, origin.x + kMarkerSize, origin.y + kMarkerSize};
    Win::Canvas::ClipGuard clip(canvas, spot);
    Win::ErrorHolder dropped;
    canvas.SetBrushColour(kWhite);
    canvas.FilledRect(spot, dropped);
    DrawPicture(canvas, _pictures->background, {0, 0});
    DrawPicture(canvas, MarkerOf(area), origin);
}

void ChooserPanel::RedrawMarkers(ChooserArea changed) {
    Win::ErrorHolder err;
    Win::UpdateCanvas canvas(Window(), err);
    if (err)
        return;
    if (!IsChoice(changed)) {
        DrawMarker(canvas, changed);
        return;
    }
    for (ChooserArea area : {ChooserArea::eExpired, ChooserArea::eChecked, ChooserArea::eAll})
        DrawMarker(canvas, area);
}

bool ChooserPanel::OnLButtonDown(int x, int y, unsigned) {
    if (_state == nullptr)
        return true;
    Window().CaptureMouse();
    _state->PenDown({x, y});
    return true;
}

bool ChooserPanel::OnLButtonUp(int x, int y, unsigned) {
    if (_state == nullptr)
        return true;
    Window().ReleaseMouse();
    if (std::optional<ChooserArea> acted = _state->PenUp({x, y}))
        RedrawMarkers(*acted);
    return true;
}
