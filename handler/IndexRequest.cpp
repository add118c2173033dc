#include "handler/IndexRequest.h"

#include <new>

#include "handler/IndexPage.h"
#include "handler/IndexPageSource.h"
#include "handler/KivActivation.h"
#include "handler/Module.h"

void ServeIndex(std::string_view path, RequestAnswer& answer) {
    ActivateKiv(path);
    Module& module = Module::Get();
    std::string page = BuildIndexPage(module.Channels(), module.Order());
    answer.Serve(std::unique_ptr<DataSource>(new (std::nothrow) IndexPageSource(std::move(page))));
    answer.ReportMimeType("text/html");
}
