#include "tests/support/OrdinaryUser.h"

// A second user with fewer rights needs an account and its password on
// Windows, and Wine keeps no rights per user at all.
std::vector<std::string> LinesFromOrdinaryUser(const std::function<void(std::FILE*)>&) {
    return {"skip\tthis system has no ordinary user a test may become"};
}
