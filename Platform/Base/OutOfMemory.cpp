// Texts may not fail: when the allocator cannot obtain memory, a box
// "out of memory" is shown and the current thread ends with exit code 1.

#include "Platform/Base/OutOfMemory.h"

#include <new>

#include "Platform/MessageBox/MessageBox.h"
#include "Platform/Process/ProcessEnd.h"

namespace Platform {

namespace {

void OnOutOfMemory() {
    std::set_new_handler(nullptr);  // the box itself must not come back here
    Platform::MessageRequest request;
    request.text = u"out of memory";
    Platform::ShowMessage(request);
    Platform::EndCurrentThread(1);
}

}  // namespace

void InstallOutOfMemoryHandler() {
    std::set_new_handler(OnOutOfMemory);
}

}  // namespace Platform
