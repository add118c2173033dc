#pragma once
// Starts the programs behind the choices: Kiv from the starter's own folder
// with a command word, the browser with a URL. A start that fails is
// dropped: the starter closes either way. User-interface thread.

#include <string>
#include <string_view>

namespace starter {

class ProgramStarter {
public:
    // folder is where Kiv and the browser live (the starter's own folder);
    // empty when it is not known, and then Kiv is not started.
    explicit ProgramStarter(std::u16string folder) : _folder(std::move(folder)) {}

    void StartKiv(std::u16string_view word) const;
    void StartBrowser(std::u16string_view url) const;

private:
    std::u16string _folder;
};

}  // namespace starter
