/*
 * Creates a folder through the platform call and turns a false result into a system error in err.
 */
#include "WinLib2/Folder.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/PathCalls.h"
#include "WinLib2/Text.h"

namespace Win {

void Folder::Create(const std::u16string& path, ErrorHolder& err) {
    if (!Platform::CreateFolder(ToNarrow(path)))
        RaiseSystemError(err, u"Folder::Create: failed to create a folder");
}

}  // namespace Win
