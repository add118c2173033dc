#pragma once
// The program file names that the system's parts use and the programs that
// stand for them here. Every program of the system lives in one folder.
// Thread-safe.

#include <string>
#include <string_view>

namespace Platform {

// The program standing for fileName ("Kiv.exe" gives "kiv", "iexplore.exe"
// and "peghelp.exe" give "kivbrowser"; letter case is ignored); any other
// name is given back unchanged.
std::u16string ProgramName(std::u16string_view fileName);

// The path to start for path: its last component mapped by ProgramName,
// and, when path names no folder, the running program's folder in front.
// "/opt/lv/bin/Kiv.exe" gives "/opt/lv/bin/kiv"; "iexplore.exe" gives
// ExecutableFolder() + "/kivbrowser".
std::u16string LocateProgram(std::u16string_view path);

}  // namespace Platform
