#include "Kiv/src/SyncDialogs/ChooserClasses.h"

#include <memory>

#include "Kiv/src/SyncDialogs/ChooserPanel.h"
#include "Kiv/src/SyncDialogs/PictureButton.h"
#include "WinLib2/Window/SimpleClass.h"

namespace {

template <class Made>
class Factory final : public Win::ControllerFactory {
public:
    std::unique_ptr<Win::Controller> MakeController(Win::Dow) override { return std::make_unique<Made>(); }
};

template <class Made>
void RegisterOnce(const char16_t* name, Win::ErrorHolder& err) {
    if (Win::IsClassRegistered(name))
        return;
    Win::SimpleClass windowClass(name);
    windowClass.SetNoBackground();
    windowClass.SetControllerFactory(std::make_unique<Factory<Made>>());
    windowClass.Register(err);
}

}  // namespace

void RegisterChooserClasses(Win::ErrorHolder& err) {
    RegisterOnce<ChooserPanel>(kChooserPanelClass, err);
    if (err)
        return;
    RegisterOnce<PictureButton>(kPictureButtonClass, err);
}
