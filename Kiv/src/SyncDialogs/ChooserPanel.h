#pragma once
// The window that draws the chooser (dialog 106) and takes its taps: the
// background, the headings, each label's text with its marker at the left
// edge of its place (the current choice, the other choices, each
// override's value), and a legend of the override markers. A tap that
// changes something redraws only the markers concerned. The controller of
// the window class "KivSyncChooser" (see ChooserClasses.h).
// User-interface thread only.

#include <string>

#include "Kiv/src/SyncDialogs/ChooserPictures.h"
#include "Kiv/src/SyncDialogs/ChooserState.h"
#include "WinLib2/Window/Canvas.h"
#include "WinLib2/Window/Controller.h"

class ChooserPanel : public Win::Controller {
public:
    // state, pictures and the texts must outlive the panel; not owned.
    void Attach(ChooserState& state, const ChooserPictures& pictures,
                const std::array<std::u16string, kChooserAreaCount>& texts);

    bool OnPaint() override;
    bool OnLButtonDown(int x, int y, unsigned keys) override;
    bool OnLButtonUp(int x, int y, unsigned keys) override;

    // The top-left corner of an area's marker.
    Win::Point MarkerOrigin(ChooserArea area) const;

private:
    void DrawAll(Win::Canvas& canvas) const;
    void DrawTexts(Win::Canvas& canvas) const;
    void DrawLegend(Win::Canvas& canvas) const;
    // The marker over the background behind it.
    void DrawMarker(Win::Canvas& canvas, ChooserArea area) const;
    const Win::DisplayBitmap& MarkerOf(ChooserArea area) const;
    void RedrawMarkers(ChooserArea changed);

    ChooserState* _state = nullptr;
    const ChooserPictures* _pictures = nullptr;
    const std::array<std::u16string, kChooserAreaCount>* _texts = nullptr;
};
