#pragma once
// Delivers what the framework queues in Qt's event queue: messages posted
// to any window (framework window, dialog or control) and the request to
// end the message loop. User-interface thread only, except where noted.

namespace WinQt {

// Makes sure the delivery is in place; needs the application object.
// Idempotent.
void InstallMessageDispatch();
// Queues the end of the running loop with code; a loop that starts later
// ends at once. Any thread.
void QueueQuit(int code);
// Yes with the code when a quit is queued and not yet taken.
bool IsQuitQueued(int& code);
// The same, and takes the quit.
bool TakeQuit(int& code);

}  // namespace WinQt
