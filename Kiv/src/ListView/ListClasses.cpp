/*
 * Sets up the two window classes of the channel list, each with a factory that makes a fresh
 * controller per window. The bar's class goes first and a failure there returns at once, so err
 * keeps the first error.
 */
#include "Kiv/src/ListView/ListClasses.h"

#include <memory>

#include "Kiv/src/ListView/PrettyScrollBar.h"
#include "Kiv/src/ListView/TableView.h"
#include "WinLib2/Window/SimpleClass.h"

namespace {

// One template serves both classes; Control needs only a default constructor, since
// std::make_unique passes no arguments.
template <class Control>
class ControlFactory : public Win::ControllerFactory {
public:
    std::unique_ptr<Win::Controller> MakeController(Win::Dow) override { return std::make_unique<Control>(); }
};

}  // namespace

void RegisterListClasses(Win::ErrorHolder& err) {
    Win::SimpleClass scrollBar(kPrettyScrollBarClass);
    scrollBar.SetNoBackground();
    scrollBar.SetControllerFactory(std::make_unique<ControlFactory<PrettyScrollBar>>());
    scrollBar.Register(err);
    if (err)
        return;
    Win::SimpleClass table(kTableViewClass);
    table.SetDblClks();
    table.SetNoBackground();
    table.SetControllerFactory(std::make_unique<ControlFactory<TableView>>());
    table.Register(err);
}
