// The main window's tests run with the links a program start makes.
#include "Links.h"
#include "MainWindowLinks.h"
#include "MapWindowLinks.h"

namespace velatra {
namespace {

const bool linksRegistered = [] {
    RegisterMainWindowLinks(AppLinks());
    RegisterMapWindowLinks(AppLinks());
    return true;
}();

}  // namespace
}  // namespace velatra
