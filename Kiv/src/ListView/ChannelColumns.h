#pragma once
// The three columns of the channel list (name, size, status) and their
// widths for the list's present width and the "Show synchronized column"
// setting. The main window adds them once and lays them out again after
// the preferences changed.

class TableView;

void AddChannelColumns(TableView& list);
void LayOutChannelColumns(TableView& list);
