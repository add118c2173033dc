#pragma once
// Folders of the file system, beside File's path operations. Thread-safe.

#include <string>

#include "Base/Exception.h"

namespace Win {

class Folder {
public:
    // Creates one folder; its parent must exist. Fails also when something
    // exists at path already: err then holds "Folder::Create: failed to
    // create a folder" and the system's text.
    static void Create(const std::u16string& path, ErrorHolder& err);
};

}  // namespace Win
