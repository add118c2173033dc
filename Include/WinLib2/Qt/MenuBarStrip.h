#pragma once
// The menu bar's window: a strip along the bottom of its owner's client
// area, as wide as the owner, with pop-up buttons that open their menus
// above the strip and tool buttons that send their commands. The owner
// hears of both through its message target. Child of the owner, which
// deletes it.

#include <vector>

#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

#include "WinLib2/Window/MenuBar.h"

namespace WinQt {

class MenuBarStrip : public QWidget {
public:
    static constexpr int kHeight = 26;
    static constexpr int kToolSize = 16;

    // Tool pictures are cut from tools, imageCount pictures side by side.
    MenuBarStrip(QWidget* owner, const std::vector<Win::MenuBarButton>& buttons, const QImage& tools,
                 int imageCount);

    // The menu of the pop-up button at index, or null.
    QMenu* PopupAt(int index) const;
    // Does what a tap on the button at index does.
    void Press(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Button {
        Win::MenuBarButton::Kind kind;
        int command;
        QMenu* menu;
        QWidget* widget;
    };

    void AddButton(const Win::MenuBarButton& button, const QImage& tools, int imageCount);
    QToolButton* MakeToolButton(const Win::MenuBarButton& button, const QImage& tools, int imageCount);
    void OpenPopup(int index);
    void SendCommand(int id);
    void FollowOwner();

    QWidget* _owner;
    std::vector<Button> _buttons;
};

}  // namespace WinQt
