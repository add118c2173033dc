#pragma once
// The widths of the channel list's three columns (name, size, status) for
// a list of a given client width.

struct ChannelColumnWidths {
    int name = 0;
    int size = 0;
    int status = 0;
    friend bool operator==(const ChannelColumnWidths&, const ChannelColumnWidths&) = default;
};

// The width the columns share: the client width less the panel's margins
// and padding, the scroll bar and one pixel; never below 0.
int AvailableColumnWidth(int clientWidth);

// Name two thirds of available (rounded down); status a sixteenth when
// shown, else 0; size the rest.
ChannelColumnWidths ChannelColumns(int available, bool statusShown);

// "Show synchronized column" under the program's key: shown unless it
// reads 0 (a missing value or key counts as shown).
bool IsSynchronizedColumnShown();
