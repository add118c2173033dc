#pragma once
// What the handheld's shell and common dialogs offer the programs, on the
// desktop: the open-file and folder dialogs, the wait cursor, the
// tap-and-hold gesture, and the windows of other programs' classes.
// User-interface thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Exception.h"
#include "WinLib2/Window/Dow.h"
#include "WinLib2/Window/Geometry.h"

namespace Win {

// The open-file dialog for files matching pattern ("*.kiv") described by
// filterText; yes with the chosen path, no when cancelled.
bool AskOpenFile(Dow owner, std::u16string_view filterText, std::u16string_view pattern, std::u16string& path);
// Several files at once; yes with the chosen paths.
bool AskOpenFiles(Dow owner, std::u16string_view filterText, std::u16string_view pattern,
                  std::vector<std::u16string>& paths);
// The folder dialog with prompt, starting at start (empty: the user's
// home); yes with the chosen folder.
bool AskFolder(Dow owner, std::u16string_view prompt, std::u16string_view start, std::u16string& folder);

// Tests answer the dialogs above instead of a person: the answerer gets the
// prompt (or filter text) and fills the answer; no means cancelled.
using FileDialogAnswerer = std::function<bool(std::u16string_view prompt, std::vector<std::u16string>& answer)>;
FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer);

// Shows the wait cursor for the guard's life.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Called on a pen down at point (client co-ordinates of window): waits
// until the pen is lifted or has been held still long enough; yes for a
// tap-and-hold. The pen's later messages are still delivered.
bool RecognizeTapAndHold(Dow window, Point point);

// Writes what window shows now (itself and its children, as a person would
// see it) as a PNG file at path; no when it could not. For screenshots.
bool SaveWindowPicture(Dow window, const std::string& path);

// Holds the class name for the window while the object lives, so that
// other processes find the window by class (Platform::FindWindowByClass)
// and the messages they post reach its controller as OnUserMessage (or
// OnClose for kWmClose). On failure err holds the receiver's error.
class WindowClassName {
public:
    WindowClassName() = default;
    ~WindowClassName();
    WindowClassName(const WindowClassName&) = delete;
    WindowClassName& operator=(const WindowClassName&) = delete;
    void Claim(std::u16string_view className, Dow window, ErrorHolder& err);

private:
    struct Receiver;
    Receiver* _receiver = nullptr;
};

}  // namespace Win
