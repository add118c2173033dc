#pragma once
// The window of a modal dialog: a QDialog made from a DialogTemplate, with
// one Qt control per item placed by its rectangle, that turns Qt's events
// into calls of its dialog controller. The controller is not owned and must
// outlive the widget's run; the widget owns its controls. The controller's
// OnPaint draws through a PaintCanvas on a backing image of the client area
// that starts as the dialog's background at every paint that draws.
// With the shell's done button the dialog has a caption strip above its
// client area (the handheld's title bar: the title and "OK"); the client
// area, where the template's controls lie, starts below it, and the
// framework's positions and sizes of the dialog are those of the client
// area. User-interface thread only.

#include <QDialog>
#include <QImage>

#include "WinLib2/Qt/PaintSurface.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Dialog.h"

namespace WinQt {

class DialogWidget : public QDialog, public MessageTarget, public PaintSurface {
public:
    DialogWidget(QWidget* owner, const Win::DialogTemplate& dialogTemplate);

    // Binds controller, calls its OnInitDialog and runs the dialog modally
    // until End; answers End's result. OnDestroy follows the end.
    int Run(Win::DialogController& controller);
    // Ends the run with result (at once when it has not started yet).
    void End(int result);

    // The shell's done button: "OK" at the right of a caption strip that
    // the dialog gains above its controls, giving OnCommand(kIdOk); it keeps
    // its place when the dialog is resized.
    void AddDoneButton();
    // As large as the owner's top window, or the work area without owner.
    void FillScreen();

    bool DeliverUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool DeliverNotification(const Win::Notification& notification) override;
    bool DeliverCommand(int id) override;
    bool DeliverInitMenuPopup(Win::Menu menu, int index) override;
    bool DeliverVScroll(int request, int position, Win::Dow scrollBar) override;

    // Closing by the window's close button, Escape or a posted kWmClose
    // (posted messages come through the framework's message delivery):
    // the controller's OnClose, else the dialog ends with 0.
    void reject() override;

    QImage& BackingImage() override;
    QRect PaintRect() const override { return _paintRect; }
    void ShowBacking() override;

    // The client area in the widget's own coordinates: below the caption
    // strip, or the whole widget without one.
    QRect ClientArea() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Enter presses the default push button, or gives OnCommand(kIdOk)
    // when there is none; Escape closes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceDoneButton();
    void PaintCaption(const QRect& dirty);
    // The controller's OnPaint on the backing image, shown; no when the
    // controller drew nothing.
    bool PaintClient(const QRect& dirty);
    bool HasDefaultButton() const;

    Win::DialogController* _controller = nullptr;
    QWidget* _doneButton = nullptr;
    int _captionHeight = 0;
    bool _ended = false;
    int _result = 0;
    QImage _backing;
    QRect _paintRect;
    bool _painting = false;
};

// The dialog widget whose handle is dialog, or null.
DialogWidget* DialogOf(Win::Dow dialog);

// The client area of widget in its own coordinates: a dialog's below its
// caption strip, any other widget's the whole widget.
QRect ClientAreaOf(const QWidget* widget);

}  // namespace WinQt
