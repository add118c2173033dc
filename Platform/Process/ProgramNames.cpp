/*
 * Maps the last component of a path through a small table and puts its folder back in front, or
 * the running program's folder when it had none.
 */
#include "Platform/Process/ProgramNames.h"

#include "Platform/CodePage/CodePage.h"
#include "Platform/Process/ModulePath.h"

namespace Platform {
namespace {

struct ProgramStandIn {
    std::u16string_view fileName;
    std::u16string_view program;
};

constexpr ProgramStandIn kStandIns[] = {
    {u"Kiv.exe", u"kiv"},
    {u"iexplore.exe", u"kivbrowser"},
    {u"peghelp.exe", u"kivbrowser"},
};

}  // namespace

std::u16string ProgramName(std::u16string_view fileName) {
    for (const ProgramStandIn& standIn : kStandIns)
        if (WideEqualNoCase(fileName, standIn.fileName))
            return std::u16string(standIn.program);
    return std::u16string(fileName);
}

std::u16string LocateProgram(std::u16string_view path) {
    std::size_t slash = path.rfind(u'/');
    if (slash == std::u16string_view::npos)
        return ExecutableFolder() + u"/" + ProgramName(path);
    // In "/opt/lv/bin/Kiv.exe" the slash is at 11: the first 12 characters stay as they are and
    // "Kiv.exe" is mapped.
    return std::u16string(path.substr(0, slash + 1)) + ProgramName(path.substr(slash + 1));
}

}  // namespace Platform
